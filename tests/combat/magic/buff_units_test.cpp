/*
 * Checks the visible side of buff units: where they stand, when they park, which particle groups
 * they play and how they end with their owner. Units are taken straight from the match's pools,
 * started with CastDamage and then either stepped with the whole sandbox or updated alone.
 * Updating alone shows that a buff sees a change to its owner without a frame in between. Play
 * counts come from one record for the engine, so tests compare them with a count read before the
 * cast.
 */
#include <gtest/gtest.h>

#include <memory>

#include "characters/character.h"
#include "characters/character_combat.h"
#include "combat/magic/buff_units.h"
#include "data/asset_path_tool.h"
#include "data/character_initial.h"
#include "data/enums/buff_types.h"
#include "data/enums/character_types.h"
#include "data/static_info.h"
#include "engine/core/transform.h"
#include "engine/render/particle_system.h"
#include "foundation/game_manager.h"
#include "foundation/persist/persist_records.h"
#include "platform/sandbox.h"
#include "platform/sandbox_fixture.h"

namespace {

using hw::BuffType;

class BuffUnitsTest : public sandbox_testing::SandboxFixture {
 protected:
  template <class T>
  T* Take(const char* name, float lifetime) {
    // Goes to the pool by path and does not look at the owner's marks, unlike a starter that tests
    // them first. The cast gives null when the pool's unit is not a T.
    hw::PoolUnitBase* unit = hw::IMatch::Instance()->PoolOf(hw::AssetPathTool::GetProjectilePath(name))->Get(lifetime);
    return dynamic_cast<T*>(unit);
  }
  hw::Character* Soldier(const eng::Vector3& at) {
    return sandbox->Spawn(hw::ECharacterType::Soldier, hw::ETeam::TeamA, at);
  }
};

TEST_F(BuffUnitsTest, AHealBuffMarksItsOwnerStartsTheTicksAndFollowsTheFeetWhileVisible) {
  hw::Character* c = Soldier({1.f, 0.f, 8.f});
  ASSERT_NE(c, nullptr);
  // Visibility is asserted after eight frames, not straight after the spawn, because the unit only
  // follows an owner who is visible.
  for (int i = 0; i < 8; ++i) sandbox->Step();
  ASSERT_TRUE(c->m_bIsVisable);
  hw::HealBuff* heal = Take<hw::HealBuff>("HealBuff", 2.f);
  ASSERT_NE(heal, nullptr);
  EXPECT_EQ(heal->transform().position(), hw::StaticInfo::InvalidPos) << "a new unit waits parked";
  const auto plays = eng::ParticleRecord::Of(sandbox->engine()).totalPlays();
  // At 120 frames a second the group plays by the plain distance: the near level, within 10 m.
  hw::IMatch::Instance()->m_fFPS = 120.f;
  heal->CastDamage(*c, 1.f, 1, 10.f, false);
  EXPECT_TRUE(c->m_pPlayingBuffHashSet.contains(BuffType::Heal));
  EXPECT_EQ(c->m_iHealOrInjuryCout, 1);
  EXPECT_EQ(eng::ParticleRecord::Of(sandbox->engine()).totalPlays(), plays + 1) << "the near level plays";
  // The cast leaves the unit where it was; its own update moves it to the owner, so a step has to
  // run before the position is read.
  sandbox->Step();
  EXPECT_EQ(heal->transform().position(), c->LocalPosCache());
  sandbox->StepSeconds(2.1f);
  EXPECT_FALSE(heal->m_bActiveGo);
  EXPECT_FALSE(c->m_pPlayingBuffHashSet.contains(BuffType::Heal)) << "the mark goes with the unit";
}

TEST_F(BuffUnitsTest, ABuffEndsWithItsOwnersDeathAndParksWhileTheOwnerIsHidden) {
  hw::Character* c = Soldier({1.f, 0.f, 8.f});
  ASSERT_NE(c, nullptr);
  // With 30 s to run, the star cannot end by time during this test, which leaves the owner's death
  // as the only cause.
  hw::StunStar* star = Take<hw::StunStar>("StunStar", 30.f);
  ASSERT_NE(star, nullptr);
  for (int i = 0; i < 8; ++i) sandbox->Step();
  ASSERT_TRUE(c->m_bIsVisable);
  star->CastDamage(*c);
  sandbox->Step();

  EXPECT_EQ(star->transform().position(), c->OffsetHeadPos()) << "the star stands over the head";
  // Hiding parks the unit inside the call, so no step is needed before the position is read. The
  // unit stays active while parked.
  star->SetVisible(false);
  EXPECT_EQ(star->transform().position(), hw::StaticInfo::InvalidPos);
  c->m_pCurrentData->SetHealth(0.f);
  sandbox->Step();
  EXPECT_FALSE(star->m_bActiveGo);
  EXPECT_FALSE(c->m_pPlayingBuffHashSet.contains(BuffType::StunStar));
}

// A buff reads its owner's death and visibility from flags kept beside the owner's position, not
// from the health record: every way a death or a hide comes about must reach the buff's very next
// step, with no frame between, and a record put in place later must be followed in turn.
TEST_F(BuffUnitsTest, ABuffSeesItsOwnersDeathOrHideAtItsNextStep) {
  // `turn` is a plain function pointer, which works because the lambdas capture nothing. `ends`
  // and `hidden` give the expected result; with both false, the buff must carry on over the head.
  struct Case {
    const char* what;
    void (*turn)(hw::Character& c);
    bool ends, hidden;
  };
  const Case cases[] = {
      {"its health set to nothing", [](hw::Character& c) { c.m_pCurrentData->SetHealth(0.f); }, true, false},
      {"its record reset whole", [](hw::Character& c) { *c.m_pCurrentData = hw::CharacterData{}; }, true, false},
      {"a new record without health",
       [](hw::Character& c) { c.m_pCurrentData = std::make_shared<hw::CharacterData>(); }, true, false},
      {"a new record with health",
       [](hw::Character& c) {
         // Swapping the record must not end the buff by itself. This case separates the swap from
         // the lack of health that the case before it has as well.
         auto record = std::make_shared<hw::CharacterData>();
         record->SetHealth(50.f);
         c.m_pCurrentData = record;
       },
       false, false},
      {"hidden", [](hw::Character& c) { c.m_bIsVisable = false; }, false, true},
  };
  float z = 5.f;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // The five soldiers stand at z = 8, 11, 14, 17 and 20.
    z += 3.f;  // each in the camera's view, ahead of the last
    hw::Character* c = Soldier({1.f, 0.f, z});
    ASSERT_NE(c, nullptr);
    for (int i = 0; i < 8; ++i) sandbox->Step();
    ASSERT_TRUE(c->m_bIsVisable);
    hw::StunStar* star = Take<hw::StunStar>("StunStar", 30.f);
    ASSERT_NE(star, nullptr);
    star->CastDamage(*c);
    sandbox->Step();
    ASSERT_TRUE(star->m_bActiveGo);

    k.turn(*c);
    // Only the buff is updated. A sandbox step here would also update the character, and could
    // hide a flag that was not refreshed at the moment of the change.
    star->OnUpdate();
    EXPECT_EQ(star->m_bActiveGo, !k.ends);
    if (k.ends) continue;
    EXPECT_EQ(star->transform().position(), k.hidden ? hw::StaticInfo::InvalidPos : c->OffsetHeadPos());
    // For the cases that survived, health is now taken away through whichever record is in place.
    // A buff still tied to the replaced record would miss it.
    c->m_pCurrentData->SetHealth(0.f);
    star->OnUpdate();
    EXPECT_FALSE(star->m_bActiveGo) << "the record in place now tells the death";
  }
}

