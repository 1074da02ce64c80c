// The projectile's shot, flight step, impact tests and effects, and the bullets' trails.
#include "combat/projectiles/projectile.h"


#include <algorithm>
#include <cmath>

#include "characters/character.h"
#include "characters/character_services.h"
#include "characters/character_trace.h"
#include "characters/hit_road.h"
#include "characters/role.h"
#include "characters/world_objects.h"
#include "combat/items/build.h"
#include "combat/items/shield.h"
#include "combat/items/item.h"
#include "combat/projectiles/impact_effect.h"
#include "combat/projectiles/projectile_pools.h"
#include "data/character_initial.h"
#include "data/static_info.h"
#include "engine/assets/asset_field.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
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
namespace {

constexpr float kFlyAudioDelay = 0.1f;
// Measured from the camera's forward to either side, so the visible cone is 120 degrees wide.
constexpr float kViewHalfAngle = 60.f;          // degrees
// The limits here are squared so that no root is needed: 2500 is 50 units, 1000 about 31.6 and 500
// about 22.4.
constexpr float kEffectSqrDistance = 2500.f;    // beyond it only the local player's shots show
constexpr float kDetailSqrDistance = 500.f;     // debris and hole within it
constexpr float kDebrisSqrDistance = 1000.f;    // debris within it

}  // namespace

// The first eight ids fit without allocating, and clear() keeps the room for later shots.
Projectile::Projectile() { m_pHitIdSet.reserve(8); }

// Has to run once the StaticInfo masks are final and before the first flight step: while
// m_iCharacterLayer is still 0, OnImpact's character test matches nothing.
void Projectile::InitStaticLayers() {
  m_iCommonLayer = StaticInfo::GroundCharacterItemVehicleObstaclePropBulletBlockLayerMask;
  m_iIgnoreGroundCommonLayer = StaticInfo::CharacterItemVehicleObstaclePropBulletBlockLayerMask;
  m_iCharacterLayer = StaticInfo::CharacterLayerMask;
}

void Projectile::OnNewGameObject() {
  eng::AudioSource* source = m_pAudioSource.Get();
  // Without clips there is no valid index to draw, so the source keeps whatever clip it has.
  if (!source || m_pAudioClipArray.empty()) return;
  const int i = eng::GetEngine().random().Range(0, static_cast<int>(m_pAudioClipArray.size()));
  source->SetClip(m_pAudioClipArray[static_cast<std::size_t>(i)]);
}

// Sets the flight state but leaves the transform and the collect time alone. A kind with its own
// speed must write it after this call, as both branches below overwrite m_fSpeed.
void Projectile::Shot(Role& shooter, const eng::Vector3& start, const eng::Vector3& direction) {
  m_pShooter = &shooter;
  // Each shot is a unit of its own for the trace, numbered apart from characters and items.
  m_iId = ++s_lastShotId;
  Item* item = shooter.m_pAcitveItem.Get();
  m_pShotItem = item;
  m_vFlightPosition = start;
  m_vDirection = direction;
  if (item) {
    m_fSpeed = item->m_pCurrentData ? item->m_pCurrentData->m_fBoltFlySpeed : 0.f;
    m_fAttack = item->Attack();
    // Missing data gives 0, which acts like 1 at a character: the first one hurt ends the flight.
    m_iPenetrate = item->m_pInitialData ? item->m_pInitialData->m_byPenetrate : 0;
  } else {
    // Neutral values: a shot without a weapon carries nothing of the projectile's last use.
    m_fSpeed = 0.f;
    m_fAttack = 0.f;
    m_iPenetrate = 1;
  }
  // HitCharacter reads the list only while the penetration is above 1, so ids left from an earlier
  // use do no harm to other shots.
  if (m_iPenetrate > 1) m_pHitIdSet.clear();
}

