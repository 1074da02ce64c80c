// The generators on a scripted clock: the sandbox's frames of 1/30 s and its match.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "characters/any_object_generator.h"
#include "characters/character_generator.h"
#include "characters/role.h"
#include "characters/unit_generator.h"
#include "data/enums/character_types.h"
#include "data/enums/match_kinds.h"
#include "data/weighted_tables.h"
#include "engine/assets/content_error.h"
#include "engine/assets/object_template.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "foundation/game_manager.h"
#include "foundation/game_util_ids.h"
#include "foundation/persist/persist_manager.h"
#include "foundation/persist/persist_records.h"
#include "foundation/text/text_format.h"
#include "foundation/trace.h"
#include "sandbox_fixture.h"

namespace {

using characters_testing::SandboxTest;
using hw::ECharacterType;
using hw::EGenerateCondition;
using hw::UnitGenerator;

// Spawns a plain unit at a spawn point each time; the base does the timing and the limits.
class PlainGenerator final : public UnitGenerator {
 public:
  // Registers the unit with the base through AddToGenerator, which the waiting rule and the
  // collecting both depend on; `made` only records it for the test.
  void SpawnOne() override {
    eng::GameObject* o = eng::GetEngine().CreateObject("Spawned");
    auto* unit = o->AddComponent<hw::Unit>();
    o->transform().SetPosition(m_pSpawnPositions[static_cast<std::size_t>(RandomSpawnIndex())]);
    made.push_back(unit);
    AddToGenerator(*unit);
  }
  void DistanceCollectUnit() override { ++distanceCollects; }
  void DestoryCollectUnit() override {
    // Handles of units already gone give null and are skipped. The loop returns right after the
    // first collection, which keeps it to one unit a call and never goes on iterating a set that
    // has just changed.
    for (const eng::Handle<hw::Unit>& h : m_pGeneratedHashSet)
      if (hw::Unit* u = h.Get()) {
        CollectGenerated(*u);
        return;
      }
  }
  // In spawn order and never trimmed, so an entry can outlast its unit; SpawnTimes counts on the
  // size only growing.
  std::vector<hw::Unit*> made;
  int distanceCollects = 0;
};

// Shared ground for the generator tests: Make builds a generator with its designer values in
// place, SpawnTimes plays frames and notes when units appear.
class GeneratorTest : public SandboxTest {
 protected:
  // Held ids and used singleton types are shared by all generators, so each test has to start from
  // a reset or its ids would depend on the tests before it.
  explicit GeneratorTest(bool roles = false) : SandboxTest(1.f / 30.f, roles) { UnitGenerator::ResetForMatch(); }
  // The trace target is global; a test that pointed it at its own stream must not leave it set for
  // the next one.
  ~GeneratorTest() override { hw::SetTrace(0, nullptr); }

