#pragma once
// Doors: a static, batched look-alike stands in the scene; on its first frame the door makes a
// physical, hinged copy of itself (hidden) and keeps only its looks. The match frame swaps the
// two by the player's distance (`StepDoors`): near the player the copy swings, and once it has
// come back to rest the static door returns. Double doors can drive an occlusion portal, open
// while a wing is turned.

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "foundation/unit.h"

namespace eng {
class OcclusionPortal;
class Rigidbody;
}  // namespace eng

namespace hw {

class DoorUnit;

class DoorTag : public Unit {
 public:
  // Lists itself, stores its pose, makes the hidden physical copy (with copies of the door
  // parts) and strips its own hinge, body and colliders.
  void OnStart() override;
  // Shows or hides the static door and its parts; its portals open while it is hidden.
  void ActiveGO(bool shown);
  bool ActiveGOState() const { return m_bActiveGOCache; }

  eng::Vector3 m_vPosCache{0.f};
  eng::Quaternion m_vQuaternionCache{1.f, 0.f, 0.f, 0.f};
  eng::Handle<DoorUnit> m_pDoorUnit;
  std::vector<eng::Handle<eng::OcclusionPortal>> m_pOcclusionPortalArray;
  float m_fActiveDistance = 3.f;  // metres in the editor; squared at the first frame
  bool m_bHasOcclusionPortal = false;
  std::vector<eng::Handle<eng::GameObject>> m_pDoorPartArray;
  bool m_bActiveGOCache = true;

  static void Reflect(eng::FieldTable& t);
};

// The physical copy of a door, added at run time.
class DoorUnit : public eng::Component {
 public:
  // Stores its body and rest rotation and switches its colliders on.
  void OnCreate() override;
  // Shows or hides the physical door; hidden, it stops and goes back to its rest rotation.
  void ActiveDoorUnit(bool shown);
  bool ActiveDoorUnitState() const { return m_bActiveGO; }

  eng::Handle<eng::Rigidbody> m_pRigidbody;
  eng::Quaternion m_vQuaternionCache{1.f, 0.f, 0.f, 0.f};
  bool m_bActiveGO = false;
};

// The occlusion portal of a double door, open while either wing is turned.
class DoorsPortal : public eng::Component {
 public:
  static constexpr float kTurnedDot = 0.975f;  // a wing turned by more than about 12.8 degrees

  void OnStart() override;
  void OnUpdate() override;

  eng::Handle<eng::OcclusionPortal> m_pOcclusionPortal;
  bool m_bWantOpen = false;
  eng::Handle<eng::GameObject> m_pDoorMain, m_pDoorOther;
  eng::Vector3 m_vDoorMainForward{0.f, 0.f, 1.f}, m_vDoorOtherForward{0.f, 0.f, 1.f};
  eng::Handle<eng::Rigidbody> m_pDoorMainRigidbody, m_pDoorOtherRigidbody;
  bool m_bSingleDoor = true;
  bool m_bPortalOpen = false;

  static void Reflect(eng::FieldTable& t);
};

// The match frame's door step: each door within its active distance of the player turns
// physical; a physical one farther away is damped while it swings and turns static again once
// back within the rest bound.
void StepDoors(const std::vector<eng::Handle<Unit>>& doorTags, const eng::Vector3& player, float deltaTime);
constexpr float kDoorRestDot = 0.9f;

void RegisterDoorComponents();

}  // namespace hw
