/*
 * Tests how the dialogue manager finds its way through a graph and runs talks and narrations.
 * DialogueSolver turns an id into a node with its outgoing links, where -1 stands for the entry;
 * the show calls solve a node and open its panel. A narration goes on when ShowNextNarratPanel is
 * given the next link, and its end closes the panel and runs the finish action. These paths share
 * m_bNarratIsFinish, which is false while a talk or narration runs. Many graphs are built in code
 * with GraphBuilder, and the tests play the narration panel's part themselves.
 */
#include "match/dialogue_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ai/actions/other_actions.h"
#include "characters/role.h"
#include "data/character_initial.h"
#include "data/enums/character_types.h"
#include "data/item_initial.h"
#include "data/static_info.h"
#include "engine/assets/resources.h"
#include "foundation/text/language.h"
#include "foundation/text/text_table.h"
#include "log_capture.h"
#include "match/dialogue_graph.h"
#include "match/dialogue_text.h"
#include "match/talk_entry.h"
#include "quest_fixture.h"
#include "temp_dir.h"

namespace {

using hw::DialogueContainer;
using hw::DialogueLinkData;
using hw::DialogueNodeData;

// A graph made in code: nodes by id with their English text and end action, links base -> target.
struct GraphBuilder {
  std::shared_ptr<DialogueContainer> graph = std::make_shared<DialogueContainer>("Harlowin/Dialogue/Test");
  // Returns the builder so that calls chain. The text goes to index 10, the English field, which
  // is also the one read when no language is set.
  GraphBuilder& Node(std::int32_t id, const std::string& text, const std::string& endAction = "") {
    DialogueNodeData n;
    n.m_iId = id;
    n.m_sContent[10] = text;
    n.m_sEndAction = endAction;
    graph->m_pNodeDataList.push_back(n);
    return *this;
  }
  // Neither end is checked, so tests can make links to nodes that do not exist and graphs without
  // an entry.
  GraphBuilder& Link(std::int32_t from, std::int32_t to, const std::string& choice = "") {
    DialogueLinkData l;
    l.m_iBaseNodeId = from;
    l.m_iTargetNodeId = to;
    l.m_sPortName[10] = choice;
    graph->m_pLinkDataList.push_back(l);
    return *this;
  }
};

TEST(DialogueSolver, TheEntryNodeAMissingNodeAndOnlyFiveChoices) {
  GraphBuilder b;
  b.Node(1, "first").Node(2, "second").Link(-1, 1);
  for (int i = 0; i < 7; ++i) b.Link(1, 2, "choice " + std::to_string(i));
  b.Link(5, 9);  // reaches a node that is not there
  const DialogueContainer& g = *b.graph;

  const hw::DialogueStep entry = hw::DialogueManager::DialogueSolver(g, -1);
  ASSERT_TRUE(entry.node);
  EXPECT_EQ(entry.node->m_iId, 1);
  for (std::size_t i = 0; i < 5; ++i) {
    ASSERT_TRUE(entry.links[i]) << i;
    EXPECT_EQ(entry.links[i]->m_sPortName[10], "choice " + std::to_string(i)) << "choices in list order";
  }

  const hw::DialogueStep second = hw::DialogueManager::DialogueSolver(g, 2);
  ASSERT_TRUE(second.node);
  EXPECT_EQ(second.node->m_iId, 2);
  EXPECT_FALSE(second.links[0]) << "no link leaves node 2";

  // Two lookups have to succeed: a link must reach the id, and a node must carry it. Here 5 -> 9
  // exists but node 9 does not; for 3 there is no link.
  EXPECT_FALSE(hw::DialogueManager::DialogueSolver(g, 9).node) << "the link's node is missing";
  EXPECT_FALSE(hw::DialogueManager::DialogueSolver(g, 3).node) << "no link reaches node 3";
  GraphBuilder noEntry;
  noEntry.Node(1, "x").Link(1, 1);
  EXPECT_FALSE(hw::DialogueManager::DialogueSolver(*noEntry.graph, -1).node);
}

TEST(DialogueText, EachLanguageReadsItsOwnFieldAndTheRestReadEnglish) {
  hw::DialogueTexts texts;
  for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = "field " + std::to_string(i);
  using L = hw::Language;
  const std::pair<L, int> table[] = {{L::Chinese, 0},  {L::French, 1},  {L::Japanese, 2},   {L::Italian, 3},
                                     {L::Korean, 4},   {L::Spanish, 5}, {L::Russian, 6},    {L::German, 7},
                                     {L::Portuguese, 8}, {L::Turkish, 9}, {L::English, 10}, {L::None, 10}};
  for (const auto& [language, field] : table)
    EXPECT_EQ(hw::DialogueText(texts, static_cast<int>(language)), texts[static_cast<std::size_t>(field)])
        << hw::LanguageName(language);
  EXPECT_EQ(hw::DialogueText(texts, 42), texts[10]) << "a value no language names";
}

class DialogueManagerTest : public quest_testing::QuestTest {
 protected:
  // The language is set through a static call and so outlives the fixture; None puts it back for
  // the tests that follow.
  ~DialogueManagerTest() override { hw::TextTable::SetCurrentLanguage(static_cast<int>(hw::Language::None)); }

