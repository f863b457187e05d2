/*
 * Tests the polynomial routines on RPol, CPol and FaktPol records, from their raw byte layout
 * through arithmetic, division, factor-form cleaning and text forms. The helpers build records
 * from initializer lists, lowest power first, and compare them exactly up to grad, ignoring
 * anything stored above it. The fixture resets the number format, the komplexSettings and the
 * arithmetic error counter before and after each test, because several tests check the counter and
 * the text forms depend on the format. Messages are captured and compared word for word where a
 * routine reports overflow or a bad degree.
 */
#include "numeric/rootfinder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "support/numtext.h"
#include "tests/messagecapture.h"

namespace zw {
namespace {

// The imaginary part defaults to 0, so K(3) is the real 3.
Komplex K(long double re, long double im = 0) { return Komplex{re, im}; }

// Coefficients are stored from index 0 upward, and grad becomes the last index filled: cpol({K(1),
// K(2)}) has grad 1.
CPol cpol(std::initializer_list<Komplex> coefficients) {  // index 0 first
  CPol p;
  int i = 0;
  for (const Komplex& c : coefficients) p.a[i++] = c;
  p.grad = static_cast<std::uint16_t>(i - 1);
  return p;
}

RPol rpol(std::initializer_list<long double> coefficients) {
  RPol p;
  int i = 0;
  for (long double c : coefficients) p.a[i++] = c;
  p.grad = static_cast<std::uint16_t>(i - 1);
  return p;
}

// Same degree and the same coefficients up to it.
bool same(const CPol& a, const CPol& b) {
  // CGLEICH decides equality; entries above a.grad are not looked at, so leftovers there do not
  // make two records differ.
  if (a.grad != b.grad) return false;
  for (int i = 0; i <= a.grad; ++i)
    if (!CGLEICH(a.a[i], b.a[i])) return false;
  return true;
}
// Real coefficients are compared byte for byte through bytes(), so the stored images must match,
// not only the numeric values.
bool same(const RPol& a, const RPol& b) {
  if (a.grad != b.grad) return false;
  for (int i = 0; i <= a.grad; ++i)
    if (a.a[i].bytes() != b.a[i].bytes()) return false;
  return true;
}

std::string str(const PString& s) { return s.utf8(); }

class PolynomTest : public ::testing::Test {
 protected:
  void SetUp() override { reset(); }
  void TearDown() override { reset(); }
  // komplexSettings and arithErrorCount are shared across tests; clearing them on both sides keeps
  // counts such as the one in ProductAndItsOverflowReports starting at 0.
  static void reset() {
    resetNumberFormat();
    komplexSettings() = KomplexSettings{};
    arithErrorCount() = 0;
  }
  testing::MessageCapture messages;
};

TEST_F(PolynomTest, RecordsHaveTheFileLayout) {
  RPol r = rpol({1, -1, 10});
  std::uint8_t bytes[sizeof(RPol)];
  // The first 18 bytes are compared with a fixed table. Offsets 126 and 127 follow 21 coefficients
  // of 6 bytes and hold grad 2, low byte first.
  std::memcpy(bytes, &r, sizeof bytes);
  const std::uint8_t head[18] = {0x81, 0, 0, 0, 0, 0, 0x81, 0, 0, 0, 0, 0x80, 0x84, 0, 0, 0, 0, 0x20};
  EXPECT_EQ(std::memcmp(bytes, head, sizeof head), 0);
  EXPECT_EQ(bytes[126], 2);
  EXPECT_EQ(bytes[127], 0);

  CPol c = cpol({K(0, 1)});
  // A CPol holds 21 coefficients of 12 bytes each, so grad starts at offset 252; the value 0x0102
  // set by hand must appear low byte first.
  c.grad = 0x0102;
  std::uint8_t cb[sizeof(CPol)];
  std::memcpy(cb, &c, sizeof cb);
  EXPECT_EQ(cb[6], 0x81);  // imaginary part of coefficient 0
  EXPECT_EQ(cb[252], 0x02);
  EXPECT_EQ(cb[253], 0x01);
}

TEST_F(PolynomTest, AddAndSubtractTrimExactZeroTops) {
  const CPol a = cpol({K(1), K(2), K(3, 1)});
  const CPol b = cpol({K(0), K(-2), K(3, 1)});
  // The x^2 coefficients cancel exactly, so the difference is trimmed from grad 2 to grad 1.
  EXPECT_TRUE(same(PSUB(a, b), cpol({K(1), K(4)})));
  EXPECT_TRUE(same(PADD(a, pneg(a)), cpol({K(0)})));
  // Coefficients above the degree of the shorter operand count as zero, even
  // when the record holds leftovers there.
  CPol shortOne = cpol({K(5)});
  // The 99 sits above grad 0 and must be treated as zero when added.
  shortOne.a[1] = K(99);
  EXPECT_TRUE(same(PADD(shortOne, b), cpol({K(5), K(-2), K(3, 1)})));
  EXPECT_TRUE(same(rpsub(rpol({1, 2, 3}), rpol({0, 2, 3})), rpol({1})));
  EXPECT_TRUE(same(rpadd(rpol({1, 2}), rpol({1, 0, 4})), rpol({2, 2, 4})));
}

TEST_F(PolynomTest, ProductAndItsOverflowReports) {
  EXPECT_TRUE(same(PMUL(cpol({K(1), K(1)}), cpol({K(-1), K(1)})), cpol({K(-1), K(0), K(1)})));
  EXPECT_TRUE(same(PMUL(cpol({K(0, 1)}), cpol({K(0, 1), K(2)})), cpol({K(-1), K(0, 2)})));
  EXPECT_EQ(arithErrorCount(), 0);

  // (x^11 + 1)(x^10 + x^9) has degree 21, one above the last index 20. The x^21 term is dropped,
  // grad stays 20, the error count rises by one, and the message reports 21.
  CPol x11, x10;
  x11.grad = 11;
  x11.a[11] = kCEins;
  x11.a[0] = kCEins;
  x10.grad = 10;
  x10.a[10] = kCEins;
  x10.a[9] = kCEins;
  const CPol p = PMUL(x11, x10);  // (x^11 + 1)(x^10 + x^9)
  EXPECT_EQ(p.grad, 20);
  EXPECT_TRUE(CGLEICH(p.a[20], kCEins));  // x^11 * x^9
  EXPECT_TRUE(CGLEICH(p.a[10], kCEins));
  EXPECT_TRUE(CGLEICH(p.a[9], kCEins));
  EXPECT_EQ(arithErrorCount(), 1);
  ASSERT_FALSE(messages.lines.empty());
  EXPECT_EQ(messages.lines.back(), "[Status 3]  PMUL: Polynomüberlauf:21");

  CPol broken = x10;
  // An operand with grad 25 first produces a degree message, then an overflow message carrying 25.
  broken.grad = 25;
  PMUL(broken, cpol({K(1)}));
  EXPECT_EQ(messages.lines[messages.lines.size() - 2], "[Status 3]  PMUL: Fehler Polynomgrad1:25");
  EXPECT_EQ(messages.lines.back(), "[Status 3]  PMUL: Polynomüberlauf:25");
}

TEST_F(PolynomTest, RealProductOverflowIsAMessageWithoutErrorCount) {
  EXPECT_TRUE(same(RPMUL(rpol({1, 1}), rpol({-1, 1})), rpol({-1, 0, 1})));
  RPol a, b;
  a.grad = 12;
  a.a[12] = 2;
  a.a[3] = 1;
  b.grad = 9;
  b.a[9] = 3;
  b.a[0] = 1;
  // 2x^12 + x^3 times 3x^9 + 1: the 6x^21 term is over the limit, so RPMUL gives only an
  // Information message and leaves the error counter alone, unlike PMUL.
  const RPol p = RPMUL(a, b);
  EXPECT_EQ(p.grad, 20);
  EXPECT_EQ(static_cast<long double>(p.a[12]), 5);  // 2 x^12 + 3 x^12
  EXPECT_EQ(static_cast<long double>(p.a[3]), 1);
  EXPECT_EQ(static_cast<long double>(p.a[20]), 0);  // 6 x^21 is dropped
  EXPECT_EQ(arithErrorCount(), 0);
  ASSERT_EQ(messages.lines.size(), 1u);
  EXPECT_EQ(messages.lines[0], "[Information] RPMUL :Polynomüberlauf!");
}

TEST_F(PolynomTest, ScaleNegateValueDerivative) {
  const CPol a = cpol({K(1), K(0, 2), K(3)});
  EXPECT_TRUE(same(pskal(K(0, 1), a), cpol({K(0, 1), K(-2), K(0, 3)})));
  // The derivative of 1 + j2x + 3x^2 is j2 + 6x. A constant gives the zero polynomial of grad 0.
  EXPECT_TRUE(same(PABL(a), cpol({K(0, 2), K(6)})));
  EXPECT_TRUE(same(PABL(cpol({K(7, 7)})), cpol({K(0)})));
  // 3 (1+j)^2 + 2j (1+j) + 1 = 6j - 2 + 2j + 1
  EXPECT_TRUE(CGLEICH(PWERT(K(1, 1), a), K(-1, 8)));

  EXPECT_TRUE(same(rpskal(0, rpol({1, 2, 3})), kRPolNull));
  EXPECT_TRUE(same(rpskal(2, rpol({1, 2, 3})), rpol({2, 4, 6})));
  EXPECT_TRUE(same(rpneg(rpol({1, -2})), rpol({-1, 2})));
  // 1 - 2 + 3 * 4 = 11; the derivative of 5 + x - x^2 + 3x^3 is 1 - 2x + 9x^2.
  EXPECT_EQ(rpwert(2, rpol({1, -1, 3})), 11);
  EXPECT_TRUE(same(rpabl(rpol({5, 1, -1, 3})), rpol({1, -2, 9})));
  EXPECT_TRUE(same(rpabl(rpol({5})), kRPolNull));
}

TEST_F(PolynomTest, DeflationStripAndZeroRoots) {
  Komplex rest;
  // Dividing x^3 - 1 by (x - 1) gives x^2 + x + 1 with remainder 0. At 2 the remainder is the
  // value 2^3 - 1 = 7.
  EXPECT_TRUE(same(PDEFL(K(1), cpol({K(-1), K(0), K(0), K(1)}), rest), cpol({K(1), K(1), K(1)})));
  EXPECT_TRUE(CISTNULL(rest));
  PDEFL(K(2), cpol({K(-1), K(0), K(0), K(1)}), rest);
  EXPECT_TRUE(CGLEICH(rest, K(7)));  // the value at 2

  CPol top = cpol({K(1), K(2), K(0), K(0)});
  // Zero top coefficients are trimmed until a non-zero one or grad 0 is reached.
  pauskl(top);
  EXPECT_EQ(top.grad, 1);
  CPol zero = cpol({K(0), K(0), K(0)});
  pauskl(zero);
  EXPECT_EQ(zero.grad, 0);

  CPol low = cpol({K(0), K(0), K(3), K(1)});
  // Two zero roots are removed from 3x^2 + x^3, leaving 3 + x; the freed upper entries are set to
  // zero. An all-zero polynomial reports at most its grad of 2.
  EXPECT_EQ(pnullwurzeln(low), 2);
  EXPECT_TRUE(same(low, cpol({K(3), K(1)})));
  EXPECT_TRUE(CISTNULL(low.a[2]) && CISTNULL(low.a[3]));
  CPol allZero = cpol({K(0), K(0), K(0)});
  EXPECT_EQ(pnullwurzeln(allZero), 2);  // at most the degree
  EXPECT_EQ(allZero.grad, 0);
}

TEST_F(PolynomTest, NormaliseExpandConvert) {
  CPol p = cpol({K(2), K(4), K(2)});
  // Each coefficient is divided by the top one: 2 + 4x + 2x^2 becomes 1 + 2x + x^2.
  normpol(p);
  EXPECT_TRUE(same(p, cpol({K(1), K(2), K(1)})));
  // Tops beyond 1e17 or below 1e-17 divide like any other, without the
  // substitutes of the guarded division and without an error count.
  for (long double top : {1e18L, 1e-18L, 1e30L, -3e-25L}) {
    CPol q = cpol({K(-top), K(0), K(0, 2 * top), K(top)});
    normpol(q);
    EXPECT_TRUE(same(q, cpol({K(-1), K(0), K(0, 2), K(1)}))) << static_cast<double>(top);
  }
  EXPECT_EQ(arithErrorCount(), 0);
  // In the factor form, the first entry is the factor and each later value v stands for (x + v):
  // 2(x + 1)(x + 1) expands to 2 + 4x + 2x^2.
  FaktPol f = cpol({K(2), K(1), K(1)});
  EXPECT_TRUE(same(faktpolToCPol(f), cpol({K(2), K(4), K(2)})));
  // Only the real parts are kept when converting to RPol.
  const RPol r = cpolToRPol(cpol({K(1, 5), K(-2, 1)}));
  EXPECT_TRUE(same(r, rpol({1, -2})));
  const CPol back = rpolToCPol(r);
  EXPECT_TRUE(same(back, cpol({K(1), K(-2)})));
}

struct DivisionCase {
  const char* name;
  CPol n, d;
  const char* message;
};

TEST_F(PolynomTest, LongDivision) {
  // Successful cases must rebuild n exactly as q * d + r, with r of lower grad than d, or r zero
  // when d is constant. The two failing cases must replace the "old" message with their own and
  // leave q and r zero.
  const DivisionCase cases[] = {
      {"exact", cpol({K(-1), K(0), K(1)}), cpol({K(1), K(1)}), ""},
      {"remainder", cpol({K(5), K(-3), K(0), K(2)}), cpol({K(1), K(0), K(1)}), ""},
      {"complex", cpol({K(1, 2), K(0, -1), K(3), K(1, 1)}), cpol({K(0, 1), K(1)}), ""},
      {"powers skipped", cpol({K(1), K(0), K(0), K(0), K(1)}), cpol({K(0), K(0), K(1)}), ""},
      {"constant divisor", cpol({K(2), K(4)}), cpol({K(2)}), ""},
      {"lower degree", cpol({K(2), K(4)}), cpol({K(1), K(1), K(1)}), ""},
      {"zero divisor", cpol({K(2), K(4)}), cpol({K(0)}), "POLDIV:Das Nennerpolnom ist 0 !"},
      {"zero top", cpol({K(2), K(4)}), cpol({K(1), K(1), K(0)}), "POLDIV:Polynomgradfehler !"},
  };
  for (const DivisionCase& c : cases) {
    SCOPED_TRACE(c.name);
    CPol q, r;
    PString message = "old";
    POLDIV(c.n, c.d, q, r, message);
    EXPECT_EQ(str(message), c.message);
    if (*c.message) {
      EXPECT_TRUE(same(q, kCPolNull));
      EXPECT_TRUE(same(r, kCPolNull));
      continue;
    }
    EXPECT_TRUE(same(PADD(PMUL(q, c.d), r), c.n));
    EXPECT_TRUE(r.grad < c.d.grad || (c.d.grad == 0 && same(r, kCPolNull)));
  }
  EXPECT_EQ(arithErrorCount(), 0);
}

TEST_F(PolynomTest, LongDivisionReportsATopThatDoesNotCancel) {
  // 1/3 is not exact: 3 * (1/3) leaves a trace in the top coefficient of
  // some steps; the division still ends with the right degrees.
  const CPol n = cpol({K(1), K(1), K(1), K(1), K(1), K(1)});
  // The top coefficient 3 + j1 makes the quotient steps inexact.
  const CPol d = cpol({K(0.1L, 0.3L), K(0.7L, -0.2L), K(3, 1)});
  CPol q, r;
  PString message;
  POLDIV(n, d, q, r, message);
  EXPECT_EQ(q.grad, 3);
  EXPECT_LE(r.grad, 1);
  // A message is optional here; when one is present it must start with the rounding warning text.
  if (!message.empty()) {
    EXPECT_EQ(str(message).rfind(" POLDIV-Rundungsfehler! ", 0), 0u);
  }
  const CPol back = PADD(PMUL(q, d), r);
  for (int i = 0; i <= 5; ++i) EXPECT_LT(CBETRAG(CSUB(back.a[i], n.a[i])), 1e-9) << i;
}

TEST_F(PolynomTest, CleanSortAndRealZeroList) {
  FaktPol f = cpol({K(2, 1e-9L), K(-1, 1e-8L), K(3, 0.5L), K(5, 4e-6L), K(1e-7L, 1e-9L), K(0, 2e-14L),
                    K(1e-7L, 2e-6L), K(2.5e-20L, -1)});
  // An imaginary part is cleared when it is below 1e-6 of the real part. The factor 2 + j1e-9 and
  // the value 5 + j4e-6 (ratio 8e-7) become real. 1e-7 + j1e-9 (ratio 1e-2) and j2e-14 (real part
  // zero) stay complex.
  bereinigeFaktPol(f);
  EXPECT_TRUE(f.a[0].im.isZero());
  EXPECT_TRUE(f.a[1].im.isZero());
  EXPECT_FALSE(f.a[2].im.isZero());
  EXPECT_TRUE(f.a[3].im.isZero());   // 4e-6 / 5 < 1e-6
  // Only that rule: a small zero keeps both its parts (1e-7 + j1e-9 is
  // not real, j2e-14 is no zero at the origin), and no real part is dropped.
  EXPECT_FALSE(f.a[4].im.isZero());
  EXPECT_FALSE(f.a[5].im.isZero());
  EXPECT_FALSE(f.a[6].im.isZero());
  EXPECT_FALSE(f.a[6].re.isZero());
  EXPECT_FALSE(f.a[7].re.isZero());
  EXPECT_EQ(static_cast<long double>(f.a[7].im), -1);
  f.grad = 4;
  // Only values 1 to 4 are sorted, by falling real part: 5, 3 + j0.5, the small 1e-7 value, then
  // -1.
  sortiereFaktPol(f);
  EXPECT_EQ(static_cast<long double>(f.a[1].re), 5);
  EXPECT_EQ(static_cast<long double>(f.a[2].re), 3);
  EXPECT_EQ(static_cast<long double>(f.a[4].re), -1);
  // The real zero list takes the factor and only the entries whose imaginary part is zero, in
  // their sorted order: 2, then 5 and -1.
  const RNullstellen z = reelleNullstellen(f);
  ASSERT_EQ(z.grad, 2);
  EXPECT_EQ(static_cast<long double>(z.a[0]), 2);
  EXPECT_EQ(static_cast<long double>(z.a[1]), 5);
  EXPECT_EQ(static_cast<long double>(z.a[2]), -1);
}

TEST_F(PolynomTest, RealPolynomialFormsAreCleanedByTheSameRule) {
  // The search makes a real polynomial's real zeros exactly real; the
  // cleaning adds nothing for them, not even for a lone zero near the axis.
  FaktPol f = cpol({K(1), K(0.156L, -1.7e-7L), K(0.65L, -0.359L), K(0.65L, 0.359L), K(0.5L, 1e-5L),
                    K(0.5L, -1.00001e-5L), K(-3, 0.2L)});
  // 1.7e-7 against 0.156 is about 1.09e-6, just above the threshold, so even that value keeps its
  // imaginary part.
  bereinigeRFaktPol(f);
  EXPECT_FALSE(f.a[1].im.isZero());  // 1.1e-6 relative: above the rule's 1e-6
  EXPECT_FALSE(f.a[2].im.isZero());  // a conjugate pair
  EXPECT_FALSE(f.a[3].im.isZero());
  EXPECT_FALSE(f.a[4].im.isZero());  // a pair close to the axis stays a pair
  EXPECT_FALSE(f.a[5].im.isZero());
  EXPECT_FALSE(f.a[6].im.isZero());  // far from the axis: not a real zero
}

struct TextCase {
  PString (*format)(const RPol&, const PString&);
  std::vector<long double> coefficients;
  const char* text;
};

TEST_F(PolynomTest, RealTextForms) {
  // rpolToStr writes descending powers with a sign before each term and drops coefficients of 1.
  // rpolToStrRfk writes no leading plus, keeps the "1*" and puts a blank after "+" before the
  // constant.
  const TextCase cases[] = {
      {rpolToStr, {1, -1, 3}, "+3*x^2-x+1"},
      {rpolToStr, {0, 2, 0, -1}, "-x^3+2*x"},
      {rpolToStr, {-4, 1}, "+x-4"},
      {rpolToStr, {5}, "5"},
      {rpolToStr, {-2.5L}, "-2.5"},
      {rpolToStr, {0, 0, 0}, "0"},
      {rpolToStrRfk, {1, -1, 3}, "3*x^2-1*x+ 1"},
      {rpolToStrRfk, {1, 0, 1}, "x^2+ 1"},
      {rpolToStrRfk, {-2, 1}, "x-2"},
      {rpolToStrRfk, {0, -1, -1}, "-1*x^2-1*x"},
      {rpolToStrRfk, {7}, "7"},
  };
  for (const TextCase& c : cases) {
    RPol p;
    for (std::size_t i = 0; i < c.coefficients.size(); ++i) p.a[i] = c.coefficients[i];
    p.grad = static_cast<std::uint16_t>(c.coefficients.size() - 1);
    EXPECT_EQ(str(c.format(p, "x")), c.text);
  }
  EXPECT_EQ(str(rpolToStr(rpol({1, -1, 3}), "zeit")), "+3*zeit^2-zeit+1");
  // The variable name is cut to four characters.
  EXPECT_EQ(str(rpolToStr(rpol({1, 1}), "langer")), "+lang+1");  // at most 4 characters
}

TEST_F(PolynomTest, ComplexTextForms) {
  const CPol p = cpol({K(-3), K(1), K(1, 2)});
  // A complex coefficient is put in parentheses; real coefficients of 1 lose their "1*".
  EXPECT_EQ(str(cpolToStr(p)), " +(1+j2)*x^2+x-3");
  EXPECT_EQ(str(cpolToStr(cpol({K(2), K(0), K(1)}))), "x^2+2");
  EXPECT_EQ(str(cpolToStr(cpol({K(0, 1)}))), "+j1");
  EXPECT_EQ(str(cpolToStr(cpol({K(3, 4)}))), "(3+j4)");
  EXPECT_EQ(str(cpolToStr(cpol({K(0), K(-1)}))), "-1*x");

  EXPECT_EQ(str(cpolToStrForm(5, cpol({K(-1), K(1), K(1, 2)}))), "-1+x+[1/2]*x^2");
  EXPECT_EQ(str(cpolToStrForm(1, cpol({K(1), K(-1), K(-2, 1)}))), "1-x-2+j1*x^2");
  EXPECT_EQ(str(cpolToStrForm(2, cpol({K(0), K(0, 3)}))), "+j3*x");
  // A purely imaginary coefficient brings its own sign: no "++".
  EXPECT_EQ(str(cpolToStrForm(1, cpol({K(-1), K(0, 2), K(1)}))), "-1+j2*x+x^2");
  EXPECT_EQ(str(cpolToStrForm(2, cpol({K(-1), K(0, 2), K(1)}))), "-1+j2*x+x^2");
  EXPECT_EQ(str(cpolToStrForm(2, cpol({K(3), K(0, -2)}))), "3-j2*x");
  EXPECT_EQ(str(cpolToStrForm(2, cpol({K(0)}))), "0");

  // The factor 1 is left out, and each value v prints as (x + v), so -2 gives (x-2). A lone
  // constant prints on its own, and a zero value prints as the bare variable, as in "*z".
  EXPECT_EQ(str(faktpolToStr(cpol({K(2), K(1), K(1)}))), "2*(x+1)*(x+1)");
  EXPECT_EQ(str(faktpolToStr(cpol({K(1), K(-2), K(0.5L, -1)}))), "(x-2)*(x+(0.5-j1))");
  EXPECT_EQ(str(faktpolToStr(cpol({K(-4, 1)}))), "(-4+j1)");
  EXPECT_EQ(str(faktpolToStr(cpol({K(1), K(0, 1), K(0, -1)}))), "(x+j1)*(x-j1)");
  EXPECT_EQ(str(faktpolToStrForm(5, cpol({K(2), K(1), K(0), K(0, -1)}), "z")), "2 *(z+1) *z *(z+[0/-1])");
  EXPECT_EQ(str(faktpolToStrForm(1, cpol({K(1), K(-3)}))), "(x-3)");

  // A long factor form is cut at 255 characters as a text; its pieces keep
  // every factor.
  FaktPol big;
  big.grad = 20;
  big.a[0] = kCEins;
  // Twenty complex values make a text longer than 255 characters. The full text is cut at 255 and
  // must equal the joined pieces, while the piece list keeps all 20 factors.
  for (int k = 1; k <= 20; ++k) big.a[k] = K(-0.123456L * k, 0.654321L * k);
  const TextPieces pieces = faktpolPieces(big);
  ASSERT_EQ(pieces.size(), 20u);
  EXPECT_EQ(str(pieces[0]), "(x+(-0.123456+j0.654321))");
  EXPECT_EQ(str(pieces[1]), "*(x+(-0.246912+j1.30864))");
  EXPECT_EQ(faktpolToStr(big).size(), 255u);
  EXPECT_EQ(faktpolToStr(big).view(), joinPieces(pieces).view());

  // Powers 0 and 1 need no suffix; monomSuffix adds the variable only from power 1.
  EXPECT_EQ(str(potenzSuffix(0)), "");
  EXPECT_EQ(str(potenzSuffix(1)), "");
  EXPECT_EQ(str(potenzSuffix(7)), "^7");
  EXPECT_EQ(str(monomSuffix(0)), "");
  EXPECT_EQ(str(monomSuffix(1)), "*x");
  EXPECT_EQ(str(monomSuffix(12)), "*x^12");
}

TEST_F(PolynomTest, DamagedDegreeWordsStayInsideTheRecord) {
  CPol p = cpol({K(1), K(2)});
  // grad values of 60000 and 300 must be limited to 20, so the derivatives have grad 19. Trimming
  // falls to the two coefficients set, and the text and the factor search use only those.
  p.grad = 60000;
  RPol r = rpol({1, 2});
  r.grad = 300;
  // Every routine reads at most the 21 coefficients.
  EXPECT_EQ(PABL(p).grad, 19);
  CPol q = p;
  pauskl(q);
  EXPECT_EQ(q.grad, 1);
  EXPECT_EQ(rpabl(r).grad, 19);
  EXPECT_EQ(str(rpolToStr(r)), "+2*x+1");
  SuchParameter par;
  EXPECT_EQ(faktorisierecpolynom(par, p).f.grad, 1);
}

}  // namespace
}  // namespace zw
