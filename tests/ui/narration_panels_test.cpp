/*
 * Tests three narration panels: subtitles that pause the game, a conversation with three answers,
 * and an introduction text. Subtitles are opened through the UI manager and timed by counted
 * frames, because they set the time scale to 0 and game time stands still. The conversation and
 * introduction panels are opened by their own static Show, which needs a UIRoot canvas and reuses
 * one panel. Conversation feedback runs on game time, so those steps are given in seconds.
 */
#include "ui/narration_panels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_build.h"
#include "foundation/text/text_table.h"
#include "match/quest_fixture.h"

namespace {

using hw::ConversationNarratePanel;
using hw::EConversationAnswer;
using hw::IntroduceNarratePanel;
using hw::SubtitleNarratePanel;

// Fixture that adds the UIRoot canvas under which the self-made panels place themselves. The time
// scale is set back to 1 at the end in case a test stops while a subtitle holds the game paused.
class NarrationPanelsTest : public quest_testing::QuestTest {
 protected:
  NarrationPanelsTest() { eng::ui::CreateCanvas(engine(), "UIRoot"); }
  ~NarrationPanelsTest() override { engine().time().timeScale = 1.f; }

  SubtitleNarratePanel* Subtitle() {
    return ui->GetActiveUIBase<SubtitleNarratePanel>(hw::EUIType::SubtitleNarratePanel);
  }
  // A closed panel gives a marker text, so it can't be mistaken for a panel showing an empty line.
  std::string Line() { return Subtitle() ? Subtitle()->m_pContentText->text() : "<closed>"; }
  // Frames of real time: the game clock stands still while a subtitle shows.
  void StepReal(float seconds) {
    // Thirty frames make a second, so 2.9 s is 87 frames. Rounding matters: a product that falls
    // just below 87 would lose a frame if it were cut off.
    for (int frames = static_cast<int>(std::lround(seconds * 30.f)); frames > 0; --frames) sandbox->Step();
  }
  bool Listed(hw::EQuestType type) {
    for (const hw::Quest* q : quests->m_pPlayerQuestList)
      if (q->m_eQuestType == type) return true;
    return false;
  }
};

TEST_F(NarrationPanelsTest, SubtitleLinesStayTheirRealTimeWhilePausedThenTheEndActionRunsOnce) {
  // The quest has to exist before the subtitle ends, since the end action names it. It is not
  // listed for the player until that action runs.
  Make(hw::EQuestType::GuideB, "all flags");
  const std::string twenty(20, 'x');
  ui->ShowSurface(hw::EUIType::SubtitleNarratePanel, {std::string("first|" + twenty + "|"), std::string("Q_GuideB")});
  ASSERT_TRUE(Subtitle());
  EXPECT_EQ(engine().time().timeScale, 0.f);
  EXPECT_EQ(Line(), "first");
  EXPECT_EQ(Subtitle()->m_pLineList.size(), 2u) << "two bars, three lines, the empty last one kept";
  // A line stays 0.2 s per character but at least 3 s: "first" would give 1 s and gets 3, twenty
  // characters give 4.
  StepReal(2.9f);
  EXPECT_EQ(Line(), "first") << "a short line stays 3 s";
  StepReal(0.2f);
  EXPECT_EQ(Line(), twenty);
  StepReal(3.8f);
  EXPECT_EQ(Line(), twenty) << "20 characters stay 4 s";
  // The second line came up at 3.1 s, about 0.1 s late, so it has now been due for 4.2 s. The
  // empty third line follows and takes the 3 s minimum too before the panel closes.
  StepReal(0.3f);
  EXPECT_EQ(Line(), "");
  EXPECT_FALSE(Listed(hw::EQuestType::GuideB));
  StepReal(3.1f);
  EXPECT_FALSE(Subtitle());
  EXPECT_EQ(engine().time().timeScale, 1.f);
  EXPECT_TRUE(Listed(hw::EQuestType::GuideB)) << "the end action ran";

  // Shown again without an end action: the earlier one does not run a second time.
  quests->m_pPlayerQuestList.clear();
  // Both the player's list and the saved running quests are emptied, so the quest can only be
  // listed again if the end action ran again.
  persist->m_pRunningQuestPersistList.clear();
  // Only the text is passed. The panel is reused, so it must drop the end action of the earlier
  // showing.
  ui->ShowSurface(hw::EUIType::SubtitleNarratePanel, {std::string()});
  EXPECT_EQ(Line(), "") << "an empty text shows an empty line";
  EXPECT_TRUE(Subtitle()->m_sEndAction.empty());
  StepReal(3.1f);
  EXPECT_FALSE(Subtitle());
  EXPECT_EQ(engine().time().timeScale, 1.f);
  EXPECT_FALSE(Listed(hw::EQuestType::GuideB));
}

TEST_F(NarrationPanelsTest, AnswersGiveFeedbackThenTheRestColourAfterASecondOfGameTime) {
  // The text is split at the colon into speaker and line, and the space after the colon stays with
  // the line. The last argument names the right answer.
  ConversationNarratePanel* panel = ConversationNarratePanel::Show("Guard: Who goes there?", "A friend", "", "Nobody",
                                                                   EConversationAnswer::A);
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->m_pNameText->text(), "Guard");
  EXPECT_EQ(panel->m_pContentText->text(), " Who goes there?");
  EXPECT_TRUE(panel->m_pTextGo[0]->activeSelf());
  EXPECT_FALSE(panel->m_pTextGo[1]->activeSelf()) << "an empty answer is hidden";
  // Each answer is written to two text objects, and both must carry the same words.
  EXPECT_EQ(panel->m_pTextFront[2]->text(), "Nobody");
  EXPECT_EQ(panel->m_pText[2]->text(), "Nobody");

