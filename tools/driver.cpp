/*
 * Runs a script of verb lines against a recording host, printing what the program shows to out and
 * each failed line to err. Driver builds the host, a message sink that forwards to it, a session
 * and the TAW window, installs the sink globally and paints once. run walks the script. For each
 * action line it first queues the answer lines that directly follow it, so the dialogs and
 * questions the action raises find their replies, then carryOut dispatches the verb. Any failure
 * sets the status to 1, which runScript returns once every line has run.
 */
#include "tools/driver.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <iterator>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/areas.h"
#include "engine/arglists.h"
#include "engine/evaluation.h"
#include "engine/parser.h"
#include "engine/printer.h"
#include "shell/commandsearch.h"
#include "shell/hostsink.h"
#include "shell/menutable.h"
#include "shell/taw.h"
#include "support/abort.h"
#include "support/numtext.h"

namespace zw::tools {

namespace {

using platform::DialogAnswer;

// from_chars must consume the whole string: "", "12x", " 5", "+5" or a value beyond long all give
// nullopt, while "-3" gives -3.
std::optional<long> parseInt(const std::string& s) {
  long v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  return v;
}

// Answer verbs only queue replies for the host. The dialog, question and file requests that an
// action raises later take them from that queue.
bool isAnswer(const std::string& verb) {
  return verb == "dialog" || verb == "dialog-cancel" || verb == "yes" || verb == "no" ||
         verb == "file";
}
// Only these verbs can raise dialogs, so run queues the answer lines after them before carrying
// them out.
bool isAction(const std::string& verb) {
  return verb == "cmd" || verb == "pick" || verb == "click" || verb == "double-click" || verb == "key" ||
         verb == "close";
}

// Captions are matched as the user reads them (shell::plainCaption).
using shell::plainCaption;

// The leaf that a key such as "Ctrl+P" runs.
const platform::MenuItem* findShortcut(const std::vector<platform::MenuItem>& items, const std::string& key) {
  // The search is depth-first and takes the first enabled leaf whose shortcut matches. A disabled
  // leaf is passed over even if its key matches, and an item with a submenu never matches itself.
  for (const auto& item : items) {
    if (!item.submenu && item.enabled && item.shortcut == key) return &item;
    if (const auto* found = findShortcut(item.children, key)) return found;
  }
  return nullptr;
}

// The search is depth-first and matches leaves only. Both sides are compared in plainCaption form,
// so the script writes captions as the user reads them. Whether the item is enabled is not
// checked.
const platform::MenuItem* findLeaf(const std::vector<platform::MenuItem>& items,
                                   const std::string& caption) {
  for (const auto& item : items) {
    if (item.submenu) {
      if (const auto* found = findLeaf(item.children, caption)) return found;
    } else if (plainCaption(item.caption) == caption) {
      return &item;
    }
  }
  return nullptr;
}

void printMenu(std::ostream& out, const std::vector<platform::MenuItem>& items, int level) {
  for (const auto& item : items) {
    // Each level is indented by two more spaces, followed by the command number and the raw
    // caption.
    out << std::string(2 * level, ' ') << item.command << " " << item.caption << "\n";
    if (item.submenu) printMenu(out, item.children, level + 1);
  }
}

// One line per painted text line: "L\t" and the texts in column order.
void printPage(std::ostream& out, const std::vector<platform::DrawOp>& ops,
               const shell::PageGeometry& g) {
  // Keyed by line number, so the std::map prints the lines top to bottom.
  std::map<int, std::vector<const platform::TextOp*>> lines;
  for (const auto& op : ops)
    if (const auto* t = std::get_if<platform::TextOp>(&op)) {
      const double rel = static_cast<double>(t->y - g.area.top - g.topMargin) / g.lineHeight;
      lines[static_cast<int>(std::lround(rel)) + 1].push_back(t);
    }
  for (auto& [line, texts] : lines) {
    // A stable sort keeps texts that share an x in the order they were painted.
    std::stable_sort(texts.begin(), texts.end(),
                     [](const auto* a, const auto* b) { return a->x < b->x; });
    std::string text;
    std::size_t glyphs = 0;
    for (const auto* t : texts) {
      // The column counts from 1: text at left + leftMargin + 3 × charWidth lands in column 4.
      // Anything left of the margin is clamped to column 1.
      const long col = std::max(1L, std::lround(static_cast<double>(t->x - g.area.left - g.leftMargin) /
                                                g.charWidth) + 1);
      // If the text so far ends before the column, spaces pad up to it. If it already reaches or
      // passes the column, one space keeps the two texts apart.
      if (glyphs + 1 < static_cast<std::size_t>(col)) {
        text.append(col - 1 - glyphs, ' ');
        glyphs = col - 1;
      } else if (!text.empty()) {
        text += ' ';
        ++glyphs;
      }
      text += t->text;
      // Glyphs are counted by skipping UTF-8 continuation bytes, so "ä" (C3 A4) advances the
      // column by one.
      for (unsigned char c : t->text)
        if ((c & 0xC0) != 0x80) ++glyphs;
    }
    out << line << "\t" << text << "\n";
  }
}

// Keeps the first text the engine shows while a formula verb runs; its
// questions are answered no.
class CollectingSink : public MessageSink {
 public:
  void showInformation(const PString&, const PString& text) override { keep(text); }
  void showError(const PString&, const PString& text) override { keep(text); }
  bool askYesNo(const PString&, const PString& text) override {
    // The engine asks "Fehler:" + message + CR + "Berechnung abbrechen?".
    std::string t = text.utf8();
    // Only the first text shown is kept, so the prefix is stripped and the part from CR on is
    // dropped. What remains is the bare error message, which is what the output line reports.
    if (t.rfind("Fehler:", 0) == 0) t.erase(0, 7);
    if (const auto cr = t.find('\r'); cr != std::string::npos) t.erase(cr);
    keep(t);
    // Answering no lets the engine carry on instead of treating the question as confirmed.
    return false;
  }
  void showStatus(int, const PString&, bool) override {}
  std::string first;

