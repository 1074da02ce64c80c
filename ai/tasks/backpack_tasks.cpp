/*
 * Empties slots of a role's backpack in passes separated by random pauses.
 * BackPackDestroyBase::OnStart is the common run: it checks the role, its active item and the
 * pause, calls the Pass of the concrete class and then draws the next pause. A Pass walks the
 * role's slot list and empties those that both MayThrowOut and its own rule give up. The rules
 * differ: keep a useful set, keep the best grade of each class, throw out given kinds, or leave it
 * to chance.
 */
#include "ai/tasks/backpack_tasks.h"

#include <array>
#include <limits>

#include "characters/role.h"
#include "characters/role_item.h"
#include "data/game_util_builders.h"
#include "data/item_initial.h"
#include "data/stack_item.h"
#include "engine/bt/param_table.h"
#include "engine/core/engine.h"
#include "foundation/game_manager.h"

namespace hw {
namespace {

// Reads the slot's record without a null test, so a slot must have passed MayThrowOut before it
// comes here.
bool Has(const StackItem& slot, ERootItemType type) {
  return GameUtil::HasRootItemType(slot.m_pItemInitial->m_iRootItemType, type);
}

// Only the slot's item type changes; the list keeps its length, so the passes can call this while
// they iterate over it.
void ThrowOut(StackItem& slot) { slot.SetItemType(EItemType::None); }

// The root-type classes in the order an item is sorted into them; the equipment slots follow.
constexpr std::array kRootClasses = {ERootItemType::Primary, ERootItemType::Secondary, ERootItemType::Melee,
                                     ERootItemType::Throw,   ERootItemType::Shield,    ERootItemType::Medicine,
                                     ERootItemType::Deploy};
// Their class numbers continue after the seven root classes: Head is 7 and Shield, the last, is
// 11, which makes twelve classes in all.
constexpr std::array kEquipClasses = {EEquipType::Head, EEquipType::Arm, EEquipType::Chest, EEquipType::Foot,
                                      EEquipType::Shield};
constexpr std::size_t kClassCount = kRootClasses.size() + kEquipClasses.size();

}  // namespace

// ---- The common run ---------------------------------------------------------------------------

void BackPackDestroyBase::Describe(eng::bt::ParamTable& t) {
  t.Add("m_fMinRandomDurationTime", &BackPackDestroyBase::m_fMinRandomDurationTime);
  t.Add("m_fMaxRandomDurationTime", &BackPackDestroyBase::m_fMaxRandomDurationTime);
}

void BackPackDestroyBase::OnAwake() {
  BaseAction::OnAwake();
  m_fRandomDurationTime = std::numeric_limits<float>::lowest();
}

// The active slot is recognised by its address, so activeSlot has to point into the same list that
// the pass walks. The record is tested before m_iSpace is read from it.
bool BackPackDestroyBase::MayThrowOut(const StackItem& slot, const StackItem* activeSlot) {
  // A slot without a record cannot be judged by any rule; it stays.
  return slot.ItemType() != EItemType::None && slot.m_pItemInitial && &slot != activeSlot &&
         slot.m_pItemInitial->m_iSpace == 0;
}

void BackPackDestroyBase::OnStart() {
  m_eResult = TaskStatus::Failure;
  Role* r = role();
  IRoleItem* active = r ? r->ActiveRoleItem() : nullptr;
  // Failure therefore means that no pass ran. After a pass at time 50 that draws a pause of 8,
  // starts before 58 fail and leaves the backpack alone.
  if (!active || GameManager::m_fTime < m_fDurationTime) return;
  Pass(*r, active->RoleItemSlot());
  m_fRandomDurationTime = eng::Engine::Current().random().Range(m_fMinRandomDurationTime, m_fMaxRandomDurationTime);
  m_fDurationTime = GameManager::m_fTime + m_fRandomDurationTime;
  // Success tells that a pass took place, even when it found nothing to throw out.
  m_eResult = TaskStatus::Success;
}

// ---- Keep a useful set ------------------------------------------------------------------------

void BackPackDestroy::Describe(eng::bt::ParamTable& t) {
  BackPackDestroyBase::Describe(t);
  t.Add("m_iDestroyCount", &BackPackDestroy::m_iDestroyCount);
}

void BackPackDestroy::Pass(Role& role, const StackItem* activeSlot) {
  std::int32_t thrown = 0, medicines = 0, melees = 0, primaries = 0;
  // The first rule that matches decides; each keep counts against its own allowance.
  const auto keeps = [&](const StackItem& slot) {
    // An item over its allowance is not thrown out at once but falls through to the rules below,
    // where another of its root types may still save it. The comma expression counts the item and
    // then yields true.
    if (Has(slot, ERootItemType::Medicine) && medicines < 2) return ++medicines, true;
    if (Has(slot, ERootItemType::Melee) && melees < 1) return ++melees, true;
    if (Has(slot, ERootItemType::Primary) && role.BackPackHaveConsumeRecordType(slot.m_pItemInitial) && primaries < 3)
      return ++primaries, true;
    // Ammunition has no allowance: it stays as long as the role's check finds an owner for it.
    if (Has(slot, ERootItemType::Ammo) && role.BackPackConsumeHaveOwnerItemType(slot.ItemType())) return true;
    return Has(slot, ERootItemType::Equip) && slot.m_bEquip;
  };
  for (StackItem& slot : role.m_pBackPackDataList) {
    if (thrown > m_iDestroyCount) break;
    // MayThrowOut comes first, both to guard the record that keeps reads and so that protected
    // slots use up no allowance. With a melee item active, one more melee item can stay beside it.
    if (!MayThrowOut(slot, activeSlot) || keeps(slot)) continue;
    ThrowOut(slot);
    ++thrown;
  }
}

// ---- Keep the best grade of each class --------------------------------------------------------

std::int32_t BackPackItemRootTypeGradeDestroy::GradeClassOf(const StackItem& slot) {
  const ItemInitial* record = slot.m_pItemInitial;
  if (!record) return -1;
  // The first matching class wins, so an item flagged both Secondary and Melee is class 1 and
  // competes only with other secondaries.
  for (std::size_t c = 0; c < kRootClasses.size(); ++c)
    if (GameUtil::HasRootItemType(record->m_iRootItemType, kRootClasses[c])) return static_cast<std::int32_t>(c);
  // Ammunition is turned away even if it is also flagged as equipment. The -1 takes an item out of
  // the grade comparison, and Pass then leaves it where it is.
  if (GameUtil::HasRootItemType(record->m_iRootItemType, ERootItemType::Ammo) ||
      !GameUtil::HasRootItemType(record->m_iRootItemType, ERootItemType::Equip))
    return -1;
  for (std::size_t c = 0; c < kEquipClasses.size(); ++c)
    if (record->m_eEquipType == kEquipClasses[c]) return static_cast<std::int32_t>(kRootClasses.size() + c);
  return -1;
}

void BackPackItemRootTypeGradeDestroy::Pass(Role& role, const StackItem* activeSlot) {
  std::array<std::int32_t, kClassCount> best{};
  // The best grades need a walk of their own, because the best item may come after weaker ones in
  // the list. Slots that MayThrowOut would protect count too, so a strong active weapon can push
  // out weaker spares of its class.
  for (const StackItem& slot : role.m_pBackPackDataList) {
    if (slot.ItemType() == EItemType::None) continue;
    const std::int32_t c = GradeClassOf(slot);
    if (c < 0) continue;
    auto& top = best[static_cast<std::size_t>(c)];
    top = std::max(top, static_cast<std::int32_t>(slot.m_pItemInitial->m_eGrade));
  }
  for (StackItem& slot : role.m_pBackPackDataList) {
    if (!MayThrowOut(slot, activeSlot)) continue;
    const std::int32_t c = GradeClassOf(slot);
    // The comparison is strict, so equals stay: of three primaries with grades 2, 4 and 4 only the
    // first is thrown out.
    if (c >= 0 && best[static_cast<std::size_t>(c)] > static_cast<std::int32_t>(slot.m_pItemInitial->m_eGrade))
      ThrowOut(slot);
  }
}

// ---- Throw out given kinds --------------------------------------------------------------------

void BackPackItemRootTypeInDestroy::Describe(eng::bt::ParamTable& t) {
  BackPackDestroyBase::Describe(t);
  t.Add("m_pRootItemTypeList", &BackPackItemRootTypeInDestroy::m_pRootItemTypeList);
  t.Add("m_iDestroyCount", &BackPackItemRootTypeInDestroy::m_iDestroyCount);
}

void BackPackItemRootTypeInDestroy::OnAwake() {
  BackPackDestroyBase::OnAwake();
  m_iRootItemMask = 0;
  // The listed types are folded into one mask, so that each slot later needs a single test however
  // many types were given.
  for (ERootItemType type : m_pRootItemTypeList) m_iRootItemMask |= GameUtil::MaskBit(static_cast<std::int32_t>(type));
  // The list is given up once the mask holds it, so awake must not run again on the same instance:
  // the mask would come out as 0.
  m_pRootItemTypeList.clear();
  m_pRootItemTypeList.shrink_to_fit();
}

void BackPackItemRootTypeInDestroy::Pass(Role& role, const StackItem* activeSlot) {
  std::int32_t thrown = 0;
  for (StackItem& slot : role.m_pBackPackDataList) {
    if (thrown > m_iDestroyCount) break;
    // The order matters: MayThrowOut rules out a missing record before the mask test reads it.
    if (!MayThrowOut(slot, activeSlot) ||
        !GameUtil::HasAnyRootItemType(slot.m_pItemInitial->m_iRootItemType, m_iRootItemMask))
      continue;
    ThrowOut(slot);
    ++thrown;
  }
}

// ---- Throw out at random ----------------------------------------------------------------------

void BackPackRandomDestroy::Describe(eng::bt::ParamTable& t) {
  BackPackDestroyBase::Describe(t);
  t.Add("m_fDestroyRate", &BackPackRandomDestroy::m_fDestroyRate);
}

void BackPackRandomDestroy::Pass(Role& role, const StackItem* activeSlot) {
  eng::Random& random = eng::Engine::Current().random();
  for (StackItem& slot : role.m_pBackPackDataList) {
    // A number is drawn for every slot, even an empty or protected one, so the count of draws
    // depends on the length of the list and not on its contents.
    const float r = random.Value();
    // At a rate of 0.25 a draw of 0.1 throws the item out and a draw of 0.6 leaves it.
    if (m_fDestroyRate > r && MayThrowOut(slot, activeSlot)) ThrowOut(slot);
  }
}

}  // namespace hw
