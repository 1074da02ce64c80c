/*
 * Loads the interlude scene and steps the engine through it, checking when the lobby takes over,
 * which hero stands on the pedestal, and how that hero moves and greets. The hero is already made
 * when Enter returns, so whatever decides it (the persist roster, `withFigures`, `figure`, extra
 * asset factories) has to be set up before that call. The scene's timer starts in the first step
 * after it. The component goes away with its scene, so values needed after the change are copied
 * out first.
 */
#include "foundation/transition/celebrate.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "data/character_tables.h"
#include "data/enums/character_types.h"
#include "data/static_info.h"

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/assets/content_error.h"
#include "engine/core/engine.h"
#include "engine/core/string_hash.h"
#include "engine/core/scene.h"
#include "foundation/persist/persist_manager.h"
#include "foundation/persist/persist_records.h"
#include "transition_fixture.h"

namespace {

using hw::Celebrate;

class Interlude : public testing_support::TransitionTest {
 protected:
  // A persist manager whose roster starts with a record of the type (None: an empty roster).
  hw::PersistManager& PersistWithHero(hw::ECharacterType type) {
    // The component stays on the game manager between calls, so a second call reuses it instead of
    // adding another.
    auto* persist = gm->gameObject().GetComponent<hw::PersistManager>();
    if (!persist) persist = gm->gameObject().AddComponent<hw::PersistManager>();
    // Records of an earlier call would otherwise stay ahead of the new one, and the first record
    // is the one that counts.
    persist->m_pCharacterPersistList.clear();
    if (type != hw::ECharacterType::None) {
      auto record = std::make_shared<hw::CharacterPersist>();
      record->m_eCharacterType = type;
      persist->m_pCharacterPersistList.push_back(record);
    }
    return *persist;
  }

