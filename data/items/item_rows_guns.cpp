// Bows and guns, White grade: the other grades follow the grade rule. The two vehicle guns are
// single records without grade.

#include "data/items/item_rows.h"
#include "foundation/text/text_table.h"

namespace hw::item_rows {
namespace {

using E = EItemType;
using F = ETrunkItemType;
using R = ERootItemType;
using T = TextTable;

// Attack index 3 takes the shared preset B by reference, so the other fields of this row stay at
// their defaults and do not describe the attack: the animation speed comes from the preset (0.7),
// not from the 1.0 default here. A change to that preset reaches every weapon that shares it; a
// bow that needs its own values needs a row with Preset::None. The array must stand before kGuns
// and have static storage, because the Bow row keeps only a span to it, and that span has to be a
// constant expression and stay valid for the run.
constexpr ParamRow kBowParams[] = {{3, Preset::B}};

// Columns: type, name, class, families, attack, price, magazine, reload, total ammo, ammunition,
// bullets, scatter, recoil Y, recoil Z, view, penetrate, stiff, speed, shown fire rate, shown
// recoil ({}: not shown), then where a row differs from the guns: frequency, wear, pre-creation
// count, attack parameters.
constexpr GunRow kGuns[] = {
    {E::Bow, &T::Text_Bow, R::Primary, Bits(F::Bow, F::TwoHanded), 50.f, 10, 30, 1.f, 30, E::AmmoArrow, 0, 0.f, 0.f, 0.f, 35.f, 0, 1.f, 50.f, 1.f, {}, 1.f, 170, 1, kBowParams},
    {E::AK47, &T::Text_AK47, R::Primary, 0, 55.f, 70, 30, 3.3f, 160, E::Ammo762, 1, 0.001f, 0.6f, 0.12f, 35.f, 2, 0.3f, 400.f, 0.167f, 0.59f},
    {E::AUG, &T::Text_AUG, R::Primary, 0, 45.f, 80, 40, 2.3f, 180, E::Ammo556, 1, 0.005f, 0.23f, 0.055f, 35.f, 2, 0.3f, 450.f, 0.16f, 0.54f},
    {E::Kriss, &T::Text_Kriss, R::Primary, 0, 19.f, 75, 33, 2.5f, 230, E::Ammo45, 1, 0.01f, 0.1f, 0.03f, 35.f, 2, 0.23f, 300.f, 0.1f, 0.33f},
    {E::M4A1, &T::Text_M4A1, R::Primary, 0, 40.f, 100, 40, 2.7f, 180, E::Ammo556, 1, 0.001f, 0.2f, 0.06f, 35.f, 3, 0.3f, 420.f, 0.15f, 0.2f},
    {E::M60E4, &T::Text_M60E4, R::Primary, 0, 38.f, 120, 150, 6.f, 300, E::Ammo556, 1, 0.01f, 0.26f, 0.068f, 35.f, 0, 0.3f, 350.f, 0.19f, 0.75f},
    {E::Scar, &T::Text_Scar, R::Primary, Bits(F::Sniper), 40.f, 80, 30, 2.5f, 160, E::Ammo762, 1, 0.05f, 0.24f, 0.082f, 20.f, 0, 0.4f, 320.f, 0.16f, 0.38f},
    {E::Shotgun, &T::Text_Savage320Security, R::Primary, Bits(F::Shotgun), 27.f, 90, 8, 3.f, 40, E::AmmoShotgun, 7, 2.f, 1.f, 0.2f, 35.f, 0, 0.6f, 300.f, 0.7f, 1.5f},
    {E::UMP, &T::Text_UMP, R::Primary, 0, 24.f, 40, 40, 2.4f, 240, E::Ammo45, 1, 0.f, 0.13f, 0.039f, 35.f, 0, 0.23f, 300.f, 0.155f, 0.46f},
    {E::UZI, &T::Text_UZI, R::Primary, 0, 24.f, 40, 35, 2.6f, 230, E::Ammo45, 1, 0.f, 0.18f, 0.042f, 35.f, 0, 0.23f, 300.f, 0.11f, 0.43f},
    {E::RocketLauncher, &T::Text_RocketLauncher, R::Primary, 0, 350.f, 130, 3, 5.f, 20, E::AmmoMagnum, 1, 0.f, 1.f, 0.48f, 35.f, 0, 1.f, 80.f, 3.f, 10.39f},
    {E::Pistol0, &T::Text_USP, R::Secondary, Bits(F::Pistol), 15.f, 10, 20, 2.f, 80, E::Ammo45, 1, 0.f, 0.17f, 0.021f, 35.f, 0, 0.2f, 200.f, 0.04f, 0.82f},
    {E::Pistol1, &T::Text_GlockPistol, R::Secondary, Bits(F::Pistol), 25.f, 14, 7, 2.f, 60, E::Ammo45, 1, 0.f, 0.42f, 0.026f, 35.f, 0, 0.2f, 200.f, 0.2f, 0.63f},
    {E::Sniper0, &T::Text_AWM, R::Primary, Bits(F::Sniper), 160.f, 120, 9, 3.f, 50, E::AmmoMagnum, 1, 0.f, 1.6f, 0.18f, 10.f, 50, 1.f, 400.f, 2.f, 0.89f},
    {E::M2Browning, &T::Text_M2Browning, R::Deploy, 0, 60.f, 50, 300, 3.f, 0, E::None, 1, 0.f, 0.6f, 0.03f, 35.f, 0, 0.2f, 400.f, 0.13f, 0.1f, 0.13f},
    {E::SciFiLightingGun, &T::Text_SciFiLightingGun, R::Primary, 0, 28.f, 30, 50, 4.5f, 160, E::None, 1, 0.f, 0.6f, 0.12f, 35.f, 0, 0.f, 90.f, {}, {}},
    {E::DoomsdayShotgun, &T::Text_DoomsdayShotgun, R::Primary, Bits(F::Shotgun), 32.f, 30, 9999999, 1.5f, 9999999, E::None, 9, 5.f, 0.f, 0.f, 35.f, 0, 0.f, 50.f, {}, {}},
    {E::DoubleBarrelShotgun, &T::Text_DoubleBarrelShotgun, R::Primary, Bits(F::Shotgun), 24.f, 30, 2, 2.6f, 160, E::None, 7, 3.f, 1.f, 0.2f, 35.f, 0, 0.2f, 80.f, {}, {}},
    {E::SciFiLaser, &T::Text_SciFiLaser, R::Primary, 0, 32.f, 30, 80, 4.f, 160, E::None, 1, 0.f, 0.f, 0.f, 35.f, 0, 0.2f, 200.f, {}, {}},
    {E::AACHoneyBadger, &T::Text_AACHoneyBadger, R::Primary, 0, 37.8f, 80, 30, 2.9f, 180, E::Ammo556, 1, 0.f, 0.22f, 0.05f, 38.f, 2, 0.26f, 380.f, 0.095f, 0.32f, 0.f, 0, 0},
    {E::AK74, &T::Text_AK74, R::Primary, 0, 40.f, 68, 30, 3.1f, 170, E::Ammo556, 1, 0.f, 0.52f, 0.105f, 35.f, 2, 0.29f, 880.f, 0.162f, 0.52f, 0.f, 0, 0},
    {E::AKM, &T::Text_AKM, R::Primary, 0, 52.2f, 72, 30, 3.4f, 150, E::Ammo762, 1, 0.7f, 0.68f, 0.14f, 35.f, 2, 0.33f, 730.f, 0.167f, 0.72f, 0.f, 0, 0},
    {E::AUGA3, &T::Text_AUGA3, R::Primary, Bits(F::Sniper), 41.4f, 82, 42, 2.2f, 200, E::Ammo556, 1, 0.f, 0.21f, 0.048f, 24.9f, 2, 0.28f, 920.f, 0.158f, 0.48f, 0.f, 0, 0},
    {E::AWP, &T::Text_AWP, R::Primary, Bits(F::Sniper), 145.f, 150, 10, 2.5f, 50, E::AmmoMagnum, 1, 0.f, 1.85f, 0.26f, 11.f, 40, 1.f, 950.f, 2.4f, 1.35f, 0.f, 0, 0},
    {E::BAR, &T::Text_BAR, R::Primary, 0, 46.8f, 105, 40, 4.8f, 240, E::Ammo762, 1, 0.f, 0.58f, 0.115f, 35.f, 2, 0.36f, 850.f, 0.145f, 0.62f, 0.f, 0, 0},
    {E::Barrett, &T::Text_Barrett, R::Primary, Bits(F::Sniper), 220.f, 180, 5, 1.5f, 30, E::AmmoMagnum, 1, 0.f, 2.2f, 0.35f, 8.f, 200, 1.2f, 900.f, 2.8f, 2.1f, 0.f, 0, 0},
    {E::BenelliM4, &T::Text_BenelliM4, R::Primary, Bits(F::Shotgun), 26.f, 95, 8, 0.8f, 48, E::AmmoShotgun, 8, 1.7f, 1.15f, 0.22f, 35.f, 0, 0.65f, 320.f, 0.6f, 1.25f, 0.f, 0, 0},
    {E::BerettaM12S, &T::Text_BerettaM12S, R::Primary, 0, 18.f, 45, 32, 2.3f, 220, E::Ammo45, 1, 0.f, 0.16f, 0.038f, 37.f, 1, 0.22f, 350.f, 0.11f, 0.42f, 0.f, 0, 0},
    {E::BerthierM1916, &T::Text_BerthierM1916, R::Primary, Bits(F::Sniper), 62.f, 55, 3, 0.85f, 30, E::Ammo762, 1, 0.f, 1.12f, 0.16f, 18.f, 30, 0.95f, 680.f, 2.1f, 1.05f, 0.f, 0, 0},
    {E::DesertEagle, &T::Text_DesertEagle, R::Secondary, Bits(F::Pistol), 52.f, 105, 7, 2.5f, 35, E::AmmoMagnum, 1, 0.f, 1.1f, 0.08f, 35.f, 10, 0.45f, 150.f, 0.25f, 1.4f, 0.f, 0, 0},
    {E::Famas, &T::Text_FAMAS, R::Primary, 0, 34.2f, 75, 25, 2.4f, 160, E::Ammo556, 1, 0.f, 0.32f, 0.065f, 36.f, 2, 0.27f, 910.f, 0.088f, 0.58f, 0.f, 0, 0},
    {E::GatlingGun, &T::Text_GatlingGun, R::Primary, 0, 37.8f, 120, 250, 6.8f, 800, E::Ammo762, 1, 1.4f, 0.05f, 0.28f, 42.f, 0, 0.45f, 220.f, 0.08f, 0.95f, 0.f, 0, 0},
    {E::Groza, &T::Text_Groza, R::Primary, 0, 43.2f, 85, 30, 2.9f, 180, E::Ammo762, 1, 0.65f, 0.12f, 0.38f, 38.f, 3, 0.34f, 230.f, 0.13f, 0.72f, 0.f, 0, 0},
    {E::Kar98k, &T::Text_Kar98k, R::Primary, Bits(F::Sniper), 110.f, 110, 5, 0.92f, 60, E::Ammo762, 1, 0.002f, 1.25f, 0.35f, 20.f, 40, 0.45f, 650.f, 1.2f, 1.15f, 0.f, 0, 0},
    {E::Luger, &T::Text_LugerPistol, R::Secondary, Bits(F::Pistol), 26.f, 28, 12, 2.1f, 120, E::Ammo762, 1, 0.015f, 0.32f, 0.06f, 60.f, 2, 0.12f, 420.f, 3.f, 0.32f, 0.f, 0, 0},
    {E::M1A, &T::Text_M1A, R::Primary, Bits(F::Sniper), 72.f, 95, 20, 2.9f, 120, E::Ammo762, 1, 0.01f, 0.75f, 0.18f, 30.f, 20, 0.42f, 520.f, 0.22f, 0.78f, 0.f, 0, 0},
    {E::M3A1, &T::Text_M3A1, R::Primary, 0, 28.8f, 55, 30, 2.8f, 210, E::Ammo45, 1, 0.03f, 0.38f, 0.08f, 55.f, 0, 0.22f, 360.f, 0.12f, 0.4f, 0.f, 0, 0},
    {E::M16, &T::Text_M16, R::Primary, 0, 37.8f, 75, 30, 2.6f, 180, E::Ammo556, 1, 0.02f, 0.45f, 0.1f, 38.f, 4, 0.28f, 620.f, 0.11f, 0.46f, 0.f, 0, 0},
    {E::M24, &T::Text_M24, R::Primary, Bits(F::Sniper), 120.f, 130, 5, 1.8f, 40, E::Ammo762, 1, 0.f, 1.15f, 0.22f, 18.f, 40, 0.75f, 780.f, 1.2f, 1.3f, 0.f, 0, 0},
    {E::M762, &T::Text_M762, R::Primary, 0, 43.2f, 85, 30, 2.7f, 150, E::Ammo762, 1, 0.028f, 0.85f, 0.2f, 38.f, 2, 0.34f, 560.f, 0.095f, 0.88f, 0.f, 0, 0},
    {E::M1911, &T::Text_M1911Pistol, R::Secondary, Bits(F::Pistol), 34.2f, 32, 8, 2.3f, 96, E::Ammo45, 1, 0.02f, 0.55f, 0.1f, 60.f, 2, 0.18f, 380.f, 3.2f, 0.56f, 0.f, 0, 0},
    {E::Marlin336, &T::Text_Marlin336, R::Primary, Bits(F::Sniper), 82.f, 88, 6, 0.89f, 54, E::Ammo762, 1, 0.008f, 0.95f, 0.22f, 32.f, 30, 0.48f, 600.f, 0.85f, 0.96f, 0.f, 0, 0},
    {E::MCXSpear, &T::Text_MCXSpear, R::Primary, 0, 46.8f, 120, 30, 2.4f, 180, E::Ammo556, 1, 0.018f, 0.58f, 0.12f, 36.f, 4, 0.36f, 650.f, 0.095f, 0.6f, 0.f, 0, 0},
    {E::MDR, &T::Text_DesertTechMDR, R::Primary, 0, 43.2f, 95, 30, 2.5f, 180, E::Ammo556, 1, 0.02f, 0.52f, 0.11f, 36.f, 3, 0.34f, 600.f, 0.105f, 0.56f, 0.f, 0, 0},
    {E::MG42, &T::Text_MG42, R::Primary, 0, 30.6f, 110, 120, 6.5f, 360, E::Ammo762, 1, 0.05f, 0.635f, 0.22f, 38.f, 2, 0.45f, 360.f, 0.06f, 1.05f, 0.f, 0, 0},
    {E::MK23, &T::Text_MK23, R::Secondary, Bits(F::Pistol), 43.2f, 65, 12, 2.2f, 120, E::Ammo45, 1, 0.018f, 0.55f, 0.12f, 52.f, 3, 0.28f, 320.f, 0.22f, 0.75f, 0.f, 0, 0},
    {E::Mossberg590, &T::Text_Mossberg590, R::Primary, Bits(F::Shotgun), 38.f, 85, 2, 1.f, 42, E::AmmoShotgun, 9, 2.2f, 1.25f, 0.24f, 35.f, 10, 0.68f, 310.f, 0.75f, 1.45f, 0.f, 0, 0},
    {E::MP5A2, &T::Text_MP5A2, R::Primary, 0, 19.8f, 62, 30, 2.6f, 210, E::Ammo45, 1, 0.035f, 0.28f, 0.08f, 38.f, 0, 0.2f, 360.f, 0.085f, 0.3f, 0.f, 0, 0},
    {E::MP5K, &T::Text_MP5K, R::Primary, 0, 18.f, 60, 30, 2.5f, 210, E::Ammo45, 1, 0.055f, 0.42f, 0.14f, 40.f, 2, 0.22f, 130.f, 0.075f, 0.46f, 0.f, 0, 0},
    {E::MP5PDW, &T::Text_MP5PDW, R::Primary, 0, 20.7f, 65, 30, 2.5f, 210, E::Ammo45, 1, 0.04f, 0.3f, 0.1f, 38.f, 0, 0.22f, 370.f, 0.082f, 0.34f, 0.f, 0, 0},
    {E::MP5SD, &T::Text_MP5SD, R::Primary, 0, 18.9f, 67, 30, 2.6f, 210, E::Ammo45, 1, 0.038f, 0.26f, 0.08f, 37.f, 0, 0.18f, 300.f, 0.09f, 0.28f, 0.f, 0, 0},
    {E::MP9, &T::Text_MP9, R::Primary, 0, 25.2f, 63, 30, 2.4f, 240, E::Ammo45, 1, 0.085f, 0.48f, 0.16f, 40.f, 0, 0.24f, 340.f, 0.065f, 0.52f, 0.f, 0, 0},
    {E::MP40, &T::Text_MP40SubmachineGun, R::Primary, 0, 30.6f, 58, 32, 2.8f, 200, E::Ammo45, 1, 0.055f, 0.36f, 0.12f, 38.f, 0, 0.26f, 330.f, 0.11f, 0.38f, 0.f, 0, 0},
    {E::P90, &T::Text_P90SubmachineGun, R::Primary, 0, 35.1f, 88, 50, 2.6f, 250, E::Ammo45, 1, 0.035f, 0.34f, 0.1f, 36.f, 0, 0.28f, 120.f, 0.085f, 0.38f, 0.f, 0, 0},
    {E::R870, &T::Text_Remington870, R::Primary, Bits(F::Shotgun), 32.f, 85, 6, 0.9f, 36, E::AmmoShotgun, 8, 2.4f, 1.1f, 0.22f, 34.f, 6, 0.65f, 280.f, 0.75f, 1.8f, 0.f, 0, 0},
    {E::Scout, &T::Text_SteyrScout, R::Primary, Bits(F::Sniper), 95.f, 85, 10, 1.7f, 60, E::Ammo556, 1, 0.f, 0.9f, 0.12f, 14.f, 40, 0.55f, 480.f, 1.2f, 0.95f, 0.f, 0, 0},
    {E::SPAS12, &T::Text_SPAS12, R::Primary, Bits(F::Shotgun), 22.f, 80, 8, 0.7f, 48, E::AmmoShotgun, 8, 1.5f, 1.35f, 0.25f, 40.f, 7, 0.75f, 220.f, 0.85f, 1.35f, 0.f, 0, 0},
    {E::SVD, &T::Text_SVD, R::Primary, Bits(F::Sniper), 58.f, 120, 10, 1.9f, 160, E::Ammo762, 1, 0.55f, 0.95f, 0.12f, 22.f, 10, 0.65f, 520.f, 1.15f, 0.95f, 0.f, 0, 0},
    {E::Thompson, &T::Text_Thompson, R::Primary, 0, 31.5f, 55, 50, 3.2f, 250, E::Ammo45, 1, 2.1f, 0.15f, 0.18f, 40.f, 0, 0.25f, 220.f, 0.085f, 0.85f, 0.f, 0, 0},
    {E::VSS, &T::Text_VSSVintorez, R::Primary, Bits(F::Sniper), 19.8f, 135, 20, 2.6f, 360, E::Ammo45, 1, 0.35f, 0.45f, 0.08f, 24.5f, 3, 0.55f, 280.f, 0.11f, 0.45f, 0.f, 0, 0},
};

// Same columns as kGuns, but kept apart because these rows are built once without a grade: 350 and
// 80 are the final attack values, not White ones for the grade rule to scale. The two {} leave
// both shown values empty, so neither gun gets a description, and they also hold the place before
// the frequency (3 and 0.1). Without them the 3 of TankCannon would still compile, but land in the
// shown fire rate and leave the frequency at its default 0. Wear, pre-creation count and attack
// parameters are not given and stay at 0, 1 and empty.
constexpr GunRow kVehicleGuns[] = {
    {E::TankCannon, &T::Text_TankCannon, R::Deploy, Bits(F::Mounted), 350.f, 0, 50, 4.f, 0, E::None, 1, 0.f, 0.3f, 0.1f, 35.f, 0, 0.f, 80.f, {}, {}, 3.f},
    {E::HelicopterGun, &T::Text_HelicopterGun, R::Deploy, 0, 80.f, 0, 100, 4.f, 0, E::Ammo762, 1, 0.f, 0.3f, 0.f, 35.f, 0, 0.f, 300.f, {}, {}, 0.1f},
};

}  // namespace

// Rows may stop early, and what is left out takes the defaults of GunRow: frequency 0, wear 0,
// pre-creation count 1, no attack parameters. The rows from AACHoneyBadger on spell out the tail
// because they want a pre-creation count of 0. The shown fire rate is separate from the frequency:
// AK47 shows 0.167 while its frequency stays 0, and M2Browning gives 0.13 in both places, so a
// change to one does not move the other. Penetrate is an 8-bit field: the 200 of Barrett fits,
// while a constant above 255 in these braces does not compile.
std::span<const GunRow> GunRows() { return kGuns; }
// Kept apart from GunRows so that a caller can tell by the table, and by Kind::VehicleGun in the
// registration order, that no grades are to be made from a row; moving a row between the two
// tables changes how its values are read, though both use GunRow. The position of a row here does
// not set when it is registered: that comes from RegistrationOrder, which names a kind and a type,
// so a new gun needs an entry there as well as a row. Like the other getters it returns a view of
// static data, which callers neither own nor free.
std::span<const GunRow> VehicleGunRows() { return kVehicleGuns; }

}  // namespace hw::item_rows
