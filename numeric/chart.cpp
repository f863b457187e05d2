/*
 * Computes the scaling and sampling behind the program's charts: rounding to significant digits,
 * tick counts, x and y ranges, sampled function curves and a grid of magnitudes |f(z)| over a
 * region of the complex plane. Settings records are raw byte arrays read and written at fixed
 * offsets, with length-prefixed strings and a 16-bit count stored low byte first. sampleFunction
 * fills a ValueChart's first curve and flags, then fits its y range through fitYRange, and
 * chartPoints turns the chart into point lists. computeSurface fills a Surface, which surfaceLines
 * turns into two families of lines.
 */
#include "numeric/chart.h"

#include <algorithm>
#include <cmath>

namespace zw::chart {

namespace {

long double pow10(int e) { return std::pow(10.0L, static_cast<long double>(e)); }

// The decimal exponent e of x = m·10^e, 1 <= |m| < 10, and m; guards the
// representation error of the division (0.3 / 0.1 is not quite 3).
int decimalExponent(long double x, long double& m) {
  // x must not be 0, since log10(0) is not finite; the callers test for 0 first. m keeps the sign
  // of x.
  int e = static_cast<int>(std::floor(std::log10(std::fabs(x))));
  m = x / pow10(e);
  // log10 can fall just short of an integer: for x = 1000 a result of 2.999… gives e = 2 and m =
  // 10, which this branch turns into e = 3 and m = 1; the other branch handles the opposite slip.
  if (std::fabs(m) >= 10.0L - 1e-15L) {
    ++e;
    m = x / pow10(e);
  } else if (std::fabs(m) < 1.0L) {
    --e;
    m = x / pow10(e);
  }
  return e;
}

// Values beyond real6's range are dropped as points, or end a surface computation.
bool storable(long double v) { return std::isfinite(v) && std::fabs(v) <= real6::maxValue(); }

}  // namespace

// --- scaling -----------------------------------------------------------------

long double roundSignificant(long double x, int n, Round direction) {
  if (x == 0 || !std::isfinite(x)) return x;
  n = std::max(n, 1);
  long double m = 0;
  const int e = decimalExponent(x, m);
  // t holds the n leading digits before the point: x = 0.347 and n = 2 give e = −1, m = 3.47, t =
  // 34.7.
  long double t = m * pow10(n - 1);
  const long double nearest = std::round(t);
  // A t within a relative 1e-12 of an integer becomes that integer, so 2.9999999999999996 standing
  // for 3 is not rounded down to 2.
  if (std::fabs(t - nearest) <= 1e-12L * std::fabs(t)) t = nearest;
  long double f = std::trunc(t);
  // Only the side that trunc gets wrong is moved: Down on −34.7 gives −35, and Up on 34.7 gives 35
  // (0.35 for x = 0.347). Down on positive values and Up on negative values keep trunc's result,
  // which there is already the floor or the ceiling; TowardZero always keeps it.
  if (f != t) {
    if (direction == Round::Down && t < 0) f -= 1;
    else if (direction == Round::Up && t > 0) f += 1;
  }
  return f * pow10(e - n + 1);
}

int leadingDigit(long double x) {
  if (x == 0 || !std::isfinite(x)) return 0;
  const long double a = std::fabs(x);
  // Rounded to the nearest integer, so 96 (mantissa 9.6) gives 10 and 0.0347 gives 3.
  const long double d = a / pow10(static_cast<int>(std::floor(std::log10(a))));
  return static_cast<int>(std::lround(d));
}

int yTickCount(long double value, int minTicks) {
  minTicks = std::clamp(minTicks, 4, 10);
  int d = leadingDigit(value);
  // 0 or a non-finite value gives digit 0, counted as 1. The digit is then doubled until it
  // reaches minTicks: 3.2 with minTicks 6 gives 6, and 1 with minTicks 10 gives 16.
  if (d <= 0) d = 1;
  while (d < minTicks) d *= 2;
  return d;
}

int xTickCount(long double length, int fixedTicks, int minTicks) {
  if (fixedTicks != 0) return std::max(fixedTicks, 2);
  return std::max(yTickCount(length, minTicks), 2);
}

YRange yRange(const real6* values, const std::uint8_t* drawn, int first, int last, long double limit) {
  long double max = -1e6L, min = 1e6L, sum = 0;
  int count = 0;
  for (int i = first; i <= last; ++i) {
    if (drawn && drawn[i] == 0) continue;
    const long double v = values[i];
    max = std::max(max, v);
    min = std::min(min, v);
    sum += v;
    ++count;
  }
  if (count == 0) return {};
  const long double mean = sum / count;
  // Clips both extremes to mean ± limit: values 1, 2 and 100 with limit 10 have a mean of 34.33,
  // which gives max 44.33 and min 24.33, so m = 50 and the range is 0..50.
  max = std::min(max, mean + limit);
  min = std::max(min, mean - limit);
  const long double m = roundSignificant(std::max(std::fabs(min), std::fabs(max)), 1, Round::Up);
  if (m <= 0) return {};
  // Symmetric about 0 unless every counted value is at least 0: a maximum of 4.2 gives −5..5 with
  // a minimum of −1, and 0..5 with a minimum of 0.3.
  return {max >= 0 && min >= 0 ? 0.0L : -m, m};
}

// --- records ------------------------------------------------------------------

void GraphSettings::setIntervals(int n) {
  // Only the low 16 bits of n survive.
  bytes[7] = static_cast<std::uint8_t>(n & 0xFF);
  bytes[8] = static_cast<std::uint8_t>((n >> 8) & 0xFF);
}

int GraphSettings::minTicks() const { return std::clamp<int>(bytes[209], 4, 10); }
int GraphSettings::curveCount() const { return std::clamp<int>(bytes[250], 1, kCurves); }

PString GraphSettings::pstring(std::size_t at, std::size_t max) const {
  // The byte at `at` holds the length, with the text after it; a length byte above max is read as
  // max.
  const std::size_t n = std::min<std::size_t>(bytes[at], max);
  return PString::fromCp1252(std::string_view(reinterpret_cast<const char*>(&bytes[at + 1]), n));
}

void GraphSettings::setPstring(std::size_t at, std::size_t max, const PString& s) {
  const std::size_t n = std::min(s.size(), max);
  bytes[at] = static_cast<std::uint8_t>(n);
  // The whole text area is zeroed first, so no tail of a longer earlier text stays behind; s is
  // cut to max characters.
  std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(at + 1),
            bytes.begin() + static_cast<std::ptrdiff_t>(at + 1 + max), 0);
  for (std::size_t i = 0; i < n; ++i) bytes[at + 1 + i] = static_cast<std::uint8_t>(s[i]);
}