// Expiry is tested before the move, so a projectile whose time is up returns to the pool without a
// last cast or impact.
void Projectile::OnUpdate() {
  if (GameManager::m_fTime >= m_fCollectTime) {
    Collect();
    return;
  }
  // The cast runs from the old position to the new one, so a fast shot cannot jump a thin
  // collider: at speed 100 and a 0.02 s frame the step is 2 units.
  const eng::Vector3 old = m_vFlightPosition;
  const float dt = GameManager::m_fDeltaTime;
  m_vFlightPosition += m_vDirection * (dt * m_fSpeed);
  // The drop bends the next frames' steps, not this one's.
  m_vDirection.y -= dt * m_fSpeedY;
  // Only the position follows the flight. The rotation stays as the firer set it, so
  // transform().forward() does not bend with the drop.
  transform().SetPosition(m_vFlightPosition);
  if (eng::Physics::Linecast(old, m_vFlightPosition, m_vRaycastHit, m_iCommonLayer)) OnImpact();
}

// Picks the one handler for the struck layer. A layer that matches no branch leaves `ends` false
// and the projectile flies on.
void Projectile::OnImpact() {
  eng::Collider* collider = m_vRaycastHit.collider();
  if (!collider) return;
  eng::GameObject& hit = collider->gameObject();
  const std::int32_t layer = hit.layer();
  const std::int32_t mask = eng::Layers::Bit(layer);
  bool ends = false;
  if (mask & StaticInfo::BulletBlockLayerMask)
    ends = HitBulletBlock(hit);
  else if (mask & StaticInfo::ItemLayerMask)
    ends = HitShield(*collider);
  else if (mask & m_iCharacterLayer)
    ends = HitCharacter(*collider, layer);
  else if (mask & StaticInfo::GroundLayerMask) {
    PlayImpactEffect(kImpactSurface);
    // Compares what is left of the penetration, not what the shot began with: a shot of 30 passes
    // the ground, but after going through one character it has 29 and ends there.
    ends = m_iPenetrate < kGroundPassPenetration;
  } else if (mask & StaticInfo::VehicleLayerMask) {
    HitVehicle(collider->transform().root().gameObject());
    ends = true;
  } else if (mask & StaticInfo::PropLayerMask) {
    HitProp(collider->transform().root().gameObject());
    ends = true;
  }
  if (ends) End();
}

// Without a block component or a living shooter the answer is false, and HitBulletBlock then ends
// the projectile.
bool Projectile::IsFriendlyBlock(const eng::GameObject& hit) const {
  const IBulletBlock* block = hit.GetComponent<IBulletBlock>();
  const Role* shooter = m_pShooter.Get();
  return block && shooter && block->Team() == shooter->m_eTeam;
}

void Projectile::DamageBuildOrProp(eng::GameObject& root, float damage) {
  Role* shooter = m_pShooter.Get();
  Unit* unit = root.GetComponent<Unit>();
  if (!unit || !shooter) return;
  // Build is tested first, so a unit that is also an IAttackable is hit once, as a building.
  if (auto* build = dynamic_cast<Build*>(unit))
    build->BeHit(*shooter, damage);
  else if (auto* prop = dynamic_cast<IAttackable*>(unit))
    prop->BeHit(*shooter, damage);
}

bool Projectile::InImpactView(const eng::Vector3& position, float& sqrDistance) {
  const eng::Vector3 v = position - CameraView::Position();
  const eng::Vector3& cameraForward = CameraView::Forward();
  // Written before any return, because PlayImpactEffect goes on to use it for the distance limits.
  sqrDistance = eng::Dot(v, v);
  const float lengths = eng::Magnitude(v) * eng::Magnitude(cameraForward);
  // A point at the camera itself has no direction; returning here also avoids dividing by zero.
  if (lengths < 1e-15f) return true;
  // Rounding can push the quotient just past 1, where acos gives NaN; the comparison below would
  // then fail and hide an effect straight ahead.
  const float cosine = std::clamp(eng::Dot(v, cameraForward) / lengths, -1.f, 1.f);
  // The factor turns radians into degrees: a cosine of 0.6 is about 53 degrees and is seen, 0.4 is
  // about 66 and is not.
  return std::acos(cosine) * 57.29578f < kViewHalfAngle;
}

