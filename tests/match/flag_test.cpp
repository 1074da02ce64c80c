// Flags as spawn anchors: joining the match, the spawn points, the counting slot, the nearest
// flag's cache.
#include "match/flag.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <vector>

#include "engine/core/engine.h"
#include "data/scene_data.h"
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

// The tests on this fixture make no Step call of their own, so the joining, slot and spawn point
// results they read are already there once MakeFlag returns.
class FlagTest : public sandbox_testing::SandboxFixture {
 protected:
  // A flag at the point whose "SpawnRoot" holds `points` children one metre apart along x.
  Flag* MakeFlag(ETeam team, const eng::Vector3& at, int points) {
    eng::Engine& e = sandbox->engine();
    eng::GameObject* flag = e.CreateObject("Flag");
    flag->transform().SetPosition(at);
    eng::GameObject* root = e.CreateObject("SpawnRoot");
    root->transform().SetParent(&flag->transform(), false);
    // One metre forward of the flag, so a spawn point's world place differs from the flag's own: a
    // flag at z 30 gives points at z 31.
    root->transform().SetLocalPosition({0.f, 0.f, 1.f});
    for (int i = 0; i < points; ++i) {
      eng::GameObject* point = e.CreateObject("Point" + std::to_string(i));
      point->transform().SetParent(&root->transform(), false);
      point->transform().SetLocalPosition({static_cast<float>(i), 0.f, 0.f});
    }
    // The component goes on last because the spawn points are gathered as it is added: the
    // SpawnRoot and its children must exist by then. The team is set afterwards, so adding the
    // component still sees the default team.
    Flag* f = flag->AddComponent<Flag>();
    f->m_eTeam = team;
    return f;
  }
};

TEST_F(FlagTest, SpawnRootChildrenBecomeDetachedSpawnPointsWhereTheyStood) {
  const eng::Vector3 at{10.f, 0.f, 30.f};
  Flag* flag = MakeFlag(ETeam::TeamA, at, 4);
  ASSERT_NE(flag->m_pSpawnRoot, nullptr);
  // The children have left the root. Their world places must survive that: with the flag at x 10,
  // local offsets 0 to 3 have to read 10 to 13 once there is no parent.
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
  // With an even draw the chance that 200 draws miss one of the four points is about 4 * 0.75^200,
  // far too small to make the test flicker.
  for (int i = 0; i < 200; ++i) {
    eng::Transform* t = flag->GetRandomSpawnPos();
    ASSERT_NE(t, nullptr);
    drawn.insert(t);
  }
  EXPECT_EQ(drawn.size(), 4u);
}

TEST_F(FlagTest, FlagsJoinTheMatchAndTakeConsecutiveCountingSlots) {
  // Twelve is the last slot before the wrap: the first flag takes 12 % 13 = 12, the second 13 % 13
  // = 0. The counter itself is not reduced and ends at 14. It is static, so the test sets it
  // instead of relying on what earlier tests left.
  hw::GameManager::m_iFlagOffsetCounter = 12;
  Flag* a = MakeFlag(ETeam::TeamA, {0.f, 0.f, 5.f}, 0);
  Flag* b = MakeFlag(ETeam::TeamB, {0.f, 0.f, 9.f}, 1);
  EXPECT_EQ(a->m_iFrameSlot, 12);
  EXPECT_EQ(b->m_iFrameSlot, 0);
  EXPECT_EQ(hw::GameManager::m_iFlagOffsetCounter, 14);
  // This flag's SpawnRoot has no children, so there is nothing to draw from and the answer is
  // null, which callers have to expect.
  EXPECT_EQ(a->GetRandomSpawnPos(), nullptr) << "no spawn root, no spawn point";
  EXPECT_EQ(sandbox->match().m_pAllFlagList, (hw::HandleList<Flag>{a, b}));
}

