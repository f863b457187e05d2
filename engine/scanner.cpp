#include "engine/scanner.h"

#include <algorithm>
#include <array>

#include "engine/termstore.h"

namespace zw {

namespace {

constexpr std::string_view kDelimiters = " #%()*+,-/;=@ABDIMVX[]^{}";

// Lower case for ASCII and the Windows-1252 letters À..Þ (not the sign ×).
char lowerCp1252(char c) {
  const auto u = static_cast<unsigned char>(c);
  if (u >= 'A' && u <= 'Z') return static_cast<char>(u + 32);
  if (u >= 0xC0 && u <= 0xDE && u != 0xD7) return static_cast<char>(u + 32);
  return c;
}

void resetNames() {
  for (int code = 0; code < kOperatorCount; ++code) Unamen[code] = operatorName(code);
  for (int i = kOperatorCount; i <= kMaxNames; ++i) Unamen[i] = "?";
  Namenzahl = kOperatorNameCount;
}

// Appends one token; false (reported) when the list is already full.
bool addToken(std::string_view text) {
  if (Tokenzahl >= kMaxTokens) {
    engineError("inctokzahl", "Zu viele Token!");
    engineFatal("");
    return false;
  }
  ++Tokenzahl;
  Tokennamliste[Tokenzahl] = Name20::fromCp1252(text.substr(0, Name20::kCapacity));
  return true;
}

}  // namespace

bool isScannerDelimiter(char c) { return kDelimiters.find(c) != std::string_view::npos; }

namespace {

// The operator names (Unamen 1..49, unique): single characters by table,
// longer names by a short search.
std::uint16_t operatorCode(const Name20& name) {
  static const auto single = [] {
    std::array<std::uint8_t, 256> t{};
    for (int code = kOperatorCount - 1; code >= 1; --code)
      if (operatorName(code).size() == 1)
        t[static_cast<unsigned char>(operatorName(code)[0])] = static_cast<std::uint8_t>(code);
    return t;
  }();
  if (name.size() == 1) return single[static_cast<unsigned char>(name[0])];
  for (int code = op::Sin; code <= op::Det; ++code) {
    const Name20& candidate = operatorName(code);
    if (candidate.size() == name.size() && candidate[0] == name[0] && candidate == name)
      return static_cast<std::uint16_t>(code);
  }
  return 0;
}

}  // namespace

std::uint16_t nameCode(const Name20& name, bool& ok) {
  // Entries 1..49 are the operator names: a name found among them has its
  // operator's code, any other is searched among the names met so far.
  if (const std::uint16_t code = operatorCode(name)) return code;
  // Length and first character decide most comparisons at once.
  const std::size_t size = name.size();
  const char first = name[0];
  for (unsigned i = kOperatorCount; i <= Namenzahl && i <= kMaxNames; ++i) {
    const Name20& candidate = Unamen[i];
    if (candidate.size() == size && candidate[0] == first && candidate == name)
      return static_cast<std::uint16_t>(i);
  }
  if (Namenzahl >= kMaxNames) {
    engineError("maketoken", "Zu viele Namen!");
    ok = false;
    return 0;
  }
  ++Namenzahl;
  Unamen[Namenzahl] = name;
  return Namenzahl;
}

bool scanFormula(std::string_view text) {
  // Entries beyond the last scan's count are still clear.
  const std::size_t used = std::min<std::size_t>(Tokenzahl, kMaxTokens) + 1;
  std::fill_n(Tokenliste.begin(), used, 0);
  std::fill_n(Tokennamliste.begin(), used, Name20{});
  resetNames();
  Tokenzahl = 0;

  std::string name;  // the characters since the last delimiter, lower-cased
  std::size_t i = text.find_first_not_of(' ');
  if (i == std::string_view::npos) i = text.size();
  // The text ends with an implied blank, which closes the last name.
  for (; i <= text.size(); ++i) {
    const char c = i < text.size() ? text[i] : ' ';
    if (!isScannerDelimiter(c)) {
      if (name.size() < 255) name += lowerCp1252(c);
      continue;
    }
    if (!name.empty() && !addToken(name)) return false;
    name.clear();
    if (c != ' ' && !addToken(std::string_view(&c, 1))) return false;
  }

  bool ok = true;
  for (unsigned t = 1; t <= Tokenzahl; ++t) Tokenliste[t] = nameCode(Tokennamliste[t], ok);
  return ok;
}

}  // namespace zw
