/*
 * Searches once, when the match's player takes the compass in hand, and from then on asks each
 * frame for the mark to be drawn at what was found. The target handle ties the three overrides
 * together: the draw sets it, the update reads it, and the return to the pool clears it. In
 * another role's hands it neither searches nor shows a mark.
 */
#include "combat/items/compass.h"

#include "characters/character_services.h"
#include "characters/role.h"
#include "data/enums/item_classes.h"
#include "data/enums/props.h"
#include "data/item_initial.h"
#include "foundation/text/text_table.h"
#include "foundation/ui/ui_manager.h"

namespace hw {

EPropType Compass::QuarryOf(EGrade grade) {
  const auto n = static_cast<std::int32_t>(grade);
  const bool graded = n >= static_cast<std::int32_t>(EGrade::Gray) && n <= static_cast<std::int32_t>(EGrade::Yellow);
  // The quarries follow the grades in order, from bronze for gray to krypton for yellow.
  return static_cast<EPropType>(graded ? n : static_cast<std::int32_t>(EGrade::Gray));
}

bool Compass::HeldByPlayer() const {
  const IMatch* match = IMatch::Instance();
  const Role* owner = Owner();
  return owner && match && match->m_pPlayer.Get() == owner;
}

void Compass::OutSlot() {
  Item::OutSlot();
  if (!HeldByPlayer()) return;
  const EPropType quarry = QuarryOf(m_pInitialData ? m_pInitialData->m_eGrade : EGrade::None);
  Unit* found = s_hooks.nearestProp ? s_hooks.nearestProp(quarry, *this) : nullptr;
  // Stored even when null, so a failed search drops the quarry of an earlier draw.
  m_pTarget = found;
  if (found) return;
  if (UIManager* ui = UIManager::Instance()) ui->ShowPopMessage(TextTable::Text_NoSuchResourceInArea());
}

void Compass::OnUpdate() {
  Item::OnUpdate();
  Unit* target = m_pTarget.Get();
  if (target && HeldByPlayer() && s_hooks.showQuestMark) s_hooks.showQuestMark(*target);
}

void Compass::OnPush() {
  Item::OnPush();
  m_pTarget.Reset();
}

}  // namespace hw
