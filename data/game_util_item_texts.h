#pragma once
// Texts of item records in the current language: the grade pattern of a graded name, the
// weapon-family line and the required-ability lines of a description.

#include <cstdint>
#include <string>
#include <string_view>

namespace hw::GameUtil {

// The name in the grade pattern of the level (0 gray, 2 green ... 6 yellow); the name itself for
// level 1 and any level outside 0 to 6.
std::string GradeName(std::string_view name, int level);

// The main weapon family of the mask (the first of Sniper, Shotgun, Pistol, Mounted, Heal,
// Crossbow, Spear, Axe, Hammer, Dagger, Sword, Staff, Bow, Shield, LargeShield and the three
// armour classes) on a new line, then the flags Pole, TwoHanded and InfantryOnly (or else
// CavalryOnly), joined by "、" after a text and by a new line at the start. Empty when none is set.
std::string TrunkTypeDescription(std::int32_t trunkMask);

// The lines naming the ability points the wielder needs.
std::string RequiredAbilityText(std::int32_t stamina, std::int32_t mana, std::int32_t intellect, std::int32_t glamour,
                                std::int32_t fortune);

}  // namespace hw::GameUtil
