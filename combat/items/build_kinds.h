#pragma once
// The simple building kinds: each uses what the base does and adds its own interaction.

#include <functional>
#include <vector>

#include "combat/items/build.h"

namespace hw {

// Stores goods in its slots, shown in the depository panel.
class Crate : public Build {
 public:
  void DoInteract(Role& role) override;
};

// Opens the town's army and the partner lists.
class Console : public Build {
 public:
  void DoInteract(Role& role) override;
};

// Starts the sleep dialogue.
class Bed : public Build {
 public:
  static constexpr const char* kSleepDialogue = "BedSleep";
  void DoInteract(Role& role) override;
};

// Asks whether to remove itself.
class Lantern : public Build {
 public:
  void DoInteract(Role& role) override;
};

// A wall, floor or roof piece: asks whether to remove itself and keeps to the whole-unit grid.
class BuildingBlock : public Build {
 public:
  void DoInteract(Role& role) override;

 protected:
  bool PreviewOnWholeUnits() const override { return true; }
};

// The depository panel on a list of slots: with no partner the depository (13) and then the
// backpack (8) of the chosen character, otherwise the partner choice (17) first. The depository
// panel binds `s_show` to open itself instead (the panels live above).
struct DepositoryOpener {
  static void ShowDepositoryPanel(std::vector<StackItem>& slots, bool keepChoice);
  // The chosen character's backpack for the depository's second panel; unbound, the player's.
  static inline std::function<std::vector<StackItem>*()> s_chosenBackPack;
  static inline std::function<void(std::vector<StackItem>& slots, bool keepChoice)> s_show;
};

// The removal dialog of a lantern or a building block.
void ShowRemoveDialog(Build& build);

}  // namespace hw
