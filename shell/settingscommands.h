#pragma once
// The settings: the font commands, the about box, the digits of the number
// output ("Stellenzahl"), the picture scale, the
// settings files read at start-up and written at the close query, and the
// export, screenshot and print commands.
#include "shell/registry.h"
#include "support/pstring.h"

namespace zw::shell {

class TAW;

// Commands 148, 149, 472, 473: the font of record 0..3 of "ANAFONT.DAT".
void chooseFontRecord(TAW& w, int record);
// The font dialog's caption: the record's name, " ", the font name, " ", the size.
PString fontChoiceCaption(int record, const PString& fontName, int size);
void showAboutBox(TAW& w);  // command 140

// Start-up reads "ANALYPAR.DAT" and "ANALYPAR2.DAT" (the digits of the number
// output among them); the close query writes them.
void loadParameterFiles(TAW& w);
void saveParameterFiles(TAW& w);

void registerSettingsCommands(Registry& r);

}  // namespace zw::shell
