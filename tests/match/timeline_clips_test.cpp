/*
 * Plays a short cutscene and checks what its dialogue and narration clips send to the panels, in
 * which language, and when an end action adds its quest. The fixture registers the clip types,
 * puts recorders in place of the static panel hooks and reads the cutscene from JSON. The tests
 * then play, pause or stop the director and compare the recorded calls and the quest log.
 * Registration has to come before the read, which looks the clip types up by name. Two further
 * tests need no director: one picks texts by language number, the other feeds in faulty files.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/timeline/playable_director.h"
#include "engine/timeline/timeline_asset.h"
#include "foundation/text/language.h"
#include "language_scope.h"
#include "match/dialogue_text.h"
#include "match/timeline_clips.h"
#include "quest_fixture.h"

namespace {

using hw::EConversationAnswer;
using hw::Language;
using nlohmann::json;

// Eleven texts "<stem>-<suffix>", the unsuffixed one "<stem>-zh".
json Texts(const std::string& field, const std::string& stem) {
  json out = json::object();
  for (std::string_view suffix : hw::kDialogueLanguageSuffixes)
    out[field + std::string(suffix)] = stem + "-" + (suffix.empty() ? std::string("zh") : std::string(suffix));
  return out;
}

// A conversation over 0..1 s (answer C left empty) and an introduction over 1..2 s whose end
// action adds the quest GuideA.
json Cutscene() {
  // The correct answer "B" reaches the panel as number 2, which is the 2 at the end of the
  // recorded lines.
  json conversation = {{"type", "ConversationAsset"}, {"start", 0}, {"duration", 1}, {"m_eCorrect", "B"}};
  conversation.update(Texts("m_sContent", "line"));
  conversation.update(Texts("m_sTextA", "a"));
  conversation.update(Texts("m_sTextB", "b"));
  json introduction = {{"type", "IntroduceAsset"}, {"start", 1}, {"duration", 1}, {"m_sEndAction", "Q_GuideA"}};
  introduction.update(Texts("m_sContent", "intro"));
  return {{"kind", "TimelineAsset"},
          {"tracks", {{{"name", "Story"}, {"type", "PlayableTrack"}, {"clips", {conversation, introduction}}}}}};
}

class TimelineClipsTest : public quest_testing::QuestTest {
 protected:
  TimelineClipsTest() {
    hw::RegisterTimelineClips();
    // The recorders capture this fixture, so they may not outlive it.
    hw::ConversationBehaviour::s_showPanel = [this](const std::string& content, const std::string& a,
                                                    const std::string& b, const std::string& c, EConversationAnswer correct) {
      shown.push_back("conversation " + content + " [" + a + "|" + b + "|" + c + "] " +
                      std::to_string(static_cast<int>(correct)));
    };
    hw::ConversationBehaviour::s_hidePanel = [this] { shown.push_back("conversation hidden"); };
    hw::IntroduceNarrateBehaviour::s_showPanel = [this](const std::string& content) { shown.push_back("intro " + content); };
    hw::IntroduceNarrateBehaviour::s_hidePanel = [this] { shown.push_back("intro hidden"); };
    hw::Quest& quest = Make(hw::EQuestType::GuideA, "guide");
    // A type keeps the first quest built for it, so the table entry is set directly to make sure
    // that the end action finds this one.
    quests->m_pAllQuestDict[hw::EQuestType::GuideA] = &quest;
    director = engine().CreateObject("Cutscene")->AddComponent<eng::PlayableDirector>();
    std::string where, problem;
    director->playableAsset = eng::TimelineAsset::Read("Test/Cutscene", Cutscene(), where, problem);
    // ASSERT returns from the function it is in, which a constructor does not allow, so a failed
    // read is reported with EXPECT.
    EXPECT_TRUE(director->playableAsset) << where << ": " << problem;
  }
  ~TimelineClipsTest() override {
    // The hooks are static and would otherwise keep pointing into a destroyed fixture when another
    // test plays a clip.
    hw::ConversationBehaviour::s_showPanel = nullptr;
    hw::ConversationBehaviour::s_hidePanel = nullptr;
    hw::IntroduceNarrateBehaviour::s_showPanel = nullptr;
    hw::IntroduceNarrateBehaviour::s_hidePanel = nullptr;
  }
  // Hands over the recorded calls and empties the record, so each check sees only what happened
  // since the last one.
  std::vector<std::string> Shown() {
    std::vector<std::string> out;
    out.swap(shown);
    return out;
  }
  // Also ends when the director stops by itself, so a time past the cutscene's end does not loop
  // forever.
  void StepTo(double seconds) {
    while (director->state() == eng::PlayState::Playing && director->time() < seconds) sandbox->Step();
  }

  eng::PlayableDirector* director = nullptr;
  std::vector<std::string> shown;
};

TEST(ClipText, NoneTakesTheUnsuffixedFieldWhereTheGraphsTakeEnglish) {
  hw::DialogueTexts texts;
  // Each text names its own position, so a result shows directly which one was picked.
  for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = "t" + std::to_string(i);
  const struct {
    int language;
    const char* text;
  } cases[] = {{0, "t0"}, {1, "t0"}, {2, "t10"}, {3, "t1"}, {9, "t7"}, {11, "t9"}, {12, "t10"}, {-1, "t10"}};
  // Languages 3, 9 and 11 take the position two lower: 1, 7 and 9. Numbers 0 and 1 take the
  // unsuffixed text, and 2 as well as the out-of-range -1 and 12 take the last, t10.
  for (const auto& c : cases) EXPECT_EQ(hw::ClipText(texts, c.language), c.text) << c.language;
  EXPECT_EQ(hw::DialogueText(texts, 0), "t10");
}

TEST_F(TimelineClipsTest, TheConversationShowsTheCurrentLanguagesLineAndAnswers) {
  testing_support::LanguageScope french(Language::French);
  director->Play();
  // The panel opens within Play itself, before any step. The part after the last bar is empty
  // because answer C has no text.
  EXPECT_EQ(Shown(), std::vector<std::string>{"conversation line-Fr [a-Fr|b-Fr|] 2"});
  testing_support::LanguageScope::Speak(Language::None);
  director->Stop();
  // Drops the hide call that stopping caused, so the next check sees only the new showing.
  Shown();
  director->Play();  // a new graph takes the language of its time
  EXPECT_EQ(Shown(), std::vector<std::string>{"conversation line-zh [a-zh|b-zh|] 2"});
}

TEST_F(TimelineClipsTest, TheEndActionRunsOnceThroughPauseAndResume) {
  testing_support::LanguageScope english(Language::English);
  director->Play();
  // The time 1.5 lies in the second clip, so the first has been hidden and the second shown by
  // then.
  StepTo(1.5);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"conversation line-En [a-En|b-En|] 2", "conversation hidden",
                                               "intro intro-En"}));
  EXPECT_TRUE(Log().empty()) << "the conversation has no end action";
  director->Pause();
  EXPECT_EQ(Shown(), std::vector<std::string>{"intro hidden"});
  EXPECT_EQ(Log(), std::vector<std::string>{"guide"}) << "pausing runs the end action";
  // A fresh quest in its place, so that a second run would list it.
  quests->m_pPlayerQuestList.clear();
  // The first quest has already been used, so a new one takes its place; a second run of the end
  // action would then show up in the log.
  quests->m_pAllQuestDict[hw::EQuestType::GuideA] = &Make(hw::EQuestType::GuideA, "again");
  director->Play();
  EXPECT_EQ(Shown(), std::vector<std::string>{"intro intro-En"});
  // The cutscene ends at 2 s, so this runs past its end and the director stops.
  StepTo(3.0);
  EXPECT_EQ(director->state(), eng::PlayState::Stopped);
  EXPECT_EQ(Shown(), std::vector<std::string>{"intro hidden"});
  EXPECT_TRUE(Log().empty()) << "the end after a pause runs nothing again";
}

TEST_F(TimelineClipsTest, StoppingInsideAClipHidesItAndRunsItsEndAction) {
  director->Play();
  StepTo(1.2);
  // Discards the calls made on the way to 1.2 s, so that only those caused by the stop remain.
  Shown();
  director->Stop();
  EXPECT_EQ(Shown(), std::vector<std::string>{"intro hidden"});
  EXPECT_EQ(Log(), std::vector<std::string>{"guide"});
}

TEST(TimelineClipFiles, AMisspeltLanguageFieldOrAnUnknownAnswerRefusesTheFile) {
  // This test has no fixture, so it registers the clip types itself before reading.
  hw::RegisterTimelineClips();
  const struct {
    const char* member;
    json value;
    const char* problem;
  } cases[] = {{"m_sContentFR", "x", "/tracks/0/clips/0/m_sContentFR: unknown field"},
               {"m_eCorrect", "D", "/tracks/0/clips/0/m_eCorrect: expected one of None, A, B, C"},
               {"m_sTextB", 4, "/tracks/0/clips/0/m_sTextB: expected a string"}};
  for (const auto& c : cases) {
    // A new copy for each case, so that every file has exactly one fault.
    json file = Cutscene();
    file["tracks"][0]["clips"][0][c.member] = c.value;
    std::string where, problem;
    EXPECT_FALSE(eng::TimelineAsset::Read("Test/Cutscene", file, where, problem)) << c.member;
    // The reader gives the file's name and path apart from the problem; joined, they must name the
    // exact field inside the first clip.
    EXPECT_EQ(where + ": " + problem, c.problem);
  }
}

}  // namespace
