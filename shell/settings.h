#pragma once
// Names and rules shared by the settings: the colour-name tables, the
// character-set names and font descriptions, and the suffix rule of the file
// choice.
#include <optional>
#include <string>
#include <vector>

#include "platform/host.h"
#include "support/pstring.h"

namespace zw::shell {

inline constexpr int kColourNameCount = 18;  // indices 0..17

// German and English colour names; any other index gives the text for an
// undefined colour.
PString colourName(int index);
PString colourNameEnglish(int index);

// "ANSI_CHARSET", "DEFAULT_CHARSET", …; empty for a set without a name.
PString charsetName(int charset);
// name " Height=" height " Size=" size "Charset=" set [":" set name]
PString fontDescription(const platform::Font& font, int charset);

// The suffix of a file name ("txt" of "export/a.txt"); empty when it has none.
std::string fileSuffix(const std::string& name);
// True when the name has no suffix, the suffix "*", or one of the list
// (compared without the dot and regardless of case).
bool suffixAllowed(const std::string& name, const std::vector<std::string>& suffixes);
// "\"" name "\":Es sind nur Dateien mit den Suffixen " list " wählbar"
PString suffixMessage(const std::string& name, const std::vector<std::string>& suffixes);

// A file choice with a suffix rule: the name typed (with `defaultSuffix`
// appended when it has no suffix), or none when the choice was cancelled,
// the name is empty or its suffix is not allowed (then with the message).
// An empty list allows every suffix.
std::optional<std::string> chooseFile(platform::Host& host, const platform::FileDialogRequest& request,
                                      const std::vector<std::string>& suffixes,
                                      const std::string& defaultSuffix = {});

}  // namespace zw::shell
