/*
 * Tests the record files RPolDatei and CPolDatei, which store RPolSatz and CPolSatz records back
 * to back under DATEN. Writing at an index up to count replaces or appends; a read beyond the end
 * zeroes the record and reports a message; remove shifts later records down. count covers whole
 * records only, with 256-byte slots and a cap of kMaxPolyRecords. Each test runs with a DATEN
 * directory and captures messages, so it can require that nothing was reported or that exactly one
 * text was.
 */
#include "numeric/polyfile.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/messagecapture.h"
#include "tests/tempdir.h"

namespace zw {
namespace {

// Builds a record whose coefficients and zero list depend on seed, so records written at different
// indexes can be told apart by their bytes.
RPolSatz realRecord(int seed) {
  RPolSatz s;
  s.koeff.grad = 2;
  s.koeff.a[0] = seed;
  s.koeff.a[2] = 1;
  s.nullstellen.grad = 1;
  s.nullstellen.a[0] = 1;
  s.nullstellen.a[1] = -seed;
  return s;
}

// The faktor part is a plain copy of koeff; the file tests only need distinct bytes, not a
// matching factor form.
CPolSatz complexRecord(int seed) {
  CPolSatz s;
  s.koeff.grad = 1;
  s.koeff.a[0] = Komplex{static_cast<long double>(seed), 1};
  s.koeff.a[1] = kCEins;
  s.faktor = s.koeff;
  return s;
}

// Takes the raw object image, so the file can be compared with the records as they lie in memory.
template <class T>
std::string bytesOf(const T& record) {
  return std::string(reinterpret_cast<const char*>(&record), sizeof record);
}

class PolyFileTest : public testing::TempDirTest {
 protected:
  void SetUp() override {
    // The base set-up runs first, then DATEN is created relative to the working directory.
    TempDirTest::SetUp();
    std::filesystem::create_directory("DATEN");
  }
  testing::MessageCapture messages;
};

TEST_F(PolyFileTest, WritesAppendsReadsAndDeletes) {
  // Removing DATEN first shows that the first write creates the directory as well as the file.
  std::filesystem::remove("DATEN");
  RPolDatei file(kRPolFile);
  EXPECT_EQ(file.count(), 0);
  EXPECT_TRUE(file.write(0, realRecord(1)));  // creates DATEN and the file
  EXPECT_TRUE(file.write(1, realRecord(2)));
  EXPECT_TRUE(file.write(2, realRecord(3)));
  // With three records, index 3 would append, but index 4 leaves a gap and is refused.
  EXPECT_FALSE(file.write(4, realRecord(9)));  // beyond count + 1
  EXPECT_TRUE(file.write(1, realRecord(5)));   // replaces
  EXPECT_EQ(file.count(), 3);
  const RPolSatz second = realRecord(5);
  // The file must hold exactly the three record images in index order, with the replaced second
  // one in place.
  EXPECT_EQ(slurp("DATEN/RPOL2.DAT"), bytesOf(realRecord(1)) + bytesOf(second) + bytesOf(realRecord(3)));
  RPolSatz read;
  EXPECT_TRUE(file.read(2, read));
  EXPECT_EQ(bytesOf(read), bytesOf(realRecord(3)));
  // After removing index 0, the former index 1 moves to 0 and only indexes 0 and 1 remain, so
  // removing index 2 fails.
  EXPECT_TRUE(file.remove(0));
  EXPECT_FALSE(file.remove(2));
  EXPECT_EQ(file.count(), 2);
  EXPECT_TRUE(file.read(0, read));
  EXPECT_EQ(bytesOf(read), bytesOf(second));
  EXPECT_TRUE(messages.lines.empty());

  CPolDatei cfile(kCPolFile);
  EXPECT_TRUE(cfile.write(0, complexRecord(7)));
  EXPECT_EQ(slurp("DATEN/CPOL.DAT"), bytesOf(complexRecord(7)));
}

TEST_F(PolyFileTest, ReadingPastTheEndGivesZeroRecordsAndSaysSo) {
  CPolDatei file(kCPolFile);
  ASSERT_TRUE(file.write(0, complexRecord(1)));
  // The target starts filled with data, so the check below shows that the failed read wipes every
  // byte to zero.
  CPolSatz s = complexRecord(4);
  EXPECT_FALSE(file.read(1, s));
  EXPECT_EQ(bytesOf(s), std::string(sizeof s, '\0'));
  ASSERT_EQ(messages.lines.size(), 1u);
  // One message names the file with backslashes, whatever separator the test used to create it.
  EXPECT_EQ(messages.lines[0], "[Dateifehler] Datei DATEN\\CPOL.DAT : Falscher Index!");
  EXPECT_FALSE(file.read(-1, s));
}

struct DamagedFile {
  const char* name;
  std::size_t size;
  int count;
};

TEST_F(PolyFileTest, ShortLongAndGarbageFilesCountWholeRecordsOnly) {
  // Sizes 100, 300 and 785 give 0, 1 and 3 whole 256-byte records; the trailing partial bytes are
  // ignored.
  const DamagedFile cases[] = {{"short", 100, 0}, {"one and a bit", 300, 1}, {"garbage", 256 * 3 + 17, 3}};
  for (const DamagedFile& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bytes(c.size, '\0');
    // The pattern i * 37 + 11 fills the records with arbitrary bytes. Reading them must still give
    // grad values no larger than kMaxPolyDegree.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 37 + 11);
    spit("DATEN/RPOL2.DAT", bytes);
    RPolDatei file(kRPolFile);
    EXPECT_EQ(file.count(), c.count);
    RPolSatz s;
    for (int i = 0; i < c.count; ++i) {
      EXPECT_TRUE(file.read(i, s));
      EXPECT_LE(s.koeff.grad, kMaxPolyDegree);
      EXPECT_LE(s.nullstellen.grad, kMaxPolyDegree);
    }
    EXPECT_FALSE(file.read(c.count, s));
    EXPECT_FALSE(file.write(c.count + 1, realRecord(1)));
    EXPECT_EQ(slurp("DATEN/RPOL2.DAT"), bytes);  // refused operations leave it alone
  }
}

TEST_F(PolyFileTest, AtMost255RecordsAreAddressed) {
  // 256 slots of 256 bytes are counted as kMaxPolyRecords. Index 255 cannot be written, while
  // index 254 can still be replaced.
  std::string bytes(256 * 256, '\0');
  spit("DATEN/RPOL2.DAT", bytes);
  RPolDatei file(kRPolFile);
  EXPECT_EQ(file.count(), kMaxPolyRecords);
  EXPECT_FALSE(file.write(255, realRecord(1)));
  EXPECT_TRUE(file.write(254, realRecord(1)));
}

}  // namespace
}  // namespace zw
