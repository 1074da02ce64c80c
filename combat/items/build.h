#pragma once
// A deployable building: an item a role carries and places. While it is the active item it floats
// in front of its holder as a placement preview that snaps to other buildings; using it deploys
// it: out of the hand, fixed, on the prop layer, carving the navigation mesh, listed in the
// registry and batched. Deployed, it can be used (each kind does its own thing), hit and
// destroyed (giving part of its ingredients back) and taken back into its pool.
//
// The building sits below the match, the panels and the dialogue manager, so it reaches them
// through `Build::s_world`, which the running match binds (tests bind their own).

#include <functional>
#include <string>
#include <vector>

#include "characters/interactive_prop.h"
#include "combat/items/item.h"
#include "combat/items/reward_entry.h"
#include "foundation/persist/save_sources.h"
#include "data/stack_item.h"

namespace eng {
class Collider;
class GameObject;
class Mesh;
class MeshFilter;
class NavMeshObstacle;
class NavMeshPatch;
}  // namespace eng

namespace hw {

class Build;
class Role;

// Carried by buildings (and deployable weapons): a marker without operations.
class IDeployable {
 protected:
  ~IDeployable() = default;
};

// The running match's side of the buildings; any hook left unset is skipped.
struct BuildWorld {
  // The registry's deployed buildings, in listing order.
  std::function<void(std::vector<Build*>& out)> allBuilds;
  // Files a deployed building in the registry's per-type list and list of all; and takes it out.
  std::function<void(Build&)> join;
  std::function<void(Build&)> leave;
  // The building static batches rebuilt.
  std::function<void()> staticBatch;
  // The match's item-type mesh table: the shared mesh of a type, or none; and a new entry.
  std::function<std::shared_ptr<eng::Mesh>(EItemType)> typeMesh;
  std::function<void(EItemType, std::shared_ptr<eng::Mesh>)> storeTypeMesh;
  // A world-space building label bound to the building for `seconds`; none without a pool. The
  // label's health bar and state go with it.
  std::function<eng::Component*(Build&, float seconds)> takeLabel;
  std::function<void(eng::Component& label)> returnLabel;
  // The loot message panel with the gained list.
  std::function<void(const std::vector<RewardEntry>& gained)> showLootMessage;
  // The dialogue manager's talk with no speaker.
  std::function<void(const std::string& graph)> showTalk;
  // Everything saved, without the message.
  std::function<void()> saveAll;
  // Events for the runner's trace; `what` names the operation.
  std::function<void(Build&, const char* what)> trace;
};

// What the placement preview works from, in the world (the own anchors in the building's frame).
struct BuildPreviewInput {
  eng::Vector3 head{0.f};
  eng::Vector3 aim{0.f};  // the look-at point minus the head, not normalised
  float rotateDegrees = 0.f;
  // A ray against the ground-and-prop mask; a distance of infinity is unbounded.
  std::function<bool(const eng::Vector3& origin, const eng::Vector3& direction, float distance, eng::Vector3& point)> ray;
  std::vector<std::vector<eng::Vector3>> otherAnchors;  // per other building, world positions
  std::vector<eng::Vector3> ownAnchors;                 // local positions
  bool wholeUnits = false;        // building blocks and farm crops keep to the whole-unit grid
  bool identityRotation = false;  // farm crops stand unturned on the grid
};

struct BuildPlacement {
  eng::Vector3 position{0.f};
  eng::Quaternion rotation{1.f, 0.f, 0.f, 0.f};
  bool snapped = false;  // an anchor pair won
};

// The preview's placement: the ray, the anchors in front of the aim, the drop, the 3 m minimum,
// the rotation, the anchor snap and the grid.
BuildPlacement PlaceBuildPreview(const BuildPreviewInput& in);

class Build : public Item, public IInteractiveBuild, public IDeployable, public SaveBuild {
 public:
  static constexpr float kPreviewRange = 6.f;
  static constexpr float kPreviewMinDistance = 3.f;
  static constexpr float kAnchorAimDot = 0.1f;
  static constexpr float kSnapSqrDistance = 0.5f;
  static constexpr float kRefundSqrReach = 2.f;
  static constexpr float kLabelSeconds = 6.f;

  // What the role's interaction scan asks of a building (no item type of the table is a chair).
  bool BuildInteractable() const override { return m_bInteractable; }
  bool IsChairBuild() const override { return false; }
  std::string BuildName() const override { return m_pInitialData ? m_pInitialData->m_sName : std::string(); }
  void DoBuildInteract(Role& role) override { DoInteract(role); }
  bool IsBuilding() const override { return true; }

  // ---- The item's operations ------------------------------------------------------------------
  void OnUpdate() override;
  void OnNewGameObject() override;
  void OnPush() override;
  void OnChargeStart() override;
  void Init(std::int32_t id, EItemType itemType, Role* role, StackItem* slot) override;
  void OutSlot() override;
  void SetEnabledCollider(bool on) override;

