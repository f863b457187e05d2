/*
 * Holds the trace switch, mode and log file as file-level state; trace shows each line, logs it,
 * or both by mode, opening the file at first use and retrying while that fails.
 */
#include "support/trace.h"

#include <cstdio>

#include "support/messages.h"

namespace zw {
namespace {
bool gOn = false;
int gMode = 2;
std::FILE* gFile = nullptr;
}  // namespace

void setTracing(bool on) { gOn = on; }
bool tracing() { return gOn; }
// Out-of-range modes clamp: -3 gives 0, 5 gives 2.
void setTraceMode(int mode) { gMode = mode < 0 ? 0 : (mode > 2 ? 2 : mode); }
int traceMode() { return gMode; }

void trace(const PString& text) {
  if (!gOn) return;
  if (gMode < 2) message(text);
  if (gMode > 0) {
    if (!gFile) gFile = std::fopen("TRACE.TXT", "wb");
    if (!gFile) return;
    std::fwrite(text.view().data(), 1, text.size(), gFile);
    std::fputs("\r\n", gFile);
    std::fflush(gFile);
  }
}

}  // namespace zw
