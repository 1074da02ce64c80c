#pragma once
// The three virtual cameras the local player's view switches between (normal, aim, vehicle), as
// the role sees them. The camera manager implements it and registers itself; without one the
// role's view switch changes no camera.

namespace hw {

class ICameraRigs {
 public:
  virtual ~ICameraRigs() = default;
  virtual bool NormalCameraActive() const = 0;
  virtual bool AimCameraActive() const = 0;
  virtual void SetNormalCameraActive(bool on) = 0;
  virtual void SetAimCameraActive(bool on) = 0;
  virtual void SetVehicleCameraActive(bool on) = 0;
  // Degrees.
  virtual void SetAimCameraFieldOfView(float degrees) = 0;

  static ICameraRigs* Instance() { return s_pInstance; }
  // The manager registers itself on creation and none on destruction.
  static void SetInstance(ICameraRigs* rigs) { s_pInstance = rigs; }

 private:
  static inline ICameraRigs* s_pInstance = nullptr;
};

}  // namespace hw