  bool Shown(hw::EUIType type) const { return ui->UIBaseIsActive(type); }
};

TEST_F(DialogueManagerTest, TokensAndTheSpeakerSplitAsATable) {
  hw::StaticInfo& info = hw::StaticInfo::Instance();
  const auto* horse = info.m_pCharacterInitialData.Find(hw::ECharacterType::Horse);
  const auto* bow = info.m_pItemInitialData.Find(hw::EItemType::Bow);
  ASSERT_TRUE(horse && *horse && bow && *bow) << "the sandbox builds the tables";
  const std::string horseName = (*horse)->m_sName, bowName = (*bow)->m_sName;
  // If the table's name were Horse too, a replaced token could not be told from one whose marks
  // were merely removed.
  ASSERT_NE(horseName, "Horse");
  const std::string horseNumber = std::to_string(static_cast<int>(hw::ECharacterType::Horse));

  // A token is looked up by exact enum name or by number. An unknown one loses its marks and keeps
  // its inner text, so #horse# gives horse.
  struct Case {
    std::string text, tokens;
  } cases[] = {
      {"Ride the #Horse#!", "Ride the " + horseName + "!"},
      {"#Bow# and #Horse#", bowName + " and " + horseName},
      {"#Nothing# here", "Nothing here"},
      {"###Bow#", "##" + bowName},  // a token needs an inner text, so the third mark starts it
      {"#" + horseNumber + "#", horseName},
      {"#horse#", "horse"},  // names are exact
      {"no tokens", "no tokens"},
  };
  for (const Case& c : cases) EXPECT_EQ(hw::ReplaceDialogueTokens(c.text), c.tokens) << c.text;
  EXPECT_EQ(hw::ReplaceDialogueTokens("#Bow#Horse#"), bowName + "Horse#") << "of three marks only the first pair";

  struct Split {
    std::string text;
    bool split;
    std::string name, content;
  } splits[] = {
      {"Smith: #Bow#", true, "Smith", " " + bowName},  // the content is not trimmed
      {"老板：你好", true, "老板", "你好"},
      {"a:b：c", true, "a", "b：c"},
      {"a：b:c", true, "a：b", "c"},  // the plain colon wins wherever it is
      {"just words", false, "kept", "just words"},
  };
  for (const Split& s : splits) {
    // The name starts as kept because a text without a colon must leave it untouched, while the
    // content still receives the whole text.
    std::string name = "kept", content;
    EXPECT_EQ(hw::SplitSpeaker(hw::ReplaceDialogueTokens(s.text), name, content), s.split) << s.text;
    EXPECT_EQ(name, s.name) << s.text;
    EXPECT_EQ(content, s.content) << s.text;
  }
}

TEST_F(DialogueManagerTest, GraphsAreLoadedOnceAndAMissingNameShowsAndKeepsNothing) {
  testing_support::TempDir dir;
  eng::Resources resources(dir.path());
  hw::RegisterDialogueAssets(resources);
  dir.Write("assets/Harlowin/Dialogue/Hello.json", R"({"kind": "DialogueContainer",
    "m_pLinkDataList": [{"m_iBaseNodeId": -1, "m_iTargetNodeId": 1}],
    "m_pNodeDataList": [{"m_iId": 1, "m_sContentEn": "Hello"}]})");
  const auto first = dialogue->GetDialogueContainer("Hello");
  ASSERT_TRUE(first);
  // With the file gone, the second call cannot read it again, so the same pointer must come from
  // memory.
  std::filesystem::remove(dir.path() / "assets/Harlowin/Dialogue/Hello.json");
  EXPECT_EQ(dialogue->GetDialogueContainer("Hello"), first) << "the stored graph, not the file";

  testing_support::LogCapture log;
  dialogue->ShowTalk(nullptr, "Missing");
  EXPECT_FALSE(Shown(hw::EUIType::TalkPanel));
  // A name that finds no graph must not mark a talk as running, or the flag would stay false with
  // no panel to end it.
  EXPECT_TRUE(dialogue->m_bNarratIsFinish);
  EXPECT_EQ(dialogue->m_pDialogueContainerDict.count("Missing"), 0u);
  dialogue->ShowNarrat("Missing");
  EXPECT_FALSE(Shown(hw::EUIType::NarratPanel));
  EXPECT_TRUE(dialogue->m_bNarratIsFinish);

