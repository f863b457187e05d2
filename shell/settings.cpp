/*
 * Turns colour indices and character-set numbers into display names, builds the text describing a
 * font, and applies the suffix rule when a file is chosen. chooseFile runs the host's file dialog
 * and then checks, in turn, for cancellation or an empty name, for an allowed suffix (with a
 * message), appends the default suffix, and, when saving, refuses a program file. fileSuffix
 * serves both the suffix check and the appending step.
 */
#include "shell/settings.h"

#include <array>
#include <cctype>

#include "shell/qxdialog.h"
#include "support/files.h"
#include "support/messages.h"
#include "support/numtext.h"

namespace zw::shell {

namespace {

// Both tables are indexed by the same colour index, 0..17.
constexpr std::array<const char*, kColourNameCount> kGerman = {
    "schwarz", "blau",     "grün",       "türkis",  "rot",         "violett",
    "braun",   "hellgrau", "dunkelgrau", "hellblau", "hellgrün",   "helltürkis",
    "hellrot", "hellviolett", "gelb",    "weiß",    "transparent", "ohne"};
constexpr std::array<const char*, kColourNameCount> kEnglish = {
    "black",   "blue",      "green",  "magenta", "red",          "cyan",
    "brown",   "lightgray", "gray",   "lightblue", "lightgreen", "lightmagenta",
    "hellred", "lightcyan", "yellow", "white",   "transparent", "without"};

std::string lower(std::string s) {
  // tolower gets each byte as unsigned char, because passing a negative char, as UTF-8 bytes can
  // be, is undefined.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// ".TXT" gives "TXT", so list entries work with or without their dot.
std::string withoutDot(const std::string& s) { return !s.empty() && s[0] == '.' ? s.substr(1) : s; }

}  // namespace

PString colourName(int index) {
  return index >= 0 && index < kColourNameCount ? PString(kGerman[index]) : PString("undefiniert");
}

PString colourNameEnglish(int index) {
  return index >= 0 && index < kColourNameCount ? PString(kEnglish[index]) : PString("undefined");
}

PString charsetName(int charset) {
  switch (charset) {
    case 0: return "ANSI_CHARSET";
    case 1: return "DEFAULT_CHARSET";
    case 2: return "SYMBOL_CHARSET";
    case 128: return "Japanese shift-JIS";
    case 129: return "Korean(Wansung)";
    case 130: return "Korean(Johab)";
    case 134: return "Simplified Chinese";
    case 136: return "Traditional Chinese";
    default: return {};
  }
}

PString fontDescription(const platform::Font& font, int charset) {
  PString d = PString::fromUtf8(font.name) + " Height=" + intToStr(fontPixelHeight(font)) +
              " Size=" + intToStr(font.pixelHeight ? 0 : font.pointSize) + "Charset=" + intToStr(charset);
  const PString name = charsetName(charset);
  // Charset 0 adds ":ANSI_CHARSET", while a number without a name adds nothing.
  if (!name.empty()) d += ":" + name;
  return d;
}

std::string fileSuffix(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  const std::size_t slash = name.find_last_of("/\\");
  // A dot before the last slash or backslash belongs to a directory, so "dir.v2/file" has no
  // suffix. "a.tar.gz" gives "gz", and "a." gives an empty suffix.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  return name.substr(dot + 1);
}

bool suffixAllowed(const std::string& name, const std::vector<std::string>& suffixes) {
  const std::string suffix = lower(fileSuffix(name));
  // A name without a suffix, or with "*", passes whatever the list holds.
  if (suffix.empty() || suffix == "*") return true;
  for (const std::string& s : suffixes)
    if (lower(withoutDot(s)) == suffix) return true;
  return false;
}

PString suffixMessage(const std::string& name, const std::vector<std::string>& suffixes) {
  PString list;
  for (std::size_t i = 0; i < suffixes.size(); ++i) {
    if (i) list += ",";
    list += suffixes[i].c_str();
  }
  return "\"" + PString::fromUtf8(name) + "\":Es sind nur Dateien mit den Suffixen " + list + " wählbar";
}

std::optional<std::string> chooseFile(platform::Host& host, const platform::FileDialogRequest& request,
                                      const std::vector<std::string>& suffixes,
                                      const std::string& defaultSuffix) {
  std::optional<std::string> name = host.fileDialog(request);
  if (!name || name->empty()) return std::nullopt;
  if (!suffixes.empty() && !suffixAllowed(*name, suffixes)) {
    message(suffixMessage(*name, suffixes));
    return std::nullopt;
  }
  // This is reached only after the suffix check, which lets suffix-less names through. "report"
  // with "csv" or ".csv" becomes "report.csv".
  if (fileSuffix(*name).empty() && !defaultSuffix.empty())
    *name += defaultSuffix[0] == '.' ? defaultSuffix : "." + defaultSuffix;
  // The check runs on the final name, including any default suffix, and only for a save dialog.
  if (request.save && isProgramFile(*name)) {
    message("\"" + PString::fromUtf8(*name) + "\" ist eine Datei des Programms und wird nicht überschrieben");
    return std::nullopt;
  }
  return name;
}

}  // namespace zw::shell
