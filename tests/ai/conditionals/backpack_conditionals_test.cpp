// Backpack counts: free slots, counts by root class, usable damage items and a referenced
// character's count.
#include "ai/conditionals/backpack_conditionals.h"

#include <string>

#include "data/item_initial.h"
#include "data/item_registry.h"
#include "data/stack_item.h"
#include "sense_fixture.h"

namespace frame_testing {
namespace {

using S = TaskStatus;

class BackpackTest : public SenseTest {
 protected:
  // The ammunition type is taken from the rifle's own record, so the rifle test follows the data.
  // A missing record is reported and leaves None. The backpack is emptied so that counts do not
  // depend on what the role was spawned with.
  BackpackTest() {
    const hw::ItemInitial* real = hw::FindItemInitial(hw::EItemType::AK47);
    EXPECT_TRUE(real);
    rifleAmmo = real ? real->m_eConsumeItemType : hw::EItemType::None;
    role->m_pBackPackDataList.clear();
  }
  static std::string Node(const std::string& task, const std::string& params = "{}") {
    return R"({"task": ")" + task + R"(", "id": 1, "params": )" + params + "}";
  }
  // Replaces the whole backpack of the given character, or of the role when none is given. A free
  // slot is an entry of type None with count 0, not a missing entry.
  void Slots(std::initializer_list<std::pair<hw::EItemType, int>> slots, hw::Character* who = nullptr) {
    auto& list = (who ? who : role)->m_pBackPackDataList;
    list.clear();
    // The size is read before the entry is added, so the slots are numbered 0, 1, 2 in the order
    // given.
    for (const auto& [type, count] : slots) list.emplace_back(static_cast<int>(list.size()), type, count, 0);
  }
  hw::EItemType rifleAmmo{};
};

TEST_F(BackpackTest, FreeSlotsAndTheirCount) {
  using T = hw::EItemType;
  // An empty list holds no slots at all, so it has no free one and fails just like a full
  // backpack.
  const struct {
    std::initializer_list<std::pair<T, int>> slots;
    S haveSpace;
    int empty;
  } cases[] = {{{}, S::Failure, 0},
               {{{T::AK47, 1}, {T::Knife, 1}}, S::Failure, 0},
               {{{T::AK47, 1}, {T::None, 0}, {T::Knife, 1}}, S::Success, 1},
               {{{T::None, 0}, {T::None, 0}, {T::Medkit, 2}}, S::Success, 2}};
  for (const auto& c : cases) {
    Slots(c.slots);
    EXPECT_EQ(Run(Node("IsBackPackHaveSpaceSlot")), c.haveSpace) << c.empty;
    EXPECT_EQ(Run(Node("IsBackPackSpaceCount", R"({"m_iGreater": )" + std::to_string(c.empty) +
                                                   R"(, "m_iLess": )" + std::to_string(c.empty) + "}")),
              S::Success)
        << c.empty;
    // Both bounds belong to the band, so the count passes with itself as both bounds and fails
    // once the lower one is raised by 1: two free slots pass 2 to 2 and fail 3 to 99.
    EXPECT_EQ(Run(Node("IsBackPackSpaceCount", R"({"m_iGreater": )" + std::to_string(c.empty + 1) +
                                                   R"(, "m_iLess": 99})")),
              S::Failure)
        << c.empty;
  }
}

TEST_F(BackpackTest, CountsByRootClass) {
  // Items are counted, not slots: the Medkit stacks of 2 and 3 make 5 of class Medicine. The free
  // slot between them adds nothing, and the AK47 is the one Primary.
  Slots({{hw::EItemType::Medkit, 2}, {hw::EItemType::None, 0}, {hw::EItemType::Medkit, 3}, {hw::EItemType::AK47, 1}});
  EXPECT_EQ(Run(Node("IsRootItemTypeCount", R"({"m_eRootItemType": "Medicine", "m_iGreater": 5, "m_iLess": 5})")),
            S::Success);
  EXPECT_EQ(Run(Node("IsRootItemTypeCount", R"({"m_eRootItemType": "Medicine", "m_iGreater": 6, "m_iLess": 9})")),
            S::Failure);
  EXPECT_EQ(Run(Node("IsRootItemTypeCountNoZero", R"({"m_eRootItemType": "Primary"})")), S::Success);
  EXPECT_EQ(Run(Node("IsRootItemTypeCountNoZero", R"({"m_eRootItemType": "Throw"})")), S::Failure);
  EXPECT_EQ(Run(Node("IsRootItemTypeCountIsZero", R"({"m_eRootItemType": "Throw"})")), S::Success);
  EXPECT_EQ(Run(Node("IsRootItemTypeCountIsZero", R"({"m_eRootItemType": "Primary"})")), S::Failure);
  Slots({});
  EXPECT_EQ(Run(Node("IsRootItemTypeCountIsZero", R"({"m_eRootItemType": "Primary"})")), S::Success) << "empty list";
}

TEST_F(BackpackTest, NoUsableDamageItemIsLeft) {
  using T = hw::EItemType;
  // Success means that nothing usable is left. A knife or a grenade does damage by itself, a
  // Medkit does none, and a rifle counts only together with its ammunition.
  const struct {
    std::initializer_list<std::pair<T, int>> slots;
    S expected;
  } cases[] = {{{}, S::Success},
               {{{T::AK47, 1}}, S::Success},  // a rifle without its ammunition
               {{{T::AK47, 1}, {T::Medkit, 1}}, S::Success},
               {{{T::Knife, 1}}, S::Failure},
               {{{T::Grenade, 2}}, S::Failure}};
  for (const auto& c : cases) {
    Slots(c.slots);
    EXPECT_EQ(Run(Node("IsRootItemTypeCountNoHaveDamage")), c.expected) << c.slots.size();
  }
  Slots({{T::AK47, 1}});
  // The rounds take slot 1, after the rifle in slot 0; their type is the one its record consumes.
  role->m_pBackPackDataList.emplace_back(1, rifleAmmo, 30, 0);
  EXPECT_EQ(Run(Node("IsRootItemTypeCountNoHaveDamage")), S::Failure) << "a rifle with its ammunition";
}

TEST_F(BackpackTest, AReferencedCharactersCountOfARootClass) {
  hw::Character* rival = Rival({0.f, 0.f, 12.f});
  ASSERT_TRUE(rival);
  // The rival holds 2 + 1 = 3 Medkits, while the role's own backpack was emptied by the fixture. A
  // count of 3 can therefore come from the referenced character alone.
  Slots({{hw::EItemType::Medkit, 2}, {hw::EItemType::Medkit, 1}, {hw::EItemType::AK47, 1}}, rival);
  // The first task finds the nearest rival and stores it, and the second counts in that
  // character's backpack through the reference.
  const auto ref = [](int greater, int less) {
    return R"({"task": "Sequence", "id": 0, "children": [
      {"task": "IsDistanceFromNearestCharacter", "id": 1, "params": {"DistanceGreater": 0.0, "DistanceLess": 100.0}},
      {"task": "IsRefBackPackSubTypeCount", "id": 2, "params": {"m_pBaseConditional": {"ref": 1},
       "m_eRootItemType": "Medicine", "m_iGreater": )" +
           std::to_string(greater) + R"(, "m_iLess": )" + std::to_string(less) + "}}]}";
  };
  EXPECT_EQ(Run(ref(3, 3)), S::Success);
  EXPECT_EQ(Run(ref(4, 9)), S::Failure);
  // The band of 0 to 9 would accept a count of 0, so the failure shows that a missing reference is
  // not treated as an empty backpack.
  EXPECT_EQ(Run(Node("IsRefBackPackSubTypeCount", R"({"m_iGreater": 0, "m_iLess": 9})")), S::Failure)
      << "no reference";
}

}  // namespace
}  // namespace frame_testing
