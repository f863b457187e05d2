/*
 * Decomposes a rational function into partial fractions, recombines a decomposition over one
 * denominator, evaluates it and renders it as text. Internally polynomials are carried as vectors
 * of long double complex coefficients (Series) and converted to and from the stored records only
 * at the edges. partialBruchZerlegung writes the polynomial part first, then the fractions pole by
 * pole, highest order first. rekombiniere, partialBruchWert and partialBruchPieces read that same
 * layout back. normaliseRecord clamps degree words so the later loops stay inside the coefficient
 * arrays.
 */
#include "numeric/rationalfn.h"

#include <algorithm>
#include <vector>

namespace zw {

namespace {

using C = std::complex<long double>;
using Series = std::vector<C>;  // coefficient i multiplies t^i

C toC(const Komplex& z) { return {static_cast<long double>(z.re), static_cast<long double>(z.im)}; }
Komplex toK(C z) { return Komplex{z.real(), z.imag()}; }

Series toSeries(const CPol& p) {
  Series s(static_cast<std::size_t>(p.grad) + 1);
  for (int i = 0; i <= p.grad; ++i) s[static_cast<std::size_t>(i)] = toC(p.a[i]);
  return s;
}

Series multiply(const Series& a, const Series& b) {
  // The product's length is the sum of the degrees plus one: (1 + t)(2 + t) gives the three
  // coefficients 2, 3, 1.
  Series r(a.size() + b.size() - 1);
  for (std::size_t i = 0; i < a.size(); ++i)
    for (std::size_t j = 0; j < b.size(); ++j) r[i + j] += a[i] * b[j];
  return r;
}

// p(u + t) as a polynomial in t (repeated synthetic division).
Series shifted(Series p, C u) {
  const std::size_t n = p.size();
  // Each pass k divides by (t - u) over the coefficients not yet fixed, which leaves p[k] as the
  // k-th Taylor coefficient at u; x^2 at u = 1 becomes 1, 2, 1, that is 1 + 2t + t^2.
  for (std::size_t k = 0; k + 1 < n; ++k)
    for (std::size_t i = n - 1; i > k; --i) p[i - 1] += u * p[i];
  return p;
}

CPol toCPol(const Series& s) {
  CPol p;
  // Coefficients beyond the record's capacity are dropped, and an empty series yields degree 0.
  const std::size_t n = std::min<std::size_t>(s.size(), kPolyCoefficients);
  for (std::size_t i = 0; i < n; ++i) p.a[i] = toK(s[i]);
  p.grad = static_cast<std::uint16_t>(n == 0 ? 0 : n - 1);
  pauskl(p);
  return p;
}

void limitDegree(std::uint16_t& grad) { grad = std::min<std::uint16_t>(grad, kMaxPolyDegree); }

}  // namespace

void normaliseRecord(RRfkSatz& s) {
  limitDegree(s.zaehler.grad);
  limitDegree(s.nenner.grad);
}

void normaliseRecord(CRfkSatz& s) {
  limitDegree(s.zaehler.grad);
  limitDegree(s.nenner.grad);
}

std::vector<Pol> gruppierePole(const FaktPol& f, long double toleranz) {
  std::vector<Pol> pole;
  // Index 0 of the factor form is the leading factor and never joins a group. Each unmarked entry
  // opens a group and absorbs later entries close to that first member, not to the last one added.
  // Entries 1, 1+1e-9, 2 give a = 1 twice and a = 2 once.
  std::vector<bool> taken(static_cast<std::size_t>(f.grad) + 1, false);
  for (int i = 1; i <= f.grad; ++i) {
    if (taken[static_cast<std::size_t>(i)]) continue;
    Pol p{f.a[i], 1};
    for (int j = i + 1; j <= f.grad; ++j) {
      if (taken[static_cast<std::size_t>(j)]) continue;
      if (CRELABST(f.a[i], f.a[j]) < toleranz) {
        taken[static_cast<std::size_t>(j)] = true;
        ++p.vielfachheit;
      }
    }
    pole.push_back(p);
  }
  return pole;
}

PartialBruchErgebnis partialBruchZerlegung(const CPol& n0, const CPol& d0, const FaktPol& nennerFaktor) {
  PartialBruchErgebnis e;
  CPol n = n0, d = d0;
  pauskl(n);
  pauskl(d);
  // A zero leading coefficient or zero leading factor returns e with ok still false.
  if (CISTNULL(d.a[d.grad]) || CISTNULL(nennerFaktor.a[0])) return e;
  int k = 0;  // entries written
  auto put = [&](const Komplex& c, int potenz, const Komplex& a, int ordnung) {
    if (k >= kPolyCoefficients) return false;
    const auto i = static_cast<std::size_t>(k++);
    e.pb.c[i] = c;
    e.pb.potenz[i] = static_cast<std::uint8_t>(potenz);
    e.pb.a[i] = a;
    e.pb.ordnung[i] = static_cast<std::uint8_t>(ordnung);
    return true;
  };
  CPol rest = n;
  // An improper N puts its quotient in as order-0 entries with power i. Only the remainder goes on
  // to the pole terms.
  if (n.grad >= d.grad) {
    CPol q, r;
    PString meldung;
    POLDIV(n, d, q, r, meldung);
    if (!meldung.empty()) return e;
    for (int i = 0; i <= q.grad; ++i)
      if (!put(q.a[i], i, kCNull, 0)) return e;
    rest = r;
  }
  if (d.grad > 0) {
    const std::vector<Pol> pole = gruppierePole(nennerFaktor);
    const Series r = toSeries(rest);
    for (std::size_t m = 0; m < pole.size(); ++m) {
      const C u = -toC(pole[m].a);
      // Q_m(u + t): the leading factor times the other poles' factors.
      Series q{toC(nennerFaktor.a[0])};
      for (std::size_t j = 0; j < pole.size(); ++j) {
        if (j == m) continue;
        const Series linear{toC(pole[j].a) + u, 1};  // (x + a_j) at x = u + t
        for (int p = 0; p < pole[j].vielfachheit; ++p) q = multiply(q, linear);
      }
      const Series rt = shifted(r, u);
      // Q vanishes at the pole only when two groups hold the same pole, and the decomposition then
      // fails.
      if (q[0] == C{0}) return e;
      // The series R/Q up to t^(k-1).
      const auto km = static_cast<std::size_t>(pole[m].vielfachheit);
      Series quotient(km);
      // Power-series division gives quotient[s] = (r_s - sum q_j quotient[s-j]) / q_0. For N = 1
      // and D = (x+1)^2, Q = 1 and R(-1 + t) = 1, so the quotient is 1, 0: 1/(x+1)^2 + 0/(x+1).
      for (std::size_t s = 0; s < km; ++s) {
        C v = s < rt.size() ? rt[s] : C{0};
        for (std::size_t j = 1; j <= s && j < q.size(); ++j) v -= q[j] * quotient[s - j];
        quotient[s] = v / q[0];
      }
      for (std::size_t s = 0; s < km; ++s)
        if (!put(toK(quotient[s]), 1, pole[m].a, static_cast<int>(km - s))) return e;
    }
  }
  // At least one entry is kept so that letzter, k - 1, is never negative.
  if (k == 0) put(kCNull, 0, kCNull, 0);  // the zero function
  e.eintraege = k;
  e.pb.letzter = static_cast<std::uint8_t>(k - 1);
  e.pb.letzter2 = e.pb.letzter;
  e.ok = true;
  return e;
}

void rekombiniere(const PartialBruch& pb, CPol& zaehler, CPol& nenner) {
  const int count = std::min<int>(pb.letzter, kPolyCoefficients - 1) + 1;
  Series poly{0};
  Series den{1};
  for (int i = 0; i < count; ++i) {
    const auto u = static_cast<std::size_t>(i);
    if (pb.ordnung[u] == 0) continue;
    // This relies on the layout of orders k, k-1, ..., 1 per pole. Each pole then enters den once,
    // with its highest order only.
    if (i > 0 && pb.ordnung[u - 1] > pb.ordnung[u] && CGLEICH(pb.a[u - 1], pb.a[u]))
      continue;  // a lower order of a pole already counted with its highest order
    for (int p = 0; p < pb.ordnung[u]; ++p) den = multiply(den, Series{toC(pb.a[u]), 1});
  }
  for (int i = 0; i < count; ++i) {
    const auto u = static_cast<std::size_t>(i);
    if (pb.ordnung[u] != 0) continue;
    if (poly.size() <= pb.potenz[u]) poly.resize(pb.potenz[u] + 1u);
    poly[pb.potenz[u]] += toC(pb.c[u]);
  }
  // The numerator starts as the polynomial part times the common denominator.
  Series num = multiply(poly, den);
  for (int i = 0; i < count; ++i) {
    const auto u = static_cast<std::size_t>(i);
    if (pb.ordnung[u] == 0) continue;
    // den / (x + a)^order: divide out the factor order times.
    Series t = den;
    // Each pass divides synthetically by (x - z) and discards the remainder.
    for (int p = 0; p < pb.ordnung[u] && t.size() > 1; ++p) {
      const C z = -toC(pb.a[u]);
      Series q(t.size() - 1);
      C carry = 0;
      for (std::size_t j = t.size(); j-- > 1;) {
        carry = carry * z + t[j];
        q[j - 1] = carry;
      }
      t.swap(q);
    }
    // Each fraction contributes c times den / (x + a)^order, which has no higher degree than den.
    for (std::size_t j = 0; j < t.size(); ++j) num[j] += toC(pb.c[u]) * t[j];
  }
  zaehler = toCPol(num);
  nenner = toCPol(den);
}

std::complex<long double> partialBruchWert(const PartialBruch& pb, std::complex<long double> x) {
  const int count = std::min<int>(pb.letzter, kPolyCoefficients - 1) + 1;
  C v = 0;
  for (int i = 0; i < count; ++i) {
    const auto u = static_cast<std::size_t>(i);
    if (pb.ordnung[u] == 0)
      v += toC(pb.c[u]) * std::pow(x, static_cast<int>(pb.potenz[u]));
    else
      v += toC(pb.c[u]) / std::pow(x + toC(pb.a[u]), static_cast<int>(pb.ordnung[u]));
  }
  return v;
}

TextPieces partialBruchPieces(const PartialBruch& pb, const PString& var) {
  const int count = std::min<int>(pb.letzter, kPolyCoefficients - 1) + 1;
  std::vector<PString> texts;
  for (int i = 0; i < count; ++i) {
    const auto u = static_cast<std::size_t>(i);
    PString t = komplexCoefText(pb.c[u]);
    // A leading "+" is dropped here; the separator below supplies the joining sign.
    if (t.view().starts_with("+")) t = PString::fromCp1252(t.view().substr(1));
    if (pb.ordnung[u] == 0) {
      PString suffix = monomSuffix(pb.potenz[u]);
      if (var != "x" && !suffix.empty()) suffix = "*" + var + potenzSuffix(pb.potenz[u]);
      t += suffix;
    } else {
      // (x+a): a signed text joins without a further "+".
      const PString a = komplexCoefText(pb.a[u]);
      const bool signed_ = a.view().starts_with("+") || a.view().starts_with("-");
      t += "/(" + var + (signed_ ? PString() : PString("+")) + a + ")" + potenzSuffix(pb.ordnung[u]);
    }
    texts.push_back(t);
  }
  TextPieces pieces;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    PString t = texts[i];
    // An entry starting with "-" is joined by a space only, so that "a - b" does not become "a +
    // -b".
    if (i + 1 < texts.size()) t += texts[i + 1].view().starts_with("-") ? " " : " + ";
    pieces.push_back(t);
  }
  return pieces;
}

long double rrfkWert(const RRfkSatz& f, long double x) {
  const long double d = rpwert(x, f.nenner);
  if (d == 0) return 0;
  return rpwert(x, f.zaehler) / d;
}

}  // namespace zw
