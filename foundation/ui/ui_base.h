#pragma once
// The base of every panel: its id, a shown flag kept in step with its object, an animated open
// and close, and the hooks the panel manager calls.
//
//   class TavernPanel : public hw::UIBase {
//    public:
//     void InitArgs(const hw::UIArgs& args) override {
//       UIBase::InitArgs(args);                 // plays "Enable"
//       m_iTownId = *hw::UIArg<int>(args, 0);   // (test for none first)
//       RefreshUI();
//     }
//     void RefreshUI() override { ... }
//     void OnCreate() override {
//       UIBase::OnCreate();
//       if (!m_pTitleText) BuildInCode();       // no template file: the kit's builders
//     }
//   };
//   // registered under its id's name, so the manager creates it for EUIType::TavernPanel:
//   eng::ComponentRegistry::Instance().Register<TavernPanel>("TavernPanel");
//
// Closing: OnClose plays "Disable"; the end of that clip calls DisablePanel, which hides the
// panel through the manager. A panel is hidden, never destroyed, until its scene goes.

#include <functional>

#include "data/enums/ui_types.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "foundation/ui/ui_args.h"

namespace eng {
class FieldTable;
}
namespace eng::ui {
class Button;
class UITween;
}  // namespace eng::ui

namespace hw {

class UIBase : public eng::Component {
 public:
  EUIType m_eUIType = EUIType::None;  // set by the panel manager when it creates the panel
  eng::Handle<eng::ui::UITween> m_pAnim;
  bool m_bActiveGO = false;  // the shown flag; only ActiveGO changes it after creation

  // The panel's animator, found (or given default clips) on first use.
  eng::ui::UITween* Anim();
  bool ActiveGO() const { return m_bActiveGO; }
  // Stores a changed value and switches the object with it; writing the value it already has
  // does nothing, so an object switched off from outside stays off.
  void SetActiveGO(bool value);

  // Takes the object's own active state as the shown flag. Overrides call it first.
  void OnCreate() override;
  // Starts the animated close.
  virtual void OnClose();
  // Hides this panel through the panel manager. Overrides call it.
  virtual void DisablePanel();
  // Redraws the panel; called by the manager on a shown panel. Empty here.
  virtual void RefreshUI() {}
  // Called each time the manager shows the panel; plays "Enable". Overrides read their
  // arguments and call it.
  virtual void InitArgs(const UIArgs& args);

  static void Reflect(eng::FieldTable& t);
};

// Runs `action` on each click of the button while `owner` lives (the bindings a template would
// hold); a missing button binds nothing.
void BindClick(eng::ui::Button* button, const eng::Component& owner, std::function<void()> action);

}  // namespace hw
