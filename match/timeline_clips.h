#pragma once
// The story's timeline clips: a conversation clip shows a spoken line with up to three answers
// on the conversation panel, an introduction clip a text on the introduction panel. Each clip
// holds its texts in eleven languages and an end action; when a director builds its graph the
// clip makes its behaviour with the texts of the current language. The behaviour shows its panel
// when the clip starts playing and hides it when the clip stops playing (its end passed, the
// timeline paused or stopped), and on the first of those stops runs the end action through the
// dialogue manager: a pause and a later end run it once, a resume shows the panel again. A new
// graph (the timeline played again after a stop) runs it anew.
//
// The panels live above the match: the panel layer binds the static hooks; unbound, nothing is
// shown.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/timeline/playable.h"
#include "engine/timeline/timeline_asset.h"
#include "match/conversation_answer.h"
#include "match/dialogue_graph.h"

namespace hw {

// The field the clips show in the current language: None and Chinese the unsuffixed one, French
// to Turkish their own, any other value (English among them) the English one. (The dialogue
// graphs take English for None.)
const std::string& ClipText(const DialogueTexts& texts, int language);
const std::string& ClipText(const DialogueTexts& texts);

class ConversationBehaviour final : public eng::PlayableBehaviour {
 public:
  using ShowPanel = std::function<void(const std::string& content, const std::string& answerA,
                                       const std::string& answerB, const std::string& answerC,
                                       EConversationAnswer correct)>;
  static ShowPanel s_showPanel;
  static std::function<void()> s_hidePanel;

  void Setup(std::string content, std::string answerA, std::string answerB, std::string answerC,
             EConversationAnswer correct, std::string endAction);
  void OnBehaviourPlay(eng::Playable&, const eng::FrameData&) override;
  void OnBehaviourPause(eng::Playable&, const eng::FrameData&) override;

  std::string m_sContent, m_sTextA, m_sTextB, m_sTextC;
  EConversationAnswer m_eCorrect = EConversationAnswer::None;
  std::string m_sEndAction;

 private:
  bool endActionRun_ = false;
};

class IntroduceNarrateBehaviour final : public eng::PlayableBehaviour {
 public:
  static std::function<void(const std::string& content)> s_showPanel;
  static std::function<void()> s_hidePanel;

  void Setup(std::string content, std::string endAction);
  void OnBehaviourPlay(eng::Playable&, const eng::FrameData&) override;
  void OnBehaviourPause(eng::Playable&, const eng::FrameData&) override;

  std::string m_sContent;
  std::string m_sEndAction;

 private:
  bool endActionRun_ = false;
};

class ConversationAsset final : public eng::ClipAsset {
 public:
  DialogueTexts m_sContent;  // m_sContent, m_sContentFr, ... m_sContentEn
  std::string m_sEndAction;
  EConversationAnswer m_eCorrect = EConversationAnswer::None;
  DialogueTexts m_sTextA, m_sTextB, m_sTextC;

  std::unique_ptr<eng::PlayableBehaviour> CreatePlayable(eng::PlayableGraph& graph, eng::GameObject* owner) override;
  static std::shared_ptr<eng::ClipAsset> Read(eng::ClipFields& fields);
};

class IntroduceAsset final : public eng::ClipAsset {
 public:
  DialogueTexts m_sContent;
  std::string m_sEndAction;

  std::unique_ptr<eng::PlayableBehaviour> CreatePlayable(eng::PlayableGraph& graph, eng::GameObject* owner) override;
  static std::shared_ptr<eng::ClipAsset> Read(eng::ClipFields& fields);
};

// Names the story's and the nav-agent clips and tracks for timeline files, and the marker
// component for scene files.
void RegisterTimelineClips();

}  // namespace hw
