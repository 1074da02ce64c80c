/*
 * Checks how long narration nodes stay on screen, how a tap or a hidden container moves them on,
 * and which font size each language gets. The timing tests build a small dialogue graph by hand,
 * start it through the dialogue manager and step the sandbox to just before and just after each
 * expected change. When the last node's time is up the panel closes and the manager marks the
 * narration as finished. The font test needs no graph: it makes a bare panel under each language.
 */
#include "ui/narrat_panel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "foundation/text/language.h"
#include "foundation/text/text_table.h"
#include "match/dialogue_graph.h"
#include "match/dialogue_manager.h"
#include "match/quest_fixture.h"

namespace {

// Fixture with an empty graph per test. The current language is global state, so the destructor
// sets it back to None after the font test has changed it.
class NarratPanelTest : public quest_testing::QuestTest {
 protected:
  ~NarratPanelTest() override { hw::TextTable::SetCurrentLanguage(static_cast<int>(hw::Language::None)); }
  void Node(std::int32_t id, const std::string& text) {
    hw::DialogueNodeData n;
    n.m_iId = id;
    n.m_sContent[10] = text;
    graph->m_pNodeDataList.push_back(n);
  }
  // Joins two nodes. A base id of -1 names no node: it is the entry, and showing from -1 brings up
  // the node it links to.
  void Link(std::int32_t from, std::int32_t to) {
    hw::DialogueLinkData l;
    l.m_iBaseNodeId = from;
    l.m_iTargetNodeId = to;
    graph->m_pLinkDataList.push_back(l);
  }
  // Gives null once the panel is hidden, so it doubles as the check for closed; a hidden panel is
  // fetched with GetUIBase instead.
  hw::NarratPanel* Panel() { return ui->GetActiveUIBase<hw::NarratPanel>(hw::EUIType::NarratPanel); }
  std::shared_ptr<hw::DialogueContainer> graph = std::make_shared<hw::DialogueContainer>("Harlowin/Dialogue/Test");
};

TEST_F(NarratPanelTest, EachNodeStaysForItsTextLengthAtLeastThreeSecondsThenTheNextFollows) {
  // At a tenth of a second per character, 45 characters stay 4.5 s, while the 12 of the next node
  // would give 1.2 s and are raised to the minimum of 3 s.
  Node(1, std::string(45, 'x'));
  Node(2, "twelve chars");
  Link(-1, 1);
  Link(1, 2);
  dialogue->ShowNarratNode(graph, -1);
  ASSERT_TRUE(Panel());
  EXPECT_EQ(Panel()->m_pContentText->text(), std::string(45, 'x'));
  sandbox->StepSeconds(4.4f);
  EXPECT_EQ(Panel()->m_pContentText->text(), std::string(45, 'x')) << "4.5 s for 45 characters";
  // This reaches 4.6 s, so the second node has been up for about 0.1 s. The next steps bring it to
  // 2.9 s, still shown, and then to 3.2 s, closed.
  sandbox->StepSeconds(0.2f);
  ASSERT_TRUE(Panel());
  EXPECT_EQ(Panel()->m_pContentText->text(), "twelve chars");
  sandbox->StepSeconds(2.8f);
  EXPECT_TRUE(Panel()) << "12 characters still stay 3 s";
  sandbox->StepSeconds(0.3f);
  EXPECT_FALSE(Panel());
  EXPECT_TRUE(dialogue->m_bNarratIsFinish);
}

TEST_F(NarratPanelTest, ATapMovesOnAfterATenthAndAHiddenContainerAtTheNextFrame) {
  Node(1, "first");
  Node(2, "second");
  Node(3, "third");
  Link(-1, 1);
  Link(1, 2);
  Link(2, 3);
  dialogue->ShowNarratNode(graph, -1);
  ASSERT_TRUE(Panel());
  Panel()->OnNarratClose();
  // Longer than the tenth of a second after a tap but far below the 3 s the node would stay by
  // itself, so only the tap can have moved it on.
  sandbox->StepSeconds(0.15f);
  ASSERT_TRUE(Panel());
  EXPECT_EQ(Panel()->m_pContentText->text(), "second");
  // A talk hides the container: the next node moves on at once.
  Panel()->m_pContainer->SetActive(false);
  ui->HideSurface(hw::EUIType::NarratPanel);
  dialogue->ShowNarratNode(graph, 2);
  // With the container hidden the time is 0 and the 3 s minimum does not apply, so nobody waits
  // for a text that can't be seen.
  EXPECT_FLOAT_EQ(ui->GetUIBase<hw::NarratPanel>(hw::EUIType::NarratPanel)->DisplaySeconds("second"), 0.f);
  sandbox->Step();
  ASSERT_TRUE(Panel());
  EXPECT_EQ(Panel()->m_pContentText->text(), "third");
  sandbox->Step();
  EXPECT_FALSE(Panel()) << "the last node went at the next frame too";
  EXPECT_TRUE(dialogue->m_bNarratIsFinish);
  hw::NarratPanel* panel = ui->GetUIBase<hw::NarratPanel>(hw::EUIType::NarratPanel);
  panel->m_pContainer->SetActive(true);
  // Showing the container again brings the minimum back: five characters would give 0.5 s, and 3 s
  // is returned.
  EXPECT_FLOAT_EQ(panel->DisplaySeconds("third"), 3.f);
}

TEST_F(NarratPanelTest, FontSizeByLanguage) {
  // Sets the language before adding the component, because the size is read straight after and
  // must already be chosen by then.
  auto sizeIn = [&](hw::Language language) {
    hw::TextTable::SetCurrentLanguage(static_cast<int>(language));
    eng::GameObject* object = engine().CreateObject("Narration");
    const int size = object->AddComponent<hw::NarratPanel>()->m_pContentText->fontSize();
    engine().DestroyImmediate(object);
    return size;
  };
  const int templateSize = sizeIn(hw::Language::Chinese);
  // The template's size must differ from 16 and 17, or the rows that expect it could not be told
  // from those with a size of their own.
  EXPECT_NE(templateSize, 16);
  EXPECT_NE(templateSize, 17);
  const std::pair<hw::Language, int> table[] = {
      {hw::Language::Russian, 17},    {hw::Language::German, 17},         {hw::Language::English, 16},
      {hw::Language::French, 16},     {hw::Language::Italian, 16},        {hw::Language::Spanish, 16},
      {hw::Language::Portuguese, 16}, {hw::Language::Turkish, 16},        {hw::Language::Japanese, templateSize},
      {hw::Language::Korean, templateSize}, {hw::Language::None, templateSize}};
  for (const auto& [language, size] : table) EXPECT_EQ(sizeIn(language), size) << hw::LanguageName(language);
}

}  // namespace
