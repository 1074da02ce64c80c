// The settings panel, opened from the booted lobby and driven by taps, and in a match scene: what
// its close stores, the language choice, the player limit, the rights notice after many quick
// openings, the sound switch, the layout editor's entry and the delete.
#include "ui/setting_panel.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "data/static_info.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_driver.h"
#include "foundation/game_manager.h"
#include "foundation/persist/persist_manager.h"
#include "foundation/settings/game_settings.h"
#include "foundation/sound/sound_manager.h"
#include "foundation/text/text_table.h"
#include "foundation/ui/dialog.h"
#include "foundation/ui/ui_manager.h"
#include "platform/boot_fixture.h"
#include "platform/links.h"
#include "platform/lobby.h"
#include "platform/sandbox_fixture.h"
#include "ui/in_game_panel.h"

namespace {

using eng::ui::DriveResult;
using hw::GameSettings;
using hw::SettingPanel;
using hw::TextTable;

// Gives an empty text when there is no manager or no dialog, so a comparison with a caption fails
// as an ordinary test failure instead of following a null pointer.
std::string DialogText() {
  const hw::UIManager* ui = hw::UIManager::Instance();
  if (!ui || !ui->DialogIsActive()) return {};
  return ui->m_pDialog->m_pContentText->text();
}

// Answers true only when a button was there and took the click. A missing dialog or a button that
// cannot be pressed gives false, which the tests assert on.
bool AnswerDialog(bool yes) {
  const hw::UIManager* ui = hw::UIManager::Instance();
  if (!ui || !ui->DialogIsActive()) return false;
  eng::GameObject* button = (yes ? ui->m_pDialog->m_pYesButton : ui->m_pDialog->m_pNoButton).Get();
  // A one-button dialog shows its confirm button only.
  if (yes && (!button || !button->activeInHierarchy())) button = ui->m_pDialog->m_pConfirmButton.Get();
  return button && eng::ui::UIDriver(*button).Click("") == DriveResult::Ok;
}

// The base fixture holds the stored preferences and the host, which Start creates. A test can
// therefore write preferences first, boot with them, open the panel from the lobby, and read back
// what the close stored.
class SettingPanelTest : public boot_testing::BootTest {
 protected:
  SettingPanelTest() {
    // Stored before the boot. It is also the entry by which the delete test tells whether a No
    // kept the store as it was.
    prefs->SetInt("PrivacyPolicy", 1);
    language = TextTable::CurrentLanguage();
  }
  ~SettingPanelTest() override {
    // These values are static and outlive the host, so a language, player limit, quality,
    // sensitivity or volume changed by one test would be the starting point of the next.
    TextTable::SetCurrentLanguage(language);
    hw::StaticInfo::MaxPlayerCount = 50;
    GameSettings::QualityLevel = 0;
    GameSettings::SensitivityX = GameSettings::kDefaultSensitivityX;
    eng::AudioListener::SetVolume(1.f);
  }
  // The lobby's button opens the panel; its first frame runs.
  SettingPanel& Open() {
    // The boot happens once for each host. A test that needs the language or a preference in place
    // calls Start itself beforehand, and a second Open in the same test goes on with the running
    // lobby.
    if (!host) {
      Start();
      host->engine().Step();
    }
    // The panel is opened from inside the lobby's root container, which is hidden while the panel
    // is open. A second Open therefore needs the earlier close to have finished.
    eng::ui::UIDriver menu(*hw::Lobby::Instance()->m_pRootContainer);
    EXPECT_EQ(menu.Click("ShowSettingPanel"), DriveResult::Ok);
    host->engine().Step();
    auto* panel = hw::UIManager::Instance()->GetActiveUIBase<SettingPanel>(hw::EUIType::SettingPanel);
    EXPECT_NE(panel, nullptr);
    return *panel;
  }
  // The result is that of the click itself. The ten frames after it give a closing panel time to
  // go, so a test that must look in between uses the driver directly.
  DriveResult Do(SettingPanel& panel, const std::string& path) {
    const DriveResult r = eng::ui::UIDriver(panel.gameObject()).Click(path);
    host->engine().StepFrames(10);
    return r;
  }
  // Runs no frames and closes nothing, so a test can move a slider several times and look at the
  // store before the close.
  DriveResult Slide(SettingPanel& panel, const std::string& path, float value) {
    return eng::ui::UIDriver(panel.gameObject()).SetSlider(path, value);
  }
  bool IsOpen() const { return hw::UIManager::Instance()->UIBaseIsActive(hw::EUIType::SettingPanel); }
  // Quitting is just a flag here and the host goes on running, which lets a test step further
  // frames after a quit was asked for.
  bool Quit() { return host->engine().application().quitRequested; }

