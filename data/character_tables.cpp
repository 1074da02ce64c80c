/*
 * Turns constant rows of start values and loadouts into character records, and builds two vehicle
 * records beside them, each entered in a dictionary under its type. A character row goes through
 * BuildCharacter, which makes a new record, copies the numbers, resolves the name and appends the
 * loadout items one by one; vehicles have no rows and get their values directly in Vehicle. The
 * Build methods fill the dictionaries of the static state through BuildOnce, while BuildVehicles
 * and BuildCharacters fill any dictionary they are handed. Names are looked up while records are
 * being built, so the language has to be chosen before that.
 */
#include "data/character_tables.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "data/character_initial.h"
#include "data/enums/item_types.h"
#include "data/game_util_builders.h"
#include "data/static_info.h"
#include "data/table_build.h"
#include "data/vehicle_data.h"
#include "foundation/text/text_table.h"

namespace hw {
namespace {

using T = EItemType;
using C = ECharacterType;
using Loadout = std::span<const EItemType>;

// One character type. The defaults are the common humanoid values; fields a row leaves out keep
// them, and the record fields no row names keep the record's own start values.
struct CharacterRow {
  // The dictionary key of the finished record, so a type may appear in one row only.
  ECharacterType type;
  // May differ from the type: the SwordmanB row has KnightTeamA here, so its record is filed under
  // SwordmanB but takes its template from KnightTeamA.
  ECharacterType asset;  // whose template the type uses; None: no template
  // A function rather than a text, so that the lookup waits until BuildCharacter calls it. A
  // stored text would be fixed when the rows are initialised, before a language could be chosen.
  std::string_view (*name)();  // a text of the table; none: the type's declared name
  float speed = 0.f;
  std::int32_t backpack = 0;
  float stamina = 8.f;
  float mana = 0.f;
  float health = 0.f;
  float attack = 0.f;
  // The record itself starts agility at 0. BuildCharacter copies every number of the row, so a row
  // that leaves agility out yields 1, not 0. The same holds for the other defaults here that
  // differ from the record's.
  float agility = 1.f;
  float acceleration = 7.f;
  float radius = 0.4f;  // metres
  float height = 1.6f;  // metres
  float angleSpeed = 360.f;  // degrees per second
  float jumpForce = 23000.f;
  std::uint8_t priority = 50;
  float knockdown = 1.f;
  float stiff = 1.f;
  // Rows for humanoids leave this at 0; the horse, the stone giant, the dog and the crocodiles
  // give a mass.
  float mass = 0.f;
  std::int32_t exp = 0;
  std::int32_t price = 0;
  // The loadouts, appended one item at a time in the order given.
  Loadout z{}, y{}, x{}, w{}, v{}, u{};
};

// ---- Loadouts -------------------------------------------------------------------------------

constexpr EItemType kTrialZ[] = {T::RocketLauncher, T::AK47,           T::AUG,        T::Kriss,
                                 T::M4A1,           T::M60E4,          T::Scar,       T::UMP,
                                 T::UZI,            T::Shotgun,        T::Sniper0,    T::M2Browning,
                                 T::ConfessorStaff, T::CureMageStaff,  T::DoomsdayShotgun, T::DoubleBarrelShotgun,
                                 T::GuardStaff,     T::SciFiLaser,     T::SciFiLightingGun};
constexpr EItemType kTrialY[] = {T::Pistol0, T::Pistol1};
constexpr EItemType kTrialX[] = {T::Knife, T::Axe, T::Cudgel, T::Katana};
// Shared by the trial row and, through Soldier(), by the five soldiers.
constexpr EItemType kGrenade[] = {T::Grenade};
// The trial row's u list: one medkit and no empty slots after it, unlike kSoldierU with its six
// entries.
constexpr EItemType kMedkit[] = {T::Medkit};

// Loadouts are spans, which point at these arrays and do not copy them. The arrays therefore need
// static storage, as they have at namespace scope; a local array would leave a row pointing at
// dead memory.
constexpr EItemType kSoldierZ[] = {T::AWP,   T::Scout, T::MG42,        T::AK74,           T::M4A1,
                                   T::Scar,  T::MP5A2, T::BerettaM12S, T::RocketLauncher, T::BenelliM4};
constexpr EItemType kSoldierY[] = {T::MK23, T::Pistol1};
constexpr EItemType kEriZ[] = {T::Sniper0, T::VSS, T::M60E4, T::AUG,            T::MCXSpear,
                               T::SVD,     T::MP9, T::Kriss, T::RocketLauncher, T::Shotgun};
constexpr EItemType kEriY[] = {T::M1911};
constexpr EItemType kBlackSwatZ[] = {T::Kar98k,   T::AKM,  T::Marlin336,      T::GatlingGun,
                                     T::AUGA3,    T::AACHoneyBadger, T::Thompson, T::M3A1,
                                     T::MP40,     T::RocketLauncher, T::SPAS12};
constexpr EItemType kBlackSwatY[] = {T::Pistol0};
// Passed to Soldier() in place of kSoldierX, which the other four soldiers get.
constexpr EItemType kBlackSwatX[] = {T::Cudgel};
constexpr EItemType kNaokoZ[] = {T::Barrett, T::M1A, T::MDR,    T::Famas,          T::M762, T::MP5SD,
                                 T::P90,     T::UMP, T::MP5PDW, T::RocketLauncher, T::R870};
constexpr EItemType kNaokoY[] = {T::Luger};
constexpr EItemType kRikoZ[] = {T::M24, T::BAR,  T::BerthierM1916, T::AK47,           T::Groza,
                                T::M16, T::MP5K, T::UZI,           T::RocketLauncher, T::Mossberg590};
constexpr EItemType kRikoY[] = {T::DesertEagle};
// Every soldier but the black SWAT carries these melee weapons.
constexpr EItemType kSoldierX[] = {T::Knife, T::Axe, T::Knife, T::Axe, T::Cudgel};
// The medkit first, then five empty slots.
constexpr EItemType kSoldierU[] = {T::Medkit, T::None, T::None, T::None, T::None, T::None};
// Not the same as an empty loadout: these five None entries are each appended, so the alien
// engineer has a u list, while a row without u appends nothing and its list stays unset.
constexpr EItemType kFiveEmpty[] = {T::None, T::None, T::None, T::None, T::None};

constexpr EItemType kAlienZ[] = {T::ConfessorStaff, T::CureMageStaff, T::DoomsdayShotgun,
                                 T::GuardStaff,     T::SciFiLaser,    T::SciFiLightingGun};

constexpr EItemType kSwordmanX[] = {T::Sword, T::TwoHandedSword};
// The shield comes first and one None entry follows, so the v list receives two appends.
constexpr EItemType kSwordmanV[] = {T::SquareShield, T::None};
constexpr EItemType kNinjaX[] = {T::Katana};
constexpr EItemType kKnightX[] = {T::Spear, T::Halberd};
constexpr EItemType kKnightV[] = {T::CircularShield, T::None};
// The archers' only loadout: their rows name no melee weapon, grenade or medkit.
constexpr EItemType kArcherZ[] = {T::Bow};
constexpr EItemType kZombieX[] = {T::ZombieHand0, T::ZombieHand1};
constexpr EItemType kGolemX[] = {T::GolemRockRuneHand};
constexpr EItemType kShepherdX[] = {T::GermanShepherdPaw};
constexpr EItemType kCrocodileX[] = {T::CrocodilePaw};

// ---- The records, in build order ------------------------------------------------------------

using TT = TextTable;

// A soldier: speed 5, backpack 15, knockdown and stiffness 2, 140 health and 200 mana.
constexpr CharacterRow Soldier(C type, Loadout z, Loadout y, Loadout x) {
  // The null name makes BuildCharacter fall back to the declared name of the type, and the type
  // doubles as its own asset. No v loadout is given, and fields not named here, such as agility 1,
  // acceleration 7 and jump force 23000, come from the defaults of CharacterRow. Designated
  // initialisers must follow the order of the struct's members, so a field moved there has to move
  // here and in the rows too.
  return {.type = type, .asset = type, .name = nullptr, .speed = 5.f, .backpack = 15, .stamina = 8.f, .mana = 200.f,
          .health = 140.f, .attack = 0.f, .knockdown = 2.f, .stiff = 2.f, .price = 10,
          .z = z, .y = y, .x = x, .w = kGrenade, .u = kSoldierU};
}

// BuildCharacters walks this array from front to back, so the order of the rows is the order in
// which records are added. A field left out takes the CharacterRow default and not the value of a
// similar row: the zombie names no stamina and gets 8, and the trial row names no backpack and
// gets 0.
const CharacterRow kCharacterRows[] = {
    // 1. The trial loadout: every weapon a trial may hand out, and no template of its own.
    {.type = C::TrialItem, .asset = C::None, .name = nullptr, .speed = 5.f, .stamina = 8.f, .mana = 200.f,
     .health = 140.f, .attack = 0.f, .z = kTrialZ, .y = kTrialY, .x = kTrialX, .w = kGrenade, .u = kMedkit},
    // 2. The soldiers (Horse, 5, is not one).
    Soldier(C::Soldier, kSoldierZ, kSoldierY, kSoldierX),
    Soldier(C::EriSchooluniform, kEriZ, kEriY, kSoldierX),
    Soldier(C::BlackSwat, kBlackSwatZ, kBlackSwatY, kBlackSwatX),
    Soldier(C::Naoko, kNaokoZ, kNaokoY, kSoldierX),
    Soldier(C::Riko, kRikoZ, kRikoY, kSoldierX),
    // 3. As a soldier, with the staffs and the science-fiction guns, and free.
    {.type = C::AlienEngineer, .asset = C::AlienEngineer, .name = nullptr, .speed = 5.f, .backpack = 15,
     .stamina = 8.f, .mana = 200.f, .health = 140.f, .attack = 0.f, .knockdown = 2.f, .stiff = 2.f, .price = 0,
     .z = kAlienZ, .u = kFiveEmpty},
    // 4. Swordsmen. Team B wears the knight's template.
    {.type = C::SwordmanA, .asset = C::SwordmanA, .name = &TT::Text_Swordsman, .speed = 5.f, .backpack = 15,
     .stamina = 6.f, .mana = 200.f, .health = 160.f, .attack = 0.f, .knockdown = 2.f, .stiff = 2.f, .price = 10,
     .x = kSwordmanX, .v = kSwordmanV},
    {.type = C::SwordmanB, .asset = C::KnightTeamA, .name = &TT::Text_Swordsman, .speed = 5.f, .backpack = 15,
     .stamina = 6.f, .mana = 200.f, .health = 160.f, .attack = 0.f, .knockdown = 2.f, .stiff = 2.f, .price = 10,
     .x = kSwordmanX, .v = kSwordmanV},
    // 5. Ninjas: faster, with three times a soldier's stamina.
    {.type = C::NinjaA, .asset = C::NinjaA, .name = &TT::Text_Ninja, .speed = 6.5f, .backpack = 15, .stamina = 24.f,
     .mana = 200.f, .health = 140.f, .attack = 0.f, .knockdown = 2.f, .stiff = 2.f, .price = 10, .x = kNinjaX},
    {.type = C::NinjaB, .asset = C::NinjaB, .name = &TT::Text_Ninja, .speed = 6.5f, .backpack = 15, .stamina = 24.f,
     .mana = 200.f, .health = 140.f, .attack = 0.f, .knockdown = 2.f, .stiff = 2.f, .price = 10, .x = kNinjaX},
    // 6. Knights. Team B wears the swordsman's template.
    {.type = C::KnightTeamA, .asset = C::KnightTeamA, .name = &TT::Text_Knight, .speed = 5.f, .backpack = 15,
     .stamina = 4.f, .mana = 200.f, .health = 180.f, .attack = 0.f, .agility = 0.9f, .knockdown = 2.f, .stiff = 2.f,
     .price = 50, .x = kKnightX, .v = kKnightV},
    {.type = C::KnightTeamB, .asset = C::SwordmanA, .name = &TT::Text_Knight, .speed = 5.f, .backpack = 15,
     .stamina = 4.f, .mana = 200.f, .health = 180.f, .attack = 0.f, .agility = 0.9f, .knockdown = 2.f, .stiff = 2.f,
     .price = 50, .x = kKnightX, .v = kKnightV},
    // 7. Archers. Team B wears the swordsman's template.
    {.type = C::ArcherTeamA, .asset = C::ArcherTeamA, .name = &TT::Text_Archer, .speed = 5.f, .backpack = 15,
     .stamina = 8.f, .mana = 200.f, .health = 140.f, .attack = 0.f, .knockdown = 2.f, .stiff = 2.f, .price = 10,
     .z = kArcherZ},
    {.type = C::ArcherTeamB, .asset = C::SwordmanA, .name = &TT::Text_Archer, .speed = 5.f, .backpack = 15,
     .stamina = 8.f, .mana = 200.f, .health = 140.f, .attack = 0.f, .knockdown = 2.f, .stiff = 2.f, .price = 10,
     .z = kArcherZ},
    // 8. The zombie: no mana, and it jumps harder.
    {.type = C::Zombie, .asset = C::Zombie, .name = &TT::Text_Zombie, .speed = 5.f, .backpack = 15, .health = 75.f,
     .attack = 0.f, .jumpForce = 30000.f, .knockdown = 2.f, .stiff = 2.f, .price = 10, .x = kZombieX},
    // 9. The horse: a mount, never knocked down or stunned.
    {.type = C::Horse, .asset = C::Horse, .name = &TT::Text_Horse, .speed = 6.f, .backpack = 0, .stamina = 300.f,
     .health = 500.f, .attack = 30.f, .agility = 1.f, .acceleration = 1.f, .radius = 1.f, .height = 2.4f,
     .angleSpeed = 60.f, .jumpForce = 30000.f, .priority = 20, .knockdown = 0.f, .stiff = 0.f, .mass = 300.f,
     .price = 10},
    // 10. The stone giant.
    {.type = C::GolemRockRune, .asset = C::GolemRockRune, .name = &TT::Text_StoneGiant, .speed = 5.f, .backpack = 15,
     .stamina = 8.f, .mana = 200.f, .health = 2000.f, .attack = 0.f, .agility = 1.f, .acceleration = 7.f,
     .radius = 0.3f, .height = 1.8f, .angleSpeed = 60.f, .jumpForce = 23000.f, .priority = 50, .knockdown = 0.f,
     .stiff = 0.05f, .mass = 1000.f, .price = 100, .x = kGolemX},
    // 11. The dog.
    {.type = C::GermanShepherd, .asset = C::GermanShepherd, .name = &TT::Text_GermanShepherd, .speed = 5.5f,
     .backpack = 6, .stamina = 30.f, .mana = 200.f, .health = 70.f, .agility = 1.f, .acceleration = 1.f,
     .radius = 0.4f, .height = 1.4f, .angleSpeed = 120.f, .jumpForce = 30000.f, .priority = 20, .knockdown = 1.f,
     .stiff = 1.f, .mass = 65.f, .exp = 2, .price = 10, .x = kShepherdX},
    // 12. Crocodiles.
    {.type = C::Crocodile0, .asset = C::Crocodile0, .name = &TT::Text_Crocodile, .speed = 2.5f, .backpack = 1,
     .stamina = 20.f, .mana = 200.f, .health = 700.f, .agility = 1.f, .acceleration = 1.f, .radius = 0.4f,
     .height = 1.4f, .angleSpeed = 120.f, .jumpForce = 30000.f, .priority = 20, .knockdown = 1.f, .stiff = 1.f,
     .mass = 1000.f, .exp = 2, .price = 10, .x = kCrocodileX},
    {.type = C::Crocodile1, .asset = C::Crocodile1, .name = &TT::Text_Crocodile, .speed = 2.5f, .backpack = 1,
     .stamina = 20.f, .mana = 200.f, .health = 700.f, .agility = 1.f, .acceleration = 1.f, .radius = 0.4f,
     .height = 1.4f, .angleSpeed = 120.f, .jumpForce = 30000.f, .priority = 20, .knockdown = 1.f, .stiff = 1.f,
     .mass = 1000.f, .exp = 2, .price = 10, .x = kCrocodileX},
};

// The append function is a template argument, so each slot letter gets its own instance and the
// loop is written once. An empty loadout makes no call at all, which leaves the record's optional
// list without a value.
template <void (*Add)(CharacterInitial&, EItemType, int)>
void AppendEach(CharacterInitial& r, Loadout items) {
  // Items go in one per call with a count of 1, in array order. None and repeated items are not
  // filtered here: kSoldierX passes Knife, Axe, Knife, Axe, Cudgel as five separate calls.
  for (EItemType t : items) Add(r, t, 1);
}

// Makes a fresh record on each call, so filling two dictionaries gives two independent sets.
// Members with no matching row field are left alone, for example the capture rate at 0.5 and the
// army type at None.
std::shared_ptr<CharacterInitial> BuildCharacter(const CharacterRow& row) {
  auto record = std::make_shared<CharacterInitial>();
  CharacterInitial& r = *record;
  r.m_eCharacterType = row.type;
  r.m_eAssetCharacterType = row.asset;
  // Copied into a string of the record's own, so later changes of language do not reach it. The
  // horse takes the result of Text_Horse(); a soldier row has a null name and takes
  // EnumName(row.type).
  r.m_sName = row.name ? std::string(row.name()) : std::string(EnumName(row.type));
  r.m_fSpeed = row.speed;
  r.m_iBackPackCount = row.backpack;
  r.m_fStamina = row.stamina;
  r.m_fMana = row.mana;
  // Goes through the setter, which turns a negative value into 0. A new record has no unit linked
  // to it yet, so no death flag is written.
  r.SetHealth(row.health);
  r.m_fAttack = row.attack;
  r.m_fAgility = row.agility;
  r.m_fAcceleration = row.acceleration;
  r.m_fRadius = row.radius;
  r.m_fHeight = row.height;
  r.m_fAngleSpeed = row.angleSpeed;
  r.m_fJumpForce = row.jumpForce;
  r.m_byPriority = row.priority;
  r.m_fKnockdownRate = row.knockdown;
  r.m_fStiffRate = row.stiff;
  r.m_fMass = row.mass;
  r.m_iExp = row.exp;
  r.m_iPrice = row.price;
  // Each slot has its own list, so these six calls do not affect one another. For SwordmanA, x and
  // v receive two items each, and z, y, w and u stay unset. The lists for the letters K and O to T
  // have no row field and stay unset for every type.
  AppendEach<GameUtil::AddItemZ<CharacterInitial>>(r, row.z);
  AppendEach<GameUtil::AddItemY<CharacterInitial>>(r, row.y);
  AppendEach<GameUtil::AddItemX<CharacterInitial>>(r, row.x);
  AppendEach<GameUtil::AddItemW<CharacterInitial>>(r, row.w);
  AppendEach<GameUtil::AddItemV<CharacterInitial>>(r, row.v);
  AppendEach<GameUtil::AddItemU<CharacterInitial>>(r, row.u);
  return record;
}

// Speed and torque are the same for both vehicles; only type, name and health vary. The name
// arrives as a view and is copied, so the record does not depend on the text table's storage.
std::shared_ptr<VehicleData> Vehicle(EVehicleType type, std::string_view name, float health) {
  auto v = std::make_shared<VehicleData>();
  v->m_eVehicleType = type;
  v->m_sName = std::string(name);
  v->m_fHealth = health;
  v->m_fSpeed = 30.f;
  v->m_fMaxTorque = 100000.f;
  return v;
}

}  // namespace

// Has no guard of its own against running twice on the same dictionary; that check belongs to
// BuildOnce, which Build uses. The texts are fetched anew on each call.
void VehicleInitialTable::BuildVehicles(VehicleDict& into) {
  AddRecord(into, EVehicleType::Tank, Vehicle(EVehicleType::Tank, TextTable::Text_Tank(), 900.f), "Vehicle table");
  AddRecord(into, EVehicleType::Helicopter, Vehicle(EVehicleType::Helicopter, TextTable::Text_Helicopter(), 700.f),
            "Vehicle table");
}

// Hands BuildVehicles over as a function instead of calling it, which lets BuildOnce decide
// whether it runs at all.
bool VehicleInitialTable::Build() {
  return BuildOnce(StaticInfo::Instance().m_pVehicleInitialData, "Vehicle table", BuildVehicles);
}

// The returned reference is dropped, since the call matters only for its effect.
void PlaceholderTableA::Init() { StaticInfo::Instance(); }

// The key is taken from the row and BuildCharacter writes the same value into the record, so the
// two agree. Like BuildVehicles, it does not check for an earlier run.
void BaseCharacterInitials::BuildCharacters(CharacterDict& into) {
  for (const CharacterRow& row : kCharacterRows) AddRecord(into, row.type, BuildCharacter(row), "Character table");
}

// Same arrangement as the vehicle table, but with a different dictionary, so neither build marks
// the other as done.
bool BaseCharacterInitials::Build() {
  return BuildOnce(StaticInfo::Instance().m_pCharacterInitialData, "Character table", BuildCharacters);
}

// In the start-up order this follows both Build calls, which have already asked for the static
// state, so it finds the state in place.
void PlaceholderTableB::Init() { StaticInfo::Instance(); }

}  // namespace hw
