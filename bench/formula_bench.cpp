// The formula engine's inner steps, which a narrated transformation runs
// hundreds of times: scanning and parsing a formula of full length (255
// characters), printing it back, evaluating it at a point, and comparing two
// sums of 40 members given in different orders.  Targets: parse ≤ 20 µs,
// print ≤ 10 µs, evaluate ≤ 2 µs, compare ≤ 20 µs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/comparison.h"
#include "engine/evaluation.h"
#include "engine/parser.h"
#include "engine/printer.h"
#include "engine/termstore.h"
#include "support/abort.h"

namespace {

// Functions, powers, quotients and brackets of three variables, repeated to
// exactly 255 characters.
std::string fullLengthFormula() {
  const std::string part = "sin(x)^2+3.5*cos(y*z)-ln(x+2)/(y^2+1)+exp(-z/4)*(x-y)^3-";
  std::string text;
  while (text.size() + part.size() < 255) text += part;
  text += "arctan(x*y)";
  while (text.size() < 253) text += "+1";
  if (text.size() < 255) text += "+x";
  return text.substr(0, 255);
}

void setUpStore() {
  zw::initTermStore();
  zw::abortFlag() = false;
}

void BM_FormulaParse(benchmark::State& state) {
  setUpStore();
  const std::string text = fullLengthFormula();
  for (auto _ : state) {
    const bool ok = zw::formulaEntry(std::string_view(text));
    if (!ok) state.SkipWithError("parse failed");
    benchmark::DoNotOptimize(ok);
  }
  state.SetLabel(std::to_string(text.size()) + " characters");
}
BENCHMARK(BM_FormulaParse)->Unit(benchmark::kMicrosecond);

void BM_FormulaPrint(benchmark::State& state) {
  setUpStore();
  if (!zw::formulaEntry(std::string_view(fullLengthFormula()))) state.SkipWithError("parse failed");
  const zw::PrintOptions options;
  for (auto _ : state) benchmark::DoNotOptimize(zw::formulaText(zw::Formula(0), options));
}
BENCHMARK(BM_FormulaPrint)->Unit(benchmark::kMicrosecond);

void BM_FormulaEvaluate(benchmark::State& state) {
  setUpStore();
  if (!zw::formulaEntry(std::string_view(fullLengthFormula()))) state.SkipWithError("parse failed");
  for (int v = 1; v <= 3; ++v) zw::variableValues()[v] = 0.3L * v;
  for (auto _ : state) {
    const zw::EvalResult r = zw::evaluate(zw::Formula(0));
    if (r.status != zw::kEvalOk) state.SkipWithError("evaluation failed");
    benchmark::DoNotOptimize(r.value);
  }
}
BENCHMARK(BM_FormulaEvaluate)->Unit(benchmark::kMicrosecond);

// Two sums of the same 40 members (products, powers and functions of a
// variable and a number), the second in a shuffled order.
void BM_FormulaCompareSums(benchmark::State& state) {
  setUpStore();
  std::vector<std::string> members;
  for (int i = 1; i <= 40; ++i)
    members.push_back(std::to_string(i) + "*" + (i % 3 == 0 ? "sin(x)" : i % 3 == 1 ? "y^2" : "(x+y)"));
  auto join = [](const std::vector<std::string>& m) {
    std::string s = m[0];
    for (std::size_t i = 1; i < m.size(); ++i) s += "+" + m[i];
    return s;
  };
  std::uint16_t a = 0, b = 0;
  bool ok = zw::parseFormula(join(members), a);
  std::shuffle(members.begin(), members.end(), std::mt19937(20));
  ok = ok && zw::parseFormula(join(members), b);
  if (!ok) state.SkipWithError("parse failed");
  for (auto _ : state) {
    const bool equal = zw::sameFormula(zw::Formula(a), zw::Formula(b));
    if (!equal) state.SkipWithError("sums differ");
    benchmark::DoNotOptimize(equal);
  }
}
BENCHMARK(BM_FormulaCompareSums)->Unit(benchmark::kMicrosecond);

}  // namespace
