// The quest model: one quest per type in the manager's table, the conditions' fixed arguments,
// the counts set once per add (or restored), and the shown text with the HUD following only
// the current quest.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "quest_fixture.h"
#include "language_scope.h"

namespace {

using hw::EQuestState;
using hw::EQuestType;
using hw::Quest;

class QuestModelTest : public quest_testing::QuestTest {
 protected:
  testing_support::LanguageScope english;
};

TEST_F(QuestModelTest, ATypeKeepsItsFirstQuestAndAQuestThatGoesLeavesTheTable) {
  Quest& first = Make(EQuestType::RunToGatherA, "First");
  {
    Quest second(EQuestType::RunToGatherA);
    EXPECT_EQ(quests->QuestOf(EQuestType::RunToGatherA), &first);
  }
  EXPECT_EQ(quests->QuestOf(EQuestType::RunToGatherA), &first);
  {
    Quest temporary(EQuestType::RunToGatherB);
    quests->AddQuest(EQuestType::RunToGatherB);
    EXPECT_EQ(quests->m_pPlayerQuestList.size(), 1u);
  }
  EXPECT_EQ(quests->QuestOf(EQuestType::RunToGatherB), nullptr);
  EXPECT_TRUE(quests->m_pPlayerQuestList.empty());
  EXPECT_EQ(quests->m_pLastQuest, nullptr);
}

TEST_F(QuestModelTest, AConditionKeepsTheArgumentItWasMadeWith) {
  Quest& q = Make(EQuestType::RunToGatherA, "A");
  int threshold = 3;
  q.AddCondition<int>([](int n) { return n > 2; }, threshold);
  threshold = 0;
  EXPECT_TRUE(q.m_pConditionList.at(0)->Evaluate());
  q.AddStateCheck([] { return EQuestState::WaitingReport; });
  EXPECT_EQ(q.m_pStateCheckList.at(0)->Evaluate(), EQuestState::WaitingReport);
}

TEST_F(QuestModelTest, CountsAreSetOncePerAddFromTheStartValueOrTheSave) {
  Quest& q = Make(EQuestType::RunToGatherA, "A");
  quests->AddQuest(EQuestType::RunToGatherA);
  q.InitCount(15.9f);
  EXPECT_FLOAT_EQ(q.m_fCount, 15.9f);
  EXPECT_EQ(q.m_iCount, 15);
  q.m_fCount = 3.f;
  q.InitCount(99.f);  // every tick calls it: only the first call counts
  EXPECT_FLOAT_EQ(q.m_fCount, 3.f);

  Quest& negative = Make(EQuestType::RunToGatherB, "B");
  negative.InitCount(-2.7f);
  EXPECT_EQ(negative.m_iCount, -2);  // toward zero

  // A quest that keeps its counts resumes from the save; one that does not starts over.
  persist->m_pQuestPersistDict.Add(EQuestType::RunToGatherC, hw::QuestPersist{7, 7.5f});
  persist->m_pQuestPersistDict.Add(EQuestType::RunToGatherD, hw::QuestPersist{7, 7.5f});
  Quest& kept = Make(EQuestType::RunToGatherC, "C");
  kept.m_bPersistCount = true;
  Quest& notKept = Make(EQuestType::RunToGatherD, "D");
  kept.InitCount(1.f);
  notKept.InitCount(1.f);
  EXPECT_EQ(kept.m_iCount, 7);
  EXPECT_FLOAT_EQ(kept.m_fCount, 7.5f);
  EXPECT_EQ(notKept.m_iCount, 1);

  // Adding again (after it left the log) lets the start value in once more.
  quests->RemoveQuest(EQuestType::RunToGatherA, EQuestType::RunToGatherA);
  quests->AddQuest(EQuestType::RunToGatherA);
  q.InitCount(4.f);
  EXPECT_FLOAT_EQ(q.m_fCount, 4.f);
}

TEST_F(QuestModelTest, TheHudFollowsOnlyTheFirstVisibleQuest) {
  Quest& first = Make(EQuestType::RunToGatherA, "Gather at the well");
  Quest& later = Make(EQuestType::RunToGatherB, "Find the smith");
  Quest& hidden = Make(EQuestType::RunToGatherC, "Hidden");
  hidden.m_bHidden = true;

  // An empty log: the quest's text reaches the HUD, even before the quest is listed.
  later.SetTrackText("Ask around");
  EXPECT_EQ(HudText(), "Ask around");

  quests->AddQuest(EQuestType::RunToGatherA);
  quests->AddQuest(EQuestType::RunToGatherB);
  EXPECT_EQ(HudText(), "Gather at the well");
  later.SetTrackText("Later text");
  EXPECT_EQ(later.TrackText(), "Later text");
  EXPECT_EQ(HudText(), "Gather at the well");

  // A hidden quest never writes the HUD's text; first in the log (nothing visible listed) it
  // hides the text's object.
  quests->m_pPlayerQuestList = {&hidden};
  hidden.SetTrackText("Secret");
  EXPECT_EQ(hud->QuestText(), "Gather at the well");
  EXPECT_FALSE(hud->activeQuestTextGo());

  quests->m_pPlayerQuestList = {&first};
  first.SetTrackText("");
  EXPECT_FALSE(hud->activeQuestTextGo());
  first.SetTrackText("Back");
  EXPECT_EQ(HudText(), "Back");
}

TEST_F(QuestModelTest, WaitingForReportAddsItsSuffixUnlessTheQuestRefusesIt) {
  Quest& q = Make(EQuestType::RunToGatherA, "Slay the wolf");
  q.m_eState = EQuestState::WaitingReport;
  q.SetTrackText(q.m_sName);
  EXPECT_EQ(q.TrackText(), "Slay the wolf (Waiting For Report)");
  EXPECT_EQ(HudText(), "Slay the wolf (Waiting For Report)");
  q.m_bNoWaitingReportSuffix = true;
  q.SetTrackText(q.m_sName);
  EXPECT_EQ(q.TrackText(), "Slay the wolf");
  q.m_bNoWaitingReportSuffix = false;
  q.m_eState = EQuestState::Complete;
  q.SetTrackText(q.m_sName);
  EXPECT_EQ(q.TrackText(), "Slay the wolf");
}

}  // namespace