  auto& audio = eng::AudioSystem::Of(engine());
  // Clears earlier sounds, so the last play in the list comes from the answers below.
  audio.ClearPlays();
  panel->OnSeletedC();
  EXPECT_EQ(panel->m_eSelected, EConversationAnswer::C);
  EXPECT_EQ(panel->m_pButtonImage[2]->color(), ConversationNarratePanel::kWrongColor);
  ASSERT_FALSE(Pops().empty());
  EXPECT_EQ(Pops().back(), hw::TextTable::Text_YouLost10Glory());
  // The sound is looked for after a frame, while the button's colour is checked straight after the
  // tap.
  sandbox->Step();
  ASSERT_FALSE(audio.plays().empty());
  EXPECT_EQ(audio.plays().back().clip, panel->m_pWrongAudioClip);

  sandbox->StepSeconds(0.5f);
  // A second answer during the feedback starts the second anew and leaves the first button's
  // colour as it is.
  panel->OnSeletedA();
  EXPECT_EQ(panel->m_pButtonImage[0]->color(), ConversationNarratePanel::kRightColor);
  EXPECT_EQ(panel->m_pButtonImage[2]->color(), ConversationNarratePanel::kWrongColor);
  sandbox->Step();
  EXPECT_EQ(audio.plays().back().clip, panel->m_pRightAudioClip);
  // About 1.4 s after the first answer but 0.9 s after the second, so the colour only holds if the
  // time was restarted. The next 0.2 s passes the full second and all buttons go back together.
  sandbox->StepSeconds(0.9f);
  EXPECT_EQ(panel->m_pButtonImage[0]->color(), ConversationNarratePanel::kRightColor) << "the feedback lasts 1 s";
  sandbox->StepSeconds(0.2f);
  for (const auto& image : panel->m_pButtonImage) EXPECT_EQ(image->color(), ConversationNarratePanel::kRestColor);
  EXPECT_EQ(panel->m_fFeedbackTime, ConversationNarratePanel::kFeedbackDone);
}

TEST_F(NarrationPanelsTest, SelfMadePanelsAreMadeOnceUnderTheUIRootKeepingTheirPlacement) {
  IntroduceNarratePanel* first = IntroduceNarratePanel::Show("The valley, #nothing#");
  ASSERT_TRUE(first);
  // The # marks are dropped and the words between them are kept.
  EXPECT_EQ(first->m_pContentText->text(), "The valley, nothing");
  EXPECT_EQ(first->transform().parent(), IntroduceNarratePanel::GetUIRoot());
  ASSERT_TRUE(IntroduceNarratePanel::GetUIRoot());
  EXPECT_EQ(eng::ui::RectTransform::Of(first->gameObject()).localScale().x, 1.f);
  IntroduceNarratePanel::HiddenOrDestroy();
  EXPECT_FALSE(first->gameObject().activeSelf());
  // The same pointer comes back, so text set by one Show must be replaced by the next.
  EXPECT_EQ(IntroduceNarratePanel::Show("again"), first) << "hiding keeps the one panel";
  EXPECT_TRUE(first->gameObject().activeSelf());

  // Without a colon the whole text is the line and the speaker's name is empty.
  ConversationNarratePanel* talk = ConversationNarratePanel::Show("no speaker", "", "", "", EConversationAnswer::None);
  EXPECT_EQ(talk->m_pContentText->text(), "no speaker");
  EXPECT_EQ(talk->m_pNameText->text(), "");
  ConversationNarratePanel::HiddenOrDestroy();
  EXPECT_EQ(ConversationNarratePanel::Show("x", "", "", "", EConversationAnswer::None), talk);
}

}  // namespace
