#pragma once
// The consent panels: the privacy policy, shown at the first start (and again from the lobby),
// and the permission notice. Accepting goes on with the game; declining quits.

#include <memory>
#include <string>

#include "engine/core/handle.h"
#include "foundation/ui/ui_base.h"

namespace eng {
class AsyncOperation;
class FieldTable;
class GameObject;
}  // namespace eng
namespace eng::ui {
class Button;
class Text;
}  // namespace eng::ui

namespace hw {

// What both consent panels share: a text, a yes and a no button; no hides the panel and quits.
class ConsentPanel : public UIBase {
 public:
  // The paths of the buttons when the panel is made in code.
  static constexpr const char* kYesButtonPath = "Yes";
  static constexpr const char* kNoButtonPath = "No";

  eng::Handle<eng::ui::Text> m_pContentText;
  eng::Handle<eng::ui::Button> m_pYesButton, m_pNoButton;

  virtual void OnYes() = 0;
  // Hides the panel and quits.
  virtual void OnNo();

  // Builds the widgets when the panel's object brings none, and binds the buttons.
  void OnCreate() override;

  static void Reflect(eng::FieldTable& t);

 protected:
  // The panel's own widgets beyond the shared ones, made in code; called from OnCreate.
  virtual void BuildMore() {}
  // Hides the panel of this id; the panel itself may be gone by then (accepting can replace
  // the scene that holds it).
  static void Hide(EUIType type);
};

class PrivacyPolicyPanel : public ConsentPanel {
 public:
  // The product the terms name, and the link button's path when the panel is made in code.
  static constexpr const char* kProductName = "Tolvane";
  static constexpr const char* kURLButtonPath = "URL";
  // The terms, with {0} for the product name.
  static const char* TermsText();

  // Set when the panel is opened again from the lobby, so that accepting does not reload it.
  static inline bool m_bIgnoreSend = false;

  eng::Handle<eng::ui::Button> m_pURLButton;
  eng::Handle<eng::GameObject> m_pScrollRect;

  // Completes the start-up when the loading component still exists, then loads the lobby
  // (or, with m_bIgnoreSend, clears the flag and loads nothing).
  static void PrivacyPolicyConfirm();
  // Stores the consent, completes the start-up and hides the panel.
  void OnYes() override;
  // The link button; the headless game opens nothing.
  void OnURL() {}

  void InitArgs(const UIArgs& args) override;
  void OnCreate() override;

  static void Reflect(eng::FieldTable& t);

 protected:
  void BuildMore() override;
};

// The lobby's way back to the privacy policy: the button on its object opens the panel so that
// accepting keeps the lobby, and declining quits as at the first start.
class PrivacyPolicyPanelButton : public eng::Component {
 public:
  eng::Handle<eng::ui::Text> m_pText;  // the caption; else the button's "Text" child

  // Binds the button of its object.
  void OnCreate() override;
  // The caption "Privacy Policy".
  void OnStart() override;
  void ShowShowPrivacyPolicyPanelButton();

  static void Reflect(eng::FieldTable& t);
};

class PermissionUsagePanel : public ConsentPanel {
 public:
  static const char* NoticeText();

  std::shared_ptr<eng::AsyncOperation> m_pLobbyLoad;  // the lobby, loading while the notice waits

  // Stores the consent, lets the lobby replace the current scene and hides the panel.
  void OnYes() override;
  // Shows the notice and starts loading the lobby with its activation held back.
  void InitArgs(const UIArgs& args) override;
};

}  // namespace hw
