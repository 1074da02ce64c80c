// Armour, clothing, backpacks and shields, White grade.

#include "data/items/item_rows.h"
#include "foundation/text/text_table.h"

namespace hw::item_rows {
namespace {

using E = EItemType;
using S = EEquipType;
using X = EquipText;
using T = TextTable;

// Columns: type, name, slot, health bonus, armour, speed change, attack bonus, wear, price,
// description, heal-rate increase, reload change, jump force, backpack slots, whether the attack
// bonus follows the grade rule, asset type (None: the family's own). Gloves all show as leather
// gloves.
constexpr EquipRow kEquip[] = {
    {E::PotHat, &T::Text_CombatHelmet, S::Head, 60.f, 1.2f, -0.1f, 0.f, 225, 30, X::HeadHealthSpeed, 0.f, 0.f, 0.f, 0, false, E::None},
    {E::WeldHelmet, &T::Text_WeldingHelmet, S::Head, 100.f, 1.f, -0.4f, 0.f, 250, 40, X::HeadHealthSpeed, 0.f, 0.f, 0.f, 0, false, E::None},
    {E::BabyMask, &T::Text_BabyMask, S::Head, 0.f, 0.f, -0.25f, 0.f, 75, 25, X::Healing, 18.f, 0.f, 0.f, 0, false, E::None},
    {E::GasMask, &T::Text_GasMask, S::Head, 60.f, 0.5f, -0.15f, 0.f, 200, 20, X::HeadHealthSpeedReload, 0.f, -0.8f, 0.f, 0, false, E::None},
    {E::LeatherCap, &T::Text_LeatherCap, S::Head, 20.f, 0.f, 1.1f, 0.f, 150, 40, X::HealthAndSpeed, 0.f, 0.f, 0.f, 0, false, E::None},
    {E::MickeyHat, &T::Text_MouseHelmet, S::Head, 420.f, 0.f, 0.f, 0.f, 50, 25, X::HealthThenSpeed, 0.f, 0.f, 0.f, 0, false, E::None},
    {E::MilitaryHelmet, &T::Text_MilitaryHelmet, S::Head, 0.f, 1.1f, -0.4f, 6.f, 350, 35, X::HeadAttackSpeed, 0.f, 0.f, 0.f, 0, false, E::None},
    {E::SkeletonMask, &T::Text_SkeletonMask, S::Head, 0.f, 0.1f, 0.f, 25.f, 125, 25, X::HeadAttack, 0.f, 0.f, 0.f, 0, false, E::None},
    {E::SkeletonArmor, &T::Text_SkeletonArmor, S::Chest, 0.f, 0.05f, 0.f, 30.f, 350, 40, X::ChestAttack, 0.f, 0.f, 0.f, 0, false, E::None},
    {E::LeatherJacket, &T::Text_LeatherJacket, S::Chest, 50.f, 0.15f, 1.15f, 0.f, 250, 60, X::ChestHealthSpeed, 0.f, 0.f, 0.f, 0, false, E::None},
    {E::MilitaryArmor, &T::Text_MilitaryArmor, S::Chest, 90.f, 0.25f, 0.f, 6.f, 550, 70, X::ChestAttackSpeedHealth, 0.f, 0.f, 0.f, 0, false, E::None},
    {E::WindCoat, &T::Text_Overcoat, S::Chest, 600.f, 0.f, 0.f, 0.f, 225, 40, X::Health, 0.f, 0.f, 0.f, 0, false, E::None},
    {E::BronzeArmor, &T::Text_BronzeArmor, S::Chest, 150.75f, 0.45f, -0.4f, 0.f, 400, 80, X::ChestHealthSpeedBlast, 0.f, 0.f, 0.f, 0, false, E::None},
    {E::LeatherShoe, &T::Text_LeatherShoes, S::Foot, 0.f, 0.f, 1.9f, 0.f, 175, 60, X::MoveSpeed, 0.f, 0.f, 0.f, 0, false, E::None},
    {E::BronzeShoe, &T::Text_BronzeBoots, S::Foot, 90.f, 0.f, 1.4f, 0.f, 175, 45, X::SpeedHealth, 0.f, 0.f, 0.f, 0, false, E::None},
    {E::MilitaryShoe, &T::Text_MilitaryBoots, S::Foot, 50.f, 0.f, 1.4f, 6.f, 300, 50, X::AttackHealthSpeed, 0.f, 0.f, 0.f, 0, false, E::None},
    {E::SpikeShoe, &T::Text_SpikeBoots, S::Foot, 0.f, 0.f, 0.9f, 0.f, 0, 55, X::SpringSpeed, 0.f, 0.f, 11500.f, 0, false, E::None},
    {E::GasShoe, &T::Text_AntiVirusBoots, S::Foot, -80.f, 0.f, 1.7f, 0.f, 250, 35, X::HealthSpeedReload, 0.f, -0.5f, 0.f, 0, false, E::None},
    {E::LeatherArm, &T::Text_LeatherGloves, S::Arm, 40.f, 0.1f, 0.8f, 0.f, 100, 65, X::LimbHealthSpeed, 0.f, 0.f, 0.f, 0, false, E::LeatherArm},
    {E::BronzeArm, &T::Text_BronzeGloves, S::Arm, 30.f, 0.3f, 0.f, 0.f, 150, 70, X::LimbHealthSpeed, 0.f, 0.f, 0.f, 0, false, E::LeatherArm},
    {E::MilitaryArm, &T::Text_MilitaryGloves, S::Arm, 20.f, 0.25f, 0.f, 6.f, 163, 80, X::LimbAttackSpeedHealth, 0.f, 0.f, 0.f, 0, false, E::LeatherArm},
    {E::SkeletonArm, &T::Text_SkeletonGloves, S::Arm, 0.f, -0.025f, 0.f, 20.f, 138, 85, X::LimbAttack, 0.f, 0.f, 0.f, 0, false, E::LeatherArm},
    {E::GasArm, &T::Text_AntiVirusGloves, S::Arm, 0.f, 0.15f, 0.f, 0.f, 113, 43, X::LimbSpeedReload, 0.f, -0.8f, 0.f, 0, false, E::LeatherArm},
    {E::LightBag, &T::Text_LightBackpack, S::Bag, 0.f, 0.f, 0.f, 0.f, 0, 100, X::Backpack, 0.f, 0.f, 0.f, 3, false, E::None},
    {E::HeavyBag, &T::Text_HeavyBackpack, S::Bag, -40.f, 0.f, 0.f, -4.f, 0, 200, X::BackpackPenalty, 0.f, 0.f, 0.f, 5, true, E::None},
};

// Columns: type, name, durability, price, width, height, radius (metres, for the description).
constexpr ShieldRow kShields[] = {
    {E::SquareShield, &T::Text_SquareShield, 200.f, 50, 0.77f, 1.25f, 0.f},
    {E::CircularShield, &T::Text_CircularShield, 350.f, 40, 0.f, 0.f, 0.68f},
};

}  // namespace

// A view of the static array, valid for the whole run. Rows are filled by position, and health,
// armour, speed and attack are four floats in a line, so two swapped values still compile; count
// the columns when editing. Negative values are penalties: HeavyBag gives 5 slots for -40 health
// and -4 attack, and is the one row whose attack bonus follows the grade rule. The text column
// must suit the filled fields: GasMask changes the reload time by -0.8 and so takes
// HeadHealthSpeedReload, where PotHat, without a reload change, takes HeadHealthSpeed.
std::span<const EquipRow> EquipRows() { return kEquip; }
// Shields have a row type of their own, with durability and measures in place of the slot and
// bonuses of the armour rows. The zeros tell the shape: SquareShield has 0.77 by 1.25 metres and
// radius 0, CircularShield has radius 0.68 and both sides 0. Keep just one of the two groups
// filled in a new row. Width, height and radius are neighbouring floats, so a radius put into the
// width column would compile and describe a shield of the other shape.
std::span<const ShieldRow> ShieldRows() { return kShields; }

}  // namespace hw::item_rows
