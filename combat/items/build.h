#pragma once
// A deployable building: an item that stands in the world, can be interacted with and takes hits.
// This is its least form, what the roles and weapons reach; the buildings' own work (placement,
// health bar, credit) completes it.

#include <functional>
#include <vector>

#include "characters/interactive_prop.h"
#include "combat/items/item.h"
#include "data/stack_item.h"

namespace hw {

class Role;

class Build : public Item, public IInteractiveBuild {
 public:
  // What the role's interaction scan asks of a building (no item type of the table is a chair).
  bool BuildInteractable() const override { return m_bInteractable; }
  bool IsChairBuild() const override { return false; }
  std::string BuildName() const override { return m_pInitialData ? m_pInitialData->m_sName : std::string(); }
  void DoBuildInteract(Role& role) override { DoInteract(role); }
  bool IsBuilding() const override { return true; }
  // The building the role deals with becomes the dialogue manager's (through s_interactBuild).
  virtual void DoInteract(Role& role);
  // Lowers its health by the damage; for the local player's attacks a hit flow text shows; at 0
  // or below it is gone.
  virtual void BeHit(Role& attacker, float damage);

  // Copies the given queue slots (or the record's m_iSpace empty ones), starts a new stack list
  // when the record has room, copies the given stack slots (or empty ones), and sets the make time
  // and the product.
  virtual void BuildInit(const std::vector<StackItem>* queue, const std::vector<StackItem>* stacks, float makeTime,
                         EItemType productType);
  // Places it for good: out of the hand (or, restored without an owner, inactive), out of the
  // ownerless items and into the registry's buildings, on the prop layer, its per-frame calls off.
  virtual void DoDeploy();

  bool m_bInteractable = true;
  bool m_bIsDeployed = false;
  std::vector<StackItem> m_pQueueItemList;
  std::vector<StackItem> m_pStackItemList;
  float m_fMakeTime = -9999.f;  // played-time stamp of the next unit; -9999 idle
  EItemType m_eProductType = EItemType::None;
  eng::Vector3 m_vDeployPos{0.f};

  // The match files a deployed building in its registry (bound by the running match).
  static inline std::function<void(Build&)> s_joinRegistry;

  // The placement rotation every building shares, degrees; button C turns it by 90.
  static inline float m_fRotate = 0.f;
  // Makes the building the one the dialogue manager deals with; unbound, nothing.
  static inline void (*s_interactBuild)(Build& build, Role& role) = nullptr;

  static void Reflect(eng::FieldTable& t);
};

// Whether a type is one of the building blocks of the build mode.
bool IsBuildingBlock(EItemType type);

}  // namespace hw