TEST_F(FlagTest, TheNearestFlagCacheHoldsOnlyWhileItsFlagLives) {
  Flag* own = MakeFlag(ETeam::TeamA, {0.f, 0.f, 5.f}, 0);
  Flag* neutral = MakeFlag(ETeam::None, {0.f, 0.f, 9.f}, 0);
  Flag* rival = MakeFlag(ETeam::TeamB, {0.f, 0.f, 12.f}, 0);
  hw::Character* role = sandbox->Spawn(hw::ECharacterType::KnightTeamA, ETeam::TeamA, {0.f, 0.f, 0.f});
  ASSERT_NE(role, nullptr);
  // An unnamed local type is enough here, because GetNearestFlag works with whatever object
  // carries these two handles under these names.
  struct {
    eng::Handle<hw::Unit> m_pNearestMateFlag, m_pNearestRivalFlag;
  } caches;
  hw::Match& match = sandbox->match();
  EXPECT_EQ(match.GetNearestFlag(*role, true, caches), own);
  // Seen from the origin the neutral flag at 9 m beats the rival at 12 m, and it is now the cached
  // answer for the rival side.
  EXPECT_EQ(match.GetNearestFlag(*role, false, caches), neutral) << "any other team, none included";
  // Destroying the cached flag empties its handle, so the next query has to search again and
  // stores the rival flag it finds.
  sandbox->engine().DestroyImmediate(&neutral->gameObject());
  EXPECT_EQ(match.GetNearestFlag(*role, false, caches), rival);
  EXPECT_EQ(caches.m_pNearestRivalFlag.Get(), rival);
}


// A flag in a match of the given kind with its three models and its pole, and characters that
// stand where they are put.
class FlagCaptureTest : public sandbox_testing::SandboxFixture {
 protected:
  // Frames last a thirtieth of a second; the capture loop below adds the same amount per Step to
  // measure time.
  FlagCaptureTest() : SandboxFixture(1.f / 30.f) {}
  // The minimap hooks are static and a test's lambdas capture its locals by reference. Left in
  // place, they would be called by the next test's flag after those locals are gone.
  ~FlagCaptureTest() override { Flag::s_minimap = {}; }

  Flag* MakeCaptureFlag(hw::EMatchConditionFinish kind, ETeam team) {
    eng::Engine& e = sandbox->engine();
    // The scene data carries the match kind and is in place before the flag is added.
    e.CreateObject("Map")->AddComponent<hw::SceneData>()->m_eMatchConditionFinish = kind;
    eng::GameObject* flag = e.CreateObject("Flag");
    const auto child = [&](const char* name) {
      eng::GameObject* go = e.CreateObject(name);
      go->transform().SetParent(&flag->transform(), false);
      return go;
    };
    // The order TeamA, TeamB, None is shared with the field assignments below and with Shown, so
    // the three must change together.
    models = {child("TeamA"), child("TeamB"), child("None")};
    pole = child("Root");
    // Offsets on x and z let a test see that raising and lowering the pole changes its height
    // alone.
    pole->transform().SetLocalPosition({0.25f, 3.f, -0.5f});
    Flag* f = flag->AddComponent<Flag>();
    f->m_eTeam = team;
    f->m_pTeamAGo = models[0];
    f->m_pTeamBGo = models[1];
    f->m_pNoneGo = models[2];
    f->m_pRoot = pole;
    return f;
  }
  hw::Character* Stand(ETeam team, float x) {
    hw::Character* c = sandbox->Spawn(team == ETeam::TeamA ? hw::ECharacterType::KnightTeamA : hw::ECharacterType::Soldier,
                                      team, {x, 0.f, 0.f});
    // EXPECT rather than ASSERT, since gtest's ASSERT macros return without a value and do not
    // compile in a function that returns one.
    EXPECT_NE(c, nullptr);
    return c;
  }
  // Frames until the flag has counted once more.
  void StepToCount(const Flag& f) {
    // Steps before it tests, so a call made on a counting frame runs on to the next one, 13 frames
    // later, instead of returning at once.
    do sandbox->Step();
    while (hw::GameManager::m_iTimeframeCount % Flag::kFrameSlots != f.m_iFrameSlot);
  }
  std::array<bool, 3> Shown() const {
    return {models[0]->activeSelf(), models[1]->activeSelf(), models[2]->activeSelf()};
  }

