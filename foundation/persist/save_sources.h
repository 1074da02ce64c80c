#pragma once
// What a save reads of the running match. The match, its characters and its built objects live
// in folders above the foundation, so they implement these interfaces and the persist manager
// reaches them through handles: the match registers itself (PersistManager::SetRunningMatch),
// and each character or built object it lists is a Unit that implements SaveCharacter or
// SaveBuild. Lists are refilled by each call and used at once.

#include <cstdint>
#include <vector>

#include "data/enums/item_types.h"
#include "data/enums/quests.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "foundation/team.h"

namespace hw {

class StackItem;
class Unit;

// A character of the match as a save sees it.
class SaveCharacter {
 public:
  virtual std::int32_t SaveId() const = 0;
  // Only roles are saved; the members below are read only for them.
  virtual bool IsSaveRole() const = 0;
  // Its playing buffs hold the dog transformation.
  virtual bool IsTurnedIntoDog() const = 0;
  virtual bool IsLocalPlayer() const = 0;
  // Current health, stamina, mana, hunger and thirst.
  virtual float SaveHealth() const = 0;
  virtual float SaveStamina() const = 0;
  virtual float SaveMana() const = 0;
  virtual float SaveHunger() const = 0;
  virtual float SaveThirst() const = 0;
  // The cached world position (Unit::LocalPosCache).
  virtual eng::Vector3 SavePosition() = 0;
  // The y angle of the local rotation, degrees in [0, 360).
  virtual float SaveYaw() const = 0;
  // The live backpack slots; null when it has none.
  virtual std::vector<StackItem>* SaveBackPack() = 0;
  // The base number of backpack slots of its character record.
  virtual std::int32_t SaveBaseBackPackCount() const = 0;

 protected:
  ~SaveCharacter() = default;
};

// A built object of a build-level map.
class SaveBuild {
 public:
  virtual std::int32_t SaveId() const = 0;
  virtual EItemType SaveItemType() const = 0;
  virtual EItemType SaveProductType() const = 0;
  virtual float SaveMakeTime() const = 0;
  virtual eng::Vector3 SavePosition() = 0;     // cached world position
  virtual eng::Vector3 SaveEulerAngles() const = 0;  // world rotation, degrees
  // Null when the object has no such list.
  virtual const std::vector<StackItem>* SaveQueueList() const = 0;
  virtual const std::vector<StackItem>* SaveStackList() const = 0;

 protected:
  ~SaveBuild() = default;
};

// The counts of one of the player's quests.
struct SaveQuestCounts {
  EQuestType m_eQuestType = EQuestType::None;
  std::int32_t m_iCount = 0;
  float m_fCount = 0.f;
  bool m_bPersist = false;            // the quest keeps its counts in the save
  bool m_bCountInitialized = false;   // its counts were set from the save or the start value
};

// The running match (its controller implements this and registers itself).
class SaveMatch {
 public:
  virtual bool HasPlayer() const = 0;
  virtual ETeam PlayerTeam() const = 0;
  // The characters registered for the team, in registration order (entries may be gone).
  virtual void TeamCharacters(ETeam team, std::vector<eng::Handle<Unit>>& out) = 0;
  // The team's usable characters (the match's usable list with (team, true, false)).
  virtual void UsableCharacters(ETeam team, std::vector<eng::Handle<Unit>>& out) = 0;
  // The built objects of the running map.
  virtual void Builds(std::vector<eng::Handle<Unit>>& out) = 0;
  // True once the map has placed the built objects of its build record: from then on an empty
  // list of built objects means the player removed them all.
  virtual bool BuildRecordLoaded() const = 0;
  // The live backpack of the character chosen in the partner panel, or null. In build mode it
  // holds the building blocks, not the character's own items.
  virtual const std::vector<StackItem>* SelectedCharacterBackPack() = 0;
  // The player's quests.
  virtual void PlayerQuests(std::vector<SaveQuestCounts>& out) = 0;

 protected:
  ~SaveMatch() = default;
};

}  // namespace hw
