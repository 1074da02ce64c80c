/*
 * Turns the numbers of one record into the text the player reads. A text function picks a template
 * in the current language, rounds the reals and lets FormatText put them into the numbered places,
 * so the order of arguments has to match the template. The record is only read and has to be
 * filled before the call, because the finished string does not follow later changes.
 */
#include "data/items/item_descriptions.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "data/game_util_builders.h"
#include "data/game_util_item_texts.h"
#include "data/item_initial.h"
#include "data/item_registry.h"
#include "foundation/text/text_format.h"
#include "foundation/text/text_table.h"

namespace hw::item_descriptions {
namespace {

using T = TextTable;

// A change of exactly 0 counts as reduced, so such a line reads as a reduction by 0.
std::string_view IncreaseOrReduce(float change) { return change > 0.f ? T::Text_Increase() : T::Text_Reduce(); }
double Magnitude(float change) { return Shown(std::fabs(change)); }

// The share of damage left on the covered zone, in percent: the zone's multiplier less the
// armour value.
double HeadShare(const ItemInitial& r) { return Shown((2.5f - r.m_fArmor) * 100.f); }
// The chest starts from a multiplier of 1, so armour 0.25 leaves 75 percent; armour above the
// multiplier would give a negative share.
double ChestShare(const ItemInitial& r) { return Shown((1.f - r.m_fArmor) * 100.f); }
double LimbShare(const ItemInitial& r) { return Shown((0.7f - r.m_fArmor) * 100.f); }

// None is sorted out before the lookup, which would log a missing record. Ammunition not yet
// registered also gives an empty name, so it has to come before its guns in the registration
// order.
std::string AmmunitionName(EItemType ammo) {
  const ItemInitial* record = ammo == EItemType::None ? nullptr : FindItemInitial(ammo);
  return record ? record->m_sName : std::string();
}

std::string TwoDecimals(float value) { return FormatText("{0:F2}", value); }

}  // namespace

// Goes through text because rounding to significant digits depends on the size of the number:
// 123.4567 becomes 123.457 and 0.01234567 becomes 0.0123457.
double Shown(float value) {
  char buffer[32];
  // to_chars writes no terminator, which strtod needs, so one byte is held back for it. Six digits
  // need at most 12 characters, as in -1.17549e-38, so the conversion cannot run out of room and
  // its error code is not looked at.
  const auto written = std::to_chars(buffer, buffer + sizeof buffer - 1, static_cast<double>(value),
                                     std::chars_format::general, 6);
  *written.ptr = '\0';
  return std::strtod(buffer, nullptr);
}

// A plain range of 2 gives 4 and back 2; a range of 1 is raised to 1.5 and reads about 1.22. After
// the final pass the field is squared already, so this has to be called before it.
float EffectiveAttackDistance(const ItemInitial& record) { return std::sqrt(FinalSqrRange(record.m_fSqrRange)); }

std::string Bow(const ItemInitial& r) {
  return FormatText(T::Text_DamageFireRateFormat(), Shown(r.m_fAttack), Shown(r.m_fFrequency));
}

std::string Gun(const ItemInitial& r, const item_rows::GunRow& row) {
  if (!row.shownFireRate || !row.shownRecoil) return {};
  const double fireRate = Shown(*row.shownFireRate);
  const double recoil = Shown(*row.shownRecoil);
  const double attack = Shown(r.m_fAttack);
  const double reload = Shown(r.m_fReloadTime);
  // Tested before the shotgun family, so a deployed gun of that family still gets the deployed
  // text, which takes no ammunition name.
  if (GameUtil::HasRootItemType(r.m_iRootItemType, ERootItemType::Deploy))
    return FormatText(T::Text_DeployedGunStatsFormat(), attack, r.m_iMagAmmo, reload, fireRate, recoil);
  // The projectile count goes in as the second value here, which moves the magazine and the later
  // values one place on from the plain text.
  if (GameUtil::HasTrunkItemType(r.m_iTrunkItemType, ETrunkItemType::Shotgun)) {
    return FormatText(T::Text_ShotgunStatsFormat(), attack, r.m_iBulletCount, r.m_iMagAmmo, reload, fireRate, recoil,
                      AmmunitionName(r.m_eConsumeItemType));
  }
  return FormatText(T::Text_GunStatsFormat(), attack, r.m_iMagAmmo, reload, fireRate, recoil,
                    AmmunitionName(r.m_eConsumeItemType));
}

std::string Melee(const ItemInitial& r, std::optional<float> shownDistance, bool skilled) {
  const std::string_view text = skilled ? T::Text_MeleeStatsSkilledFormat() : T::Text_MeleeStatsFormat();
  const double speed = Shown(GameUtil::AverageAnimationSpeed(r));
  if (shownDistance) return FormatText(text, Shown(r.m_fAttack), speed, Shown(*shownDistance));
  return FormatText(text, Shown(r.m_fAttack), speed, TwoDecimals(EffectiveAttackDistance(r)));
}

std::string Staff(const ItemInitial& r) {
  std::string text = Melee(r, std::nullopt, false);
  text += GameUtil::RequiredAbilityText(r.m_iStaminaSP, r.m_iManaSP, r.m_iIntellectSP, r.m_iGlamourSP, r.m_iFortuneSP);
  text += GameUtil::TrunkTypeDescription(r.m_iTrunkItemType);
  return text;
}

std::string Throwable(const ItemInitial& r) { return FormatText(T::Text_DamageFormat(), Shown(r.m_fAttack)); }

std::string Shield(const ItemInitial& r, const item_rows::ShieldRow& row) {
  if (row.radius > 0.f) return FormatText(T::Text_DurableRadiusFormat(), Shown(r.m_fHealth), Shown(row.radius));
  return FormatText(T::Text_DurableWidthHeightFormat(), Shown(r.m_fHealth), Shown(row.width), Shown(row.height));
}

std::string Equip(const ItemInitial& r, item_rows::EquipText text) {
  using X = item_rows::EquipText;
  const double health = Shown(r.m_fHealth);
  const double attack = Shown(r.m_fAttack);
  const std::string_view way = IncreaseOrReduce(r.m_fBoltFlySpeed);
  const double speed = Magnitude(r.m_fBoltFlySpeed);
  // Lines that say "reduced" show the size of the reduction.
  const double reload = Magnitude(r.m_fReloadTime);
  switch (text) {
    case X::HeadHealthSpeed: return FormatText(T::Text_HeadHealthSpeedEffectsFormat(), HeadShare(r), health, way, speed);
    case X::HeadHealthSpeedReload:
      return FormatText(T::Text_HeadHealthSpeedReloadEffectsFormat(), HeadShare(r), health, way, speed, reload);
    case X::HeadAttack: return FormatText(T::Text_HeadAttackEffectsFormat(), HeadShare(r), attack);
    case X::HeadAttackSpeed: return FormatText(T::Text_HeadAttackSpeedEffectsFormat(), HeadShare(r), attack, way, speed);
    case X::Healing: return FormatText(T::Text_HealingSpeedEffectsFormat(), Shown(r.m_fHealOrLossRate), way, speed);
    case X::HealthAndSpeed: return FormatText(T::Text_HealthAndSpeedIncreasedFormat(), health, way, speed);
    case X::Health: return FormatText(T::Text_HealthIncreasedFormat(), health);
    case X::HealthThenSpeed: return FormatText(T::Text_HealthSpeedEffectsFormat(), health, way, speed);
    case X::ChestAttack: return FormatText(T::Text_ChestAttackEffectsFormat(), ChestShare(r), attack);
    case X::ChestAttackSpeedHealth:
      return FormatText(T::Text_ChestArmorEffectsFormat(), ChestShare(r), attack, way, speed, health);
    case X::ChestHealthSpeed: return FormatText(T::Text_ChestHealthSpeedEffectsFormat(), ChestShare(r), health, way, speed);
    case X::ChestHealthSpeedBlast:
      return FormatText(T::Text_ChestHealthSpeedBlastEffectsFormat(), ChestShare(r), health, way, speed);
    // Here and in the next case the change of speed keeps its sign, as no word for more or less
    // goes with it.
    case X::MoveSpeed: return FormatText(T::Text_MoveSpeedIncreasedFormat(), Shown(r.m_fBoltFlySpeed));
    case X::SpeedHealth: return FormatText(T::Text_SpeedHealthEffectsFormat(), Shown(r.m_fBoltFlySpeed), health);
    case X::AttackHealthSpeed: return FormatText(T::Text_AttackHealthSpeedEffectsFormat(), attack, health, way, speed);
    case X::SpringSpeed:
      // The stored force is shown in units of 10000, so 25000 reads 2.5.
      return FormatText(T::Text_SpringSpeedEffectsFormat(), Shown(r.m_fJumpForce / 10000.f), way, speed);
    case X::HealthSpeedReload:
      // Unlike in the cases above, health is shown without its sign here, so a penalty of -20
      // reads 20.
      return FormatText(T::Text_HealthSpeedReloadEffectsFormat(), Magnitude(r.m_fHealth), way, speed, reload);
    case X::LimbHealthSpeed: return FormatText(T::Text_LimbHealthSpeedEffectsFormat(), LimbShare(r), health, way, speed);
    case X::LimbAttack: return FormatText(T::Text_LimbAttackEffectsFormat(), LimbShare(r), attack);
    case X::LimbAttackSpeedHealth:
      return FormatText(T::Text_LimbAttackSpeedHealthEffectsFormat(), LimbShare(r), attack, way, speed, health);
    case X::LimbSpeedReload: return FormatText(T::Text_LimbSpeedReloadEffectsFormat(), LimbShare(r), way, speed, reload);
    case X::Backpack: return FormatText(T::Text_BackpackCapacityEffectsFormat(), r.m_iSpace);
    case X::BackpackPenalty:
      return FormatText(T::Text_BackpackArmorEffectsFormat(), r.m_iSpace, Magnitude(r.m_fAttack), Magnitude(r.m_fHealth));
  }
  return {};
}

std::string Medicine(const ItemInitial& r, item_rows::MedicineText text) {
  using M = item_rows::MedicineText;
  // Seconds per tick for the two texts over time; RestoreUpTo reads the same field as a fraction,
  // and the duration has no meaning there. Ten ticks of 0.5 seconds give 5.
  const float tick = r.m_fSecondOrMaxHealRate;
  const double duration = Shown(static_cast<float>(r.m_iHealOrInjuryCout) * tick);
  switch (text) {
    // Here the health value is a fraction, 0.75 for 75 percent; in the next case it is an amount.
    case M::RestoreTo: return FormatText(T::Text_RestoreHealthToFormat(), Shown(r.m_fHealth * 100.f));
    case M::RestoreUpTo:
      return FormatText(T::Text_RestoreHealthUpToFormat(), Shown(r.m_fHealth), Shown(r.m_fSecondOrMaxHealRate * 100.f));
    case M::RestoreThenDrain:
      return FormatText(T::Text_RestoreThenDrainHealthFormat(), Shown(r.m_fHealOrLossRate), Shown(tick),
                        Magnitude(r.m_fHealth), duration);
    case M::RestoreOverTime: return FormatText(T::Text_RestoreHealthOverTimeFormat(), Shown(tick), Shown(r.m_fHealth), duration);
  }
  return {};
}

std::string BuildingBlock(const ItemInitial& r) {
  return FormatText(T::Text_BarricadeDescriptionFormat(), Shown(r.m_fHealth));
}

}  // namespace hw::item_descriptions
