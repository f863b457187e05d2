/*
 * Writes narration lines into a protocol file of fixed 256-byte records, each line appended at the
 * file's current end. Text first gathers in one pending line. A flush writes it as a record,
 * updates the shared ProtocolState, calls the repaint hook and, when due, runs the abort check.
 * All of this lives in file-scope globals shared by every function here. Narration goes out only
 * after setProtocolActive or openProtocol has opened the file, though protocolWriteRecord opens
 * the file itself.
 */
#include "support/protocol.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "support/abort.h"
#include "support/files.h"
#include "support/messages.h"

namespace zw {
namespace {

ProtocolSwitches gSwitches;
ProtocolState gState;
std::function<void()> gRepaint;
std::FILE* gFile = nullptr;
PString gPending;
std::uint16_t gSteps = 0;

// Whole records in the open file, or -1 when it cannot be measured.
int recordsInFile(std::FILE* f) {
  if (!f || std::fseek(f, 0, SEEK_END) != 0) return -1;
  const long size = std::ftell(f);
  // A partial record at the end is not counted: 1000 bytes give 3 records, so the next write at
  // record 3 (offset 768) overwrites that tail.
  return size < 0 ? -1 : static_cast<int>(size / kProtocolRecordSize);
}

// toField writes exactly 256 bytes, the record size, so each record starts at k * 256. The flush
// lets the file's size include the record at once.
bool writeRecordAt(int k, const PString& text) {
  std::array<std::uint8_t, kProtocolRecordSize> record;
  text.toField(record.data());
  return std::fseek(gFile, static_cast<long>(k) * kProtocolRecordSize, SEEK_SET) == 0 &&
         std::fwrite(record.data(), 1, record.size(), gFile) == record.size() &&
         std::fflush(gFile) == 0;
}

void closeFile() {
  if (gFile) std::fclose(gFile);
  gFile = nullptr;
  gState.fileOpen = false;
}

// Continues an existing protocol or creates a new one.
bool ensureFileOpen() {
  if (gFile) return true;
  // "r+b" keeps earlier lines. "w+b" is the fallback that creates the file.
  if (fileExists(kProtocolFileName)) gFile = std::fopen(kProtocolFileName, "r+b");
  if (!gFile) gFile = std::fopen(kProtocolFileName, "w+b");
  gState.fileOpen = gFile != nullptr;
  return gState.fileOpen;
}

// Written into the pending line's place: the protocol is done for this run.
const char* const kClosedLine = "   Protokoll geschlossen!";

// Pads on the left only; a longer number is kept whole: (7, 2) gives " 7", (123, 2) gives "123".
std::string rightAligned(int value, int width) {
  std::string s = std::to_string(value);
  if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<std::size_t>(width) - s.size(), ' ');
  return s;
}

}  // namespace

ProtocolSwitches& protocolSwitches() { return gSwitches; }
const ProtocolState& protocolState() { return gState; }
void acknowledgeProtocolChange() { gState.changed = false; }
void setProtocolRepaintHook(std::function<void()> repaint) { gRepaint = std::move(repaint); }

bool openProtocol() {
  closeFile();
  gPending.clear();
  // "w+b" empties any earlier protocol, which is why the counters below restart at 0.
  gFile = std::fopen(kProtocolFileName, "w+b");
  if (!gFile) {
    notice("Protofile konnte nicht angelegt werden");
    return false;
  }
  gState.fileOpen = true;
  gState.lineCount = gState.shownLines = gState.lastCheckLine = 0;
  return true;
}

bool setProtocolActive(bool on) {
  // Only a switch from inactive to active opens a new file; an already active protocol keeps its
  // file. If creating the file fails, the protocol stays inactive.
  if (on && !gState.active) on = openProtocol();
  gState.active = on;
  return on;
}

bool protocolActive() { return gState.active; }

void closeProtocol() {
  closeFile();
  gPending.clear();
  gState.active = false;
}

int protocolFileLines() {
  if (gFile) return recordsInFile(gFile);
  const long long size = fileSize(kProtocolFileName);
  return size < 0 ? -1 : static_cast<int>(size / kProtocolRecordSize);
}

bool truncateProtocol(int lines) {
  if (lines < 0) return false;
  const bool wasOpen = gFile != nullptr;
  closeFile();  // a file cannot be cut while it is open everywhere
  std::error_code ec;
  std::filesystem::resize_file(kProtocolFileName,
                               static_cast<std::uintmax_t>(lines) * kProtocolRecordSize, ec);
  // Reopening continues the shortened file, because ensureFileOpen opens an existing file with
  // "r+b".
  if (wasOpen) ensureFileOpen();
  // The counters are clamped even when resizing fails: cutting to 10 lines with 15 shown leaves
  // shownLines at 10.
  if (!ec) gState.lineCount = lines;
  if (gState.shownLines > lines) gState.shownLines = lines;
  if (gState.lastCheckLine > lines) gState.lastCheckLine = lines;
  return !ec;
}

