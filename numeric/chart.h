#pragma once
// The arithmetic of every chart, without any window: significant-digit
// rounding, tick counts and the y-range rule; the value-array chart (up to
// ten curves of up to 201 points over an x interval); the magnitude surface
// |F(z)| over a rectangle of the complex plane; and the two graph parameter
// records of "grafpar.dat" and "grafpar3d.dat".
//
// An area that shows a chart fills a ValueChart (or samples a function into
// it with sampleFunction), lets fitYRange choose the y scale, and hands it to
// the chart view (numeric/chartview.h).  The painter (numeric/chartpaint.h)
// draws it on any canvas; chartPoints lists what is drawn.
#include <array>
#include <complex>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "support/pstring.h"
#include "support/real6.h"

namespace zw::chart {

inline constexpr int kCurves = 10;
inline constexpr int kPoints = 201;        // indices 0..200
inline constexpr int kMaxGridCount = 80;   // intervals per direction: 81 × 81 points
inline constexpr int kDefaultGridCount = 40;
inline constexpr int kGraphIntervals = 199;  // the function graphs
inline constexpr long double kPolynomialLimit = 1e6L;
inline constexpr long double kRationalLimit = 1000.0L;

// --- scaling -----------------------------------------------------------------

// Direction of roundSignificant.
enum class Round { Down = 0, Up = 1, TowardZero = 2 };

// x rounded to n significant digits (n >= 1): down, up, or toward zero.
// 0 stays 0; 3.2 → 4, 0.047 → 0.05, 12 → 20, 1000 → 1000 (n = 1, up).
long double roundSignificant(long double x, int n, Round direction);
// 0 for 0, else |x| / 10^floor(log10 |x|) rounded (9.6 → 10).
int leadingDigit(long double x);
// Ticks per half axis for the value at the top tick: the leading digit (1
// for 0), doubled while below the minimum tick count (kept to 4..10).
int yTickCount(long double value, int minTicks);
// Ticks over an interval of this length: the fixed count when not 0, else
// the y tick count of the length; at least 2 either way.
int xTickCount(long double length, int fixedTicks, int minTicks);

struct YRange {
  long double min = 0, max = 1;
};
// The y range of values[first..last] (only where `drawn` is not 0 when it is
// given): extremes cut to mean ± limit, M = the larger magnitude rounded up
// to one digit; y max = M, y min = 0 when no value is negative, else -M.
// A range of no height (all values 0, or none drawn) becomes 0..1.
YRange yRange(const real6* values, const std::uint8_t* drawn, int first, int last, long double limit);

// --- graph settings record ("grafpar.dat", 265 bytes) --------------------------

// Bytes not named here are carried unchanged.
struct GraphSettings {
  std::array<std::uint8_t, 265> bytes{};

  int xVariable() const { return bytes[0]; }
  int markSize() const { return bytes[6]; }
  int intervals() const { return bytes[7] | (bytes[8] << 8); }      // "Endwert"
  void setIntervals(int n);
  PString name() const { return pstring(9, 20); }
  void setName(const PString& s) { setPstring(9, 20, s); }
  PString secondName() const { return pstring(30, 178); }
  int minTicks() const;                        // "Mintickzahl", kept to 4..10
  int marker(int k) const { return bytes[209 + k]; }        // k = 1..10
  int yVariable(int k) const { return bytes[219 + k]; }
  int colour(int k) const { return bytes[229 + k]; }
  void setColour(int k, int c) { bytes[229 + k] = static_cast<std::uint8_t>(c); }
  int curveCount() const;                      // 1..10
  int lineWidth() const { return bytes[251]; }
  bool frame() const { return bytes[253] != 0; }
  bool sameYScale() const { return bytes[254] != 0; }
  bool sameXValues() const { return bytes[256] != 0; }
  bool secondYScale() const { return bytes[257] != 0; }
  bool grid() const { return bytes[264] != 0; }

  // The settings of the function graphs: x variable 1, y variable 2, one
  // curve of colour 12 without marker, "gleiche Y-Skalierung" off, N intervals.
  void setFunctionGraph(int intervals);

  PString pstring(std::size_t at, std::size_t max) const;
  void setPstring(std::size_t at, std::size_t max, const PString& s);
};
static_assert(sizeof(GraphSettings) == 265);

// A record from the file: "Mintickzahl" below 4 becomes 6, a text length
// beyond its field is cut.
void normaliseRecord(GraphSettings& s);
// The settings before any file is read.
GraphSettings defaultGraphSettings();

inline constexpr const char* kGraphSettingsFile = "grafpar.dat";
inline constexpr const char* kGraph3dFile = "grafpar3d.dat";

// --- 3-D parameter record ("grafpar3d.dat", 288 bytes) -------------------------

struct Graph3dParams {
  std::array<std::uint8_t, 288> bytes{};

  int gridRe() const { return bytes[0]; }
  int gridIm() const { return bytes[1]; }
  void setGrid(int n);                         // both counts
  long double reMin() const { return real(4); }
  long double reMax() const { return real(10); }
  long double imMin() const { return real(16); }
  long double imMax() const { return real(22); }
  void setRegion(long double reMin, long double reMax, long double imMin, long double imMax);
  int lastGrid() const { return bytes[28]; }
  int requestedGrid() const { return bytes[29]; }   // 10..80, else the default 40
  int colour() const { return bytes[31]; }
  long double rePos() const { return real(35); }
  long double imPos() const { return real(41); }
  long double halfWidth() const { return real(47); }
  void setView(long double rePos, long double imPos, long double halfWidth);

