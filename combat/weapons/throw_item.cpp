// The thrown blade: its throw, its flight, its impact table and its sticking.
#include "combat/weapons/throw_item.h"

#include <algorithm>

#include "characters/character_trace.h"
#include "characters/hit_road.h"
#include "characters/role.h"
#include "characters/world_objects.h"
#include "combat/items/shield.h"
#include "combat/projectiles/projectile.h"
#include "combat/projectiles/projectile_pools.h"
#include "combat/weapons/grenade.h"
#include "data/character_initial.h"
#include "data/item_initial.h"
#include "data/stack_item.h"
#include "data/static_info.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "foundation/game_manager.h"

namespace hw {

// The thrower is read from m_pPreOwner, as in the impact code, rather than from Owner(). A missing
// record or thrower adds 0. Example: a record of 40 and a thrower of 10 give 50.
float ThrownAttack(const Item& item) {
  const float base = item.m_pInitialData ? item.m_pInitialData->m_fAttack : 0.f;
  const Role* thrower = item.m_pPreOwner.Get();
  return base + (thrower && thrower->m_pCurrentData ? thrower->m_pCurrentData->m_fAttack : 0.f);
}

ThrowItem::ThrowItem() = default;

void ThrowItem::OnNewGameObject() {
  Item::OnNewGameObject();
  // The flag copies the renderer's real state, because SetTrail trusts it and skips the call when
  // nothing would change.
  const eng::TrailRenderer* trail = m_pTrailRenderer.Get();
  m_bTrailEnabled = trail && trail->enabled();
}

void ThrowItem::SetTrail(bool on) {
  if (m_bTrailEnabled == on) return;
  m_bTrailEnabled = on;
  if (eng::TrailRenderer* trail = m_pTrailRenderer.Get()) trail->SetEnabled(on);
}

void ThrownChargeStart(Item& item) {
  if (Role* owner = item.Owner()) owner->SetAttackDirectionAnimator(5);
  // The qualified call matters: ThrowItem::OnChargeStart forwards to this function, so a virtual
  // call would come back here without end. The reset below is written the same way for the same
  // reason.
  item.Item::OnChargeStart();
}

void ThrownResetCurrentData(Item& item) {
  item.Item::ResetCurrentData();
  // Written after the reset, so the magazine of one is the value that stays.
  item.m_pCurrentData->m_iMagAmmo = kThrownMagazine;
  if (item.m_pInitialData) item.m_eAmmoPenetrationGrade = item.m_pInitialData->m_eGrade;
}

void ThrowItem::OnChargeStart() { ThrownChargeStart(*this); }
void ThrowItem::ResetCurrentData() { ThrownResetCurrentData(*this); }

// ---- The throw -----------------------------------------------------------------------------------

void ThrowItem::OnDamage() {
  Role* owner = Owner();
  if (!owner) return;
  Item::OnDamage();
  m_bHitsEnded = false;
  // Thrown at time 100, the blade is due for collection from 108 on, whether it is still flying or
  // lies on the ground.
  m_fCollectTime = GameManager::m_fTime + kCollectSeconds;
  ProjectilePools::DamageUnit(*this, true);
  m_bThrown = true;
  m_pFrequencyClock.Restart();
  // Read before InViewBeThrow, so the refill does not depend on what that call does to the stack
  // link. -1 stands for no slot.
  const std::int32_t slot = m_pStackItem ? m_pStackItem->m_iIndex : -1;

  const eng::Vector3 forward = owner->ForwardCache();
  // The flight has its own position, starting 0.3 ahead of the hand along the thrower's forward.
  m_vFlightPosition = transform().position() + forward * 0.3f;
  const eng::Vector3 to = owner->m_vLookAtPos - m_vFlightPosition;
  const float length = eng::Magnitude(to);
  // A look-at point on the start gives no direction; the thrower's forward stands in for it.
  m_vDirection = length > 1e-5f ? to / length : forward;
  if (owner->IsLocalPlayer())
    if (const eng::GameObject* headAim = owner->m_pHeadAim.Get()) {
      const eng::Vector3 h = headAim->transform().forward();
      // Weighs the look-at direction against the head's. At a dot of 0.6 or more, about 53 degrees
      // or less between head and body, g is 1 and the blade goes to the look-at point; at 0.1 it
      // is 0.5, halfway; at -0.4 or below the head alone decides.
      const float g = std::clamp(eng::Dot(h, forward) + 0.4f, 0.f, 1.f);
      const eng::Vector3 blended = h + (m_vDirection - h) * g;
      // Opposite directions can blend to almost nothing, which can't be normalized; the look-at
      // direction is then kept.
      if (eng::Magnitude(blended) > 1e-5f) m_vDirection = eng::Normalized(blended);
    }

  InViewBeThrow(eng::vec3::zero, 1);
  // The flight is its own: the body does not fall, and its collider would meet its own cast.
  SetIsKinematicRigidbody(true);
  SetEnabledCollider(false);
  Optimize(true);
  // A dead thrower gets no refill, and neither does a throw that came from no slot.
  if (!owner->IsDie() && slot >= 0) owner->m_pReloadSlotActionClock.Arm(kRefillSeconds, 1, slot);
  if (owner->IsLocalPlayer()) {
    SetTrail(true);
    owner->RefreshHudInfo();
  }
}

// ---- The flight ----------------------------------------------------------------------------------

void ThrowItem::OnUpdate() {
  if (!m_bThrown) {
    // A blade dropped by a dying holder waits for its collection as any item does.
    Item::OnUpdate();
    return;
  }
  const float now = GameManager::m_fTime;
  if (now < m_fCollectTime && !m_bHitsEnded) {
    // The start of this frame's segment. Testing the whole segment, not just its end, keeps a fast
    // blade from skipping a thin wall between two frames.
    const eng::Vector3 old = m_vFlightPosition;
    const float dt = GameManager::m_fDeltaTime;
    m_vFlightPosition += m_vDirection * (dt * m_pCurrentData->m_fBoltFlySpeed);
    // The direction is not normalized again, so the drop builds up. With speed 20, a step of 0.1 s
    // and m_fSpeedY 1, a level blade moves 2 ahead, its y becomes -0.1, and the next step goes 2
    // ahead and 0.2 down.
    m_vDirection.y -= dt * m_fSpeedY;
    transform().SetPositionAndRotation(m_vFlightPosition, eng::FromToRotation(StaticInfo::m_vForward, m_vDirection));
    if (eng::Physics::Linecast(old, m_vFlightPosition, m_vRaycastHit, Projectile::m_iCommonLayer)) OnImpact();
    // The impact may have collected the blade, and going on could collect it a second time.
    if (!m_bActiveGo || !m_bThrown) return;
  }
  // A blade stuck into something has a parent and is left out of the timed collection.
  if (now >= m_fCollectTime && !transform().parent()) {
    Collect();
    return;
  }
  if (m_vFlightPosition.y < kLostHeight) Collect();
}

// Leaves m_bThrown set, so a blade on the ground still runs through OnUpdate to its collect time.
// Calling it again changes nothing in the flags or the trail.
void ThrowItem::EndFlight() {
  m_bHitsEnded = true;
  SetTrail(false);
  ProjectilePools::DamageUnit(*this, false);
}

void ThrowItem::Stick() { SinkBehind(transform(), m_vRaycastHit.point); }

// Sinks the blade first and attaches it after, keeping its world pose, so it stays where it struck
// and then moves with the node.
void ThrowItem::StickInto(eng::Transform& node) {
  Stick();
  transform().SetParent(&node, true);
  SetEnabledCollider(false);
  SetEnabled(false);
}

// ---- The impact ----------------------------------------------------------------------------------

void ThrowItem::OnImpact() {
  eng::Collider* collider = m_vRaycastHit.collider();
  if (!collider) return;
  eng::GameObject& hit = collider->gameObject();
  const std::int32_t layer = hit.layer();
  // The tests below run in order and the first matching mask decides. Returning without EndFlight
  // means the blade flies on.
  const std::int32_t mask = eng::Layers::Bit(layer);
  const Role* thrower = m_pPreOwner.Get();
  if (mask & StaticInfo::BulletBlockLayerMask) {
    const IBulletBlock* block = hit.GetComponent<IBulletBlock>();
    // A block of the thrower's own team is flown through.
    if (block && thrower && block->Team() == thrower->m_eTeam) return;
    EndFlight();
    Collect();
  } else if (mask & StaticInfo::ItemLayerMask) {
    HitItem(*collider);
  } else if (mask & Projectile::m_iCharacterLayer) {
    HitCharacter(*collider, layer);
  } else if (mask & StaticInfo::VehicleLayerMask) {
    IVehicle* vehicle = collider->transform().root().gameObject().GetComponent<IVehicle>();
    if (!vehicle) return;
    // With an attack of 50 a vehicle takes 10.
    vehicle->BeHit(Attack() * kVehicleShare);
    EndFlight();
    Collect();
  } else if (mask & StaticInfo::GroundLayerMask) {
    Stick();
    EndFlight();
    // It lies where it fell until its collect time, and can be looked at and taken.
    SetEnabledCollider(true);
  }
}

void ThrowItem::HitItem(eng::Collider& collider) {
  Item* struck = collider.gameObject().GetComponentInParent<Item>();
  // Finding the blade itself is no hit.
  if (!struck || struck == this) return;
  if (auto* shield = dynamic_cast<Shield*>(struck)) {
    const Role* holder = shield->Owner();
    Role* thrower = m_pPreOwner.Get();
    // A shield nobody holds, or one held by the thrower's team, is flown through.
    if (!holder || (thrower && holder->m_eTeam == thrower->m_eTeam)) return;
    EndFlight();
    const bool axe = m_pInitialData && (m_pInitialData->m_iTrunkItemType & (1 << static_cast<int>(ETrunkItemType::Axe))) != 0;
    // With an attack of 50, an axe puts 225 on the shield and any other blade 50.
    shield->Block(axe ? Attack() * kAxeShieldFactor : Attack(), thrower);
    shield->m_pArrowList.emplace_back(this);
  } else {
    EndFlight();
  }
  StickInto(struck->transform());
}

void ThrowItem::HitCharacter(eng::Collider& collider, std::int32_t layer) {
  Character* target = collider.transform().root().gameObject().GetComponent<Character>();
  // A target whose invincible clock is still running is flown through, as is the thrower; a throw
  // without a known thrower hurts no character.
  Role* thrower = m_pPreOwner.Get();
  // No team test: a blade hurts the thrower's mates as it hurts rivals.
  if (!target || !thrower || target == thrower || !target->m_pInvincibleClock.IsUp()) return;
  // Taken before the blade is moved and attached; the flight step turned it along its path, so
  // this is the direction of the blow.
  const eng::Vector3 f = transform().forward();
  EndFlight();
  HitRequest request;
  request.attacker = thrower;
  request.target = target;
  // With an attack of 50 a character takes 75.
  request.damage = Attack() * kCharacterFactor;
  request.layer = layer;
  request.grade = EGrade::None;
  request.item = this;
  request.point = m_vRaycastHit.point;
  request.direction = f;
  request.skipInvincible = false;
  request.struckNode = &collider.gameObject();
  request.ragdollPush = true;
  {
    const HitSource source("ThrowItem", m_iId);
    ApplyHit(request);
  }
  // Attached to the struck collider, not the root, so the blade follows the part it hit.
  StickInto(collider.transform());
  target->m_pArrowList.emplace_back(this);
}

// ---- Pooled life ---------------------------------------------------------------------------------

void ThrowItem::BePickUp(Role& role, StackItem& slot, bool keepInOwnerlessSet) {
  // Ends the throw before the item's own pickup, so a blade taken from the ground no longer counts
  // as a damaging unit in the new hand.
  if (m_bThrown) {
    m_bThrown = false;
    EndFlight();
  }
  Item::BePickUp(role, slot, keepInOwnerlessSet);
}

void ThrowItem::OnPush() {
  // The item's return, which takes it out of the ownerless set, then back to what a fresh one is.
  Item::OnPush();
  ProjectilePools::DamageUnit(*this, false);
  // Undoes the SetEnabled(false) of StickInto; without it a reused blade would not run its flight
  // step.
  SetEnabled(true);
  SetTrail(false);
  if (transform().parent()) transform().SetParent(nullptr, true);
  m_bThrown = false;
  m_bHitsEnded = true;
}

void RegisterThrowWeapons() {
  auto& r = eng::ComponentRegistry::Instance();
  r.Register<ThrowItem>("ThrowItem");
  r.Register<Grenade>("Grenade");
}

std::string_view ThrowClassOf(const ItemInitial& record) {
  // Tested first, so a grenade whose record also carries the Throw bit still gets its own class.
  if (record.m_eAssetItemType == EItemType::Grenade) return "Grenade";
  if ((record.m_iRootItemType & (1 << static_cast<int>(ERootItemType::Throw))) != 0) return "ThrowItem";
  return {};
}

void ThrowItem::Reflect(eng::FieldTable& t) {
  Item::Reflect(t);
  t.Add("m_pTrailRenderer", &ThrowItem::m_pTrailRenderer);
  t.Add("m_fSpeed", &ThrowItem::m_fSpeed);
  t.Add("m_fSpeedY", &ThrowItem::m_fSpeedY);
  t.Add("m_iCastLayerMask", &ThrowItem::m_iCastLayerMask);
  t.Add("m_fRotateSpeed", &ThrowItem::m_fRotateSpeed);
}

}  // namespace hw
