// Ammunition, medicine and throwables.

#include "data/items/item_rows.h"
#include "foundation/text/text_table.h"

namespace hw::item_rows {
namespace {

using E = EItemType;
using F = ETrunkItemType;
using R = ERootItemType;
using T = TextTable;

constexpr StackRow kArrowRecipe[] = {{E::BronzeBullion, 3}, {E::IronBullion, 1}};

// Columns: type, name, price, stack limit, pick-up count, description, pre-creation count,
// recipe. The arrow comes first: descriptions of the weapons read the name of their ammunition's
// record.
constexpr AmmoRow kAmmo[] = {
    {E::AmmoArrow, &T::Text_Arrow, 1, 30, 30, &T::Text_ForBow, 1, kArrowRecipe},
    {E::Ammo762, &T::Text_762mmAmmo, 2, 90, 30, &T::Text_ForAK47AndScar, 3, {}},
    {E::Ammo45, &T::Text_45ACPAmmo, 1, 150, 30, &T::Text_AmmoForSmgAndPistols, 3, {}},
    {E::Ammo556, &T::Text_556mmAmmo, 2, 120, 30, &T::Text_ForAUGM4A1AndM60E4, 3, {}},
    {E::AmmoShotgun, &T::Text_12GaugeAmmo, 1, 70, 20, &T::Text_ForShotgun, 3, {}},
    {E::AmmoMagnum, &T::Text_ExplosiveAmmo, 3, 50, 10, &T::Text_ForAWMAndBazooka, 3, {}},
};

using M = MedicineText;
// Columns: type, name, health (fraction, amount or amount per tick), price, heal-up-to fraction or
// seconds per tick, ticks, health restored at once, stack limit, pick-up count, reload,
// frequency, view, description.
constexpr MedicineRow kMedicine[] = {
    {E::Medkit, &T::Text_Medkit, 0.65f, 20, 0.f, 0, 0.f, 1, 0, 1.f, 1.f, 35.f, M::RestoreTo},
    {E::Bandage, &T::Text_Bandage, 40.f, 4, 0.6f, 0, 0.f, 10, 10, 0.f, 0.f, 0.f, M::RestoreUpTo},
    {E::Syringe, &T::Text_Syringe, -5.f, 20, 5.f, 60, 300.f, 1, 0, 0.f, 0.f, 0.f, M::RestoreThenDrain},
    {E::PainKiller, &T::Text_PainKiller, 5.f, 25, 5.f, 60, 0.f, 1, 0, 0.f, 0.f, 0.f, M::RestoreOverTime},
};

// Columns: type, name, attack, price (-1: the integer part of the grade's attack), projectile
// speed, classes, families, stack limit, pick-up count, magazine, reload, frequency, view, stiff.
constexpr ThrowableRow kThrowables[] = {
    {E::Grenade, &T::Text_FragGrenade, 350.f, 6, 1900.f, Bits(R::Throw), 0, 10, 3, 1, 1.f, 1.f, 35.f, 1.f},
    {E::ThrowingAxe, &T::Text_ThrowingAxe, 30.f, -1, 20.f, Bits(R::Throw, R::Deploy), Bits(F::Axe), 10, 3, 0, 0.f, 0.f, 0.f, 0.f},
    {E::Javelin, &T::Text_Javelin, 35.f, -1, 25.f, Bits(R::Throw, R::Deploy), 0, 10, 3, 0, 0.f, 0.f, 0.f, 0.f},
};

}  // namespace

std::span<const AmmoRow> AmmoRows() { return kAmmo; }
std::span<const MedicineRow> MedicineRows() { return kMedicine; }
std::span<const ThrowableRow> ThrowableRows() { return kThrowables; }

}  // namespace hw::item_rows
