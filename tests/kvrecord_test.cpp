/*
 * Tests the fixed 289-byte stored form of a KV record, its value and label rules, and the parsing
 * of the sixteen input fields, then the record file through kKvFile and the workspace commands
 * built on it. File tests compare the bytes written to kPath with records put together by hand, so
 * any change to the layout, the name encoding or the padding shows up as a byte mismatch. Damaged,
 * short or missing files and failed writes are checked to leave both the buffer and the file
 * untouched.
 */
#include "discrete/kvrecord.h"
#include "discrete/kvworkspace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/tempdir.h"

namespace zw {
namespace {

// Relative to the working directory; the expected messages spell the same path with a backslash.
const std::string kPath = "DATEN/kv-vekt.dat";

// Starts from a default record; values go through uint8_t, so test values such as 255 are stored
// as given.
KvRecord recordWith(std::initializer_list<std::pair<int, int>> values, const char* name) {
  KvRecord r;
  for (auto [n, v] : values) r.values[static_cast<std::size_t>(n)] = static_cast<std::uint8_t>(v);
  r.name = PString(name);
  return r;
}

// The stored bytes written out by hand: byte 0 unused, byte 1 + n the value
// of combination n, byte 33 the name length, the name from byte 34.
std::string handBytes(std::initializer_list<std::pair<int, int>> values, const std::string& nameCp1252) {
  // 289 = 1 unused byte + 32 value bytes + 1 length byte + 255 name bytes, with the name field
  // running from 34 to 288.
  std::string b(289, '\0');
  for (auto [n, v] : values) b[static_cast<std::size_t>(1 + n)] = static_cast<char>(v);
  // The name must already be one byte per character, and its length fits in a single byte.
  b[33] = static_cast<char>(nameCp1252.size());
  b.replace(34, nameCp1252.size(), nameCp1252);
  return b;
}

TEST(KvRecordLayout, BytesAsStored) {
  // "ä" is stored as the single CP1252 byte E4, which handBytes is given directly.
  const KvRecord r = recordWith({{0, 1}, {5, 2}, {15, 1}}, "Schaltung ä");
  const std::string expected = handBytes({{0, 1}, {5, 2}, {15, 1}}, "Schaltung \xE4");
  EXPECT_EQ(kvRecordBytes(r), expected);
  // The struct itself is the stored layout.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&r), sizeof r), expected);

  // Reading the expected bytes back must give the same values, decode the name to UTF-8 and write
  // out identical bytes.
  const auto back = kvRecordFromBytes(expected);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->values, r.values);
  EXPECT_EQ(back->name.utf8(), "Schaltung ä");
  EXPECT_EQ(kvRecordBytes(*back), expected);