 private:
  void keep(const PString& text) { keep(text.utf8()); }
  void keep(const std::string& text) {
    // Later messages, which the first error often triggers, are ignored.
    if (first.empty()) first = text;
  }
};

// `formula TEXT` and `formula-value TEXT | NAME=VALUE | …`: the formula
// entry, printer and evaluation end to end.  The engine's boxes and
// questions are collected rather than shown, the abort flag and the variable
// values are restored: only the store holds the new formula.  Returns the
// output line, or nothing for a bad argument.
std::optional<std::string> formulaVerb(const std::string& verb, const std::string& arg) {
  std::vector<std::string> parts;
  for (std::size_t start = 0;;) {
    // For "formula" the bar is never searched, so the whole argument is the formula even if it
    // contains '|'.
    const auto bar = verb == "formula" ? std::string::npos : arg.find('|', start);
    // With bar equal to npos, bar - start exceeds the remaining length and substr takes the rest
    // of the string.
    parts.push_back(trim(std::string_view(arg).substr(start, bar - start)));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  if (parts[0].empty()) return std::nullopt;
  std::vector<std::pair<PString, long double>> values;
  for (std::size_t i = 1; i < parts.size(); ++i) {
    const auto eq = parts[i].find('=');
    long double v = 0;
    // Each pair needs an '=' that is not first and a value strToReal accepts. Otherwise the whole
    // verb counts as a bad argument.
    if (eq == std::string::npos || eq == 0 || !strToReal(PString(parts[i].substr(eq + 1)), v))
      return std::nullopt;
    std::string name = trim(parts[i].substr(0, eq));
    // Names are lowercased before findvar looks them up.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    values.emplace_back(PString(name), v);
  }

  CollectingSink sink;
  // The shown sink, the abort flag and all variable values are saved here and restored below in
  // reverse, so the verb changes nothing but the stored formula.
  MessageSink* const shown = messageSink();
  const bool aborted = abortFlag();
  const auto savedValues = variableValues();
  setMessageSink(&sink);
  abortFlag() = false;
  std::string line;
  // The entry gets the formula as Windows-1252 bytes. On failure, the first message the engine
  // showed becomes the error text.
  if (!formulaEntry(std::string_view(utf8ToCp1252(parts[0])))) {
    line = "error " + sink.first;
  } else if (verb == "formula") {
    line = "formula " + formulaText(Formula(0)).utf8();
  } else {
    // given marks the slots that received a value. Names that findvar does not know are ignored.
    std::array<bool, kVarSlots> given{};
    for (const auto& [name, v] : values) {
      std::uint8_t nr = 0;
      if (findvar(name, nr)) {
        variableValues()[nr] = v;
        given[nr] = true;
      }
    }
    std::array<std::uint8_t, kVarSlots> used{};
    const int n = variablesUsed(Formula(0), used);
    // The first variable the formula uses without a given value stops evaluation and names that
    // variable in the error line.
    for (int i = 0; i < n && line.empty(); ++i)
      if (!given[used[static_cast<std::size_t>(i)]])
        line = "error Wert erwartet - Variable gefunden " + varnamen[used[static_cast<std::size_t>(i)]].utf8();
    if (line.empty()) {
      const EvalResult r = evaluate(Formula(0));
      line = r.status == kEvalOk ? "value " + realToStr(r.value).utf8() : "error " + evalStatusText(r).utf8();
    }
  }
  variableValues() = savedValues;
  abortFlag() = aborted;
  setMessageSink(shown);
  return line;
}

}  // namespace

namespace {

class Driver {
 public:
  Driver(std::ostream& out, std::ostream& err, const DriverOptions& options)
      : out_(out), err_(err), options_(options), host_(out), sink_(host_) {
    // The host keeps its own rasterizer unless the options supply one. The image service is always
    // taken from the options, even when it is empty.
    if (options_.rasterizer) host_.rasterizer = options_.rasterizer;
    host_.imageService = options_.images;
    // The sink is installed before the window starts, so anything shown while it starts goes
    // through the host.
    setMessageSink(&sink_);
    window_ = std::make_unique<shell::TAW>(host_, session_.registry());
    window_->start();
    host_.paintMain();  // as the window does when it first shows
  }
  // The global sink is reset, so it never points at sink_ after sink_ is destroyed.
  ~Driver() { setMessageSink(nullptr); }

