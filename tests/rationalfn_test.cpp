// Partial fractions of rational functions with known decompositions (worked
// by hand: residues and Taylor coefficients at each pole), each also checked
// by evaluating the decomposition and its recombination against N/D at
// sample points; the records' layout; the graph broken at a pole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstring>
#include <vector>

#include "numeric/chart.h"
#include "numeric/rationalarea.h"
#include "numeric/rationalfn.h"
#include "numeric/rootfinder.h"

namespace zw {
namespace {

using C = std::complex<long double>;

C toC(const Komplex& k) { return {k.re, k.im}; }

RPol rpol(const std::vector<long double>& a) {
  RPol p;
  p.grad = static_cast<std::uint16_t>(a.size() - 1);
  for (std::size_t i = 0; i < a.size(); ++i) p.a[i] = a[i];
  return p;
}

long double evalR(const std::vector<long double>& a, C x, C* out = nullptr) {
  C v = 0;
  for (std::size_t i = a.size(); i-- > 0;) v = v * x + a[i];
  if (out) *out = v;
  return 0;
}

C value(const std::vector<long double>& a, C x) {
  C v;
  evalR(a, x, &v);
  return v;
}

C cvalue(const CPol& p, C x) {
  C v = 0;
  for (int i = p.grad; i >= 0; --i) v = v * x + toC(p.a[i]);
  return v;
}

struct Fraction {
  C pole;     // the pole x0 (stored as a = -x0)
  int order;
  C c;        // coefficient of 1/(x - x0)^order
};

struct Case {
  const char* name;
  std::vector<long double> n, d;  // ascending coefficients
  std::vector<long double> poly;  // the polynomial part, ascending (empty: none)
  std::vector<Fraction> fractions;
};

const C j{0, 1};

std::vector<Case> cases() {
  return {
      {"simple poles 1/(x^2-1)", {1}, {-1, 0, 1}, {}, {{1, 1, 0.5L}, {-1, 1, -0.5L}}},
      {"higher numerator (x^3+1)/(x^2-1)", {1, 0, 0, 1}, {-1, 0, 1}, {0, 1}, {{1, 1, 1}, {-1, 1, 0}}},
      {"triple pole 1/(x-1)^3", {1}, {-1, 3, -3, 1}, {}, {{1, 3, 1}, {1, 2, 0}, {1, 1, 0}}},
      // (x^2+3)/((x-1)^2 (x+2)) = (2/9)/(x-1) + (4/3)/(x-1)^2 + (7/9)/(x+2)
      {"double and simple pole", {3, 0, 1}, {2, -3, 0, 1}, {},
       {{1, 2, 4.0L / 3}, {1, 1, 2.0L / 9}, {-2, 1, 7.0L / 9}}},
      // 1/(x^2+1) = (-j/2)/(x-j) + (j/2)/(x+j)
      {"complex poles 1/(x^2+1)", {1}, {1, 0, 1}, {}, {{j, 1, -j / 2.0L}, {-j, 1, j / 2.0L}}},
      // 1/(x^2+1)^2: at j, 1/(x+j)^2 expanded: -1/4 for order 2, -j/4 for order 1
      {"double complex poles 1/(x^2+1)^2", {1}, {1, 0, 2, 0, 1}, {},
       {{j, 2, -0.25L}, {j, 1, -j / 4.0L}, {-j, 2, -0.25L}, {-j, 1, j / 4.0L}}},
      // x^4/(x^2+1) = x^2 - 1 + 1/(x^2+1)
      {"numerator of higher degree x^4/(x^2+1)", {0, 0, 0, 0, 1}, {1, 0, 1}, {-1, 0, 1},
       {{j, 1, -j / 2.0L}, {-j, 1, j / 2.0L}}},
      // (x-1)/((x-1)(x+2)) = 1/(x+2): the common zero carries 0
      {"common factor (x-1)/(x^2+x-2)", {-1, 1}, {-2, 1, 1}, {}, {{1, 1, 0}, {-2, 1, 1}}},
      // (x-1)^2/((x-1)^3 (x+1)) = 1/((x-1)(x+1))
      {"common double factor", {1, -2, 1}, {-1, 2, 0, -2, 1}, {},
       {{1, 3, 0}, {1, 2, 0}, {1, 1, 0.5L}, {-1, 1, -0.5L}}},
      {"degree-1 denominator 3/(2x+4)", {3}, {4, 2}, {}, {{-2, 1, 1.5L}}},
      {"constant denominator (x^2+2x)/2", {0, 2, 1}, {2}, {0, 1, 0.5L}, {}},
  };
}

PartialBruchErgebnis decompose(const Case& c) {
  SuchParameter par;
  bool allReal = false;
  Faktorisierung f = rnullstellen(par, rpol(c.d), allReal);
  bereinigeRFaktPol(f.f);
  sortiereFaktPol(f.f);
  return partialBruchZerlegung(rpolToCPol(rpol(c.n)), rpolToCPol(rpol(c.d)), f.f);
}

TEST(PartialFractions, KnownDecompositions) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    const PartialBruchErgebnis e = decompose(c);
    ASSERT_TRUE(e.ok);
    const PartialBruch& pb = e.pb;
    EXPECT_EQ(pb.letzter, pb.letzter2);
    EXPECT_EQ(e.eintraege, pb.letzter + 1);
    ASSERT_EQ(static_cast<std::size_t>(e.eintraege), c.poly.size() + c.fractions.size());
    // The polynomial entries first, powers 0, 1, ...
    for (std::size_t i = 0; i < c.poly.size(); ++i) {
      EXPECT_EQ(pb.ordnung[i], 0);
      EXPECT_EQ(pb.potenz[i], i);
      EXPECT_NEAR(std::abs(toC(pb.c[i]) - C{c.poly[i]}), 0, 1e-9L);
    }
    // Each expected fraction once; a pole's orders k, k-1, ..., 1 in a row.
    for (const Fraction& f : c.fractions) {
      int found = 0;
      for (int i = static_cast<int>(c.poly.size()); i < e.eintraege; ++i) {
        const auto u = static_cast<std::size_t>(i);
        if (pb.ordnung[u] != f.order || std::abs(-toC(pb.a[u]) - f.pole) > 1e-8L) continue;
        ++found;
        EXPECT_EQ(pb.potenz[u], 1);
        EXPECT_NEAR(std::abs(toC(pb.c[u]) - f.c), 0, 1e-8L) << "pole " << f.pole.real() << "+j" << f.pole.imag()
                                                             << " order " << f.order;
        if (f.order > 1) {
          ASSERT_LT(i + 1, e.eintraege);
          EXPECT_EQ(pb.ordnung[u + 1], f.order - 1);
          EXPECT_TRUE(CGLEICH(pb.a[u + 1], pb.a[u]));
        }
      }
      EXPECT_EQ(found, 1) << "pole " << f.pole.real() << "+j" << f.pole.imag() << " order " << f.order;
    }
    // The decomposition and its recombination equal N/D at sample points.
    CPol rz, rn;
    rekombiniere(pb, rz, rn);
    for (const C x : {C{0.3L, 0}, C{-2.7L, 0}, C{3.1L, 0.4L}, C{-0.6L, -1.3L}, C{7.5L, 0}}) {
      const C exact = value(c.n, x) / value(c.d, x);
      const C viaPb = partialBruchWert(pb, x);
      EXPECT_NEAR(std::abs(viaPb - exact) / std::max(1.0L, std::abs(exact)), 0, 1e-9L) << x.real();
      const C viaRecombined = cvalue(rz, x) / cvalue(rn, x);
      EXPECT_NEAR(std::abs(viaRecombined - exact) / std::max(1.0L, std::abs(exact)), 0, 1e-9L) << x.real();
    }
  }
}

