// The match controller's construction, wake-up, teardown, pools and services.
#include "match/match.h"
#include "match/match_movers.h"
#include "world/markers.h"

#include <algorithm>

#include "characters/character.h"
#include "characters/ground_raycast.h"
#include "characters/role.h"
#include "characters/unit_generator.h"
#include "combat/items/build.h"
#include "data/asset_path_tool.h"
#include "data/character_initial.h"
#include "data/item_initial.h"
#include "data/scene_data.h"
#include "data/static_info.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "foundation/game_manager.h"
#include "foundation/game_util_ids.h"
#include "foundation/persist/persist_manager.h"
#include "foundation/pool/resource_cache.h"
#include "foundation/ui/ui_manager.h"
#include "match/dialogue_manager.h"
#include "match/flag.h"
#include "match/match_places.h"
#include "match/quest.h"
#include "match/quest_manager.h"
#include "world/simple_vehicle.h"

namespace hw {
namespace {

// The upper bounds of the loops in ShareByAsset: a type above its bound is not visited there, even
// when it has a record.
constexpr std::int32_t kLastCharacterType = 21;
constexpr std::int32_t kLastItemType = 1277;
constexpr std::int32_t kAITickPeriods = IMatch::kAITickIntervals;
constexpr ETeam kTeams[] = {ETeam::None, ETeam::TeamA, ETeam::TeamB};

// Hides the unit type behind MatchPool, so that one list can hold pools of different types; PoolOf
// casts back to reach the typed pool.
template <class T>
std::unique_ptr<MatchPool> MakePool(const MatchPoolEntry& entry) {
  return std::make_unique<TypedMatchPool<T>>(PoolPath(entry));
}

}  // namespace

// The macro list and kMatchPools are walked in step, so pool i belongs to entry i.
// SceneDataCollect relies on this pairing when it looks up clearedAtSceneEnd by index; an entry
// out of order would give a pool the wrong path and the wrong flag.
Match::Match() {
  m_pPools.reserve(kMatchPools.size());
  std::size_t i = 0;
#define HW_MAKE_POOL(name, kind, type, path, cleared) m_pPools.push_back(MakePool<type>(kMatchPools[i++]));
  HW_MATCH_POOLS(HW_MAKE_POOL)
#undef HW_MAKE_POOL
  for (const MatchPoolEntry& entry : kMatchLabelPools)
    m_pLabelPools.push_back(std::make_unique<MonoPool<PoolMonoBase>>(PoolPath(entry)));
}

Match::~Match() = default;

void Match::OnCreate() {
  // Made before the check for a running controller, so a second controller has a ground world too;
  // OnDestroy drops it for both kinds.
  MakeGroundGroups();
  GameManager::ResetOffsetCounters();
  for (std::int32_t period = 0; period < kAITickPeriods; ++period) GameManager::m_pAITickOffsetCounterDict[period] = 0;
  if (GameManager* gm = GameManager::Instance()) gm->SetCursorLock(true);
  InitData();
  ResourceCache::ReleaseAll();
  if (Instance()) {
    // The scene's first controller runs the match; this one goes at once.
    eng::GetEngine().DestroyImmediate(&gameObject());
    return;
  }
  // From here on this controller is the live one. The bindings below are undone in OnDestroy
  // behind its IsInstance() test, so a new global binding needs its counterpart there.
  s_instance = this;
  SetInstance(this);
  BindPropWorld();
  BindPlacesWorld(*this);
  // The function holds this controller's address and must be cleared before the controller is
  // gone; OnDestroy does so.
  SimpleVehicle::s_meshTable = [this] { return &m_pSimpleVehicleMeshDict; };
  WorldQuery::SetInstance(&m_pWorldQuery);
  PersistManager::SetRunningMatch(this);
  BindBuildWorld();
  BindMoveObjectWorld();
  m_pActionClocks = std::make_unique<ActionClockScheduler>();
  m_pActionClocks->MakeCurrent();
  GameUtil::SetSpreadCounter(0);
  m_pAllDropThingList = std::make_unique<HandleSet<Unit>>();
  for (ETeam team : kTeams) m_pAllTeamPointDict[team].clear();
  MakeCharacterPools();
  UnitGenerator::ResetForMatch();
  MakeItemPools();
  if (const GameManager* gm = GameManager::Instance()) {
    constexpr EMagicType kNone{};
    // True as soon as one of the six chosen magics differs from the enum's zero value.
    m_bHaveCustomMagic = gm->m_eLevelSelectTeamAMagicAA != kNone || gm->m_eLevelSelectTeamBMagicAA != kNone ||
                         gm->m_eLevelSelectTeamAMagicAB != kNone || gm->m_eLevelSelectTeamBMagicAB != kNone ||
                         gm->m_eLevelSelectTeamAMagicAC != kNone || gm->m_eLevelSelectTeamBMagicAC != kNone;
  }
  // Every map starts with an empty log: the scene record restores the saved running quests
  // once the player exists.
  if (QuestManager* quests = QuestManager::Instance()) quests->m_pPlayerQuestList.clear();
  // Marks a talk or narration left over from before this match as ended, so that it does not count
  // as running here.
  if (DialogueManager* dialogue = DialogueManager::Instance()) {
    dialogue->m_bNarratIsFinish = true;
    dialogue->m_bKeepQuestMark = false;
  }
  if (GameManager* gm = GameManager::Instance()) gm->m_bChallengeBoss = gm->m_bChallengeBossTemp;
}

namespace {

// Every type 1 to `last` with a record takes the pool of its record's asset type, made (by
// `make`) at the asset type's path when that type has none yet; types whose asset has no path
// get none.
template <class Type, class Pool, class Table, class AssetOf, class PathOf, class Make>
void ShareByAsset(const Table& table, std::int32_t last, std::map<Type, std::shared_ptr<Pool>>& pools,
                  AssetOf assetOf, PathOf pathOf, Make make) {
  // Example: types 5 and 7 both have asset type 5. Type 5 makes the pool at key 5, and type 7 then
  // finds it and stores the same shared pointer at key 7. Both draw from one pool, and the path is
  // resolved once.
  for (std::int32_t t = 1; t <= last; ++t) {
    const auto type = static_cast<Type>(t);
    const auto* record = table.Find(type);
    if (!record || !*record) continue;
    const Type asset = assetOf(**record);
    // The index operator adds an empty entry when the asset is new. The reference stays good
    // through later insertions, since a std::map does not move its elements.
    auto& pool = pools[asset];
    if (!pool) {
      const std::optional<std::string> path = pathOf(asset);
      if (!path) {
        // Takes the empty entry out again. Left in, it would be found by a lookup and hand out a
        // null pool, and ItemPoolOf would skip its warning. The reference is dead after this,
        // hence the jump to the next type.
        pools.erase(asset);
        continue;
      }
      pool = make(*path);
    }
    // An entry already present is kept, which also covers a type that is its own asset.
    pools.try_emplace(type, pool);
  }
}

}  // namespace

void Match::MakeGroundGroups() {
  // The unique_ptr owns the ground world; m_pEntityManager is a plain pointer to it and must be
  // set and cleared along with it.
  m_pEntities = CreateGroundEntityWorld();
  m_pEntityManager = m_pEntities.get();
}

void Match::ForgetGroundGroups() {
  m_pEntityManager = nullptr;
  m_pEntities.reset();
}

void Match::OnUpdate() {
  // The ground world steps in every match state; all that follows needs a running match.
  if (m_pEntityManager) m_pEntityManager->Update();
  if (m_eMatchState != EMatchState::Start) return;
  // Runs before the finish check, which takes the size of a team's list as its number of living
  // characters. In the other order a character who just died would still count.
  DropGoneCharacters();
  if (m_pActionClocks) m_pActionClocks->Step();
  CheckMatchFinish();
  // The state is asked again before each step because the finish check above may have ended the
  // round in this very frame.
  if (m_eMatchState == EMatchState::Start) UpdatePushableProps();
  if (m_eMatchState == EMatchState::Start) ReviveDueProp();
  if (m_eMatchState == EMatchState::Start) StepMatchDoors(*this);
  // A paused frame (no time passed) keeps the last rate.
  const float smoothed = eng::GetEngine().time().smoothDeltaTime;
  // A smoothed frame time of 0.02 s gives a rate of 50.
  if (smoothed > 0.f) m_fFPS = 1.f / smoothed;
}

void Match::MakeCharacterPools() {
  ShareByAsset(StaticInfo::Instance().m_pCharacterInitialData, kLastCharacterType, m_pCharacterPoolDict,
               [](const CharacterInitial& r) { return r.m_eAssetCharacterType; },
               [](ECharacterType t) { return AssetPathTool::GetCharacterTypePath(t); },
               [](const std::string& path) { return std::make_shared<CharacterPool>(path); });
}

void Match::MakeItemPools() {
  ShareByAsset(StaticInfo::Instance().m_pItemInitialData, kLastItemType, m_pItemTypePoolDict,
               [](const ItemInitial& r) { return r.m_eAssetItemType; },
               [](EItemType t) { return AssetPathTool::GetItemTypePath(t); },
               // The pool of a path is the one `PoolOf` gives for it, so items made at the start
               // are the ones a role's loadout takes later.
               [this](const std::string& path) { return SharedPoolOf(path); });
}

// Copies the counters out as values, so the result does not depend on the quests staying alive.
// Without a quest manager the list comes back empty.
void Match::PlayerQuests(std::vector<SaveQuestCounts>& out) {
  out.clear();
  const QuestManager* quests = QuestManager::Instance();
  if (!quests) return;
  for (const Quest* q : quests->m_pPlayerQuestList)
    out.push_back({q->m_eQuestType, q->m_iCount, q->m_fCount, q->m_bPersistCount, q->m_bCountInitialized});
}

void Match::SceneDataCollect() {
  ClearRegistry();
  // Drops only this map's shares: a pool goes away when its last shared pointer does.
  m_pCharacterPoolDict.clear();
  for (std::size_t i = 0; i < kMatchPools.size(); ++i)
    if (kMatchPools[i].clearedAtSceneEnd) m_pPools[i]->ClearFree();
  m_pAllFlagList.clear();
  m_pQuestGameObjectDict.clear();
  m_pUIClickQuestListenerDict.clear();
  m_pQuestCompletePointDict.clear();
  // The cache is the run's; a second controller leaves it to the live one.
  if (IsInstance()) ResourceCache::ReleaseAll();
}

void Match::OnDestroy() {
  // Set before anything is released, so that code reached during the teardown can tell.
  m_bTornDown = true;
  // Must come before s_instance is reset: its last step asks IsInstance() to decide whether the
  // resource cache may be released.
  SceneDataCollect();
  ForgetGroundGroups();  // its own world: each controller makes one
  if (!IsInstance()) return;  // a second controller leaves the live one's state alone
  m_pAllDropThingList.reset();
  s_instance.Reset();
  UnbindPropWorld();
  UnbindPlacesWorld();
  SimpleVehicle::s_meshTable = nullptr;
  UnbindBuildWorld();
  // Each slot is cleared only while it still points here, so an object that has taken it over in
  // the meantime keeps it.
  if (IMatch::Instance() == this) SetInstance(nullptr);
  if (WorldQuery::Instance() == &m_pWorldQuery) WorldQuery::SetInstance(nullptr);
  if (PersistManager::RunningMatch() == this) PersistManager::SetRunningMatch(nullptr);
  m_pActionClocks.reset();  // its end leaves no current scheduler
}

// ---- Pools ---------------------------------------------------------------------------------------

CharacterPool* Match::CharacterPoolOf(ECharacterType assetType) {
  // Any key that ShareByAsset filled works here, an asset type as well as a type that borrows its
  // pool. An unknown type gives null without a warning.
  const auto it = m_pCharacterPoolDict.find(assetType);
  return it == m_pCharacterPoolDict.end() ? nullptr : it->second.get();
}

Match::ItemPool* Match::ItemPoolOf(EItemType type) {
  const auto it = m_pItemTypePoolDict.find(type);
  if (it != m_pItemTypePoolDict.end()) return it->second.get();
  // The insert succeeds only the first time, so a missing type is logged once and not on every
  // request.
  if (m_pMissingItemPools.insert(static_cast<std::int32_t>(type)).second)
    eng::Log::Warning("match: item type ", static_cast<int>(type), " has no pool");
  return nullptr;
}

// Looks through the fixed pools first and then the ones made on demand. A fixed pool with the
// right path but another unit type fails the cast, and the search goes on. The match owns the
// returned pool; callers must not delete it.
UnitPool<PoolUnitBase>* Match::PoolOf(std::string_view path) {
  for (std::size_t i = 0; i < m_pPools.size(); ++i)
    if (m_pPools[i]->path() == path)
      if (auto* typed = dynamic_cast<TypedMatchPool<PoolUnitBase>*>(m_pPools[i].get())) return &typed->pool;
  return SharedPoolOf(path).get();
}

std::shared_ptr<UnitPool<PoolUnitBase>> Match::SharedPoolOf(std::string_view path) {
  auto it = m_pExtraPools.find(path);
  // The pool is made on the first request for a path; later requests get the same one, which is
  // how different users of a path come to share their free units.
  if (it == m_pExtraPools.end())
    it = m_pExtraPools.emplace(std::string(path), std::make_shared<UnitPool<PoolUnitBase>>(std::string(path))).first;
  return it->second;
}

// ---- Characters ------------------------------------------------------------------------------------

Character* Match::CreateCharacter(const CharacterSpawn& spawn) {
  const auto it = m_pCharacterPoolDict.find(spawn.type);
  CharacterPool* pool = it == m_pCharacterPoolDict.end() ? nullptr : it->second.get();
  if (!pool) {
    if (m_pMissingCharacterPools.insert(static_cast<std::int32_t>(spawn.type)).second)
      eng::Log::Warning("match: character type ", static_cast<int>(spawn.type), " has no pool");
    return nullptr;
  }
  Character* c = pool->GetInactive(0.f);
  if (!c) return nullptr;
  // Init comes before the health test below, since a body with a life of its own gets it there.
  c->Init(spawn);
  // A body whose set-up gave it no life (a plain body, or one back from its pool) gets the
  // table's stats and full health, so that it does not die in its first frame.
  if (c->IsDie()) ResetBodyStats(*c);
  // The team lists are what the finish checks and the alive counts read. A role joins in its own
  // set-up when its kind has a backpack (a mount does not); a plain body is listed here.
  if (dynamic_cast<Role*>(c)) return c;
  if (HandleList<Character>* team = CharacterListOf(spawn.team)) {
    const eng::Handle<Character> handle(c);
    // A body already listed is not added again: a double entry would count twice in the finish
    // checks.
    if (std::find(team->begin(), team->end(), handle) == team->end()) team->push_back(handle);
  }
  return c;
}

// Clears the old values first, then loads the table's stats, and sets the health last from the
// MaxHealth() that holds by then. A body without current data is left as it is.
void Match::ResetBodyStats(Character& c) {
  if (!c.m_pCurrentData) return;
  *c.m_pCurrentData = CharacterData{};
  c.ResetCurrentData(nullptr, false);
  c.m_pCurrentData->SetHealth(c.MaxHealth());
  c.HealthClamp();
}

void Match::DropGoneCharacters() {
  // The dead and those back in their pool leave their team's list (a role leaves by itself when
  // it dies; plain bodies are dropped here).
  for (HandleList<Character>& team : m_pAllCharacterDict)
    std::erase_if(team, [](const eng::Handle<Character>& h) {
      const Character* c = h.Get();
      // A handle can still resolve to a body that is switched off or dead, so all three cases are
      // tested.
      return !c || !c->m_bActiveGo || c->IsDie();
    });
}

// The position passed in does not decide the place: each path that reaches CreateCharacter has
// overwritten it, and without a place the method returns null. The rotation is used as given.
// Candidates are a flag first, then a team point, and in a KillAll match a living member of team
// A.
Character* Match::Revive(std::int32_t id, ECharacterType type, ETeam team, const eng::Vector3& position,
                         const eng::Quaternion& rotation, const std::vector<StackItem>* slots) {
  CharacterSpawn spawn;
  spawn.id = id;
  spawn.type = type;
  spawn.team = team;
  spawn.revive = true;
  spawn.slots = slots;
  spawn.position = position;
  spawn.rotation = rotation;
  // A random flag of the team, or the map's first flag.
  const Flag* flag = nullptr;
  // Counts the team's flags first, so that one draw gives each of them the same chance.
  std::size_t teamFlags = 0;
  for (const eng::Handle<Flag>& h : m_pAllFlagList)
    if (const Flag* f = h.Get(); f && f->m_eTeam == team) ++teamFlags;
  if (teamFlags > 0) {
    auto pick = static_cast<std::size_t>(eng::GetEngine().random().Range(0, static_cast<int>(teamFlags)));
    // The count-down runs only for the team's own flags, because the tests before it stop the
    // expression early. With three such flags and a draw of 1, the first lowers pick to 0 and the
    // second is taken.
    for (const eng::Handle<Flag>& h : m_pAllFlagList)
      if (const Flag* f = h.Get(); f && f->m_eTeam == team && pick-- == 0) {
        flag = f;
        break;
      }
  } else {
    // Takes the first flag that still exists, whoever owns it.
    for (const eng::Handle<Flag>& h : m_pAllFlagList)
      if ((flag = h.Get())) break;
  }
  bool placed = false;
  if (flag) {
    const eng::Transform* point = flag->GetRandomSpawnPos();
    spawn.position = point ? point->position() : flag->transform().position();
    placed = true;
  } else {
    // A map without flags revives at the team points of no team.
    std::vector<const Unit*> points;
    for (const eng::Handle<Unit>& h : m_pAllTeamPointDict[ETeam::None])
      if (const Unit* p = h.Get()) points.push_back(p);
    if (!points.empty()) {
      const auto pick = static_cast<std::size_t>(eng::GetEngine().random().Range(0, static_cast<int>(points.size())));
      spawn.position = points[pick]->transform().position();
      placed = true;
    }
  }
  const GameManager* gm = GameManager::Instance();
  // Overrides a flag or point found above, whichever team revives. If nobody in team A is alive,
  // the earlier place stands.
  if (gm && gm->m_eMatchConditionFinish == EMatchConditionFinish::KillAll)
    for (const eng::Handle<Character>& h : m_pAllCharacterDict[static_cast<std::size_t>(ETeam::TeamA)])
      if (Character* c = h.Get(); c && !c->IsDie()) {
        spawn.position = c->LocalPosCache();
        placed = true;
        break;
      }
  if (!placed) {
    eng::Log::Warning("match: map '", gm ? gm->m_sSceneName : std::string(),
                      "' has neither flags nor team points; character ", id, " does not revive");
    return nullptr;
  }
  return CreateCharacter(spawn);
}

// Each call shows the panel and sets the winner anew. CheckMatchFinish therefore tests the state
// between its rules, so that a second rule cannot replace the first one's result.
void Match::RoundEnd(ETeam winner) {
  // The settlement panel itself comes with its issue; the id and the winner are what it is given.
  if (UIManager* ui = UIManager::Instance()) ui->ShowSurface(EUIType::MatchSettlePanel, UIArgs{winner});
  m_eMatchState = EMatchState::RoundEnd;
  m_eRoundWinner = winner;
  // All team lists are walked, the one of no team included, so that nobody keeps moving behind the
  // panel.
  for (const HandleList<Character>& team : m_pAllCharacterDict)
    for (const eng::Handle<Character>& h : team)
      if (Character* c = h.Get()) {
        c->m_iAITick = kRoundEndAITick;
        c->StopMove();
      }
}

// Steps the round clock and applies the finish rules. The Flag and Defend rules follow the scene's
// condition and the KillAll rule follows the GameManager's, so more than one can apply in a match.
// In a build level none of them ends the round, but the clock still runs.
void Match::CheckMatchFinish() {
  // Stops at 0, which the rules below read as time up.
  m_fRoundEndTime = std::max(0.f, m_fRoundEndTime - GameManager::m_fDeltaTime);
  const GameManager* gm = GameManager::Instance();
  const bool buildLevel = gm && gm->m_eBuildLevel == EBuildLevel::Build;
  const SceneData* scene = SceneData::Instance();
  const EMatchConditionFinish sceneKind = scene ? scene->m_eMatchConditionFinish : EMatchConditionFinish::None;
  if (sceneKind == EMatchConditionFinish::Flag && !buildLevel &&
      GameManager::m_iTimeframeCount % kFlagCheckFrames == 0) {
    // Neutral flags count for team A.
    int a = 0, b = 0;
    for (const eng::Handle<Flag>& h : m_pAllFlagList)
      if (const Flag* flag = h.Get()) ++(flag->m_eTeam == ETeam::TeamB ? b : a);
    // Before time is up a team must hold every flag. Team B is tested for absence first, so a
    // count of 0 to 0 goes to team A.
    if (m_fRoundEndTime > 0.f) {
      if (b == 0)
        RoundEnd(ETeam::TeamA);
      else if (a == 0)
        RoundEnd(ETeam::TeamB);
    } else {
      // At time up the larger count wins and a tie has no winner. With one flag of team A, two
      // neutral ones and three of team B the count is 3 to 3, a tie.
      RoundEnd(a > b ? ETeam::TeamA : a == b ? ETeam::None : ETeam::TeamB);
    }
  }
  if (m_eMatchState != EMatchState::Start) return;
  if (gm && gm->m_eMatchConditionFinish == EMatchConditionFinish::KillAll && !buildLevel) {
    const std::size_t nA = m_pAllCharacterDict[static_cast<std::size_t>(ETeam::TeamA)].size();
    const std::size_t nB = m_pAllCharacterDict[static_cast<std::size_t>(ETeam::TeamB)].size();
    // Team B is looked at first, so when both teams and both reserves are empty, team A wins.
    if (nB == 0 && m_pTeamBReserveList.empty())
      RoundEnd(ETeam::TeamA);
    else if (nA == 0 && m_pTeamAReserveList.empty())
      RoundEnd(ETeam::TeamB);
    if (m_eMatchState != EMatchState::Start) return;
    // Reinforcement keeps each team above half the maximum while its reserve lasts.
    const std::size_t half = static_cast<std::size_t>(StaticInfo::MaxPlayerCount / 2);
    if (nA < half && !m_pTeamAReserveList.empty()) {
      // The list is only a scratch buffer. It must be empty here, because TakeSpawnList adds to
      // what it finds and the whole list is then spawned.
      m_pReinforceList.clear();
      SpawnTeamAtFlags(true, ETeam::TeamA, m_pReinforceList, m_pTeamAReserveList);
    }
    if (nB < half && !m_pTeamBReserveList.empty()) {
      m_pReinforceList.clear();
      SpawnTeamAtFlags(true, ETeam::TeamB, m_pReinforceList, m_pTeamBReserveList);
    }
  }
  if (sceneKind == EMatchConditionFinish::Defend && !buildLevel) {
    // Losing the last defended unit ends the round without a winner, even in the frame in which
    // time runs out.
    if (m_pAllDefendUnitList.empty())
      RoundEnd(ETeam::None);
    else if (m_fRoundEndTime <= 0.f)
      RoundEnd(m_ePlayerTeam);
  }
}

// Balances a spawn list against its reserve. Without refill it cuts the list down to the maximum;
// with refill it moves reserve members into the list. Both lists are changed in place.
void Match::TakeSpawnList(bool refill, std::vector<ECharacterType>& spawnList,
                          std::vector<ECharacterType>& reserveList) {
  const auto max = static_cast<std::size_t>(std::max(0, StaticInfo::MaxPlayerCount));
  if (!refill) {
    // The last `max` entries stay; the earlier ones join the reserve from back to front.
    if (spawnList.size() <= max) return;
    const std::size_t extra = spawnList.size() - max;
    // With a maximum of 3 and the list 1, 2, 3, 4, 5 the reserve receives 2 and then 1, and the
    // list keeps 3, 4, 5. Refill takes from the back, so 1 returns before 2.
    for (std::size_t i = extra; i-- > 0;) reserveList.push_back(spawnList[i]);
    spawnList.erase(spawnList.begin(), spawnList.begin() + static_cast<std::ptrdiff_t>(extra));
    return;
  }
  const std::size_t half = max / 2;
  if (reserveList.size() > half) {
    // With a maximum of 20 half is 10, and the loop stops at 11 members. Reinforcement starts at 9
    // living or fewer, so the team ends with at most 20.
    while (spawnList.size() <= half && !reserveList.empty()) {
      spawnList.push_back(reserveList.back());
      reserveList.pop_back();
    }
  } else {
    // A reserve of half the maximum or less goes in whole, in its stored order.
    spawnList.insert(spawnList.end(), reserveList.begin(), reserveList.end());
    reserveList.clear();
  }
}

// Gives each member a fresh id. The result of CreateCharacter is not looked at: a type without a
// pool is left out and the rest of the team still spawns.
void Match::SpawnMember(ECharacterType type, ETeam team, const eng::Vector3& position, const eng::Quaternion& rotation) {
  CharacterSpawn spawn;
  spawn.id = GameUtil::NextUniqueId();
  spawn.type = type;
  spawn.team = team;
  spawn.position = position;
  spawn.rotation = rotation;
  CreateCharacter(spawn);
}

void Match::SpawnTeamAtFlags(bool refill, ETeam team, std::vector<ECharacterType>& spawnList,
                             std::vector<ECharacterType>& reserveList) {
  TakeSpawnList(refill, spawnList, reserveList);
  std::vector<Flag*> flags;
  for (const eng::Handle<Flag>& h : m_pAllFlagList)
    if (Flag* f = h.Get(); f && f->m_eTeam == team) flags.push_back(f);
  // A team without a flag of its own uses the points registered for no team, not those of its
  // point key.
  if (flags.empty()) {
    SpawnAtTeamPoints(team, ETeam::None, spawnList);
    return;
  }
  // Taken by reference from the match, so the rotation goes on from one wave to the next and does
  // not start at the first flag each time.
  std::int32_t& index = team == ETeam::TeamA ? m_iTeamASpawnIndex : m_iTeamBSpawnIndex;
  for (const ECharacterType type : spawnList) {
    const Flag* flag = flags[static_cast<std::size_t>(GameUtil::NextIndexWrapRef(index, static_cast<std::int32_t>(flags.size())))];
    const eng::Transform* point = flag->GetRandomSpawnPos();
    // The flag gives the rotation in either case; the spawn point gives only the position.
    SpawnMember(type, team, point ? point->position() : flag->transform().position(), flag->transform().rotation());
  }
}

void Match::SpawnTeamAtTeamPoints(bool refill, ETeam team, std::vector<ECharacterType>& spawnList,
                                  std::vector<ECharacterType>& reserveList) {
  TakeSpawnList(refill, spawnList, reserveList);
  // The key says which group of points a team uses, so a team can start at points registered under
  // another team's value.
  SpawnAtTeamPoints(team, team == ETeam::TeamA ? m_eTeamAPointKey : m_eTeamBPointKey, spawnList);
}

bool Match::SpawnAtTeamPoints(ETeam team, ETeam pointKey, const std::vector<ECharacterType>& spawnList) {
  std::vector<Unit*> points;
  for (const eng::Handle<Unit>& h : m_pAllTeamPointDict[pointKey])
    if (Unit* p = h.Get()) points.push_back(p);
  if (points.empty()) {
    // An empty list has nobody to place, so it brings no warning, though the result is still
    // false.
    if (!spawnList.empty()) {
      const GameManager* gm = GameManager::Instance();
      eng::Log::Warning("match: map '", gm ? gm->m_sSceneName : std::string(), "' has neither flags nor team points for team ",
                        static_cast<int>(team), "; it is not spawned");
    }
    return false;
  }
  std::int32_t& index = team == ETeam::TeamA ? m_iTeamASpawnIndex : m_iTeamBSpawnIndex;
  for (const ECharacterType type : spawnList) {
    Unit* point = points[static_cast<std::size_t>(GameUtil::NextIndexWrapRef(index, static_cast<std::int32_t>(points.size())))];
    eng::Vector3 position;
    eng::Quaternion rotation;
    // Fills in both position and rotation, which are declared without a value of their own just
    // above.
    TeamPointPlace(*point, position, rotation);
    SpawnMember(type, team, position, rotation);
  }
  return true;
}

eng::Routine Match::DelayRoundEnd(ETeam winner, float seconds) {
  // The winner is fixed when the routine is started and is not worked out again after the wait.
  co_await eng::WaitSeconds{seconds};
  RoundEnd(winner);
}

// Adapts the value returned by IMatch to an output parameter.
void Match::AddAITickOffset(std::int32_t period, std::int32_t& offset) { offset = IMatch::AddAITickOffset(period); }

// ---- The save's view ---------------------------------------------------------------------------------

void Match::TeamCharacters(ETeam team, std::vector<eng::Handle<Unit>>& out) {
  // Emptied first, so a team without a list gives an empty result and not the caller's old
  // entries.
  out.clear();
  if (const HandleList<Character>* list = CharacterListOf(team))
    for (const eng::Handle<Character>& h : *list) out.emplace_back(h.Get());
}

void Match::UsableCharacters(ETeam team, std::vector<eng::Handle<Unit>>& out) {
  out.clear();
  // The list is refreshed on the call itself, so the result reflects the present state.
  for (const eng::Handle<Character>& h : RefreshUsableCharacterList(team, true, false)) out.emplace_back(h.Get());
}

void Match::Builds(std::vector<eng::Handle<Unit>>& out) {
  out.clear();
  // Gone buildings are not filtered out here, so whoever reads the list must test each handle.
  for (const eng::Handle<RegistryBuild>& h : m_pAllBuildList) out.emplace_back(h.Get());
}

}  // namespace hw
