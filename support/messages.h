#pragma once
// The program's one message channel: information and error boxes, yes/no
// questions, status-line texts and file messages.  The shell installs the
// sink that shows them (a real box in the window, a printed line in the
// script driver); domain code only calls these routines.
#include "support/pstring.h"

namespace zw {

class MessageSink {
 public:
  virtual ~MessageSink() = default;
  virtual void showInformation(const PString& caption, const PString& text) = 0;
  virtual void showError(const PString& caption, const PString& text) = 0;
  virtual bool askYesNo(const PString& caption, const PString& text) = 0;
  // panel counts from 1; processNow lets the window show it during long work.
  virtual void showStatus(int panel, const PString& text, bool processNow) = 0;
};

// Without a sink (before start-up, in unit tests) messages are dropped and
// questions answer yes.
void setMessageSink(MessageSink* sink);
MessageSink* messageSink();

struct MessageSwitches {
  bool messagesOn = true;   // off: message texts go to the status line
  bool questionsOn = true;  // off: questions go to the status line and count as yes
  bool plainStyle = false;  // on: plain box with the caption "Mitteilung"
};
MessageSwitches& messageSwitches();

// Box captions are cut to this length.
inline constexpr std::size_t kCaptionCapacity = 80;

// The status panel that status texts and redirected messages use.
inline constexpr int kStatusTextPanel = 3;

void message(const PString& text);
void notice(const PString& text);
void errorMessage(const PString& caption, const PString& text);
bool question(const PString& text);
void statusText(const PString& text);
void statusTextNow(const PString& text);  // processes pending messages too

// kind 1: cannot open, 2: wrong index, 3: created, 4: cannot create.
PString fileMessage(const PString& fileName, int kind);
void fileError(const PString& fileName, int kind);  // caption "Dateifehler"

}  // namespace zw
