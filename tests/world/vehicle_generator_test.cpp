// Vehicle generators: the weights' expansion into a pick list, spawns from the vehicle templates
// in order, singleton types once per match across generators, and empty turns.
#include "world/vehicle_generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "characters/sandbox_fixture.h"
#include "data/enums/vehicle_types.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "foundation/game_util_ids.h"
#include "world/vehicle_types.h"

namespace {

using hw::EVehicleType;
using hw::VehicleGenerator;
using hw::VehicleWeight;
using T = EVehicleType;

// The copies of a type come from its weight divided by the smallest weight above zero, rounded
// with halves going to the even neighbour. Weights 7 and 2 give 7 / 2 = 3.5, so four helicopters,
// and 2 / 2 = 1, so one tank. The cases sit on exact halves because that is where this rounding
// differs from the usual half-up, which would turn 2.5 into 3.
TEST(VehicleWeights, ExpandByTheSmallestPositiveWeightWithHalvesToEven) {
  struct Case {
    const char* what;
    std::vector<VehicleWeight> weights;
    std::vector<T> expect;
  };
  const Case cases[] = {
      {"2.5 rounds down to 2", {{"Tank", {}, 1.f, 0.f}, {"Helicopter", {}, 2.5f, 0.f}}, {T::Tank, T::Helicopter, T::Helicopter}},
      {"1.5 rounds up to 2", {{"Tank", {}, 1.f, 0.f}, {"Helicopter", {}, 1.5f, 0.f}}, {T::Tank, T::Helicopter, T::Helicopter}},
      {"3.5 rounds up to 4 over the smallest, 2",
       {{"Helicopter", {}, 7.f, 0.f}, {"Tank", {}, 2.f, 0.f}},
       {T::Helicopter, T::Helicopter, T::Helicopter, T::Helicopter, T::Tank}},
      {"zero and negative weights add nothing", {{"Tank", {}, 0.f, 0.f}, {"Helicopter", {}, -1.f, 0.f}}, {}},
      {"a name of no type is None", {{"Submarine", T::Tank, 1.f, 0.f}}, {T::None}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The table is const, so each case hands over its own copy of the weights.
    std::vector<VehicleWeight> weights = c.weights;
    std::vector<T> list;
    VehicleWeight::ParseAndExpand(weights, list);
    EXPECT_EQ(list, c.expect);
  }
}

class VehicleGeneratorTest : public characters_testing::SandboxTest {
 protected:
  // The record of singleton types already made is static and outlives a test; without this reset a
  // tank made in one test would block the tank of the next.
  VehicleGeneratorTest() { hw::UnitGenerator::ResetForMatch(); }

  VehicleGenerator* Make(const eng::Vector3& at, std::vector<VehicleWeight> weights, bool singleton, bool ordered) {
    eng::GameObject* o = sandbox->engine().CreateObject("VehicleGen");
    // The object stays inactive while the fields are filled, because switching it on is what
    // expands the weights. The ordered test finds the pick list ready as soon as this returns,
    // before any step.
    o->SetActive(false);
    o->transform().SetPosition(at);
    auto* g = o->AddComponent<VehicleGenerator>();
    g->m_pVehicleWeightList = std::move(weights);
    g->m_bSingleton = singleton;
    g->m_bOrderedArrange = ordered;
    g->m_bWaitBeforeCollected = false;
    // Equal bounds take the chance out of the interval: a turn falls due every 0.2 seconds, so the
    // tests can rely on several turns within a second.
    g->m_fMimGenerateTime = g->m_fMaxGenerateTime = 0.2f;
    o->SetActive(true);
    return g;
  }
  static std::vector<T> Types(const VehicleGenerator& g) {
    std::vector<T> types;
    // A hash set has no dependable order, so the types are sorted before they are compared.
    // Expected lists must follow the enum's order, with Tank before Helicopter. Handles that lead
    // to no vehicle are left out.
    for (const auto& h : g.m_pGeneratedHashSet)
      if (const auto* v = dynamic_cast<const hw::Vehicle*>(h.Get())) types.push_back(v->m_eVehicleType);
    std::sort(types.begin(), types.end());
    return types;
  }
};

TEST_F(VehicleGeneratorTest, OrderedSpawnsMakeEachTypeFromItsTemplateWithANewIdAndSkipNone) {
  VehicleGenerator* g = Make({0.f, 0.f, 30.f},
                             {{"Tank", {}, 1.f, 0.f}, {"None", {}, 1.f, 0.f}, {"Helicopter", {}, 1.f, 0.f}}, false, true);
  EXPECT_EQ(g->m_pVehicleTypeList, (std::vector<T>{T::Tank, T::None, T::Helicopter}));
  EXPECT_TRUE(g->m_pVehicleWeightList.empty()) << "dropped once expanded";
  // The cap counts turns, not vehicles: Tank, None and Helicopter use up all three, yet only two
  // vehicles exist. The 1.5 seconds would allow more turns at 0.2 each, so it is the cap that ends
  // the spawning.
  g->m_iMaxGenerateCount = 3;
  sandbox->StepSeconds(1.5f);
  EXPECT_EQ(g->m_iGenerateCount, 3);
  EXPECT_EQ(Types(*g), (std::vector<T>{T::Tank, T::Helicopter})) << "the None turn made nothing";
  for (const auto& h : g->m_pGeneratedHashSet) {
    const auto* v = dynamic_cast<const hw::Vehicle*>(h.Get());
    ASSERT_NE(v, nullptr);
    EXPECT_GT(v->m_iId, hw::GameUtil::kUniqueIdStart);
    EXPECT_TRUE(v->m_pInitialData) << "initialised with its type's record";
    // Comparing two booleans checks both directions: a Tank entry must be of the Tank class, and
    // no other entry may be.
    EXPECT_EQ(v->m_eVehicleType == T::Tank, dynamic_cast<const hw::Tank*>(v) != nullptr);
    EXPECT_EQ(v->m_eVehicleType == T::Helicopter, dynamic_cast<const hw::Helicopter*>(v) != nullptr);
  }
}

TEST_F(VehicleGeneratorTest, TwoSingletonGeneratorsOfATankMakeOneTankAMatch) {
  VehicleGenerator* a = Make({0.f, 0.f, 30.f}, {{"Tank", {}, 1.f, 0.f}}, true, false);
  VehicleGenerator* b = Make({30.f, 0.f, 30.f}, {{"Tank", {}, 1.f, 0.f}}, true, false);
  sandbox->StepSeconds(1.f);
  // The sum is checked because either generator may be the one that gets the tank.
  EXPECT_EQ(Types(*a).size() + Types(*b).size(), 1u);
  EXPECT_GE(a->m_iGenerateCount + b->m_iGenerateCount, 3) << "the later turns were empty";
  // A new match may have its own tank.
  hw::UnitGenerator::ResetForMatch();
  EXPECT_TRUE(VehicleGenerator::SingletonVehicleHashSet().empty());
}

TEST_F(VehicleGeneratorTest, AnEmptyPickListSpawnsNothing) {
  // With no weight above zero there is no smallest one to divide by, so the list stays empty, and
  // the turns of the following second must cope with having nothing to pick from.
  VehicleGenerator* g = Make({0.f, 0.f, 30.f}, {{"Tank", {}, 0.f, 0.f}}, false, false);
  EXPECT_TRUE(g->m_pVehicleTypeList.empty());
  sandbox->StepSeconds(1.f);
  EXPECT_TRUE(g->m_pGeneratedHashSet.empty());
}

}  // namespace
