#pragma once
// The per-scene match controller: the world registry plus what the running map owns. It holds
// the map's pools (one per kind of pooled unit, by template path, from the pool table; one pool
// per character and item asset type), the scene's registries of points and mode objects, the
// action clocks' scheduler, and the state and settings of the match. It wakes before every other
// object of its scene, becomes the instance the whole game reaches, and clears all it collected
// when its scene ends. A second controller in the same scene destroys its own object at once.
//
// It serves three interfaces of lower layers: the running match the characters see (IMatch),
// the save's view of the match (SaveMatch) and, through the wiring, the sound manager's audio
// pool and the quality settings' characters.

#include <array>
#include <functional>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/routine.h"
#include "foundation/action/action_clock.h"
#include "foundation/persist/save_sources.h"
#include "match/match_base.h"
#include "match/match_pools.h"
#include "match/match_world_query.h"
#include "match/ui_click_quest_listener.h"

namespace hw {

class BehaviorManager;
class Role;

class Match : public MatchBase, public SaveMatch {
 public:
  Match();
  ~Match() override;

  // The live controller; none outside a map scene.
  static Match* Instance() { return s_instance.Get(); }

  // ---- Life cycle (the engine calls these) ----
  void OnCreate() override;
  // Steps the entity world (the ground rays) before the characters' steps read it; while the
  // round runs (state Start) it then fires the due action clocks, runs the finish check and
  // takes the frame rate from the engine's smoothed frame time.
  void OnUpdate() override;
  void OnDestroy() override;
  // Empties everything the match collected in its scene: the registry, the character pools, the
  // free stacks of the pools the table marks, the flags, the resource cache.
  void SceneDataCollect();

  // ---- Pools ----
  MatchPool& Pool(MatchPoolId id) { return *m_pPools[static_cast<std::size_t>(id)]; }
  // The table's pool as the class it pools; none when it pools another class.
  template <class T>
  UnitPool<T>* PoolAs(MatchPoolId id) {
    auto* typed = dynamic_cast<TypedMatchPool<T>*>(&Pool(id));
    return typed ? &typed->pool : nullptr;
  }
  MonoPool<PoolMonoBase>& LabelPool(MatchLabelPoolId id) { return *m_pLabelPools[static_cast<std::size_t>(id)]; }
  UnitPool<AudioSourcePoolUnit>* AudioSourcePool() { return PoolAs<AudioSourcePoolUnit>(MatchPoolId::AudioSourcePoolUnit); }
  // Items are pooled units until their class lands.
  using ItemPool = UnitPool<PoolUnitBase>;
  // The pool an item type takes from (shared by its asset type); none, logged once per type.
  ItemPool* ItemPoolOf(EItemType type);

  std::vector<std::unique_ptr<MatchPool>> m_pPools;  // in the table's order
  std::vector<std::unique_ptr<MonoPool<PoolMonoBase>>> m_pLabelPools;
  // A type and its asset type share one pool.
  std::map<ECharacterType, std::shared_ptr<CharacterPool>> m_pCharacterPoolDict;
  std::map<EItemType, std::shared_ptr<ItemPool>> m_pItemTypePoolDict;

  // ---- Mesh tables (the scene's objects fill them) ----
  std::map<EItemType, std::shared_ptr<eng::Mesh>> m_pItemTypeMeshDict;
  std::map<EPropType, std::shared_ptr<eng::Mesh>> m_pPropTypeMeshDict;
  std::map<std::string, std::shared_ptr<eng::Mesh>, std::less<>> m_pSimpleVehicleMeshDict;

