// Medicine: the use road every consumable shares, and the four medical members.
#include "combat/items/medicine.h"

#include "characters/character_services.h"
#include "characters/character_trace.h"
#include "characters/role.h"
#include "data/character_initial.h"
#include "data/item_initial.h"
#include "data/stack_item.h"
#include "engine/anim/animator_controller.h"
#include "engine/assets/asset_field.h"
#include "engine/core/field_table.h"
#include "foundation/enum_traits.h"
#include "foundation/text/text_table.h"
#include "foundation/trace.h"
#include "foundation/ui/ui_manager.h"

namespace hw {
namespace {

// The use animations, as the attack direction of the use clip.
constexpr std::int32_t kUseOnSelf = 2;
constexpr std::int32_t kUseLong = 3;
constexpr std::int32_t kUseOnOther = 4;

// The hook may be unset, and then nothing is refreshed.
void RefreshInfoHealth() {
  if (CharacterServices::s_ui.refreshInfoHealth) CharacterServices::s_ui.refreshInfoHealth();
}

// A character without current data reads as 0 health, and SetHealth leaves it alone.
float Health(const Character& c) { return c.m_pCurrentData ? c.m_pCurrentData->Health() : 0.f; }
void SetHealth(Character& c, float value) {
  if (c.m_pCurrentData) c.m_pCurrentData->SetHealth(value);
}

}  // namespace

// ---- The shared road ----------------------------------------------------------------------------

void Medicine::OnChargeStart() {
  Item::OnChargeStart();
  // Heal is virtual: the member's override runs, calls Medicine::Heal for the holds and then picks
  // the clip.
  Heal();
}

// Starts the clocks that hold the characters still; no health changes until OnMedicineEvent.
void Medicine::Heal() {
  Role* user = Owner();
  if (!user) return;
  if (user->m_bIsGrounded) user->StopForInteractive();
  // With a patient, both lose control for the longer time, 4 s by default, and the in-use clock
  // runs on the patient alone. Self-treatment starts both clocks on the user, for 2 s by default.
  if (Character* patient = user->m_pDesireInteractiveCharacter.Get()) {
    user->m_pLoseControlClock.StartFor(m_fUseForOtherTime);
    patient->m_pLoseControlClock.StartFor(m_fUseForOtherTime);
    patient->m_pInUseSlotUClock.StartFor(m_fUseForOtherTime);
    patient->StopForInteractive();
  } else {
    user->m_pLoseControlClock.StartFor(m_fUseForSelfTime);
    user->m_pInUseSlotUClock.StartFor(m_fUseForSelfTime);
  }
}

void Medicine::OnMedicineEvent(bool /*toSelf*/) {
  if (!TraceOn(TraceKind::Items)) return;
  const Role* user = Owner();
  const Character* target = Target();
  if (!user || !target) return;
  TraceLine("use").Key("item", EnumName(m_eItemType)).Key("by", TraceWho(*user)).Key("on", TraceWho(*target));
}

// The patient is looked up anew on each call, so the effect lands on whoever is chosen at the use
// frame, not on the one held at the start.
Character* Medicine::Target() const {
  Role* user = Owner();
  if (!user) return nullptr;
  if (Character* patient = user->m_pDesireInteractiveCharacter.Get()) return patient;
  return user;
}

void Medicine::ScheduleRefill(float seconds) const {
  Role* user = Owner();
  if (!user || !m_pStackItem) return;
  // The slot's index is passed, not this item, so the refill goes by the slot. An item without a
  // stack schedules nothing.
  user->m_pReloadSlotActionClock.Arm(seconds, 1, m_pStackItem->m_iIndex);
}

void Medicine::PlayUse(std::int32_t direction, float speed) const {
  Role* user = Owner();
  if (!user) return;
  // The speed is set first so the use clip starts at it.
  if (speed > 0.f) user->m_pTemporaryAnimationSpeedClock.SetTemporary(2.5f, speed);
  user->SetAttackDirectionAnimator(direction);
}

void Medicine::Reflect(eng::FieldTable& t) {
  Item::Reflect(t);
  t.Add("m_fUseForSelfTime", &Medicine::m_fUseForSelfTime);
  t.Add("m_fUseForOtherTime", &Medicine::m_fUseForOtherTime);
  t.Add("m_pAnimatorOverrideController", &Item::m_pAnimatorOverrideController);
}

// ---- Syringe ------------------------------------------------------------------------------------

void Syringe::Heal() {
  Medicine::Heal();
  Role* user = Owner();
  PlayUse(user && user->m_pDesireInteractiveCharacter.Get() ? kUseOnOther : kUseOnSelf);
}

void Syringe::OnMedicineEvent(bool toSelf) {
  Medicine::OnMedicineEvent(toSelf);
  Role* user = Owner();
  Character* target = Target();
  // A dead target ends the use here, before the effect and the refill.
  if (!user || !target || !m_pInitialData || target->IsDie()) return;
  const ItemInitial& r = *m_pInitialData;
  target->StartHealOrInjury(r.m_fSecondOrMaxHealRate, r.m_iHealOrInjuryCout, r.m_fHealth);
  // The immediate part comes on top of the timed change started above. The bonus is the user's, so
  // a healer's extra healing also helps a mate. The sum is not bounded here; HealthClamp follows
  // for that.
  SetHealth(*target, Health(*target) + r.m_fHealOrLossRate + user->MaxHeal());
  target->HealthClamp();
  if (target->IsLocalPlayer()) {
    if (UIManager* ui = UIManager::Instance()) ui->ShowPopMessage(TextTable::Text_AdrenalineSideEffect());
    // The local player's health display is refreshed only when somebody else gave the treatment.
    if (!toSelf) RefreshInfoHealth();
  }
  if (user->m_bIsVisable) ScheduleRefill(0.7f);
}

// ---- Bandage ------------------------------------------------------------------------------------

void Bandage::Heal() {
  Medicine::Heal();
  // The same clip plays whether the user treats itself or a mate.
  PlayUse(kUseOnOther);
}

void Bandage::OnMedicineEvent(bool toSelf) {
  Medicine::OnMedicineEvent(toSelf);
  Role* user = Owner();
  Character* target = Target();
  if (!user || !target || !m_pInitialData || target->IsDie()) return;
  const ItemInitial& r = *m_pInitialData;
  // Here the rate is a fraction of the maximum: with 100 and 0.75, a target at 74 is healed and
  // one at 75 is not. Bleeding stops in both cases.
  if (Health(*target) < target->MaxHealth() * r.m_fSecondOrMaxHealRate) {
    SetHealth(*target, Health(*target) + r.m_fHealth + user->MaxHeal());
    if (!toSelf && target->IsLocalPlayer()) RefreshInfoHealth();
  }
  target->StopBleeding();
  // Unlike the other three, the bandage refills whether or not the user is visible.
  ScheduleRefill(0.5f);
}

// ---- Medkit -------------------------------------------------------------------------------------

void Medkit::Heal() {
  Medicine::Heal();
  Role* user = Owner();
  PlayUse(user && user->m_pDesireInteractiveCharacter.Get() ? kUseOnOther : kUseOnSelf);
}

void Medkit::OnMedicineEvent(bool toSelf) {
  Medicine::OnMedicineEvent(toSelf);
  Role* user = Owner();
  Character* target = Target();
  if (!user || !target || !m_pInitialData || target->IsDie()) return;
  // The level may lie above the maximum with the user's extra healing: the kit heals up to it.
  const float level = target->MaxHealth() * m_pInitialData->m_fHealth + user->MaxHeal();
  // With a maximum of 100, a fraction of 0.8 and 10 extra, the level is 90: a target at 50 rises
  // to 90 and one at 95 stays there.
  if (Health(*target) < level) SetHealth(*target, level);
  if (!toSelf && target->IsLocalPlayer()) RefreshInfoHealth();
  target->StopBleeding();
  if (user->m_bIsVisable) ScheduleRefill(0.6f);
}

// ---- Pain killer --------------------------------------------------------------------------------

void PainKiller::Heal() {
  Medicine::Heal();
  Role* user = Owner();
  // Only self-treatment plays the long clip; a mate gets the same one as with the syringe and the
  // medkit.
  PlayUse(user && user->m_pDesireInteractiveCharacter.Get() ? kUseOnOther : kUseLong);
}

void PainKiller::OnMedicineEvent(bool toSelf) {
  Medicine::OnMedicineEvent(toSelf);
  Role* user = Owner();
  Character* target = Target();
  if (!user || !target || !m_pInitialData || target->IsDie()) return;
  const ItemInitial& r = *m_pInitialData;
  // The user's bonus goes into the timed healing, as there is no immediate part to add it to.
  target->StartHealOrInjury(r.m_fSecondOrMaxHealRate, r.m_iHealOrInjuryCout, r.m_fHealth + user->MaxHeal());
  // The refill waits longest here, 1.8 s against 0.5 to 0.7 for the others.
  if (user->m_bIsVisable) ScheduleRefill(1.8f);
}

}  // namespace hw