  // A generator made inactive so that its designer values are set before it wakes.
  template <class T, class F>
  T* Make(const eng::Vector3& at, F&& setup, int extraPoints = 0) {
    eng::GameObject* o = sandbox->engine().CreateObject("Gen");
    o->SetActive(false);
    o->transform().SetPosition(at);
    // Extra spawn points are children placed 1, 2, ... units along x from the generator, and they
    // exist before the component is added.
    for (int i = 0; i < extraPoints; ++i) {
      eng::GameObject* child = sandbox->engine().CreateObject("Point" + std::to_string(i));
      child->transform().SetParent(&o->transform());
      child->transform().SetPosition(at + eng::Vector3(static_cast<float>(i + 1), 0.f, 0.f));
    }
    T* g = o->AddComponent<T>();
    setup(*g);
    o->SetActive(true);
    return g;
  }
  // The frame count at each spawn of a plain generator over `seconds`.
  std::vector<float> SpawnTimes(PlainGenerator& g, float seconds, bool pickUpEach = false) {
    // Entries are game times in seconds, read after the frame that made the spawn, so each can be
    // late by up to one frame.
    std::vector<float> times;
    std::size_t seen = 0;
    const float end = Now() + seconds;
    while (Now() < end) {
      sandbox->Step();
      // Takes in each unit made since the last frame; several from one frame would share its time.
      while (seen < g.made.size()) {
        times.push_back(Now());
        // Stands for a pick-up: the unit leaves the generator's set, which lets a waiting
        // generator go on.
        if (pickUpEach) g.made[seen]->RemoveFromGenerator();
        ++seen;
      }
    }
    return times;
  }
};

TEST_F(GeneratorTest, TimingAndCountsFollowTheDesignerValues) {
  struct Case {
    const char* name;
    bool wait;
    int max;
    bool pickUp;  // each spawn's unit leaves at once
    int expectedSpawns;
  };
  // Interval fixed at 1 s, first spawn after 0.5 s, 6 s of play.
  const Case cases[] = {
      {"waiting, the unit stays: one spawn", true, -1, false, 1},
      {"waiting, max 1, picked up: still one", true, 1, true, 1},
      {"waiting, unlimited, picked up: one a second", true, -1, true, 6},
      {"not waiting, unlimited: one a second", false, -1, false, 6},
      {"not waiting, max 3", false, 3, false, 3},
  };
  float x = 0.f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case stands 10 units further along x, and x is advanced before use, so the first
    // generator is at 10.
    auto* g = Make<PlainGenerator>({x += 10.f, 0.f, 5.f}, [&](UnitGenerator& u) {
      u.m_fFirstGenerateTime = 0.5f;
      // Equal bounds take the randomness out of the interval, so the spawns can be counted.
      u.m_fMimGenerateTime = u.m_fMaxGenerateTime = 1.f;
      u.m_bWaitBeforeCollected = c.wait;
      u.m_iMaxGenerateCount = c.max;
    });
    const float start = Now();
    // Unlimited spawns fall due at 0.5, 1.5, ... 5.5 s, which makes six within the 6 s.
    const std::vector<float> times = SpawnTimes(*g, 6.f, c.pickUp);
    // This has to be an ASSERT: front() below needs at least one entry.
    ASSERT_EQ(static_cast<int>(times.size()), c.expectedSpawns);
    // It starts on the next frame and spawns on the first frame past its due time.
    EXPECT_GE(times.front() - start, 0.5f);
    // One frame for starting, one for reaching the first frame past the due time, and a little for
    // float rounding.
    EXPECT_LE(times.front() - start, 0.5f + 2.f / 30.f + 1e-3f);
    for (std::size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], 1.f, 0.05f);
    // The old generator is gone before the next case starts, so only one runs at a time.
    sandbox->engine().Destroy(&g->gameObject());
    sandbox->Step();
  }
}

TEST_F(GeneratorTest, AnExpiredGeneratorCollectsOneUnitAFrameThenGoes) {
  auto* g = Make<PlainGenerator>({0.f, 0.f, 5.f}, [](UnitGenerator& u) {
    u.m_fMimGenerateTime = u.m_fMaxGenerateTime = 0.2f;
    u.m_bWaitBeforeCollected = false;
    u.m_fMaxDestoryTime = 1.f;
  });
  // The generator destroys itself during the test, so its end is observed through a handle and not
  // through the raw pointer.
  const eng::Handle<UnitGenerator> handle(g);
  sandbox->Step();  // started
  std::size_t live = 0;
  // `live` is read before each step, so after the loop it holds the size just before the frame
  // that reached the expiry time.
  do {
    live = g->m_pGeneratedHashSet.size();
    sandbox->Step();
  } while (Now() < g->m_fDestoryTime);
  ASSERT_GE(live, 4u);
  EXPECT_EQ(g->m_pGeneratedHashSet.size(), live - 1) << "the frame it expires collects one and spawns none";
  // After the expiry frame live - 1 units remain, one leaving each frame; the three further frames
  // leave time for the generator itself to go.
  for (std::size_t i = 0; i < live + 2; ++i) sandbox->Step();
  EXPECT_FALSE(handle) << "an empty expired generator is destroyed";
  EXPECT_FALSE(sandbox->match().m_pAllUnitGeneratorHashSet.Contains(eng::Handle<eng::Component>(handle.Get())));

  // A lifetime of -1 means no expiry.
  auto* forever = Make<PlainGenerator>({0.f, 0.f, 6.f}, [](UnitGenerator& u) { u.m_fMaxDestoryTime = -1.f; });
  const eng::Handle<UnitGenerator> kept(forever);
  sandbox->StepSeconds(3.f);
  EXPECT_TRUE(kept);
}

