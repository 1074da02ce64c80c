/*
 * Picks the enabled virtual camera with the highest priority and puts its pose and field of view
 * on the object that carries the brain. Virtual cameras join a shared list on enabling and leave
 * it on disabling. Apply takes the winner and asks for its pose, which comes from a body component
 * on the same object or else from its own transform. The change is a cut, without blending.
 */
#include "engine/camera/rig.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace eng {
namespace {

std::vector<Handle<VirtualCamera>>& Live() {
  static std::vector<Handle<VirtualCamera>> cameras;
  return cameras;
}

// Null when the handle yields no object; the bodies then fall back on the virtual camera's own
// transform.
const Transform* Target(const Handle<GameObject>& h) {
  const GameObject* o = h.Get();
  return o ? &o->transform() : nullptr;
}

}  // namespace

CameraPose VirtualCamera::Pose() const {
  if (const CameraBody* body = gameObject().GetComponent<CameraBody>()) return body->Place(*this);
  const Transform& t = transform();
  return {t.position(), t.rotation()};
}

VirtualCamera* VirtualCamera::Live() {
  VirtualCamera* best = nullptr;
  for (const Handle<VirtualCamera>& h : eng::Live()) {
    VirtualCamera* v = h.Get();
    // The >= lets the later enabled camera win a tie: of two with priority 10, the second in the
    // list is taken.
    if (v && v->isActiveAndEnabled() && (!best || v->priority >= best->priority)) best = v;
  }
  return best;
}

void VirtualCamera::OnEnable() {
  auto& cameras = eng::Live();
  // Removing itself first moves a re-enabled camera to the end, where it wins ties.
  std::erase_if(cameras, [this](const Handle<VirtualCamera>& h) { return !h.Get() || h.Get() == this; });
  cameras.push_back(Handle<VirtualCamera>(this));
}

void VirtualCamera::OnDisable() { std::erase(eng::Live(), Handle<VirtualCamera>(this)); }

CameraPose ThirdPersonFollow::Place(const VirtualCamera& camera) const {
  const Transform* f = Target(camera.follow);
  if (!f) return {camera.transform().position(), camera.transform().rotation()};
  const Quaternion r = f->rotation();
  // The shoulder offset turns with the target. Unrotated, an offset of (1, 0, 0) and a distance of
  // 4 give (1, 0, -4) from it.
  return {f->position() + r * shoulderOffset - r * vec3::forward * cameraDistance, r};
}

CameraPose OrbitalFollow::Place(const VirtualCamera& camera) const {
  const Transform* f = Target(camera.follow);
  if (!f) return {camera.transform().position(), camera.transform().rotation()};
  const Vector3 centre = f->position();
  // The orbit angle is about the world's vertical axis, so a turning target doesn't swing the
  // camera.
  const Vector3 at = centre + Euler(0.f, horizontalAxis, 0.f) * Vector3{0.f, heightOffset, -radius};
  const Transform* l = Target(camera.lookAt);
  const Vector3 look = (l ? l->position() : centre) - at;
  // Closer than about 1e-6 units there is no usable direction, so the camera's own rotation
  // stands.
  return {at, SqrMagnitude(look) > 1e-12f ? LookRotation(look) : camera.transform().rotation()};
}

CameraPose FramingFollow::Place(const VirtualCamera& camera) const {
  // The view direction is the camera's own; the target only moves it.
  const Quaternion r = camera.transform().rotation();
  const Transform* f = Target(camera.follow);
  if (!f) return {camera.transform().position(), r};
  return {f->position() - r * vec3::forward * cameraDistance, r};
}

void CameraBrain::Apply() {
  VirtualCamera* live = VirtualCamera::Live();
  active_ = live ? Handle<VirtualCamera>(live) : Handle<VirtualCamera>();
  // With no live camera the object stays at its last pose.
  if (!live) return;
  const CameraPose pose = live->Pose();
  transform().SetPositionAndRotation(pose.position, pose.rotation);
  if (Camera* c = gameObject().GetComponent<Camera>()) c->fieldOfView = live->fieldOfView;
}

}  // namespace eng

#include "engine/core/component_registry.h"

namespace eng {

// CameraBody, the base that Pose searches for, is not registered itself; only the concrete bodies
// are.
void RegisterCameraComponents() {
  auto& r = ComponentRegistry::Instance();
  r.Register<Camera>("Camera");
  r.Register<VirtualCamera>("VirtualCamera");
  r.Register<ThirdPersonFollow>("ThirdPersonFollow");
  r.Register<OrbitalFollow>("OrbitalFollow");
  r.Register<FramingFollow>("FramingFollow");
  r.Register<CameraBrain>("CameraBrain");
}

}  // namespace eng
