// The HUD's menu, tapped on the HUD: each opener's guard and message, the panels and arguments
// it opens, the order of its effects, the captions and the level tip; the squad menus' buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/character_types.h"
#include "characters/role_fixture.h"
#include "combat/items/consumables.h"
#include "data/character_initial.h"
#include "data/enums/armies_towns.h"
#include "data/enums/squad_commands.h"
#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_driver.h"
#include "foundation/game_manager.h"
#include "foundation/persist/persist_manager.h"
#include "foundation/ui/dialog.h"
#include "foundation/ui/ui_manager.h"
#include "language_scope.h"
#include "match/dialogue_manager.h"
#include "match/match.h"
#include "ui/backpack_panel.h"
#include "ui/choose_partner_panel.h"
#include "ui/command_menus.h"
#include "ui/in_game_panel.h"
#include "ui/roguelike_choose_panel.h"
#include "ui/smart_button.h"
#include "ui/squad_commands.h"
#include "ui/work_table_panel.h"
#include "world/town.h"

namespace {

using eng::ui::DriveResult;
using hw::EUIType;
using hw::InGamePanel;
using Log = std::vector<std::string>;

// Scene loading and adverts are replaced by hooks that write to one shared log, so a test can
// check the order of effects across both. On-screen messages are collected apart, through
// Messages(), and panels are looked up in the UI manager.
class HudMenusTest : public characters_testing::RoleTest {
 protected:
  HudMenusTest() {
    eng::Engine& e = sandbox->engine();
    persist = e.CreateObject("Persist")->AddComponent<hw::PersistManager>();
    persist->Init();
    hud = e.CreateObject("InGamePanel")->AddComponent<InGamePanel>();
    player = SpawnRole({0.f, 0.f, 0.f}, true);
    sandbox->Step();
    // The last hit is put far in the past, since a hit within twelve seconds makes the transfer
    // refuse.
    player->m_fBeAttackedTime = -9999.f;
    InGamePanel::s_scenes.loadSceneAndSave = [this](const std::string& scene, hw::ETown town) {
      // The town is logged as its number, so loading town 2 from scene Near reads "load Near 2".
      log.push_back("load " + scene + " " + std::to_string(static_cast<int>(town)));
    };
    InGamePanel::s_scenes.reloadWorld = [this] { log.push_back("reload"); };
    InGamePanel::s_adverts.enterCityInterstitial = [this](int n) { log.push_back("enter ad " + std::to_string(n)); };
    InGamePanel::s_adverts.leaveCityInterstitial = [this](int n) { log.push_back("leave ad " + std::to_string(n)); };
    InGamePanel::s_adverts.playerDieInterstitialAfter = [this](float s) {
      // Three characters are kept of the number, turning 0.500000 into 0.5. The suffix records
      // whether the boss flag was already set when the advert was asked for, which the flag's
      // final value could not tell.
      log.push_back("die ad " + std::to_string(s).substr(0, 3) + (gm()->m_bChallengeBossTemp ? " flagged" : ""));
    };
    // Messages raised during the setup are dropped, so tests can compare the whole list.
    ClearMessages();
  }
  ~HudMenusTest() override {
    // The hooks are static and capture this fixture, so they have to be emptied before it is gone.
    InGamePanel::s_scenes = {};
    InGamePanel::s_adverts = {};
    hw::ChoosePartnerPanel::m_iSelectedId = 0;
  }

  static hw::GameManager* gm() { return hw::GameManager::Instance(); }
  DriveResult Tap(const std::string& name) { return eng::ui::UIDriver(hud->gameObject()).Click("Root/" + name); }
  bool Shown(EUIType type) const { return ui->UIBaseIsActive(type); }
  std::string Caption(const eng::Handle<eng::ui::Text>& text) const { return text ? text->text() : "(none)"; }
  DriveResult AnswerDialog(bool yes) {
    hw::Dialog* dialog = ui->m_pDialog.Get();
    if (!dialog || !ui->DialogIsActive()) return DriveResult::NotFound;
    // The driver is rooted at the button itself, so the empty path clicks that very object. With
    // no dialog open the answer is NotFound.
    return eng::ui::UIDriver(*(yes ? dialog->m_pYesButton : dialog->m_pNoButton)).Click("");
  }

