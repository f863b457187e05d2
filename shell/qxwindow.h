#pragma once
// The framework window: caption path, display mode and menu type, the
// scroll bars and the stack of saved view states behind entering an area and
// "Zurück".
#include <array>
#include <cstdint>
#include <vector>

#include "platform/host.h"
#include "support/pstring.h"

namespace zw::shell {

struct ScrollState {
  std::int16_t position = 1, minimum = 1, maximum = 100, largeChange = 20, smallChange = 1;
  bool operator==(const ScrollState&) const = default;
};

struct ViewState {
  PString captionPath;
  std::int16_t mode = 0;
  std::int16_t menuType = 0;
  std::int32_t windowValue = 0;      // kept and restored unchanged
  bool childVisible = false;         // the window's auxiliary child control
  bool vscrollVisible = false;
  bool hscrollVisible = false;
  ScrollState vscroll;
  ScrollState hscroll;
};

class TQxwindow {
 public:
  // Slots 1..10; the depth starts at 1 and a push writes slot depth + 1, so at
  // most nine states are saved.
  static constexpr int kStackSlots = 10;

  explicit TQxwindow(platform::Host& host);
  virtual ~TQxwindow() = default;

  platform::Host& host() { return host_; }

  std::int16_t mode() const { return current_.mode; }
  std::int16_t menuType() const { return current_.menuType; }
  void setMode(std::int16_t m) { current_.mode = m; }
  void setMenuType(std::int16_t t) { current_.menuType = t; }
  int depth() const { return depth_; }
  // The menu types of the saved states and the current one, outermost first.
  std::vector<std::int16_t> menuTypePath() const;
  const PString& captionPath() const { return current_.captionPath; }
  PString caption() const;  // caption path + suffix, as the title bar shows it

  // Saves the current state (nothing at depth 10).
  void pushViewState();
  // Restores the slot at the current depth, then lowers the depth unless 0.
  void popViewState();

  void setCaptionPath(const PString& path);
  void setCaptionSuffix(const PString& suffix) { captionSuffix_ = suffix; applyCaption(); }

  const ScrollState& vscroll() const { return current_.vscroll; }
  bool vscrollVisible() const { return current_.vscrollVisible; }
  // Clamps as the toolkit needs; hides the bar when the maximum is below 21.
  void setVerticalScrollRange(int minimum, int maximum, int position, int largeChange,
                              int smallChange);
  void setVerticalScrollPosition(int position);
  void showVerticalScroll(bool visible);
  void hideScrollBars();
  bool childVisible() const { return current_.childVisible; }
  void setChildVisible(bool v) { current_.childVisible = v; }

  // Virtual operations of the framework window.
  virtual void setupWindow();
  virtual bool canClose();
  virtual void subMenu(std::int16_t mode, std::int16_t menuType, const PString& title);
  virtual void subMenu(std::int16_t mode, std::int16_t menuType, const PString& title, int minimum,
                       int maximum, int position, int largeChange, int smallChange);
  virtual void subMenuEnde();

 protected:
  virtual void rebuildMenu(std::int16_t menuType) = 0;
  virtual void repaint() = 0;
  void applyCaption();
  void applyVerticalScroll();

  platform::Host& host_;
  ViewState current_;
  std::array<ViewState, kStackSlots + 1> stack_{};  // index 1..10 used
  int depth_ = 1;
  PString captionSuffix_;
  ScrollState hscroll_{1, 1, 100, 10, 1};
  bool trackScroll_ = false;
};

}  // namespace zw::shell
