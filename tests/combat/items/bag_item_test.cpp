// Bags: the room they add and take away, the static rules on lists without a live owner, a bag
// worn by a role rebuilt from its saved slots, and a bag taken off while its slots hold items.
#include "combat/items/bag_item.h"

#include <algorithm>

#include "data/item_initial.h"
#include "data/item_registry.h"
#include "equip_fixture.h"

namespace {

using namespace hw;
using items_testing::EquipTest;

std::vector<StackItem> List(int n) {
  std::vector<StackItem> slots;
  for (int i = 0; i < n; ++i) slots.emplace_back(i);
  return slots;
}

bool IndicesArePositions(const std::vector<StackItem>& slots) {
  for (std::size_t i = 0; i < slots.size(); ++i)
    if (slots[i].m_iIndex != static_cast<int>(i)) return false;
  return true;
}

class BagTest : public EquipTest {
 protected:
  BagItem* WearBag(Role& role, int slot, EItemType type = EItemType::HeavyBag) {
    auto* bag = dynamic_cast<BagItem*>(Give(role, slot, type));
    EXPECT_NE(bag, nullptr);
    if (bag) {
      role.m_pBackPackDataList[static_cast<std::size_t>(slot)].m_bEquip = true;
      bag->Equip();
    }
    return bag;
  }
  static int Space(EItemType type) { return FindItemInitial(type)->m_iSpace; }
};

TEST_F(BagTest, TheRoomRulesOnAListWithoutOwner) {
  const int space = Space(EItemType::HeavyBag);
  ASSERT_GT(space, 0);
  auto slots = List(12);
  slots[0].SetItemType(EItemType::HeavyBag);
  slots[0].m_iCount = 1;
  StackItem empty(1);
  StackItem sword(2, EItemType::Sword, 1, 0);
  EXPECT_EQ(BagItem::IncreaseSpace(slots, empty), 0);
  EXPECT_EQ(BagItem::IncreaseSpace(slots, sword), 0);
  EXPECT_EQ(slots.size(), 12u);
  EXPECT_EQ(BagItem::DecreaseSpaceCheck(slots, sword), 0);

  EXPECT_EQ(BagItem::IncreaseSpace(slots, slots[0]), space);
  ASSERT_EQ(slots.size(), static_cast<std::size_t>(12 + space));
  EXPECT_TRUE(IndicesArePositions(slots));
  EXPECT_EQ(BagItem::DecreaseSpaceCheck(slots, slots[0]), 1);
  slots.back().SetItemType(EItemType::Sword);
  slots.back().m_iCount = 1;
  EXPECT_EQ(BagItem::DecreaseSpaceCheck(slots, slots[0]), -1);
  slots.back().SetItemType(EItemType::None);
  BagItem::DecreaseSpace(slots, slots[0]);
  EXPECT_EQ(slots.size(), 12u);
  // A list shorter than the room examines and removes only the slots it has.
  auto shortList = List(2);
  const StackItem bagElsewhere(0, EItemType::HeavyBag, 1, 0);
  EXPECT_EQ(BagItem::DecreaseSpaceCheck(shortList, bagElsewhere), 1);
  shortList[0].SetItemType(EItemType::HeavyBag);
  EXPECT_EQ(BagItem::DecreaseSpaceCheck(shortList, bagElsewhere), -1);
  shortList[0].SetItemType(EItemType::None);
  StackItem bagSlot = bagElsewhere;
  BagItem::DecreaseSpace(shortList, bagSlot);
  EXPECT_TRUE(shortList.empty());
}

TEST_F(BagTest, WithoutARoleAStrandedItemMovesToAFreeEarlierSlotOrKeepsItsSlot) {
  const int space = Space(EItemType::LightBag);
  auto slots = List(3);
  slots[0].SetItemType(EItemType::LightBag);
  slots[0].m_iCount = 1;
  BagItem::IncreaseSpace(slots, slots[0]);
  const std::size_t last = slots.size() - 1;
  slots[last] = StackItem(static_cast<int>(last), EItemType::Sword, 1, 0);
  BagItem::DecreaseSpace(slots, slots[0]);
  ASSERT_EQ(slots.size(), 3u);
  EXPECT_EQ(slots[1].m_eItemType, EItemType::Sword);
  EXPECT_EQ(slots[1].m_iIndex, 1);

  // No free slot before the room: the slot holding the axe stays, and so do those before it.
  auto full = List(1);
  full[0].SetItemType(EItemType::LightBag);
  BagItem::IncreaseSpace(full, full[0]);
  full[1] = StackItem(1, EItemType::Axe, 1, 0);
  BagItem::DecreaseSpace(full, full[0]);
  ASSERT_EQ(full.size(), 2u);
  EXPECT_EQ(full[1].m_eItemType, EItemType::Axe);
  EXPECT_GT(space, 1);
}

TEST_F(BagTest, WearingABagAddsItsSlotsAndTakingItOffGivesBackTheList) {
  Role* role = LivingRole();
  Item* sword = Give(*role, 3, EItemType::Sword);
  BagItem* bag = WearBag(*role, 0);
  ASSERT_TRUE(bag && sword);
  const int space = Space(EItemType::HeavyBag);
  auto& bp = role->m_pBackPackDataList;
  ASSERT_EQ(bp.size(), static_cast<std::size_t>(12 + space));
  EXPECT_TRUE(IndicesArePositions(bp));
  EXPECT_EQ(bag->AddedSpace(), space);
  EXPECT_EQ(role->m_pBagEquip.Get(), bag);
  // The list may have moved; each live item still knows its slot.
  EXPECT_EQ(sword->m_pStackItem, &bp[3]);
  EXPECT_EQ(bag->m_pStackItem, &bp[0]);
  EXPECT_FLOAT_EQ(role->m_pCurrentData->m_fAttack, 10.f + bag->m_pInitialData->m_fAttack);
  bag->UnEquip();
  EXPECT_EQ(bp.size(), 12u);
  EXPECT_FALSE(role->m_pBagEquip);
  EXPECT_FLOAT_EQ(role->m_pCurrentData->m_fAttack, 10.f);
  bag->UnEquip();
  EXPECT_EQ(bp.size(), 12u);
}

TEST_F(BagTest, ABagTakenOffMovesWhatItsSlotsHoldForwardAndDropsWhatFindsNoRoomBesideTheRole) {
  Role* role = LivingRole();
  role->m_pTransform->SetPosition({5.f, 0.f, 5.f});
  auto& bp = role->m_pBackPackDataList;
  // The base slots are full but one, so of the three items in the bag's room one moves forward.
  for (int i = 1; i < 12; ++i)
    if (i != 4) Give(*role, i, EItemType::Sword);
  BagItem* bag = WearBag(*role, 0);
  ASSERT_NE(bag, nullptr);
  const int space = Space(EItemType::HeavyBag);
  ASSERT_GE(space, 3);
  const std::size_t end = bp.size();
  Item* axe = Give(*role, static_cast<int>(end - 3), EItemType::Axe);
  Item* helmet = Give(*role, static_cast<int>(end - 2), EItemType::PotHat);
  const int arrowsPerPickUp = FindItemInitial(EItemType::AmmoArrow)->m_ustPickUpCount;
  const int arrows = arrowsPerPickUp * 2 + 1;
  StackItem& arrowSlot = bp[end - 1];
  arrowSlot.SetItemType(EItemType::AmmoArrow);
  arrowSlot.m_iCount = arrows;
  ASSERT_TRUE(axe && helmet);
  role->m_pAcitveItem = axe;
  auto* worn = dynamic_cast<EquipItem*>(helmet);
  ASSERT_NE(worn, nullptr);
  bp[end - 2].m_bEquip = true;
  worn->Equip();
  const float headArmor = role->m_fHeadArmor;
  const std::size_t groundBefore = sandbox->match().m_pAllNoOwnerItemHashSet.size();

  bag->UnEquip();
  ASSERT_EQ(bp.size(), 12u);
  // The axe took the free slot 4, in hand still; the others found no room and lie beside the role.
  EXPECT_EQ(bp[4].m_eItemType, EItemType::Axe);
  EXPECT_EQ(axe->m_pStackItem, &bp[4]);
  EXPECT_EQ(bp[4].m_pItem.Get(), axe);
  EXPECT_EQ(role->m_pAcitveItem.Get(), axe);
  EXPECT_EQ(bp[11].m_eItemType, EItemType::Sword);
  // The dropped helmet was taken off the role on its way out.
  EXPECT_FALSE(helmet->Owner());
  EXPECT_FALSE(worn->IsWorn());
  EXPECT_FLOAT_EQ(role->m_fHeadArmor, headArmor + helmet->m_pInitialData->m_fArmor);
  EXPECT_TRUE(Ownerless(*helmet));
  EXPECT_EQ(helmet->m_pStackItem, nullptr);
  EXPECT_LT(eng::Distance(helmet->gameObject().transform().position(), role->m_pTransform->position()), 1.f);
  // The arrows leave as enough ground pieces to stand for all of them.
  EXPECT_EQ(sandbox->match().m_pAllNoOwnerItemHashSet.size(), groundBefore + 1 + 3);
}

TEST_F(BagTest, ARoleRebuiltFromItsSavedSlotsKeepsItsCountAndTheBagStandsForTheSavedRoom) {
  Role* role = LivingRole();
  const int space = Space(EItemType::HeavyBag);
  auto& bp = role->m_pBackPackDataList;
  for (int i = 0; i < space; ++i) bp.emplace_back(static_cast<int>(bp.size()));
  role->m_bCreateByPersist = true;
  BagItem* bag = WearBag(*role, 0);
  ASSERT_NE(bag, nullptr);
  EXPECT_FALSE(role->m_bCreateByPersist);
  EXPECT_EQ(bp.size(), static_cast<std::size_t>(12 + space));
  EXPECT_EQ(bag->AddedSpace(), space);
  bag->UnEquip();
  EXPECT_EQ(bp.size(), 12u);


  // A saved list without the bag's room never loses its base slots.
  Role* other = LivingRole();
  other->m_bCreateByPersist = true;
  BagItem* second = WearBag(*other, 0);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->AddedSpace(), 0);
  second->UnEquip();
  EXPECT_EQ(other->m_pBackPackDataList.size(), 12u);
}

}  // namespace