TEST_F(GeneratorTest, TheActivationDistanceIsCheckedOnTheSlotAndStopsSpawnsAndSpinning) {
  hw::Character* player = Spawn(ECharacterType::Soldier, {0.f, 0.f, 0.f}, hw::ETeam::TeamA, true);
  ASSERT_NE(player, nullptr);
  // The generator measures its distance to the match's player, so the match has to know this
  // character.
  sandbox->match().m_pPlayer = player;
  auto* g = Make<PlainGenerator>({0.f, 0.f, 10.f}, [](UnitGenerator& u) {
    u.m_fActiveDistance = 20.f;
    u.m_fMimGenerateTime = u.m_fMaxGenerateTime = 0.1f;
    u.m_bWaitBeforeCollected = false;
    u.m_bAutoRotate = true;
  });
  // The comparison is between squares: at 10 units the player is at 100, inside 400.
  EXPECT_FLOAT_EQ(g->m_fActiveDistance, 400.f) << "squared on creation";
  sandbox->StepSeconds(0.5f);
  ASSERT_FALSE(g->made.empty());
  hw::Unit* spun = g->made.front();
  const eng::Quaternion before = spun->transform().rotation();
  sandbox->Step();
  EXPECT_NE(spun->transform().rotation().w, before.w) << "in range it spins";

  // Now 40 units away, 1600 squared against 400.
  player->transform().SetPosition({0.f, 0.f, -30.f});
  // Within 31 frames the slot comes round: the generator collects and spawns no more.
  for (int i = 0; i < 31 && g->distanceCollects == 0; ++i) sandbox->Step();
  // Exactly one call: the loop stops at the first, and leaving the range is reported once at that
  // check.
  ASSERT_EQ(g->distanceCollects, 1);
  EXPECT_FALSE(g->m_bInRange);
  const std::size_t made = g->made.size();
  const eng::Quaternion still = spun->transform().rotation();
  // At an interval of 0.1 s, half a second in range would have brought about five more units.
  sandbox->StepSeconds(0.5f);
  EXPECT_EQ(g->made.size(), made);
  // Exact equality is meant: out of range the rotation is not touched at all.
  EXPECT_EQ(spun->transform().rotation().w, still.w);
}

TEST_F(GeneratorTest, RandomDestroyAtItsBounds) {
  int kept0 = 0, kept1 = 0;
  for (int i = 0; i < 20; ++i) {
    const float x = static_cast<float>(10 * i);
    // The draw happens while the generator wakes, so m_bRemoved is read straight after Make,
    // before a frame can carry out the removal. Twenty tries at each bound show that 0 never
    // removes and 1 always does, whatever is drawn.
    kept0 += !Make<PlainGenerator>({x, 0.f, 5.f}, [](UnitGenerator& u) { u.m_fRandomDestory = 0.f; })->m_bRemoved;
    kept1 += !Make<PlainGenerator>({x, 0.f, 6.f}, [](UnitGenerator& u) { u.m_fRandomDestory = 1.f; })->m_bRemoved;
  }
  EXPECT_EQ(kept0, 20);
  EXPECT_EQ(kept1, 0);
}

TEST_F(GeneratorTest, CollidingIdsTakeTheNextFreeId) {
  // The id comes from the sum of the coordinates with its fraction cut: 1.5 + 2 + 3 = 6.5 gives 6.
  auto* a = Make<PlainGenerator>({1.5f, 2.f, 3.f}, [](UnitGenerator&) {});
  // 3 + 2 + 1.9 = 6.9 gives 6 as well, which is taken.
  auto* b = Make<PlainGenerator>({3.f, 2.f, 1.9f}, [](UnitGenerator&) {});
  // The order of creation matters: made before b, this one would have got 7. Saved flags are keyed
  // by id, so a moved or reordered generator can end up with another one's flag.
  auto* c = Make<PlainGenerator>({7.f, 0.f, 0.f}, [](UnitGenerator&) {});
  EXPECT_EQ(a->m_iId, 6);
  EXPECT_EQ(b->m_iId, 7) << "6 is held: the next free id";
  EXPECT_EQ(c->m_iId, 8) << "its own sum, 7, is held by then";
}