  // ---- Registries of the scene (scene objects add themselves; points are units until their
  // kinds land) ----
  TeamDict<Unit> m_pAllTeamPointDict;
  HandleList<Unit> m_pAllDefendUnitList, m_pAllDestroyUnitList;
  HandleList<Unit> m_pAllNextLevelPortalList, m_pAllTransmitTriggerList, m_pAllDoorTagList, m_pAllChairList,
      m_pAllNoiseList;
  HandleList<Unit> m_pAllVehiclePointList, m_pAllCoverPointList, m_pAllWildPointList, m_pAllAdvantagePointList,
      m_pAllPhysicsPointList, m_pAllSavePointList, m_pAllFirstPointList;
  std::vector<HandleList<Unit>> m_pAllPathPointList;
  std::map<ECharacterType, eng::Handle<Unit>> m_pAllMovePointDict;
  HandleList<Unit> m_pNotUsedMovePointList;
  HandleSet<Unit> m_pAllDamageUnitHashSet;
  HandleSet<eng::Component> m_pAllUnitGeneratorHashSet;
  std::set<ECharacterType> m_pAllHouseOwnerHashSet;
  std::vector<std::pair<eng::Handle<Unit>, float>> m_pPropRefreshIntervalDict;  // prop -> played time back
  std::map<ETeam, std::map<std::int32_t, HandleList<Character>>> m_pCommandTakerDict;
  std::map<ETeam, std::vector<std::int32_t>> m_pCommandTakerIdDict;
  HandleList<eng::Component> m_pButtonSpriteList;
  // The action clocks' running and retiring sets; the instance's is the current one.
  std::unique_ptr<ActionClockScheduler> m_pActionClocks;
  // The armed drop things of the scene; made when the instance wakes, gone when it ends.
  static inline std::unique_ptr<HandleSet<Unit>> m_pAllDropThingList;
  // The scene objects bound to a quest type (the quest objects fill it) and the button-press
  // records of the quests that ask for presses; both empty with each match.
  std::map<EQuestType, HandleList<eng::GameObject>> m_pQuestGameObjectDict;
  std::map<EQuestType, UIClickQuestListener> m_pUIClickQuestListenerDict;
  // The completion points placed for each quest type, for quest definitions to read.
  std::map<EQuestType, HandleList<Unit>> m_pQuestCompletePointDict;

  // ---- State and settings ----
  float m_fRoundEndTime = 32000.f;  // seconds left in the round
  float m_fRoundStartTime = 0.f;
  std::int32_t m_iCharacterIdIndex = 0;
  float m_fHyperTime = 0.f;
  eng::Handle<BehaviorManager> m_pBehaviorManager;  // the manager beside it (match/behavior_manager.h)
  std::vector<ECharacterType> m_pTeamAReserveList, m_pTeamBReserveList, m_pReinforceList;
  std::int32_t m_iTeamASpawnIndex = -1, m_iTeamBSpawnIndex = -1;
  ETeam m_eTeamAPointKey = ETeam::None, m_eTeamBPointKey = ETeam::None;
  eng::Handle<eng::Component> m_pAudioListenerCache;
  bool m_bBuildRecordLoaded = false;
  // The round length of the scene record the round started from (the round time left counts
  // down from it).
  float m_fRoundLength = 32000.f;

  // ---- Services ----
  // The tick slot of a role's AI interval (IMatch::AddAITickOffset, which roles call).
  static void AddAITickOffset(std::int32_t period, std::int32_t& offset);

