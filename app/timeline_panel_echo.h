#pragma once
// A printing stand-in for the conversation and introduction panels while a cut-scene plays: it
// binds the timeline clips' panel hooks for its life and hands each show and hide to `note` as
// an event with its texts (the speaker split off as the panel would), and answers the
// conversation as a tap would, telling right from wrong.

#include <functional>
#include <string>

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
  bool conversationUp_ = false, introductionUp_ = false;
  std::string answers_[3];
  int correct_ = 0;
};

}  // namespace app