  int language = 0;
};

TEST_F(SettingPanelTest, OpeningShowsTheStoredValuesAndClosingStoresTheSliders) {
  // Written before Start so that the boot reads it. The slider then shows 60 / 40 = 1.5, one unit
  // of the slider standing for a sensitivity of 40.
  prefs->SetFloat("SensitivityX", 60.f);
  Start();
  host->engine().Step();
  SettingPanel& panel = Open();
  EXPECT_FLOAT_EQ(panel.m_pMouseXSensitivitySlider->value(), 1.5f);
  EXPECT_FLOAT_EQ(panel.m_pQualityLevelSlider->value(), 0.f);
  EXPECT_FALSE(panel.m_pBackToLobby->gameObject().activeSelf()) << "no way back to the lobby from the lobby";
  EXPECT_FALSE(panel.m_pSaveGameButton->activeSelf());
  EXPECT_FALSE(panel.m_pMaxPlayerCountInputField->gameObject().activeSelf());
  EXPECT_FALSE(hw::Lobby::Instance()->m_pRootContainer->activeSelf()) << "the background panels hide";
  EXPECT_EQ(panel.m_pQualityLevelText->text(), TextTable::Text_GraphicsQuality());

  ASSERT_EQ(Slide(panel, "MouseXSensitivitySlider", 0.5f), DriveResult::Ok);
  EXPECT_FLOAT_EQ(prefs->GetFloat("SensitivityX"), 60.f) << "nothing is stored while the slider moves";
  ASSERT_EQ(Do(panel, "OnClose"), DriveResult::Ok);
  EXPECT_FALSE(IsOpen());
  // The slider at 0.5 gives 0.5 * 40 = 20. The close has to write it both to the store and to the
  // static that the running game uses.
  EXPECT_FLOAT_EQ(prefs->GetFloat("SensitivityX"), 20.f);
  EXPECT_FLOAT_EQ(GameSettings::SensitivityX, 20.f);
  EXPECT_TRUE(hw::Lobby::Instance()->m_pRootContainer->activeSelf());
}

TEST_F(SettingPanelTest, AQualityMovedAndMovedBackStoresNothingAndAChangedOneIsStored) {
  SettingPanel& panel = Open();
  ASSERT_EQ(Slide(panel, "QualityLevelSlider", 3.f), DriveResult::Ok);
  ASSERT_EQ(Slide(panel, "QualityLevelSlider", 0.f), DriveResult::Ok);
  ASSERT_EQ(Do(panel, "OnClose"), DriveResult::Ok);
  // Asks for the key and not for its value: a stored 0 would look the same as the level that was
  // there before. The close must compare with the level at opening, not note that the slider
  // moved.
  EXPECT_FALSE(prefs->HasKey("QualityLevel"));
  EXPECT_EQ(GameSettings::QualityLevel, 0);

  // The close has to end and the lobby has to be back before its button can open the panel again.
  host->engine().StepFrames(30);
  SettingPanel& again = Open();
  ASSERT_EQ(Slide(again, "QualityLevelSlider", -1.f), DriveResult::Ok);
  ASSERT_EQ(Do(again, "OnClose"), DriveResult::Ok);
  EXPECT_EQ(prefs->GetInt("QualityLevel"), -1);
  EXPECT_EQ(GameSettings::QualityLevel, -1);
}

TEST_F(SettingPanelTest, ThePlayerLimitIsHalfAWholeEntryBetweenOneAndTwoThousand) {
  struct Case {
    std::string entry;
    std::optional<std::int32_t> limit;
  };
  // Half of 300 is 150. Half of 60 is 30, which is raised to the floor of 50, and -7 ends there
  // too. 2001 is first brought down to 2000 and gives 1000. 2000000000 still fits 32 bits and is
  // brought down the same way, while 99999999999 does not fit and counts as no number, as do a
  // leading space, a trailing letter and a decimal point.
  const Case cases[] = {
      {"60", 50},        {"300", 150},        {"100", 50},          {"-7", 50},   {"2001", 1000},
      {"2000000000", 1000}, {"abc", std::nullopt}, {"", std::nullopt}, {"12x", std::nullopt},
      {" 300", std::nullopt}, {"99999999999", std::nullopt}, {"3.5", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(SettingPanel::PlayerLimitOf(c.entry), c.limit) << "'" << c.entry << "'";

  SettingPanel& panel = Open();
  // The lobby hides this field, yet its text is still read when the panel closes.
  panel.m_pMaxPlayerCountInputField->SetText("300");
  ASSERT_EQ(Do(panel, "OnClose"), DriveResult::Ok);
  EXPECT_EQ(hw::StaticInfo::MaxPlayerCount, 150);
  EXPECT_EQ(prefs->GetInt("MaxPlayerCount"), 150);
  host->engine().StepFrames(30);
  SettingPanel& again = Open();
  // The limit is 150 by now, so a fallback to the usual 50 on a bad text would show up here.
  again.m_pMaxPlayerCountInputField->SetText("many");
  ASSERT_EQ(Do(again, "OnClose"), DriveResult::Ok);
  EXPECT_EQ(hw::StaticInfo::MaxPlayerCount, 150) << "a text that is no number changes nothing";
}

TEST_F(SettingPanelTest, TheLanguageListStartsWithTheCurrentOneAndChineseIsNotOffered) {
  // Chinese is not in the table, so with Chinese as the current language nothing is moved to the
  // front and the list comes in its plain order.
  const std::vector<std::string> table = {"Deutsch", "English", "Español", "Français", "Italiano",
                                          "日本語",   "Русский", "Português", "한국어",    "Türkçe"};
  EXPECT_EQ(SettingPanel::LanguageOrder(static_cast<int>(hw::Language::Chinese)), table);
  // French moves from fourth place to first and the others keep their order, so the list still has
  // ten entries and none twice.
  std::vector<std::string> french = {"Français", "Deutsch", "English", "Español", "Italiano",
                                     "日本語",    "Русский", "Português", "한국어",   "Türkçe"};
  EXPECT_EQ(SettingPanel::LanguageOrder(static_cast<int>(hw::Language::French)), french);

  Start();
  // Set after the boot, so that the boot's own choice of language does not replace it, and before
  // the panel fills its list.
  TextTable::SetCurrentLanguage(static_cast<int>(hw::Language::Spanish));
  host->engine().Step();
  SettingPanel& panel = Open();
  const auto& options = panel.m_pLanguageDropdown->options();
  ASSERT_EQ(options.size(), 10u);
  EXPECT_EQ(options[0].text, "Español");
  EXPECT_EQ(options[1].text, "Deutsch");
  // Choosing a language stores it and quits, so filling the dropdown must not count as a choice,
  // or opening the panel would end the game.
  EXPECT_FALSE(Quit()) << "filling the list chooses nothing";
  EXPECT_FALSE(prefs->HasKey("SystemLanguage"));
}

TEST_F(SettingPanelTest, ChoosingALanguageStoresItAndQuitsAndTheCurrentOneIsStoredAgain) {
  for (const char* choice : {"Русский", "English"}) {
    SCOPED_TRACE(choice);
    // Each pass boots a fresh host. The quit flag belongs to the host's application, so the flag
    // raised in the first pass would otherwise make the second one succeed by itself.
    host.reset();
    prefs->DeleteAll();
    // The line before cleared the whole store, including the entry that the fixture had put there.
    prefs->SetInt("PrivacyPolicy", 1);
    Start();
    // English is made the current language, so the two passes cover a change to another language
    // and a choice of the one already in use.
    TextTable::SetCurrentLanguage(static_cast<int>(hw::Language::English));
    host->engine().Step();
    SettingPanel& panel = Open();
    ASSERT_EQ(eng::ui::UIDriver(panel.gameObject()).SelectOption("LanguageDropdown", std::string(choice)), DriveResult::Ok);
    EXPECT_TRUE(Quit());
    EXPECT_EQ(prefs->GetInt("SystemLanguage"),
              static_cast<int>(std::string(choice) == "English" ? hw::Language::English : hw::Language::Russian));
  }
}

TEST_F(SettingPanelTest, TheRightsNoticeComesOnceThirtyOneOpeningsCameQuicklyAndStays) {
  SettingPanel& panel = Open();
  const std::string notice = hw::LinkSettings::Current().makersRightsNotice;
  ASSERT_FALSE(notice.empty());
  // Goes straight to the UI manager with one frame between closing and showing, which keeps the
  // openings quick. The panel object is the same one each time, so its count goes on and the
  // reference stays good.
  const auto reopen = [&] {
    panel.DisablePanel();
    host->engine().Step();
    hw::UIManager::Instance()->ShowSurface(hw::EUIType::SettingPanel);
  };
  // Runs up to a count of 30 and checks each opening on the way, so a notice that came too early
  // is reported with its number.
  while (panel.m_iShowCount < 30) {
    reopen();
    ASSERT_NE(DialogText(), notice) << "opening " << panel.m_iShowCount;
  }
  reopen();
  EXPECT_EQ(panel.m_iShowCount, 31);
  EXPECT_EQ(DialogText(), notice);
  // The notice is dismissed so that the text read after the next opening belongs to a new dialog
  // and not to this one.
  ASSERT_TRUE(AnswerDialog(true));
  host->engine().StepFrames(30);  // three seconds: no longer a quick opening
  reopen();
  EXPECT_EQ(panel.m_iShowCount, 31) << "the count never falls";
  EXPECT_EQ(DialogText(), notice);
}

TEST_F(SettingPanelTest, TheSoundSwitchFlipsTheStoredFlagTheCaptionAndTheListener) {
  SettingPanel& panel = Open();
  // The caption names what a tap would do: it offers to mute while the sound is on, and to unmute
  // once it is off.
  EXPECT_EQ(panel.m_pSoundSwitchText->text(), TextTable::Text_Mute());
  ASSERT_EQ(Do(panel, "OnSoundSwitch"), DriveResult::Ok);
  EXPECT_TRUE(hw::SoundManager::m_bMuteSound);
  EXPECT_EQ(prefs->GetInt("MuteSound"), 1);
  EXPECT_EQ(panel.m_pSoundSwitchText->text(), TextTable::Text_UnmuteSound());
  // The tap has to change four things together: the static flag, the stored value, the caption and
  // the listener's volume. With any one left out, the panel and the sound would disagree now or
  // after the next start.
  EXPECT_FLOAT_EQ(eng::AudioListener::volume(), 0.f);
  ASSERT_EQ(Do(panel, "OnSoundSwitch"), DriveResult::Ok);
  EXPECT_EQ(prefs->GetInt("MuteSound"), 0);
  EXPECT_EQ(panel.m_pSoundSwitchText->text(), TextTable::Text_Mute());
  EXPECT_FLOAT_EQ(eng::AudioListener::volume(), 1.f);

  ASSERT_EQ(Do(panel, "OnFullScreenOrWindow"), DriveResult::Ok);
  EXPECT_TRUE(host->engine().application().fullScreen);
  EXPECT_EQ(prefs->GetInt("FullScreen"), 1);
  // Unlike the sound caption, this one names the mode the window is in and not the one a tap would
  // lead to.
  EXPECT_EQ(panel.m_pFullScreenOrWindowText->text(), TextTable::Text_FullScreen());
  ASSERT_EQ(Do(panel, "OnFullScreenOrWindow"), DriveResult::Ok);
  // The application keeps a list of the switches asked for, so exactly two entries show that each
  // tap asked once.
  EXPECT_EQ(host->engine().application().fullScreenSwitches, (std::vector<bool>{true, false}));
  EXPECT_EQ(panel.m_pFullScreenOrWindowText->text(), TextTable::Text_Window());
}

TEST_F(SettingPanelTest, InTheLobbyCustomizingAndSavingOnlyExplainThemselves) {
  SettingPanel& panel = Open();
  // The opening hides the save button; its operation still explains itself in the lobby.
  EXPECT_EQ(eng::ui::UIDriver(panel.gameObject()).Click("OnSaveGame"), DriveResult::Inactive);
  panel.OnSaveGame();
  EXPECT_EQ(DialogText(), TextTable::Text_SaveGameAfterStart());
  // Dismissed first, so the text read next can only come from the customize button.
  ASSERT_TRUE(AnswerDialog(true));
  host->engine().StepFrames(10);
  ASSERT_EQ(Do(panel, "OnCustomInputButton"), DriveResult::Ok);
  EXPECT_EQ(DialogText(), TextTable::Text_CustomizeButtonsAfterStart());
  EXPECT_FALSE(GameSettings::IsEditingControlLayout);
  // The customize button closes the panel even when it merely explains itself, and the lobby
  // behind it comes back.
  EXPECT_FALSE(IsOpen());
  EXPECT_TRUE(hw::Lobby::Instance()->m_pRootContainer->activeSelf());
}

TEST_F(SettingPanelTest, TheDeleteAsksTwiceAndAfterTheSecondYesNothingIsStored) {
  SettingPanel& panel = Open();
  ASSERT_EQ(Do(panel, "OnDeleteArchive"), DriveResult::Ok);
  EXPECT_EQ(DialogText(), TextTable::Text_DeleteArchiveAndRestart());
  ASSERT_TRUE(AnswerDialog(false));
  host->engine().StepFrames(10);
  EXPECT_TRUE(prefs->HasKey("PrivacyPolicy")) << "no keeps everything";
  EXPECT_FALSE(Quit());

  SettingPanel& again = Open();
  // Gives the close something to store. If it still wrote the sliders after the delete, the
  // sensitivity would turn up in the store that is expected to be empty.
  ASSERT_EQ(Slide(again, "MouseXSensitivitySlider", 0.25f), DriveResult::Ok);
  // Both answers before the close's animation ends, so the close runs after the delete.
  ASSERT_EQ(eng::ui::UIDriver(again.gameObject()).Click("OnDeleteArchive"), DriveResult::Ok);
  ASSERT_TRUE(AnswerDialog(true));
  // The second question replaces the first as soon as it is answered, with no frame in between, so
  // both answers fit into the time before the panel has closed.
  EXPECT_EQ(DialogText(), TextTable::Text_ConfirmDeleteArchiveAgain());
  ASSERT_TRUE(AnswerDialog(true));
  EXPECT_TRUE(Quit());
  // These frames let the close run to its end after the quit was asked for, which is when it could
  // write to the emptied store.
  host->engine().StepFrames(10);
  EXPECT_FALSE(IsOpen());
  EXPECT_TRUE(prefs->entries().empty()) << "the close stored nothing after the delete";
  // The store must also be saved in its empty state; with changes still unsaved, the delete might
  // not outlast the quit.
  EXPECT_FALSE(prefs->hasUnsavedChanges());
}

// In a match scene with the HUD: the customize button opens its layout editor, the back button
// saves nothing outside a build and cannot be pressed twice.
class SettingPanelInMatchTest : public sandbox_testing::SandboxFixture {
 protected:
  // There is no lobby here, so the panel is shown directly by the manager. The HUD is created
  // before it, since the customize button works on the HUD. The panel pointer stays null if the
  // panel did not open, and each test asserts on it first.
  SettingPanelInMatchTest() {
    GameSettings::IsEditingControlLayout = false;
    ui = sandbox->engine().CreateObject("Ui")->AddComponent<hw::UIManager>();
    hud = sandbox->engine().CreateObject("InGamePanel")->AddComponent<hw::InGamePanel>();
    ui->ShowSurface(hw::EUIType::SettingPanel);
    sandbox->Step();
    panel = ui->GetActiveUIBase<SettingPanel>(hw::EUIType::SettingPanel);
  }
  // The editing flag is static and the first test leaves it on, so it is cleared here as well as
  // before each test.
  ~SettingPanelInMatchTest() override { GameSettings::IsEditingControlLayout = false; }
  hw::UIManager* ui = nullptr;
  hw::InGamePanel* hud = nullptr;
  SettingPanel* panel = nullptr;
};

TEST_F(SettingPanelInMatchTest, CustomizingOpensTheHudsLayoutEditor) {
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->m_pBackToLobby->gameObject().activeSelf());
  ASSERT_EQ(eng::ui::UIDriver(panel->gameObject()).Click("OnCustomInputButton"), DriveResult::Ok);
  // Checked right after the click: the editor is on at once, while the panel is given a second to
  // close behind it.
  EXPECT_TRUE(GameSettings::IsEditingControlLayout);
  EXPECT_TRUE(hud->m_pCustomInputResetButton->activeSelf());
  EXPECT_TRUE(hud->m_pCustomInputConfirmButton->activeSelf());
  EXPECT_FALSE(ui->DialogIsActive());
  sandbox->StepSeconds(1.f);
  EXPECT_FALSE(ui->UIBaseIsActive(hw::EUIType::SettingPanel));
}

TEST_F(SettingPanelInMatchTest, BackToTheLobbyAppliesTheSlidersAndCannotBePressedTwice) {
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(eng::ui::UIDriver(panel->gameObject()).SetSlider("MouseXSensitivitySlider", 0.75f), DriveResult::Ok);
  ASSERT_EQ(eng::ui::UIDriver(panel->gameObject()).Click("OnBackToLobby"), DriveResult::Ok);
  // The slider at 0.75 gives 0.75 * 40 = 30. It is stored by the click itself, before any frame
  // runs, so leaving the scene cannot lose it.
  EXPECT_FLOAT_EQ(prefs->GetFloat("SensitivityX"), 30.f);
  EXPECT_FALSE(prefs->HasKey("SaveDataHarlowin")) << "only a build is saved on the way back";
  EXPECT_FALSE(panel->m_pBackToLobby->interactable());
  // The button is still shown but locked, so the second press is refused as NotInteractable, and
  // leaving is not started twice.
  EXPECT_EQ(eng::ui::UIDriver(panel->gameObject()).Click("OnBackToLobby"), DriveResult::NotInteractable);
}

}  // namespace
