#pragma once
// The game utility's build-level gift: every building block in the player's backpack.

#include <cstdint>

namespace hw::GameUtil {

// Slots a build level adds to the player's backpack before filling them.
inline constexpr std::int32_t kBuildItemSlots = 100;

// Adds kBuildItemSlots empty slots to the running match's player's backpack and fills them with
// every building block type at its stack limit; nothing without a player.
void GiveAllBuildItems();

}  // namespace hw::GameUtil