TEST(WeightExpansion, CountsByTheSmallestPositiveWeightWithHalvesToEven) {
  struct Case {
    std::vector<float> weights;
    std::vector<int> copies;
  };
  // Copies are weight / smallest positive weight: in the first row 1 / 0.5 = 2, 2.5 / 0.5 = 5 and
  // 0.5 / 0.5 = 1. Zero and negative weights get no copy and do not count as the smallest. In the
  // last row the ratio is about a million and is held to the cap, so a tiny weight cannot blow up
  // the list.
  const Case cases[] = {
      {{1.f, 2.5f, 0.5f}, {2, 5, 1}},
      {{0.5f, 1.25f, 1.75f}, {1, 2, 4}},  // 2.5 gives 2, 3.5 gives 4
      {{0.f, -1.f, 3.f}, {0, 0, 1}},
      {{0.f, -2.f}, {0, 0}},
      {{1e-6f, 1.f}, {1, hw::kMaxWeightCopies}},
  };
  for (const Case& c : cases) {
    const std::vector<std::int32_t> copies = hw::WeightCopies(c.weights);
    EXPECT_EQ(std::vector<int>(copies.begin(), copies.end()), c.copies);
  }
  std::vector<hw::CharacterWeight> weights{{ECharacterType::Zombie, 1.f, 0.f, "Horse"},
                                           {ECharacterType::Soldier, 2.f, 0.f, "NoSuchType"}};
  std::vector<ECharacterType> list;
  // Weights 1 and 2 give one and two copies, in the order of the table.
  hw::CharacterWeight::ParseAndExpand(weights, list);
  EXPECT_EQ(list, (std::vector<ECharacterType>{ECharacterType::Horse, ECharacterType::Soldier, ECharacterType::Soldier}))
      << "a name that parses replaces the type; one that does not keeps it";
}

TEST_F(GeneratorTest, PickRandomTypesLeavesOutNone) {
  const std::vector<ECharacterType> list{ECharacterType::None, ECharacterType::Horse};
  std::set<std::size_t> sizes;
  for (int i = 0; i < 100; ++i) {
    // Four draws from a list that is half None: each None drawn is dropped and not drawn again, so
    // the result holds zero to four types.
    const std::vector<ECharacterType> picks = hw::CharacterWeight::PickRandomTypes(list, 4);
    EXPECT_LE(picks.size(), 4u);
    for (ECharacterType t : picks) EXPECT_EQ(t, ECharacterType::Horse);
    sizes.insert(picks.size());
  }
  // With even odds, lengths 1, 2 and 3 are all common, so a hundred rounds showing only two
  // lengths is practically impossible.
  EXPECT_GT(sizes.size(), 2u) << "the length varies with the Nones drawn";
  // An empty list has nothing to draw from and gives an empty result.
  EXPECT_TRUE(hw::CharacterWeight::PickRandomTypes({}, 3).empty());
}

class CharacterGeneratorTest : public GeneratorTest {
 protected:
  hw::CharacterGenerator* Horses(const eng::Vector3& at, EGenerateCondition condition = EGenerateCondition::None,
                                 bool singleton = false) {
    return Make<hw::CharacterGenerator>(at, [&](hw::CharacterGenerator& g) {
      // The entry's type is None on purpose: the name "Horse" is parsed when the list is expanded
      // and replaces it.
      g.m_pCharacterWeightList = {{ECharacterType::None, 1.f, 0.f, "Horse"}};
      g.m_eCondition = condition;
      g.m_bSingleton = singleton;
      g.m_fMimGenerateTime = g.m_fMaxGenerateTime = 0.2f;
    });
  }
  // 'C' is the prefix character generators save under; the hand-built key in PersistenceConditions
  // starts with the same letter.
  static std::string Key(const hw::UnitGenerator& g) { return g.PrefsKey('C'); }
};

