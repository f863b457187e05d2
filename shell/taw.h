#pragma once
// The main window: display mode and menu type, the page painted by mode,
// clicks on list lines, the close query, and the operations every command
// uses to enter an area and to go back.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/host.h"
#include "shell/fonts.h"
#include "shell/menutable.h"
#include "shell/page.h"
#include "shell/qxwindow.h"
#include "shell/registry.h"
#include "shell/usersettings.h"

namespace zw::shell {

inline constexpr std::int16_t kStartMode = 1;
inline constexpr std::int16_t kStartMenu = 100;
inline constexpr std::uint16_t kLastCommand = 550;

class TAW : public TQxwindow, public platform::MainWindowEvents, public platform::AuxWindowEvents {
 public:
  TAW(platform::Host& host, const Registry& registry);
  ~TAW() override;

  const Registry& registry() const { return registry_; }

  // Start-up: the window's own set-up, then the engine set-up.
  void start();

  // Navigation.
  void enterArea(std::int16_t mode, std::int16_t menuType, const PString& title);
  void enterListArea(std::int16_t mode, std::int16_t menuType, int selected, int lineCount,
                     int firstLine, const PString& title);
  void back();                                  // "Zurück"
  void rebuildMenu(std::int16_t menuType) override;
  void repaint() override;

  // Runs a command as a click on a menu leaf with that number does.
  void dispatch(std::uint16_t command);
  // Command 1: close without "Programm beenden?", still with the save questions.
  void quitWithoutQuestion();

  // State that list commands and painters share.
  const PStr<80>& title() const { return title_; }
  std::int16_t selectedLine() const { return selectedLine_; }
  void setSelectedLine(std::int16_t l) { selectedLine_ = l; }
  std::int16_t lineShift() const { return lineShift_; }
  void setLineShift(std::int16_t s) { lineShift_ = s; }
  int linesFit() const { return linesFit_; }
  const PageGeometry& geometry() const { return geometry_; }
  const PageGeometry& auxGeometry() const { return auxGeometry_; }
  FontSet& fonts() { return fonts_; }
  const std::string& exportFolder() const { return exportFolder_; }
  const std::string& programFolder() const { return programFolder_; }
  void setProgramFolder(const std::string& f) { programFolder_ = f; }

  // What stays between runs ("zahlwerk.ini"): read at the start, written at the end.
  UserSettings& userSettings() { return userSettings_; }

  // Auxiliary window.
  std::int16_t auxMode() const { return auxMode_; }
  void showAux(std::int16_t auxMode, const PString& caption);
  void closeAux();
  // The lines of the text display on the auxiliary window.
  std::vector<PString>& auxText() { return auxText_; }
  const std::vector<PString>& auxText() const { return auxText_; }
  // The value p/1000 of an adjuster scroll bar (tags 111..113) of the plots.
  long double adjusterValue(int tag) const;
  // Shows an adjuster with this range (positions are value·1000), or hides it.
  void setAdjuster(int tag, const platform::ScrollRange& range, bool visible);
  bool adjusterVisible(int tag) const;
  // The auxiliary window's client size.
  platform::Size auxClientSize() const { return host_.auxClientSize(); }

  // Painting to another target (the export mode, screenshots, printing).
  void paintPage(platform::Canvas& canvas, platform::Size size, PageExport* exporter = nullptr);

  // platform::MainWindowEvents
  void paint(platform::Canvas& canvas) override;
  void leftClick(int x, int y) override;
  void doubleClick(int x, int y) override;
  void enterKey() override;
  void resized() override;
  bool closeQuery() override;
  void menuCommand(std::uint16_t command) override { dispatch(command); }
  void commandSearch() override;  // "Befehl suchen"
  void verticalScroll(platform::ScrollCode code, int position) override;
  void pageAction(platform::PageAction action) override;

  // platform::AuxWindowEvents
  void paintAux(platform::Canvas& canvas) override;
  void auxClosed() override;
  void auxResized() override;
  void adjusterScroll(int tag, platform::ScrollCode code, int position) override;
  platform::Size auxContentSize(platform::Canvas& measure, platform::Size window) override;

  void setupWindow() override;

 private:
  void engineSetup();
  void keepUserSettings();  // the digits and the windows' places into userSettings_
  // Runs a command's work: arithmetic faults end it with the message.
  void runGuarded(const std::function<void()>& work);
  // The page line under a point (after the line shift); false above the page.
  bool lineAt(int y, int& line) const;
  // A scrolled page starts at the line the scroll bar names; afterwards the
  // bar is shown when the page is longer than the window.
  int beginScrolledPage(PageWriter& page) const;
  void endScrolledPage(const PageWriter& page, int scrolled);
  void hideAdjusters();  // the plots' three adjuster scroll bars
  void paintStartScreen(platform::Canvas& canvas);
  // The usable area of a window of this client size, and the grid in the screen font.
  PageGeometry computeGeometry(platform::Canvas& canvas, platform::Size client,
                               int scrollBarWidth) const;

  const Registry& registry_;
  PStr<80> title_;
  std::int16_t selectedLine_ = 0;
  std::int16_t lineShift_ = 1;
  int linesFit_ = 0;
  PageGeometry geometry_;
  PageGeometry auxGeometry_;
  FontSet fonts_;
  std::string exportFolder_ = "export/";
  std::string programFolder_;
  bool quitWithoutQuestion_ = false;
  std::int16_t auxMode_ = 0;
  std::vector<PString> auxText_;
  UserSettings userSettings_;
  std::map<int, long double> adjusterValues_;
  std::map<int, bool> adjusterShown_;
  std::map<int, platform::ScrollRange> adjusterRanges_;
};

// The description line of the start screen and the about box.
extern const char* const kProgramDescription;
extern const char* const kVersionText;

}  // namespace zw::shell
