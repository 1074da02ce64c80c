// The consent panels as panels of the panel manager, answered by taps through the UI driver.

#include "platform/privacy_policy_panel.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "boot_fixture.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_driver.h"
#include "foundation/text/text_table.h"
#include "foundation/ui/ui_manager.h"
#include "platform/lobby.h"

namespace {

using boot_testing::BootTest;
using hw::EUIType;
using hw::PermissionUsagePanel;
using hw::PrivacyPolicyPanel;

// Privacy() asks the manager anew on each call, so a test can call it again after a tap to see
// whether the panel still shows.
class Consent : public BootTest {
 protected:
  static hw::UIManager& Ui() { return *hw::UIManager::Instance(); }
  static PrivacyPolicyPanel* Privacy() {
    return Ui().GetActiveUIBase<PrivacyPolicyPanel>(EUIType::PrivacyPolicyPanel);
  }
};

TEST_F(Consent, ThePrivacyPanelOpenedByItsIdIsAcceptedByATapAndTheBootGoesOn) {
  hw::GameHost& h = Start();
  PrivacyPolicyPanel* panel = Privacy();
  ASSERT_TRUE(panel) << "the start step shows panel 18";
  EXPECT_EQ(panel->m_eUIType, EUIType::PrivacyPolicyPanel);
  // No boot step has run yet: the boot is held until the panel is answered.
  EXPECT_TRUE(steps.empty());
  eng::ui::UIDriver driver(panel->gameObject());
  EXPECT_EQ(driver.Click(PrivacyPolicyPanel::kYesButtonPath), eng::ui::DriveResult::Ok);
  EXPECT_EQ(prefs->GetInt("PrivacyPolicy"), 1);
  // The test steps no frame between the tap and this check, so the answer itself must run the boot
  // steps and bring up the lobby.
  EXPECT_EQ(steps, AllSteps());
  EXPECT_EQ(h.ActiveSceneName(), "Lobby");
  h.engine().StepFrames(3);
  EXPECT_FALSE(Ui().UIBaseIsActive(EUIType::PrivacyPolicyPanel));
  // The exact list also rules out a second load of either scene.
  EXPECT_EQ(scenes, (std::vector<std::string>{"Loading", "Lobby"}));
}

TEST_F(Consent, ThePrivacyPanelShowsTheTermsForTheProductAndItsMaker) {
  Start();
  eng::ui::UIDriver driver(Privacy()->gameObject());
  const std::string text = Privacy()->m_pContentText->text();
  EXPECT_NE(text.find("Tolvane"), std::string::npos);
  EXPECT_NE(text.find("Kestrow"), std::string::npos);
  // Finding the names is not enough: a remaining {0} would mean that a placeholder was left
  // unfilled.
  EXPECT_EQ(text.find("{0}"), std::string::npos);
  EXPECT_EQ(driver.TextOf(PrivacyPolicyPanel::kYesButtonPath), hw::TextTable::Text_Yes());
  EXPECT_EQ(driver.Click(PrivacyPolicyPanel::kURLButtonPath), eng::ui::DriveResult::Ok);
  EXPECT_TRUE(Privacy()) << "the link button changes nothing";
  EXPECT_TRUE(host->engine().application().openedUrls.empty());
}

TEST_F(Consent, DecliningThePrivacyPanelByATapHidesItAndQuits) {
  hw::GameHost& h = Start();
  EXPECT_EQ(eng::ui::UIDriver(Privacy()->gameObject()).Click(PrivacyPolicyPanel::kNoButtonPath),
            eng::ui::DriveResult::Ok);
  EXPECT_TRUE(h.engine().application().quitRequested);
  // Declining ends the wait too, so it is the empty step list, not this flag, that shows the boot
  // did not go on.
  EXPECT_FALSE(h.WaitingForConsent());
  EXPECT_TRUE(steps.empty());
}

class Permission : public Consent {
 protected:
  Permission() {
    // Stored before Start() so that the boot finds the consent given and does not stop at the
    // privacy panel.
    prefs->SetInt("PrivacyPolicy", 1);
    Start();
    Ui().ShowSurface(EUIType::PermissionUsagePanel);
    panel = Ui().GetActiveUIBase<PermissionUsagePanel>(EUIType::PermissionUsagePanel);
    // Drops the scene loads recorded up to here, so the tests see only what loads once the notice
    // is up.
    scenes.clear();
  }
  PermissionUsagePanel* panel = nullptr;
};

TEST_F(Permission, TheNoticeHoldsTheLobbyLoadUntilItIsAccepted) {
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->m_pContentText->text(), PermissionUsagePanel::NoticeText());
  // After the Yes below, two frames are enough for the lobby load to show, so five frames without
  // one mean that the load is held and not merely late.
  host->engine().StepFrames(5);
  EXPECT_TRUE(scenes.empty()) << "the lobby waits behind the notice";
  EXPECT_EQ(eng::ui::UIDriver(panel->gameObject()).Click(PermissionUsagePanel::kYesButtonPath),
            eng::ui::DriveResult::Ok);
  EXPECT_EQ(prefs->GetInt("PermissionUsage"), 1);
  host->engine().StepFrames(2);
  EXPECT_EQ(scenes, (std::vector<std::string>{"Lobby"}));
  EXPECT_FALSE(Ui().UIBaseIsActive(EUIType::PermissionUsagePanel));
}

