#include "shell/dialoghelp.h"

#include <algorithm>

#include "shell/stddialogs.h"

namespace zw::shell {

namespace {

constexpr int kOverviewWidth = 60;  // grid units of the text box

// Lines and the longest line of a text, in characters.
std::pair<int, int> textExtent(const std::string& text) {
  int lines = 1, longest = 0, column = 0;
  for (unsigned char c : text) {
    if (c == '\n') {
      ++lines;
      column = 0;
    } else if ((c & 0xC0) != 0x80) {  // UTF-8: count characters, not bytes
      longest = std::max(longest, ++column);
    }
  }
  return {lines, longest};
}

}  // namespace

Thilfetextdlg::Thilfetextdlg(platform::Host& host, const PString& caption, const std::string& text,
                             const platform::Font& font)
    : Tqxdialog(DialogOwner(host, &font_)), font_(font) {  // font_ is first read in setup()
  setTranslation(false);
  const auto [lines, longest] = textExtent(text);
  // Room for the scroll bars beside and below the text.
  const int width = std::clamp(longest + 4, 30, kMaxColumns);
  const int height = 2 * std::clamp(lines + 1, 3, kMaxRows);  // half lines
  setEntry(1, 1, kTextId, entryCount() + 1, 0, {}, height, width, platform::ControlKind::RichEdit);
  const int row = 1 + height + 1;
  okButton((width + 2) / 2, row);
  setDialogSize(width + 2, row + 3);
  setTitle(caption);
  setup();
  // The text is longer than a record holds: it goes straight into the control.
  if (platform::DialogControl* box = control(kTextId)) {
    box->text = text;
    box->readOnly = true;
  }
}

// Help on the help display would only describe its one text box.
void Thilfetextdlg::contextPopup() {}

void showHelpText(platform::Host& host, const PString& caption, const std::string& text,
                  const platform::Font& font) {
  Thilfetextdlg dlg(host, caption, text, font);
  dlg.execute();
}

const OverviewText& overviewText() {
  static const OverviewText overview = [] {
    OverviewText o;
    const auto heading = [&o](const char* line) {
      o.lines.emplace_back(line);
      o.emphasis.push_back(true);
    };
    const auto line = [&o](const char* text) {
      o.lines.emplace_back(text);
      o.emphasis.push_back(false);
    };
    heading("Bereiche des Startmenüs");
    line("Algebra: reelle und komplexe Matrizen bis 20 × 20, Gleichungssysteme, Eigenwerte");
    line("Analysis: Polynome mit Nullstellen, rationale Funktionen, Grafiken, Fourier");
    line("KV-Diagramme: Wahrheitstafeln, KV-Diagramme, zusammengefasste Terme");
    line("Statistik: Binomial-, Bernoulli- und Normalverteilung, Datenreihen, Chi-Quadrat");
    line("Formeln: trigonometrische und hyperbolische Formeln, Integralformeln");
    line("Einstellungen, Darstellung, Hilfe: Schriften, Zahlendarstellung, Textdateien");
    line("");
    heading("Bedienung");
    line("\"Zurück\" führt zur vorigen Menüleiste; ein Klick wählt eine Zeile einer Liste.");
    line("Eingabetaste: im Dialog zum nächsten Feld; Escape: Dialog abbrechen");
    line("Escape hält auch eine lange Berechnung an.");
    line("F1 im Dialog: diese Übersicht; rechte Maustaste im Dialog: Dialoghilfe");
    return o;
  }();
  return overview;
}

void showOverview(const DialogOwner& owner) {
  const OverviewText& o = overviewText();
  showTextBox(owner, "Übersicht", o.lines, kOverviewWidth, o.emphasis);
}

}  // namespace zw::shell
