#pragma once
// The formula scanner: cuts a formula text into at most 400 tokens and gives
// each a code through the name list Unamen (the token lists live in the term
// store).  Codes 1..49 are the operator names, brackets and separators; every
// other word (variable, number, constant) gets a code of 50 or more, shared
// by all its occurrences.
#include <cstdint>
#include <string_view>

#include "engine/termstore.h"
#include "support/pstring.h"

namespace zw {

// Characters that end a name; all but the blank are tokens of their own.
// The upper-case A, B, D, I, M, V, X are therefore always operator tokens.
bool isScannerDelimiter(char c);

// Fills Tokenliste, Tokennamliste, Unamen and Tokenzahl from the text
// (Windows-1252).  Names are lower-cased and cut to 20 characters.  False
// after "Zu viele Token!" (401st token: reported and fatal, the rest of the
// text is not scanned) or "Zu viele Namen!" (that token keeps code 0).
bool scanFormula(std::string_view cp1252);
inline bool scanFormula(const PString& text) { return scanFormula(text.view()); }

// The code of a name: its index among Unamen 1..Namenzahl, else appended as
// the next entry; 0 and "Zu viele Namen!" when the list is full.
std::uint16_t nameCode(const Name20& name, bool& ok);

}  // namespace zw
