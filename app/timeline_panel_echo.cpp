/*
 * Puts a recorder in front of the four static panel hooks of the timeline clips. The constructor
 * copies each hook and installs a lambda that first calls the copy, if it holds one, then updates
 * the panel state and reports through note_. The show hook leaves the answers and the right one
 * behind for Choose. The destructor puts the copies back, so when two echoes overlap the later one
 * has to end first.
 */
#include "app/timeline_panel_echo.h"

#include <utility>

#include "match/dialogue_text.h"
#include "match/timeline_clips.h"

namespace app {

namespace {

// 0 and any number outside 0 to 3 give None, so an enum value cast to int cannot read past the
// table.
const char* AnswerName(int answer) {
  static const char* const names[] = {"None", "A", "B", "C"};
  return answer >= 0 && answer <= 3 ? names[answer] : "None";
}

}  // namespace

TimelinePanelEcho::TimelinePanelEcho(Note note)
    : note_(std::move(note)),
      showConversation_(hw::ConversationBehaviour::s_showPanel),
      hideConversation_(hw::ConversationBehaviour::s_hidePanel),
      showIntroduction_(hw::IntroduceNarrateBehaviour::s_showPanel),
      hideIntroduction_(hw::IntroduceNarrateBehaviour::s_hidePanel) {
  hw::ConversationBehaviour::s_showPanel = [this](const std::string& content, const std::string& a,
                                                  const std::string& b, const std::string& c,
                                                  hw::EConversationAnswer correct) {
    if (showConversation_) showConversation_(content, a, b, c, correct);
    conversationUp_ = true;
    answers_[0] = a;
    answers_[1] = b;
    answers_[2] = c;
    correct_ = static_cast<int>(correct);
    const std::string text = content.find('#') != std::string::npos ? hw::ReplaceDialogueTokens(content) : content;
    std::string name, line = text;
    nlohmann::ordered_json fields;
    if (hw::SplitSpeaker(text, name, line)) {
      fields["name"] = name;
      // On a line of nothing but spaces the search gives npos, and erasing that many characters
      // leaves it empty.
      line.erase(0, line.find_first_not_of(' '));  // the space after the colon
    }
    fields["text"] = line;
    for (int i = 0; i < 3; ++i)
      if (!answers_[i].empty()) fields[AnswerName(i + 1)] = answers_[i];  // an empty answer is not shown
    note_("conversation shown", fields);
  };
  hw::ConversationBehaviour::s_hidePanel = [this] {
    if (hideConversation_) hideConversation_();
    // The answers stay stored; this flag alone keeps Choose from taking one once the panel is
    // down.
    conversationUp_ = false;
    note_("conversation hidden", nlohmann::ordered_json::object());
  };
  hw::IntroduceNarrateBehaviour::s_showPanel = [this](const std::string& content) {
    if (showIntroduction_) showIntroduction_(content);
    introductionUp_ = true;
    const std::string text = content.find('#') != std::string::npos ? hw::ReplaceDialogueTokens(content) : content;
    note_("introduction shown", {{"text", text}});
  };
  hw::IntroduceNarrateBehaviour::s_hidePanel = [this] {
    if (hideIntroduction_) hideIntroduction_();
    introductionUp_ = false;
    note_("introduction hidden", nlohmann::ordered_json::object());
  };
}

TimelinePanelEcho::~TimelinePanelEcho() {
  hw::ConversationBehaviour::s_showPanel = std::move(showConversation_);
  hw::ConversationBehaviour::s_hidePanel = std::move(hideConversation_);
  hw::IntroduceNarrateBehaviour::s_showPanel = std::move(showIntroduction_);
  hw::IntroduceNarrateBehaviour::s_hidePanel = std::move(hideIntroduction_);
}

bool TimelinePanelEcho::Choose(int answer) {
  if (!conversationUp_ || answer < 1 || answer > 3 || answers_[answer - 1].empty()) return false;
  // Answers count from 1 and the array from 0: answer 2 reads answers_[1] and is right when
  // correct_ is 2.
  note_("answer chosen", {{"answer", AnswerName(answer)}, {"text", answers_[answer - 1]}, {"right", answer == correct_}});
  return true;
}

}  // namespace app
