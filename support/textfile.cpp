/*
 * Reads and writes line-based text through one stdio handle per TextFile, and offers helpers that
 * count or decode a file read in one go. open picks the stdio mode and, for Create, writes to a
 * sibling ".tmp" path. close, the destructor and each reopen end in finish. finish flushes and
 * closes the file and, for a created file, renames the temporary onto the target only after clean
 * writes with commit asked, otherwise deleting it. finish resets the handle state, so one object
 * can be opened again.
 */
#include "support/textfile.h"

#include <exception>
#include <filesystem>
#include <system_error>

#include "support/files.h"
#include "support/fpguard.h"
#include "support/messages.h"
#include "support/textdecode.h"

namespace zw {
namespace fs = std::filesystem;

namespace {

// All failure paths report through here, so quiet is checked in one place; the path shown is the
// one the caller gave.
void report(const std::string& path, int kind, bool quiet) {
  if (!quiet) fileError(PString::fromUtf8(path), kind);
}

}  // namespace

TextFile::~TextFile() {
  // Leaving by an exception (a floating-point fault, say): a half-written new
  // file must not replace the old one.  Neither may one with a fault pending.
  const bool unwinding = std::uncaught_exceptions() > 0;
  const bool faultPending = commandRunning() && faultFlags() != 0;
  finish(!unwinding && !faultPending);
}

bool TextFile::openRead(const std::string& path, bool quiet) { return open(path, Mode::Read, quiet); }
bool TextFile::openAppend(const std::string& path, bool quiet) { return open(path, Mode::Append, quiet); }
bool TextFile::create(const std::string& path, bool quiet) { return open(path, Mode::Create, quiet); }

bool TextFile::open(const std::string& path, Mode mode, bool quiet) {
  // A file still open is closed through close first, which commits a created one before the new
  // one opens.
  close();
  const std::string p = diskPath(path);
  const std::string target = mode == Mode::Create ? p + ".tmp" : p;
  const char* how = mode == Mode::Read ? "rb" : (mode == Mode::Append ? "ab" : "wb");
  std::error_code ec;
  // A folder of that name is never taken for the file.
  if (!fs::is_directory(p, ec) && !fs::is_directory(target, ec)) file_ = std::fopen(target.c_str(), how);
  // file_ stays null when either path is a folder, so that case and an fopen failure both end
  // here.
  if (!file_) {
    report(path, mode == Mode::Read ? 1 : 4, quiet);
    return false;
  }
  mode_ = mode;
  path_ = p;
  if (mode == Mode::Create) tempPath_ = target;
  return true;
}

bool TextFile::writeLine(const PString& line) {
  if (!file_ || mode_ == Mode::Read) return false;
  const std::string_view text = line.view();
  // An empty line writes only CR LF. A short write of either part sets writeFailed_, which makes
  // the later close return false and discards a created file.
  const bool ok = (text.empty() || std::fwrite(text.data(), 1, text.size(), file_) == text.size()) &&
                  std::fwrite("\r\n", 1, 2, file_) == 2;
  if (!ok) writeFailed_ = true;
  return ok;
}

bool TextFile::readLine(PString& line) {
  line.clear();
  if (!file_ || mode_ != Mode::Read) return false;
  int c = std::fgetc(file_);
  if (c == EOF) return false;
  std::string text;
  while (c != EOF && c != '\n') {
    if (text.size() < 256) text += static_cast<char>(c);  // one extra to see a CR
    c = std::fgetc(file_);
  }
  if (!text.empty() && text.back() == '\r') text.pop_back();
  line = PString::fromCp1252(text);
  return true;
}

bool TextFile::close() {
  if (mode_ == Mode::Create) {
    try {
      checkFpFaults();  // a faulty result is never committed
    } catch (const FloatingPointFault&) {
      finish(false);
      throw;
    }
  }
  return finish(true);
}

bool TextFile::finish(bool commit) {
  if (!file_) return mode_ == Mode::None;
  bool ok = !writeFailed_;
  if (mode_ != Mode::Read) ok = std::fflush(file_) == 0 && ok;
  ok = std::fclose(file_) == 0 && ok;
  file_ = nullptr;
  if (mode_ == Mode::Create) {
    std::error_code ec;
    // Only a clean close with commit renames the temporary onto the target; every other case
    // removes it, leaving any older file as it was.
    if (ok && commit) {
      fs::rename(tempPath_, path_, ec);
      ok = !ec;
    } else {
      ok = false;
    }
    if (!ok) fs::remove(tempPath_, ec);
  }
  mode_ = Mode::None;
  writeFailed_ = false;
  tempPath_.clear();
  return ok;
}

int countLines(const std::string& path, bool quiet) {
  std::string bytes;
  if (!readWholeFile(path, bytes)) {
    report(path, 1, quiet);
    return -1;
  }
  int lines = 0;
  for (char c : bytes)
    if (c == '\n') ++lines;
  if (!bytes.empty() && bytes.back() != '\n') ++lines;
  return lines;
}

bool readShownLines(const std::string& path, std::size_t maxLines, std::vector<PString>& lines, bool quiet,
                    std::size_t maxBytes) {
  lines.clear();
  std::string bytes;
  // One byte more than the limit tells whether the file goes on beyond it.
  if (!readFileStart(path, maxBytes == static_cast<std::size_t>(-1) ? maxBytes : maxBytes + 1, bytes)) {
    report(path, 1, quiet);
    return false;
  }
  // Example: with maxBytes 10, reading 11 bytes means the file goes on, so it is cut to 10 and the
  // decoder is told. For the largest maxBytes no byte is added, as maxBytes + 1 would wrap to 0.
  const bool cutShort = bytes.size() > maxBytes;
  if (cutShort) bytes.resize(maxBytes);
  lines = decodeTextLines(bytes, maxLines, cutShort);
  return true;
}

}  // namespace zw
