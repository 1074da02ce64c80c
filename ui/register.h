#pragma once
// Names the HUD's and the settlement's component classes for content files and the panel
// manager.

namespace hw {

void RegisterUIComponents();
// The item panels (backpack, depository, loot and treasure box) with their hooks; part of the above.
void RegisterItemPanels();
// The HUD menu's panels (quest log, teleport, town information) and squad menus, with their hooks.
void RegisterMenuPanels();
// The character lists, their detail box, the hero shop and the blacksmith; part of the above.
void RegisterCharacterPanels();

}  // namespace hw