TEST_F(Permission, DecliningTheNoticeQuits) {
  ASSERT_TRUE(panel);
  eng::ui::UIDriver(panel->gameObject()).Click(PermissionUsagePanel::kNoButtonPath);
  EXPECT_TRUE(host->engine().application().quitRequested);
  EXPECT_FALSE(Ui().UIBaseIsActive(EUIType::PermissionUsagePanel));
  // HasKey tells a key that was never written from a stored 0, which a look at the number alone
  // might not.
  EXPECT_FALSE(prefs->HasKey("PermissionUsage"));
}

// The lobby's button back to the privacy policy: accepting keeps the lobby, declining quits.
class LobbyPrivacyButton : public Consent {
 protected:
  // Boots past the privacy panel with a stored consent, gives the lobby three frames, then clears
  // the scene list so that a later load would show up.
  LobbyPrivacyButton() {
    prefs->SetInt("PrivacyPolicy", 1);
    Start();
    host->engine().StepFrames(3);
    scenes.clear();
  }
  // Taps the lobby's button and answers the panel it opened.
  void TapAndAnswer(const char* answer) {
    hw::Lobby* lobby = hw::Lobby::Instance();
    // A failed ASSERT returns from this helper only; the calling test still goes on to its own
    // checks.
    ASSERT_NE(lobby, nullptr);
    eng::ui::UIDriver lobbyDriver(*lobby->m_pRootContainer);
    EXPECT_EQ(lobbyDriver.TextOf("PrivacyPolicyPanelButton/Text"), hw::TextTable::Text_PrivacyPolicy());
    ASSERT_EQ(lobbyDriver.Click("PrivacyPolicyPanelButton"), eng::ui::DriveResult::Ok);
    ASSERT_TRUE(Privacy()) << "the tap opens the panel";
    EXPECT_TRUE(PrivacyPolicyPanel::m_bIgnoreSend);
    EXPECT_NE(Privacy()->m_pContentText->text().find("Tolvane"), std::string::npos);
    ASSERT_EQ(eng::ui::UIDriver(Privacy()->gameObject()).Click(answer), eng::ui::DriveResult::Ok);
    host->engine().StepFrames(3);
  }
};

TEST_F(LobbyPrivacyButton, YesStoresTheConsentAgainAndStaysInTheLobbyWithTheFlagCleared) {
  // The constructor has already stored 1, so without this delete the check for 1 would pass even
  // if Yes stored nothing.
  prefs->DeleteKey("PrivacyPolicy");
  TapAndAnswer(PrivacyPolicyPanel::kYesButtonPath);
  EXPECT_EQ(prefs->GetInt("PrivacyPolicy"), 1);
  EXPECT_FALSE(PrivacyPolicyPanel::m_bIgnoreSend);
  EXPECT_TRUE(scenes.empty()) << "no scene loads again";
  EXPECT_EQ(host->ActiveSceneName(), "Lobby");
  EXPECT_FALSE(Ui().UIBaseIsActive(EUIType::PrivacyPolicyPanel));
  EXPECT_FALSE(host->engine().application().quitRequested);
}

TEST_F(LobbyPrivacyButton, NoQuits) {
  TapAndAnswer(PrivacyPolicyPanel::kNoButtonPath);
  EXPECT_TRUE(host->engine().application().quitRequested);
  EXPECT_FALSE(Ui().UIBaseIsActive(EUIType::PrivacyPolicyPanel));
}

}  // namespace
