#pragma once
// The pooled flying damage carrier that guns, bows, integrated weapons, staffs and projectile
// magic emit. A firer takes one from its kind's pool with a lifetime, places and turns it and
// calls Shot; from then on it moves itself once a frame and tests the segment it flew through
// with one line cast, and the first collider met decides: a friendly bullet block, an ownerless or
// friendly shield, an obstacle, a character already passed or still invincible let it fly on;
// anything else ends it. It returns to its pool on an impact or when its lifetime runs out.
//
// The plain bullet kinds only clear their trails on return; the other kinds derive from it and
// replace some of its operations.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "foundation/pool/pooled.h"

namespace eng {
class AudioClip;
class AudioSource;
class FieldTable;
class TrailRenderer;
class Transform;
}  // namespace eng

namespace hw {

class Character;
class Item;
class Role;

// Impact kinds of PlayImpactEffect.
inline constexpr std::int32_t kImpactSurface = 3;
inline constexpr std::int32_t kImpactShield = 4;

class Projectile : public PoolUnitBase {
 public:
  Projectile();

  // ---- Virtual operations, after those of the pooled unit ------------------------------------
  // The flight step: the lifetime, the move, the drop, one line cast.
  void OnUpdate() override;
  // Picks the fly sound among the candidates.
  void OnNewGameObject() override;
  // Arms the projectile that the firer has placed at `start` and turned toward `direction` (a
  // unit vector). With an active item the speed, attack and penetration are the item's; without
  // one they are neutral (0, 0, 1), never a previous use's.
  virtual void Shot(Role& shooter, const eng::Vector3& start, const eng::Vector3& direction);
  // The impact effect at the hit point, culled by view and distance; kind kImpactSurface or
  // kImpactShield.
  virtual void PlayImpactEffect(std::int32_t kind);
  // The fly sound, 0.1 s from now.
  virtual void PlayFlyAudio();
  // What the hit in m_vRaycastHit does; the first test whose layer matches decides.
  virtual void OnImpact();
  // The kind's name, as the trace names the cause of the hits it carries.
  virtual const char* KindName() const { return "Projectile"; }

  // The fly-sound candidates' pick happens once, on creation.
  eng::Handle<Role> m_pShooter;
  eng::Handle<Item> m_pShotItem;
  float m_fSpeed = 0.f;
  float m_fAttack = 0.f;
  eng::Vector3 m_vFlightPosition{0.f};
  eng::Vector3 m_vDirection{0.f};
  eng::RaycastHit m_vRaycastHit;
  eng::Handle<eng::AudioSource> m_pAudioSource;
  std::vector<std::shared_ptr<const eng::AudioClip>> m_pAudioClipArray;
  float m_fSpeedY = 0.f;  // how much the direction's y falls per second; the template's
  std::int32_t m_iCastLayerMask = 0;
  std::int32_t m_iPenetrate = 0;
  // Ids of the characters this shot has hit, each once: kept for the projectile's whole pooled
  // life and emptied only by a penetrating shot. A shot passes few characters, so a flat list
  // whose room stays is quicker than a hashed set and allocates nothing once warm.
  std::vector<std::int32_t> m_pHitIdSet;

  // Written once at start-up from the static data's masks (InitStaticLayers).
  static inline std::int32_t m_iCommonLayer = 0;
  static inline std::int32_t m_iIgnoreGroundCommonLayer = 0;
  static inline std::int32_t m_iCharacterLayer = 0;
  static void InitStaticLayers();
  // The last shot's unit id (every shot takes the next).
  static inline std::int32_t s_lastShotId = 0;

  // The penetration that passes through the ground.
  static constexpr std::int32_t kGroundPassPenetration = 30;

  static void Reflect(eng::FieldTable& t);

 protected:
  // Ends the flight: back to the pool.
  void End() { Collect(); }
  // Whether the bullet block on the object belongs to the shooter's team.
  bool IsFriendlyBlock(const eng::GameObject& hit) const;
  // The building or prop on the root takes the damage, credited to the shooter.
  void DamageBuildOrProp(eng::GameObject& root, float damage);
  // Whether an effect at the position is within the camera's view angle; its squared camera
  // distance in `sqrDistance` either way.
  static bool InImpactView(const eng::Vector3& position, float& sqrDistance);
  // The character on the collider's root that a line-cast projectile hurts: none for its own
  // shooter or while the character's invincibility runs.
  Character* HittableCharacter(eng::Collider& collider) const;
  // The hit road for a character struck on the collider at the hit point, along the projectile's
  // forward vector, with the ragdoll push of a kill, the shot item and this shot's id.
  void LandHit(Character& target, eng::Collider& collider, std::int32_t layer, float damage);
  // The share of the attack that vehicles, props and buildings take.
  static constexpr float kWorldDamageShare = 0.2f;

 private:
  // The tests of OnImpact by layer; each returns whether the projectile ends.
  bool HitBulletBlock(eng::GameObject& hit);
  bool HitShield(eng::Collider& collider);
  bool HitCharacter(eng::Collider& collider, std::int32_t layer);
  void HitVehicle(eng::GameObject& root);
  void HitProp(eng::GameObject& root);
};

// The gun bullet: its trail is cleared when it returns.
class Bullet : public Projectile {
 public:
  void OnPush() override;
  const char* KindName() const override { return "Bullet"; }
  eng::Handle<eng::TrailRenderer> m_pTrailRenderer;
  static void Reflect(eng::FieldTable& t);
};

// The staff's shot: every one of its trails is cleared when it returns.
class EnergyBullet : public Bullet {
 public:
  void OnPush() override;
  std::vector<eng::Handle<eng::TrailRenderer>> m_pTrailRendererArray;
  static void Reflect(eng::FieldTable& t);
};

// A bullet without trails to clear.
class GammaBullet : public Bullet {
 public:
  void OnPush() override {}
};

// Arrows and thrown blades that stick where they meet a bone, a shield or the ground sink a random
// depth, up to half a metre, behind the hit point along their forward.
inline constexpr float kStickMaxDepth = 0.5f;
void SinkBehind(eng::Transform& node, const eng::Vector3& point);

}  // namespace hw
