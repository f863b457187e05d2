#pragma once
// Fuzz targets of the file readers: the input becomes a file of that name
// in a private working folder, which the reader then reads as the program
// would.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/messages.h"

namespace zw::fuzz {

// The readers' messages are not shown anywhere while fuzzing.
class SilentSink final : public MessageSink {
 public:
  void showInformation(const PString&, const PString&) override {}
  void showError(const PString&, const PString&) override {}
  bool askYesNo(const PString&, const PString&) override { return false; }
  void showStatus(int, const PString&, bool) override {}
};

// Moves into a fresh folder once per process (the readers use names
// relative to the working folder, as the program does) and silences the
// messages.
inline void enterWorkFolder() {
  static const bool entered = [] {
    static SilentSink silent;
    setMessageSink(&silent);
    char name[] = "/tmp/zwfuzz-XXXXXX";
    if (!mkdtemp(name)) std::abort();
    std::filesystem::current_path(name);
    std::filesystem::create_directory("DATEN");
    return true;
  }();
  (void)entered;
}

inline void writeInput(const char* path, const std::uint8_t* data, std::size_t size) {
  enterWorkFolder();
  std::FILE* f = std::fopen(path, "wb");
  if (!f) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);
}

}  // namespace zw::fuzz