  long double real(std::size_t at) const { return real6::unpack(&bytes[at]); }
  void setReal(std::size_t at, long double v) { real6(v).toBytes(&bytes[at]); }
};
static_assert(sizeof(Graph3dParams) == 288);

// The record when the file is missing: region 0..1 by 0..1, grids 40, flag 1, colour 12.
Graph3dParams defaultGraph3dParams();

// --- the value-array chart -------------------------------------------------------

enum class CurveStyle : std::uint8_t { Line = 0, Steps = 1, Bars = 2 };

// What an area fills to show values.  Curve k (1..10) holds values[k - 1];
// a point is drawn only where its flag is not 0 (curve 1: flags1, the others
// share flags2).  Point i lies at x start + (i - first)·(x end - x start)/(last - first).
struct ValueChart {
  std::array<std::array<real6, kPoints>, kCurves> values{};
  std::array<std::uint8_t, kPoints> flags1{}, flags2{};
  int first = 1, last = 200;
  long double xStart = 0, xEnd = 1;
  long double yMin = 0, yMax = 1;
  PString title;
  PString xName = "x", yName = "y", y2Name;   // axis names (at most 10 characters)
  int curves = 1;                             // curves drawn, 1..10
  CurveStyle style = CurveStyle::Line;        // curves 2..10; curve 1 is always a line
  // The X-Y chart: curve 1 holds the x coordinates, curves 2..curves the y
  // coordinates of their points; x runs over xStart..xEnd, y over
  // yMin..yMax; each curve with its colour, marker and line width of the
  // settings.  Points are joined in index order.
  bool xy = false;

  // x of index i.
  long double xAt(int i) const;
  // Whether point i of curve k is drawn.
  bool drawn(int k, int i) const { return (k == 1 ? flags1 : flags2)[static_cast<std::size_t>(i)] != 0; }
};

// Sets y min and y max by the y-range rule over curve 1.
void fitYRange(ValueChart& c, long double limit);

// A function value, or none (a pole, a value that cannot be computed): the
// point is left out and the curve breaks there.
using RealFunction = std::function<std::optional<long double>(long double)>;

// Curve 1 := f at x start + k·(x end - x start)/n, k = 0..n (n = 1..200),
// indices 0..n; x range and y range (limit) set.  Non-finite values and
// values beyond the stored range count as none.
// Points where the curve must not go through (the poles of a rational
// function): the sample nearest to each break inside the range is left out,
// so no segment joins the two sides.
void sampleFunction(ValueChart& c, const RealFunction& f, long double xStart, long double xEnd, int n,
                    long double limit, const std::vector<long double>& breaks = {});

// The points drawn, curve by curve, in drawing order: those whose flag is
// set and whose value lies within y min..y max (X-Y chart: curves 2.. with
// x from curve 1, within both ranges).
struct CurvePoints {
  int curve = 1;
  std::vector<std::pair<long double, long double>> points;  // (x, y)
};
std::vector<CurvePoints> chartPoints(const ValueChart& c);

// The default x range of a real polynomial's graph from its real zeros (or,
// without any, those of its derivative), sorted or not: centre ± the span,
// cut to two digits; a single point or none gives centre ± 2.
struct XRange {
  long double start = -1, end = 1;
};
XRange defaultGraphRange(std::vector<long double> zeros, const std::vector<long double>& derivativeZeros);

// A view change of a function graph: centre and half-width → the x range,
// both ends cut to two significant digits; the half-width stays above 0.
XRange viewRange(long double centre, long double halfWidth);

// --- the magnitude surface --------------------------------------------------------

using ComplexFunction = std::function<std::complex<long double>(std::complex<long double>)>;

struct Region {
  long double reMin = 0, reMax = 1, imMin = 0, imMax = 1;
  long double reCentre() const { return (reMin + reMax) / 2; }
  long double imCentre() const { return (imMin + imMax) / 2; }
};

// The region that shows all these points (zeros, poles): their extreme real
// and imaginary parts rounded to two digits, the shorter side widened to
// centre ± the longer span; halfWidth is half the longer span.  An empty
// list or a single point gives a region of half-width 1 round it.
Region defaultRegion(const std::vector<std::complex<long double>>& points, long double& halfWidth);

// Grid intervals for a real range of this length: its first two digits
// (10..100; 1 for 0), doubled while below the requested count, halved once above 80.
int gridCount(long double reLength, int requested);

struct Surface {
  int n = 0;                                  // intervals per direction; n + 1 points
  std::array<real6, (kMaxGridCount + 1) * (kMaxGridCount + 1)> grid{};
  Region region;
  long double reCentre = 0.5, imCentre = 0.5, halfWidth = 0.5;
  long double zMin = 0, zMax = 1;
  PString title = "Grafik";

  // |F| at grid point (i, k): real step i, imaginary step k.
  long double at(int i, int k) const { return grid[static_cast<std::size_t>(i * (kMaxGridCount + 1) + k)]; }
  long double reAt(int i) const { return region.reMin + i * (region.reMax - region.reMin) / n; }
  long double imAt(int k) const { return region.imMin + k * (region.imMax - region.imMin) / n; }
};

// Computes |f| over centre ± halfWidth in both directions.  False (the
// surface unchanged) when a value cannot be computed or stored.
bool computeSurface(Surface& s, const ComplexFunction& f, long double reCentre, long double imCentre,
                    long double halfWidth, int requestedGrid);

// The surface's grid lines as curves: first the lines of constant imaginary
// part (x = the real part), then those of constant real part (x = the
// imaginary part); y = |F(z)|.
std::vector<CurvePoints> surfaceLines(const Surface& s);

}  // namespace zw::chart