  int run(std::istream& in) {
    const std::vector<ScriptLine> lines = readScript(in);
    // Answer lines right after an action belong to it: they are queued first.
    std::vector<bool> queued(lines.size(), false);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (queued[i]) continue;
      const ScriptLine& l = lines[i];
      // Once the main window has closed, every remaining line fails, but the script still runs to
      // its end.
      if (host_.mainClosed()) {
        fail(l, "the program has ended");
        continue;
      }
      if (isAction(l.verb))
        for (std::size_t k = i + 1; k < lines.size() && isAnswer(lines[k].verb); ++k) {
          if (!queueAnswer(lines[k])) fail(lines[k], "bad answer line");
          queued[k] = true;
        }
      carryOut(l);
    }
    return status_;
  }

 private:
  void fail(const ScriptLine& l, const std::string& why) {
    err_ << "line " << l.number << ": " << why << "\n";
    status_ = 1;
  }

  // "yes" and "no" take no argument, and "file" needs one. For "dialog", the argument is split at
  // '|' and each field trimmed, with an empty field meaning no value: "5 | | x" gives {"5", none,
  // "x"}, and no argument gives no values.
  bool queueAnswer(const ScriptLine& l) {
    if (l.verb == "yes" || l.verb == "no") {
      if (!l.arg.empty()) return false;
      host_.queueQuestion(l.verb == "yes");
    } else if (l.verb == "file") {
      if (l.arg.empty()) return false;
      host_.queueFile(l.arg);
    } else if (l.verb == "dialog-cancel") {
      host_.queueDialog({true, {}});
    } else {
      DialogAnswer a;
      if (!l.arg.empty()) {
        std::size_t start = 0;
        while (true) {
          const auto bar = l.arg.find('|', start);
          const std::string v = trim(std::string_view(l.arg).substr(start, bar - start));
          a.values.push_back(v.empty() ? std::nullopt : std::optional<std::string>(v));
          if (bar == std::string::npos) break;
          start = bar + 1;
        }
      }
      host_.queueDialog(std::move(a));
    }
    return true;
  }

