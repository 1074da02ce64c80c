#pragma once
// The flash: a pooled unit that blinds instead of hurting. Every character of the other teams
// and the thrower itself within 15 m whose head sees the flash (no ground between) hears it
// and, unless blinded already, is blinded: for the flash magic's value when it looks toward the
// flash, 0.4 of it when it looks away, and 1.75 times that for everyone but the thrower.

#include <memory>

#include "engine/core/handle.h"
#include "foundation/pool/pooled.h"

namespace eng {
class AudioSource;
class FieldTable;
}  // namespace eng

namespace hw {

class Character;
class Magic;

class FlashExplosion final : public PoolUnitBase {
 public:
  static constexpr float kRange = 15.f;
  static constexpr float kLifetime = 6.f;
  static constexpr float kAwayShare = 0.4f;
  static constexpr float kOthersFactor = 1.75f;
  static constexpr const char* kPoolPath = "Explosion/FlashExplosion";

  eng::Handle<eng::AudioSource> m_pAudioSource;
  // The flash magic's record, whatever grade was cast.
  std::shared_ptr<const Magic> m_pMagic;

  void OnNewGameObject() override;
  // The flash of the owner's flashbang, at the unit's position.
  void CastDamage(Character& owner);

  static void Reflect(eng::FieldTable& t);

 private:
  void Blind(Character& candidate, const Character& owner, float attack);
};

// A flash from the match's pool, due back after its lifetime; none without a match.
FlashExplosion* TakeFlashExplosion();

}  // namespace hw
