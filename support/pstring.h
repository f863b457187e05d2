#pragma once
// The length-prefixed Windows-1252 string used for every text, name and file
// field: a length byte followed by at most N characters.  PStr<N> has exactly
// the layout of a stored field of capacity N (N + 1 bytes); anything appended
// beyond N characters is cut off, never written past the end.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "support/cp1252.h"

namespace zw {

template <std::size_t N>
class PStr {
  static_assert(N >= 1 && N <= 255, "a length byte holds at most 255");

 public:
  static constexpr std::size_t kCapacity = N;

  PStr() = default;
  // Source literals are UTF-8; they are stored as Windows-1252.
  PStr(const char* utf8) { assignCp1252(utf8ToCp1252(utf8)); }
  PStr(const std::string& utf8) { assignCp1252(utf8ToCp1252(utf8)); }
  template <std::size_t M>
  PStr(const PStr<M>& other) { assignCp1252(other.view()); }

  static PStr fromCp1252(std::string_view bytes) {
    PStr s;
    s.assignCp1252(bytes);
    return s;
  }
  static PStr fromUtf8(std::string_view utf8) { return fromCp1252(utf8ToCp1252(utf8)); }

  // A stored field: the length byte is trusted only up to the capacity.
  static PStr fromField(const std::uint8_t* field) {
    PStr s;
    s.len_ = std::min<std::uint8_t>(field[0], static_cast<std::uint8_t>(N));
    std::copy(field + 1, field + 1 + s.len_, s.buf_.begin());
    return s;
  }
  // Writes N + 1 bytes: the length, the characters, zero padding.
  void toField(std::uint8_t* field) const {
    field[0] = len_;
    std::fill(field + 1, field + 1 + N, 0);
    std::copy(buf_.begin(), buf_.begin() + len_, field + 1);
  }

  std::string_view view() const { return {buf_.data(), len_}; }  // Windows-1252
  std::string cp1252() const { return std::string(view()); }
  std::string utf8() const { return cp1252ToUtf8(view()); }

  std::size_t size() const { return len_; }
  bool empty() const { return len_ == 0; }
  void clear() { len_ = 0; }
  char operator[](std::size_t i) const { return i < len_ ? buf_[i] : '\0'; }

  // Appending beyond the capacity drops the rest.
  PStr& appendCp1252(std::string_view bytes) {
    const std::size_t n = std::min(bytes.size(), N - len_);
    std::copy(bytes.begin(), bytes.begin() + n, buf_.begin() + len_);
    len_ = static_cast<std::uint8_t>(len_ + n);
    return *this;
  }
  PStr& operator+=(char c) { return appendCp1252(std::string_view(&c, 1)); }
  PStr& operator+=(const char* utf8) { return appendCp1252(utf8ToCp1252(utf8)); }
  template <std::size_t M>
  PStr& operator+=(const PStr<M>& other) { return appendCp1252(other.view()); }

  // Cuts to at most n characters.
  void truncate(std::size_t n) { if (n < len_) len_ = static_cast<std::uint8_t>(n); }
  PStr substr(std::size_t pos, std::size_t count = 255) const {
    if (pos >= len_) return {};
    return fromCp1252(view().substr(pos, count));
  }

  template <std::size_t M>
  bool operator==(const PStr<M>& o) const { return view() == o.view(); }
  bool operator==(const char* utf8) const { return view() == utf8ToCp1252(utf8); }

 private:
  void assignCp1252(std::string_view bytes) {
    len_ = 0;
    appendCp1252(bytes);
  }

  std::uint8_t len_ = 0;
  std::array<char, N> buf_{};
};

using PString = PStr<255>;

template <std::size_t N, std::size_t M>
PString operator+(const PStr<N>& a, const PStr<M>& b) {
  PString s(a);
  s += b;
  return s;
}
template <std::size_t N>
PString operator+(const PStr<N>& a, const char* utf8) {
  PString s(a);
  s += utf8;
  return s;
}
template <std::size_t N>
PString operator+(const char* utf8, const PStr<N>& b) {
  PString s(utf8);
  s += b;
  return s;
}

}  // namespace zw
