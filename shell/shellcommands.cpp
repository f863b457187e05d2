#include "shell/shellcommands.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "shell/bmpfile.h"
#include "shell/masskette.h"
#include "shell/permutations.h"
#include "shell/primelist.h"
#include "shell/settings.h"
#include "shell/stddialogs.h"
#include "shell/taw.h"
#include "support/files.h"
#include "support/messages.h"
#include "support/numtext.h"

namespace zw::shell {

namespace {

// Commands whose whole work is entering an area whose page shows nothing (its
// menu leads on).  Areas with a page of their own are entered by their owner,
// together with the page, so no area shows up empty.
struct AreaEntry {
  std::uint16_t command;
  std::int16_t mode;
  std::int16_t menuType;
  const char* title;
};

const AreaEntry kAreaEntries[] = {
    {489, 79, 152, "Algebra"},
    {490, 80, 153, "Analysis"},
    {340, 8, 127, "Statistik"},
    {508, 84, 158, "fourier"},
};

// --- prime list (mode 65) -------------------------------------------------------

constexpr std::int16_t kPrimeMode = 65;
std::vector<std::uint32_t> primes;

void showPrimeList(TAW& w) {
  primes = primeList();
  w.enterArea(kPrimeMode, 101, "Primfaktoren");
}

void paintPrimeList(TAW&, PageWriter& page) {
  page.write(1, "Anzahl=" + PString(std::to_string(primes.size())));
  page.nextLine();
  for (const std::string& line : primeListLines(primes)) {
    page.write(1, PString(line));
    page.nextLine();
  }
}

// --- picture (mode 46) -------------------------------------------------------------

constexpr std::int16_t kPictureMode = 46;

struct Picture {
  std::string name;
  platform::Bitmap bitmap;
  platform::Bitmap shown;  // scaled to the last page size
  int shownForWidth = 0, shownForHeight = 0;
} picture;

// Fits a picture into w x h without enlarging it; each shown pixel is the
// mean of the pixels it covers.
platform::Bitmap scaledToFit(const platform::Bitmap& src, int w, int h) {
  if (src.width <= w && src.height <= h) return src;
  const double scale =
      std::min(static_cast<double>(w) / src.width, static_cast<double>(h) / src.height);
  platform::Bitmap dst;
  dst.width = std::max(1, static_cast<int>(src.width * scale));
  dst.height = std::max(1, static_cast<int>(src.height * scale));
  dst.pixels.resize(static_cast<std::size_t>(dst.width) * dst.height);
  for (int y = 0; y < dst.height; ++y) {
    const int y0 = y * src.height / dst.height;
    const int y1 = std::max(y0 + 1, (y + 1) * src.height / dst.height);
    for (int x = 0; x < dst.width; ++x) {
      const int x0 = x * src.width / dst.width;
      const int x1 = std::max(x0 + 1, (x + 1) * src.width / dst.width);
      std::uint64_t r = 0, g = 0, b = 0, n = 0;
      for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx) {
          const platform::Color c = src.pixels[static_cast<std::size_t>(sy) * src.width + sx];
          r += c >> 16 & 0xFF;
          g += c >> 8 & 0xFF;
          b += c & 0xFF;
          ++n;
        }
      dst.pixels[static_cast<std::size_t>(y) * dst.width + x] =
          static_cast<platform::Color>(r / n << 16 | g / n << 8 | b / n);
    }
  }
  return dst;
}

void showPictureFile(TAW& w) {
  platform::FileDialogRequest request;
  request.title = "laden";
  request.filter = "Bilddatei (*.bmp)";
  const auto chosen = chooseFile(w.host(), request, {".bmp"}, ".bmp");
  if (!chosen) return;
  platform::Bitmap bitmap;
  if (!readBmpFile(*chosen, bitmap)) {
    // A file that is there but holds no picture we can read says so.
    if (!fileExists(*chosen)) fileError(PString(*chosen), 1);
    else errorMessage("Bild", "\"" + PString(*chosen) + "\" ist keine lesbare Bitmap-Datei");
    return;
  }
  picture = {*chosen, std::move(bitmap), {}, 0, 0};
  w.enterArea(kPictureMode, 101, "Bild");
}

// The file name and size on the first line, the picture below it, made
// smaller when it does not fit.
void paintPicture(TAW&, PageWriter& page) {
  page.write(1, PString(picture.name + "  " + std::to_string(picture.bitmap.width) + " x " +
                        std::to_string(picture.bitmap.height) + " Pixel"));
  if (page.exporting() || picture.bitmap.pixels.empty()) return;
  const auto& g = page.geometry();
  const int left = page.x(1), top = page.y(2);
  const int width = std::max(1, g.area.right - left - g.leftMargin);
  const int height = std::max(1, g.area.bottom - top);
  if (width != picture.shownForWidth || height != picture.shownForHeight) {
    picture.shown = scaledToFit(picture.bitmap, width, height);
    picture.shownForWidth = width;
    picture.shownForHeight = height;
  }
  page.canvas().bitmap(left, top, picture.shown);
}

// --- dimension chain (mode 67) -------------------------------------------------------

constexpr std::int16_t kChainMode = 67;
std::vector<ChainLink> chain;

void showChain(TAW& w) {
  if (!readChain(kChainFile, chain)) fileError(kChainFile, 1);
  w.enterArea(kChainMode, 101, "Maßkette");
}

// Columns of the link table, kept narrow: the grid counts digit widths, and
// names and numbers in the proportional screen font take less.
constexpr int kColName = 4, kColSign = 21, kColNominal = 24, kColUpper = 34, kColLower = 44,
              kColTolerance = 55, kColValue = 22;

// Line 1 the file, line 2 the column heads, link k on line k + 2 (the list
// starts below two header lines), then the closing dimension.
void paintChain(TAW&, PageWriter& page) {
  page.write(1, "Maßkette " + PString(kChainFile) + ": " +
                    intToStr(static_cast<long long>(chain.size())) +
                    (chain.size() == 1 ? " Glied" : " Glieder"));
  page.nextLine();
  const std::pair<int, const char*> heads[] = {
      {1, "Nr"},           {kColName, "Name"},       {kColSign, "+/-"},
      {kColNominal, "Nennmaß"}, {kColUpper, "ob. Abmaß"}, {kColLower, "unt. Abmaß"},
      {kColTolerance, "Toleranz"}};
  for (const auto& [col, text] : heads) page.write(col, text);
  page.nextLine();
  for (std::size_t k = 0; k < chain.size(); ++k) {
    const ChainLink& l = chain[k];
    page.write(1, intToStr(static_cast<long long>(k + 1), 2));
    page.write(kColName, l.name);
    page.write(kColSign, l.subtracts ? "-" : "+");
    page.write(kColNominal, realToStr(l.nominal));
    page.write(kColUpper, realToSignedStr(l.upper));
    page.write(kColLower, realToSignedStr(l.lower));
    page.write(kColTolerance, realToStr(std::fabs(l.upper - l.lower)));
    page.nextLine();
  }
  if (chain.empty()) page.write(1, "Keine Kettenglieder");
  page.nextLine(2);
  if (!chain.empty()) {
    const ClosingDimension c = closingDimension(chain);
    const std::pair<const char*, PString> results[] = {
        {"Schließmaß (Nennmaß)", realToStr(c.nominal)},
        {"Höchstmaß", realToStr(c.maximum)},
        {"Mindestmaß", realToStr(c.minimum)},
        {"oberes Abmaß", realToSignedStr(c.upper)},
        {"unteres Abmaß", realToSignedStr(c.lower)},
        {"Toleranz", realToStr(c.tolerance)},
        {"statistisch", realToStr(c.centre) + " +/- " + realToStr(c.statisticalTolerance / 2)},
    };
    for (const auto& [label, value] : results) {
      page.write(1, label);
      page.write(kColValue, value);
      page.nextLine();
    }
    page.nextLine();
  }
  page.write(1, "Glied anklicken: ändern;");
  page.nextLine();
  page.write(1, "Zeile nach dem letzten Glied anklicken: anfügen");
}

// A click on link k edits it, a click on the line after the last link adds
// one; the file is written after every change.
bool editChainLink(TAW& w, int line, int, int) {
  if (line < 1 || line > static_cast<int>(chain.size()) + 1 ||
      static_cast<std::size_t>(line) > kMaxChainLinks)
    return false;
  const bool adding = line == static_cast<int>(chain.size()) + 1;
  ChainLink link = adding ? ChainLink{} : chain[static_cast<std::size_t>(line - 1)];
  auto field = [](const char* label, StandardField::Type type) {
    StandardField f;
    f.label = label;
    f.type = type;
    return f;
  };
  std::vector<StandardField> fields = {field("Name", StandardField::Type::Text),
                                       field("Richtung (1 addiert, -1 subtrahiert, 0 löscht)",
                                             StandardField::Type::Integer)};
  fields[0].text = link.name;
  fields[0].maxLength = 20;
  fields[1].integer = link.subtracts ? -1 : 1;
  fields[1].min = -1;
  fields[1].max = 1;
  const std::pair<const char*, long double> reals[] = {
      {"Nennmaß", link.nominal}, {"oberes Abmaß", link.upper}, {"unteres Abmaß", link.lower}};
  for (const auto& [label, value] : reals) {
    fields.push_back(field(label, StandardField::Type::Real));
    fields.back().real = value;
    fields.back().min = -1e9;
    fields.back().max = 1e9;
  }
  const PString caption = "Kettenglied " + intToStr(line);
  if (!inputFields(w, caption, fields)) return false;
  std::vector<ChainLink> changed = chain;
  if (fields[1].integer == 0) {
    // Deleting a link that is not there yet leaves the chain as it is.
    if (adding || !question(caption + " löschen?")) return false;
    changed.erase(changed.begin() + (line - 1));
  } else {
    link.name = fields[0].text;
    link.subtracts = fields[1].integer < 0;
    link.nominal = fields[2].real;
    link.upper = fields[3].real;
    link.lower = fields[4].real;
    if (adding) changed.push_back(link);
    else changed[static_cast<std::size_t>(line - 1)] = link;
  }
  if (!writeChain(kChainFile, changed)) {
    fileError(kChainFile, 4);
    return false;
  }
  chain = std::move(changed);
  return true;
}

// --- permutations (mode 74) ------------------------------------------------------

constexpr std::int16_t kPermutationMode = 74;
std::int32_t permutationDegree = 3;
std::vector<std::vector<int>> permutationList;

void showPermutations(TAW& w) {
  std::int32_t degree = permutationDegree;
  if (!inputInteger(w, "Grad", "Genperm", degree, kMaxPermutationDegree, 1)) return;
  permutationDegree = degree;
  permutationList = permutations(degree);
  const int count = static_cast<int>(permutationList.size());
  w.enterListArea(kPermutationMode, 101, 1, count, 1, "Genperm");
}

// The heading, then the permutations from the one the scroll bar selects.
void paintPermutations(TAW& w, PageWriter& page) {
  const int count = static_cast<int>(permutationList.size());
  page.write(1, "Permutationen vom Grad " + intToStr(permutationDegree) + ": " + intToStr(count));
  page.nextLine(2);
  const int first =
      w.vscrollVisible() ? std::clamp<int>(w.vscroll().position, 1, std::max(count, 1)) : 1;
  for (int k = first; k <= count; ++k) {
    if (!page.exporting() && !page.visible(page.line())) break;
    const auto& p = permutationList[static_cast<std::size_t>(k - 1)];
    page.write(1, intToStr(k, 4) + ":");
    std::string digits;
    for (int v : p) digits += " " + std::to_string(v);
    page.write(7, PString(digits));
    page.write(8 + 2 * permutationDegree, permutationSign(p) > 0 ? "gerade" : "ungerade");
    page.nextLine();
  }
}

}  // namespace

void registerShellCommands(Registry& r) {
  r.addCommand(1, [](TAW& w) { w.quitWithoutQuestion(); });
  r.addCommand(106, [](TAW& w) { w.back(); });
  r.addCommand(108, [](TAW&) { message("Feature not implemented Analy Geo"); });
  r.addCommand(109, [](TAW&) { message("Feature not implemented Fupmenue"); });
  for (const AreaEntry& a : kAreaEntries)
    r.addCommand(a.command, [a](TAW& w) { w.enterArea(a.mode, a.menuType, a.title); });

  r.addCommand(432, showPrimeList);
  r.addPainter(kPrimeMode, paintPrimeList);
  r.addCommand(445, showChain);
  r.addPainter(kChainMode, paintChain);
  r.addClick(kChainMode, editChainLink);
  r.addCommand(459, showPermutations);
  r.addPainter(kPermutationMode, paintPermutations);
  r.addCommand(550, showPictureFile);
  r.addPainter(kPictureMode, paintPicture);
}

}  // namespace zw::shell