void GraphSettings::setFunctionGraph(int intervals) {
  bytes[0] = 1;
  bytes[250] = 1;
  bytes[220] = 2;
  for (int k = 2; k <= kCurves; ++k) bytes[static_cast<std::size_t>(219 + k)] = 0;
  bytes[230] = 12;
  bytes[210] = 0;
  bytes[254] = 0;
  setIntervals(intervals);
}

void normaliseRecord(GraphSettings& s) {
  // A value below 4 becomes 6, whereas minTicks alone would read it as 4.
  if (s.bytes[209] < 4) s.bytes[209] = 6;
  if (s.bytes[209] > 10) s.bytes[209] = 10;
  if (s.bytes[9] > 20) s.bytes[9] = 20;
  if (s.bytes[30] > 178) s.bytes[30] = 178;
}

GraphSettings defaultGraphSettings() {
  GraphSettings s;
  s.bytes[0] = 1;
  s.bytes[6] = 6;
  s.setIntervals(kGraphIntervals);
  s.bytes[209] = 6;
  for (int k = 1; k <= kCurves; ++k) {
    s.bytes[static_cast<std::size_t>(219 + k)] = static_cast<std::uint8_t>(k + 1);
    s.bytes[static_cast<std::size_t>(229 + k)] = static_cast<std::uint8_t>(k == 1 ? 12 : (k % 15) + 1);
  }
  s.bytes[250] = 1;
  s.bytes[251] = 2;
  return s;
}

