#pragma once
// Floating-point faults.  Zero divide, overflow and invalid operation are
// faults: while a command runs, the first place that shows a result, writes a
// file or asks the user (a checkpoint) stops the command with a German error
// message instead of going on with an infinity or a NaN.  The processor's
// sticky exception flags carry the fault to the checkpoint, so no trap handler
// is needed and nothing is unwound from inside a signal.
#include <stdexcept>

#include "support/pstring.h"

namespace zw {

struct FloatingPointFault : std::runtime_error {
  explicit FloatingPointFault(int flags);
  int flags;  // FE_DIVBYZERO, FE_OVERFLOW, FE_INVALID as raised
};

int faultFlags();           // the fault flags raised since the last clear
void clearFpFaults();
// Throws FloatingPointFault when a fault flag is raised and a command runs.
void checkFpFaults();
PString fpFaultText(int flags);  // "Gleitkommafehler: Division durch Null" ...

// Marks a command as running: checkpoints act only inside one.
class CommandScope {
 public:
  CommandScope();
  ~CommandScope();
  CommandScope(const CommandScope&) = delete;
  CommandScope& operator=(const CommandScope&) = delete;

 private:
  bool outer_;
};
bool commandRunning();

// Keeps flags that library code (the window toolkit) raises out of the
// command's account: restores the flags as they were on entry.
class FpShelter {
 public:
  FpShelter();
  ~FpShelter();
  FpShelter(const FpShelter&) = delete;
  FpShelter& operator=(const FpShelter&) = delete;

 private:
  int saved_;
};

}  // namespace zw
