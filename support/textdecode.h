#pragma once
// Text files whose encoding nothing records: the program's exports are UTF-8,
// older ones and many others are Windows-1252.  Well-formed UTF-8 is almost
// never also sensible Windows-1252 text (an "ä" there is "Ã¤"), so a file
// that is well-formed UTF-8 is read as UTF-8 and any other as Windows-1252.
#include <cstddef>
#include <string_view>
#include <vector>

#include "support/pstring.h"

namespace zw {

// Well-formed UTF-8: each code point in its shortest form only, no
// surrogate halves, nothing beyond U+10FFFF.  With `cutShort` the bytes are
// the start of a longer file, cut by a limit: an incomplete sequence at the
// very end then counts as well-formed when its bytes so far are.
bool isWellFormedUtf8(std::string_view bytes, bool cutShort = false);

// The lines of a text file's bytes, as the program holds texts
// (Windows-1252), for display:
// - a leading UTF-8 byte-order mark is dropped; the rest is UTF-8 when it is
//   well-formed (see isWellFormedUtf8), else Windows-1252;
// - CR, LF and CR LF each end a line; a last line without a line end counts;
// - a tab becomes spaces up to the next multiple of 8 columns; every other
//   control character, the bytes Windows-1252 leaves undefined and
//   characters Windows-1252 has no byte for become '?';
// - a line longer than 255 characters is cut there;
// - at most `maxLines` lines.
std::vector<PString> decodeTextLines(std::string_view bytes, std::size_t maxLines, bool cutShort = false);

}  // namespace zw