  std::array<eng::GameObject*, 3> models{};
  eng::GameObject* pole = nullptr;
};

TEST_F(FlagCaptureTest, CountsOnlyCharactersStrictlyWithinFiveMetresAndOnlyOnItsSlot) {
  Flag* f = MakeCaptureFlag(hw::EMatchConditionFinish::Flag, ETeam::TeamA);
  // Team B has two characters inside, at 4.9 m and 4.5 m. Team A's stand at exactly 5 m and at 7
  // m, so its count must stay 0.
  hw::Character* near = Stand(ETeam::TeamB, 4.9f);
  Stand(ETeam::TeamB, -4.5f);
  Stand(ETeam::TeamA, 5.f);  // exactly 5 m: outside
  Stand(ETeam::TeamA, 7.f);
  StepToCount(*f);
  EXPECT_EQ(f->m_fTeamANearCount, 0.f);
  EXPECT_EQ(f->m_fTeamBNearCount, 2.f);
  // Gone from the ring: the last count stands until the flag's next slot.
  near->transform().SetPosition({20.f, 0.f, 0.f});
  sandbox->Step();
  // The old count can be expected only if the single step just made was not itself a counting
  // frame.
  if (hw::GameManager::m_iTimeframeCount % Flag::kFrameSlots != f->m_iFrameSlot) {
    EXPECT_EQ(f->m_fTeamBNearCount, 2.f);
  }
  StepToCount(*f);
  EXPECT_EQ(f->m_fTeamBNearCount, 1.f);
}

TEST_F(FlagCaptureTest, ANeutralFlagSinksTurnsToTheOnlyTeamAroundAndRisesAgain) {
  std::vector<ETeam> coloured;
  // The unit serves merely as some component to hand out as the blip; the colour hook checks that
  // it gets the same one back.
  eng::Component* blip = sandbox->engine().CreateObject("Blip")->AddComponent<hw::Unit>();
  Flag::s_minimap.createFlagBlip = [&](Flag&) { return blip; };
  Flag::s_minimap.setTeamColor = [&](eng::Component& b, ETeam t) {
    EXPECT_EQ(&b, blip);
    coloured.push_back(t);
  };
  Flag* f = MakeCaptureFlag(hw::EMatchConditionFinish::Flag, ETeam::None);
  Stand(ETeam::TeamB, 2.f);
  sandbox->Step();
  EXPECT_EQ(Shown(), (std::array<bool, 3>{false, false, true}));
  EXPECT_EQ(f->m_vBlipColor, eng::Vector4(0.5f, 0.5f, 0.5f, 1.f));
  EXPECT_FLOAT_EQ(f->m_fHeightSpan, 5.5433f - 0.73f);
  float taken = -1.f;
  // Gives up after 8 s. If the flag is never taken, taken stays -1 and the lower bound below
  // fails.
  for (float t = 0.f; t < 8.f && taken < 0.f; t += 1.f / 30.f) {
    sandbox->Step();
    if (f->m_eTeam != ETeam::None) taken = t;
  }
  // 4.81 s down from the top, after a count that may wait up to 13 frames.
  EXPECT_GT(taken, 4.6f);
  // The latest capture is about 4.81 s of sinking plus 13 / 30 = 0.43 s of waiting, 5.24 s in all,
  // which leaves a little slack.
  EXPECT_LT(taken, 5.4f);
  EXPECT_EQ(f->m_eTeam, ETeam::TeamB);
  EXPECT_EQ(Shown(), (std::array<bool, 3>{false, true, false}));
  EXPECT_EQ(f->m_vBlipColor, eng::Vector4(1.f, 0.f, 0.f, 1.f));
  // The colour hook runs once for the starting team and once for the capture, not on every frame.
  EXPECT_EQ(coloured, (std::vector<ETeam>{ETeam::None, ETeam::TeamB}));
  EXPECT_FLOAT_EQ(f->m_fHeight, 0.73f);
  const float low = pole->transform().localPosition().y;
  sandbox->StepSeconds(1.f);
  EXPECT_EQ(f->m_eTeam, ETeam::TeamB) << "an owner is never made neutral again";
  // The pole climbs at the speed it sank, one metre a second, so a second after the capture the
  // height is 0.73 + 1 = 1.73.
  EXPECT_NEAR(f->m_fHeight, 1.73f, 0.05f);
  EXPECT_GT(pole->transform().localPosition().y, low + 0.9f);
  EXPECT_FLOAT_EQ(pole->transform().localPosition().x, 0.25f);
  EXPECT_FLOAT_EQ(pole->transform().localPosition().z, -0.5f);
}

