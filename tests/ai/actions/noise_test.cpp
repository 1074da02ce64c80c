// Noise markers from their pool joining and leaving the world's noise list, as the nearest-noise
// tasks see them.
#include "ai/actions/noise.h"

#include <algorithm>

#include "action_fixture.h"
#include "foundation/pool/pools.h"

namespace action_testing {
namespace {

// The world's noise list kept as the match keeps it.
struct NoiseWorld : TestWorld {
  const UnitList& Noises() override { return noises; }
  void AddNoise(hw::Unit& n) override {
    // A marker already listed is not added again, so a size of 1 in the test means one marker
    // however often it was announced.
    if (std::find(noises.begin(), noises.end(), eng::Handle<hw::Unit>(&n)) == noises.end()) noises.emplace_back(&n);
  }
  void RemoveNoise(hw::Unit& n) override { std::erase(noises, eng::Handle<hw::Unit>(&n)); }
  UnitList noises;
};

class NoiseTest : public ActionTest {
 protected:
  NoiseTest() { hw::WorldQuery::SetInstance(&noiseWorld); }
  eng::bt::TaskStatus Hears() {
    // The band of 0 to 100 is wide enough for the marker the test puts at z 8, so Failure means
    // that no noise was found, not that one lay out of range.
    trees.push_back(Tree(R"({"task": "IsDistanceFromNoise", "id": 1,
                            "params": {"DistanceGreater": 0, "DistanceLess": 100}})"));
    if (!trees.back()) return TaskStatus::Inactive;
    trees.back()->Tick();
    return trees.back()->lastStatus();
  }
  NoiseWorld noiseWorld;
  hw::UnitPool<hw::Noise> pool{"Common/Noise"};
};

TEST_F(NoiseTest, AMarkerHandedOutIsFoundAndOnceHandedBackIsFoundNoMore) {
  EXPECT_EQ(Hears(), TaskStatus::Failure);
  hw::Noise* noise = pool.Get(60.f);
  ASSERT_NE(noise, nullptr) << "the template names the marker";
  // The marker is already in the list when it is moved here: the list holds handles, so the task
  // reads the new position on its tick.
  noise->transform().SetPosition({0.f, 0.f, 8.f});
  ASSERT_EQ(noiseWorld.noises.size(), 1u);
  EXPECT_EQ(Hears(), TaskStatus::Success);
  EXPECT_EQ(role->NearestNoise(), noise);

  // Handing the marker back must take it off the list, or NearestNoise would go on answering with
  // a pooled marker.
  noise->Collect();
  EXPECT_TRUE(noiseWorld.noises.empty());
  EXPECT_EQ(role->NearestNoise(), nullptr);
  EXPECT_EQ(Hears(), TaskStatus::Failure);

  hw::Noise* again = pool.Get(60.f);
  EXPECT_EQ(again, noise) << "reused from the pool";
  EXPECT_EQ(noiseWorld.noises.size(), 1u) << "it joins again";
  EXPECT_EQ(Hears(), TaskStatus::Success);
}

}  // namespace
}  // namespace action_testing
