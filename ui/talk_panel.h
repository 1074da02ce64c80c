#pragma once
// The talk panel: one node of a dialogue graph as a close-up talk. The game pauses while a speaker
// is known, the camera looks at the speaker, bystanders' models are hidden, and up to five choices
// lead on through the dialogue manager. Every way a talk ends brings back what it hid.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "foundation/ui/ui_base.h"

namespace eng {
class GameObject;
class Renderer;
class Transform;
}  // namespace eng
namespace eng::ui {
class RectTransform;
class Text;
}  // namespace eng::ui

namespace hw {

class Character;
class DialogueContainer;
struct DialogueLinkData;
struct DialogueNodeData;

class TalkPanel : public UIBase {
 public:
  static constexpr float kBystanderRange = 100.f;
  static constexpr float kTownRange = 3.f;
  static constexpr float kChoiceMinWidth = 220.f;

  // What the camera layer lends the talk: its own transform (the speaker view) and the touch pad's
  // drag. Unbound, the view stays and a drag turns nothing.
  static inline std::function<eng::Transform*()> s_cameraTransform;
  static inline std::function<void(eng::Vector2 delta)> s_touchPadDrag;

  void OnCreate() override;
  // [graph, node, link A, ..., link E].
  void InitArgs(const UIArgs& args) override;
  void OnSeletedA() { OnSeleted(0); }
  void OnSeletedB() { OnSeleted(1); }
  void OnSeletedC() { OnSeleted(2); }
  void OnSeletedD() { OnSeleted(3); }
  void OnSeletedE() { OnSeleted(4); }
  void OnTalkClose();
  void OnDrag(eng::Vector2 delta);
  static void EnabledRoleMesh(Character* character, bool enabled);
  void TalkFinishEvent();
  // Trailing spaces that widen a choice text to the minimum width: (minimum - width) / 5.
  static int WideningSpaces(float width, float minWidth);

  eng::Handle<eng::ui::Text> m_pNameText, m_pContentText;
  std::array<eng::Handle<eng::GameObject>, 5> m_pTextGo;  // choice A to E's button object
  std::array<eng::Handle<eng::ui::Text>, 5> m_pText, m_pTextFront;
  std::array<eng::Handle<eng::ui::RectTransform>, 5> m_pTextRectTransform;

  std::shared_ptr<const DialogueContainer> m_pDialogueContainer;
  const DialogueNodeData* m_pActiveDialogueNodeData = nullptr;
  std::array<const DialogueLinkData*, 5> m_pDialogueLinkData{};
  std::vector<eng::Handle<Character>> m_pHiddenCharacterList;
  std::vector<eng::Handle<eng::Renderer>> m_pHiddenTownRendererList;

 private:
  void Build();
  void OnSeleted(std::size_t choice);
  void RunEndActionOnce();
  // Brings back the bystanders and town renderers and the head labels, and lets go of the partner.
  void RestoreHidden();
  void CloseForGood();
  eng::Routine Widen(eng::Handle<eng::ui::RectTransform> rect, eng::Handle<eng::ui::Text> text, float minWidth);
  bool m_bEndActionRun = false;  // the shown node's end action has run
};

}  // namespace hw
