// Bows: the arrow taken on the draw, the shot on the release and the string.
#include "combat/weapons/bow_weapon.h"

#include "characters/role.h"
#include "combat/projectiles/projectile.h"
#include "combat/projectiles/projectile_pools.h"
#include "combat/weapons/gun_weapon.h"
#include "data/item_initial.h"
#include "data/stack_item.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "foundation/game_manager.h"

namespace hw {
namespace {

// Compared with a squared distance, so the bow's sounds play only when the owner is less than 4
// units from the camera.
constexpr float kBowSoundSqrDistance = 16.f;
// Passed explicitly when the arrow is taken, so the arrow's entry in kProjectileLifetimes, also
// 10, is not read for bows; a change there alone would not reach them.
constexpr float kArrowLifetime = 10.f;
// Share of the remaining gap closed per second of frame time: a frame of 0.01 s closes a fifth of
// it, and one of 0.05 s or longer closes it all.
constexpr float kStringFollowRate = 20.f;

bool ArrowShown(const Role& owner) {
  const eng::GameObject* arrow = owner.m_pArrowModel.Get();
  return arrow && arrow->activeSelf();
}

void ShowArrow(Role& owner, bool on) {
  if (eng::GameObject* arrow = owner.m_pArrowModel.Get()) arrow->SetActive(on);
}

}  // namespace

// ---- Bolt weapons --------------------------------------------------------------------------------

void BoltWeapon::BePickUp(Role& role, StackItem& slot, bool keepInOwnerlessSet) {
  Item::BePickUp(role, slot, keepInOwnerlessSet);
  SetAudioSpatialBlend(role);
}

void BoltWeapon::DetachFromOwner() { DetachHeldWeapon(*this, true, {}); }

// Takes one piece of ammunition from the owner's backpack for a shot. Without an owner or initial
// data there is nothing to look up, and if no slot matches, no count changes.
void BoltWeapon::AutoConsume() {
  Role* owner = Owner();
  if (!owner || !m_pInitialData) return;
  const EItemType ammo = m_pInitialData->m_eConsumeItemType;
  auto& slots = owner->m_pBackPackDataList;
  // Walked from the back, so of several slots with the same ammunition the last one is used up
  // first.
  for (auto it = slots.rbegin(); it != slots.rend(); ++it) {
    StackItem& slot = *it;
    if (slot.ItemType() == EItemType::None || !slot.m_pItemInitial || slot.m_pItemInitial->m_eAssetItemType != ammo)
      continue;
    // The last piece empties the slot instead of leaving a count of 0: a slot of 5 becomes 4, a
    // slot of 1 becomes None.
    if (slot.m_iCount <= 1) slot.SetItemType(EItemType::None);
    else --slot.m_iCount;
    break;
  }
  if (owner->IsLocalPlayer()) owner->RefreshHudInfo();
}

// ---- The bow -----------------------------------------------------------------------------------------

eng::Vector3 Bow::ShotDirection(const eng::Vector3& start, const eng::Vector3& lookAt, bool localPlayer,
                                const eng::Vector3& head, const eng::Vector3& bowForward) {
  eng::Vector3 v = eng::Normalized(lookAt - start);
  if (!localPlayer) return v;
  const eng::Vector3 h = eng::Normalized(start - head);
  // Weighs the aim against the line from the head through the start. With a dot product of 0.6 or
  // more, t is 1 and the shot goes straight to the look-at point; at 0.1 it is 0.5, a blend of
  // both; at -0.4 or less it is 0 and the head's line alone counts.
  const float t = eng::Clamp01(eng::Dot(v, bowForward) + 0.4f);
  return eng::Normalized(h + (v - h) * t);
}

void Bow::OnChargeStart() {
  Role* owner = Owner();
  if (!owner) return;
  owner->SetAttackDirectionAnimator(3);
  Item::OnChargeStart();
  if (owner->CameraSqrDistance() < kBowSoundSqrDistance) PlayAudio(m_pChargeStartAudioClipArray);
  // This is only the model on the owner; the projectile itself is taken from the pool in OnDamage,
  // which hides the model again.
  ShowArrow(*owner, true);
  owner->m_bStartFocusIK = true;
}

void Bow::OnDamage() {
  Item::OnDamage();
  Role* owner = Owner();
  if (!owner) return;
  if (owner->CameraSqrDistance() < kBowSoundSqrDistance) PlayAudio(m_pSkillAAudioClipArray);
  const eng::Rigidbody* body = m_pRigidbody.Get();
  const eng::Vector3 a = body ? body->transform().position() : transform().position();
  const eng::GameObject* head = owner->m_pHead.Get();
  const eng::Vector3 v = ShotDirection(a, owner->m_vLookAtPos, owner->IsLocalPlayer(),
                                       head ? head->transform().position() : a, transform().forward());
  // The pool may give nothing, for example with no match bound. Then no arrow flies, but the model
  // is still hidden and EndureHandle still runs.
  if (Projectile* arrow = ProjectilePools::Take(ProjectilePool::Arrow, kArrowLifetime)) {
    arrow->transform().SetPositionAndRotation(a, eng::LookRotation(v));
    arrow->Shot(*owner, a, v);
  }
  ShowArrow(*owner, false);
  EndureHandle();
}

// The flag remembers the last state asked for, so OnUpdate can call this every frame and the
// renderer is touched only on a change. Code that switches the renderer directly would leave the
// flag out of step.
void Bow::EnabledStringRenderer(bool on) {
  if (m_bEnabledStringRenderer == on) return;
  m_bEnabledStringRenderer = on;
  if (eng::LineRenderer* line = m_pStringRenderer.Get()) line->SetEnabled(on);
}

void Bow::OnSwitch(bool toHand) {
  Item::OnSwitch(toHand);
  EnabledStringRenderer(toHand);
}

void Bow::OnUpdate() {
  Item::OnUpdate();
  UpdateComplexParamMotion();
  Role* owner = Owner();
  if (!owner || !owner->m_bIsVisable) {
    EnabledStringRenderer(false);
    return;
  }
  EnabledStringRenderer(true);
  eng::LineRenderer* line = m_pStringRenderer.Get();
  const eng::GameObject* a0 = m_pStringAnchor0.Get();
  const eng::GameObject* a1 = m_pStringAnchor1.Get();
  // With an anchor or the renderer missing, the line's points stay as they were last set.
  if (!line || !a0 || !a1) return;
  const eng::Vector3 p0 = a0->transform().position();
  const eng::Vector3 p1 = a1->transform().position();
  const eng::GameObject* centre = m_pStringCenter.Get();
  const eng::GameObject* hand = owner->m_pLeftHand.Get();
  // While the arrow model is shown, the middle of the string trails the left hand. Once it is
  // hidden, the middle jumps to its rest point in one frame, the centre object or else halfway
  // between the anchors.
  if (ArrowShown(*owner) && hand)
    m_vStringMiddle = eng::Lerp(m_vStringMiddle, hand->transform().position(),
                                eng::Clamp01(GameManager::m_fDeltaTime * kStringFollowRate));
  else
    m_vStringMiddle = centre ? centre->transform().position() : (p0 + p1) * 0.5f;
  // The count is set first so that indices 0 to 2 exist when the points are written: anchor,
  // middle, anchor.
  line->SetPositionCount(3);
  line->SetPosition(0, p0);
  line->SetPosition(1, m_vStringMiddle);
  line->SetPosition(2, p1);
}

void Bow::Reflect(eng::FieldTable& t) {
  Item::Reflect(t);
  t.Add("m_pStringRenderer", &Bow::m_pStringRenderer);
  t.Add("m_pStringAnchor0", &Bow::m_pStringAnchor0);
  t.Add("m_pStringAnchor1", &Bow::m_pStringAnchor1);
  t.Add("m_pStringCenter", &Bow::m_pStringCenter);
}

}  // namespace hw
