#include "discrete/kvarea.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "discrete/kvminimal.h"
#include "discrete/kvterms.h"
#include "shell/commands.h"
#include "shell/page.h"
#include "shell/stddialogs.h"
#include "shell/taw.h"
#include "support/files.h"
#include "support/messages.h"
#include "support/numtext.h"

namespace zw {

namespace {

constexpr std::int16_t kKvMode = 78, kKvMenu = 150;
constexpr const char* kFileErrorCaption = "Dateifehler";

// --- the outlines of the minimal form's groups on the map ---------------------------

// Distinct on white and from each other; a seventh group (a minimal form
// of four variables has at most eight) takes the first colour again.
constexpr std::array<platform::Color, 6> kGroupColours = {0xD02020, 0x1F5FD0, 0x1E9E3C,
                                                         0xE07800, 0x8E2FC0, 0x00939A};
constexpr int kOutlinePen = 2;
constexpr int kCornerRadius = 5;
constexpr int kOpenOverhang = 5;  // how far an open side reaches past the map's edge

// Corner arc from angle `from` to `from` + 90 degrees (y grows downwards).
void cornerArc(platform::Canvas& canvas, int cx, int cy, int radius, double from) {
  constexpr int kSegments = 6;
  std::vector<platform::Point> points;
  for (int i = 0; i <= kSegments; ++i) {
    const double a = from + (std::numbers::pi / 2) * i / kSegments;
    points.push_back({cx + static_cast<int>(std::lround(radius * std::cos(a))),
                      cy + static_cast<int>(std::lround(radius * std::sin(a)))});
  }
  canvas.polyline(points);
}

// A rectangle with rounded corners; an open side is left out and the two
// sides beside it run straight to its end, so the block visibly continues
// on the opposite edge of the map.
void drawOutline(platform::Canvas& canvas, const KvOutline& o) {
  const platform::Rect& b = o.box;
  const KvRect& piece = o.piece;
  const int radius = std::max(0, std::min({kCornerRadius, b.width() / 2, b.height() / 2}));
  const bool roundTopLeft = !piece.openTop && !piece.openLeft, roundTopRight = !piece.openTop && !piece.openRight,
             roundBottomLeft = !piece.openBottom && !piece.openLeft,
             roundBottomRight = !piece.openBottom && !piece.openRight;
  auto cut = [radius](bool round) { return round ? radius : 0; };
  canvas.setPen(o.colour, kOutlinePen);
  if (!piece.openTop) canvas.line(b.left + cut(roundTopLeft), b.top, b.right - cut(roundTopRight), b.top);
  if (!piece.openBottom)
    canvas.line(b.left + cut(roundBottomLeft), b.bottom, b.right - cut(roundBottomRight), b.bottom);
  if (!piece.openLeft) canvas.line(b.left, b.top + cut(roundTopLeft), b.left, b.bottom - cut(roundBottomLeft));
  if (!piece.openRight)
    canvas.line(b.right, b.top + cut(roundTopRight), b.right, b.bottom - cut(roundBottomRight));
  constexpr double pi = std::numbers::pi;
  if (roundTopLeft) cornerArc(canvas, b.left + radius, b.top + radius, radius, pi);
  if (roundTopRight) cornerArc(canvas, b.right - radius, b.top + radius, radius, 1.5 * pi);
  if (roundBottomRight) cornerArc(canvas, b.right - radius, b.bottom - radius, radius, 0);
  if (roundBottomLeft) cornerArc(canvas, b.left + radius, b.bottom - radius, radius, 0.5 * pi);
}

// Cell (r, c) of the map spans the three character columns around its value,
// the value's line in height.
void drawGroups(shell::PageWriter& page, int mapLine, const KvMinimalForm& form) {
  KvMapPixels map;
  for (int i = 0; i <= kKvMapSize; ++i) {
    map.columnX[static_cast<std::size_t>(i)] = page.x(kKvMapFirstColumn + i * kKvMapCellWidth - 1);
    map.rowY[static_cast<std::size_t>(i)] = page.y(mapLine + i);
  }
  platform::Canvas& canvas = page.canvas();
  for (const KvOutline& o : kvGroupOutlines(form, map)) drawOutline(canvas, o);
  canvas.setPen(platform::kBlack, 1);
}

// Each term of the "Minimalform:" line underlined in its group's colour, so
// that term and outline can be matched.
void underlineTerms(shell::PageWriter& page, int line, int column, const PString& label,
                    const KvMinimalForm& form) {
  if (form.groups.empty() || form.groups.front().term.mask == 0) return;  // "0" or "1"
  platform::Canvas& canvas = page.canvas();
  const int y = page.y(line) + page.geometry().lineHeight - 1;
  PString before = label;
  for (std::size_t k = 0; k < form.groups.size(); ++k) {
    const PString term = kvTermText(form.groups[k].term);
    const int x0 = page.x(column) + canvas.textExtent(before.utf8()).width;
    const int x1 = x0 + canvas.textExtent(term.utf8()).width;
    canvas.setPen(kGroupColours[k % kGroupColours.size()], kOutlinePen);
    canvas.line(x0, y, x1, y);
    before += term + " v ";
  }
  canvas.setPen(platform::kBlack, 1);
}

// The texts of one page line.  In the window a text never starts before the
// end of the one before it plus a gap: in a proportional screen font a label
// such as "ABCD" is wider than the character columns given to it and would
// run into the value beside it.
void writeLine(shell::PageWriter& page, const PageLine& line) {
  if (page.exporting() || !page.visible(page.line())) {
    for (const PageText& t : line) page.write(t.column, t.text);
    return;
  }
  platform::Canvas& canvas = page.canvas();
  const int gap = canvas.textExtent(" ").width;
  int end = 0;
  for (const PageText& t : line) {
    const std::string text = t.text.utf8();
    const int x = std::max(page.x(t.column), end > 0 ? end + gap : 0);
    canvas.text(x, page.y(page.line()), text);
    end = x + canvas.textExtent(text).width;
  }
}

}  // namespace

std::vector<KvOutline> kvGroupOutlines(const KvMinimalForm& form, const KvMapPixels& map) {
  const int mapLeft = map.columnX.front(), mapRight = map.columnX.back();
  const int mapTop = map.rowY.front(), mapBottom = map.rowY.back();
  const int overhangY = std::min(kOpenOverhang, (map.rowY[1] - map.rowY[0]) / 3);
  std::vector<KvOutline> outlines;
  for (std::size_t k = 0; k < form.groups.size(); ++k) {
    const int step = static_cast<int>(k % 4);
    const int insetX = 2 + 2 * step, insetY = 1 + step;
    for (const KvRect& piece : form.groups[k].pieces) {
      auto at = [](const auto& edges, int i) { return edges[static_cast<std::size_t>(i)]; };
      platform::Rect b{at(map.columnX, piece.column) + insetX, at(map.rowY, piece.row) + insetY,
                       at(map.columnX, piece.column + piece.columns) - insetX,
                       at(map.rowY, piece.row + piece.rows) - insetY};
      if (piece.openLeft) b.left = mapLeft - kOpenOverhang;
      if (piece.openRight) b.right = mapRight + kOpenOverhang;
      if (piece.openTop) b.top = mapTop - overhangY;
      if (piece.openBottom) b.bottom = mapBottom + overhangY;
      outlines.push_back({static_cast<int>(k), b, piece, kGroupColours[k % kGroupColours.size()]});
    }
  }
  return outlines;
}

void KvArea::registerWith(shell::AreaRegistrar& r) {
  r.command(cmd::KVDiagramme, &KvArea::enter);
  r.command(cmd::KvDatenLaden, kKvMode, &KvArea::loadData);
  r.command(cmd::KvDatenSpeichern, kKvMode, &KvArea::saveData);
  r.command(cmd::KvDatenAendern, kKvMode, &KvArea::changeData);
  r.command(cmd::KvDatenNeu, kKvMode, &KvArea::newData);
  r.page(kKvMode, &KvArea::paint, shell::PageFlow::Scrolled);
}

// Entering reloads the current record; when that fails the input starts on
// the buffer as it is (a missing file is the first start: no message).
void KvArea::enter(shell::TAW& w) {
  const KvLoadResult loaded = workspace_.enter();
  if (!loaded.ok()) {
    reportLoad(loaded);
    if (mayOverwrite(inputTarget())) runInput(w, workspace_.buffer());
  }
  w.enterArea(kKvMode, kKvMenu, "KV");
}

void KvArea::loadData(shell::TAW& w) {
  const int count = workspace_.recordCount();
  if (count <= 0) return;
  std::int32_t number = std::clamp(workspace_.currentRecord(), 0, count - 1);
  if (!shell::inputInteger(w, "Ds-Nr", "Daten Laden", number, count - 1, 0)) return;
  const KvLoadResult loaded = workspace_.load(number);
  if (!loaded.ok()) reportLoad(loaded);
  w.repaint();
}

void KvArea::saveData(shell::TAW& w) {
  const int count = workspace_.recordCount();
  std::int32_t number = std::clamp(workspace_.currentRecord(), 0, count);
  if (!shell::inputInteger(w, "Ds-Nr", "Daten speichern", number, count, 0)) return;
  if (!mayOverwrite(number)) return;
  const KvSaveResult saved = workspace_.save(number);
  if (!saved.ok) errorMessage(kFileErrorCaption, saved.message);
  else if (damaged_ == saved.record) damaged_.reset();
  w.repaint();
}

void KvArea::changeData(shell::TAW& w) {
  if (mayOverwrite(inputTarget())) runInput(w, workspace_.buffer());
  w.repaint();
}

// A new function starts from all values 0 and no name; the buffer keeps the
// shown function until the input is completed.
void KvArea::newData(shell::TAW& w) {
  if (mayOverwrite(inputTarget())) runInput(w, KvRecord{});
  w.repaint();
}

void KvArea::runInput(shell::TAW& w, const KvRecord& start) {
  std::vector<shell::StandardField> fields(kKvCombinations);
  for (int n = 0; n < kKvCombinations; ++n) {
    shell::StandardField& f = fields[static_cast<std::size_t>(n)];
    f.label = kvCombinationLabel(n);
    f.text = kvFieldText(start.values[static_cast<std::size_t>(n)]);
    f.maxLength = 10;
  }
  KvRecord edited = start;
  // An invalid field shows the dialog again with the texts as typed.
  for (;;) {
    if (!shell::inputFields(w, "KV-Input", fields)) return;
    std::array<std::string, kKvCombinations> texts;
    for (int n = 0; n < kKvCombinations; ++n)
      texts[static_cast<std::size_t>(n)] = fields[static_cast<std::size_t>(n)].text.cp1252();
    if (!applyKvFields(texts, edited)) break;
  }
  PString name = edited.name;
  if (!shell::inputText(w, "Name", "Name", name, static_cast<int>(kKvNameLimit))) return;
  edited.name = name;
  workspace_.buffer() = edited;
  const KvSaveResult saved = workspace_.saveCurrent();
  if (!saved.ok) errorMessage(kFileErrorCaption, saved.message);
  else if (damaged_ == saved.record) damaged_.reset();
}

void KvArea::reportLoad(const KvLoadResult& result) {
  switch (result.status) {
    case KvLoadStatus::ok:
      return;
    case KvLoadStatus::noFile:
      // A missing file is the first start; one that exists but cannot be read is reported.
      if (fileExists(workspace_.path())) errorMessage(kFileErrorCaption, result.message);
      return;
    case KvLoadStatus::noRecord:
      // Bytes that are not a whole record: the next write at record 0 replaces them.
      damaged_ = 0;
      break;
    case KvLoadStatus::invalidValue:
      damaged_ = result.record;
      break;
  }
  errorMessage(kFileErrorCaption, result.message);
}

bool KvArea::mayOverwrite(int target) const {
  if (damaged_ != target) return true;
  return question("Datensatz " + intToStr(target) + " in " + PString(workspace_.path()) +
                  " ist beschädigt. Überschreiben?");
}

int KvArea::inputTarget() const { return std::clamp(workspace_.currentRecord(), 0, workspace_.recordCount()); }

// The page starts on line 2, its texts at column 2; the groups of the minimal
// form are outlined on the map when the whole map is in the window.
void KvArea::paint(shell::TAW&, shell::PageWriter& page) {
  const KvPage kv = workspace_.page();
  page.nextLine(kKvPageFirstLine - 1);
  const int first = page.line();
  for (const PageLine& line : kv.lines) {
    writeLine(page, line);
    page.nextLine();
  }
  if (page.exporting()) return;
  const int mapLine = first + (kv.mapFirstLine - kKvPageFirstLine);
  if (page.visible(mapLine) && page.visible(mapLine + kKvMapSize - 1)) drawGroups(page, mapLine, kv.minimalForm);
  // The last line is "Minimalform: …".
  const int formLine = first + static_cast<int>(kv.lines.size()) - 1;
  if (page.visible(formLine) && !kv.lines.back().empty()) {
    const PageText& t = kv.lines.back().front();
    underlineTerms(page, formLine, t.column, "Minimalform: ", kv.minimalForm);
  }
}

}  // namespace zw
