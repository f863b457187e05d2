/*
 * Forwards each message to the host as UTF-8 text. The information, error and question boxes call
 * checkFpFaults first. The status text skips that check and lets the host process pending messages
 * only when processNow is set.
 */
#include "shell/hostsink.h"

#include "support/fpguard.h"

namespace zw::shell {

void HostMessageSink::showInformation(const PString& caption, const PString& text) {
  checkFpFaults();
  host_.informationBox(caption.utf8(), text.utf8());
}

void HostMessageSink::showError(const PString& caption, const PString& text) {
  checkFpFaults();
  host_.errorBox(caption.utf8(), text.utf8());
}

bool HostMessageSink::askYesNo(const PString& caption, const PString& text) {
  checkFpFaults();
  return host_.questionBox(caption.utf8(), text.utf8());
}

void HostMessageSink::showStatus(int panel, const PString& text, bool processNow) {
  host_.setStatusText(panel, text.utf8());
  if (processNow) host_.processMessages();
}

}  // namespace zw::shell
