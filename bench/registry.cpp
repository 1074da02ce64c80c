// The registry's hot questions over 200 characters of two teams: each asks its nearest rival
// through a role's cache (cleared every 6th frame, as roles clear theirs) and fills its rivals
// within 10 m, beside a plain loop over the same positions that answers the same questions and
// beside k-d trees of each team (nanoflann, rebuilt every frame, as moving characters would need).
// Each repetition is one frame of questions; a replaced operator new counts heap allocations,
// which a warm query must not make.

#include <cstdlib>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <nanoflann.hpp>

#include "characters/character.h"
#include "data/enums/character_types.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "foundation/game_util_geometry.h"
#include "match/match_base.h"
#include "platform/sandbox.h"

#include "allocation_counter.h"
#include "sandbox_stage.h"

using bench_support::g_allocations;

namespace {

constexpr int kCharacters = 200;
constexpr float kRange = 10.f;

struct Caches {
  eng::Handle<hw::Character> m_pNearestMateCharacter, m_pNearestRivalCharacter;
};

struct Stage : bench_support::SandboxStage {
  Stage() {
    for (int i = 0; i < kCharacters; ++i) {
      const float x = -45.f + 4.5f * static_cast<float>(i % 20);
      const float z = -45.f + 9.f * static_cast<float>(i / 20);
      if (hw::Character* c = sandbox->Spawn(hw::ECharacterType::KnightTeamA,
                                            i % 2 == 0 ? hw::ETeam::TeamA : hw::ETeam::TeamB, {x, 0.f, z}))
        characters.push_back(c);
    }
    caches.resize(characters.size());
    sandbox->StepSeconds(0.5f);
    // Warm-up: one frame of the questions sizes the shared lists.
    hw::MatchBase& match = sandbox->match();
    for (hw::Character* c : characters) {
      const auto& rivals = match.RefreshUsableCharacterList(c->m_eTeam, false, false);
      hw::MatchBase::GetRangeUnit(*c, rivals, kRange, inRange);
    }
  }
  std::vector<hw::Character*> characters;
  std::vector<Caches> caches;
  hw::HandleList<hw::Character> inRange;
  int frame = 0;
};

Stage& TheStage() {
  static Stage* stage = new Stage();  // left to the process's end, as the other benchmarks do
  return *stage;
}

void BM_RegistryQueries(benchmark::State& state) {
  Stage& s = TheStage();
  hw::MatchBase& match = s.sandbox->match();
  std::size_t allocations = 0;
  std::size_t found = 0;
  for (auto _ : state) {
    const std::size_t before = g_allocations.load(std::memory_order_relaxed);
    if (s.frame++ % 6 == 0)
      for (Caches& c : s.caches) c = {};
    for (std::size_t i = 0; i < s.characters.size(); ++i) {
      hw::Character& self = *s.characters[i];
      found += match.GetNearestCharacter(self, false, s.caches[i]) != nullptr;
      const auto& rivals = match.RefreshUsableCharacterList(self.m_eTeam, false, false);
      hw::MatchBase::GetRangeUnit(self, rivals, kRange, s.inRange);
      found += s.inRange.size();
    }
    allocations += g_allocations.load(std::memory_order_relaxed) - before;
  }
  benchmark::DoNotOptimize(found);
  state.counters["allocs"] = static_cast<double>(allocations);
}

// The same answers from a plain array of positions and teams, searched anew every frame.
void BM_BruteForceLoop(benchmark::State& state) {
  Stage& s = TheStage();
  std::vector<eng::Vector3> positions;
  std::vector<hw::ETeam> teams;
  for (hw::Character* c : s.characters) {
    positions.push_back(c->LocalPosCache());
    teams.push_back(c->m_eTeam);
  }
  std::vector<int> inRange;
  inRange.reserve(positions.size());
  std::size_t found = 0;
  for (auto _ : state) {
    for (std::size_t i = 0; i < positions.size(); ++i) {
      float best = hw::MatchBase::kMax;
      int nearest = -1;
      inRange.clear();
      for (std::size_t j = 0; j < positions.size(); ++j) {
        if (teams[j] == teams[i]) continue;
        const float d = hw::GameUtil::SqrDistance(positions[i], positions[j]);
        if (d < best) {
          best = d;
          nearest = static_cast<int>(j);
        }
        if (d < kRange * kRange) inRange.push_back(static_cast<int>(j));
      }
      found += static_cast<std::size_t>(nearest + 1) + inRange.size();
    }
  }
  benchmark::DoNotOptimize(found);
}

// One team's positions as nanoflann reads them.
struct TeamCloud {
  std::vector<eng::Vector3> points;
  std::size_t kdtree_get_point_count() const { return points.size(); }
  float kdtree_get_pt(std::size_t i, std::size_t dim) const { return points[i][static_cast<int>(dim)]; }
  template <class Box>
  bool kdtree_get_bbox(Box&) const {
    return false;
  }
};
using TeamTree = nanoflann::KDTreeSingleIndexAdaptor<nanoflann::L2_Simple_Adaptor<float, TeamCloud>, TeamCloud, 3>;

// The same answers from a k-d tree of each team, rebuilt every frame.
void BM_NanoflannTrees(benchmark::State& state) {
  Stage& s = TheStage();
  TeamCloud clouds[2];
  std::vector<int> teamOf;
  for (hw::Character* c : s.characters) {
    const int t = c->m_eTeam == hw::ETeam::TeamA ? 0 : 1;
    clouds[t].points.push_back(c->LocalPosCache());
    teamOf.push_back(t);
  }
  std::vector<std::pair<std::uint32_t, float>> inRange;
  inRange.reserve(s.characters.size());
  const nanoflann::SearchParams params(32, 0.f, false);
  std::size_t found = 0;
  for (auto _ : state) {
    TeamTree trees[2] = {TeamTree(3, clouds[0], nanoflann::KDTreeSingleIndexAdaptorParams(10)),
                         TeamTree(3, clouds[1], nanoflann::KDTreeSingleIndexAdaptorParams(10))};
    std::size_t index[2] = {0, 0};
    for (int t : teamOf) {
      const eng::Vector3& p = clouds[t].points[index[t]++];
      const float query[3] = {p.x, p.y, p.z};
      const TeamTree& rivals = trees[1 - t];
      std::uint32_t nearest = 0;
      float sqr = 0.f;
      found += rivals.knnSearch(query, 1, &nearest, &sqr);
      found += rivals.radiusSearch(query, kRange * kRange, inRange, params);
    }
  }
  benchmark::DoNotOptimize(found);
}

BENCHMARK(BM_RegistryQueries)->Iterations(60)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BruteForceLoop)->Iterations(60)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NanoflannTrees)->Iterations(60)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace
