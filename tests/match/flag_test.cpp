// Flags as spawn anchors: joining the match, the spawn points, the counting slot, the nearest
// flag's cache.
#include "match/flag.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "foundation/game_manager.h"
#include "engine/core/component_registry.h"
#include "match/match.h"
#include "platform/game_wiring.h"
#include "platform/sandbox_fixture.h"

namespace {

using hw::ETeam;
using hw::Flag;

class FlagTest : public sandbox_testing::SandboxFixture {
 protected:
  // A flag at the point whose "SpawnRoot" holds `points` children one metre apart along x.
  Flag* MakeFlag(ETeam team, const eng::Vector3& at, int points) {
    eng::Engine& e = sandbox->engine();
    eng::GameObject* flag = e.CreateObject("Flag");
    flag->transform().SetPosition(at);
    eng::GameObject* root = e.CreateObject("SpawnRoot");
    root->transform().SetParent(&flag->transform(), false);
    root->transform().SetLocalPosition({0.f, 0.f, 1.f});
    for (int i = 0; i < points; ++i) {
      eng::GameObject* point = e.CreateObject("Point" + std::to_string(i));
      point->transform().SetParent(&root->transform(), false);
      point->transform().SetLocalPosition({static_cast<float>(i), 0.f, 0.f});
    }
    Flag* f = flag->AddComponent<Flag>();
    f->m_eTeam = team;
    return f;
  }
};

TEST_F(FlagTest, SpawnRootChildrenBecomeDetachedSpawnPointsWhereTheyStood) {
  const eng::Vector3 at{10.f, 0.f, 30.f};
  Flag* flag = MakeFlag(ETeam::TeamA, at, 4);
  ASSERT_NE(flag->m_pSpawnRoot, nullptr);
  EXPECT_EQ(flag->m_pSpawnRoot->childCount(), 0);
  ASSERT_EQ(flag->m_pSpawnPointList.size(), 4u);
  std::set<float> xs;
  for (const auto& h : flag->m_pSpawnPointList) {
    ASSERT_TRUE(h);
    EXPECT_EQ(h->transform().parent(), nullptr);
    EXPECT_FLOAT_EQ(h->transform().position().z, 31.f);
    xs.insert(h->transform().position().x);
  }
  EXPECT_EQ(xs, (std::set<float>{10.f, 11.f, 12.f, 13.f}));
  EXPECT_EQ(flag->m_vLocalPosCache, at) << "stored for the quiet queries";
  // Every draw is one of the points, and over many draws each of them comes up.
  std::set<eng::Transform*> drawn;
  for (int i = 0; i < 200; ++i) {
    eng::Transform* t = flag->GetRandomSpawnPos();
    ASSERT_NE(t, nullptr);
    drawn.insert(t);
  }
  EXPECT_EQ(drawn.size(), 4u);
}

TEST_F(FlagTest, FlagsJoinTheMatchAndTakeConsecutiveCountingSlots) {
  hw::GameManager::m_iFlagOffsetCounter = 12;
  Flag* a = MakeFlag(ETeam::TeamA, {0.f, 0.f, 5.f}, 0);
  Flag* b = MakeFlag(ETeam::TeamB, {0.f, 0.f, 9.f}, 1);
  EXPECT_EQ(a->m_iFrameSlot, 12);
  EXPECT_EQ(b->m_iFrameSlot, 0);
  EXPECT_EQ(hw::GameManager::m_iFlagOffsetCounter, 14);
  EXPECT_EQ(a->GetRandomSpawnPos(), nullptr) << "no spawn root, no spawn point";
  EXPECT_EQ(sandbox->match().m_pAllFlagList, (hw::HandleList<Flag>{a, b}));
}

TEST_F(FlagTest, TheNearestFlagCacheHoldsOnlyWhileItsFlagLives) {
  Flag* own = MakeFlag(ETeam::TeamA, {0.f, 0.f, 5.f}, 0);
  Flag* neutral = MakeFlag(ETeam::None, {0.f, 0.f, 9.f}, 0);
  Flag* rival = MakeFlag(ETeam::TeamB, {0.f, 0.f, 12.f}, 0);
  hw::Character* role = sandbox->Spawn(hw::ECharacterType::KnightTeamA, ETeam::TeamA, {0.f, 0.f, 0.f});
  ASSERT_NE(role, nullptr);
  struct {
    eng::Handle<hw::Unit> m_pNearestMateFlag, m_pNearestRivalFlag;
  } caches;
  hw::Match& match = sandbox->match();
  EXPECT_EQ(match.GetNearestFlag(*role, true, caches), own);
  EXPECT_EQ(match.GetNearestFlag(*role, false, caches), neutral) << "any other team, none included";
  sandbox->engine().DestroyImmediate(&neutral->gameObject());
  EXPECT_EQ(match.GetNearestFlag(*role, false, caches), rival);
  EXPECT_EQ(caches.m_pNearestRivalFlag.Get(), rival);
}

}  // namespace

namespace {

TEST(FlagClass, ContentFilesNameTheMatchAndTheFlagWithItsTeam) {
  hw::RegisterGame();
  const eng::ComponentClass* flag = eng::ComponentRegistry::Instance().Find("Flag");
  ASSERT_NE(flag, nullptr);
  EXPECT_NE(flag->FindField("m_eTeam"), nullptr);
  EXPECT_NE(flag->FindField("m_fFocusOffset"), nullptr) << "a unit's fields too";
  EXPECT_NE(eng::ComponentRegistry::Instance().Find("Match"), nullptr);
}

}  // namespace