  void carryOut(const ScriptLine& l) {
    try {
      // An answer line that follows no action is queued for whatever later action asks.
      if (isAnswer(l.verb)) {
        if (!queueAnswer(l)) fail(l, "bad answer line");
      } else if (l.verb == "cmd") {
        const auto n = parseInt(l.arg);
        // A command number must fit in 16 bits, 0..65535.
        if (!n || *n < 0 || *n > 65535) return fail(l, "cmd needs a command number");
        window_->dispatch(static_cast<std::uint16_t>(*n));
      } else if (l.verb == "pick") {
        const auto* item = findLeaf(host_.menuBar(), plainCaption(l.arg));
        if (!item) return fail(l, "the menu bar has no entry \"" + l.arg + "\"");
        window_->dispatch(item->command);
      } else if (l.verb == "click" || l.verb == "double-click") {
        click(l, l.verb == "double-click");
      } else if (l.verb == "key") {
        // Painting first gives the window its current layout, as a real window has before it takes
        // a key.
        host_.paintMain();
        if (l.arg == "Enter") {
          window_->enterKey();
        } else if (l.arg == "Ctrl+C") {
          window_->pageAction(platform::PageAction::Copy);
        } else if (const auto* item = findShortcut(host_.menuBar(), l.arg)) {
          window_->dispatch(item->command);
        } else {
          return fail(l, "key takes Enter, Ctrl+C or a key of the menu bar's entries");
        }
      } else if (l.verb == "close") {
        host_.closeMainWindow();
      } else if (l.verb == "page") {
        const auto ops = host_.paintMain();
        out_ << "--- page mode=" << window_->mode() << "\n";
        printPage(out_, ops, window_->geometry());
        // After the page text, only the curve counts of a shown chart are printed; "chart" prints
        // the points.
        if (const auto* reader = window_->registry().chart(window_->mode())) printCurveCounts((*reader)(*window_));
      } else if (l.verb == "aux") {
        const auto ops = host_.paintAux();
        out_ << "--- page mode=" << window_->auxMode() << "\n";
        printPage(out_, ops, window_->auxGeometry());
        if (const auto* reader = window_->registry().auxChart(window_->auxMode()))
          if (host_.auxVisible()) printCurveCounts((*reader)(*window_));
      } else if (l.verb == "clipboard") {
        std::string text = host_.clipboardText();
        if (!text.empty() && text.back() != '\n') text += '\n';
        out_ << "--- clipboard\n" << text;
      } else if (l.verb == "state") {
        out_ << "mode=" << window_->mode() << " menu=" << window_->menuType()
             << " depth=" << window_->depth() << " title=" << window_->title().utf8()
             << " caption=" << host_.caption() << "\n";
      } else if (l.verb == "menu") {
        printMenu(out_, host_.menuBar(), 0);
      } else if (l.verb == "menu-table") {
        const auto t = parseInt(l.arg);
        if (!t || *t < 0 || *t > 65535) return fail(l, "menu-table needs a menu type");
        const auto list = shell::menuTable(static_cast<std::uint16_t>(*t));
        // The table's arrays are read from index 1 to count.
        for (int p = 1; p <= list.count; ++p)
          out_ << p << " " << list.commands[p] << " " << list.flags[p] << " "
               << list.captions[p].utf8() << "\n";
      } else if (l.verb == "size") {
        std::istringstream s(l.arg);
        int w = 0, h = 0;
        if (!(s >> w >> h) || w < 100 || h < 100 || w > 10000 || h > 10000)
          return fail(l, "size needs a width and a height in pixels (100..10000)");
        host_.setClientSize({w, h});
        window_->resized();
      } else if (l.verb == "png" || l.verb == "aux-png") {
        picture(l, l.verb == "aux-png");
      } else if (l.verb == "unanswered") {
        if (l.arg == "cancel") host_.setCancelUnanswered(true);
        else if (l.arg == "fail") host_.setCancelUnanswered(false);
        else fail(l, "unanswered takes cancel or fail");
      } else if (l.verb == "find") {
        if (l.arg.empty()) return fail(l, "find needs a text");
        for (const shell::FoundCommand& f : shell::searchCommands(l.arg))
          out_ << f.command << "\t" << f.pathText() << "\n";
      } else if (l.verb == "formula" || l.verb == "formula-value") {
        const auto line = formulaVerb(l.verb, l.arg);
        if (!line) return fail(l, l.verb + " needs a formula text" +
                                  (l.verb == "formula" ? "" : " and NAME=VALUE pairs"));
        out_ << *line << "\n";
      } else if (l.verb == "chart") {
        printChart(l);
      } else if (l.verb == "adjust") {
        adjust(l);
      } else {
        fail(l, "unknown verb \"" + l.verb + "\"");
      }
    } catch (const platform::UnansweredError& e) {
      fail(l, e.what());
    }
  }