bool Projectile::HitBulletBlock(eng::GameObject& hit) {
  if (IsFriendlyBlock(hit)) return false;
  PlayImpactEffect(kImpactSurface);
  return true;
}

bool Projectile::HitShield(eng::Collider& collider) {
  const ShieldHooks& shields = ProjectilePools::s_shields;
  // An installed ownerOf hook replaces the component search, so `worn` stays null and only the
  // block hook can take the hit.
  Shield* worn = shields.ownerOf ? nullptr : collider.gameObject().GetComponentInParent<Shield>();
  const Character* owner = shields.ownerOf ? shields.ownerOf(collider) : worn ? worn->Owner() : nullptr;
  Role* shooter = m_pShooter.Get();
  // If the shooter is gone, an owned shield still stops the projectile, but neither block call
  // below is made.
  if (!owner || (shooter && owner->m_eTeam == shooter->m_eTeam)) return false;
  if (shooter && shields.block) shields.block(collider, m_fAttack, *shooter);
  else if (shooter && worn) worn->Block(m_fAttack, shooter);
  PlayImpactEffect(kImpactShield);
  return true;
}

bool Projectile::HitCharacter(eng::Collider& collider, std::int32_t layer) {
  // No team test: a projectile hurts its shooter's mates as much as its rivals.
  Character* target = HittableCharacter(collider);
  if (!target) return false;
  // With a penetration of 3, the first target leaves 2, the second leaves 1, and the third is hurt
  // and ends the flight.
  if (m_iPenetrate > 1) {
    // A character already on the list costs neither damage nor penetration.
    if (std::find(m_pHitIdSet.begin(), m_pHitIdSet.end(), target->m_iId) != m_pHitIdSet.end()) return false;
    m_pHitIdSet.push_back(target->m_iId);
  }
  const eng::Vector3 forward = transform().forward();
  LandHit(*target, collider, layer, m_fAttack);
  if (m_iPenetrate >= 2) {
    const float radius = target->m_pInitialData ? target->m_pInitialData->m_fRadius : 0.f;
    // Restarts the flight past the body: with a radius of 0.5 the next segment begins 1 unit
    // beyond the hit point. Without initial data the radius is 0, and only the id list prevents a
    // second hit.
    m_vFlightPosition = m_vRaycastHit.point + forward * (2.f * radius);
    transform().SetPosition(m_vFlightPosition);
    --m_iPenetrate;
    return false;
  }
  return true;
}

Character* Projectile::HittableCharacter(eng::Collider& collider) const {
  Character* target = collider.transform().root().gameObject().GetComponent<Character>();
  const Role* shooter = m_pShooter.Get();
  // Ids are compared, not pointers; with the shooter gone nobody is exempt.
  if (!target || (shooter && target->m_iId == shooter->m_iId)) return nullptr;
  return target->m_pInvincibleClock.IsUp() ? target : nullptr;
}

void Projectile::LandHit(Character& target, eng::Collider& collider, std::int32_t layer, float damage) {
  HitRequest hit;
  hit.attacker = m_pShooter.Get();
  hit.target = &target;
  hit.damage = damage;
  hit.layer = layer;
  hit.grade = EGrade::None;
  hit.item = m_pShotItem.Get();
  hit.point = m_vRaycastHit.point;
  hit.direction = transform().forward();
  hit.skipInvincible = false;  // each kind tests it in its own place
  hit.struckNode = &collider.gameObject();
  hit.ragdollPush = true;
  // Nothing here reads this object, but it has to be a named local made before ApplyHit so that it
  // lives throughout the call.
  const HitSource source(KindName(), m_iId);
  ApplyHit(hit);
}

