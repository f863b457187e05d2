#pragma once
// The program's help display and its overview, which every dialog reaches:
// the dialog help (the right mouse button on a dialog, or its help button)
// shows the description of the dialog in the help display, and F1 shows the
// overview "Übersicht" of the program's areas and keys.  A program may
// register its own through dialogHooks(); these are the ones it gets
// otherwise.
#include <string>
#include <vector>

#include "shell/qxdialog.h"

namespace zw::shell {

// A text in a read-only box with scroll bars and "OK", everything in the given
// font; the box is as wide as the longest line and as high as the text, up to
// a screenful.
class Thilfetextdlg : public Tqxdialog {
 public:
  static constexpr int kTextId = kInputIdBase + 1;
  static constexpr int kMaxColumns = 100, kMaxRows = 30;  // the box, in characters and lines
  Thilfetextdlg(platform::Host& host, const PString& caption, const std::string& text,
                const platform::Font& font);
  void contextPopup() override;

 private:
  platform::Font font_;  // the owner refers to it
};

void showHelpText(platform::Host& host, const PString& caption, const std::string& text,
                  const platform::Font& font);

// "Übersicht": the areas of the start menu and how the program is worked,
// with the emphasised (heading) lines marked.
struct OverviewText {
  std::vector<PString> lines;
  std::vector<bool> emphasis;
};
const OverviewText& overviewText();
void showOverview(const DialogOwner& owner);

}  // namespace zw::shell
