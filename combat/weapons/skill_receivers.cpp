// The skill states' behaviours.
#include "combat/weapons/skill_receivers.h"

#include "characters/character_types.h"
#include "characters/role.h"
#include "combat/items/item.h"
#include "data/magic/magic.h"
#include "engine/core/game_object.h"

namespace hw {

// The lookup result is kept in the handle; while none is found, each call searches again, and
// callers must accept null.
Role* SkillStateReceiver::RoleOf(eng::Animator& animator) {
  if (!m_pRole) m_pRole = animator.gameObject().GetComponentInParent<Role>();
  return m_pRole.Get();
}

void SkillASMReceiver::OnStateExit(eng::Animator& animator, const eng::AnimatorStateInfo&, int) {
  Role* role = RoleOf(animator);
  if (!role) return;
  role->m_bStartFocusIK = false;
  role->m_eChargeState = EChargeState::End;
  role->m_bPressA = false;
  role->m_pRunForbidClock.Restart();
  // The steps above also apply with empty hands; only a medicine goes on to release the clocks.
  const Item* item = role->m_pAcitveItem.Get();
  if (!item || !item->HasRootItemType(ERootItemType::Medicine)) return;
  // The treatment ends with the attack: neither body stays held.
  role->m_pLoseControlClock.Stop();
  if (Character* patient = role->m_pDesireInteractiveCharacter.Get()) patient->m_pLoseControlClock.Stop();
}

// The group is stored before the item's charge starts, because the attack-parameter key is built
// from it: group 8 with direction 3 gives key 11.
void SkillGroupReceiver::OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&, int) {
  Role* role = RoleOf(animator);
  if (!role) return;
  role->m_eSkillGroup = static_cast<ESkillGroup>(group_);
  role->m_pAttackEndClock.Restart();
  if (Item* item = role->m_pAcitveItem.Get()) item->OnChargeStart();
}

// The magic's direction is set on the animator even with empty hands; the item's charge and cast
// set-up need an item.
void SkillVSMReceiver::OnStateEnter(eng::Animator& animator, const eng::AnimatorStateInfo&, int) {
  Role* role = RoleOf(animator);
  if (!role) return;
  role->m_eSkillGroup = static_cast<ESkillGroup>(kSkillGroupMagic);
  if (role->m_pCurrentMagic) role->SetMagicDirectionAnimator(static_cast<std::int32_t>(role->m_pCurrentMagic->m_eMagic));
  Item* item = role->m_pAcitveItem.Get();
  if (!item) return;
  role->m_eChargeState = EChargeState::Start;
  // Units recorded during an earlier cast are dropped, so they don't count as already met in this
  // one.
  item->m_pPenetrateUnitHashSet.clear();
  item->m_bSkipFrame = true;
  item->ComplexParamMotion();
  if (item->m_pComplexParam) {
    // The old cast starts are cleared before ComplexParamCastSize runs. If the list is still empty
    // afterwards, the item's single m_pCastStart fills it, so with parameters present it holds at
    // least one entry.
    item->m_pCastStartList.clear();
    item->ComplexParamCastSize();
    if (item->m_pCastStartList.empty()) item->m_pCastStartList.push_back(item->m_pCastStart);
  }
  // OnStateExit takes this weight back to 0 under the same flag test.
  if (!item->m_bFullBodyAnimation) role->SetLayerWeightFullBodyAnimator(1);
}

void SkillVSMReceiver::OnStateExit(eng::Animator& animator, const eng::AnimatorStateInfo&, int) {
  Role* role = RoleOf(animator);
  if (!role) return;
  if (const Item* item = role->m_pAcitveItem.Get()) {
    if (!item->m_bFullBodyAnimation) role->SetLayerWeightFullBodyAnimator(0);
    // An item without m_bFocusIK leaves the role's flag as it was; only empty hands clear it.
    if (item->m_bFocusIK) role->m_bStartFocusIK = true;
  } else {
    role->m_bStartFocusIK = false;
  }
  role->SetPressAAnimator(1);
}

// The animator controllers find the behaviours by these strings. SkillGroupReceiver itself is not
// registered, since it cannot be built without a group; its four subclasses each supply one.
void RegisterSkillReceivers() {
  eng::StateMachineBehaviours::Register<SkillASMReceiver>("SkillASMReceiver");
  eng::StateMachineBehaviours::Register<SkillDSMReceiver>("SkillDSMReceiver");
  eng::StateMachineBehaviours::Register<SkillESMReceiver>("SkillESMReceiver");
  eng::StateMachineBehaviours::Register<SkillFSMReceiver>("SkillFSMReceiver");
  eng::StateMachineBehaviours::Register<SkillGSMReceiver>("SkillGSMReceiver");
  eng::StateMachineBehaviours::Register<SkillVSMReceiver>("SkillVSMReceiver");
}

}  // namespace hw
