/*
 * Converts between world points, viewport points and pixels for a camera, and keeps the shared
 * list from which the main camera is picked. Each conversion reads the object's transform when
 * called, so no matrix is cached. Enabling and disabling maintain the list, while Main searches it
 * afresh, so a changed tag or activity counts at once.
 */
#include "engine/camera/camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/camera/render_texture.h"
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

// 1920 by 1080 gives about 1.78; a height of zero gives 1 instead of a division by zero.
float AspectOf(Vector2 size) { return size.y > 0.f ? size.x / size.y : 1.f; }

}  // namespace

Vector2 Camera::pixelSize() const {
  if (target_) return {static_cast<float>(target_->width()), static_cast<float>(target_->height())};
  return screen_;
}

// While a target texture is set the size is only remembered; it shapes the view again once the
// texture is removed.
void Camera::SetScreenSize(Vector2 pixels) {
  screen_ = pixels;
  if (!target_) aspect = AspectOf(pixels);
}

void Camera::SetTargetTexture(std::shared_ptr<RenderTexture> texture) {
  target_ = std::move(texture);
  aspect = AspectOf(pixelSize());
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  const Transform& t = gameObject().transform();
  const Vector3 local = Inverse(t.rotation()) * (world - t.position());
  if (orthographic) {
    // With a size of 5 and an aspect of 2 the half width is 10, so local x = 5 gives 0.5 and a
    // viewport x of 0.75.
    const float halfHeight = orthographicSize;
    const float halfWidth = halfHeight * aspect;
    const float x = halfWidth > 0.f ? local.x / halfWidth : 0.f;
    const float y = halfHeight > 0.f ? local.y / halfHeight : 0.f;
    return {(x + 1.f) * 0.5f, (y + 1.f) * 0.5f, local.z};
  }
  // A point in the camera's own plane has no projection; it is taken a hair in front so the
  // answer stays finite.
  constexpr float kNearest = 1e-6f;
  // Keeping the sign leaves a point just behind the camera mirrored. The returned z is still the
  // unclamped one.
  const float depth = std::abs(local.z) < kNearest ? std::copysign(kNearest, local.z) : local.z;
  const float halfHeight = std::tan(fieldOfView * kDeg2Rad * 0.5f);
  const float halfWidth = halfHeight * aspect;
  const float x = local.x / (depth * halfWidth);
  const float y = local.y / (depth * halfHeight);
  return {(x + 1.f) * 0.5f, (y + 1.f) * 0.5f, local.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  const Vector3 v = WorldToViewportPoint(world);
  const Vector2 size = pixelSize();
  return {v.x * size.x, v.y * size.y, v.z};
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
  const Transform& t = gameObject().transform();
  const float x = viewport.x * 2.f - 1.f, y = viewport.y * 2.f - 1.f;
  if (orthographic) {
    const Vector3 local{x * orthographicSize * aspect, y * orthographicSize, nearClipPlane};
    return {t.position() + t.rotation() * local, t.forward()};
  }
  const float halfHeight = std::tan(fieldOfView * kDeg2Rad * 0.5f);
  const Vector3 dir = Normalized(t.rotation() * Vector3{x * halfHeight * aspect, y * halfHeight, 1.f});
  // The slanted unit direction needs a longer step to reach the near plane: 60 degrees off axis,
  // 0.3 / 0.5 = 0.6.
  const float alongForward = Dot(dir, t.forward());
  return {t.position() + dir * (nearClipPlane / alongForward), dir};
}

Camera* Camera::Main() {
  for (const Handle<Camera>& h : Enabled()) {
    Camera* c = h.Get();
    if (c && c->gameObject().activeInHierarchy() && c->gameObject().CompareTag(kMainCameraTag)) return c;
  }
  return nullptr;
}

void Camera::OnEnable() {
  auto& cameras = Enabled();
  // Clears out destroyed cameras, which Main merely skips. A camera already listed keeps its
  // place.
  std::erase_if(cameras, [](const Handle<Camera>& h) { return !h.Get(); });
  const Handle<Camera> self(this);
  if (std::find(cameras.begin(), cameras.end(), self) == cameras.end()) cameras.push_back(self);
}

void Camera::OnDisable() {
  const Handle<Camera> self(this);
  std::erase(Enabled(), self);
}

void Camera::OnLateUpdate() {
  if (target_) target_->MarkDrawn();
}

}  // namespace eng
