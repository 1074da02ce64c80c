#pragma once
// The story's panels beside the narration panel: the subtitle (timed lines while the game is
// paused), the conversation (a spoken line with up to three answers and right or wrong feedback)
// and the introduction (a text). The conversation and introduction panels make themselves once
// under the scene's UI root; the cut-scene clips show and hide them. Each is built in code when
// its template brings no widgets.

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/handle.h"
#include "engine/ui/color.h"
#include "foundation/clock.h"
#include "foundation/ui/ui_base.h"
#include "match/conversation_answer.h"

namespace eng {
class AudioClip;
class AudioSource;
class GameObject;
class Transform;
}  // namespace eng
namespace eng::ui {
class Image;
class Text;
}  // namespace eng::ui

namespace hw {

class SubtitleNarratePanel : public UIBase {
 public:
  static constexpr float kSecondsPerCharacter = 0.2f;
  static constexpr float kMinimumSeconds = 3.f;

  void OnCreate() override;
  void OnUpdate() override;
  // [text] or [text, end action]; texts as std::string, std::string_view or const char*.
  void InitArgs(const UIArgs& args) override;
  // Real seconds a line stays: 0.2 per character, at least 3.
  static float LineSeconds(std::string_view line);

  eng::Handle<eng::ui::Text> m_pContentText;
  std::deque<std::string> m_pLineList;  // the lines still to show
  UnscaledClock m_pLineClock{1.f};
  std::string m_sEndAction;
  static inline std::int32_t s_iShownLineCount = 0;  // lines shown in the run, for whoever echoes them

 private:
  void Build();
  void ShowLine();
};

class ConversationNarratePanel : public UIBase {
 public:
  static constexpr std::string_view kTemplatePath = "UI/ConversationNarratePanel";
  static constexpr float kFeedbackSeconds = 1.f;
  static constexpr float kFeedbackDone = -9999.f;
  static constexpr eng::ui::Color kRestColor{0.f, 0.f, 0.f, 83.f / 255.f};
  static constexpr eng::ui::Color kRightColor{0.f, 1.f, 0.f, 1.f};
  static constexpr eng::ui::Color kWrongColor{1.f, 0.f, 0.f, 1.f};

  // Makes the one panel on first use, shows it with the line and its answers (an empty answer's
  // button hidden) and returns it.
  static ConversationNarratePanel* Show(std::string_view content, std::string_view answerA, std::string_view answerB,
                                        std::string_view answerC, EConversationAnswer correct);
  static void HiddenOrDestroy();
  // The scene object named "UIRoot", looked up once while it lives.
  static eng::Transform* GetUIRoot();

  void OnCreate() override;
  void OnUpdate() override;
  void OnDestroy() override;
  void OnSeletedA() { OnSeleted(EConversationAnswer::A); }
  void OnSeletedB() { OnSeleted(EConversationAnswer::B); }
  void OnSeletedC() { OnSeleted(EConversationAnswer::C); }

  eng::Handle<eng::AudioSource> m_pAudioSource;
  std::shared_ptr<const eng::AudioClip> m_pRightAudioClip, m_pWrongAudioClip;
  eng::Handle<eng::ui::Text> m_pNameText, m_pContentText;
  std::array<eng::Handle<eng::GameObject>, 3> m_pTextGo;  // answers A, B, C
  std::array<eng::Handle<eng::ui::Image>, 3> m_pButtonImage;
  std::array<eng::Handle<eng::ui::Text>, 3> m_pText, m_pTextFront;
  EConversationAnswer m_eCorrect = EConversationAnswer::None;
  EConversationAnswer m_eSelected = EConversationAnswer::None;
  float m_fFeedbackTime = 0.f;
  eng::ui::Color m_vInitColor = kRestColor;
  static inline std::int32_t s_iShowCount = 0;  // showings in the run, for whoever echoes them

  static inline eng::Handle<ConversationNarratePanel> m_pInstance;
  static inline eng::Handle<eng::GameObject> m_pUIRoot;

 private:
  void Build();
  void OnSeleted(EConversationAnswer answer);
};

class IntroduceNarratePanel : public UIBase {
 public:
  static constexpr std::string_view kTemplatePath = "UI/IntroduceNarratePanel";

  static IntroduceNarratePanel* Show(std::string_view content);
  static void HiddenOrDestroy();
  static eng::Transform* GetUIRoot();

  void OnCreate() override;
  void OnDestroy() override;

  eng::Handle<eng::ui::Text> m_pContentText;
  static inline std::int32_t s_iShowCount = 0;

  static inline eng::Handle<IntroduceNarratePanel> m_pInstance;
  static inline eng::Handle<eng::GameObject> m_pUIRoot;
};

}  // namespace hw
