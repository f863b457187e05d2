/*
 * Three small shell areas, each binding one menu command to a show method and one display mode to
 * a painter: a prime list, the list of all permutations of a chosen degree with their parity, and
 * a viewer for a bitmap or PNG file. Each show method fills the area's state and then enters its
 * mode, after which the shell calls paint, which only reads that state apart from the picture
 * view's scaled copy, rebuilt whenever the page size changes.
 */
#include "discrete/discreteviews.h"

#include <algorithm>
#include <string>

#include "discrete/permutations.h"
#include "discrete/primelist.h"
#include "shell/commands.h"
#include "shell/page.h"
#include "shell/settings.h"
#include "shell/stddialogs.h"
#include "shell/taw.h"
#include "support/files.h"
#include "support/messages.h"
#include "support/numtext.h"

namespace zw {

namespace {
constexpr std::int16_t kPrimeMode = 65, kPermutationMode = 74, kPictureMode = 46, kPlainMenu = 101;
}  // namespace

// --- prime list ----------------------------------------------------------------

void PrimeListView::registerWith(shell::AreaRegistrar& r) {
  r.command(cmd::Primfaktliste, &PrimeListView::show);
  r.page(kPrimeMode, &PrimeListView::paint);
}

void PrimeListView::show(shell::TAW& w) {
  // Rebuilt each time the list is opened.
  primes_ = primeList();
  w.enterArea(kPrimeMode, kPlainMenu, "Primfaktoren");
}

void PrimeListView::paint(shell::TAW&, shell::PageWriter& page) {
  page.write(1, "Anzahl=" + PString(std::to_string(primes_.size())));
  page.nextLine();
  for (const std::string& line : primeListLines(primes_)) {
    page.write(1, PString(line));
    page.nextLine();
  }
}

// --- permutations ----------------------------------------------------------------

void PermutationList::registerWith(shell::AreaRegistrar& r) {
  r.command(cmd::Genperm, &PermutationList::show);
  r.page(kPermutationMode, &PermutationList::paint);
}

void PermutationList::show(shell::TAW& w) {
  std::int32_t degree = degree_;
  // Starts from the last degree and is bounded by kMaxPermutationDegree and 1; a cancelled dialog
  // keeps the old degree and list.
  if (!shell::inputInteger(w, "Grad", "Genperm", degree, kMaxPermutationDegree, 1)) return;
  degree_ = degree;
  list_ = permutations(degree);
  w.enterListArea(kPermutationMode, kPlainMenu, 1, static_cast<int>(list_.size()), 1, "Genperm");
}

// The heading, then the permutations from the one the scroll bar selects.
void PermutationList::paint(shell::TAW& w, shell::PageWriter& page) {
  const int count = static_cast<int>(list_.size());
  page.write(1, "Permutationen vom Grad " + intToStr(degree_) + ": " + intToStr(count));
  page.nextLine(2);
  // The scroll position clamped to 1 .. max(count, 1), or 1 without a scroll bar.
  const int first = w.vscrollVisible() ? std::clamp<int>(w.vscroll().position, 1, std::max(count, 1)) : 1;
  for (int k = first; k <= count; ++k) {
    if (!page.exporting() && !page.visible(page.line())) break;
    const auto& p = list_[static_cast<std::size_t>(k - 1)];
    page.write(1, intToStr(k, 4) + ":");
    std::string digits;
    // Each value is preceded by a space, so for one-digit values the digits fill 2 * degree
    // columns from column 7 and the parity word at 8 + 2 * degree follows them; e.g. degree 3 puts
    // it at column 14.
    for (int v : p) digits += " " + std::to_string(v);
    page.write(7, PString(digits));
    // A sign above 0 reads as even ("gerade"), anything else as odd.
    page.write(8 + 2 * degree_, permutationSign(p) > 0 ? "gerade" : "ungerade");
    page.nextLine();
  }
}

// --- picture ------------------------------------------------------------------------

void PictureView::registerWith(shell::AreaRegistrar& r) {
  r.command(cmd::GrafikZeigen, &PictureView::show);
  r.page(kPictureMode, &PictureView::paint);
}

void PictureView::show(shell::TAW& w) {
  platform::FileDialogRequest request;
  request.title = "laden";
  // The program's own screenshots are ".bmp" or ".png": it reads both.
  request.filter = "Bilddatei (*.bmp *.png)";
  const auto chosen = shell::chooseFile(w.host(), request, {".bmp", ".png"}, ".bmp");
  if (!chosen) return;
  platform::Bitmap bitmap;
  // Reading into a local bitmap leaves the current picture and name untouched when the read fails.
  if (!w.host().images().readFile(*chosen, bitmap)) {
    // A file that is there but holds no picture we can read says so.
    if (!fileExists(*chosen)) fileError(PString(*chosen), 1);
    else errorMessage("Bild", "\"" + PString(*chosen) + "\" ist keine lesbare Bitmap-Datei");
    return;
  }
  name_ = *chosen;
  bitmap_ = std::move(bitmap);
  // Clearing the scaled copy and its size makes the first paint scale the new picture.
  shown_ = {};
  shownForWidth_ = shownForHeight_ = 0;
  w.enterArea(kPictureMode, kPlainMenu, "Bild");
}

// The file name and size on the first line, the picture below it, made
// smaller when it does not fit.
void PictureView::paint(shell::TAW& w, shell::PageWriter& page) {
  page.write(1, PString(name_ + "  " + std::to_string(bitmap_.width) + " x " + std::to_string(bitmap_.height) +
                        " Pixel"));
  // Export and an empty bitmap get only the text line.
  if (page.exporting() || bitmap_.pixels.empty()) return;
  const auto& g = page.geometry();
  const int left = page.x(1), top = page.y(2);
  // The room from the picture's top-left corner to the area's right and bottom edges, less the
  // left margin, at least 1 pixel each way.
  const int width = std::max(1, g.area.right - left - g.leftMargin);
  const int height = std::max(1, g.area.bottom - top);
  // Scaling only when that room changed spares each repaint a rescale.
  if (width != shownForWidth_ || height != shownForHeight_) {
    shown_ = w.host().images().scaledToFit(bitmap_, {width, height});
    shownForWidth_ = width;
    shownForHeight_ = height;
  }
  page.canvas().bitmap(left, top, shown_);
}

}  // namespace zw
