#include "engine/camera/camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"

namespace eng {
namespace {

// Enabled cameras in the order they were enabled.
std::vector<Handle<Camera>>& Enabled() {
  static std::vector<Handle<Camera>> cameras;
  return cameras;
}

}  // namespace

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  const Transform& t = gameObject().transform();
  const Vector3 local = Inverse(t.rotation()) * (world - t.position());
  // A point in the camera's own plane has no projection; it is taken a hair in front so the
  // answer stays finite.
  constexpr float kNearest = 1e-6f;
  const float depth = std::abs(local.z) < kNearest ? std::copysign(kNearest, local.z) : local.z;
  const float halfHeight = std::tan(fieldOfView * kDeg2Rad * 0.5f);
  const float halfWidth = halfHeight * aspect;
  const float x = local.x / (depth * halfWidth);
  const float y = local.y / (depth * halfHeight);
  return {(x + 1.f) * 0.5f, (y + 1.f) * 0.5f, local.z};
}

Camera* Camera::main() {
  for (const Handle<Camera>& h : Enabled()) {
    Camera* c = h.Get();
    if (c && c->gameObject().activeInHierarchy() && c->gameObject().CompareTag(kMainCameraTag)) return c;
  }
  return nullptr;
}

void Camera::OnEnable() {
  auto& cameras = Enabled();
  std::erase_if(cameras, [](const Handle<Camera>& h) { return !h.Get(); });
  const Handle<Camera> self(this);
  if (std::find(cameras.begin(), cameras.end(), self) == cameras.end()) cameras.push_back(self);
}

void Camera::OnDisable() {
  const Handle<Camera> self(this);
  std::erase(Enabled(), self);
}

}  // namespace eng
