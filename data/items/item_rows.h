#pragma once
// The item table's contents as rows: one row per family (the White grade) or single entry, one
// table per kind of record, and the registration order that walks them. The builder
// (item_initial_table.cpp) turns each row into its records; the values of other grades come from
// the grade rule and the per-grade value lists below.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "data/enums/attack_params.h"
#include "data/enums/item_classes.h"
#include "data/enums/item_types.h"

namespace hw::item_rows {

using TextGetter = std::string_view (*)();

// A mask with bit n for each listed value n (families, classes).
template <class... E>
constexpr std::int32_t Bits(E... values) {
  return (0 | ... | static_cast<std::int32_t>(1u << static_cast<std::uint32_t>(values)));
}

// ---- Attack parameters ---------------------------------------------------------------------

// The shared parameter a row attaches by reference instead of making its own.
enum class Preset : std::uint8_t { None, A, B, C };

// One impulse of an attack, in the attacker's frame (motion type None).
struct ForceRow {
  float delay;  // seconds
  float x, y, z;
};

// One attack index of a record. Fields not given keep the parameter's defaults.
struct ParamRow {
  std::int32_t key;  // the attack index
  Preset preset = Preset::None;
  float animationSpeed = 1.f;
  float loseControlTime = 0.f;  // seconds
  float attackRate = 1.f;
  float characterControllerTime = 4.f;  // seconds
  EBodyPart bodyPart = EBodyPart::None;
  float physicalSize = 0.f;  // the same on all three axes; 0: the weapon's own
  std::span<const ForceRow> forces{};
};

// ---- Rows by kind --------------------------------------------------------------------------

struct StackRow {
  EItemType type;
  std::int32_t count;
};

struct AmmoRow {
  EItemType type;
  TextGetter name;
  std::int32_t price;
  std::int32_t stackLimit;
  std::int32_t pickUp;
  TextGetter description;  // names the weapons that use it
  std::uint8_t preCreate;
  std::span<const StackRow> recipe;  // empty: none
};

// Bows, guns and the two vehicle guns. The shown fire rate and recoil exist only in the
// description; a gun without them has no description.
struct GunRow {
  EItemType type;
  TextGetter name;
  ERootItemType rootType;
  std::int32_t families;  // mask over ETrunkItemType
  float attack;
  std::int32_t price;
  std::int32_t magazine;
  float reload;  // seconds
  std::int32_t totalAmmo;
  EItemType ammo;
  std::uint16_t bullets;
  float scatter;
  float recoilY;
  float recoilZ;
  float view;  // degrees
  std::uint8_t penetrate;
  float stiff;
  float speed;
  std::optional<float> shownFireRate;
  std::optional<float> shownRecoil;
  float frequency = 0.f;
  std::int32_t wear = 0;
  std::uint8_t preCreate = 1;
  std::span<const ParamRow> params{};
};

struct AttackDirections {
  bool up = false;
  bool horizontal = false;
  bool thrust = false;
};

struct MeleeRow {
  EItemType type;
  TextGetter name;
  float attack;
  std::int32_t price;
  std::int32_t families;  // mask over ETrunkItemType
  AttackDirections directions;
  float frequency;
  float range;  // plain metres; 0: not set
  std::span<const ParamRow> params;
  // The attack distance the description shows; none: the effective distance of the record.
  std::optional<float> shownDistance;
  bool skilled = false;  // the description's fourth line on using skills
};

struct ShieldRow {
  EItemType type;
  TextGetter name;
  float health;  // durability
  std::int32_t price;
  float width;   // metres; 0 for a round shield
  float height;
  float radius;  // metres; 0 for a square shield
};

struct ThrowableRow {
  EItemType type;
  TextGetter name;
  float attack;
  std::int32_t price;  // -1: the integer part of the grade's attack
  float speed;
  std::int32_t rootTypes;  // mask over ERootItemType
  std::int32_t families;
  std::int32_t stackLimit;
  std::int32_t pickUp;
  std::int32_t magazine;
  float reload;
  float frequency;
  float view;
  float stiff;
};

enum class MedicineText : std::uint8_t { RestoreTo, RestoreUpTo, RestoreThenDrain, RestoreOverTime };

struct MedicineRow {
  EItemType type;
  TextGetter name;
  float health;  // amount, fraction or amount per tick
  std::int32_t price;
  float secondOrMaxHealRate;  // bandages: fraction healed up to; syringes, pain killers: seconds per tick
  std::int32_t ticks;
  float healOrLossRate;  // syringes: health restored at once
  std::int32_t stackLimit;
  std::int32_t pickUp;
  float reload;
  float frequency;
  float view;
  MedicineText text;
};

// The description text of a piece of armour or a bag, and so the values it shows.
enum class EquipText : std::uint8_t {
  HeadHealthSpeed,
  HeadHealthSpeedReload,
  HeadAttack,
  HeadAttackSpeed,
  Healing,
  HealthAndSpeed,
  Health,
  HealthThenSpeed,
  ChestAttack,
  ChestAttackSpeedHealth,
  ChestHealthSpeed,
  ChestHealthSpeedBlast,
  MoveSpeed,
  SpeedHealth,
  AttackHealthSpeed,
  SpringSpeed,
  HealthSpeedReload,
  LimbHealthSpeed,
  LimbAttack,
  LimbAttackSpeedHealth,
  LimbSpeedReload,
  Backpack,
  BackpackPenalty,
};

struct EquipRow {
  EItemType type;
  TextGetter name;
  EEquipType slot;
  float health;  // bonus (negative: penalty)
  float armor;
  float speed;  // change of move speed
  float attack;  // bonus (negative: penalty)
  std::int32_t wear;
  std::int32_t price;
  EquipText text;
  float healOrLossRate = 0.f;
  float reload = 0.f;  // change of reload time
  float jumpForce = 0.f;
  std::int32_t space = 0;  // backpack slots
  bool attackScales = false;  // the attack bonus follows the grade rule
  EItemType asset = EItemType::None;  // None: the family's base
};

struct StaffRow {
  EItemType type;
  TextGetter name;
  float attack;
  float range;  // metres
  float speed;
  std::int32_t families;
  std::array<std::int32_t, 5> abilities;  // stamina, mana, intellect, glamour, fortune points needed
  std::span<const ParamRow> params;
};

// Hands and paws of creatures: melee records of one grade. Fields a row leaves at 0 stay unset.
struct CreatureRow {
  std::span<const EItemType> types;  // one record per type, built in a loop
  TextGetter name;  // null: no name
  float attack;
  std::int32_t price;
  float frequency;
  float knockdown;
  float stiff;
  std::int32_t wear;
  float range;
  float stamina;  // cost of one use
  std::int32_t magazine;
  float speed;
  float reload;
  float view;
  std::span<const ParamRow> params;
};

struct BlockRow {
  EItemType type;
  TextGetter name;  // filled with the block's index
};

// The farm's records: seedlings that grow into plants, plants and trees that yield a harvest, and
// the harvests themselves (plain goods).
enum class FarmKind : std::uint8_t { Harvest, Seedling, Plant, Tree, Wilt };

struct FarmRow {
  EItemType type;
  TextGetter name;
  FarmKind kind;
  EItemType product;  // a seedling's grown plant, a plant's harvest; None for the rest
  float makeTime;     // seconds: a seedling's growth, a plant's first yield, a harvest's interval
  float health;       // what a plant wears out from
  std::int32_t price;
  std::int32_t stackLimit;
  std::int32_t space;  // slots a plant keeps its harvest in
};

// ---- Grade exceptions ----------------------------------------------------------------------

enum class GradeField : std::uint8_t {
  Health,
  Armor,
  BoltFlySpeed,
  ReloadTime,
  HealOrLossRate,
  SecondOrMaxHealRate,
  JumpForce,
  Price,
  Space,
};

// The value of a field in each grade, Gray to Yellow, in place of the grade rule.
struct GradeValuesRow {
  EItemType family;
  GradeField field;
  std::array<float, 7> values;
};

// A family whose recipes differ from the recipe rule: none at all, or its own Gray recipe.
struct RecipeRow {
  EItemType family;
  bool none;
  std::span<const StackRow> gray;
};

// ---- Registration order --------------------------------------------------------------------

enum class Kind : std::uint8_t {
  Ammo,
  Gun,         // graded
  VehicleGun,  // single, no grade
  Melee,
  Shield,
  Throwable,
  Medicine,
  Equip,
  Staff,
  Creature,  // single records (or a loop of them) of grade Gray
  BuildingBlocks,
};

struct OrderRow {
  Kind kind;
  EItemType type;  // the family's base, the single type, or the first type of a loop
};

std::span<const AmmoRow> AmmoRows();
std::span<const GunRow> GunRows();
std::span<const GunRow> VehicleGunRows();
std::span<const MeleeRow> MeleeRows();
std::span<const ShieldRow> ShieldRows();
std::span<const ThrowableRow> ThrowableRows();
std::span<const MedicineRow> MedicineRows();
std::span<const EquipRow> EquipRows();
std::span<const StaffRow> StaffRows();
std::span<const CreatureRow> CreatureRows();
std::span<const BlockRow> BlockRows();
// Registered after the order above.
std::span<const FarmRow> FarmRows();
// The farm row of a type; none for the other records.
const FarmRow* FindFarmRow(EItemType type);
std::span<const GradeValuesRow> GradeValuesRows();
std::span<const RecipeRow> RecipeRows();
std::span<const OrderRow> RegistrationOrder();

}  // namespace hw::item_rows
