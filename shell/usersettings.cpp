/*
 * Keeps the settings as a sorted map from name to text value. parse fills the map from a file's
 * text, and text() writes it back as NAME=VALUE lines in name order. load and save wrap those two
 * around the file helpers. Typed access goes through integer and integers, which give nothing when
 * a value is missing, is not whole numbers or lies out of range; the two set overloads store
 * numbers as decimal text.
 */
#include "shell/usersettings.h"

#include <charconv>

#include "support/files.h"

namespace zw::shell {

namespace {

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Accepts only a whole decimal number that fills the trimmed text: " 12 " gives 12, while "12a",
// "+3", an empty text or a value beyond int give nothing.
std::optional<int> wholeNumber(std::string_view s) {
  s = trimmed(s);
  int value = 0;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (error != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
  return value;
}

}  // namespace

UserSettings UserSettings::parse(std::string_view text) {
  UserSettings settings;
  text = text.substr(0, kMaxBytes);
  // The entry limit counts distinct names: a repeated name overwrites its earlier value, so the
  // last one wins and is counted once.
  while (!text.empty() && settings.values_.size() < kMaxEntries) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    const std::size_t equals = line.find('=');
    // The '=' test runs first, so front() is only reached on a non-empty line; only the first '='
    // splits the line, so a value may hold further ones.
    if (equals == std::string_view::npos || line.front() == '#' || line.front() == '[') continue;
    const std::string_view name = trimmed(line.substr(0, equals));
    if (name.empty()) continue;
    settings.values_[std::string(name)] = std::string(trimmed(line.substr(equals + 1)));
  }
  return settings;
}

std::string UserSettings::text() const {
  std::string out = "# Zahlwerk: Einstellungen, die zwischen zwei Läufen bleiben\n";
  for (const auto& [name, value] : values_) out += name + "=" + value + "\n";
  return out;
}

void UserSettings::load(const std::string& path) {
  std::string bytes;
  *this = readFileStart(path, kMaxBytes, bytes) ? parse(bytes) : UserSettings{};
}

bool UserSettings::save(const std::string& path) const { return writeFileIfChanged(path, text()); }

std::optional<int> UserSettings::integer(const std::string& name, int min, int max) const {
  const auto it = values_.find(name);
  if (it == values_.end()) return std::nullopt;
  const auto value = wholeNumber(it->second);
  if (!value || *value < min || *value > max) return std::nullopt;
  return value;
}

std::optional<std::vector<int>> UserSettings::integers(const std::string& name, std::size_t count) const {
  const auto it = values_.find(name);
  if (it == values_.end()) return std::nullopt;
  std::vector<int> values;
  std::string_view rest = it->second;
  for (;;) {
    const std::size_t comma = rest.find(',');
    const auto value = wholeNumber(rest.substr(0, comma));
    // An empty piece between two commas, any other non-number or one value too many ends the
    // reading. With count 3, "1,2,3,4" fails at the fourth value and "1,2" fails at the size check
    // below; an empty stored list reads as nothing.
    if (!value || values.size() == count) return std::nullopt;
    values.push_back(*value);
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  if (values.size() != count) return std::nullopt;
  return values;
}

void UserSettings::set(const std::string& name, int value) { values_[name] = std::to_string(value); }

void UserSettings::set(const std::string& name, const std::vector<int>& values) {
  std::string text;
  for (std::size_t i = 0; i < values.size(); ++i) text += (i ? "," : "") + std::to_string(values[i]);
  values_[name] = text;
}

}  // namespace zw::shell
