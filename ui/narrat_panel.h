#pragma once
// The narration panel: one node of a narration chain as a line of text while the game goes on.
// It hands the node's first link, its display time and its end action to the dialogue manager,
// which moves the chain on. Built in code when its object brings no widgets.

#include <functional>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "foundation/ui/ui_base.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Image;
class Text;
}  // namespace eng::ui

namespace hw {

class DialogueContainer;
struct DialogueLinkData;
struct DialogueNodeData;

class NarratPanel : public UIBase {
 public:
  static constexpr float kSecondsPerCharacter = 0.1f;
  static constexpr float kMinimumSeconds = 3.f;
  static constexpr float kTapSeconds = 0.1f;

  // The camera touch pad's drag, bound by the camera layer; unbound, a drag turns nothing.
  static inline std::function<void(eng::Vector2 delta)> s_touchPadDrag;

  void OnCreate() override;
  void OnDestroy() override;
  // [graph, node, link A, link B, link C, ...]: links past C are not read.
  void InitArgs(const UIArgs& args) override;
  void OnNarratClose();
  void OnDrag(eng::Vector2 delta);
  void ActiveUI(bool on);
  // The seconds a text stays: 0.1 per character (code point), at least 3 while the container
  // shows, 0 while a talk hides it.
  float DisplaySeconds(std::string_view text) const;

  eng::Handle<eng::ui::Text> m_pContentText;
  eng::Handle<eng::ui::Image> m_pBGImage, m_pNarratPanelImage;
  eng::Handle<eng::GameObject> m_pContainer;
  std::shared_ptr<const DialogueContainer> m_pDialogueContainer;
  const DialogueNodeData* m_pActiveDialogueNodeData = nullptr;
  const DialogueLinkData *m_pDialogueLinkDataA = nullptr, *m_pDialogueLinkDataB = nullptr,
                         *m_pDialogueLinkDataC = nullptr;

 private:
  void Build();
};

}  // namespace hw
