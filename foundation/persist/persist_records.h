#pragma once
// The save record: everything the player has built up in the world, kept as one JSON text in the
// preference store ("SaveDataHarlowin"). Each record lists its stored members with Visit, in the
// stored order; members left out of Visit are not stored. Lists and dictionaries of records that
// other parts of the game keep references to (a role to its character record, a town to its
// town record) hold them by shared pointer, so the references stay valid while lists change.
//
// Dictionaries are written as {"m_Keys": [...], "m_Values": [...]} in insertion order (see
// engine/serial/json_record.h for the whole form).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/enums/armies_towns.h"
#include "data/enums/character_types.h"
#include "data/enums/forward.h"
#include "data/enums/item_types.h"
#include "data/enums/quests.h"
#include "data/stack_item.h"
#include "engine/core/math.h"
#include "foundation/ordered_dict.h"
#include "foundation/team.h"

namespace hw {

class TownInitial;

// One character of the roster or of a town.
class CharacterPersist {
 public:
  std::int32_t m_iId = 0;  // 0 the player, -1 to -19999 mates, below -20000 reserved
  float Hl = 0.f;          // health
  float Sm = 0.f;          // stamina
  float Ma = 0.f;          // mana
  glm::ivec3 Pos{0};       // world units, rounded half to even
  std::int32_t Lv = 0;     // level
  std::int32_t Ex = 0;     // experience
  // Talent points spent on health, stamina, mana, strength, agility, intellect, glamour and
  // fortune; TaSP the points not yet spent.
  std::uint8_t HlSP = 0, SmSP = 0, MaSP = 0, SgSP = 0, AgSP = 0, ItSP = 0, GgSP = 0, FtSP = 0, TaSP = 0;
  std::int32_t Rot = 0;  // yaw in whole degrees, 0 to 359
  std::vector<StackItem> m_pBackPackDataList;
  ECharacterType m_eCharacterType{};  // None (0): a dead entry that loading drops
  ETeam Tm = ETeam::None;
  std::vector<ECharacterType> FlLi;  // the troop types following this character
  float HlRa = 1.f;                  // health rate
  std::int32_t Ci = 0;               // reserved: always 0, read by nothing
  float CL = 0.f;                    // closeness bonus
  float Hunger = 0.f;
  float Thirst = 0.f;
  bool Hidden = false;  // in the roster but hidden; left out of the mate count unless asked

  // An empty record: numbers 0, lists empty, health rate 1 (the level generator's records).
  CharacterPersist() = default;
  // Health, stamina and mana from the type's character record; position, rotation, level,
  // experience, talent points and closeness 0.
  CharacterPersist(std::int32_t id, ECharacterType type, std::vector<StackItem> backpack, ETeam team,
                   std::vector<ECharacterType> troopTypes, float healthRate, std::int32_t ci, bool hidden, float hunger,
                   float thirst);

  template <class A>
  void Visit(A& a) {
    a("m_iId", m_iId);
    a("Hl", Hl);
    a("Sm", Sm);
    a("Ma", Ma);
    a("Pos", Pos);
    a("Lv", Lv);
    a("Ex", Ex);
    a("HlSP", HlSP);
    a("SmSP", SmSP);
    a("MaSP", MaSP);
    a("SgSP", SgSP);
    a("AgSP", AgSP);
    a("ItSP", ItSP);
    a("GgSP", GgSP);
    a("FtSP", FtSP);
    a("TaSP", TaSP);
    a("Rot", Rot);
    a("m_pBackPackDataList", m_pBackPackDataList);
    a("m_eCharacterType", m_eCharacterType);
    a("Tm", Tm);
    a("FlLi", FlLi);
    a("HlRa", HlRa);
    a("Ci", Ci);
    a("CL", CL);
    a("Hunger", Hunger);
    a("Thirst", Thirst);
    a("Hidden", Hidden);
  }
};

using CharacterPersistPtrs = std::vector<std::shared_ptr<CharacterPersist>>;

// The player's own record of a new save: id 0, EriSchooluniform, a backpack of as many empty
// slots as the type's character record has, no team, no troops, health rate 1, hunger and
// thirst 1, health, stamina and mana from the character record.
std::shared_ptr<CharacterPersist> NewPlayerRecord();

// One town the player has met.
class TownPersist {
 public:
  ETeam Tm = ETeam::None;            // owner
  std::vector<ECharacterType> FlLi;  // garrison troop types
  std::int32_t Pop = 0;              // population
  float HlRa = 1.f;                  // health rate
  float m_fMight = 0.f;              // while a map runs; not stored
  CharacterPersistPtrs CharacterPersistList;  // characters stationed in the town

  TownPersist() = default;
  // From the town's initial record: team, health rate and population; the garrison is
  // population x 0.01 (truncated) random picks from the troop types of the town's army.
  explicit TownPersist(const TownInitial& town);

  // The first stationed character with the id, or null.
  CharacterPersist* FindCharacterPersist(std::int32_t id) const;

