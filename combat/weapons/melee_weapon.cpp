// The melee weapon base: the swing start, the blade sweep, what a blade hit does to each layer,
// shield blocks and the generic attack-direction choice.
#include "combat/weapons/melee_weapon.h"


#include <algorithm>
#include <cmath>

#include "characters/animal_drivable.h"
#include "characters/character_services.h"
#include "characters/character_trace.h"
#include "characters/drivable.h"
#include "characters/role.h"
#include "characters/world_objects.h"
#include "combat/items/build.h"
#include "combat/items/shield.h"
#include "combat/projectiles/impact_effect.h"
#include "data/character_initial.h"
#include "data/complex_param.h"
#include "data/enums/item_classes.h"
#include "data/item_initial.h"
#include "data/static_info.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/assets/asset_field.h"
#include "engine/core/engine.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/weapon_trail.h"
#include "engine/rig/ik.h"
#include "foundation/game_util_geometry.h"

namespace hw {
namespace {

// Swings a blade by casting a box along the path its origin travels between frames. OnChargeStart
// resets the state of the swing; the late update then runs AfterAnimationUpdate, which sweeps
// while the owner's charge state is Damage and passes a hit to ApplyBladeHit. That method branches
// on the struck layer, and a hit that ends the swing sets the charge state to End, which stops
// further sweeps. The direction rules turn a DirectionInput into a DirectionChoice without
// touching the owner, and ApplyDirection carries the choice out.
bool HasTrunk(const ItemInitial* record, ETrunkItemType type) {
  return record && (record->m_iTrunkItemType & (1 << static_cast<int>(type))) != 0;
}

// The record holds one bit per enum value: a type with value 3 is tested against 8. A missing
// record has no types.
bool HasRoot(const ItemInitial* record, ERootItemType type) {
  return record && (record->m_iRootItemType & (1 << static_cast<int>(type))) != 0;
}

// The block button is held while the animator's "PressB" value is 0.
bool HoldsBlock(const Character& c) { return c.m_iPressBAnimator == 0; }

// The worn shield as an item; the handle names a shield, which is an item.
Item* ActiveShieldOf(const Character& c) {
  // A bound hook replaces the lookup below entirely, even when it returns null.
  if (MeleeWeapon::s_hooks.activeShield) return MeleeWeapon::s_hooks.activeShield(c);
  return dynamic_cast<Item*>(eng::Handles().Resolve(c.m_pAcitveShield.id()));
}

bool IsShield(const Item& item) {
  if (MeleeWeapon::s_hooks.isShield) return MeleeWeapon::s_hooks.isShield(item);
  return dynamic_cast<const Shield*>(&item) || HasRoot(item.m_pInitialData, ERootItemType::Shield);
}

// A body's own velocity: the agent's while it moves kinematically, else its physics body's.
eng::Vector3 OwnVelocity(const Character& c) {
  if (c.m_bIsKinematicCharacterController) {
    const eng::NavMeshAgent* agent = c.m_pNavMeshAgent.Get();
    return agent ? agent->velocity() : eng::vec3::zero;
  }
  const eng::Rigidbody* body = c.m_pCharacterController.Get();
  return body ? body->velocity() : eng::vec3::zero;
}

// Accepts null because the vehicle branch of ApplyBladeHit calls it without checking the owner.
void EndCharge(Role* owner) {
  if (owner) owner->m_eChargeState = EChargeState::End;
}

}  // namespace

MeleeWeapon::MeleeWeapon() : m_vLastCastPosition(0.f), m_vCastStep(0.f), m_vAttackInputDir(0.f) {}

// Runs through StaticInfo::OnInit, as the masks can only be copied once StaticInfo has filled its
// own. SweepOrigin and ApplyBladeHit depend on them.
void MeleeWeapon::InitStaticLayers() {
  m_iCommonLayer = StaticInfo::CharacterItemVehicleObstaclePropLayerMask;
  m_iCharacterLayer = StaticInfo::CharacterLayerMask;
}

// ---- Overrides of the item ----------------------------------------------------------------------

void MeleeWeapon::OnNewGameObject() {
  Item::OnNewGameObject();
  // The authored origin and box size are kept here, so that OnChargeStart can restore them after
  // an attack that used its own.
  m_pDefaultCastStart = m_pCastStart;
  m_vDefaultPhysicalSize = m_vPhysicalSize;
}

void MeleeWeapon::DetachFromOwner() {
  Role* owner = Owner();
  // Worked out before the base detaches, while the weapon still has its owner. A dead owner counts
  // as not holding it and so gets no switch to another item.
  const bool inHand = owner && owner->m_pAcitveItem.Get() == this && !owner->IsDie();
  if (inHand) {
    owner->m_bStartFocusIK = false;
    if (eng::AimIK* aim = owner->m_pAimIK.Get()) aim->IKPositionWeight = 0.f;
  }
  Item::DetachFromOwner();
  m_eCurrentAimType = m_eAimType;
  if (!inHand) return;
  if (s_hooks.switchItem) s_hooks.switchItem(*owner);
  else owner->SwitchItem();
}

void MeleeWeapon::SkillEndAEvent() { SetTrail(false); }

void MeleeWeapon::OnChargeEnd() {
  Item::OnChargeEnd();
  const Role* owner = Owner();
  // The sound waits for the end of the charge and plays once per swing, within a squared distance
  // of 120, about 11 units. Too far away, the flag stays set.
  if (!owner || !m_bSwingAudioPending || owner->CameraSqrDistance() >= 120.f) return;
  m_bSwingAudioPending = false;
  PlayAudio(m_pSkillAAudioClipArray);
}

void MeleeWeapon::OnAim() {
  const CharacterUIHooks& ui = CharacterServices::s_ui;
  if (ui.activeAimCrosshair) ui.activeAimCrosshair(false);
  if (ui.activeNormalCrosshair) ui.activeNormalCrosshair(false);
}

void MeleeWeapon::OnChargeStart() {
  Role* owner = Owner();
  if (!owner) return;
  Item::OnChargeStart();
  // Stamina is paid at the start, whether or not the swing meets anything.
  if (m_pInitialData && owner->m_pCurrentData) owner->m_pCurrentData->m_fStamina -= m_pInitialData->m_fStamina;
  // The ruled kinds choose their direction before calling this method, so their every-third-swing
  // tests see the number of earlier swings.
  ++m_iAttackCount;
  // Emptied each swing, so a character struck by the last one can be struck again.
  m_pPenetrateUnitHashSet.clear();
  // Makes the first sweep start at the blade's present position; otherwise the box would reach
  // back to where the previous swing ended.
  m_bSkipFrame = true;
  owner->SetPressAAnimator(1);
  if (owner->m_bIsVisable) SetTrail(true);
  m_bSwingAudioPending = true;
  // The origins of a multi-limb attack are this swing's alone: the list is refilled each swing.
  m_pCastStartList.clear();
  if (m_pComplexParam) {
    ComplexParamCastSize();
  } else {
    // Without a running attack's parameters the authored size and origin return, so nothing
    // carries over from the swing before.
    m_vPhysicalSize = m_vDefaultPhysicalSize;
    m_pCastStart = m_pDefaultCastStart;
  }
}

void MeleeWeapon::BePickUp(Role& role, StackItem& slot, bool keepInOwnerlessSet) {
  Item::BePickUp(role, slot, keepInOwnerlessSet);
  SetAudioSpatialBlend(role);
  if (m_pInitialData) m_eAmmoPenetrationGrade = m_pInitialData->m_eGrade;
}

void MeleeWeapon::OnLateUpdate() { AfterAnimationUpdate(); }

void MeleeWeapon::SetTrail(bool on) {
  eng::WeaponTrail* trail = m_pWeaponTrail.Get();
  if (!trail) return;
  if (on) trail->Activate();
  else trail->Deactivate();
}

// ---- The blade sweep ----------------------------------------------------------------------------

bool MeleeWeapon::OwnerSweeps() const {
  // After a shield block the 1.5 s clock keeps the blade harmless, even if a new swing reaches
  // Damage in that time.
  const Role* owner = Owner();
  return owner && owner->m_eChargeState == EChargeState::Damage && !owner->m_bRagdollActive &&
         owner->m_pBeBlockClock.IsUp();
}

// Casts from one step ahead of the origin back to its last position. If it moved from x = 1 to x =
// 3, the step is -2, the cast starts at 5 and runs 4 units back to 1. The step thus points against
// the blade's travel. One call handles one hit at most.
bool MeleeWeapon::SweepOrigin(const eng::GameObject& origin, eng::Vector3& last, eng::Vector3& step, bool skip) {
  const eng::Transform& t = origin.transform();
  const eng::Vector3 p = t.position();
  if (skip) last = p;
  // The box runs from one step beyond the present position back to the last one. The first
  // frame's step is zero, and a zero-length cast meets nothing.
  const eng::Vector3 s = last - p;
  step = s;
  last = p;
  eng::RaycastHit hit;
  if (!eng::Physics::BoxCast(p - s, m_vPhysicalSize, s, hit, t.rotation(), 2.f * eng::Magnitude(s), m_iCommonLayer))
    return false;
  ApplyBladeHit(hit, s);
  return true;
}

void MeleeWeapon::AfterAnimationUpdate() {
  UpdateComplexParamMotion();
  if (!OwnerSweeps()) return;
  const eng::GameObject* origin = m_pCastStart.Get();
  if (!origin) return;
  // The flag is used up only when a sweep really happens. The returns above leave it set through
  // the wind-up, so the skip falls on the first Damage frame.
  const bool skip = m_bSkipFrame;
  m_bSkipFrame = false;
  SweepOrigin(*origin, m_vLastCastPosition, m_vCastStep, skip);
}

// ---- Blade hits ---------------------------------------------------------------------------------

float MeleeWeapon::ChargeSpeedSquared(const eng::Vector3& target, const eng::Vector3& attacker) {
  // Height differences count three quarters: a difference of (3, 4, 0) gives 9 + 9 = 18. The
  // result stays squared, and ChargeSpeedDamage expects it that way.
  const eng::Vector3 d = target - attacker;
  const float y = 0.75f * d.y;
  return d.x * d.x + y * y + d.z * d.z;
}

// Raises damage with the squared closing speed g. Up to 20 nothing changes. At g = 50 the share is
// 2500 * 0.0002 = 0.5, so 100 damage becomes 250 with a spear and 137.5 with other weapons. From g
// of about 71 the share stays at 1, giving four times or 1.75 times the damage.
float MeleeWeapon::ChargeSpeedDamage(float damage, float g, bool spear) {
  if (!(g > 20.f)) return damage;
  const float k = spear ? 4.f : 1.75f;
  return damage + (damage * k - damage) * std::min(g * g * 0.0002f, 1.f);
}

eng::Vector3 MeleeWeapon::MovingBodyVelocity(const Character& character) {
  // On foot the handle is empty, both casts give null and the character's own velocity is used. A
  // rider takes the velocity of the mount or vehicle instead.
  eng::Component* drivable = character.m_pDrivable.Get();
  if (const auto* mount = dynamic_cast<const Character*>(drivable)) return OwnVelocity(*mount);
  if (auto* vehicle = dynamic_cast<IVehicle*>(drivable)) {
    const eng::Transform* node = vehicle->VehicleNode();
    const eng::Rigidbody* body = node ? node->gameObject().GetComponent<eng::Rigidbody>() : nullptr;
    return body ? body->velocity() : eng::vec3::zero;
  }
  return OwnVelocity(character);
}

void MeleeWeapon::ApplyBladeHit(const eng::RaycastHit& hit, const eng::Vector3& step) {
  eng::GameObject* struck = hit.gameObject();
  if (!struck) return;
  const std::int32_t layer = struck->layer();
  const std::int32_t m = 1 << layer;
  Role* owner = Owner();

  if ((m & StaticInfo::ItemLayerMask) != 0) {
    Item* item = struck->GetComponentInParent<Item>();
    const Role* holder = item ? item->Owner() : nullptr;
    // Only a shield held by the other team stops the blade. Any other item is passed over and the
    // swing goes on.
    if (owner && holder && holder->m_eTeam != owner->m_eTeam && IsShield(*item)) OnBlockedByShield(*item);
    return;
  }

  if ((m & m_iCharacterLayer) != 0) {
    eng::GameObject* root = hit.root();
    Character* target = root ? root->GetComponent<Character>() : nullptr;
    if (!target || !owner || target->m_iId == owner->m_iId || target->IsDie()) return;
    // A rider's blade does not hurt the mount under it.
    if (owner->m_pDrivable.Get() == target) return;
    // a. The damage by team.
    float d = 0.f;
    if (target->m_eTeam == owner->m_eTeam) {
      // These two hands never hurt their own team; other weapons deal it 30 percent.
      if (m_eItemType == EItemType::ZombieHand0 || m_eItemType == EItemType::ZombieHand1) return;
      d = Attack() * 0.3f;
    } else {
      // Returns before the penetration count, so an invincible target neither uses it up nor ends
      // the swing.
      if (!target->m_pInvincibleClock.IsUp()) return;
      d = Attack();
    }
    // b. Penetration: each character once per swing, and the swing ends past the count.
    if (m_iPenetrateCount > 0) {
      if (m_pPenetrateUnitHashSet.contains(target->m_iId)) return;
      m_pPenetrateUnitHashSet.insert(target->m_iId);
      // EndCharge only stops later sweeps; the present hit is still dealt. With a count of 2 the
      // third character makes the set 3 long, takes its blow and ends the swing. A count of 0 ends
      // it on the first character.
      if (static_cast<std::int32_t>(m_pPenetrateUnitHashSet.size()) > m_iPenetrateCount) EndCharge(owner);
    } else {
      EndCharge(owner);
    }
    // c, d. The attack's rate; hammers against heavy armour.
    if (m_pComplexParam) d *= m_pComplexParam->m_fAttackRate;
    const CharacterInitial* targetRecord = target->m_pInitialData.get();
    if (HasTrunk(m_pInitialData, ETrunkItemType::Hammer) && targetRecord &&
        (targetRecord->m_iCanUseTrunkItemType & (1 << static_cast<int>(ETrunkItemType::HeavyArmor))) != 0)
      d *= 1.5f;
    // e. Charging into each other hits harder.
    const float g = ChargeSpeedSquared(MovingBodyVelocity(*target), MovingBodyVelocity(*owner));
    d = ChargeSpeedDamage(d, g, HasTrunk(m_pInitialData, ETrunkItemType::Spear));
    // f. No running for a while after landing a blow.
    owner->m_pRunForbidClock.Restart();
    // g. A raised shield facing the blade takes it.
    if (HoldsBlock(*target)) {
      if (Item* shield = ActiveShieldOf(*target);
          shield && eng::Dot(target->ForwardCache(), owner->ForwardCache()) < 0.f) {
        OnBlockedByShield(*shield);
        return;
      }
    }
    // h. The hit and its effect.
    const HitSource source("MeleeWeapon");
    const bool headHit = target->BeHit(*owner, d, layer, EGrade::None);
    target->BeHitEffect(this, owner->IsLocalPlayer(), hit.point, target->LocalPosCache() - owner->LocalPosCache(),
                        headHit);
    // i. The kind's extra effect.
    HitAdditionalAffect(*target, d);
    // j. A kill pushes the struck bone back along the blade's path.
    if (target->IsDie() && target->m_bIsVisable) {
      const float f = GameUtil::RagdollHitForce(layer, d);
      const float length = eng::Magnitude(step);
      const eng::Vector3 u = length > 1e-5f ? step / length : eng::vec3::zero;
      // The step runs from the present position to the last, so the minus sign pushes the bone the
      // way the blade was moving.
      target->RagdollMuscleAddForce(eng::Handle<eng::GameObject>(struck), -u * f, hit.point, 0.05f);
    }
    // k. Wear.
    EndureHandle();
    return;
  }

  if ((m & StaticInfo::VehicleLayerMask) != 0) {
    eng::GameObject* root = hit.root();
    IVehicle* vehicle = root ? root->GetComponent<IVehicle>() : nullptr;
    if (!vehicle) return;
    // Vehicles take a fifth of the attack value, without the rates and charge bonus characters
    // get: 50 becomes 10. Any vehicle hit ends the swing.
    vehicle->BeHit(Attack() * 0.2f);
    EndCharge(owner);
    EndureHandle();
    return;
  }

  if ((m & StaticInfo::PropLayerMask) != 0) {
    eng::GameObject* root = hit.root();
    if (!root || !owner) return;
    if (Build* build = root->GetComponent<Build>()) {
      build->BeHit(*owner, Attack());
      EndCharge(owner);
      EndureHandle();
      PlayImpactEffect(hit, 3);
      return;
    }
    // A prop is the attackable unit on the root (buildings are handled above).
    auto* unit = root->GetComponent<Unit>();
    // IAttackable is reached by a cast from the unit; a unit without that interface is ignored and
    // the swing continues.
    auto* prop = dynamic_cast<IAttackable*>(unit);
    if (!prop) return;
    prop->BeHit(*owner, Attack());
    EndCharge(owner);
    EndureHandle();
    if (unit->gameObject().tag() == "HitAddBackPack") PlayImpactEffect(hit, 3);
  }
}

void MeleeWeapon::OnBlockedByShield(Item& shield) {
  Role* owner = Owner();
  if (!owner) return;
  owner->m_pRunForbidClock.Restart();
  // The block animation starts at the complement of layer 2's progress: a swing 0.3 through enters
  // it at 0.7.
  if (owner->m_bIsVisable)
    if (eng::Animator* animator = owner->m_pAnimator.Get())
      animator->Play(StaticInfo::BeBlock, 2, 1.f - animator->GetCurrentAnimatorStateInfo(2).normalizedTime);
  owner->m_bStartFocusIK = false;
  // OwnerSweeps reads this clock, and the End state below stops the sweep under way.
  owner->m_pBeBlockClock.StartFor(1.5f);
  owner->m_eChargeState = EChargeState::End;
  // The extra cost applies only when the holder is actively blocking; striking a lowered shield
  // costs no stamina here.
  if (const Role* holder = shield.Owner(); holder && HoldsBlock(*holder) && owner->m_pCurrentData)
    owner->m_pCurrentData->m_fStamina -= 8.f;
  // Axes wear shields 4.5 times as fast: an attack of 20 counts as 90.
  const float damage = HasTrunk(m_pInitialData, ETrunkItemType::Axe) ? Attack() * 4.5f : Attack();
  if (s_hooks.blockShield) s_hooks.blockShield(shield, damage, owner);
  else if (auto* worn = dynamic_cast<Shield*>(&shield)) worn->Block(damage, owner);
  SetTrail(false);
  EndureHandle();
}

// ---- Impact effects -----------------------------------------------------------------------------

void MeleeWeapon::PlayImpactEffect(const eng::RaycastHit& hit, std::int32_t /*kind*/) {
  const Role* owner = Owner();
  IMatch* match = IMatch::Instance();
  // The effect is only visual, so it is skipped when the owner is not visible.
  if (!owner || !owner->m_bIsVisable || !match) return;
  UnitPool<PoolUnitBase>* pool = match->PoolOf("Impact/Concrete");
  PoolUnitBase* effect = pool ? pool->Get(3.f) : nullptr;
  if (!effect) return;
  // Turns the effect's forward axis along the surface normal, so it faces out of the struck
  // surface.
  effect->transform().SetPositionAndRotation(hit.point, eng::FromToRotation(eng::vec3::forward, hit.normal));
  // Debris only.
  if (s_hooks.playImpactEffect) s_hooks.playImpactEffect(*effect, 2);
  else if (auto* impact = dynamic_cast<ImpactEffect*>(effect)) impact->Play(2);
}

// ---- Attack directions --------------------------------------------------------------------------

DirectionInput MeleeWeapon::DirectionInputOf() const {
  DirectionInput in;
  const Role* owner = Owner();
  if (!owner) return in;
  eng::Component* drivable = owner->m_pDrivable.Get();
  // The animal test comes first; whatever else the owner drives counts as Other and gives no turn
  // value.
  if (const auto* mount = dynamic_cast<const AnimalDrivable*>(drivable)) {
    in.mount = MountKind::Animal;
    in.mountX = mount->m_fMovementX;
  } else if (drivable) {
    in.mount = MountKind::Other;
  }
  in.mx = owner->m_fMovementX;
  in.mz = owner->m_fMovementZ;
  in.current = owner->m_iAttackDirectionAnimator;
  in.allowed = m_pInitialData ? m_pInitialData->m_iAllowedAttackDirection : 0;
  in.attackCount = m_iAttackCount;
  return in;
}

void MeleeWeapon::ApplyDirection(const DirectionChoice& choice) {
  Role* owner = Owner();
  if (!owner) return;
  // None changes nothing. Keep sends the current direction to the animator again and leaves the
  // aim type alone, while Set and FourOrFive also replace the aim type.
  switch (choice.kind) {
    case DirectionChoice::Kind::None: return;
    case DirectionChoice::Kind::Keep: owner->SetAttackDirectionAnimator(owner->m_iAttackDirectionAnimator); return;
    case DirectionChoice::Kind::Set:
      m_eCurrentAimType = choice.aim;
      owner->SetAttackDirectionAnimator(choice.direction);
      return;
    case DirectionChoice::Kind::FourOrFive:
      m_eCurrentAimType = EAimType::None;
      // The upper bound is exclusive, so the draw is 4 or 5.
      owner->SetAttackDirectionAnimator(eng::GetEngine().random().Range(4, 6));
      return;
  }
}

// Expects a unit vector or zero. (0.7, 0, 0.7) gives 3 and (-0.7, 0, 0.7) gives 2. A resting stick
// has z = 0, which is not above 0, and gives 5.
std::int32_t StickDirection(const eng::Vector3& v) {
  const float x = v.x, z = v.z;
  if (x < -0.9f) return 0;
  if (x <= -0.4f) return z > 0.f ? 2 : 6;
  if (x < 0.4f) return z > 0.f ? 4 : 5;
  if (x < 0.9f) return z > 0.f ? 3 : 7;
  return 1;
}

// Picks the direction by skill group and controller. Mounted local players get theirs set at once.
// Otherwise groups up to 7 take it from the stick or the AI, and higher groups repeat
// m_iPreAttackDirection.
void MeleeWeapon::ChooseAttackDirection() {
  Role* owner = Owner();
  if (!owner) return;
  const std::int32_t group = static_cast<std::int32_t>(owner->m_eSkillGroup);
  std::int32_t b = owner->m_iPreAttackDirection;
  if (owner->IsLocalPlayer()) {
    const DirectionInput in = DirectionInputOf();
    if (in.mount == MountKind::Animal) {
      if (group >= 32) {
        owner->SetAttackDirectionAnimator(0);
      } else if (std::fabs(in.mountX) < 0.001f && (in.current == 4 || in.current == 5)) {
        // Riding straight keeps the current side, so the swing does not flip to 5 each time the
        // turn value rests at zero.
        owner->SetAttackDirectionAnimator(in.current);
      } else {
        owner->SetAttackDirectionAnimator(in.mountX > 0.f ? 4 : 5);
      }
      return;
    }
    if (in.mount == MountKind::Other) {
      owner->SetAttackDirectionAnimator(eng::GetEngine().random().Range(4, 6));
      return;
    }
    if (group <= 7) {
      const eng::Vector3 input(in.mx, 0.f, in.mz);
      const float length = eng::Magnitude(input);
      // A resting stick would mean a division by zero, so it becomes the zero vector.
      m_vAttackInputDir = length > 1e-5f ? input / length : eng::vec3::zero;
      b = StickDirection(m_vAttackInputDir);
    }
  } else if (group <= 7) {
    // An AI request serves one swing and is then reset to -1. Without one, the attack count walks
    // through the directions: with 3 of them, count 7 gives 1. The count of directions is at least
    // 1, which keeps the remainder defined.
    b = owner->m_iAIAttackDirection;
    if (b == -1) {
      const std::int32_t count = m_pInitialData && m_pInitialData->m_iDirectionCount > 0 ? m_pInitialData->m_iDirectionCount : 1;
      b = m_iAttackCount % count;
    } else {
      owner->m_iAIAttackDirection = -1;
    }
  }
  // A direction is taken over only if the weapon has an attack for it; otherwise the previous one
  // is used again.
  if (FindComplexParam(b)) owner->m_iPreAttackDirection = b;
  owner->SetAttackDirectionAnimator(owner->m_iPreAttackDirection);
}

// ---- The kinds' direction rules ------------------------------------------------------------------

namespace {

using K = DirectionChoice::Kind;

bool Has(std::int32_t allowed, EAttackDirection flag) { return (allowed & static_cast<std::int32_t>(flag)) != 0; }

DirectionChoice Set(std::int32_t direction, EAimType aim = EAimType::None) { return {K::Set, direction, aim}; }
// The 0 is not read: for Keep, ApplyDirection uses the owner's current direction.
DirectionChoice Keep() { return {K::Keep, 0, EAimType::None}; }

// 4 or 5 by the sign of the value, or the current one kept while it is 4 or 5 and the value is
// (almost) zero.
DirectionChoice FourOrFiveBy(float value, float keepBelow, std::int32_t current) {
  if (std::fabs(value) < keepBelow && (current == 4 || current == 5)) return Keep();
  return Set(value > 0.f ? 4 : 5);
}

// The sideways swing: 0 right, 1 left, the current one kept while the stick is (almost) still.
DirectionChoice Sideways(const DirectionInput& in, std::int32_t keepBelowOrAt) {
  // The limit is a direction number: with 1, a current 0 or 1 is kept while the stick rests, but a
  // current 2 becomes 1.
  if (std::fabs(in.mx) < 0.001f && in.current <= keepBelowOrAt) return Keep();
  return Set(in.mx > 0.f ? 0 : 1);
}

// Mounted like a sword: by the mount's turn on an animal, drawn on anything else.
DirectionChoice SwordMounted(const DirectionInput& in) {
  if (in.mount == MountKind::Animal) return FourOrFiveBy(in.mountX, 0.001f, in.current);
  return {K::FourOrFive, 0, EAimType::None};
}

// Where thrusts are allowed, two swings in three are thrusts: counts 1, 2, 4 and 5 are, 0, 3 and 6
// are not.
bool ThrustTurn(const DirectionInput& in) {
  return Has(in.allowed, EAttackDirection::Thrust) && in.attackCount % 3 != 0;
}

}  // namespace

DirectionChoice SlashDirection(const DirectionInput& in) { return Set(in.mx > 0.f ? 0 : 1); }

// The sideways swing needs the stick to lean more to the side than forward or back; a tie or a
// resting stick goes on to the upright attacks. If Up is allowed, thrusts (2) mix with 6. If not,
// 0 is used where Horizontal is allowed, and the thrust is the last resort even without its flag.
DirectionChoice SwordDirection(const DirectionInput& in) {
  if (in.mount != MountKind::OnFoot) return SwordMounted(in);
  const bool h = Has(in.allowed, EAttackDirection::Horizontal);
  if (std::fabs(in.mx) > std::fabs(in.mz) && h) return Sideways(in, 1);
  if (Has(in.allowed, EAttackDirection::Up)) return ThrustTurn(in) ? Set(2, EAimType::Item) : Set(6);
  return h ? Set(0) : Set(2, EAimType::Item);
}

// Does not read the allowed mask. Forward gives 2 on two swings in three and 3 on the third; back
// or a resting stick gives 6.
DirectionChoice KatanaDirection(const DirectionInput& in) {
  if (in.mount != MountKind::OnFoot) return SwordMounted(in);
  if (std::fabs(in.mx) > std::fabs(in.mz)) return Sideways(in, 1);
  if (in.mz > 0.f) return Set(in.attackCount % 3 != 0 ? 2 : 3);
  return Set(6);
}

DirectionChoice SpearDirection(const DirectionInput& in) {
  const bool h = Has(in.allowed, EAttackDirection::Horizontal);
  // A spear that may not strike from above always thrusts; one that may thrusts only on its thrust
  // turns.
  const bool thrust = !Has(in.allowed, EAttackDirection::Up) || ThrustTurn(in);
  if (in.mount == MountKind::Animal) {
    // On an animal a turn to either side gives 1; the sign is not used.
    if (std::fabs(in.mountX) > 0.01f && h) return Set(1);
    return thrust ? Set(7, EAimType::Item) : Set(6);
  }
  if (in.mount == MountKind::Other) return {};
  if (std::fabs(in.mx) > std::fabs(in.mz) && h) return Sideways(in, 1);
  return thrust ? Set(2, EAimType::Item) : Set(6);
}

// Reads neither mount nor allowed mask. The stronger stick axis decides, a tie going to forward
// and back: right or forward gives 4, left or back 5.
DirectionChoice CudgelDirection(const DirectionInput& in) {
  if (std::fabs(in.mx) > std::fabs(in.mz)) return FourOrFiveBy(in.mx, 0.001f, in.current);
  return FourOrFiveBy(in.mz, 0.001f, in.current);
}

// ---- Content ------------------------------------------------------------------------------------

void MeleeWeapon::Reflect(eng::FieldTable& t) {
  Item::Reflect(t);
  // AddMeleeTemplateParts writes this name and the next into item templates, so the strings must
  // change together with it.
  t.Add("m_pWeaponTrail", &MeleeWeapon::m_pWeaponTrail);
  t.Add("m_pAnimatorOverrideController", &MeleeWeapon::m_pAnimatorOverrideController);
  t.Add("m_iPenetrateCount", &MeleeWeapon::m_iPenetrateCount);
}

}  // namespace hw