TEST_F(CharacterGeneratorTest, PersistenceConditions) {
  // A written one-time flag removes a generator of any condition but None and Kill.
  hw::GameManager* gm = hw::GameManager::Instance();
  ASSERT_NE(gm, nullptr);
  // The key is made of prefix, town, scene number and generator id. The id is 5 because the
  // generators below stand at (5, 0, 0).
  prefs->SetInt(hw::FormatText("C{0}_{1}_5", static_cast<int>(gm->m_eTown), gm->m_iSceneNumberName), 1);
  EXPECT_TRUE(Horses({5.f, 0.f, 0.f}, EGenerateCondition::KillWriteToPrefs)->m_bRemoved);
  // Frees id 5, so that the next generator at the same place takes it again and meets the same
  // flag instead of moving on to 6.
  UnitGenerator::ResetForMatch();
  EXPECT_FALSE(Horses({5.f, 0.f, 0.f}, EGenerateCondition::None)->m_bRemoved);
  UnitGenerator::ResetForMatch();
  EXPECT_FALSE(Horses({5.f, 0.f, 0.f}, EGenerateCondition::Kill)->m_bRemoved);

  // Kill: removed while the blocked time lies ahead.
  gm->m_pGenerateIdTimeDict[9] = Now() + 600.f;
  EXPECT_TRUE(Horses({9.f, 0.f, 0.f}, EGenerateCondition::Kill)->m_bRemoved);
  gm->m_pGenerateIdTimeDict[10] = Now() - 1.f;
  EXPECT_FALSE(Horses({10.f, 0.f, 0.f}, EGenerateCondition::Kill)->m_bRemoved);

  // GenerateWriteToPrefs writes its flag when it spawns.
  auto* once = Horses({12.f, 0.f, 0.f}, EGenerateCondition::GenerateWriteToPrefs);
  const std::string key = Key(*once);
  // Creating the generator writes nothing; only the spawn does, so one that never got to spawn is
  // still there next time.
  EXPECT_EQ(prefs->GetInt(key, 0), 0);
  sandbox->StepSeconds(0.5f);
  ASSERT_EQ(once->m_pGeneratedHashSet.size(), 1u);
  EXPECT_EQ(prefs->GetInt(key, 0), 1);
}

TEST_F(CharacterGeneratorTest, InTeamRemovesTheGeneratorWithoutBlockingASingletonType) {
  // The manager is an instance shared by the match, so one is added only when the sandbox has
  // none.
  if (!hw::PersistManager::Instance()) sandbox->engine().CreateObject("Persist")->AddComponent<hw::PersistManager>();
  hw::PersistManager* persist = hw::PersistManager::Instance();
  ASSERT_NE(persist, nullptr);
  auto horse = std::make_shared<hw::CharacterPersist>();
  horse->m_eCharacterType = ECharacterType::Horse;
  persist->m_pCharacterPersistList.push_back(horse);
  // Also a singleton, so it would have claimed the horse type if the claim came before the roster
  // check.
  auto* refused = Horses({5.f, 0.f, 0.f}, EGenerateCondition::InTeam, true);
  const eng::Handle<UnitGenerator> refusedHandle(refused);
  sandbox->StepSeconds(0.5f);
  EXPECT_FALSE(refusedHandle) << "its type is in the roster: it removes itself";
  // Takes the horse out of the roster again for the second half.
  persist->m_pCharacterPersistList.pop_back();

  auto* a = Horses({20.f, 0.f, 0.f}, EGenerateCondition::None, true);
  auto* b = Horses({30.f, 0.f, 0.f}, EGenerateCondition::None, true);
  sandbox->StepSeconds(1.f);
  // Either of the two may come first, so only the sum is fixed.
  EXPECT_EQ(a->m_pGeneratedHashSet.size() + b->m_pGeneratedHashSet.size(), 1u)
      << "one horse per match among singleton generators, and the refusal spent nothing";
  EXPECT_TRUE(hw::CharacterGenerator::SingletonCharacterHashSet().contains(ECharacterType::Horse));
  UnitGenerator::ResetForMatch();
  EXPECT_TRUE(hw::CharacterGenerator::SingletonCharacterHashSet().empty()) << "a new match starts empty";
}

TEST_F(CharacterGeneratorTest, TheRandomCacheKeepsTheSubsetItDrewFirst) {
  auto* g = Make<hw::CharacterGenerator>(
      {5.f, 0.f, 0.f},
      [](hw::CharacterGenerator& c) {
        // Four types of equal weight, one copy each, for three spawn points: the cache cannot hold
        // the whole list.
        c.m_pCharacterWeightList = {{{}, 1.f, 0.f, "Horse"},
                                    {{}, 1.f, 0.f, "Soldier"},
                                    {{}, 1.f, 0.f, "Zombie"},
                                    {{}, 1.f, 0.f, "KnightTeamA"}};
        c.m_bRandomCache = true;
        c.m_bWaitBeforeCollected = false;
        c.m_fMimGenerateTime = c.m_fMaxGenerateTime = 0.1f;
      },
      2);
  ASSERT_EQ(g->m_pSpawnPositions.size(), 3u) << "its own node and its two children";
  // The weights are used up when they are expanded into the type list, so later draws work on
  // m_pCharacterTypeList.
  EXPECT_TRUE(g->m_pCharacterWeightList.empty());
  EXPECT_EQ(g->m_pCharacterTypeList.size(), 4u);
  sandbox->StepSeconds(2.f);
  // One cached type for each spawn point.
  ASSERT_EQ(g->m_pRandomCache.size(), 3u);
  const std::set<ECharacterType> cache(g->m_pRandomCache.begin(), g->m_pRandomCache.end());
  // Two seconds at 0.1 s allow about twenty spawns; ten are enough to show that later ones still
  // draw from the cache.
  ASSERT_GE(g->m_pGeneratedHashSet.size(), 10u);
  for (const eng::Handle<hw::Unit>& h : g->m_pGeneratedHashSet)
    if (auto* c = dynamic_cast<hw::Character*>(h.Get())) {
      EXPECT_TRUE(cache.contains(c->m_eCharacterType));
    }
}

TEST_F(CharacterGeneratorTest, ALocalPlayerGeneratorSpawnsNoSecondPlayer) {
  // The player already exists before the generator wakes.
  hw::Character* player = Spawn(ECharacterType::Soldier, {0.f, 0.f, 0.f}, hw::ETeam::TeamA, true);
  ASSERT_NE(player, nullptr);
  auto* g = Make<hw::CharacterGenerator>({5.f, 0.f, 0.f}, [](hw::CharacterGenerator& c) {
    c.m_pCharacterWeightList = {{{}, 1.f, 0.f, "Soldier"}};
    c.m_bLocalPlayer = true;
    c.m_eTeam = hw::ETeam::TeamA;
    c.m_fMimGenerateTime = c.m_fMaxGenerateTime = 0.1f;
  });
  // About ten intervals pass, so the generator had its turns and declined each.
  sandbox->StepSeconds(1.f);
  EXPECT_TRUE(g->m_pGeneratedHashSet.empty());
}

