#pragma once
// The command search window as the shell sees it: a line the user types
// into and a list that follows each keystroke.  The shell decides the rows
// and what a choice runs; the host only shows them.
#include <cstddef>
#include <string>
#include <vector>

namespace zw::platform {

struct ChooserRow {
  std::string caption;  // UTF-8
  std::string path;
  std::string note;     // e.g. that the command is not built yet
  bool dimmed = false;
};

class CommandChooser {
 public:
  virtual ~CommandChooser() = default;
  virtual std::string title() const = 0;
  // The rows for the text typed so far (UTF-8), first row preselected.
  virtual std::vector<ChooserRow> rows(const std::string& typed) = 0;
};

// What the user chose: the text typed and the row of rows(text) taken.
struct ChooserChoice {
  std::string typed;
  std::size_t row = 0;
};

}  // namespace zw::platform
