#pragma once
// Polynomials with known zeros, for the root finder's tests and benchmark.
#include <complex>
#include <cstdint>
#include <vector>

#include "numeric/polynom.h"

namespace zw::testing {

using C = std::complex<long double>;

// The coefficients of c * prod (x - r) in extended precision, stored.
inline CPol fromRoots(C c, const std::vector<C>& roots) {
  std::vector<C> p{c};
  for (const C& r : roots) {
    std::vector<C> q(p.size() + 1);
    for (std::size_t i = 0; i < p.size(); ++i) {
      q[i + 1] += p[i];
      q[i] -= r * p[i];
    }
    p = q;
  }
  CPol out;
  for (std::size_t i = 0; i < p.size(); ++i) out.a[i] = Komplex{p[i].real(), p[i].imag()};
  out.grad = static_cast<std::uint16_t>(p.size() - 1);
  return out;
}

}  // namespace zw::testing