void Graph3dParams::setGrid(int n) {
  bytes[0] = static_cast<std::uint8_t>(n);
  bytes[1] = static_cast<std::uint8_t>(n);
}

void Graph3dParams::setRegion(long double a, long double b, long double c, long double d) {
  setReal(4, a);
  setReal(10, b);
  setReal(16, c);
  setReal(22, d);
}

void Graph3dParams::setView(long double re, long double im, long double half) {
  setReal(35, re);
  setReal(41, im);
  setReal(47, half);
}

Graph3dParams defaultGraph3dParams() {
  Graph3dParams p;
  p.setGrid(kDefaultGridCount);
  p.setRegion(0, 1, 0, 1);
  p.bytes[28] = kDefaultGridCount;
  p.bytes[29] = kDefaultGridCount;
  p.bytes[30] = 1;
  p.bytes[31] = 12;
  // Centre 0.5, 0.5 with half-width 0.5 spans exactly the region 0..1 × 0..1 set above.
  p.setView(0.5L, 0.5L, 0.5L);
  return p;
}

// --- value-array chart ------------------------------------------------------------

long double ValueChart::xAt(int i) const {
  // A single point sits at xStart, so there is no division by zero; otherwise x is linear in i:
  // first 0, last 100, xStart −2 and xEnd 2 put i = 25 at −1.
  if (last == first) return xStart;
  return xStart + (i - first) * (xEnd - xStart) / (last - first);
}

void fitYRange(ValueChart& c, long double limit) {
  const YRange r = yRange(c.values[0].data(), c.flags1.data(), c.first, c.last, limit);
  c.yMin = r.min;
  c.yMax = r.max;
}

void sampleFunction(ValueChart& c, const RealFunction& f, long double xStart, long double xEnd, int n,
                    long double limit, const std::vector<long double>& breaks) {
  n = std::clamp(n, 1, kPoints - 1);
  c.values[0].fill(real6());
  c.flags1.fill(0);
  c.first = 0;
  c.last = n;
  c.xStart = xStart;
  c.xEnd = xEnd;
  c.curves = 1;
  for (int k = 0; k <= n; ++k) {
    const long double x = xStart + k * (xEnd - xStart) / n;
    const std::optional<long double> v = f(x);
    // A missing or unstorable value leaves the point at 0 with flag 0, so it is neither drawn nor
    // counted in the y range.
    if (!v || !storable(*v)) continue;
    c.values[0][static_cast<std::size_t>(k)] = *v;
    c.flags1[static_cast<std::size_t>(k)] = 1;
  }
  const long double h = (xEnd - xStart) / n;
  for (const long double b : breaks) {
    // The negated tests also reject NaN; a break outside the interval, or an interval with xEnd ≤
    // xStart, is ignored.
    if (!(b >= xStart && b <= xEnd) || !(h > 0)) continue;
    // Unflags the sample nearest the break, which splits the curve there: 0..10 with n = 100 has h
    // = 0.1, and a break at 3.14 clears sample 31.
    const long double k = std::round((b - xStart) / h);
    c.flags1[static_cast<std::size_t>(std::clamp(static_cast<int>(k), 0, n))] = 0;
  }
  fitYRange(c, limit);
}

