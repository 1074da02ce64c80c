#pragma once
// A view into the scene: where it stands comes from its object's transform, what it sees from a
// vertical field of view (or, orthographic, a half height in scene units) and the aspect of the
// screen or of the texture it draws into. Only projection lives here; nothing is rendered, a
// target texture only counts the frames drawn into it.
//
// The main camera is the first enabled camera on an active object tagged "MainCamera", in the
// order the cameras were enabled.

#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

class RenderTexture;

struct Ray {
  Vector3 origin;
  Vector3 direction;  // unit length
};

class Camera final : public Component {
 public:
  static constexpr const char* kMainCameraTag = "MainCamera";

  float fieldOfView = 60.f;  // vertical, degrees
  float aspect = 16.f / 9.f;  // width over height; follows the screen or the target's size
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.f;
  bool orthographic = false;
  float orthographicSize = 5.f;  // half the view's height in scene units

  // The screen in pixels; sets the aspect unless a target texture gives it.
  Vector2 pixelSize() const;
  void SetScreenSize(Vector2 pixels);
  const std::shared_ptr<RenderTexture>& targetTexture() const { return target_; }
  void SetTargetTexture(std::shared_ptr<RenderTexture> texture);

  // The viewport point of a world point: x and y run from 0 at the bottom left to 1 at the top
  // right of the view, z is the distance in front of the camera (negative behind it). A point
  // behind a perspective camera comes out mirrored through the centre, as a projection gives it.
  Vector3 WorldToViewportPoint(const Vector3& world) const;
  // The same in pixels of the screen (or the target texture).
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  // The ray from the near plane through a viewport point (z ignored).
  Ray ViewportPointToRay(const Vector3& viewport) const;

  // The main camera, or none.
  static Camera* Main();

  void OnEnable() override;
  void OnDisable() override;
  // Headless drawing: a frame into the target texture.
  void OnLateUpdate() override;

 private:
  Vector2 screen_{1920.f, 1080.f};
  std::shared_ptr<RenderTexture> target_;
};

}  // namespace eng
