// A frame of 200 animators on the humanoid controller, driven as characters drive them (damped
// movement values every frame, an attack now and then, an event listener with the IK pass),
// beside the same frame whose objects have no animator. A replaced global operator new counts
// heap allocations: a steady frame must allocate nothing.

#include <algorithm>
#include <string>

#include <benchmark/benchmark.h>

#include "allocation_counter.h"
#include "sandbox_stage.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/assets/resources.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/string_hash.h"

namespace {

constexpr int kCharacters = 200;
constexpr float kFrame = 1.f / 30.f;

// What a character does to its animator each frame.
class Driver final : public eng::Component, public eng::AnimatorListener {
 public:
  explicit Driver(int slot) : slot_(slot) {}
  void OnUpdate() override {
    ++frame_;
    if (!animator_) return;
    static constexpr std::int32_t kX = eng::StringToHash("MovementX");
    static constexpr std::int32_t kZ = eng::StringToHash("MovementZ");
    static constexpr std::int32_t kAttack = eng::StringToHash("IdleToSkillA");
    const float wave = static_cast<float>((frame_ + slot_) % 90) / 90.f;
    animator_->SetFloat(kX, wave, 0.15f, kFrame);
    animator_->SetFloat(kZ, 1.f - wave, 0.15f, kFrame);
    if ((frame_ + slot_) % 60 == 0) animator_->SetTrigger(kAttack);
  }
  void OnAnimatorEvent(std::string_view, int value) override { events_ += value; }
  void OnAnimatorIK(int) override { animator_->SetLookAtWeight(1.f); }
  eng::Animator* animator_ = nullptr;

 private:
  int slot_;
  int frame_ = 0;
  int events_ = 0;
};

void Run(benchmark::State& state, bool withAnimators) {
  eng::Log::SetEnabled(false);
  eng::EngineConfig config;
  config.frameDelta = kFrame;
  eng::Engine engine(config);
  engine.scenes().AddToBuild("Bench", {});
  engine.scenes().LoadScene(0);
  eng::Resources resources(bench_support::ContentDir());
  eng::RegisterAnimatorAssets(resources);
  const auto controller = resources.Load("Animator/Humanoid");
  if (!controller) {
    state.SkipWithError("no Animator/Humanoid under the content folder (set HARLOWIN_CONTENT)");
    return;
  }
  for (int i = 0; i < kCharacters; ++i) {
    eng::GameObject* o = engine.CreateObject("Model");
    Driver* driver = o->AddComponent<Driver>(i);
    if (!withAnimators) continue;
    driver->animator_ = o->AddComponent<eng::Animator>();
    driver->animator_->SetController(controller);
  }
  for (int i = 0; i < 120; ++i) engine.Step();  // warm: every attack has run once
  std::size_t allocations = 0;
  for (auto _ : state) {
    const std::size_t before = bench_support::Allocations();
    engine.Step();
    allocations += bench_support::Allocations() - before;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocations) / static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
}

void FrameWith200Animators(benchmark::State& state) { Run(state, true); }
void FrameWithoutAnimators(benchmark::State& state) { Run(state, false); }
BENCHMARK(FrameWith200Animators)->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameWithoutAnimators)->Unit(benchmark::kMicrosecond);

}  // namespace
