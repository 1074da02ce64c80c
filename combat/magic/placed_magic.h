#pragma once
// The magic units a caster puts into the world to act by themselves: the electronic guard that
// beams the nearest enemy within 5 m once a second, the landmine that blows up under an enemy, and
// the rolling stone that knocks down whom it meets fast enough. Also the common part of every
// unit that joins its slot's unit list (guards, mines, portals, clones, summons), and what those
// units ask of the match.

#include <cstdint>
#include <functional>

#include "combat/magic/area_magic.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "foundation/clock.h"
#include "foundation/team.h"

namespace eng {
class Collider;
class FieldTable;
class LineRenderer;
class Resources;
class Rigidbody;
struct Collision;
}  // namespace eng

namespace hw {

class Character;
class Unit;

// What the placed units ask of the match; the match binds them. Unbound: nobody is found.
struct PlacedMagicHooks {
  // The nearest character to `from` among the team's characters (mates) or every other team's,
  // with or without those invisible to the team, through the caller's timed cache.
  std::function<Character*(Unit& from, ETeam team, bool mates, bool keepInvisible, eng::Handle<Character>& cache,
                           float& time, float maxAge)>
      nearestCached;
  // The nearest mate or rival of the character, as its own search caches hold it.
  std::function<Character*(Character& of, bool mate)> nearestCharacter;
};

// A magic unit that counts against its slot's unit limit while it lives.
class SlotMagicUnit : public AreaMagicUnit {
 public:
  void OnPush() override;

  static inline PlacedMagicHooks s_hooks;

 protected:
  // Joins the slot's unit list.
  void JoinSlot();
  // A caster that no longer exists, or went back to its pool, leaves the unit nothing to serve.
  bool CasterGone() const;
  Character* NearestCached(bool mates, bool keepInvisible, float maxAge);

  eng::Handle<Character> m_pNearestCache;
  float m_fNearestCacheTime = 0.f;
};

class ElectronicGuard final : public SlotMagicUnit {
 public:
  static constexpr float kSqrReach = 25.f, kHitSeconds = 1.f, kCacheAge = 0.75f;
  eng::Handle<eng::LineRenderer> m_pLineRenderer;
  bool m_bEnabledLineRenderer = false;
  float m_fNextHitTime = 0.f;

  bool EnabledLineRenderer() const { return m_bEnabledLineRenderer; }
  // Shows or hides the beam; the renderer is touched only on a change.
  void SetEnabledLineRenderer(bool on);

  void OnCreate() override;
  void CastDamage(const MagicCastArgs& args) override;
  void OnUpdate() override;
  static void Reflect(eng::FieldTable& t);
};

class SkillLandmine final : public SlotMagicUnit {
 public:
  static constexpr float kSqrTrigger = 2.f, kCacheAge = 0.5f, kBlastRadius = 5.f, kBlastSeconds = 3.f;
  std::int32_t m_iTriggerSlot = 0;

  void OnNewGameObject() override;
  void CastDamage(const MagicCastArgs& args) override;
  void OnUpdate() override;
};

class KnockDownStone final : public AreaMagicUnit {
 public:
  static constexpr float kForce = 1000.f, kSqrSlowest = 9.f, kFullSqrSpeed = 1000.f;
  static constexpr float kKnockSeconds = 1.f, kRagdollFactor = 0.04f;
  eng::Handle<eng::Rigidbody> m_pRigidbody;
  Clock m_pHitClock{1.f};

  void CastDamage(const MagicCastArgs& args) override;
  void OnUpdate() override;
  void OnCollisionEnter(const eng::Collision& collision) override;
  void OnTriggerEnter(eng::Collider& other) override;
  // The stone's meeting with a character (none: nothing).
  void HitCharacter(Character* character);
  static void Reflect(eng::FieldTable& t);
};

// The classes and pool templates of the placed, personal, movement, portal, clone and summon
// units.
void RegisterMagicUnitComponents();
void RegisterMagicUnitTemplates(eng::Resources& resources);

}  // namespace hw
