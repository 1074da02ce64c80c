// The character generators: picking a type, the persistence rules, the spawn through the match
// and the collection of unseen characters.
#include "characters/character_generator.h"

#include <memory>

#include "characters/any_object_generator.h"
#include "characters/character.h"
#include "characters/character_services.h"
#include "characters/unit_generator_fields.h"
#include "data/enums/character_types.h"
#include "data/enums/match_kinds.h"
#include "data/static_info.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "foundation/enum_traits.h"
#include "foundation/game_manager.h"
#include "foundation/game_util_ids.h"
#include "foundation/persist/persist_manager.h"
#include "foundation/persist/persist_records.h"

namespace hw {
namespace {

// The set lives in a function-local static and so outlasts a match. Without this reset, a type
// spawned in one match would still be refused by singleton generators in the next.
void ClearCharacterSingletons() { CharacterGenerator::SingletonCharacterHashSet().clear(); }

}  // namespace

std::set<ECharacterType>& CharacterGenerator::SingletonCharacterHashSet() {
  static std::set<ECharacterType> types;
  return types;
}

void CharacterGenerator::OnCreate() {
  AddMatchReset(&ClearCharacterSingletons);
  UnitGenerator::OnCreate();
  // The base step may already have removed this generator, and the rules below must not run on a
  // removed one.
  if (m_bRemoved) return;
  m_pCharacterTypeList.clear();
  // The designer entries are spent here: they are expanded into the pick list and then freed, so
  // later code reads only m_pCharacterTypeList.
  CharacterWeight::ParseAndExpand(m_pCharacterWeightList, m_pCharacterTypeList);
  m_pCharacterWeightList.clear();
  m_pCharacterWeightList.shrink_to_fit();

  GameManager* gm = GameManager::Instance();
  if (m_eCondition == EGenerateCondition::Kill) {
    if (gm) {
      // BeHit stores the game time at which the block ends. A kill at time 100 with condition data
      // 60 stores 160: a generator created at 130 removes itself, one created at 160 or later
      // stays.
      const auto it = gm->m_pGenerateIdTimeDict.find(m_iId);
      if (it != gm->m_pGenerateIdTimeDict.end() && it->second > GameManager::m_fTime) {
        RemoveSelf();
        return;
      }
    }
  } else if (m_eCondition != EGenerateCondition::None && eng::Prefs::Current().GetInt(PrefsKey('C'), 0) != 0) {
    // Every condition other than None and Kill ends up here once its flag is non-zero. Create sets
    // that flag at the spawn for GenerateWriteToPrefs.
    RemoveSelf();
    return;
  }
  if (gm && gm->m_eMatchConditionFinish == EMatchConditionFinish::Chicken) {
    // No character generators in the chicken match.
    m_bRemoved = true;
    gameObject().SetActive(false);
  }
}

// Only an active, living body counts, so a dead or switched-off player doesn't block a new one.
// The false given without a match does no harm, since Create then spawns nothing.
bool CharacterGenerator::PlayerIdTaken() {
  const IMatch* match = IMatch::Instance();
  if (!match) return false;
  for (const auto& team : match->m_pAllCharacterDict)
    for (const eng::Handle<Character>& h : team)
      if (const Character* c = h.Get(); c && c->m_bActiveGo && !c->IsDie() && c->m_iId == StaticInfo::PlayerId)
        return true;
  return false;
}

bool CharacterGenerator::PickSpawn(ECharacterType& type, std::int32_t& point) {
  // None stands for "no pick" and is turned away further down, which covers an empty pick list and
  // a negative index.
  type = ECharacterType::None;
  if (m_bOrderedArrange || !m_bRandomCache) {
    const std::int32_t index = NextPickIndex(m_pCharacterTypeList.size());
    if (index >= 0) type = m_pCharacterTypeList[static_cast<std::size_t>(index)];
  } else if (!m_pCharacterTypeList.empty()) {
    eng::Random& random = eng::GetEngine().random();
    // The cache is drawn once, one random type per spawn position, and later spawns draw from it
    // alone. With three positions and the list A, A, B it may come out as A, A, A, and then B does
    // not appear while that cache stands. Without spawn positions it stays empty and the type
    // stays None.
    if (m_pRandomCache.empty())
      for (std::size_t i = 0; i < m_pSpawnPositions.size(); ++i)
        m_pRandomCache.push_back(
            m_pCharacterTypeList[static_cast<std::size_t>(random.Range(0, static_cast<int>(m_pCharacterTypeList.size())))]);
    if (!m_pRandomCache.empty())
      type = m_pRandomCache[static_cast<std::size_t>(random.Range(0, static_cast<int>(m_pRandomCache.size())))];
  }
  point = RandomSpawnIndex();
  if (point < 0) return false;
  // This only tests the set; Create inserts the type after a successful spawn.
  if (m_bSingleton && SingletonCharacterHashSet().contains(type)) return false;
  if (type == ECharacterType::None) return false;
  // A type already in the saved roster removes the whole generator, not just this spawn, as later
  // tries would meet the same member. Empty roster entries are skipped.
  if (m_eCondition == EGenerateCondition::InTeam) {
    if (const PersistManager* persist = PersistManager::Instance())
      for (const auto& member : persist->m_pCharacterPersistList)
        if (member && member->m_eCharacterType == type) {
          RemoveSelf();
          return false;
        }
  }
  return true;
}

// The point must come from a successful PickSpawn: it indexes positions and rotations without a
// range check, and the two lists run in parallel. Null means that no match exists or that the
// match refused the spawn; neither leaves a singleton mark or a flag.
Character* CharacterGenerator::Create(std::int32_t id, ECharacterType type, std::int32_t point) {
  IMatch* match = IMatch::Instance();
  if (!match) return nullptr;
  CharacterSpawn spawn;
  spawn.id = id;
  spawn.type = type;
  spawn.team = m_eTeam;
  spawn.position = m_pSpawnPositions[static_cast<std::size_t>(point)];
  spawn.rotation = m_pSpawnRotations[static_cast<std::size_t>(point)];
  Character* c = match->CreateCharacter(spawn);
  if (!c) return nullptr;
  AddToGenerator(*c);
  // Only a spawn that happened spends the type: a refused one must not block the other
  // generators of the kind.
  if (m_bSingleton) SingletonCharacterHashSet().insert(type);
  // The flag is written at the spawn, not at the death, so the character counts as used up even if
  // it survives.
  if (m_eCondition == EGenerateCondition::GenerateWriteToPrefs) eng::Prefs::Current().SetInt(PrefsKey('C'), 1);
  TraceSpawn(EnumName(type), spawn.position);
  return c;
}

void CharacterGenerator::SpawnOne() {
  ECharacterType type{};
  std::int32_t point = 0;
  if (!PickSpawn(type, point)) return;
  std::int32_t id;
  if (m_bLocalPlayer) {
    // A second body with the player's id would make two local players.
    if (PlayerIdTaken()) return;
    id = StaticInfo::PlayerId;
  } else {
    id = GameUtil::NextUniqueId();
  }
  Create(id, type, point);
}

// Collects at most one character per call. Returning straight after CollectGenerated keeps the
// loop from stepping an iterator of a set that the call may have changed. The limit is a squared
// distance: 1000 means about 31.6 units.
void CharacterGenerator::DistanceCollectUnit() {
  for (const eng::Handle<Unit>& h : m_pGeneratedHashSet) {
    auto* c = dynamic_cast<Character*>(h.Get());
    if (c && c->CameraSqrDistance() > 1000.f && !c->m_bIsVisable) {
      CollectGenerated(*c);
      return;
    }
  }
}

// The same walk without the distance test: being unseen is enough.
void CharacterGenerator::DestoryCollectUnit() {
  for (const eng::Handle<Unit>& h : m_pGeneratedHashSet) {
    auto* c = dynamic_cast<Character*>(h.Get());
    if (c && !c->m_bIsVisable) {
      CollectGenerated(*c);
      return;
    }
  }
}

std::string CharacterGenerator::WhatOf(Unit& unit) const {
  if (const auto* c = dynamic_cast<const Character*>(&unit)) return std::string(EnumName(c->m_eCharacterType));
  return UnitGenerator::WhatOf(unit);
}

void CharacterGenerator::Reflect(eng::FieldTable& t) {
  UnitGenerator::Reflect(t);
  t.Add("m_pCharacterWeightList", &CharacterGenerator::m_pCharacterWeightList);
  t.Add("m_eTeam", &CharacterGenerator::m_eTeam);
  t.Add("m_bRandomCache", &CharacterGenerator::m_bRandomCache);
  t.Add("m_bLocalPlayer", &CharacterGenerator::m_bLocalPlayer);
}

// Doesn't look at m_bLocalPlayer, so the player's id is not given out here. The stats are reset
// after Create, because the character must exist before the level-0 record can replace its data.
void LevelCharacterGenerator::SpawnOne() {
  ECharacterType type{};
  std::int32_t point = 0;
  if (!PickSpawn(type, point)) return;
  Character* c = Create(GameUtil::NextUniqueId(), type, point);
  if (!c) return;
  auto record = std::make_shared<CharacterPersist>();
  record->Lv = 0;
  c->ResetCurrentData(record, true);
}

void LevelCharacterGenerator::Reflect(eng::FieldTable& t) {
  CharacterGenerator::Reflect(t);
  t.Add("m_bBoss", &LevelCharacterGenerator::m_bBoss);
}

// Content finds a component by these strings, not by the C++ class name, so changing one breaks
// the levels that use it.
void RegisterGeneratorComponents() {
  auto& r = eng::ComponentRegistry::Instance();
  r.Register<UnitGenerator>("UnitGenerator");
  r.Register<CharacterGenerator>("CharacterGenerator");
  r.Register<LevelCharacterGenerator>("LevelCharacterGenerator");
  r.Register<ZombieGenerator>("ZombieGenerator");
  r.Register<CharacterLadderGenerator>("CharacterLadderGenerator");
  r.Register<CharacterEscapeLootGenerator>("CharacterEscapeLootGenerator");
  r.Register<CharacterIntruderGenerator>("CharacterIntruderGenerator");
  r.Register<FantasyBeastGenerator>("FantasyBeastGenerator");
  r.Register<BeastBossGenerator>("BeastBossGenerator");
  r.Register<BeastGenerator>("BeastGenerator");
  r.Register<AnyGenerator>("AnyGenerator");
  r.Register<ChampionGenerator>("ChampionGenerator");
  r.Register<DestroyRemoveFromGeneratorUnit>("DestroyRemoveFromGeneratorUnit");
}

}  // namespace hw
