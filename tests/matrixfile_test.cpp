/*
 * Checks the binary matrix file and the text import and export of matrices against exact bytes,
 * texts and messages. A fixed sample record is turned into its raw bytes with bytesOf. Tests can
 * then compare file contents and read-back records byte for byte, including carried fields that no
 * code interprets. The fixture builds on TempDirTest, whose slurp and spit read and write the
 * files under test. It resets the number format around each test and installs a MessageCapture, so
 * tests can show that the file kernel reports failures only through return values and error
 * strings. The text tests export and re-parse matrices for each separator and decimal-comma
 * setting, and list inputs the parser must reject together with the line it names.
 */
#include "numeric/matrixfile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "numeric/matrixtext.h"
#include "support/numtext.h"
#include "tests/messagecapture.h"
#include "tests/tempdir.h"

namespace zw {
namespace {

// Copies the object's raw bytes, so comparing two results compares every byte of the record,
// including the carried fields that no test reads through a named member.
template <class T>
std::string bytesOf(const T& record) {
  return std::string(reinterpret_cast<const char*>(&record), sizeof record);
}

// The seed changes only the name and rmat[1][2], which becomes -seed. The other set fields are
// spread from the first header bytes to settingsWord at the very end, so a field that shifts in
// the layout fails a byte check.
MatrixFileRecord sample(int seed) {
  MatrixFileRecord r;
  r.matrix.spa = 3;
  r.matrix.zei = 2;
  r.matrix.name = "Matrix " + std::to_string(seed);
  r.matrix.labels[0][0] = "R1";
  r.matrix.rmat[0][0] = 1;
  r.matrix.rmat[1][2] = -seed;
  r.matrix.cmat[0][1] = Komplex{0, -1};
  r.matrix.carried[5] = 0xa5;
  r.matrix.carriedWord = {0x34, 0x12};
  r.matrix.carriedByte = 0x77;
  r.vektor.n = 2;
  r.vektor.rwerte[0] = 10;
  r.vektor.carried[39] = 0x11;
  r.settings[0] = 0x42;
  r.settings[123] = 0x24;
  r.settingsWord = {0xff, 0xee};
  return r;
}

class MatrixFileTest : public testing::TempDirTest {
 protected:
  // Resets the digit count and comma settings, so a test that changes them, such as the 20×20
  // round trip, does not affect the next one.
  void SetUp() override {
    TempDirTest::SetUp();
    resetNumberFormat();
  }
  void TearDown() override {
    // Decimal-comma output is switched off too, because ExportLinesPerSeparator turns it on and
    // resetNumberFormat is not shown to cover it.
    resetNumberFormat();
    setDecimalCommaOutput(false);
    TempDirTest::TearDown();
  }
  // Registers itself as the message sink while the fixture lives. Tests assert that its lines stay
  // empty to show that failures reach the caller only through the error string.
  testing::MessageCapture messages;
};

TEST_F(MatrixFileTest, RecordBytesLieWhereTheFileHasThem) {
  const MatrixFileRecord r = sample(4);
  const std::string b = bytesOf(r);
  // 17390 bytes per record: the matrix part runs from 0 to 16442, the vector part from 16443 to
  // 17263, and the settings from 17264 to 17389.
  ASSERT_EQ(b.size(), 17390u);
  EXPECT_EQ(b[0], 3);  // columns
  EXPECT_EQ(b[1], 2);  // rows
  // The name follows a count byte, 8 for "Matrix 4". labels[0][0] begins at 43 with its own count
  // byte, 2.
  EXPECT_EQ(b.substr(2, 9), std::string("\x08Matrix 4"));
  EXPECT_EQ(b.substr(43, 3), std::string("\x02R1"));
  // 1.0 at the start of the real matrix, -4 at row 2, column 3 (stride 120 bytes).
  EXPECT_EQ(b.substr(13243, 6), std::string("\x81\0\0\0\0\0", 6));
  // Row index 1 and column index 2 lie 1 × 120 + 2 × 6 bytes past the start. Each real takes 6
  // bytes, so a 120-byte row holds 20 of them.
  EXPECT_EQ(b.substr(13243 + 120 + 12, 6), std::string("\x83\0\0\0\0\x80", 6));
  // -j at row 1, column 2 of the complex matrix: imaginary part at +12 + 6.
  EXPECT_EQ(b.substr(8443 + 12 + 6, 6), std::string("\x81\0\0\0\0\x80", 6));
  // 20 rows of 120 bytes take the real matrix from 13243 to 15643, where the carried bytes begin.
  // carried[5] is therefore at 15643 + 5.
  EXPECT_EQ(static_cast<unsigned char>(b[15643 + 5]), 0xa5);
  // carriedWord keeps its two bytes in the order given, and carriedByte follows it, closing the
  // matrix part at 16442.
  EXPECT_EQ(b.substr(16440, 3), std::string("\x34\x12\x77"));
  // The vector record: count, then 10.0 as its first real value.
  EXPECT_EQ(b[16443], 2);
  // The first real value lies 661 bytes into the vector record.
  EXPECT_EQ(b.substr(16443 + 661, 6), std::string("\x84\0\0\0\0\x20", 6));
  // carried[39] at 16443 + 820 is the last byte before the settings at 17264, so the vector part
  // ends with its carried bytes.
  EXPECT_EQ(b[16443 + 820], 0x11);
  EXPECT_EQ(b[17264], 0x42);
  EXPECT_EQ(b[17264 + 123], 0x24);
  // settingsWord fills the final two bytes, after the 124 settings bytes that start at 17264.
  EXPECT_EQ(b.substr(17388, 2), std::string("\xff\xee"));
}

TEST_F(MatrixFileTest, WritesAppendsReadsAndDeletes) {
  // Writes go to DATEN/ANAMATRIX.DAT, as the slurp below shows. count is 0 before the file exists.
  MatrixFile file(kRMatrixFile);
  EXPECT_EQ(file.count(), 0);
  EXPECT_TRUE(file.write(0, sample(1)));  // creates DATEN and the file
  EXPECT_TRUE(file.write(1, sample(2)));
  // With two records, index 3 would leave a gap. write accepts indices 0 to count, and index count
  // appends.
  EXPECT_FALSE(file.write(3, sample(9)));  // beyond count + 1
  EXPECT_TRUE(file.write(0, sample(5)));   // replaces
  EXPECT_EQ(file.count(), 2);
  // The file holds the records back to back, record 0 first, with no header.
  EXPECT_TRUE(slurp("DATEN/ANAMATRIX.DAT") == bytesOf(sample(5)) + bytesOf(sample(2)));
  MatrixFileRecord r;
  PString error;
  ASSERT_TRUE(file.read(1, r, error));
  EXPECT_TRUE(error.empty());
  EXPECT_TRUE(bytesOf(r) == bytesOf(sample(2)));  // every byte comes back, carried ones too
  // remove closes the gap, so the former record 1 comes back as record 0.
  EXPECT_TRUE(file.remove(0));
  EXPECT_EQ(file.count(), 1);
  ASSERT_TRUE(file.read(0, r, error));
  EXPECT_TRUE(bytesOf(r) == bytesOf(sample(2)));

  // The complex file stores the same record layout under another name.
  MatrixFile complexFile(kCMatrixFile);
  EXPECT_TRUE(complexFile.write(0, sample(7)));
  EXPECT_TRUE(slurp("DATEN/CMATRIX.DAT") == bytesOf(sample(7)));
  EXPECT_TRUE(messages.lines.empty());
}

TEST_F(MatrixFileTest, ShortAndDamagedFilesGiveMessagesAndNoMatrix) {
  MatrixFile file(kRMatrixFile);
  ASSERT_TRUE(file.write(0, sample(1)));
  ASSERT_TRUE(file.write(1, sample(2)));
  // Cut short inside the second record: only the first one counts.
  const std::string whole = slurp("DATEN/ANAMATRIX.DAT");
  // 17390 + 1000 bytes leave the second record incomplete, and count rounds down to whole records.
  spit("DATEN/ANAMATRIX.DAT", whole.substr(0, 17390 + 1000));
  EXPECT_EQ(file.count(), 1);
  // r starts out filled, so the check below shows that a failed read clears it to zero bytes.
  MatrixFileRecord r = sample(3);
  PString error;
  EXPECT_FALSE(file.read(1, r, error));
  // The text uses a backslash path and matches fileMessage kind 2.
  EXPECT_EQ(error.utf8(), "Datei DATEN\\ANAMATRIX.DAT : Falscher Index!");
  EXPECT_TRUE(bytesOf(r) == std::string(sizeof r, '\0'));
  // A negative index fails as well.
  EXPECT_FALSE(file.read(-1, r, error));

  // A second record claiming 25 rows (or a vector of 30 entries) is damaged.
  for (int offset : {1, 16443}) {
    std::string damaged = whole;
    // Offset 1 is zei of the second record and 16443 is its vektor.n. read rejects both 25 and 30.
    damaged[17390 + offset] = offset == 1 ? 25 : 30;
    spit("DATEN/ANAMATRIX.DAT", damaged);
    // count only looks at the file size, so a damaged record is still counted.
    EXPECT_EQ(file.count(), 2);
    EXPECT_FALSE(file.read(1, r, error));
    EXPECT_EQ(error.utf8(), "Datei DATEN\\ANAMATRIX.DAT : Dimensionsfehler");
    EXPECT_TRUE(bytesOf(r) == std::string(sizeof r, '\0'));
    EXPECT_TRUE(file.read(0, r, error));  // the other record is fine
    EXPECT_TRUE(slurp("DATEN/ANAMATRIX.DAT") == damaged);  // reading changes nothing
  }
  // Nor is a damaged record written.
  MatrixFileRecord bad = sample(1);
  // A record claiming 21 columns is refused before anything is written.
  bad.matrix.spa = 21;
  EXPECT_FALSE(file.write(0, bad));
  EXPECT_TRUE(messages.lines.empty());  // the kernel shows nothing itself
}

TEST_F(MatrixFileTest, RecordWithoutVectorCountsTheColumns) {
  MatrixRecord m;
  m.spa = 4;
  m.zei = 3;
  const MatrixFileRecord r = fileRecordWithoutVector(m);
  // Without a vector, the count is taken from the matrix's spa, here 4, and the vector's values
  // stay zero.
  EXPECT_EQ(r.vektor.n, 4);
  EXPECT_TRUE(r.vektor.rwerte[0].isZero());
  EXPECT_EQ(r.matrix.spa, 4);
}

// ---- text import and export ----

RealMatrix twoByThree() {
  // The mix holds a fraction, a zero, a four-digit value and negatives, all exact in binary, so
  // the round trip can compare with ==.
  RealMatrix a(2, 3);
  a(0, 0) = 1;
  a(0, 1) = -2.5;
  a(0, 2) = 0;
  a(1, 0) = 1000;
  a(1, 1) = 0.125;
  a(1, 2) = -7;
  return a;
}

TEST_F(MatrixFileTest, ExportLinesPerSeparator) {
  struct Case {
    MatrixSeparator s;
    bool decimalComma;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {MatrixSeparator::Blank, false, {"1 -2.5 0", "1000 0.125 -7"}},
      {MatrixSeparator::Comma, false, {"1,-2.5,0", "1000,0.125,-7"}},
      {MatrixSeparator::Tab, false, {"1\t-2.5\t0", "1000\t0.125\t-7"}},
      {MatrixSeparator::Comma, true, {"1,-2.5,0", "1000,0.125,-7"}},  // never a decimal comma here
      {MatrixSeparator::Blank, true, {"1 -2,5 0", "1000 0,125 -7"}},
  };
  for (const Case& c : cases) {
    // A decimal comma appears with the blank separator. With the comma separator the point is
    // kept, so fields stay apart.
    setDecimalCommaOutput(c.decimalComma);
    EXPECT_EQ(matrixExportLines(twoByThree(), c.s), c.lines);
    // Whatever was written reads back.
    std::string text;
    // Lines end in CR LF, as in an exported file.
    for (const std::string& line : c.lines) text += line + "\r\n";
    const auto back = parseMatrixText(text, c.s);
    ASSERT_TRUE(back.ok()) << back.error.utf8();
    EXPECT_EQ(back.value.rows, 2);
    EXPECT_EQ(back.value.cols, 3);
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 3; ++j) EXPECT_EQ(back.value(i, j), twoByThree()(i, j));
  }
  // After exporting and parsing, the number format still accepts a comma as the decimal mark on
  // input.
  EXPECT_TRUE(numberFormat().commaAllowed);
}

TEST_F(MatrixFileTest, ImportAcceptsTheUsualLayouts) {
  struct Case {
    const char* text;
    MatrixSeparator s;
    int rows, cols;
    double last;
  };
  const Case cases[] = {
      {"1 2\n3 4\n", MatrixSeparator::Blank, 2, 2, 4},
      {"  1   2  \r\n 3 4", MatrixSeparator::Blank, 2, 2, 4},  // runs of blanks, no final line end
      {"1,5 2\n3 4,5\n\n  \n", MatrixSeparator::Blank, 2, 2, 4.5},  // decimal comma, blank lines at the end
      {"1; 2\n3; 4e-3\n", MatrixSeparator::Blank, 0, 0, 0},  // ";" is no separator: error
      {"1, 2\n3 ,-4E2\n", MatrixSeparator::Comma, 2, 2, -400},
      {"1\t2\t3\n", MatrixSeparator::Tab, 1, 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto m = parseMatrixText(c.text, c.s);
    // rows == 0 marks an input the parser must reject; the other fields are then unused.
    if (c.rows == 0) {
      EXPECT_FALSE(m.ok());
      continue;
    }
    ASSERT_TRUE(m.ok()) << m.error.utf8();
    EXPECT_EQ(m.value.rows, c.rows);
    EXPECT_EQ(m.value.cols, c.cols);
    // Checking the last cell catches a lost final line or a lost column.
    EXPECT_EQ(m.value(c.rows - 1, c.cols - 1), c.last);
  }
}

TEST_F(MatrixFileTest, ImportErrorsNameTheLine) {
  std::string twentyOne, twentyOneRows;
  // 21 numbers, 0 to 20, on one line: one more column than the parser accepts.
  for (int j = 0; j < 21; ++j) twentyOne += (j ? " " : "") + std::to_string(j);
  // 21 lines of "1 2": one row more than the parser accepts.
  for (int i = 0; i < 21; ++i) twentyOneRows += "1 2\n";
  struct Case {
    std::string text;
    MatrixSeparator s;
    std::string error;
  };
  const Case cases[] = {
      {"1 2 3\n4 5\n", MatrixSeparator::Blank, "Fehler in Zeile 2:4 5"},           // too few numbers
      {"1 2\n3 4 5\n", MatrixSeparator::Blank, "Fehler in Zeile 2:3 4 5"},         // too many
      {"7\n", MatrixSeparator::Blank, "Fehler in Zeile 1:7"},                      // one column only
      {"1 2\nx 4\n", MatrixSeparator::Blank, "Fehler in Zeile 2:x 4"},             // letters
      {"1 2\n3 4a\n", MatrixSeparator::Blank, "Fehler in Zeile 2:3 4a"},
      {"1,,2\n", MatrixSeparator::Comma, "Fehler in Zeile 1:1,,2"},                // empty field
      {"1 1e39\n", MatrixSeparator::Blank, "Fehler in Zeile 1:1 1e39"},            // beyond the stored range
      {"1 2\n\n3 4\n", MatrixSeparator::Blank, "Fehler in Zeile 2:"},              // a gap
      {"", MatrixSeparator::Blank, "Fehler in Zeile 1:"},                          // nothing
      {twentyOne + "\n", MatrixSeparator::Blank, "Fehler in Zeile 1:" + twentyOne},  // 21 columns
      {twentyOneRows, MatrixSeparator::Blank, "Fehler in Zeile 21:1 2"},           // 21 rows
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto m = parseMatrixText(c.text, c.s);
    EXPECT_FALSE(m.ok());
    // Each error gives the 1-based line number and repeats that line's text after the colon. For
    // an empty line or empty input, the text part is empty.
    EXPECT_EQ(m.error.utf8(), c.error);
  }
  // A missing file gives the open-failure text of the file messages, with the name as passed.
  const auto missing = importMatrixText("nichtda.txt", MatrixSeparator::Blank);
  EXPECT_EQ(missing.error.utf8(), "Datei nichtda.txt konnte nicht geöffnet werden!");
}

TEST_F(MatrixFileTest, TwentyByTwentyRoundTripThroughAFile) {
  // Twelve digits print these values exactly, and every line is longer
  // than 255 characters.
  numberFormat().digits = 12;
  RealMatrix a(20, 20);
  for (int i = 0; i < 20; ++i)
    for (int j = 0; j < 20; ++j) a(i, j) = -(1000 + 37 * i + j) - (2 * j + 1) / 64.0;
  for (MatrixSeparator s : {MatrixSeparator::Blank, MatrixSeparator::Comma, MatrixSeparator::Tab}) {
    // If the first export fails, the export directory is created and the export is tried once
    // more.
    ASSERT_TRUE(exportMatrixText("export/m.txt", a, s) || (std::filesystem::create_directory("export") &&
                                                           exportMatrixText("export/m.txt", a, s)));
    const std::string text = slurp("export/m.txt");
    // The first line end comes after 255 characters, so neither export nor import cuts lines at
    // that length.
    EXPECT_GT(text.find("\r\n"), 255u);
    const auto back = importMatrixText("export/m.txt", s);
    ASSERT_TRUE(back.ok()) << back.error.utf8();
    ASSERT_EQ(back.value.rows, 20);
    ASSERT_EQ(back.value.cols, 20);
    for (int i = 0; i < 20; ++i)
      for (int j = 0; j < 20; ++j) EXPECT_EQ(back.value(i, j), a(i, j)) << i << " " << j;
  }
}

TEST_F(MatrixFileTest, TracedStepsAreAppendedToTempTxt) {
  // Each call appends to export/temp.txt and ends every line with CR LF.
  ASSERT_TRUE(appendTraceLines(kTraceFile, {"Inversion reelle Matix:", "Z 1:         1"}));
  const std::string longLine(300, 'x');
  // A 300-character line is written whole, without being cut.
  ASSERT_TRUE(appendTraceLines(kTraceFile, {longLine}));
  EXPECT_EQ(slurp("export/temp.txt"), "Inversion reelle Matix:\r\nZ 1:         1\r\n" + longLine + "\r\n");
}

}  // namespace
}  // namespace zw
