/*
 * Loads dialogue and quest graphs from JSON through the resource system and checks the fields they
 * yield and the messages a malformed file logs. The first tests write their files into a temporary
 * folder that the fixture's Resources reads; the last one opens the shipped graphs in the content
 * folder instead. In both, RegisterDialogueAssets has to run before the first load, and a load
 * that fails answers null.
 */
#include "match/dialogue_graph.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/assets/resources.h"
#include "platform/boot_fixture.h"
#include "log_capture.h"
#include "temp_dir.h"

namespace {

class DialogueGraphAsset : public ::testing::Test {
 protected:
  DialogueGraphAsset() : resources(dir.path()) { hw::RegisterDialogueAssets(resources); }
  std::shared_ptr<const hw::DialogueContainer> Graph(const std::string& name, const std::string& body) {
    // Files lie under assets/ with a .json ending, while loads use the bare asset path. A body the
    // loader refuses comes back as null, so the callers test the result.
    dir.Write("assets/Harlowin/Dialogue/" + name + ".json", body);
    return resources.Load<hw::DialogueContainer>(hw::DialogueAssetPath(name));
  }
  // dir has to be declared before resources: members are built in declaration order, and resources
  // is built from dir's path.
  testing_support::TempDir dir;
  eng::Resources resources;
};

TEST_F(DialogueGraphAsset, EveryFieldAndLanguageIsReadInItsPlace) {
  const auto graph = Graph("Talk", R"({"kind": "DialogueContainer",
    "m_pLinkDataList": [{"m_iBaseNodeId": -1, "m_sPortName": "走", "m_sPortNameDe": "Geh", "m_sPortNameEn": "Go",
                         "m_iTargetNodeId": 4}],
    "m_pNodeDataList": [{"m_iId": 4, "m_vPos": [1.5, -2], "m_bIsMe": true, "m_sContent": "你好",
                         "m_sContentFr": "Bonjour", "m_sContentTr": "Merhaba", "m_sContentEn": "Hello",
                         "m_sEndAction": "SaveGame"}]})");
  ASSERT_TRUE(graph);
  ASSERT_EQ(graph->m_pLinkDataList.size(), 1u);
  const hw::DialogueLinkData& link = graph->m_pLinkDataList[0];
  EXPECT_EQ(link.m_iBaseNodeId, -1);
  EXPECT_EQ(link.m_iTargetNodeId, 4);
  // Texts are indexed by language: the unsuffixed field goes to 0, De to 7 and En to 10. The node
  // contents below use the same order.
  EXPECT_EQ(link.m_sPortName[0], "走");
  EXPECT_EQ(link.m_sPortName[7], "Geh");
  EXPECT_EQ(link.m_sPortName[10], "Go");
  EXPECT_EQ(link.m_sPortName[1], "") << "a language left out stays empty";
  ASSERT_EQ(graph->m_pNodeDataList.size(), 1u);
  const hw::DialogueNodeData& node = graph->m_pNodeDataList[0];
  EXPECT_EQ(node.m_iId, 4);
  EXPECT_FLOAT_EQ(node.m_vPos.x, 1.5f);
  EXPECT_FLOAT_EQ(node.m_vPos.y, -2.f);
  EXPECT_TRUE(node.m_bIsMe);
  EXPECT_EQ(node.m_sContent[0], "你好");
  EXPECT_EQ(node.m_sContent[1], "Bonjour");
  EXPECT_EQ(node.m_sContent[9], "Merhaba");
  EXPECT_EQ(node.m_sContent[10], "Hello");
  EXPECT_EQ(node.m_sEndAction, "SaveGame");
}

TEST_F(DialogueGraphAsset, ABadFileNamesItsPlaceAndProblemAndAMissingOneAnswersNone) {
  // A message gives the file, the path to the bad value and the problem. Field names are exact in
  // case, so m_sContentFR is not m_sContentFr. A reused id is reported at its second place, index
  // 1. 4294967296 is 2^32, which cut to 32 bits would pass as a valid 0, so the range has to be
  // tested before narrowing.
  struct Case {
    const char* body;
    const char* message;
  } cases[] = {
      {R"({"kind": "DialogueContainer", "m_pNodeDataList": [{"m_iId": "one"}]})",
       "Bad0.json: /m_pNodeDataList/0/m_iId: expected a 32-bit integer"},
      {R"({"kind": "DialogueContainer", "m_pNodeDataList": [{"m_iId": 1, "m_sContentFR": "x"}]})",
       "Bad1.json: /m_pNodeDataList/0/m_sContentFR: unknown field"},
      {R"({"kind": "DialogueContainer", "m_pNodeDataList": [{"m_iId": 2}, {"m_iId": 2}]})",
       "Bad2.json: /m_pNodeDataList/1/m_iId: node id 2 is used twice"},
      {R"({"kind": "DialogueContainer", "m_pLinkDataList": {"m_iBaseNodeId": -1}})",
       "Bad3.json: /m_pLinkDataList: expected a list"},
      {R"({"kind": "DialogueContainer", "m_pLinkDataList": [{"m_iTargetNodeId": 4294967296}]})",
       "Bad4.json: /m_pLinkDataList/0/m_iTargetNodeId: expected a 32-bit integer"},
      {R"({"kind": "DialogueContainer", "m_pNodeDataList": [{"m_vPos": [1]}]})",
       "Bad5.json: /m_pNodeDataList/0/m_vPos: expected a position [x, y]"},
  };
  int i = 0;
  for (const Case& c : cases) {
    testing_support::LogCapture log;
    // The number has to follow the order of the cases, because the expected messages begin with
    // Bad0 to Bad5.
    const std::string name = "Bad" + std::to_string(i++);
    EXPECT_FALSE(Graph(name, c.body)) << name;
    EXPECT_TRUE(log.Contains(c.message)) << c.message;
  }
  EXPECT_FALSE(resources.Load<hw::DialogueContainer>(hw::DialogueAssetPath("Nowhere")));
}