  // ---- The match the characters see ----
  CharacterPool* CharacterPoolOf(ECharacterType assetType) override;
  UnitPool<PoolUnitBase>* PoolOf(std::string_view path) override;
  float RoundTimeLeft() const override { return m_fRoundEndTime; }
  // The pool of a path outside the match's own table, made on first use and shared with the item
  // types whose asset lives at that path.
  std::shared_ptr<UnitPool<PoolUnitBase>> SharedPoolOf(std::string_view path);
  // Takes a character from its type's pool without activating it and initialises it; none,
  // logged once per type, for a type without a pool.
  // It joins its team's list (once), and a body its set-up left without health gets the table's
  // stats and full health.
  Character* CreateCharacter(const CharacterSpawn& spawn) override;
  // The stat reset from the character table and full health.
  static void ResetBodyStats(Character& character);
  // Drops from the team lists the characters that died or went back to their pool.
  void DropGoneCharacters();
  // At a random flag of the team (the map's first flag when the team has none; at the team
  // points of no team on a map without flags); in a kill-all match at the first living team-A
  // character. With no place at all nobody revives (logged).
  Character* Revive(std::int32_t id, ECharacterType type, ETeam team, const eng::Vector3& position,
                    const eng::Quaternion& rotation, const std::vector<StackItem>* slots) override;
  // ---- The player's role and the match's services (match/match_services.cpp) ----
  // Makes the role the player: the HUD's bindings of the previous role go before the role's are
  // made, so one press never drives two roles; then the camera follows the role (its mount's
  // model when it rides an animal).
  void SetSelectedRole(Character& role) override;
  // Removes every binding of the HUD.
  void RemoveSelectedRole() override;
  // The follow target's local position for the player's focus offset, lowered while crouching.
  void FollowTransOffset() override;
  static eng::Vector3 FollowOffsetOf(const Character& player);
  // What the advert manager's revive reward asks for; it grants nothing.
  void ReviveAll() {}
  // Gives the rounds in the magazines of the role's guns back to its backpack: each magazine
  // loses what the backpack took, so rounds that found no slot stay loaded.
  static void MagAmmoRecover(Role* role);
  void PlayerTeamMagAmmoRecover();
  // Marks the character as made for the pool at once, and kills it after the delay.
  eng::Routine KillCharacterDelay(eng::Handle<Character> character, float delay);
  // Silences the scene's audio listener for the game-time seconds (none: nothing to do).
  eng::Routine Mute(float seconds);
  // Opens the roguelike choice panel after the game-time seconds.
  eng::Routine DelayRoguelikeChoosePanel(float seconds);
  // The player's own glamour, fortune and intellect (0 without a player).
  std::int32_t MaxGlamourInTeam() const;
  std::int32_t MaxFortuneInTeam() const;
  std::int32_t MaxIntellectInTeam() const;
  // The camera manager's side of the selection; unbound until a camera manager exists.
  struct CameraHooks {
    // Parents the follow target to the transform and points the normal, aim and vehicle rigs at it.
    std::function<void(eng::Transform& target)> follow;
    // The third-person follow component's camera distance, when there is one.
    std::function<void(float distance)> cameraDistance;
    std::function<void(const eng::Vector3& localPosition)> followLocalPosition;
    // Turns the view to a yaw in degrees (the player placed at a flag faces the flag's way).
    std::function<void(float yaw)> setCameraX;
  };
  static inline CameraHooks s_camera;
  // Opens the settlement panel with the winner (None: nobody won), leaves Start and freezes
  // every character of the team lists (AI tick interval kRoundEndAITick, StopMove).
  void RoundEnd(ETeam winner) override;
  // Through the behaviour manager; without one nothing ticks (logged once).
  void TickBehaviorTree(eng::BehaviorTree& tree) override;
  HandleSet<eng::Component>* UnitGeneratorSet() override { return &m_pAllUnitGeneratorHashSet; }
  static constexpr std::int32_t kRoundEndAITick = 99999;
  // The last round end's winner, as the settlement panel was given it.
  ETeam m_eRoundWinner = ETeam::None;
  // ---- The round ----
  // Counts the round timer down and ends the round by the match kind's rule: flags (every
  // kFlagCheckFrames-th frame), kill-all, defend. Returns as soon as the round has ended, so a
  // frame ends a round at most once.
  void CheckMatchFinish();
  static constexpr std::int32_t kFlagCheckFrames = 360;
  // ---- The props (match/match_props.cpp) ----
  // The props reach the registry's prop lists, the mesh and refresh tables and the pools.
  void BindPropWorld();
  void UnbindPropWorld();
  // At most one finished prop whose return time has passed comes back.
  void ReviveDueProp();
  // Every third frame: a pushable prop near the player becomes a physics object, and the
  // settled physics props go back into the static batches once the player has left them.
  void UpdatePushableProps();
  // The quarry objects are batched once when the match starts.
  void CombineQuarryBatches();
  // ---- Team spawns ----
  // Creates the characters of `spawnList` at the team's flags, one flag after another (at the
  // team points of no team when the team has no flag; nobody, logged with the map and the team,
  // with neither). A first spawn (refill false) keeps the last MaxPlayerCount entries and moves
  // the earlier ones to the reserve, back to front; a refill takes entries from the reserve's end
  // until the list holds more than half the maximum, or the whole reserve when it holds no more.
  void SpawnTeamAtFlags(bool refill, ETeam team, std::vector<ECharacterType>& spawnList,
                        std::vector<ECharacterType>& reserveList);
  // The same at the team points of the team's key (no team: nothing sets the keys).
  void SpawnTeamAtTeamPoints(bool refill, ETeam team, std::vector<ECharacterType>& spawnList,
                             std::vector<ECharacterType>& reserveList);
  // Ends the round after `seconds` of game time.
  eng::Routine DelayRoundEnd(ETeam winner, float seconds);

