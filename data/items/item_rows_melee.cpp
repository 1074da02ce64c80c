// Melee weapons, staffs and the hands and paws of creatures, with their attack parameters by
// attack index.

#include "data/items/item_rows.h"
#include "foundation/text/text_table.h"

namespace hw::item_rows {
namespace {

using E = EItemType;
using F = ETrunkItemType;
using B = EBodyPart;
using T = TextTable;

// ---- Attack parameters ---------------------------------------------------------------------

// Swords, spears and halberds swing with the shared parameters.
constexpr ParamRow kSwordParams[] = {
    {0, Preset::A}, {1, Preset::A}, {2, Preset::B}, {3, Preset::B}, {6, Preset::C},
};
// The knife and the axe share this table. It is the sword table without attack index 2. Keys are
// sparse and are not array positions: key 6 sits at position 3 here and at position 4 in the sword
// table.
constexpr ParamRow kKnifeParams[] = {
    {0, Preset::A}, {1, Preset::A}, {3, Preset::B}, {6, Preset::C},
};
// Covers the same five attack indexes as the sword table, but with explicit figures in place of
// presets. Index 6 takes control away ten times as long as the others, 2 s against 0.2 s. The
// designated fields have to stay in the order ParamRow declares them.
constexpr ParamRow kKatanaParams[] = {
    {.key = 0, .animationSpeed = 0.5f, .loseControlTime = 0.2f},
    {.key = 1, .animationSpeed = 0.5f, .loseControlTime = 0.2f},
    {.key = 2, .animationSpeed = 0.5f, .loseControlTime = 0.2f},
    {.key = 3, .animationSpeed = 0.5f, .loseControlTime = 0.2f},
    {.key = 6, .animationSpeed = 0.5f, .loseControlTime = 2.f},
};
// Index 2 has no row. Index 4 plays at 2.6, more than four times the 0.6 of index 0, so the speeds
// can't be folded into one shared value. Fields not named here, such as loseControlTime, keep
// ParamRow's defaults.
constexpr ParamRow kCudgelParams[] = {
    {.key = 0, .animationSpeed = 0.6f}, {.key = 1, .animationSpeed = 0.6f}, {.key = 3, .animationSpeed = 0.7f},
    {.key = 4, .animationSpeed = 2.6f}, {.key = 5, .animationSpeed = 0.6f}, {.key = 6, .animationSpeed = 0.4f},
};

// Index 1 differs from index 0 only in its attack rate, 1.3 in place of the ParamRow default. The
// other two staff tables repeat this pattern and add an animation speed.
constexpr ParamRow kConfessorStaffParams[] = {
    {.key = 0, .loseControlTime = 0.5f},
    {.key = 1, .loseControlTime = 0.5f, .attackRate = 1.3f},
};
// The confessor staff's figures with animation speed 2.1 on both attacks.
constexpr ParamRow kCureMageStaffParams[] = {
    {.key = 0, .animationSpeed = 2.1f, .loseControlTime = 0.5f},
    {.key = 1, .animationSpeed = 2.1f, .loseControlTime = 0.5f, .attackRate = 1.3f},
};
// Same again at animation speed 3, the fastest of the three staffs.
constexpr ParamRow kGuardStaffParams[] = {
    {.key = 0, .animationSpeed = 3.f, .loseControlTime = 0.5f},
    {.key = 1, .animationSpeed = 3.f, .loseControlTime = 0.5f, .attackRate = 1.3f},
};

// One table serves all six zombie hand types. Index 2 names only its key: the row gives that
// attack an entry made of defaults, and dropping it would leave the index without one.
constexpr ParamRow kZombieHandParams[] = {
    {.key = 0, .animationSpeed = 0.47f}, {.key = 1, .animationSpeed = 0.47f}, {.key = 2},
    {.key = 3, .animationSpeed = 1.5f},  {.key = 4, .animationSpeed = 1.5f},  {.key = 5, .animationSpeed = 1.5f},
    {.key = 6, .animationSpeed = 1.5f},
};

// Used by golem attack 0 alone.
constexpr ForceRow kGolemPunch[] = {{0.3f, 0.f, 0.f, 90000.f}};
// Used by golem attack 2 alone. The first step's last figure is ten times that of kGolemPunch,
// 900000 against 90000, and a second step with the same first figure sets it to 0. Attacks 1, 3, 4
// and 5 name no forces.
constexpr ForceRow kGolemSlam[] = {{0.3f, 0.f, 0.f, 900000.f}, {0.3f, 0.f, 0.f, 0.f}};
// The golem's blows reach with its whole body, so its collider stays on for 8 s.
constexpr ParamRow kGolemHandParams[] = {
    {.key = 0, .loseControlTime = 2.7f, .characterControllerTime = 8.f, .bodyPart = B::LeftHand, .physicalSize = 0.6f, .forces = kGolemPunch},
    {.key = 1, .loseControlTime = 2.3f, .attackRate = 1.3f, .characterControllerTime = 8.f, .bodyPart = B::RightHandLeftHand, .physicalSize = 0.6f},
    {.key = 2, .loseControlTime = 2.7f, .characterControllerTime = 8.f, .bodyPart = B::RightHandLeftHand, .physicalSize = 0.6f, .forces = kGolemSlam},
    {.key = 3, .loseControlTime = 3.2f, .characterControllerTime = 8.f, .bodyPart = B::RightFoot, .physicalSize = 0.6f},
    {.key = 4, .loseControlTime = 3.6f, .characterControllerTime = 8.f, .bodyPart = B::LeftFoot, .physicalSize = 0.6f},
    {.key = 5, .loseControlTime = 4.4f, .characterControllerTime = 8.f, .bodyPart = B::RightHandLeftHand, .physicalSize = 0.6f},
};

// The last figure is a third of kGolemPunch's, 30000 against 90000.
constexpr ForceRow kPawLunge[] = {{0.3f, 0.f, 0.f, 30000.f}};
// Shared by the dog and the crocodile, so a change here alters both. Index 0 is the only attack,
// and it strikes with the mouth.
constexpr ParamRow kPawParams[] = {
    {.key = 0, .loseControlTime = 0.5f, .bodyPart = B::Mouth, .forces = kPawLunge},
};

// ---- Rows ----------------------------------------------------------------------------------

constexpr AttackDirections kHorizontal{.horizontal = true};
// Only the spear uses this.
constexpr AttackDirections kThrust{.thrust = true};
// Only the halberd uses this.
constexpr AttackDirections kUpAndThrust{.up = true, .thrust = true};
// Leaves each flag at its AttackDirections default. The katana and the cudgel use it.
constexpr AttackDirections kNoDirection{};

// Columns: type, name, attack, price, families, allowed directions, frequency, range (0: not
// set), attack parameters, the attack distance the description shows ({}: the record's
// effective distance), the skill line of the description.
constexpr MeleeRow kMelee[] = {
    {E::Sword, &T::Text_Sword, 70.f, 30, Bits(F::Sword), kHorizontal, 1.f, 0.f, kSwordParams, {}},
    {E::TwoHandedSword, &T::Text_TwoHandedSword, 100.f, 50, Bits(F::Sword, F::TwoHanded), kHorizontal, 1.f, 0.f, kSwordParams, 1.1f},
    {E::Katana, &T::Text_Katana, 140.f, 50, Bits(F::TwoHanded), kNoDirection, 1.f, 0.f, kKatanaParams, 0.8f, true},
    {E::Spear, &T::Text_Spear, 70.f, 20, Bits(F::Spear), kThrust, 1.f, 0.f, kSwordParams, {}},
    {E::Halberd, &T::Text_Halberd, 100.f, 22, 0, kUpAndThrust, 1.f, 0.f, kSwordParams, 2.05f},
    {E::Knife, &T::Text_Knife, 80.f, 15, 0, kHorizontal, 0.1f, 0.f, kKnifeParams, {}},
    {E::Axe, &T::Text_Axe, 80.f, 45, 0, kHorizontal, 0.15f, 0.f, kKnifeParams, {}},
    {E::Cudgel, &T::Text_Cudgel, 40.f, 5, 0, kNoDirection, 1.f, 1.2654f, kCudgelParams, 1.27f},
};

// Columns: type, name, attack, range, projectile speed, families, ability points needed
// (stamina, mana, intellect, glamour, fortune), attack parameters.
constexpr StaffRow kStaffs[] = {
    {E::ConfessorStaff, &T::Text_ConfessorStaff, 20.f, 200.f, 40.f, Bits(F::Staff, F::TwoHanded, F::Heal, F::InfantryOnly), {6, 28, 36, 4, 0}, kConfessorStaffParams},
    {E::CureMageStaff, &T::Text_CureMageStaff, 35.f, 70.f, 0.f, Bits(F::Staff, F::TwoHanded, F::Heal, F::InfantryOnly), {6, 28, 35, 5, 0}, kCureMageStaffParams},
    {E::GuardStaff, &T::Text_ElectricBladeStaff, 30.f, 16.f, 40.f, Bits(F::Staff, F::TwoHanded, F::InfantryOnly), {8, 46, 7, 5, 0}, kGuardStaffParams},
};

// These six types stand in a single kCreatures row and so share every figure in it. To give one of
// them its own attack or price, take it out of this array and add a row for it.
constexpr EItemType kZombieHands[] = {E::ZombieHand0, E::ZombieHand1, E::ZombieHand2,
                                      E::ZombieHand3, E::ZombieHand4, E::ZombieHand5};
// An array of one, because the types column of CreatureRow takes a list.
constexpr EItemType kGolemHand[] = {E::GolemRockRuneHand};
// Kept apart from the crocodile's paw because the rows differ: this one has a name, attack 40 and
// range 0, the other no name, attack 50 and range 2.
constexpr EItemType kDogPaw[] = {E::GermanShepherdPaw};
constexpr EItemType kCrocodilePaw[] = {E::CrocodilePaw};

// Columns: types, name (null: none), attack, price, frequency, knock-down, stiff, wear, range,
// stamina cost, magazine, projectile speed, reload, view, attack parameters.
constexpr CreatureRow kCreatures[] = {
    {kZombieHands, nullptr, 40.f, 0, 1.f, 0.f, 0.f, 99, 0.f, 1.f, 1, 1.f, 1.f, 35.f, kZombieHandParams},
    {kGolemHand, nullptr, 200.f, 30, 0.1f, 0.9f, 100.f, 99, 6.f, 2.f, 0, 0.f, 0.f, 0.f, kGolemHandParams},
    {kDogPaw, &T::Text_DogClaw, 40.f, 30, 0.1f, 0.f, 1.f, 99, 0.f, 1.f, 0, 0.f, 0.f, 0.f, kPawParams},
    {kCrocodilePaw, nullptr, 50.f, 30, 0.1f, 0.f, 1.f, 99, 2.f, 1.f, 0, 0.f, 0.f, 0.f, kPawParams},
};

}  // namespace

// The span views a constexpr array with static storage, so it stays valid for the whole run and
// nothing is copied.
std::span<const MeleeRow> MeleeRows() { return kMelee; }
std::span<const StaffRow> StaffRows() { return kStaffs; }
// Rows are not one per type here: four rows cover nine types, six of them in the first. A caller
// has to walk the types of each row as well as the rows.
std::span<const CreatureRow> CreatureRows() { return kCreatures; }

}  // namespace hw::item_rows
