#pragma once
// Shows the program's messages through the host: boxes, questions and the
// status bar.  Showing something is a checkpoint for floating-point faults.
#include "platform/host.h"
#include "support/messages.h"

namespace zw::shell {

class HostMessageSink : public MessageSink {
 public:
  explicit HostMessageSink(platform::Host& host) : host_(host) {}
  void showInformation(const PString& caption, const PString& text) override;
  void showError(const PString& caption, const PString& text) override;
  bool askYesNo(const PString& caption, const PString& text) override;
  void showStatus(int panel, const PString& text, bool processNow) override;

 private:
  platform::Host& host_;
};

}  // namespace zw::shell
