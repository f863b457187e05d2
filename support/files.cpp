/*
 * Provides the program's file access. Stored paths are turned into disk paths, and whole files are
 * replaced through a temporary file beside them that is flushed, synced and then renamed over the
 * target. Reads stop at a byte limit, and writeFileIfChanged skips the write when the file already
 * holds the same bytes. RecordFile builds on these for files of fixed-size records: each change
 * reads the addressable records, edits them in memory and rewrites the whole file, carrying any
 * bytes past the last addressable record over unchanged.
 */
#include "support/files.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <system_error>

#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

#include "support/fpguard.h"

namespace zw {
namespace fs = std::filesystem;

namespace {

// Forces the written bytes onto the disk before the rename makes them the file.
bool syncToDisk(std::FILE* f) {
#if defined(_WIN32)
  return _commit(_fileno(f)) == 0;
#else
  return fsync(fileno(f)) == 0;
#endif
}

// Copies the bytes of `source` from `offset` to its end into `out`, a piece
// at a time, so that a huge file costs no memory.
bool copyTail(const std::string& source, long long offset, std::FILE* out) {
  std::FILE* in = std::fopen(source.c_str(), "rb");
  if (!in) return false;
  // The tail is copied after the new bytes, so the finished file holds the new records followed by
  // the old bytes from `offset` on.
  bool ok = std::fseek(in, static_cast<long>(offset), SEEK_SET) == 0;
  char buf[65536];
  std::size_t n;
  while (ok && (n = std::fread(buf, 1, sizeof buf, in)) > 0) ok = std::fwrite(buf, 1, n, out) == n;
  ok = ok && !std::ferror(in);
  std::fclose(in);
  return ok;
}

bool writeAll(const std::string& path, std::string_view bytes, const std::string& tailSource = {},
              long long tailOffset = -1) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  if (ok && tailOffset >= 0) ok = copyTail(tailSource, tailOffset, f);
  // Each call stands before `&& ok`, so flush, sync and close still run after an earlier failure
  // and the file is always closed.
  ok = std::fflush(f) == 0 && ok;
  ok = syncToDisk(f) && ok;
  ok = std::fclose(f) == 0 && ok;
  return ok;
}

}  // namespace

std::string diskPath(std::string_view storedPath) {
  std::string p(storedPath);
  std::replace(p.begin(), p.end(), '\\', '/');
  return p;
}

bool writeFileAtomically(const std::string& path, std::string_view bytes) {
  return writeFileAtomically(path, bytes, -1);
}

bool writeFileAtomically(const std::string& path, std::string_view bytes, long long keepFrom) {
  checkFpFaults();
  const std::string target = diskPath(path);
  // For "ANALYPAR.DAT" the temporary file is "ANALYPAR.DAT.tmp", which is the form
  // removeStaleTemporaryFiles later clears.
  const std::string temp = target + ".tmp";
  std::error_code ec;
  // A folder in the temporary file's place is not ours to remove.
  if (fs::exists(temp, ec) && !fs::is_regular_file(temp, ec)) return false;
  if (!writeAll(temp, bytes, target, keepFrom)) {
    fs::remove(temp, ec);
    return false;
  }
  fs::rename(temp, target, ec);  // replaces an existing file in one step
  if (ec) {
    fs::remove(temp, ec);
    return false;
  }
  return true;
}

bool writeFileIfChanged(const std::string& path, std::string_view bytes) {
  std::string old;
  // Only a file of the same size can hold the same bytes: a huge file is not read.
  if (fileSize(path) == static_cast<long long>(bytes.size()) && readWholeFile(path, old) && old == bytes) {
    checkFpFaults();  // as a write would: a pending fault stops the command here
    return true;
  }
  return writeFileAtomically(path, bytes);
}

bool readWholeFile(const std::string& path, std::string& out) {
  // Using the largest size_t as the limit reads the file to its end.
  return readFileStart(path, static_cast<std::size_t>(-1), out);
}

bool readFileStart(const std::string& path, std::size_t limit, std::string& out) {
  out.clear();
  std::error_code ec;
  const std::string p = diskPath(path);
  // A folder or other non-regular entry at the path counts as unreadable.
  if (!fs::is_regular_file(p, ec)) return false;
  std::FILE* f = std::fopen(p.c_str(), "rb");
  if (!f) return false;
  char buf[65536];
  std::size_t n;
  // Each read asks for no more than the limit leaves, so `out` ends at most `limit` bytes long.
  while (out.size() < limit && (n = std::fread(buf, 1, std::min(sizeof buf, limit - out.size()), f)) > 0)
    out.append(buf, n);
  const bool ok = !std::ferror(f);
  std::fclose(f);
  // On a read error the caller gets no partial bytes.
  if (!ok) out.clear();
  return ok;
}

