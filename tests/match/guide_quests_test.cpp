/*
 * Drives the tutorial quests through a sandbox match: the start, the hand-over to the flag quest,
 * the check for a flag nearby and the timed hint at an own flag. The fixture puts the shared
 * progress back to step zero and match zero, sets the quests up and spawns a player. Tests then
 * add a quest, step the sandbox and read the outcome from the quest list, the stored step and the
 * narration panel. The progress object outlives a single test, so each one depends on that reset.
 */
#include "match/guide_quests.h"

#include <gtest/gtest.h>

#include <string>

#include "characters/character.h"
#include "engine/core/transform.h"
#include "engine/prefs/prefs.h"
#include "foundation/persist/player_progress.h"
#include "language_scope.h"
#include "match/flag.h"
#include "match/match.h"
#include "quest_fixture.h"
#include "ui/narrat_panel.h"

namespace {

using hw::EQuestState;
using hw::EQuestType;
using hw::ETeam;
using hw::GuideQuests;

class GuideQuestsTest : public quest_testing::QuestTest {
 protected:
  GuideQuestsTest() {
    progress.m_iGuideIndex = 0;
    progress.m_iMatchCount = 0;
    GuideQuests::Init();
    player = sandbox->Spawn(hw::ECharacterType::KnightTeamA, ETeam::TeamA, {0.f, 0.f, 0.f}, true);
  }

  hw::Flag* MakeFlag(ETeam team, const eng::Vector3& at) {
    eng::GameObject* object = engine().CreateObject("Flag");
    object->transform().SetPosition(at);
    hw::Flag* flag = object->AddComponent<hw::Flag>();
    flag->m_eTeam = team;
    return flag;
  }
  void StandAt(const eng::Vector3& at) {
    player->DrivableOrSelfSetPos(at);
    sandbox->Step();  // the cached position follows at the next frame
  }
  bool Listed(EQuestType type) {
    for (const hw::Quest* q : quests->m_pPlayerQuestList)
      if (q->m_eQuestType == type) return true;
    return false;
  }
  // An inactive panel and an empty text both come back as an empty string, so comparing with ""
  // means that nothing is being told.
  std::string Narration() {
    const auto* panel = ui->GetActiveUIBase<hw::NarratPanel>(hw::EUIType::NarratPanel);
    return panel ? panel->m_pContentText->text() : std::string();
  }
  hw::Quest& GuideA() { return *GuideQuests::Instance().m_pGuideA; }