  hw::PersistManager* persist = nullptr;
  InGamePanel* hud = nullptr;
  hw::Role* player = nullptr;
  Log log;
  // Members are constructed before the constructor's body runs, so the language is already in
  // place when the HUD wakes there and writes its captions.
  testing_support::LanguageScope english;
};

TEST_F(HudMenusTest, TheAwakeWritesTheCaptionsAndTheTipFollowsTheBuildLevel) {
  EXPECT_EQ(Caption(hud->m_pShowBackPackText), "Backpack");
  EXPECT_EQ(Caption(hud->m_pChallengeBossText), "Challenge\nBoss");
  EXPECT_EQ(Caption(hud->m_pADCoinText), "Watch ads\nget 100 coins") << "kept beside the 500 the reward gives";
  EXPECT_EQ(Caption(hud->m_pJText), "Leave");
  EXPECT_EQ(Caption(hud->m_pShowCommandText), "Command") << "button O's label";
  EXPECT_EQ(Caption(hud->m_pEnterCityText), "Enter");
  EXPECT_EQ(Caption(hud->m_pCombatText), "War");
  EXPECT_EQ(Caption(hud->m_pShowPartnerPanelText), "Team");
  ASSERT_TRUE(hud->m_pLevelTipsText);
  EXPECT_FALSE(hud->m_pLevelTipsText->gameObject().activeSelf()) << "no build level: no tip";
  const struct {
    hw::EBuildLevel level;
    const char* starts;
  } rows[] = {{hw::EBuildLevel::Build, "1. After building"}, {hw::EBuildLevel::Enter, "In the custom level panel"}};
  for (const auto& row : rows) {
    gm()->m_eBuildLevel = row.level;
    // The test calls this after each change of level, because the tip is set as part of writing
    // the captions.
    hud->WriteMenuCaptions();
    EXPECT_TRUE(hud->m_pLevelTipsText->gameObject().activeSelf());
    EXPECT_TRUE(hud->m_pLevelTipsText->text().starts_with(row.starts)) << hud->m_pLevelTipsText->text();
  }
  gm()->m_eBuildLevel = hw::EBuildLevel::None;
  hud->WriteMenuCaptions();
  EXPECT_FALSE(hud->m_pLevelTipsText->gameObject().activeSelf());
}

TEST_F(HudMenusTest, TheBackpackIsRefusedWhileAimingAndOpensAfter) {
  player->m_bAim = true;
  ASSERT_EQ(Tap("ShowBackPackPanel"), DriveResult::Ok);
  // Comparing the whole list also rules out a second message from the same tap.
  EXPECT_EQ(Messages(), (Log{"Cannot open backpack in aiming state"}));
  EXPECT_FALSE(Shown(EUIType::BackPackPanel));
  player->m_bAim = false;
  ClearMessages();
  ASSERT_EQ(Tap("ShowBackPackPanel"), DriveResult::Ok);
  EXPECT_TRUE(Shown(EUIType::BackPackPanel));
  EXPECT_TRUE(Messages().empty());
}

TEST_F(HudMenusTest, TheTransferWaitsTwelveSecondsAfterAHitAndForTheNarrationToEnd) {
  auto* dialogue = sandbox->engine().CreateObject("Dialogue")->AddComponent<hw::DialogueManager>();
  // A hit 11.9 seconds ago is just inside the limit; the 12 seconds used further down are just
  // outside it.
  player->m_fBeAttackedTime = hw::GameManager::m_fTime - 11.9f;
  ASSERT_EQ(Tap("ShowTransmitPanel"), DriveResult::Ok);
  EXPECT_EQ(Messages(), (Log{"Cannot transfer in battle"}));
  ClearMessages();
  // The sleeping bag asks with the same guards.
  ASSERT_TRUE(hw::SleepBag::s_showTransmitPanel);
  // The bag goes through a static hook, and since the player's state has not changed it must give
  // the same single refusal as the HUD's button.
  hw::SleepBag::s_showTransmitPanel();
  EXPECT_EQ(Messages(), (Log{"Cannot transfer in battle"}));
  EXPECT_FALSE(Shown(EUIType::TransmitPanel));

  ClearMessages();
  // At exactly 12 seconds the battle guard lets go, so the refusal that follows can be put down to
  // the unfinished narration alone.
  player->m_fBeAttackedTime = hw::GameManager::m_fTime - 12.f;
  dialogue->m_bNarratIsFinish = false;
  ASSERT_EQ(Tap("ShowTransmitPanel"), DriveResult::Ok);
  EXPECT_EQ(Messages(), (Log{"Cannot transfer in conversation"}));
  EXPECT_FALSE(Shown(EUIType::TransmitPanel));

  ClearMessages();
  dialogue->m_bNarratIsFinish = true;
  ASSERT_EQ(Tap("ShowTransmitPanel"), DriveResult::Ok);
  EXPECT_TRUE(Shown(EUIType::TransmitPanel));
  EXPECT_TRUE(Messages().empty());
}

TEST_F(HudMenusTest, TheWorkTableOpensWithTheLearnedRecipesBesideThePlayersOwnBackpack) {
  // A partner's id left from an earlier choice would open that partner's backpack beside the
  // table, so the opener has to set it back to 0.
  hw::ChoosePartnerPanel::m_iSelectedId = 7;
  ASSERT_EQ(Tap("ShowWorkTablePanel"), DriveResult::Ok);
  EXPECT_EQ(hw::ChoosePartnerPanel::m_iSelectedId, 0) << "whatever partner was chosen before";
  const auto* table = ui->GetActiveUIBase<hw::WorkTablePanel>(EUIType::WorkTablePanel);
  ASSERT_NE(table, nullptr);
  // The addresses are compared: the table has to show the persisted list itself, so that a recipe
  // learned later is in it too.
  EXPECT_EQ(table->m_pItemTypeList, &persist->m_pFormulaPersistList);
  const auto* pack = ui->GetActiveUIBase<hw::BackPackPanel>(EUIType::BackPackPanel);
  ASSERT_NE(pack, nullptr);
  EXPECT_EQ(pack->m_pRole.Get(), player) << "the backpack of the character with id 0";
}

TEST_F(HudMenusTest, TheLeaveDialogsNoKeepsTheTownAndItsYesLoadsTheWorldMap) {
  ASSERT_EQ(Tap("ShowLeave"), DriveResult::Ok);
  ASSERT_TRUE(ui->DialogIsActive());
  EXPECT_EQ(ui->m_pDialog->m_pContentText->text(), "Do you want to leave?");
  ASSERT_EQ(AnswerDialog(false), DriveResult::Ok);
  sandbox->Step(5);
  EXPECT_FALSE(ui->DialogIsActive());
  // The advert is asked for by the tap on the button, before the dialog is answered, so it is
  // logged even when the answer is no.
  EXPECT_EQ(log, (Log{"leave ad 3"})) << "no keeps the player where he is";

  ASSERT_EQ(Tap("ShowLeave"), DriveResult::Ok);
  ASSERT_EQ(AnswerDialog(true), DriveResult::Ok);
  // The second tap asks for the advert again. The two spaces in "load  0" are the empty scene name
  // between its separators, and 0 is the number for no town.
  EXPECT_EQ(log, (Log{"leave ad 3", "leave ad 3", "load  0"})) << "an empty scene and no town";
}

TEST_F(HudMenusTest, EnterCityLoadsTheNearestTownAndNothingWithoutOne) {
  ASSERT_TRUE(hud->m_pEnterCityButton);
  // The button is switched on by hand, so the test does not depend on what makes the HUD show it.
  hud->m_pEnterCityButton->SetActive(true);
  ASSERT_EQ(Tap("EnterCityButton"), DriveResult::Ok);
  // The advert is asked for before a town is looked for, so it appears in the log even though no
  // load follows.
  EXPECT_EQ(log, (Log{"enter ad 3"})) << "no town: nothing is loaded";

  hw::Match* match = hw::Match::Instance();
  // Each town is filed under its team and placed through its cached position, without a real town
  // scene behind it.
  const auto town = [&](const char* scene, int id, float x, hw::ETeam team) {
    auto* t = sandbox->engine().CreateObject("Town")->AddComponent<hw::Town>();
    t->m_sSceneName = scene;
    t->m_eTown = static_cast<hw::ETown>(id);
    t->m_vLocalPosCache = {x, 0.f, 0.f};
    match->m_pAllTownDict[team].emplace_back(t);
  };
  // The player stands at the origin, so the distances are 40, 10 and 20. Near lies on the negative
  // side, so comparing signed coordinates would not do, and the three teams show that the search
  // is not limited to one.
  town("Far", 1, 40.f, hw::ETeam::TeamA);
  town("Near", 2, -10.f, hw::ETeam::TeamB);
  town("Middle", 3, 20.f, hw::ETeam::None);
  log.clear();
  ASSERT_EQ(Tap("EnterCityButton"), DriveResult::Ok);
  EXPECT_EQ(log, (Log{"enter ad 3", "load Near 2"})) << "the nearest town of all teams";
}

TEST_F(HudMenusTest, TheBossChallengeFlagsSavesAsksForTheAdvertAndReloads) {
  // Any earlier save is removed, so the key can only be there again if this tap saved.
  prefs->DeleteKey(hw::PersistManager::kSaveKey);
  ASSERT_EQ(Tap("OnChallengeBoss"), DriveResult::Ok);
  EXPECT_TRUE(gm()->m_bChallengeBossTemp);
  EXPECT_TRUE(prefs->HasKey(hw::PersistManager::kSaveKey)) << "saved";
  // The flag is up before the advert is asked for, and the reload comes last; reloading earlier
  // would lose the order this log is meant to prove.
  EXPECT_EQ(log, (Log{"die ad 0.5 flagged", "reload"}));
  // The flag is taken down so that it does not stay on the game manager after the test.
  gm()->m_bChallengeBossTemp = false;
}

TEST_F(HudMenusTest, TheUnguardedOpenersShowTheirPanelsAndTheAdvertButtonsAskTheRewardManager) {
  // These two hooks are set for this test alone; the fixture's destructor clears them with the
  // others.
  InGamePanel::s_adverts.health = [this] { log.push_back("health"); };
  InGamePanel::s_adverts.coin = [this] { log.push_back("coin"); };
  const struct {
    const char* button;
    EUIType panel;
  } rows[] = {
      {"ShowQuestPanel", EUIType::QuestPanel},       {"ShowPartnerPanel", EUIType::PartnerPanel},
      {"ShowSettingPanel", EUIType::SettingPanel},   {"ShowCityInfoPanel", EUIType::TownInfoPanel},
      {"ShowNewItemAD", EUIType::RoguelikeChoosePanel},
  };
  for (const auto& row : rows) {
    ASSERT_EQ(Tap(row.button), DriveResult::Ok) << row.button;
    EXPECT_TRUE(Shown(row.panel)) << row.button;
    // Each panel is hidden and the background panels are shown again, so the next opener starts
    // from the bare HUD.
    ui->HideSurface(row.panel);
    ui->ActiveAllBGPanel(true);
  }
  // The loop has already hidden the choice panel, so it is fetched without asking that it be
  // active.
  const auto* choice = ui->GetUIBase<hw::RoguelikeChoosePanel>(EUIType::RoguelikeChoosePanel);
  ASSERT_NE(choice, nullptr);
  EXPECT_TRUE(choice->m_bADRoguelikeChoose) << "the new-item button opens the choice in advert mode";
  // The clock is put back to normal speed, whatever the panels opened above did to it.
  sandbox->engine().time().timeScale = 1.f;
  ASSERT_EQ(Tap("OnADHealth"), DriveResult::Ok);
  ASSERT_EQ(Tap("OnADCoin"), DriveResult::Ok);
  // The HUD only passes these requests on: one call for each tap, and no message of its own.
  EXPECT_EQ(log, (Log{"health", "coin"}));
  EXPECT_TRUE(Messages().empty());
}

TEST_F(HudMenusTest, WithoutAPlayerTheGuardedOpenersDoNothing) {
  player->gameObject().SetActive(false);
  // Both are needed for the player to be gone: the object is switched off and the match's
  // reference to it is cleared.
  hw::Match::Instance()->m_pPlayer = nullptr;
  for (const char* name : {"ShowBackPackPanel", "ShowTransmitPanel", "ShowLeave"})
    ASSERT_EQ(Tap(name), DriveResult::Ok) << name;
  EXPECT_FALSE(Shown(EUIType::BackPackPanel));
  EXPECT_FALSE(Shown(EUIType::TransmitPanel));
  EXPECT_FALSE(ui->DialogIsActive());
  // Even the advert that a tap on ShowLeave otherwise asks for at once is left out, so the check
  // for a player comes before every other effect.
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(Messages().empty());
}

// ---- Squad menus ----

class SquadMenusTest : public HudMenusTest {
 protected:
  // The player's team gets one soldier, made an archer, so an order to the archers has a taker
  // while the player stays outside the group.
  SquadMenusTest() {
    hw::Match::Instance()->m_ePlayerTeam = hw::ETeam::TeamA;
    archer = sandbox->Spawn(hw::ECharacterType::Soldier, hw::ETeam::TeamA, {3.f, 0.f, 0.f});
    // The character's record is copied and the copy swapped in, so the change to archer stays with
    // this soldier and does not spread to others using the same record.
    auto record = std::make_shared<hw::CharacterInitial>(*archer->m_pInitialData);
    record->m_eSpecialCharacter = hw::ESpecialCharacter::Archer;
    archer->m_pInitialData = record;
    sandbox->Step();
    ClearMessages();
  }
  DriveResult TapMenu(const char* menu, const std::string& button) {
    return eng::ui::UIDriver(hud->gameObject()).Click(std::string("Root/") + menu + "/" + button);
  }
  hw::Character* archer = nullptr;
};

TEST_F(SquadMenusTest, ButtonOThenATakerThenACommandReachTheTakersWithTheLabels) {
  ASSERT_TRUE(hud->m_pButtonO);
  hud->m_pButtonO->gameObject().SetActive(true);  // shown once a character joins
  EXPECT_FALSE(hud->activeCommandTakerRoot());
  // Press and release go through one driver, as the two halves of a single touch.
  eng::ui::UIDriver finger(hud->gameObject());
  ASSERT_EQ(finger.Press("Root/ButtonO"), DriveResult::Ok);
  ASSERT_EQ(finger.Release("Root/ButtonO"), DriveResult::Ok);
  EXPECT_TRUE(hud->activeCommandTakerRoot());
  sandbox->Step();  // the menus write their labels when they start
  EXPECT_EQ(Caption(hud->m_pCommandTakerRoot->m_pAllText), "Everyone");
  ASSERT_EQ(TapMenu("CommandTakerRoot", "Taker_Archer"), DriveResult::Ok);
  // The choice of taker is kept per team and survives the first menu, because the command tapped
  // next has to know whom to address.
  EXPECT_EQ(hw::SquadCommands::Taker(hw::ETeam::TeamA), hw::ESpecialCharacter::Archer);
  EXPECT_TRUE(hud->activeCommandRoot());
  EXPECT_EQ(Messages(), (Log{"Archer hearing order"}));
  sandbox->Step();
  EXPECT_EQ(Caption(hud->m_pCommandRoot->m_pDestroyBoxText), "Mine Ore");
  EXPECT_EQ(Caption(hud->m_pCommandRoot->m_pLineBoxText), "Horizontal Formation");
  ClearMessages();
  ASSERT_EQ(TapMenu("CommandRoot", "Command_StopAssault"), DriveResult::Ok);
  // The button's name carries the command after the underscore, so Command_StopAssault must arrive
  // as StopAssault.
  EXPECT_TRUE(archer->IsCommand(hw::SquadCommand::StopAssault));
  EXPECT_FALSE(player->IsCommand(hw::SquadCommand::StopAssault)) << "the player is no archer";
  EXPECT_FALSE(hud->activeCommandRoot());
  // The message joins the taker's label with the command's, which shows that both menus' choices
  // were used.
  EXPECT_EQ(Messages(), (Log{"Archer Stop attacking"}));
}

TEST_F(SquadMenusTest, AMenuButtonWithoutAValueNameIsIgnored) {
  eng::Engine& e = sandbox->engine();
  const int before = archer->m_iCommand;
  // The first name lacks the underscore; the other two have it but carry a suffix that is not
  // accepted as a command. All three have to be dropped without a message.
  for (const char* name : {"CommandAssault", "Command_Charge", "Command_End"}) {
    eng::GameObject* button = e.CreateObject(name);
    hud->OnCommand(*button);
  }
  for (const char* name : {"TakerArcher", "Taker_Knight"}) hud->OnCommandTaker(*e.CreateObject(name));
  EXPECT_EQ(archer->m_iCommand, before);
  // Neither refused taker name replaced the stored one, which is still the initial None.
  EXPECT_EQ(hw::SquadCommands::Taker(hw::ETeam::TeamA), hw::ESpecialCharacter::None);
  EXPECT_TRUE(Messages().empty());
  EXPECT_TRUE(hw::Match::Instance()->m_pCommandTakerDict.empty()) << "no command was recorded";
  // An empty suffix is the kind None: the whole team.
  hud->OnCommandTaker(*e.CreateObject("Taker_"));
  EXPECT_EQ(Messages(), (Log{"Everyone hearing order"}));
}

}  // namespace
