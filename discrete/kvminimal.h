#pragma once
// The minimal disjunctive form of a KV data set: the prime implicants (the
// largest blocks of ones and don't cares), then an exact minimum cover of
// the ones — fewest terms first, then fewest literals.  The merging of the
// term list stops after nine steps and keeps terms that others cover, so
// this is the form a student checks a KV map against.
#include <cstdint>
#include <vector>

#include "discrete/kvrecord.h"
#include "discrete/kvterms.h"
#include "support/pstring.h"

namespace zw {

// The function as two sets of combinations (bits 0..15).  Values other than
// 0, 1, 2 (refused on loading) count as 0.
struct KvFunction {
  std::uint16_t ones = 0;
  std::uint16_t dontCares = 0;
};
KvFunction kvFunctionOf(const KvRecord& record);

// Every term whose cells are all ones or don't cares and that no term with
// one variable fewer contains, that covers at least one 1; ordered by
// literal count, then mask and minterm descending.  Their minterms have the
// bits outside the mask cleared; kind is 1.
std::vector<KvTerm> kvPrimeImplicants(const KvFunction& f);

// A piece of a group's outline on the map: rows and columns from 0.  A group
// that wraps around an edge of the map (rows 1 and 4, or columns 1 and 4) is
// drawn as pieces whose sides at that edge are open.
struct KvRect {
  int row = 0, column = 0;  // top left cell
  int rows = 1, columns = 1;
  bool openTop = false, openBottom = false, openLeft = false, openRight = false;
  bool operator==(const KvRect&) const = default;
};

struct KvGroup {
  KvTerm term;
  std::uint16_t cells = 0;  // the combinations it covers
  std::vector<KvRect> pieces;
};

struct KvMinimalForm {
  std::vector<KvGroup> groups;  // in print order: fewer literals first
  int literals = 0;             // total over all terms
};

// An exact minimum cover of the ones by prime implicants.  No ones gives no
// group (the form "0"); a function without zeros gives one group with no
// variable (the form "1").
KvMinimalForm kvMinimalForm(const KvFunction& f);

// The outline pieces of a term's block on the map.
std::vector<KvRect> kvGroupPieces(const KvTerm& term);

// "aB v cD", "0" for no term, "1" for the term without variables.
PString kvMinimalFormText(const KvMinimalForm& form);

}  // namespace zw
