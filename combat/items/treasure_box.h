#pragma once
// Loot lying in the world as one searchable container: a pooled item that holds a slot list. A
// dying role drops one holding its backpack's contents; roles search it through the treasure-box
// panel or take everything at once, and an emptied box goes back to its pool. While handed out it
// is one of the match's ownerless items, so roles find it like any item; its pool lifetime ends
// it whatever it still holds.

#include <cstdint>
#include <vector>

#include "combat/items/item.h"
#include "data/stack_item.h"

namespace hw {

class TreasureBox : public Item {
 public:
  static constexpr std::size_t kSlots = 15;

  // The creation hook: the fifteen empty slots and the blank record every box takes; the box
  // joins the ownerless items.
  void OnNewGameObject() override;
  // Taken from the pool: among the ownerless items again (the item's return takes it out).
  void OnPop() override;
  // Back to the pool once its lifetime has passed.
  void OnUpdate() override;
  // Returned to the pool: every slot is emptied, so a reused box never shows an earlier body's
  // loot.
  void OnPush() override;

  using Item::Init;
  // Fills the box from the source slots and places it. A rate below 0 copies every slot (each
  // with its type's full wear); otherwise each filled slot is taken when a uniform draw is not
  // above the rate, each type once, in the standard pick-up count.
  void Init(std::int32_t id, const std::vector<StackItem>& items, const eng::Vector3& position, float rate);
  // Up to `count` draws of the type list, each type once (None skipped), then placed.
  void Init(std::int32_t id, std::int32_t count, const std::vector<EItemType>& typeList, const eng::Vector3& position);
  // Back to the pool once no slot holds an item.
  void CheckCollect();

  bool IsTreasureBox() const override { return true; }
  std::vector<StackItem>* BoxSlots() override { return &m_pStackItemList; }
  void CheckCollectBox() override { CheckCollect(); }

  std::vector<StackItem> m_pStackItemList;
  std::int32_t m_iSearchIndex = -1;  // the last slot the panel searched

 private:
  void GrowTo(std::size_t size);
  bool Holds(EItemType type) const;
  void Place(const eng::Vector3& position);
  // Fills the slot with the type in its standard quantities.
  static void FillStandard(StackItem& slot, EItemType type);
};

}  // namespace hw