  // ---- The start (match/match_start.cpp) ----
  // The first frame of the map scene: the save clocks and the settlement table restarted, the
  // camera constants of the map, StartDelay, the flow texts' free objects destroyed, the shared
  // building rotation back to 0.
  void OnStart() override;
  // MatchReady, the state Start, then the pooled objects made in advance and the path-finding
  // budget, both by the head count.
  void StartDelay();
  // Chooses the rosters and spawns both teams (the player among them) by the match kind; loads
  // the map's buildings in a build level. The lobby's one-shot counts and types are consumed.
  void MatchReady();
  // Recreates the buildings saved for the current map; entries whose type has no record or pool,
  // or whose place is not finite, are skipped with a log line.
  void LoadBuild();
  // The deployed buildings that batch, their meshes shared by item type, static-batched by shared
  // material (match/match_build.cpp).
  void BuildStaticBatch();
  // Points the buildings' hooks at this match, and back at nothing (a runner's trace stays).
  void BindBuildWorld();
  void UnbindBuildWorld();
  // The nine pools made in advance for a head count, in the order of kPreCreatePools.
  struct PreCreate {
    MatchPoolId pool;
    std::int32_t count;
    float lifetime;
  };
  static std::array<PreCreate, 9> PreCreateCounts(std::int32_t heads);
  // Path-finding iterations per frame for a head count: 100 below 100 heads, up to 1000 at 600.
  static std::int32_t PathIterationsFor(std::int32_t heads);
  // The types a random draw of a team's level-select type (End) comes from.
  static const std::vector<ECharacterType>& DefaultTypeSet(ETeam team);
  // The roster variant of a map: the first while the played count is low (lower still on the two
  // maps the tutorial leads through), else a random one.
  static bool TakesFirstRoster(std::string_view scene, std::int32_t playedCount);
  // Maps whose sides are never swapped.
  static bool KeepsSides(std::string_view scene, std::int32_t playedCount);
  // The rosters MatchReady chose, team A first.
  std::vector<ECharacterType> m_pRosterA, m_pRosterB;

  // ---- The save's view ----
  bool HasPlayer() const override { return m_pPlayer.Get() != nullptr; }
  ETeam PlayerTeam() const override { return m_ePlayerTeam; }
  void TeamCharacters(ETeam team, std::vector<eng::Handle<Unit>>& out) override;
  void UsableCharacters(ETeam team, std::vector<eng::Handle<Unit>>& out) override;
  void Builds(std::vector<eng::Handle<Unit>>& out) override;
  bool BuildRecordLoaded() const override { return m_bBuildRecordLoaded; }
  const std::vector<StackItem>* SelectedCharacterBackPack() override { return nullptr; }
  // The quest manager's player quests (none without a quest manager).
  void PlayerQuests(std::vector<SaveQuestCounts>& out) override;

  // ---- The scene's points and interactables as the markers reach them ----
  HandleList<Unit>* ScenePointList(ScenePointKind kind) override;
  HandleList<Unit>* TeamPointList(ETeam team) override { return TeamListOf(m_pAllTeamPointDict, team); }
  HandleList<Interact>* InteractList() override { return &m_pAllInteractList; }

 protected:
  // The entity world with the ground rays' three groups, published as m_pEntityManager.
  void MakeGroundGroups();
  void ForgetGroundGroups();

 private:
  static void TakeSpawnList(bool refill, std::vector<ECharacterType>& spawnList,
                            std::vector<ECharacterType>& reserveList);
  void SpawnMember(ECharacterType type, ETeam team, const eng::Vector3& position, const eng::Quaternion& rotation);
  bool SpawnAtTeamPoints(ETeam team, ETeam pointKey, const std::vector<ECharacterType>& spawnList);
  void MakeCharacterPools();
  // MatchReady's parts: the rosters, the two kinds of spawn, and one type of a team's list.
  void ChooseRosters(const std::string& scene, std::int32_t playedCount);
  void SpawnKillAll(bool buildLevel);
  void SpawnRosters(bool buildLevel, const std::string& scene);
  void SpawnRosterAtFlags(bool buildLevel, ETeam flagTeam, std::int32_t count, const std::vector<ECharacterType>& roster,
                          ECharacterType chosen);
  static ECharacterType DrawType(ECharacterType chosen, const std::vector<ECharacterType>& roster, ETeam team);
  void PreCreatePooled(std::int32_t heads);
  void MakeItemPools();
  bool IsInstance() const { return s_instance.Get() == this; }

  std::unique_ptr<EntityManager> m_pEntities;
  MatchWorldQuery m_pWorldQuery{*this};  // the AI's world queries while this match runs
  std::map<std::string, std::shared_ptr<UnitPool<PoolUnitBase>>, std::less<>> m_pExtraPools;  // PoolOf
  std::set<std::int32_t> m_pMissingCharacterPools, m_pMissingItemPools;  // logged once each
  bool m_bMissingBehaviorManagerLogged = false;
  static inline eng::Handle<Match> s_instance;
};

}  // namespace hw
