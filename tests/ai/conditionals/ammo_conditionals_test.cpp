// Whether the weapon in hand still has what it shoots, for each kind of weapon.
#include "ai/conditionals/ammo_conditionals.h"

#include <memory>
#include <string>

#include "ai/frame/frame_fixture.h"
#include "data/character_initial.h"
#include "data/stack_item.h"

namespace frame_testing {
namespace {

using S = TaskStatus;

// A hand-held item of a chosen kind with a magazine.
struct AmmoItem : characters_testing::FakeItem {
  bool bolt = false, staff = false;
  int magazine = 0;
  bool IsBoltWeapon() const override { return bolt; }
  bool IsStaff() const override { return staff; }
  int MagazineAmmo() const override { return magazine; }
};

// Each call of Test builds a new tree, so no task state passes from one case to the next. The item
// lives in the fixture, and a test puts it in the role's hand by pointing inHand at it.
class IsMagAmmoUseUpTest : public FrameTest {
 protected:
  S Test() {
    auto tree = Tree(R"({"task": "IsMagAmmoUseUp", "id": 1})");
    EXPECT_TRUE(tree);
    if (!tree) return S::Inactive;
    tree->Tick();
    return tree->lastStatus();
  }
  AmmoItem weapon;
};

TEST_F(IsMagAmmoUseUpTest, EmptyHandsFailAndAMagazineIsUsedUpWhenEmpty) {
  EXPECT_EQ(Test(), S::Failure) << "no item in hand";
  inHand = &weapon;
  // Zero or less counts as used up: -1 succeeds like 0, so a test for exactly 0 would not do.
  const struct {
    int magazine;
    S expected;
  } cases[] = {{0, S::Success}, {-1, S::Success}, {1, S::Failure}, {30, S::Failure}};
  for (const auto& c : cases) {
    weapon.magazine = c.magazine;
    EXPECT_EQ(Test(), c.expected) << "magazine " << c.magazine;
  }
}

TEST_F(IsMagAmmoUseUpTest, ABowIsUsedUpWithoutItsAmmunitionInTheBackpackWhateverItsMagazine) {
  weapon.bolt = true;
  // Both halves go against the magazine: 5 rounds without arrows is used up, and 0 rounds with 10
  // arrows is not. Reading the magazine would turn both results round.
  weapon.magazine = 5;
  weapon.record.m_eConsumeItemType = hw::EItemType::AmmoArrow;
  inHand = &weapon;
  role->m_pBackPackDataList.clear();
  EXPECT_EQ(Test(), S::Success);
  role->m_pBackPackDataList.emplace_back(0, hw::EItemType::AmmoArrow, 10, 0);
  weapon.magazine = 0;
  EXPECT_EQ(Test(), S::Failure) << "arrows in the backpack";
}

TEST_F(IsMagAmmoUseUpTest, AStaffIsUsedUpWhileTheRolesManaIsBelowFull) {
  weapon.staff = true;
  weapon.record.m_fMana = 5.f;
  inHand = &weapon;
  ASSERT_TRUE(role->m_pInitialData && role->m_pCurrentData);
  // The record is copied and the copy changed, so another holder of the original does not see its
  // full mana become 50.
  auto record = std::make_shared<hw::CharacterInitial>(*role->m_pInitialData);
  const float full = record->m_fMana = 50.f;
  role->m_pInitialData = record;
  role->m_pCurrentData->m_fMana = full;
  EXPECT_EQ(Test(), S::Failure);
  // At 49 of 50 the role could pay the weapon's 5 many times over, yet the staff counts as used
  // up: the comparison is with full mana, not with the cost.
  role->m_pCurrentData->m_fMana = full - 1.f;
  EXPECT_EQ(Test(), S::Success) << "enough for a cast, but not full";
}

}  // namespace
}  // namespace frame_testing
