#pragma once
// The production buildings: work tables with a timed make queue, compositors that craft their
// chosen product from what is put into them, producers that make one product on an interval
// (dynamos, and mining machines that mine the ore of a nearby quarry). All keep their goods in the
// building's slots and time themselves by the played time, so a stamp keeps its meaning across a
// save; a make time of -9999 is idle.
//
// What lies above the items (the registry's quarries, the work-table panel and its queue
// display, the chosen character's backpack) comes through `ProductionWorld`, which the running
// match binds; unset hooks are skipped.

#include <functional>
#include <string_view>
#include <vector>

#include "combat/items/build.h"
#include "data/enums/props.h"

namespace hw {

class ItemInitial;

// The ore a quarry gives; none for a prop that is no quarry.
EItemType QuarryOre(EPropType quarry);

struct QuarrySpot {
  EPropType type = EPropType::None;
  eng::Vector3 position{0.f};  // the prop's stored position
};

struct ProductionWorld {
  // The registry's props that are quarries, in listing order.
  std::function<void(std::vector<QuarrySpot>& out)> quarries;
  // The backpack of the character chosen in the open work-table panel; unset, the slot lists'
  // chosen character's.
  std::function<std::vector<StackItem>*()> chosenBackPack;
  // The shown queue container redrawn.
  std::function<void()> refreshQueue;
  // The work-table panel's opener (through the partner choice when the player has partners):
  // offered types, the building, learned recipes too, compositor mode, keep the choice. Unset,
  // the panel opens directly.
  std::function<void(const std::vector<EItemType>*, Build&, bool, bool, bool)> showWorkTablePanel;
};

struct Production {
  static inline ProductionWorld s_world;
};

// What the work-table panel's queue display shares with the buildings: the slot being made and
// its due stamp, whether a queue container is shown, and whose queue it shows.
struct WorkTableQueueItemContainer {
  static inline StackItem* m_pCurrentQueueStackItem = nullptr;
  static inline float m_fMakeTime = -9999.f;
  static inline bool m_bActive = false;
  static inline const std::vector<StackItem>* m_pShownQueue = nullptr;
  static void Enable(const std::vector<StackItem>* queue) {
    m_bActive = true;
    m_pShownQueue = queue;
  }
  static void Disable() {
    m_bActive = false;
    m_pShownQueue = nullptr;
  }
};

namespace GameUtil {
// The one need list the compositors' ingredient checks share.
std::vector<StackItem>& SharedNeedList();
}  // namespace GameUtil

inline constexpr float kIdleMakeTime = -9999.f;

class WorkTable : public Build {
 public:
  void DoDeploy() override;
  void DoInteract(Role& role) override;
  void OnUpdate() override;
  // One queue slot per frame: the unit that is due goes to the panel's chosen backpack when the
  // panel shows this queue, else into the slots; a unit that finds no room stays queued.
  void QueueStep();

 protected:
  // Workbenches keep what the panel holds between visits.
  virtual bool ContainPersist() const { return false; }
  virtual bool ForCompositor() const { return false; }
  void ShowWorkTablePanel(bool keepChoice);
  // Gained-item entries for the slots the filter accepts, shown by the loot message.
  void ShowGained(EItemType only);
};

class Anvil : public WorkTable {};
class Campfire : public WorkTable {};
class Workbench : public WorkTable {
 protected:
  bool ContainPersist() const override { return true; }
};

class Compositor : public WorkTable {
 public:
  static constexpr const char* kDialogue = "Compositor";

  void SetProductType(EItemType itemType);
  void DoDeploy() override;
  void DoInteract(Role& role) override;
  void OnUpdate() override;
  // Whether the slots hold every ingredient of the chosen product.
  bool IngredientCheck();
  // Starts one product when the queue is free and the inputs suffice, consuming exactly them.
  void CraftStep();

  const ItemInitial* m_pProductInitial = nullptr;
  std::vector<StackItem>* m_pNeedList = &GameUtil::SharedNeedList();
  StackItem* m_pFoundStack = nullptr;  // the need stack a check last found

 protected:
  bool ForCompositor() const override { return true; }
};

class Furnace : public Compositor {};
class SawBench : public Compositor {};
class AssemblyMachine : public Compositor {};
class ConstructionMachine : public Compositor {};

class Producer : public Build {
 public:
  void DoDeploy() override;
  void DoInteract(Role& role) override;
  void OnUpdate() override;
  virtual void ProduceTick();

  const ItemInitial* m_pProductInitial = nullptr;
  EItemType m_eProduceType = EItemType::None;

 protected:
  bool Due() const;
  void MakeOne();
  // The pop message's format when nothing is ready yet ({0}: the seconds left).
  virtual std::string_view WaitingFormat() const;
};

class Dynamo : public Producer {};

class MiningMachine : public Producer {
 public:
  static constexpr float kQuarrySqrReach = 4.f;
  static constexpr float kSpacingSqr = 9.f;

  // The nearest quarry by stored position when within 2 m, and its ore; otherwise false.
  bool FindNearbyQuarry(EItemType& ore) const;
  bool DeployConditionCheck() override;
  // A placed or restored machine finds its ore again at its first due time.
  void DoDeploy() override;
  void ProduceTick() override;

  bool m_bProductResolved = false;
};

class AdvancedMiningMachine : public MiningMachine {};
class PortableMiningMachine : public MiningMachine {};

// Names the production kinds and the conveyor belt for templates, and lets an item that leaves
// the world leave its belt.
void RegisterProductionComponents();

}  // namespace hw
