/*
 * Puts together the display texts of items from patterns and words that the text table supplies at
 * each call. The grade and ability texts fill one pattern; the weapon line is built from a bit
 * mask, first one main family, then the flags. No text is kept here between calls.
 */
#include "data/game_util_item_texts.h"

#include <utility>

#include "data/enums/item_classes.h"
#include "data/game_util_builders.h"
#include "foundation/text/text_format.h"
#include "foundation/text/text_table.h"

namespace hw::GameUtil {

std::string GradeName(std::string_view name, int level) {
  std::string_view pattern;
  switch (level) {
    case 0: pattern = TextTable::Text_GradeGrayFormat(); break;
    case 2: pattern = TextTable::Text_GradeGreenFormat(); break;
    case 3: pattern = TextTable::Text_GradeBlueFormat(); break;
    case 4: pattern = TextTable::Text_GradePurpleFormat(); break;
    case 5: pattern = TextTable::Text_GradeRedFormat(); break;
    case 6: pattern = TextTable::Text_GradeYellowFormat(); break;
    // Level 1 lands here too, since White is the bare name and has no pattern.
    default: return std::string(name);
  }
  return FormatText(pattern, name);
}

// The table holds getters rather than texts because it is built once, while the words must be
// fetched at each call to follow the current language.
std::string TrunkTypeDescription(std::int32_t trunkMask) {
  using T = ETrunkItemType;
  using Getter = std::string_view (*)();
  // Tested in this order; the first family set is the main one.
  static constexpr std::pair<T, Getter> kFamilies[] = {
      {T::Sniper, &TextTable::Text_Sniper},           {T::Shotgun, &TextTable::Text_Shotgun},
      {T::Pistol, &TextTable::Text_SecondaryWeapon},  {T::Mounted, &TextTable::Text_DeployWeapons},
      {T::Heal, &TextTable::Text_HealStaff},          {T::Crossbow, &TextTable::Text_Crossbow},
      {T::Spear, &TextTable::Text_SpearFamily},       {T::Axe, &TextTable::Text_AxeFamily},
      {T::Hammer, &TextTable::Text_Hammer},           {T::Dagger, &TextTable::Text_Dagger},
      {T::Sword, &TextTable::Text_SwordFamily},       {T::Staff, &TextTable::Text_Staff},
      {T::Bow, &TextTable::Text_BowFamily},           {T::Shield, &TextTable::Text_Shield},
      {T::LargeShield, &TextTable::Text_LargeShield}, {T::LightArmor, &TextTable::Text_LightArmor},
      {T::MediumArmor, &TextTable::Text_MediumArmor}, {T::HeavyArmor, &TextTable::Text_HeavyArmor},
  };
  constexpr std::string_view kNewLine = "\n";
  constexpr std::string_view kSeparator = "、";
  std::string text;
  for (const auto& [family, getter] : kFamilies) {
    if (HasTrunkItemType(trunkMask, family)) {
      text.append(kNewLine).append(getter());
      // One family at most is named: a mask with both Spear and Sword set gives the Spear text, as
      // Spear stands earlier in the table.
      break;
    }
  }
  // Whether the text is still empty picks the joint: Sword with TwoHanded puts the separator
  // before the flag, while TwoHanded alone starts with the new line.
  auto appendFlag = [&](std::string_view flag) { text.append(text.empty() ? kNewLine : kSeparator).append(flag); };
  if (HasTrunkItemType(trunkMask, T::Pole)) appendFlag(TextTable::Text_Pole());
  if (HasTrunkItemType(trunkMask, T::TwoHanded)) appendFlag(TextTable::Text_TwoHandedWeapons());
  // With both bits set, InfantryOnly wins and CavalryOnly is not shown.
  if (HasTrunkItemType(trunkMask, T::InfantryOnly))
    appendFlag(TextTable::Text_InfantryOnly());
  else if (HasTrunkItemType(trunkMask, T::CavalryOnly))
    appendFlag(TextTable::Text_CavalryOnly());
  return text;
}

std::string RequiredAbilityText(std::int32_t stamina, std::int32_t mana, std::int32_t intellect, std::int32_t glamour,
                                std::int32_t fortune) {
  return FormatText(TextTable::Text_RequiredAbilityFormat(), stamina, mana, intellect, glamour, fortune);
}

}  // namespace hw::GameUtil
