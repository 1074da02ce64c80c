// The match controller: its pool table and pools by type, the wake-up, a second controller,
// the teardown, characters made through it and the services it binds.
#include "match/match.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include "characters/character.h"
#include "data/asset_path_tool.h"
#include "data/character_initial.h"
#include "data/item_initial.h"
#include "data/scene_data.h"
#include "data/static_info.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "foundation/game_manager.h"
#include "foundation/persist/persist_manager.h"
#include "foundation/sound/sound_manager.h"
#include "match/dialogue_manager.h"
#include "match/flag.h"
#include "foundation/match_kinds.h"
#include "foundation/unit.h"
#include "platform/sandbox_fixture.h"

namespace {

using hw::Character;
using hw::ECharacterType;
using hw::ETeam;
using hw::Match;
using hw::MatchPoolId;

class MatchTest : public sandbox_testing::SandboxFixture {
 protected:
  hw::SandboxMatch& match() { return sandbox->match(); }
};

TEST_F(MatchTest, ThePoolTableMakesEightyNinePoolsAndThreeLabelPoolsAtTheirPaths) {
  ASSERT_EQ(hw::kMatchPools.size(), 89u);
  ASSERT_EQ(match().m_pPools.size(), 89u);
  ASSERT_EQ(match().m_pLabelPools.size(), 3u);
  struct Case {
    MatchPoolId id;
    const char* field;
    std::string path;
    bool cleared;
  };
  const Case cases[] = {
      {MatchPoolId::Noise, "m_pNoisePool", "Common/Noise", false},
      {MatchPoolId::ImpactConcrete, "m_pImpactConcretePool", "Impact/Concrete", true},
      {MatchPoolId::AudioSourcePoolUnit, "m_pAudioSourcePoolUnitPool", "Audio/AudioSourcePoolUnit", false},
      {MatchPoolId::Rocket, "m_pRocketPool", "Projectile/Rocket", true},
      {MatchPoolId::EnergyBullet, "m_pEnergyBulletPool", "Harlowin/Projectile/EnergyBullet", true},
      {MatchPoolId::Beam, "m_pBeamPool", "Projectile/Beam", true},
      {MatchPoolId::Silence, "m_pSilencePool", hw::AssetPathTool::GetProjectilePath("Silence"), true},
      {MatchPoolId::Smoke, "m_pSmokePool", hw::AssetPathTool::GetProjectilePath("Smoke"), false},
      {MatchPoolId::DecelerationAreaBuff, "m_pDecelerationAreaBuffPool",
       hw::AssetPathTool::GetProjectilePath("DecelerationAreaBuff"), false},
  };
  for (const Case& c : cases) {
    // The id is used directly as an index, so the enum and the table must stay in the same order.
    // The field name and path below catch an entry that has slipped.
    const hw::MatchPoolEntry& entry = hw::kMatchPools[static_cast<std::size_t>(c.id)];
    EXPECT_EQ(hw::PoolFieldName(entry), c.field);
    EXPECT_EQ(match().Pool(c.id).path(), c.path) << c.field;
    EXPECT_EQ(entry.clearedAtSceneEnd, c.cleared) << c.field;
  }
  std::size_t cleared = 0;
  for (const hw::MatchPoolEntry& entry : hw::kMatchPools) cleared += entry.clearedAtSceneEnd;
  // The flags are added up as 0 or 1: 62 of the 89 pools are cleared when a scene ends and the
  // other 27 are kept.
  EXPECT_EQ(cleared, 62u);
  EXPECT_EQ(match().LabelPool(hw::MatchLabelPoolId::InfoUIBuild).path(), "UI/InfoUIBuild");
  EXPECT_NE(match().PoolAs<hw::ParticlePoolUnit>(MatchPoolId::FlashBack), nullptr) << "built kinds pool their class";
  EXPECT_NE(match().AudioSourcePool(), nullptr);
  // Looking a pool up by its path must give the very pool that its id gives, not a second one for
  // the same asset.
  EXPECT_EQ(match().PoolOf(match().Pool(MatchPoolId::Explosion).path()),
            match().PoolAs<hw::PoolUnitBase>(MatchPoolId::Explosion));
  // The typed access must work for the class each pool holds; null would mean that the pool was
  // made for another class.
  EXPECT_NE(match().PoolAs<hw::Bullet>(MatchPoolId::EnergyBullet), nullptr);
  EXPECT_NE(match().PoolAs<hw::Projectile>(MatchPoolId::Arrow), nullptr);
  EXPECT_NE(match().PoolAs<hw::ImpactEffect>(MatchPoolId::ImpactConcrete), nullptr);
}

TEST_F(MatchTest, TypesSharingAnAssetShareOnePool) {
  // The two types have different names but share an asset, so both keys must lead to one pool
  // object and not to two with the same path.
  EXPECT_EQ(match().m_pCharacterPoolDict.at(ECharacterType::SwordmanB).get(),
            match().m_pCharacterPoolDict.at(ECharacterType::KnightTeamA).get());
  EXPECT_EQ(match().CharacterPoolOf(ECharacterType::KnightTeamA)->path(), "Character/KnightTeamA");
  EXPECT_EQ(match().CharacterPoolOf(ECharacterType::Soldier)->path(), "Harlowin/Character/Soldier");
  // Items: every type takes the pool of its asset type, at that type's path.
  std::map<hw::EItemType, std::set<hw::EItemType>> byAsset;
  // Groups the item types by the asset they use. Records whose asset has no path are left out,
  // since there is nothing to pool for them.
  for (const auto& [type, record] : hw::StaticInfo::Instance().m_pItemInitialData)
    if (record && hw::AssetPathTool::GetItemTypePath(record->m_eAssetItemType))
      byAsset[record->m_eAssetItemType].insert(type);
  std::size_t shared = 0;
  for (const auto& [asset, types] : byAsset) {
    for (hw::EItemType type : types) {
      Match::ItemPool* pool = match().ItemPoolOf(type);
      ASSERT_NE(pool, nullptr);
      // The asset type is itself looked up as an item type, and it must answer with the same pool
      // as each member of its group.
      EXPECT_EQ(pool, match().ItemPoolOf(asset));
      EXPECT_EQ(pool->path(), *hw::AssetPathTool::GetItemTypePath(asset));
    }
    shared += types.size() > 1;
  }
  // At least one group must have two or more types, otherwise the loop above would have shown
  // nothing about sharing.
  EXPECT_GT(shared, 0u) << "the table has graded families sharing a template";
  EXPECT_EQ(match().ItemPoolOf(hw::EItemType::None), nullptr);
}

TEST_F(MatchTest, ATypeWithoutAPoolGivesNoCharacter) {
  hw::CharacterSpawn spawn;
  spawn.type = ECharacterType::None;
  EXPECT_EQ(match().CreateCharacter(spawn), nullptr);
}

TEST_F(MatchTest, ACreatedCharacterLivesAndJoinsItsTeamOnceAndLeavesItWhenItDies) {
  hw::CharacterSpawn spawn;
  spawn.id = 300;
  spawn.type = ECharacterType::KnightTeamB;
  spawn.team = ETeam::TeamB;
  // The qualified call runs Match's own creation and not a version that the sandbox's match class
  // may put in its place.
  Character* c = match().Match::CreateCharacter(spawn);
  ASSERT_NE(c, nullptr);
  EXPECT_FALSE(c->IsDie()) << "a plain body gets its health";
  EXPECT_EQ(c->m_pCurrentData->Health(), c->MaxHealth());
  // This is a reference to the match's live list, so the checks after the second creation and
  // after the death see its current content.
  auto& team = match().m_pAllCharacterDict[static_cast<std::size_t>(ETeam::TeamB)];
  // Each joins once, in the order made.
  spawn.id = 301;
  Character* d = match().Match::CreateCharacter(spawn);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(team, (std::vector<eng::Handle<Character>>{c, d}));
  // Taking the health away does not edit the list in this test; the list is read after the next
  // frame, when the dead one has left and the other remains.
  c->m_pCurrentData->SetHealth(0.f);
  sandbox->Step();
  EXPECT_EQ(team, (std::vector<eng::Handle<Character>>{d}));
}

TEST_F(MatchTest, AITickSlotsTakeTurnsAndStrangeIntervalsTouchNoEntry) {
  std::vector<std::int32_t> slots;
  for (int i = 0; i < 5; ++i) {
    std::int32_t offset = -1;
    // The interval 4 has slots 0 to 3, handed out in turn, so the fifth caller gets 0 again.
    Match::AddAITickOffset(4, offset);
    slots.push_back(offset);
  }
  EXPECT_EQ(slots, (std::vector<std::int32_t>{0, 1, 2, 3, 0}));
  auto& table = hw::GameManager::m_pAITickOffsetCounterDict;
  // These intervals are not keys of the table. They get slot 0, and looking them up must not
  // insert a key, so the table still has its 70 entries afterwards.
  for (std::int32_t period : {-1, -2, 70}) {
    std::int32_t offset = -1;
    Match::AddAITickOffset(period, offset);
    EXPECT_EQ(offset, 0) << period;
    EXPECT_FALSE(table.contains(period)) << period;
  }
  EXPECT_EQ(table.size(), 70u);
}

TEST_F(MatchTest, TheInstanceServesTheSaveTheSoundsAndTheClocks) {
  EXPECT_EQ(Match::Instance(), &match());
  // The cast turns the match into the base class that the save uses, since with several bases the
  // two addresses can differ.
  EXPECT_EQ(hw::PersistManager::RunningMatch(), static_cast<hw::SaveMatch*>(&match()));
  EXPECT_EQ(hw::ActionClockScheduler::Current(), match().m_pActionClocks.get());
  // The hook is called on the next line, and calling an empty std::function throws, hence the
  // fatal check.
  ASSERT_TRUE(hw::SoundManager::s_matchAudioSourcePool);
  EXPECT_EQ(hw::SoundManager::s_matchAudioSourcePool(), match().AudioSourcePool());
  ASSERT_NE(Match::m_pAllDropThingList, nullptr);
  // The last argument makes this character the player, which HasPlayer reports at the end.
  Character* a = sandbox->Spawn(ECharacterType::KnightTeamA, ETeam::TeamA, {0.f, 0.f, 3.f}, true);
  ASSERT_NE(a, nullptr);
  std::vector<eng::Handle<hw::Unit>> units;
  match().TeamCharacters(ETeam::TeamA, units);
  EXPECT_EQ(units, (std::vector<eng::Handle<hw::Unit>>{a}));
  EXPECT_TRUE(match().HasPlayer());
}

TEST_F(MatchTest, ASecondControllerResetsTheCountersThenGoesLeavingTheLiveOneIntact) {
  Character* a = sandbox->Spawn(ECharacterType::KnightTeamA, ETeam::TeamA, {0.f, 0.f, 3.f});
  ASSERT_NE(a, nullptr);
  // Both counters get values other than zero, so the zeros read after the second controller wakes
  // prove a reset.
  hw::GameManager::m_iFlagOffsetCounter = 5;
  hw::GameManager::m_pAITickOffsetCounterDict[3] = 7;
  eng::GameObject* second = sandbox->engine().CreateObject("Match2");
  // A handle becomes empty when its object is destroyed, which a plain pointer could not show.
  const eng::Handle<eng::GameObject> secondHandle(second);
  second->AddComponent<Match>();
  // Read before any frame is stepped: the reset belongs to the wake-up inside AddComponent, even
  // for a controller that is about to go.
  EXPECT_EQ(hw::GameManager::m_iFlagOffsetCounter, 0);
  EXPECT_EQ(hw::GameManager::m_pAITickOffsetCounterDict[3], 0);
  sandbox->Step();
  EXPECT_FALSE(secondHandle) << "its object went during its wake-up";
  // From here on the checks make sure that the second controller, while leaving, cleared none of
  // the statics, lists and pools that belong to the live one.
  EXPECT_EQ(Match::Instance(), &match());
  EXPECT_EQ(hw::IMatch::Instance(), &match());
  EXPECT_EQ(hw::PersistManager::RunningMatch(), static_cast<hw::SaveMatch*>(&match()));
  EXPECT_EQ(hw::ActionClockScheduler::Current(), match().m_pActionClocks.get());
  EXPECT_NE(Match::m_pAllDropThingList, nullptr);
  EXPECT_EQ(match().TeamKeyCount(), 15u);
  EXPECT_EQ(match().m_pAllCharacterDict[1].size(), 1u);
  EXPECT_NE(match().CharacterPoolOf(ECharacterType::KnightTeamA), nullptr);
}

TEST_F(MatchTest, SceneDataCollectEmptiesTheMarkedFreeStacksOnly) {
  for (MatchPoolId id : {MatchPoolId::Explosion, MatchPoolId::Noise}) {
    hw::UnitPool<hw::PoolUnitBase>* pool = match().PoolAs<hw::PoolUnitBase>(id);
    ASSERT_NE(pool, nullptr);
    // The maker supplies a bare pooled object, so the test does not depend on the assets behind
    // these two pools.
    pool->SetMaker([] {
      eng::GameObject* o = eng::GetEngine().CreateObject("Pooled");
      o->AddComponent<hw::PoolUnitBase>();
      return o;
    });
    hw::PoolUnitBase* unit = pool->Get(10.f);
    ASSERT_NE(unit, nullptr);
    // Taking one unit and giving it back leaves exactly one free in each pool, the state that the
    // collect is tested on.
    unit->Collect();
    EXPECT_EQ(pool->freeCount(), 1u);
  }
  match().SceneDataCollect();
  // Both pools held one free unit. The one marked for the scene's end is emptied and Noise, which
  // is not marked, keeps its unit.
  EXPECT_EQ(match().Pool(MatchPoolId::Explosion).freeCount(), 0u);
  EXPECT_EQ(match().Pool(MatchPoolId::Noise).freeCount(), 1u);
  EXPECT_TRUE(match().m_pCharacterPoolDict.empty());
  EXPECT_EQ(match().TeamKeyCount(), 3u) << "the mounted weapons' table keeps its keys";
}

// A map scene of its own: the game manager, the dialogue manager, the match, a flag per team with
// two spawn points. `chosen` runs on the game manager before the match wakes, as the lobby's
// choices would.
class MapSceneTest : public sandbox_testing::SandboxFixture {
 protected:
  // Registers the map and loads it at once. The builder keeps its own copy of `chosen`, which may
  // be empty and is therefore checked before the call.
  void LoadMap(std::function<void(hw::GameManager&)> chosen = {}) {
    eng::Engine& e = sandbox->engine();
    e.scenes().AddToBuild("TestMap", [chosen](eng::Scene&) {
      eng::Engine& engine = eng::GetEngine();
      hw::GameManager* gm = engine.CreateObject("Managers")->AddComponent<hw::GameManager>();
      // Rosters of nobody: the tests place the characters they need.
      gm->m_iLevelSelectTeamACount = gm->m_iLevelSelectTeamBCount = 0;
      if (chosen) chosen(*gm);
      hw::DialogueManager* dialogue = engine.CreateObject("Dialogue")->AddComponent<hw::DialogueManager>();
      // Both values are the opposite of what the match sets when it wakes, so a missing reset
      // would be visible.
      dialogue->m_bNarratIsFinish = false;
      dialogue->m_bKeepQuestMark = true;
      // The match is made before the flags, because its wake-up sets the flag counter to 0 and the
      // flags then take their slots from it.
      engine.CreateObject("Match")->AddComponent<Match>();
      // Each team's flag stands at its own z, -20 or 20, with points 2 to either side, so z tells
      // whose flag a character was placed at.
      for (auto [team, z] : {std::pair{ETeam::TeamA, -20.f}, std::pair{ETeam::TeamB, 20.f}}) {
        eng::GameObject* flag = engine.CreateObject("Flag");
        flag->transform().SetPosition({0.f, 0.f, z});
        eng::GameObject* root = engine.CreateObject("SpawnRoot");
        root->transform().SetParent(&flag->transform(), false);
        for (float x : {-2.f, 2.f}) {
          eng::GameObject* point = engine.CreateObject("Point");
          point->transform().SetParent(&root->transform(), false);
          point->transform().SetLocalPosition({x, 0.f, 0.f});
        }
        flag->AddComponent<hw::Flag>()->m_eTeam = team;
      }
    });
    e.scenes().LoadScene("TestMap");
  }
};

TEST_F(MapSceneTest, AMatchInAMapAnswersOverItsCharactersAndLeavingClearsEverything) {
  LoadMap();
  Match* match = Match::Instance();
  ASSERT_NE(match, nullptr);
  ASSERT_EQ(match->m_pAllFlagList.size(), 2u);
  std::vector<Character*> made;
  for (ETeam team : {ETeam::TeamA, ETeam::TeamB})
    for (int i = 0; i < 3; ++i) {
      hw::CharacterSpawn spawn;
      spawn.id = 100 + static_cast<int>(made.size());
      spawn.type = team == ETeam::TeamA ? ECharacterType::KnightTeamA : ECharacterType::SwordmanB;
      spawn.team = team;
      // Each team stands in a row at x 0, 3 and 6, with team A at z -5 and team B at z 5. Entries
      // 0 to 2 of `made` are team A and 3 to 5 are team B.
      spawn.position = {static_cast<float>(i) * 3.f, 0.f, team == ETeam::TeamA ? -5.f : 5.f};
      Character* c = match->CreateCharacter(spawn);
      ASSERT_NE(c, nullptr);
      made.push_back(c);
    }
  sandbox->Step();
  // The lookups accept any object with these field names, so the test can pass a small struct
  // instead of a character's own caches.
  struct {
    eng::Handle<Character> m_pNearestMateCharacter, m_pNearestRivalCharacter, m_pFarthestMateCharacter,
        m_pFarthestRivalCharacter;
    eng::Handle<hw::Flag> m_pNearestMateFlag, m_pNearestRivalFlag;
  } caches;
  // False asks for rivals and true for mates. From x 0 the nearest rival is straight across at 10,
  // the next is about 10.4 away, and the farthest mate stands 6 away.
  EXPECT_EQ(match->GetNearestCharacter(*made[0], false, caches), made[3]);
  EXPECT_EQ(match->GetFarthestCharacter(*made[0], true, caches), made[2]);
  EXPECT_EQ(match->GetNearestFlag(*made[0], true, caches)->m_eTeam, ETeam::TeamA);
  EXPECT_EQ(match->GetNearestFlag(*made[0], false, caches)->m_eTeam, ETeam::TeamB);
  // The position passed in is zero, yet the character must appear at z 20, so the spawn point of
  // its team's flag takes the place of the given one.
  Character* revived = match->Revive(200, ECharacterType::KnightTeamA, ETeam::TeamB, eng::vec3::zero, eng::kIdentity,
                                     nullptr);
  ASSERT_NE(revived, nullptr);
  EXPECT_NEAR(revived->transform().position().z, 20.f, 1e-3f) << "at a spawn point of the team's flag";
  // Leaving the map takes the controller and everything it collected.
  const eng::Handle<Match> handle(match);
  sandbox->engine().scenes().LoadScene("Sandbox");
  sandbox->Step();
  EXPECT_FALSE(handle);
  // The sandbox's own match woke again with the reloaded scene; the map's left nothing behind.
  EXPECT_NE(Match::Instance(), match);
}

TEST_F(MapSceneTest, WakingTakesTheLobbysChoicesAndResetsTheManagers) {
  LoadMap([](hw::GameManager& gm) {
    // The temporary flag is what the lobby sets; waking must carry it over to the lasting one,
    // which is checked below.
    gm.m_bChallengeBossTemp = true;
    // This is the one magic choice made here, and a choice for team B is enough to mark the match
    // as having custom magic.
    gm.m_eLevelSelectTeamBMagicAC = static_cast<hw::EMagicType>(33);
    gm.SetCursorLock(false);
    hw::GameManager::m_iRoleMoveOffsetCounter = 9;
  });
  Match* match = Match::Instance();
  ASSERT_NE(match, nullptr);
  const hw::GameManager* gm = hw::GameManager::Instance();
  ASSERT_NE(gm, nullptr);
  EXPECT_TRUE(gm->m_bChallengeBoss);
  EXPECT_TRUE(match->m_bHaveCustomMagic);
  EXPECT_EQ(hw::GameManager::m_iRoleMoveOffsetCounter, 0);
  EXPECT_EQ(hw::GameManager::m_iFlagOffsetCounter, 2) << "reset before the flags woke and took slots 0 and 1";
  const hw::DialogueManager* dialogue = hw::DialogueManager::Instance();
  ASSERT_NE(dialogue, nullptr);
  EXPECT_TRUE(dialogue->m_bNarratIsFinish);
  EXPECT_FALSE(dialogue->m_bKeepQuestMark);
  // The keys exist although this map has no team point, so code can look up a team's points
  // without first checking for the key.
  EXPECT_EQ(match->m_pAllTeamPointDict.size(), 3u);
}

TEST_F(MapSceneTest, TeardownLeavesNoInstanceAndNoKeys) {
  LoadMap();
  Match* match = Match::Instance();
  ASSERT_NE(match, nullptr);
  EXPECT_NE(match->m_pEntityManager, nullptr) << "the ground rays' world, made when it woke";
  // The memory stays until the frame's end, so the emptied controller can still be read.
  sandbox->engine().DestroyImmediate(&match->gameObject());
  EXPECT_EQ(match->m_pEntityManager, nullptr);
  EXPECT_EQ(Match::Instance(), nullptr);
  EXPECT_EQ(hw::IMatch::Instance(), nullptr);
  EXPECT_EQ(hw::PersistManager::RunningMatch(), nullptr);
  EXPECT_EQ(hw::ActionClockScheduler::Current(), nullptr);
  EXPECT_EQ(Match::m_pAllDropThingList, nullptr);
  EXPECT_EQ(match->TeamKeyCount(), 3u) << "only the mounted weapons' table keeps its keys";
  EXPECT_TRUE(match->m_pAllMagicDict.empty());
  EXPECT_TRUE(match->m_pAllPropDict.empty());
  EXPECT_TRUE(match->m_pAllFlagList.empty());
  EXPECT_TRUE(match->m_pCharacterPoolDict.empty());
  // The outer container keeps its place for each team; it is the lists inside that have to be
  // empty.
  for (const auto& team : match->m_pAllCharacterDict) EXPECT_TRUE(team.empty());
}

// ---- The round: finish checks and round end ----

using hw::EMatchConditionFinish;
using hw::EMatchState;

class RoundTest : public MatchTest {
 protected:
  RoundTest() {
    // A constructor cannot use a fatal assertion, so the tests that need the manager assert it
    // again.
    gm = hw::GameManager::Instance();
    EXPECT_NE(gm, nullptr);
  }
  ~RoundTest() override {
    if (gm) gm->m_eMatchConditionFinish = EMatchConditionFinish::None;
  }
  // The finish condition can come from the scene or from the game manager. This sets the scene's,
  // reusing a SceneData that already runs and making one if there is none.
  void SceneKind(EMatchConditionFinish kind) {
    hw::SceneData* scene = hw::SceneData::Instance();
    if (!scene) scene = sandbox->engine().CreateObject("Scene")->AddComponent<hw::SceneData>();
    scene->m_eMatchConditionFinish = kind;
  }
  void AddFlag(ETeam team) {
    eng::GameObject* o = sandbox->engine().CreateObject("Flag");
    o->AddComponent<hw::Flag>()->m_eTeam = team;
  }
  // One finish check with `left` seconds of round before a frame of 0.1 s, on a frame `frame`.
  void Check(float left, int frame = Match::kFlagCheckFrames) {
    // The clock, the frame time and the frame number are written by hand and the check is called
    // directly. A `left` of 0.05 thus runs out within the frame of 0.1, while 10 does not.
    match().m_fRoundEndTime = left;
    hw::GameManager::m_fDeltaTime = 0.1f;
    hw::GameManager::m_iTimeframeCount = frame;
    match().CheckMatchFinish();
  }
  hw::GameManager* gm = nullptr;
};

TEST_F(RoundTest, FlagMatchesEndByTheFlagsEachTeamHoldsNeutralOnesCountingForTeamA) {
  struct Case {
    std::vector<ETeam> flags;
    float left;
    int frame;
    EMatchState state;
    ETeam winner;
  };
  const ETeam N = ETeam::None, A = ETeam::TeamA, B = ETeam::TeamB;
  const Case cases[] = {
      {{N, N, B}, 10.f, 360, EMatchState::Start, N},      // both hold flags, time left
      {{N, N, B}, 0.05f, 360, EMatchState::RoundEnd, A},  // time up: 2 against 1
      {{A, B}, 0.05f, 720, EMatchState::RoundEnd, N},     // time up, level
      {{A, B, B}, 0.f, 360, EMatchState::RoundEnd, B},
      {{A, A}, 10.f, 360, EMatchState::RoundEnd, A},      // team B holds none
      {{B}, 10.f, 360, EMatchState::RoundEnd, B},
      {{A, A}, 10.f, 359, EMatchState::Start, N},         // not a check frame
      {{}, 10.f, 360, EMatchState::RoundEnd, A},          // no flags: none for team B
  };
  for (const Case& c : cases) {
    // Each case starts with an empty flag list, a running round and no winner, so nothing carries
    // over from the case before.
    match().m_pAllFlagList.clear();
    match().m_eMatchState = EMatchState::Start;
    match().m_eRoundWinner = N;
    SceneKind(EMatchConditionFinish::Flag);
    for (const ETeam t : c.flags) AddFlag(t);
    // Flags are counted on frames that are multiples of the interval: 360 and 720 are such frames
    // and 359 is not, so there even a team without flags has not lost yet.
    Check(c.left, c.frame);
    SCOPED_TRACE(testing::Message() << c.flags.size() << " flags, " << c.left << " s, frame " << c.frame);
    EXPECT_EQ(match().m_eMatchState, c.state);
    EXPECT_EQ(match().m_eRoundWinner, c.winner);
    // Where time runs out, 0.05 less 0.1 would be below zero; the clock must stop at zero instead.
    EXPECT_GE(match().m_fRoundEndTime, 0.f);
  }
}

TEST_F(RoundTest, KillAllEndsOnlyWhenATeamsListAndReserveAreBothEmpty) {
  ASSERT_NE(gm, nullptr);
  gm->m_eMatchConditionFinish = EMatchConditionFinish::KillAll;
  sandbox->Spawn(ECharacterType::KnightTeamA, ETeam::TeamA, {0.f, 0.f, 3.f});
  // Team B has nobody standing but one in reserve. With no flag and no team point it cannot be
  // placed, so the reserve alone keeps the round going.
  match().m_pTeamBReserveList = {ECharacterType::KnightTeamB};
  Check(10.f);
  EXPECT_EQ(match().m_eMatchState, EMatchState::Start);
  match().m_pTeamBReserveList.clear();
  Check(10.f);
  EXPECT_EQ(match().m_eMatchState, EMatchState::RoundEnd);
  EXPECT_EQ(match().m_eRoundWinner, ETeam::TeamA);
}

TEST_F(RoundTest, DefendEndsWithNobodyWhenNothingIsLeftToDefendAndWithThePlayersTeamAtTimeUp) {
  SceneKind(EMatchConditionFinish::Defend);
  eng::GameObject* o = sandbox->engine().CreateObject("Gate");
  match().m_pAllDefendUnitList.emplace_back(o->AddComponent<hw::Unit>());
  // The player is put on team B, so the win at time up must come from the player's team and not
  // from a fixed side.
  match().m_ePlayerTeam = ETeam::TeamB;
  Check(10.f);
  EXPECT_EQ(match().m_eMatchState, EMatchState::Start);
  Check(0.05f);
  EXPECT_EQ(match().m_eMatchState, EMatchState::RoundEnd);
  EXPECT_EQ(match().m_eRoundWinner, ETeam::TeamB);

  // The winner is still team B from the part above, so the None expected below shows that the
  // second end really overwrote it.
  match().m_eMatchState = EMatchState::Start;
  match().m_pAllDefendUnitList.clear();
  Check(10.f);
  EXPECT_EQ(match().m_eMatchState, EMatchState::RoundEnd);
  EXPECT_EQ(match().m_eRoundWinner, ETeam::None);
}

TEST_F(RoundTest, RoundEndFreezesEveryoneAndNoSecondFinishFollowsInItsFrame) {
  ASSERT_NE(gm, nullptr);
  // The flag check ends the round for team A; kill-all would then have given it to team B.
  SceneKind(EMatchConditionFinish::Flag);
  AddFlag(ETeam::TeamA);
  gm->m_eMatchConditionFinish = EMatchConditionFinish::KillAll;
  Character* b = sandbox->Spawn(ECharacterType::KnightTeamB, ETeam::TeamB, {2.f, 0.f, 3.f});
  ASSERT_NE(b, nullptr);
  // Team B has no flag and team A has no characters, so each of the two conditions would end the
  // round, with opposite winners. The flag check comes first and must stand.
  Check(10.f);
  EXPECT_EQ(match().m_eMatchState, EMatchState::RoundEnd);
  EXPECT_EQ(match().m_eRoundWinner, ETeam::TeamA);
  EXPECT_EQ(b->m_iAITick, Match::kRoundEndAITick);
  // Ended, the match's frame checks nothing more.
  const float left = match().m_fRoundEndTime;
  sandbox->Step();
  // An unchanged clock shows that the frame did not even count the round down.
  EXPECT_EQ(match().m_fRoundEndTime, left);
  EXPECT_EQ(match().m_eRoundWinner, ETeam::TeamA);
}

TEST_F(RoundTest, DelayRoundEndWaitsItsGameTime) {
  match().StartRoutine(match().DelayRoundEnd(ETeam::TeamB, 0.5f));
  sandbox->StepSeconds(0.3f);
  EXPECT_EQ(match().m_eMatchState, EMatchState::Start);
  // The two steps add up to 0.6 seconds, just past the delay of 0.5.
  sandbox->StepSeconds(0.3f);
  EXPECT_EQ(match().m_eMatchState, EMatchState::RoundEnd);
  EXPECT_EQ(match().m_eRoundWinner, ETeam::TeamB);
}

class TeamSpawnTest : public RoundTest {
 protected:
  // The maximum is saved in the initializer list before the body lowers it to 4, which makes the
  // expected splits small enough to follow by hand.
  TeamSpawnTest() : savedMax(hw::StaticInfo::MaxPlayerCount) { hw::StaticInfo::MaxPlayerCount = 4; }
  ~TeamSpawnTest() override { hw::StaticInfo::MaxPlayerCount = savedMax; }
  std::size_t Alive(ETeam team) const {
    return sandbox->match().m_pAllCharacterDict[static_cast<std::size_t>(team)].size();
  }
  int savedMax;
};

TEST_F(TeamSpawnTest, AFirstSpawnKeepsTheLastEntriesAndReservesTheRestBackToFront) {
  AddFlag(ETeam::TeamB);
  using T = ECharacterType;
  std::vector<T> list = {T::SwordmanB, T::ArcherTeamB, T::KnightTeamB, T::KnightTeamB, T::SwordmanB, T::ArcherTeamB};
  std::vector<T> reserve;
  // False stands for a first spawn and true for a refill. Six entries against a maximum of 4 leave
  // the last four in their order. The first two go to the reserve starting from the back, so the
  // archer at index 1 comes before the swordman at index 0.
  match().SpawnTeamAtFlags(false, ETeam::TeamB, list, reserve);
  EXPECT_EQ(list, (std::vector<T>{T::KnightTeamB, T::KnightTeamB, T::SwordmanB, T::ArcherTeamB}));
  EXPECT_EQ(reserve, (std::vector<T>{T::ArcherTeamB, T::SwordmanB}));
  EXPECT_EQ(Alive(ETeam::TeamB), 4u);
}

TEST_F(TeamSpawnTest, ARefillTakesFromTheReservesEndPastHalfOrTheWholeSmallReserve) {
  AddFlag(ETeam::TeamA);
  using T = ECharacterType;
  std::vector<T> list;
  std::vector<T> reserve = {T::KnightTeamA, T::SwordmanA, T::ArcherTeamA, T::KnightTeamA, T::SwordmanA};
  // Half of the maximum of 4 is 2 and one more makes 3. They are taken from the end of the five,
  // so the new list is in reverse order and the first two remain in reserve.
  match().SpawnTeamAtFlags(true, ETeam::TeamA, list, reserve);
  EXPECT_EQ(list, (std::vector<T>{T::SwordmanA, T::KnightTeamA, T::ArcherTeamA}));  // half (2) + 1
  EXPECT_EQ(reserve, (std::vector<T>{T::KnightTeamA, T::SwordmanA}));
  list.clear();
  match().SpawnTeamAtFlags(true, ETeam::TeamA, list, reserve);
  // The two left are fewer than the three a refill would take, so the whole reserve moves over,
  // this time in its own order.
  EXPECT_EQ(list, (std::vector<T>{T::KnightTeamA, T::SwordmanA}));
  EXPECT_TRUE(reserve.empty());
  // Three and two make five, above the maximum of 4: a refill does not subtract those who already
  // stand.
  EXPECT_EQ(Alive(ETeam::TeamA), 5u);
}

TEST_F(TeamSpawnTest, ATeamWithoutFlagsSpawnsAtTheTeamPointsOfNoTeamAndWithNeitherNotAtAll) {
  using T = ECharacterType;
  std::vector<T> list = {T::KnightTeamB}, reserve;
  match().SpawnTeamAtFlags(false, ETeam::TeamB, list, reserve);
  // With no place to stand nobody is made, and the list keeps its entry, which the second call
  // below then uses.
  EXPECT_EQ(Alive(ETeam::TeamB), 0u);
  eng::GameObject* point = sandbox->engine().CreateObject("Point");
  point->transform().SetPosition({5.f, 0.f, 5.f});
  // The point is a plain unit entered by hand under the key of no team, the place where a team
  // without flags looks.
  match().m_pAllTeamPointDict[ETeam::None].emplace_back(point->AddComponent<hw::Unit>());
  match().SpawnTeamAtFlags(false, ETeam::TeamB, list, reserve);
  ASSERT_EQ(Alive(ETeam::TeamB), 1u);
  const Character* c = match().m_pAllCharacterDict[static_cast<std::size_t>(ETeam::TeamB)][0].Get();
  ASSERT_NE(c, nullptr);
  EXPECT_NEAR(c->transform().position().x, 5.f, 1e-4f);
}

TEST_F(TeamSpawnTest, KillAllRefillsATeamBelowHalfFromItsReserve) {
  ASSERT_NE(gm, nullptr);
  gm->m_eMatchConditionFinish = EMatchConditionFinish::KillAll;
  AddFlag(ETeam::TeamB);
  sandbox->Spawn(ECharacterType::KnightTeamA, ETeam::TeamA, {0.f, 0.f, 3.f});
  sandbox->Spawn(ECharacterType::KnightTeamA, ETeam::TeamA, {1.f, 0.f, 3.f});
  match().m_pTeamBReserveList = {ECharacterType::KnightTeamB};
  // Half of the maximum is 2. Team B has nobody and is refilled with its one reserve before it
  // could count as beaten, while team A stands exactly at 2 and gets nothing.
  Check(10.f);
  EXPECT_EQ(match().m_eMatchState, EMatchState::Start);
  EXPECT_EQ(Alive(ETeam::TeamB), 1u);
  EXPECT_TRUE(match().m_pTeamBReserveList.empty());
  EXPECT_EQ(Alive(ETeam::TeamA), 2u);  // not below half: no refill asked
}

}  // namespace
