// The lobby: the ladder's ranks, progress and the player's health factor, the start's defaults
// and its return advert, and the start button's guard against a second press.
#include "platform/lobby.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "boot_fixture.h"
#include "data/enums/ladder_rank.h"
#include "characters/character.h"
#include "characters/role.h"
#include "data/enums/character_types.h"
#include "data/static_info.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_build.h"
#include "engine/ui/ui_driver.h"
#include "foundation/ui/dialog.h"
#include "foundation/ui/ui_manager.h"
#include "foundation/game_manager.h"
#include "foundation/match_kinds.h"
#include "foundation/game_util_ids.h"
#include "foundation/persist/player_progress.h"
#include "foundation/text/text_format.h"
#include "foundation/text/text_table.h"
#include "engine/platform/fake_ad_sdk.h"
#include "platform/ad_reward_manager.h"
#include "platform/advert_manager.h"

namespace {

using hw::Lobby;

class LobbyTest : public boot_testing::BootTest {
 protected:
  // Stored before Start() boots the host, since Enter() expects the boot to end in the Lobby
  // scene.
  LobbyTest() { prefs->SetInt("PrivacyPolicy", 1); }
  ~LobbyTest() override {
    // The health factor and the progress are static or belong to a singleton and so outlive the
    // host. Left as they are, the last score of one test would decide the rank and factor that the
    // next one starts with.
    hw::StaticInfo::PlayerHPAdjustment = 3.f;
    hw::PlayerProgress::Instance().m_iLadderScore = 0;
    hw::PlayerProgress::Instance().m_iMatchCount = 0;
  }
  // Boots into the lobby; `beforeStart` runs before the lobby's first frame.
  Lobby& Enter(const std::function<void()>& beforeStart = {}) {
    // Start() brings the host as far as the Lobby scene, and the Step() below gives the lobby its
    // first frame. Whatever beforeStart writes therefore lies between the two, and the lobby's
    // start gets to see it or overwrite it.
    hw::GameHost& h = Start();
    EXPECT_EQ(h.ActiveSceneName(), "Lobby");
    if (beforeStart) beforeStart();
    h.engine().Step();
    Lobby* lobby = Lobby::Instance();
    EXPECT_NE(lobby, nullptr);
    return *lobby;
  }
};

TEST_F(LobbyTest, LadderRanksProgressCaptionsAndThePlayersHealthFactor) {
  Lobby& lobby = Enter();
  struct Case {
    int score, matches;
    hw::ELadderRank rank;
    float progress, factor;
    std::string_view caption;
  };
  using R = hw::ELadderRank;
  using T = hw::TextTable;
  // The ranks after Bronze begin one above 10, 30, 90, 270, 810 and 2430, and progress is the
  // score less that bound, divided by the rank's width. A score of 100 is Platinum: (100 - 90) /
  // 180. The last rank has no ceiling: 12150 gives (12150 - 2430) / 4860 = 2. The health factor
  // falls from 9 to 1 as the rank rises, and a player with no match behind him gets 14 instead of
  // 9.
  const Case cases[] = {
      {0, 0, R::Bronze, 0.f, 14.f, T::Text_Bronze()},       {0, 1, R::Bronze, 0.f, 9.f, T::Text_Bronze()},
      {10, 3, R::Bronze, 1.f, 9.f, T::Text_Bronze()},       {11, 3, R::Silver, 1.f / 20.f, 8.f, T::Text_Silver()},
      {31, 3, R::Gold, 1.f / 60.f, 6.f, T::Text_Gold()},    {100, 3, R::Platinum, 10.f / 180.f, 5.f, T::Text_Platinum()},
      {300, 3, R::Diamond, 30.f / 540.f, 4.f, T::Text_Diamond()},
      {811, 3, R::Master, 1.f / 1620.f, 3.f, T::Text_Master()},
      {2431, 3, R::Challenger, 1.f / 4860.f, 1.f, T::Text_Challenger()},
      {12150, 3, R::Challenger, 2.f, 1.f, T::Text_Challenger()},
  };
  for (const Case& c : cases) {
    hw::PlayerProgress::Instance().m_iLadderScore = c.score;
    hw::PlayerProgress::Instance().m_iMatchCount = c.matches;
    // The score and the match count have to be in place first, because the texts, the image and
    // the bar are filled from them here.
    lobby.RefreshUI();
    // The returned rank is the enum's own number, and the same number goes into LadderProgressOf
    // below.
    EXPECT_EQ(lobby.ApplyLadderRank(c.score), static_cast<int>(c.rank)) << c.score;
    EXPECT_NEAR(Lobby::LadderProgressOf(c.score, static_cast<int>(c.rank)), c.progress, 1e-6f) << c.score;
    EXPECT_FLOAT_EQ(hw::StaticInfo::PlayerHPAdjustment, c.factor) << c.score << " " << c.matches;
    ASSERT_NE(lobby.m_pLadderText.Get(), nullptr);
    EXPECT_EQ(lobby.m_pLadderText->text(), c.caption) << c.score;
    ASSERT_NE(lobby.m_pLadderScoreImage->sprite(), nullptr);
    // The sprite's name is built from the enum's name, so a renamed rank needs its image renamed
    // too.
    EXPECT_EQ(lobby.m_pLadderScoreImage->sprite()->name(), "Ladder/" + std::string(hw::EnumName(c.rank))) << c.score;
    EXPECT_EQ(lobby.m_pLadderScoreText->text(), std::to_string(c.score));
    // The bar takes the progress as it is, so in the last rank it may stand above 1.
    EXPECT_NEAR(lobby.m_pLadderScoreBarSlider->value(), c.progress, 1e-6f) << c.score;
  }
}

TEST_F(LobbyTest, TheStartPutsTheModeAndTheCustomBattleBackAndAsksForAReturnAdvertOnlyAfterAPlay) {
  // Zero plays is what keeps the return advert away here. The next test stores 1 and gets one.
  prefs->SetInt(hw::StaticInfo::PlayedCount, 0);
  // These values are written after the boot and before the lobby's first frame, so finding them
  // changed afterwards shows that the lobby's own start reset them.
  Enter([] {
    hw::GameManager* gm = hw::GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    gm->m_eMatchConditionFinish = hw::EMatchConditionFinish::KillAll;
    gm->m_iRoundEndTime = 50;
    gm->m_iLevelSelectFlagCount = 4;
    gm->m_iLevelSelectTeamACount = 7;
  });
  const hw::GameManager* gm = hw::GameManager::Instance();
  EXPECT_EQ(gm->m_eMatchConditionFinish, hw::EMatchConditionFinish::Flag);
  EXPECT_EQ(gm->m_iRoundEndTime, -1);
  EXPECT_EQ(gm->m_iLevelSelectFlagCount, -1);
  EXPECT_EQ(gm->m_iLevelSelectTeamACount, 7) << "team sizes are not the lobby's to reset";
  EXPECT_FALSE(gm->m_bVirtualCursorLock);
  // Ten frames are a full second at 0.1 s each, well past the half second after which a return
  // advert would have been asked for.
  host->engine().StepFrames(10);
  hw::AdRewardManager* ads = hw::AdRewardManager::Instance();
  ASSERT_NE(ads, nullptr);
  EXPECT_TRUE(ads->interstitials().empty());
}

TEST_F(LobbyTest, ReturningFromAPlayAsksForTheReturnInterstitialAfterHalfASecond) {
  prefs->SetInt(hw::StaticInfo::PlayedCount, 1);
  // The mark of the last full-screen advert is pushed far into the past. The game clock has hardly
  // left zero after the boot, so a mark near zero would still hold the request back.
  Enter([] { hw::AdRewardManager::Instance()->m_fShowFullScreenTimeMark = -100.f; });  // the gap is over
  hw::AdRewardManager* ads = hw::AdRewardManager::Instance();
  ASSERT_NE(ads, nullptr);
  host->engine().StepFrames(3);  // 0.3 s
  EXPECT_TRUE(ads->interstitials().empty());
  // Together with the three frames above this is at least 0.6 s, just past the half second, so the
  // request falls between the two checks.
  host->engine().StepFrames(3);
  ASSERT_EQ(ads->interstitials().size(), 1u);
  EXPECT_EQ(ads->interstitials()[0].point, hw::EAdTriggerPoint::ReturnLobby);
  EXPECT_FLOAT_EQ(ads->interstitials()[0].delay, 0.5f);
}

TEST_F(LobbyTest, TwoPressesOfTheStartButtonWithinItsGuardLoadTheWorldOnce) {
  Lobby& lobby = Enter();
  ASSERT_NE(lobby.m_pRootContainer.Get(), nullptr);
  eng::ui::UIDriver driver(*lobby.m_pRootContainer);
  ASSERT_EQ(driver.Click(Lobby::kStartButtonName), eng::ui::DriveResult::Ok);
  // Kept as a shared pointer, so the first operation stays alive and a second load could not reuse
  // its address and pass for the same one.
  const std::shared_ptr<eng::AsyncOperation> first = lobby.m_pWorldSceneLoad;
  ASSERT_NE(first, nullptr);
  // The button itself still takes the press and the driver reports Ok. What stops the second load
  // is the guard behind the button.
  ASSERT_EQ(driver.Click(Lobby::kStartButtonName), eng::ui::DriveResult::Ok);
  EXPECT_EQ(lobby.m_pWorldSceneLoad, first) << "the second press within 3 s does nothing";
  EXPECT_EQ(lobby.m_pMatchText->text(), hw::TextTable::Text_Start());
  // The load asked for above is carried out in this frame. Until then the Lobby scene is still the
  // active one.
  host->engine().Step();
  EXPECT_EQ(host->ActiveSceneName(), "World");
  // Counts all the loads the fixture recorded and not just the active scene, because loading World
  // twice would also end in World.
  EXPECT_EQ(std::count(scenes.begin(), scenes.end(), "World"), 1);
}

TEST_F(LobbyTest, AStartLongAfterTheGameBeganAsksForAnInterstitialOutsideThePostponeCount) {
  Lobby& lobby = Enter();
  hw::AdRewardManager* ads = hw::AdRewardManager::Instance();
  ASSERT_NE(ads, nullptr);
  // 905 frames of 0.1 s make 90.5 s, so the limit is passed with half a second to spare.
  host->engine().StepFrames(905);  // past 90 s of game time
  lobby.StartMatch();
  ASSERT_EQ(ads->interstitials().size(), 1u);
  EXPECT_EQ(ads->interstitials()[0].point, hw::EAdTriggerPoint::ReturnLobby);
  // The request names the same trigger point as the return advert does. This flag is what tells
  // the two kinds apart here.
  EXPECT_FALSE(ads->interstitials()[0].postponeCounted);
  EXPECT_NE(lobby.m_pWorldSceneLoad, nullptr);
}

TEST_F(LobbyTest, DisplayCharactersStandAtTheirPointsTheNextLoadReplacesAllAndAMissingPointEndsTheLoop) {
  Lobby& lobby = Enter();
  eng::Engine& engine = host->engine();
  std::vector<eng::GameObject*> points;
  for (float x : {2.f, 6.f}) {
    points.push_back(engine.CreateObject("Point"));
    points.back()->transform().SetPosition({x, 0.f, 5.f});
  }
  // Three entries but only two points: the third keeps an empty transform and is the one that ends
  // the loop.
  lobby.m_pLobbyCharacterList.resize(3);
  lobby.m_pLobbyCharacterList[0].m_pTransfrom = points[0];
  lobby.m_pLobbyCharacterList[1].m_pTransfrom = points[1];
  // The entry's type is given by name and must win over the type passed to the load. The first
  // entry has no name and takes the passed one.
  lobby.m_pLobbyCharacterList[1].m_sCharacterType = "Soldier";
  lobby.LoadLobbyCharacter(hw::ECharacterType::KnightTeamA, true);
  EXPECT_EQ(lobby.m_pLobbyCharacterList[0].m_eCharacterType, hw::ECharacterType::KnightTeamA);
  EXPECT_EQ(lobby.m_pLobbyCharacterList[1].m_eCharacterType, hw::ECharacterType::Soldier) << "its own name wins";
  // A handle and not a plain pointer, so that after the next load it can be asked whether its
  // object still exists.
  const eng::Handle<eng::GameObject> last = lobby.m_pLobbyCharacterGo;
  ASSERT_TRUE(last);
  EXPECT_FLOAT_EQ(last->transform().position().x, 6.f) << "the third entry has no point: the loop ends there";
  const auto bodies = [&engine] {
    int n = 0;
    for (const auto& o : engine.objects())
      if (o && !o->transform().parent() && o->GetComponentInChildren<hw::Character>(true)) ++n;
    return n;
  };
  EXPECT_EQ(bodies(), 2);
  lobby.LoadLobbyCharacter(hw::ECharacterType::None, true);
  // The frame lets the removal of the earlier figures take effect. Counted before it, old and new
  // bodies could both still be there.
  engine.Step();
  EXPECT_FALSE(last);
  EXPECT_TRUE(lobby.m_pLobbyCharacterGo);
  EXPECT_EQ(bodies(), 2) << "every earlier display character went, not only the last";
}


TEST_F(LobbyTest, DisplayCharactersLoadTheGivenItemsEquippedWhereTheirFlagsSay) {
  Lobby& lobby = Enter();
  eng::GameObject* point = host->engine().CreateObject("Point");
  lobby.m_pLobbyCharacterList.resize(1);
  lobby.m_pLobbyCharacterList[0].m_pTransfrom = point;
  // Set only to be overruled: the entry's Bow must lose to the Sword in the list passed below.
  lobby.m_pLobbyCharacterList[0].m_eItemType = hw::EItemType::Bow;
  // The two lists go together by index: the Sword has the flag true, and None at index 1 has
  // false.
  const std::vector<hw::EItemType> items{hw::EItemType::Sword, hw::EItemType::None};
  const std::vector<bool> equips{true, false};
  lobby.LoadLobbyCharacter(hw::ECharacterType::KnightTeamA, &items, &equips, false);
  ASSERT_TRUE(lobby.m_pLobbyCharacterGo);
  const hw::Role* role = lobby.m_pLobbyCharacterGo->GetComponent<hw::Role>();
  ASSERT_NE(role, nullptr);
  EXPECT_EQ(role->m_eSimpleLoadItem, hw::EItemType::Sword) << "the list, not the entry's own item";
  // With its flag true the item is marked for equipping and not for mere loading, so just one of
  // these two marks is set.
  EXPECT_TRUE(role->m_bSimpleEquipItem);
  EXPECT_FALSE(role->m_bSimpleLoadItem);
  EXPECT_TRUE(role->m_bDontDestorySimpleLoadItem);
  EXPECT_FALSE(role->enabled()) << "the display character does not act";

  const std::vector<hw::EItemType> loadOnly{hw::EItemType::Sword};
  // No flags are given this time. The same Sword is then marked for loading, which is the branch
  // for a null list.
  lobby.LoadLobbyCharacter(hw::ECharacterType::KnightTeamA, &loadOnly, nullptr, false);
  const hw::Role* next = lobby.m_pLobbyCharacterGo->GetComponent<hw::Role>();
  EXPECT_TRUE(next->m_bSimpleLoadItem) << "without flags every item is loaded";
}


// ---- The menu, by the driver's taps ----

class LobbyMenuTest : public LobbyTest {
 protected:
  // The driver works on the container of the lobby that is loaded now. After the scene is loaded
  // again a new driver is needed, because this container has gone with the old lobby.
  eng::ui::UIDriver Menu() {
    Lobby& lobby = Enter();
    EXPECT_NE(lobby.m_pRootContainer.Get(), nullptr);
    return eng::ui::UIDriver(*lobby.m_pRootContainer);
  }
};

TEST_F(LobbyMenuTest, EachModeAndBuildLevelToggleWritesItsValueAndTheStartTurnsFlagOnAgain) {
  eng::ui::UIDriver menu = Menu();
  const hw::GameManager* gm = hw::GameManager::Instance();
  ASSERT_NE(gm, nullptr);
  const auto* flag = menu.Get<eng::ui::Toggle>("MatchConditionFinishToggleGroup/Flag");
  ASSERT_NE(flag, nullptr);
  EXPECT_TRUE(flag->isOn());
  using K = hw::EMatchConditionFinish;
  // Flag comes last because it is on from the start: tapping it first would not turn it on and so
  // would write nothing. By the end another toggle has taken its place, and the tap is a real
  // change.
  for (const K kind : {K::EscapeLoot, K::EndlessParkour, K::Chicken, K::TeamFight, K::CarryingGolem, K::MOBA,
                       K::Quest, K::Endless, K::Flag}) {
    // The toggle's object is named exactly like the enum value, and the lobby goes by that name to
    // find what to write.
    const std::string path = "MatchConditionFinishToggleGroup/" + std::string(hw::EnumName(kind));
    ASSERT_EQ(menu.Click(path), eng::ui::DriveResult::Ok) << path;
    EXPECT_EQ(gm->m_eMatchConditionFinish, kind) << path;
  }
  ASSERT_EQ(menu.Click("BuildLevelToggleGroup/Build"), eng::ui::DriveResult::Ok);
  EXPECT_EQ(gm->m_eBuildLevel, hw::EBuildLevel::Build);
  ASSERT_EQ(menu.Click("BuildLevelToggleGroup/Enter"), eng::ui::DriveResult::Ok);
  EXPECT_EQ(gm->m_eBuildLevel, hw::EBuildLevel::Enter);
  // Switching the chosen one off changes nothing: only a toggle that is on writes.
  ASSERT_EQ(menu.Click("BuildLevelToggleGroup/Enter"), eng::ui::DriveResult::Ok);
  EXPECT_EQ(gm->m_eBuildLevel, hw::EBuildLevel::Enter);

  // Leaves a mode other than Flag chosen, so that the Flag found after the reload must have been
  // set by the lobby's start.
  ASSERT_EQ(menu.Click("MatchConditionFinishToggleGroup/Chicken"), eng::ui::DriveResult::Ok);
  host->engine().scenes().LoadScene(hw::StaticInfo::LobbySceneId);
  host->engine().StepFrames(3);
  Lobby* again = Lobby::Instance();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(hw::GameManager::Instance()->m_eMatchConditionFinish, K::Flag);
  // Made anew on the reloaded lobby's container. The toggles are checked as well as the manager,
  // so the picture and the stored mode cannot drift apart.
  eng::ui::UIDriver next(*again->m_pRootContainer);
  EXPECT_TRUE(next.Get<eng::ui::Toggle>("MatchConditionFinishToggleGroup/Flag")->isOn());
  EXPECT_FALSE(next.Get<eng::ui::Toggle>("MatchConditionFinishToggleGroup/Chicken")->isOn());
}

TEST_F(LobbyMenuTest, AToggleNamedAfterNoValueChangesNothing) {
  Lobby& lobby = Enter();
  hw::GameManager* gm = hw::GameManager::Instance();
  // The name begins with a real value but equals none, so a lookup that compared only the
  // beginning would be caught.
  eng::GameObject& odd = eng::ui::CreateUIObject(*lobby.m_pRootContainer, "Flag_Mode");
  // The toggle has to be on, or it would be passed over for being off and its name would not
  // matter. Setting it without notice keeps any handler from running early.
  odd.AddComponent<eng::ui::Toggle>()->SetIsOnWithoutNotify(true);
  // Written after Enter(), because the lobby's start sets the mode to Flag. KillAll differs from
  // Flag, so a wrong match on the name would show.
  gm->m_eMatchConditionFinish = hw::EMatchConditionFinish::KillAll;
  gm->m_eBuildLevel = hw::EBuildLevel::Build;
  lobby.OnMatchConditionFinishChange(&odd);
  lobby.OnBuildLevelChange(&odd);
  lobby.OnMatchConditionFinishChange(nullptr);
  EXPECT_EQ(gm->m_eMatchConditionFinish, hw::EMatchConditionFinish::KillAll);
  EXPECT_EQ(gm->m_eBuildLevel, hw::EBuildLevel::Build);
}

TEST_F(LobbyMenuTest, EveryOpenerShowsItsPanel) {
  eng::ui::UIDriver menu = Menu();
  const hw::UIManager* ui = hw::UIManager::Instance();
  ASSERT_NE(ui, nullptr);
  // The settings opener asks for an interstitial, and this keeps the gap since the last one from
  // holding it back.
  hw::AdRewardManager::Instance()->m_fShowFullScreenTimeMark = -100.f;  // the gap is over
  const std::pair<const char*, hw::EUIType> openers[] = {
      {"ShowLevelSelectPanel", hw::EUIType::LevelSelectPanel}, {"ShowBlackSmith", hw::EUIType::BlackSmithPanel},
      {"ShowDepositoryPanel", hw::EUIType::DepositoryPanel},   {"ShowWorkTablePanel", hw::EUIType::WorkTablePanel},
      {"ShowHeroPanel", hw::EUIType::HeroPanel},               {"ShowSettingPanel", hw::EUIType::SettingPanel},
      {"ShowShopPanel", hw::EUIType::ShopPanel},
  };
  for (const auto& [button, panel] : openers) {
    ASSERT_EQ(menu.Click(button), eng::ui::DriveResult::Ok) << button;
    EXPECT_TRUE(ui->UIBaseIsActive(panel)) << button;
    // Closed at once, so that each opener is tried with the earlier panels out of the way. Hiding
    // the depository or the shop leaves the backpack up, which is why it is checked and hidden
    // separately below.
    hw::UIManager::Instance()->HideSurface(panel);
    // The depository and the shop open the backpack beside them.
    if (panel == hw::EUIType::DepositoryPanel || panel == hw::EUIType::ShopPanel) {
      EXPECT_TRUE(ui->UIBaseIsActive(hw::EUIType::BackPackPanel)) << button;
    }
    if (ui->UIBaseIsActive(hw::EUIType::BackPackPanel)) hw::UIManager::Instance()->HideSurface(hw::EUIType::BackPackPanel);
    // The shop hides the lobby while it is open; its own close would show it again.
    hw::UIManager::Instance()->ActiveLobbyPanel(true);
    host->engine().Step();
  }
  const hw::AdRewardManager* ads = hw::AdRewardManager::Instance();
  // One request after all seven openers, so the other six asked for none.
  ASSERT_EQ(ads->interstitials().size(), 1u) << "the settings ask for an interstitial first";
  EXPECT_EQ(ads->interstitials()[0].point, hw::EAdTriggerPoint::None);

  // Kept out of the table because it opens two panels and covers the lobby, so it needs a clean-up
  // of its own.
  ASSERT_EQ(menu.Click("ShowTavernPanel"), eng::ui::DriveResult::Ok);
  EXPECT_TRUE(ui->UIBaseIsActive(hw::EUIType::TavernPanel));
  EXPECT_TRUE(ui->UIBaseIsActive(hw::EUIType::PartnerPanel)) << "the tavern opens two panels";
  // The tavern and the party lie over the lobby and hide it while open; their close shows it again.
  hw::UIManager::Instance()->HideSurface(hw::EUIType::TavernPanel);
  hw::UIManager::Instance()->HideSurface(hw::EUIType::PartnerPanel);
  hw::UIManager::Instance()->ActiveAllBGPanel(true);

  ASSERT_EQ(menu.Click("NotYetOpen"), eng::ui::DriveResult::Ok);
  EXPECT_EQ(ui->m_pPopMessageText->text(), hw::TextTable::Text_NotYetOpen());
}

TEST_F(LobbyMenuTest, DeletingAsksTwiceAndTheSecondYesEmptiesTheStoreAndQuits) {
  eng::ui::UIDriver menu = Menu();
  hw::UIManager* ui = hw::UIManager::Instance();
  // A key put in by hand, to tell after each round of answers whether the store was emptied.
  prefs->SetInt("Coin", 777);
  // Answers the dialog that is open now and runs one second of frames, so that it has closed or
  // put its second question before the test looks again. An answer without an open dialog fails
  // the test.
  const auto answer = [&](const char* button) {
    ASSERT_TRUE(ui->DialogIsActive());
    eng::ui::UIDriver dialog(ui->m_pDialog->gameObject());
    ASSERT_EQ(dialog.Click(button), eng::ui::DriveResult::Ok) << button;
    host->engine().StepFrames(10);
  };
  ASSERT_EQ(menu.Click("DeleteArchive"), eng::ui::DriveResult::Ok);
  EXPECT_EQ(ui->m_pDialog->m_pContentText->text(), hw::TextTable::Text_DeleteArchiveAndRestart());
  answer(hw::Dialog::kNoButtonPath);
  EXPECT_FALSE(ui->DialogIsActive());

  // The second round says yes and then no: the first yes must only bring up the second question,
  // with nothing deleted and no quit asked for.
  ASSERT_EQ(menu.Click("DeleteArchive"), eng::ui::DriveResult::Ok);
  answer(hw::Dialog::kYesButtonPath);
  EXPECT_EQ(ui->m_pDialog->m_pContentText->text(), hw::TextTable::Text_ConfirmDeleteArchiveAgain());
  answer(hw::Dialog::kNoButtonPath);
  EXPECT_TRUE(prefs->HasKey("Coin"));
  EXPECT_FALSE(host->engine().application().quitRequested);

  ASSERT_EQ(menu.Click("DeleteArchive"), eng::ui::DriveResult::Ok);
  answer(hw::Dialog::kYesButtonPath);
  answer(hw::Dialog::kYesButtonPath);
  EXPECT_FALSE(ui->DialogIsActive());
  EXPECT_FALSE(prefs->HasKey("Coin"));
  // The fixture's own key goes as well, so the whole store is emptied and not just the player's
  // progress.
  EXPECT_FALSE(prefs->HasKey("PrivacyPolicy"));
  EXPECT_FALSE(prefs->hasUnsavedChanges()) << "the empty store is written at once";
  EXPECT_TRUE(host->engine().application().quitRequested);
}

TEST_F(LobbyMenuTest, AdvertButtonsAskInsideTheirCoolDownOnlyForPatience) {
  // The advert manager outlives a single test, so it is reset before the boot. Init() runs later,
  // once the fake's outcome is chosen.
  hw::AdvertManager::ResetForTests();
  eng::ui::UIDriver menu = Menu();
  eng::FakeAdSdk& sdk = host->engine().System<eng::FakeAdSdk>();
  sdk.show = eng::FakeAdSdk::ShowOutcome::Close;  // watched, but closed before the reward
  hw::AdvertManager::Instance().Init();
  host->engine().StepFrames(2);
  eng::Application& device = host->engine().application();
  // The device clock is set by hand, so the cool-downs below are measured from a known moment.
  device.SetNow(eng::DateTime{2026, 3, 1, 12, 0, 0});
  // All three cool-downs run 10 s from 12:00:00. The first loop taps inside them, and the second
  // sets the clock to 12:00:11, one second after their end.
  hw::GameUtil::SetTimeKey(Lobby::kTrialCharacterTimeKey, 10);
  hw::GameUtil::SetTimeKey(Lobby::kNewItemTimeKey, 10);
  hw::GameUtil::SetTimeKey(hw::AdRewardManager::kCoinTimeKey, 10);
  hw::AdRewardManager* ads = hw::AdRewardManager::Instance();
  const hw::UIManager* ui = hw::UIManager::Instance();
  const std::string patience = hw::FormatText(hw::TextTable::Text_WatchAgainFormat(), 6);
  for (const char* button : {"OnADCharaceter", "OnADNewItem", "OnADCoin"}) {
    ASSERT_EQ(menu.Click(button), eng::ui::DriveResult::Ok) << button;
    host->engine().Step();
    // No reward type is noted and the SDK is not called, so a tap inside the cool-down leaves
    // nothing behind but the message.
    EXPECT_EQ(ads->m_eRewardType, hw::RewardType::None) << button;
    EXPECT_EQ(sdk.Count("ShowRewarded"), 0) << button;
    EXPECT_EQ(ui->m_pPopMessageText->text(), patience) << button;
    // Three seconds clear the text, so the next button cannot pass on the message of the one
    // before.
    host->engine().StepFrames(30);  // the message goes
  }
  device.SetNow(eng::DateTime{2026, 3, 1, 12, 0, 11});
  const std::pair<const char*, hw::RewardType> asks[] = {{"OnADCharaceter", hw::RewardType::TrialCharacter},
                                                          {"OnADNewItem", hw::RewardType::NewItem},
                                                          {"OnADCoin", hw::RewardType::Coin}};
  for (const auto& [button, kind] : asks) {
    // The fake's count grows over the whole test, so each button is measured by the difference it
    // makes.
    const int shown = sdk.Count("ShowRewarded");
    ASSERT_EQ(menu.Click(button), eng::ui::DriveResult::Ok) << button;
    host->engine().Step();  // the request waits one step
    EXPECT_EQ(sdk.Count("ShowRewarded"), shown + 1) << button;
    EXPECT_EQ(ads->m_eRewardType, kind) << button;
    // Closing early puts the reward type back to None. The fresh load matters too, since the next
    // button needs an advert ready to show.
    host->engine().StepFrames(2);  // closed without the reward, and reloaded
    EXPECT_EQ(ads->m_eRewardType, hw::RewardType::None) << button;
  }

  Lobby& lobby = *Lobby::Instance();
  ASSERT_TRUE(lobby.m_pLobbyADButtonGo);
  // A value other than None, so that the reset checked below is a real change. The callback is
  // called directly because the fake closes every advert before its reward.
  hw::PlayerProgress::Instance().m_eTrialItemType = hw::EItemType::Sword;
  lobby.OnADCharaceterCallback();
  EXPECT_FALSE(lobby.m_pLobbyADButtonGo->activeSelf());
  EXPECT_EQ(hw::PlayerProgress::Instance().m_eTrialItemType, hw::EItemType::None) << "the lobby's choice is None";
}

}  // namespace