TEST_F(CharacterGeneratorTest, UnseenCharactersAreCollectedAfterTheLifetimeAndTheTraceSaysSo) {
  std::ostringstream out;
  // The first argument is a mask of trace kinds; only spawn lines reach the stream.
  hw::SetTrace(static_cast<std::uint32_t>(hw::TraceKind::Spawns), &out);
  // The id 45 in the expected trace lines is 5 + 0 + 40.
  auto* g = Make<hw::CharacterGenerator>({5.f, 0.f, 40.f}, [](hw::CharacterGenerator& c) {
    c.m_pCharacterWeightList = {{{}, 1.f, 0.f, "Horse"}};
    c.m_fMaxDestoryTime = 0.5f;
    c.m_iMaxGenerateCount = 1;
  });
  sandbox->StepSeconds(0.2f);
  ASSERT_EQ(g->m_pGeneratedHashSet.size(), 1u);
  auto* horse = dynamic_cast<hw::Character*>(g->m_pGeneratedHashSet.begin()->Get());
  ASSERT_NE(horse, nullptr);
  // Seen (the generator reads the flag before the character's own check of the frame): it stays.
  for (int i = 0; i < 30; ++i) {
    // The flag is set again before every frame, because the character's own check can clear it
    // during the step.
    horse->m_bIsVisable = true;
    sandbox->Step();
  }
  // The lifetime is over by now, so only the flag can have kept the horse.
  ASSERT_GT(Now(), g->m_fDestoryTime);
  EXPECT_EQ(g->m_pGeneratedHashSet.size(), 1u);
  horse->m_bIsVisable = false;
  sandbox->Step();
  EXPECT_TRUE(g->m_pGeneratedHashSet.empty());
  // The pointer is still good here because a collected character is deactivated for reuse and not
  // destroyed.
  EXPECT_FALSE(horse->m_bActiveGo) << "back in its pool";
  const std::string text = out.str();
  EXPECT_NE(text.find("spawn gen=45 kind=CharacterGenerator what=Horse at=5.00,0.00,40.00 n=1/1"), std::string::npos)
      << text;
  EXPECT_NE(text.find("unspawn gen=45 what=Horse why=collected"), std::string::npos) << text;
}

TEST_F(CharacterGeneratorTest, AContentGeneratorReadsItsWeightsAndTakesTheChildrenItWasMadeWith) {
  const nlohmann::json desc = nlohmann::json::parse(R"({
    "name": "Horses", "position": [0, 0, 30],
    "components": [{"type": "CharacterGenerator", "m_iMaxGenerateCount": 1,
                    "m_pCharacterWeightList": [{"m_sCharacterType": "Horse", "m_fWeight": 2, "m_fWidth": 9}]}],
    "children": [{"name": "P0", "position": [3, 0, 0]}, {"name": "P1", "position": [-3, 0, 0]}]})");
  eng::ContentError error;
  const auto tmpl = eng::ObjectTemplate::FromJson("Test/Horses", desc, "test", error);
  ASSERT_NE(tmpl, nullptr) << error.Text();
  auto* g = tmpl->Instantiate()->GetComponent<hw::CharacterGenerator>();
  ASSERT_NE(g, nullptr);
  // Filled before any frame has run. A lone weight of 2 is its own smallest weight, hence one
  // copy.
  EXPECT_EQ(g->m_pCharacterTypeList, std::vector<ECharacterType>{ECharacterType::Horse});
  sandbox->Step();
  ASSERT_EQ(g->m_pSpawnPositions.size(), 3u);
  // Index 0 is the generator's own node. The child's position in the content is relative: (3, 0,
  // 0) under (0, 0, 30) gives (3, 0, 30).
  EXPECT_EQ(g->m_pSpawnPositions[1], eng::Vector3(3.f, 0.f, 30.f));

  const nlohmann::json bad = nlohmann::json::parse(R"({"name": "Bad",
    "components": [{"type": "CharacterGenerator", "m_pCharacterWeightList": [{"m_sType": "Horse"}]}]})");
  // An unknown field rejects the whole template instead of being ignored, and the error names the
  // field so that the content can be corrected.
  EXPECT_EQ(eng::ObjectTemplate::FromJson("Test/Bad", bad, "test", error), nullptr);
  EXPECT_NE(error.Text().find("m_sType"), std::string::npos) << error.Text();
}

class LevelGeneratorTest : public GeneratorTest {
 protected:
  // Level kinds spawn roles, and the body class has to be chosen before the sandbox makes its
  // templates, so it is passed down through the constructors.
  LevelGeneratorTest() : GeneratorTest(true) {}
};

