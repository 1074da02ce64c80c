#pragma once
// The yes/no message box that the panel manager shows (UIManager::ShowDialog); not a panel.
// With a no action it shows yes and no buttons, without one a single confirm button. Its
// buttons only run the actions: an action that is to close the dialog ends with HideDialog.

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace eng {
class FieldTable;
class GameObject;
}  // namespace eng
namespace eng::ui {
class Text;
class UITween;
}  // namespace eng::ui

namespace hw {

class Dialog : public eng::Component {
 public:
  // Child paths of the dialog made in code (the runner and tests press them).
  static constexpr const char* kYesButtonPath = "Yes";
  static constexpr const char* kNoButtonPath = "No";
  static constexpr const char* kConfirmButtonPath = "Confirm";

  eng::Handle<eng::ui::Text> m_pContentText;
  eng::Handle<eng::GameObject> m_pYesButton, m_pNoButton, m_pConfirmButton;
  eng::Handle<eng::ui::UITween> m_pAnim;
  eng::Handle<eng::ui::Text> m_pYesText, m_pNoText;
  std::string m_sYesText, m_sNoText;  // the caller's labels; empty takes the text table's
  eng::Handle<eng::ui::Text> m_pConfirmText;
  std::function<void()> m_pYes, m_pNo;

  eng::ui::UITween* Anim();
  void Yes();
  void No();
  // Deactivates the dialog's object; the end of its close animation calls it.
  virtual void DisablePanel();
  // Plays the close animation.
  virtual void OnClose();

  // Builds the dialog's widgets when its object brings none, and binds the buttons: yes and
  // confirm to Yes, no to No.
  void OnCreate() override;
  // The button labels, once: the caller's, else "Yes", "No"; and "Confirm".
  void OnStart() override;

  static void Reflect(eng::FieldTable& t);

 private:
  void Build();
};

}  // namespace hw
