// The body's sweep, its hit tests and the flame's, sword wave's and earthshatter's shots.
#include "combat/projectiles/complex_projectile.h"

#include <algorithm>
#include <cmath>

#include "characters/character.h"
#include "characters/character_trace.h"
#include "characters/hit_road.h"
#include "characters/role.h"
#include "characters/world_objects.h"
#include "combat/items/item.h"
#include "combat/items/shield.h"
#include "combat/projectiles/projectile_pools.h"
#include "data/magic/magic.h"
#include "data/static_info.h"
#include "engine/core/engine.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "foundation/game_manager.h"

namespace hw {
namespace {

// Flies a projectile with a volume and settles its hits. OnUpdate moves it, sweeps the path and
// hands a hit to ApplyHit, which sorts it by layer. Shields and characters pass through Penetrate,
// whose id list and m_bHitsEnded limit what one shot may strike. Each kind's Shot calls
// ComplexProjectile::Shot first and then overwrites speed, attack or move end, so the order of
// those calls matters.
constexpr float kBonusThreshold = 20.f;  // s² above which the relative speed adds damage
constexpr float kBonusShare = 0.75f;     // the most it adds, of the damage
constexpr float kBonusScale = 0.0002f;   // of (s²)²
constexpr float kVerticalWeight = 0.75f;

// The controller flag picks the source: the nav agent for a kinematic character, the rigid body
// otherwise. A missing component counts as standing still.
eng::Vector3 OwnVelocity(Character& c) {
  if (c.m_bIsKinematicCharacterController) {
    const eng::NavMeshAgent* agent = c.m_pNavMeshAgent.Get();
    return agent ? agent->velocity() : eng::Vector3(0.f);
  }
  const eng::Rigidbody* body = c.m_pCharacterController.Get();
  return body ? body->velocity() : eng::Vector3(0.f);
}

}  // namespace

// ---- Creation and shot ----------------------------------------------------------------------------

void ComplexProjectile::OnNewGameObject() {
  Projectile::OnNewGameObject();
  // The casts take half sizes, and a template size of 1 becomes 0.5. This must run once per
  // object, as a second run would leave a quarter.
  m_vPhysicalSize *= 0.5f;
  m_iCastLayerMask = m_bIgnoreGround ? m_iIgnoreGroundCommonLayer : m_iCommonLayer;
  m_pPenetrateUnitHashSet.reserve(8);
}

void ComplexProjectile::Shot(Role& shooter, const eng::Vector3& start, const eng::Vector3& direction) {
  Projectile::Shot(shooter, start, direction);
  m_vCastQuaternion = eng::FromToRotation(StaticInfo::m_vForward, direction);
  // Without this the first back step would reach from the end of an earlier flight to the new
  // start, and the sweep would strike things far off the path.
  m_vLastCastPosition = start;
  m_pPenetrateUnitHashSet.clear();
  m_bHitsEnded = false;
  // By default the body moves until it is collected; a kind that stops earlier sets its own time
  // after this call.
  m_fMoveEndTime = m_fCollectTime;
}

// Uses m_vCastQuaternion, so it must come after ComplexProjectile::Shot has turned it along the
// new direction.
void ComplexProjectile::PlaceAtStart(const eng::Vector3& start) {
  transform().SetPositionAndRotation(start, m_vCastQuaternion);
}

// ---- The step -------------------------------------------------------------------------------------

void ComplexProjectile::OnUpdate() {
  const float now = GameManager::m_fTime;
  if (now >= m_fCollectTime) {
    Collect();
    return;
  }
  // Only with m_bCollectTimeOffset does m_fMoveEndTime count. From then on the body stands still
  // and is not swept either, so it strikes nothing while it waits to be collected.
  if (m_bCollectTimeOffset && now >= m_fMoveEndTime) return;
  m_vFlightPosition += m_vDirection * (GameManager::m_fDeltaTime * m_fSpeed);
  // Points backwards, from the new position to the old one, so it must be taken before
  // m_vLastCastPosition is overwritten.
  m_vBackStep = m_vLastCastPosition - m_vFlightPosition;
  m_vLastCastPosition = m_vFlightPosition;
  if (m_bTransformMove) transform().SetPosition(m_vFlightPosition);
  // The body has already moved by now, so a spent projectile keeps flying visibly but no longer
  // strikes.
  if (m_bHitsEnded) return;
  const float step = eng::Magnitude(m_vBackStep);
  if (step < kMinSweep) return;
  // From one step ahead back along the path: the span covers the last step and the next.
  const eng::Vector3 origin = m_vFlightPosition - m_vBackStep;
  // With the last position at 8 and the new one at 10, the back step is -2, the origin 12, and the
  // cast runs 4 units back to 8. Spans of following frames overlap, so the same collider can turn
  // up again; Penetrate sorts out such repeats for shields and characters.
  const bool hit = m_eCastType == ECastType::Sphere
                       ? eng::Physics::SphereCast(origin, m_vPhysicalSize.x, m_vBackStep, m_vRaycastHit, 2.f * step,
                                                  m_iCastLayerMask)
                       : eng::Physics::BoxCast(origin, m_vPhysicalSize, m_vBackStep, m_vRaycastHit, m_vCastQuaternion,
                                               2.f * step, m_iCastLayerMask);
  if (hit) ApplyHit(m_vBackStep);
}

// ---- Hits -----------------------------------------------------------------------------------------

bool ComplexProjectile::Penetrate(std::int32_t id) {
  // Shields and characters share this list by id, so a shield and its carrier count as two units.
  if (std::find(m_pPenetrateUnitHashSet.begin(), m_pPenetrateUnitHashSet.end(), id) != m_pPenetrateUnitHashSet.end())
    return false;
  // The id need not be stored here, since m_bHitsEnded stops all further sweeps of this shot.
  if (m_iPenetrateCount == 0) {
    m_bHitsEnded = true;
    return true;
  }
  m_pPenetrateUnitHashSet.push_back(id);
  // A count of 2 lets sizes 1 and 2 pass and ends the hits at the third unit, which is still
  // struck because the result is true.
  if (static_cast<std::int32_t>(m_pPenetrateUnitHashSet.size()) > m_iPenetrateCount) m_bHitsEnded = true;
  return true;
}

void ComplexProjectile::ApplyHit(const eng::Vector3& backStep) {
  eng::Collider* collider = m_vRaycastHit.collider();
  if (!collider) return;
  eng::GameObject& hit = collider->gameObject();
  const std::int32_t layer = hit.layer();
  const std::int32_t mask = eng::Layers::Bit(layer);
  if (mask & StaticInfo::BulletBlockLayerMask) {
    if (!IsFriendlyBlock(hit)) End();
    return;
  }
  if (mask & StaticInfo::ItemLayerMask) {
    HitShield(*collider);
    return;
  }
  if (mask & m_iCharacterLayer) {
    HitCharacter(*collider, layer, backStep);
    return;
  }
  // Vehicles and props do not go through Penetrate: they use up no pass and are damaged again in
  // each frame whose sweep returns them. A layer that matches none of the masks is flown through.
  if (!(mask & StaticInfo::GroundLayerMask)) {
    eng::GameObject& root = collider->transform().root().gameObject();
    if (mask & StaticInfo::VehicleLayerMask) {
      if (IVehicle* vehicle = root.GetComponent<IVehicle>()) {
        PlayImpactEffect(kImpactSurface);
        vehicle->BeHit(m_fAttack * kWorldDamageShare);
      }
    } else if (mask & StaticInfo::PropLayerMask) {
      DamageBuildOrProp(root, m_fAttack);  // a body's sweep hits props in full
    }
    return;
  }
  // Only the ground gets this far.
  End();
}

void ComplexProjectile::HitShield(eng::Collider& collider) {
  Role* shooter = m_pShooter.Get();
  if (!shooter) return;
  Shield* shield = collider.gameObject().GetComponentInParent<Shield>();
  const Character* owner = shield ? shield->Owner() : nullptr;
  if (!owner || owner->m_eTeam == shooter->m_eTeam) return;
  // Restarted before Penetrate, so an enemy shield already counted still keeps the shooter's clock
  // running anew.
  shooter->m_pRunForbidClock.Restart();
  if (!Penetrate(shield->m_iId)) return;
  shield->Block(m_fAttack, shooter);
}

// The bonus grows with the square of s². At s² = 50 it is 2500 * 0.0002 = 0.5 of the share, giving
// 1.375; from about 70.7 on it is capped at 1.75. Just above the threshold of 20 the factor starts
// at 1.06.
float ComplexProjectile::SpeedBonusFactor(float sqrSpeed) {
  if (sqrSpeed <= kBonusThreshold) return 1.f;
  return 1.f + kBonusShare * std::min(sqrSpeed * sqrSpeed * kBonusScale, 1.f);
}

// A drivable that is neither a character nor under a rigid body falls back to the character's own
// velocity.
eng::Vector3 ComplexProjectile::BodyVelocity(Character& c) {
  eng::Component* drivable = c.m_pDrivable.Get();
  if (!drivable) return OwnVelocity(c);
  if (auto* mount = dynamic_cast<Character*>(drivable)) return OwnVelocity(*mount);
  // A vehicle moves as its rigid body does.
  const eng::Rigidbody* body = drivable->gameObject().GetComponentInParent<eng::Rigidbody>();
  return body ? body->velocity() : OwnVelocity(c);
}

void ComplexProjectile::HitCharacter(eng::Collider& collider, std::int32_t layer, const eng::Vector3& backStep) {
  Character* target = collider.transform().root().gameObject().GetComponent<Character>();
  Role* shooter = m_pShooter.Get();
  if (!target || !shooter || target->m_iId == shooter->m_iId || target->IsDie()) return;
  float damage = 0.f;
  // With an attack of 100 an ally takes 30 whether its invincible clock is up or not, while an
  // enemy takes 100 only once that clock is up.
  if (target->m_eTeam == shooter->m_eTeam)
    damage = m_fAttack * kAllyDamage;
  else if (target->m_pInvincibleClock.IsUp())
    damage = m_fAttack;
  else
    return;
  // Asked only after the tests above, so a dead, own or invincible target does not use up a pass.
  if (!Penetrate(target->m_iId)) return;
  // Only the difference counts: two bodies moving alike give 0 and no bonus, while two running at
  // each other add their speeds.
  const eng::Vector3 delta = BodyVelocity(*target) - BodyVelocity(*shooter);
  // Weighed before squaring, so a vertical difference of 4 counts as 3 and adds 9 instead of 16.
  const float vy = kVerticalWeight * delta.y;
  damage *= SpeedBonusFactor(delta.x * delta.x + vy * vy + delta.z * delta.z);
  shooter->m_pRunForbidClock.Restart();
  Shield* shield = target->m_pAcitveShield.Get();
  // B at 0 is held: a raised shield facing the shooter takes the hit.
  if (target->m_iPressBAnimator == 0 && shield &&
      eng::Dot(target->transform().forward(), shooter->transform().forward()) < 0.f) {
    // The shield gets the damage with the speed bonus, unlike in HitShield, which passes the plain
    // attack. The carrier's id has been counted, not the shield's.
    shield->Block(damage, shooter);
    return;
  }
  const float step = eng::Magnitude(backStep);
  HitRequest hit;
  hit.attacker = shooter;
  hit.target = target;
  hit.damage = damage;
  hit.layer = layer;
  hit.grade = EGrade::None;
  hit.item = shooter->m_pAcitveItem.Get();
  hit.point = target->OffsetHeadPos();
  // From shooter to target, which can differ from the flight's own direction used for the push
  // below.
  hit.direction = target->transform().position() - shooter->transform().position();
  hit.skipInvincible = false;  // allies are hurt through it, enemies were tested above
  hit.struckNode = &collider.gameObject();
  hit.ragdollPush = true;
  hit.ownPush = true;
  // Dividing by minus the length turns the back step forward and makes it a unit vector: (0, 0,
  // -2) becomes (0, 0, 1). ApplyHit is public, so a caller may pass a zero step, which must not be
  // divided by.
  hit.pushDirection = step < kMinSweep ? eng::Vector3(0.f) : backStep * (-1.f / step);
  hit.pushPoint = m_vRaycastHit.point;
  const HitSource source(KindName(), m_iId);
  // The qualified name is needed, as the member ApplyHit hides the free function.
  hw::ApplyHit(hit);
}

void ComplexProjectile::Reflect(eng::FieldTable& t) {
  Projectile::Reflect(t);
  t.Add("m_iPenetrateCount", &ComplexProjectile::m_iPenetrateCount);
  t.Add("m_vPhysicalSize", &ComplexProjectile::m_vPhysicalSize);
  t.Add("m_eCastType", &ComplexProjectile::m_eCastType);
  t.Add("m_bIgnoreGround", &ComplexProjectile::m_bIgnoreGround);
  t.Add("m_bTransformMove", &ComplexProjectile::m_bTransformMove);
  t.Add("m_bCollectTimeOffset", &ComplexProjectile::m_bCollectTimeOffset);
}

// ---- The kinds ------------------------------------------------------------------------------------

float CurrentMagicAttack(const Role& shooter) {
  return shooter.m_pCurrentMagic ? shooter.m_pCurrentMagic->m_fAttack : 0.f;
}

void ShotFromCast(Projectile& p, const MagicCastArgs& args) {
  // The cast also gives null for a null caster, so both cases collect the projectile unshot.
  auto* role = dynamic_cast<Role*>(args.caster);
  if (!role) {
    p.Collect();
    return;
  }
  // A zero direction cannot be normalized, so such a cast flies along the world's forward.
  const eng::Vector3 d = eng::SqrMagnitude(args.direction) > 0.f ? eng::Normalized(args.direction) : eng::vec3::forward;
  p.Shot(*role, args.position, d);
}

void FlameThrower::Shot(Role& shooter, const eng::Vector3& start, const eng::Vector3& direction) {
  ComplexProjectile::Shot(shooter, start, direction);
  m_fSpeed = kSpeed;
  PlaceAtStart(start);
  // With a collect time of 12 the stream halts at 11.3, provided m_bCollectTimeOffset is set.
  m_fMoveEndTime = m_fCollectTime - kStopBeforeEnd;
}

void SwordEnergyWave::Shot(Role& shooter, const eng::Vector3& start, const eng::Vector3& direction) {
  ComplexProjectile::Shot(shooter, start, direction);
  m_fSpeed = kSpeed;
  PlaceAtStart(start);
  // Replaces the attack after the base shot; done before it, the base shot could overwrite it.
  m_fAttack = CurrentMagicAttack(shooter);
}

void SwordEnergyWave::CastDamage(const MagicCastArgs& args) { ShotFromCast(*this, args); }

// Clears the old points so that a reused wave does not draw a streak from its last place to the
// new one.
void SwordEnergyWave::OnPush() {
  for (const auto* h : {&m_pTrailRenderer0, &m_pTrailRenderer1, &m_pTrailRenderer2})
    if (eng::TrailRenderer* trail = h->Get()) trail->Clear();
}

void SwordEnergyWave::Reflect(eng::FieldTable& t) {
  ComplexProjectile::Reflect(t);
  t.Add("m_pTrailRenderer0", &SwordEnergyWave::m_pTrailRenderer0);
  t.Add("m_pTrailRenderer1", &SwordEnergyWave::m_pTrailRenderer1);
  t.Add("m_pTrailRenderer2", &SwordEnergyWave::m_pTrailRenderer2);
}

void Earthshatter::Shot(Role& shooter, const eng::Vector3& start, const eng::Vector3& direction) {
  ComplexProjectile::Shot(shooter, start, direction);
  m_fSpeed = kSpeed;
  // m_vPhysicalSize is already halved, so y is the half height and the body's lower side runs at
  // the start's level. The object itself is placed at the start, and with m_bTransformMove the
  // first OnUpdate lifts it onto this path.
  m_vFlightPosition = start + eng::Vector3(0.f, m_vPhysicalSize.y, 0.f);
  PlaceAtStart(start);
  // Rolled once per shot, so all units struck by it face the same attack: a magic attack of 40
  // gives 40, 80 or 120.
  const int times = eng::GetEngine().random().Range(1, 4);  // 1, 2 or 3, each a third
  m_fAttack = CurrentMagicAttack(shooter) * static_cast<float>(times);
  // At kSpeed this is a path of about 9.8 units; it takes effect only with m_bCollectTimeOffset.
  m_fMoveEndTime = GameManager::m_fTime + kMoveSeconds;
}

void Earthshatter::CastDamage(const MagicCastArgs& args) { ShotFromCast(*this, args); }

}  // namespace hw
