#pragma once
// Stopping a running calculation.  The engine's long loops and the protocol
// test the abort flag; the abort check is the question put to the user ("stop
// now?") at the points where the protocol and the step counter allow it.
// The shell installs the check; without one nothing ever asks to stop.
#include <functional>

namespace zw {

// Set when the user asked to stop; cleared when the engine is reset.
bool& abortFlag();

// True when the user wants the running calculation stopped.
using AbortCheck = std::function<bool()>;
void setAbortCheck(AbortCheck check);  // an empty function restores "never"
bool runAbortCheck();

}  // namespace zw
