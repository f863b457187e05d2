/*
 * ChartView holds one value chart sampled from a real function, one magnitude surface of a complex
 * function, the graph settings in use and a store of saved settings records. registerWith hooks
 * its painters, adjuster handlers, chart reports, commands and the "Grafparam" page into the
 * shell. Showing a function graph samples it and sets up the position and range adjusters, and
 * moving an adjuster samples again and repaints. The surface path asks for centre and width,
 * computes the surface, and then brings params3d_ in line with what was computed. On the parameter
 * page a click or Enter picks a record, "Laden" copies it into the settings in use, and
 * "Speichern" or editing runs editSettings and writes a record back.
 */
#include "numeric/chartview.h"

#include <algorithm>
#include <cmath>

#include "shell/commands.h"
#include "shell/stddialogs.h"
#include "support/files.h"
#include "support/fpguard.h"
#include "support/messages.h"
#include "support/numtext.h"

namespace zw {

namespace {

using chart::ChartLook;
using chart::GraphSettings;

// These tags must stay consecutive with kImTag last, because adjusterCaption finds the next slot
// at tag + 1 and lets kImTag run to the window's edge.
constexpr int kPositionTag = 111, kRangeTag = 112, kImTag = 113;
constexpr int kChartTop = 26;          // the chart area starts this far below the window's top
// These bound the surface dialog: positions within ±1e6 and a half width of at least 1e-6.
// moveSurface also raises the half width to kMinHalfWidth.
constexpr long double kPositionLimit = 1e6L, kMinHalfWidth = 1e-6L;
constexpr int kScrollLimit = 2000000000;

// Scroll positions count thousandths of the value, rounded, and are clamped to ±2e9 so the int
// cast cannot overflow. For example, 1.2345 gives 1234.5, which rounds to 1235.
int scrollPosition(long double value) {
  return static_cast<int>(std::clamp<long double>(std::round(value * 1000), -kScrollLimit, kScrollLimit));
}

// hi is at least lo + 1, so the range is never empty even when to <= from. The small step is a
// hundredth of the span (at least 1) and the large step ten times that. For from -1 and to 1: lo
// -1000, hi 1000, step 20, large step 200.
platform::ScrollRange adjusterRange(long double from, long double to, long double at) {
  const int lo = scrollPosition(from), hi = std::max(scrollPosition(to), lo + 1);
  const int step = std::max((hi - lo) / 100, 1);
  return {std::clamp(scrollPosition(at), lo, hi), lo, hi, std::max(step * 10, 1), step};
}

// A caption (and a line of text above it) over an adjuster.  It keeps to
// its adjuster's slot: in a narrow window a long one ("RE-Limits: -1.2455 -
// 0.7145") is set smaller, down to two thirds of the size, and only then cut
// short with "…", rather than run into the next caption.
void adjusterCaption(shell::PageWriter& page, platform::Size client, int tag, int lineAbove, const PString& text) {
  platform::Canvas& c = page.canvas();
  const platform::Rect r = platform::adjusterRect(tag, client);
  // The height of "0" is the line height used to stack captions above the adjuster.
  const int th = c.textExtent("0").height;
  // Each caption may use the width up to the next adjuster's left edge, less 8 px. The last one
  // may run to the window's right edge.
  const int nextSlot = tag == kImTag ? client.width : platform::adjusterRect(tag + 1, client).left;
  const int room = std::max(nextSlot - r.left - 8, 1);
  std::string shown = text.utf8();
  const platform::Font normal = c.font();
  const int width = c.textExtent(shown).width;
  if (width > room) {
    platform::Font smaller = normal;
    // The font shrinks only as far as the larger of two thirds of its size and the size that would
    // fit proportionally. For 12 pt text 300 px wide in 200 px of room, both give 8 pt.
    smaller.pointSize = std::max({normal.pointSize * 2 / 3, normal.pointSize * room / width, 1});
    c.setFont(smaller);
    bool cut = false;
    // Once a character has been cut, the text is measured with the ellipsis attached, so the final
    // text with "…" fits.
    while (!shown.empty() && c.textExtent(cut ? shown + "…" : shown).width > room) {
      while (!shown.empty() && (static_cast<unsigned char>(shown.back()) & 0xC0) == 0x80) shown.pop_back();
      if (!shown.empty()) shown.pop_back();  // the character's first byte
      cut = true;
    }
    if (cut) shown += "…";
  }
  // With lineAbove 0 the caption sits one text height plus 2 px above the adjuster; with lineAbove
  // 1 it sits one line higher.
  c.text(r.left, r.top - 2 - th * (lineAbove + 1), shown);
  // The normal font is restored so the next caption is measured from full size again.
  c.setFont(normal);
}

}  // namespace

ChartView::ChartView() : settings_(chart::defaultGraphSettings()), params3d_(chart::defaultGraph3dParams()) {}

void ChartView::registerWith(shell::AreaRegistrar& r) {
  shell::Registry& reg = r.registry();
  // The chart mode paints both as a main page and as an aux page. The graph and surface modes
  // paint only as aux pages.
  reg.addPainter(kChartMode, [this](shell::TAW& w, shell::PageWriter& p) { paintChart(w, p); });
  reg.addAuxPainter(kChartMode, [this](shell::TAW& w, shell::PageWriter& p) { paintChart(w, p); });
  reg.addAuxPainter(kGraphMode, [this](shell::TAW& w, shell::PageWriter& p) { paintGraph(w, p); });
  reg.addAuxPainter(kSurfaceMode, [this](shell::TAW& w, shell::PageWriter& p) { paintSurfacePage(w, p); });
  reg.addAdjusters(kGraphMode, [this](shell::TAW& w, int tag, long double v) { moveGraph(w, tag, v); });
  reg.addAdjusters(kSurfaceMode, [this](shell::TAW& w, int tag, long double v) { moveSurface(w, tag, v); });
  // The chart and graph modes report the sampled value chart; the surface mode reports the
  // surface's lines.
  reg.addChart(kChartMode, [this](const shell::TAW&) { return reportChart(); });
  reg.addAuxChart(kChartMode, [this](const shell::TAW&) { return reportChart(); });
  reg.addAuxChart(kGraphMode, [this](const shell::TAW&) { return reportChart(); });
  reg.addAuxChart(kSurfaceMode, [this](const shell::TAW&) { return reportSurface(); });

  r.command(cmd::GrafParam, &ChartView::enterParams);
  r.command(cmd::GraphParamLoad, &ChartView::loadParams);
  r.command(cmd::GraphParamSave, &ChartView::saveParams);
  r.page(kParamMode, &ChartView::paintParams, shell::PageFlow::Scrolled);
  r.click(kParamMode, &ChartView::selectParams);
  // With a positive line, the clicked record is selected first, and nothing happens if that line
  // lies past the records. Otherwise the current selection is edited.
  reg.addActivate(kParamMode, [this](shell::TAW& w, int line, int, int) {
    if (line > 0 && !selectParams(w, line)) return false;
    editSelected(w);
    return true;
  });
}

// --- parameter files -----------------------------------------------------------------

void ChartView::readParameterFiles() {
  // Defaults are set first, so a missing file or an unreadable record leaves the defaults in use.
  // Error 2 is raised only when the store holds no record.
  settings_ = chart::defaultGraphSettings();
  const std::string path2d = chart::kGraphSettingsFile;
  if (fileExists(path2d)) {
    GraphSettings s;
    if (store_.count() > 0 && store_.read(0, s)) settings_ = s;
    else if (store_.count() == 0) fileError(PString(path2d), 2);  // shorter than one record
  }
  params3d_ = chart::defaultGraph3dParams();
  const std::string path3d = chart::kGraph3dFile;
  if (fileExists(path3d)) {
    // The 3D file is read as fixed records of sizeof(Graph3dParams). Any failure to read record 0
    // reports error 2 and keeps the defaults.
    RecordFile file(path3d, sizeof(chart::Graph3dParams));
    chart::Graph3dParams p;
    if (file.count() > 0 && file.read(0, p.bytes.data())) params3d_ = p;
    else fileError(PString(path3d), 2);
  }
  // The grid count is reset to the default whatever the file held.
  params3d_.setGrid(chart::kDefaultGridCount);
}

// --- showing ------------------------------------------------------------------------

void ChartView::showFunctionGraph(shell::TAW& w, chart::RealFunction f, long double limit, chart::XRange range,
                                  const PString& title, int intervals, std::vector<long double> breaks) {
  // A reversed, empty or NaN range is ignored, and nothing changes.
  if (!(range.end > range.start)) return;
  // Intervals are kept within 1 .. kPoints - 1.
  intervals_ = std::clamp(intervals, 1, chart::kPoints - 1);
  settings_.setFunctionGraph(intervals_);
  chart_.style = chart::CurveStyle::Line;
  chart_.title = title;
  chart_.xName = "x";
  chart_.yName = "y";
  chart_.y2Name = "";
  breaks_ = std::move(breaks);
  // Sampling uses f before it is moved into function_.
  chart::sampleFunction(chart_, f, range.start, range.end, intervals_, limit, breaks_);
  function_ = std::move(f);
  limit_ = limit;
  centre_ = (range.start + range.end) / 2;
  halfWidth_ = (range.end - range.start) / 2;
  w.showAux(kGraphMode, "Grafik");
  // The range adjuster zooms out as far as it zooms in.
  w.setAdjuster(kPositionTag, adjusterRange(range.start, range.end, centre_), true);
  // For a range 0 .. 10: halfWidth_ is 5, the adjuster spans 1 .. 10000 in thousandths and starts
  // at 5000.
  w.setAdjuster(kRangeTag, adjusterRange(0.001L, 2 * halfWidth_, halfWidth_), true);
  // The graph has no imaginary axis; this adjuster gets a fixed 0 .. 1000 range and false where
  // the others get true.
  w.setAdjuster(kImTag, {0, 0, 1000, 100, 10}, false);
}

bool ChartView::showSurface(shell::TAW& w, chart::ComplexFunction f, const chart::Region& region,
                            long double halfWidth, const PString& title) {
  // params3d_ takes the region and its centre first, so the dialog offers them as its starting
  // values.
  params3d_.setRegion(region.reMin, region.reMax, region.imMin, region.imMax);
  params3d_.setView(region.reCentre(), region.imCentre(), halfWidth);
  std::vector<shell::StandardField> fields(3);
  const char* labels[] = {"Re-Pos:", "Im-Pos:", "Bereich:"};
  const long double values[] = {params3d_.rePos(), params3d_.imPos(), params3d_.halfWidth()};
  for (std::size_t i = 0; i < 3; ++i) {
    fields[i].label = labels[i];
    fields[i].type = shell::StandardField::Type::Real;
    fields[i].real = values[i];
    // The first two fields are positions; the third is the half width.
    fields[i].min = i < 2 ? -kPositionLimit : kMinHalfWidth;
    fields[i].max = kPositionLimit;
  }
  // On cancel, params3d_ has already taken the new region, but the function and the surface stay
  // as they were.
  if (!shell::inputFields(w, "Grafik-Parameter eingeben", fields)) return false;
  const long double re = fields[0].real, im = fields[1].real, half = fields[2].real;
  surfaceFunction_ = std::move(f);
  surface_.title = title;
  // If computing fails, the function and title have already been replaced, but the aux page is not
  // shown.
  if (!recomputeSurface(re, im, half)) return false;
  w.showAux(kSurfaceMode, "Grafik");
  // The adjusters follow the region computeSurface produced, which can differ from the one
  // requested.
  const chart::Region& g = surface_.region;
  w.setAdjuster(kPositionTag, adjusterRange(g.reMin, g.reMax, re), true);
  w.setAdjuster(kRangeTag, adjusterRange(0.001L, 2 * half, half), true);
  w.setAdjuster(kImTag, adjusterRange(g.imMin, g.imMax, im), true);
  return true;
}

bool ChartView::recomputeSurface(long double re, long double im, long double half) {
  bool ok = false;
  try {
    // Without a function this fails at once. A floating-point fault raised while computing, or
    // found afterwards by checkFpFaults, also counts as failure.
    ok = surfaceFunction_ && chart::computeSurface(surface_, surfaceFunction_, re, im, half,
                                                    params3d_.requestedGrid());
    checkFpFaults();
  } catch (const FloatingPointFault&) {
    ok = false;
  }
  // Fixed x ticks are cleared whether or not the computation succeeded.
  look_.fixedXTicks = 0;
  if (!ok) {
    // Pending faults are cleared so the next computation starts without them. params3d_ keeps its
    // previous view.
    clearFpFaults();
    message("Fehler make3dparam");
    return false;
  }
  // On success params3d_ follows surface_: view, computed region and grid count.
  params3d_.setView(re, im, half);
  params3d_.setRegion(surface_.region.reMin, surface_.region.reMax, surface_.region.imMin, surface_.region.imMax);
  params3d_.setGrid(surface_.n);
  // Byte 28 of the record also takes the grid count, truncated to 8 bits.
  params3d_.bytes[28] = static_cast<std::uint8_t>(surface_.n);
  return true;
}

void ChartView::showValueChart(shell::TAW& w, std::int16_t menu, const PString& title) {
  w.enterArea(kChartMode, menu, title);
}

// --- adjusters ------------------------------------------------------------------------

void ChartView::moveGraph(shell::TAW& w, int tag, long double value) {
  // Before any function graph has been shown, adjuster moves are ignored.
  if (!function_) return;
  if (tag == kPositionTag) centre_ = value;
  else if (tag == kRangeTag) halfWidth_ = chart::roundSignificant(value, 2, chart::Round::TowardZero);
  else return;
  // The range value is rounded toward zero to two significant digits, so 3.4567 becomes 3.4. The
  // adjuster itself is not reset.
  const chart::XRange r = chart::viewRange(centre_, halfWidth_);
  chart::sampleFunction(chart_, function_, r.start, r.end, intervals_, limit_, breaks_);
  w.repaint();
}

void ChartView::moveSurface(shell::TAW&, int tag, long double value) {
  // The surface starts from its current centre and width. Any tag other than the position and IM
  // tags is taken as the range.
  long double re = surface_.reCentre, im = surface_.imCentre, half = surface_.halfWidth;
  if (tag == kPositionTag) re = value;
  else if (tag == kImTag) im = value;
  else half = chart::roundSignificant(value, 2, chart::Round::TowardZero);
  // The negated comparison also catches NaN and replaces it with the minimum.
  if (!(half >= kMinHalfWidth)) half = kMinHalfWidth;
  // The result is not used; recomputeSurface has already reported any failure.
  recomputeSurface(re, im, half);
}

// --- painting -------------------------------------------------------------------------

void ChartView::setChartFont(platform::Canvas& canvas, shell::TAW& w) const {
  platform::Font f = w.fonts().screen;
  // Charts use half the screen font size, at least 8 points, upright and black.
  f.pointSize = std::max(f.pointSize / 2, 8);
  f.angle = 0;
  f.color = platform::kBlack;
  canvas.setFont(f);
}

void ChartView::paintChart(shell::TAW& w, shell::PageWriter& page) {
  // While exporting, no value chart is drawn.
  if (page.exporting()) return;
  setChartFont(page.canvas(), w);
  chart::paintValueChart(page.canvas(), page.geometry().area, kChartTop, chart_, settings_, look_);
}

void ChartView::paintValueChartIn(shell::TAW& w, shell::PageWriter& page, const platform::Rect& frame) {
  if (page.exporting()) return;
  setChartFont(page.canvas(), w);
  chart::paintValueChart(page.canvas(), frame, 0, chart_, settings_, look_);
}

void ChartView::paintGraph(shell::TAW& w, shell::PageWriter& page) {
  platform::Canvas& c = page.canvas();
  setChartFont(c, w);
  const platform::Rect area = page.geometry().area;
  // The client size comes from the area's right and bottom edges, which adjusterRect uses to place
  // the adjusters.
  const platform::Size client{area.right, area.bottom};
  const int th = c.textExtent("0").height;
  platform::Rect frame = area;
  // This leaves room below the chart for the adjuster row and one caption line plus 4 px.
  frame.bottom -= platform::kAdjusterHeight + th + 4;
  chart::paintValueChart(c, frame, kChartTop, chart_, settings_, look_);
  adjusterCaption(page, client, kPositionTag, 0, "Position: " + realToStr(centre_));
  adjusterCaption(page, client, kRangeTag, 0, "Bereich: " + realToStr(halfWidth_));
}

void ChartView::paintSurfacePage(shell::TAW& w, shell::PageWriter& page) {
  platform::Canvas& c = page.canvas();
  setChartFont(c, w);
  const platform::Rect area = page.geometry().area;
  const platform::Size client{area.right, area.bottom};
  const int th = c.textExtent("0").height;
  platform::Rect frame = area;
  // paintSurface takes no top offset, so the chart top is moved in the frame itself. Two caption
  // lines are reserved below.
  frame.top += kChartTop;
  frame.bottom -= platform::kAdjusterHeight + 2 * th + 8;
  chart::paintSurface(c, frame, surface_, look_, params3d_.colour());
  const chart::Region& g = surface_.region;
  // Captions with lineAbove 1 show the current limits; those with lineAbove 0, below them, name
  // each adjuster.
  adjusterCaption(page, client, kPositionTag, 1, "RE-Limits: " + realToStr(g.reMin) + " - " + realToStr(g.reMax));
  adjusterCaption(page, client, kRangeTag, 1, "Bereich: " + realToStr(surface_.halfWidth));
  adjusterCaption(page, client, kImTag, 1, "IM-Limits: " + realToStr(g.imMin) + " - " + realToStr(g.imMax));
  adjusterCaption(page, client, kPositionTag, 0, "RE-Position:");
  adjusterCaption(page, client, kRangeTag, 0, "Bereich:");
  adjusterCaption(page, client, kImTag, 0, "IM-Position:");
}

// --- the driver's view ------------------------------------------------------------------

shell::ChartReport ChartView::reportChart() const {
  shell::ChartReport r;
  r.title = chart_.title.utf8();
  r.xMin = chart_.xStart;
  r.xMax = chart_.xEnd;
  r.yMin = chart_.yMin;
  r.yMax = chart_.yMax;
  // The points are moved out of the temporary list chartPoints returns.
  for (auto& c : chart::chartPoints(chart_)) r.curves.push_back({c.curve, std::move(c.points)});
  return r;
}

shell::ChartReport ChartView::reportSurface() const {
  shell::ChartReport r;
  r.title = surface_.title.utf8();
  r.xMin = surface_.region.reMin;
  r.xMax = surface_.region.reMax;
  r.yMin = surface_.zMin;
  r.yMax = surface_.zMax;
  for (auto& c : chart::surfaceLines(surface_)) r.curves.push_back({c.curve, std::move(c.points)});
  return r;
}

// --- "Grafparam" -------------------------------------------------------------------------

void ChartView::enterParams(shell::TAW& w) {
  // The selection is kept within the stored records, and is 0 when there are none.
  selected_ = std::clamp(selected_, 0, std::max(store_.count() - 1, 0));
  w.setSelectedLine(static_cast<std::int16_t>(selected_));
  w.enterArea(kParamMode, kParamMenu, "Grafparam");
}

namespace {
PString describe(const GraphSettings& s) {
  // The second name comes first, followed by a space, when it is present.
  PString t = s.secondName();
  if (!t.empty()) t += " ";
  t += s.name();
  return t + "  X-Nr=" + intToStr(s.xVariable()) + " Kurven=" + intToStr(s.curveCount()) +
         " Endwert=" + intToStr(s.intervals()) + " Mintickzahl=" + intToStr(s.minTicks());
}
}  // namespace

// Line 1 the file and its count, record k on line k + 2; below the list
// the settings in use.
void ChartView::paintParams(shell::TAW&, shell::PageWriter& page) {
  // Listing stops at the first record that cannot be read. Numbers shown start at 1, padded to 3.
  const int n = store_.count();
  page.write(1, PString(chart::kGraphSettingsFile) + ": " + intToStr(n) + (n == 1 ? " Parametersatz" : " Parametersätze"));
  page.nextLine();
  for (int k = 0; k < n; ++k) {
    GraphSettings s;
    if (!store_.read(k, s)) break;
    if (k == selected_) {
      page.highlight(page.line());
      page.write(1, ">");
    }
    page.write(3, intToStr(k + 1, 3) + ":");
    page.write(8, describe(s));
    page.nextLine();
  }
  page.nextLine();
  page.write(1, "Aktuelle Parameter: " + describe(settings_));
  page.nextLine();
  // Each curve gives an entry of y variable/colour/marker, in curve order.
  PString curves = "Y-Nr/gracol/gramark:";
  for (int k = 1; k <= settings_.curveCount(); ++k)
    curves += " " + intToStr(settings_.yVariable(k)) + "/" + intToStr(settings_.colour(k)) + "/" +
              intToStr(settings_.marker(k));
  page.write(1, curves);
  page.nextLine();
}

bool ChartView::selectParams(shell::TAW& w, int line) {
  const int k = line + (w.vscrollVisible() ? std::max(0, w.vscroll().position - 1) : 0);
  if (line < 0 || k >= store_.count()) return false;
  selected_ = k;
  w.setSelectedLine(static_cast<std::int16_t>(k));
  return true;
}

// "Laden": the selected record becomes the settings in use.
void ChartView::loadParams(shell::TAW& w) {
  // An empty store reports error 2. A failed read returns silently, and the settings change only
  // after the question is confirmed.
  if (store_.count() == 0) {
    fileError(PString(chart::kGraphSettingsFile), 2);
    return;
  }
  GraphSettings s;
  if (!store_.read(selected_, s)) return;
  if (!question("Grafikparameter aktualisieren?")) return;
  settings_ = s;
  w.repaint();
}

// "Speichern": the editor on the settings in use, then the record number.
void ChartView::saveParams(shell::TAW& w) {
  // settings_ takes the edited copy even if the record number is cancelled afterwards.
  GraphSettings s = settings_;
  if (!editSettings(w, s)) return;
  settings_ = s;
  const int n = store_.count();
  // The number offered is the next free record, capped at kMaxStoredRecords; a smaller number
  // overwrites that record.
  std::int32_t nr = std::min(n + 1, kMaxStoredRecords);
  if (!shell::inputInteger(w, "Nr", "Grafparam speichern", nr, std::min(n + 1, kMaxStoredRecords), 1)) return;
  if (!store_.write(nr - 1, settings_)) {
    fileError(PString(chart::kGraphSettingsFile), 4);
    return;
  }
  // After saving, the selection moves to the record just written.
  selected_ = nr - 1;
  w.repaint();
}

// Double click or Enter: the editor on the selected record, written back.
void ChartView::editSelected(shell::TAW& w) {
  GraphSettings s;
  // With no records, or a record that cannot be read, nothing is edited.
  if (store_.count() == 0 || !store_.read(selected_, s)) return;
  if (!editSettings(w, s)) return;
  if (!store_.write(selected_, s)) fileError(PString(chart::kGraphSettingsFile), 4);
  w.repaint();
}

// The graph parameter dialog: one field per editable byte; "Beschriften" is
// the label switch, not a field of the record.
bool ChartView::editSettings(shell::TAW& w, GraphSettings& s) {
  // Each field maps to a byte offset in s.bytes. The curve fields for curve k sit at 219 + k
  // (Y-Nr), 229 + k (gracol) and 209 + k (gramark), so curve 3's colour is byte 232.
  struct Field {
    PString label;
    std::size_t offset;  // SIZE_MAX: the label switch; 7: the 16-bit "Endwert"
    int min, max;
  };
  std::vector<Field> layout = {
      {"X-Nr", 0, 1, 20},          {"MarkSize", 6, 2, 20},
      {"Endwert", 7, 2, 100},      {"Mintickzahl", 209, 4, 10},
      {"Linienbreite", 251, 1, 5}, {"Rahmen", 253, 0, 1},
      {"gleiche Y-Skalierung", 254, 0, 1}, {"gleiche X-Werte erzeugen", 256, 0, 1},
      {"2. y-Skalierung", 257, 0, 1},      {"Raster", 264, 0, 1},
      {"Beschriften", SIZE_MAX, 0, 1}};
  for (int k = 1; k <= chart::kCurves; ++k) layout.push_back({"Y-Nr" + intToStr(k), static_cast<std::size_t>(219 + k), 0, 20});
  for (int k = 1; k <= chart::kCurves; ++k) layout.push_back({"gracol" + intToStr(k), static_cast<std::size_t>(229 + k), 0, 16});
  for (int k = 1; k <= chart::kCurves; ++k) layout.push_back({"gramark" + intToStr(k), static_cast<std::size_t>(209 + k), 0, 10});

  std::vector<shell::StandardField> fields;
  for (const Field& f : layout) {
    shell::StandardField sf;
    sf.label = f.label;
    sf.type = shell::StandardField::Type::Integer;
    long long v = f.offset == SIZE_MAX ? (look_.labels ? 1 : 0) : f.offset == 7 ? s.intervals() : s.bytes[f.offset];
    // Stored values outside a field's range are clamped before they are shown, so the dialog
    // starts from legal values.
    sf.integer = std::clamp<long long>(v, f.min, f.max);
    sf.min = f.min;
    sf.max = f.max;
    fields.push_back(sf);
  }
  // s and look_ change only after the dialog is confirmed; a cancel leaves both as they were.
  if (!shell::inputFields(w, "Grafparam", fields)) return false;
  for (std::size_t i = 0; i < layout.size(); ++i) {
    const auto v = static_cast<int>(fields[i].integer);
    if (layout[i].offset == SIZE_MAX) look_.labels = v != 0;
    else if (layout[i].offset == 7) s.setIntervals(v);
    else s.bytes[layout[i].offset] = static_cast<std::uint8_t>(v);
  }
  return true;
}

// The question repeats until "von" is below "bis" or the user cancels. Each retry offers the
// original values again, and from and to change only on success.
bool askGraphRange(shell::TAW& w, long double& from, long double& to) {
  for (;;) {
    std::vector<shell::StandardField> fields(2);
    const char* labels[] = {"von", "bis"};
    const long double values[] = {from, to};
    for (std::size_t i = 0; i < 2; ++i) {
      fields[i].label = labels[i];
      fields[i].type = shell::StandardField::Type::Real;
      fields[i].real = values[i];
      fields[i].min = -real6::maxValue();
      fields[i].max = real6::maxValue();
    }
    if (!shell::inputFields(w, "Bereich", fields)) return false;
    if (fields[0].real < fields[1].real) {
      from = fields[0].real;
      to = fields[1].real;
      return true;
    }
  }
}

}  // namespace zw