  // Only exactly 289 bytes make a record: 288 and 290 are both refused.
  EXPECT_FALSE(kvRecordFromBytes(expected.substr(0, 288)));
  EXPECT_FALSE(kvRecordFromBytes(expected + '\0'));
}

// Bytes the record does not interpret survive a read and write, except the tail of the name field.
TEST(KvRecordLayout, UnusedBytesAreCarried) {
  std::string bytes = handBytes({{3, 1}}, "n");
  bytes[0] = 7;     // the unused first byte
  bytes[20] = 9;    // values[19], beyond the 16 combinations
  bytes[200] = 'q'; // behind the name
  const auto r = kvRecordFromBytes(bytes);
  ASSERT_TRUE(r);
  // values[19] = 9 is not reported because only the first 16 entries are checked.
  EXPECT_FALSE(firstInvalidKvValue(*r));
  std::string expected = bytes;
  // Bytes past the stored name length are written as zeros, so the 'q' at 200 is lost.
  expected[200] = '\0';  // the name field is padded with zeros when written
  EXPECT_EQ(kvRecordBytes(*r), expected);
}

// The result is the lowest combination whose value is above 2. In the case {2, 255}, {9, 3} that
// is 2, not 9.
TEST(KvRecordLayout, InvalidValues) {
  const struct {
    std::initializer_list<std::pair<int, int>> values;
    std::optional<int> firstInvalid;
  } cases[] = {
      {{}, std::nullopt},
      {{{0, 1}, {1, 2}, {15, 2}}, std::nullopt},
      {{{4, 3}}, 4},
      {{{2, 255}, {9, 3}}, 2},
      {{{15, 17}}, 15},
      {{{16, 5}, {31, 200}}, std::nullopt},  // entries 17..32 are not used
  };
  for (const auto& c : cases) {
    KvRecord r;
    for (auto [n, v] : c.values) r.values[static_cast<std::size_t>(n)] = static_cast<std::uint8_t>(v);
    EXPECT_EQ(firstInvalidKvValue(r), c.firstInvalid);
  }
}

// Bit 3 is A: 10 = 1010 gives AbCd, with capitals for ones and lower case for zeros.
TEST(KvLabels, LettersAndDigits) {
  const struct {
    int n;
    const char* label;
    const char* digits;
  } cases[] = {{0, "abcd", "0000"}, {1, "abcD", "0001"}, {5, "aBcD", "0101"},
               {10, "AbCd", "1010"}, {8, "Abcd", "1000"}, {15, "ABCD", "1111"}};
  for (const auto& c : cases) {
    EXPECT_EQ(kvCombinationLabel(c.n).utf8(), c.label);
    EXPECT_EQ(kvCombinationDigits(c.n).utf8(), c.digits);
  }
}

// Accepted: integers 0 to 2 with an optional sign and surrounding spaces ("-0" and "00" give 0),
// and a lone lower-case "x" meaning 2. Upper-case X, a padded x, decimals, overflow and a bare
// sign are refused.
TEST(KvInputFields, Values) {
  const struct {
    const char* text;
    std::optional<std::uint8_t> value;
  } cases[] = {
      {"0", 0},      {"1", 1},        {"2", 2},        {"x", 2},         {" 1 ", 1},
      {"+2", 2},     {"-0", 0},       {"00", 0},       {"3", std::nullopt}, {"-1", std::nullopt},
      {"X", std::nullopt},  {" x", std::nullopt}, {"xx", std::nullopt}, {"", std::nullopt},
      {" ", std::nullopt},  {"1.0", std::nullopt}, {"1e0", std::nullopt}, {"1,", std::nullopt},
      {"99999999999999999999", std::nullopt}, {"+", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(kvFieldValue(c.text), c.value) << '"' << c.text << '"';
  EXPECT_EQ(kvFieldText(2).utf8(), "2");
  EXPECT_EQ(kvFieldText(0).utf8(), "0");
}

// applyKvFields returns the index of the first refused field and then changes nothing. On success
// it replaces all sixteen values, including value 7 back to 0, and keeps the name.
TEST(KvInputFields, AllOrNothing) {
  KvRecord r = recordWith({{7, 1}}, "alt");
  std::array<std::string, kKvCombinations> texts;
  texts.fill("0");
  texts[0] = "1";
  texts[3] = "x";
  texts[9] = "X";  // refused
  EXPECT_EQ(applyKvFields(texts, r), 9);
  EXPECT_EQ(r.values[0], 0);  // nothing taken over
  EXPECT_EQ(r.values[7], 1);

  texts[9] = "2";
  EXPECT_EQ(applyKvFields(texts, r), std::nullopt);
  EXPECT_EQ(r.values[0], 1);
  EXPECT_EQ(r.values[3], 2);
  EXPECT_EQ(r.values[7], 0);
  EXPECT_EQ(r.values[9], 2);
  EXPECT_EQ(r.name.utf8(), "alt");
}

class KvFileTest : public testing::TempDirTest {};

TEST_F(KvFileTest, SaveAppendReloadRoundTrip) {
  const std::vector<KvRecord> records = {recordWith({{0, 1}, {1, 1}}, "erster"),
                                         recordWith({{5, 2}, {15, 1}}, "zweiter"),
                                         recordWith({}, ""),
                                         recordWith({{2, 1}, {3, 2}, {12, 1}}, "Größe")};
  // Before any file exists the count is 0.
  EXPECT_EQ(kvRecordCount(kKvFile), 0);
  // The first save creates the folder and the file.
  for (int k = 0; k < 3; ++k) {
    const KvSaveResult s = saveKvRecord(k, records[static_cast<std::size_t>(k)], kKvFile);
    EXPECT_TRUE(s.ok) << s.message.utf8();
    EXPECT_EQ(s.record, k);
    EXPECT_EQ(s.count, k + 1);
  }
  // A number beyond the count appends.
  const KvSaveResult appended = saveKvRecord(7, records[3], kKvFile);
  EXPECT_TRUE(appended.ok);
  EXPECT_EQ(appended.record, 3);
  EXPECT_EQ(appended.count, 4);

  // The file is the records laid end to end, and "Größe" is stored as CP1252 F6 DF.
  EXPECT_EQ(slurp(kPath), handBytes({{0, 1}, {1, 1}}, "erster") + handBytes({{5, 2}, {15, 1}}, "zweiter") +
                              handBytes({}, "") + handBytes({{2, 1}, {3, 2}, {12, 1}}, "Gr\xF6\xDF" "e"));

  for (int k = 0; k < 4; ++k) {
    KvRecord r;
    const KvLoadResult l = loadKvRecord(k, r, kKvFile);
    EXPECT_TRUE(l.ok());
    EXPECT_EQ(l.record, k);
    EXPECT_TRUE(l.message.empty());
    EXPECT_EQ(kvRecordBytes(r), kvRecordBytes(records[static_cast<std::size_t>(k)]));
  }

  // Replacing a record leaves the others.
  EXPECT_TRUE(saveKvRecord(1, records[0], kKvFile).ok);
  // Record 1 starts at offset 289 and now holds a copy of record 0.
  EXPECT_EQ(slurp(kPath).substr(289, 289), handBytes({{0, 1}, {1, 1}}, "erster"));
  EXPECT_EQ(kvRecordCount(kKvFile), 4);
}

// A number at or past the count loads the last record: 2, 3, 254 and 1000 all give record 1.
TEST_F(KvFileTest, NumberBeyondTheEndLoadsTheLastRecord) {
  ASSERT_TRUE(saveKvRecord(0, recordWith({{1, 1}}, "a"), kKvFile).ok);
  ASSERT_TRUE(saveKvRecord(1, recordWith({{2, 1}}, "b"), kKvFile).ok);
  for (int number : {2, 3, 254, 1000}) {
    KvRecord r;
    const KvLoadResult l = loadKvRecord(number, r, kKvFile);
    EXPECT_TRUE(l.ok());
    EXPECT_EQ(l.record, 1);
    EXPECT_EQ(r.name.utf8(), "b");
  }
}

// Damaged or missing data never changes the buffer or the file.
TEST_F(KvFileTest, DamagedFiles) {
  std::filesystem::create_directory("DATEN");
  const std::string valid = handBytes({{0, 1}, {6, 2}}, "gut");
  // bad holds 3 at combination 5 and 4 at combination 9. Only the first is reported, as aBcD,
  // since 5 = 0101.
  std::string bad = handBytes({{0, 1}, {5, 3}, {9, 4}}, "kaputt");
  // In "value 3 through the last record", number 9 is clamped to record 1, which is then refused.
  // For the 489-byte file, the trailing 200 bytes do not count as a record, so number 1 is clamped
  // to record 0.
  const struct {
    const char* what;
    std::optional<std::string> file;  // nullopt: no file
    int number;
    KvLoadStatus status;
    int record;
    const char* message;
  } cases[] = {
      {"missing file", std::nullopt, 0, KvLoadStatus::noFile, -1,
       "Datei DATEN\\kv-vekt.dat konnte nicht geöffnet werden!"},
      {"empty file", std::string(), 0, KvLoadStatus::noRecord, -1, "Datei DATEN\\kv-vekt.dat : Falscher Index!"},
      {"short file", valid.substr(0, 100), 0, KvLoadStatus::noRecord, -1,
       "Datei DATEN\\kv-vekt.dat : Falscher Index!"},
      {"value 3", valid + bad, 1, KvLoadStatus::invalidValue, 1,
       "Datei DATEN\\kv-vekt.dat : Datensatz 1, aBcD: ungültiger Wert 3"},
      {"value 3 through the last record", valid + bad, 9, KvLoadStatus::invalidValue, 1,
       "Datei DATEN\\kv-vekt.dat : Datensatz 1, aBcD: ungültiger Wert 3"},
      {"value 255", handBytes({{15, 255}}, "x"), 0, KvLoadStatus::invalidValue, 0,
       "Datei DATEN\\kv-vekt.dat : Datensatz 0, ABCD: ungültiger Wert 255"},
      {"partial record behind a whole one", valid + bad.substr(0, 200), 1, KvLoadStatus::ok, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts without a file; spit writes the case's bytes if it has any.
    std::filesystem::remove(kPath);
    if (c.file) spit(kPath, *c.file);
    KvRecord buffer = recordWith({{3, 1}}, "Puffer");
    const std::string before = kvRecordBytes(buffer);
    const KvLoadResult l = loadKvRecord(c.number, buffer, kKvFile);
    EXPECT_EQ(l.status, c.status);
    EXPECT_EQ(l.record, c.record);
    EXPECT_EQ(l.message.utf8(), c.message);
    // A successful load leaves exactly the valid record's bytes in the buffer; any failure leaves
    // the previous buffer.
    if (c.status == KvLoadStatus::ok)
      EXPECT_EQ(kvRecordBytes(buffer), valid);
    else
      EXPECT_EQ(kvRecordBytes(buffer), before);
    if (c.file)
      EXPECT_EQ(slurp(kPath), *c.file);
    else
      EXPECT_FALSE(exists(kPath));
  }
}

// A file filled to kMaxKvRecords records reports a count of 255. Appending at 255 is refused
// without touching the file, while 254 can still be replaced.
TEST_F(KvFileTest, RecordCountLimit) {
  std::filesystem::create_directory("DATEN");
  std::string full;
  for (int k = 0; k < kMaxKvRecords; ++k) full += handBytes({{k % 16, 1}}, "r");
  spit(kPath, full);
  EXPECT_EQ(kvRecordCount(kKvFile), 255);
  const KvSaveResult s = saveKvRecord(255, recordWith({}, "zu viel"), kKvFile);
  EXPECT_FALSE(s.ok);
  EXPECT_EQ(s.message.utf8(), "Datei DATEN\\kv-vekt.dat : Falscher Index!");
  EXPECT_EQ(slurp(kPath), full);
  // The last record can still be replaced.
  EXPECT_TRUE(saveKvRecord(254, recordWith({}, "letzter"), kKvFile).ok);
  // The last record starts at offset 254 * 289.
  EXPECT_EQ(slurp(kPath).substr(254 * 289), handBytes({}, "letzter"));
}

// A plain file named DATEN blocks creating the folder. The save reports that the file could not be
// created and leaves that file as it was.
TEST_F(KvFileTest, FailedWriteKeepsTheOldFile) {
  // A file where the folder should be: nothing can be created.
  spit("DATEN", "kein Ordner");
  const KvSaveResult s = saveKvRecord(0, recordWith({{0, 1}}, "a"), kKvFile);
  EXPECT_FALSE(s.ok);
  EXPECT_EQ(s.message.utf8(), "Datei DATEN\\kv-vekt.dat konnte nicht angelegt werden!");
  EXPECT_EQ(slurp("DATEN"), "kein Ordner");
}

// The file steps of the area's commands on one workspace.
TEST_F(KvFileTest, WorkspaceCommands) {
  KvWorkspace w;
  // First start: no file, the input runs on the zero buffer.
  const KvLoadResult first = w.enter();
  EXPECT_EQ(first.status, KvLoadStatus::noFile);
  EXPECT_EQ(w.recordCount(), 0);
  EXPECT_EQ(w.currentRecord(), 0);

  // A completed input writes at the current record and creates the file.
  w.buffer() = recordWith({{0, 1}, {1, 1}}, "eins");
  EXPECT_TRUE(w.saveCurrent().ok);
  EXPECT_EQ(w.recordCount(), 1);

  // "Daten speichern" beyond the count appends and shows the new record.
  w.buffer() = recordWith({{15, 2}}, "zwei");
  // save(5) with one record stored appends as record 1 and makes it the current record.
  const KvSaveResult s = w.save(5);
  EXPECT_TRUE(s.ok);
  EXPECT_EQ(s.record, 1);
  EXPECT_EQ(w.currentRecord(), 1);
  EXPECT_EQ(w.recordCount(), 2);

  // "Daten neu" zeroes the whole buffer.
  w.clear();
  EXPECT_EQ(kvRecordBytes(w.buffer()), std::string(289, '\0'));

  // "Daten Laden".
  EXPECT_TRUE(w.load(0).ok());
  EXPECT_EQ(w.currentRecord(), 0);
  EXPECT_EQ(w.buffer().name.utf8(), "eins");
  // The page's first line begins with "DS=", the record number and the name.
  EXPECT_EQ(w.page().lines.front().front().text.utf8(), "DS=0 eins");

  // Entering again reloads the current record.
  KvWorkspace again;
  EXPECT_TRUE(again.enter().ok());
  EXPECT_EQ(again.recordCount(), 2);
  EXPECT_EQ(again.buffer().name.utf8(), "eins");

  // A damaged record is refused; buffer and current record stay.
  std::string bytes = slurp(kPath);
  // Offset 289 + 1 + 7 is combination 7 of record 1, set to the invalid value 5.
  bytes[289 + 1 + 7] = 5;
  spit(kPath, bytes);
  const KvLoadResult damaged = again.load(1);
  EXPECT_EQ(damaged.status, KvLoadStatus::invalidValue);
  EXPECT_EQ(again.currentRecord(), 0);
  EXPECT_EQ(again.buffer().name.utf8(), "eins");
  EXPECT_EQ(slurp(kPath), bytes);
}

}  // namespace
}  // namespace zw