  Celebrate* Enter() {
    engine.scenes().LoadScene("Celebrate");
    return engine.FindObjectOfType<Celebrate>();
  }
};

TEST_F(Interlude, TheLobbyActivatesAtTheFirstFrameAtOrAfterEightSeconds) {
  // Eight seconds is no whole number of 0.3 s or 0.7 s frames, so the lobby comes on a frame past
  // the mark: 27 frames of 0.3 s make 8.1 s, 12 of 0.7 s make 8.4 s.
  for (const float delta : {0.1f, 0.3f, 0.7f}) {
    SCOPED_TRACE(delta);
    engine.SetFrameDelta(delta);
    Celebrate* c = Enter();
    ASSERT_TRUE(c);
    engine.Step();  // the start: the lobby loads, held, and 8 s run from the scene's start
    // Copied now because the clock belongs to a component that is gone once the lobby is active.
    const float end = c->m_pClock.endTime();
    // `end - 8` is the moment the timer started, which must lie within the frame just stepped;
    // 1e-4 allows for float rounding.
    EXPECT_LE(end - 8.f, hw::GameManager::m_fTime + 1e-4f);
    EXPECT_GE(end - 8.f, hw::GameManager::m_fTime - engine.time().deltaTime - 1e-4f);
    float before = hw::GameManager::m_fTime;
    // The two extra seconds end the loop if the lobby never comes, so a failure shows up as a
    // wrong scene and not as a hang.
    while (Scene() == "Celebrate" && engine.time().time < end + 2.f) {
      before = hw::GameManager::m_fTime;
      engine.Step();
    }
    EXPECT_EQ(Scene(), "Lobby");
    EXPECT_LT(before, end);                       // the frame before was still short of 8 s
    EXPECT_GE(hw::GameManager::m_fTime, end);     // the frame it came in was at or past them
  }
}

TEST_F(Interlude, TheSelectedHeroStandsOnThePedestalAndKnightTeamAWithoutAPersistManager) {
  using hw::ECharacterType;
  struct Case {
    bool persist;  // whether a persist manager tells the selected hero
    ECharacterType first;  // the type of the roster's first record
    const char* shown;
  };
  // The case without a persist manager has to come first, since PersistWithHero leaves its
  // component on the game manager for the later ones.
  const Case cases[] = {{false, ECharacterType::None, "KnightTeamA"},
                        {true, ECharacterType::None, "EriSchooluniform"},  // its hero of an empty roster
                        {true, ECharacterType::Riko, "Riko"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    if (c.persist) PersistWithHero(c.first);
    Celebrate* interlude = Enter();
    ASSERT_TRUE(interlude);
    eng::GameObject* hero = interlude->m_pCharacter.Get();
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->name(), c.shown);
    ASSERT_TRUE(interlude->m_pCylinder);
    EXPECT_EQ(hero->transform().parent(), &interlude->m_pCylinder->transform());
    EXPECT_EQ(hero->transform().localPosition(), eng::Vector3(0.f, 1.63f, 0.f));
    EXPECT_EQ(hero->transform().localScale(), eng::Vector3(0.5f, 4.f, 0.5f));
  }
}

TEST(InterludeHero, TakesTheTemplateOfItsRecordsAssetType) {
  using hw::ECharacterType;
  // The static data is shared by the whole process; the first check needs its character table
  // still empty.
  hw::Singleton<hw::StaticInfo>::ResetForTests();
  EXPECT_EQ(Celebrate::HeroTemplatePath(ECharacterType::SwordmanB), "Harlowin/Character/SwordmanB");  // no record
  hw::BaseCharacterInitials::BuildCharacters(hw::StaticInfo::Instance().m_pCharacterInitialData);
  // With the table filled, the record's asset type picks the path, so SwordmanB is shown with the
  // KnightTeamA template.
  EXPECT_EQ(Celebrate::HeroTemplatePath(ECharacterType::SwordmanB), "Character/KnightTeamA");
  EXPECT_EQ(Celebrate::HeroTemplatePath(ECharacterType::Riko), "Harlowin/Character/Riko");
  EXPECT_EQ(Celebrate::HeroTemplatePath(ECharacterType::None), std::nullopt);
  hw::Singleton<hw::StaticInfo>::ResetForTests();
}

TEST_F(Interlude, WithoutAHeroTemplateThePedestalStaysEmptyAndTheLobbyStillComes) {
  // Makes the fixture's figure factory return null for every character path.
  withFigures = false;
  Celebrate* c = Enter();
  ASSERT_TRUE(c);
  EXPECT_FALSE(c->m_pCharacter);
  // A scene that never changes gives -1, so this one comparison covers both a missing and an early
  // lobby.
  EXPECT_GT(StepUntilSceneChanges(10.f), 8.f);
  EXPECT_EQ(Scene(), "Lobby");
}

TEST_F(Interlude, TheHeroWandersToANewPointEveryHalfSecond) {
  Celebrate* c = Enter();
  ASSERT_TRUE(c);
  // Three frames of 0.1 s stop short of the first half second. The later samples, five frames
  // apart, then fall between two changes and not on one, where rounding could tip the result.
  engine.StepFrames(3);
  EXPECT_EQ(c->m_vNextPos, eng::Vector3(0.f));
  eng::Vector3 last = c->m_vNextPos;
  for (int i = 0; i < 6; ++i) {
    engine.StepFrames(5);  // 0.5 s
    EXPECT_NE(c->m_vNextPos, last);
    last = c->m_vNextPos;
    EXPECT_GE(last.x, -0.35f);
    EXPECT_LT(last.x, 0.35f);
    EXPECT_EQ(last.y, 0.f);
    EXPECT_GE(last.z, -0.35f);
    EXPECT_LT(last.z, 0.35f);
  }
}

TEST_F(Interlude, TheHeroGreetsThroughItsAnimatorsMoveToEmotionTrigger) {
  eng::RegisterAnimatorComponents();
  resources.AddFactory("Animator/", [](const std::string& path) -> std::shared_ptr<const eng::Asset> {
    eng::ContentError e;
    return eng::AnimatorController::FromJson(path, nlohmann::json::parse(R"({"kind": "animator controller",
        "parameters": [{"name": "MoveToEmotion", "type": "trigger"}],
        "layers": [{"name": "Base", "states": [{"name": "Move", "length": 1, "loop": true},
                                               {"name": "Emotion", "length": 2}],
                    "transitions": [{"from": "Move", "to": "Emotion", "trigger": "MoveToEmotion"}]}]})"), e);
  });
  // The factory reads `figure` when a template is loaded, so setting it before Enter is enough to
  // give the hero this animated child.
  figure = nlohmann::json::parse(R"({"children": [{"name": "Model",
      "components": [{"type": "Animator", "controller": "Animator/Greeting"}]}]})");
  Celebrate* c = Enter();
  ASSERT_TRUE(c);
  engine.Step();
  engine.Step();
  eng::GameObject* hero = c->m_pCharacter.Get();
  ASSERT_TRUE(hero);
  // The animator sits on the child "Model", not on the hero object itself.
  const eng::Animator* animator = hero->GetComponentInChildren<eng::Animator>();
  ASSERT_TRUE(animator);
  // The controller's one transition out of Move needs the trigger, so being in Emotion proves that
  // it was fired. Emotion lasts 2 s, far longer than the two frames stepped.
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).shortNameHash, eng::StringToHash("Emotion"));
}

}  // namespace
