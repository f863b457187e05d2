/*
 * Checks the file layer against the disk. Stored paths with backslashes become slash paths with
 * their case kept. Whole-file writes go through a sibling ".tmp" file, and after a failure the old
 * bytes stay and no temporary regular file is left. RecordFile addresses fixed-size records by
 * index and rewrites the whole file for each change. Tests that touch the disk use fixtures
 * derived from TempDirTest with relative names and check the outcome through spit, slurp, exists
 * and std::filesystem.
 */
#include "support/files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cfenv>
#include <filesystem>
#include <functional>
#include <vector>

#include "support/fpguard.h"
#include "tests/tempdir.h"

namespace zw {
namespace {

namespace fs = std::filesystem;
using FilesTest = zw::testing::TempDirTest;

// diskPath only turns each backslash into a slash; upper- and lower-case letters come back
// unchanged, and a name without a folder passes through as it is.
TEST(DiskPath, BackslashesBecomeSlashesAndCaseStays) {
  EXPECT_EQ(diskPath("DATEN\\RPOL2.DAT"), "DATEN/RPOL2.DAT");
  EXPECT_EQ(diskPath("export\\temp.txt"), "export/temp.txt");
  EXPECT_EQ(diskPath("DATEN\\kv-vekt.dat"), "DATEN/kv-vekt.dat");
  EXPECT_EQ(diskPath("ANALYPAR.DAT"), "ANALYPAR.DAT");
}

TEST_F(FilesTest, AtomicWriteCreatesAndReplacesWithoutLeavingTheTemporaryFile) {
  // The 7-byte string holds a NUL at index 5, so the comparison proves the content is written by
  // length and not cut at the first '\0'.
  ASSERT_TRUE(writeFileAtomically("A.DAT", std::string("first\0x", 7)));
  EXPECT_EQ(slurp("A.DAT"), std::string("first\0x", 7));
  ASSERT_TRUE(writeFileAtomically("A.DAT", "second"));
  EXPECT_EQ(slurp("A.DAT"), "second");
  // Empty content still leaves an existing file of size 0 rather than removing the target.
  ASSERT_TRUE(writeFileAtomically("A.DAT", ""));
  EXPECT_TRUE(exists("A.DAT"));
  EXPECT_EQ(fileSize("A.DAT"), 0);
  // The temporary name is the target name plus ".tmp"; after each successful write it no longer
  // exists.
  EXPECT_FALSE(exists("A.DAT.tmp"));
}

TEST_F(FilesTest, AtomicWriteAcceptsStoredPaths) {
  ASSERT_TRUE(ensureFolder("DATEN"));
  // The backslash form is accepted for writing and reading; the slurp of "DATEN/RPOL2.DAT" shows
  // where the bytes land.
  ASSERT_TRUE(writeFileAtomically("DATEN\\RPOL2.DAT", "abc"));
  EXPECT_EQ(slurp("DATEN/RPOL2.DAT"), "abc");
  std::string back;
  ASSERT_TRUE(readWholeFile("DATEN\\RPOL2.DAT", back));
  EXPECT_EQ(back, "abc");
}

// Each case breaks the write at a different place; the old file must stay.
TEST_F(FilesTest, FailedWriteKeepsTheOldFile) {
  // One failing setup per case: a human-readable label for SCOPED_TRACE, a setup run just before
  // the write, and the path to write.
  struct Case {
    const char* what;
    std::function<void()> arrange;
    std::string path;
  };
  const std::vector<Case> cases = {
      {"folder missing", [] {}, "NOFOLDER/X.DAT"},
      {"temporary name taken by a folder", [] { fs::create_directory("OLD.DAT.tmp"); }, "OLD.DAT"},
      {"target is a non-empty folder",
       [] {
         // A folder with a file inside cannot be replaced by a regular file, so the final step of
         // the write must fail after the temporary file was made.
         fs::create_directory("DIR.DAT");
         spit("DIR.DAT/inside", "keep");
       },
       "DIR.DAT"},
  };
  // The temporary directory is not reset between cases, so the "OLD.DAT.tmp" folder from the
  // second case is still there during the third.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    spit("OLD.DAT", "old contents");
    c.arrange();
    EXPECT_FALSE(writeFileAtomically(c.path, "new contents"));
    EXPECT_EQ(slurp("OLD.DAT"), "old contents");
    // is_regular_file is used instead of exists because in the second case the ".tmp" name is a
    // folder, which must stay.
    EXPECT_FALSE(fs::is_regular_file(c.path + ".tmp"));
  }
  EXPECT_TRUE(fs::is_directory("OLD.DAT.tmp"));  // not ours to remove
  EXPECT_EQ(slurp("DIR.DAT/inside"), "keep");
  // A failed write must not create the missing folder as a side effect.
  EXPECT_FALSE(exists("NOFOLDER"));
}

TEST_F(FilesTest, PendingFloatingPointFaultStopsTheWriteBeforeAnythingIsTouched) {
  spit("OLD.DAT", "old contents");
  {
    // The fault is raised while a CommandScope is alive, and the scope is closed before the old
    // file is checked.
    CommandScope command;
    std::feraiseexcept(FE_DIVBYZERO);
    EXPECT_THROW(writeFileAtomically("OLD.DAT", "result of a faulty calculation"), FloatingPointFault);
  }
  EXPECT_EQ(slurp("OLD.DAT"), "old contents");
  EXPECT_FALSE(exists("OLD.DAT.tmp"));
  // Clears the raised FE_DIVBYZERO flag so it cannot reach later tests.
  clearFpFaults();
}

// A settings file that already holds the bytes is not rewritten: the same
// file stays (same inode), nothing is flushed; other bytes replace it.
TEST_F(FilesTest, WriteIfChangedLeavesAnEqualFileAlone) {
  ASSERT_TRUE(writeFileIfChanged("ANAFONT.DAT", "abc"));
  // Reads the inode number through stat; replacing the file by a new one would give a different
  // number.
  const auto inode = [] {
    struct stat st {};
    ::stat("ANAFONT.DAT", &st);
    return st.st_ino;
  };
  const auto first = inode();
  EXPECT_TRUE(writeFileIfChanged("ANAFONT.DAT", "abc"));
  EXPECT_EQ(inode(), first);
  EXPECT_TRUE(writeFileIfChanged("ANAFONT.DAT", "abd"));
  EXPECT_EQ(slurp("ANAFONT.DAT"), "abd");
  EXPECT_TRUE(writeFileIfChanged("ANAFONT.DAT", "abdef"));
  EXPECT_EQ(slurp("ANAFONT.DAT"), "abdef");
}

// A regular file is removed when its name carries an extension before ".tmp" (RPOL2.DAT.tmp,
// a.txt.tmp). notiz.tmp has none and stays, and CPOL.DAT is not temporary.
TEST_F(FilesTest, StaleTemporaryFilesOfSavesGoOthersStay) {
  fs::create_directory("DATEN");
  for (const char* name : {"DATEN/RPOL2.DAT.tmp", "DATEN/CPOL.DAT", "DATEN/notiz.tmp", "ANAFONT.DAT.tmp",
                           "DATEN/a.txt.tmp"})
    spit(name, "x");
  fs::create_directory("DATEN/ordner.DAT.tmp");  // a folder is not ours to remove
  // Returns the number of files removed: two in DATEN, because the folder named ordner.DAT.tmp is
  // skipped.
  EXPECT_EQ(removeStaleTemporaryFiles("DATEN"), 2);
  // An empty folder name scans the current folder, where only ANAFONT.DAT.tmp matches.
  EXPECT_EQ(removeStaleTemporaryFiles(""), 1);
  EXPECT_FALSE(exists("DATEN/RPOL2.DAT.tmp"));
  EXPECT_FALSE(exists("DATEN/a.txt.tmp"));
  EXPECT_FALSE(exists("ANAFONT.DAT.tmp"));
  EXPECT_TRUE(exists("DATEN/CPOL.DAT"));
  EXPECT_TRUE(exists("DATEN/notiz.tmp"));
  EXPECT_TRUE(exists("DATEN/ordner.DAT.tmp"));
  // A folder that does not exist yields 0 rather than an error.
  EXPECT_EQ(removeStaleTemporaryFiles("fehlt"), 0);
}

TEST_F(FilesTest, ReadWholeFileAndSizeOfMissingFile) {
  std::string out = "stale";
  EXPECT_FALSE(readWholeFile("MISSING.DAT", out));
  // On failure the output string is cleared, not left with its old "stale" value.
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(fileSize("MISSING.DAT"), -1);
  EXPECT_FALSE(fileExists("MISSING.DAT"));
  fs::create_directory("FOLDER");
  EXPECT_FALSE(readWholeFile("FOLDER", out));
  // A folder is not a readable file: reading it fails and its size is reported as -1, the same as
  // for a missing file.
  EXPECT_EQ(fileSize("FOLDER"), -1);
}

TEST_F(FilesTest, EnsureFolderCreatesNestedFoldersOnce) {
  EXPECT_TRUE(ensureFolder("export\\"));
  EXPECT_TRUE(fs::is_directory("export"));
  EXPECT_TRUE(ensureFolder("DATEN\\sub\\deeper"));
  EXPECT_TRUE(fs::is_directory("DATEN/sub/deeper"));
  EXPECT_TRUE(ensureFolder("DATEN"));  // already there
  spit("AFILE", "x");
  // A regular file in the way makes the call fail and is left untouched.
  EXPECT_FALSE(ensureFolder("AFILE"));
  EXPECT_EQ(slurp("AFILE"), "x");
}

// Fixture for RecordFile with 5-byte records; rec makes a record of one repeated letter.
class RecordFileTest : public zw::testing::TempDirTest {
 protected:
  static constexpr std::size_t kSize = 5;
  static std::string rec(char c) { return std::string(kSize, c); }
  // Prefills the buffer with '?' and returns "<fail>" whenever read reports failure, so a failed
  // read can never pass as a record.
  std::string readRec(const RecordFile& f, int k) {
    std::string r(kSize, '?');
    return f.read(k, r.data()) ? r : "<fail>";
  }
};

// A file longer than its addressable records (here 3): only those are
// counted, read and rewritten; the bytes past them stay as they were.
TEST_F(RecordFileTest, BytesPastTheLastAddressableRecordAreKeptAndNeverRead) {
  const std::string junk(100000, 'z');
  spit("BIG.DAT", rec('a') + rec('b') + rec('c') + rec('d') + junk);
  // The third argument limits the addressable records to 3, although the file holds 4 whole
  // records plus the junk.
  RecordFile f("BIG.DAT", kSize, 3);
  EXPECT_EQ(f.count(), 3);
  // Index 3 equals the limit, so this would be an append past the addressable range and is
  // refused.
  EXPECT_FALSE(f.write(3, rec('x').data()));  // no fourth record to append
  ASSERT_TRUE(f.write(1, rec('B').data()));
  EXPECT_EQ(slurp("BIG.DAT"), rec('a') + rec('B') + rec('c') + rec('d') + junk);
  // Removing record 0 shifts every later byte up by one record, including record 'd' and the junk.
  ASSERT_TRUE(f.remove(0));
  EXPECT_EQ(slurp("BIG.DAT"), rec('B') + rec('c') + rec('d') + junk);
  EXPECT_EQ(f.count(), 3);  // the kept bytes now hold the third record
  EXPECT_FALSE(exists("BIG.DAT.tmp"));
}

TEST_F(RecordFileTest, AppendReplaceAndReadInAMissingFolder) {
  // The folder DATEN does not exist yet; count of a missing file is 0.
  RecordFile f("DATEN\\REC.DAT", kSize);
  EXPECT_EQ(f.count(), 0);
  EXPECT_EQ(readRec(f, 0), "<fail>");
  EXPECT_FALSE(f.write(1, rec('x').data()));  // beyond the end
  EXPECT_FALSE(exists("DATEN"));
  // Writing at index count appends, and the first successful write creates the missing folder.
  ASSERT_TRUE(f.write(0, rec('a').data()));  // k == count appends, folder created
  ASSERT_TRUE(f.append(rec('b').data()));
  ASSERT_TRUE(f.write(2, rec('c').data()));
  EXPECT_EQ(f.count(), 3);
  ASSERT_TRUE(f.write(1, rec('B').data()));
  EXPECT_EQ(slurp("DATEN/REC.DAT"), rec('a') + rec('B') + rec('c'));
  EXPECT_EQ(readRec(f, 1), rec('B'));
  EXPECT_EQ(readRec(f, 3), "<fail>");
  EXPECT_EQ(readRec(f, -1), "<fail>");
  // Negative indexes and indexes above count are refused, just as they are for reads.
  EXPECT_FALSE(f.write(-1, rec('x').data()));
  EXPECT_FALSE(f.write(4, rec('x').data()));
}

TEST_F(RecordFileTest, RemoveMovesLaterRecordsUp) {
  spit("REC.DAT", rec('a') + rec('b') + rec('c'));
  RecordFile f("REC.DAT", kSize);
  EXPECT_FALSE(f.remove(3));
  EXPECT_FALSE(f.remove(-1));
  // Removing record 1 of a, b, c moves c up into slot 1.
  ASSERT_TRUE(f.remove(1));
  EXPECT_EQ(slurp("REC.DAT"), rec('a') + rec('c'));
  ASSERT_TRUE(f.remove(1));
  ASSERT_TRUE(f.remove(0));
  EXPECT_EQ(f.count(), 0);
  // Removing the last record leaves an empty file rather than deleting it.
  EXPECT_TRUE(exists("REC.DAT"));
  // Removing from a missing file fails.
  EXPECT_FALSE(RecordFile("NONE.DAT", kSize).remove(0));
}

TEST_F(RecordFileTest, TrailingPartialRecordIsNotCountedAndDroppedOnWrite) {
  // 5 + 2 bytes: the two trailing bytes do not make a whole record.
  spit("REC.DAT", rec('a') + "xy");
  RecordFile f("REC.DAT", kSize);
  EXPECT_EQ(f.count(), 1);
  EXPECT_EQ(readRec(f, 1), "<fail>");
  ASSERT_TRUE(f.append(rec('b').data()));
  // The rewrite drops the partial "xy" and puts 'b' right after record 'a'.
  EXPECT_EQ(slurp("REC.DAT"), rec('a') + rec('b'));
}

TEST_F(RecordFileTest, UnreadableFileIsNeverOverwritten) {
  fs::create_directory("REC.DAT");
  RecordFile f("REC.DAT", kSize);
  // A folder at the record path cannot be read, so the write fails and the folder stays.
  EXPECT_FALSE(f.write(0, rec('a').data()));
  EXPECT_TRUE(fs::is_directory("REC.DAT"));
}

}  // namespace
}  // namespace zw
