#pragma once
// Draws the charts of numeric/chart.h on any canvas: the window, a picture
// file, the printer and the PDF all go through these two routines.  Texts
// use the canvas's current font; the layout grows its margins when the
// labels need more room, so a larger font does not put labels on each other.
#include "numeric/chart.h"
#include "platform/canvas.h"

namespace zw::chart {

// The drawing settings every chart shares.
struct ChartLook {
  bool labels = true;     // the label switch ("Beschriften")
  int xLabelStep = 2;     // x labels on every 2nd tick (more when they would touch)
  int tickLength = 5;
  int axisPen = 2;        // also the pen width of every curve
  int fixedXTicks = 0;    // 0: automatic
};

// The value-array chart in `frame` (the client area left for it); `top` is
// the offset of the chart area below the frame's top.
void paintValueChart(platform::Canvas& canvas, const platform::Rect& frame, int top, const ValueChart& chart,
                     const GraphSettings& settings, const ChartLook& look);

// The magnitude surface as a wire frame with hidden lines removed, its axes
// "RE", "IM" and |F|, and the title under it.
void paintSurface(platform::Canvas& canvas, const platform::Rect& frame, const Surface& surface,
                  const ChartLook& look, int colour);

// A tick label: the standard real text of the value, at most 20 characters.
PString tickLabel(long double value);
// Tick k of the n steps from `from` to `to`, and its label; a tick meant
// for zero is exactly zero.
long double tickValue(long double from, long double to, int k, int n);
PString tickLabel(long double from, long double to, int k, int n);

}  // namespace zw::chart