  // ---- The building's own, in slot order ------------------------------------------------------
  // Copies the given queue slots (or the record's m_iSpace empty ones), starts a new stack list
  // when the record has room, copies the given stack slots (or empty ones), and sets the make time
  // and the product.
  virtual void BuildInit(const std::vector<StackItem>* queue, const std::vector<StackItem>* stacks, float makeTime,
                         EItemType productType);
  // Places it for good: out of the hand (or, restored without an owner, inactive), out of the
  // ownerless items and into the registry's buildings, on the prop layer, carving, its per-frame
  // calls off.
  virtual void DoDeploy();
  // The building the role deals with becomes the dialogue manager's (through s_interactBuild).
  virtual void DoInteract(Role& role);
  // The local player's hits show the label and a flow text; at no health it is destroyed.
  virtual void BeHit(Role& attacker, float damage);
  // Whether a deployment may go ahead; kinds refuse with their own message.
  virtual bool DeployConditionCheck() { return true; }

  // Refunds the ingredients to a role within reach, then the label and the building go back to
  // their pools. Without a role nothing is refunded.
  void BuildDestroy(Role* role);
  // One pick-up count of each ingredient into the role's backpack.
  void AddBackPack(Role* role);
  // The placement preview for this frame (the holder's head and aim, the registry's buildings).
  void UpdatePreview();

  // ---- Change-only setters ----------------------------------------------------------------------
  void LayerGameObject(int layer);
  void EnableNavMeshObstacle(bool on);
  void EnableNavMeshPiece(bool on);

  // ---- The save's view --------------------------------------------------------------------------
  std::int32_t SaveId() const override { return m_iId; }
  EItemType SaveItemType() const override { return m_eItemType; }
  EItemType SaveProductType() const override { return m_eProductType; }
  float SaveMakeTime() const override { return m_fMakeTime; }
  eng::Vector3 SavePosition() override { return m_vDeployPos; }
  eng::Vector3 SaveEulerAngles() const override;
  const std::vector<StackItem>* SaveQueueList() const override { return &m_pQueueItemList; }
  const std::vector<StackItem>* SaveStackList() const override { return &m_pStackItemList; }

  // ---- Fields ---------------------------------------------------------------------------------
  float m_fBeAttackedTime = 0.f;
  eng::Handle<eng::Component> m_pInfoUIBuild;
  bool m_bIsDeployed = false;
  float m_fSqrRadius = 1.f;  // the reach radius as set; squared when the pooled object is made
  std::vector<StackItem> m_pQueueItemList;
  std::vector<StackItem> m_pStackItemList;
  float m_fMakeTime = -9999.f;  // played-time stamp of the next unit; -9999 idle
  EItemType m_eProductType = EItemType::None;
  eng::Handle<eng::NavMeshObstacle> m_pNavMeshObstacle;
  eng::Handle<eng::NavMeshPatch> m_pNavMeshPiece;
  bool m_bNavMeshObstacleIsNull = false;
  bool m_bNavMeshPieceIsNull = false;
  std::vector<eng::Handle<eng::Collider>> m_pColliderArray;
  eng::Handle<eng::MeshFilter> m_pMeshFilter;
  bool m_bStaticBatch = true;
  std::vector<eng::Handle<eng::GameObject>> m_pAnchorList;
  bool m_bInteractable = true;
  eng::Vector3 m_vDeployPos{0.f};

  static inline BuildWorld s_world;
  // The placement rotation every building shares, degrees; button C turns it by 90.
  static inline float m_fRotate = 0.f;
  // Makes the building the one the dialogue manager deals with; unbound, nothing.
  static inline void (*s_interactBuild)(Build& build, Role& role) = nullptr;
  // What the local player gained from the last refund, shown by the loot message.
  static inline std::vector<RewardEntry> s_gainedItemList;
  // Binds the label taken for the local player's hit to the building (the labels live above).
  static inline std::function<void(eng::Component& label, Build& build)> s_bindInfoLabel;

  static void Reflect(eng::FieldTable& t);

 protected:
  // The grid rule of the preview (building blocks; farm crops add the unturned rotation).
  virtual bool PreviewOnWholeUnits() const { return false; }
  // Kinds on the grid that also stand unturned there (farm crops).
  virtual bool PreviewUnturnedOnGrid() const { return false; }
  void Trace(const char* what) {
    if (s_world.trace) s_world.trace(*this, what);
  }

 private:
  // The caches of the change-only setters, at the types' defaults.
  int m_iLayerCache = 0;
  bool m_bNavMeshObstacleEnabled = false;
  bool m_bNavMeshPieceEnabled = false;
};

// Whether a type is one of the building blocks of the build mode.
bool IsBuildingBlock(EItemType type);

}  // namespace hw
