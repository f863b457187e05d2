#pragma once
// Safe file access for every data and settings file of the program.  Files
// are replaced whole: the new contents go to "<path>.tmp" in the same folder,
// which is renamed over the old file only when everything was written, so a
// failure part-way never damages the old data.  Stored paths use "\" as the
// folder separator ("DATEN\RPOL2.DAT"); every routine here accepts them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zw {

// "DATEN\RPOL2.DAT" -> "DATEN/RPOL2.DAT"; the case of the name is kept.
std::string diskPath(std::string_view storedPath);

// Runs the floating-point checkpoint first (a command with a pending fault
// throws FloatingPointFault before anything is touched), then writes the
// bytes to "<path>.tmp", flushes them to disk and renames the temporary file
// over `path`.  On any failure the temporary file is removed, the old file is
// left as it was, and the result is false.
bool writeFileAtomically(const std::string& path, std::string_view bytes);
// The same, with the old file's bytes from `keepFrom` on copied behind
// `bytes` (none when keepFrom < 0): the part of a file past what the program
// can address is kept without being read into memory.
bool writeFileAtomically(const std::string& path, std::string_view bytes, long long keepFrom);

// For settings files, which start-up and the close query write each time:
// leaves a file that already holds exactly these bytes untouched (no write,
// no flush to disk), else writes it as writeFileAtomically does.
bool writeFileIfChanged(const std::string& path, std::string_view bytes);

// The whole file; false (and `out` empty) when it cannot be read.
bool readWholeFile(const std::string& path, std::string& out);
// At most the first `limit` bytes: a reader takes what its layout needs,
// however large the file is.
bool readFileStart(const std::string& path, std::size_t limit, std::string& out);

bool fileExists(const std::string& path);

// A file the program keeps its own data or settings in: anything in the
// data folder "DATEN", and in the program folder the ".DAT" and ".PRT"
// files, "TRACE.TXT", "temp.txt" and "zahlwerk.ini".  A file choice never returns one for
// writing, so an export or a picture cannot replace the program's data.
bool isProgramFile(const std::string& path);
// Size in bytes, or -1 when the file does not exist or is not a regular file.
long long fileSize(const std::string& path);
bool removeFile(const std::string& path);

// Removes what a save cut short left in `folder` (not its sub-folders): the
// files "NAME.EXT.tmp" that writeFileAtomically makes beside the file it
// replaces.  Other files, "notes.tmp" among them, stay.  The number removed.
int removeStaleTemporaryFiles(const std::string& folder);

// Creates the folder (and its parents) if it does not exist yet, e.g. "DATEN"
// or "export\".  True when the folder exists afterwards.
bool ensureFolder(const std::string& path);

// A typed file: fixed-size records without a header, record k (from 0) at
// byte k * recordSize.  A trailing partial record (a file cut short) is not
// counted and is dropped by the next write.  Every change rewrites the file
// through writeFileAtomically, so a failed write leaves the old records.
class RecordFile {
 public:
  // At most `maxRecords` records are addressable; bytes past them are kept
  // by every write and never read.
  RecordFile(std::string path, std::size_t recordSize, int maxRecords = 1 << 30);

  const std::string& path() const { return path_; }
  std::size_t recordSize() const { return recordSize_; }

  // Number of whole records; 0 when the file is missing.
  int count() const;
  // Reads record k into `record` (recordSize bytes); false when k is not
  // a record of the file.
  bool read(int k, void* record) const;
  // k < count replaces record k, k == count appends; anything else is refused.
  // The folder is created when needed.
  bool write(int k, const void* record);
  bool append(const void* record) { return write(count(), record); }
  // Removes record k; the records after it move up by one.
  bool remove(int k);

 private:
  bool readRecords(std::string& bytes) const;  // whole addressable records only
  long long tailStart() const;                 // where kept bytes start, -1 when none

  std::string path_;
  std::size_t recordSize_;
  int maxRecords_;
};

}  // namespace zw
