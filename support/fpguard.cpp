#include "support/fpguard.h"

#include <cfenv>

namespace zw {
namespace {
constexpr int kFaults = FE_DIVBYZERO | FE_OVERFLOW | FE_INVALID;
int gDepth = 0;

std::string faultWhat(int flags) { return fpFaultText(flags).utf8(); }
}  // namespace

FloatingPointFault::FloatingPointFault(int f) : std::runtime_error(faultWhat(f)), flags(f) {}

int faultFlags() { return std::fetestexcept(kFaults); }
void clearFpFaults() { std::feclearexcept(kFaults); }

void checkFpFaults() {
  if (gDepth == 0) return;
  if (const int f = faultFlags()) {
    clearFpFaults();
    throw FloatingPointFault(f);
  }
}

PString fpFaultText(int flags) {
  if (flags & FE_DIVBYZERO) return "Gleitkommafehler: Division durch Null";
  if (flags & FE_OVERFLOW) return "Gleitkommafehler: Überlauf";
  return "Gleitkommafehler: ungültige Operation";
}

CommandScope::CommandScope() : outer_(gDepth == 0) {
  if (outer_) clearFpFaults();
  ++gDepth;
}
CommandScope::~CommandScope() { --gDepth; }
bool commandRunning() { return gDepth > 0; }

FpShelter::FpShelter() : saved_(faultFlags()) {}
FpShelter::~FpShelter() {
  // Clearing reloads the whole floating-point environment, the dearest step
  // of a short evaluation; nothing to restore when no fault was raised.
  if (faultFlags() == saved_) return;
  clearFpFaults();
  if (saved_) std::feraiseexcept(saved_);
}

}  // namespace zw