TEST_F(DialogueGraphAsset, AQuestGraphLoadsWithItsAssetListsAndIsRefusedWhenBad) {
  // The second node holds just an id, which shows that the other fields may be left out.
  dir.Write("assets/Harlowin/Quest/Main.json", R"({"kind": "QuestContainer",
    "m_pLinkDataList": [{"m_iBaseNodeId": 1, "m_sPortName": "next", "m_iTargetNodeId": 2}],
    "m_pQuestNodeDataList": [{"m_iId": 1, "m_sQuestType": "GuideA", "m_sNameEn": "First steps",
       "m_pTickList": ["Harlowin/Quest/Tick"], "m_bHiddenPopMessage": true, "m_iExp": 5, "m_iCoin": 7,
       "m_bMain": true}, {"m_iId": 2}]})");
  const auto quests = resources.Load<hw::QuestContainer>("Harlowin/Quest/Main");
  ASSERT_TRUE(quests);
  ASSERT_EQ(quests->m_pQuestNodeDataList.size(), 2u);
  const hw::QuestNodeData& n = quests->m_pQuestNodeDataList[0];
  EXPECT_EQ(n.m_sQuestType, "GuideA");
  EXPECT_EQ(n.m_sNameEn, "First steps");
  EXPECT_EQ(n.m_pTickList, std::vector<std::string>{"Harlowin/Quest/Tick"});
  EXPECT_TRUE(n.m_pConditionList.empty());
  EXPECT_TRUE(n.m_bHiddenPopMessage);
  EXPECT_EQ(n.m_iExp, 5);
  EXPECT_EQ(n.m_iCoin, 7);
  EXPECT_TRUE(n.m_bMain);
  EXPECT_EQ(quests->m_pLinkDataList.at(0).m_sPortName, "next");

  dir.Write("assets/Harlowin/Quest/Bad.json",
            R"({"kind": "QuestContainer", "m_pQuestNodeDataList": [{"m_pConditionList": [3]}]})");
  testing_support::LogCapture log;
  EXPECT_FALSE(resources.Load<hw::QuestContainer>("Harlowin/Quest/Bad"));
  // The problem is reported at the list as a whole, not at the entry that holds the 3.
  EXPECT_TRUE(log.Contains("/m_pQuestNodeDataList/0/m_pConditionList: expected a list of resource paths"));
}

// The shipped graphs: every node and every choice says something in every language, and the
// actions they end with are the ones the bed and the compositor need.
TEST(ShippedDialogueGraphs, BedSleepAndCompositorLoadInElevenLanguages) {
  eng::Resources resources(boot_testing::ContentDir());
  hw::RegisterDialogueAssets(resources);
  const struct {
    const char* name;
    // One end action per node in file order, empty for a node without one; the comparison
    // therefore also fixes the number of nodes.
    std::vector<std::string> endActions;
  } graphs[] = {{"BedSleep", {"", "BedSleep"}}, {"Compositor", {"", "ShowWorkTablePanelCompositor", "Crate"}}};
  for (const auto& g : graphs) {
    const auto graph = resources.Load<hw::DialogueContainer>(hw::DialogueAssetPath(g.name));
    ASSERT_TRUE(graph) << g.name;
    std::vector<std::string> endActions;
    for (const hw::DialogueNodeData& node : graph->m_pNodeDataList) {
      endActions.push_back(node.m_sEndAction);
      for (std::size_t i = 0; i < node.m_sContent.size(); ++i) {
        EXPECT_FALSE(node.m_sContent[i].empty()) << g.name << " node " << node.m_iId << " language " << i;
        // A text equal to the English one would be an untranslated copy. English itself, index 10,
        // is left out because it would be compared with itself.
        if (i != 10) {
          EXPECT_NE(node.m_sContent[i], node.m_sContent[10]) << g.name << " node " << node.m_iId << " " << i;
        }
      }
    }
    EXPECT_EQ(endActions, g.endActions) << g.name;
    for (const hw::DialogueLinkData& link : graph->m_pLinkDataList) {
      if (link.m_iBaseNodeId == -1) continue;  // the entry is no choice
      for (std::size_t i = 0; i < link.m_sPortName.size(); ++i)
        EXPECT_FALSE(link.m_sPortName[i].empty()) << g.name << " choice of " << link.m_iBaseNodeId << " " << i;
    }
  }
}

}  // namespace