std::vector<CurvePoints> chartPoints(const ValueChart& c) {
  std::vector<CurvePoints> result;
  const int count = std::clamp(c.curves, 1, kCurves);
  const int first = std::clamp(c.first, 0, kPoints - 1), last = std::clamp(c.last, 0, kPoints - 1);
  // In xy mode the first curve holds the x values, so drawing starts with curve 2 and x is read
  // from values[0].
  for (int k = c.xy ? 2 : 1; k <= count; ++k) {
    CurvePoints curve{k, {}};
    for (int i = first; i <= last; ++i) {
      if (!c.drawn(k, i)) continue;
      const long double y = c.values[static_cast<std::size_t>(k - 1)][static_cast<std::size_t>(i)];
      // Points outside yMin..yMax are dropped, not clipped.
      if (y < c.yMin || y > c.yMax) continue;
      const long double x = c.xy ? static_cast<long double>(c.values[0][static_cast<std::size_t>(i)]) : c.xAt(i);
      if (c.xy && (x < std::min(c.xStart, c.xEnd) || x > std::max(c.xStart, c.xEnd))) continue;
      curve.points.emplace_back(x, y);
    }
    result.push_back(std::move(curve));
  }
  return result;
}

XRange defaultGraphRange(std::vector<long double> zeros, const std::vector<long double>& derivativeZeros) {
  if (zeros.empty()) zeros = derivativeZeros;
  long double centre = 0, d = 0;
  if (!zeros.empty()) {
    const auto [lo, hi] = std::minmax_element(zeros.begin(), zeros.end());
    centre = (*lo + *hi) / 2;
    // The half-width d is the whole spread of the zeros, so the range is twice as wide: zeros −1
    // and 3 give centre 1, d = 4 and the range −3..5.
    d = roundSignificant(*hi - *lo, 2, Round::TowardZero);
  }
  // No zeros, a single zero or equal zeros give d = 0 and so ±2 around the centre.
  if (d <= 0) d = 2;
  return {roundSignificant(centre - d, 2, Round::TowardZero), roundSignificant(centre + d, 2, Round::TowardZero)};
}

XRange viewRange(long double centre, long double halfWidth) {
  halfWidth = roundSignificant(halfWidth, 2, Round::TowardZero);
  if (!(halfWidth > 0)) halfWidth = 0.001L;
  // Both ends are cut to two significant digits: centre 1.234 with half-width 0.5 gives 0.73..1.7.
  XRange r{roundSignificant(centre - halfWidth, 2, Round::TowardZero),
           roundSignificant(centre + halfWidth, 2, Round::TowardZero)};
  // Two digits of ends far from 0 can meet: keep an interval.
  if (!(r.end > r.start)) r = {centre - halfWidth, centre + halfWidth};
  return r;
}

// --- magnitude surface --------------------------------------------------------------

Region defaultRegion(const std::vector<std::complex<long double>>& points, long double& halfWidth) {
  Region r{1e6L, -1e6L, 1e6L, -1e6L};
  for (const auto& z : points) {
    r.reMin = std::min(r.reMin, z.real());
    r.reMax = std::max(r.reMax, z.real());
    r.imMin = std::min(r.imMin, z.imag());
    r.imMax = std::max(r.imMax, z.imag());
  }
  if (points.empty()) r = {-1, 1, -1, 1};
  // The bounds are rounded outward, so a single point at 1.234 still gives 1.2..1.3 and a nonzero
  // span.
  r.reMin = roundSignificant(r.reMin, 2, Round::Down);
  r.reMax = roundSignificant(r.reMax, 2, Round::Up);
  r.imMin = roundSignificant(r.imMin, 2, Round::Down);
  r.imMax = roundSignificant(r.imMax, 2, Round::Up);
  const long double reSpan = r.reMax - r.reMin, imSpan = r.imMax - r.imMin;
  const long double reC = r.reCentre(), imC = r.imCentre();
  halfWidth = reSpan / 2;
  // The shorter axis is widened to its centre ± the longer span; halfWidth is half the longer
  // span, or half the real span when the two are equal.
  if (reSpan > imSpan) {
    r.imMin = imC - reSpan;
    r.imMax = imC + reSpan;
  } else if (reSpan < imSpan) {
    r.reMin = reC - imSpan;
    r.reMax = reC + imSpan;
    halfWidth = imSpan / 2;
  }
  // All points in one place: a region round it.
  if (!(halfWidth > 0)) {
    // Reached only when the bounds needed no rounding, as with all points at 0.
    halfWidth = 1;
    r = {reC - 1, reC + 1, imC - 1, imC + 1};
  }
  return r;
}

