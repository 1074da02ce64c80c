// The configuration record: its parse, the advert switches it drives and the too-old dialog.
#include "platform/server_configuration.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "advert_fixture.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_driver.h"
#include "foundation/ui/dialog.h"
#include "foundation/ui/ui_manager.h"
#include "platform/lobby.h"

namespace {

using hw::Config;
using hw::ServerConfiguration;

// One bad field rejects the whole record. Types are strict: 0 is no bool, "1000" and 1.5 are no
// integers, and 5000000000 is beyond a 32-bit int, which ends at 2147483647.
TEST(ConfigParse, TextsThatAreNoRecordOfTheFieldsGiveNone) {
  // The bytes ff and fe never occur in UTF-8, so the text is broken although its JSON shape is
  // fine.
  const std::string notUtf8 = "{\"m_sDownloadURL\":\"\xff\xfe\"}";
  const std::vector<std::string> bad = {
      "", "not json", "[1]", "42", "\"text\"", "{\"m_bShowAD\":0}", "{\"m_bShowAD\":\"false\"}",
      "{\"m_iVersion\":\"1000\"}", "{\"m_iVersion\":1.5}", "{\"m_iVersion\":true}", "{\"m_iVersion\":5000000000}",
      "{\"m_sDownloadURL\":3}", "{\"m_iFullScreenPostpone\":null}", "{\"m_bShowAD\":false", notUtf8,
  };
  for (const std::string& text : bad) EXPECT_EQ(Config::Parse(text), nullptr) << text;
}

TEST(ConfigParse, ARecordTakesItsFieldsAndKeepsTheDefaultsOfTheOthers) {
  const auto all = Config::Parse(
      R"({"m_sDownloadURL":"https://links.invalid/download","m_iVersion":1000,"m_bShowAD":false,"m_iFullScreenPostpone":3})");
  ASSERT_NE(all, nullptr);
  EXPECT_EQ(all->m_sDownloadURL, "https://links.invalid/download");
  EXPECT_EQ(all->m_iVersion, 1000);
  EXPECT_FALSE(all->m_bShowAD);
  EXPECT_EQ(all->m_iFullScreenPostpone, 3);
  // An unknown key is skipped and a negative version is taken as it stands; the absent fields keep
  // adverts on and the address empty.
  const auto some = Config::Parse(R"({"m_iVersion":-2,"other":[1]})");
  ASSERT_NE(some, nullptr);
  EXPECT_EQ(some->m_iVersion, -2);
  EXPECT_TRUE(some->m_bShowAD);
  EXPECT_TRUE(some->m_sDownloadURL.empty());
}

// Boots with a chosen configuration text and reaches the lobby's buttons and the dialog. The text
// lives in a static that outlasts the host, so it is set before each boot and cleared after the
// test.
class Configured : public advert_testing::AdvertTest {
 protected:
  ~Configured() override { ServerConfiguration::s_sConfigSource.clear(); }

  // Boots to the lobby with the text as the configuration record's.
  void BootWith(const std::string& text) {
    ServerConfiguration::s_sConfigSource = text;
    BootWithAdverts();
  }
  // No lobby, no root or no such child all give null, so callers assert the result before they use
  // it.
  static eng::GameObject* LobbyButton(const char* name) {
    hw::Lobby* lobby = hw::Lobby::Instance();
    eng::GameObject* root = lobby ? lobby->m_pRootContainer.Get() : nullptr;
    eng::Transform* t = root ? root->transform().Find(name) : nullptr;
    return t ? &t->gameObject() : nullptr;
  }
  // Null unless the manager reports an active dialog, so a null result stands for nothing being
  // asked.
  static hw::Dialog* ShownDialog() {
    hw::UIManager* ui = hw::UIManager::Instance();
    return ui && ui->DialogIsActive() ? ui->m_pDialog.Get() : nullptr;
  }
  // Taps the shown dialog's button and plays a frame.
  void Answer(const char* path) {
    hw::Dialog* dialog = ShownDialog();
    ASSERT_NE(dialog, nullptr);
    eng::ui::UIDriver driver(dialog->gameObject());
    ASSERT_EQ(driver.Click(path), eng::ui::DriveResult::Ok);
    host->engine().Step();
  }
  eng::Application& App() { return host->engine().application(); }
};

// The names must match the lobby's objects letter for letter, odd spelling included.
constexpr const char* kAdvertButtons[] = {"OnADCoin", "OnADCharaceter", "OnADNewItem"};

TEST_F(Configured, AnEmptyTextKeepsTheAdvertButtonsAndAsksNothing) {
  BootWith("");
  ASSERT_NE(ServerConfiguration::CurrentConfig(), nullptr);
  EXPECT_TRUE(ServerConfiguration::CurrentConfig()->m_bShowAD);
  for (const char* name : kAdvertButtons) {
    ASSERT_NE(LobbyButton(name), nullptr) << name;
    EXPECT_TRUE(LobbyButton(name)->activeSelf()) << name;
  }
  EXPECT_EQ(ShownDialog(), nullptr);
  EXPECT_FALSE(App().quitRequested);
}

TEST_F(Configured, NoAdvertsSwitchesTheRegisteredButtonsOffAndAnObjectMadeLaterSwitchesItselfOff) {
  BootWith(R"({"m_bShowAD":false})");
  for (const char* name : kAdvertButtons) {
    ASSERT_NE(LobbyButton(name), nullptr) << name;
    EXPECT_FALSE(LobbyButton(name)->activeSelf()) << name;
  }
  EXPECT_GE(hw::AdRewardManager::Instance()->m_pADSwitchGoList.size(), 3u);
  eng::GameObject& later = *host->engine().CreateObject("LaterAdvert");
  // This component arrives after the boot has switched the registered buttons off, so it has to
  // act on the configuration by itself.
  later.AddComponent<hw::ADSwitch>();
  EXPECT_TRUE(later.activeSelf()) << "it acts at its first frame";
  host->engine().Step();
  EXPECT_FALSE(later.activeSelf());
  EXPECT_EQ(ShownDialog(), nullptr) << "the minimum version stays 0";
}

TEST_F(Configured, TheMinimumOfTheClientsOwnVersionAsksNothing) {
  // 999 asks nothing while 1000 in the next test brings up the dialog, so only a minimum above the
  // client's version counts as too old.
  BootWith(R"({"m_iVersion":999,"m_sDownloadURL":"https://links.invalid/download"})");
  EXPECT_EQ(ShownDialog(), nullptr);
  EXPECT_FALSE(App().quitRequested);
}

TEST_F(Configured, TheTooOldDialogsConfirmOpensTheWebPageThenQuits) {
  BootWith(R"({"m_iVersion":1000,"m_sDownloadURL":"https://links.invalid/download"})");
  ASSERT_NE(ShownDialog(), nullptr);
  EXPECT_EQ(ShownDialog()->m_pContentText->text(), ServerConfiguration::kTooOldText);
  EXPECT_FALSE(App().quitRequested) << "the game waits for the answer";
  Answer(hw::Dialog::kYesButtonPath);
  EXPECT_EQ(App().openedUrls, std::vector<std::string>{"https://links.invalid/download"});
  EXPECT_TRUE(App().quitRequested);
}

TEST_F(Configured, TheTooOldDialogsConfirmWithoutAWebPageOpensNothingAndStillQuits) {
  // None of these counts as a web page: an empty text, other schemes, a scheme with no host, and
  // an address with a space.
  for (const char* page : {"", "file://links.invalid/x", "javascript:alert(1)", "https://", "http://links.invalid/a b"}) {
    // Each pass boots anew within one test. The old host goes first, then the static state is
    // reset, so no opened address or quit request carries over from the pass before.
    host.reset();
    hw::AdvertManager::ResetForTests();
    ServerConfiguration::ResetForTests();
    eng::Log::SetEnabled(false);
    // None of the pages holds a quote or a backslash, so the record stays valid JSON and only the
    // address is put to the test.
    BootWith(std::string(R"({"m_iVersion":1000,"m_sDownloadURL":")") + page + "\"}");
    Answer(hw::Dialog::kYesButtonPath);
    EXPECT_TRUE(App().openedUrls.empty()) << page;
    EXPECT_TRUE(App().quitRequested) << page;
  }
}

TEST_F(Configured, TheTooOldDialogsCancelQuitsWithoutOpening) {
  BootWith(R"({"m_iVersion":1000,"m_sDownloadURL":"https://links.invalid/download"})");
  Answer(hw::Dialog::kNoButtonPath);
  // Opening is tied to the confirm button, while quitting follows either answer.
  EXPECT_TRUE(App().openedUrls.empty());
  EXPECT_TRUE(App().quitRequested);
}

}  // namespace
