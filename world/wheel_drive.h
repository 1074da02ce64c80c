#pragma once
// What the tracked vehicles and the ambient cars share in driving their wheels: the wanted
// direction in the body's own frame, and the physics step that hands the wheel colliders only
// the torques, brake and grip that changed since the last step.

#include <cstdint>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/physics/collider.h"  // the wheels' ground hits name their collider
#include "engine/physics/wheel_collider.h"

namespace eng {
class Transform;
}

namespace hw {

// The direction in the frame of `node`, of length 1; the zero vector for a length of 1e-5 or less.
eng::Vector3 LocalDirection(const eng::Transform& node, const eng::Vector3& world);

// The wheel state a machine wants and what its wheels were last given.
struct WheelDrive {
  float& brake;
  float& left;
  float& right;
  float& appliedBrake;
  float& appliedLeft;
  float& appliedRight;
  float& appliedStiffness;
  const eng::WheelFrictionCurve& friction;
};

// One physics step: each side's torque reaches its `count` wheels when it changed, the brake and
// the forward grip reach every wheel of both sides when they changed.
void PushWheelDrive(WheelDrive drive, std::vector<eng::Handle<eng::WheelCollider>>& leftWheels,
                    std::vector<eng::Handle<eng::WheelCollider>>& rightWheels, std::int32_t count);

// A machine's wheel state by its fields' names (the vehicles' and the ambient cars').
template <class Machine>
WheelDrive DriveOf(Machine& m) {
  return {m.m_fBrakeTorque,           m.m_fLeftMotorTorque,          m.m_fRightMotorTorque,
          m.m_fAppliedBrakeTorque,    m.m_fAppliedLeftMotorTorque,   m.m_fAppliedRightMotorTorque,
          m.m_fAppliedStiffness,      m.m_pForwardFriction};
}

// The physics step of a machine's wheels.
template <class Machine>
void PushWheels(Machine& m) {
  PushWheelDrive(DriveOf(m), m.m_pWheelCollidersLeft, m.m_pWheelCollidersRight, m.m_iWheelCount);
}

// No drive and the full brake, with the grip of a standing machine.
inline constexpr float kBrakingStiffness = 1.f;
template <class Machine>
void StopWheels(Machine& m) {
  m.m_fLeftMotorTorque = 0.f;
  m.m_fRightMotorTorque = 0.f;
  m.m_fBrakeTorque = m.m_fMaxTorque;
  m.m_pForwardFriction.stiffness = kBrakingStiffness;
}

}  // namespace hw
