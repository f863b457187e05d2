// The text display's reading of a file ("Textdatei zeigen"): UTF-8 or
// Windows-1252 decided over the whole, the line ends, the control characters,
// the cut at a read limit.
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "support/cp1252.h"
#include "support/textdecode.h"

namespace {

constexpr std::size_t kDisplayLines = 100000;

// Nothing the display shows may act as a control character.
bool showable(const zw::PString& line) {
  for (char ch : line.view()) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7F || c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zw;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::size_t lineEnds = 0;
  for (char c : bytes) lineEnds += c == '\r' || c == '\n';
  if (isWellFormedUtf8(bytes) && !isWellFormedUtf8(bytes, true)) std::abort();

  for (const bool cutShort : {false, true}) {
    const std::vector<PString> lines = decodeTextLines(bytes, kDisplayLines, cutShort);
    if (lines.size() > lineEnds + 1) std::abort();
    for (const PString& line : lines)
      if (!showable(line)) std::abort();
    // Fewer lines asked for: the first ones of the same.
    const std::size_t few = size > 0 ? data[0] % 8 : 0;
    const std::vector<PString> first = decodeTextLines(bytes, few, cutShort);
    if (first.size() != std::min(few, lines.size())) std::abort();
    for (std::size_t k = 0; k < first.size(); ++k)
      if (!(first[k] == lines[k])) std::abort();
    // The lines shown, written as UTF-8 with any line end, read back alike.
    std::string utf8;
    for (const PString& line : lines) utf8 += cp1252ToUtf8(line.view()) + (line.size() % 2 ? "\r\n" : "\n");
    const std::vector<PString> again = decodeTextLines(utf8, kDisplayLines);
    if (again.size() != lines.size()) std::abort();
    for (std::size_t k = 0; k < lines.size(); ++k)
      if (!(again[k] == lines[k])) std::abort();
  }
  return 0;
}
