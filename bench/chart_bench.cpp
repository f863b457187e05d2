// Cost of repainting a chart: every repaint (an adjuster dragged, the window
// resized) draws the whole chart again, so a ten-curve chart of 201 points
// and the magnitude surface at the default 40 × 40 grid must each fit well
// inside a frame at 60 per second (about 16 ms; the target is 2 ms), drawn
// antialiased through the Qt canvas into an 800 × 600 image (its one-pixel
// lines by the hairline raster, as in the window).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <complex>
#include <memory>

#include "numeric/chart.h"
#include "numeric/chartpaint.h"
#include "platform/qt_canvas.h"

namespace {

using namespace zw::chart;

void ensureApplication() {
  static std::unique_ptr<QGuiApplication> app;
  if (app || QGuiApplication::instance()) return;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "chart_bench";
  static char* argv[] = {name, nullptr};
  app = std::make_unique<QGuiApplication>(argc, argv);
}

void BM_PaintTenCurves(benchmark::State& state) {
  ensureApplication();
  ValueChart chart;
  chart.first = 0;
  chart.last = 200;
  chart.xStart = 0;
  chart.xEnd = 10;
  chart.curves = 10;
  chart.title = "Zehn Kurven";
  chart.flags1.fill(1);
  chart.flags2.fill(1);
  for (int k = 0; k < kCurves; ++k)
    for (int i = 0; i < kPoints; ++i)
      chart.values[static_cast<std::size_t>(k)][static_cast<std::size_t>(i)] = std::sin(i * 0.05 + k) * (k + 1);
  fitYRange(chart, kPolynomialLimit);
  GraphSettings settings = defaultGraphSettings();
  settings.bytes[250] = 10;
  QImage image(800, 600, QImage::Format_RGB32);
  for (auto _ : state) {
    image.fill(Qt::white);
    QPainter painter(&image);
    zw::platform::QtCanvas canvas(painter);
    canvas.setFont({"Arial", 10});
    paintValueChart(canvas, {0, 0, 800, 600}, 26, chart, settings, ChartLook{});
  }
}
BENCHMARK(BM_PaintTenCurves)->Unit(benchmark::kMillisecond);

void BM_PaintSurface(benchmark::State& state) {
  ensureApplication();
  Surface surface;
  computeSurface(surface, [](std::complex<long double> z) { return z * z * z - 1.0L; }, 0, 0, 1.5L, 40);
  QImage image(800, 600, QImage::Format_RGB32);
  for (auto _ : state) {
    image.fill(Qt::white);
    QPainter painter(&image);
    zw::platform::QtCanvas canvas(painter);
    canvas.setFont({"Arial", 10});
    paintSurface(canvas, {0, 26, 800, 560}, surface, ChartLook{}, 12);
  }
}
BENCHMARK(BM_PaintSurface)->Unit(benchmark::kMillisecond);

void BM_ComputeSurface(benchmark::State& state) {
  Surface surface;
  for (auto _ : state)
    benchmark::DoNotOptimize(
        computeSurface(surface, [](std::complex<long double> z) { return z * z * z - 1.0L; }, 0, 0, 1.5L, 40));
}
BENCHMARK(BM_ComputeSurface)->Unit(benchmark::kMillisecond);

}  // namespace
