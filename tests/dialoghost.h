#pragma once
// A host for dialog tests: it keeps every dialog form as it was shown, lets
// the test type into the controls (empty texts too, which the script driver
// cannot), runs the close test for OK and reports whether it passed.  A
// refused OK, like a dialog without a queued answer, then ends the dialog as
// "Abbruch" (the user gave up).
#include <deque>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/recording_host.h"

namespace zw::testing {

class DialogHost : public platform::RecordingHost {
 public:
  // Fills the form; it may press other buttons through the close test first.
  using Answer = std::function<void(platform::DialogForm&, const platform::DialogCheck&)>;

  DialogHost() : platform::RecordingHost(printed) {}

  // Types the texts into the input controls in their order ("0"/"1" for
  // check boxes); OK then.
  static Answer typed(std::vector<std::string> texts) {
    return [texts](platform::DialogForm& form, const platform::DialogCheck&) {
      std::size_t i = 0;
      for (auto& c : form.controls) {
        if (!c.isInput() || i >= texts.size()) continue;
        const std::string& t = texts[i++];
        if (c.kind == platform::ControlKind::CheckBox || c.kind == platform::ControlKind::RadioButton) {
          if (!t.empty()) c.checked = t == "1";  // "" leaves a check box as it is
        } else {
          c.text = t;
        }
      }
    };
  }
  static Answer pressOk() {
    return [](platform::DialogForm&, const platform::DialogCheck&) {};
  }
  // Sets the form up as `fill` does; OK then.
  static Answer with(std::function<void(platform::DialogForm&)> fill) {
    return [fill](platform::DialogForm& form, const platform::DialogCheck&) { fill(form); };
  }

  void answer(Answer a) { answers.push_back(std::move(a)); }

  int runDialog(platform::DialogForm& form, const platform::DialogCheck& check) override {
    shown.push_back(form);
    if (answers.empty() || !answers.front()) {
      if (!answers.empty()) answers.pop_front();
      return platform::kIdCancel;
    }
    Answer a = std::move(answers.front());
    answers.pop_front();
    a(form, check);
    const bool passed = check(form, platform::kIdOk);
    checks.push_back(passed);
    focus.push_back(form.focusId);
    return passed ? platform::kIdOk : platform::kIdCancel;
  }

  std::optional<std::string> fileDialog(const platform::FileDialogRequest& request) override {
    fileRequests.push_back(request);
    return RecordingHost::fileDialog(request);
  }
  bool print(const platform::PrintJob& job, const std::string& pdfFile) override {
    printJobs.push_back(job);
    return true;
  }

  std::ostringstream printed;
  std::vector<platform::FileDialogRequest> fileRequests;
  std::vector<platform::PrintJob> printJobs;
  std::deque<Answer> answers;                // an empty Answer cancels
  std::vector<platform::DialogForm> shown;   // each form as it was shown
  std::vector<bool> checks;                  // the close test's verdict per OK
  std::vector<int> focus;                    // the control in error after each OK
};

}  // namespace zw::testing
