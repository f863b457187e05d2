#pragma once
// The two polynomial areas of "Analysis": "reelle Polynome" (mode 35, menu
// 113, list mode 62 / menu 148, file "DATEN\RPOL2.DAT") and "komplexe
// Polynome" (mode 77, menu 140, list mode 82 / menu 154, file
// "DATEN\CPOL.DAT").  Each keeps one current polynomial; every change or
// load recomputes its zeros, the zeros of its derivative (extrema) and, for
// real polynomials, of its second derivative (inflection points), with the
// root-finder settings of "ANALYPAR2.DAT".
#include <array>
#include <cstdint>
#include <functional>

#include "numeric/chartview.h"
#include "numeric/polyfile.h"
#include "numeric/polynom.h"
#include "numeric/rootfinder.h"
#include "numeric/polypage.h"
#include "shell/area.h"
#include "shell/commands.h"
#include "shell/recordlist.h"
#include "shell/taw.h"
#include "support/fpguard.h"
#include "support/messages.h"
#include "support/numtext.h"

namespace zw {

// Every value a page shows is held in the stored format, so that what is
// shown is what a record would hold (a value beyond it stops the command).
struct RealPolyWorkspace {
  RPol p;                      // the coefficients
  RPol abl1, abl2;             // first and second derivative
  Faktorisiert fakt, fakt1, fakt2;
  RNullstellen nullstellen, extrema, wendepunkte;  // real zeros of p, p', p''
  // p there, entries 1..grad; in no record, so held extended: the value at
  // an extremum of a polynomial with a large zero may lie beyond the stored
  // range, and is shown rather than stopping the command.
  std::array<long double, kPolyCoefficients> extremaY{}, wendepunkteY{};
  bool hasValue = false;       // "Funktionswert" was computed
  long double x = 0;
  real6 value;
};

struct ComplexPolyWorkspace {
  CPol p;
  CPol abl1;
  Faktorisiert fakt, fakt1;
  std::array<Komplex, kPolyCoefficients> extremaP{};  // p at the zeros of p', entries 1..grad
  bool hasValue = false;
  Komplex z{}, value{};
};

// Recomputes the zeros, extrema and inflection points of the polynomial of
// a workspace.  A value beyond the stored range raises the overflow flag:
// the areas compute into a copy and adopt it only after their
// floating-point checkpoint.
void updateRealPolynomial(RealPolyWorkspace& w);
void updateComplexPolynomial(ComplexPolyWorkspace& w);

// What both areas do alike: one current polynomial, computed aside and
// adopted only after the floating-point checkpoint (a command that stops
// there leaves the current polynomial as it was); the first visit shows the
// first stored polynomial; the record list of the file.
template <class Workspace, class Record>
class PolynomialArea : public shell::Area {
 public:
  const Workspace& workspace() const { return current_; }

  // The command that enters the area, its page (scrolled), the record list
  // and "Funktionswert" on the page; then the area's own entry commands.
  void registerWith(shell::AreaRegistrar& r) final {
    shell::Registry& reg = r.registry();
    reg.addCommand(place_.enterCommand, [this](shell::TAW& w) { enter(w); });
    reg.addPainter(place_.mode, [this](shell::TAW& w, shell::PageWriter& p) { paint(w, p); },
                   shell::PageFlow::Scrolled);
    list_.registerWith(r);
    reg.addCommand(cmd::Funktionswert, place_.mode, [this](shell::TAW& w) { functionValue(w); });
    registerEntries(r);
  }

 protected:
  using Poly = decltype(Workspace{}.p);

  struct Place {
    std::uint16_t enterCommand;
    std::int16_t mode, menu;
    const char* title;
  };

  PolynomialArea(const Place& place, const shell::RecordListSetup& setup,
                 typename shell::RecordList<Record>::Hooks hooks)
      : place_(place), list_(setup, std::move(hooks)) {}

  // Trims the top coefficients and recomputes.
  virtual void recompute(Workspace& w) const = 0;
  virtual void paint(shell::TAW& w, shell::PageWriter& page) = 0;
  virtual void functionValue(shell::TAW& w) = 0;
  virtual void registerEntries(shell::AreaRegistrar& r) = 0;

  void adopt(const Poly& p) {
    checkFpFaults();  // a polynomial that did not fit is not searched at all
    Workspace next = current_;
    next.p = p;
    recompute(next);
    checkFpFaults();
    current_ = next;
    touched_ = true;
  }
  // A polynomial entered or made here: not from the file any more.
  void adoptNew(const Poly& p) {
    adopt(p);
    list_.forgetCurrent();
  }
  void enter(shell::TAW& w) {
    if (!touched_ && !(list_.count() > 0 && list_.loadFirst())) adoptNew(Poly{});
    w.enterArea(place_.mode, place_.menu, place_.title);
  }
  // "Polynom Nr 2   Grad 3   (DATEN\RPOL2.DAT: 4 Polynome)"
  PString heading() const {
    return list_.currentName() + "   Grad " + intToStr(current_.p.grad) + "   (" + list_.fileSummary() + ")";
  }
  // Stores a computed value for the page's last line, repaints, and shows it
  // in the status bar too (the page shows it at its end, maybe below the window).
  template <class Point, class Value>
  void showValue(shell::TAW& w, const Point& at, const Value& value, Point Workspace::*atField,
                 Value Workspace::*valueField, const std::function<PString(const Workspace&)>& line) {
    checkFpFaults();  // a value beyond the stored range is not shown
    current_.*atField = at;
    current_.*valueField = value;
    current_.hasValue = true;
    w.repaint();
    statusText(line(current_));
  }

  Place place_;
  Workspace current_;
  bool touched_ = false;  // entered, changed or loaded during this run
  shell::RecordList<Record> list_;
};

class RealPolynomials final : public PolynomialArea<RealPolyWorkspace, RPolSatz> {
 public:
  explicit RealPolynomials(ChartView& charts);

 private:
  void registerEntries(shell::AreaRegistrar& r) override;
  void recompute(RealPolyWorkspace& w) const override;
  void paint(shell::TAW& w, shell::PageWriter& page) override;
  void functionValue(shell::TAW& w) override;
  void create(shell::TAW& w);           // "Neu"
  void enterProduct(shell::TAW& w);     // the product form alone
  void edit(shell::TAW& w);             // "Ändern"
  void createOfDegree(shell::TAW& w);   // the degree, then the coefficients
  bool askDegree(shell::TAW& w, const PString& caption, int& degree);
  bool enterSumForm(shell::TAW& w, int degree);
  void graph(shell::TAW& w);            // "Grafik"

  ChartView& charts_;
};

class ComplexPolynomials final : public PolynomialArea<ComplexPolyWorkspace, CPolSatz> {
 public:
  explicit ComplexPolynomials(ChartView& charts);

 private:
  void registerEntries(shell::AreaRegistrar& r) override;
  void recompute(ComplexPolyWorkspace& w) const override;
  void paint(shell::TAW& w, shell::PageWriter& page) override;
  void functionValue(shell::TAW& w) override;
  void create(shell::TAW& w);  // "Neu"
  void edit(shell::TAW& w);    // "Ändern"
  void enterSumForm(shell::TAW& w, bool isNew);
  void graph(shell::TAW& w);   // "Grafik": the magnitude surface

  ChartView& charts_;
};

}  // namespace zw
