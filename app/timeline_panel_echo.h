#pragma once
// Echoes the conversation and introduction panels while a cut-scene plays: for its life it puts
// itself in front of the timeline clips' panel hooks (the panels still show), hands each show and
// hide to `note` as an event with its texts (the speaker split off as the panel does), and answers
// the conversation as a tap would, telling right from wrong. The hooks it found come back after.

#include <functional>
#include <string>

#include "match/timeline_clips.h"

#include <nlohmann/json.hpp>

namespace app {

class TimelinePanelEcho {
 public:
  using Note = std::function<void(const std::string& event, const nlohmann::ordered_json& fields)>;
  explicit TimelinePanelEcho(Note note);
  ~TimelinePanelEcho();
  TimelinePanelEcho(const TimelinePanelEcho&) = delete;
  TimelinePanelEcho& operator=(const TimelinePanelEcho&) = delete;

  bool conversationUp() const { return conversationUp_; }
  bool introductionUp() const { return introductionUp_; }
  // A tap on the answer (1 A, 2 B, 3 C); false when no conversation is up or the answer is empty.
  bool Choose(int answer);

 private:
  Note note_;
  hw::ConversationBehaviour::ShowPanel showConversation_;
  std::function<void()> hideConversation_;
  std::function<void(const std::string&)> showIntroduction_;
  std::function<void()> hideIntroduction_;
  bool conversationUp_ = false, introductionUp_ = false;
  std::string answers_[3];
  int correct_ = 0;
};

}  // namespace app
