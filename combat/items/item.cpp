// The item base: places, pooled life, the charge cycle and the attack's timed forces.
#include "combat/items/item.h"

#include <algorithm>
#include <limits>

#include "characters/character_services.h"
#include "characters/role.h"
#include "data/character_initial.h"
#include "data/item_registry.h"
#include "data/stack_item.h"
#include "data/static_info.h"
#include "engine/assets/asset_field.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "foundation/game_manager.h"
#include "foundation/sound/sound_manager.h"

namespace hw {
namespace {

// The record packs its kinds into one integer, with the enum's value as the bit number: value 3
// tests the bit worth 8.
bool HasTrunk(const ItemInitial* record, ETrunkItemType type) {
  return record && (record->m_iTrunkItemType & (1 << static_cast<int>(type))) != 0;
}

void Show(const std::function<void(bool)>& hook, bool on) {
  if (hook) hook(on);
}

// Searches below the model, or below the owner's own node without one. A rig whose bones don't
// follow this path gives an empty handle.
eng::Handle<eng::GameObject> FootOf(const Character& owner, bool left) {
  const eng::GameObject* model = owner.m_pModel.Get();
  const eng::Transform* root = model ? &model->transform() : owner.m_pTransform;
  if (!root) return {};
  // Feet are found by name below the model, as the rigs name them.
  const eng::Transform* foot = root->Find(left ? "Hips/LeftThigh/LeftCalf/LeftFoot" : "Hips/RightThigh/RightCalf/RightFoot");
  return foot ? eng::Handle<eng::GameObject>(&foot->gameObject()) : eng::Handle<eng::GameObject>();
}

// The speed the owner's attack animations play at, never 0 (durations are divided by it).
float AnimationSpeedOf(const Character& owner) {
  const float s = owner.m_pTemporaryAnimationSpeedClock.Value();
  return s > 0.f ? s : 1.f;
}

}  // namespace

// Created with the item, as ResetCurrentData writes through the pointer without testing it.
Item::Item() : m_pCurrentData(std::make_unique<ItemData>()) {}

Role* Item::Owner() const { return m_pOwner.Get(); }

// No dictionary and an unknown key both give null, so callers test one result.
std::shared_ptr<ComplexParam> Item::FindComplexParam(std::int32_t key) const {
  if (!m_pComplexParamDict) return nullptr;
  const auto* found = m_pComplexParamDict->Find(static_cast<EMagicType>(key));
  return found ? *found : nullptr;
}

// ---- Pooled life -----------------------------------------------------------------------------

void Item::RemoveFromGenerator() {
  Unit::RemoveFromGenerator();
  if (eng::Component* belt = m_pConveyorBelt.Get()) {
    // The belt has to drop its entry before the handle is cleared, or it would go on moving an
    // item that now sits in someone's slot.
    if (s_removeFromConveyorBelt) s_removeFromConveyorBelt(*belt, *this);
    m_pConveyorBelt.Reset();
  }
}

void Item::OnCreate() { PoolUnitBase::OnCreate(); }

void Item::OnNewGameObject() {
  m_eCollectState = ECollectState::Active;
  m_eCurrentAimType = m_eAimType;
  // Takes the body's real state into the cache. SetIsKinematicRigidbody skips equal values, so a
  // wrong start would swallow the first change.
  if (const eng::Rigidbody* body = m_pRigidbody.Get()) m_bIsKinematicRigidbody = body->isKinematic();
  else m_bRigidbodyIsNull = true;
  // The content's degrees become radians before the rotation is built: 90 turns into about 1.5708.
  m_qRotOffset = eng::Euler(m_vRotOffset * 0.017453292f);
  // Cleared so that Init takes the dictionary from the record.
  m_pComplexParamDict = nullptr;
}

// With a visible owner the item is dropped with its whole stack and waits out the timer in
// OnUpdate. Otherwise it goes back to the pool at once, since nobody would see it lie there.
void Item::SetToInactive() {
  m_eCollectState = ECollectState::Inactive;
  Role* owner = Owner();
  if (!owner) return;
  if (owner->m_bIsVisable) {
    // No push, and -1 for the whole stack; the throw also sets the time that OnUpdate waits for.
    InViewBeThrow(eng::vec3::zero, -1);
    // The collect timer is the per-frame hook's: an item put away in the backpack had it off.
    SetEnabled(true);
  } else {
    ConsumeFromStack(-1);
    Collect();
  }
}

// An item has no death of its own: it counts as dead while its object, or a parent of it, is
// inactive.
bool Item::IsDie() const { return !gameObject().activeInHierarchy(); }

void Item::OnUpdate() {
  // The time alone doesn't remove an item. InViewBeThrow sets it for thrown items too, but only
  // the Inactive state lets it act.
  if (m_eCollectState == ECollectState::Inactive && m_fDestoryTime < GameManager::m_fTime) Collect();
}

void Item::OnPop() {
  PoolUnitBase::OnPop();
  Optimize(true);
}

// Drops what ties the item to its last use: the ownerless set, the per-frame hook, the penetration
// grade and the slot.
void Item::OnPush() {
  PoolUnitBase::OnPush();
  RemoveFromOwnerlessSet();
  SetEnabled(false);
  m_eAmmoPenetrationGrade = EGrade::None;
  // A pooled item belongs to no slot; the slot it left may be gone with its list.
  m_pStackItem = nullptr;
}

void Item::Optimize(bool visible) { SetEnabledMeshRenderer(visible); }

// Without a record the item is left exactly as it was. The record and type are set before the item
// is placed, because InSlot reads them to choose between the back and the hidden slot.
void Item::Init(std::int32_t id, EItemType itemType, Role* role, StackItem* slot) {
  const ItemInitial* record = FindItemInitial(itemType);
  if (!record) {
    eng::Log::Error("Item: no item record for ", EnumName(itemType));
    return;
  }
  m_eItemType = itemType;
  m_pInitialData = record;
  if (!m_pComplexParamDict && record->m_pComplexParamDict) m_pComplexParamDict = &*record->m_pComplexParamDict;
  m_iId = id;
  m_iRootItemType = record->m_iRootItemType;
  // Both a role and a slot are needed to start out owned; with just one of them the item starts on
  // the ground. Passing true skips the removal from the ownerless set.
  if (role && slot) BePickUp(*role, *slot, true);
  else SetToGroundActive();
  ResetCurrentData();
}

// Sets the values back to the record's, with an empty magazine. The frequency clock gets its
// length but is stopped rather than left running.
void Item::ResetCurrentData() {
  if (!m_pInitialData) return;
  m_pCurrentData->m_iMagAmmo = 0;
  m_pCurrentData->m_fHealth = m_pInitialData->m_fHealth;
  m_pFrequencyClock = Clock(m_pInitialData->m_fFrequency);
  m_pFrequencyClock.Stop();
  m_pCurrentData->m_fReloadTime = -std::numeric_limits<float>::max();
  m_pCurrentData->m_fBoltFlySpeed = m_pInitialData->m_fBoltFlySpeed;
}

// ---- Places ----------------------------------------------------------------------------------

void Item::BePickUp(Role& role, StackItem& slot, bool keepInOwnerlessSet) {
  // The slot, item and owner are linked first, because InSlot returns without doing anything when
  // the owner or the slot is missing.
  slot.m_pItem = this;
  m_pStackItem = &slot;
  m_pOwner = &role;
  UseImmediateAndBePickUp(keepInOwnerlessSet);
  InSlot();
  // In a slot the item must follow its parent node, so physics no longer moves it.
  SetIsKinematicRigidbody(true);
}

// A good on a conveyor belt counts as loose too, since being carried gives it no owner.
bool Item::LiesLoose() const { return !Owner() && gameObject().activeInHierarchy(); }

// For an item spent at the moment it is touched: it leaves the ownerless set and its generator or
// belt, then returns to the pool without entering a slot.
void Item::UsedUpOnPickUp() {
  UseImmediateAndBePickUp(false);
  Collect();
}

void Item::UseImmediateAndBePickUp(bool keepInOwnerlessSet) {
  m_eCollectState = ECollectState::Active;
  if (!keepInOwnerlessSet) RemoveFromOwnerlessSet();
  // Set just around the release, so whatever runs inside that call can tell a pick-up from any
  // other removal.
  m_bBeingPickedUp = true;
  RemoveFromGenerator();
  m_bBeingPickedUp = false;
}

void Item::InSlot() {
  Role* owner = Owner();
  if (!owner || !m_pStackItem) return;
  SetEnabledCollider(false);
  owner->m_bStrafe = false;
  // Only slots up to index 8 show on the back, and there only primaries and the medkit. A primary
  // in slot 3 hangs on the back; in slot 9 it goes to the hidden slot.
  const bool onBack = m_pStackItem->m_iIndex <= 8 &&
                      (HasRootItemType(ERootItemType::Primary) ||
                       (HasRootItemType(ERootItemType::Medicine) && m_pInitialData &&
                        m_pInitialData->m_eAssetItemType == EItemType::Medkit));
  eng::GameObject* target = onBack ? owner->m_pBackPack0.Get() : owner->m_pHiddenSlot.Get();
  // A rig without the slot keeps the item on the body's own node.
  eng::Transform* parent = target ? &target->transform() : owner->m_pTransform;
  m_pTransform->SetParent(parent, false);
  // The local pose is zeroed only on a real back node; elsewhere the item keeps the one it had.
  if (onBack && target) {
    m_pTransform->SetLocalPosition(eng::vec3::zero);
    m_pTransform->SetLocalRotation(eng::kIdentity);
  }
}

void Item::OutSlot() {
  Role* owner = Owner();
  if (!owner || !m_pStackItem) return;
  eng::GameObject* hand = m_bLeft ? owner->m_pLeftHand.Get() : owner->m_pRightHand.Get();
  // Parented without keeping the world pose, since the offsets set next place the item relative to
  // the hand.
  m_pTransform->SetParent(hand ? &hand->transform() : owner->m_pTransform, false);
  m_pTransform->SetLocalPosition(m_vPosOffset);
  m_pTransform->SetLocalRotation(m_qRotOffset);
  owner->m_bStrafe = m_bStrafe;
  // What follows is HUD and sound for the person at the screen, so other roles stop here.
  if (!owner->IsLocalPlayer()) return;

  // The HUD by the first root class the item has.
  struct Row {
    ERootItemType root;
    bool aim, normal, buttonC, buttonH;
  };
  // The order decides: an item with several root classes takes the first row that fits, so one
  // that is both Primary and Throw gets the Primary row and its sound.
  static constexpr Row kRows[] = {
      {ERootItemType::Primary, false, true, true, true},   {ERootItemType::Secondary, false, true, true, true},
      {ERootItemType::Melee, false, false, true, false},   {ERootItemType::Throw, false, true, true, true},
      {ERootItemType::Shield, false, false, false, false}, {ERootItemType::Medicine, false, true, false, false},
      {ERootItemType::Deploy, false, true, true, true},
  };
  for (const Row& row : kRows) {
    if (!HasRootItemType(row.root)) continue;
    const CharacterUIHooks& ui = CharacterServices::s_ui;
    Show(ui.activeAimCrosshair, row.aim);
    Show(ui.activeNormalCrosshair, row.normal);
    Show(ui.activeButtonC, row.buttonC);
    Show(ui.activeButtonH, row.buttonH);
    SoundManager* sound = SoundManager::Instance();
    if (!sound) return;
    const ItemInitial* r = m_pInitialData;
    if (row.root == ERootItemType::Primary) {
      // Mounted weapons, bows, staffs and crossbows make no switch sound here.
      if (!HasTrunk(r, ETrunkItemType::Mounted) && !HasTrunk(r, ETrunkItemType::Bow) &&
          !HasTrunk(r, ETrunkItemType::Staff) && !HasTrunk(r, ETrunkItemType::Crossbow))
        sound->PlaySwitchPrimary();
    } else if (row.root == ERootItemType::Secondary) {
      sound->PlaySwitchSecondary();
    } else if (row.root == ERootItemType::Melee && HasTrunk(r, ETrunkItemType::Sword)) {
      sound->PlaySwitchMelee();
    }
    return;
  }
}

void Item::OnSwitch(bool toHand) {
  if (toHand) OutSlot();
  else InSlot();
  // The per-frame hook runs only in the hand, so an item put away gets no updates until something
  // enables it again.
  SetEnabled(toHand);
}

// Clears the slot's link to the item but keeps the item's own pointer to the slot;
// ConsumeFromStack still needs it to lower the count.
void Item::DetachFromOwner() {
  if (m_pStackItem) m_pStackItem->m_pItem.Reset();
  if (Role* owner = Owner()) {
    if (owner->m_pAcitveItem.Get() == this) {
      // Remembered before the active item is cleared, so the role still knows what it held last.
      owner->m_pPreAcitveItem = this;
      owner->m_pAcitveItem.Reset();
    }
  }
  m_pPreOwner = m_pOwner;
  m_pOwner.Reset();
  // Unparented with its world pose kept, so a dropped item starts from where it was held.
  m_pTransform->SetParent(nullptr, true);
}

// The resting state of an unowned item: held still, able to be touched, and listed in the match's
// ownerless set.
void Item::SetToGroundActive() {
  m_eCollectState = ECollectState::Active;
  SetIsKinematicRigidbody(true);
  SetEnabledCollider(true);
  AddToOwnerlessSet();
  m_vLocalPosCache = m_pTransform->localPosition();
}

void Item::InViewBeThrow(const eng::Vector3& force, std::int32_t count) {
  m_fDestoryTime = GameManager::m_fTime + StaticInfo::ItemDestoryTime;
  // Comes before the physics calls, as it detaches the item from the hand whose movement it would
  // otherwise follow.
  ConsumeFromStack(count);
  AddToOwnerlessSet();
  SetEnabledCollider(true);
  // Kinematic must be off before the push below, because a kinematic body doesn't respond to
  // forces.
  SetIsKinematicRigidbody(false);
  if (!m_bRigidbodyIsNull)
    if (eng::Rigidbody* body = m_pRigidbody.Get()) body->AddForce(force);
  m_vLocalPosCache = m_pTransform->position();
}

// Takes the count from the slot, with -1 meaning all of it. From 5, taking 2 leaves 3 and the slot
// keeps its type; from 1, taking 2 gives -1, and the slot is emptied with its count put back to 0.
void Item::ConsumeFromStack(std::int32_t count) {
  DetachFromOwner();
  StackItem* slot = m_pStackItem;
  if (!slot) return;
  if (count == -1) slot->m_iCount = 0;
  else slot->m_iCount -= count;
  if (slot->m_iCount > 0) return;
  // An emptied slot: no record, type None, not worn, no wear, and its count 0, never below.
  slot->SetItemType(EItemType::None);
  slot->m_pItemInitial = nullptr;
  slot->m_bEquip = false;
  slot->m_iEndure = 0;
  slot->m_iCount = 0;
}

void Item::CollectBeThrow(std::int32_t count) {
  ConsumeFromStack(count);
  Collect();
}

// The slot loses its link to the object but keeps its type and count, so the goods stay in the
// backpack while the object is pooled.
void Item::CollectInBackPack() {
  DetachFromOwner();
  Collect();
}

void Item::AddToOwnerlessSet() {
  IMatch* match = IMatch::Instance();
  if (!match) return;
  match->m_pAllNoOwnerItemHashSet.Add(eng::Handle<Item>(this));
}

void Item::RemoveFromOwnerlessSet() {
  if (IMatch* match = IMatch::Instance()) match->m_pAllNoOwnerItemHashSet.Remove(eng::Handle<Item>(this));
}

// ---- Cached setters --------------------------------------------------------------------------

void Item::SetEnabled(bool on) {
  // This setter and the four below compare with a cached flag and skip equal values. Changing the
  // component directly would leave the flag behind, and a later call could then do nothing.
  if (m_bEnabled == on) return;
  m_bEnabled = on;
  eng::Component::SetEnabled(on);
}

void Item::SetEnabledMeshRenderer(bool on) {
  if (m_bEnabledMeshRenderer == on) return;
  m_bEnabledMeshRenderer = on;
  if (eng::Renderer* r = m_pMeshRenderer.Get()) r->SetEnabled(on);
}

void Item::SetEnabledCollider(bool on) {
  if (m_bEnabledCollider == on) return;
  m_bEnabledCollider = on;
  if (eng::Collider* c = m_pCollider.Get()) c->SetEnabled(on);
}

void Item::SetIsKinematicRigidbody(bool on) {
  // Without a body even the cached flag stays as it is.
  if (m_bRigidbodyIsNull || m_bIsKinematicRigidbody == on) return;
  m_bIsKinematicRigidbody = on;
  if (eng::Rigidbody* body = m_pRigidbody.Get()) body->SetKinematic(on);
}

void Item::SetIsTriggerCollider(bool on) {
  if (m_bIsTriggerCollider == on) return;
  m_bIsTriggerCollider = on;
  if (eng::Collider* c = m_pCollider.Get()) c->SetTrigger(on);
}

// ---- Attack value, sound, aim ----------------------------------------------------------------

float Item::Attack() const {
  // The item's and the owner's attack are summed, then multiplied by the temporary attack value:
  // 20 and 5 at 1.5 give 37.5. An unowned item has its record's attack alone.
  const float base = m_pInitialData ? m_pInitialData->m_fAttack : 0.f;
  const Role* owner = Owner();
  if (!owner) return base;
  const float own = owner->m_pCurrentData ? owner->m_pCurrentData->m_fAttack : 0.f;
  return (base + own) * owner->m_pTemporaryAttackClock.Value();
}

void Item::PlayAudio(const AudioClipArray& clips) {
  if (clips.empty() || m_pAudioSourceList.empty()) return;
  // The pick indexes the array directly, so it relies on the range leaving out its upper end.
  const int pick = eng::GetEngine().random().Range(0, static_cast<int>(clips.size()));
  const std::shared_ptr<const eng::AudioClip>& clip = clips[static_cast<std::size_t>(pick)];
  if (m_pAudioSourceList.size() == 1) {
    eng::AudioSource* source = m_pAudioSourceList.front().Get();
    if (!source) return;
    // With a single source the clip is set only when it differs from the last one played.
    if (clip != m_pLastAudioClip) {
      source->SetClip(clip);
      m_pLastAudioClip = clip;
    }
    source->Play();
    return;
  }
  eng::AudioSource* chosen = nullptr;
  // Takes the first source that is idle. If all are busy, the last live one is chosen and its
  // sound gives way to the new one.
  for (const auto& h : m_pAudioSourceList) {
    eng::AudioSource* s = h.Get();
    if (!s) continue;
    chosen = s;
    if (!s->isPlaying()) break;
  }
  if (!chosen) return;
  chosen->SetClip(clip);
  chosen->Play();
}

// The blend stays on the sources until the next call, so an item that changes hands needs this
// again for its new role.
void Item::SetAudioSpatialBlend(const Role& role) {
  const float blend = role.IsLocalPlayer() ? 0.f : 0.7f;
  for (const auto& h : m_pAudioSourceList)
    if (eng::AudioSource* s = h.Get()) s->SetSpatialBlend(blend);
}

void Item::OnAim() {
  const Role* owner = Owner();
  if (!owner) return;
  const CharacterUIHooks& ui = CharacterServices::s_ui;
  const float fov = ui.aimCameraFieldOfView ? ui.aimCameraFieldOfView() : StaticInfo::FOV;
  // Aiming alone isn't enough: the view must also be narrower than 25 degrees. At 20 the aim
  // crosshair shows, at 25 the normal one, and never both.
  const bool scoped = owner->m_bAim && fov < 25.f;
  Show(ui.activeAimCrosshair, scoped);
  Show(ui.activeNormalCrosshair, !scoped);
}

// ---- The charge cycle ------------------------------------------------------------------------

void Item::OnChargePrepare() {
  // Only triggers the animation. The charge state and the frequency clock change in OnChargeStart,
  // so a trigger that never gets that far costs no waiting time.
  Role* owner = Owner();
  if (!owner) return;
  // A new charge needs three things: the item's interval is over, the last charge has ended, and
  // the owner is no longer held up by a block.
  if (!m_pFrequencyClock.IsUp() || owner->m_eChargeState != EChargeState::End || !owner->m_pBeBlockClock.IsUp())
    return;
  if (m_bFullBodyAnimation) owner->SynchronizeTriggerToOthers(CharacterState::SkillD, 3, -1, CharacterState::None);
  else owner->SynchronizeTriggerToOthers(CharacterState::SkillA, 2, -1, CharacterState::None);
}

void Item::OnChargeStart() {
  Role* owner = Owner();
  if (!owner) return;
  owner->m_eChargeState = EChargeState::Start;
  // Starts the interval that OnChargePrepare waits for; without a record it is 0.
  m_pFrequencyClock.StartFor(m_pInitialData ? m_pInitialData->m_fFrequency : 0.f);
  ComplexParamMotion();
}

void Item::OnChargeEnd() {
  Role* owner = Owner();
  if (!owner) return;
  owner->SetPressAAnimator(1);
  // Damage follows only from Charging. The state moves on before OnDamage, so a second call can't
  // strike again for the same charge.
  if (owner->m_eChargeState == EChargeState::Charging) {
    owner->m_eChargeState = EChargeState::Damage;
    OnDamage();
  }
}

// ---- The attack's timed forces ---------------------------------------------------------------

void Item::ComplexParamMotion() {
  Role* owner = Owner();
  if (!m_pComplexParam || !owner) return;
  const ComplexParam& p = *m_pComplexParam;
  const float s = AnimationSpeedOf(*owner);
  if (p.m_fLoseControlTime != 0.f) {
    // Divided by the animation speed so the loss of control ends with the attack: 1.2 seconds at
    // speed 1.5 become 0.8.
    owner->m_pLoseControlClock.StartFor(p.m_fLoseControlTime / s);
    owner->StopForAttack();
  }
  // Without force steps the attack may still take control away, but the owner's body isn't pushed.
  if (!p.m_pForceParamList || p.m_pForceParamList->empty()) return;
  m_iForceParamIndex = 0;
  owner->m_pActiveCharacterControllerClock.StartFor(p.m_fActiveCharacterControllerTime);
  owner->CharacterControllerEnable(true);
  StartForceStep(p.m_pForceParamList->front());
}

void Item::StartForceStep(const ForceParam& step) {
  const Role* owner = Owner();
  const float s = owner ? AnimationSpeedOf(*owner) : 1.f;
  m_eComplexMotionType = step.m_eForceType;
  m_pDelayClock.StartFor(step.m_fDelay / s);
  if (step.m_eForceType != EComplexMotionType::None) {
    const float loseControl = m_pComplexParam ? m_pComplexParam->m_fLoseControlTime : 0.f;
    // Both clocks start now, so the motion clock has to include the delay. Delay 0.2 and loss of
    // control 1.0 at speed 2 give 0.1 and 0.6 seconds, and the force acts for the 0.5 between
    // them.
    m_pMotionClock.StartFor((step.m_fDelay + loseControl) / s);
  }
}

// Acceleration and Velocity act on every call between the end of the delay and the end of the
// motion; a step of type None gives a single push when its delay ends.
void Item::UpdateComplexParamMotion() {
  if (!m_pComplexParam || !Owner()) return;
  switch (m_eComplexMotionType) {
    case EComplexMotionType::Acceleration:
    case EComplexMotionType::Velocity:
      if (!m_pDelayClock.IsUp()) return;
      if (!m_pMotionClock.IsUp()) {
        if (m_eComplexMotionType == EComplexMotionType::Acceleration) AddOwnerForce();
        else SetOwnerVelocity();
      } else if (m_pMotionClock.ConsumeUp()) {
        NextForceParam();
      }
      return;
    case EComplexMotionType::None:
      // Consuming the clock makes the push happen once; merely testing it would repeat the push on
      // later calls.
      if (m_pDelayClock.ConsumeUp()) {
        ApplyForceImpulse();
        NextForceParam();
      }
      return;
  }
}

// The forces move the role that attacks, not the item's own body.
eng::Rigidbody* Item::OwnerBody() const {
  const Role* owner = Owner();
  return owner ? owner->m_pCharacterController.Get() : nullptr;
}

namespace {
// Guards the index on both sides, so an attack without steps gives null and the force methods
// below do nothing.
const ForceParam* StepAt(const ComplexParam* p, std::int32_t index) {
  if (!p || !p->m_pForceParamList || index < 0 || index >= static_cast<std::int32_t>(p->m_pForceParamList->size()))
    return nullptr;
  return &(*p->m_pForceParamList)[static_cast<std::size_t>(index)];
}
}  // namespace

void Item::ApplyForceImpulse() {
  const ForceParam* step = StepAt(m_pComplexParam.get(), m_iForceParamIndex);
  eng::Rigidbody* body = OwnerBody();
  if (!step || !body) return;
  // A direction equal to InvalidPos isn't a push but a brake: it stops the body. Any other
  // direction is in the owner's own space and turned with it.
  if (eng::SqrDistance(step->m_vForceDir, StaticInfo::InvalidPos) < 1e-10f) body->SetVelocity(eng::vec3::zero);
  else body->AddForce(Owner()->m_pTransform->rotation() * step->m_vForceDir);
}

// Scaled by the frame time, so the amounts added over a second come to the step's vector at any
// frame rate: 50 frames of 0.02 make one whole.
void Item::AddOwnerForce() {
  const ForceParam* step = StepAt(m_pComplexParam.get(), m_iForceParamIndex);
  if (eng::Rigidbody* body = OwnerBody(); step && body)
    body->AddForce(Owner()->m_pTransform->rotation() * step->m_vForceDir * GameManager::m_fDeltaTime);
}

void Item::SetOwnerVelocity() {
  const ForceParam* step = StepAt(m_pComplexParam.get(), m_iForceParamIndex);
  if (eng::Rigidbody* body = OwnerBody(); step && body)
    body->SetVelocity(Owner()->m_pTransform->rotation() * step->m_vForceDir * GameManager::m_fDeltaTime);
}

void Item::NextForceParam() {
  const ComplexParam* p = m_pComplexParam.get();
  const std::int32_t count = p && p->m_pForceParamList ? static_cast<std::int32_t>(p->m_pForceParamList->size()) : 0;
  // With two steps, index 0 moves on to 1, and at 1 the sequence ends.
  if (m_iForceParamIndex + 1 >= count) {
    m_eComplexMotionType = EComplexMotionType::None;
    // The type is None now, and for None an expired delay means a push, so the clock must be
    // stopped to keep the last step from being applied again.
    m_pDelayClock.Stop();
    m_pMotionClock.Stop();
    return;
  }
  ++m_iForceParamIndex;
  StartForceStep((*p->m_pForceParamList)[static_cast<std::size_t>(m_iForceParamIndex)]);
}

// ---- The hit sweep ---------------------------------------------------------------------------

void Item::ComplexParamCastSize() {
  // Sets up where the hit sweep starts and how large it is. Single hands, feet and the head
  // replace the one start node; groups and the slot nodes are appended to the list, which isn't
  // emptied here.
  const Role* owner = Owner();
  if (!m_pComplexParam || !owner) return;
  const ComplexParam& p = *m_pComplexParam;
  // A size of zero in the attack's parameters means the item's default size.
  m_vPhysicalSize = eng::SqrDistance(p.m_vPhysicalSize, eng::vec3::zero) < 1e-10f ? m_vDefaultPhysicalSize : p.m_vPhysicalSize;
  const Character& o = *owner;
  auto add = [this](const eng::Handle<eng::GameObject>& node) { m_pCastStartList.push_back(node); };
  using B = EBodyPart;
  switch (p.m_eBodyPart) {
    case B::None: m_pCastStart = m_pDefaultCastStart; break;
    case B::RightHand: m_pCastStart = o.m_pRightHand; break;
    case B::LeftHand: m_pCastStart = o.m_pLeftHand; break;
    case B::Head: m_pCastStart = o.m_pHead; break;
    case B::RightFoot: m_pCastStart = FootOf(o, false); break;
    case B::LeftFoot: m_pCastStart = FootOf(o, true); break;
    // Left-hand items leave the start node as it was.
    case B::LeftItem:
    case B::LeftDualItem: break;
    case B::RightFootLeftFoot:
      add(FootOf(o, false));
      add(FootOf(o, true));
      break;
    case B::RightHandLeftHand:
      add(o.m_pRightHand);
      add(o.m_pLeftHand);
      break;
    case B::RightHandLeftHandHead:
      add(o.m_pHead);
      add(o.m_pRightHand);
      add(o.m_pLeftHand);
      break;
    case B::RightHandLeftHandMouth:
      add(o.m_pMouthSlot);
      add(o.m_pRightHand);
      add(o.m_pLeftHand);
      break;
    case B::Tail: add(o.m_pTailSlot); break;
    case B::Mouth: add(o.m_pMouthSlot); break;
    case B::Other: add(o.m_pOtherSlot); break;
    case B::Chain:
      for (const auto& node : o.m_pChainSlot) add(node);
      break;
    case B::RightHandLeftRightFootLeftFoot:
      add(o.m_pRightHand);
      add(o.m_pLeftHand);
      add(FootOf(o, false));
      add(FootOf(o, true));
      break;
    // Any body part not named above sweeps from the hip.
    default: m_pCastStart = o.m_pHip; break;
  }
}

// ---- Content ---------------------------------------------------------------------------------

void Item::Reflect(eng::FieldTable& t) {
  // The strings are the keys that content uses for these fields, so they have to stay in step with
  // it. Owner, slot and clocks are left out because they are set while the game runs.
  PoolUnitBase::Reflect(t);
  t.Add("m_vPosOffset", &Item::m_vPosOffset);
  t.Add("m_vRotOffset", &Item::m_vRotOffset);
  t.Add("m_vGeneratorPosOffset", &Item::m_vGeneratorPosOffset);
  t.Add("m_pUseSight", &Item::m_pUseSight);
  t.Add("m_bLeft", &Item::m_bLeft);
  t.Add("m_pAim", &Item::m_pAim);
  t.Add("m_pCollider", &Item::m_pCollider);
  t.Add("m_pRigidbody", &Item::m_pRigidbody);
  t.Add("m_pLeftIkPos", &Item::m_pLeftIkPos);
  t.Add("m_pRightIkPos", &Item::m_pRightIkPos);
  t.Add("m_pMeshRenderer", &Item::m_pMeshRenderer);
  t.Add("m_pModel", &Item::m_pModel);
  t.Add("m_pScopePos", &Item::m_pScopePos);
  t.Add("m_pReloadAudioClipArray", &Item::m_pReloadAudioClipArray);
  t.Add("m_pSkillAAudioClipArray", &Item::m_pSkillAAudioClipArray);
  t.Add("m_pChargeStartAudioClipArray", &Item::m_pChargeStartAudioClipArray);
  t.Add("m_bUseImmediate", &Item::m_bUseImmediate);
  t.Add("m_bFullBodyAnimation", &Item::m_bFullBodyAnimation);
  t.Add("m_bStrafe", &Item::m_bStrafe);
  t.Add("m_pAudioSourceList", &Item::m_pAudioSourceList);
  t.Add("m_bFocusIK", &Item::m_bFocusIK);
  t.Add("m_pCastStart", &Item::m_pCastStart);
  t.Add("m_pDefaultCastStart", &Item::m_pDefaultCastStart);
  t.Add("m_vPhysicalSize", &Item::m_vPhysicalSize);
  t.Add("m_vDefaultPhysicalSize", &Item::m_vDefaultPhysicalSize);
}

}  // namespace hw
