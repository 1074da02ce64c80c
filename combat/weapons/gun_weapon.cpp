// The gun: trigger pulls, volleys, the kinds' bursts, spin-up and bolts, the recoil binding and the
// muzzle light.
#include "combat/weapons/gun_weapon.h"

#include <algorithm>

#include "characters/character_combat.h"
#include "characters/character_services.h"
#include "characters/role.h"
#include "combat/projectiles/projectile.h"
#include "data/item_initial.h"
#include "data/item_registry.h"
#include "data/stack_item.h"
#include "data/static_info.h"
#include "engine/core/engine.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/rig/ik.h"
#include "engine/rig/recoil.h"
#include "foundation/game_manager.h"
#include "foundation/game_util_geometry.h"
#include "foundation/optimize_group.h"
#include "foundation/settings/game_settings.h"
#include "foundation/text/text_format.h"
#include "foundation/text/text_table.h"
#include "foundation/ui/ui_manager.h"

namespace hw {
namespace {

// Turns a press or hold of the trigger into a spent round, shot effects and a volley of
// projectiles. OnChargeStart and OnCharging wait for the recoil modifier to finish and call
// FireOnce, which takes a round through TakeRound and normally only notes a due time in
// m_fPendingShotTime. OnUpdate later sees that time pass and calls SpawnBullets, so a gun has to
// be updated for its shots to leave. The largest float in that field means nothing is scheduled.
// The derived kinds replace the trigger steps or FireOnce and share the rest.
constexpr float kShotSoundSqrDistance = 900.f;
// These limits are compared with squared camera distances: 900, 64 and 100 mean 30, 8 and 10
// units.
constexpr float kCasingSqrDistance = 64.f;
constexpr float kMuzzleLightSqrDistance = 100.f;
constexpr float kCasingLifetime = 1.f;
constexpr const char* kBigCasingPath = "Casing/BigCasing";
constexpr float kCameraShakeSeconds = 0.09f;
constexpr float kCameraShakeDivisor = 166.25f;
constexpr float kPopSeconds = 0.5f;

// Without a match the answer is 60, which passes both frame rate tests in FireOnce.
float MeasuredFrameRate() {
  const IMatch* match = IMatch::Instance();
  return match ? match->m_fFPS : 60.f;
}

void Pop(const Role& owner, std::string_view text) {
  if (!owner.IsLocalPlayer()) return;
  if (UIManager* ui = UIManager::Instance()) ui->ShowPopMessage(text, kPopSeconds, false);
}

// "No {0}" with the ammunition's name; a type without a record has no name to show, so the
// message says the ammunition is gone instead of naming nothing.
std::string MissingAmmoText(EItemType consume) {
  const ItemInitial* ammo = consume == EItemType::End || consume == EItemType::None ? nullptr : FindItemInitial(consume);
  if (!ammo) return std::string(TextTable::Text_AmmoDepleted());
  return FormatText(TextTable::Text_NoAmmoFormat(), ammo->m_sName);
}

// An unset or expired point falls back to the given transform, so a gun without a spawn point
// still fires from its own position.
eng::Transform& PointOr(const eng::Handle<eng::GameObject>& point, eng::Transform& fallback) {
  eng::GameObject* o = point.Get();
  return o ? o->transform() : fallback;
}

}  // namespace

GunWeapon::GunWeapon() = default;

// ---- Statics --------------------------------------------------------------------------------------

ProjectilePool GunWeapon::PoolOfBullet(EBulletType type) {
  // NATO, ACP, None, the two energy types and GammaBullet all reach the default, and a new bullet
  // type will too until it gets a case.
  switch (type) {
    case EBulletType::Rocket: return ProjectilePool::Rocket;
    case EBulletType::Arrow: return ProjectilePool::Arrow;
    case EBulletType::FlameThrower: return ProjectilePool::FlameThrower;
    case EBulletType::Beam: return ProjectilePool::Beam;
    default: return ProjectilePool::Bullet;
  }
}

float GunWeapon::LifetimeOfBullet(EBulletType type) {
  // The table is indexed by pool, not by bullet type, so its entries must keep the order of
  // ProjectilePool.
  return kProjectileLifetimes[static_cast<std::size_t>(PoolOfBullet(type))];
}

bool GunWeapon::PassesByPlayer(const eng::Vector3& start, const eng::Vector3& direction, const eng::Vector3& player) {
  // The offset to the player is not normalised, so this is a distance ahead along the path and not
  // an angle. With the path along z from the origin, a player at (2, 0, 10) gives 10 and lies 2
  // from the line, so the pass is heard; at (0.5, 0, 10) it is too near the line, which is a hit
  // rather than a pass.
  if (eng::Dot(direction, player - start) <= 0.9f) return false;
  const float d = GameUtil::DistancePointToLine(start, direction, player);
  return d > 1.f && d < 4.f;
}

// The result is 3 or 5 and nothing between: levels up to 3 give 3, since 3 / 4 is 0, and from 4 on
// the quotient is capped at 1, giving 3 + 2 = 5.
float GunWeapon::MuzzleLightRange(std::int32_t q) {
  // Integer division truncates towards zero, as the rule reads it.
  return q > -4 ? 3.f + 2.f * static_cast<float>(std::min(q / 4, 1)) : 3.f;
}

float GunWeapon::MaxReloadTime() const {
  const Role* owner = Owner();
  return (m_pInitialData ? m_pInitialData->m_fReloadTime : 0.f) + (owner ? owner->m_fAdditionalReloadTime : 0.f);
}

// ---- Cached setters -----------------------------------------------------------------------------

void GunWeapon::EnabledMuzzleflashLight(bool on) {
  // The cached flag stands for the light's real state and skips repeated calls, so code that
  // switches the light directly would make this return too early.
  if (m_bEnabledMuzzleflashLight == on) return;
  m_bEnabledMuzzleflashLight = on;
  if (eng::Light* light = m_pMuzzleflashLight.Get()) light->SetEnabled(on);
}

void GunWeapon::EnabledRecoil(bool on) {
  if (m_bEnabledRecoil == on) return;
  m_bEnabledRecoil = on;
  if (eng::Recoil* recoil = m_pRecoil.Get()) recoil->SetEnabled(on);
}

// With no modifier nothing paces a held trigger, and an automatic gun fires at each OnCharging
// call until the magazine is empty or a reload runs.
bool GunWeapon::RecoilFinished() const {
  const eng::Recoil* recoil = m_pRecoil.Get();
  return !recoil || recoil->IsFinished();
}

// ---- Creation, places, switching ----------------------------------------------------------------

void GunWeapon::OnNewGameObject() {
  Item::OnNewGameObject();
  InitMuzzleLightAndRecoil();
  m_bFocusIK = true;
  if (m_eBulletType != EBulletType::Beam && m_eBulletType != EBulletType::FlameThrower) return;
  OptimizeGroup* group = m_pMuzzleflashOptimizeGroup.Get();
  eng::ParticleSystem* first =
      group && !group->m_pOptimizeArray.empty() ? group->m_pOptimizeArray.front().m_pParticleSystem.Get() : nullptr;
  if (!first) return;
  // SpawnBullets moves this object for flame guns; a beam's effect stays under its parent.
  m_pMuzzleEffectTransform = &first->gameObject();
  // The flame stays in the world and is brought to the muzzle at every volley.
  if (m_eBulletType == EBulletType::FlameThrower) first->transform().SetParent(nullptr, true);
}

void GunWeapon::InitMuzzleLightAndRecoil() {
  if (eng::Light* light = m_pMuzzleflashLight.Get()) {
    // The flag is read from the light before switching it off. Left at its default of false, it
    // would make the setter return early and a light enabled in the template would stay on.
    m_bEnabledMuzzleflashLight = light->enabled();
    EnabledMuzzleflashLight(false);
    const std::int32_t q = GameSettings::QualityLevel;
    // At quality 2 and below the muzzle light reaches characters alone.
    if (q <= 2) light->cullingMask = StaticInfo::CharacterLayerMask;
    light->range = MuzzleLightRange(q);
  }
  m_pRecoil = gameObject().GetComponent<eng::Recoil>();
  if (const eng::Recoil* recoil = m_pRecoil.Get()) m_bEnabledRecoil = recoil->enabled();
}

void GunWeapon::OnPush() {
  Item::OnPush();
  EnabledRecoil(false);
}

void GunWeapon::OnSwitch(bool toHand) {
  Item::OnSwitch(toHand);
  if (!toHand) EnabledMuzzleflashLight(false);
  VMOnSwitch(toHand);
}

void GunWeapon::VMOnSwitch(bool on) {
  EnabledRecoil(on);
  if (on)
    if (Role* owner = Owner()) owner->m_bStartFocusIK = true;
}

void GunWeapon::BePickUp(Role& role, StackItem& slot, bool keepInOwnerlessSet) {
  Item::BePickUp(role, slot, keepInOwnerlessSet);
  // VMBePickUp reads Owner() instead of taking the role, so it has to follow the item's own
  // pick-up.
  SetAudioSpatialBlend(role);
  VMBePickUp();
}

void GunWeapon::VMBePickUp() {
  Role* owner = Owner();
  if (eng::Recoil* recoil = m_pRecoil.Get()) recoil->PickedUp(owner ? owner->m_pFullBodyBipedIK.Get() : nullptr);
}

void GunWeapon::ReleaseRecoil() {
  if (eng::Recoil* recoil = m_pRecoil.Get()) recoil->Thrown();
}

void DetachHeldWeapon(Item& item, bool resetAim, const std::function<void()>& beforeDetach) {
  Role* owner = item.Owner();
  // Decided before the detach, while the item still has its owner. A holstered weapon or a dead
  // owner skips both the aim release and the new draw.
  const bool inHand = owner && owner->m_pAcitveItem.Get() == &item && !owner->IsDie();
  if (inHand) {
    owner->m_bStartFocusIK = false;
    if (eng::AimIK* aim = owner->m_pAimIK.Get()) aim->IKPositionWeight = 0.f;
  }
  if (beforeDetach) beforeDetach();
  // The qualified name bypasses virtual dispatch. A plain call would re-enter the weapon's own
  // DetachFromOwner, which calls this function, without end.
  item.Item::DetachFromOwner();
  if (resetAim) item.m_eCurrentAimType = item.m_eAimType;
  // Runs after the item has left, so the choice of the next item is made without it.
  if (inHand) owner->SwitchItem();
}

void GunWeapon::DetachFromOwner() {
  DetachHeldWeapon(*this, false, [this] { ReleaseRecoil(); });
}

// ---- The trigger --------------------------------------------------------------------------------

void GunWeapon::OnChargePrepare() {
  Role* owner = Owner();
  if (!owner) return;
  owner->m_pRunForbidClock.Restart();
  // A virtual call: a burst or spin-up gun runs its own start here.
  OnChargeStart();
}

void GunWeapon::OnChargeStart() {
  if (!RecoilFinished()) return;
  if (m_bAuto) {
    FireOnce(0.016f);
    return;
  }
  // The semi-automatic delay comes from the scatter, as the guns were tuned with it.
  const float scatter = m_pInitialData ? m_pInitialData->m_fBulletScatter : 0.f;
  // The smaller value wins: a scatter of 0.02 gives 0.004 s, and 1 gives the cap of 0.016 s. A
  // scatter of 0 gives -0.016, a time already past, so the volley leaves at the next OnUpdate.
  FireOnce(std::min(scatter - 0.016f, 0.016f));
}

void GunWeapon::OnCharging() {
  if (m_bAuto && RecoilFinished()) FireOnce(0.063f);
}

void GunWeapon::OnEmptyMagazine(Role& owner) {
  if (!owner.IsLocalPlayer()) return;
  if (owner.BackPackHaveConsumeItemType(*this)) {
    owner.OnTouchDownC();
    return;
  }
  // Without a record the type is End, for which the text is the general one about depleted
  // ammunition.
  Pop(owner, MissingAmmoText(m_pInitialData ? m_pInitialData->m_eConsumeItemType : EItemType::End));
}

// An empty magazine is tested before the reload, so a pull with no rounds reaches OnEmptyMagazine
// even while reloading. The count drops only after both tests pass and so never goes below zero
// here.
bool GunWeapon::TakeRound(Role& owner) {
  if (m_pCurrentData->m_iMagAmmo <= 0) {
    OnEmptyMagazine(owner);
    return false;
  }
  if (m_pCurrentData->m_fReloadTime > 0.f) return false;
  --m_pCurrentData->m_iMagAmmo;
  return true;
}

void GunWeapon::WakeShotIK(Role& owner) {
  owner.m_pEnableFullBodyBipedIKClock.Restart();
  owner.SetEnabledFullBodyBipedIK(true);
}

void GunWeapon::ShakeLocalCamera() {
  const CharacterCombatHooks& view = CharacterCombat::s_hooks;
  if (view.startCameraShakeClock) view.startCameraShakeClock(kCameraShakeSeconds);
  eng::Random& random = eng::GetEngine().random();
  const float divisor = random.Range(0, 2) == 0 ? -kCameraShakeDivisor : kCameraShakeDivisor;
  const float recoilZ = m_pInitialData ? m_pInitialData->m_fRecoilZ : 0.f;
  // An attack of 33.25 turns the camera by 0.2 one way or the other, as the sign is drawn at
  // random for each shot.
  if (view.setCameraShake) view.setCameraShake(Attack() / divisor, -recoilZ);
}

void GunWeapon::KickLocalView() {
  if (s_hooks.refreshInfoSlot && m_pStackItem) s_hooks.refreshInfoSlot(*m_pStackItem, m_pStackItem->m_iIndex);
  ShakeLocalCamera();
  eng::Random& random = eng::GetEngine().random();
  const float recoilY = m_pInitialData ? m_pInitialData->m_fRecoilY : 0.f;
  // The kick varies by a tenth either way: a recoil of 2 gives 1.8 to 2.2.
  const float pitch = recoilY + random.Range(-0.1f * recoilY, 0.1f * recoilY);
  if (s_hooks.kickCameraPitch) s_hooks.kickCameraPitch(pitch);
}

// Once TakeRound succeeds the round is spent, whatever the owner's visibility; visibility and
// distance decide just what is shown and heard.
void GunWeapon::FireOnce(float delay) {
  Role* owner = Owner();
  if (!owner) return;
  if (!TakeRound(*owner)) return;
  const bool visible = owner->m_bIsVisable;
  const float sqr = owner->CameraSqrDistance();
  if (visible) WakeShotIK(*owner);
  if (sqr < kShotSoundSqrDistance) PlayAudio(m_pSkillAAudioClipArray);
  // Runs for unseen owners too, because RecoilFinished holds back their next pull as well.
  if (eng::Recoil* recoil = m_pRecoil.Get()) recoil->Fire(1.f, owner->m_pTemporaryGunRecoilSpeedClock.Value());
  if (visible) {
    const bool local = owner->IsLocalPlayer();
    if (local) KickLocalView();
    const float fps = MeasuredFrameRate();
    // The local player's casings ignore frame rate and distance; others need more than 25 frames
    // per second and a camera within 8 units.
    if (m_eCasingType == ECasingType::Big && (local || (fps > 25.f && sqr < kCasingSqrDistance))) {
      IMatch* match = IMatch::Instance();
      UnitPool<PoolUnitBase>* pool = match ? match->PoolOf(kBigCasingPath) : nullptr;
      if (PoolUnitBase* casing = pool ? pool->Get(kCasingLifetime) : nullptr) {
        const eng::Transform& at = PointOr(m_pCasingSpawnPoint, transform());
        eng::Random& random = eng::GetEngine().random();
        const eng::Vector3 euler(random.Range(0.f, 360.f), random.Range(0.f, 360.f), random.Range(0.f, 360.f));
        casing->transform().SetPositionAndRotation(at.position(), eng::Euler(euler));
        if (s_hooks.playCasing) s_hooks.playCasing(*casing);
      }
    }
    // The light stays on until SpawnBullets switches it off, so the volley's delay is also the
    // length of the flash.
    if (fps > 30.f && GameSettings::QualityLevel >= 2 && sqr < kMuzzleLightSqrDistance) EnabledMuzzleflashLight(true);
    if (OptimizeGroup* group = m_pMuzzleflashOptimizeGroup.Get()) group->PlayByDistance(sqr);
  }
  const float t = GameManager::m_fTime + delay;
  // An earlier volley still waiting keeps its slot and the new one leaves at once. With one due at
  // 10.010, a pull at 10.005 with delay 0.016 gives 10.021, so this volley goes now and OnUpdate
  // releases the other.
  if (m_fPendingShotTime < t) SpawnBullets();
  else m_fPendingShotTime = t;
  EndureHandle();
}

// ---- The volley ---------------------------------------------------------------------------------

void GunWeapon::OnUpdate() {
  if (m_fPendingShotTime < GameManager::m_fTime) {
    // Cleared before the volley so that one schedule fires once.
    m_fPendingShotTime = std::numeric_limits<float>::max();
    SpawnBullets();
  }
  Item::OnUpdate();
  UpdateComplexParamMotion();
}

void GunWeapon::SpawnBullets() {
  // Comes before the owner test, so the light also goes out when the shooter has died or is gone
  // since the pull.
  EnabledMuzzleflashLight(false);
  Role* owner = Owner();
  if (!owner || owner->IsDie()) return;
  const eng::Transform& spawn = PointOr(m_pBulletSpawnPoint, transform());
  const eng::Vector3 s = spawn.position();
  const eng::Quaternion r = spawn.rotation();
  const int count = m_pInitialData ? m_pInitialData->m_iBulletCount : 0;
  const float c = m_pInitialData ? m_pInitialData->m_fBulletScatter : 0.f;
  const ProjectilePool pool = PoolOfBullet(m_eBulletType);
  const float lifetime = LifetimeOfBullet(m_eBulletType);
  IMatch* match = IMatch::Instance();
  Character* player = match ? match->m_pPlayer.Get() : nullptr;
  eng::Random& random = eng::GetEngine().random();
  for (int i = 0; i < count; ++i) {
    if (m_eBulletType == EBulletType::FlameThrower)
      if (eng::GameObject* muzzle = m_pMuzzleEffectTransform.Get()) muzzle->transform().SetPositionAndRotation(s, r);
    Projectile* p = ProjectilePools::Take(pool, lifetime);
    eng::Quaternion q = r;
    if (c != 0.f) {
      // The two angles are drawn independently, so a scatter of 2 fills a square from -2 to 2
      // rather than a cone. One turns about the world's up axis, the other about the unscattered
      // barrel's left axis.
      const float a = random.Range(-c, c);
      const float b = random.Range(-c, c);
      q = eng::AngleAxis(b, r * eng::vec3::left) * eng::AngleAxis(a, eng::vec3::up) * r;
    }
    // A pool that yields nothing costs this projectile alone; the loop goes on with the rest.
    if (!p) continue;
    const eng::Vector3 d = q * eng::vec3::forward;
    // The transform takes the barrel's rotation, while the scattered direction goes to Shot.
    p->transform().SetPositionAndRotation(s, r);
    p->Shot(*owner, s, d);
    // One fly sound per volley at most, so a shotgun's pellets do not stack it, and none for the
    // player's own shots.
    if (i == 0 && player && player != owner && !m_bIgnoreFlySound && PassesByPlayer(s, d, player->LocalPosCache()))
      p->PlayFlyAudio();
  }
}

// ---- The kinds ------------------------------------------------------------------------------------

void M16::OnChargeStart() {
  if (!RecoilFinished()) return;
  FireOnce(0.016f);
  // The press counts as the first shot. Holding raises the count to 2 and 3, then OnCharging
  // resets it to 0 and starts the pause; later bursts count 1, 2, 3 from there. Pulls are counted,
  // even ones that TakeRound refuses.
  m_iBurstShotCount = 1;
}

void M16::OnCharging() {
  if (m_iBurstShotCount > 2) {
    m_iBurstShotCount = 0;
    m_pFireDelayClock.StartFor(kBurstPause);
  }
  if (m_pFireDelayClock.IsUp() && RecoilFinished()) {
    FireOnce(0.063f);
    ++m_iBurstShotCount;
  }
}

// Fires nothing by itself: the press starts the clock, and OnCharging holds back until it is up.
// Each new press spins up again.
void GatlingGun::OnChargeStart() {
  const Role* owner = Owner();
  m_pFireDelayClock.StartFor(owner && owner->IsLocalPlayer() ? 0.5f : 0.01f);
}

void GatlingGun::OnCharging() {
  if (m_pFireDelayClock.IsUp() && RecoilFinished()) FireOnce(0.063f);
}

void Crossbow::FireOnce(float delay) {
  Role* owner = Owner();
  if (!owner) return;
  // Tested before TakeRound, so a refused pull while riding costs no bolt.
  if (owner->m_pDrivable.Get()) {
    Pop(*owner, TextTable::Text_CannotUseCrossbowWhileRiding());
    return;
  }
  if (!TakeRound(*owner)) return;
  const bool visible = owner->m_bIsVisable;
  if (visible) WakeShotIK(*owner);
  if (visible && owner->CameraSqrDistance() < kShotSoundSqrDistance) PlayAudio(m_pSkillAAudioClipArray);
  if (eng::Recoil* recoil = m_pRecoil.Get()) recoil->Fire(1.f, owner->m_pTemporaryGunRecoilSpeedClock.Value());
  if (visible && owner->IsLocalPlayer()) KickLocalView();
  // The bolt is always left to OnUpdate; this version never spawns it directly.
  m_fPendingShotTime = GameManager::m_fTime + delay;
}

// Reads the record's attack directly in place of the item's own calculation.
float Crossbow::Attack() const { return m_pInitialData ? m_pInitialData->m_fAttack : 0.f; }

void Crossbow::OnUpdate() {
  GunWeapon::OnUpdate();
  Role* owner = Owner();
  // While the reload time is above zero, each update below stops the owner and renews the ban on
  // running.
  if (!owner || m_pCurrentData->m_fReloadTime <= 0.f) return;
  owner->m_pRunForbidClock.Restart();
  owner->StopMove();
}

// Leaves the light alone and does not read the modifier's state, so the cached flags keep their
// defaults: light off, recoil on.
void Crossbow::InitMuzzleLightAndRecoil() { m_pRecoil = gameObject().GetComponent<eng::Recoil>(); }

// ---- Content --------------------------------------------------------------------------------------

void GunWeapon::Reflect(eng::FieldTable& t) {
  // The strings are the keys AddGunTemplateParts writes, so a renamed field must change in both
  // places. The recoil modifier is not listed because it is looked up at creation.
  Item::Reflect(t);
  t.Add("m_bAuto", &GunWeapon::m_bAuto);
  t.Add("m_bSingleShellLoad", &GunWeapon::m_bSingleShellLoad);
  t.Add("m_pMuzzleflashOptimizeGroup", &GunWeapon::m_pMuzzleflashOptimizeGroup);
  t.Add("m_pMuzzleflashLight", &GunWeapon::m_pMuzzleflashLight);
  t.Add("m_pCasingSpawnPoint", &GunWeapon::m_pCasingSpawnPoint);
  t.Add("m_pBulletSpawnPoint", &GunWeapon::m_pBulletSpawnPoint);
  t.Add("m_eBulletType", &GunWeapon::m_eBulletType);
  t.Add("m_bIgnoreFlySound", &GunWeapon::m_bIgnoreFlySound);
  t.Add("m_eCasingType", &GunWeapon::m_eCasingType);
}

void RocketLauncher::Reflect(eng::FieldTable& t) {
  // The base call keeps the gun's fields loadable; MutantHand inherits this list unchanged.
  GunWeapon::Reflect(t);
  t.Add("m_pRocketModel", &RocketLauncher::m_pRocketModel);
}

}  // namespace hw
