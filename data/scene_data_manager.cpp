/*
 * Turns two constant tables, one of map names and one of side line-ups, into the string-keyed
 * dictionaries that the rest of the game searches. Init hands each builder to BuildOnce with its
 * dictionary. The builders walk their table row by row, make the key with KeyOf and pass the
 * finished value to AddRecord. A line-up is stored compactly as a short cycle and a repeat count,
 * and Expand writes it out to one entry per character. Both tables must go through KeyOf, since
 * the two Find methods look up by that same string.
 */
#include "data/scene_data_manager.h"

#include <initializer_list>
#include <span>

#include "data/enums/scenes.h"
#include "data/table_build.h"
#include "foundation/text/text_table.h"

namespace hw {
namespace {

using C = ECharacterType;
using S = ESceneName;
using TT = TextTable;

// Holds a function rather than a text: the name is fetched when BuildSceneNames runs, so it
// follows the language set by then.
struct SceneNameRow {
  ESceneName scene;  // None: the empty scene name, the level selection's random map
  std::string_view (*name)();
};

constexpr SceneNameRow kSceneNames[] = {
    {S::None, &TT::Text_RandomScene},
    {S::FrozenFortress_14, &TT::Text_FrozenFortress},
    {S::JapaneseStreet_15, &TT::Text_JapaneseStreet},
    {S::MedievalVillage_16, &TT::Text_MedievalVillage},
    {S::Road_16, &TT::Text_BattleRoad},
    {S::Toybox_17, &TT::Text_Toybox},
    {S::DesertAssault_18, &TT::Text_DesertAssault},
    {S::MiddleEast_21, &TT::Text_DesertAncientCity},
    {S::Wasteland_22, &TT::Text_Wasteland},
    {S::RetroOffice_23, &TT::Text_RetroOffice},
    {S::BuildLevel_12, &TT::Text_Build},
};

// A side of a roster: the cycle of types repeated `times` times.
struct Side {
  int times;
  // Only a view of one of the constant arrays below; an array used here has to outlive the table.
  std::span<const ECharacterType> cycle;
};
// The sides need not be equal in number.
struct Variant {
  Side a, b;
};
struct RosterRow {
  ESceneName scene;
  std::span<const Variant> variants;
};

constexpr ECharacterType kSoldier[] = {C::Soldier};
constexpr ECharacterType kRiko[] = {C::Riko};
constexpr ECharacterType kNaoko[] = {C::Naoko};
constexpr ECharacterType kBlackSwat[] = {C::BlackSwat};
constexpr ECharacterType kEri[] = {C::EriSchooluniform};
constexpr ECharacterType kZombie[] = {C::Zombie};
constexpr ECharacterType kNinjaA[] = {C::NinjaA};
constexpr ECharacterType kNinjaB[] = {C::NinjaB};
constexpr ECharacterType kSwordmanA[] = {C::SwordmanA};
constexpr ECharacterType kSwordmanB[] = {C::SwordmanB};
constexpr ECharacterType kArcherA[] = {C::ArcherTeamA};
constexpr ECharacterType kArcherB[] = {C::ArcherTeamB};
constexpr ECharacterType kKnightA[] = {C::KnightTeamA};
constexpr ECharacterType kKnightB[] = {C::KnightTeamB};
// Order within a cycle carries over to the list: knight, swordman, archer, knight and so on.
// Twelve repeats of the three make 36 characters.
constexpr ECharacterType kMedievalTrio[] = {C::KnightTeamA, C::SwordmanA, C::ArcherTeamA};
constexpr ECharacterType kEriEriNaoko[] = {C::EriSchooluniform, C::EriSchooluniform, C::Naoko};
constexpr ECharacterType kSoldierSoldierSwat[] = {C::Soldier, C::Soldier, C::BlackSwat};
// With 13 repeats this gives 26 characters, against 24 from 8 repeats of a three-type cycle.
constexpr ECharacterType kSwatSoldier[] = {C::BlackSwat, C::Soldier};
constexpr ECharacterType kRikoRikoNaoko[] = {C::Riko, C::Riko, C::Naoko};
constexpr ECharacterType kSchoolTrio[] = {C::EriSchooluniform, C::Riko, C::Naoko};

constexpr Variant kDesertAssault[] = {{{40, kSoldier}, {40, kRiko}}};
// Shared by the battle road and the medieval village.
constexpr Variant kMixedEras[] = {
    {{12, kMedievalTrio}, {9, kEriEriNaoko}},
    {{12, kMedievalTrio}, {9, kSoldierSoldierSwat}},
    {{13, kSwatSoldier}, {8, kRikoRikoNaoko}},
    {{13, kSwatSoldier}, {8, kEriEriNaoko}},
};
constexpr Variant kToybox[] = {{{20, kArcherA}, {20, kArcherB}}};
constexpr Variant kFrozenFortress[] = {{{20, kSwordmanA}, {20, kSwordmanB}}, {{20, kNinjaA}, {20, kNinjaB}}};
// The counts are repeats, not characters: 40 zombies face 4 x 3 = 12 schoolmates.
constexpr Variant kJapaneseStreet[] = {{{40, kZombie}, {4, kSchoolTrio}}};
constexpr Variant kMiddleEast[] = {{{40, kNaoko}, {40, kBlackSwat}}};
constexpr Variant kWasteland[] = {{{60, kZombie}, {10, kNinjaA}}, {{20, kKnightA}, {20, kKnightB}}};
constexpr Variant kEriAgainstSoldiers[] = {{{20, kEri}, {20, kSoldier}}};

// There is no row for None, so the random map gets a display name but no line-up of its own.
constexpr RosterRow kRosters[] = {
    {S::DesertAssault_18, kDesertAssault},  {S::Road_16, kMixedEras},
    {S::Toybox_17, kToybox},                {S::MedievalVillage_16, kMixedEras},
    {S::FrozenFortress_14, kFrozenFortress}, {S::JapaneseStreet_15, kJapaneseStreet},
    {S::MiddleEast_21, kMiddleEast},        {S::Wasteland_22, kWasteland},
    {S::RetroOffice_23, kEriAgainstSoldiers}, {S::BuildLevel_12, kEriAgainstSoldiers},
};

// None is handled apart so that its key is the empty name and not the enumerator's text.
std::string KeyOf(ESceneName scene) { return scene == S::None ? std::string() : std::string(EnumName(scene)); }

// Appends the whole cycle once per repeat, so types alternate instead of standing in blocks: 13
// times {BlackSwat, Soldier} gives BlackSwat, Soldier, BlackSwat, ... with 26 entries. Zero
// repeats give an empty list.
std::vector<ECharacterType> Expand(const Side& side) {
  std::vector<ECharacterType> list;
  // The cast makes the product unsigned, as the size is; reserving the full length spares the loop
  // from reallocating.
  list.reserve(static_cast<std::size_t>(side.times) * side.cycle.size());
  for (int i = 0; i < side.times; ++i) list.insert(list.end(), side.cycle.begin(), side.cycle.end());
  return list;
}

}  // namespace

void SceneDataManager::BuildSceneNames(SceneNameDict& into) {
  for (const SceneNameRow& row : kSceneNames) AddRecord(into, KeyOf(row.scene), std::string(row.name()), "Scene names");
}

void SceneDataManager::BuildRosters(SceneDataEntityDict& into) {
  for (const RosterRow& row : kRosters) {
    std::vector<SceneDataEntity> variants;
    for (const Variant& v : row.variants) {
      SceneDataEntity e;
      // Assigned by field name because SceneDataEntity declares side B before side A; a positional
      // initialiser in the order a, b would swap the sides.
      e.m_pSideACharacterTypeList = Expand(v.a);
      e.m_pSideBCharacterTypeList = Expand(v.b);
      variants.push_back(std::move(e));
    }
    // The list is moved in, and a new one is made for the next row. Variants keep their table
    // order, so index 0 is the first one written above.
    AddRecord(into, KeyOf(row.scene), std::move(variants), "Scene rosters");
  }
}

void SceneDataManager::Init() {
  BuildOnce(m_pSceneNameDict, "Scene names", BuildSceneNames);
  BuildOnce(m_pSceneDataEntityDict, "Scene rosters", BuildRosters);
}

// A null answer is normal here, for instance for the key of None, which BuildRosters does not add.
const std::vector<SceneDataEntity>* SceneDataManager::FindSceneDataEntities(const std::string& sceneName) const {
  return m_pSceneDataEntityDict.Find(sceneName);
}

const std::string* SceneDataManager::FindSceneName(const std::string& sceneName) const {
  return m_pSceneNameDict.Find(sceneName);
}

}  // namespace hw
