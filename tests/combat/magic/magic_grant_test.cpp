// Granting magics: the four slots in order, a held base's other grade and a fifth ignored, an aura
// started at once, the first cast a cool-down after the grant, the roguelike refill of a full set,
// and the units a placed magic files in its slot and the match's registry.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "characters/character.h"
#include "combat/magic/magic_grant.h"
#include "combat/magic/magic_unit.h"
#include "data/magic/magic.h"
#include "data/static_info.h"
#include "engine/core/game_object.h"
#include "foundation/game_manager.h"
#include "match/match.h"
#include "platform/sandbox.h"
#include "platform/sandbox_fixture.h"

namespace {

using hw::EMagicType;

// Each test starts from one soldier whose slots have been emptied, so the indices and counts below
// begin at 0.
class MagicGrantTest : public sandbox_testing::SandboxFixture {
 protected:
  void SetUp() override {
    c = sandbox->Spawn(hw::ECharacterType::Soldier, hw::ETeam::TeamA, {0.f, 0.f, 0.f});
    ASSERT_NE(c, nullptr);
    c->InactiveImmediateThing();  // whatever the spawn granted
    // Put back to false by hand, since the character stays in use after this clean-up.
    c->m_bInactiveThingsDone = false;
  }
  // Find returns a pointer to a shared pointer, hence the two dereferences. It is meant only for
  // types known to be in the table.
  static const hw::Magic& Template(EMagicType t) { return **hw::StaticInfo::Instance().m_pMagicInitialData.Find(t); }
  hw::Character* c = nullptr;
};

TEST_F(MagicGrantTest, GrantsFillTheFourSlotsInOrderAndIgnoreAHeldBaseAndAFifth) {
  struct Case {
    EMagicType grant;
    int emptyIndexAfter;
    std::size_t held;
  };
  // The rows run in order on the same character, so each expects the total so far. The empty index
  // keeps step with the number held and stays at 4 once the set is full.
  const Case cases[] = {
      {EMagicType::Jet, 1, 1},
      {EMagicType::Jet_Red, 1, 1},  // another grade of a held base
      {EMagicType::HealSelf, 2, 2},
      {EMagicType::Portal_Blue, 3, 3},
      {EMagicType::Taunt, 4, 4},
      {EMagicType::Flight, 4, 4},  // a fifth
  };
  for (const Case& k : cases) {
    hw::GrantMagicOfType(*c, k.grant);
    EXPECT_EQ(c->m_iMagicEmptyIndex, k.emptyIndexAfter) << static_cast<int>(k.grant);
    EXPECT_EQ(c->m_pCurrentMagicDict.size(), k.held) << static_cast<int>(k.grant);
  }
  EXPECT_TRUE(c->m_bHaveMagic);
  ASSERT_EQ(c->m_pMagicCacheList.size(), 4u);
  EXPECT_EQ(c->m_pCurrentMagicDict.at(EMagicType::Jet)->m_iIndex, 0);
  // Still the plain grade: the red grant was ignored and did not upgrade the slot.
  EXPECT_EQ(c->m_pCurrentMagicDict.at(EMagicType::Jet)->m_eMagic, EMagicType::Jet);
  // The dictionary is keyed by the base magic, while the slot itself keeps the grade that was
  // granted. Looking up Portal_Blue as a key would miss it.
  EXPECT_EQ(c->m_pCurrentMagicDict.at(EMagicType::Portal)->m_eMagic, EMagicType::Portal_Blue);
  EXPECT_EQ(c->m_pCurrentMagicDict.at(EMagicType::Portal)->m_iIndex, 2);
  // The dictionary and the cache list share one slot object, so a change made through either is
  // seen through the other.
  EXPECT_EQ(c->m_pCurrentMagicDict.at(EMagicType::Portal), c->m_pMagicCacheList[2]);
  EXPECT_FALSE(c->m_pCurrentMagicDict.contains(EMagicType::Flight));
}

TEST_F(MagicGrantTest, ANewGrantIsReadyOneCoolDownLater) {
  // No step runs between this reading and the grant, so both use the same time. A cool-down of 10
  // granted at time 5 would give 15.
  const float now = hw::GameManager::m_fTime;
  hw::GrantMagicOfType(*c, EMagicType::HealSelf_Green);
  const hw::Magic& slot = *c->m_pCurrentMagicDict.at(EMagicType::HealSelf);
  EXPECT_FLOAT_EQ(slot.m_fCD, now + Template(EMagicType::HealSelf_Green).m_fCD);
  EXPECT_FLOAT_EQ(slot.m_fHeal, Template(EMagicType::HealSelf_Green).m_fHeal);
  EXPECT_EQ(slot.m_pComplexParam, Template(EMagicType::HealSelf_Green).m_pComplexParam);
}

TEST_F(MagicGrantTest, AnAuraTakesASlotAndStartsItsUnitAtOnce) {
  int started = 0;
  auto saved = hw::Character::s_magic.startAura;
  // Replaces the static hook with a counter, so the test sees the start without running a real
  // aura. The saved hook is put back right after the grant.
  hw::Character::s_magic.startAura = [&](hw::PoolUnitBase&, hw::Character&, const hw::Magic&) { ++started; };
  auto* pool = sandbox->match().PoolOf("StrikeAura");
  // The grant takes a unit from this pool before it calls the hook, so the pool is given a maker
  // that builds a bare unit.
  pool->SetMaker([this] {
    eng::GameObject* o = sandbox->engine().CreateObject("Aura");
    o->AddComponent<hw::PoolUnitBase>();
    return o;
  });
  hw::GrantMagicOfType(*c, EMagicType::StrikeAura);
  hw::Character::s_magic.startAura = saved;
  EXPECT_EQ(started, 1);
  EXPECT_EQ(c->m_iMagicEmptyIndex, 1);
  EXPECT_TRUE(c->m_pCurrentMagicDict.at(EMagicType::StrikeAura)->m_bAuraOrPassive);
}

TEST_F(MagicGrantTest, TheRefillOfAFullSetReplacesTheSlotOfTheEmptyIndexAndEndsItsUnits) {
  // Granted so that the dictionary's key order differs from the slots'.
  for (EMagicType t : {EMagicType::Taunt, EMagicType::Jet, EMagicType::Portal, EMagicType::HealCircle})
    hw::GrantMagicOfType(*c, t);
  // This shared pointer keeps the slot alive after the refill drops it from the dictionary.
  auto taunt = c->m_pCurrentMagicDict.at(EMagicType::Taunt);
  ASSERT_EQ(taunt->m_iIndex, 0);
  eng::GameObject* o = sandbox->engine().CreateObject("Placed");
  auto* unit = o->AddComponent<hw::PoolUnitBase>();
  unit->m_bActiveGo = true;
  // Filed by hand, as a placed unit would file itself. The refill has to go through this list, or
  // the unit would stay active with no slot to answer to.
  taunt->m_pMagicUnitList->emplace_back(unit);
  hw::GrantReplacingMagic(*c, Template(EMagicType::Flight));
  EXPECT_FALSE(c->m_pCurrentMagicDict.contains(EMagicType::Taunt));
  // The newcomer takes over index 0 from Taunt, the first magic granted. Going by the dictionary's
  // key order could have picked another slot.
  EXPECT_EQ(c->m_pCurrentMagicDict.at(EMagicType::Flight)->m_iIndex, 0);
  EXPECT_FALSE(unit->m_bActiveGo);
  EXPECT_EQ(c->m_pCurrentMagicDict.size(), 4u);
  EXPECT_TRUE(c->m_pCurrentMagicDict.contains(EMagicType::HealCircle));
}

// A placed unit of the base.
class PlacedUnit : public hw::MagicUnitBase {};

TEST_F(MagicGrantTest, APlacedUnitFilesItselfUntilItReturnsToItsPool) {
  hw::GrantMagicOfType(*c, EMagicType::ElectronicGuard);
  auto slot = c->m_pCurrentMagicDict.at(EMagicType::ElectronicGuard);
  auto* pool = sandbox->match().PoolOf("Test/PlacedUnit");
  pool->SetMaker([this] {
    eng::GameObject* o = sandbox->engine().CreateObject("Placed");
    o->AddComponent<PlacedUnit>();
    return o;
  });
  hw::PoolUnitBase* unit = pool->Get(10.f);
  ASSERT_NE(unit, nullptr);
  hw::MagicCastArgs args;
  args.caster = c;
  args.slot = slot;
  // PlacedUnit derives from both interfaces through its base, so the pool's pointer can be cast
  // across to IMagicUnit. The cast files the unit in two places, the slot's list and the match's
  // registry for the team and magic.
  dynamic_cast<hw::IMagicUnit*>(unit)->CastDamage(args);
  auto* list = sandbox->match().MagicListOf(hw::ETeam::TeamA, EMagicType::ElectronicGuard);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->size(), 1u);
  EXPECT_EQ(slot->LiveUnitCount(), 1);
  // Returning to the pool has to clear both lists at once, with no step between. The last check
  // asks for an empty list, so an entry that is merely inactive would not do.
  unit->Collect();
  EXPECT_TRUE(list->empty());
  EXPECT_EQ(slot->LiveUnitCount(), 0);
  EXPECT_TRUE(slot->m_pMagicUnitList->empty());
}

}  // namespace
