/*
 * Turns base values into the numbers, bit masks and recipes that item records are built from. No
 * state is kept between calls; AddTrunkItemType and SetAllowedAttackDirection write to the item
 * passed in. A craft recipe runs from the item's base type to a tier, and from the tier to a
 * bullion and a component.
 */
#include "data/game_util_builders.h"

#include <algorithm>
#include <cmath>

#include "data/complex_param.h"
#include "data/flower_gem_table.h"
#include "data/game_util_grades.h"
#include "data/item_initial.h"

namespace hw::GameUtil {

std::int32_t ScaleIntByLevel(std::int32_t v, int level) {
  if (level != 0) return v * level;
  // Level 0 would give 0 in the product, hence its own case: 25 becomes 12 at level 0 and 75 at
  // level 3.
  return static_cast<std::int32_t>(static_cast<float>(v) * 0.5f);
}

std::int32_t ScaleTenthByLevel(float v, int level) {
  const auto b = static_cast<std::int32_t>(v * 0.1f);
  // Both steps truncate: 137 gives b = 13 and a step of 3, so level 3 yields 13 + 3 x 2 = 19 and
  // level 0 yields 6.
  if (level != 0) return b + static_cast<std::int32_t>(static_cast<float>(b) * 0.25f) * (level - 1);
  return static_cast<std::int32_t>(static_cast<float>(b) * 0.5f);
}

float RoundHalfToEven(float x) {
  const float lower = std::floor(x);
  const float fraction = x - lower;
  if (fraction > 0.5f) return lower + 1.f;
  if (fraction < 0.5f) return lower;
  // An exact half goes to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
  return std::fmod(lower, 2.f) == 0.f ? lower : lower + 1.f;
}

std::int32_t IncreaseIntByLevel(std::int32_t n, int level, float r) {
  // The step is rounded once and then multiplied, so levels lie evenly apart: n = 10 with r = 0.5
  // rounds 2.5 to 2, giving 14 at level 3 and 8 at level 0.
  const auto step = static_cast<std::int32_t>(RoundHalfToEven(static_cast<float>(n) * r * r));
  return n + step * (level - 1);
}

std::int32_t RootItemTypeMask(std::initializer_list<ERootItemType> types) {
  std::int32_t mask = 0;
  for (ERootItemType t : types) mask |= MaskBit(static_cast<std::int32_t>(t));
  return mask;
}

std::int32_t MakeRootItemTypeMask(bool primary, bool secondary, bool melee, bool throwing, bool shield, bool medicine,
                                  bool deploy, bool ammo, bool equip, bool cargo, bool manaPotion) {
  const bool flags[] = {primary, secondary, melee, throwing, shield, medicine, deploy, ammo, equip, cargo, manaPotion};
  std::int32_t mask = 0;
  for (std::int32_t k = 0; k < 11; ++k)
    if (flags[k]) mask |= MaskBit(k + 1);
  return mask;
}

std::int32_t TrunkItemTypeMask(std::initializer_list<ETrunkItemType> types) {
  std::int32_t mask = 0;
  for (ETrunkItemType t : types) mask |= MaskBit(static_cast<std::int32_t>(t));
  return mask;
}

void AddTrunkItemType(ItemInitial& item, ETrunkItemType type) {
  item.m_iTrunkItemType |= MaskBit(static_cast<std::int32_t>(type));
}

void SetAllowedAttackDirection(ItemInitial& item, bool up, bool horizontal, bool thrust) {
  std::int32_t mask = 0;
  if (up) mask |= static_cast<std::int32_t>(EAttackDirection::Up);
  if (horizontal) mask |= static_cast<std::int32_t>(EAttackDirection::Horizontal);
  if (thrust) mask |= static_cast<std::int32_t>(EAttackDirection::Thrust);
  // Replaces the earlier mask rather than adding to it; three false flags leave 0.
  item.m_iAllowedAttackDirection = mask;
}

float AverageAnimationSpeed(const ItemInitial& item) {
  if (!item.m_pComplexParamDict || item.m_pComplexParamDict->empty()) return 0.f;
  float sum = 0.f;
  for (const auto& [key, param] : *item.m_pComplexParamDict) sum += param->m_fAnimationSpeed;
  return sum / static_cast<float>(item.m_pComplexParamDict->size());
}

std::optional<std::vector<StackItem>> GradeUpRecipe(EItemType type) {
  const EItemType lower = LowerGradeItemType(type);
  if (lower == EItemType::None) return std::nullopt;
  return std::vector<StackItem>{StackItem(lower, 1), StackItem(lower, 1)};
}

std::optional<std::vector<StackItem>> GradeUpRecipeWithRate(EItemType type, float /*rate*/) {
  return GradeUpRecipe(type);
}

int TierOfItem(EItemType base, std::span<const EItemType> tierList) {
  const auto it = std::find(tierList.begin(), tierList.end(), base);
  // Not ranked, or nothing ranked: the lowest tier, without dividing by an empty list.
  if (it == tierList.end()) return 0;
  const float f = static_cast<float>(it - tierList.begin()) / static_cast<float>(tierList.size());
  // Position 5 of 12 gives 1 + 2.5 = 3.5, cut to 3, so tier 2.
  const float tier = 1.f + 6.f * std::min(f, 1.f);
  return static_cast<int>(tier) - 1;
}

EItemType TierBullion(int tier) {
  // Relies on the six lower bullions lying two enumeration values apart.
  if (tier >= 0 && tier <= 5) return static_cast<EItemType>(static_cast<std::int32_t>(EItemType::BronzeBullion) + 2 * tier);
  return EItemType::KryptonBullion;
}

EItemType TierComponent(int tier) {
  const auto& ladder = FlowerGemTable::m_pFlowerGemList;
  const float share = std::clamp(static_cast<float>(tier) / 6.f, 0.f, 1.f);
  // With 29 entries, tier 3 takes half of 28, index 14, BlueDemon; the clamp sends negative tiers
  // to Violet and tiers from 6 up to Topaz.
  const auto index = static_cast<std::size_t>(share * static_cast<float>(ladder.size() - 1));
  return ladder[index];
}

std::vector<StackItem> TierCraftRecipe(EItemType type) {
  const int tier = TierOfItem(BaseEnumValue(type), FlowerGemTable::m_pTierItemList);
  const EItemType component = TierComponent(tier);
  return {StackItem(TierBullion(tier), 3), StackItem(component, 1), StackItem(component, 1)};
}

}  // namespace hw::GameUtil
