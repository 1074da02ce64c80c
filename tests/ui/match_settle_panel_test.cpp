// The settlement: what it stores, its table's order and colours, and the lobby it lets in when
// it closes.
#include "ui/match_settle_panel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/static_info.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/ui_build.h"
#include "engine/ui/ui_driver.h"
#include "foundation/game_manager.h"
#include "foundation/match_settle_data.h"
#include "foundation/persist/player_progress.h"
#include "foundation/ui/ui_manager.h"
#include "language_scope.h"
#include "platform/sandbox_fixture.h"

namespace {

using hw::ETeam;
using hw::MatchSettlePanelHarlowin;
using hw::PlayerProgress;

// Fixture for the settlement tests: each test starts from a zero score and match count, and
// adverts are caught in a vector instead of being shown. The static advert hook and the static
// player id are put back on destruction, since both outlive the fixture.
class SettleTest : public sandbox_testing::SandboxFixture {
 protected:
  SettleTest() {
    // PlayerProgress is a shared instance, so a score or count left by another test would shift
    // the exact totals expected here.
    PlayerProgress::Instance().m_iLadderScore = 0;
    PlayerProgress::Instance().m_iMatchCount = 0;
    // The hook captures this fixture, so the destructor has to clear it; otherwise a later call
    // would write to a destroyed vector.
    MatchSettlePanelHarlowin::s_showInterstitialAfter = [this](float seconds) { adverts.push_back(seconds); };
    canvas = &eng::ui::CreateCanvas(engine(), "Canvas");
  }
  ~SettleTest() override {
    MatchSettlePanelHarlowin::s_showInterstitialAfter = nullptr;
    hw::StaticInfo::PlayerId = playerIdBefore;
  }

  eng::Engine& engine() { return sandbox->engine(); }
  // Makes a new panel under the canvas on each call. It has no result yet: the caller passes the
  // winning team through InitArgs.
  MatchSettlePanelHarlowin& NewPanel() {
    eng::GameObject& o = eng::ui::CreateUIObject(*canvas, "Settle");
    return *o.AddComponent<MatchSettlePanelHarlowin>();
  }
  // Writes a record straight into the game manager's dictionary, where a repeated id replaces the
  // earlier one. Head shots and melee kills are fixed at 1 and 2, so row texts differ only by name
  // and rival kills.
  void Record(int id, ETeam team, int rivalKills, std::string name) {
    auto r = std::make_shared<hw::MatchSettleData>();
    r->m_iId = id;
    r->m_eTeam = team;
    r->m_sName = std::move(name);
    r->m_iRivalKillCount = rivalKills;
    r->m_iHeadShotCount = 1;
    r->m_iMeleeKillCount = 2;
    hw::GameManager::Instance()->m_pMatchSettleDataDict[id] = r;
  }

