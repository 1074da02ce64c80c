#pragma once
// What projectiles and their firers reach of the running match and of the shields: the match's
// projectile pools and its impact-effect pool (the match binds them; unbound, nothing is taken),
// and the shield on an item collider (the shields bind it; unbound, no collider holds one).

#include <array>
#include <cstdint>
#include <functional>

namespace eng {
class Collider;
}

namespace hw {

class Character;
class ImpactEffect;
class Projectile;
class Role;
class Unit;

// The match's projectile pools.
enum class ProjectilePool : std::uint8_t { Bullet, EnergyBullet, GammaBullet, Arrow, Rocket, EnergyRocket, Beam, FlameThrower };
inline constexpr std::size_t kProjectilePoolCount = 8;

// The lifetime a firer takes a projectile of each pool with (seconds; the gamma pool has no
// firer, so none).
inline constexpr std::array<float, kProjectilePoolCount> kProjectileLifetimes = {4.f, 6.f, 0.f, 10.f,
                                                                                  5.f, 7.f, 2.f, 2.f};
// The impact effect's pool template and lifetime.
inline constexpr const char* kImpactConcretePath = "Impact/Concrete";
inline constexpr float kImpactEffectLifetime = 3.f;

struct ProjectilePoolHooks {
  // A projectile from the pool, due back after the lifetime; none without a match.
  std::function<Projectile*(ProjectilePool, float lifetime)> take;
  std::function<ImpactEffect*(float lifetime)> takeImpactEffect;
  // The unit joins (true) or leaves the match's registry of damaging units.
  std::function<void(Unit&, bool joins)> damageUnit;
};

struct ShieldHooks {
  // The owner of the shield on the collider's object; none when it holds no shield or its shield
  // has no owner.
  std::function<Character*(eng::Collider&)> ownerOf;
  // The shield on the collider blocks `damage` from the attacker.
  std::function<void(eng::Collider&, float damage, Role& attacker)> block;
};

struct ProjectilePools {
  static inline ProjectilePoolHooks s_hooks;
  static inline ShieldHooks s_shields;

  static Projectile* Take(ProjectilePool pool, float lifetime) {
    return s_hooks.take ? s_hooks.take(pool, lifetime) : nullptr;
  }
  // With the pool's own lifetime.
  static Projectile* Take(ProjectilePool pool) { return Take(pool, kProjectileLifetimes[static_cast<std::size_t>(pool)]); }
  static void DamageUnit(Unit& unit, bool joins) {
    if (s_hooks.damageUnit) s_hooks.damageUnit(unit, joins);
  }
  static ImpactEffect* TakeImpactEffect(float lifetime) {
    return s_hooks.takeImpactEffect ? s_hooks.takeImpactEffect(lifetime) : nullptr;
  }
};

}  // namespace hw
