// The quest log opened from the HUD: the state refresh, the rows, Top and Abandon on every list
// and on the HUD's quest line, the detail box's toggle.
#include "ui/quest_panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_driver.h"
#include "language_scope.h"
#include "match/quest.h"
#include "match/quest_fixture.h"
#include "ui/in_game_panel.h"

namespace {

using eng::ui::DriveResult;
using hw::EQuestState;
using hw::Quest;
using Names = std::vector<std::string>;

// The HUD, the UI manager, the quest log and the persisted data come from the base fixture. A test
// lists quests, taps through the UI driver, and then compares the places that hold quests: the
// log, the panel's list, the persisted running list and the HUD line. A change has to reach all of
// them.
class QuestPanelTest : public quest_testing::QuestTest {
 protected:
  QuestPanelTest() {
    sandbox->Spawn(hw::ECharacterType::KnightTeamA, hw::ETeam::TeamA, {0.f, 0.f, 0.f}, true);
    sandbox->Step();
  }
  // The flag is static, and several tests end with the panel still open, which would leave it true
  // for the next one.
  ~QuestPanelTest() override { hw::QuestPanel::m_bIsShowing = false; }

  // The quest is made before its type is added to the log. The reference is to the listed quest
  // itself, so flags, texts and states that a test sets afterwards are what the panel sees when it
  // opens.
  Quest& Listed(int type, const std::string& name) {
    Quest& q = Make(Type(type), name);
    quests->AddQuest(Type(type), true);
    return q;
  }
  // Goes through the HUD's own button. The result is null when the panel did not open; gtest's
  // ASSERT cannot be used in a function that returns a value, so callers check the pointer
  // themselves.
  hw::QuestPanel* Open() {
    EXPECT_EQ(eng::ui::UIDriver(hud->gameObject()).Click("Root/ShowQuestPanel"), DriveResult::Ok);
    return ui->GetActiveUIBase<hw::QuestPanel>(hw::EUIType::QuestPanel);
  }
  // The shown rows, by their index.
  std::vector<hw::QuestRow*> Rows(hw::QuestPanel& panel) const {
    std::vector<hw::QuestRow*> rows;
    Collect(panel.gameObject(), rows);
    // Collect gives the rows in the order of the object tree, which need not be the order of their
    // indices, so they are sorted before a test speaks of the first or third row.
    std::sort(rows.begin(), rows.end(), [](const hw::QuestRow* a, const hw::QuestRow* b) { return a->m_iIndex < b->m_iIndex; });
    return rows;
  }
  // Walks the tree depth first and appends to the caller's list. The starting object itself is not
  // looked at, just what lies below it.
  static void Collect(eng::GameObject& from, std::vector<hw::QuestRow*>& rows) {
    for (eng::Transform* child : from.transform().children()) {
      eng::GameObject& o = child->gameObject();
      // Skipping an inactive object skips its whole subtree, which loses nothing, since nothing
      // below it can be active in the hierarchy.
      if (!o.activeInHierarchy()) continue;
      if (auto* row = o.GetComponent<hw::QuestRow>()) rows.push_back(row);
      Collect(o, rows);
    }
  }
  // Compares addresses, not names, so two quests with the same name stay apart. A quest without a
  // shown row, such as a hidden one, gives null.
  hw::QuestRow* RowOf(hw::QuestPanel& panel, const Quest& quest) const {
    for (hw::QuestRow* row : Rows(panel))
      if (row->m_pQuest == &quest) return row;
    return nullptr;
  }
  DriveResult TapRow(hw::QuestPanel& panel, const Quest& quest) {
    hw::QuestRow* row = RowOf(panel, quest);
    // A quest without a row comes back as NotFound, so the ASSERT in the test reports it instead
    // of a null row being followed.
    return row ? eng::ui::UIDriver(row->gameObject()).Click("") : DriveResult::NotFound;
  }
  DriveResult TapDetail(hw::QuestPanel& panel, const char* button) {
    return eng::ui::UIDriver(panel.m_pQuestDetailSubPanel->gameObject()).Click(button);
  }
  Names PanelNames(const hw::QuestPanel& panel) const {
    Names names;
    for (const Quest* q : panel.m_pQuestList) names.push_back(q->m_sName);
    return names;
  }
  std::vector<hw::EQuestType> Running() const { return persist->m_pRunningQuestPersistList; }

