// Quest objects hidden until their quest shows them, the cut-scene's completion, the volumes that
// give the player a quest or open a talk, and the door lock's wings.
#include "world/quest_objects.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "characters/character.h"
#include "data/enums/character_types.h"
#include "data/enums/quests.h"
#include "engine/assets/content_error.h"
#include "engine/assets/object_template.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "match/match.h"
#include "match/quest_fixture.h"
#include "world/doors_lock.h"

namespace {

using hw::EQuestType;

// Fixture that spawns a TeamA player at the origin and a TeamB soldier five metres away, then
// drives quest components by direct calls, dialogue commands and sandbox steps. Most state the
// tests look at lives in shared managers, the match's quest dictionary, the quest list and the
// persisted list of completed quests. The world hooks are static and outlive a test, so the
// fixture copies them before its constructor body runs and puts them back in the destructor.
class QuestObjectsTest : public quest_testing::QuestTest {
 protected:
  QuestObjectsTest() {
    player = sandbox->Spawn(hw::ECharacterType::KnightTeamA, hw::ETeam::TeamA, {0.f, 0.f, 0.f}, true);
    other = sandbox->Spawn(hw::ECharacterType::Soldier, hw::ETeam::TeamB, {5.f, 0.f, 0.f});
  }
  ~QuestObjectsTest() override { hw::QuestObjects::s_world = kept; }

  // The object gets its name before the component is added, because the binding is read from the
  // text before '#' at that moment. Tests can therefore check activeSelf straight away, without a
  // step.
  hw::QuestActiveGo* QuestObject(const std::string& name) {
    return engine().CreateObject(name)->AddComponent<hw::QuestActiveGo>();
  }
  // A collider on a child of the character's object: its root carries the character.
  eng::Collider& BodyOf(hw::Character& c) {
    // A new child is made on each call, so a test that needs the same collider to enter twice has
    // to keep the returned reference.
    eng::GameObject* body = engine().CreateObject("Body");
    body->transform().SetParent(&c.transform(), false);
    return *body->AddComponent<eng::BoxCollider>();
  }
  // Searches the player's live quest list, not the completed one; an empty list gives false.
  bool Listed(EQuestType type) {
    for (const hw::Quest* q : quests->m_pPlayerQuestList)
      if (q->m_eQuestType == type) return true;
    return false;
  }

