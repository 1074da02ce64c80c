// The minimap and the team mates' labels read the camera for 200 characters a frame: the blips'
// staggered updates and the labels' placement for 100 characters of each team against a plain
// loop projecting the same 200 points through the main camera. The frame's work should stay
// within twice the loop's and allocate nothing once steady.

#include <benchmark/benchmark.h>

#include <vector>

#include "allocation_counter.h"
#include "characters/character.h"
#include "characters/role.h"
#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/ui_build.h"
#include "foundation/game_manager.h"
#include "sandbox_stage.h"
#include "ui/in_game_panel.h"
#include "ui/minimap.h"

namespace {

// Each benchmark builds its own stage, a sandbox with a main camera, a minimap camera, the UI and
// two rows of knights, and gathers the blips, roles and head points in flat lists. One run walks
// the blips and roles through Frame, the other only projects the points. The lists are filled once
// while spawning, so the timed loops never search the scene.
constexpr int kPerTeam = 100;
// Two full rounds of the 16-frame stagger, so each remainder has come up twice before allocations
// are counted.
constexpr int kWarmFrames = 32;

// The cameras, panel and minimap are created and stepped once before the first character is
// spawned, and a last step follows the spawning.
struct Stage {
  Stage() {
    hw::Sandbox& sandbox = *stage.sandbox;
    eng::GameObject& cam = sandbox.camera();
    cam.SetTag(eng::Camera::kMainCameraTag);
    camera = cam.AddComponent<eng::Camera>();
    eng::GameObject* top = sandbox.engine().CreateObject("MinimapCamera");
    top->transform().SetPosition({0.f, 100.f, 0.f});
    top->transform().SetEulerAngles({90.f, 0.f, 0.f});
    top->AddComponent<hw::MinimapCamera>();
    eng::GameObject& canvas = eng::ui::CreateCanvas(sandbox.engine(), "UIRoot");
    eng::ui::CreateUIObject(canvas, "InGamePanel").AddComponent<hw::InGamePanel>();
    eng::ui::CreateUIObject(canvas, "MiniMap").AddComponent<hw::MinimapUi>();
    sandbox.Step();
    for (int i = 0; i < 2 * kPerTeam; ++i) {
      const bool a = i < kPerTeam;
      // Each team stands in a row from x = -45 to 44.1, 0.9 apart: i = 0 is at (-45, 0, 20) and i
      // = 100 starts the second row at (-45, 0, 40).
      const eng::Vector3 at{-45.f + 0.9f * static_cast<float>(i % kPerTeam), 0.f, a ? 20.f : 40.f};
      hw::Character* c = sandbox.Spawn(a ? hw::ECharacterType::KnightTeamA : hw::ECharacterType::KnightTeamB,
                                       a ? hw::ETeam::TeamA : hw::ETeam::TeamB, at, i == 0);
      // A failed spawn adds no point either, so the plain loop projects as many points as there
      // are characters.
      if (!c) continue;
      hw::Sandbox::Scripted(*c);
      c->m_bIsVisable = true;
      characters.push_back(c);
      // Characters without a blip or role are left out of these lists, so the counters report the
      // real sizes.
      if (auto* blip = dynamic_cast<hw::Blip*>(c->m_pCharacterBlip.Get())) blips.push_back(blip);
      if (auto* role = dynamic_cast<hw::Role*>(c)) roles.push_back(role);
      points.push_back(at + eng::Vector3(0.f, 2.f, 0.f));
    }
    sandbox.Step();
  }

  // One frame's minimap and label work: each blip's staggered update, each label's placement.
  void Frame() {
    // Advanced by hand, since Frame doesn't step the sandbox: it runs 0 to 15, then back to 0.
    hw::GameManager::m_iTimeframeCountRemainder16 = (hw::GameManager::m_iTimeframeCountRemainder16 + 1) % 16;
    for (hw::Blip* blip : blips) blip->OnUpdate();
    for (hw::Role* role : roles) role->UpdateInfoUIPosition();
  }

  // Declared first, so it is built before the constructor body uses it and destroyed after the
  // lists that point into it.
  bench_support::SandboxStage stage;
  eng::Camera* camera = nullptr;
  std::vector<hw::Character*> characters;
  std::vector<hw::Blip*> blips;
  std::vector<hw::Role*> roles;
  std::vector<eng::Vector3> points;
};

void BM_BlipsAndLabelsFrame(benchmark::State& state) {
  Stage s;
  for (int i = 0; i < kWarmFrames; ++i) s.Frame();
  // Taken after the warm-up, so buffers that grow in the first frames aren't counted.
  const std::size_t before = bench_support::Allocations();
  std::int64_t frames = 0;
  for (auto _ : state) {
    s.Frame();
    ++frames;
  }
  state.counters["allocations_per_frame"] =
      static_cast<double>(bench_support::Allocations() - before) / static_cast<double>(frames);
  state.counters["blips"] = static_cast<double>(s.blips.size());
  std::size_t mates = 0;
  // Adds 1 for each team A role other than the local player: 99 when all 100 spawn as roles and
  // one is local.
  for (const hw::Role* role : s.roles) mates += role->m_eTeam == hw::ETeam::TeamA && !role->IsLocalPlayer();
  state.counters["mate_labels"] = static_cast<double>(mates);
}

// The stage is the same, but neither blips nor labels are updated here. Summing the results and
// handing the sum to DoNotOptimize keeps the compiler from dropping the projections.
void BM_ProjectLoop(benchmark::State& state) {
  Stage s;
  for (auto _ : state) {
    eng::Vector3 sum(0.f);
    for (const eng::Vector3& p : s.points) sum += s.camera->WorldToViewportPoint(p);
    benchmark::DoNotOptimize(sum);
  }
  state.counters["points"] = static_cast<double>(s.points.size());
}

// With no fixed iteration count the library picks one and may call the function several times,
// each call building a fresh stage outside the timed loop.
BENCHMARK(BM_BlipsAndLabelsFrame)->Repetitions(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ProjectLoop)->Repetitions(3)->Unit(benchmark::kMicrosecond);

}  // namespace