  // The tests compare literal captions such as "Abandon" and "Main Quest", so the language is held
  // for the whole life of the fixture.
  testing_support::LanguageScope english;
};

TEST_F(QuestPanelTest, OpeningRefreshesTheStatesFromTheLastQuestAndListsTheVisibleOnes) {
  // Each state check writes its name here, which records both the order of the quests and the
  // point where the checks of one quest stop.
  std::vector<std::string> asked;
  Quest& first = Listed(1, "First");
  first.AddStateCheck([&] { asked.push_back("first"); return EQuestState::Running; });
  first.AddStateCheck([&] { asked.push_back("first 2"); return EQuestState::Complete; });
  first.AddStateCheck([&] { asked.push_back("never"); return EQuestState::Failure; });
  Quest& hidden = Listed(2, "Hidden");
  // The flag is set after the quest was added, so it entered the log second, as a visible one, and
  // can move down only when a later quest is added.
  hidden.m_bHidden = true;
  Quest& last = Listed(3, "Last");
  last.AddStateCheck([&] { asked.push_back("last"); return EQuestState::Running; });
  // The single check of this quest answers Running. Were that answer written into the quest,
  // WaitingReport would be lost, which is what the later check on this state guards.
  last.m_eState = EQuestState::WaitingReport;
  Quest& unmet = Listed(4, "Unmet");
  unmet.m_eState = EQuestState::None;
  unmet.m_bMain = true;
  ASSERT_EQ(Log(), (Names{"First", "Last", "Unmet", "Hidden"})) << "the hidden one sank at the later adds";

  hw::QuestPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(hw::QuestPanel::m_bIsShowing);
  // Hidden and Unmet have no checks and leave no entry. For First the second check answers
  // Complete, so the third is not asked.
  EXPECT_EQ(asked, (Names{"last", "first", "first 2"})) << "last to first; the first answer not Running decides";
  EXPECT_EQ(first.m_eState, EQuestState::Complete);
  EXPECT_EQ(last.m_eState, EQuestState::WaitingReport) << "all Running keeps the state";
  EXPECT_EQ(PanelNames(*panel), (Names{"First", "Last", "Unmet"}));
  EXPECT_EQ(Log().size(), 4u) << "the hidden quest keeps its place in the log";

  const std::vector<hw::QuestRow*> rows = Rows(*panel);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0]->m_pContentText->text(), first.TrackText());
  // Unmet is in state None, and its row says so by a suffix behind the usual track text. Row 0 has
  // the plain text.
  EXPECT_EQ(rows[2]->m_pContentText->text(), unmet.TrackText() + " (Condition not met)");
  EXPECT_FALSE(rows[0]->m_pMainTextGo->activeSelf());
  EXPECT_TRUE(rows[2]->m_pMainTextGo->activeSelf()) << "the main-quest mark";
  EXPECT_EQ(panel->m_pTitleNameText->text(), "Quest");
  EXPECT_EQ(panel->m_pMainText->text(), "Main Quest");

  panel->OnClose();
  // The close is given 30 steps before the flag is read, so this does not promise that the flag
  // falls at once.
  sandbox->Step(30);
  EXPECT_FALSE(hw::QuestPanel::m_bIsShowing);
}

TEST_F(QuestPanelTest, TappingARowTwiceClosesTheDetailAndAnotherRowShowsIt) {
  Quest& a = Listed(1, "A");
  a.m_sDescription = "about A";
  Quest& b = Listed(2, "B");
  hw::QuestPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  hw::QuestDetailSubPanel* detail = panel->m_pQuestDetailSubPanel.Get();
  ASSERT_NE(detail, nullptr);
  ASSERT_EQ(TapRow(*panel, a), DriveResult::Ok);
  EXPECT_TRUE(detail->gameObject().activeSelf());
  EXPECT_EQ(detail->m_pNameText->text(), "A");
  EXPECT_EQ(detail->m_pDescriptionText->text(), "about A");
  EXPECT_EQ(detail->m_pTopText->text(), "Top");
  EXPECT_EQ(detail->m_pAbandonText->text(), "Abandon");
  ASSERT_EQ(TapRow(*panel, a), DriveResult::Ok);
  EXPECT_FALSE(detail->gameObject().activeSelf()) << "the same row toggles";
  // The box was closed by the second tap on A, so this one opens it for B and leaves it open for
  // the next step.
  ASSERT_EQ(TapRow(*panel, b), DriveResult::Ok);
  EXPECT_TRUE(detail->gameObject().activeSelf());
  // The box is open and shows B. A toggle that asked just whether the box is open would close it
  // here; it has to compare the tapped quest with the one shown.
  ASSERT_EQ(TapRow(*panel, a), DriveResult::Ok);
  EXPECT_TRUE(detail->gameObject().activeSelf()) << "another row shows it";
  EXPECT_EQ(detail->m_pNameText->text(), "A");
}

