#pragma once
// Reading a driver script into its verb lines.
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace zw::tools {

// One line of a script: its number in the file (from 1), the verb and the
// rest of the line.
struct ScriptLine {
  int number;
  std::string verb;
  std::string arg;
};

// The verb lines of a script, read as a text editor shows the file: a
// leading byte-order mark is no text, and CR LF, LF and a lone CR each end a
// line.  Blank lines and comments ("#" first) are left out.
std::vector<ScriptLine> readScript(std::istream& in);

// Without blanks, tabs and CRs at either end.
std::string trim(std::string_view s);

}  // namespace zw::tools
