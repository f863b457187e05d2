#include "numeric/polyfile.h"

#include <algorithm>

#include "support/files.h"
#include "support/messages.h"

namespace zw {
namespace {
void limitDegree(RPol& p) { p.grad = std::min<std::uint16_t>(p.grad, kMaxPolyDegree); }
void limitDegree(CPol& p) { p.grad = std::min<std::uint16_t>(p.grad, kMaxPolyDegree); }
void limitDegrees(RPolSatz& s) {
  limitDegree(s.nullstellen);
  limitDegree(s.koeff);
}
void limitDegrees(CPolSatz& s) {
  limitDegree(s.faktor);
  limitDegree(s.koeff);
}
}  // namespace

template <class Satz>
int PolyDatei<Satz>::count() const {
  return std::min(RecordFile(path_, sizeof(Satz)).count(), kMaxPolyRecords);
}

template <class Satz>
bool PolyDatei<Satz>::read(int i, Satz& satz) const {
  satz = Satz{};
  if (i < 0 || i >= count() || !RecordFile(path_, sizeof(Satz)).read(i, &satz)) {
    satz = Satz{};
    fileError(PString(path_), 2);
    return false;
  }
  limitDegrees(satz);
  return true;
}

template <class Satz>
bool PolyDatei<Satz>::write(int i, const Satz& satz) {
  if (i < 0 || i > count() || i >= kMaxPolyRecords) return false;
  return RecordFile(path_, sizeof(Satz)).write(i, &satz);
}

template <class Satz>
bool PolyDatei<Satz>::remove(int i) {
  if (i < 0 || i >= count()) return false;
  return RecordFile(path_, sizeof(Satz)).remove(i);
}

template class PolyDatei<RPolSatz>;
template class PolyDatei<CPolSatz>;

}  // namespace zw
