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

}  // namespace hw
