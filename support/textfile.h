#pragma once
// Plain text files (exports, imports, traced calculations): Windows-1252
// lines ended by CR LF; reading also accepts a bare LF.  Failures are reported
// to the user through the file messages ("Dateifehler") unless the caller
// asks for quiet.
//
// A created file is written to "<path>.tmp" and only replaces an existing
// file of that name when it is closed, so an interrupted export never
// destroys the previous one.  Appending writes to the file itself; a failure
// then can only cut the newest lines.
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "support/pstring.h"

namespace zw {

class TextFile {
 public:
  TextFile() = default;
  ~TextFile();  // closes; a created file is discarded when an exception is under way
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;

  // "Datei … konnte nicht geöffnet werden!" when the file cannot be read.
  bool openRead(const std::string& path, bool quiet = false);
  // Appends to the file, creating it when it does not exist;
  // "Datei … konnte nicht angelegt werden!" when neither works.
  bool openAppend(const std::string& path, bool quiet = false);
  // A new, empty file; "Datei … konnte nicht angelegt werden!" on failure.
  bool create(const std::string& path, bool quiet = false);

  // Writes the text and CR LF.
  bool writeLine(const PString& line);
  bool writeLineUtf8(const std::string& utf8) { return writeLine(PString::fromUtf8(utf8)); }
  // The next line without its line end; false at the end of the file.  A line
  // longer than 255 characters is cut, the rest of it skipped.
  bool readLine(PString& line);

  // Closes the file.  A created file then replaces the old one (after the
  // floating-point checkpoint).  False when the file could not be completed.
  bool close();
  bool isOpen() const { return file_ != nullptr; }
  const std::string& path() const { return path_; }

 private:
  enum class Mode { None, Read, Append, Create };
  bool open(const std::string& path, Mode mode, bool quiet);
  bool finish(bool commit);

  std::FILE* file_ = nullptr;
  Mode mode_ = Mode::None;
  bool writeFailed_ = false;
  std::string path_;      // on disk
  std::string tempPath_;  // while creating
};

// Number of lines in the file (a last line without a line end counts);
// -1 and "Datei … konnte nicht geöffnet werden!" when it cannot be read.
int countLines(const std::string& path, bool quiet = false);

// The text display reads at most this much of a file: some hundred thousand
// lines of an export, and a file of gigabytes, with or without line ends,
// costs no more time and memory than that.
inline constexpr std::size_t kMaxShownTextBytes = std::size_t{16} << 20;

// The lines of a text file, UTF-8 or Windows-1252, as the text display shows
// them (decodeTextLines in support/textdecode.h): at most `maxLines`, from at
// most the first `maxBytes` bytes.  False and "Datei … konnte nicht geöffnet
// werden!" when the file cannot be read.
bool readShownLines(const std::string& path, std::size_t maxLines, std::vector<PString>& lines, bool quiet = false,
                    std::size_t maxBytes = kMaxShownTextBytes);

}  // namespace zw
