/*
 * Builds small dialogue graphs in memory and plays them on a talk panel, checking its texts, its
 * choices, who stays visible, the time scale and the coins. Node and Link fill one shared graph;
 * Talk gives that graph to the dialogue manager and returns the active panel, whose tap handlers
 * the tests then call directly. The graph is complete before Talk in each test. Base id -1 is
 * where a talk starts, and a link to id 0, which no node here has, leads out of it.
 */
#include "ui/talk_panel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "characters/role.h"
#include "data/character_initial.h"
#include "engine/core/engine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "foundation/persist/player_progress.h"
#include "match/dialogue_graph.h"
#include "match/dialogue_manager.h"
#include "match/quest_fixture.h"

namespace {

class TalkPanelTest : public quest_testing::QuestTest {
 protected:
  TalkPanelTest() {
    player = dynamic_cast<hw::Role*>(
        sandbox->Spawn(hw::ECharacterType::SwordmanA, hw::ETeam::TeamA, {0.f, 0.f, 0.f}, true));
    partner = dynamic_cast<hw::Role*>(sandbox->Spawn(hw::ECharacterType::SwordmanA, hw::ETeam::None, {2.f, 0.f, 0.f}));
    bystander = sandbox->Spawn(hw::ECharacterType::SwordmanA, hw::ETeam::TeamB, {5.f, 0.f, 0.f});
    // EXPECT rather than ASSERT, because a fatal assertion returns from its function in a way a
    // constructor does not allow. A spawned object that is not a Role makes the cast null and is
    // reported here.
    EXPECT_TRUE(player && partner && bystander);
  }
  // A talk can set the engine's time scale to 0 and a test may end with the panel still open, so
  // normal speed is put back for the next test.
  ~TalkPanelTest() override { eng::GetEngine().time().timeScale = 1.f; }

  hw::DialogueNodeData& Node(std::int32_t id, const std::string& text, const std::string& endAction = "",
                             bool isMe = false) {
    hw::DialogueNodeData n;
    n.m_iId = id;
    n.m_bIsMe = isMe;
    n.m_sContent[10] = text;
    n.m_sEndAction = endAction;
    graph->m_pNodeDataList.push_back(n);
    return graph->m_pNodeDataList.back();
  }
  void Link(std::int32_t from, std::int32_t to, const std::string& choice = "") {
    hw::DialogueLinkData l;
    l.m_iBaseNodeId = from;
    l.m_iTargetNodeId = to;
    l.m_sPortName[10] = choice;
    graph->m_pLinkDataList.push_back(l);
  }
  hw::TalkPanel* Talk(hw::Character* with) {
    dialogue->ShowTalk(with, "");
    dialogue->ShowTalkCore(graph, -1);
    return ui->GetActiveUIBase<hw::TalkPanel>(hw::EUIType::TalkPanel);
  }
  std::string Content(hw::TalkPanel& p) { return p.m_pContentText->text(); }
  bool ChoiceShown(hw::TalkPanel& p, std::size_t i) { return p.m_pTextGo[i]->activeSelf(); }

