#pragma once
// The complex root finder: a coefficient polynomial (degree at most 20) into
// its factor form c * (x + a_1) * ... * (x + a_d), with an error bound for
// every zero.
//
// All zeros are found at once by the simultaneous (Aberth-Ehrlich)
// iteration, started on circles read from the Newton polygon of the
// coefficients, in double precision with the evaluation turned round
// (in 1/z) outside the unit circle so that no value overflows; then
// polished by the same iteration in extended precision on the stored
// coefficients.  Each zero gets an inclusion radius from the backward error
// of the whole set (a disc around it that holds a zero of the stored
// polynomial; touching discs hold as many zeros as they are discs); where
// a disc stays wide, the polishing goes on with compensated (error-free)
// Horner evaluation, in double where the sizes allow, else in extended
// precision; a zero whose disc is far below the stored precision is held
// and not evaluated again.  Discs that still overlap and are no multiple
// zero (a cluster of distinct zeros) are iterated on until they part.
// Zeros whose discs touch for some polynomial within
// the stored rounding of the coefficients are tested for one multiple zero:
// when the polynomial lies within that rounding of (x - c)^m * q, the m
// zeros are reported as c, m times, with c the zero of the (m-1)-st
// derivative; a group that is no multiple zero is split at its widest gap
// and the parts are tried in turn.  On the axis of a real polynomial such a
// group takes the partner of each member off the axis as well.
// A polynomial with real coefficients gets its non-real zeros as exact
// conjugate pairs and its real zeros exactly real.
#include <array>
#include <cstdint>

#include "numeric/polynom.h"

namespace zw {

inline constexpr long double kRootFinderTolerance = 1e-16L;  // the two pass-through tolerances

// The settings of one search.  `trace`: 0 quiet; >= 1 reports every zero
// (the answer to the report replaces it); 1 also shows the factor form;
// > 1 writes the polynomials to the protocol.
//
// `betragmin` is the accuracy a zero must be assured to, relative to its
// modulus: a zero is assured when its inclusion radius is at most
// betragmin * |z|.  The Newton search FAKTORP takes it as its bound on |P|.
struct SuchParameter {
  std::uint8_t trace = 0;
  std::uint8_t schrittzmax = 100;     // sweeps of the simultaneous search (FAKTORP: Newton steps per round)
  long double betragmin = 1e-6L;
  long double relfehler = kRootFinderTolerance;  // passed through, not consulted
  long double absfehler = kRootFinderTolerance;
};
// The user's settings: steps and tolerance from "ANALYPAR2.DAT".
SuchParameter suchParameter();

// Per entry k = 1..d of the factor form as returned, at index k - 1 (the
// exact zero roots at the end have 0 in every array).
struct Faktorisierung {
  FaktPol f;                                                // the factor form
  std::array<std::uint16_t, kPolyCoefficients> schritte{};  // iterations spent on the zero
  std::array<real6, kPolyCoefficients> betrag{};            // |P(z)| / |a_n| at the zero as stored
  std::array<real6, kPolyCoefficients> radius{};            // inclusion radius of the zero
  // Every zero is assured: its inclusion radius is at most betragmin
  // times its modulus (a multiple zero: as the zero of the derivative that
  // makes it one).
  bool ok = false;
  // Arithmetic errors of the factorisation (zeros beyond the stored range):
  // when not 0, the zeros cannot be trusted.  They are also added to the
  // arithmetic error counter.
  std::uint16_t fehler = 0;
};

// One zero by Newton's method with restarts.  kind 0 searches on the
// deflated polynomial p, kind 1 refines on the undeflated one (without
// restarts: it must stay at the zero it polishes).  z is the start and
// comes back as the best point; |P(z)| is returned in betrag, the steps of
// the last round in schritte, the number of restarts in neustarts.  A zero
// is accepted when |P(z)| <= betragmin.
bool FAKTORP(SuchParameter& par, int art, int nr, Komplex& z, const CPol& pabl, const CPol& p,
             std::uint16_t& schritte, long double& betrag, int* neustarts = nullptr);

// All zeros (see above), rounded to the stored format, sorted by modulus
// ascending, the exact zero roots appended; always complete in degree.
Faktorisierung faktorisierecpolynom(SuchParameter& par, const CPol& p);
// The same for a real polynomial; allesReell when it succeeded and every
// entry of the factor form has an exactly zero imaginary part.
Faktorisierung rnullstellen(SuchParameter& par, const RPol& p, bool& allesReell);

// After a user-level search: an entry with |re| > 1e-6 and |im| / |re| <
// 1e-6 becomes real.  Nothing else: a small zero is no reason to drop a
// part of it (the search already stores as 0 a part smaller than the
// zero's inclusion radius).
void bereinigeFaktPol(FaktPol& f);
// The same for the factor form of a real polynomial (whose conjugate pairs
// and real zeros the search makes exact).
void bereinigeRFaktPol(FaktPol& f);
// Entries 1..d by real part descending (zeros ascending).
void sortiereFaktPol(FaktPol& f);
// The real entries of a cleaned factor form, as a real zero list: a
// multiple zero c, m times.
RNullstellen reelleNullstellen(const FaktPol& f);
// The real zeros at which the polynomial changes sign: those of odd
// multiplicity (entries equal in the stored format count as one multiple
// zero), each once, ascending.  The extrema of P are these zeros of P',
// its inflection points these zeros of P''.
RNullstellen signChangingZeros(const FaktPol& f);

}  // namespace zw
