/*
 * Builds, on the first search, an index of every menu leaf and the way to it, then filters and
 * orders that index for a typed text. LeafWalk goes depth-first through the menu table, descending
 * into pull-downs and into the areas that menuLinks() names, and records each leaf's captions and
 * area steps. indexLeaves walks from the start bar first, then from the menu types that walk never
 * reaches, and allLeaves keeps the result for the rest of the run. searchCommands folds the typed
 * text with searchKey, the same folding the stored keys got, ranks the matches and sorts them.
 */
#include "shell/commandsearch.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "shell/commands.h"
#include "shell/menutable.h"
#include "shell/notbuilt.h"
#include "support/cp1252.h"

namespace zw::shell {

namespace {

// The root of the first walk; every leaf it reaches gets fromStartMenu set.
constexpr std::uint16_t kStartBar = 100;  // the menu bar the program starts with
// The window keeps nine states behind it, so no path can enter more areas.
constexpr std::size_t kMostAreaSteps = 9;
// Its bytes stay unfolded in the path keys too, so it only has to be the same in every key.
constexpr char kPathSeparator[] = " › ";

}  // namespace

// Built on the first call and kept; the same command may appear under different menu types,
// because lookups match on the pair.
const std::vector<MenuLink>& menuLinks() {
  static const std::vector<MenuLink> links = {
      // The start menu and its "Formeln" pull-down.
      {100, cmd::Algebra, 152},
      {100, cmd::Analysis, 153},
      {100, cmd::KVDiagramme, 150},
      {100, cmd::Statistik, 127},
      {88, cmd::IntegralSubstFormeln, 104},
      {88, cmd::IntegralFormeln, 145},
      // Algebra and its matrices.
      {152, cmd::ReelleMatrizen, 110},
      {152, cmd::KomplexeMatrizen, 111},
      {110, cmd::MatMultiplikation, 162},
      {110, cmd::MatAddition, 164},
      {79, cmd::MatrixGlLaden, 144},
      {111, cmd::ComplexMatrixLoad, 143},
      // Analysis: polynomials, functions, shape functions, Fourier.
      {153, cmd::Polynome, 113},
      {153, cmd::KomplexePolynome, 140},
      {153, cmd::Funktionen, 141},
      {153, cmd::KomplexeFunktionen, 157},
      {153, cmd::Formfunktion, 149},
      {153, cmd::Fourier, 158},
      {113, cmd::RealPolyLoad, 148},
      {140, cmd::ComplexPolyLoad, 154},
      {141, cmd::RealFunctionLoad, 151},
      {157, cmd::ComplexFunctionLoad, 161},
      {158, cmd::SaegezahnFourierGrafik, 159},
      // Statistics (the Gauss page only once its dialog is answered, the
      // data-set list only when there are data sets).
      {127, cmd::Bernoulli, 128},
      {127, cmd::BernoulliAkkumuliert, 128},
      {127, cmd::VarianzEtc, 155},
      {127, cmd::Gauss, 165},
      {127, cmd::ChiQuad, 156},
      {155, cmd::DatenLaden, 163},
      // Areas that no start-menu path leads to: functions, equations, vector
      // functions, equation systems, networks, measurement tables.
      {102, cmd::FormulaFile, 115},
      {102, cmd::FormulaCalculation, 120},
      {103, cmd::EquationFile, 109},
      {103, cmd::EquationCompute, 122},
      {130, cmd::FormulaCalculation, 131},
      {124, cmd::OdeCompute, 122},
      {124, cmd::ItBerechnen, 122},
      {116, cmd::NetworkLoad, 119},
      {82, cmd::BildEditieren, 135},
      {117, cmd::TabLaden, 136},
      {117, cmd::GrafParam, 118},
  };
  return links;
}

// A linear scan that returns the first entry matching both the menu type and the command.
std::optional<std::uint16_t> menuEnteredBy(std::uint16_t menuType, std::uint16_t command) {
  for (const MenuLink& l : menuLinks())
    if (l.menuType == menuType && l.command == command) return l.enters;
  return std::nullopt;
}

// Example: "&Übersicht" in Windows-1252 drops the "&", turns Ü (0xC4 range, here 0xDC) into "ue"
// and lower-cases the rest, giving "uebersicht"; 0xD7 (×) is left alone because it has no
// lower-case form.
std::string searchKey(std::string_view cp1252) {
  std::string key;
  key.reserve(cp1252.size() + 4);
  for (const char ch : cp1252) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (c == '&') continue;
    // Umlauts as a keyboard without them writes them.
    switch (c) {
      case 0xC4: case 0xE4: key += "ae"; continue;
      case 0xD6: case 0xF6: key += "oe"; continue;
      case 0xDC: case 0xFC: key += "ue"; continue;
      case 0xDF: key += "ss"; continue;
      default: break;
    }
    if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c + 32);
    else if (c >= 0xC0 && c <= 0xDE && c != 0xD7) c = static_cast<unsigned char>(c + 32);  // À..Þ
    else if (c == 0x8A || c == 0x8C || c == 0x8E) c = static_cast<unsigned char>(c + 16);  // Š Œ Ž
    else if (c == 0x9F) c = 0xFF;                                                       // Ÿ
    key += static_cast<char>(c);
  }
  return key;
}