  std::shared_ptr<hw::DialogueContainer> graph = std::make_shared<hw::DialogueContainer>("Harlowin/Dialogue/Test");
  hw::Role* player = nullptr;
  hw::Role* partner = nullptr;
  hw::Character* bystander = nullptr;
};

TEST_F(TalkPanelTest, TwoChoicesStayOpenAndATapRunsThePaidEndActionOnlyOnce) {
  Node(1, "Stay the night?", "Landlord");
  Node(2, "Good night.");
  Link(-1, 1);
  Link(1, 2, "Yes");
  // Both links go to node 2, yet each counts as a choice of its own.
  Link(1, 2, "Also yes");
  hw::PlayerProgress::Instance().SetCoin(100);
  hw::TalkPanel* panel = Talk(partner);
  ASSERT_TRUE(panel);
  EXPECT_TRUE(ChoiceShown(*panel, 0) && ChoiceShown(*panel, 1));
  EXPECT_FALSE(ChoiceShown(*panel, 2));
  EXPECT_EQ(panel->m_pTextFront[1]->text(), "Also yes");
  EXPECT_FALSE(bystander->EnabledSkinnedMeshRenderer()) << "bystanders near the player are hidden";
  // With two choices a tap cannot move on, but it still runs the node's end action: 100 coins
  // become 90, and the second tap leaves them there.
  panel->OnTalkClose();
  panel->OnTalkClose();
  EXPECT_EQ(hw::PlayerProgress::Instance().GetCoin(), 90) << "a second tap does not pay again";
  EXPECT_TRUE(ui->UIBaseIsActive(hw::EUIType::TalkPanel));
}

TEST_F(TalkPanelTest, OneOnwardLinkShowsNoChoiceAndATapMovesOnThenClosesForGood) {
  Node(1, "Smith: #Bow#");
  Node(2, "Bye", "E_x");
  Link(-1, 1);
  Link(1, 2, "next");
  Link(2, 0, "leads nowhere");
  hw::TalkPanel* panel = Talk(partner);
  ASSERT_TRUE(panel);
  for (std::size_t i = 0; i < 5; ++i) EXPECT_FALSE(ChoiceShown(*panel, i)) << i;
  EXPECT_EQ(panel->m_pNameText->text(), "Smith");
  EXPECT_EQ(eng::GetEngine().time().timeScale, 0.f) << "the partner speaks: the game pauses";
  panel->OnTalkClose();
  ASSERT_TRUE(ui->UIBaseIsActive(hw::EUIType::TalkPanel));
  EXPECT_EQ(Content(*panel), "Bye");
  // Moving from one node to the next does not bring the bystander back; only the end of the talk
  // does.
  EXPECT_FALSE(bystander->EnabledSkinnedMeshRenderer());
  panel->OnTalkClose();
  EXPECT_FALSE(ui->UIBaseIsActive(hw::EUIType::TalkPanel));
  EXPECT_EQ(dialogue->m_pTalkRole.Get(), nullptr);
  EXPECT_TRUE(dialogue->m_bNarratIsFinish);
  EXPECT_EQ(eng::GetEngine().time().timeScale, 1.f);
  EXPECT_TRUE(bystander->EnabledSkinnedMeshRenderer()) << "what the talk hid comes back";
}

TEST_F(TalkPanelTest, AChoiceLeadingNowhereEndsTheTalkLikeAClosingTap) {
  Node(1, "Well?");
  Link(-1, 1);
  Link(1, 0, "Never mind");
  Link(1, 0, "Bye");
  hw::TalkPanel* panel = Talk(partner);
  ASSERT_TRUE(panel);
  // Both choices lead to id 0, so the talk ends whichever of them this handler takes.
  panel->OnSeletedB();
  EXPECT_FALSE(ui->UIBaseIsActive(hw::EUIType::TalkPanel));
  EXPECT_TRUE(bystander->EnabledSkinnedMeshRenderer());
  EXPECT_EQ(dialogue->m_pTalkRole.Get(), nullptr);
}

TEST_F(TalkPanelTest, ThePlayersOwnLineHidesThePartnerAndShowsThePlayersName) {
  Node(1, "I'll think about it.", "", true);
  Link(-1, 1);
  hw::TalkPanel* panel = Talk(partner);
  ASSERT_TRUE(panel);
  EXPECT_FALSE(partner->EnabledSkinnedMeshRenderer());
  EXPECT_TRUE(player->EnabledSkinnedMeshRenderer());
  // The line has no name before a colon, so the name comes from the player's own record.
  EXPECT_EQ(panel->m_pNameText->text(), player->m_pInitialData->m_sName);
  panel->OnTalkClose();
  EXPECT_TRUE(partner->EnabledSkinnedMeshRenderer());
}

TEST_F(TalkPanelTest, NarrowChoicesAreWidenedWithSpacesAfterTheLayout) {
  // A gap of 100 gives 20 spaces and a gap of 1 gives none, which fits one space for each 5 units,
  // rounded down. At or above the minimum the result is 0, not negative.
  EXPECT_EQ(hw::TalkPanel::WideningSpaces(120.f, 220.f), 20);
  EXPECT_EQ(hw::TalkPanel::WideningSpaces(219.f, 220.f), 0);
  EXPECT_EQ(hw::TalkPanel::WideningSpaces(220.f, 220.f), 0);
  EXPECT_EQ(hw::TalkPanel::WideningSpaces(300.f, 220.f), 0);

  Node(1, "Pick");
  Link(-1, 1);
  // Links back to the same node are enough to get two choices without a second node.
  Link(1, 1, "Go");
  Link(1, 1, "Stay");
  ui->ShowSurface(hw::EUIType::TalkPanel);  // made once, so its rectangles can be set
  auto* panel = ui->GetActiveUIBase<hw::TalkPanel>(hw::EUIType::TalkPanel);
  ASSERT_TRUE(panel);
  panel->m_pTextRectTransform[0]->SetSizeDelta({120.f, 40.f});
  panel->m_pTextRectTransform[1]->SetSizeDelta({260.f, 40.f});
  ui->HideSurface(hw::EUIType::TalkPanel);
  panel = Talk(partner);
  ASSERT_TRUE(panel);
  sandbox->Step();
  sandbox->Step();
  // The first choice is 120 wide and gets 20 spaces, in the front text as well as in the one
  // behind it; the second, at 260, is already wide enough and keeps its text.
  EXPECT_EQ(panel->m_pText[0]->text(), "Go" + std::string(20, ' '));
  EXPECT_EQ(panel->m_pTextFront[0]->text(), "Go" + std::string(20, ' '));
  EXPECT_EQ(panel->m_pText[1]->text(), "Stay");
}

}  // namespace
