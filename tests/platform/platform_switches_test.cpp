// The build's scene switches, the link buttons and panel, the healthy-gaming notice and the
// hidden id reset, in the booted lobby.
#include "platform/platform_switches.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "boot_fixture.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_driver.h"
#include "foundation/game_manager.h"
#include "foundation/text/language.h"
#include "foundation/text/text_table.h"
#include "foundation/ui/dialog.h"
#include "foundation/ui/ui_manager.h"
#include "platform/links.h"
#include "platform/lobby.h"

namespace {

using eng::ui::DriveResult;

TEST(WebAddress, OnlyAbsoluteHttpAndHttpsAddressesWithAHostAreOpened) {
  // The scheme is compared without regard to case, and the host alone is enough: no path is
  // needed.
  for (const char* url : {"https://links.invalid/a", "http://links.invalid", "HTTPS://links.invalid/x?y=1"})
    EXPECT_TRUE(hw::IsWebAddress(url)) << url;
  // The refusals cover a missing scheme, other schemes, an empty host before the end or before a
  // path, and a space or line break inside the address.
  for (const char* url : {"", "links.invalid", "ftp://links.invalid", "file://links.invalid/x", "javascript:alert(1)",
                          "https://", "http:///path", "https://links.invalid/a b", "https://links.invalid/\n"})
    EXPECT_FALSE(hw::IsWebAddress(url)) << url;
}

TEST(LinkSettingsParse, AnythingButAnObjectOfTextsIsRefusedAndChangesNothing) {
  hw::LinkSettings kept;
  // Filled beforehand, so that a refused text which still wrote into the settings would show.
  kept.pcStorePage = "https://links.invalid/kept";
  std::string error;
  for (const char* text : {"", "[]", "{\"pcStorePage\":1}", "{\"groupKey\":null}", "{"}) {
    EXPECT_FALSE(hw::LinkSettings::Parse(text, kept, error)) << text;
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(kept.pcStorePage, "https://links.invalid/kept");
  }
  // The unknown key holds a number and is passed over, while a number under a known key was
  // refused above. The parse replaces the whole settings, so the page kept so far is gone.
  ASSERT_TRUE(hw::LinkSettings::Parse(R"({"developerPage":"https://links.invalid/d","unknown":2})", kept, error));
  EXPECT_EQ(kept.developerPage, "https://links.invalid/d");
  EXPECT_TRUE(kept.pcStorePage.empty()) << "a parse starts from empty settings";
}

TEST(LinkSettingsJoinPage, TheQueryCarriesTheServiceKeysWithTheTokensPercentEncoded) {
  hw::LinkSettings s;
  EXPECT_EQ(s.GroupJoinPage(), "") << "no base, no page";
  s.groupJoinBase = "https://links.invalid/group/";
  s.groupKey = "abc123";
  // Holds the three characters that would change the query's meaning: + becomes %2B, / becomes %2F
  // and = becomes %3D.
  s.groupAuthKey = "a+b/c=";
  s.groupCode = "42";
  EXPECT_EQ(s.GroupJoinPage(),
            "https://links.invalid/group/cgi-bin/qm/qr?_wv=1027&k=abc123&authKey=a%2Bb%2Fc%3D&noverify=0&group_code=42");
}

TEST(CPRClock, WeekdaysAndTheLateWeekendHours) {
  // Days count from 0 for Sunday to 6 for Saturday. The dates cross a year's end and include the
  // leap day of 2000, where a calendar formula slips most easily.
  EXPECT_EQ(hw::CPR::DayOfWeek({2026, 12, 31}), 4);  // a Thursday
  EXPECT_EQ(hw::CPR::DayOfWeek({2027, 1, 2}), 6);
  EXPECT_EQ(hw::CPR::DayOfWeek({2027, 1, 3}), 0);
  EXPECT_EQ(hw::CPR::DayOfWeek({2000, 2, 29}), 2);
  struct Case {
    eng::DateTime now;
    bool late;
  };
  // 2 January 2027 is a Saturday. Late means from 0:00 up to but not including 4:00 on a Saturday
  // or Sunday, so 3:59 on Sunday counts and 4:00 does not. Friday, Monday and Saturday at 23:00
  // fall outside.
  const Case cases[] = {
      {{2027, 1, 2, 0, 0}, true},   {{2027, 1, 3, 3, 59}, true},  {{2027, 1, 3, 4, 0}, false},
      {{2027, 1, 1, 2, 0}, false},  {{2027, 1, 4, 1, 0}, false},  {{2027, 1, 2, 23, 0}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(hw::CPR::IsLateWeekendNight(c.now), c.late) << c.now.day << " " << c.now.hour << ":" << c.now.minute;
}

// The constructor boots into the lobby, so a test's first line already finds it running. Start()
// must follow the privacy entry in the store.
class InLobby : public boot_testing::BootTest {
 protected:
  InLobby() {
    prefs->SetInt("PrivacyPolicy", 1);
    Start();
    host->engine().StepFrames(3);
  }
  ~InLobby() override { hw::TextTable::SetCurrentLanguage(savedLanguage); }

  eng::Engine& Engine() { return host->engine(); }
  eng::ui::UIDriver LobbyDriver() { return eng::ui::UIDriver(*hw::Lobby::Instance()->m_pRootContainer); }
  // An object whose component T is configured before the object wakes.
  template <class T, class F>
  eng::GameObject& Made(F configure) {
    eng::GameObject& o = *Engine().CreateObject("Switched");
    // Switched off before the component is added, so that it does not wake yet. Otherwise it would
    // decide with its default fields, before configure has set them.
    o.SetActive(false);
    configure(*o.AddComponent<T>());
    o.SetActive(true);
    return o;
  }
  template <class T>
  eng::GameObject& Made() {
    return Made<T>([](T&) {});
  }
  const std::vector<std::string>& Urls() { return Engine().application().openedUrls; }

  // Initialised before the constructor's body runs, so it holds the language from before the boot.
  // The text table is static, and the destructor hands it on unchanged to the next test.
  const int savedLanguage = hw::TextTable::CurrentLanguage();
};

TEST_F(InLobby, TheSwitchesFollowTheBuildsPlatformChannelAndController) {
  EXPECT_TRUE(Made<hw::DisablePlatformSceneObject>().activeSelf());
  // Naming the platform the test runs as switches the object off. Naming another, as below, leaves
  // it on.
  EXPECT_FALSE(Made<hw::DisablePlatformSceneObject>([](auto& c) {
                 c.m_eDisableRuntimePlatform = eng::RuntimePlatform::Android;
               }).activeSelf());
  EXPECT_TRUE(Made<hw::DisablePlatformSceneObject>([](auto& c) {
                c.m_eDisableRuntimePlatform = eng::RuntimePlatform::IPhonePlayer;
              }).activeSelf());

  EXPECT_TRUE(Made<hw::DisableSDKSceneObject>().activeSelf()) << "every flag is on by default";
  EXPECT_FALSE(Made<hw::DisableSDKSceneObject>([](auto& c) { c.m_bForeignTapTap = false; }).activeSelf());
  EXPECT_TRUE(Made<hw::DisableSDKSceneObject>([](auto& c) {
                // The reverse of the case above: every flag goes off and then the one of the
                // build's channel comes back on, which must be enough.
                for (int i = 0; i < hw::kSDKChannelCount; ++i) c.Flag(static_cast<hw::ESDKChannel>(i)) = false;
                c.m_bForeignTapTap = true;
              }).activeSelf())
      << "only the build's channel counts";

  EXPECT_FALSE(Made<hw::DisableMobileSceneObject>().activeSelf());
  eng::GameObject& update = Made<hw::TapTapUpdate>();
  eng::GameObject& steamOnly = Made<hw::DisableSteamSceneObject>();
  // Has to be set before the object is made and has its first frame, since the component goes by
  // this value.
  hw::GameManager::Instance()->m_bHaveGameController = false;
  eng::GameObject& noPad = Made<hw::GameControllerActiveGo>();
  // These components have their say by the first frame, so they are read after it, unlike the ones
  // above, which have decided by the time they wake.
  Engine().Step();
  EXPECT_FALSE(update.activeSelf());
  EXPECT_TRUE(steamOnly.activeSelf());
  EXPECT_FALSE(noPad.activeSelf());
  hw::GameManager::Instance()->m_bHaveGameController = true;
  eng::GameObject& pad = Made<hw::GameControllerActiveGo>();
  Engine().Step();
  EXPECT_TRUE(pad.activeSelf());
}

TEST_F(InLobby, TheLinkButtonsShowTheirCaptionsAndOpenTheirConfiguredPages) {
  const hw::LinkSettings links = hw::LinkSettings::Current();
  // A link that is no web address opens nothing, so without usable pages in the settings the list
  // of opened addresses below could not fill.
  ASSERT_TRUE(hw::IsWebAddress(links.pcStorePage)) << "the shipped settings hold placeholder pages";
  eng::ui::UIDriver lobby = LobbyDriver();
  EXPECT_EQ(lobby.TextOf("GameClubButton/Text"), std::string(hw::GameClubButton::kCaption));
  EXPECT_EQ(lobby.TextOf("SteamButton/Text"), hw::TextTable::Text_GoToSteam());
  ASSERT_EQ(lobby.Click("GameClubButton"), DriveResult::Ok);
  ASSERT_EQ(lobby.Click("SteamButton"), DriveResult::Ok);
  ASSERT_EQ(lobby.Click("Afdian"), DriveResult::Ok);
  hw::UIManager::Instance()->ShowSurface(hw::EUIType::SupportNamePanel);
  Engine().Step();
  auto* panel = hw::UIManager::Instance()->GetActiveUIBase<hw::SupportNamePanel>(hw::EUIType::SupportNamePanel);
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(eng::ui::UIDriver(panel->gameObject()).Click(hw::SupportNamePanel::kOpenButtonPath), DriveResult::Ok);
  // The addresses are recorded in the order of the four clicks, so this also checks that each
  // button leads to its own page.
  EXPECT_EQ(Urls(), (std::vector<std::string>{links.GroupJoinPage(), links.pcStorePage, links.sponsorshipPage,
                                               links.developerPage}));
  EXPECT_NE(Urls()[0].find("/cgi-bin/qm/qr?_wv=1027&k="), std::string::npos);
}

TEST_F(InLobby, TheGroupButtonsSwitchTurnsTextAndImageTogether) {
  auto* club = hw::Lobby::Instance()->m_pRootContainer->transform().Find("GameClubButton")->gameObject().GetComponent<hw::GameClubButton>();
  ASSERT_NE(club, nullptr);
  ASSERT_TRUE(club->m_pGameClubText && club->m_pGameClubImage);
  // Off comes first because both parts may well be on already; only then does switching on prove
  // something.
  club->SetGameClubEnabled(false);
  EXPECT_FALSE(club->m_pGameClubText->enabled());
  EXPECT_FALSE(club->m_pGameClubImage->enabled());
  club->SetGameClubEnabled(true);
  EXPECT_TRUE(club->m_pGameClubText->enabled());
  EXPECT_TRUE(club->m_pGameClubImage->enabled());
}

TEST_F(InLobby, ALinkThatIsNoWebAddressOpensNothing) {
  eng::Log::SetEnabled(false);
  EXPECT_FALSE(hw::OpenWebAddress("javascript:alert(1)", "test page"));
  EXPECT_FALSE(hw::OpenWebAddress("", "test page"));
  EXPECT_TRUE(Urls().empty());
}

class Notice : public InLobby {
 protected:
  // A notice made on the given device clock and language.
  eng::ui::Text& Made(hw::Language language, eng::DateTime now) {
    // Language and clock are set before the component is added, because it picks its text from
    // them.
    hw::TextTable::SetCurrentLanguage(static_cast<int>(language));
    Engine().application().SetNow(now);
    eng::GameObject& o = *Engine().CreateObject("Notice");
    eng::ui::Text& text = *o.AddComponent<eng::ui::Text>();
    // A text that is there already, so that the empty result in English must come from the
    // component.
    text.SetText("before");
    o.AddComponent<hw::CPR>();
    Engine().Step();
    return text;
  }
};

TEST_F(Notice, EnglishShowsNothing) {
  EXPECT_EQ(Made(hw::Language::English, {2027, 1, 3, 2, 0}).text(), "");
}

TEST_F(Notice, ChineseOnASundayAt2GainsTheLateLineAfter10Seconds) {
  eng::ui::Text& text = Made(hw::Language::Chinese, {2027, 1, 3, 2, 0});
  const std::string notice = hw::LinkSettings::Current().rightsNotice;
  // Makes sure that the settings hold a real notice, since two empty texts would also compare
  // equal.
  ASSERT_NE(notice.find("健康游戏忠告"), std::string::npos);
  EXPECT_EQ(text.text(), notice);
  // With the frame already run in Made() this is 9.1 s. The 12 frames further down bring it to
  // 10.3 s, so the late line must come between the two checks.
  Engine().StepFrames(90);  // 9 s
  EXPECT_EQ(text.text(), notice);
  Engine().StepFrames(12);
  EXPECT_EQ(text.text(), notice + "\n" + std::string(hw::TextTable::Text_LateNightRestNotice()));
}

TEST_F(Notice, ChineseOnASundayAt4OrOnAFridayNightGetsNoLateLine) {
  // The first moment is the very end of the late hours on a Sunday. The second lies within the
  // hours, but 1 January 2027 is a Friday.
  for (const eng::DateTime now : {eng::DateTime{2027, 1, 3, 4, 0}, eng::DateTime{2027, 1, 1, 1, 0}}) {
    eng::ui::Text& text = Made(hw::Language::Chinese, now);
    // Twelve seconds, past the ten after which a late line would have been added.
    Engine().StepFrames(120);
    EXPECT_EQ(text.text(), hw::LinkSettings::Current().rightsNotice) << now.day << " " << now.hour;
  }
}

class IdReset : public InLobby {
 protected:
  void Tap() { ASSERT_EQ(LobbyDriver().Click("MobileGM"), DriveResult::Ok); }
  static bool DialogUp() { return hw::UIManager::Instance()->DialogIsActive(); }
  hw::MobileGM& Target() {
    return *hw::Lobby::Instance()->m_pRootContainer->transform().Find("MobileGM")->gameObject().GetComponent<hw::MobileGM>();
  }
};

// The count starts at 0 with the first tap, reaches 5 with gaps of 1.5 s, stays at 5 after a gap
// of 2.5 s, and reaches 10 with gaps of half a second. The dialog needs more than 10, so the next
// quick tap, which makes 11, opens it.
TEST_F(IdReset, ElevenQuickTapsOpenTheDialogAtTheTwelfthAndSlowTapsKeepTheCount) {
  Tap();
  EXPECT_EQ(Target().m_iShowCount, 0) << "the first tap follows no other";
  for (int i = 0; i < 5; ++i) {
    Engine().StepFrames(15);  // 1.5 s
    Tap();
  }
  EXPECT_EQ(Target().m_iShowCount, 5);
  Engine().StepFrames(25);  // 2.5 s
  Tap();
  EXPECT_EQ(Target().m_iShowCount, 5) << "a slow tap keeps the count";
  for (int i = 0; i < 5; ++i) {
    Engine().StepFrames(5);
    Tap();
  }
  EXPECT_EQ(Target().m_iShowCount, 10);
  EXPECT_FALSE(DialogUp()) << "ten is not above ten";
  Engine().StepFrames(5);
  Tap();
  ASSERT_TRUE(DialogUp());
  const hw::Dialog* dialog = hw::UIManager::Instance()->m_pDialog.Get();
  EXPECT_EQ(dialog->m_pContentText->text(), hw::MobileGM::kDialogText);
  // Opening the dialog must not write anything yet. The id is stored only by the confirm button
  // below.
  EXPECT_FALSE(prefs->HasKey(hw::MobileGM::kMacAddressKey));
  ASSERT_EQ(eng::ui::UIDriver(dialog->gameObject()).Click(hw::Dialog::kConfirmButtonPath), DriveResult::Ok);
  const std::string id = prefs->GetString(hw::MobileGM::kMacAddressKey);
  ASSERT_FALSE(id.empty());
  // Digits only, so there is no sign and the conversion on the next line reads the whole text.
  EXPECT_EQ(id.find_first_not_of("0123456789"), std::string::npos) << id;
  EXPECT_LT(std::stoll(id), hw::MobileGM::kIdBelow);
}

TEST_F(IdReset, TheStoredIdIsAnEngineDrawBelowTheBoundAndASeedRepeatsIt) {
  std::vector<std::string> ids;
  for (int run = 0; run < 2; ++run) {
    // The same seed before each run. The first id of each is kept, and the two must be equal,
    // which holds only if the id is drawn from the engine's own generator.
    Engine().random().InitState(11);
    // Many draws, because a single one would seldom show a value outside the range from 0 to just
    // below the bound.
    for (int i = 0; i < 300; ++i) {
      hw::MobileGM::ResetMacAddress();
      const long long id = std::stoll(prefs->GetString(hw::MobileGM::kMacAddressKey));
      EXPECT_GE(id, 0);
      EXPECT_LT(id, hw::MobileGM::kIdBelow);
      if (i == 0) ids.push_back(prefs->GetString(hw::MobileGM::kMacAddressKey));
    }
  }
  EXPECT_EQ(ids[0], ids[1]);
}

}  // namespace
