#pragma once
// Windows-1252 is the byte encoding of every text the program stores or
// shows; the platform layer speaks UTF-8.  These convert between the two.
#include <string>
#include <string_view>

namespace zw {

// Bytes that Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D)
// map to the same C1 control code points, so every byte round-trips.
std::string cp1252ToUtf8(std::string_view bytes);

// Code points with no Windows-1252 byte become '?'.  Malformed UTF-8
// sequences are read byte by byte as Latin-1, so nothing is ever lost silently
// in a way that could read past the input.
std::string utf8ToCp1252(std::string_view utf8);

}  // namespace zw
