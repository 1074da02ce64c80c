/*
 * Checks how a group picks particle systems by comparing a squared distance with each system's
 * threshold. The fixture builds three systems, and the tests read their play counts before and
 * after a call to see which ones were started.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/particle_system.h"
#include "engine_fixture.h"
#include "foundation/optimize_group.h"

namespace {

class OptimizeGroupTest : public testing_support::EngineTest {
 protected:
  // The thresholds are squared distances (10, 20 and 50 units) in ascending order, so the first
  // greater one is also the nearest level.
  OptimizeGroupTest() {
    LoadTestScene();
    group = engine.CreateObject("Effect")->AddComponent<hw::OptimizeGroup>();
    for (float threshold : {100.f, 400.f, 2500.f}) {
      eng::ParticleSystem* p = engine.CreateObject("Level")->AddComponent<eng::ParticleSystem>();
      systems.push_back(p);
      group->m_pOptimizeArray.push_back({p, threshold});
    }
  }
  std::vector<int> Plays() const {
    std::vector<int> counts;
    for (const eng::ParticleSystem* p : systems) counts.push_back(p->playCount());
    return counts;
  }
  hw::OptimizeGroup* group = nullptr;
  std::vector<eng::ParticleSystem*> systems;
};

TEST_F(OptimizeGroupTest, PlayByDistancePlaysTheFirstSystemWhoseThresholdIsGreater) {
  struct Case {
    float sqrDistance;
    std::vector<int> plays;
  };
  // The comparison is strict: at exactly 100 the first system is passed over for the second, and
  // at 2500 none is left to play.
  const Case cases[] = {{0.f, {1, 0, 0}},   {99.f, {1, 0, 0}},   {100.f, {0, 1, 0}},
                        {399.f, {0, 1, 0}}, {2499.f, {0, 0, 1}}, {2500.f, {0, 0, 0}}};
  for (const Case& c : cases) {
    const std::vector<int> before = Plays();
    group->PlayByDistance(c.sqrDistance);
    // Counts add up over the cases, so the earlier ones are subtracted.
    std::vector<int> played = Plays();
    for (std::size_t i = 0; i < played.size(); ++i) played[i] -= before[i];
    EXPECT_EQ(played, c.plays) << "at " << c.sqrDistance;
  }
}

TEST_F(OptimizeGroupTest, PlayAllByDistancePlaysEverySystemWhoseThresholdIsGreater) {
  group->PlayAllByDistance(150.f);
  EXPECT_EQ(Plays(), (std::vector<int>{0, 1, 1}));
  // Beyond the last threshold nothing new starts, yet systems already playing go on until
  // ClearAll.
  group->PlayAllByDistance(5000.f);
  EXPECT_EQ(Plays(), (std::vector<int>{0, 1, 1}));
  EXPECT_TRUE(systems[1]->isPlaying());
  group->ClearAll();
  EXPECT_FALSE(systems[1]->isPlaying());
}

}  // namespace
