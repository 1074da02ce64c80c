#pragma once
// The magics that move their caster's body (the mount it rides, or itself; nothing in a vehicle,
// seat or house): the jet that lifts it once, the flight that lifts it and then holds it in the
// air, and the propulsion that pushes it forward every frame. Each hands the body to physics for a
// while and shows its effect behind the caster; the jet and the flight turn the body's gravity off
// and give it back, and the caster's aim clamp, when they return.

#include "combat/magic/area_magic.h"
#include "engine/core/handle.h"
#include "foundation/clock.h"

namespace hw {

class Character;

// The common part: the body taken at the cast and what was done to it.
class MovementMagicUnit : public AreaMagicUnit {
 public:
  static constexpr float kCastClamp = 0.45f, kRestClamp = 0.65f;
  // The body pushed, kept from the cast so that what was changed goes back to it.
  eng::Handle<Character> m_pBody;

  void OnPush() override;

 protected:
  // Takes the caster's body, hands it to physics for the seconds and pushes it once upward by
  // mass x `perKilogram` (`massless` for a body without a table mass); with `lift`, gravity is
  // switched off on it and the caster's aim clamp tightens until the unit returns.
  Character* Launch(const MagicCastArgs& args, const char* kind, float physicsSeconds, float perKilogram,
                    float massless, bool lift);
  // The frame's common start: false once there is nothing more to do this frame.
  bool StepGoesOn();
  // Places the unit `back` metres behind the caster's hip, facing as given.
  void FollowCaster(float back, const eng::Vector3& facing);
  static float MassOf(const Character& body);

 private:
  bool m_bLifted = false;
};

class Jet final : public MovementMagicUnit {
 public:
  static constexpr float kPhysicsSeconds = 10.f, kPerKilogram = 76.923f, kMassless = 5000.f, kBehind = 0.5f;
  void OnStart() override;
  void CastDamage(const MagicCastArgs& args) override;
  void OnUpdate() override;
};

class Flight final : public MovementMagicUnit {
 public:
  static constexpr float kPhysicsSeconds = 20.f, kPerKilogram = 769.23f, kMassless = 50000.f, kBehind = 0.5f;
  Clock m_pHoverClock{0.5f};
  void CastDamage(const MagicCastArgs& args) override;
  void OnUpdate() override;
};

class Propulsion final : public MovementMagicUnit {
 public:
  static constexpr float kPhysicsSeconds = 5.f, kPerKilogram = 615.3846f, kMassless = 40000.f, kBehind = 1.f;
  void CastDamage(const MagicCastArgs& args) override;
  void OnUpdate() override;
};


}  // namespace hw
