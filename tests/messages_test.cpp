// The message channel: switches, captions, file messages and the trace log.
#include <gtest/gtest.h>

#include "messagecapture.h"
#include "support/messages.h"
#include "support/trace.h"
#include "tempdir.h"

namespace zw {
namespace {

class MessagesTest : public zw::testing::TempDirTest {
 protected:
  // Restores the default message switches and turns tracing off before the temporary directory
  // goes. capture stays registered as sink until the fixture is destroyed.
  void TearDown() override {
    messageSwitches() = {};
    setTracing(false);
    zw::testing::TempDirTest::TearDown();
  }
  zw::testing::MessageCapture capture;
};

TEST_F(MessagesTest, SwitchedOffMessagesAndQuestionsGoToTheStatusLine) {
  // With plainStyle on and boxes and questions still enabled, every call still shows a box or
  // asks.
  messageSwitches().plainStyle = true;
  notice("Hinweis");
  errorMessage("Fehler", "kaputt");
  EXPECT_TRUE(question("Weiter?"));
  messageSwitches().messagesOn = false;
  messageSwitches().questionsOn = false;
  notice("still");
  errorMessage("Fehler", "leise");
  capture.answers.push_back(false);
  // With questions off, the text goes to status panel 3 and question returns true, so the queued
  // false stays unused.
  EXPECT_TRUE(question("Abbrechen?"));  // not asked: counts as yes
  message("immer");                      // a message always shows its box
  // Status texts start with a blank, which gives the two spaces after the panel tag.
  EXPECT_EQ(capture.lines, (std::vector<std::string>{
                               "[Mitteilung] Hinweis", "[Fehler] kaputt", "[Frage?] Weiter?",
                               "[Status 3]  still", "[Status 3]  leise", "[Status 3]  Abbrechen?",
                               "[Mitteilung] immer"}));
}

TEST_F(MessagesTest, FileMessagesOfEveryKind) {
  const PString name("DATEN\\RPOL2.DAT");
  EXPECT_EQ(fileMessage(name, 1).utf8(), "Datei DATEN\\RPOL2.DAT konnte nicht geöffnet werden!");
  EXPECT_EQ(fileMessage(name, 2).utf8(), "Datei DATEN\\RPOL2.DAT : Falscher Index!");
  EXPECT_EQ(fileMessage(name, 3).utf8(), "Datei DATEN\\RPOL2.DAT wurde angelegt!");
  EXPECT_EQ(fileMessage(name, 4).utf8(), "Datei DATEN\\RPOL2.DAT konnte nicht angelegt werden!");
  // fileError shows the kind 4 text under the caption Dateifehler.
  fileError(name, 4);
  EXPECT_EQ(capture.lines.back(), "[Dateifehler] Datei DATEN\\RPOL2.DAT konnte nicht angelegt werden!");
}

TEST_F(MessagesTest, TraceModesDecideBetweenBoxAndFile) {
  trace("aus");  // tracing off: nowhere
  EXPECT_FALSE(exists("TRACE.TXT"));
  setTracing(true);
  // Mode 0 shows a box only, mode 2 writes only to TRACE.TXT, and mode 1 does both. File lines end
  // in CR LF.
  setTraceMode(0);
  trace("nur Box");
  EXPECT_FALSE(exists("TRACE.TXT"));
  setTraceMode(2);
  trace("nur Datei");
  setTraceMode(1);
  trace("beides");
  EXPECT_EQ(slurp("TRACE.TXT"), "nur Datei\r\nbeides\r\n");
  ASSERT_EQ(capture.lines.size(), 2u);
  EXPECT_NE(capture.lines[0].find("nur Box"), std::string::npos);
  EXPECT_NE(capture.lines[1].find("beides"), std::string::npos);
}

}  // namespace
}  // namespace zw
