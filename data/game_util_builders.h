#pragma once
// What the item, magic and character tables use to build their records: the scaling of a base
// value by grade level (0 Gray, 1 White = the base, ... 6 Yellow), the masks over item classes,
// weapon families and attack directions with their tests, crafting recipes and loadout lists.
//
// The scaling formulas are single precision, evaluated left to right exactly as written, so the
// tables give the same numbers everywhere (the build turns floating-point contraction off).

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <vector>

#include "data/enums/item_classes.h"
#include "data/enums/item_types.h"
#include "data/stack_item.h"

namespace hw {
class ItemInitial;
}

namespace hw::GameUtil {

namespace scale_detail {
inline float Grow(float v, float rate, int level) { return v + v * rate * static_cast<float>(level - 1); }
inline float Grow(float v, float r, float r2, int level) { return v + v * r * r2 * static_cast<float>(level - 1); }
inline float Shrink(float v, float r, int level) { return v - v * r * r * static_cast<float>(level - 1); }
}  // namespace scale_detail

// v + v x 0.25 x (level - 1): item attack, item health, equipment health.
inline float ScaleByLevel(float v, int level) { return scale_detail::Grow(v, 0.25f, level); }
inline float ScaleHealthByLevel(float v, int level) { return scale_detail::Grow(v, 0.25f, level); }
inline float ScaleEquipHealthByLevel(float v, int level) { return scale_detail::Grow(v, 0.25f, level); }
// Item price: v x level; level 0 gives half of v, truncated toward zero.
std::int32_t ScaleIntByLevel(std::int32_t v, int level);
// Price from an attack value: b = v x 0.1 truncated; b + (b x 0.25 truncated) x (level - 1);
// level 0 gives half of b, truncated.
std::int32_t ScaleTenthByLevel(float v, int level);
// A fixed price: the level does not count.
inline std::int32_t KeepByLevel(std::int32_t v, int /*level*/) { return v; }
// v + v x r x r x (level - 1): magic attack and attack rate, heal, duration.
inline float IncreaseByLevel(float v, int level, float r) { return scale_detail::Grow(v, r, r, level); }
inline float IncreaseHealByLevel(float v, int level, float r) { return scale_detail::Grow(v, r, r, level); }
inline float IncreaseDurationByLevel(float v, int level, float r) { return scale_detail::Grow(v, r, r, level); }
// v - v x r x r x (level - 1): magic cool-down and mana cost.
inline float DecreaseByLevel(float v, int level, float r) { return scale_detail::Shrink(v, r, level); }
inline float DecreaseManaByLevel(float v, int level, float r) { return scale_detail::Shrink(v, r, level); }
// n + N x (level - 1), N the integer nearest to n x r x r, halves to the even integer.
std::int32_t IncreaseIntByLevel(std::int32_t n, int level, float r);
// Nearest integer of a single, halves going to the even integer (independent of the rounding mode).
float RoundHalfToEven(float x);

// Bit b of a mask stands for the enumeration value b; shift counts are taken modulo 32, in
// unsigned arithmetic, so no value can make a shift undefined.
inline std::int32_t MaskBit(std::int32_t value) {
  return static_cast<std::int32_t>(1u << (static_cast<std::uint32_t>(value) & 31u));
}
inline bool MaskHas(std::int32_t mask, std::int32_t value) {
  return ((static_cast<std::uint32_t>(mask) >> (static_cast<std::uint32_t>(value) & 31u)) & 1u) != 0;
}

std::int32_t RootItemTypeMask(std::initializer_list<ERootItemType> types);
// Flag k (0 = primary ... 10 = mana potion) sets bit k + 1; bit 0 (None) is never set.
std::int32_t MakeRootItemTypeMask(bool primary, bool secondary, bool melee, bool throwing, bool shield, bool medicine,
                                  bool deploy, bool ammo, bool equip, bool cargo, bool manaPotion);
std::int32_t TrunkItemTypeMask(std::initializer_list<ETrunkItemType> types);
void AddTrunkItemType(ItemInitial& item, ETrunkItemType type);
inline bool HasRootItemType(std::int32_t mask, ERootItemType type) { return MaskHas(mask, static_cast<std::int32_t>(type)); }
inline bool HasAnyRootItemType(std::int32_t mask, std::int32_t other) { return (mask & other) != 0; }
inline bool HasTrunkItemType(std::int32_t mask, ETrunkItemType type) { return MaskHas(mask, static_cast<std::int32_t>(type)); }
inline bool HasAnyFlag(std::int32_t mask, std::int32_t flags) { return (mask & flags) != 0; }
// Up, Horizontal and Thrust as asked; Down is never allowed this way.
void SetAllowedAttackDirection(ItemInitial& item, bool up, bool horizontal, bool thrust);

// Mean animation speed over the item's attack parameters; 0 when it has none.
float AverageAnimationSpeed(const ItemInitial& item);

// Two slots of one item of the grade below each; none (logged) when the grade below does not
// exist.
std::optional<std::vector<StackItem>> GradeUpRecipe(EItemType type);
// The same recipe; the rate is not used.
std::optional<std::vector<StackItem>> GradeUpRecipeWithRate(EItemType type, float rate);

// Tier of a base item type in a tier list of n entries: floor(6 x position / n) computed in single
// precision; 0 for a type not in the list and for an empty list (no division by zero).
int TierOfItem(EItemType base, std::span<const EItemType> tierList);
// The bullion of a tier: 504 + 2 x tier for tiers 0 to 5, else KryptonBullion.
EItemType TierBullion(int tier);
// The flower or gem of a tier, on the ladder of FlowerGemTable.
EItemType TierComponent(int tier);
// Three bullions of the tier and two single components, the tier coming from the base type's
// position in FlowerGemTable's tier list.
std::vector<StackItem> TierCraftRecipe(EItemType type);

// Loadouts: the record's list of its letter is made when absent, then the type appended n times.
namespace loadout_detail {
template <class List>
void AppendRepeated(List& list, EItemType type, int n) {
  if (!list) list.emplace();
  for (int i = 0; i < n; ++i) list->push_back(type);
}
}  // namespace loadout_detail
template <class Record> void AddItemU(Record& r, EItemType t, int n) { loadout_detail::AppendRepeated(r.m_pItemUList, t, n); }
template <class Record> void AddItemV(Record& r, EItemType t, int n) { loadout_detail::AppendRepeated(r.m_pItemVList, t, n); }
template <class Record> void AddItemW(Record& r, EItemType t, int n) { loadout_detail::AppendRepeated(r.m_pItemWList, t, n); }
template <class Record> void AddItemX(Record& r, EItemType t, int n) { loadout_detail::AppendRepeated(r.m_pItemXList, t, n); }
template <class Record> void AddItemY(Record& r, EItemType t, int n) { loadout_detail::AppendRepeated(r.m_pItemYList, t, n); }
template <class Record> void AddItemZ(Record& r, EItemType t, int n) { loadout_detail::AppendRepeated(r.m_pItemZList, t, n); }

}  // namespace hw::GameUtil
