// The teleport panel opened from the HUD: the saved list cleaned of zeros in place, its rows,
// the transfer's effects (and a stale town refused); the town information panel.
#include "ui/transmit_panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "data/enums/armies_towns.h"
#include "data/enums/scenes.h"
#include "data/static_info.h"
#include "data/town_initial.h"
#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_driver.h"
#include "foundation/game_manager.h"
#include "foundation/persist/player_progress.h"
#include "language_scope.h"
#include "match/quest_fixture.h"
#include "ui/in_game_panel.h"

namespace {

using eng::ui::DriveResult;

class TransmitPanelTest : public quest_testing::QuestTest {
 protected:
  TransmitPanelTest() {
    // Put far into the past, so that anything measuring the time since the last hit finds a long
    // gap.
    sandbox->Spawn(hw::ECharacterType::KnightTeamA, hw::ETeam::TeamA, {0.f, 0.f, 0.f}, true)->m_fBeAttackedTime =
        -9999.f;
    sandbox->Step();
    // Scene loads go into a list instead of being carried out, each as scene name and town number,
    // such as "MedievalVillage_16 3". The hook is static and captures this fixture, so the
    // destructor must clear it before the fixture is gone.
    hw::InGamePanel::s_scenes.loadSceneAndSave = [this](const std::string& scene, hw::ETown town) {
      loads.push_back(scene + " " + std::to_string(static_cast<int>(town)));
    };
    auto record = std::make_shared<hw::TownInitial>();
    record->m_sName = "Harbour";
    record->m_eSceneName = hw::ESceneName::MedievalVillage_16;
    // Only town 3 gets a record from the fixture; the tests use town 5 as the one without. The
    // table is shared, so the destructor takes the entry out again.
    hw::StaticInfo::Instance().m_pTownInitialData.Add(kHarbour, record);
  }
  ~TransmitPanelTest() override {
    hw::InGamePanel::s_scenes = {};
    hw::StaticInfo::Instance().m_pTownInitialData.Remove(kHarbour);
    if (hw::GameManager* gm = hw::GameManager::Instance()) gm->m_bFromTransmitTower = false;
  }

  // Opens the panel with the HUD's own button, so the opener is tested along with the panel. A
  // test must set the saved list before calling this.
  hw::TransmitPanel* Open() {
    EXPECT_EQ(eng::ui::UIDriver(hud->gameObject()).Click("Root/ShowTransmitPanel"), DriveResult::Ok);
    return ui->GetActiveUIBase<hw::TransmitPanel>(hw::EUIType::TransmitPanel);
  }
  // Collects the rows at any depth below an object and skips inactive branches whole, so a hidden
  // row is not counted. The final sort orders them by index, whatever their place in the
  // hierarchy.
  static std::vector<hw::TransmitRow*> Rows(eng::GameObject& from) {
    std::vector<hw::TransmitRow*> rows;
    for (eng::Transform* child : from.transform().children()) {
      eng::GameObject& o = child->gameObject();
      if (!o.activeInHierarchy()) continue;
      if (auto* row = o.GetComponent<hw::TransmitRow>()) rows.push_back(row);
      for (hw::TransmitRow* below : Rows(o)) rows.push_back(below);
    }
    std::sort(rows.begin(), rows.end(), [](const hw::TransmitRow* a, const hw::TransmitRow* b) { return a->m_iIndex < b->m_iIndex; });
    return rows;
  }

