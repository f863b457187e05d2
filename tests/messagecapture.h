#pragma once
// A message sink for tests: keeps every box, question and status text, and
// answers questions from a queue (yes when it is empty).
#include <deque>
#include <string>
#include <vector>

#include "support/messages.h"

namespace zw::testing {

class MessageCapture : public MessageSink {
 public:
  MessageCapture() { setMessageSink(this); }
  ~MessageCapture() override { setMessageSink(nullptr); }

  void showInformation(const PString& caption, const PString& text) override {
    lines.push_back("[" + caption.utf8() + "] " + text.utf8());
  }
  void showError(const PString& caption, const PString& text) override {
    lines.push_back("[" + caption.utf8() + "] " + text.utf8());
  }
  bool askYesNo(const PString& caption, const PString& text) override {
    lines.push_back("[" + caption.utf8() + "?] " + text.utf8());
    if (answers.empty()) return true;
    const bool a = answers.front();
    answers.pop_front();
    return a;
  }
  void showStatus(int panel, const PString& text, bool) override {
    lines.push_back("[Status " + std::to_string(panel) + "] " + text.utf8());
  }

  std::vector<std::string> lines;
  std::deque<bool> answers;
};

}  // namespace zw::testing
