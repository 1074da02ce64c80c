// The puppet's muscles as Bullet bodies: pinning to the bones, hits, the balance rule and the
// dead fall (the rule is written at the top of puppet.h).
#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "engine/rig/puppet.h"

namespace eng {
namespace {

// The angular velocity that turns `from` into `to` in `dt`.
Vector3 TurnVelocity(const Quaternion& from, const Quaternion& to, float dt) {
  Quaternion d = to * glm::inverse(from);
  if (d.w < 0.f) d = -d;
  const float s = std::sqrt(std::max(0.f, 1.f - d.w * d.w));
  if (s < 1e-6f) return Vector3(0.f);
  const float angle = 2.f * std::acos(std::clamp(d.w, -1.f, 1.f));
  return Vector3(d.x, d.y, d.z) / s * (angle / dt);
}

}  // namespace

void Puppet::HitMuscle(int i, float unpin, const Vector3& force, const Vector3& position) {
  if (i < 0 || static_cast<std::size_t>(i) >= muscles.size()) return;
  const float excess = unpin - 1.f;
  for (std::size_t m = 0; m < muscles.size(); ++m) {
    const float take = static_cast<int>(m) == i ? unpin : excess;
    if (take > 0.f) muscles[m].pin = std::max(0.f, muscles[m].pin - take);
  }
  Rigidbody* body = muscles[static_cast<std::size_t>(i)].body.Get();
  if (!body || !body->inWorld() || body->isKinematic()) return;
  shaken_ = true;
  // A zero position means the muscle's own centre, never the world origin.
  if (position == Vector3(0.f))
    body->AddForce(force);
  else
    body->AddForceAtPosition(force, position);
}

void Puppet::OnEnable() {
  // Shown again: the muscles start on their bones, at rest.
  SnapToBones();
  for (Muscle& m : muscles) m.pin = 1.f;
  balanceLost_ = false;
  shaken_ = false;
  stillFor_ = 0.f;
  stateSeen_ = state;
}

void Puppet::SnapToBones() {
  for (Muscle& m : muscles) {
    const GameObject* bone = m.target.Get();
    Rigidbody* body = m.body.Get();
    if (!bone || !body) continue;
    body->transform().SetPositionAndRotation(bone->transform().position(), bone->transform().rotation());
    if (!body->isKinematic()) {
      body->SetVelocity(Vector3(0.f));
      body->SetAngularVelocity(Vector3(0.f));
    }
  }
}

void Puppet::HoldKinematic(bool kinematic) {
  if (kinematicKnown_ && kinematicHeld_ == kinematic) return;
  kinematicKnown_ = true;
  kinematicHeld_ = kinematic;
  for (Muscle& m : muscles)
    if (Rigidbody* body = m.body.Get()) body->SetKinematic(kinematic);
}

void Puppet::OnFixedUpdate() {
  const float dt = Engine::Current().time().fixedDeltaTime;
  if (dt <= 0.f) return;
  if (state != stateSeen_) {
    stateSeen_ = state;
    switching_ = true;
    switchLeft_ = stateSwitchSeconds;
    balanceLost_ = false;
    stillFor_ = 0.f;
  } else if (switchLeft_ > 0.f) {
    switchLeft_ -= dt;
    if (switchLeft_ <= 0.f) switching_ = false;
  }
  if (mode != PuppetMode::Active) {
    HoldKinematic(true);
    SnapToBones();
    return;
  }
  HoldKinematic(false);
  if (state == PuppetState::Dead) return;  // nothing pinned: the bodies fall
  if (!balanceLost_) Pin(dt);
  WatchBalance(dt);
}

void Puppet::Pin(float dt) {
  for (Muscle& m : muscles) {
    m.pin = std::min(1.f, m.pin + pinRegainSpeed * dt);
    const GameObject* bone = m.target.Get();
    Rigidbody* body = m.body.Get();
    if (!bone || !body) continue;
    const float p = std::clamp(pinWeight, 0.f, 1.f) * m.pin;
    if (p <= 0.f) continue;
    const Transform& b = bone->transform();
    const Transform& t = body->transform();
    const Vector3 want = (b.position() - t.position()) / dt;
    const Vector3 v = body->velocity();
    body->SetVelocity(v + (want - v) * p);
    const Vector3 w = body->angularVelocity();
    body->SetAngularVelocity(w + (TurnVelocity(t.rotation(), b.rotation(), dt) - w) * p);
  }
}

void Puppet::WatchBalance(float dt) {
  if (muscles.empty()) return;
  if (!balanceLost_) {
    // Only a hit shakes the balance, until the root's pin is whole again: a bone that jumps
    // (a teleport) or a body getting up pulls its muscles along.
    if (!shaken_) return;
    if (muscles.front().pin >= 1.f) {
      shaken_ = false;
      return;
    }
    const GameObject* bone = muscles.front().target.Get();
    const Rigidbody* root = muscles.front().body.Get();
    if (!bone || !root) return;
    if (glm::length(root->transform().position() - bone->transform().position()) > loseBalanceDistance) {
      shaken_ = false;
      balanceLost_ = true;
      stillFor_ = 0.f;
      for (Muscle& m : muscles) m.pin = 0.f;
      RaiseLoseBalance();
    }
    return;
  }
  const bool still = std::all_of(muscles.begin(), muscles.end(), [this](const Muscle& m) {
    const Rigidbody* body = m.body.Get();
    return !body || glm::length(body->velocity()) < regainBalanceSpeed;
  });
  stillFor_ = still ? stillFor_ + dt : 0.f;
  if (stillFor_ >= regainBalanceSeconds) {
    balanceLost_ = false;
    stillFor_ = 0.f;
    RaiseRegainBalance();
  }
}

}  // namespace eng