  eng::GameObject* canvas = nullptr;
  std::vector<float> adverts;
  // A member initialiser runs before the constructor body, so this holds the id from before a test
  // assigns its own.
  int playerIdBefore = hw::StaticInfo::PlayerId;
};

TEST_F(SettleTest, AWinAddsFifteenALossTakesFiveNeverBelowZeroAndBothCountTheMatch) {
  const struct {
    ETeam player, winner;
    int before, after;
    // Stands for a win as a whole: it decides the expected advert and which of the victory and
    // defeat objects is active.
    bool advert;
  } cases[] = {
      {ETeam::TeamA, ETeam::TeamA, 0, 15, true},
      {ETeam::TeamB, ETeam::TeamA, 3, 0, false},
      {ETeam::TeamB, ETeam::TeamB, 100, 115, true},
      {ETeam::TeamA, ETeam::TeamB, 100, 95, false},
  };
  int matches = 0;
  // The score is set afresh for each case while the match count keeps growing. In the second case
  // 3 - 5 would be -2, and the stored score must be 0.
  for (const auto& c : cases) {
    adverts.clear();
    sandbox->match().m_ePlayerTeam = c.player;
    PlayerProgress::Instance().m_iLadderScore = c.before;
    MatchSettlePanelHarlowin& panel = NewPanel();
    panel.InitArgs({c.winner});
    ++matches;
    EXPECT_EQ(PlayerProgress::Instance().m_iLadderScore, c.after) << c.before;
    // The default of -1 can't be a real score, so a key that was never written fails the check
    // instead of passing as 0.
    EXPECT_EQ(eng::Prefs::Current().GetInt("LadderScore", -1), c.after) << c.before;
    EXPECT_EQ(eng::Prefs::Current().GetInt("MatchCount", -1), matches);
    EXPECT_EQ(adverts, c.advert ? std::vector<float>{0.5f} : std::vector<float>{}) << c.before;
    EXPECT_EQ(panel.m_pVictoryGo->activeSelf(), c.advert);
    EXPECT_EQ(panel.m_pDefeatGo->activeSelf(), !c.advert);
    // Destroyed at once, so the next case's panel isn't built beside this one.
    engine().DestroyImmediate(&panel.gameObject());
  }
}

TEST_F(SettleTest, RowsAreTeamAThenTeamBByRivalKillsWithThePlayerGreen) {
  // The expected row texts are English, so this scope has to live until they have been compared.
  testing_support::LanguageScope english;
  hw::StaticInfo::PlayerId = 4;
  Record(1, ETeam::TeamA, 3, "Ann");
  Record(2, ETeam::TeamA, 7, "Bob");
  Record(3, ETeam::TeamA, 5, "Cid");
  Record(4, ETeam::TeamB, 2, "Me");
  // The highest kill count belongs to a record without a team. It would head the table if it were
  // let in, so its absence from the list shows that it was left out.
  Record(5, ETeam::None, 9, "Nobody");
  sandbox->match().m_ePlayerTeam = ETeam::TeamB;
  MatchSettlePanelHarlowin& panel = NewPanel();
  panel.InitArgs({ETeam::TeamA});
  engine().System<eng::ui::EventSystem>().UpdateLayout();

  std::vector<int> kills;
  for (const auto& r : panel.m_pSettleDataList) kills.push_back(r->m_iRivalKillCount);
  EXPECT_EQ(kills, (std::vector<int>{7, 5, 3, 2}));
  const std::vector<eng::ui::ScrollCell*> cells = panel.m_pListView->activeCells();
  // An ASSERT, because the loop below indexes the four expected rows by the number of cells.
  ASSERT_EQ(cells.size(), 4u);
  const eng::ui::Color blue{0.f, 0.f, 1.f, 1.f}, green{0.f, 1.f, 0.f, 1.f};
  const struct {
    std::string text;
    eng::ui::Color color;
  } rows[] = {
      {"Bob : Total defeat 7  Head Shot 1  Melee kill 2", blue},
      {"Cid : Total defeat 5  Head Shot 1  Melee kill 2", blue},
      {"Ann : Total defeat 3  Head Shot 1  Melee kill 2", blue},
      {"Me : Total defeat 2  Head Shot 1  Melee kill 2", green},
  };
  for (std::size_t i = 0; i < cells.size(); ++i) {
    // The list hands out its cells as the base type; the text is only reachable through the row
    // type.
    const auto* row = dynamic_cast<hw::MatchSettleRow*>(cells[i]);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->m_pText->text(), rows[i].text);
    EXPECT_EQ(row->m_pText->color(), rows[i].color) << rows[i].text;
  }
}

TEST_F(SettleTest, TheRoundEndsSettlementHoldsTheLobbyUntilItsCloseButtonIsTapped) {
  // The manager has to exist before the round ends, because the settlement is opened and looked up
  // through it.
  hw::UIManager* manager = engine().CreateObject("Managers2")->AddComponent<hw::UIManager>();
  ASSERT_NE(manager, nullptr);
  sandbox->match().m_ePlayerTeam = ETeam::TeamA;
  sandbox->match().RoundEnd(ETeam::TeamA);
  auto* panel = manager->GetUIBase<MatchSettlePanelHarlowin>(hw::EUIType::MatchSettlePanel);
  ASSERT_NE(panel, nullptr) << "the round end opens the game's settlement";
  EXPECT_EQ(eng::Prefs::Current().GetInt("MatchCount", -1), 1);
  // The lobby load is already held by the open panel, so what waits for the tap is the change of
  // scene.
  ASSERT_NE(panel->m_pLobbySceneLoad, nullptr);
  for (int i = 0; i < 5; ++i) sandbox->Step();
  EXPECT_EQ(engine().scenes().activeScene()->name(), "Sandbox") << "the lobby waits for the close";

  eng::ui::UIDriver ui(panel->gameObject());
  // The tap goes through the button's name, which also checks that the close button is there and
  // can be clicked.
  ASSERT_EQ(ui.Click(MatchSettlePanelHarlowin::kCloseButtonName), eng::ui::DriveResult::Ok);
  sandbox->StepSeconds(2.f);
  EXPECT_EQ(engine().scenes().activeScene()->name(), "Lobby");
}

}  // namespace
