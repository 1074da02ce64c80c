// The melee kinds: their direction choices at the swing start and their effects on a hit.
#include "combat/weapons/melee_kinds.h"

#include <algorithm>

#include "characters/role.h"
#include "combat/magic/buff_units.h"
#include "data/asset_path_tool.h"
#include "data/character_initial.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/physics/rigidbody.h"

namespace hw {

// Adds the melee kinds' hit effects and swing starts to the shared blade logic.
// MeleeWeapon::ApplyBladeHit calls HitAdditionalAffect after the damage is dealt, so the target
// may already be dead there, which is why the stun tests for it. The OnChargeStart overrides pick
// a direction and then run the base start. ComplexSweep keeps a last position and a step for each
// origin, matched by index, and sweeps them in turn.
void StunOneInThree(Character& target) {
  if (target.IsDie()) return;
  if (eng::GetEngine().random().Range(0, 3) == 0) target.Stun(1.f);
}

void Dagger::HitAdditionalAffect(Character& target, float /*damage*/) {
  if (!target.m_pCurrentData) return;
  float& mana = target.m_pCurrentData->m_fMana;
  // The drain stops at zero: with a maximum of 200 and 10 left, 10 - 20 becomes 0.
  mana = std::max(0.f, mana - target.MaxMana() * 0.1f);
}

void ProtectiveDagger::HitAdditionalAffect(Character& target, float damage) {
  Dagger::HitAdditionalAffect(target, damage);
  const Role* owner = Owner();
  // A mounted target's mount takes the push in its rider's place.
  Character* body = target.GetDrivableOrSelf();
  if (!owner || !body) return;
  body->m_pActiveCharacterControllerClock.StartFor(3.f);
  body->CharacterControllerEnable(true);
  const eng::Vector3 away = body->LocalPosCache() - Owner()->LocalPosCache();
  const float length = eng::Magnitude(away);
  // The direction is normalised, so distance does not change the force. Two bodies on one spot
  // give no direction and no push, but control is still lost for 0.1 s.
  if (eng::Rigidbody* rb = body->m_pCharacterController.Get(); rb && length > 1e-5f)
    rb->AddForce(away / length * 30000.f);
  body->m_pLoseControlClock.StartFor(0.1f);
}

void SmallSteelHammer::HitAdditionalAffect(Character& target, float /*damage*/) { StunOneInThree(target); }

void GolemStoneHand::HitAdditionalAffect(Character& target, float /*damage*/) { StunOneInThree(target); }

void SuckBloodSword::HitAdditionalAffect(Character& /*target*/, float damage) {
  Role* owner = Owner();
  IMatch* match = IMatch::Instance();
  if (!owner || !match) return;
  static const std::string path = AssetPathTool::GetProjectilePath("HealBuff");
  UnitPool<PoolUnitBase>* pool = match->PoolOf(path);
  PoolUnitBase* unit = pool ? pool->Get(2.f) : nullptr;
  if (!unit) return;
  // The damage is the final value after all rates, so a blow of 50 heals 5. A pooled unit of
  // another class is handed back.
  if (auto* heal = dynamic_cast<HealBuff*>(unit)) heal->CastDamage(*owner, 1.f, 1, damage * 0.1f, true);
  else unit->Collect();
}

// ---- Hands --------------------------------------------------------------------------------------

void HandWeapon::SetToInactive() {
  m_eCollectState = ECollectState::Inactive;
  CollectBeThrow(-1);
}

void ZombieHand::OnChargeStart() {
  Role* owner = Owner();
  if (!owner) return;
  if (owner->m_bIsVisable && owner->CameraSqrDistance() < 120.f) PlayAudio(m_pSkillAAudioClipArray);
  // The upper bound is exclusive, so the draw gives 3, 4, 5 or 6.
  const std::int32_t direction = eng::GetEngine().random().Range(3, 7);
  owner->SetAttackDirectionAnimator(direction);
  m_pCastStart = direction == 5 ? owner->m_pLeftHand : m_pDefaultCastStart;
  MeleeWeapon::OnChargeStart();
}

void SimpleMonsterHand::OnChargeStart() {
  ChooseAttackDirection();
  MeleeWeapon::OnChargeStart();
}

// ---- Several origins ----------------------------------------------------------------------------

template <class Base, std::size_t kReserved>
void ComplexSweep<Base, kReserved>::OnChargeStart() {
  this->ChooseAttackDirection();
  this->m_pCastStartList.clear();
  MeleeWeapon::OnChargeStart();
  // The base start may leave the list empty; the single origin then fills it, so there is at least
  // one entry to sweep.
  if (this->m_pCastStartList.empty()) this->m_pCastStartList.push_back(this->m_pCastStart);
  const std::size_t n = this->m_pCastStartList.size();
  // The lists grow but never shrink. Positions left from an earlier swing do no harm, as the
  // skipped first frame overwrites them.
  if (m_pLastCastPositionList.size() < n) m_pLastCastPositionList.resize(n, eng::vec3::zero);
  if (m_pCastStepList.size() < n) m_pCastStepList.resize(n, eng::vec3::zero);
}

template <class Base, std::size_t kReserved>
void ComplexSweep<Base, kReserved>::AfterAnimationUpdate() {
  this->UpdateComplexParamMotion();
  if (!this->OwnerSweeps()) return;
  // Read once and passed to each origin, so all of them begin at their present position in the
  // first frame.
  bool skip = this->m_bSkipFrame;
  this->m_bSkipFrame = false;
  const std::size_t n = std::min({this->m_pCastStartList.size(), m_pLastCastPositionList.size(), m_pCastStepList.size()});
  for (std::size_t i = 0; i < n; ++i) {
    const Role* owner = this->Owner();
    // Checked again for each origin, because a hit by an earlier one can end the swing.
    if (!owner || owner->m_eChargeState != EChargeState::Damage) return;
    const eng::GameObject* origin = this->m_pCastStartList[i].Get();
    if (!origin) continue;
    this->SweepOrigin(*origin, m_pLastCastPositionList[i], m_pCastStepList[i], skip);
  }
}

// The template's methods are defined in this source file, so each base and size in use needs its
// instantiation here or it will not link.
template class ComplexSweep<MeleeWeapon, 3>;
template class ComplexSweep<HandWeapon, 5>;

}  // namespace hw
