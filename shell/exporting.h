#pragma once
// Where pages leave the program: the text export of the current page into
// the export folder, screenshots as bitmaps, printing, and the text display
// on the auxiliary window that shows an exported or chosen text file.
#include <string>
#include <vector>

#include "support/pstring.h"

namespace zw::shell {

class TAW;
class Registry;

// The auxiliary window's display mode of a text file.
inline constexpr int kAuxTextMode = 90;

// The current title made usable inside a file name.
std::string titleForFileName(const TAW& w);
// "export/TITLE.bmp", or with 1, 2, … before ".bmp" while such a file exists.
std::string freeScreenshotName(const std::string& folder, const std::string& title);

// The current page as the export writes it: its lines in UTF-8, each ended by LF.
std::string pageText(TAW& w);
// "Seite kopieren" (Ctrl+C): the page's text onto the clipboard.
void copyPageText(TAW& w);

void exportCurrentPage(TAW& w);     // command 491 "Exportieren"
void saveScreenshot(TAW& w);        // command 177 "Screenshot"
void printCurrentPage(TAW& w);      // command 339 "Drucken"
void showTextFileChoice(TAW& w);    // command 505 "Textdatei zeigen"

// Reads a text file and shows it on the auxiliary window; false (with the
// file message) when it cannot be read.
bool showTextFile(TAW& w, const std::string& path, const PString& caption);
// The lines the text display shows now.
const std::vector<PString>& auxTextLines(const TAW& w);

void registerExportCommands(Registry& r);

}  // namespace zw::shell
