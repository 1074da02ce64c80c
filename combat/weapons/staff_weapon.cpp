// The staff base: its swing start, its cast and its sound; the staff classes' plans and their
// registration.
#include "combat/weapons/staff_weapon.h"

#include <array>
#include <cmath>

#include "characters/character_services.h"
#include "characters/role.h"
#include "combat/projectiles/projectile.h"
#include "combat/projectiles/projectile_pools.h"
#include "data/asset_path_tool.h"
#include "data/item_initial.h"
#include "data/static_info.h"
#include "engine/core/component_registry.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/particle_system.h"
#include "foundation/optimize_group.h"

namespace hw {
namespace {

// A plan holds only a span over its angles, so the fans need static storage; a span over a local
// array would dangle once CastPlan returned. The single angle 0 means one shot straight along the
// aim.
constexpr std::array<float, 1> kOne = {0.f};
// Nine shots in steps of 3 degrees, 24 degrees from edge to edge. The centre shot comes first, so
// it takes the first projectile when the pool can't serve them all.
constexpr std::array<float, 9> kConfessorFan = {0.f, -3.f, -6.f, -9.f, -12.f, 3.f, 6.f, 9.f, 12.f};
// Eighteen steps of 20 degrees close the full 360. The list stops at 340, because 360 would send a
// second shot along angle 0.
constexpr std::array<float, 18> kRing = {0.f,   20.f,  40.f,  60.f,  80.f,  100.f, 120.f, 140.f, 160.f,
                                         180.f, 200.f, 220.f, 240.f, 260.f, 280.f, 300.f, 320.f, 340.f};
// Five shots 20 degrees apart, 80 degrees across; the narrow fan below halves both numbers.
constexpr std::array<float, 5> kWideFan = {0.f, -20.f, -40.f, 20.f, 40.f};
constexpr std::array<float, 5> kNarrowFan = {0.f, -10.f, -20.f, 10.f, 20.f};

// Seconds handed to the pool with each take. The energy bullet, energy rocket, beam and flame
// thrower use kProjectileLifetimes instead, so changing these leaves them alone.
constexpr float kTrackBallSeconds = 1.f;
constexpr float kFireBallSeconds = 10.f;
constexpr float kHealBallSeconds = 3.5f;
constexpr float kSacreBallSeconds = 5.f;
constexpr float kPoisonedDaggerSeconds = 5.f;

StaffPlan One(StaffPool pool, float lifetime, bool fromCastStart = false, bool turned = false) {
  return StaffPlan{pool, lifetime, fromCastStart, turned, kOne};
}
StaffPlan FireBallPlan() { return One(StaffPool::FireBall, kFireBallSeconds); }
StaffPlan HealBallPlan() { return One(StaffPool::HealBall, kHealBallSeconds); }
// Both flags are on: the rocket starts at the cast start and is rotated along its direction before
// its shot.
StaffPlan EnergyRocketPlan() {
  return One(StaffPool::EnergyRocket, kProjectileLifetimes[static_cast<std::size_t>(ProjectilePool::EnergyRocket)], true,
             true);
}

// A projectile of the staff pool, due back after the lifetime; none without a match. A unit of
// the pool that is no projectile goes straight back.
Projectile* TakeStaffProjectile(StaffPool pool, float lifetime) {
  // These four have a ProjectilePool entry and are taken through ProjectilePools. The rest fall
  // through to a lookup by asset path in the running match.
  switch (pool) {
    case StaffPool::EnergyBullet: return ProjectilePools::Take(ProjectilePool::EnergyBullet, lifetime);
    case StaffPool::EnergyRocket: return ProjectilePools::Take(ProjectilePool::EnergyRocket, lifetime);
    case StaffPool::Beam: return ProjectilePools::Take(ProjectilePool::Beam, lifetime);
    case StaffPool::FlameThrower: return ProjectilePools::Take(ProjectilePool::FlameThrower, lifetime);
    default: break;
  }
  IMatch* match = IMatch::Instance();
  // The pool is keyed by path, which depends on the common projectile list: TrackBall is listed
  // and gets the short path, FireBall is not and gets the one under the project folder.
  UnitPool<PoolUnitBase>* units = match ? match->PoolOf(AssetPathTool::GetProjectilePath(StaffPoolName(pool))) : nullptr;
  PoolUnitBase* unit = units ? units->Get(lifetime) : nullptr;
  if (!unit) return nullptr;
  auto* projectile = dynamic_cast<Projectile*>(unit);
  if (!projectile) unit->Collect();
  return projectile;
}

}  // namespace

// The names are part of the pool's asset path, so changing one makes TakeStaffProjectile look for
// another pool. A value outside the enumerators gives an empty name.
std::string_view StaffPoolName(StaffPool pool) {
  switch (pool) {
    case StaffPool::TrackBall: return "TrackBall";
    case StaffPool::FireBall: return "FireBall";
    case StaffPool::HealBall: return "HealBall";
    case StaffPool::SacreBall: return "SacreBall";
    case StaffPool::PoisonedDagger: return "PoisonedDagger";
    case StaffPool::EnergyBullet: return "EnergyBullet";
    case StaffPool::EnergyRocket: return "EnergyRocket";
    case StaffPool::Beam: return "Beam";
    case StaffPool::FlameThrower: return "FlameThrower";
  }
  return {};
}

// ---- The base ------------------------------------------------------------------------------------

void StaffWeapon::OnChargeStart() {
  // The flag is cleared after the melee start, so whatever that call leaves in it does not
  // survive.
  ChooseAttackDirection();
  MeleeWeapon::OnChargeStart();
  m_bSwingAudioPending = false;
}

// Replaces the melee step without calling it; calling the base here would bring its own work back.
void StaffWeapon::AfterAnimationUpdate() { UpdateComplexParamMotion(); }

void StaffWeapon::OnAim() {
  // The hooks are optional, so each is tested before its call. The aim crosshair is switched off
  // before the normal one goes on.
  const CharacterUIHooks& ui = CharacterServices::s_ui;
  if (ui.activeAimCrosshair) ui.activeAimCrosshair(false);
  if (ui.activeNormalCrosshair) ui.activeNormalCrosshair(true);
}

// A staff without a record attacks with 0.
float StaffWeapon::Attack() const { return m_pInitialData ? m_pInitialData->m_fAttack : 0.f; }

void StaffWeapon::OnDamage() {
  // Calls the Item step by name and so passes over any melee version of it. The owner is fetched
  // only after this step and the wear, both of which happen even when there is no owner to cast.
  Item::OnDamage();
  EndureHandle();
  const Role* owner = Owner();
  if (!owner) return;
  // Both sides are squared, which saves a root: an owner 30 away gives 900 and is heard, one 50
  // away gives 2500 and is not. The cast below does not depend on this test.
  if (owner->m_bIsVisable && owner->CameraSqrDistance() < kCastSoundSqrDistance) PlayAudio(m_pSkillAAudioClipArray);
  Cast();
}

// The direction is measured from the given start rather than from the owner, so shots from the
// staff and from its cast start both head for the same look-at point. Example: from (0, 1, 0) to a
// look-at point (0, 1, 10) the length is 10 and the result (0, 0, 1).
eng::Vector3 StaffWeapon::AimDirection(const eng::Vector3& start) const {
  const Role* owner = Owner();
  if (!owner) return StaticInfo::m_vForward;
  const eng::Vector3 to = owner->m_vLookAtPos - start;
  const float length = eng::Magnitude(to);
  // A look-at point on the start gives no direction; the owner's forward stands in for it.
  if (length > 1e-5f) return to / length;
  return owner->m_pTransform ? owner->m_pTransform->forward() : StaticInfo::m_vForward;
}

std::int32_t StaffWeapon::Cast() {
  Role* owner = Owner();
  if (!owner) return 0;
  // The plan is asked for at each cast, so the owner's attack direction at this moment picks the
  // fan or projectile. The base class returns a plan without angles, which ends the cast with 0.
  const StaffPlan plan = CastPlan(owner->m_iAttackDirectionAnimator);
  if (plan.angles.empty()) return 0;
  const eng::GameObject* castStart = m_pCastStart.Get();
  // A plan that wants the cast start falls back to the staff's own position when the handle is
  // empty.
  const eng::Vector3 o = plan.fromCastStart && castStart ? castStart->transform().position() : transform().position();
  const eng::Vector3 d = AimDirection(o);
  // Runs once per cast, before any projectile is taken, so an effect placed here shows even if the
  // pool then yields nothing.
  BeforeCast(o, d);
  std::int32_t shot = 0;
  for (const float angle : plan.angles) {
    Projectile* p = TakeStaffProjectile(plan.pool, plan.lifetime);
    // A failed take loses only this angle; the others are still tried. The returned count can
    // therefore be lower than the size of the fan.
    if (!p) continue;
    // The turn is about the vertical axis, so the aim's height is kept: 180 degrees turns (0, 0.6,
    // 0.8) into (0, 0.6, -0.8). A ring cast upward thus rises on every side.
    const eng::Vector3 dd = angle == 0.f ? d : eng::Euler(0.f, angle, 0.f) * d;
    // Must come before Shot, which then starts from a projectile already in place. Unturned
    // projectiles get the start and direction through Shot alone.
    if (plan.turned) p->transform().SetPositionAndRotation(o, eng::FromToRotation(StaticInfo::m_vForward, dd));
    p->Shot(*owner, o, dd);
    ++shot;
  }
  return shot;
}

void StaffWeapon::Reflect(eng::FieldTable& t) { MeleeWeapon::Reflect(t); }

// ---- The classes' plans --------------------------------------------------------------------------

StaffPlan GuardStaff::CastPlan(std::int32_t) const { return One(StaffPool::TrackBall, kTrackBallSeconds); }
StaffPlan PrayerStaff::CastPlan(std::int32_t) const { return FireBallPlan(); }
StaffPlan Scythe::CastPlan(std::int32_t) const { return FireBallPlan(); }
StaffPlan ArchangelStaff::CastPlan(std::int32_t) const { return FireBallPlan(); }
StaffPlan SkeletonMageStaff::CastPlan(std::int32_t) const { return FireBallPlan(); }
StaffPlan ShortWoodenStaff::CastPlan(std::int32_t) const { return FireBallPlan(); }
StaffPlan GrandMasterStaff::CastPlan(std::int32_t) const { return FireBallPlan(); }
StaffPlan CureMageStaff::CastPlan(std::int32_t) const { return HealBallPlan(); }
// The lifetime table is indexed by the ProjectilePool enumerator, not by StaffPool; the two enums
// must not be mixed here.
StaffPlan SkilledStaff::CastPlan(std::int32_t) const {
  return One(StaffPool::EnergyBullet, kProjectileLifetimes[static_cast<std::size_t>(ProjectilePool::EnergyBullet)], true,
             true);
}
StaffPlan WizardGirlStaff::CastPlan(std::int32_t) const { return EnergyRocketPlan(); }
// Leaves from the cast start but is not rotated beforehand, unlike the energy projectiles.
StaffPlan PoisonousSnakeStaff::CastPlan(std::int32_t) const {
  return One(StaffPool::PoisonedDagger, kPoisonedDaggerSeconds, true);
}
StaffPlan AzureStaff::CastPlan(std::int32_t) const {
  return One(StaffPool::Beam, kProjectileLifetimes[static_cast<std::size_t>(ProjectilePool::Beam)], true);
}
// Fired from the staff's own position, so the muzzle effect is placed there too.
StaffPlan GemStaff::CastPlan(std::int32_t) const {
  return One(StaffPool::FlameThrower, kProjectileLifetimes[static_cast<std::size_t>(ProjectilePool::FlameThrower)]);
}
StaffPlan ConfessorStaff::CastPlan(std::int32_t) const {
  return StaffPlan{StaffPool::SacreBall, kSacreBallSeconds, false, false, kConfessorFan};
}
// Direction 0 gives the ring of 18, 1 the wide fan of 5, and any other value the narrow fan of 5.
// The arrays differ in size and so in type, hence the explicit spans.
StaffPlan UndeadStaff::CastPlan(std::int32_t direction) const {
  const std::span<const float> fan = direction == 0 ? std::span<const float>(kRing)
                                     : direction == 1 ? std::span<const float>(kWideFan)
                                                      : std::span<const float>(kNarrowFan);
  return StaffPlan{StaffPool::FireBall, kFireBallSeconds, false, false, fan};
}
// Here the direction changes the projectile and not the fan: 0 fire, 1 heal, anything else the
// energy rocket.
StaffPlan ThreePhaseStaff::CastPlan(std::int32_t direction) const {
  if (direction == 0) return FireBallPlan();
  if (direction == 1) return HealBallPlan();
  return EnergyRocketPlan();
}

// ---- The muzzle effect ---------------------------------------------------------------------------

void MuzzleStaff::OnNewGameObject() {
  StaffWeapon::OnNewGameObject();
  // Entries without a particle system are skipped until one has it. If none does, the effect
  // handle stays unset and a cast moves nothing.
  const OptimizeGroup* group = m_pMuzzleflashOptimizeGroup.Get();
  eng::ParticleSystem* first = nullptr;
  if (group)
    for (const OptimizeArray& entry : group->m_pOptimizeArray)
      if ((first = entry.m_pParticleSystem.Get())) break;
  if (!first) return;
  m_pMuzzleEffectTransform = &first->gameObject();
  // It stays in the world and is moved to the muzzle at every cast.
  first->transform().SetParent(nullptr, true);
}

void MuzzleStaff::BeforeCast(const eng::Vector3& start, const eng::Vector3& direction) {
  // The effect no longer hangs on the staff, so it would stay at the last cast's place without
  // this move.
  if (eng::GameObject* muzzle = m_pMuzzleEffectTransform.Get())
    muzzle->transform().SetPositionAndRotation(start, eng::FromToRotation(StaticInfo::m_vForward, direction));
  const Role* owner = Owner();
  OptimizeGroup* group = m_pMuzzleflashOptimizeGroup.Get();
  // The local player's own flash plays even when the visibility flag is off. The move above is
  // done in either case.
  if (!owner || !group || !(owner->m_bIsVisable || owner->IsLocalPlayer())) return;
  group->PlayByDistance(owner->CameraSqrDistance());
}

void MuzzleStaff::Reflect(eng::FieldTable& t) {
  StaffWeapon::Reflect(t);
  // Only the group is a content field; the effect's handle is found from it at creation.
  t.Add("m_pMuzzleflashOptimizeGroup", &MuzzleStaff::m_pMuzzleflashOptimizeGroup);
}

// ---- Registration --------------------------------------------------------------------------------

namespace {
struct StaffClass {
  EItemType assetType;
  std::string_view name;
};
// The item types whose records are staffs of a class; the other classes wait for their records.
constexpr StaffClass kStaffClasses[] = {
    {EItemType::GuardStaff, "GuardStaff"},
    {EItemType::ConfessorStaff, "ConfessorStaff"},
    {EItemType::CureMageStaff, "CureMageStaff"},
    {EItemType::SkeletonMageStaff, "SkeletonMageStaff"},
    {EItemType::Scythe, "Scythe"},
};
}  // namespace

// These names must match the ones StaffClassOf returns. MuzzleStaff is only a shared base and has
// no name of its own here.
void RegisterStaffWeapons() {
  auto& r = eng::ComponentRegistry::Instance();
  r.Register<StaffWeapon>("StaffWeapon");
  r.Register<GuardStaff>("GuardStaff");
  r.Register<PrayerStaff>("PrayerStaff");
  r.Register<Scythe>("Scythe");
  r.Register<ArchangelStaff>("ArchangelStaff");
  r.Register<SkeletonMageStaff>("SkeletonMageStaff");
  r.Register<ShortWoodenStaff>("ShortWoodenStaff");
  r.Register<GrandMasterStaff>("GrandMasterStaff");
  r.Register<CureMageStaff>("CureMageStaff");
  r.Register<SkilledStaff>("SkilledStaff");
  r.Register<WizardGirlStaff>("WizardGirlStaff");
  r.Register<PoisonousSnakeStaff>("PoisonousSnakeStaff");
  r.Register<AzureStaff>("AzureStaff");
  r.Register<GemStaff>("GemStaff");
  r.Register<ConfessorStaff>("ConfessorStaff");
  r.Register<UndeadStaff>("UndeadStaff");
  r.Register<ThreePhaseStaff>("ThreePhaseStaff");
}

std::string_view StaffClassOf(EItemType assetType) {
  // An empty result means the type is not in the table, even where a class of that name is
  // registered, as with PrayerStaff.
  for (const StaffClass& c : kStaffClasses)
    if (c.assetType == assetType) return c.name;
  return {};
}

}  // namespace hw
