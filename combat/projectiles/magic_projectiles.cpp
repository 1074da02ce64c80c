// The magic projectiles' shot, their shared impact rules and each kind's own impact.
#include "combat/projectiles/magic_projectiles.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "characters/character.h"
#include "characters/character_services.h"
#include "characters/character_trace.h"
#include "characters/hit_road.h"
#include "characters/role.h"
#include "characters/world_objects.h"
#include "combat/items/build.h"
#include "combat/items/shield.h"
#include "combat/magic/buff_kinds.h"
#include "combat/magic/buff_units.h"
#include "combat/magic/magic_unit.h"
#include "combat/projectiles/explosion.h"
#include "combat/projectiles/projectile_pools.h"
#include "data/character_initial.h"
#include "data/magic/magic.h"
#include "data/static_info.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/transform.h"
#include "engine/audio/audio_source.h"
#include "combat/items/item.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "foundation/game_manager.h"
#include "foundation/optimize_group.h"

namespace hw {
namespace {

// Vehicles and props take a fifth of the attack: an attack of 40 costs a vehicle 8.
constexpr float kWorldDamageShare = 0.2f;
// Squared distance, so the limit lies 50 units from the camera and the comparison needs no square
// root.
constexpr float kImpactSqrDistance = 2500.f;  // impact objects beyond it are not shown
constexpr float kImpactHalfAngle = 60.f;      // degrees off the camera's forward

// Null is tested first, so callers may pass an empty handle's pointer. An inactive character
// counts as gone even if it has not died.
bool Gone(const Character* c) { return !c || c->IsDie() || !c->m_bActiveGo; }

}  // namespace

// Distance is tested before the angle, which costs a square root and an arc cosine. A point 30
// units ahead and 30 to the side passes both: 1800 is under 2500 and 45 degrees is under 60. A
// point 60 units straight ahead fails on 3600.
bool MagicProjectile::ImpactSeen(const eng::Vector3& point) {
  const eng::Vector3 v = point - CameraView::Position();
  const eng::Vector3& forward = CameraView::Forward();
  if (eng::Dot(v, v) >= kImpactSqrDistance) return false;
  const float lengths = eng::Magnitude(v) * eng::Magnitude(forward);
  // A point at the camera itself has no direction, and dividing by a length near zero would give
  // no usable angle. It counts as seen.
  if (lengths < 1e-15f) return true;
  // Rounding can push the quotient slightly past 1 or -1, where acos returns NaN and the
  // comparison below would fail for a point straight ahead.
  const float cosine = std::clamp(eng::Dot(v, forward) / lengths, -1.f, 1.f);
  return std::acos(cosine) * eng::kRad2Deg < kImpactHalfAngle;
}

// ---- Shot ----------------------------------------------------------------------------------------

void MagicProjectile::CastDamage(const MagicCastArgs& args) {
  // Shot needs a Role. A null caster, or a character of another type, sends the projectile back
  // through Collect before any flight state is set.
  auto* shooter = dynamic_cast<Role*>(args.caster);
  if (!shooter) {
    Collect();
    return;
  }
  if (args.slot) {
    m_fMagicAttack = args.slot->m_fAttack;
    m_fMagicHeal = args.slot->m_fHeal;
  }
  // MagicProjectile::Shot overwrites the attack and heal with those of the shooter's current
  // magic, or with 0 if there is none, so the slot's values have to be written after it.
  Shot(*shooter, args.position, args.direction);
  if (args.slot) {
    // The slot handed over by the cast wins over whatever the shooter holds by now.
    m_fMagicAttack = args.slot->m_fAttack;
    m_fMagicHeal = args.slot->m_fHeal;
  }
}

void MagicProjectile::Shot(Role& shooter, const eng::Vector3& start, const eng::Vector3& direction) {
  Projectile::Shot(shooter, start, direction);
  // A negative KindSpeed means the kind has no speed of its own and keeps the one already in
  // m_fSpeed. Zero is a real speed and is applied.
  if (const float speed = KindSpeed(); speed >= 0.f) m_fSpeed = speed;
  const Magic* magic = shooter.m_pCurrentMagic.get();
  m_fMagicAttack = magic ? magic->m_fAttack : 0.f;
  m_fMagicHeal = magic ? magic->m_fHeal : 0.f;
  Place();
}

const char* MagicProjectile::KindName() const { return gameObject().name().c_str(); }

// Flight is computed in m_vFlightPosition and m_vDirection, and this copies both to the transform.
// Code that changes the direction has to call it, because HitStandard takes the hit's direction
// from the transform's forward.
void MagicProjectile::Place() {
  transform().SetPositionAndRotation(m_vFlightPosition, eng::FromToRotation(StaticInfo::m_vForward, m_vDirection));
}

bool MagicProjectile::ShooterIsLocalPlayer() const {
  const Role* shooter = m_pShooter.Get();
  return shooter && shooter->IsLocalPlayer();
}

// Without a shooter the result is the largest float, so a test such as the one in
// AbsorbBomb::PlayAudioNearCamera treats the shot as out of range.
float MagicProjectile::ShooterSqrCameraDistance() const {
  const Role* shooter = m_pShooter.Get();
  return shooter ? eng::SqrDistance(shooter->transform().position(), CameraView::Position())
                 : std::numeric_limits<float>::max();
}

namespace {

void PlayGroupAt(const eng::Handle<OptimizeGroup>& group, float sqrDistance) {
  if (OptimizeGroup* g = group.Get()) g->PlayByDistance(sqrDistance);
}

void ClearGroup(const eng::Handle<OptimizeGroup>& group) {
  if (OptimizeGroup* g = group.Get()) g->ClearAll();
}

}  // namespace

// The shooter is on its own team and so counts as its own mate; callers that must tell the two
// apart compare m_iId as well. Once the shooter is gone nobody is a mate.
bool MagicProjectile::IsShootersMate(const Character& c) const {
  const Role* shooter = m_pShooter.Get();
  return shooter && c.m_eTeam == shooter->m_eTeam;
}

// ---- The shared impact rules ---------------------------------------------------------------------

MagicHitLayer MagicProjectile::HitLayer() const {
  // The collider's layer becomes a one-bit mask, which is tested against masks that may hold
  // several layers. The first match wins, so the order of the tests decides for a layer found in
  // more than one mask. A hit without a collider is Other.
  const eng::Collider* collider = m_vRaycastHit.collider();
  if (!collider) return MagicHitLayer::Other;
  const std::int32_t mask = eng::Layers::Bit(collider->gameObject().layer());
  if (mask & StaticInfo::BulletBlockLayerMask) return MagicHitLayer::BulletBlock;
  if (mask & StaticInfo::ItemLayerMask) return MagicHitLayer::Item;
  if (mask & m_iCharacterLayer) return MagicHitLayer::Character;
  if (mask & StaticInfo::GroundLayerMask) return MagicHitLayer::Ground;
  if (mask & StaticInfo::VehicleLayerMask) return MagicHitLayer::Vehicle;
  if (mask & StaticInfo::PropLayerMask) return MagicHitLayer::Prop;
  return MagicHitLayer::Other;
}

// The collider struck may sit on a limb deep in the hierarchy, so the search goes to its root.
// Only the root object is asked for a Character; one further down is not found.
Character* MagicProjectile::HitCharacterOf() const {
  eng::Collider* collider = m_vRaycastHit.collider();
  return collider ? collider->transform().root().gameObject().GetComponent<Character>() : nullptr;
}

// Gives null for mates, for the shooter itself and for a character whose invincibility still runs.
// With the shooter gone, only the invincibility test can rule a target out. Death is not tested
// here, so callers do that.
Character* MagicProjectile::HitEnemyOf() const {
  Character* target = HitCharacterOf();
  const Role* shooter = m_pShooter.Get();
  if (!target || IsShootersMate(*target) || (shooter && target->m_iId == shooter->m_iId) ||
      !target->m_pInvincibleClock.IsUp())
    return nullptr;
  return target;
}

// A block of the shooter's own team lets the projectile through, with no effect played. With no
// block component or no shooter the teams cannot be compared, and the projectile ends.
bool MagicProjectile::BlockEnds() {
  eng::Collider* collider = m_vRaycastHit.collider();
  const IBulletBlock* block = collider ? collider->gameObject().GetComponent<IBulletBlock>() : nullptr;
  const Role* shooter = m_pShooter.Get();
  if (block && shooter && block->Team() == shooter->m_eTeam) return false;
  PlayImpactEffect(kImpactSurface);
  return true;
}

// The owner comes from the ownerOf hook if it is set, otherwise from a Shield on the collider or
// one of its parents. Without an owner, or with one from the shooter's team, the result is false
// and the shield stops nothing.
bool MagicProjectile::ShieldEnds(float attack) {
  eng::Collider* collider = m_vRaycastHit.collider();
  if (!collider) return false;
  const ShieldHooks& shields = ProjectilePools::s_shields;
  Shield* worn = shields.ownerOf ? nullptr : collider->gameObject().GetComponentInParent<Shield>();
  const Character* owner = shields.ownerOf ? shields.ownerOf(*collider) : worn ? worn->Owner() : nullptr;
  Role* shooter = m_pShooter.Get();
  if (!owner || (shooter && owner->m_eTeam == shooter->m_eTeam)) return false;
  // The damage needs a shooter to be credited to, but the effect and the true result do not: an
  // enemy shield still stops a shot whose shooter is gone. With ownerOf set, worn is null and only
  // the block hook can pass the damage on.
  if (shooter && shields.block) shields.block(*collider, attack, *shooter);
  else if (shooter && worn) worn->Block(attack, shooter);
  PlayImpactEffect(kImpactShield);
  return true;
}

// The vehicle component is looked up on the collider's root and is told only the damage, not who
// dealt it. The surface effect plays even if no vehicle is found.
void MagicProjectile::HitVehicle(float vehicleDamage) {
  if (eng::Collider* collider = m_vRaycastHit.collider())
    if (IVehicle* vehicle = collider->transform().root().gameObject().GetComponent<IVehicle>())
      vehicle->BeHit(vehicleDamage);
  PlayImpactEffect(kImpactSurface);
}

// Expects damage that is already scaled down; callers apply kWorldDamageShare. A Build is tried
// first, then any other attackable unit. Without a shooter nothing is damaged, but the effect
// still plays.
void MagicProjectile::HitProp(float propDamage) {
  eng::Collider* collider = m_vRaycastHit.collider();
  Role* shooter = m_pShooter.Get();
  if (collider && shooter) {
    if (Unit* unit = collider->transform().root().gameObject().GetComponent<Unit>()) {
      if (auto* build = dynamic_cast<Build*>(unit))
        build->BeHit(*shooter, propDamage);
      else if (auto* prop = dynamic_cast<IAttackable*>(unit))
        prop->BeHit(*shooter, propDamage);
    }
  }
  PlayImpactEffect(kImpactSurface);
}

// True means the hit was handed to ApplyHit; false means it was refused, which several callers
// take as a reason to let the projectile fly on. Teams are not compared here, so kinds that treat
// mates differently check IsShootersMate first.
bool MagicProjectile::HitStandard(Character* target, float damage) {
  Role* shooter = m_pShooter.Get();
  eng::Collider* collider = m_vRaycastHit.collider();
  if (!target || !collider || (shooter && target->m_iId == shooter->m_iId)) return false;
  if (!target->m_pInvincibleClock.IsUp()) return false;
  HitRequest hit;
  hit.attacker = shooter;
  hit.target = target;
  hit.damage = damage;
  hit.layer = collider->gameObject().layer();
  hit.grade = EGrade::None;
  hit.item = m_pShotItem.Get();
  hit.point = m_vRaycastHit.point;
  hit.direction = transform().forward();
  hit.skipInvincible = false;
  hit.struckNode = &collider->gameObject();
  hit.ragdollPush = true;
  // It has to be a named local: it then lives until the function returns and still exists while
  // ApplyHit runs. An unnamed temporary would be destroyed at the end of its own statement.
  const HitSource source(KindName(), m_iId);
  ApplyHit(hit);
  return true;
}

// Returns whether the projectile is used up and leaves the call to End to the caller. A refused
// character hit, a mate's block or shield and an unknown layer give false, so the flight goes on.
bool MagicProjectile::StandardImpact(float attack) {
  switch (HitLayer()) {
    case MagicHitLayer::BulletBlock:
      return BlockEnds();
    case MagicHitLayer::Item:
      return ShieldEnds(attack);
    case MagicHitLayer::Character:
      return HitStandard(HitCharacterOf(), attack);
    case MagicHitLayer::Ground:
      PlayImpactEffect(kImpactSurface);
      return true;
    case MagicHitLayer::Vehicle:
      HitVehicle(attack * kWorldDamageShare);
      return true;
    case MagicHitLayer::Prop:
      HitProp(m_fAttack * kWorldDamageShare);
      return true;
    case MagicHitLayer::Other:
      return false;
  }
  return false;
}

// A lighter rule than StandardImpact: items, ground, vehicles and props end the flight without
// damage or effect. Only a bullet block is asked about its team, so a mate's block is passed but a
// mate's shield is not.
bool MagicProjectile::WorldEnds(MagicHitLayer layer) {
  switch (layer) {
    case MagicHitLayer::BulletBlock:
      return BlockEnds();
    case MagicHitLayer::Item:
    case MagicHitLayer::Ground:
    case MagicHitLayer::Vehicle:
    case MagicHitLayer::Prop:
      return true;
    case MagicHitLayer::Character:
    case MagicHitLayer::Other:
      return false;
  }
  return false;
}

// ---- FireBall ------------------------------------------------------------------------------------

void FireBall::OnPush() {
  // The ball is reused from a pool. Trail points left from this flight would otherwise join up
  // with the start of the next one.
  for (const eng::Handle<eng::TrailRenderer>* h : {&m_pTrailRenderer0, &m_pTrailRenderer1})
    if (eng::TrailRenderer* trail = h->Get()) trail->Clear();
}

void FireBall::Reflect(eng::FieldTable& t) {
  Projectile::Reflect(t);
  t.Add("m_pTrailRenderer0", &FireBall::m_pTrailRenderer0);
  t.Add("m_pTrailRenderer1", &FireBall::m_pTrailRenderer1);
}

// ---- HealBall ------------------------------------------------------------------------------------

void HealBall::OnImpact() {
  // Ground, bullet blocks and unknown layers fall to the default case and leave this false, so the
  // ball flies on through them.
  bool ends = false;
  switch (HitLayer()) {
    case MagicHitLayer::Character: {
      Character* target = HitCharacterOf();
      const Role* shooter = m_pShooter.Get();
      if (!target || (shooter && target->m_iId == shooter->m_iId)) return;
      // Once someone other than the shooter is struck the ball ends, even if HitStandard refuses
      // an invincible enemy or the mate is already dead and gets no heal.
      if (!IsShootersMate(*target)) {
        HitStandard(target, m_fAttack);
      } else if (!target->IsDie()) {
        if (HealBuff* heal = TakeBuffFor<HealBuff>(*target, 5.f))
          heal->CastDamage(*target, 0.25f, 20, m_fAttack, ShooterIsLocalPlayer());
      }
      ends = true;
      break;
    }
    case MagicHitLayer::Item:
      ends = ShieldEnds(m_fAttack);
      break;
    case MagicHitLayer::Vehicle:
      HitVehicle(m_fAttack * kWorldDamageShare);
      ends = true;
      break;
    case MagicHitLayer::Prop:
      HitProp(m_fAttack * kWorldDamageShare);
      ends = true;
      break;
    default:
      break;
  }
  if (ends) End();
}

// ---- PoisonedDagger ------------------------------------------------------------------------------

void PoisonedDagger::Shot(Role& shooter, const eng::Vector3& start, const eng::Vector3& direction) {
  // The base call has to come first: without a current magic it sets m_fMagicAttack to 0, which
  // would wipe out the value looked up below.
  MagicProjectile::Shot(shooter, start, direction);
  if (!shooter.m_pCurrentMagic) {
    // A dagger from a staff has no magic behind it: the table's record gives its damage.
    const auto* found = StaticInfo::Instance().m_pMagicInitialData.Find(EMagicType::PoisonedDagger);
    // Find gives a pointer to the stored record pointer, so both are tested. A missing entry and
    // an empty record each leave an attack of 0.
    m_fMagicAttack = found && *found ? (*found)->m_fAttack : 0.f;
  }
}

void PoisonedDagger::OnImpact() {
  bool ends = false;
  switch (HitLayer()) {
    case MagicHitLayer::Character: {
      Character* target = HitCharacterOf();
      if (!target || IsShootersMate(*target)) return;
      // A refused hit, for instance on an invincible enemy, gives no poison either, and the dagger
      // flies on.
      if (!HitStandard(target, m_fMagicAttack)) return;
      // The hit comes before the poison and may have killed the target, so its life is checked
      // again here.
      if (!target->IsDie())
        if (PoisonBuff* poison = TakeBuffFor<PoisonBuff>(*target, kPoisonSeconds))
          poison->CastDamage(*target, ShooterIsLocalPlayer());
      ends = true;
      break;
    }
    // Ground ends the dagger without the surface effect that StandardImpact would play.
    case MagicHitLayer::Ground:
      ends = true;
      break;
    default:
      ends = StandardImpact(m_fAttack);
      break;
  }
  if (ends) End();
}

// ---- StunKnife -----------------------------------------------------------------------------------

void StunKnife::OnImpact() {
  const MagicHitLayer layer = HitLayer();
  // The world ends the knife through WorldEnds, so it deals no damage to shields, vehicles or
  // props. Characters do not end it, which is why there is no call to End in the branch below.
  if (layer != MagicHitLayer::Character) {
    if (WorldEnds(layer)) End();
    return;
  }
  // The knife passes through characters, stunning each enemy on its way.
  if (Character* target = HitEnemyOf(); target && !target->IsDie()) target->Stun(kStunSeconds);
}

// ---- IceWallBolt ---------------------------------------------------------------------------------

void IceWallBolt::Shot(Role& shooter, const eng::Vector3& start, const eng::Vector3& direction) {
  MagicProjectile::Shot(shooter, start, direction);
  // Kept from the moment of the shot, so the wall faces as the shooter stood then, even if the
  // shooter has since turned or gone.
  m_vWallQuaternion = shooter.transform().rotation();
}

void IceWallBolt::OnImpact() {
  // A wall also ends the bolt, but vehicles and props end it without one. Characters, items and a
  // mate's block leave both flags false, so the bolt passes them. The team test matches BlockEnds
  // but plays no surface effect.
  bool wall = false, ends = false;
  switch (HitLayer()) {
    case MagicHitLayer::BulletBlock: {
      eng::Collider* collider = m_vRaycastHit.collider();
      const IBulletBlock* block = collider ? collider->gameObject().GetComponent<IBulletBlock>() : nullptr;
      const Role* shooter = m_pShooter.Get();
      wall = !(block && shooter && block->Team() == shooter->m_eTeam);
      break;
    }
    case MagicHitLayer::Ground:
      wall = true;
      break;
    case MagicHitLayer::Vehicle:
    case MagicHitLayer::Prop:
      ends = true;
      break;
    default:
      break;
  }
  if (wall) {
    // If the pool hands out no wall, the bolt still ends.
    if (PoolUnitBase* ice = TakePoolUnit(BuffPoolPath("IceWall"), kWallSeconds))
      ice->transform().SetPositionAndRotation(m_vRaycastHit.point, m_vWallQuaternion);
    ends = true;
  }
  if (ends) End();
}

// ---- ShieldBolt ----------------------------------------------------------------------------------

void ShieldBolt::OnImpact() {
  // The bolt does not ask what it struck: the first impact of any sort sets it off. Both the
  // effect and the reach are centred on the flight position rather than on the hit point.
  if (PoolUnitBase* impact = TakePoolUnit(BuffPoolPath("ShieldBoltImpact"), kImpactSeconds))
    impact->transform().SetPosition(m_vFlightPosition);
  Role* shooter = m_pShooter.Get();
  IMatch* match = IMatch::Instance();
  // The team serves as an index into the match's lists, so it is compared with their size before
  // use. The 0 for a missing shooter is only a filler, as the condition below then fails.
  const auto team = shooter ? static_cast<std::size_t>(shooter->m_eTeam) : 0;
  if (shooter && match && team < match->m_pAllCharacterDict.size()) {
    // A copy: a buff's start may change the team's list.
    const std::vector<eng::Handle<Character>> mates = match->m_pAllCharacterDict[team];
    for (const eng::Handle<Character>& h : mates) {
      Character* mate = h.Get();
      // kSqrReach is already squared, to match SqrDistance. The shooter is not left out, so it
      // gets a shield too if it is in the list and within reach.
      if (!mate || eng::SqrDistance(mate->LocalPosCache(), m_vFlightPosition) > kSqrReach) continue;
      if (ShieldBuff* shield = TakeBuffFor<ShieldBuff>(*mate, kShieldSeconds))
        shield->CastDamage(*mate, ShooterIsLocalPlayer());
    }
  }
  End();
}

// ---- PushBomb ------------------------------------------------------------------------------------

void GroupedMagicProjectile::Shot(Role& shooter, const eng::Vector3& start, const eng::Vector3& direction) {
  MagicProjectile::Shot(shooter, start, direction);
  // The distance is read from m_pShooter, so the group can only be started after the base call has
  // set up the shot.
  PlayGroupAt(m_pOptimizeGroup, ShooterSqrCameraDistance());
}

void GroupedMagicProjectile::OnPush() {
  MagicProjectile::OnPush();
  ClearGroup(m_pOptimizeGroup);
}

void GroupedMagicProjectile::Reflect(eng::FieldTable& t) {
  Projectile::Reflect(t);
  t.Add("m_pOptimizeGroup", &GroupedMagicProjectile::m_pOptimizeGroup);
}

void PushBomb::OnImpact() {
  // The bomb bursts on whatever it meets, without sorting by layer. The blast needs a shooter to
  // credit; without one the bomb just ends. The cause is written before CastDamage so that it is
  // in place while the damage is dealt.
  Role* shooter = m_pShooter.Get();
  if (shooter)
    if (Explosion* blast = TakeExplosion(ExplosionPool::PushBombHit)) {
      blast->transform().SetPosition(m_vRaycastHit.point);
      blast->m_sCause = "PushBomb";
      blast->CastDamage(*shooter, m_vRaycastHit.point, m_fMagicAttack, m_fExplosionRadius, EGrade::None);
    }
  End();
}

// ---- TimeBomb ------------------------------------------------------------------------------------

void TimeBomb::Shot(Role& shooter, const eng::Vector3& start, const eng::Vector3& direction) {
  MagicProjectile::Shot(shooter, start, direction);
  // A pooled bomb may still carry the state of its last flight. With m_bStuck left true it would
  // hang where it starts, and a fuse left running could set it off early.
  m_pFuseClock.Stop();
  m_bStuck = false;
  if (eng::AudioSource* source = m_pAudioSource.Get()) source->Play();
  // The bomb files itself in the list for its team and magic, and remembers both keys. The shooter
  // may change team or magic before the bomb is pushed back, and OnPush has to find the same list
  // again.
  const Magic* magic = shooter.m_pCurrentMagic.get();
  if (magic && MagicUnitBase::s_registryList)
    if (auto* list = MagicUnitBase::s_registryList(shooter.m_eTeam, magic->m_eMagic)) {
      list->emplace_back(this);
      m_eFiledTeam = shooter.m_eTeam;
      m_eFiledMagic = magic->m_eMagic;
    }
}

void TimeBomb::OnPush() {
  MagicProjectile::OnPush();
  // None marks a bomb that was not filed. Handles that have gone empty are swept out along with
  // this bomb's own. Resetting the key afterwards keeps a second push from searching the list
  // again.
  if (m_eFiledMagic != EMagicType::None && MagicUnitBase::s_registryList)
    if (auto* list = MagicUnitBase::s_registryList(m_eFiledTeam, m_eFiledMagic))
      std::erase_if(*list, [this](const eng::Handle<Unit>& h) { return !h.Get() || h.Get() == this; });
  m_eFiledMagic = EMagicType::None;
}

// Replaces the base flight with two states. The collect time counts only while the bomb flies;
// once it sticks, the fuse alone decides when it goes.
void TimeBomb::OnUpdate() {
  if (!m_bStuck) {
    // Flying: no drop, one line cast per frame; the first thing met holds the bomb.
    if (GameManager::m_fTime >= m_fCollectTime) {
      Collect();
      return;
    }
    const eng::Vector3 old = m_vFlightPosition;
    m_vFlightPosition += m_vDirection * (GameManager::m_fDeltaTime * m_fSpeed);
    transform().SetPosition(m_vFlightPosition);
    // The cast covers the whole step rather than just its end. At a speed of 60 and a frame of
    // 0.05 seconds the bomb moves 3 units, enough to jump over a thin wall.
    if (eng::Physics::Linecast(old, m_vFlightPosition, m_vRaycastHit, m_iCommonLayer)) {
      m_vStickPosition = m_vRaycastHit.point;
      m_bStuck = true;
      m_pFuseClock.Restart();
    }
    return;
  }
  // Stuck: it neither moves nor casts again, so its fuse burns once, to the end.
  if (!m_pFuseClock.ConsumeUp()) return;
  // With the shooter gone there is nobody to credit, so the bomb is collected without a blast.
  if (Role* shooter = m_pShooter.Get())
    if (Explosion* blast = TakeExplosion(ExplosionPool::TimeBombImpact)) {
      blast->transform().SetPosition(m_vStickPosition);
      blast->m_sCause = "TimeBomb";
      blast->CastDamage(*shooter, m_vStickPosition, m_fMagicAttack, m_fExplosionRadius, EGrade::None);
    }
  Collect();
}

// ---- SacreBall -----------------------------------------------------------------------------------

void SacreBall::OnImpact() {
  Item* item = m_pShotItem.Get();
  const Role* holder = m_pShooter.Get();
  // The attack now, while the shooter still holds the staff; else the one taken at the shot.
  const float a = item && holder && holder->m_pAcitveItem.Get() == item ? item->Attack() : m_fAttack;
  bool ends = false;
  switch (HitLayer()) {
    case MagicHitLayer::Character: {
      Character* target = HitCharacterOf();
      if (!target || (holder && target->m_iId == holder->m_iId)) return;
      // A mate ends the ball even when dead and past healing, while an enemy ends it only if the
      // hit is accepted. A living mate's heal is based on 1.3 times the attack: 20 becomes 26.
      if (IsShootersMate(*target)) {
        if (!target->IsDie())
          if (HealBuff* heal = TakeBuffFor<HealBuff>(*target, 1.f))
            heal->CastDamage(*target, 0.25f, 3, a * 1.3f, ShooterIsLocalPlayer());
        ends = true;
      } else {
        ends = HitStandard(target, a);
      }
      break;
    }
    case MagicHitLayer::Vehicle:
      HitVehicle(a * kWorldDamageShare);
      ends = true;
      break;
    default:
      ends = StandardImpact(a);
      break;
  }
  if (ends) End();
}

// ---- PinBall -------------------------------------------------------------------------------------

void PinBall::Shot(Role& shooter, const eng::Vector3& start, const eng::Vector3& direction) {
  MagicProjectile::Shot(shooter, start, direction);
  // Due at once: OnUpdate pulses when the time is later than this, so the first pulse comes with
  // the first update after the clock has moved on.
  m_fNextPulseTime = GameManager::m_fTime;
  if (eng::AudioSource* source = m_pAudioSource.Get()) source->Play();
}

void PinBall::OnUpdate() {
  Projectile::OnUpdate();
  // The base update may have collected the ball during this same call, and a collected ball must
  // not pulse.
  if (!m_bActiveGo || GameManager::m_fTime <= m_fNextPulseTime) return;
  // Counted from now rather than from the missed due time, so a long frame brings one pulse and
  // not a burst to catch up.
  m_fNextPulseTime = GameManager::m_fTime + kPulseSeconds;
  Role* shooter = m_pShooter.Get();
  IMatch* match = IMatch::Instance();
  if (!shooter || !match) return;
  // Targets are gathered before anyone is healed or hit, because those calls may change the team
  // lists and upset the loop over them.
  std::vector<Character*> near;
  for (const auto& team : match->m_pAllCharacterDict)
    for (const eng::Handle<Character>& h : team)
      if (Character* c = h.Get(); c && !c->IsDie() && eng::SqrDistance(c->LocalPosCache(), m_vFlightPosition) <= kReach * kReach)
        near.push_back(c);
  for (Character* c : near) {
    if (c->m_eTeam == shooter->m_eTeam) {
      if (HealBuff* heal = TakeBuffFor<HealBuff>(*c, 5.f)) heal->CastDamage(*c, 0.5f, 10, m_fMagicHeal, false);
    } else if (c->m_pInvincibleClock.IsUp()) {
      HitRequest hit;
      hit.attacker = shooter;
      hit.target = c;
      hit.damage = m_fMagicAttack;
      hit.layer = StaticInfo::CharacterLayerMask;
      hit.grade = EGrade::None;
      hit.point = c->LocalPosCache();
      // Points from the ball to the character and is not normalised, so its length is their
      // distance.
      hit.direction = c->LocalPosCache() - m_vFlightPosition;
      hit.skipInvincible = false;
      const HitSource source(KindName(), m_iId);
      ApplyHit(hit);
    }
  }
}

// Only ground and bullet blocks matter here, and they turn the ball rather than end it. Characters
// are dealt with by the pulses in OnUpdate, so touching one does nothing.
void PinBall::OnImpact() {
  const MagicHitLayer layer = HitLayer();
  if (layer != MagicHitLayer::Ground && layer != MagicHitLayer::BulletBlock) return;
  const eng::Vector3 n = m_vRaycastHit.normal;
  // Mirrors the direction at the surface and keeps its length, given a unit normal. With direction
  // (0.6, -0.8, 0) on a floor with normal (0, 1, 0) the dot product is -0.8, and the result is
  // (0.6, 0.8, 0).
  m_vDirection = m_vDirection - n * (2.f * eng::Dot(m_vDirection, n));
  // The step has already carried the ball past the surface. Flight resumes from the hit point, so
  // that it does not start its new path on the far side.
  m_vFlightPosition = m_vRaycastHit.point;
  Place();
}

// ---- TrackBall -----------------------------------------------------------------------------------

namespace {

// The shooter's rival to home on: its cached look-at rival while that lives, else the rival it
// can see nearest to the line from its eyes toward its look-at point.
Character* LookAtRival(Role& shooter) {
  if (Character* cached = shooter.m_pLookAtRivalCharacter.Get(); cached && !Gone(cached)) return cached;
  IMatch* match = IMatch::Instance();
  if (!match) return nullptr;
  const eng::Vector3 eye = shooter.OffsetHeadPos();
  const eng::Vector3 toward = shooter.m_vLookAtPos - eye;
  // A look-at point at the eyes gives no direction to normalise, so the shooter's forward stands
  // in.
  const eng::Vector3 dir = eng::SqrMagnitude(toward) > 1e-8f ? eng::Normalized(toward) : shooter.ForwardCache();
  Character* best = nullptr;
  float bestSqr = 0.f;
  for (std::size_t team = 0; team < match->m_pAllCharacterDict.size(); ++team) {
    if (team == static_cast<std::size_t>(shooter.m_eTeam)) continue;
    for (const eng::Handle<Character>& h : match->m_pAllCharacterDict[team]) {
      Character* c = h.Get();
      if (Gone(c) || match->IsInvisibleTo(shooter.m_eTeam, *c)) continue;
      const eng::Vector3 to = c->LocalPosCache() - eye;
      // Squared distance from the aiming line, with the projection held at 0 so that rivals behind
      // are measured from the eye itself. Looking along z, a rival at (3, 0, 10) scores 9, while
      // one at (1, 0, -10) scores 101 instead of 1.
      const float off = eng::SqrMagnitude(to - dir * std::max(eng::Dot(to, dir), 0.f));
      if (!best || off < bestSqr) best = c, bestSqr = off;
    }
  }
  return best;
}

// `from` turned toward `to` by at most `maxRadians`, its length kept.
eng::Vector3 RotateToward(const eng::Vector3& from, const eng::Vector3& to, float maxRadians) {
  const float length = eng::Magnitude(from);
  // A vector without length has no direction to turn from or toward; returning it unchanged avoids
  // a division by zero.
  if (length < 1e-8f || eng::SqrMagnitude(to) < 1e-12f) return from;
  const eng::Vector3 a = from / length, b = eng::Normalized(to);
  const float angle = std::acos(std::clamp(eng::Dot(a, b), -1.f, 1.f));
  if (angle <= maxRadians) return b * length;
  eng::Vector3 axis = eng::Cross(a, b);
  // Opposite vectors have a cross product of zero and so give no axis. Up is used instead, or
  // right if the vector is nearly vertical, since turning it about up would hardly move it.
  if (eng::SqrMagnitude(axis) < 1e-12f) axis = std::abs(a.y) < 0.9f ? eng::vec3::up : eng::vec3::right;
  return (eng::AngleAxis(maxRadians * eng::kRad2Deg, eng::Normalized(axis)) * a) * length;
}

}  // namespace

void TrackBall::Shot(Role& shooter, const eng::Vector3& start, const eng::Vector3& direction) {
  MagicProjectile::Shot(shooter, start, direction);
  // Chosen once per shot. If this rival is lost on the way no other is looked for, and the ball
  // keeps its last direction.
  m_pTarget = LookAtRival(shooter);
}

void TrackBall::OnUpdate() {
  if (GameManager::m_fTime >= m_fCollectTime) {
    Collect();
    return;
  }
  const float dt = GameManager::m_fDeltaTime;
  const eng::Vector3 old = m_vFlightPosition;
  // The step uses the direction of the previous frame, and the turn afterwards takes effect from
  // the next one. The turn is limited per second, not per frame, so the curve hardly depends on
  // the frame rate.
  m_vFlightPosition += m_vDirection * (dt * m_fSpeed);
  if (Character* target = m_pTarget.Get(); target && !Gone(target))
    m_vDirection = RotateToward(m_vDirection, target->OffsetHipPos() - m_vFlightPosition, kTurnRadiansPerSecond * dt);
  Place();
  // The cast comes after Place, so that an impact reads a transform that already matches the
  // flight state.
  if (eng::Physics::Linecast(old, m_vFlightPosition, m_vRaycastHit, m_iCommonLayer)) OnImpact();
}

// ---- MeteoriteFallBolt ---------------------------------------------------------------------------

void MeteoriteFallBolt::Shot(Role& shooter, const eng::Vector3& start, const eng::Vector3& direction) {
  MagicProjectile::Shot(shooter, start, direction);
  // Shared rules such as the prop damage in StandardImpact read m_fAttack, so the magic's attack
  // is copied there. This must follow the base call, which sets m_fMagicAttack.
  m_fAttack = m_fMagicAttack;
}

// The kind of effect is ignored: one impact serves for shields and surfaces alike. Out of the
// camera's view nothing is taken from the pool.
void MeteoriteFallBolt::PlayImpactEffect(std::int32_t) {
  if (!ImpactSeen(m_vFlightPosition)) return;
  if (PoolUnitBase* impact = TakePoolUnit(BuffPoolPath("MeteoriteFallImpact"), kImpactSeconds))
    impact->transform().SetPosition(m_vFlightPosition);
}

// ---- RopeBolt ------------------------------------------------------------------------------------

void RopeBolt::Teleport(const eng::Vector3& point) {
  // The flash appears at the point even if the shooter is gone and nobody is moved.
  if (Role* shooter = m_pShooter.Get()) shooter->DrivableOrSelfSetPos(point);
  if (PoolUnitBase* flash = TakePoolUnit(BuffPoolPath("FlashBack"), 3.f)) flash->transform().SetPosition(point);
}

// Wherever the bolt ends, it teleports first. Bullet blocks, unknown layers and the shooter's own
// body return early and leave it flying.
void RopeBolt::OnImpact() {
  const eng::Vector3 p = m_vRaycastHit.point;
  switch (HitLayer()) {
    case MagicHitLayer::Character: {
      const Character* target = HitCharacterOf();
      const Role* shooter = m_pShooter.Get();
      if (target && shooter && target->m_iId == shooter->m_iId) return;
      Teleport(p);
      break;
    }
    case MagicHitLayer::Item:
    case MagicHitLayer::Vehicle:
    case MagicHitLayer::Prop:
      Teleport(p);
      break;
    case MagicHitLayer::Ground: {
      eng::Vector3 d(m_vDirection.x, 0.f, m_vDirection.z);
      d = eng::SqrMagnitude(d) > 1e-12f ? eng::Normalized(d) : eng::Vector3(0.f);
      eng::RaycastHit below;
      // The probe starts a little ahead of the hit and above it and looks down, so a bolt striking
      // the side of a ledge can put the shooter on top. A bolt falling straight down has no
      // horizontal part and probes right above the hit. If no ground is found, the hit point is
      // used.
      const eng::Vector3 probe = p + d * kProbeAhead + eng::vec3::up * kProbeLift;
      Teleport(eng::Physics::Raycast(probe, eng::vec3::down, below, kProbeDepth, StaticInfo::GroundLayerMask) ? below.point
                                                                                                             : p);
      break;
    }
    default:
      return;
  }
  End();
}

// ---- AbsorbBomb ----------------------------------------------------------------------------------

void AbsorbBomb::PlayAudioNearCamera() {
  if (ShooterSqrCameraDistance() >= kAudioSqrDistance) return;
  if (eng::AudioSource* source = m_pAudioSource.Get()) source->Play();
}

void AbsorbBomb::Shot(Role& shooter, const eng::Vector3& start, const eng::Vector3& direction) {
  GroupedMagicProjectile::Shot(shooter, start, direction);
  m_bReversed = false;
  // Half of the time left, so the way back gets as long as the way out. Shot at 10 with a collect
  // time of 14, the bomb turns at 12.
  m_fTurnTime = GameManager::m_fTime + (m_fCollectTime - GameManager::m_fTime) * 0.5f;
  PlayAudioNearCamera();
}

void AbsorbBomb::OnUpdate() {
  Projectile::OnUpdate();
  Role* shooter = m_pShooter.Get();
  IMatch* match = IMatch::Instance();
  if (!m_bActiveGo || !shooter || !match) return;
  // The flag limits the turn to one per shot; without it the direction would flip on each update
  // after the turn time.
  if (!m_bReversed && GameManager::m_fTime > m_fTurnTime) {
    m_bReversed = true;
    m_vDirection = -m_vDirection;
    Place();
    PlayAudioNearCamera();
  }
  std::vector<Character*> pulled;
  for (std::size_t team = 0; team < match->m_pAllCharacterDict.size(); ++team) {
    if (team == static_cast<std::size_t>(shooter->m_eTeam)) continue;
    for (const eng::Handle<Character>& h : match->m_pAllCharacterDict[team])
      if (Character* c = h.Get(); c && eng::SqrDistance(c->LocalPosCache(), m_vFlightPosition) <= kReach * kReach)
        pulled.push_back(c);
  }
  for (Character* c : pulled) {
    // Someone driving is pulled together with what they drive, so the force goes to that body and
    // its mass is the one that counts.
    Character* body = c->GetDrivableOrSelf();
    if (!body) continue;
    eng::Vector3 d = body->transform().position() - m_vFlightPosition;
    // The pull is horizontal only and does not lift or press down. A body straight above or below
    // gets a zero vector and no force.
    d.y = 0.f;
    d = eng::SqrMagnitude(d) > 1e-12f ? eng::Normalized(d) : eng::Vector3(0.f);
    // From a unit vector the fall-off is the same for every body not straight above or below.
    const float k = std::clamp(1.f - eng::Magnitude(d) / 5.f, 0.f, 1.f);
    const float mass = body->m_pInitialData ? body->m_pInitialData->m_fMass : 0.f;
    // Heavier bodies get a proportionally larger force. A mass of 65 gives about 5000, the same as
    // a body with no mass on record. At k = 0.8 the factor is 0.2 * 5000 * -1.5 = -1500, and the
    // minus sign turns the push into a pull toward the bomb.
    const float m = mass == 0.f ? 5000.f : mass * 76.923f;
    PushBody(*body, d * ((1.f - k) * m * -1.5f));
  }
}

// ---- SkillMortar ---------------------------------------------------------------------------------

void SkillMortar::Shot(Role& shooter, const eng::Vector3& start, const eng::Vector3& direction) {
  MagicProjectile::Shot(shooter, start, direction);
  // Announced here and withdrawn in OnPush. m_bFiled remembers that this was done, so a push with
  // no shot before it does not withdraw a shell that was not announced.
  ProjectilePools::DamageUnit(*this, true);
  m_bFiled = true;
  if (eng::ParticleSystem* trail = m_pParticleSystem.Get()) trail->Play();
}

void SkillMortar::OnPush() {
  MagicProjectile::OnPush();
  if (m_bFiled) ProjectilePools::DamageUnit(*this, false);
  m_bFiled = false;
  if (eng::ParticleSystem* trail = m_pParticleSystem.Get()) trail->Stop();
}

void SkillMortar::Reflect(eng::FieldTable& t) {
  Projectile::Reflect(t);
  t.Add("m_pParticleSystem", &SkillMortar::m_pParticleSystem);
}

void SkillMortar::OnUpdate() {
  if (GameManager::m_fTime >= m_fCollectTime) {
    Collect();
    return;
  }
  const float dt = GameManager::m_fDeltaTime;
  const eng::Vector3 old = m_vFlightPosition;
  // The position moves first and the drop bends the next step. m_vDirection is not normalised
  // again, so the fall keeps gaining speed, by kDrop times m_fSpeed per second.
  m_vFlightPosition += m_vDirection * (dt * m_fSpeed);
  m_vDirection.y -= kDrop * dt;
  Place();
  if (!eng::Physics::Linecast(old, m_vFlightPosition, m_vRaycastHit, m_iCommonLayer)) return;
  if (Role* shooter = m_pShooter.Get())
    if (Explosion* blast = TakeExplosion(ExplosionPool::Explosion)) {
      blast->transform().SetPosition(m_vRaycastHit.point);
      blast->m_sCause = "SkillMortar";
      blast->CastDamage(*shooter, m_vRaycastHit.point, m_fMagicAttack, kRadius, EGrade::None);
    }
  // Reached on any impact, with or without a blast: a missing shooter or an empty pool only leaves
  // out the explosion.
  End();
}

// ---- TrackHeal -----------------------------------------------------------------------------------

void TrackHeal::CastDamage(const MagicCastArgs& args) {
  // Works for any Character and not just a Role. A null caster or target is accepted here; the
  // next OnUpdate finds it gone and collects the unit.
  m_pShooter = args.caster;
  m_pTarget = args.target;
  m_fAmount = args.slot ? args.slot->m_fAttack : 0.f;
  m_fElapsed = 0.f;
  if (args.caster) {
    transform().SetPosition(args.caster->OffsetHipPos());
    PlayGroupAt(m_pOptimizeGroup, eng::SqrDistance(args.caster->transform().position(), CameraView::Position()));
  }
}

void TrackHeal::OnPush() { ClearGroup(m_pOptimizeGroup); }

void TrackHeal::Reflect(eng::FieldTable& t) {
  PoolUnitBase::Reflect(t);
  t.Add("m_pOptimizeGroup", &TrackHeal::m_pOptimizeGroup);
}

void TrackHeal::OnUpdate() {
  Character* caster = m_pShooter.Get();
  Character* target = m_pTarget.Get();
  // Checked on each update, so losing either end on the way cancels the heal altogether.
  if (Gone(caster) || Gone(target)) {
    Collect();
    return;
  }
  if (m_fElapsed < kTravelSeconds) {
    m_fElapsed += GameManager::m_fDeltaTime;
    const eng::Vector3 from = caster->OffsetHipPos();
    // Placed anew between the two hips each frame, so it follows both as they move. The factor 0.5
    // spreads the path over 2 seconds: after half a second it is a quarter of the way, and the
    // clamp holds it at the target.
    transform().SetPosition(from + (target->OffsetHipPos() - from) * std::clamp(m_fElapsed * 0.5f, 0.f, 1.f));
    return;
  }
  // The heal is given only after the travel time has run out. If the pool has no buff to give, the
  // unit is collected all the same.
  if (HealBuff* heal = TakeBuff<HealBuff>(1.f)) heal->CastDamage(*target, 1.f, 1, m_fAmount, caster->IsLocalPlayer());
  Collect();
}

}  // namespace hw
