#pragma once
// The calculation protocol: the symbolic commands narrate their work as text
// lines into "TEMP.PRT", which the main window shows.  The file holds fixed
// records of 256 bytes, one length-prefixed line each (record 0 is the first
// line), so its size gives the line count and any line can be read directly.
// Text is collected in a pending line that wraps at 140 characters; the
// protocol takes at most 2000 lines and then one closing line.
#include <cstdint>
#include <functional>

#include "support/pstring.h"

namespace zw {

inline constexpr const char* kProtocolFileName = "TEMP.PRT";
inline constexpr int kProtocolRecordSize = 256;
inline constexpr int kProtocolWrapWidth = 140;
inline constexpr int kProtocolLineLimit = 2000;
inline constexpr int kStepLimit = 1000;  // from this step on every step runs the abort check

struct ProtocolSwitches {
  // The refresh flag: each written line also updates the main window and may
  // run the abort check.  The equation-solving commands set it for their
  // duration; it is their equation mode.
  bool refresh = false;
  bool checkEvery20Lines = false;  // abort check after 20 further lines
  bool checkEveryLine = false;     // abort check after every line
};
ProtocolSwitches& protocolSwitches();

struct ProtocolState {
  bool active = false;    // narration is written only while set
  bool fileOpen = false;
  int lineCount = 0;      // records in the file as last counted
  int shownLines = 0;     // lines the main window has taken over
  int lastCheckLine = 0;  // line count at the last abort check
  bool changed = false;   // new lines for the main window
};
const ProtocolState& protocolState();
void acknowledgeProtocolChange();  // the main window has shown the new lines

// Asks the main window to repaint (installed by the shell).
void setProtocolRepaintHook(std::function<void()> repaint);

// --- the file ---------------------------------------------------------------
// Creates an empty "TEMP.PRT" (closing an open one); on failure the notice
// "Protofile konnte nicht angelegt werden" and false.
bool openProtocol();
// Switching on while inactive starts a new, empty protocol.  Returns the
// resulting state (false when the file could not be created).
bool setProtocolActive(bool on);
bool protocolActive();
// Closes the file and drops a pending line.  The protocol is inactive
// afterwards, so the next activation starts a new one instead of narrating
// into a closed file.
void closeProtocol();

// Lines in "TEMP.PRT" from its size (-1 when there is no file).  Remembered
// before an attempt that may be undone with truncateProtocol.
int protocolFileLines();
// Cuts the protocol back to its first `lines` lines.
bool truncateProtocol(int lines);
// Line k (from 0) of "TEMP.PRT", whether or not the protocol is open.
bool readProtocolLine(int k, PString& line);

// --- lines -----------------------------------------------------------------
// Adds to the pending line; a full pending line (140 characters) is written
// out with `refresh` before the next character is added.
void protocolAppend(const PString& text, bool refresh);
// Writes the pending line if it is not empty, observing the line limit.
void protocolFlush(bool refresh);
const PString& protocolPending();
// protocolAppend, then protocolFlush with the current refresh flag.
void protocolWriteLine(const PString& text);
// Writes the text as the next record, bypassing the pending line; opens the
// file if needed (an existing "TEMP.PRT" is continued).
bool protocolWriteRecord(const PString& text);
// The same; on failure the notice "Protofile not open:" + text.
void protocolWriteRecordOrNotice(const PString& text);
// Writes the record, then shows line count + two blanks + text as a notice.
void protocolTraceLine(const PString& text);
// "   " + text as a line, when the protocol is active.
void protocolSection(const PString& text);

// --- step counter ----------------------------------------------------------
// Counts a narrated step; from step 1000 on every step runs the abort check,
// and a "stop" sets the abort flag.
void countStep();
int stepCounter();
void resetStepCounter();

// --- narration -------------------------------------------------------------
// The formula text of the argument a narration line shows; the formula
// printer supplies it.  Called only when the text is needed.
using FormulaText = std::function<PString()>;

// Counts a step; when active writes "#" + step (2 columns) + " " + text.
void narrationStep(const PString& text);
// When active writes "#   " + text.
void narrationRemark(const PString& text);
// When active only appends "#   " + text to the pending line.
void narrationRemarkBuffered(const PString& text);
// When active writes prefix + " " + formula text.  The caller skips it when
// the term store is empty.
void formulaLine(const PString& prefix, const FormulaText& formula);
// Returns the formula text; when active writes "#" + text and a non-empty
// comment as a second line.  In equation mode (refresh flag) it writes
// nothing: the solving commands print the whole equation themselves.
PString titledStep(const PString& text, const PString& comment, const FormulaText& formula);

}  // namespace zw
