// The integrated gun: spawn points on the owner's body parts and volleys from all of them.
#include "combat/weapons/integrated_weapon.h"

#include <algorithm>
#include <limits>

#include "characters/role.h"
#include "data/item_initial.h"
#include "data/static_info.h"
#include "engine/core/component_registry.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/renderer.h"
#include "engine/rig/ik.h"
#include "foundation/game_manager.h"
#include "foundation/optimize_group.h"
#include "foundation/settings/game_settings.h"

namespace hw {
namespace {

// Fires guns whose muzzles ride on the owner's body parts. OutSlot hangs the spawn points under
// the objects OriginsOf picks, and InSlot takes them back under the weapon. The trigger methods
// call FireOnce, which spends a round, shows the flash and stores a due time in
// m_fPendingShotTime. OnUpdate sees that time pass and calls SpawnBullets, which runs the base
// gun's shot once per spawn point. The muzzle lights share one on/off flag: FireOnce switches them
// on and SpawnBullets puts them out.
constexpr float kShotSoundSqrDistance = 900.f;

// Without a match the rate counts as 60, which passes the 25 frames test in FireOnce.
float MeasuredFrameRate() {
  const IMatch* match = IMatch::Instance();
  return match ? match->m_fFPS : 60.f;
}

}  // namespace

// ---- Places ------------------------------------------------------------------------------------

std::vector<eng::Handle<eng::GameObject>> IntegratedWeapon::OriginsOf(EBodyPart part) const {
  const Role* owner = Owner();
  if (!owner) return {};
  const Character& o = *owner;
  // Feet and head come from the full-body solver's bones.
  const eng::FullBodyIK* ik = o.m_pFullBodyBipedIK.Get();
  const eng::Handle<eng::GameObject> rightFoot = ik ? ik->rightFoot : eng::Handle<eng::GameObject>();
  const eng::Handle<eng::GameObject> leftFoot = ik ? ik->leftFoot : eng::Handle<eng::GameObject>();
  // The solver's head wins when it is set, else the character's own head handle serves. Feet have
  // no such fallback: without a solver their handles are empty, and OutSlot skips them.
  const eng::Handle<eng::GameObject> head = ik && ik->head ? ik->head : o.m_pHead;
  using B = EBodyPart;
  // The order of each list matters, because OutSlot pairs it with the spawn points by index. For
  // RightHandLeftHandHead the head takes point 0, the right hand point 1 and the left hand point
  // 2.
  switch (part) {
    case B::RightHand: return {o.m_pRightHand};
    case B::LeftHand: return {o.m_pLeftHand};
    case B::RightFoot: return {rightFoot};
    case B::LeftFoot: return {leftFoot};
    case B::RightFootLeftFoot: return {rightFoot, leftFoot};
    case B::RightHandLeftHand: return {o.m_pRightHand, o.m_pLeftHand};
    case B::Head: return {head};
    case B::RightHandLeftHandHead: return {head, o.m_pRightHand, o.m_pLeftHand};
    case B::RightHandLeftHandMouth: return {o.m_pMouthSlot, o.m_pRightHand, o.m_pLeftHand};
    case B::Tail: return {o.m_pTailSlot};
    case B::Mouth: return {o.m_pMouthSlot};
    case B::Other: return {o.m_pOtherSlot};
    case B::Chain: return o.m_pChainSlot;
    case B::RightHandLeftRightFootLeftFoot: return {o.m_pRightHand, o.m_pLeftHand, rightFoot, leftFoot};
    // An empty list leaves the spawn points under their present parent.
    case B::LeftItem:
    case B::LeftDualItem: return {};
    default: return {o.m_pHip};
  }
}

void IntegratedWeapon::InSlot() {
  GunWeapon::InSlot();
  for (const eng::Handle<eng::GameObject>& h : m_pBulletSpawnPointArray)
    if (eng::GameObject* point = h.Get()) {
      // Zeroing the local position and rotation after the new parent is set puts the point exactly
      // on the weapon, whatever offset it had on the body.
      point->transform().SetParent(&transform(), false);
      point->transform().SetLocalPosition(eng::vec3::zero);
      point->transform().SetLocalRotation(eng::kIdentity);
    }
}

void IntegratedWeapon::OutSlot() {
  GunWeapon::OutSlot();
  m_pCastStartList = OriginsOf(m_eBodyPart);
  // Only complete pairs are moved. With two spawn points and a one-hand body part, the second
  // point keeps its parent, yet SpawnBullets still fires from it.
  const std::size_t n = std::min(m_pCastStartList.size(), m_pBulletSpawnPointArray.size());
  for (std::size_t i = 0; i < n; ++i) {
    eng::GameObject* point = m_pBulletSpawnPointArray[i].Get();
    eng::GameObject* origin = m_pCastStartList[i].Get();
    if (!point || !origin) continue;
    point->transform().SetParent(&origin->transform(), false);
    point->transform().SetLocalPosition(eng::vec3::zero);
    point->transform().SetLocalRotation(eng::kIdentity);
  }
}

// ---- The trigger -------------------------------------------------------------------------------

void IntegratedWeapon::OnChargeStart() { FireOnce(0.016f); }

void IntegratedWeapon::OnCharging() {
  // The clock restarts even when FireOnce refuses, so an empty magazine held on automatic asks for
  // a reload at the firing rate and not every frame.
  if (!m_bAuto || !m_pFrequencyClock.IsUp()) return;
  FireOnce(0.063f);
  m_pFrequencyClock.Restart();
}

void IntegratedWeapon::ResetCurrentData() {
  GunWeapon::ResetCurrentData();
  if (!m_pInitialData) return;
  // Set after the base reset, so the full magazine of the record is what remains.
  m_pCurrentData->m_iMagAmmo = m_pInitialData->m_iMagAmmo;
  m_eAmmoPenetrationGrade = m_pInitialData->m_eGrade;
}

void IntegratedWeapon::VMOnSwitch(bool on) {
  if (!on) return;
  if (Role* owner = Owner()) owner->m_bStartFocusIK = true;
}

void IntegratedWeapon::InitMuzzleLightAndRecoil() {
  const eng::Light* first = m_pMuzzleflashLightArray.empty() ? nullptr : m_pMuzzleflashLightArray.front().Get();
  // The first light speaks for the whole array. Taking its state into the flag first lets the next
  // call really switch the lights off; with the flag still false it would return early.
  m_bEnabledMuzzleflashLightArray = first && first->enabled();
  EnabledMuzzleflashLightArray(false);
  const std::int32_t q = GameSettings::QualityLevel;
  for (const eng::Handle<eng::Light>& h : m_pMuzzleflashLightArray)
    if (eng::Light* light = h.Get()) {
      if (q < 3) light->cullingMask = StaticInfo::CharacterLayerMask;
      light->range = MuzzleLightRange(q);
    }
}

void IntegratedWeapon::EnabledMuzzleflashLightArray(bool on) {
  if (m_bEnabledMuzzleflashLightArray == on) return;
  m_bEnabledMuzzleflashLightArray = on;
  for (const eng::Handle<eng::Light>& h : m_pMuzzleflashLightArray)
    if (eng::Light* light = h.Get()) light->SetEnabled(on);
}

void IntegratedWeapon::FireOnce(float delay) {
  Role* owner = Owner();
  if (!owner) return;
  // An empty body weapon asks for no ammunition: the player's owner reloads without a word.
  if (m_pCurrentData->m_iMagAmmo <= 0) {
    if (owner->IsLocalPlayer()) owner->OnTouchDownC();
    return;
  }
  // While reload time remains the shot is dropped before a round is spent.
  if (m_pCurrentData->m_fReloadTime > 0.f) return;
  // One round pays for the whole volley: four spawn points still cost one.
  --m_pCurrentData->m_iMagAmmo;
  const float sqr = owner->CameraSqrDistance();
  // Both values are squared distances, so the sound plays within 30 units of the camera.
  if (sqr < kShotSoundSqrDistance) PlayAudio(m_pSkillAAudioClipArray);
  const bool local = owner->IsLocalPlayer();
  if (local) {
    owner->RefreshHudInfo();
    ShakeLocalCamera();
  }
  if (local || (MeasuredFrameRate() > 25.f && GameSettings::QualityLevel >= 0)) EnabledMuzzleflashLightArray(true);
  if (owner->m_bIsVisable || local)
    if (OptimizeGroup* group = m_pMuzzleflashOptimizeGroup.Get()) group->PlayAllByDistance(sqr);
  const float t = GameManager::m_fTime + delay;
  // A volley still waiting is not overwritten. With one due at 10.016, a new shot due at 10.073
  // leaves at once and the first stays pending for OnUpdate, so two rounds give two volleys. With
  // nothing waiting the field holds the greatest float, the test fails and the new time is stored.
  if (m_fPendingShotTime < t) SpawnBullets();
  else m_fPendingShotTime = t;
}

// ---- The volley --------------------------------------------------------------------------------

void IntegratedWeapon::SpawnBullets() {
  // The lights go out before the owner is checked, so a death between trigger and volley does not
  // leave them burning.
  EnabledMuzzleflashLightArray(false);
  const Role* owner = Owner();
  if (!owner || owner->IsDie()) return;
  for (const eng::Handle<eng::GameObject>& point : m_pBulletSpawnPointArray) {
    // The base shot is repeated with this field moved to each point in turn; after the loop it
    // stays on the last one.
    m_pBulletSpawnPoint = point;
    GunWeapon::SpawnBullets();
  }
}

void IntegratedWeapon::OnUpdate() {
  if (m_fPendingShotTime < GameManager::m_fTime) {
    // Cleared before the volley, so one due time fires once.
    m_fPendingShotTime = std::numeric_limits<float>::max();
    SpawnBullets();
  }
  // The two steps exclude each other within one update: an active dead weapon is first made
  // inactive, and an inactive one is collected in an update after its destroy time has passed.
  if (IsDie()) {
    if (m_eCollectState == ECollectState::Inactive && m_fDestoryTime < GameManager::m_fTime) Collect();
    else if (m_eCollectState == ECollectState::Active) SetToInactive();
  }
  UpdateComplexParamMotion();
}

// ---- Content -----------------------------------------------------------------------------------

void IntegratedWeapon::Reflect(eng::FieldTable& t) {
  GunWeapon::Reflect(t);
  t.Add("m_eBodyPart", &IntegratedWeapon::m_eBodyPart);
  t.Add("m_pMuzzleflashLightArray", &IntegratedWeapon::m_pMuzzleflashLightArray);
  t.Add("m_pBulletSpawnPointArray", &IntegratedWeapon::m_pBulletSpawnPointArray);
}

void RegisterIntegratedWeapons() { eng::ComponentRegistry::Instance().Register<IntegratedWeapon>("IntegratedWeapon"); }

}  // namespace hw
