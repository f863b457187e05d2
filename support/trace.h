#pragma once
// The debug trace log.  Mode 0: trace lines are shown as messages; 1: shown
// and written to "TRACE.TXT"; 2: only written.  Tracing is off after start-up.
#include "support/pstring.h"

namespace zw {

void setTracing(bool on);
bool tracing();
void setTraceMode(int mode);  // 0..2
int traceMode();

// Writes a trace line when tracing is on.  "TRACE.TXT" is created (emptied)
// at the first line of the run and flushed after every line.
void trace(const PString& text);

}  // namespace zw
