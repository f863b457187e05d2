/*
 * Keeps the window's current view state (caption path, mode, menu type, scroll bars, child
 * visibility) and a stack of saved states. `subMenu` saves the state and then changes it to enter
 * an area, and `subMenuEnde` restores it. Each change to the caption or the vertical bar is passed
 * on to the host at once. Subclasses supply `rebuildMenu` and `repaint`, which the two area
 * transitions call last.
 */
#include "shell/qxwindow.h"

#include <algorithm>

#include "support/trace.h"

namespace zw::shell {

TQxwindow::TQxwindow(platform::Host& host) : host_(host) {
  // The fields are position, minimum, maximum, large step and small step, so both bars start at
  // position 1 in the range 1..100.
  current_.vscroll = {1, 1, 100, 20, 1};
  current_.hscroll = {1, 1, 100, 10, 1};
}

PString TQxwindow::caption() const { return current_.captionPath + captionSuffix_; }

std::vector<std::int16_t> TQxwindow::menuTypePath() const {
  std::vector<std::int16_t> path;
  // Pushes fill slots 2..depth, so slot 1 is skipped; the current state comes last, making the
  // path one entry longer than the saved count.
  for (int slot = 2; slot <= depth_; ++slot) path.push_back(stack_[slot].menuType);
  path.push_back(current_.menuType);
  return path;
}

void TQxwindow::applyCaption() { host_.setCaption(caption().utf8()); }

void TQxwindow::setCaptionPath(const PString& path) {
  current_.captionPath = path;
  applyCaption();
}

void TQxwindow::pushViewState() {
  // At depth 10 the current state is not saved, so the matching `popViewState` restores the state
  // saved by an earlier push.
  if (depth_ >= kStackSlots) return;
  ++depth_;
  stack_[depth_] = current_;
}

void TQxwindow::popViewState() {
  // Slot 1 is never written: below depth 2 there is nothing to go back to, and
  // the window keeps the state it has instead of taking an empty one.
  if (depth_ < 2) return;
  current_ = stack_[depth_];
  --depth_;
  applyCaption();
  applyVerticalScroll();
}

void TQxwindow::applyVerticalScroll() {
  const auto& s = current_.vscroll;
  host_.setVerticalScroll({s.position, s.minimum, s.maximum, s.largeChange, s.smallChange},
                          current_.vscrollVisible);
}

void TQxwindow::setVerticalScrollRange(int minimum, int maximum, int position, int largeChange,
                                       int smallChange) {
  // The host takes 16-bit values, so each result is clamped into the int16 range before it is
  // stored.
  auto clamp16 = [](int v) { return static_cast<std::int16_t>(std::clamp(v, -32768, 32767)); };
  auto& s = current_.vscroll;
  s.minimum = clamp16(minimum);
  // The maximum is at least minimum + 2. For example, minimum 1 and maximum 1 give a range of
  // 1..3, with the position clamped into it.
  s.maximum = clamp16(std::max(maximum, minimum + 2));
  s.position = clamp16(std::clamp(position, static_cast<int>(s.minimum), static_cast<int>(s.maximum)));
  s.largeChange = clamp16(std::clamp(largeChange, 1, 32767));
  // The small step is never larger than the large step. For example, (1, 50, 60, 0, 5) gives
  // position 50, large step 1 and small step 1, and the bar is shown because 50 >= 21.
  s.smallChange = clamp16(std::min(smallChange, static_cast<int>(s.largeChange)));
  current_.vscrollVisible = s.maximum >= 21;
  applyVerticalScroll();
}

void TQxwindow::setVerticalScrollPosition(int position) {
  auto& s = current_.vscroll;
  s.position = static_cast<std::int16_t>(
      std::clamp(position, static_cast<int>(s.minimum), static_cast<int>(s.maximum)));
  applyVerticalScroll();
}

void TQxwindow::showVerticalScroll(bool visible) {
  current_.vscrollVisible = visible;
  applyVerticalScroll();
}

void TQxwindow::hideScrollBars() {
  current_.vscrollVisible = false;
  current_.hscrollVisible = false;
  // Only the vertical bar is passed to the host; the horizontal flag is stored in the state only.
  applyVerticalScroll();
}

void TQxwindow::setupWindow() {
  trace("vor qxwindow.setupwindow ");
  current_.childVisible = false;
  trace("nach qxwindow.setupwindow ");
}

bool TQxwindow::canClose() {
  trace("Qxwindow.canclose");
  return true;
}

void TQxwindow::subMenu(std::int16_t mode, std::int16_t menuType, const PString& title) {
  trace("vor qxwindow.submenu");
  // The state is saved before the caption, mode and scroll bars change, so that `subMenuEnde` can
  // bring back the state from before the area was entered.
  pushViewState();
  // Each level adds " - title", so the caption shows the path of entered areas.
  setCaptionPath(current_.captionPath + " - " + title);
  current_.childVisible = false;
  hideScrollBars();
  current_.mode = mode;
  current_.menuType = menuType;
  rebuildMenu(menuType);
  repaint();
  trace("nach qxwindow.submenu");
}

void TQxwindow::subMenu(std::int16_t mode, std::int16_t menuType, const PString& title,
                        int minimum, int maximum, int position, int largeChange, int smallChange) {
  subMenu(mode, menuType, title);
  // This runs after `subMenu`, which hides the bars; the new range can then show the vertical bar
  // again if its maximum reaches 21.
  setVerticalScrollRange(minimum, maximum, position, largeChange, smallChange);
}

void TQxwindow::subMenuEnde() {
  trace("vor qxwindow.submenuende");
  popViewState();
  // The menu is rebuilt from the restored menu type, not the one of the area being left.
  rebuildMenu(current_.menuType);
  repaint();
  trace("nach qxwindow.submenuende");
}

}  // namespace zw::shell