  dialogue->ShowTalk(nullptr, "Hello");
  EXPECT_TRUE(Shown(hw::EUIType::TalkPanel));
  EXPECT_FALSE(dialogue->m_bNarratIsFinish);
}

TEST_F(DialogueManagerTest, ANarrationNodeThatIsNotThereLeavesTheRunningStateAsItWas) {
  GraphBuilder b;
  b.Node(1, "only").Link(1, 1);  // no entry link
  dialogue->ShowNarratNode(b.graph, -1);
  EXPECT_TRUE(dialogue->m_bNarratIsFinish);
  EXPECT_FALSE(Shown(hw::EUIType::NarratPanel));
  // Seven is not in the graph either. The flag is now false, so the call may neither start a
  // narration nor end the talk that is running.
  dialogue->m_bNarratIsFinish = false;
  dialogue->ShowNarratNode(b.graph, 7);
  EXPECT_FALSE(dialogue->m_bNarratIsFinish) << "a running talk stays running";
}

TEST_F(DialogueManagerTest, TalkEntriesSkipRunningAndCompletedQuestsAndTestTheirConditions) {
  hw::Character* partner = sandbox->Spawn(hw::ECharacterType::Horse, hw::ETeam::None, {2.f, 0.f, 0.f});
  ASSERT_TRUE(partner);
  auto initial = std::make_shared<hw::CharacterInitial>(*partner->m_pInitialData);
  auto entry = [](const std::string& talk, std::shared_ptr<hw::QuestCondition<bool>> test = nullptr) {
    auto e = std::make_shared<hw::TalkEntry>();
    e->m_sTalk = talk;
    e->m_pCondition = std::move(test);
    return e;
  };
  const hw::EQuestType running = Type(1), completed = Type(2), fresh = Type(3);
  persist->m_pRunningQuestPersistList.push_back(running);
  persist->m_pCompleteQuestPersistList.push_back(completed);
  auto no = std::make_shared<hw::FuncQuestCondition<bool>>([] { return false; });
  const std::string freshName(hw::EnumName(fresh));
  // The first entry that passes wins, so the order matters: the running and completed quests and
  // the failing condition are passed over, and the fourth entry is chosen ahead of the last
  // greeting.
  initial->m_pTalkList = std::vector<std::shared_ptr<hw::TalkEntry>>{
      entry(std::string(hw::EnumName(running))), entry(std::string(hw::EnumName(completed))), entry("Greeting", no),
      entry(freshName), entry("Greeting")};
  hw::Quest& quest = Make(fresh, "fresh");
  quests->m_pAllQuestDict[fresh] = &quest;
  partner->m_pInitialData = initial;

  GraphBuilder g;
  g.Node(1, "About that quest").Link(-1, 1);
  dialogue->m_pDialogueContainerDict[freshName] = g.graph;
  dialogue->ShowTalk(partner);
  EXPECT_EQ(dialogue->TalkRole(), dynamic_cast<hw::Role*>(partner));
  EXPECT_TRUE(Shown(hw::EUIType::TalkPanel)) << "the new quest's own graph";
  EXPECT_EQ(Log(), std::vector<std::string>{"fresh"}) << "the quest was added before its graph opened";

  // Now the fresh quest runs as well: the first entry left is the unconditional greeting, which
  // has no graph, so nothing more opens.
  ui->HideSurface(hw::EUIType::TalkPanel);
  // Marking the quest as running makes its entry skipped from now on. The flag is reset as well,
  // because the first talk left it false and a talk started by mistake would not show.
  persist->m_pRunningQuestPersistList.push_back(fresh);
  dialogue->m_bNarratIsFinish = true;
  dialogue->ShowTalk(partner);
  EXPECT_FALSE(Shown(hw::EUIType::TalkPanel));
  EXPECT_TRUE(dialogue->m_bNarratIsFinish);
}