  // Initialised before the constructor body and the test run, so it holds the hooks as they were
  // before a test replaces them.
  hw::QuestObjectsWorld kept = hw::QuestObjects::s_world;
  hw::Character* player = nullptr;
  hw::Character* other = nullptr;
};

TEST_F(QuestObjectsTest, QuestObjectsStayOffUntilTheirQuestShowsThemAndOthersAreUntouched) {
  hw::QuestActiveGo* bound = QuestObject("GuideA#Marker");
  hw::QuestActiveGo* plain = QuestObject("Marker");
  hw::QuestActiveGo* unknown = QuestObject("NoSuchQuest#Marker");
  EXPECT_FALSE(bound->gameObject().activeSelf());
  EXPECT_EQ(bound->m_eQuestType, EQuestType::GuideA);
  EXPECT_TRUE(plain->gameObject().activeSelf()) << "a name without '#' binds nothing";
  EXPECT_EQ(plain->m_eQuestType, EQuestType::None);
  EXPECT_TRUE(unknown->gameObject().activeSelf()) << "an unknown quest type binds nothing";
  const auto& filed = hw::Match::Instance()->m_pQuestGameObjectDict;
  // Of the three objects only the bound one is filed. A single key also shows that the plain and
  // unknown names were not collected under None.
  ASSERT_EQ(filed.size(), 1u);
  EXPECT_EQ(filed.at(EQuestType::GuideA).size(), 1u);

  // The quest follows the underscore in the command. GuideB has no filed objects here, so the
  // command has to cope with a type missing from the dictionary and leave GuideA's object off.
  dialogue->RunDialogueCommand("ActiveQuestGameObject_GuideB");
  EXPECT_FALSE(bound->gameObject().activeSelf());
  dialogue->RunDialogueCommand("ActiveQuestGameObject_GuideA");
  EXPECT_TRUE(bound->gameObject().activeSelf());
}

TEST_F(QuestObjectsTest, TheCutScenesEndCompletesAListedQuestAtTheNextTickAndNothingElse) {
  Make(EQuestType::GuideA, "enemy flag");
  hw::QuestActiveGo* object = QuestObject("GuideA#Scene");
  // The object is still switched off by its name at this point; the call works on it directly.
  // With GuideA made but not yet listed, finishing must leave no trace in the completed list.
  object->TimeLineFinish();
  sandbox->Step();
  EXPECT_TRUE(persist->m_pCompleteQuestPersistList.empty()) << "not listed: nothing happens";

  quests->AddQuest(EQuestType::GuideA);
  ASSERT_TRUE(Listed(EQuestType::GuideA));
  // Completion takes two stages: this call only marks the quest, and the manager moves it from the
  // player's list to the persisted one during the following step. The check between them guards
  // against the list changing inside the call.
  object->TimeLineFinish();
  EXPECT_TRUE(Listed(EQuestType::GuideA)) << "the quest manager finishes it at its tick";
  sandbox->Step();
  EXPECT_FALSE(Listed(EQuestType::GuideA));
  EXPECT_EQ(persist->m_pCompleteQuestPersistList, std::vector<EQuestType>{EQuestType::GuideA});
}

TEST_F(QuestObjectsTest, AQuestTriggerGivesThePlayerItsQuestOnceAndOthersNothing) {
  Make(EQuestType::GuideB, "all flags");
  eng::GameObject* volume = engine().CreateObject("Volume");
  // Far from both characters, so the only entries are the ones the test makes by hand.
  volume->transform().SetPosition({50.f, 0.f, 50.f});
  volume->AddComponent<eng::BoxCollider>()->SetTrigger(true);
  auto* trigger = volume->AddComponent<hw::QuestTrigger>();
  trigger->m_eQuestType = EQuestType::GuideB;
  // The soldier goes first, while the list is still empty; had the player entered before him, a
  // quest wrongly given to the soldier would be hard to tell apart.
  trigger->OnTriggerEnter(BodyOf(*other));
  EXPECT_TRUE(quests->m_pPlayerQuestList.empty());
  eng::Collider& body = BodyOf(*player);
  trigger->OnTriggerEnter(body);
  // The same body enters again. The log must still hold a single line, so a repeated contact may
  // not hand out the quest twice.
  trigger->OnTriggerEnter(body);
  EXPECT_EQ(Log(), std::vector<std::string>{"all flags"});
}

TEST_F(QuestObjectsTest, ATalkTriggerOpensTheTalkOfItsCharacterTypeForThePlayerOnly) {
  std::vector<hw::ECharacterType> asked;
  std::vector<hw::Character*> talked;
  // Records each lookup as well as answering it, which lets the test tell a trigger that never
  // asked from one that asked and found nobody. Only Soldier has a character; other types get
  // null.
  hw::QuestObjects::s_world.findCharacter = [&](hw::ECharacterType type) -> hw::Character* {
    asked.push_back(type);
    return type == hw::ECharacterType::Soldier ? other : nullptr;
  };
  hw::QuestObjects::s_world.showTalk = [&](hw::Character& c) { talked.push_back(&c); };
  auto make = [&](const std::string& type) {
    eng::GameObject* volume = engine().CreateObject("Talk");
    volume->transform().SetPosition({50.f, 0.f, 50.f});  // away from everybody: only the calls below enter
    volume->AddComponent<eng::BoxCollider>()->SetTrigger(true);
    auto* t = volume->AddComponent<hw::TalkTrigger>();
    t->m_sCharacterType = type;
    return t;
  };
  hw::TalkTrigger* soldier = make("Soldier");
  hw::TalkTrigger* absent = make("Naoko");
  hw::TalkTrigger* misspelt = make("Soldjer");
  sandbox->Step();  // the types are read at the first frame
  eng::Collider& body = BodyOf(*player);
  // Entered by the non-player while nothing has been asked yet: the player check must come before
  // the lookup, not merely before the talk opens.
  soldier->OnTriggerEnter(BodyOf(*other));
  EXPECT_TRUE(asked.empty()) << "only the player's role opens a talk";
  absent->OnTriggerEnter(body);
  // "Soldjer" matches no character type, so this entry adds nothing to the lookups, while "Naoko"
  // is a valid type that is looked up and answered with null.
  misspelt->OnTriggerEnter(body);
  EXPECT_EQ(asked, std::vector<hw::ECharacterType>{hw::ECharacterType::Naoko}) << "a misspelt type asks nothing";
  EXPECT_TRUE(talked.empty()) << "no character of the type: no talk";
  soldier->OnTriggerEnter(body);
  EXPECT_EQ(talked, std::vector<hw::Character*>{other});
}

TEST_F(QuestObjectsTest, TheDoorLocksWingsStayKinematicWhileHiddenAndSwingOnceShown) {
  // Both wings are copies of this description. It does not mention kinematic, so the state checked
  // after instantiation comes from the lock.
  const nlohmann::json wing = {{"components", nlohmann::json::array({{{"type", "BoxCollider"}},
                                                                     {{"type", "Rigidbody"}, {"useGravity", false}}})}};
  nlohmann::json left = wing, right = wing;
  left["name"] = "Left";
  right["name"] = "Right";
  // The lock lists its bodies by child name, so "Left" and "Right" must match the names given to
  // the two wings; the size check of 2 proves both were resolved.
  const nlohmann::json desc = {
      {"name", "GuideA#Gate"},
      {"components", nlohmann::json::array({{{"type", "DoorsLock"}, {"m_pRigidbodyArray", {"Left", "Right"}}}})},
      {"children", {left, right}}};
  eng::ContentError error;
  const auto tmpl = eng::ObjectTemplate::FromJson("Test/Gate", desc, "test", error);
  ASSERT_NE(tmpl, nullptr) << error.Text();
  auto* lock = tmpl->Instantiate()->GetComponent<hw::DoorsLock>();
  ASSERT_NE(lock, nullptr);
  ASSERT_EQ(lock->m_pRigidbodyArray.size(), 2u);
  // The "GuideA#" prefix hides the gate during instantiation, just as it hides a plain quest
  // object.
  EXPECT_FALSE(lock->gameObject().activeSelf());
  for (const auto& body : lock->m_pRigidbodyArray) EXPECT_TRUE(body->isKinematic());
  sandbox->Step();
  for (const auto& body : lock->m_pRigidbodyArray) EXPECT_TRUE(body->isKinematic()) << "no first frame while hidden";
  // Showing the gate is not enough by itself: the wings are released in the lock's first frame,
  // which needs the step after this call.
  quests->ActiveQuestObjects(EQuestType::GuideA);
  sandbox->Step();
  for (const auto& body : lock->m_pRigidbodyArray) EXPECT_FALSE(body->isKinematic());
}

}  // namespace
