// The backpack members.
#include "ai/conditionals/backpack_conditionals.h"

#include "characters/character.h"
#include "characters/role.h"
#include "data/game_util_builders.h"
#include "data/item_initial.h"
#include "data/stack_item.h"
#include "engine/bt/param_table.h"
#include "engine/bt/task_registry.h"

namespace hw {
namespace {

// Answers questions about what a backpack holds and turns each answer into a behaviour tree
// result. The helpers that look at contents go through one filter, which yields the item record of
// a filled slot and null for an empty one, so callers test the record and not the slot. Tests on
// the role's own backpack fail without a role, even where they ask for something to be absent.
// Slots are only read and no result is kept here, so a tick sees the backpack as it is at that
// moment.
const ItemInitial* FilledRecord(const StackItem& slot) {
  return slot.ItemType() != EItemType::None ? slot.m_pItemInitial : nullptr;
}

// A filled slot whose record pointer is null matches no class, because the record is tested before
// its mask is read.
bool HasRoot(const StackItem& slot, ERootItemType type) {
  const ItemInitial* record = FilledRecord(slot);
  return record && GameUtil::HasRootItemType(record->m_iRootItemType, type);
}

// Adds up stack sizes, not slots: two matching slots holding 30 and 12 give 42.
std::int32_t CountOfRoot(const std::vector<StackItem>& slots, ERootItemType type) {
  std::int32_t count = 0;
  for (const StackItem& slot : slots)
    if (HasRoot(slot, type)) count += slot.m_iCount;
  return count;
}

// Stops at the first matching slot and does not look at its m_iCount, unlike CountOfRoot.
bool AnyOfRoot(const std::vector<StackItem>& slots, ERootItemType type) {
  for (const StackItem& slot : slots)
    if (HasRoot(slot, type)) return true;
  return false;
}

std::int32_t EmptySlots(const std::vector<StackItem>& slots) {
  std::int32_t n = 0;
  for (const StackItem& slot : slots)
    if (slot.ItemType() == EItemType::None) ++n;
  return n;
}

}  // namespace

bool SlotsHaveAmmoFor(const std::vector<StackItem>& slots, const ItemInitial& weapon) {
  if (weapon.m_eConsumeItemType == EItemType::None) return true;
  // One matching slot is enough, whatever its stack size.
  for (const StackItem& slot : slots)
    if (const ItemInitial* record = FilledRecord(slot); record && record->m_eAssetItemType == weapon.m_eConsumeItemType)
      return true;
  return false;
}

TaskStatus IsBackPackHaveSpaceSlot::OnUpdate() {
  const Role* r = role();
  return PassOrFail(r && StackItem::HasEmptySlot(r->m_pBackPackDataList));
}

TaskStatus IsBackPackSpaceCount::OnUpdate() {
  const Role* r = role();
  // Both bounds start at 0, so with neither set this passes only when no slot is empty.
  return PassOrFail(r && InBand(EmptySlots(r->m_pBackPackDataList)));
}

void IsRootItemTypeCount::Describe(eng::bt::ParamTable& t) {
  GreaterLessSelfIntConditional::Describe(t);
  t.Add("m_eRootItemType", &IsRootItemTypeCount::m_eRootItemType);
}
TaskStatus IsRootItemTypeCount::OnUpdate() {
  const Role* r = role();
  return PassOrFail(r && InBand(r->BackPackHaveRootItemTypeCount(m_eRootItemType)));
}

void IsRootItemTypeCountNoZero::Describe(eng::bt::ParamTable& t) {
  t.Add("m_eRootItemType", &IsRootItemTypeCountNoZero::m_eRootItemType);
}
TaskStatus IsRootItemTypeCountNoZero::OnUpdate() {
  const Role* r = role();
  return PassOrFail(r && AnyOfRoot(r->m_pBackPackDataList, m_eRootItemType));
}

void IsRootItemTypeCountIsZero::Describe(eng::bt::ParamTable& t) {
  t.Add("m_eRootItemType", &IsRootItemTypeCountIsZero::m_eRootItemType);
}
TaskStatus IsRootItemTypeCountIsZero::OnUpdate() {
  const Role* r = role();
  // The role check comes first, so a missing role is a failure and not an empty backpack.
  return PassOrFail(r && !AnyOfRoot(r->m_pBackPackDataList, m_eRootItemType));
}

// Works by exclusion: the first usable weapon ends the walk with failure, so an empty backpack
// succeeds.
TaskStatus IsRootItemTypeCountNoHaveDamage::OnUpdate() {
  const Role* r = role();
  if (!r) return TaskStatus::Failure;
  const std::vector<StackItem>& slots = r->m_pBackPackDataList;
  for (const StackItem& slot : slots) {
    const ItemInitial* record = FilledRecord(slot);
    if (!record) continue;
    const std::int32_t mask = record->m_iRootItemType;
    // Guns and hand weapons are told apart because only a gun depends on the other slots. A
    // backpack with one gun that needs ammunition and no slot holding it still succeeds; adding a
    // melee item makes it fail.
    const bool gun = GameUtil::HasRootItemType(mask, ERootItemType::Primary) ||
                     GameUtil::HasRootItemType(mask, ERootItemType::Secondary);
    const bool hand = GameUtil::HasRootItemType(mask, ERootItemType::Melee) ||
                      GameUtil::HasRootItemType(mask, ERootItemType::Throw);
    if ((gun && SlotsHaveAmmoFor(slots, *record)) || hand) return TaskStatus::Failure;
  }
  return TaskStatus::Success;
}

void IsRefBackPackSubTypeCount::Describe(eng::bt::ParamTable& t) {
  GreaterLessSelfIntConditional::Describe(t);
  t.Add("m_eRootItemType", &IsRefBackPackSubTypeCount::m_eRootItemType);
  t.Add("m_pBaseConditional", &IsRefBackPackSubTypeCount::m_pBaseConditional);
}
TaskStatus IsRefBackPackSubTypeCount::OnUpdate() {
  // Uses the target the referenced conditional stored at its own last tick, so that one has to run
  // earlier. A target that is not a Character counts as none.
  const Character* other = m_pBaseConditional ? m_pBaseConditional->GetResult<Character>() : nullptr;
  return PassOrFail(other && InBand(CountOfRoot(other->m_pBackPackDataList, m_eRootItemType)));
}

void IsNearestItemRootTypeNoInElectricZone::Describe(eng::bt::ParamTable& t) {
  t.Add("m_pRootItemType", &IsNearestItemRootTypeNoInElectricZone::m_pRootItemType);
}

void RegisterBackpackConditionals() {
  eng::bt::TaskRegistry& r = eng::bt::TaskRegistry::Instance();
  r.Register<IsBackPackHaveSpaceSlot>("IsBackPackHaveSpaceSlot");
  r.Register<IsBackPackSpaceCount>("IsBackPackSpaceCount");
  r.Register<IsRootItemTypeCount>("IsRootItemTypeCount");
  r.Register<IsRootItemTypeCountNoZero>("IsRootItemTypeCountNoZero");
  r.Register<IsRootItemTypeCountIsZero>("IsRootItemTypeCountIsZero");
  r.Register<IsRootItemTypeCountNoHaveDamage>("IsRootItemTypeCountNoHaveDamage");
  r.Register<IsRefBackPackSubTypeCount>("IsRefBackPackSubTypeCount");
  r.Register<IsNearestItemNoPicked>("IsNearestItemNoPicked");
  r.Register<IsNearestItemRootTypeNoInElectricZone>("IsNearestItemRootTypeNoInElectricZone");
}

}  // namespace hw
