#pragma once
// A computer role with a backpack of hand-made records, one of them possibly in its hand, and
// trees of one item task that the test runs again and again.

#include <memory>
#include <string>
#include <vector>

#include "ai/frame/frame_fixture.h"
#include "data/enums/item_classes.h"
#include "data/item_initial.h"
#include "data/stack_item.h"

namespace item_tasks_testing {

using eng::bt::TaskStatus;
using hw::EEquipType;
using hw::EGrade;
using hw::EItemType;
using hw::ERootItemType;

inline int Bit(ERootItemType t) { return 1 << static_cast<int>(t); }

// The item in hand, in a slot of the backpack.
struct SlotItem : characters_testing::FakeItem {
  hw::StackItem* slot = nullptr;
  const hw::ItemInitial* RoleItemInitial() const override { return slot ? slot->m_pItemInitial : &record; }
  hw::StackItem* RoleItemSlot() const override { return slot; }
};

class ItemTaskTest : public frame_testing::FrameTest {
 protected:
  // A record of the root types and grade, shown as `asset` (the ammunition rules compare it).
  const hw::ItemInitial* Record(int roots, EGrade grade = EGrade::White, EItemType asset = EItemType::AK47) {
    records.push_back(std::make_unique<hw::ItemInitial>());
    hw::ItemInitial& r = *records.back();
    r.m_iRootItemType = roots;
    r.m_eGrade = grade;
    r.m_eAssetItemType = asset;
    return &r;
  }
  // Replaces the backpack: one slot per record (none: an empty slot), typed as its record shows.
  void Fill(const std::vector<const hw::ItemInitial*>& slots) {
    auto& bp = role->m_pBackPackDataList;
    bp.clear();
    for (std::size_t i = 0; i < slots.size(); ++i) {
      hw::StackItem& s = bp.emplace_back(static_cast<std::int32_t>(i));
      if (!slots[i]) continue;
      s.m_eItemType = slots[i]->m_eAssetItemType;
      s.m_iCount = 1;
      s.m_pItemInitial = slots[i];
    }
  }
  void Hold(std::size_t slot) {
    held.slot = &role->m_pBackPackDataList[slot];
    inHand = &held;
  }
  // Which slots still hold something.
  std::vector<bool> Filled() const {
    std::vector<bool> out;
    for (const hw::StackItem& s : role->m_pBackPackDataList) out.push_back(s.ItemType() != EItemType::None);
    return out;
  }
  // A tree of one task (id 1); each Run ticks it once, a new run each time.
  template <class T>
  T* Make(const std::string& task, const std::string& params = "{}") {
    tree = Tree(R"({"task": ")" + task + R"(", "id": 1, "params": )" + params + "}");
    return tree ? TaskOf<T>(*tree, 1) : nullptr;
  }
  TaskStatus Run() {
    if (!tree) return TaskStatus::Inactive;
    tree->Tick();
    return tree->lastStatus();
  }
  void Wait(float seconds) {
    const float until = Now() + seconds;
    while (Now() < until) sandbox->Step();
  }

  std::vector<std::unique_ptr<hw::ItemInitial>> records;
  std::unique_ptr<eng::bt::TreeInstance> tree;
  SlotItem held;
};

}  // namespace item_tasks_testing
