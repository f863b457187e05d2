/*
 * Splits a script into trimmed verb lines: the whole stream is read, a leading UTF-8 byte-order
 * mark is dropped, and lines end at CR LF, LF or a lone CR. Every line is numbered, even skipped
 * blanks and comments, so numbers match the file.
 */
#include "tools/scriptreader.h"

#include <iterator>

namespace zw::tools {

std::string trim(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
  return std::string(s.substr(b, e - b));
}

std::vector<ScriptLine> readScript(std::istream& in) {
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  std::vector<ScriptLine> lines;
  int number = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    const std::string t = trim(std::string_view(text).substr(start, end - start));
    ++number;
    start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    if (t.empty() || t[0] == '#') continue;
    const auto sp = t.find(' ');
    // Only a blank splits verb from argument.
    lines.push_back({number, t.substr(0, sp), sp == std::string::npos ? "" : trim(t.substr(sp + 1))});
  }
  return lines;
}

}  // namespace zw::tools
