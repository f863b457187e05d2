/*
 * Implements the settings commands and registers them mode-free, together with the steps that load
 * and save the parameter files. The commands change shared settings (the number format, the
 * picture scale, the window's font set) and repaint the window so the change shows. The font
 * choice reads the font file, lets the user edit one record in the host's font dialog, writes all
 * records back and then applies the new font.
 */
#include "shell/settingscommands.h"

#include <array>

#include "shell/commands.h"
#include "shell/exporting.h"
#include "shell/fontfile.h"
#include "shell/stddialogs.h"
#include "shell/taw.h"
#include "support/analypar.h"
#include "support/analypar2.h"
#include "support/messages.h"
#include "support/numtext.h"

namespace zw::shell {

namespace {

// Indexed by record number; at() throws std::out_of_range for any other record.
constexpr std::array<const char*, kFontRecordCount> kRecordNames = {"Bildfont", "Druckfont", "Dialogfont",
                                                                     "Kleine Font"};
constexpr long double kPictureStep = 1.1L;

// Command 369: the digits of the number output, 4..14.
void chooseDigits(TAW& w) {
  // The dialog edits a copy, so the setting changes only when the dialog is confirmed. Note that
  // inputByte takes the maximum before the minimum.
  std::uint8_t digits = numberFormat().digits;
  if (!inputByte(w, "Stellenzahl", "Stellenzahl", digits, 14, 4)) return;
  numberFormat().digits = digits;
  w.repaint();
}

void changePictureScale(TAW& w, bool enlarge) {
  long double& scale = analysisParameters2().pictureScale;
  // Enlarging divides by the step and reducing multiplies by it, so one of each returns to the
  // start value up to rounding: 1.0 becomes about 0.909 and then 1.0 again.
  scale = enlarge ? scale / kPictureStep : scale * kPictureStep;
  w.repaint();
}

}  // namespace

void loadParameterFiles(TAW&) {
  // A missing or short file leaves the defaults, not what an earlier window
  // of the same process had set.
  analysisParameters() = {};
  analysisParameters2() = {};
  loadAnalysisParameters();
  // This must follow the first load so that it applies the digits read from the file, not the
  // reset default.
  applyStartupNumberFormat(analysisParameters().digits);
  loadAnalysisParameters2();
}

void saveParameterFiles(TAW&) {
  saveAnalysisParameters();
  saveAnalysisParameters2();
}

PString fontChoiceCaption(int record, const PString& fontName, int size) {
  return PString(kRecordNames.at(static_cast<std::size_t>(record))) + " " + fontName + " " + intToStr(size);
}

void chooseFontRecord(TAW& w, int record) {
  // The file holds the four records in force: start-up and every choice write it.
  FontRecords records;
  readFonts(kFontFileName, records);
  FontRecord& r = records[static_cast<std::size_t>(record)];
  FontSet& fonts = w.fonts();
  // Same order as the records and kRecordNames: screen, print, dialog, small.
  const std::array<platform::Font*, kFontRecordCount> inUse = {&fonts.screen, &fonts.print, &fonts.dialog,
                                                                &fonts.small};
  // When the stored record gives no font, the dialog starts from the font in use.
  platform::Font font = makeFont(r).value_or(*inUse[static_cast<std::size_t>(record)]);
  const FontRecord shown = r.normalised();
  // Cancelling returns before anything is written or repainted.
  if (!w.host().fontDialog(fontChoiceCaption(record, shown.name(), shown.size).utf8(), font)) return;

  // The dialog yields only a font, so the record keeps its old character set.
  r = recordFromFont(font, r.charset);
  if (!writeFonts(kFontFileName, records)) fileError(kFontFileName, 4);
  const std::optional<platform::Font> made = makeFont(r);
  if (made) {
    switch (record) {
      case kScreenFontRecord:
        fonts.screen = *made;
        // A new screen font also replaces the print font, which is derived from it.
        fonts.print = printFontFrom(*made);
        break;
      case kDialogFontRecord: fonts.dialog = *made; break;
      case kSmallFontRecord: fonts.small = *made; break;
      default: break;  // the print font record is stored only
    }
  }
  w.repaint();
}

void showAboutBox(TAW& w) {
  showTextBox(w, "Über Zahlwerk", {"Zahlwerk", kProgramDescription, "Version 0.9", ""}, 60,
              {true, false, false, false});
}

void registerSettingsCommands(Registry& r) {
  r.addCommand(cmd::UeberZahlwerk, showAboutBox);
  r.addCommand(cmd::Bildschirmfont, [](TAW& w) { chooseFontRecord(w, kScreenFontRecord); });
  r.addCommand(cmd::Druckfont, [](TAW& w) { chooseFontRecord(w, kPrintFontRecord); });
  r.addCommand(cmd::Dialogfont, [](TAW& w) { chooseFontRecord(w, kDialogFontRecord); });
  r.addCommand(cmd::KleineFont, [](TAW& w) { chooseFontRecord(w, kSmallFontRecord); });
  r.addCommand(cmd::Stellenzahl, chooseDigits);
  r.addCommand(cmd::BildPlus, [](TAW& w) { changePictureScale(w, true); });
  r.addCommand(cmd::BildMinus, [](TAW& w) { changePictureScale(w, false); });
  registerExportCommands(r);
}

}  // namespace zw::shell
