#pragma once
// The physical puppet: a ragdoll of muscles that follows the animated skeleton and can take over
// from it. The game sets its mode and state, its pin weight and solver iterations, listens to
// its balance events and pushes muscles through their hit receivers.
//
// Each muscle is a Bullet body (the Rigidbody on its hit receiver's object). In active mode and
// alive state a muscle is pinned to its bone: before every fixed step its velocity is blended
// toward the velocity that would reach the bone in one step, by the puppet's pin weight times
// the muscle's own pin. A hit unpins its muscle by the amount (an amount above 1 unpins every
// other muscle by the excess too) and pushes its body; unpinned muscles move by the simulation
// alone and win their pin back at `pinRegainSpeed` a second.
//
// Balance, our own rule: after a hit, and until the first muscle's (the root's) pin is whole
// again, balance is lost when the root is farther than `loseBalanceDistance` from its bone; the
// muscles then stay unpinned and fall. A bone that jumps without a hit (a teleport) or a body
// getting up pulls its muscles along instead. It is regained
// once every muscle has moved slower than `regainBalanceSpeed` for `regainBalanceSeconds`; the
// pins then come back at their regain speed. Each change raises its event once. In the dead
// state nothing is pinned and no balance event is raised: the bodies fall. Kinematic and
// disabled modes hold the bodies kinematic on their bones. A change of state counts as
// switching for `stateSwitchSeconds`.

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
class Puppet;
class Rigidbody;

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
  // The puppet and muscle it belongs to (set when the puppet resolves its muscles).
  void Bind(Puppet* puppet, int muscleIndex);

 private:
  HitRecord last_;
  int hitCount_ = 0;
  Handle<Puppet> puppet_;
  int muscleIndex_ = -1;
};

struct Muscle {
  Handle<GameObject> target;  // the animated bone it follows
  Handle<MuscleHitReceiver> hitReceiver;
  Handle<Rigidbody> body;  // the muscle's body, on the receiver's object
  float pin = 1.f;         // the muscle's own pin, 0 to 1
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
  // The animator states the body gets up through, from prone and from supine (0: none).
  std::int32_t getUpProneHash = 0, getUpSupineHash = 0;

  // Set while the puppet blends from one state to the other; the mode should not change then.
  bool isSwitchingState() const { return switching_; }
  void SetSwitchingState(bool switching) { switching_ = switching; }
  void RaiseLoseBalance();
  void RaiseRegainBalance();

  // The balance rule's values (see the top of this file).
  float loseBalanceDistance = 0.5f;   // metres
  float regainBalanceSpeed = 0.3f;    // m/s
  float regainBalanceSeconds = 1.f;
  float pinRegainSpeed = 0.5f;        // pin a second
  float stateSwitchSeconds = 0.3f;

  bool balanceLost() const { return balanceLost_; }
  // A hit receiver's hit on muscle i: unpins and pushes (at the body's centre for a zero
  // position).
  void HitMuscle(int i, float unpin, const Vector3& force, const Vector3& position);

  void OnEnable() override;
  void OnFixedUpdate() override;
  // Puts every muscle on its bone, at rest.
  void SnapToBones();

  static void Reflect(FieldTable& t);

 private:
  void HoldKinematic(bool kinematic);
  void Pin(float dt);
  void WatchBalance(float dt);

  bool switching_ = false;
  bool balanceLost_ = false;
  bool shaken_ = false;  // a hit pushed a muscle and its root's pin is not whole yet
  bool kinematicHeld_ = false;
  bool kinematicKnown_ = false;
  PuppetState stateSeen_ = PuppetState::Alive;
  float switchLeft_ = 0.f;
  float stillFor_ = 0.f;
};

}  // namespace eng
