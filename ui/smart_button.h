#pragma once
// The HUD's action button: a press, a hold reported once per frame, and a release, so that a
// role's press, hold and release operations can hang on it. Only the primary pointer button
// drives it, and while the control layout is being edited a press only selects the control and a
// drag only moves it.

#include "data/enums/item_types.h"
#include "engine/core/handle.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace eng {
class FieldTable;
}
namespace eng::ui {
class Text;
}

namespace hw {

class SmartButton : public eng::ui::Selectable {
 public:
  eng::ui::Event<>& onDown() { return m_OnDown; }
  eng::ui::Event<>& onPressed() { return m_OnPressed; }
  eng::ui::Event<>& onUp() { return m_OnUp; }
  bool isPressed() const { return m_bPressed; }

  eng::Handle<eng::ui::Text> m_pText;  // the label the item slots write
  EItemType m_eAssetItemTypeCache = EItemType::None;  // the item type whose sprite shows now

  // While the layout is being edited a drag moves the button, so it takes drags then.
  std::uint32_t pointerEvents() const override;
  void OnPointerDown(eng::ui::PointerEvent& e) override;
  void OnPointerUp(eng::ui::PointerEvent& e) override;
  void OnDrag(eng::ui::PointerEvent& e) override;
  // The hold: once per frame while pressed and the layout is not being edited.
  void OnUpdate() override;
  // A button hidden or disabled while held never sees its finger lift: the press ends here,
  // with its release, so the role is not left holding the button.
  void OnDisable() override;

  static void Reflect(eng::FieldTable& t);

 private:
  void SetPressed(bool pressed);

  eng::ui::Event<> m_OnDown;
  eng::ui::Event<> m_OnPressed;
  eng::ui::Event<> m_OnUp;
  bool m_bPressed = false;
};

// A fire button that also turns the camera when the finger slides off it; the turning joins
// with the camera's touch pad.
class SmartButtonPenetratePad : public SmartButton {
 public:
  std::uint32_t pointerEvents() const override { return SmartButton::pointerEvents() | eng::ui::kPointerDrag; }
  bool usesDragThreshold() const override { return false; }
  // Outside the layout editor the press, the drags and the release reach the touch pad too.
  void OnPointerDown(eng::ui::PointerEvent& e) override;
  void OnDrag(eng::ui::PointerEvent& e) override;
  void OnPointerUp(eng::ui::PointerEvent& e) override;
};

}  // namespace hw