namespace {

// A leaf with the keys the search compares.
struct IndexedLeaf {
  FoundCommand found;
  std::string captionKey, hintKey, pathKey;
};

// With keys set, each caption is folded as the search folds it, for sorting and de-duplication;
// otherwise the captions stay as shown. Example: {"Analysis", "Polynome", "Neu"} gives "Analysis ›
// Polynome › Neu", and from root 116 it gives "Menü 116 › …".
std::string joinPath(const FoundCommand& f, bool keys) {
  std::string text;
  if (!f.fromStartMenu) text = "Menü " + std::to_string(f.root);
  for (const std::string& step : f.path) {
    if (!text.empty()) text += kPathSeparator;
    text += keys ? searchKey(utf8ToCp1252(step)) : step;
  }
  return text;
}

// prefix and steps are shared stacks: each push is matched by a pop, so after walk returns they
// hold what they held before. reached_ and seen_ last across all walks on one object.
class LeafWalk {
 public:
  explicit LeafWalk(std::vector<IndexedLeaf>& leaves) : leaves_(leaves) {}

  // Every leaf of `type` and of what its entries open, below `prefix`.
  void walk(std::uint16_t root, bool fromStart, std::uint16_t type, std::vector<std::string>& prefix,
            std::vector<AreaStep>& steps, const std::set<std::uint16_t>& doNotEnter) {
    // onPath_ stops a menu that leads back to one still being walked from looping. doNotEnter
    // keeps later root walks out of the start-menu types, so those leaves are not listed again
    // under "Menü T".
    if (onPath_.count(type) || doNotEnter.count(type)) return;
    onPath_.insert(type);
    reached_.insert(type);
    const MenuList list = menuTable(type);
    // Positions are 1-based, and the bound takes the smaller of the list's count and the table
    // width so that an oversized count cannot index past the arrays.
    for (int pos = 1; pos <= std::min<int>(list.count, kMenuEntries); ++pos) {
      const std::uint16_t command = list.commands[pos];
      const std::uint16_t flags = list.flags[pos];
      if (command == 0 || command == cmd::Zurueck || flags == kMenuSeparator || (flags & kMenuDisabled))
        continue;
      const std::string caption = plainCaption(list.captions[pos].utf8());
      prefix.push_back(caption);
      // For a pull-down the entry's command field is the menu type it opens; it stays on the same
      // menu bar, so no area step is pushed.
      if (flags & kMenuSubmenu) {
        walk(root, fromStart, command, prefix, steps, doNotEnter);
      } else {
        // A leaf that enters an area is itself a result too, before its area is walked.
        add(root, fromStart, type, command, caption, list.hints[pos].view(), prefix, steps);
        // The step cap keeps paths within the nine states the window can hold; deeper areas are
        // simply not walked.
        if (const auto enters = menuEnteredBy(type, command); enters && steps.size() < kMostAreaSteps) {
          steps.push_back({command, *enters});
          walk(root, fromStart, *enters, prefix, steps, doNotEnter);
          steps.pop_back();
        }
      }
      prefix.pop_back();
    }
    // Only onPath_ is undone, so the same type can be walked again along another path and its
    // leaves appear once per way; reached_ keeps it.
    onPath_.erase(type);
  }

  const std::set<std::uint16_t>& reached() const { return reached_; }

 private:
  void add(std::uint16_t root, bool fromStart, std::uint16_t type, std::uint16_t command,
           const std::string& caption, std::string_view hint, const std::vector<std::string>& path,
           const std::vector<AreaStep>& steps) {
    IndexedLeaf leaf;
    FoundCommand& f = leaf.found;
    f.command = command;
    f.menuType = type;
    f.caption = caption;
    f.root = root;
    f.fromStartMenu = fromStart;
    f.path = path;
    f.steps = steps;
    f.built = commandsNotBuiltYet().count(command) == 0;
    leaf.pathKey = joinPath(f, true);
    // The path key is computed first because it is half of the de-duplication key; the caption and
    // hint keys are built only for new leaves.
    if (!seen_.insert({command, leaf.pathKey}).second) return;
    leaf.captionKey = searchKey(utf8ToCp1252(caption));
    leaf.hintKey = searchKey(hint);  // the key leaves out "&"
    leaves_.push_back(std::move(leaf));
  }