TEST_F(LevelGeneratorTest, ALevelSpawnIsAFreshRoleWithANewIdEvenForThePlayerFlag) {
  auto* g = Make<hw::BeastGenerator>({5.f, 0.f, 10.f}, [](hw::CharacterGenerator& c) {
    c.m_pCharacterWeightList = {{{}, 1.f, 0.f, "Soldier"}};
    c.m_eTeam = hw::ETeam::TeamB;
    c.m_bLocalPlayer = true;  // the level kinds never give the player's id
    c.m_iMaxGenerateCount = 1;
  });
  sandbox->StepSeconds(0.5f);
  ASSERT_EQ(g->m_pGeneratedHashSet.size(), 1u);
  auto* role = dynamic_cast<hw::Role*>(g->m_pGeneratedHashSet.begin()->Get());
  ASSERT_NE(role, nullptr);
  // Ids above kUniqueIdStart are handed out fresh, so the spawned role shares none with the
  // player.
  EXPECT_GT(role->m_iId, hw::GameUtil::kUniqueIdStart);
  EXPECT_EQ(role->m_eTeam, hw::ETeam::TeamB);
  EXPECT_FALSE(role->IsDie());
  EXPECT_EQ(g->KindName(), "BeastGenerator");
}

class AnyGeneratorTest : public GeneratorTest {};

TEST_F(AnyGeneratorTest, SpawnsTemplatesByPathAndSkipsWhatLoadsNothing) {
  auto* g = Make<hw::AnyGenerator>({5.f, 0.f, 0.f}, [](hw::AnyGenerator& a) {
    a.m_pAnyWeightList = {{"Prop/SupplyCrate", 1.f, 0.f}, {"", 1.f, 0.f}, {"Prop/NoSuchThing", 1.f, 0.f},
                          {"../Prop/SupplyCrate", 1.f, 0.f}};
    // Ordered turns walk the list from the front, so four turns use each of the four entries once.
    a.m_bOrderedArrange = true;
    a.m_bWaitBeforeCollected = false;
    a.m_iMaxGenerateCount = 4;
    a.m_fMimGenerateTime = a.m_fMaxGenerateTime = 0.2f;
  });
  // The paths are not checked at expansion; a useless one still takes its place and its turn.
  ASSERT_EQ(g->m_pAnyTypeList.size(), 4u);
  sandbox->StepSeconds(1.5f);  // four turns: the crate, the empty path, the missing one, the outside one
  // Turns are counted, not objects: three of the four made nothing, yet the limit of 4 is reached.
  EXPECT_EQ(g->m_iGenerateCount, 4);
  // After the fourth entry the index wraps from 4 to 0.
  EXPECT_EQ(g->m_iOrderedIndex, 0) << "every turn advanced the index, the empty path's too";
  ASSERT_EQ(g->m_pGeneratedHashSet.size(), 1u);
  hw::Unit* crate = g->m_pGeneratedHashSet.begin()->Get();
  ASSERT_NE(crate, nullptr);
  EXPECT_EQ(crate->gameObject().name(), "SupplyCrate");
  // The crate frees its generator when it is destroyed.
  sandbox->engine().Destroy(&crate->gameObject());
  sandbox->Step();
  EXPECT_TRUE(g->m_pGeneratedHashSet.empty());
  EXPECT_TRUE(hw::AnyGenerator::IsAssetRootPath("Prop/SupplyCrate"));
  // Among the refused are absolute paths, steps to a parent folder, backslashes, drive letters and
  // empty segments.
  for (const char* bad : {"", "/etc/passwd", "Prop/../../x", "Prop\\x", "C:/x", "Prop//x"})
    EXPECT_FALSE(hw::AnyGenerator::IsAssetRootPath(bad)) << bad;
}

TEST_F(AnyGeneratorTest, TwoSingletonGeneratorsOfOnePathMakeOneObject) {
  // Both generators get the same path, and for this kind the path is what a singleton is counted
  // by.
  auto setup = [](hw::AnyGenerator& a) {
    a.m_pAnyWeightList = {{"Prop/SupplyCrate", 1.f, 0.f}};
    a.m_bSingleton = true;
    a.m_fMimGenerateTime = a.m_fMaxGenerateTime = 0.1f;
  };
  auto* a = Make<hw::AnyGenerator>({5.f, 0.f, 0.f}, setup);
  auto* b = Make<hw::AnyGenerator>({15.f, 0.f, 0.f}, setup);
  // About ten intervals for each, so the second had many chances to make another.
  sandbox->StepSeconds(1.f);
  EXPECT_EQ(a->m_pGeneratedHashSet.size() + b->m_pGeneratedHashSet.size(), 1u);
}

}  // namespace
