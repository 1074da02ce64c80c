// The button tasks and their registration.
#include "ai/tasks/button_tasks.h"

#include "characters/role.h"
#include "engine/bt/param_table.h"
#include "engine/bt/task_registry.h"
#include "foundation/enum_traits.h"

namespace hw {

namespace {

// Presses A once while the role's hold flag is down; the flag stays up until the role releases.
void PressAOnce(Role& role) {
  // The hold flag is what lets TouchDownA run again and again while A is down: each later run
  // finds it up and makes no second press.
  if (role.m_bPressA) return;
  role.OnTouchDownA();
  // Raised after the call, so OnTouchDownA starts with the flag still down. None of these tasks
  // lowers it; that is left to the role.
  role.m_bPressA = true;
}

}  // namespace

void TouchDownA::OnStart() {
  // Set before the role is looked up, so a task without a role succeeds too, having pressed
  // nothing.
  m_eResult = TaskStatus::Success;
  if (Role* r = role()) PressAOnce(*r);
}

void TouchDownB::OnStart() {
  m_eResult = TaskStatus::Success;
  Role* r = role();
  if (!r || r->m_bPressB) return;
  r->OnTouchDownB();
  r->m_bPressB = true;
}

// The shared start step of the plain buttons: a subclass supplies just its Press. No hold flag is
// read or raised, so each run presses anew.
void TouchDownButton::OnStart() {
  m_eResult = TaskStatus::Success;
  if (Role* r = role()) Press(*r);
}

void TouchDownC::Press(Role& role) { role.OnTouchDownC(); }
void TouchDownD::Press(Role& role) { role.OnTouchDownD(); }
void TouchDownE::Press(Role& role) { role.OnTouchDownE(); }
void TouchDownJ::Press(Role& role) { role.OnTouchDownJ(); }
void TouchDownK::Press(Role& role) { role.OnTouchDownK(); }
void TouchDownN::Press(Role& role) { role.OnTouchDownN(); }
void TouchDownPickAll::Press(Role& role) { role.OnTouchDownPickAllOrCell(); }
void TouchUpB::Press(Role& role) { role.OnTouchUpB(); }

// When A is already held, PressAOnce does nothing but the release still follows, so the tap then
// ends the hold that was under way.
void TouchDownUpA::OnStart() {
  m_eResult = TaskStatus::Success;
  Role* r = role();
  if (!r) return;
  PressAOnce(*r);
  r->OnTouchUpA();
}

void TouchUpA::OnStart() {
  m_eResult = TaskStatus::Failure;
  Role* r = role();
  if (!r || !r->m_bPressA) return;
  r->OnTouchUpA();
  m_eResult = TaskStatus::Success;
}

void TouchDownM::Describe(eng::bt::ParamTable& t) {
  t.Add("m_iMinIndex", &TouchDownM::m_iMinIndex);
  t.Add("m_iMaxIndex", &TouchDownM::m_iMaxIndex);
}
void TouchDownM::Press(Role& role) { role.OnTouchDownM(); }

void TouchDownMShareValue::Describe(eng::bt::ParamTable& t) { t.Add("Index", &TouchDownMShareValue::Index); }
void TouchDownMShareValue::OnAwake() {
  TouchDownButton::OnAwake();
  // Read once on waking, after the base has woken; a later change of the shared variable does not
  // reach m_iIndex by itself.
  m_iIndex = Index.Value();
}
void TouchDownMShareValue::Press(Role& role) { role.OnTouchDownM(); }

// ---- Magic ----

void TouchDownMagic::Describe(eng::bt::ParamTable& t) { t.Add("m_sSkillGroup", &TouchDownMagic::m_eSkillGroup); }

// Needs a role: it is dereferenced unchecked, so both callers test it first. Success means that
// SpellMagic was called, not that it had an effect.
void TouchDownMagic::Cast() {
  m_eResult = TaskStatus::Success;
  role()->SpellMagic(static_cast<std::int32_t>(m_eSkillGroup));
}

void TouchDownMagic::OnStart() {
  m_eResult = TaskStatus::Failure;
  const Role* r = role();
  if (!r || !r->m_bHaveMagic || r->m_iPressAAnimator == 0) return;
  // Looked up with find, so that asking adds no entry. A key may be present with an empty value,
  // hence the second test: such a magic counts as not held.
  const auto held = r->m_pCurrentMagicDict.find(m_eSkillGroup);
  if (held == r->m_pCurrentMagicDict.end() || !held->second) return;
  Cast();
}

// Replaces the base's tests instead of adding to them: the magic dictionary is not consulted here,
// and MagicCheck alone decides.
void TouchDownWithCheckMagic::OnStart() {
  m_eResult = TaskStatus::Failure;
  Role* r = role();
  if (r && r->MagicCheck(m_eSkillGroup, false)) Cast();
}

// ---- Holding ----

Role* PressedButtonBase::BeginHold() {
  // Drawn before the role is fetched, so UntilTheEnd has a fresh end time even when there is no
  // role to press.
  DrawDuration();
  return role();
}

void PressedA::OnStart() {
  if (Role* r = BeginHold()) r->OnTouchDownA();
}

TaskStatus PressedA::OnUpdate() {
  if (Role* r = role()) {
    r->OnPressedA();
    // Raised again on every tick, not once at the start, so it comes back up if something lowered
    // it during the hold.
    r->m_bIsBehaviorRunning = true;
  }
  return UntilTheEnd();
}

// The counterpart of OnStart and OnUpdate: the button is released and the running flag lowered
// here, as OnUpdate only ever raises it.
void PressedA::OnEnd() {
  if (Role* r = role()) {
    r->OnTouchUpA();
    r->m_bIsBehaviorRunning = false;
  }
}

void PressedB::OnStart() {
  if (Role* r = BeginHold()) r->OnTouchDownB();
}

// Leaves m_bIsBehaviorRunning alone, unlike PressedA, so the tree stays on its own interval.
TaskStatus PressedB::OnUpdate() {
  if (Role* r = role()) r->OnPressedB();
  return UntilTheEnd();
}

void PressedB::OnEnd() {
  if (Role* r = role()) r->OnTouchUpB();
}

void RegisterButtonTasks() {
  eng::bt::TaskRegistry& r = eng::bt::TaskRegistry::Instance();
  // TouchDownA stands for the whole set: once it is known, a repeated call returns without
  // registering anything twice.
  if (r.Find("TouchDownA")) return;
  r.Register<TouchDownA>("TouchDownA");
  r.Register<TouchDownB>("TouchDownB");
  r.Register<TouchDownC>("TouchDownC");
  r.Register<TouchDownD>("TouchDownD");
  r.Register<TouchDownE>("TouchDownE");
  r.Register<TouchDownJ>("TouchDownJ");
  r.Register<TouchDownK>("TouchDownK");
  r.Register<TouchDownN>("TouchDownN");
  r.Register<TouchDownPickAll>("TouchDownPickAll");
  r.Register<TouchDownUpA>("TouchDownUpA");
  r.Register<TouchUpA>("TouchUpA");
  r.Register<TouchUpB>("TouchUpB");
  r.Register<TouchDownM>("TouchDownM");
  r.Register<TouchDownMShareValue>("TouchDownMShareValue");
  r.Register<TouchDownMagic>("TouchDownMagic");
  r.Register<TouchDownWithCheckMagic>("TouchDownWithCheckMagic");
  r.Register<PressedA>("PressedA");
  r.Register<PressedB>("PressedB");
}

}  // namespace hw
