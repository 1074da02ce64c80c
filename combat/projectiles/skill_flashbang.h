#pragma once
// The flashbang magic's grenade: thrown by one push toward the caster's look-at point and
// carried on by physics, it bursts into a flash a second after the throw wherever it has come
// to. It counts among the match's damaging units and its magic's units until it returns; it ends
// without a flash once its caster is dead or back in its pool.

#include <memory>

#include "characters/magic_cast.h"
#include "engine/core/handle.h"
#include "foundation/clock.h"
#include "foundation/pool/pooled.h"

namespace eng {
class FieldTable;
class Rigidbody;
}  // namespace eng

namespace hw {

class Character;
class Magic;

class SkillFlashbang : public PoolUnitBase, public IMagicUnit {
 public:
  static constexpr float kThrowForce = 1900.f;
  static constexpr float kAhead = 0.3f;
  static constexpr float kBurstSeconds = 1.f;

  void CastDamage(const MagicCastArgs& args) override;
  // Its own step: no lifetime, the burst clock alone ends it.
  void OnUpdate() override;
  void OnPush() override;

  eng::Handle<Character> m_pShooter;
  std::shared_ptr<Magic> m_pMagic;
  Clock m_pBurstClock{kBurstSeconds};
  eng::Handle<eng::Rigidbody> m_pRigidbody;

  static void Reflect(eng::FieldTable& t);

 private:
  void Leave();
  bool m_bFiled = false;  // in the damaging units and the magic's list
};

}  // namespace hw