TEST_F(DialogueManagerTest, ANarrationChainRunsEachEndActionBeforeTheNextNodeAndFinishesOnce) {
  // Quests are registered under types 1 to 3 so that the Q_ end actions can add them; their log
  // shows when an action ran.
  for (int i = 1; i <= 3; ++i) quests->m_pAllQuestDict[Type(i)] = &Make(Type(i), "q" + std::to_string(i));
  auto q = [](int i) { return "Q_" + std::string(hw::EnumName(Type(i))); };
  GraphBuilder b;
  b.Node(1, "one", q(1)).Node(2, "two", q(2)).Node(3, "three", q(3)).Link(-1, 1).Link(1, 2).Link(2, 3);
  // Each added quest leaves its pop message as the finish action (the last one wins).

  // What the narration panel does for each node it shows: hand over its first link after 2 s.
  auto panelShows = [&](std::int32_t id) {
    const hw::DialogueStep step = hw::DialogueManager::DialogueSolver(*b.graph, id);
    ASSERT_TRUE(step.node);
    // A node without an outgoing link passes a null graph, which makes this call the end of the
    // chain: after the delay the end action runs and then the finish.
    dialogue->ShowNextNarratPanel(step.links[0] ? b.graph : nullptr, step.links[0], 2.f, step.node->m_sEndAction);
  };
  dialogue->ShowNarratNode(b.graph, -1);
  EXPECT_TRUE(Shown(hw::EUIType::NarratPanel));
  panelShows(1);
  sandbox->StepSeconds(1.f);
  EXPECT_TRUE(Log().empty()) << "not before the delay";
  sandbox->StepSeconds(1.1f);
  EXPECT_EQ(Log(), std::vector<std::string>{"q1"});
  EXPECT_TRUE(Shown(hw::EUIType::NarratPanel)) << "the second node";
  panelShows(2);
  sandbox->StepSeconds(2.1f);
  EXPECT_EQ(Log(), (std::vector<std::string>{"q1", "q2"}));
  panelShows(3);
  EXPECT_TRUE(dialogue->m_pDialogueFinishAction.HasAction()) << "not run while the chain goes on";
  int finished = 0;
  // The test's own action replaces the message of the second quest. The third end action then runs
  // before the finish and sets its message over it, so finished stays 0. With the finish first, it
  // would be 1.
  dialogue->m_pDialogueFinishAction.SetAction([&] { ++finished; });
  EXPECT_FALSE(dialogue->m_bNarratIsFinish);
  sandbox->StepSeconds(2.1f);
  EXPECT_EQ(Log(), (std::vector<std::string>{"q1", "q2", "q3"}));
  EXPECT_EQ(finished, 0) << "the third quest's message replaced it";
  EXPECT_FALSE(dialogue->m_pDialogueFinishAction.HasAction()) << "run after the third node, then cleared";
  EXPECT_TRUE(dialogue->m_bNarratIsFinish);
  EXPECT_FALSE(Shown(hw::EUIType::NarratPanel));
}

TEST_F(DialogueManagerTest, AChainWhoseLinkFindsNoNodeEndsThroughTheFinish) {
  GraphBuilder b;
  // Node 1 links to a missing node 8. The link is there, so the chain tries to go on; finding
  // nothing it must still finish, or the flag would stay false.
  b.Node(1, "one").Link(-1, 1).Link(1, 8);
  int finished = 0;
  dialogue->m_pDialogueFinishAction.SetAction([&] { ++finished; });
  dialogue->ShowNarratNode(b.graph, -1);
  const hw::DialogueStep step = hw::DialogueManager::DialogueSolver(*b.graph, 1);
  dialogue->ShowNextNarratPanel(b.graph, step.links[0], 0.f, "");
  sandbox->Step();
  EXPECT_TRUE(dialogue->m_bNarratIsFinish);
  EXPECT_EQ(finished, 1);
}

TEST_F(DialogueManagerTest, TheAIsSeamsReachTheManagerWhileItLives) {
  // The hooks let code reach the manager through functions instead of a pointer. They are bound
  // while it lives; narrationFinished follows m_bNarratIsFinish, true at first and false once
  // showTalkCore has opened a talk.
  hw::DialogueHooks& hooks = hw::DialogueLink();
  ASSERT_TRUE(hooks.narrationFinished && hooks.showTalkCore && hooks.callBackAction);
  EXPECT_TRUE(hooks.narrationFinished());
  GraphBuilder b;
  b.Node(1, "hi").Link(-1, 1);
  hooks.showTalkCore(b.graph, -1);
  EXPECT_TRUE(Shown(hw::EUIType::TalkPanel));
  EXPECT_FALSE(hooks.narrationFinished());
  EXPECT_EQ(hw::DialogueQuery::Instance(), dialogue);
  engine().DestroyImmediate(dialogue);
  // The fixture's pointer would dangle after the destruction, so it is cleared.
  dialogue = nullptr;
  EXPECT_FALSE(hw::DialogueLink().showTalkCore) << "unbound again";
  EXPECT_EQ(hw::DialogueQuery::Instance(), nullptr);
}

}  // namespace
