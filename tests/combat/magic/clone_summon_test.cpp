/*
 * Casts clones and a summoned zombie, and checks where they appear, whom they belong to and when
 * the unit that made them is released. Clones are cast directly with arguments built from the
 * caster's slot, while the zombie goes through the caster's own trigger and animation event. Both
 * file what they make in the slot's unit list, and the live count read from it sets how many more
 * clones a cast may add. A spell therefore has to be granted before it is cast.
 */
#include "combat/magic/clone.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "combat/magic/summon.h"
#include "foundation/trace.h"
#include "magic_unit_fixture.h"

namespace {

using hw::Character;
using hw::EMagicType;
using hw::ETeam;

class CloneSummonTest : public magic_unit_testing::MagicUnitFixture {
 protected:
  hw::Clone* CastClones(Character& caster, int count) {
    hw::MagicCastArgs args;
    args.caster = &caster;
    // `at` throws if the spell was not granted first. `count` is the limit on live clones in
    // total, not the number this cast makes.
    args.slot = caster.m_pCurrentMagicDict.at(EMagicType::Clone);
    args.count = count;
    return CastWith<hw::Clone>("Clone", 0.f, args);
  }
  // The clone's angle about the caster, degrees in [0, 360) from the caster's forward (+z).
  static float AngleOf(Character& caster, Character& clone) {
    const eng::Vector3 d = clone.LocalPosCache() - caster.LocalPosCache();
    // x comes first in atan2 so that the angle starts at +z and grows towards +x. A clone at x =
    // -2 gives -90, which becomes 270.
    float degrees = std::atan2(d.x, d.z) * eng::kRad2Deg;
    return degrees < 0.f ? degrees + 360.f : degrees;
  }
};

TEST_F(CloneSummonTest, TheRingHalvesItsStepAtEachFullTurn) {
  // The first turn has steps of 90 from 0. Each later turn starts at its own halved step, so the
  // second runs from 45 to 315 in seven angles and the third opens at 22.5. That is 4 + 7 + 2 = 13
  // entries, and angles such as 90 do come up again.
  const std::vector<float> expected = {0.f, 90.f, 180.f, 270.f, 45.f, 90.f, 135.f, 180.f, 225.f, 270.f, 315.f, 22.5f,
                                       45.f};
  EXPECT_EQ(hw::Clone::RingAngles(13), expected);
  EXPECT_TRUE(hw::Clone::RingAngles(0).empty());
}

TEST_F(CloneSummonTest, ClonesFillTheLimitBesideLiveOnesAndTheUnitGoesWithTheLast) {
  hw::Role* caster = Spawn({0.f, 0.f, 40.f});
  hw::GrantMagicOfType(*caster, EMagicType::Clone);
  sandbox->Step();
  hw::Clone* first = CastClones(*caster, 1);
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(first->m_pSpawned.size(), 1u);
  Character* elder = first->m_pSpawned[0].Get();
  EXPECT_TRUE(elder->m_bIsClone);
  EXPECT_EQ(elder->m_pCloneMother.Get(), caster);
  EXPECT_EQ(elder->m_eTeam, ETeam::TeamA);
  EXPECT_EQ(elder->m_eCharacterType, caster->m_eCharacterType);
  // With a limit of 3 and one alive, two more, at 0 and 90 degrees, 2 m out.
  hw::Clone* second = CastClones(*caster, 3);
  ASSERT_EQ(second->m_pSpawned.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    Character& clone = *second->m_pSpawned[static_cast<size_t>(i)].Get();
    EXPECT_NEAR(eng::Distance(clone.LocalPosCache(), caster->LocalPosCache()), 2.f, 0.01f);
    EXPECT_NEAR(AngleOf(*caster, clone), 90.f * static_cast<float>(i), 0.1f);
  }
  // The slot counts clones and not casts: one from the first unit and two from the second.
  EXPECT_EQ(LiveUnits(*caster, EMagicType::Clone), 3);
  // The limit is full: a cast makes nothing and its unit goes back at once.
  hw::Clone* none = CastClones(*caster, 3);
  EXPECT_TRUE(none->m_pSpawned.empty());
  EXPECT_FALSE(none->m_bActiveGo);
  // The second cast's unit stays until its last clone dies.
  second->m_pSpawned[0]->m_pCurrentData->SetHealth(0.f);
  sandbox->Step();
  EXPECT_TRUE(second->m_bActiveGo);
  EXPECT_EQ(LiveUnits(*caster, EMagicType::Clone), 2);
  // back() is the remaining clone whether or not the dead one has been dropped from the list.
  second->m_pSpawned.back()->m_pCurrentData->SetHealth(0.f);
  sandbox->Step();
  EXPECT_FALSE(second->m_bActiveGo);
  EXPECT_EQ(LiveUnits(*caster, EMagicType::Clone), 1);
  // A clone back in its pool counts as dead.
  elder->Collect();
  sandbox->Step();
  EXPECT_FALSE(first->m_bActiveGo);
  EXPECT_EQ(caster->m_pCurrentMagicDict.at(EMagicType::Clone)->m_pMagicUnitList->size(), 0u);
}

TEST_F(CloneSummonTest, ASummonStandsAheadOnTheCastersTeamWithItAsLeader) {
  std::ostringstream out;
  hw::SetTrace(static_cast<std::uint32_t>(hw::TraceKind::Units), &out);
  hw::Role* caster = Spawn({0.f, 0.f, 40.f}, ETeam::TeamB);
  hw::GrantMagicOfType(*caster, EMagicType::SummonZombie);
  auto& slot = *caster->m_pCurrentMagicDict.at(EMagicType::SummonZombie);
  // The slot's m_fCD holds the time at which it is ready, and a fresh grant sets it one cool-down
  // ahead. Without this line the trigger would come too early.
  slot.m_fCD = hw::Magic::kReadyCD;
  sandbox->Step();
  caster->CastMagicTrigger(static_cast<std::int32_t>(EMagicType::SummonZombie));
  // The trigger only begins the cast. The animation event, called by hand here, is the point where
  // the zombie is made.
  caster->MagicAnimEvent();
  ASSERT_EQ(slot.LiveUnitCount(), 1);
  auto* zombie = dynamic_cast<Character*>((*slot.m_pMagicUnitList)[0].Get());
  ASSERT_NE(zombie, nullptr);
  EXPECT_EQ(zombie->m_eCharacterType, hw::ECharacterType::Zombie);
  EXPECT_EQ(zombie->m_eTeam, ETeam::TeamB);
  EXPECT_TRUE(zombie->m_bIsSummon);
  EXPECT_EQ(zombie->m_pLeaderCharacter.Get(), caster);
  // 2 m ahead of the caster along +z, from z = 40 to 42.
  EXPECT_NEAR(eng::Distance(zombie->LocalPosCache(), eng::Vector3(0.f, 0.f, 42.f)), 0.f, 0.05f);
  zombie->m_pCurrentData->SetHealth(0.f);
  sandbox->Step();
  // Tracing stays on through the step after the zombie's death, because the line with why=own is
  // written only when the unit ends. It is switched off while `out` still exists.
  hw::SetTrace(0, nullptr);
  EXPECT_EQ(slot.LiveUnitCount(), 0);
  const std::string text = out.str();
  EXPECT_NE(text.find("kind=Summon caster="), std::string::npos) << text;
  EXPECT_NE(text.find("made=1"), std::string::npos) << text;
  EXPECT_NE(text.find("kind=Summon why=own"), std::string::npos) << text;
}

}  // namespace
