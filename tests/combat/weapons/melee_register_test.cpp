// The melee registration: the classes the item factory gives melee records, their template
// parts, the sweeps' start-up masks and the hit road's questions about items.
#include "combat/weapons/melee_register.h"

#include <string>

#include "characters/character_combat.h"
#include "combat/weapons/melee_kinds.h"
#include "data/complex_param.h"
#include "data/item_initial.h"
#include "data/item_registry.h"
#include "engine/anim/animator_controller.h"
#include "engine/render/weapon_trail.h"
#include "melee_fixture.h"

namespace {

using namespace hw;
using melee_testing::MeleeTest;

// The name from MeleeClassOf and the type of the built item are checked separately. A dynamic_cast
// would also accept a derived class, so the name is what pins the exact kind.
TEST_F(MeleeTest, TheFactoryGivesEachMeleeFamilyItsKindABladeItsTrailAndHumanoidsTheSwingClips) {
  Role* role = Fighter(ETeam::TeamA, {0.f, 0.f, 0.f});
  struct Case {
    EItemType type;
    const char* kind;
    bool (*is)(const Item*);
  };
  // Lambdas without captures convert to plain function pointers, which lets each row carry its own
  // type test.
  const Case cases[] = {
      {EItemType::Sword, "Sword", [](const Item* i) { return dynamic_cast<const Sword*>(i) != nullptr; }},
      {EItemType::Knife, "Dagger", [](const Item* i) { return dynamic_cast<const Dagger*>(i) != nullptr; }},
      {EItemType::Katana, "Katana", [](const Item* i) { return dynamic_cast<const Katana*>(i) != nullptr; }},
      {EItemType::Spear, "Spear", [](const Item* i) { return dynamic_cast<const Spear*>(i) != nullptr; }},
      {EItemType::Cudgel, "Cudgel", [](const Item* i) { return dynamic_cast<const Cudgel*>(i) != nullptr; }},
      {EItemType::ZombieHand4, "ZombieHand", [](const Item* i) { return dynamic_cast<const ZombieHand*>(i) != nullptr; }},
      {EItemType::GolemRockRuneHand, "GolemStoneHand",
       [](const Item* i) { return dynamic_cast<const GolemStoneHand*>(i) != nullptr; }},
      {EItemType::CrocodilePaw, "ComplexMonsterHand",
       [](const Item* i) { return dynamic_cast<const ComplexMonsterHand*>(i) != nullptr; }},
  };
  int slot = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(EnumName(c.type));
    const ItemInitial* record = FindItemInitial(c.type);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(MeleeClassOf(*record), c.kind);
    // Each item gets its own slot, so none replaces an earlier one. After the eight rows slot is
    // 8, and the gun below takes that one.
    Item* item = Give(*role, slot++, c.type);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(c.is(item));
    auto* melee = dynamic_cast<MeleeWeapon*>(item);
    ASSERT_NE(melee, nullptr);
    EXPECT_NE(melee->m_pWeaponTrail.Get(), nullptr);
    // At creation the default origin and the current one are the same. A later swing start falls
    // back on the default when the attack brings no origin of its own.
    EXPECT_EQ(melee->m_pDefaultCastStart, melee->m_pCastStart);
    EXPECT_EQ(melee->m_eAmmoPenetrationGrade, record->m_eGrade) << "taken up with its record's grade";
    // The animals' paws keep their rig's own clips.
    const auto& clips = melee->m_pAnimatorOverrideController;
    if (c.type == EItemType::CrocodilePaw) {
      EXPECT_EQ(clips, nullptr);
    } else {
      ASSERT_NE(clips, nullptr);
      EXPECT_EQ(clips->path(), "Animator/HumanoidMelee");
      // The right path alone is not enough: the SkillA state must also have a clip with arcs in
      // it, or the attack would turn no limb.
      bool attackSwings = false;
      for (int s = 0; s < clips->base().stateCount(); ++s)
        attackSwings |= clips->base().state(s).name == "SkillA" && !clips->clip(s).arcs.empty();
      EXPECT_TRUE(attackSwings);
    }
  }
  // An empty class name is the answer for a record that is not registered as melee, so callers can
  // test it without a special value.
  EXPECT_TRUE(MeleeClassOf(*FindItemInitial(EItemType::AK74)).empty());
  EXPECT_TRUE(MeleeClassOf(*FindItemInitial(EItemType::ConfessorStaff)).empty()) << "staffs come later";
  Item* gun = Give(*role, slot, EItemType::AK74);
  EXPECT_EQ(dynamic_cast<MeleeWeapon*>(gun), nullptr);
}

// Nothing is set up in the body: the masks are static and already filled once the fixture stands.
TEST_F(MeleeTest, TheStartUpGivesTheSweepsTheirLayerMasks) {
  EXPECT_EQ(MeleeWeapon::m_iCommonLayer, StaticInfo::CharacterItemVehicleObstaclePropLayerMask);
  EXPECT_EQ(MeleeWeapon::m_iCharacterLayer, StaticInfo::CharacterLayerMask);
  // The layer constants are indices, so they are shifted into bits before the test. A sweep needs
  // the spine layer to meet bodies and the item layer to meet shields.
  EXPECT_NE(MeleeWeapon::m_iCommonLayer & (1 << StaticInfo::SpineTeamBLayer), 0);
  EXPECT_NE(MeleeWeapon::m_iCommonLayer & (1 << StaticInfo::ItemLayer), 0);
}

TEST_F(MeleeTest, AnItemsStiffnessIsItsTablesValueTimesTheRunningAttacksRate) {
  Role* role = Fighter(ETeam::TeamA, {0.f, 0.f, 0.f});
  Item* gun = Give(*role, 0, EItemType::AK74);
  MeleeWeapon* hand = Wield(*role, EItemType::ZombieHand0);
  // Wield uses slot 0 and makes its item the active one, so the sword replaces the hand there and
  // is what activeItem returns at the end.
  MeleeWeapon* sword = Wield(*role, EItemType::Sword);
  ASSERT_TRUE(gun && hand && sword);
  const CharacterCombatHooks& hooks = CharacterCombat::s_hooks;
  // The hooks are checked before the first call, so a missing registration shows up as a failed
  // assertion and not as a call into nothing.
  ASSERT_TRUE(hooks.stiffOf && hooks.isBladeWeapon && hooks.isMeleeFamily);
  EXPECT_FLOAT_EQ(hooks.stiffOf(*gun), gun->m_pInitialData->m_fStiff) << "without parameters the rate counts as 1";
  // Fresh parameters are hung on this one weapon, so the rate of 0.5 halves its stiffness without
  // touching the table.
  sword->m_pComplexParam = ComplexParam::Create();
  sword->m_pComplexParam->m_fStiffRate = 0.5f;
  EXPECT_FLOAT_EQ(hooks.stiffOf(*sword), sword->m_pInitialData->m_fStiff * 0.5f);
  EXPECT_TRUE(hooks.isBladeWeapon(*sword));
  EXPECT_FALSE(hooks.isBladeWeapon(*hand)) << "a hand's blood sounds as a blow";
  EXPECT_FALSE(hooks.isBladeWeapon(*gun));
  EXPECT_TRUE(hooks.isMeleeFamily(*sword));
  EXPECT_FALSE(hooks.isMeleeFamily(*gun));
  ASSERT_TRUE(hooks.activeItem);
  EXPECT_EQ(hooks.activeItem(*role), sword) << "the hit road sees the item in hand";
}

}  // namespace
