/*
 * Hands wheel settings to the colliders only on change: each wanted value is compared with the one
 * last applied, recorded, then pushed, so a steady machine makes no collider calls in a step.
 */
#include "world/wheel_drive.h"

#include "engine/core/transform.h"

namespace hw {

eng::Vector3 LocalDirection(const eng::Transform& node, const eng::Vector3& world) {
  // Undoes the node's rotation only; its position and scale play no part.
  const eng::Vector3 local = eng::Inverse(node.rotation()) * world;
  const float length = eng::Magnitude(local);
  return length > 1e-5f ? local / length : eng::Vector3(0.f);
}

void PushWheelDrive(WheelDrive drive, std::vector<eng::Handle<eng::WheelCollider>>& leftWheels,
                    std::vector<eng::Handle<eng::WheelCollider>>& rightWheels, std::int32_t count) {
  // A negative count becomes 0 before the cast, which would otherwise wrap it to a huge size.
  const auto n = static_cast<std::size_t>(count > 0 ? count : 0);
  const auto each = [n](std::vector<eng::Handle<eng::WheelCollider>>& side, auto&& apply) {
    for (std::size_t i = 0; i < n && i < side.size(); ++i)
      if (eng::WheelCollider* wheel = side[i].Get()) apply(*wheel);
  };
  if (drive.left != drive.appliedLeft) {
    // The struct is a copy but its members are references, so this writes the machine's own field.
    drive.appliedLeft = drive.left;
    each(leftWheels, [&](eng::WheelCollider& w) { w.SetMotorTorque(drive.left); });
  }
  if (drive.right != drive.appliedRight) {
    drive.appliedRight = drive.right;
    each(rightWheels, [&](eng::WheelCollider& w) { w.SetMotorTorque(drive.right); });
  }
  const auto both = [&](auto&& apply) {
    each(leftWheels, apply);
    each(rightWheels, apply);
  };
  if (drive.brake != drive.appliedBrake) {
    drive.appliedBrake = drive.brake;
    both([&](eng::WheelCollider& w) { w.SetBrakeTorque(drive.brake); });
  }
  // Only stiffness is compared; a change elsewhere in the curve waits until stiffness changes too.
  if (drive.friction.stiffness != drive.appliedStiffness) {
    drive.appliedStiffness = drive.friction.stiffness;
    both([&](eng::WheelCollider& w) { w.SetForwardFriction(drive.friction); });
  }
}

}  // namespace hw
