#pragma once
// Small volumes and markers level designers place: teleport triggers with their destinations,
// ladder portals between the two ends of a ladder, volumes that kill, mark a jump or wait zone or
// switch an object on once, walls that appear near a forbidden line or chase the player, and
// boxes that keep characters, props and spawners out of a region the navigation mesh leaves out.
// Contact handlers take the character from the root of the touching collider and ignore
// colliders whose root carries none.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "foundation/team.h"
#include "foundation/unit.h"

namespace eng {
class BoxCollider;
class Collider;
class GameObject;
class NavMeshModifierVolume;
class Renderer;
}  // namespace eng

namespace hw {

class Character;
class TransmitPoint;
enum class ETown : std::int32_t;
enum class EQuestType : std::int32_t;

// The quest services a teleport trigger's gate needs; bound by the match.
struct TransmitQuests {
  std::function<std::string(EQuestType)> questName;
  std::function<void(EQuestType)> addQuest;
};

// The character whose object is the root of the collider's hierarchy, or none.
Character* CharacterOfRoot(const eng::Collider& other);

class TransmitTrigger : public Unit {
 public:
  static inline TransmitQuests s_quests;
  static constexpr std::int32_t kBlipFontSize = 8;

  // The name's town and scene, the trigger list, the distance, the quest gate and the blip.
  void OnStart() override;
  // A gate whose quest is not complete says so and gives the player the quest.
  void ShowTransmitDialog();

  std::string m_sSceneName;
  ETown m_eTown{};
  std::vector<eng::Handle<TransmitPoint>> m_pTransmitPointList;
  eng::Handle<eng::Component> m_pTextBlip;
  float m_fSqrDistance = 0.f;
  std::string m_sQuestType;
  EQuestType m_eQuestType{};

  static void Reflect(eng::FieldTable& t);
};

class LadderPortal : public Unit {
 public:
  static constexpr float kSqrReach = 3.f;
  static constexpr float kCacheSeconds = 0.5f;
  static constexpr std::int32_t kFrameSlots = 6;

  // Leaves its parent and takes the next of six frame slots.
  void OnCreate() override;
  void OnStart() override;
  // In its slot: the nearest character within reach whose exit clock is up goes to the other end.
  void OnUpdate() override;

  eng::Handle<LadderPortal> m_pOtherLadderPortal;
  eng::Handle<Character> m_pNearestCharacterCache;
  float m_fNearestCacheTime = -9999.f;
  std::int32_t m_iFrameSlot = 0;

  static void Reflect(eng::FieldTable& t);
};

// Kills whoever enters or leaves.
class KillTrigger : public eng::Component {
 public:
  void OnStart() override;
  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;
};

// Marks whoever enters as in a jump zone (never cleared here).
class JumpTrigger : public eng::Component {
 public:
  void OnTriggerEnter(eng::Collider& other) override;
};

// Marks a character as in a wait zone while it is inside.
class WaitTrigger : public eng::Component {
 public:
  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;
};

// Switches its object on for the first collider of its layers, then removes itself.
class ActiveGOTrigger : public eng::Component {
 public:
  // Without an object set, the first child is the object, switched off.
  void OnCreate() override;
  void OnTriggerEnter(eng::Collider& other) override;

  std::uint32_t m_vLayerMask = ~0u;
  eng::Handle<eng::GameObject> m_pGO;
  bool m_bFired = false;

  static void Reflect(eng::FieldTable& t);
};

// Data of a portal to the next level; nothing here acts on it.
class NextLevelPortal : public Unit {
 public:
  eng::Handle<eng::Component> m_pTextBlip, m_pSceneObjectBlip;
  std::string m_sSceneName;
  float m_fDistance = 10.f;
  bool m_bActive = false, m_bShowBlip = false, m_bEntered = false;
};

// A wall shown while the player is within a margin of a forbidden line.
class ForbiddenWall : public Unit {
 public:
  static constexpr float kMarginRadii = 40.f;

  void OnStart() override;
  void OnUpdate() override;
  // The player's coordinate on the wall's axis and its body radius decide.
  void Check(float coordinate, float radius);

  eng::Vector3 m_vForbidden{0.f};
  eng::Handle<eng::Renderer> m_pMeshRenderer;
  bool m_bLess = false;
  float m_fLimit = 0.f;
  std::int32_t m_iAxis = 2;  // 1 x, 2 y, 3 z
  bool m_bMeshRendererEnabled = true;

  static void Reflect(eng::FieldTable& t);
};

// A wall that follows a player who gets more than 10 m ahead along z, at 10 m/s.
class ElectricWall : public Unit {
 public:
  static constexpr float kLead = 10.f, kSpeed = 10.f;
  void OnUpdate() override;
};

// Characters inside the box are put back on the navigation mesh at a random interval; spawners
// and props inside it go when it is enabled.
class BoxNavMeshObstacle : public eng::Component {
 public:
  static constexpr float kControllerSeconds = 3.f;
  static constexpr float kGeneratorEnd = 0.001f;

  void OnCreate() override;
  void OnEnable() override;
  void OnUpdate() override;
  bool Inside(const eng::Vector3& point) const;

  eng::Handle<eng::GameObject> m_pChildRoot;
  bool m_bElectricEffect = false;
  eng::Handle<eng::BoxCollider> m_pBoxCollider;
  float m_fCheckInterval = 1.f;
  float m_fNextCheckTime = 0.f;
  eng::Vector3 m_vBoxCenter{0.f}, m_vBoxHalfExtents{0.f};
  eng::Quaternion m_qBoxRotation{1.f, 0.f, 0.f, 0.f};

  static void Reflect(eng::FieldTable& t);
};

// The bake-time twin of the obstacle: the bake has read its modifier volume, so at the first
// frame the volume goes, the box collider is switched on and the component removes itself.
class BoxNavMeshModifierVolume : public eng::Component {
 public:
  void OnStart() override;

  eng::Handle<eng::BoxCollider> m_pBoxCollider;
  eng::Handle<eng::NavMeshModifierVolume> m_pMeshModifierVolume;
  eng::Handle<eng::GameObject> m_pChildRoot;
  bool m_bElectricEffect = false;

  static void Reflect(eng::FieldTable& t);
};

// A team marker without behaviour.
class BackPlate : public Unit {
 public:
  ETeam m_eTeam = ETeam::None;
  static void Reflect(eng::FieldTable& t);
};

void RegisterTriggerComponents();

}  // namespace hw
