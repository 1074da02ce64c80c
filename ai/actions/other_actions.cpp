/*
 * Behaviour tree tasks that write to the role, its drivable, the UI or the dialogue hooks. The
 * start steps here set `m_eResult` to Failure first and change it to Success once the work is
 * done, so an early return reports failure. `AttackCountDivide` and `ShowFlowText` do their work
 * in the tick instead. The two dialogue tasks call a bound hook, or else record the call in
 * `UnboundDialogueCalls`. `RegisterOtherActions` must run before the registry can find these tasks
 * by name.
 */
#include "ai/actions/other_actions.h"

#include "ai/actions/noise.h"
#include "ai/find_nearest_targets.h"
#include "characters/drivable.h"
#include "characters/role.h"
#include "combat/weapons/melee_weapon.h"
#include "engine/assets/asset.h"
#include "engine/bt/param_table.h"
#include "engine/bt/task_registry.h"
#include "engine/core/engine.h"
#include "foundation/game_manager.h"
#include "foundation/ui/ui_manager.h"

namespace hw {

// ---- Speed of the drivable --------------------------------------------------------------------

void DrivableSpeedAction::OnStart() {
  m_eResult = TaskStatus::Failure;
  m_fMinRandomDurationTime = MinRandomDurationTime.Value();
  m_fMaxRandomDurationTime = MaxRandomDurationTime.Value();
  m_fRandomDurationTime = eng::Engine::Current().random().Range(m_fMinRandomDurationTime, m_fMaxRandomDurationTime);
  // The end time is set before the drivable is looked up, so a start that fails still runs its
  // random length. A draw of 1.5 at time 10 ends the run at 11.5.
  m_fDurationTime = GameManager::m_fTime + m_fRandomDurationTime;
  Role* r = role();
  IDrivable* drivable = r ? r->Drivable() : nullptr;
  if (!drivable) return;
  Act(*drivable);
  m_eResult = TaskStatus::Success;
}

void Acceleration::Act(IDrivable& drivable) { drivable.Acceleration(); }
void Deceleration::Act(IDrivable& drivable) { drivable.Deceleration(); }

// ---- Hyper state and attack direction ---------------------------------------------------------

void Hyper::OnStart() {
  m_eResult = TaskStatus::Failure;
  // The comma puts both assignments under the `if`, so without a role the result stays Failure. No
  // timer ends the state; `HyperStop` clears it.
  if (Role* r = role()) r->m_bHyper = true, m_eResult = TaskStatus::Success;
}

void HyperStop::OnStart() {
  m_eResult = TaskStatus::Failure;
  if (Role* r = role()) r->m_bHyper = false, m_eResult = TaskStatus::Success;
}

void AttackDirection::Describe(eng::bt::ParamTable& t) {
  t.Add("m_iAttackDirection", &AttackDirection::m_iAttackDirection);
}

void AttackDirection::OnStart() {
  m_eResult = TaskStatus::Failure;
  if (Role* r = role()) r->m_iAIAttackDirection = m_iAttackDirection, m_eResult = TaskStatus::Success;
}

void AttackDirectionRandom::Describe(eng::bt::ParamTable& t) {
  t.Add("Min", &AttackDirectionRandom::Min);
  t.Add("Max", &AttackDirectionRandom::Max);
}

void AttackDirectionRandom::OnStart() {
  m_eResult = TaskStatus::Failure;
  Role* r = role();
  if (!r) return;
  // The generator draws from the other side of an inverted range; this task keeps Min there.
  r->m_iAIAttackDirection = Max <= Min ? Min : eng::Engine::Current().random().Range(Min, Max);
  m_eResult = TaskStatus::Success;
}

void AttackCountDivide::Describe(eng::bt::ParamTable& t) {
  t.Add("m_iDivide", &AttackCountDivide::m_iDivide);
  t.Add("m_iRemainder", &AttackCountDivide::m_iRemainder);
}

// With count 7, divisor 3 and remainder 1 the test passes, as 7 % 3 is 1. The zero check comes
// first because a remainder by zero is undefined; with divisor 0 and remainder 4, a count of 4
// passes.
bool AttackCountDivide::CountMatches(std::int32_t count, std::int32_t divide, std::int32_t remainder) {
  return (divide == 0 ? count : count % divide) == remainder;
}

TaskStatus AttackCountDivide::OnUpdate() {
  Role* r = role();
  // The cast gives null for an empty hand as well as for an item of another kind, so both fail
  // like a missing role.
  const auto* melee = r ? dynamic_cast<const MeleeWeapon*>(r->m_pAcitveItem.Get()) : nullptr;
  return PassOrFail(melee && CountMatches(melee->m_iAttackCount, m_iDivide, m_iRemainder));
}

// ---- Collection and texts ---------------------------------------------------------------------

void Collect::OnStart() {
  m_eResult = TaskStatus::Failure;
  Role* r = role();
  if (!r) return;
  // The role leaves its generator while it is still out of its pool; `Collect` comes last.
  r->m_bIsVisable = false;
  r->RemoveFromGenerator();
  // The result is stored first: the tick ends with the body's return to its pool.
  m_eResult = TaskStatus::Success;
  r->Collect();
}

void ShowFlowText::Describe(eng::bt::ParamTable& t) { t.Add("m_sText", &ShowFlowText::m_sText); }

TaskStatus ShowFlowText::OnUpdate() {
  // Without a UI manager the text is dropped and the task still succeeds.
  if (UIManager* ui = UIManager::Instance()) ui->ShowFlowText(m_sText, 0.f, 0.f, 1.f);
  return TaskStatus::Success;
}

// ---- Talks ------------------------------------------------------------------------------------

void Answer::Describe(eng::bt::ParamTable& t) { t.Add("m_pDialogueContainer", &Answer::m_pDialogueContainer); }

void Answer::OnStart() {
  m_eResult = TaskStatus::Failure;
  const DialogueHooks& dialogue = DialogueLink();
  // An unbound hook counts as a finished narration. It is tested before the call because calling
  // an empty `std::function` throws.
  if (dialogue.narrationFinished && !dialogue.narrationFinished()) return;
  if (dialogue.showTalkCore) {
    dialogue.showTalkCore(m_pDialogueContainer, -1);
  } else {
    DialogueCalls& calls = UnboundDialogueCalls();
    ++calls.talks;
    calls.lastContainer = m_pDialogueContainer ? m_pDialogueContainer->path() : std::string();
    calls.lastNode = -1;
  }
  m_eResult = TaskStatus::Success;
}

void Dialogue::Describe(eng::bt::ParamTable& t) { t.Add("m_sDialogue", &Dialogue::m_sDialogue); }

void Dialogue::OnStart() {
  m_eResult = TaskStatus::Failure;
  const DialogueHooks& dialogue = DialogueLink();
  // Refused starts leave the clock alone, so they do not lengthen the wait: of starts at 0, 0.6
  // and 1.2 s, the first and third run.
  if (!m_pTimeClock.IsUp()) return;
  m_pTimeClock.Restart();
  if (dialogue.callBackAction) {
    dialogue.callBackAction(m_sDialogue);
  } else {
    DialogueCalls& calls = UnboundDialogueCalls();
    ++calls.actions;
    calls.lastAction = m_sDialogue;
  }
  m_eResult = TaskStatus::Success;
}

// ---- Registration -----------------------------------------------------------------------------

void RegisterOtherActions() {
  eng::bt::TaskRegistry& r = eng::bt::TaskRegistry::Instance();
  // One name stands for the whole set: if it is known, a repeated call registers nothing.
  if (r.Find("Acceleration")) return;
  r.Register<GetNearestCharacter>("GetNearestCharacter");
  r.Register<Acceleration>("Acceleration");
  r.Register<Deceleration>("Deceleration");
  r.Register<Hyper>("Hyper");
  r.Register<HyperStop>("HyperStop");
  r.Register<AttackDirection>("AttackDirection");
  r.Register<AttackDirectionRandom>("AttackDirectionRandom");
  r.Register<AttackCountDivide>("AttackCountDivide");
  r.Register<LeaderInAction>("LeaderInAction");
  r.Register<Collect>("Collect");
  r.Register<ShowFlowText>("ShowFlowText");
  r.Register<Answer>("Answer");
  r.Register<Dialogue>("Dialogue");
}

}  // namespace hw
