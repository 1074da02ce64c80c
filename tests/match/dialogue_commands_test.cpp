/*
 * Drives the dialogue manager with command words and checks what they change in coins, teams,
 * saved records, behaviour trees and panels. The fixture spawns a player in TeamA and a partner
 * without a team and makes the partner the talk role; the tests then send words through
 * RunDialogueCommand, with arguments joined on by underscores. Within a test the steps build on
 * one another, and clearing m_pTalkRole shows which commands need a partner.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/role.h"
#include "data/character_initial.h"
#include "data/enums/character_types.h"
#include "engine/assets/resources.h"
#include "engine/bt/behavior_tree.h"
#include "engine/bt/tree_asset.h"
#include "engine/bt/tree_host.h"
#include "engine/bt/tree_instance.h"
#include "foundation/persist/persist_records.h"
#include "foundation/persist/player_progress.h"
#include "foundation/text/text_table.h"
#include "log_capture.h"
#include "match/dialogue_graph.h"
#include "match/dialogue_manager.h"
#include "quest_fixture.h"
#include "temp_dir.h"

namespace {

class DialogueCommandTest : public quest_testing::QuestTest {
 protected:
  DialogueCommandTest() {
    player = dynamic_cast<hw::Role*>(
        sandbox->Spawn(hw::ECharacterType::SwordmanA, hw::ETeam::TeamA, {0.f, 0.f, 0.f}, true));
    partner = dynamic_cast<hw::Role*>(sandbox->Spawn(hw::ECharacterType::SwordmanA, hw::ETeam::None, {2.f, 0.f, 0.f}));
    EXPECT_TRUE(player && partner);
    dialogue->m_pTalkRole = eng::Handle<hw::Role>(partner);
  }

  void Run(const std::string& command) { dialogue->RunDialogueCommand(command); }
  hw::PlayerProgress& progress() { return hw::PlayerProgress::Instance(); }
  // A character's m_eTeam and the match's team lists are separate state, and FireHero changes one
  // without the other, so the tests look in the list itself. A team without a list counts as not
  // containing the character.
  bool InTeamList(hw::ETeam team, const hw::Character* c) {
    auto* list = sandbox->match().CharacterListOf(team);
    if (!list) return false;
    for (const auto& h : *list)
      if (h.Get() == c) return true;
    return false;
  }
  // The partner's price made exact: the type's price with no saved characters.
  void Price(std::int32_t price) {
    auto initial = std::make_shared<hw::CharacterInitial>(*partner->m_pInitialData);
    initial->m_iPrice = price;
    partner->m_pInitialData = initial;
    // Saved characters would raise the tavern price. This also drops the records of earlier hires,
    // so a test that still needs them must check them before it calls Price.
    persist->m_pCharacterPersistList.clear();
  }

  hw::Role* player = nullptr;
  hw::Role* partner = nullptr;
};

// A glamour point takes 3% off, and values below 0 or above 30 count as the nearest end. For 99 at
// 10 the discount is 30%, which leaves 69.3, cut to 69; 100 at 90 stops at 10, the same as at 30.
TEST(RecruitCost, GlamourTakesUpToNineTenthsOffTruncated) {
  const struct {
    std::int32_t price, glamour, cost;
  } cases[] = {{100, 0, 100}, {100, 15, 55}, {100, 30, 10}, {100, 90, 10}, {100, -5, 100}, {99, 10, 69}, {0, 15, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(hw::DialogueManager::RecruitCost(c.price, c.glamour), c.cost) << c.price << " at " << c.glamour;
}

TEST_F(DialogueCommandTest, TheTavernPriceAddsTenPerSavedCharacter) {
  Price(40);
  EXPECT_EQ(hw::DialogueManager::TavernPrice(*partner), 40);
  persist->m_pCharacterPersistList.push_back(std::make_shared<hw::CharacterPersist>());
  persist->m_pCharacterPersistList.push_back(std::make_shared<hw::CharacterPersist>());
  EXPECT_EQ(hw::DialogueManager::TavernPrice(*partner), 60);
}

TEST_F(DialogueCommandTest, RecruitHiresForItsCostOnceAndRefusesWithoutCoinsPartnerOrAFairPrice) {
  Price(30);
  // The team's best glamour lowers the cost, so the test derives the cost instead of assuming 30.
  // It must be above zero, or one coin less would be a negative balance.
  const std::int32_t cost = hw::DialogueManager::RecruitCost(30, sandbox->match().MaxGlamourInTeam());
  ASSERT_GT(cost, 0);
  progress().SetCoin(cost - 1);
  Run("Recruit");
  EXPECT_EQ(progress().GetCoin(), cost - 1);
  EXPECT_EQ(partner->m_eTeam, hw::ETeam::None);
  EXPECT_TRUE(persist->m_pCharacterPersistList.empty());

  progress().SetCoin(cost + 5);
  Run("Recruit");
  EXPECT_EQ(progress().GetCoin(), 5);
  EXPECT_EQ(partner->m_eTeam, hw::ETeam::TeamA);
  EXPECT_EQ(partner->m_pLeaderCharacter.Get(), player);
  EXPECT_TRUE(InTeamList(hw::ETeam::TeamA, partner));
  EXPECT_FALSE(InTeamList(hw::ETeam::None, partner));
  ASSERT_EQ(persist->m_pCharacterPersistList.size(), 1u);
  const auto& record = persist->m_pCharacterPersistList[0];
  EXPECT_EQ(record->m_iId, partner->m_iId);
  EXPECT_LT(record->m_iId, 0) << "a mate's id";
  EXPECT_EQ(record->m_eCharacterType, hw::ECharacterType::SwordmanA);
  EXPECT_EQ(record->Tm, hw::ETeam::TeamA);
  // The partner holds the same record object as the saved list, not an equal copy, so a change
  // made through one is seen through the other.
  EXPECT_EQ(partner->m_pCharacterPersist, record);

  progress().SetCoin(1000);
  Run("Recruit");
  EXPECT_EQ(progress().GetCoin(), 1000) << "already a mate: nothing paid";
  EXPECT_EQ(persist->m_pCharacterPersistList.size(), 1u) << "and no second record";

  Price(-50);
  // Price has emptied the saved list; dropping the partner's own pointer removes the last trace of
  // the record, so a refusal cannot rest on it.
  partner->m_pCharacterPersist = nullptr;
  Run("Recruit");
  EXPECT_EQ(progress().GetCoin(), 1000) << "a negative price never pays the player";

  dialogue->m_pTalkRole = {};
  Run("Recruit");
  EXPECT_EQ(progress().GetCoin(), 1000);
}

TEST_F(DialogueCommandTest, FireHeroDropsTheRecordAndTheLeader) {
  progress().SetCoin(1000);
  Price(10);
  Run("Recruit");
  ASSERT_EQ(persist->m_pCharacterPersistList.size(), 1u);
  const std::int32_t mateId = partner->m_iId;
  Run("FireHero");
  EXPECT_TRUE(persist->m_pCharacterPersistList.empty());
  EXPECT_NE(partner->m_iId, mateId);
  EXPECT_GT(partner->m_iId, 20000) << "a match-unique id";
  EXPECT_EQ(partner->m_pLeaderCharacter.Get(), nullptr);
  EXPECT_EQ(partner->m_eTeam, hw::ETeam::TeamA) << "its team stays";
  EXPECT_FALSE(InTeamList(hw::ETeam::TeamA, partner));

  dialogue->m_pTalkRole = {};
  persist->m_pCharacterPersistList.push_back(std::make_shared<hw::CharacterPersist>());
  Run("FireHero");
  EXPECT_EQ(persist->m_pCharacterPersistList.size(), 1u) << "without a partner nothing goes";
}

TEST_F(DialogueCommandTest, LandlordTakesTenCoinsOrSaysThereAreNotEnough) {
  // Nine and ten lie on either side of the fee: at nine nothing is taken and the text pops up, at
  // ten the balance may reach exactly zero.
  progress().SetCoin(9);
  testing_support::LogCapture log;
  Run("Landlord");
  EXPECT_EQ(progress().GetCoin(), 9);
  EXPECT_EQ(Pops().back(), std::string(hw::TextTable::Text_NotEnoughCoins()));

  progress().SetCoin(10);
  Run("Landlord");
  EXPECT_EQ(progress().GetCoin(), 0);
}

TEST_F(DialogueCommandTest, TheRestRestoresTheLiveRolesAndTheStoredHealth) {
  player->m_pCurrentData->SetHealth(1.f);
  player->m_pCurrentData->m_fMana = 0.f;
  player->m_pCurrentData->m_fHunger = 0.f;
  Run("BedSleep");
  // The restored health is at least 1, even if the character's maximum were lower. Hunger returns
  // to the starting value in the initial data, not to a maximum.
  EXPECT_FLOAT_EQ(player->m_pCurrentData->Health(), std::max(player->MaxHealth(), 1.f));
  EXPECT_FLOAT_EQ(player->m_pCurrentData->m_fMana, player->MaxMana());
  EXPECT_FLOAT_EQ(player->m_pCurrentData->m_fHunger, player->m_pInitialData->m_fHunger);
}

TEST_F(DialogueCommandTest, QuestCommandsTakeTheTypeInAnyCaseAndIgnoreBadNames) {
  hw::Quest& quest = Make(hw::EQuestType::GuideA, "guide");
  quests->m_pAllQuestDict[hw::EQuestType::GuideA] = &quest;
  testing_support::LogCapture log;
  Run("Q_nosuchquest");
  Run("Q");
  // Log() lists what the fixture's quests report, unlike the local log, which captures logged
  // messages. An unknown type and a missing argument both leave it empty.
  EXPECT_TRUE(Log().empty());
  Run("Q_gUiDeA");
  EXPECT_EQ(Log(), std::vector<std::string>{"guide"});
  Run("ActiveQuestGameObject_NoSuchQuest");
  EXPECT_TRUE(log.Contains("EQuestType has no value named 'NoSuchQuest'"));
}

TEST_F(DialogueCommandTest, TreesAndTheirVariablesByCharacterTypeAndTeam) {
  testing_support::TempDir dir;
  eng::Resources resources(dir.path());
  eng::bt::RegisterTreeAssets(resources);
  dir.Write("assets/BehaviorTree/Follow.json", R"({"kind": "BehaviorTree", "format": 1,
    "variables": [{"name": "Target", "type": "int", "value": 0}, {"name": "Label", "type": "string", "value": ""}],
    "root": {"task": "Wait", "id": 0}})");
  dir.Write("assets/BehaviorTree/Rest.json", R"({"kind": "BehaviorTree", "format": 1, "root": {"task": "Wait", "id": 0}})");
  // Answers null for a missing character, a missing runner or a runner with no tree, so callers
  // test the result before they read from it.
  auto treeOf = [](hw::Character* c) -> eng::bt::TreeInstance* {
    eng::BehaviorTree* runner = c ? c->m_pBehaviourTree.Get() : nullptr;
    return runner ? runner->host().current() : nullptr;
  };
  ASSERT_TRUE(player->m_pBehaviourTree.Get()) << "the player has a runner";

  // The parts are flag, tree, variable and value. The value is read by the variable's declared
  // type: 3 goes into the int Target, Tom into the string Label.
  Run("TeamAI_true_Follow_Target_3");
  ASSERT_TRUE(treeOf(player));
  EXPECT_EQ(treeOf(player)->asset().path(), "BehaviorTree/Follow");
  EXPECT_EQ(*treeOf(player)->GetVariable<int>("Target"), 3);
  Run("TeamAI_TRUE_Follow_Label_Tom");
  EXPECT_EQ(*treeOf(player)->GetVariable<std::string>("Label"), "Tom");
  // Target still being 3, not its declared 0, shows that naming the same tree again does not reset
  // its variables.
  Run("TeamAI_true_Follow_Target");
  EXPECT_EQ(*treeOf(player)->GetVariable<int>("Target"), 3) << "no value: only the tree";

  testing_support::LogCapture log;
  // Each of these three carries a 5 that must not arrive: the flag is not true, the type is
  // unknown, or the tree has no file.
  Run("TeamAI_yes_Follow_Target_5");
  Run("CharacterTypeAI_NoSuchType_Follow_Target_5");
  Run("CharacterTypeAI_SwordmanA_Missing_Target_5");
  EXPECT_EQ(*treeOf(player)->GetVariable<int>("Target"), 3) << "bad flag, type or tree: nothing";
  EXPECT_TRUE(log.Contains("no tree 'BehaviorTree/Missing'"));
  Run("CharacterTypeAI_SwordmanA_Follow_Target_6");
  hw::Character* first = sandbox->match().FindCharacter(hw::ECharacterType::SwordmanA);
  ASSERT_TRUE(treeOf(first));
  EXPECT_EQ(*treeOf(first)->GetVariable<int>("Target"), 6) << "the first SwordmanA of the match";

  dialogue->m_pTalkRole = {};
  Run("AI_Rest");
  const eng::bt::TreeInstance* before = treeOf(partner);
  EXPECT_TRUE(!before || before->asset().path() != "BehaviorTree/Rest") << "no partner: no tree";
  dialogue->m_pTalkRole = eng::Handle<hw::Role>(partner);
  Run("AI_Rest");
  ASSERT_TRUE(treeOf(partner));
  EXPECT_EQ(treeOf(partner)->asset().path(), "BehaviorTree/Rest");
}

TEST_F(DialogueCommandTest, PartnerAndBuildingCommandsNeedTheirSubjectAndThePanelLayer) {
  int opened = 0;
  hw::DialoguePanels& panels = dialogue->m_pPanels;
  panels.workTableForBuilding = [&](eng::Component&) { ++opened; };
  panels.crate = [&](eng::Component&) { ++opened; };
  panels.shop = [&](hw::Role&) { ++opened; };
  panels.workTableForPartner = [&](hw::Role&) { ++opened; };
  panels.partnerBackPack = [&](hw::Role&) { ++opened; };
  panels.depository = [&] { ++opened; };

  Run("ShowWorkTablePanelCompositor");
  Run("Crate");
  EXPECT_EQ(opened, 0) << "no building used yet";
  dialogue->m_pInteractBuild = eng::Handle<eng::Component>(partner);
  Run("ShowWorkTablePanelCompositor");
  Run("Crate");
  EXPECT_EQ(opened, 2);

  // Five words open one panel apiece, which takes the count from 2 to 7.
  for (const char* word : {"ShowShopPanel", "ShowWorkTablePanelBlacksmith", "ShowWorkTablePanelCooker",
                           "PartnerBackPackPanel", "DepositoryPanel"})
    Run(word);
  EXPECT_EQ(opened, 7);
  dialogue->m_pTalkRole = {};
  Run("ShowShopPanel");
  Run("PartnerBackPackPanel");
  EXPECT_EQ(opened, 7) << "no partner";

  testing_support::LogCapture log;
  // An unset callback is reported with the command's word instead of being called.
  panels.depository = nullptr;
  Run("DepositoryPanel");
  EXPECT_TRUE(log.Contains("no panel for 'DepositoryPanel'"));
  Run("shop");
  EXPECT_TRUE(log.Contains("unknown word 'shop'"));
}

TEST_F(DialogueCommandTest, TheEmotionNeedsAPartnerAndANumber) {
  partner->m_iEmotionIndex = 1;
  // Neither a non-number nor a missing argument may touch the index, which starts at 1 so that a
  // fall-back to 0 would show.
  Run("E_x");
  Run("E");
  EXPECT_EQ(partner->m_iEmotionIndex, 1);
  Run("E_4");
  EXPECT_EQ(partner->m_iEmotionIndex, 4);
  dialogue->m_pTalkRole = {};
  Run("E_2");
  EXPECT_EQ(partner->m_iEmotionIndex, 4);
}

}  // namespace
