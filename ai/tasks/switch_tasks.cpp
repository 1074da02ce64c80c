/*
 * Makes a computer role switch to another backpack item, and registers the item tasks, the
 * backpack ones included. SwitchItem's start step is the common path: it checks the pause and the
 * role's control, asks the virtual ChooseSlot for a slot and sends the Switch trigger. The
 * variants differ in how they choose among the slots that Fits accepts. A slot is passed on as its
 * index in the backpack list, and a new pause is drawn only after a switch.
 */
#include "ai/tasks/switch_tasks.h"

#include "ai/tasks/backpack_tasks.h"

#include <limits>

#include "data/enums/character_states.h"
#include "characters/role.h"
#include "characters/role_item.h"
#include "data/game_util_builders.h"
#include "data/game_util_slots.h"
#include "data/item_initial.h"
#include "data/stack_item.h"
#include "engine/bt/param_table.h"
#include "engine/bt/task_registry.h"
#include "engine/core/engine.h"
#include "foundation/game_manager.h"

namespace hw {
namespace {

constexpr std::int32_t kNoSlot = -1;

// Callers compare the answer by address with the backpack's own elements. Null matches none of
// them, so without an active item no slot is left out.
const StackItem* ActiveSlotOf(Role& role) {
  IRoleItem* active = role.ActiveRoleItem();
  return active ? active->RoleItemSlot() : nullptr;
}

}  // namespace

void SwitchItem::Describe(eng::bt::ParamTable& t) {
  t.Add("m_eRootItemType", &SwitchItem::m_eRootItemType);
  t.Add("m_fMinRandomDurationTime", &SwitchItem::m_fMinRandomDurationTime);
  t.Add("m_fMaxRandomDurationTime", &SwitchItem::m_fMaxRandomDurationTime);
}

void SwitchItem::OnAwake() {
  BaseAction::OnAwake();
  m_fRandomDurationTime = std::numeric_limits<float>::lowest();
}

bool SwitchItem::Fits(const StackItem& slot) const {
  // The record is tested before it is read, and SwitchItemGrade relies on this: it reads the grade
  // of a fitting slot without a check of its own.
  return slot.ItemType() != EItemType::None && slot.m_iCount > 0 && slot.m_pItemInitial &&
         GameUtil::HasRootItemType(slot.m_pItemInitial->m_iRootItemType, m_eRootItemType);
}

std::int32_t SwitchItem::ChooseSlot(Role& role) {
  std::vector<StackItem>& backpack = role.m_pBackPackDataList;
  // The first fitting slot in backpack order wins; the active item's slot is not left out here, as
  // it is in the variants.
  for (std::size_t i = 0; i < backpack.size(); ++i) {
    if (!Fits(backpack[i])) continue;
    GameUtil::UnloadShieldsForTwoHanded(backpack[i].m_pItemInitial, &backpack,
                                        [&role](StackItem& s) { role.UnloadShield(s); });
    return static_cast<std::int32_t>(i);
  }
  return kNoSlot;
}

std::int32_t SwitchItemRandom::ChooseSlot(Role& role) {
  // The list is a member reused between runs, so indices from the last run must go first.
  m_pSlotIndexList.clear();
  const StackItem* active = ActiveSlotOf(role);
  const std::vector<StackItem>& backpack = role.m_pBackPackDataList;
  for (std::size_t i = 0; i < backpack.size(); ++i)
    if (&backpack[i] != active && Fits(backpack[i])) m_pSlotIndexList.push_back(static_cast<std::int32_t>(i));
  if (m_pSlotIndexList.empty()) return kNoSlot;
  // The draw indexes the list directly, so it relies on the upper bound being excluded: with three
  // candidates n is 0, 1 or 2. The empty list has already been turned away.
  const int n = eng::Engine::Current().random().Range(0, static_cast<int>(m_pSlotIndexList.size()));
  return m_pSlotIndexList[static_cast<std::size_t>(n)];
}

std::int32_t SwitchItemGrade::ChooseSlot(Role& role) {
  const StackItem* active = ActiveSlotOf(role);
  const IRoleItem* item = role.ActiveRoleItem();
  const ItemInitial* activeRecord = item ? item->RoleItemInitial() : nullptr;
  const auto grade = static_cast<std::int32_t>(activeRecord ? activeRecord->m_eGrade : EGrade::None);
  std::int32_t chosen = kNoSlot;
  const std::vector<StackItem>& backpack = role.m_pBackPackDataList;
  for (std::size_t i = 0; i < backpack.size(); ++i) {
    const StackItem& slot = backpack[i];
    if (&slot == active || !Fits(slot)) continue;
    // Compared with the active item's grade, which stays fixed during the loop, so the last higher
    // slot is taken: with grade 2 active and slots of 3, 5 and 4, the slot of 4. Equal grades
    // never count.
    if (static_cast<std::int32_t>(slot.m_pItemInitial->m_eGrade) > grade) chosen = static_cast<std::int32_t>(i);
  }
  return chosen;
}

void SwitchItem::OnStart() {
  m_eResult = TaskStatus::Failure;
  Role* r = role();
  if (!r || GameManager::m_fTime < m_fDurationTime || r->LoseControl()) return;
  const std::int32_t slot = ChooseSlot(*r);
  if (slot == kNoSlot || r->LoseSwitch(-1)) return;
  m_eResult = TaskStatus::Success;
  // The chosen index travels with the trigger; the task itself does not change the active item.
  r->SynchronizeTriggerToOthers(CharacterState::Switch, 2, slot);
  m_fRandomDurationTime = eng::Engine::Current().random().Range(m_fMinRandomDurationTime, m_fMaxRandomDurationTime);
  // A pause of 2.5 s drawn at 40.0 s makes the task fail until 42.5 s.
  m_fDurationTime = GameManager::m_fTime + m_fRandomDurationTime;
}

void RegisterItemTasks() {
  eng::bt::TaskRegistry& r = eng::bt::TaskRegistry::Instance();
  // SwitchItem stands for the whole set, so a second call adds neither the switch tasks nor the
  // backpack tasks again.
  if (r.Find("SwitchItem")) return;
  r.Register<BackPackDestroy>("BackPackDestroy");
  r.Register<BackPackItemRootTypeGradeDestroy>("BackPackItemRootTypeGradeDestroy");
  r.Register<BackPackItemRootTypeInDestroy>("BackPackItemRootTypeInDestroy");
  r.Register<BackPackRandomDestroy>("BackPackRandomDestroy");
  r.Register<SwitchItem>("SwitchItem");
  r.Register<SwitchItemRandom>("SwitchItemRandom");
  r.Register<SwitchItemGrade>("SwitchItemGrade");
}

}  // namespace hw