  // The chart of the main window, else that of the auxiliary window.
  const shell::ChartReader* shownChart() const {
    if (const auto* main = window_->registry().chart(window_->mode())) return main;
    // The auxiliary chart counts only while that window is visible and has a mode other than 0.
    if (host_.auxVisible() && window_->auxMode() != 0) return window_->registry().auxChart(window_->auxMode());
    return nullptr;
  }

  void printChart(const ScriptLine& l) {
    const shell::ChartReader* reader = shownChart();
    if (!reader) return fail(l, "no chart is shown");
    const shell::ChartReport r = (*reader)(*window_);
    out_ << "chart " << r.title << "\n";
    out_ << "x " << number(r.xMin) << " " << number(r.xMax) << "\n";
    out_ << "y " << number(r.yMin) << " " << number(r.yMax) << "\n";
    for (const auto& c : r.curves) {
      out_ << "curve " << c.number << " " << c.points.size() << "\n";
      for (const auto& [x, y] : c.points) out_ << number(x) << " " << number(y) << "\n";
    }
  }

  void printCurveCounts(const shell::ChartReport& r) {
    for (const auto& c : r.curves) out_ << "curve " << c.number << " " << c.points.size() << "\n";
  }

  // Ten significant digits, whatever the number format: enough to check a
  // point against an independent evaluation.
  static std::string number(long double v) {
    char buf[48];
    // For example, 1.0/3 prints as 0.3333333333. %Lg is needed because v is long double.
    std::snprintf(buf, sizeof buf, "%.10Lg", v);
    return buf;
  }

  // "adjust TAG POSITION": the adjuster scroll bar let go at that position.
  void adjust(const ScriptLine& l) {
    std::istringstream s(l.arg);
    long tag = 0, position = 0;
    // Only tags 111 to 113 are accepted, and the adjuster must be shown before it can be scrolled.
    if (!(s >> tag >> position) || tag < 111 || tag > 113) return fail(l, "adjust needs a tag (111..113) and a position");
    if (!host_.auxVisible() || !window_->adjusterVisible(static_cast<int>(tag)))
      return fail(l, "the adjuster is not shown");
    window_->adjusterScroll(static_cast<int>(tag), platform::ScrollCode::Position,
                            static_cast<int>(std::clamp(position, -2000000000L, 2000000000L)));
  }

  void click(const ScriptLine& l, bool twice) {
    const auto line = parseInt(l.arg);
    host_.paintMain();  // the window has always painted before it is clicked
    const auto& g = window_->geometry();
    // The line must be one of the geometry's linesFit lines, counted from 1.
    if (!line || *line < 1 || *line > g.linesFit()) return fail(l, "click outside the page");
    const int y = g.area.top + g.topMargin + (static_cast<int>(*line) - 1) * g.lineHeight + g.lineHeight / 2;
    const int x = g.area.left + g.leftMargin + g.charWidth;
    // A double click is a click followed by the double click, as the toolkit reports it.
    window_->leftClick(x, y);
    if (twice) window_->doubleClick(x, y);
  }

  void picture(const ScriptLine& l, bool aux) {
    if (l.arg.empty()) return fail(l, "png needs a file name");
    // Both a rasterizer and an image service are needed; without either, the line fails instead of
    // writing a file.
    if (!options_.rasterizer || !options_.images) return fail(l, "pictures need the window toolkit");
    const platform::Bitmap bmp = aux ? host_.grabAux() : host_.grabMain();
    if (!host_.images().writeFile(bmp, l.arg)) fail(l, "cannot write " + l.arg);
  }

  std::ostream& out_;
  std::ostream& err_;
  DriverOptions options_;
  // host_ must be declared before sink_, because sink_ is built from it. session_ must be declared
  // before window_, which takes its registry. Destruction runs in reverse, so the window goes
  // first.
  platform::RecordingHost host_;
  shell::HostMessageSink sink_;
  app::Session session_;
  std::unique_ptr<shell::TAW> window_;
  int status_ = 0;
};

}  // namespace

int runScript(std::istream& script, std::ostream& out, std::ostream& err,
              const DriverOptions& options) {
  Driver driver(out, err, options);
  return driver.run(script);
}

}  // namespace zw::tools
