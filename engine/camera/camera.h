#pragma once
// A view into the scene: where it stands comes from its object's transform, what it sees from a
// vertical field of view and an aspect ratio. Only projection lives here; nothing draws.
//
// The main camera is the first enabled camera on an active object tagged "MainCamera", in the
// order the cameras were enabled.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

class Camera final : public Component {
 public:
  static constexpr const char* kMainCameraTag = "MainCamera";

  float fieldOfView = 60.f;  // vertical, degrees
  float aspect = 16.f / 9.f;  // width over height

  // The viewport point of a world point: x and y run from 0 at the bottom left to 1 at the top
  // right of the view, z is the distance in front of the camera (negative behind it). A point
  // behind the camera comes out mirrored through the centre, as a projection gives it.
  Vector3 WorldToViewportPoint(const Vector3& world) const;

  // The main camera, or none.
  static Camera* main();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace eng
