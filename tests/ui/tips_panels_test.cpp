// The loading tip by the match-count threshold, the control instructions' three taps, and the room
// buttons' cool-downs.
#include "ui/tips_panels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_build.h"
#include "engine/ui/ui_driver.h"
#include "foundation/game_manager.h"
#include "foundation/persist/player_progress.h"
#include "foundation/text/text_table.h"
#include "foundation/ui/tips.h"
#include "foundation/ui/ui_manager.h"
#include "platform/sandbox_fixture.h"

namespace {

using eng::ui::DriveResult;

class TipsPanelsTest : public sandbox_testing::SandboxFixture {
 protected:
  // The match count lives in a singleton that outlasts the fixture, so it is reset for the tests
  // that follow.
  ~TipsPanelsTest() override { hw::PlayerProgress::Instance().m_iMatchCount = 0; }
  eng::Engine& engine() { return sandbox->engine(); }
  // The threshold is set after the component is added, so it takes effect only because the tip is
  // chosen no earlier than the next frame. Callers therefore step the sandbox before they read the
  // text.
  hw::Tips& MakeTips(std::int32_t matchCount) {
    eng::GameObject* o = engine().CreateObject("TipsText");
    o->AddComponent<eng::ui::Text>();
    hw::Tips* tips = o->AddComponent<hw::Tips>();
    tips->m_iMatchCount = matchCount;
    return *tips;
  }
  static std::string TextOf(const hw::Tips& tips) { return tips.gameObject().GetComponent<eng::ui::Text>()->text(); }
};

TEST_F(TipsPanelsTest, ANewPlayerSeesTheGuideTipAndOthersATipOfTheList) {
  hw::PlayerProgress::Instance().m_iMatchCount = 0;
  hw::Tips& guide = MakeTips(3);
  // With 0 matches played, a threshold of 3 is not reached and gives the guide tip, while -1 is
  // already passed and gives a tip of the list.
  hw::Tips& plain = MakeTips(-1);
  sandbox->Step();
  const std::string bullet(hw::TextTable::Text_TipBulletLeftAtCloseRange());
  EXPECT_EQ(TextOf(guide), bullet);
  ASSERT_EQ(plain.m_sTipList.size(), 11u);
  EXPECT_EQ(plain.m_sTipList.front(), hw::TextTable::Text_TipOnlyTeammatesShowNames());
  // Which tip is picked is left open; the text only has to be one of the list.
  EXPECT_NE(std::find(plain.m_sTipList.begin(), plain.m_sTipList.end(), TextOf(plain)), plain.m_sTipList.end());

  // The change comes once after four seconds of game time; the guide tip stays the guide tip.
  guide.gameObject().GetComponent<eng::ui::Text>()->SetText("");
  // The text was blanked so that a new write can be seen. 3.5 seconds are short of the four, and
  // the further second below goes past them.
  sandbox->StepSeconds(3.5f);
  EXPECT_EQ(TextOf(guide), "");
  sandbox->StepSeconds(1.f);
  EXPECT_EQ(TextOf(guide), bullet);
  guide.gameObject().GetComponent<eng::ui::Text>()->SetText("");
  sandbox->StepSeconds(10.f);
  EXPECT_EQ(TextOf(guide), "") << "only one change";

  // With as many matches as the threshold the list's tips come.
  hw::PlayerProgress::Instance().m_iMatchCount = 3;
  // 3 matches against a threshold of 3 no longer count as new: the guide tip needs a count below
  // the threshold.
  hw::Tips& met = MakeTips(3);
  sandbox->Step();
  EXPECT_NE(std::find(met.m_sTipList.begin(), met.m_sTipList.end(), TextOf(met)), met.m_sTipList.end());
}

TEST_F(TipsPanelsTest, TheInstructionsShowTheControllerThenTheKeyboardThenCloseWithTheCursorFree) {
  hw::UIManager* ui = hw::UIManager::Instance();
  // A manager that already exists is reused, and one is created only when there is none.
  if (!ui) ui = engine().CreateObject("Ui")->AddComponent<hw::UIManager>();
  // Locked beforehand, so the test can tell that the first tap leaves the cursor alone and the
  // second frees it.
  hw::GameManager::Instance()->m_bCursorLock = true;
  ui->ShowSurface(hw::EUIType::ControlInstructionPanel);
  auto* panel = ui->GetActiveUIBase<hw::ControlInstructionPanel>(hw::EUIType::ControlInstructionPanel);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->m_pGameControllerImageGo->activeSelf());
  EXPECT_FALSE(panel->m_pKeyboardImageGo->activeSelf());
  eng::ui::UIDriver driver(panel->gameObject());
  ASSERT_EQ(driver.Click("OnClick"), DriveResult::Ok);
  EXPECT_FALSE(panel->m_pGameControllerImageGo->activeSelf());
  EXPECT_TRUE(panel->m_pKeyboardImageGo->activeSelf());
  EXPECT_TRUE(hw::GameManager::Instance()->m_bCursorLock);
  ASSERT_EQ(driver.Click("OnClick"), DriveResult::Ok);
  EXPECT_FALSE(hw::GameManager::Instance()->m_bCursorLock);
  // The cursor is free at the tap itself, but the panel is given a second of frames to close
  // before it is checked.
  sandbox->StepSeconds(1.f);
  EXPECT_FALSE(ui->UIBaseIsActive(hw::EUIType::ControlInstructionPanel));
  // Opened again it starts at the controller.
  ui->ShowSurface(hw::EUIType::ControlInstructionPanel);
  // This reads through the pointer from the first opening, so it relies on the panel object being
  // kept while hidden.
  EXPECT_TRUE(panel->m_pGameControllerImageGo->activeSelf());
  EXPECT_FALSE(panel->m_pKeyboardImageGo->activeSelf());
}

TEST_F(TipsPanelsTest, ARoomButtonComesBackOnlyAfterItsCoolDownAndOnlyWhileItWasOff) {
  eng::GameObject* o = engine().CreateObject("Room");
  hw::OpenRoomPanel* room = o->AddComponent<hw::OpenRoomPanel>();
  eng::ui::Button& join = eng::ui::CreateButton(*o, "Join");
  eng::ui::Button& create = eng::ui::CreateButton(*o, "Create");
  room->m_pJoinPrivateRoomButton = &join;
  room->m_pCreatePrivateRoomButton = &create;
  // An interactable button keeps its cool-down.
  room->JoinPrivateRoomFailed();
  sandbox->StepSeconds(1.f);
  // The failed join set 0.5 seconds, and a whole second later all of it is left, because it runs
  // down only while the button is off.
  EXPECT_FLOAT_EQ(room->m_fJoinCooldown, 0.5f);

  join.SetInteractable(false);
  // 0.3 of the 0.5 seconds leave the button off; the next 0.3 make 0.6 in all and bring it back.
  sandbox->StepSeconds(0.3f);
  EXPECT_FALSE(join.interactable());
  sandbox->StepSeconds(0.3f);
  EXPECT_TRUE(join.interactable());
  // With no cool-down left the button comes back in the next frame.
  create.SetInteractable(false);
  sandbox->Step();
  EXPECT_TRUE(create.interactable());
}

}  // namespace