  std::vector<IndexedLeaf>& leaves_;
  std::set<std::uint16_t> onPath_, reached_;
  std::set<std::pair<std::uint16_t, std::string>> seen_;
};

// The menu types the entries of `type` open: pull-downs and areas.
std::vector<std::uint16_t> opensFrom(std::uint16_t type) {
  // Unlike LeafWalk, this counts every entry, with no skipping of disabled entries or separators.
  std::vector<std::uint16_t> opened;
  const MenuList list = menuTable(type);
  for (int pos = 1; pos <= std::min<int>(list.count, kMenuEntries); ++pos) {
    if (list.flags[pos] & kMenuSubmenu) opened.push_back(list.commands[pos]);
    else if (const auto enters = menuEnteredBy(type, list.commands[pos])) opened.push_back(*enters);
  }
  return opened;
}

// Every leaf once per way to it, built once: first from the start menu, then
// the menus it does not reach, each from the menu types that nothing else
// unreached opens (and, for menus that only open each other, from the lowest).
std::vector<IndexedLeaf> indexLeaves() {
  std::vector<IndexedLeaf> leaves;
  LeafWalk walk(leaves);
  std::vector<std::string> prefix;
  std::vector<AreaStep> steps;
  walk.walk(kStartBar, true, kStartBar, prefix, steps, {});
  // A copy, because reached_ keeps growing during the walks from the other roots.
  const std::set<std::uint16_t> fromStart = walk.reached();

  std::set<std::uint16_t> unreached;
  for (std::uint16_t t : filledMenuTypes())
    if (!fromStart.count(t)) unreached.insert(t);
  std::set<std::uint16_t> openedByOthers;
  for (std::uint16_t t : unreached)
    for (std::uint16_t o : opensFrom(t))
      if (o != t && unreached.count(o)) openedByOthers.insert(o);
  std::vector<std::uint16_t> roots;
  for (std::uint16_t t : unreached)
    if (!openedByOthers.count(t)) roots.push_back(t);
  // roots may grow inside the loop, so it is indexed rather than iterated. When the roots run out,
  // the lowest unreached type not yet walked is added; it becomes reached by its own walk, so the
  // loop ends. Example: two menus that only open each other give no root above, and the lower one
  // is taken.
  for (std::size_t i = 0;; ++i) {
    if (i == roots.size()) {
      const auto left = std::find_if(unreached.begin(), unreached.end(),
                                     [&](std::uint16_t t) { return !walk.reached().count(t); });
      if (left == unreached.end()) break;
      roots.push_back(*left);
    }
    walk.walk(roots[i], false, roots[i], prefix, steps, fromStart);
  }
  return leaves;
}

const std::vector<IndexedLeaf>& allLeaves() {
  // The index is built once, on the first search, with a thread-safe static initialisation.
  static const std::vector<IndexedLeaf> leaves = indexLeaves();
  return leaves;
}

}  // namespace

std::string FoundCommand::pathText() const { return joinPath(*this, false); }

std::vector<FoundCommand> searchCommands(std::string_view typed, std::optional<std::uint16_t> here) {
  std::string text(typed);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
  // On an all-blank text find_first_not_of gives npos, and the min turns that into erasing
  // everything.
  text.erase(0, std::min(text.find_first_not_of(" \t"), text.size()));
  const std::string key = searchKey(utf8ToCp1252(plainCaption(text)));

  struct Ranked {
    int rank;  // 0 caption starts with the text, 1 caption holds it, 2 only the hint does
    const IndexedLeaf* leaf;
  };
  std::vector<Ranked> hits;
  for (const IndexedLeaf& leaf : allLeaves()) {
    // An empty key is found at position 0 of every caption, so an empty text ranks every leaf 0.
    const auto at = leaf.captionKey.find(key);
    if (at == 0) hits.push_back({0, &leaf});
    else if (at != std::string::npos) hits.push_back({1, &leaf});
    else if (leaf.hintKey.find(key) != std::string::npos) hits.push_back({2, &leaf});
  }
  // Without `here` every leaf counts as elsewhere, so this key does not reorder anything.
  const auto elsewhere = [here](const IndexedLeaf& leaf) { return !here || leaf.found.menuBar() != *here; };
  // The key ends with the path key and the command, which seen_ keeps unique together, so the
  // unstable sort still gives a fixed order. Example: "Neu" typed in area 113 puts "Analysis ›
  // Polynome › Neu", whose menu bar is 113, first.
  std::sort(hits.begin(), hits.end(), [&elsewhere](const Ranked& a, const Ranked& b) {
    return std::forward_as_tuple(elsewhere(*a.leaf), !a.leaf->found.fromStartMenu, a.rank, a.leaf->pathKey,
                                 a.leaf->found.command) <
           std::forward_as_tuple(elsewhere(*b.leaf), !b.leaf->found.fromStartMenu, b.rank, b.leaf->pathKey,
                                 b.leaf->found.command);
  });
  std::vector<FoundCommand> found;
  found.reserve(hits.size());
  for (const Ranked& h : hits) found.push_back(h.leaf->found);
  return found;
}

}  // namespace zw::shell