int gridCount(long double reLength, int requested) {
  if (requested < 10 || requested > kMaxGridCount) requested = kDefaultGridCount;
  int n = 1;
  if (reLength > 0 && std::isfinite(reLength)) {
    long double m = 0;
    decimalExponent(reLength, m);
    // The two leading digits of the length as an integer, 10 to 100: a length of 2.5 gives 25,
    // which is doubled to 50 for a request of 30.
    n = static_cast<int>(std::lround(m * 10));
  }
  while (n < requested) n *= 2;
  if (n > kMaxGridCount) n /= 2;
  return std::min(n, kMaxGridCount);
}

bool computeSurface(Surface& s, const ComplexFunction& f, long double reCentre, long double imCentre,
                    long double halfWidth, int requestedGrid) {
  if (!(halfWidth > 0) || !std::isfinite(halfWidth) || !std::isfinite(reCentre) || !std::isfinite(imCentre))
    return false;
  // The work is done on a copy that replaces s only at the end, so a failure leaves the previous
  // surface as it was.
  Surface next = s;
  next.region = {reCentre - halfWidth, reCentre + halfWidth, imCentre - halfWidth, imCentre + halfWidth};
  next.reCentre = reCentre;
  next.imCentre = imCentre;
  next.halfWidth = halfWidth;
  next.n = gridCount(2 * halfWidth, requestedGrid);
  long double hi = -1e8L, lo = 1e8L;
  for (int i = 0; i <= next.n; ++i)
    for (int k = 0; k <= next.n; ++k) {
      const long double v = std::abs(f({next.reAt(i), next.imAt(k)}));
      if (!storable(v)) return false;
      // Rows have the fixed stride kMaxGridCount + 1, whatever n is.
      next.grid[static_cast<std::size_t>(i * (kMaxGridCount + 1) + k)] = v;
      // The extremes are read back from the stored real6 value, so the z range matches the grid.
      hi = std::max(hi, static_cast<long double>(next.grid[static_cast<std::size_t>(i * (kMaxGridCount + 1) + k)]));
      lo = std::min(lo, static_cast<long double>(next.grid[static_cast<std::size_t>(i * (kMaxGridCount + 1) + k)]));
    }
  next.zMax = roundSignificant(hi, 1, Round::Up);
  next.zMin = roundSignificant(lo, 1, Round::Down);
  // A flat surface, such as one with all magnitudes 0, gives zMax = zMin, which is widened by 1.
  if (!(next.zMax > next.zMin)) next.zMax = next.zMin + 1;
  s = next;
  return true;
}

std::vector<CurvePoints> surfaceLines(const Surface& s) {
  std::vector<CurvePoints> lines;
  int k = 0;
  for (int im = 0; im <= s.n; ++im) {
    // The numbering runs on across both families: n + 1 lines along the real axis, then n + 1
    // along the imaginary axis, 2(n + 1) lines in all.
    CurvePoints c{++k, {}};
    for (int i = 0; i <= s.n; ++i) c.points.emplace_back(s.reAt(i), s.at(i, im));
    lines.push_back(std::move(c));
  }
  for (int re = 0; re <= s.n; ++re) {
    CurvePoints c{++k, {}};
    for (int i = 0; i <= s.n; ++i) c.points.emplace_back(s.imAt(i), s.at(re, i));
    lines.push_back(std::move(c));
  }
  return lines;
}

}  // namespace zw::chart
