#pragma once
// What `harlowin ui` prints of a running match beside the screen tree: the player's state, and
// the HUD's timer, bars and slot labels as the player reads them.

#include <nlohmann/json.hpp>

namespace app {

// The player's type, health, mana, needs, item in hand and first nine backpack stacks; null
// outside a match or without a player.
nlohmann::json PlayerJson();

// The HUD's round timer, bar fills (null where the HUD has no such bar) and the nine slots; null
// without a HUD.
nlohmann::json HudJson();

}  // namespace app
