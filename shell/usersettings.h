#pragma once
// The user's choices that the program keeps between runs beside its settings
// files, in a small text file of its own ("zahlwerk.ini", lines NAME=VALUE
// in UTF-8): the digits of the number output, the display form of complex
// numbers, where the windows stood.  Names it does not know are kept as they
// were, so an older program leaves a newer one's entries alone.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zw::shell {

class UserSettings {
 public:
  static constexpr const char* kFileName = "zahlwerk.ini";

  // Reads the entries of such a file's text; lines that are not NAME=VALUE
  // are skipped.  Only the start of a huge file is looked at.
  static UserSettings parse(std::string_view text);
  std::string text() const;

  // A missing or unreadable file gives no entries.
  void load(const std::string& path);
  // Written in one step (the old file stays whole if that fails); false
  // when it could not be written.
  bool save(const std::string& path) const;

  std::optional<int> integer(const std::string& name, int min, int max) const;
  // `count` comma-separated whole numbers.
  std::optional<std::vector<int>> integers(const std::string& name, std::size_t count) const;
  void set(const std::string& name, int value);
  void set(const std::string& name, const std::vector<int>& values);

  static constexpr std::size_t kMaxBytes = 16384;
  static constexpr std::size_t kMaxEntries = 64;

 private:
  std::map<std::string, std::string> values_;
};

}  // namespace zw::shell
