#pragma once
// The player's view. `TouchPad` is the HUD's screen area whose drags orbit the camera; each drag
// event's values are handed out once. `CameraManager`, on the main camera of a world scene, owns
// the normal, aim and vehicle virtual cameras that follow one follow point, turns that point from
// the touch pad late in each frame, shakes it for the player's shots, keeps it at the player's
// eye height and hands out the camera's position and forward at most one engine read a frame.

#include <cstdint>
#include <string>

#include "characters/camera_rigs.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "foundation/clock.h"

namespace eng {
class Camera;
class CameraBrain;
class GameObject;
class VirtualCamera;
class ThirdPersonFollow;
class OrbitalFollow;
class FramingFollow;
}  // namespace eng

namespace hw {

class Character;

// Sits beside the engine's touch-pad widget and listens to it; panels that let drags through
// (the talk panel, penetrating buttons) forward theirs with Press, Drag and Release.
class TouchPad final : public eng::Component {
 public:
  static constexpr float kDragScale = 0.0061f;
  static TouchPad* Instance() { return s_instance.Get(); }

  void Press();
  // Only the latest event counts: values are replaced, never summed.
  void Drag(eng::Vector2 delta);
  void Release();
  // 0 when the value equals the one handed out last time.
  float HorizontalValue();
  float VerticalValue();
  bool IsPressed() const { return m_bPressed; }

  void OnCreate() override;
  void OnDestroy() override;

 private:
  static inline eng::Handle<TouchPad> s_instance;
  bool m_bPressed = false;
  float m_fHorizontal = 0.f, m_fVertical = 0.f;
  float m_fLastHorizontal = 0.f, m_fLastVertical = 0.f;
};

class CameraManager final : public eng::Component, public ICameraRigs {
 public:
  static CameraManager* Instance() { return s_instance.Get(); }
  // The HUD's size in pixels; labels and blips place themselves in it.
  static inline eng::Vector2 m_vCanvasSizeDelta{1920.f, 1080.f};

  static constexpr float kShakeSeconds = 0.09f;
  static constexpr float kCrouchHeightFactor = 0.65f;
  static constexpr float kFramingPitch = 70.f;
  static constexpr float kOrbitMinHeight = 2.f, kOrbitMaxHeight = 8.f;

  void SetCameraX(float x);
  void SetCameraY(float y);
  const eng::Vector3& PosCache();
  const eng::Vector3& ForwardCache();
  // The guns' kick of one shot: the clock runs for kShakeSeconds.
  void StartShake(float seconds);
  void SetShakeForces(float rotation, float depth);

  // What the view is now, for the runner's report: the camera's position and forward, the yaw
  // and pitch, the lens and the live virtual camera's object name (empty without one).
  struct View {
    eng::Vector3 position, forward;
    float yaw, pitch, fieldOfView;
    std::string virtualCamera;
  };
  View CurrentView() const;

  // The late steps; public so a frame's view can be brought up to date after moving things.
  void LateStep();

  // ICameraRigs
  bool NormalCameraActive() const override;
  bool AimCameraActive() const override;
  void SetNormalCameraActive(bool on) override;
  void SetAimCameraActive(bool on) override;
  void SetVehicleCameraActive(bool on) override;
  void SetAimCameraFieldOfView(float degrees) override;

  void OnCreate() override;
  void OnStart() override;
  void OnLateUpdate() override;
  void OnDestroy() override;

  float m_fX = 0.f, m_fY = 0.f;
  float m_fYMinLimit = -40.f, m_fYMaxLimit = 90.f;
  Clock m_pShakeClock;
  float m_fShakeRotForce = 0.f, m_fShakeZForce = 0.f;
  eng::Handle<eng::GameObject> m_pFollowTrans;
  eng::Handle<eng::Camera> m_pCamera;
  eng::Handle<eng::CameraBrain> m_pBrain;
  eng::Handle<eng::VirtualCamera> m_pNormalCamera, m_pAimCamera, m_pVehicleCamera;
  eng::Handle<eng::ThirdPersonFollow> m_pThirdPersonFollow;
  eng::Handle<eng::OrbitalFollow> m_pOrbitalFollow;
  eng::Handle<eng::FramingFollow> m_pFramingFollow;

  // The follow point's height for the player: focus height over vertical scale, times the crouch
  // factor when crouching (a rider keeps its full height).
  static float FollowHeight(const Character& player);
  // The view's roll and kick for the shake at progress p (0..1) with the given forces.
  struct Shake {
    float roll, kick;
  };
  static Shake ShakeAt(float progress, float rotForce, float zForce);

 private:
  void Bind();
  void Unbind();
  eng::VirtualCamera* MakeVirtual(const char* name, bool on);

  static inline eng::Handle<CameraManager> s_instance;
  std::int32_t m_iPosFrameCount = -1, m_iForwardFrameCount = -1;
  eng::Vector3 m_vPosCache{0.f}, m_vForwardCache{0.f, 0.f, 1.f};
};

}  // namespace hw
