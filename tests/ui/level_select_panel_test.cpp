// The level select, opened from the booted lobby and driven by taps: the carousel, its locks, the
// refused close, the difficulty, and the custom battle its close writes.
#include "ui/level_select_panel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "data/static_info.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_driver.h"
#include "foundation/game_manager.h"
#include "foundation/persist/level_unlocks.h"
#include "foundation/persist/player_progress.h"
#include "foundation/text/text_table.h"
#include "foundation/ui/ui_manager.h"
#include "platform/ad_reward_manager.h"
#include "platform/boot_fixture.h"
#include "platform/lobby.h"

namespace {

using hw::LevelSelectPanel;
using eng::ui::DriveResult;

// Boots the game once per test, opens the level select through the lobby's button and drives it by
// simulated taps and typing, then checks the game manager's fields and the static difficulty
// factors. Edits in the panel reach the game manager when an accepted close writes them, so the
// tests set everything first, tap the close and then read the fields. The panel's remembered
// values and the two factors are statics that outlive a test, so the fixture resets them around
// each one. Booting waits for the first opening, and a later opening in the same test runs on in
// the same game.
class LevelSelectTest : public boot_testing::BootTest {
 protected:
  // The preference is set before the boot that Open starts, and the remembered values are cleared
  // so that the first opening shows none left by an earlier test.
  LevelSelectTest() {
    prefs->SetInt("PrivacyPolicy", 1);
    LevelSelectPanel::ForgetRememberedValues();
  }
  ~LevelSelectTest() override {
    LevelSelectPanel::ForgetRememberedValues();
    // The difficulty test changes these two statics, so 3 and 1 are put back for whatever runs
    // next in the process.
    hw::StaticInfo::PlayerHPAdjustment = 3.f;
    hw::StaticInfo::RivalHPAdjustment = 1.f;
  }
  // The lobby's button opens the panel; the panel's first frame runs.
  LevelSelectPanel& Open() {
    // A second call in one test skips the boot. The panel's remembered values and the game
    // manager's fields then carry over, which the reopening part of the close test relies on.
    if (!host) {
      Start();
      host->engine().Step();
    }
    hw::Lobby* lobby = hw::Lobby::Instance();
    EXPECT_NE(lobby, nullptr);
    eng::ui::UIDriver menu(*lobby->m_pRootContainer);
    EXPECT_EQ(menu.Click("ShowLevelSelectPanel"), DriveResult::Ok);
    host->engine().Step();
    auto* panel = hw::UIManager::Instance()->GetActiveUIBase<LevelSelectPanel>(hw::EUIType::LevelSelectPanel);
    EXPECT_NE(panel, nullptr);
    return *panel;
  }
  // A tap on the panel, then a second of play (the close's animation ends within it).
  DriveResult Tap(LevelSelectPanel& panel, const std::string& path) {
    const DriveResult r = eng::ui::UIDriver(panel.gameObject()).Click(path);
    host->engine().StepFrames(10);
    return r;
  }
  static std::string Shown() { return hw::GameManager::Instance()->m_sSceneNameForShow; }
  static bool Locked(LevelSelectPanel& panel) { return panel.m_pAdUnLockLevelGo->activeSelf(); }
  bool IsOpen() const { return hw::UIManager::Instance()->UIBaseIsActive(hw::EUIType::LevelSelectPanel); }
};

TEST_F(LevelSelectTest, TheCarouselHoldsTheBuildsMapsAndWrapsBothWays) {
  LevelSelectPanel& panel = Open();
  const std::vector<std::string> maps = host->MapNames();
  ASSERT_EQ(panel.m_pLevelSelectContainerList.size(), maps.size());
  // The order matters as well as the count: entry i has to be map i of the host's list, with a
  // sprite named after it.
  for (std::size_t i = 0; i < maps.size(); ++i) {
    EXPECT_EQ(panel.m_pLevelSelectContainerList[i].m_sSceneName, maps[i]);
    EXPECT_EQ(panel.m_pLevelSelectContainerList[i].m_pSprite->name(), "LevelSelect/" + maps[i]);
  }
  EXPECT_EQ(Shown(), maps.front()) << "opening selects the map shown";
  // From index 0 a step left lands on the last entry, size - 1, and the step right after it wraps
  // back to 0.
  ASSERT_EQ(Tap(panel, "OnLeft"), DriveResult::Ok);
  EXPECT_EQ(panel.m_iIndex, static_cast<int>(maps.size()) - 1);
  EXPECT_EQ(Shown(), maps.back());
  ASSERT_EQ(Tap(panel, "OnRight"), DriveResult::Ok);
  EXPECT_EQ(panel.m_iIndex, 0);
  EXPECT_EQ(panel.m_sNameText->text().empty(), false);
}

TEST_F(LevelSelectTest, ALockedMapShowsItsMarkerAndRefusesTheCloseWithAFlowText) {
  LevelSelectPanel& panel = Open();
  // A reference into the live progress. The panel does not follow edits made here by itself, so
  // each edit below is followed by RefreshSelectedScene.
  auto& unlocks = hw::PlayerProgress::Instance().m_pLevelUnlockDict;
  const std::string first = panel.m_pLevelSelectContainerList[0].m_sSceneName;
  // The old record goes first, so that the one added, at 1 ad of the 2 needed, is what the panel
  // finds whatever the boot had put there.
  unlocks.Remove(first);
  hw::ADUnLock twoNeeded;
  twoNeeded.m_iADUnlockCount = 2;
  twoNeeded.m_iADCurrentCount = 1;
  unlocks.Add(first, twoNeeded);
  panel.RefreshSelectedScene();
  EXPECT_TRUE(Locked(panel));
  hw::AdRewardManager::Instance()->m_fShowFullScreenTimeMark = -100.f;  // the gap is over
  // Ok means that the button took the tap, not that the panel closed. The refusal shows in the
  // panel still being open, in the flow text and in the recorded interstitial.
  ASSERT_EQ(Tap(panel, "OnClose"), DriveResult::Ok);
  EXPECT_TRUE(IsOpen());
  EXPECT_EQ(hw::UIManager::Instance()->m_pFlowTextGo.Get() != nullptr, true);
  const hw::AdRewardManager* ads = hw::AdRewardManager::Instance();
  ASSERT_FALSE(ads->interstitials().empty());
  EXPECT_EQ(ads->interstitials().back().point, hw::EAdTriggerPoint::LevelSelectPanel);

  // 2 of 2 reaches the needed count, which opens the map with its record still in place.
  unlocks.Find(first)->m_iADCurrentCount = 2;
  panel.RefreshSelectedScene();
  EXPECT_FALSE(Locked(panel));
  // The unlock button sits under the marker object that was just switched off, so the driver finds
  // it but reports Inactive.
  ASSERT_EQ(Tap(panel, "AdUnLockLevelGo/OnAdUnLockLevel"), DriveResult::Inactive);
  unlocks.Remove(first);
  panel.RefreshSelectedScene();
  EXPECT_FALSE(Locked(panel)) << "a map without a record is open";
  ASSERT_EQ(Tap(panel, "OnClose"), DriveResult::Ok);
  EXPECT_FALSE(IsOpen());
  EXPECT_EQ(hw::GameManager::Instance()->m_sSceneNameForShow, first);
}

TEST_F(LevelSelectTest, DifficultyTogglesSetTheFactorsAndLightTheMarks) {
  LevelSelectPanel& panel = Open();
  struct Case {
    const char* toggle;
    float player, rival;
    int lit;
  };
  // The number in the name is the level n, and the expected values follow it: the player's factor
  // is 5 - n, the rival's n + 1, and n + 1 marks are lit. Level 4 gives 1, 5 and 5 marks. Level 2
  // comes last because the odd names below start from its factor of 3.
  for (const Case& c : {Case{"Difficulty/Difficulty_0", 5.f, 1.f, 1}, Case{"Difficulty/Difficulty_4", 1.f, 5.f, 5},
                        Case{"Difficulty/Difficulty_2", 3.f, 3.f, 3}}) {
    ASSERT_EQ(Tap(panel, c.toggle), DriveResult::Ok) << c.toggle;
    EXPECT_FLOAT_EQ(hw::StaticInfo::PlayerHPAdjustment, c.player) << c.toggle;
    EXPECT_FLOAT_EQ(hw::StaticInfo::RivalHPAdjustment, c.rival) << c.toggle;
    int lit = 0;
    for (const auto& mark : panel.m_pToggleGoList) lit += mark->activeSelf() ? 1 : 0;
    EXPECT_EQ(lit, c.lit) << c.toggle;
  }
  // Names without a number, or with one past the levels.
  for (const char* name : {"Difficulty", "Difficulty_x", "Difficulty_2x"}) {
    // A name taken for level 0 would set the player's factor to 5 and fail the check.
    eng::GameObject& odd = *host->engine().CreateObject(name);
    // Switched on without a notification, so that the direct call on the next line is what runs
    // the handler.
    odd.AddComponent<eng::ui::Toggle>()->SetIsOnWithoutNotify(true);
    panel.OnDifficultyChanage(&odd);
    EXPECT_FLOAT_EQ(hw::StaticInfo::PlayerHPAdjustment, 3.f) << name;
  }
  // 9 is past the last level, 4, and is held to it, which gives the player's factor 1.
  eng::GameObject& far = *host->engine().CreateObject("Difficulty_9");
  far.AddComponent<eng::ui::Toggle>()->SetIsOnWithoutNotify(true);
  panel.OnDifficultyChanage(&far);
  EXPECT_FLOAT_EQ(hw::StaticInfo::PlayerHPAdjustment, 1.f) << "kept to the last level";
}

TEST_F(LevelSelectTest, TheCloseWritesTheCustomBattleByItsRules) {
  LevelSelectPanel& panel = Open();
  hw::GameManager* gm = hw::GameManager::Instance();
  eng::ui::UIDriver ui(panel.gameObject());
  // Each row keeps a pointer to the game manager's field, so one table serves both for typing
  // before the close and for checking after it.
  struct Field {
    const char* field;
    const char* text;
    std::int32_t* into;
    std::int32_t expected;
  };
  // Both limits are covered: a team of 1 is raised to 2, a flag count of 0 to 2 and a round time
  // of 9 to 10, while a huge team is cut to kMostTeamSize. A tank count of -3 passes unchanged.
  // 3000000000 is above the largest int32, 2147483647, so it is no number here and the field is
  // expected to hold -1.
  const Field fields[] = {
      {"TeamACountInputField", "1", &gm->m_iLevelSelectTeamACount, 2},
      {"TeamBCountInputField", "99999999", &gm->m_iLevelSelectTeamBCount, LevelSelectPanel::kMostTeamSize},
      {"TankCountInputField", "-3", &gm->m_iLevelSelectTankCount, -3},
      {"HorseCountInputField", "4", &gm->m_iLevelSelectHorseCount, 4},
      {"ItemGeneratorCountInputField", "3000000000", &gm->m_iLevelSelectItemGeneratorCount, -1},
      {"FlagCountInputField", "0", &gm->m_iLevelSelectFlagCount, 2},
      {"RoundEndTimeInputField", "9", &gm->m_iRoundEndTime, 10},
  };
  for (const Field& f : fields) ASSERT_EQ(ui.Type(f.field, f.text), DriveResult::Ok) << f.field;
  // Both teams pick the same label, yet each side looks it up in a dictionary of its own, hence
  // KnightTeamA and KnightTeamB below.
  ASSERT_EQ(ui.SelectOption("TeamACharacterTypeDropdown", hw::TextTable::Text_Knight()), DriveResult::Ok);
  ASSERT_EQ(ui.SelectOption("TeamBCharacterTypeDropdown", hw::TextTable::Text_Knight()), DriveResult::Ok);
  ASSERT_EQ(ui.SelectOption("TeamAPrimaryItemTypeDropdown", 1), DriveResult::Ok);  // Bow
  ASSERT_EQ(ui.SelectOption("TeamAMagicAADropdown", 1), DriveResult::Ok);          // HealCircle
  ASSERT_EQ(ui.SelectOption("TeamAMagicABDropdown", 1), DriveResult::Ok);          // the same again: dropped
  ASSERT_EQ(ui.SelectOption("TeamAMagicACDropdown", 2), DriveResult::Ok);          // StunKnife
  ASSERT_EQ(ui.SelectOption("MatchConditionFinishDropdown", hw::TextTable::Text_KillAll()), DriveResult::Ok);
  ASSERT_EQ(ui.SelectOption("BuildLevelDropdownDropdown", hw::TextTable::Text_Build()), DriveResult::Ok);
  ASSERT_EQ(Tap(panel, "OnRight"), DriveResult::Ok);
  ASSERT_EQ(Tap(panel, "OnRight"), DriveResult::Ok);  // past the two locked maps at the front
  // A locked map would refuse the close and nothing below could be checked, so the test stops here
  // if the map is locked.
  ASSERT_FALSE(Locked(panel));
  ASSERT_EQ(Tap(panel, "OnClose"), DriveResult::Ok);
  ASSERT_FALSE(IsOpen());
  for (const Field& f : fields) EXPECT_EQ(*f.into, f.expected) << f.field;
  EXPECT_EQ(gm->m_eLevelSelectTeamACharacterType, hw::ECharacterType::KnightTeamA);
  EXPECT_EQ(gm->m_eLevelSelectTeamBCharacterType, hw::ECharacterType::KnightTeamB) << "team B has its own types";
  EXPECT_EQ(gm->m_eLevelSelectPrimaryItemTypeTeamA, hw::EItemType::Bow);
  EXPECT_EQ(gm->m_eLevelSelectPrimaryItemTypeTeamB, hw::EItemType::None) << "Default leaves the field";
  EXPECT_EQ(gm->m_eLevelSelectTeamAMagicAA, hw::EMagicType::HealCircle);
  // The repeated HealCircle leaves its own place empty. StunKnife stays in the third place and
  // does not move up.
  EXPECT_EQ(gm->m_eLevelSelectTeamAMagicAB, hw::EMagicType{});
  EXPECT_EQ(gm->m_eLevelSelectTeamAMagicAC, hw::EMagicType::StunKnife);
  EXPECT_EQ(gm->m_eMatchConditionFinish, hw::EMatchConditionFinish::KillAll);
  EXPECT_EQ(gm->m_eBuildLevel, hw::EBuildLevel::Build);
  // Two steps right from index 0 end on entry 2.
  EXPECT_EQ(gm->m_sSceneNameForShow, panel.m_pLevelSelectContainerList[2].m_sSceneName);

  // Remembered for the next opening; the reset forgets the texts and indices.
  EXPECT_EQ(LevelSelectPanel::TeamACountValue, "1");
  EXPECT_EQ(LevelSelectPanel::TeamAMagicACItemIndex, 2);
  EXPECT_EQ(LevelSelectPanel::MatchConditionFinishIndex, 1);
  LevelSelectPanel& again = Open();
  // The field shows the text as typed, 1, although the close wrote the raised value 2.
  EXPECT_EQ(eng::ui::UIDriver(again.gameObject()).Get<eng::ui::InputField>("TeamACountInputField")->text(), "1");
  ASSERT_EQ(Tap(again, "OnResetValue"), DriveResult::Ok);
  EXPECT_EQ(LevelSelectPanel::TeamAMagicACItemIndex, 0);
  EXPECT_EQ(LevelSelectPanel::MatchConditionFinishIndex, 1) << "the condition's index is kept";
  EXPECT_EQ(LevelSelectPanel::TeamACountValue, hw::TextTable::Text_ClickHereToEnter());
  // Values that differ from what the first close wrote, so that a close which writes the old
  // choices again would be noticed.
  gm->m_iLevelSelectTeamACount = 7;
  gm->m_eLevelSelectTeamAMagicAA = hw::EMagicType{};
  ASSERT_EQ(Tap(again, "OnClose"), DriveResult::Ok);
  EXPECT_EQ(gm->m_iLevelSelectTeamACount, 7) << "the reset's hint is no number";
  EXPECT_EQ(gm->m_eLevelSelectTeamAMagicAA, hw::EMagicType{});
  // The kept index 1 stood for KillAll at the first close, yet the close after the reset writes
  // Flag. The remembered index and the condition written therefore need separate checks.
  EXPECT_EQ(gm->m_eMatchConditionFinish, hw::EMatchConditionFinish::Flag);
}

TEST_F(LevelSelectTest, TheGirlIsDrawnPerOpeningAndNumbersAreWholeInt32Texts) {
  LevelSelectPanel& panel = Open();
  const std::string girl(hw::TextTable::Text_Girl());
  const hw::ECharacterType* a = panel.m_pTeamACharacterTypeDict.Find(girl);
  const hw::ECharacterType* b = panel.m_pTeamBCharacterTypeDict.Find(girl);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  using C = hw::ECharacterType;
  // The draw differs between openings, so three pairs are accepted. Team B gets the one after team
  // A's in the circle EriSchooluniform, Naoko, Riko, so the two teams do not share a girl.
  EXPECT_TRUE((*a == C::EriSchooluniform && *b == C::Naoko) || (*a == C::Naoko && *b == C::Riko) ||
              (*a == C::Riko && *b == C::EriSchooluniform));
  // Default has no entry, so choosing it finds no type to write.
  EXPECT_EQ(panel.m_pTeamACharacterTypeDict.Find(std::string(hw::TextTable::Text_Default())), nullptr);
  // Exact sizes: adding or removing an entry in these dictionaries means changing the number here
  // too.
  EXPECT_EQ(panel.m_pTeamAPrimaryItemTypeDict.size(), 75u);
  EXPECT_EQ(panel.m_pTeamBMagicDict.size(), 51u);

  std::int32_t v = 0;
  // The whole text has to be the number: spaces, a plus sign, a hex prefix, a fraction or trailing
  // letters refuse it. 2147483648 is one above the largest int32.
  for (const char* bad : {"", " 1", "1 ", "+1", "0x10", "2147483648", "1.5", "12a"})
    EXPECT_FALSE(LevelSelectPanel::ParseWholeNumber(bad, v)) << bad;
  // The lowest int32 has no positive counterpart, so a parser that reads the digits as an int32
  // and negates them afterwards would fail here.
  ASSERT_TRUE(LevelSelectPanel::ParseWholeNumber("-2147483648", v));
  EXPECT_EQ(v, INT32_MIN);

  hw::LabelDict<int> dict;
  dict.Add("Same", 1);
  dict.Add("Same", 2);
  EXPECT_EQ(*dict.Find("Same"), 1) << "the first of two equal labels is kept";
}

}  // namespace