TEST(PartialFractions, TextJoinsBySign) {
  const Case c = cases()[0];  // 0.5/(x-1) - 0.5/(x+1)
  const PartialBruchErgebnis e = decompose(c);
  ASSERT_TRUE(e.ok);
  const PString text = joinPieces(partialBruchPieces(e.pb));
  const std::string s(text.view());
  EXPECT_NE(s.find("/(x+"), std::string::npos) << s;
  EXPECT_EQ(s.find("+ -"), std::string::npos) << s;
  EXPECT_EQ(std::count(s.begin(), s.end(), '/'), 2) << s;
}

TEST(PartialFractions, ZeroDenominatorIsRefused) {
  FaktPol f;  // leading factor 0
  const PartialBruchErgebnis e = partialBruchZerlegung(rpolToCPol(rpol({1})), rpolToCPol(rpol({0})), f);
  EXPECT_FALSE(e.ok);
}

TEST(RationalRecords, LayoutAndDamagedDegrees) {
  RRfkSatz r;
  r.zaehler = rpol({1, 2});
  r.nenner = rpol({-1, 0, 1});
  unsigned char bytes[256];
  std::memcpy(bytes, &r, sizeof r);
  EXPECT_EQ(bytes[126], 1);  // numerator degree word
  EXPECT_EQ(bytes[128 + 126], 2);
  EXPECT_EQ(bytes[128 + 6 * 2 + 0], 0x81);  // real6 exponent of 1 at x^2 of the denominator
  r.zaehler.grad = 300;
  r.nenner.grad = 21;
  normaliseRecord(r);
  EXPECT_EQ(r.zaehler.grad, 20);
  EXPECT_EQ(r.nenner.grad, 20);
  CRfkSatz c;
  c.nenner.grad = 999;
  normaliseRecord(c);
  EXPECT_EQ(c.nenner.grad, 20);
}