bool isProgramFile(const std::string& path) {
  std::error_code ec;
  const fs::path p = fs::weakly_canonical(fs::absolute(diskPath(path), ec), ec);
  const fs::path here = fs::weakly_canonical(fs::current_path(ec), ec);
  if (ec) return false;
  auto lower = [](std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
  };
  const fs::path folder = p.parent_path();
  // Letters are compared in lower case. Any file directly in a "Daten" folder under the current
  // directory counts; in the current directory itself, only .dat and .prt files and the three
  // named files do.
  if (lower(folder.filename().string()) == "daten" && folder.parent_path() == here) return true;
  if (folder != here) return false;
  const std::string name = lower(p.filename().string()), suffix = lower(p.extension().string());
  return suffix == ".dat" || suffix == ".prt" || name == "trace.txt" || name == "temp.txt" ||
         name == "zahlwerk.ini";
}

bool fileExists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(diskPath(path), ec);
}

long long fileSize(const std::string& path) {
  std::error_code ec;
  const std::string p = diskPath(path);
  if (!fs::is_regular_file(p, ec)) return -1;
  const auto size = fs::file_size(p, ec);
  return ec ? -1 : static_cast<long long>(size);
}

bool removeFile(const std::string& path) {
  std::error_code ec;
  return fs::remove(diskPath(path), ec) && !ec;
}

int removeStaleTemporaryFiles(const std::string& folder) {
  std::error_code ec;
  const std::string dir = diskPath(folder.empty() ? "." : folder);
  if (!fs::is_directory(dir, ec)) return 0;
  int removed = 0;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    const fs::path& p = entry.path();
    // Only names with two extensions, such as "X.DAT.tmp", are taken, so a plain "notes.tmp"
    // stays.
    if (p.extension() != ".tmp" || !p.stem().has_extension() || !entry.is_regular_file(ec)) continue;
    if (fs::remove(p, ec)) ++removed;
  }
  return removed;
}

bool ensureFolder(const std::string& path) {
  std::error_code ec;
  std::string p = diskPath(path);
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  if (p.empty()) return true;  // the current directory
  if (fs::is_directory(p, ec)) return true;
  fs::create_directories(p, ec);
  return fs::is_directory(p, ec);
}

RecordFile::RecordFile(std::string path, std::size_t recordSize, int maxRecords)
    : path_(diskPath(path)), recordSize_(recordSize), maxRecords_(maxRecords) {}

int RecordFile::count() const {
  const long long size = fileSize(path_);
  if (size <= 0 || recordSize_ == 0) return 0;
  // With 10-byte records, maxRecords 5 and a 57-byte file, this gives 5; a 37-byte file gives 3.
  return static_cast<int>(std::min<long long>(size / static_cast<long long>(recordSize_), maxRecords_));
}

bool RecordFile::readRecords(std::string& bytes) const {
  if (!readFileStart(path_, static_cast<std::size_t>(maxRecords_) * recordSize_, bytes)) return false;
  // A partial record at the end is cut off: 37 bytes of 10-byte records leave 30.
  bytes.resize(bytes.size() - bytes.size() % recordSize_);
  return true;
}

long long RecordFile::tailStart() const {
  // Bytes past the last addressable record are no records: they stay as they are.
  const long long end = static_cast<long long>(maxRecords_) * static_cast<long long>(recordSize_);
  // With 10-byte records and maxRecords 5, a 57-byte file has its last 7 bytes carried over on
  // every rewrite; a file of 50 bytes or fewer has no tail.
  return fileSize(path_) > end ? end : -1;
}

bool RecordFile::read(int k, void* record) const {
  if (k < 0 || recordSize_ == 0) return false;
  std::FILE* f = std::fopen(path_.c_str(), "rb");
  if (!f) return false;
  const long long offset = static_cast<long long>(k) * static_cast<long long>(recordSize_);
  bool ok = std::fseek(f, static_cast<long>(offset), SEEK_SET) == 0 &&
            std::fread(record, 1, recordSize_, f) == recordSize_;
  std::fclose(f);
  return ok;
}

bool RecordFile::write(int k, const void* record) {
  if (k < 0 || recordSize_ == 0) return false;
  std::string bytes;
  if (!readRecords(bytes)) {
    if (fileExists(path_)) return false;  // unreadable: never overwrite it blind
    bytes.clear();
  }
  const std::size_t n = bytes.size() / recordSize_;
  // Records can only be replaced or appended at the end. With 4 records present, k = 4 appends, k
  // = 5 is refused, and so is any k at maxRecords or above.
  if (static_cast<std::size_t>(k) > n || k >= maxRecords_) return false;
  const char* rec = static_cast<const char*>(record);
  if (static_cast<std::size_t>(k) == n)
    bytes.append(rec, recordSize_);
  else
    bytes.replace(static_cast<std::size_t>(k) * recordSize_, recordSize_, rec, recordSize_);
  // A missing folder is created before the first record is written.
  const fs::path folder = fs::path(path_).parent_path();
  if (!folder.empty() && !ensureFolder(folder.string())) return false;
  return writeFileAtomically(path_, bytes, tailStart());
}

bool RecordFile::remove(int k) {
  std::string bytes;
  if (k < 0 || recordSize_ == 0 || !readRecords(bytes)) return false;
  if (static_cast<std::size_t>(k) >= bytes.size() / recordSize_) return false;
  // The records after k move down by one place.
  bytes.erase(static_cast<std::size_t>(k) * recordSize_, recordSize_);
  return writeFileAtomically(path_, bytes, tailStart());
}

}  // namespace zw
