// Worn pieces: their bonuses on and off again exactly, the role's record of each kind, where the
// piece sits on the body, and detaching a worn piece.
#include "combat/items/equip_item.h"

#include "data/item_initial.h"
#include "equip_fixture.h"

namespace {

using namespace hw;
using items_testing::EquipTest;
using items_testing::WornValues;

// A null item, or one of another class, casts to null; that is recorded as a failure and handed
// back as null rather than dereferenced. EXPECT does not end the calling test, so a caller that
// goes on to use the piece asserts on the result itself.
EquipItem* Wear(Item* item) {
  auto* piece = dynamic_cast<EquipItem*>(item);
  EXPECT_NE(piece, nullptr);
  if (piece) piece->Equip();
  return piece;
}

TEST_F(EquipTest, WearingAPieceAddsItsRecordsBonusesAndTakingItOffRestoresEveryValueOnce) {
  struct Case {
    EItemType type;
    // Names the handle on the role that must record the worn piece; it is resolved later with
    // role->*c.field, against the new role of that case.
    eng::Handle<Item> Role::*field;
  };
  for (const Case c : {Case{EItemType::PotHat, &Role::m_pHeadEquip}, Case{EItemType::BabyMask, &Role::m_pHeadEquip},
                       Case{EItemType::BronzeArm, &Role::m_pArmEquip}, Case{EItemType::MilitaryArmor, &Role::m_pChestEquip},
                       Case{EItemType::SpikeShoe, &Role::m_pFootEquip}, Case{EItemType::GasShoe, &Role::m_pFootEquip}}) {
    SCOPED_TRACE(EnumName(c.type));
    Role* role = LivingRole();
    const WornValues before = WornValues::Of(*role);
    EquipItem* piece = Wear(Give(*role, 2, c.type));
    ASSERT_NE(piece, nullptr);
    // The expected sums come from the piece's own record, so the test holds whatever numbers the
    // item table carries.
    const ItemInitial& r = *piece->m_pInitialData;
    const EEquipType kind = r.m_eEquipType;
    const WornValues on = WornValues::Of(*role);
    EXPECT_FLOAT_EQ(on.attack, before.attack + r.m_fAttack);
    EXPECT_FLOAT_EQ(on.speed, before.speed + r.m_fBoltFlySpeed);
    EXPECT_FLOAT_EQ(on.reload, before.reload + r.m_fReloadTime);
    EXPECT_FLOAT_EQ(on.health, before.health + r.m_fHealth);
    // Wearing lowers the role's armour field by the record's armour, and just the field that
    // belongs to the kind: a chest piece of 0.2 would take 0.2 off m_fBodyArmor and leave head and
    // limb as they were.
    EXPECT_FLOAT_EQ(on.head, before.head - (kind == EEquipType::Head ? r.m_fArmor : 0.f));
    EXPECT_FLOAT_EQ(on.limb, before.limb - (kind == EEquipType::Arm ? r.m_fArmor : 0.f));
    EXPECT_FLOAT_EQ(on.body, before.body - (kind == EEquipType::Chest ? r.m_fArmor : 0.f));
    // The heal rate counts for head pieces and the jump force for shoes; a record of another kind
    // with a value there must leave the wearer unchanged.
    EXPECT_FLOAT_EQ(on.heal, before.heal + (kind == EEquipType::Head ? r.m_fHealOrLossRate : 0.f));
    EXPECT_FLOAT_EQ(on.jump, before.jump + (kind == EEquipType::Foot ? r.m_fJumpForce : 0.f));
    EXPECT_EQ((role->*c.field).Get(), piece);
    EXPECT_TRUE(piece->IsWorn());

    piece->UnEquip();
    // Adding and then subtracting a float may not give back the same bits, so the comparison
    // allows a few rounding steps.
    items_testing::ExpectSame(WornValues::Of(*role), before);
    EXPECT_FALSE(role->*c.field);
    EXPECT_EQ(ParentOf(*piece), &role->m_pHiddenSlot->transform());
    // A second removal must do nothing. Taking the bonuses off again would push the attack below
    // the 10 that LivingRole sets.
    piece->UnEquip();
    items_testing::ExpectSame(WornValues::Of(*role), before);
  }
}

TEST_F(EquipTest, EachPieceSitsOnItsPartOfTheBody) {
  Role* role = LivingRole();
  struct Case {
    EItemType type;
    eng::Handle<eng::GameObject> Role::*node;
  };
  // One role wears all five pieces together, each from its own slot 0 to 4, so placing one must
  // not depend on the others being off.
  int slot = 0;
  for (const Case c : {Case{EItemType::PotHat, &Role::m_pHeadAim}, Case{EItemType::SquareShield, &Role::m_pLeftHand},
                       Case{EItemType::LightBag, &Role::m_pBackPack0}, Case{EItemType::MilitaryArmor, &Role::m_pHiddenSlot},
                       Case{EItemType::LeatherShoe, &Role::m_pHiddenSlot}}) {
    SCOPED_TRACE(EnumName(c.type));
    EquipItem* piece = Wear(Give(*role, slot++, c.type));
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(ParentOf(*piece), &(role->*c.node)->transform());
    if (c.node != &Role::m_pHiddenSlot) {
      EXPECT_EQ(piece->gameObject().transform().localPosition(), piece->m_vPosOffset);
    }
  }
}

TEST_F(EquipTest, WearingThePieceInHandEmptiesTheHand) {
  Role* role = LivingRole();
  Item* shield = Give(*role, 1, EItemType::SquareShield);
  ASSERT_NE(shield, nullptr);
  // The hand is filled by setting the handle directly, so it is Equip alone that has to empty it.
  role->m_pAcitveItem = shield;
  Wear(shield);
  EXPECT_FALSE(role->m_pAcitveItem);
}

TEST_F(EquipTest, TakingOffOnePieceOfAKindUndoesOnlyItsOwnArmourAndKeepsTheOthersRecord) {
  Role* role = LivingRole();
  const WornValues before = WornValues::Of(*role);
  EquipItem* first = Wear(Give(*role, 0, EItemType::MilitaryArmor));
  EquipItem* second = Wear(Give(*role, 1, EItemType::BronzeArmor));
  ASSERT_TRUE(first && second);
  const float a = first->m_pInitialData->m_fArmor, b = second->m_pInitialData->m_fArmor;
  // Two chest pieces count at the same time: with 0.3 and 0.2 the body armour drops by 0.5. The
  // record holds a single piece, and the one worn last replaces the first.
  EXPECT_FLOAT_EQ(role->m_fBodyArmor, before.body - a - b);
  EXPECT_EQ(role->m_pChestEquip.Get(), second);
  // The first piece is no longer the recorded one. Clearing the record regardless would lose track
  // of the second, which is still worn.
  first->UnEquip();
  EXPECT_FLOAT_EQ(role->m_fBodyArmor, before.body - b);
  EXPECT_FLOAT_EQ(role->m_fAdditionalHealth, before.health + second->m_pInitialData->m_fHealth);
  EXPECT_EQ(role->m_pChestEquip.Get(), second);
  second->UnEquip();
  items_testing::ExpectSame(WornValues::Of(*role), before);
  EXPECT_FALSE(role->m_pChestEquip);
}

TEST_F(EquipTest, WearingTwiceAppliesOnceAndAPieceNeverWornTakesNothingOff) {
  Role* role = LivingRole();
  const WornValues before = WornValues::Of(*role);
  Item* helmet = Give(*role, 0, EItemType::PotHat);
  auto* piece = dynamic_cast<EquipItem*>(helmet);
  ASSERT_NE(piece, nullptr);
  const eng::Transform* parent = ParentOf(*piece);
  // Never worn, the piece has no bonuses to give back, and it must not be moved to another parent
  // either.
  piece->UnEquip();
  items_testing::ExpectSame(WornValues::Of(*role), before);
  EXPECT_EQ(ParentOf(*piece), parent);
  piece->Equip();
  // If the second call added the bonuses again, the single removal below would leave one set of
  // them on the role.
  piece->Equip();
  piece->UnEquip();
  items_testing::ExpectSame(WornValues::Of(*role), before);
}

TEST_F(EquipTest, DetachingAWornPieceTakesItOffALivingOwnerButLeavesADeadOnesValues) {
  for (const bool alive : {true, false}) {
    SCOPED_TRACE(alive ? "living owner" : "dead owner");
    Role* role = LivingRole();
    const WornValues before = WornValues::Of(*role);
    EquipItem* piece = Wear(Give(*role, 0, EItemType::MilitaryArmor));
    ASSERT_NE(piece, nullptr);
    // Death comes after wearing, so the bonuses are in place when the piece is detached.
    if (!alive) role->m_pCurrentData->SetHealth(0.f);
    const WornValues worn = WornValues::Of(*role);
    piece->DetachFromOwner();
    // The worn mark goes in both cases, although the values of a dead owner stay.
    EXPECT_FALSE(piece->IsWorn());
    EXPECT_FALSE(piece->Owner());
    if (alive) {
      items_testing::ExpectSame(WornValues::Of(*role), before);
      EXPECT_FALSE(role->m_pChestEquip);
    } else {
      // A dead role is reset when it comes back; nothing is taken off it twice later.
      items_testing::ExpectSame(WornValues::Of(*role), worn);
      piece->UnEquip();
      items_testing::ExpectSame(WornValues::Of(*role), worn);
    }
  }
}

}  // namespace
