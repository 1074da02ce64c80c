// The text getters beside a baseline: a plain getter must cost about as much as reading a
// constant string_view (a choice by language, no allocation); a composed getter allocates one
// string and formats it.

#include <benchmark/benchmark.h>

#include <string_view>

#include "foundation/text/text_table.h"

namespace {

constexpr std::string_view kConstant = "Frag Grenade";

void ConstantStringView(benchmark::State& state) {
  for (auto _ : state) {
    std::string_view text = kConstant;
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(ConstantStringView);

void PlainGetter(benchmark::State& state) {
  hw::TextTable::SetCurrentLanguage(static_cast<int>(hw::Language::French));
  for (auto _ : state) {
    std::string_view text = hw::TextTable::Text_FragGrenade();
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(PlainGetter);

void ComposedGetter(benchmark::State& state) {
  hw::TextTable::SetCurrentLanguage(static_cast<int>(hw::Language::French));
  for (auto _ : state) {
    std::string text = hw::TextTable::Text_AttackSpeedFasterDesc();
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(ComposedGetter);

}  // namespace
