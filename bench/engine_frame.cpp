// One engine frame over 10,000 objects with one trivial per-frame component each, beside the
// same work as a plain array of virtual calls. Per-frame dispatch must not be what limits a
// large battle.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/engine.h"

namespace {

constexpr int kObjects = 10'000;

struct Spinner : eng::Component {
  void OnUpdate() override { angle += 0.5f; }
  float angle = 0.f;
};

struct PlainBase {
  virtual ~PlainBase() = default;
  virtual void Update() = 0;
};
struct PlainSpinner : PlainBase {
  void Update() override { angle += 0.5f; }
  float angle = 0.f;
};

void EngineFrame(benchmark::State& state) {
  eng::EngineConfig config;
  eng::Engine engine(config);
  engine.scenes().AddToBuild("Bench", {});
  engine.scenes().LoadScene(0);
  for (int i = 0; i < kObjects; ++i) engine.CreateObject("o")->AddComponent<Spinner>();
  engine.Step();  // starts everything
  for (auto _ : state) engine.Step();
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(EngineFrame);

// The same objects' size as an engine component, to separate the cost of dispatch from the cost
// of touching more memory.
struct PaddedSpinner : PlainBase {
  void Update() override { angle += 0.5f; }
  float angle = 0.f;
  char payload[48 - sizeof(void*) - sizeof(float)] = {};
};

// The best case for plain code: objects side by side in one array, called through base pointers.
template <class Object>
void BaselineVirtualArray(benchmark::State& state) {
  std::vector<Object> storage(kObjects);
  std::vector<PlainBase*> objects;
  for (auto& s : storage) objects.push_back(&s);
  for (auto _ : state) {
    for (PlainBase* o : objects) o->Update();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BaselineVirtualArray<PlainSpinner>);
BENCHMARK(BaselineVirtualArray<PaddedSpinner>);

void HandleResolve(benchmark::State& state) {
  eng::Engine engine;
  std::vector<eng::Handle<eng::GameObject>> handles;
  for (int i = 0; i < kObjects; ++i) handles.emplace_back(engine.CreateObject("o"));
  for (auto _ : state) {
    int alive = 0;
    for (const auto& h : handles) alive += h ? 1 : 0;
    benchmark::DoNotOptimize(alive);
  }
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(HandleResolve);

void RawPointerTest(benchmark::State& state) {
  eng::Engine engine;
  std::vector<eng::GameObject*> objects;
  for (int i = 0; i < kObjects; ++i) objects.push_back(engine.CreateObject("o"));
  for (auto _ : state) {
    int alive = 0;
    for (const auto* o : objects) alive += o->IsAlive() ? 1 : 0;
    benchmark::DoNotOptimize(alive);
  }
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(RawPointerTest);

}  // namespace
