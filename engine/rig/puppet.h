#pragma once
// The physical puppet: a ragdoll of muscles that follows the animated skeleton and can take over
// from it. The game sets its mode and state, its pin weight and solver iterations, listens to
// its balance events and pushes muscles through their hit receivers. Its physics is not
// simulated yet: the puppet keeps what it is told, and a hit receiver records the hits it took.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace eng {

class FieldTable;
class GameObject;

class MuscleHitReceiver final : public Component {
 public:
  struct HitRecord {
    float unpin = 0.f;
    Vector3 force{0.f};
    Vector3 position{0.f};
  };
  // Unpins the muscle by the amount and pushes it with the force at the position.
  void Hit(float unpin, const Vector3& force, const Vector3& position);
  int hitCount() const { return hitCount_; }
  const HitRecord& lastHit() const { return last_; }

 private:
  HitRecord last_;
  int hitCount_ = 0;
};

struct Muscle {
  Handle<GameObject> target;  // the animated bone it follows
  Handle<MuscleHitReceiver> hitReceiver;
};

enum class PuppetMode : std::uint8_t { Active, Kinematic, Disabled };
enum class PuppetState : std::uint8_t { Alive, Dead };

class Puppet final : public Component {
 public:
  PuppetMode mode = PuppetMode::Active;
  PuppetState state = PuppetState::Alive;
  float pinWeight = 1.f;
  int solverIterations = 1;
  std::vector<Muscle> muscles;
  // In content: each muscle's hit receiver (a child path below the puppet) and its bone (a path
  // from the puppet's parent, the rig). ResolveMuscles turns them into `muscles` once.
  std::vector<Handle<MuscleHitReceiver>> muscleReceivers;
  std::vector<std::string> muscleTargets;
  void ResolveMuscles();
  // Balance events; the puppet raises them when its physics decides (RaiseLoseBalance and
  // RaiseRegainBalance let the hits and tests raise them meanwhile).
  std::vector<std::function<void()>> onLoseBalance, onRegainBalance;

  // Set while the puppet blends from one state to the other; the mode should not change then.
  bool isSwitchingState() const { return switching_; }
  void SetSwitchingState(bool switching) { switching_ = switching; }
  void RaiseLoseBalance();
  void RaiseRegainBalance();

  static void Reflect(FieldTable& t);

 private:
  bool switching_ = false;
};

}  // namespace eng