void Projectile::HitVehicle(eng::GameObject& root) {
  // An attack of 50 takes 10 from a vehicle. A root without IVehicle takes nothing, yet the effect
  // still shows.
  if (IVehicle* vehicle = root.GetComponent<IVehicle>()) vehicle->BeHit(m_fAttack * kWorldDamageShare);
  PlayImpactEffect(kImpactSurface);
}

void Projectile::HitProp(eng::GameObject& root) {
  DamageBuildOrProp(root, m_fAttack * kWorldDamageShare);
  PlayImpactEffect(kImpactSurface);
}

void Projectile::PlayImpactEffect(std::int32_t kind) {
  float sqrDistance = 0.f;
  // Culling uses the flight position, the end of this frame's step, while the effect is placed at
  // the hit point.
  if (!InImpactView(m_vFlightPosition, sqrDistance)) return;
  const Role* shooter = m_pShooter.Get();
  const bool byPlayer = shooter && shooter->IsLocalPlayer();
  // The local player's shots are exempt from the distance limit, not from the view test above.
  if (sqrDistance >= kEffectSqrDistance && !byPlayer) return;
  ImpactEffect* effect = ProjectilePools::TakeImpactEffect(kImpactEffectLifetime);
  if (!effect) return;
  effect->transform().SetPositionAndRotation(m_vRaycastHit.point,
                                             eng::FromToRotation(StaticInfo::m_vForward, m_vRaycastHit.normal));
  // Shields get 4 at any distance. Otherwise distance decides: a squared distance of 400 gives 3,
  // 800 gives 2 and 1500 gives 1, while the local player's shots get 3 throughout.
  const std::int32_t level = kind == kImpactShield                          ? 4
                             : sqrDistance < kDetailSqrDistance || byPlayer ? 3
                             : sqrDistance < kDebrisSqrDistance             ? 2
                                                                            : 1;
  effect->Play(level);
}

void Projectile::PlayFlyAudio() {
  if (eng::AudioSource* source = m_pAudioSource.Get()) source->PlayDelayed(kFlyAudioDelay);
}

void Projectile::Reflect(eng::FieldTable& t) {
  PoolUnitBase::Reflect(t);
  // Shot overwrites this on every use, whereas m_fSpeedY is not written by the shot or the flight
  // and so keeps the value set through this table.
  t.Add("m_fSpeed", &Projectile::m_fSpeed);
  t.Add("m_pAudioSource", &Projectile::m_pAudioSource);
  t.Add("m_pAudioClipArray", &Projectile::m_pAudioClipArray);
  t.Add("m_fSpeedY", &Projectile::m_fSpeedY);
  t.Add("m_iCastLayerMask", &Projectile::m_iCastLayerMask);
}

// ---- Bullets -------------------------------------------------------------------------------------

void Bullet::OnPush() {
  // The object is reused elsewhere, and old trail points would draw a streak from its last flight
  // to the new start.
  if (eng::TrailRenderer* trail = m_pTrailRenderer.Get()) trail->Clear();
}

void Bullet::Reflect(eng::FieldTable& t) {
  Projectile::Reflect(t);
  t.Add("m_pTrailRenderer", &Bullet::m_pTrailRenderer);
}

// Replaces Bullet's version without calling it, so the array decides which trails are cleared;
// empty handles are skipped.
void EnergyBullet::OnPush() {
  for (const eng::Handle<eng::TrailRenderer>& h : m_pTrailRendererArray)
    if (eng::TrailRenderer* trail = h.Get()) trail->Clear();
}

void EnergyBullet::Reflect(eng::FieldTable& t) {
  Bullet::Reflect(t);
  t.Add("m_pTrailRendererArray", &EnergyBullet::m_pTrailRendererArray);
}

// The node must already have its final rotation, since its own forward gives the axis. With
// forward along +z, a point at z = 10 and a depth of 0.3, it ends at z = 9.7.
void SinkBehind(eng::Transform& node, const eng::Vector3& point) {
  const float depth = eng::GetEngine().random().Range(0.f, kStickMaxDepth);
  node.SetPosition(point - node.forward() * depth);
}

}  // namespace hw
