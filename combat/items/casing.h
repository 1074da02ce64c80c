#pragma once
// The spent cartridge a gun throws out at every shot: a pooled unit kicked by the physics engine,
// spinning while it flies, clinking once on a random delay and back in its pool after its
// lifetime (the gun's pool gives it one second).

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "foundation/clock.h"
#include "foundation/pool/pooled.h"

namespace eng {
class AudioClip;
class AudioSource;
class FieldTable;
class Rigidbody;
}  // namespace eng

namespace hw {

class Casing : public PoolUnitBase {
 public:
  void OnCreate() override;
  // The throw, once the gun has placed the casing at its port: the clink's delay drawn, the body
  // stopped and kicked by a random force and torque along the casing's own axes.
  void Play();
  void OnUpdate() override;

  float minimumXForce = 0.f, maximumXForce = 0.f;
  float minimumYForce = 0.f, maximumYForce = 0.f;
  float minimumZForce = 0.f, maximumZForce = 0.f;
  float minimumRotation = 0.f, maximumRotation = 0.f;
  std::vector<std::shared_ptr<const eng::AudioClip>> casingSounds;
  eng::Handle<eng::AudioSource> audioSource;
  float speed = 2500.f;  // degrees per second
  eng::Handle<eng::Rigidbody> m_pRigidbody;
  std::int32_t m_iLastSoundIndex = -1;
  Clock m_pSoundClock{0.f};

  static void Reflect(eng::FieldTable& t);
};

}  // namespace hw
