/*
 * Exercises TextFile and countLines. Checks that a created file keeps the target's old content
 * until a successful close and leaves no "out.txt.tmp" behind, that appending creates a missing
 * file, and that every open failure is reported through the captured messages unless the quiet
 * flag is passed. It also checks reading with either line end, and that an exception or a pending
 * floating-point fault discards what was written.
 */
#include "support/textfile.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <filesystem>
#include <stdexcept>

#include "support/fpguard.h"
#include "tests/messagecapture.h"
#include "tests/tempdir.h"

namespace zw {
namespace {

namespace fs = std::filesystem;

// Each test runs in a fresh temporary directory, and any messages the code reports are collected
// in messages.lines so they can be checked.
class TextFileTest : public zw::testing::TempDirTest {
 protected:
  zw::testing::MessageCapture messages;
};

TEST_F(TextFileTest, CreatedFileReplacesTheOldOneOnlyWhenClosed) {
  spit("out.txt", "old\r\n");
  TextFile f;
  ASSERT_TRUE(f.create("out.txt"));
  EXPECT_TRUE(f.writeLine("Zähler"));
  EXPECT_TRUE(f.writeLine(""));
  // Before close the target still holds its old bytes, even though two lines have already been
  // written.
  EXPECT_EQ(slurp("out.txt"), "old\r\n");
  EXPECT_TRUE(f.close());
  // "Zähler" is written with the single byte E4 for ä, and every line ends in CR LF, including the
  // empty one.
  EXPECT_EQ(slurp("out.txt"), "Z\xE4hler\r\n\r\n");  // Windows-1252 on disk
  EXPECT_FALSE(exists("out.txt.tmp"));
  EXPECT_TRUE(messages.lines.empty());
}

TEST_F(TextFileTest, AppendFallsBackToCreatingTheFile) {
  fs::create_directory("export");
  {
    TextFile f;
    // The first openAppend finds no file and creates it; the second one appends to it. The
    // backslash path names the same file that is read back through "export/temp.txt".
    ASSERT_TRUE(f.openAppend("export\\temp.txt"));
    f.writeLine("eins");
  }
  {
    TextFile f;
    ASSERT_TRUE(f.openAppend("export\\temp.txt"));
    f.writeLine("zwei");
  }
  EXPECT_EQ(slurp("export/temp.txt"), "eins\r\nzwei\r\n");
  EXPECT_TRUE(messages.lines.empty());
}

TEST_F(TextFileTest, FailuresAreReportedAsFileErrorsUnlessQuiet) {
  TextFile f;
  EXPECT_FALSE(f.openRead("fehlt.txt"));
  // A missing folder makes both create and openAppend fail with the same "angelegt" message.
  EXPECT_FALSE(f.create("NOFOLDER\\neu.txt"));
  EXPECT_FALSE(f.openAppend("NOFOLDER\\neu.txt"));
  // countLines returns -1 for a file it cannot open and reports that the same way openRead does.
  EXPECT_EQ(countLines("fehlt.txt"), -1);
  const std::vector<std::string> expected = {
      "[Dateifehler] Datei fehlt.txt konnte nicht geöffnet werden!",
      "[Dateifehler] Datei NOFOLDER\\neu.txt konnte nicht angelegt werden!",
      "[Dateifehler] Datei NOFOLDER\\neu.txt konnte nicht angelegt werden!",
      "[Dateifehler] Datei fehlt.txt konnte nicht geöffnet werden!",
  };
  EXPECT_EQ(messages.lines, expected);
  messages.lines.clear();
  // With the quiet flag set to true, failures still return false and -1 but add no message.
  EXPECT_FALSE(f.openRead("fehlt.txt", true));
  EXPECT_EQ(countLines("fehlt.txt", true), -1);
  EXPECT_TRUE(messages.lines.empty());
  EXPECT_FALSE(f.isOpen());
  // After failed opens the object stays closed, so writeLine returns false instead of writing
  // anywhere.
  EXPECT_FALSE(f.writeLine("nowhere"));
}

TEST_F(TextFileTest, ReadLinesWithEitherLineEndAndCutLongLines) {
  const std::string longLine(300, 'x');
  // The input mixes CR LF, LF and an empty line, holds a 300-character line, and ends with a
  // Windows-1252 line that has no line end.
  spit("in.txt", "a\r\nb\n\n" + longLine + "\r\nZ\xE4hler");
  TextFile f;
  ASSERT_TRUE(f.openRead("in.txt"));
  std::vector<std::string> got;
  PString line;
  while (f.readLine(line)) got.push_back(line.cp1252());
  // The long line is cut to 255 characters. The last line is still returned although no line end
  // follows it.
  const std::vector<std::string> expected = {"a", "b", "", std::string(255, 'x'), "Z\xE4hler"};
  EXPECT_EQ(got, expected);
  // A file opened with openRead refuses writes.
  EXPECT_FALSE(f.writeLine("read only"));
}

TEST_F(TextFileTest, CountLines) {
  const struct {
    const char* bytes;
    int lines;
  } cases[] = {{"", 0}, {"a", 1}, {"a\r\n", 1}, {"a\r\nb", 2}, {"\r\n\r\n", 2}, {"a\nb\nc\n", 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    spit("n.txt", c.bytes);
    EXPECT_EQ(countLines("n.txt"), c.lines);
  }
}

TEST_F(TextFileTest, InterruptedCreateLeavesTheOldFile) {
  spit("out.txt", "old\r\n");
  // The exception leaves scope after writeLine, so the destructor runs during unwinding, and it
  // must not replace the old file.
  try {
    TextFile f;
    ASSERT_TRUE(f.create("out.txt"));
    f.writeLine("half");
    throw std::runtime_error("interrupted");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(slurp("out.txt"), "old\r\n");
  EXPECT_FALSE(exists("out.txt.tmp"));
}

TEST_F(TextFileTest, FloatingPointFaultKeepsTheOldFile) {
  spit("out.txt", "old\r\n");
  {
    CommandScope command;
    TextFile f;
    ASSERT_TRUE(f.create("out.txt"));
    f.writeLine("inf");
    std::feraiseexcept(FE_OVERFLOW);
    // An overflow flag raised while the file is open makes close throw FloatingPointFault instead
    // of committing.
    EXPECT_THROW(f.close(), FloatingPointFault);
  }
  {
    CommandScope command;  // the destructor alone must not commit either
    TextFile f;
    ASSERT_TRUE(f.create("out.txt"));
    f.writeLine("nan");
    std::feraiseexcept(FE_INVALID);
  }
  // The flags raised above are cleared before the checks, so they cannot surface in later code.
  clearFpFaults();
  EXPECT_EQ(slurp("out.txt"), "old\r\n");
  EXPECT_FALSE(exists("out.txt.tmp"));
}

}  // namespace
}  // namespace zw
