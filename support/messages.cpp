/*
 * Routes every information box, error, question and status text to the installed sink, and sends
 * texts to the status line when the switches turn boxes or questions off. The sink and the
 * switches are shared file-level state; without a sink nothing is shown and questions answer yes.
 */
#include "support/messages.h"

namespace zw {
namespace {
MessageSink* gSink = nullptr;
MessageSwitches gSwitches;

// Box captions hold at most 80 characters.
PStr<kCaptionCapacity> boxCaption(const PString& caption) { return PStr<kCaptionCapacity>(caption); }

PString informationCaption() {
  return gSwitches.plainStyle ? PString("Mitteilung") : PString("Information");
}
}  // namespace

void setMessageSink(MessageSink* sink) { gSink = sink; }
MessageSink* messageSink() { return gSink; }
MessageSwitches& messageSwitches() { return gSwitches; }

// Shows a box whatever messagesOn says; notice() is the form that honours that switch.
void message(const PString& text) {
  if (gSink) gSink->showInformation(informationCaption(), text);
}

void notice(const PString& text) {
  if (gSwitches.messagesOn)
    message(text);
  else
    statusText(text);
}

void errorMessage(const PString& caption, const PString& text) {
  if (!gSink) return;
  if (gSwitches.messagesOn)
    gSink->showError(PString(boxCaption(caption)), text);
  else
    statusText(text);
}

bool question(const PString& text) {
  // A switched-off question is shown as status text and counts as yes, so the command goes on.
  if (!gSwitches.questionsOn) {
    statusText(text);
    return true;
  }
  return gSink ? gSink->askYesNo("Frage", text) : true;
}

void statusText(const PString& text) {
  if (gSink) gSink->showStatus(kStatusTextPanel, " " + text, false);
}

void statusTextNow(const PString& text) {
  if (gSink) gSink->showStatus(kStatusTextPanel, " " + text, true);
}

// Any kind other than 1 to 4 gives only "Datei " and the name.
PString fileMessage(const PString& fileName, int kind) {
  switch (kind) {
    case 1: return "Datei " + fileName + " konnte nicht geöffnet werden!";
    case 2: return "Datei " + fileName + " : Falscher Index!";
    case 3: return "Datei " + fileName + " wurde angelegt!";
    case 4: return "Datei " + fileName + " konnte nicht angelegt werden!";
    default: return "Datei " + fileName;
  }
}

void fileError(const PString& fileName, int kind) {
  errorMessage("Dateifehler", fileMessage(fileName, kind));
}

}  // namespace zw
