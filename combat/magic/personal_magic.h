#pragma once
// The magic units that act on or around their caster: the energy shield carried 2 m ahead of it
// (it blocks the other teams' bullets and slows its bearer), the stealth that hides it until it
// is hit or an enemy comes close, the coin theft from the nearest rival within 2 m, and the
// meditation that makes every other magic of its caster ready when it ends. The revive unit only
// keeps its character: nothing starts it.

#include <memory>

#include "combat/magic/area_magic.h"
#include "engine/core/handle.h"
#include "foundation/clock.h"

namespace eng {
class FieldTable;
class ParticleSystem;
class Shader;
}  // namespace eng

namespace hw {

class Character;
class OptimizeGroup;

class EnergyShield final : public AreaMagicUnit {
 public:
  static constexpr float kGuardHeight = 0.55f, kAhead = 2.f, kFollowRate = 5.f, kSlow = -1.f;
  eng::Handle<OptimizeGroup> m_pOptimizeGroup;
  eng::Handle<BulletBlock> m_pBulletBlock;

  void CastDamage(const MagicCastArgs& args) override;
  void OnUpdate() override;
  // Where the shield stands for its caster now: ahead of the guard point.
  static eng::Vector3 PlaceFor(Character& caster);
  static void Reflect(eng::FieldTable& t);
};

class Stealth final : public AreaMagicUnit {
 public:
  static constexpr float kBreakAfterHit = 0.2f, kBreakSqrDistance = 4.f;
  static constexpr const char* kTranslucentShaderPath = "Shader/Translucent";
  static inline std::shared_ptr<const eng::Shader> m_pCharacterShader, m_pStylizedSurfaceShader, m_pItemShader,
      m_pTranslucentShader;
  static inline bool m_bShadersLoaded = false;

  eng::Handle<OptimizeGroup> m_pOptimizeGroup;
  Clock m_pEndClock{2.f};
  bool m_bEnded = false;

  void OnNewGameObject() override;
  void CastDamage(const MagicCastArgs& args) override;
  void OnUpdate() override;
  static void Reflect(eng::FieldTable& t);

 private:
  void PlayEffect(Character& caster);
};

class StealCoin final : public AreaMagicUnit {
 public:
  static constexpr float kSqrReach = 4.f, kFortuneScale = 30.f;
  static constexpr int kReachMetres = 2, kNoPriceBound = 100;
  eng::Handle<eng::ParticleSystem> m_pParticleSystem;

  void CastDamage(const MagicCastArgs& args) override;
  void OnUpdate() override;
  // The most coins a theft may take: from the AI level and record price of the one whose level
  // counts, and the thief's fortune; 100 when that comes to 0.
  static int Bound(float aiLevel, int price, int fortune);
  static void Reflect(eng::FieldTable& t);
};

class Meditate final : public AreaMagicUnit {
 public:
  eng::Handle<OptimizeGroup> m_pOptimizeGroup;
  eng::Handle<Character> m_pOwner;

  void CastDamage(const MagicCastArgs& args) override;
  void OnUpdate() override;
  void OnPush() override;
  static void Reflect(eng::FieldTable& t);
};

// Nothing in the game takes one from a pool or starts it.
class Revive final : public PoolUnitBase, public IMagicUnit {
 public:
  eng::Handle<Character> m_pCharacter;
  void CastDamage(const MagicCastArgs& args) override;
};


}  // namespace hw