bool readProtocolLine(int k, PString& line) {
  line.clear();
  if (k < 0) return false;
  // With no open protocol the file is opened read-only just for this read and closed again below.
  std::FILE* f = gFile ? gFile : std::fopen(kProtocolFileName, "rb");
  if (!f) return false;
  std::array<std::uint8_t, kProtocolRecordSize> record;
  const bool ok = std::fseek(f, static_cast<long>(k) * kProtocolRecordSize, SEEK_SET) == 0 &&
                  std::fread(record.data(), 1, record.size(), f) == record.size();
  if (f != gFile) std::fclose(f);
  if (ok) line = PString::fromField(record.data());
  return ok;
}

void protocolAppend(const PString& text, bool refresh) {
  for (char c : text.view()) {
    // The width is checked before each character is added, so no line exceeds 140 characters: 300
    // characters give two lines of 140 and leave 20 pending.
    if (gPending.size() >= static_cast<std::size_t>(kProtocolWrapWidth)) protocolFlush(refresh);
    gPending += c;
  }
}

void protocolFlush(bool refresh) {
  if (gPending.empty()) return;
  // Clearing before writing matters because protocolSection below re-enters this function; the
  // nested call then sees only its own text. With no open file, count is -1 and the line is lost.
  const PString line = gPending;
  gPending.clear();  // the pending line never outlives a flush
  int count = recordsInFile(gFile);
  if (count < 0) return;

  bool stop = false;
  if (count < kProtocolLineLimit) {
    if (writeRecordAt(count, line)) ++count;
    // lineCount follows the file even when this write failed.
    gState.lineCount = count;
    if (refresh) {
      if (count > gState.shownLines) {
        gState.changed = true;
        gState.shownLines = count;
        if (gRepaint) gRepaint();
      }
      // Once stopping, the check is not put again for the lines that follow.
      const bool due = gSwitches.checkEveryLine ||
                       (gSwitches.checkEvery20Lines && count - gState.lastCheckLine > 20);
      if (due && !abortFlag()) {
        stop = runAbortCheck();
        gState.lastCheckLine = count;
      }
    }
  }
  if (count == kProtocolLineLimit && !stop && !abortFlag()) {
    stop = runAbortCheck();
    if (!stop && writeRecordAt(count, kClosedLine)) gState.lineCount = count + 1;
  }
  if (stop) {
    // Setting the flag first keeps the nested flush from running another check.
    abortFlag() = true;
    protocolSection("Berechnung abgebrochen!");
  }
}

const PString& protocolPending() { return gPending; }

void protocolWriteLine(const PString& text) {
  protocolAppend(text, gSwitches.refresh);
  protocolFlush(gSwitches.refresh);
}

// Skips the pending line, the line limit, the repaint and the abort checks.
bool protocolWriteRecord(const PString& text) {
  if (!ensureFileOpen()) return false;
  const int count = recordsInFile(gFile);
  if (count < 0 || !writeRecordAt(count, text)) return false;
  gState.lineCount = count + 1;
  return true;
}

void protocolWriteRecordOrNotice(const PString& text) {
  if (!protocolWriteRecord(text)) notice("Protofile not open:" + text);
}

void protocolTraceLine(const PString& text) {
  protocolWriteRecord(text);
  // After a successful write, lineCount is the 1-based number of the record just written.
  notice(PString(std::to_string(gState.lineCount)) + "  " + text);
}

void protocolSection(const PString& text) {
  if (gState.active) protocolWriteLine("   " + text);
}

void countStep() {
  if (gSteps < UINT16_MAX) ++gSteps;  // stays at the top rather than wrapping to 0
  // From step 1000 on, every call runs the check until the abort flag is set.
  if (!abortFlag() && gSteps >= kStepLimit && runAbortCheck()) abortFlag() = true;
}

int stepCounter() { return gSteps; }
void resetStepCounter() { gSteps = 0; }

void narrationStep(const PString& text) {
  countStep();
  // Step 7 gives "# 7 text" and step 1234 gives "#1234 text".
  if (gState.active) protocolWriteLine("#" + PString(rightAligned(gSteps, 2)) + " " + text);
}

void narrationRemark(const PString& text) {
  if (gState.active) protocolWriteLine("#   " + text);
}

void narrationRemarkBuffered(const PString& text) {
  // The text stays pending, so the next written line continues it on the same line.
  if (gState.active) protocolAppend("#   " + text, gSwitches.refresh);
}

void formulaLine(const PString& prefix, const FormulaText& formula) {
  if (gState.active && formula) protocolWriteLine(prefix + " " + formula());
}

PString titledStep(const PString& text, const PString& comment, const FormulaText& formula) {
  // The formula is evaluated even when the protocol is inactive, because the caller gets its text
  // back.
  PString result = formula ? formula() : PString();
  if (gState.active && !gSwitches.refresh) {
    protocolWriteLine("#" + text);
    if (!comment.empty()) protocolWriteLine(comment);
  }
  return result;
}

}  // namespace zw