TEST_F(BuffUnitsTest, TheScaledDistanceReachesThePlainOneJustAboveSixtyFramesAndGrowsBelow) {
  hw::IMatch* match = hw::IMatch::Instance();
  struct Case {
    float fps, expected, tolerance;
  };
  // d x 10000 + (d - d x 10000) x clamp(fps x 0.01666, 0, 1), for d = 4.
  const Case cases[] = {{0.f, 40000.f, 0.f},     {30.f, 20010.f, 0.5f}, {60.f, 20.f, 0.05f},
                        {60.03f, 4.f, 1e-3f},   {120.f, 4.f, 1e-3f}};
  for (const Case& c : cases) {
    match->m_fFPS = c.fps;
    EXPECT_NEAR(hw::ScaledEffectDistance(4.f), c.expected, c.tolerance) << c.fps;
  }
}

TEST_F(BuffUnitsTest, ALevelUpStartsTheLevelUpEffectOnTheCharacter) {
  hw::Character* c = Soldier({1.f, 0.f, 8.f});
  ASSERT_NE(c, nullptr);
  c->m_pCharacterPersist = std::make_shared<hw::CharacterPersist>();
  c->m_pCharacterPersist->Lv = 1;
  for (int i = 0; i < 8; ++i) sandbox->Step();
  const auto plays = eng::ParticleRecord::Of(sandbox->engine()).totalPlays();
  // However large the amount, this call moves Lv from 1 to 2 and no further, so exactly one more
  // play is expected.
  c->LevelUp(1000000);
  ASSERT_EQ(c->m_pCharacterPersist->Lv, 2);
  EXPECT_EQ(eng::ParticleRecord::Of(sandbox->engine()).totalPlays(), plays + 1);
  sandbox->StepSeconds(4.1f);
  // Back in its pool: the next take reuses it.
  EXPECT_EQ(hw::IMatch::Instance()->PoolOf(hw::AssetPathTool::GetProjectilePath("LevelUp"))->freeCount(), 1u);
}

}  // namespace
