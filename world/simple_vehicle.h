#pragma once
// A driverless car of the map's background traffic: it loops through its route of vehicle points
// on a navigation agent and is not drivable. Built for many at little cost: on its first frame
// it merges its parts into two meshes, "Model" (full detail, without wheels and glass) and
// "ModelLod" (far, with the wheels), shared by every car of its name for the whole match, and
// destroys the parts. Far from the player the agent moves it on a kinematic body with its wheels
// and glass off; within 30 m it is physical and its wheels drive it along the agent's path,
// taking new torques only within 10 m.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/physics/collider.h"  // the wheels' ground hits name their collider
#include "engine/physics/wheel_collider.h"

namespace eng {
class FieldTable;
class GameObject;
class Mesh;
class MeshRenderer;
class NavMeshAgent;
class Rigidbody;
}  // namespace eng

namespace hw {

class VehiclePoint;

class SimpleVehicle : public eng::Component {
 public:
  // The match's combined meshes by car name and detail ("<name>_Model", "<name>_ModelLod").
  using MeshTable = std::map<std::string, std::shared_ptr<eng::Mesh>, std::less<>>;
  // The running match's table; unbound or none: every car builds its own meshes.
  static inline std::function<MeshTable*()> s_meshTable;

  static constexpr float kNearSqrDistance = 900.f;   // 30 m: physical
  static constexpr float kDriveSqrDistance = 100.f;  // 10 m: new torques
  static constexpr float kArriveSqrDistance = 4.f;   // 2 m

  // speed / acceleration × mass / wheels × radius × 15.
  static float EstimateMaxTorque(float speed, float mass, float wheelRadius, float acceleration, float wheelCount);

  void OnStart() override;
  void OnUpdate() override;
  void OnFixedUpdate() override;
  void StopMove();

  // Whether the car is in its physical mode (false before its first frame).
  bool IsNear() const { return m_bNear; }
  std::int32_t PointIndex() const { return m_iPointIndex; }
  const eng::Vector3& Target() const { return m_vTarget; }
  eng::GameObject* Model() const { return m_pModel.Get(); }
  eng::GameObject* ModelLod() const { return m_pModelLod.Get(); }
  std::int32_t TransmitCount() const { return m_iTransmitCount; }

  std::vector<eng::Handle<VehiclePoint>> m_pVehiclePointList;
  std::vector<eng::Handle<eng::GameObject>> m_pGlassArray;
  std::vector<eng::Handle<eng::GameObject>> m_pWheelGoArrayLeft, m_pWheelGoArrayRight;
  std::vector<eng::Handle<eng::WheelCollider>> m_pWheelCollidersLeft, m_pWheelCollidersRight;
  eng::Handle<eng::NavMeshAgent> m_pNavMeshAgent;
  eng::Handle<eng::Rigidbody> m_pRigidbody;
  eng::WheelFrictionCurve m_pForwardFriction;
  float m_fMaxTorque = 5000.f;
  float m_fAgentSpeed = 0.f;
  float m_fBrakeTorque = 0.f, m_fLeftMotorTorque = 0.f, m_fRightMotorTorque = 0.f;
  float m_fAppliedBrakeTorque = 0.f, m_fAppliedLeftMotorTorque = 0.f, m_fAppliedRightMotorTorque = 0.f;
  float m_fAppliedStiffness = 0.f;
  std::int32_t m_iWheelCount = 0;
  std::int32_t m_iMoveFrameSlot = 0;
  bool m_bIsKinematicRigidbody = false;

  // Change-only switches: each touches the engine only when its value changes.
  void UpdatePositionNavMeshAgent(bool on);
  void UpdateRotationNavMeshAgent(bool on);
  void IsStoppedNavMeshAgent(bool stopped);
  void IsKinematicRigidbody(bool on);
  void ActiveWheelGo(bool on);
  void ActiveModel(bool on);
  void ActiveModelLod(bool on);
  // Full detail: glass shown and wheel renderers on.
  void Optimize(bool full);

  static void Reflect(eng::FieldTable& t);

 private:
  void BuildModels();
  std::shared_ptr<eng::Mesh> CombinedMesh(const std::string& key, bool withWheels);
  bool IsGlass(const eng::GameObject& o) const;
  bool IsWheel(const eng::GameObject& o) const;
  void Arrive();
  void Drive(float sqrPlayerDistance);

  eng::Vector3 m_vTarget{0.f};
  std::int32_t m_iPointIndex = 0;
  std::vector<eng::Handle<eng::GameObject>> m_pWheelGoList;
  std::vector<eng::Handle<eng::MeshRenderer>> m_pWheelRendererList;
  std::vector<eng::Handle<eng::GameObject>> m_pSourcePartList;
  eng::Handle<eng::GameObject> m_pModel, m_pModelLod;
  eng::Quaternion m_pSavedRotation{1.f, 0.f, 0.f, 0.f};
  bool m_bUpdatePositionNavMeshAgent = false, m_bUpdateRotationNavMeshAgent = false, m_bIsStoppedNavMeshAgent = false;
  bool m_bOptimize = true, m_bActiveWheelGo = true, m_bActiveModelLod = true, m_bActiveModel = true;
  bool m_bNear = false;
  bool m_bStarted = false;
  std::int32_t m_iTransmitCount = 0;
};

}  // namespace hw