  static constexpr hw::ETown kHarbour = static_cast<hw::ETown>(3);
  // Expected titles are written out in English, so the language is held for as long as the fixture
  // lives.
  testing_support::LanguageScope english;
  std::vector<std::string> loads;
};

TEST_F(TransmitPanelTest, TheSavedListLosesItsZerosInPlaceAndShowsOneRowPerTown) {
  persist->m_pTransmitScenePersistList = {3, 0, 5, 0};
  hw::TransmitPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(persist->m_pTransmitScenePersistList, (std::vector<std::int32_t>{3, 5}));
  // Compares addresses: the panel must point at the saved list and not at a copy of it.
  EXPECT_EQ(panel->m_pTownOrSceneNameList, &persist->m_pTransmitScenePersistList) << "the saved list itself";
  const std::vector<hw::TransmitRow*> rows = Rows(panel->gameObject());
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]->m_iTownOrSceneName, 3);
  EXPECT_EQ(rows[0]->m_pSceneNameText->text(), "Harbour");
  EXPECT_EQ(rows[1]->m_pSceneNameText->text(), "") << "a town the table does not know has no name";
  sandbox->Step();
  EXPECT_EQ(panel->m_pTitleNameText->text(), "Where do you want to transmit to?");
}

TEST_F(TransmitPanelTest, AnEmptyListShowsAnEmptyPanel) {
  persist->m_pTransmitScenePersistList = {0};
  hw::TransmitPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(persist->m_pTransmitScenePersistList.empty());
  EXPECT_TRUE(Rows(panel->gameObject()).empty());
}

TEST_F(TransmitPanelTest, ATransferCountsAMatchMarksTheChangeAndLoadsTheTownsScene) {
  // The town without a record comes first, so row 0 tests the refusal and row 1 the transfer.
  persist->m_pTransmitScenePersistList = {5, 3};
  hw::GameManager* gm = hw::GameManager::Instance();
  // Given a value so that the clearing at the end can be seen.
  gm->m_sSceneNameForShow = "Old";
  hw::TransmitPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  const std::vector<hw::TransmitRow*> rows = Rows(panel->gameObject());
  ASSERT_EQ(rows.size(), 2u);
  // Taken as a baseline, since the count need not start at zero.
  const std::int32_t matches = hw::PlayerProgress::Instance().m_iMatchCount;

  // An empty path clicks the row's own object. Ok says only that the tap arrived; the refusal
  // shows in the unchanged state below.
  ASSERT_EQ(eng::ui::UIDriver(rows[0]->gameObject()).Click(""), DriveResult::Ok);
  EXPECT_TRUE(loads.empty()) << "town 5 has no record: no transfer";
  EXPECT_EQ(hw::PlayerProgress::Instance().m_iMatchCount, matches);
  EXPECT_FALSE(gm->m_bFromTransmitTower);

  ASSERT_EQ(eng::ui::UIDriver(rows[1]->gameObject()).Click(""), DriveResult::Ok);
  EXPECT_EQ(loads, (std::vector<std::string>{"MedievalVillage_16 3"}));
  EXPECT_EQ(hw::PlayerProgress::Instance().m_iMatchCount, matches + 1);
  // The new count must also be stored in the preferences, not just held in memory.
  EXPECT_EQ(prefs->GetInt(hw::PlayerProgress::kMatchCountKey, 0), matches + 1);
  EXPECT_TRUE(gm->m_bFromTransmitTower);
  EXPECT_TRUE(gm->m_sSceneNameForShow.empty());
}

TEST_F(TransmitPanelTest, TheTownInformationPanelHidesTheHudUntilItCloses) {
  ASSERT_EQ(eng::ui::UIDriver(hud->gameObject()).Click("Root/ShowCityInfoPanel"), DriveResult::Ok);
  auto* panel = ui->GetActiveUIBase<hw::TownInfoPanel>(hw::EUIType::TownInfoPanel);
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(hud->m_pRootContainer->activeSelf());
  sandbox->Step();
  EXPECT_EQ(panel->m_pTitleNameText->text(), "City Info");
  panel->OnClose();
  // Closing is given 30 frames before the panel must be gone and the HUD's root back.
  sandbox->Step(30);
  EXPECT_FALSE(ui->UIBaseIsActive(hw::EUIType::TownInfoPanel));
  EXPECT_TRUE(hud->m_pRootContainer->activeSelf());
}

}  // namespace