TEST(RationalValue, PoleGivesZero) {
  RRfkSatz f;
  f.zaehler = rpol({1});
  f.nenner = rpol({-1, 1});
  EXPECT_EQ(rrfkWert(f, 1), 0);
  EXPECT_NEAR(rrfkWert(f, 3), 0.5L, 1e-12L);
}

// 1/(x-1) on [0, 2]: no sample at the pole, and no segment joins its sides.
TEST(RationalGraph, CurveBrokenAtPole) {
  auto f = [](long double x) -> std::optional<long double> {
    if (x == 1) return std::nullopt;
    return 1 / (x - 1);
  };
  for (const int n : {10, 9, 199}) {
    SCOPED_TRACE(n);
    chart::ValueChart c;
    chart::sampleFunction(c, f, 0, 2, n, chart::kRationalLimit, {1});
    for (int k = 0; k < n; ++k) {
      const long double x0 = c.xAt(k), x1 = c.xAt(k + 1);
      if (x0 <= 1 && x1 >= 1) {
        EXPECT_FALSE(c.drawn(1, k) && c.drawn(1, k + 1)) << k;
      }
    }
    int drawn = 0;
    for (int k = 0; k <= n; ++k) drawn += c.drawn(1, k) ? 1 : 0;
    EXPECT_EQ(drawn, n);  // just the one sample next to the pole left out
  }
}

// The workspace of the real area: poles once with their order, zeros, and
// extrema only where f is defined.
TEST(RealFunctionWorkspace, PolesOrdersAndExtrema) {
  struct Expect {
    const char* name;
    std::vector<long double> n, d;
    std::vector<RealPoint> zeros, poles;
    std::vector<long double> extrema;  // sign changes of f' away from the poles
  };
  const std::vector<Expect> table{
      // 1/(x-1)^3: f' = -3/(x-1)^4 has no zero; the zero 1 of N'D - ND' is the pole
      {"triple pole", {1}, {-1, 3, -3, 1}, {}, {{1, 3}}, {}},
      // 1/(x^2-1): maximum at 0
      {"two simple poles", {1}, {-1, 0, 1}, {}, {{-1, 1}, {1, 1}}, {0}},
      // (x^3+1)/(x^2-1) = x + 1/(x-1) off -1: f' = 1 - 1/(x-1)^2, zero at 0 and 2
      {"shared zero", {1, 0, 0, 1}, {-1, 0, 1}, {{-1, 1}}, {{-1, 1}, {1, 1}}, {0, 2}},
      // x^2/(x-2)^2: zero of order 2 at 0, pole of order 2 at 2; f' = -4x/(x-2)^3, minimum at 0
      {"double zero and double pole", {0, 0, 1}, {4, -4, 1}, {{0, 2}}, {{2, 2}}, {0}},
  };
  for (const Expect& e : table) {
    SCOPED_TRACE(e.name);
    RealFunctionWorkspace w;
    w.p.zaehler = rpol(e.n);
    w.p.nenner = rpol(e.d);
    updateRealFunction(w);
    EXPECT_TRUE(w.faktorisiert);
    ASSERT_EQ(w.nullstellen.size(), e.zeros.size());
    for (std::size_t k = 0; k < e.zeros.size(); ++k) {
      EXPECT_NEAR(w.nullstellen[k].x, e.zeros[k].x, 1e-9L);
      EXPECT_EQ(w.nullstellen[k].vielfachheit, e.zeros[k].vielfachheit);
    }
    ASSERT_EQ(w.polstellen.size(), e.poles.size());
    for (std::size_t k = 0; k < e.poles.size(); ++k) {
      EXPECT_NEAR(w.polstellen[k].x, e.poles[k].x, 1e-9L);
      EXPECT_EQ(w.polstellen[k].vielfachheit, e.poles[k].vielfachheit);
    }
    ASSERT_EQ(w.extrema.size(), e.extrema.size());
    for (std::size_t k = 0; k < e.extrema.size(); ++k) {
      EXPECT_NEAR(w.extrema[k], e.extrema[k], 1e-9L);
      const C exact = value(e.n, C{e.extrema[k]}) / value(e.d, C{e.extrema[k]});
      EXPECT_NEAR(w.extremaY[k], exact.real(), 1e-9L);
    }
    ASSERT_TRUE(decomposeRealFunction(w));
    EXPECT_TRUE(w.partialBruch);
  }
}

}  // namespace
}  // namespace zw
