/*
 * Caps the degree words of records read from the polynomial files at kMaxPolyDegree, so later
 * loops over coefficients stay within the arrays.
 */
#include "numeric/polyfile.h"

#include <algorithm>

namespace zw {

namespace {
// A degree of kMaxPolyDegree or less is kept as read; anything larger becomes kMaxPolyDegree.
void limitDegree(std::uint16_t& grad) { grad = std::min<std::uint16_t>(grad, kMaxPolyDegree); }
}  // namespace

void normaliseRecord(RPolSatz& s) {
  limitDegree(s.nullstellen.grad);
  limitDegree(s.koeff.grad);
}

void normaliseRecord(CPolSatz& s) {
  // Only the two degree words change; coefficient entries above a lowered degree stay as read.
  limitDegree(s.faktor.grad);
  limitDegree(s.koeff.grad);
}

}  // namespace zw