  template <class A>
  void Visit(A& a) {
    a("Tm", Tm);
    a("FlLi", FlLi);
    a("Pop", Pop);
    a("HlRa", HlRa);
    a("CharacterPersistList", CharacterPersistList);
  }
};

// One object the player built on a build-level map.
class DeployPersist {
 public:
  std::int32_t Id = 0;
  EItemType ItemType = EItemType::None;     // built from
  EItemType ProductType = EItemType::None;  // producing
  eng::Vector3 Pos{0.f};
  eng::Vector3 Rot{0.f};  // Euler angles, degrees
  float MakeTime = 0.f;
  std::vector<StackItem> QueueItemList;
  std::vector<StackItem> StackItemList;

  template <class A>
  void Visit(A& a) {
    a("Id", Id);
    a("ItemType", ItemType);
    a("ProductType", ProductType);
    a("Pos", Pos);
    a("Rot", Rot);
    a("MakeTime", MakeTime);
    a("QueueItemList", QueueItemList);
    a("StackItemList", StackItemList);
  }
};

// The built objects of one build-level map.
class BuildPersist {
 public:
  std::vector<DeployPersist> m_pDeployPersistList;

  template <class A>
  void Visit(A& a) {
    a("m_pDeployPersistList", m_pDeployPersistList);
  }
};

// The teams one team is at war with: bit t set for team t.
class CountryPersist {
 public:
  std::int32_t m_iAtWarTeam = 0;

  // Bit (team mod 32), as 0 or 1.
  std::int32_t IsAtWarWith(ETeam team) const;

  template <class A>
  void Visit(A& a) {
    a("m_iAtWarTeam", m_iAtWarTeam);
  }
};

// The progress counts of a quest that keeps them in the save.
class QuestPersist {
 public:
  std::int32_t m_iCount = 0;
  float m_fCount = 0.f;

  template <class A>
  void Visit(A& a) {
    a("m_iCount", m_iCount);
    a("m_fCount", m_fCount);
  }
};

using BlackSmithDict = OrderedDict<EItemType, EItemType>;  // family base type -> graded type on offer
using TownPersistDict = OrderedDict<std::int32_t, std::shared_ptr<TownPersist>>;  // by ETown value
using CountryPersistDict = OrderedDict<ETeam, CountryPersist>;
using BuildPersistDict = OrderedDict<std::int32_t, BuildPersist>;  // by ESceneName value
using QuestPersistDict = OrderedDict<EQuestType, QuestPersist>;

// The members of the save record in their stored order, for the record itself and for the
// manager that holds the same fields.
template <class Self, class A>
void VisitPersistDataList(Self& s, A& a) {
  a("m_pCharacterPersistList", s.m_pCharacterPersistList);
  a("m_pDepositoryPersistList", s.m_pDepositoryPersistList);
  a("m_pLostItemPersistList", s.m_pLostItemPersistList);
  a("m_pBlackSmithPersistDict", s.m_pBlackSmithPersistDict);
  a("m_pHeroPersistList", s.m_pHeroPersistList);
  a("m_pFormulaPersistList", s.m_pFormulaPersistList);
  a("m_sSceneName", s.m_sSceneName);
  a("m_eTown", s.m_eTown);
  a("m_pCompleteQuestPersistList", s.m_pCompleteQuestPersistList);
  a("m_pRunningQuestPersistList", s.m_pRunningQuestPersistList);
  a("m_pTransmitScenePersistList", s.m_pTransmitScenePersistList);
  a("m_pTownPersistDict", s.m_pTownPersistDict);
  a("m_pCountryPersistDict", s.m_pCountryPersistDict);
  a("m_pBuildPersistDict", s.m_pBuildPersistDict);
  a("m_iConsoleLevel", s.m_iConsoleLevel);
  a("m_pQuestPersistDict", s.m_pQuestPersistDict);
  a("m_vLostItemPos", s.m_vLostItemPos);
  a("m_iLostItemTownOrSceneName", s.m_iLostItemTownOrSceneName);
}

// The root of the save record.
class PersistDataList {
 public:
  CharacterPersistPtrs m_pCharacterPersistList;  // the roster: the player and the mates
  std::vector<StackItem> m_pDepositoryPersistList;
  std::vector<StackItem> m_pLostItemPersistList;  // read and written back unchanged
  BlackSmithDict m_pBlackSmithPersistDict;
  std::vector<ECharacterType> m_pHeroPersistList;
  std::vector<EItemType> m_pFormulaPersistList;
  std::string m_sSceneName;  // map of the last save made in a match
  ETown m_eTown = ETown::None;
  std::vector<EQuestType> m_pCompleteQuestPersistList;
  std::vector<EQuestType> m_pRunningQuestPersistList;
  std::vector<std::int32_t> m_pTransmitScenePersistList;  // teleport destinations, as town values
  TownPersistDict m_pTownPersistDict;
  CountryPersistDict m_pCountryPersistDict;  // written only by loading
  BuildPersistDict m_pBuildPersistDict;
  std::int32_t m_iConsoleLevel = 0;  // read and written back unchanged
  QuestPersistDict m_pQuestPersistDict;
  eng::Vector3 m_vLostItemPos{0.f};  // read and written back unchanged
  std::int32_t m_iLostItemTownOrSceneName = 0;  // read and written back unchanged

  template <class A>
  void Visit(A& a) {
    VisitPersistDataList(*this, a);
  }
};

}  // namespace hw
