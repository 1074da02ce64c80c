#pragma once
// A small camera rig: virtual cameras say where a view would stand and what lens it would use;
// the brain on a real camera takes the pose and lens of the live virtual camera of highest
// priority. A virtual camera's body, a component on its own object, places it from its follow
// and look-at targets; without a body the virtual camera stands where its own object stands.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace eng {

class Camera;
class GameObject;
class VirtualCamera;

struct CameraPose {
  Vector3 position;
  Quaternion rotation;
};

class CameraBody : public Component {
 public:
  virtual CameraPose Place(const VirtualCamera& camera) const = 0;
};

class VirtualCamera final : public Component {
 public:
  std::int32_t priority = 10;
  float fieldOfView = 60.f;  // the lens, vertical degrees
  Handle<GameObject> follow, lookAt;  // their transforms are the targets

  // Where the view stands now.
  CameraPose Pose() const;
  // The live virtual camera of highest priority; of equal ones the last enabled.
  static VirtualCamera* Live();

  void OnEnable() override;
  void OnDisable() override;
};

// Behind the follow target along its own forward, shifted by the shoulder offset in its frame,
// looking where it looks.
class ThirdPersonFollow final : public CameraBody {
 public:
  float cameraDistance = 2.f;
  Vector3 shoulderOffset{0.5f, 0.f, 0.f};
  CameraPose Place(const VirtualCamera& camera) const override;
};

// On a circle about the follow target: the horizontal axis (degrees, 0 behind it along -z) and
// a height offset above it, looking at the look-at target (else the follow target).
class OrbitalFollow final : public CameraBody {
 public:
  float horizontalAxis = 0.f;
  float heightOffset = 4.f;
  float radius = 6.f;
  CameraPose Place(const VirtualCamera& camera) const override;
};

// A fixed rotation (the virtual camera's own), standing back from the follow target along it.
class FramingFollow final : public CameraBody {
 public:
  float cameraDistance = 12.f;
  CameraPose Place(const VirtualCamera& camera) const override;
};

// On the real camera: after the late updates it takes the live virtual camera's pose and lens.
class CameraBrain final : public Component {
 public:
  // Also called by whoever moves the follow targets late, so the view of this frame is current.
  void Apply();
  void OnLateUpdate() override { Apply(); }
  VirtualCamera* ActiveVirtualCamera() const { return active_.Get(); }

 private:
  Handle<VirtualCamera> active_;
};

}  // namespace eng

namespace eng {
// Camera, the virtual cameras, their bodies and the brain, by their class names.
void RegisterCameraComponents();
}  // namespace eng