TEST_F(QuestPanelTest, TopMovesTheQuestFirstOnEveryListAndOntoTheHudLine) {
  Listed(1, "A");
  Listed(2, "B");
  Quest& c = Listed(3, "C");
  ASSERT_EQ(HudText(), "A");
  hw::QuestPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(TapRow(*panel, c), DriveResult::Ok);
  ASSERT_EQ(TapDetail(*panel, "OnTop"), DriveResult::Ok);
  // C is moved, not swapped with the first: A and B keep their order behind it. A swap would give
  // C, B, A.
  EXPECT_EQ(Log(), (Names{"C", "A", "B"}));
  EXPECT_EQ(Running(), (std::vector<hw::EQuestType>{Type(3), Type(1), Type(2)}));
  EXPECT_EQ(PanelNames(*panel), (Names{"C", "A", "B"}));
  // The rows are collected again, because those found before the move may no longer match the
  // order of the log.
  EXPECT_EQ(Rows(*panel).front()->m_pQuest, &c) << "the log is redrawn";
  EXPECT_EQ(HudText(), "C");
  EXPECT_FALSE(panel->m_pQuestDetailSubPanel->gameObject().activeSelf());
}

TEST_F(QuestPanelTest, AbandonDropsTheQuestEverywhereRefusesTheMainQuestAndTheLastHidesTheHudLine) {
  Quest& main = Listed(1, "Main");
  main.m_bMain = true;
  Quest& side = Listed(2, "Side");
  // The entry is put in by hand so that abandoning has something to remove. Without it the later
  // lookup would find null whatever the abandon did.
  persist->m_pQuestPersistDict.Add(Type(2), hw::QuestPersist{});
  hw::QuestPanel* panel = Open();
  ASSERT_NE(panel, nullptr);

  ASSERT_EQ(TapRow(*panel, main), DriveResult::Ok);
  ASSERT_EQ(TapDetail(*panel, "OnAbandon"), DriveResult::Ok);
  EXPECT_EQ(Pops(), (Names{"The main quest cannot be abandoned"}));
  EXPECT_EQ(Log(), (Names{"Main", "Side"}));
  EXPECT_TRUE(panel->m_pQuestDetailSubPanel->gameObject().activeSelf()) << "a refusal changes nothing else";

  // After the refusal the box still shows Main, so this tap on the other row switches it to Side.
  // Another tap on Main would have closed the box.
  ASSERT_EQ(TapRow(*panel, side), DriveResult::Ok);
  ASSERT_EQ(TapDetail(*panel, "OnAbandon"), DriveResult::Ok);
  EXPECT_EQ(Log(), (Names{"Main"}));
  EXPECT_EQ(Running(), (std::vector<hw::EQuestType>{Type(1)}));
  EXPECT_EQ(persist->m_pQuestPersistDict.Find(Type(2)), nullptr);
  EXPECT_EQ(PanelNames(*panel), (Names{"Main"}));
  EXPECT_EQ(Rows(*panel).size(), 1u);
  EXPECT_EQ(HudText(), "Main");

  // The same quest that was refused can go once the flag is off, so the flag is read when Abandon
  // is tapped and not kept from the time the panel opened.
  main.m_bMain = false;
  ASSERT_EQ(TapRow(*panel, main), DriveResult::Ok);
  ASSERT_EQ(TapDetail(*panel, "OnAbandon"), DriveResult::Ok);
  EXPECT_TRUE(Log().empty());
  EXPECT_FALSE(hud->activeQuestTextGo()) << "no quest left: the HUD's quest line goes";
  EXPECT_EQ(HudText(), "");
}

}  // namespace