  // Quest names and narration are compared with English text. As a member it is built before the
  // constructor body, hence before Init runs.
  testing_support::LanguageScope english;
  hw::PlayerProgress& progress = hw::PlayerProgress::Instance();
  hw::Character* player = nullptr;
};

TEST_F(GuideQuestsTest, GuideStartsOnlyAtStepZeroAndHandsOverToGuideAStoringTheStep) {
  progress.m_iGuideIndex = 1;
  quests->AddQuest(EQuestType::Guide);
  EXPECT_TRUE(quests->m_pPlayerQuestList.empty()) << "a stored step past 0 refuses the tutorial's start";

  progress.m_iGuideIndex = 0;
  quests->AddQuest(EQuestType::Guide);
  ASSERT_TRUE(Listed(EQuestType::Guide));
  // One frame is enough for the first quest to end and the next to take its place.
  sandbox->Step();
  EXPECT_FALSE(Listed(EQuestType::Guide));
  EXPECT_TRUE(Listed(EQuestType::GuideA));
  EXPECT_EQ(GuideA().m_sName, "Capture an enemy flag.");
  EXPECT_EQ(progress.m_iGuideIndex, 1);
  // The default of -1 tells a step that was never stored from a stored one.
  EXPECT_EQ(eng::Prefs::Current().GetInt(hw::PlayerProgress::kGuideIndexKey, -1), 1);
  EXPECT_EQ(Narration(), "Welcome, commander! Our army needs your help.");
  GuideQuests::Init();
  EXPECT_EQ(quests->QuestOf(EQuestType::GuideA), &GuideA()) << "a second Init builds nothing new";
}

TEST_F(GuideQuestsTest, OnlyTheFirstFlagWithinThreeMetresCountsAndARivalOneCompletes) {
  struct Case {
    const char* what;
    ETeam first, second;
    float firstDistance, secondDistance;
    EQuestState expected;
  };
  // The first listed flag in range decides, not the nearest: an own flag at 2.5 m hides a rival at
  // 2 m, while at 3.5 m it is passed over and the rival completes the quest. A neutral flag counts
  // as not owned.
  const Case cases[] = {
      {"a rival flag at 2.9 m", ETeam::TeamB, ETeam::TeamB, 2.9f, 50.f, EQuestState::Complete},
      {"a rival flag at 3.1 m", ETeam::TeamB, ETeam::TeamB, 3.1f, 50.f, EQuestState::Running},
      {"a neutral flag", ETeam::None, ETeam::TeamB, 2.f, 50.f, EQuestState::Complete},
      {"an own flag listed before a near rival", ETeam::TeamA, ETeam::TeamB, 2.5f, 2.f, EQuestState::Running},
      {"a far own flag listed before a near rival", ETeam::TeamA, ETeam::TeamB, 3.5f, 2.f, EQuestState::Complete},
  };
  for (const Case& c : cases) {
    // The first flag lies along x and the second along z from the player's place at z 100, so each
    // distance is set on its own.
    hw::Flag* first = MakeFlag(c.first, {c.firstDistance, 0.f, 100.f});
    hw::Flag* second = MakeFlag(c.second, {0.f, 0.f, 100.f + c.secondDistance});
    StandAt({0.f, 0.f, 100.f});
    EXPECT_EQ(GuideQuests::FlagCheck(GuideA()), c.expected) << c.what;
    engine().DestroyImmediate(&first->gameObject());
    engine().DestroyImmediate(&second->gameObject());
    // Starts the next case from an empty list, so that its first flag is again the first one
    // looked at.
    hw::Match::Instance()->m_pAllFlagList.clear();
  }
}

TEST_F(GuideQuestsTest, WaitingAtAnOwnFlagGivesTheHintOnceAndOnlyInTheFirstMatch) {
  MakeFlag(ETeam::TeamA, {1.f, 0.f, 0.f});
  progress.m_iGuideIndex = 1;
  progress.m_iMatchCount = 1;
  quests->AddQuest(EQuestType::GuideA);
  sandbox->StepSeconds(16.f);
  EXPECT_EQ(progress.m_iGuideIndex, 1) << "a later match shows no hint";
  EXPECT_EQ(Narration(), "");

  // The running quest is dropped from the live list and from the persisted one, so that the next
  // AddQuest starts it and its waiting time afresh.
  quests->m_pPlayerQuestList.clear();
  persist->m_pRunningQuestPersistList.clear();
  progress.m_iMatchCount = 0;
  quests->AddQuest(EQuestType::GuideA);
  sandbox->StepSeconds(14.5f);
  EXPECT_EQ(progress.m_iGuideIndex, 1) << "not before 15 s";
  // Brings the wait from 14.5 s to 15.5 s, past the 15 s limit.
  sandbox->StepSeconds(1.f);
  EXPECT_EQ(progress.m_iGuideIndex, 2);
  EXPECT_EQ(eng::Prefs::Current().GetInt(hw::PlayerProgress::kGuideIndexKey, -1), 2);
  EXPECT_EQ(Narration(), "This flag is already ours. Head for a flag in the enemy's colour!");
  sandbox->StepSeconds(8.f);
  EXPECT_EQ(Narration(), "") << "shown once";
  EXPECT_TRUE(Listed(EQuestType::GuideA)) << "an own flag never completes the quest";
}

}  // namespace
