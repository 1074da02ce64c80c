// The treasure box: its two fillings, its place among the ownerless items while handed out, and
// its return to the pool once emptied or once its lifetime is over.
#include "combat/items/treasure_box.h"

#include <gtest/gtest.h>

#include <vector>

#include "characters/role.h"
#include "data/character_initial.h"
#include "data/enums/character_types.h"
#include "data/item_registry.h"
#include "items_fixture.h"
#include "match/match.h"

namespace items_testing {
namespace {

using hw::EItemType;
using hw::StackItem;
using hw::TreasureBox;

// Each test takes a box from the match's pool, fills it through Init and reads the slots back. No
// test builds a box itself, because being ownerless and going back to the pool both depend on the
// match.
class TreasureBoxTest : public ItemsTest {
 protected:
  // A missing pool or box is recorded with EXPECT and comes back as null, since gtest's ASSERT
  // macros cannot be used in a function that returns a value. Callers therefore assert on the
  // result before using it. The lifetime goes to the pool's Get, not to Init.
  TreasureBox* Take(float lifetime = 8.f) {
    auto* pool = sandbox->match().PoolAs<TreasureBox>(hw::MatchPoolId::TreasureBox);
    EXPECT_NE(pool, nullptr);
    TreasureBox* box = pool ? pool->Get(lifetime) : nullptr;
    EXPECT_NE(box, nullptr);
    return box;
  }
  // Each slot is built from its own position, so Slots(18) ends with index 17. The slots are
  // expected to be empty until Fill is called on them.
  static std::vector<StackItem> Slots(std::size_t n) {
    std::vector<StackItem> slots;
    for (std::size_t i = 0; i < n; ++i) slots.emplace_back(static_cast<std::int32_t>(i));
    return slots;
  }
  // Count and wear are written after the type, so the values given here are the ones that stand.
  static void Fill(StackItem& slot, EItemType type, int count, int endure) {
    slot.SetItemType(type);
    slot.m_iCount = count;
    slot.m_iEndure = endure;
  }
};

TEST_F(TreasureBoxTest, CopyingFillsTheSourcesSlotsWithFullWearAndLeavesTheBoxsOtherSlotsAsTheyWere) {
  TreasureBox* box = Take();
  ASSERT_NE(box, nullptr);
  ASSERT_EQ(box->m_pStackItemList.size(), TreasureBox::kSlots);
  // Two old medkits are planted to tell the cases apart: slot 3 lies under an empty slot of the
  // twelve-slot source, while slot 13 lies past its end.
  Fill(box->m_pStackItemList[13], EItemType::Medkit, 2, 0);
  Fill(box->m_pStackItemList[3], EItemType::Medkit, 2, 0);
  std::vector<StackItem> source = Slots(12);
  Fill(source[0], EItemType::Sword, 1, 3);
  Fill(source[5], EItemType::Ammo556, 40, 0);
  // A rate of -1 copies slot for slot; the drawing tests pass 1 instead.
  box->Init(900, source, {1.f, 0.f, 2.f}, -1.f);
  EXPECT_EQ(box->m_pStackItemList[0].m_eItemType, EItemType::Sword);
  const std::int32_t full = StackItem::MaxEndureOf(hw::FindItemInitial(EItemType::Sword));
  // The table's full wear must exceed the source's 3, or the next check could not tell a refilled
  // sword from a copied one.
  ASSERT_GT(full, 3);
  EXPECT_EQ(box->m_pStackItemList[0].m_iEndure, full) << "the source's wear is not carried";
  EXPECT_EQ(box->m_pStackItemList[5].m_iCount, 40);
  EXPECT_EQ(box->m_pStackItemList[3].m_eItemType, EItemType::None) << "an empty source slot clears its box slot";
  EXPECT_EQ(box->m_pStackItemList[13].m_eItemType, EItemType::Medkit) << "beyond the source's size";
  EXPECT_EQ(box->m_iId, 900);
  EXPECT_EQ(box->m_iSearchIndex, -1);
  EXPECT_FLOAT_EQ(box->LocalPosCache().z, 2.f);

  // A larger source grows the box.
  std::vector<StackItem> big = Slots(18);
  // The last of the eighteen slots is filled, so both the growth and the copy into the new slots
  // are seen.
  Fill(big[17], EItemType::Medkit, 1, 0);
  box->Init(901, big, {}, -1.f);
  ASSERT_EQ(box->m_pStackItemList.size(), 18u);
  EXPECT_EQ(box->m_pStackItemList[17].m_eItemType, EItemType::Medkit);
  EXPECT_EQ(box->m_pStackItemList[17].m_iIndex, 17);
}

// The source holds ammo, sword, ammo in slots 1, 2 and 4. The draw packs them from box slot 0:
// ammo, then sword, then nothing, because the second ammo repeats a type. The counts 7 and 9 are
// replaced by the item table's pick-up count.
TEST_F(TreasureBoxTest, DrawingAtRateOneTakesEachFilledTypeOnceInSourceOrderAtStandardQuantities) {
  TreasureBox* box = Take();
  ASSERT_NE(box, nullptr);
  std::vector<StackItem> source = Slots(6);
  Fill(source[1], EItemType::Ammo556, 7, 0);
  Fill(source[2], EItemType::Sword, 1, 3);
  Fill(source[4], EItemType::Ammo556, 9, 0);
  box->Init(902, source, {}, 1.f);
  const hw::ItemInitial* ammo = hw::FindItemInitial(EItemType::Ammo556);
  EXPECT_EQ(box->m_pStackItemList[0].m_eItemType, EItemType::Ammo556);
  EXPECT_EQ(box->m_pStackItemList[0].m_iCount, ammo->m_ustPickUpCount);
  EXPECT_EQ(box->m_pStackItemList[1].m_eItemType, EItemType::Sword);
  EXPECT_EQ(box->m_pStackItemList[2].m_eItemType, EItemType::None) << "a type once";
}

TEST_F(TreasureBoxTest, TheTypeListFormDrawsDistinctTypesAndSkipsNone) {
  TreasureBox* box = Take();
  ASSERT_NE(box, nullptr);
  // This overload takes the number of slots, 20, and a list of types instead of a source. The test
  // counts types over the whole box, so it does not depend on which slots they land in.
  box->Init(903, 20, {EItemType::None, EItemType::Medkit, EItemType::Sword}, {});
  int medkits = 0, swords = 0;
  for (const StackItem& s : box->m_pStackItemList) {
    medkits += s.m_eItemType == EItemType::Medkit;
    swords += s.m_eItemType == EItemType::Sword;
  }
  EXPECT_EQ(medkits, 1);
  EXPECT_EQ(swords, 1);
  EXPECT_EQ(box->m_pStackItemList.size(), 20u);
}

TEST_F(TreasureBoxTest, ABoxIsOwnerlessWhileOutAndGoesBackWhenEmptiedOrWhenItsLifetimeEnds) {
  TreasureBox* box = Take();
  ASSERT_NE(box, nullptr);
  std::vector<StackItem> source = Slots(2);
  Fill(source[0], EItemType::Medkit, 1, 0);
  box->Init(904, source, {}, -1.f);
  EXPECT_TRUE(Ownerless(*box));
  // CheckCollect returns a box only when no slot holds an item, so the first call must leave it
  // out and the second, after the medkit is cleared, must take it back.
  box->CheckCollect();
  EXPECT_TRUE(box->m_bActiveGo) << "it still holds a medkit";
  box->m_pStackItemList[0].SetItemType(EItemType::None);
  box->CheckCollect();
  EXPECT_FALSE(box->m_bActiveGo);
  EXPECT_FALSE(Ownerless(*box));

  TreasureBox* again = Take(1.f);
  ASSERT_EQ(again, box) << "the pool hands it out again";
  // The source still has its medkit, as only the box's own slot was cleared above.
  again->Init(905, source, {}, -1.f);
  EXPECT_TRUE(Ownerless(*again));
  // With a lifetime of 1 s, 0.8 s leaves the box out and a further 0.4 s, 1.2 s in all, ends it.
  // CheckCollect is not called by the test here, so time alone is what returns it.
  sandbox->StepSeconds(0.8f);
  EXPECT_TRUE(again->m_bActiveGo);
  sandbox->StepSeconds(0.4f);
  EXPECT_FALSE(again->m_bActiveGo) << "its lifetime ended though it held a medkit";
}

TEST_F(TreasureBoxTest, ABoxBackFromItsPoolHoldsNothingOfItsEarlierBody) {
  TreasureBox* box = Take();
  ASSERT_NE(box, nullptr);
  std::vector<StackItem> first = Slots(15);
  Fill(first[3], EItemType::Sword, 1, 3);
  Fill(first[13], EItemType::Medkit, 2, 0);
  box->Init(906, first, {}, -1.f);
  box->m_iSearchIndex = 13;
  // Collect sends the box back with its sword and medkit still inside, which CheckCollect would
  // not do.
  box->Collect();

  TreasureBox* again = Take();
  ASSERT_EQ(again, box);
  for (const StackItem& slot : again->m_pStackItemList) {
    EXPECT_EQ(slot.m_eItemType, EItemType::None) << slot.m_iIndex;
    EXPECT_EQ(slot.m_iCount, 0) << slot.m_iIndex;
  }
  // A twelve-slot body fills 0 to 11; 12 to 14 stay empty, and drawing finds no old type.
  std::vector<StackItem> second = Slots(12);
  Fill(second[0], EItemType::Medkit, 1, 0);
  again->Init(907, second, {}, 1.f);
  EXPECT_EQ(again->m_pStackItemList[0].m_eItemType, EItemType::Medkit) << "no earlier medkit blocks the draw";
  EXPECT_EQ(again->m_pStackItemList[13].m_eItemType, EItemType::None);
}

TEST_F(TreasureBoxTest, ADeadRolesCarriedItemsAreInItsBoxAndNotAlsoOnTheGround) {
  auto* soldier = dynamic_cast<hw::Role*>(sandbox->Spawn(hw::ECharacterType::Soldier, hw::ETeam::TeamB, {3.f, 0.f, 3.f}));
  ASSERT_NE(soldier, nullptr);
  // The carried types are noted before death, in backpack order, to compare with the box
  // afterwards.
  std::vector<EItemType> carried;
  for (const StackItem& s : soldier->m_pBackPackDataList)
    if (s.m_eItemType != EItemType::None) carried.push_back(s.m_eItemType);
  // With an empty backpack the final comparison could pass without proving anything.
  ASSERT_FALSE(carried.empty());
  sandbox->StepSeconds(0.3f);
  soldier->m_pCurrentData->SetHealth(0.f);
  // Death and the drop are worked out in the frames after health reaches zero, so a few are run
  // before looking.
  for (int i = 0; i < 10; ++i) sandbox->Step();

  std::vector<EItemType> boxed, loose;
  for (const auto& h : sandbox->match().m_pAllNoOwnerItemHashSet) {
    hw::Item* item = h.Get();
    // The set holds handles: one may no longer resolve, and an item already out of play is not
    // lying on the ground.
    if (!item || !item->m_bActiveGo) continue;
    if (auto* box = dynamic_cast<TreasureBox*>(item)) {
      for (const StackItem& s : box->m_pStackItemList)
        if (s.m_eItemType != EItemType::None) boxed.push_back(s.m_eItemType);
    } else {
      loose.push_back(item->m_eItemType);
    }
  }
  // Vector equality checks order and repeats too, so an item lost, doubled or moved within the box
  // fails here.
  EXPECT_EQ(boxed, carried);
  EXPECT_TRUE(loose.empty()) << "an item lies beside the box that holds it: " << loose.size();
}

}  // namespace
}  // namespace items_testing
