// The match's start: the first-frame steps, the rosters and both teams' spawns, the pooled
// objects made in advance, the path-finding budget and the saved buildings of a build level.
#include <algorithm>
#include <cmath>
#include <string>

#include "characters/character.h"
#include "characters/role.h"
#include "combat/items/build.h"
#include "data/enums/scenes.h"
#include "data/item_initial.h"
#include "data/item_registry.h"
#include "data/scene_data.h"
#include "data/scene_data_manager.h"
#include "data/static_info.h"
#include "engine/assets/object_template.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_mesh_world.h"
#include "engine/prefs/prefs.h"
#include "foundation/enum_traits.h"
#include "foundation/game_manager.h"
#include "foundation/game_util_ids.h"
#include "foundation/match_settle_data.h"
#include "foundation/persist/persist_manager.h"
#include "foundation/persist/player_progress.h"
#include "foundation/pool/resource_cache.h"
#include "foundation/settings/game_settings.h"
#include "foundation/ui/ui_manager.h"
#include "match/flag.h"
#include "match/match.h"
#include "world/markers.h"
#include "match/match_build.h"

namespace hw {
namespace {

// Brings a match from its first frame to play. OnStart resets per-match state and calls
// StartDelay, which runs MatchReady, batches the quarries, marks the match started and then sizes
// pools and path finding by the characters present. MatchReady loads saved buildings on build
// levels, chooses both rosters and spawns the teams by one of two routes, depending on the finish
// condition. The lobby's choices live in GameManager and are used up by the spawn, so the next
// match starts without them.
constexpr std::int32_t kKillAllDefaultCount = 50;
constexpr std::int32_t kLastItemType = 1277;
constexpr float kItemPreCreateSeconds = 0.4f;

// Rejects NaN and infinity in each component; LoadBuild uses it to keep a damaged save from
// reaching a transform.
bool Finite(const eng::Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The raw pointers are meant for immediate use within a spawn step; dead handles are left out, so
// callers can index the result without null tests.
std::vector<Flag*> FlagsOf(const HandleList<Flag>& all, ETeam team) {
  std::vector<Flag*> flags;
  for (const eng::Handle<Flag>& h : all)
    if (Flag* f = h.Get(); f && f->m_eTeam == team) flags.push_back(f);
  return flags;
}

// An empty name stands for no GameManager, and callers have to cope with it: LoadBuild then loads
// nothing.
std::string SceneNameOfManager() {
  const GameManager* gm = GameManager::Instance();
  return gm ? gm->m_sSceneName : std::string();
}

}  // namespace

// ---- The first frame -------------------------------------------------------------------------------

void Match::OnStart() {
  // A Match that is not the current instance must not reset the shared clocks and settlement data
  // or spawn teams a second time.
  if (!IsInstance()) return;
  // The partner chooser's selection is cleared here once that panel exists.
  if (GameManager* gm = GameManager::Instance()) {
    gm->m_pPointSaveClock.Restart();
    gm->m_pAutoSaveClock.Restart();
    gm->m_pMatchSettleDataDict.clear();
    // Both values are written in either case, because they are static and would otherwise carry
    // over from the previous scene.
    const bool narrow = gm->m_iSceneNumberName == 3;
    StaticInfo::FOV = narrow ? 40.f : 60.f;
    StaticInfo::StatetInfoImageDistance = narrow ? 7.5f : 5.f;
  }
  // The HUD canvas is switched off around the start once the HUD exists.
  StartDelay();
  if (UIManager* ui = UIManager::Instance()) ui->m_pFlowTextPool.Clear();
  // The level-of-detail groups' cross-fade is set here once the scene has such groups.
  Build::m_fRotate = 0.f;
}

void Match::StartDelay() {
  // Must come first: the head count below is taken from the character lists, and the pools and
  // path budget follow from it.
  MatchReady();
  CombineQuarryBatches();
  m_eMatchState = EMatchState::Start;
  std::int32_t heads = 0;
  // Counts list entries over all teams without testing whether each handle is still live.
  for (const HandleList<Character>& team : m_pAllCharacterDict) heads += static_cast<std::int32_t>(team.size());
  PreCreatePooled(heads);
  eng::NavMeshWorld::Current().pathIterationBudget = PathIterationsFor(heads);
}

// Each count is a share of the head count held within limits. For n = 100, b is 20, c is 10 and
// bullets is 110: Blood gets 20, ImpactConcrete 100, Bullet 100 by its upper limit, and BigCasing
// 20 by its lower one. Blood and HeadBlood have no upper limit.
std::array<Match::PreCreate, 9> Match::PreCreateCounts(std::int32_t n) {
  const std::int32_t b = n / 5, c = n / 10;  // floor(n * 0.2), floor(n * 0.1) for n >= 0
  // Integer arithmetic keeps 11/10 exact before the floor: 15 heads give 165 / 10 = 16.
  const std::int32_t bullets = (n * 11) / 10;
  return {{
      {MatchPoolId::Blood, std::max(b, 20), 0.15f},
      {MatchPoolId::HeadBlood, std::max(b, 10), 0.2f},
      {MatchPoolId::Explosion, std::clamp(b, 10, 50), 0.25f},
      {MatchPoolId::BigCasing, std::clamp(c, 20, 50), 0.05f},
      {MatchPoolId::Rocket, std::clamp(b, 10, 50), 0.1f},
      {MatchPoolId::ImpactConcrete, std::clamp(n, 40, 200), 0.3f},
      {MatchPoolId::Bullet, std::clamp(bullets, 20, 100), 0.3f},
      {MatchPoolId::Arrow, std::clamp(b, 5, 50), 0.3f},
      {MatchPoolId::TreasureBox, std::clamp(c, 20, 50), 0.3f},
  }};
}

// Below 100 heads the budget is a flat 100. From there it follows the share of 600 heads: 300
// heads give 100 + 900 * 0.5 = 550, and 600 or more give 1000. The step at 100 heads is therefore
// a jump, not a smooth start.
std::int32_t Match::PathIterationsFor(std::int32_t heads) {
  if (heads < 100) return 100;
  const float share = std::min(static_cast<float>(heads) / 600.f, 1.f);
  return static_cast<std::int32_t>(std::floor(100.f + 900.f * share));
}

void Match::PreCreatePooled(std::int32_t heads) {
  for (const PreCreate& p : PreCreateCounts(heads)) {
    MatchPool& pool = Pool(p.pool);
    // Kinds whose objects do not exist yet have no template: nothing to make ahead.
    if (!ResourceCache::Load<eng::ObjectTemplate>(pool.path())) continue;
    for (std::int32_t i = 0; i < p.count; ++i) {
      // Units are taken and not given back inside the loop, so each turn asks the pool for a
      // further one; the short lifetime bounds their stay.
      PoolUnitBase* unit = pool.TakeUnit(p.lifetime);
      if (!unit) break;  // the template loads nothing (logged once by the pool)
      unit->transform().SetPosition(StaticInfo::InvalidPos);
    }
  }
  const StaticInfo& info = StaticInfo::Instance();
  // Starts at 1, so type 0 is passed over, and includes kLastItemType. A type added beyond that
  // number is not made ahead until the constant is raised.
  for (std::int32_t t = 1; t <= kLastItemType; ++t) {
    const auto type = static_cast<EItemType>(t);
    const auto* row = info.m_pItemInitialData.Find(type);
    // Three cases mean nothing to make: no row, a row holding null, and a count of 0.
    if (!row || !*row || (*row)->m_byPreCreateCount == 0) continue;
    if (EnumName(type).find('_') != std::string_view::npos) continue;  // graded kinds share the base's pool
    ItemPool* pool = ItemPoolOf(type);
    if (!pool) continue;
    for (std::uint8_t i = 0; i < (*row)->m_byPreCreateCount; ++i) {
      auto* item = dynamic_cast<Item*>(pool->Get(kItemPreCreateSeconds));
      // A pool that gives no Item ends this type only; the outer loop goes on with the next one.
      if (!item) break;
      item->transform().SetPosition(StaticInfo::InvalidPos);
      item->SetEnabled(true);
      // The end time matches the time passed to Get: at 12.0 seconds the item is due at 12.4.
      item->m_fDestoryTime = GameManager::m_fTime + kItemPreCreateSeconds;
      item->SetToInactive();
    }
  }
}

// ---- Rosters ------------------------------------------------------------------------------------------

const std::vector<ECharacterType>& Match::DefaultTypeSet(ETeam team) {
  using C = ECharacterType;
  // Built once on the first call and shared from then on. Neither list may be emptied, as DrawType
  // indexes into them without a test, and any team other than TeamA gets the second list.
  static const std::vector<C> a = {C::KnightTeamA, C::SwordmanA, C::ArcherTeamA,   C::EriSchooluniform, C::Riko,
                                   C::Zombie,      C::NinjaA,    C::AlienEngineer, C::GermanShepherd,   C::Crocodile0};
  static const std::vector<C> b = {C::KnightTeamB, C::SwordmanB, C::ArcherTeamB,   C::Soldier,        C::BlackSwat,
                                   C::Zombie,      C::NinjaB,    C::AlienEngineer, C::GermanShepherd, C::Crocodile1};
  return team == ETeam::TeamA ? a : b;
}

// p is the number of matches played. Counts 0 and 1 take the first roster on every map;
// FrozenFortress_14 extends that to 3 and Wasteland_22 to 7.
bool Match::TakesFirstRoster(std::string_view scene, std::int32_t p) {
  return p < 2 || (scene == "FrozenFortress_14" && p < 4) || (scene == "Wasteland_22" && p <= 7);
}

// True means ChooseRosters may not swap the sides. Two maps hold this at any played count,
// MedievalVillage_16 only up to 3.
bool Match::KeepsSides(std::string_view scene, std::int32_t p) {
  return scene == "JapaneseStreet_15" || scene == "Wasteland_22" || (scene == "MedievalVillage_16" && p <= 3);
}

// Fills m_pRosterA and m_pRosterB, which both spawn routes draw from, so it has to run before
// them.
void Match::ChooseRosters(const std::string& scene, std::int32_t playedCount) {
  eng::Random& random = eng::GetEngine().random();
  const SceneDataManager* table = SceneDataManager::Instance();
  const std::vector<SceneDataEntity>* entries = table ? table->FindSceneDataEntities(scene) : nullptr;
  const SceneDataEntity* entry = nullptr;
  if (entries && !entries->empty()) {
    // The upper bound of Range is exclusive here, so the draw stays a valid index.
    const std::size_t i = TakesFirstRoster(scene, playedCount)
                              ? 0
                              : static_cast<std::size_t>(random.Range(0, static_cast<int>(entries->size())));
    entry = &(*entries)[i];
  } else {
    eng::Log::Warning("match: map '", scene, "' has no roster; both teams take the default type sets");
  }
  const std::vector<ECharacterType>& sideA = entry ? entry->m_pSideACharacterTypeList : DefaultTypeSet(ETeam::TeamA);
  const std::vector<ECharacterType>& sideB = entry ? entry->m_pSideBCharacterTypeList : DefaultTypeSet(ETeam::TeamB);
  // The coin is drawn before KeepsSides is asked, so the random sequence advances equally whether
  // or not the map fixes its sides.
  const bool straight = random.Range(0, 2) == 1 || KeepsSides(scene, playedCount);
  m_pRosterA = straight ? sideA : sideB;
  m_pRosterB = straight ? sideB : sideA;
}

// chosen has three meanings: End draws from the team's default set and ignores the roster, None
// draws from the roster, and any other value is returned as it is without a random draw.
ECharacterType Match::DrawType(ECharacterType chosen, const std::vector<ECharacterType>& roster, ETeam team) {
  eng::Random& random = eng::GetEngine().random();
  const auto pick = [&random](const std::vector<ECharacterType>& from) {
    return from[static_cast<std::size_t>(random.Range(0, static_cast<int>(from.size())))];
  };
  if (chosen == ECharacterType::End) return pick(DefaultTypeSet(team));
  if (chosen != ECharacterType::None) return chosen;
  // An empty roster draws from the team's default set: nothing indexes an empty list.
  return pick(roster.empty() ? DefaultTypeSet(team) : roster);
}

// ---- MatchReady -----------------------------------------------------------------------------------------

void Match::MatchReady() {
  // Reset before LoadBuild, which takes an id from this counter for every building it restores.
  GameUtil::SetUniqueIdCounter(GameUtil::kUniqueIdStart);
  StaticInfo::PlayerId = PlayerProgress::Instance().m_iPlayerId;
  m_fRoundStartTime = GameManager::m_fTime;
  const SceneData* scene = SceneData::Instance();
  // Without scene data the round end keeps the value it had. The length is copied from it below,
  // and the world query later subtracts the two to get the seconds played.
  if (scene) m_fRoundEndTime = scene->m_fRoundEndTime;
  m_fRoundLength = m_fRoundEndTime;
  GameManager* gm = GameManager::Instance();
  const EBuildLevel buildLevel = gm ? gm->m_eBuildLevel : EBuildLevel::None;
  if (buildLevel != EBuildLevel::None) LoadBuild();
  // -1 marks a count nobody chose; a chosen 0 is kept.
  if (gm && gm->m_iMatchAICount == -1 && scene) gm->m_iMatchAICount = scene->m_iMatchDefaultAICount;
  const std::string sceneName = SceneNameOfManager();
  // The played count comes from the preferences, 0 on a first run, and decides which maps still
  // get their fixed roster or sides.
  ChooseRosters(sceneName, eng::Prefs::Current().GetInt(StaticInfo::PlayedCount, 0));
  const bool build = buildLevel == EBuildLevel::Build;
  if (gm && gm->m_eMatchConditionFinish == EMatchConditionFinish::KillAll)
    SpawnKillAll(build);
  else
    SpawnRosters(build, sceneName);
  GameSettings& settings = GameSettings::Instance();
  settings.ApplyQualityLevel();
  settings.ApplySoundMute();
  // The HUD refresh and the quarry batches come with their parts.
}

namespace {

// The lobby's one-shot count: consumed (back to -1) when set, else the fallback.
std::int32_t TakeCount(std::int32_t& chosen, std::int32_t fallback) {
  if (chosen == -1) return fallback;
  const std::int32_t count = chosen;
  chosen = -1;
  return count;
}

}  // namespace

void Match::SpawnKillAll(bool build) {
  GameManager* gm = GameManager::Instance();
  // Without a GameManager the references below bind to these locals, so the code reads "nothing
  // chosen" and its resets harmlessly hit the locals.
  std::int32_t noCount = -1;
  ECharacterType noType = ECharacterType::None;
  std::int32_t& countA = gm ? gm->m_iLevelSelectTeamACount : noCount;
  ECharacterType& typeA = gm ? gm->m_eLevelSelectTeamACharacterType : noType;
  const std::int32_t a = TakeCount(countA, kKillAllDefaultCount);
  std::vector<ECharacterType> listA;
  // Makes one fewer than the count, as the player is the missing head: 50 gives 49 entries plus
  // the player.
  for (std::int32_t i = 0; i + 1 < a; ++i) listA.push_back(DrawType(typeA, m_pRosterA, ETeam::TeamA));
  // A count of 0 or 1 still makes the player, its type drawn by the same rule.
  const ECharacterType playerType = listA.empty() ? DrawType(typeA, m_pRosterA, ETeam::TeamA) : listA.front();
  const std::vector<Flag*> flagsA = FlagsOf(m_pAllFlagList, ETeam::TeamA);
  CharacterSpawn spawn;
  spawn.id = StaticInfo::PlayerId;
  spawn.type = playerType;
  spawn.team = ETeam::TeamA;
  bool placed = false;
  if (!flagsA.empty()) {
    // Flags are used in turn through the team's spawn index, which must stay within the number of
    // flags.
    const Flag* flag = flagsA[static_cast<std::size_t>(
        GameUtil::NextIndexWrapRef(m_iTeamASpawnIndex, static_cast<std::int32_t>(flagsA.size())))];
    spawn.position = flag->m_vLocalPosCache;
    spawn.rotation = flag->transform().rotation();
    placed = true;
    if (s_camera.setCameraX) s_camera.setCameraX(flag->transform().eulerAngles().y);
  } else {
    // Without flags the player stands at the first live point of no team.
    for (const eng::Handle<Unit>& h : m_pAllTeamPointDict[ETeam::None])
      if (Unit* point = h.Get()) {
        TeamPointPlace(*point, spawn.position, spawn.rotation);
        placed = true;
        break;
      }
  }
  if (placed) {
    // The player is created on build levels too; only the two SpawnTeamAtFlags calls depend on
    // build.
    if (Character* player = CreateCharacter(spawn)) SetSelectedRole(*player);
  } else {
    eng::Log::Warning("match: map '", SceneNameOfManager(), "' has neither flags nor team points for team ",
                      static_cast<int>(ETeam::TeamA), "; the player is not spawned");
  }
  if (!build) SpawnTeamAtFlags(false, ETeam::TeamA, listA, m_pTeamAReserveList);
  // Cleared only after the last DrawType for this side, because typeA refers to the GameManager
  // field itself.
  typeA = ECharacterType::None;
  std::int32_t& countB = gm ? gm->m_iLevelSelectTeamBCount : noCount;
  ECharacterType& typeB = gm ? gm->m_eLevelSelectTeamBCharacterType : noType;
  const std::int32_t b = TakeCount(countB, kKillAllDefaultCount);
  std::vector<ECharacterType> listB;
  // Side B has no player to leave out, so the list holds the full count.
  for (std::int32_t i = 0; i < b; ++i) listB.push_back(DrawType(typeB, m_pRosterB, ETeam::TeamB));
  if (!build) SpawnTeamAtFlags(false, ETeam::TeamB, listB, m_pTeamBReserveList);
  typeB = ECharacterType::None;
}

void Match::SpawnRosters(bool build, const std::string& scene) {
  GameManager* gm = GameManager::Instance();
  eng::Random& random = eng::GetEngine().random();
  // This swaps which team's flags each roster gets, independently of the swap in ChooseRosters;
  // JapaneseStreet_15 is fixed in both.
  const bool straight = random.Range(0, 2) == 0 || scene == "JapaneseStreet_15";
  const ETeam flagsOfA = straight ? ETeam::TeamA : ETeam::TeamB;
  const ETeam flagsOfB = straight ? ETeam::TeamB : ETeam::TeamA;
  std::int32_t noCount = -1;
  ECharacterType noType = ECharacterType::None;
  std::int32_t& countA = gm ? gm->m_iLevelSelectTeamACount : noCount;
  ECharacterType& typeA = gm ? gm->m_eLevelSelectTeamACharacterType : noType;
  // With no count chosen, the roster's size is the number of heads, though each head is drawn at
  // random, so types may repeat or be absent.
  SpawnRosterAtFlags(build, flagsOfA, TakeCount(countA, static_cast<std::int32_t>(m_pRosterA.size())), m_pRosterA,
                     typeA);
  typeA = ECharacterType::None;
  std::int32_t& countB = gm ? gm->m_iLevelSelectTeamBCount : noCount;
  ECharacterType& typeB = gm ? gm->m_eLevelSelectTeamBCharacterType : noType;
  SpawnRosterAtFlags(build, flagsOfB, TakeCount(countB, static_cast<std::int32_t>(m_pRosterB.size())), m_pRosterB,
                     typeB);
  typeB = ECharacterType::None;
  // Comes after both spawns, since it gives the items to m_pPlayer and does nothing without one.
  if (build) GameUtil::GiveAllBuildItems();
}

void Match::SpawnRosterAtFlags(bool build, ETeam flagTeam, std::int32_t count, const std::vector<ECharacterType>& roster,
                               ECharacterType chosen) {
  eng::Random& random = eng::GetEngine().random();
  const std::vector<Flag*> flags = FlagsOf(m_pAllFlagList, flagTeam);
  // Without flags of its own the roster stands at the team points of no team, in turn.
  std::vector<const Unit*> points;
  if (flags.empty())
    for (const eng::Handle<Unit>& h : m_pAllTeamPointDict[ETeam::None])
      if (const Unit* p = h.Get()) points.push_back(p);
  if (flags.empty() && points.empty() && count > 0)
    eng::Log::Warning("match: map '", SceneNameOfManager(), "' has neither flags nor team points for team ",
                      static_cast<int>(flagTeam), "; it is not spawned");
  // A reference, so the turn among the team points carries on in the match's own counter.
  std::int32_t& index = flagTeam == ETeam::TeamA ? m_iTeamASpawnIndex : m_iTeamBSpawnIndex;
  for (std::int32_t i = 0; i < count; ++i) {
    const ECharacterType type = DrawType(chosen, roster, flagTeam);
    CharacterSpawn spawn;
    // The id is used up even when the head is skipped below. The player is whichever head draws
    // StaticInfo::PlayerId, so moving this line past a continue would shift who that is.
    spawn.id = m_iCharacterIdIndex++;
    spawn.type = type;
    spawn.team = flagTeam;
    spawn.revive = true;
    // A whole number of degrees from 0 to 359 about the vertical axis, turned into radians for the
    // quaternion.
    spawn.rotation = glm::angleAxis(static_cast<float>(random.Range(0, 360)) * eng::kDeg2Rad, eng::Vector3(0.f, 1.f, 0.f));
    if (!flags.empty()) {
      const Flag* flag = flags[static_cast<std::size_t>(random.Range(0, static_cast<int>(flags.size())))];
      const eng::Transform* point = flag->GetRandomSpawnPos();
      // A flag without a spawn point to offer places the head at the flag itself.
      spawn.position = point ? point->position() : flag->transform().position();
      spawn.team = flag->m_eTeam;
    } else if (!points.empty()) {
      spawn.position = points[static_cast<std::size_t>(
                                  GameUtil::NextIndexWrapRef(index, static_cast<std::int32_t>(points.size())))]
                           ->transform()
                           .position();
    } else {
      continue;
    }
    // A build level makes only the player.
    if (build && spawn.id != StaticInfo::PlayerId) continue;
    Character* c = CreateCharacter(spawn);
    // The comparison avoids selecting the player twice if it is already the selected one.
    if (c && spawn.id == StaticInfo::PlayerId && m_pPlayer.Get() != c) SetSelectedRole(*c);
  }
}

// ---- Saved buildings ---------------------------------------------------------------------------------------

void Match::LoadBuild() {
  const std::string scene = SceneNameOfManager();
  // The save is keyed by the scene's enum number, so a scene name that is not in the enum has no
  // saved buildings.
  const std::optional<ESceneName> name = scene.empty() ? std::nullopt : EnumFromName<ESceneName>(scene);
  PersistManager* persist = PersistManager::Instance();
  if (name && persist) {
    const BuildPersist* saved = persist->m_pBuildPersistDict.Find(static_cast<std::int32_t>(*name));
    if (saved)
      for (const DeployPersist& d : saved->m_pDeployPersistList) {
        // The record is checked before the pool is asked for, so an item number the tables don't
        // know never reaches ItemPoolOf.
        ItemPool* pool = FindItemInitial(d.ItemType) ? ItemPoolOf(d.ItemType) : nullptr;
        if (!pool || !Finite(d.Pos) || !Finite(d.Rot)) {
          eng::Log::Warning("match: a saved building of '", scene, "' (", EnumName(d.ItemType), " = ",
                            static_cast<int>(d.ItemType), ") has no record, no pool or no finite place; skipped");
          continue;
        }
        auto* build = dynamic_cast<Build*>(pool->Get(0.f));
        if (!build) {
          eng::Log::Warning("match: the pool of ", EnumName(d.ItemType), " gives no building; skipped");
          continue;
        }
        // Saved angles are in degrees and the quaternion takes radians: 90 becomes about 1.571.
        build->transform().SetPositionAndRotation(d.Pos, eng::Quaternion(d.Rot * eng::kDeg2Rad));
        build->Init(GameUtil::NextUniqueId(), d.ItemType, nullptr, nullptr);
        // The building gets its id and place first, then pointers into the saved record for queue
        // and stock; DoDeploy comes last, on a fully filled building.
        build->BuildInit(&d.QueueItemList, &d.StackItemList, d.MakeTime, d.ProductType);
        build->DoDeploy();
      }
  }
  // Set even when nothing was saved or entries were skipped: it says the load has run, not that
  // buildings exist.
  m_bBuildRecordLoaded = true;
  BuildStaticBatch();
}

// ---- Build levels -------------------------------------------------------------------------------------------

namespace GameUtil {

void GiveAllBuildItems() {
  Match* match = Match::Instance();
  Character* player = match ? match->m_pPlayer.Get() : nullptr;
  if (!player) return;
  std::vector<StackItem>& slots = player->m_pBackPackDataList;
  // Read before the loop, because the list grows in it. With 20 slots present the new ones are
  // numbered from 20 on.
  const auto first = static_cast<std::int32_t>(slots.size());
  for (std::int32_t i = 0; i < kBuildItemSlots; ++i) slots.emplace_back(first + i);
  // Walks the enum by number with both ends included, so it relies on the build items lying
  // between these two values; numbers without a record are skipped.
  for (auto t = static_cast<std::int32_t>(EItemType::AdvancedWoodWall1A1);
       t <= static_cast<std::int32_t>(EItemType::WoodWindow2A2); ++t) {
    const auto type = static_cast<EItemType>(t);
    // Each kind is offered as one full stack, its amount being the record's stack limit.
    if (const ItemInitial* record = FindItemInitial(type)) StackItem::AddToList(slots, type, record->m_iStackLimit, 0);
  }
  if (auto* role = dynamic_cast<Role*>(player)) role->RefreshHudInfo();
}

}  // namespace GameUtil

}  // namespace hw
