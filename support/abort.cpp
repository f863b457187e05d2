/*
 * Keeps one process-wide abort flag and one check; runAbortCheck answers false until a check is
 * installed.
 */
#include "support/abort.h"

#include <utility>

namespace zw {
namespace {
bool gAbort = false;
AbortCheck gCheck;
}  // namespace

bool& abortFlag() { return gAbort; }

void setAbortCheck(AbortCheck check) { gCheck = std::move(check); }

bool runAbortCheck() { return gCheck ? gCheck() : false; }

}  // namespace zw
