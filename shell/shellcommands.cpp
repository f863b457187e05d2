#include "shell/shellcommands.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "shell/bmpfile.h"
#include "shell/primelist.h"
#include "shell/taw.h"
#include "support/files.h"
#include "support/messages.h"

namespace zw::shell {

namespace {

// Commands whose whole work is entering an area: the area's own commands and
// its page painter come from the area.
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
    {90, 2, 102, "Funktion"},
    {94, 30, 130, "Vektoranalysis"},
    {126, 17, 101, "sizeof"},
    {128, 19, 101, "test"},
    {452, 69, 101, "Struktur"},
    {453, 70, 101, "Tokenliste"},
    {142, 41, 101, "zeichensatz1"},
    {143, 42, 101, "zeichensatz2"},
    {144, 43, 132, "Codepage"},
    {156, 50, 101, "Datei"},
    {158, 53, 115, "Datei"},
    {159, 58, 133, "E-Technik"},
    {188, 54, 118, "Grafparam"},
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
  const double scale = std::min(static_cast<double>(w) / src.width, static_cast<double>(h) / src.height);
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

// The suffix of the file part of a name, with its dot ("" when it has none).
std::string suffixOf(const std::string& name) {
  const auto slash = name.find_last_of("/\\");
  const auto dot = name.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  return name.substr(dot);
}

void showPictureFile(TAW& w) {
  platform::FileDialogRequest request;
  request.title = "laden";
  request.filter = "Bilddatei (*.bmp)";
  const auto chosen = w.host().fileDialog(request);
  if (!chosen || chosen->empty()) return;
  std::string suffix = suffixOf(*chosen);
  std::transform(suffix.begin(), suffix.end(), suffix.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (!suffix.empty() && suffix != ".*" && suffix != ".bmp") {
    message("\"" + PString(*chosen) + "\":Es sind nur Dateien mit den Suffixen .bmp wählbar");
    return;
  }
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
  r.addCommand(550, showPictureFile);
  r.addPainter(kPictureMode, paintPicture);
}

}  // namespace zw::shell