TEST_F(FlagCaptureTest, EqualNumbersFreezeThePole) {
  Flag* f = MakeCaptureFlag(hw::EMatchConditionFinish::Flag, ETeam::TeamA);
  Stand(ETeam::TeamA, 1.f);
  Stand(ETeam::TeamB, -1.f);
  hw::Character* second = Stand(ETeam::TeamB, 0.f);
  // Moved away before the first step, so the first count already sees one against one.
  second->transform().SetPosition({30.f, 0.f, 0.f});
  sandbox->StepSeconds(1.f);
  EXPECT_FLOAT_EQ(f->m_fHeight, 5.5433f);
  EXPECT_FLOAT_EQ(pole->transform().localPosition().y, 3.f) << "the pole stays at rest";
  // The second rival steps in: team B outnumbers and the pole goes down.
  second->transform().SetPosition({0.f, 0.f, 1.f});
  sandbox->StepSeconds(1.f);
  // Up to 13 of the 30 frames can pass before the new count, leaving some 17 frames of sinking:
  // 5.5433 - 0.57 is still just under 5. The bottom is far off, so the owner does not change yet.
  EXPECT_LT(f->m_fHeight, 5.f);
  EXPECT_EQ(f->m_eTeam, ETeam::TeamA);
}

TEST_F(FlagCaptureTest, OutsideAFlagMatchNothingMoves) {
  Flag* f = MakeCaptureFlag(hw::EMatchConditionFinish::Defend, ETeam::None);
  Stand(ETeam::TeamB, 1.f);
  // Six seconds is longer than the slowest capture in a flag match, so an unchanged team here is
  // not merely a matter of too little time.
  sandbox->StepSeconds(6.f);
  EXPECT_EQ(f->m_eTeam, ETeam::None);
  EXPECT_EQ(f->m_fTeamBNearCount, 0.f);
  EXPECT_FLOAT_EQ(pole->transform().localPosition().y, 3.f);
  EXPECT_EQ(Shown(), (std::array<bool, 3>{true, true, true})) << "models untouched";
}

}  // namespace

namespace {

// Needs no sandbox: RegisterGame fills the registry, and the classes and fields are then looked up
// by the names that content uses.
TEST(FlagClass, ContentFilesNameTheMatchAndTheFlagWithItsTeam) {
  hw::RegisterGame();
  const eng::ComponentClass* flag = eng::ComponentRegistry::Instance().Find("Flag");
  ASSERT_NE(flag, nullptr);
  EXPECT_NE(flag->FindField("m_eTeam"), nullptr);
  EXPECT_NE(flag->FindField("m_fFocusOffset"), nullptr) << "a unit's fields too";
  EXPECT_NE(eng::ComponentRegistry::Instance().Find("Match"), nullptr);
}

}  // namespace
