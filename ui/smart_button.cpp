/*
 * Turns pointer events into down, hold and up events, or into selecting and moving the control
 * while the layout is edited. The handlers read the editing flag afresh at each call. A down sets
 * m_bPressed, OnUpdate repeats the hold while it stands, and an up or a disable clears it. The
 * touch pad variant runs the base handler first, then passes the event on.
 */
#include "ui/smart_button.h"

#include "engine/core/field_table.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "foundation/settings/game_settings.h"
#include "ui/camera_manager.h"
#include "ui/in_game_panel.h"

namespace hw {

void SmartButton::SetPressed(bool pressed) {
  if (eng::ui::ChangeField(m_bPressed, pressed)) MarkChanged();  // the pressed look follows the flag
}

std::uint32_t SmartButton::pointerEvents() const {
  const std::uint32_t events = eng::ui::kPointerDown | eng::ui::kPointerUp;
  return GameSettings::IsEditingControlLayout ? events | eng::ui::kPointerDrag : events;
}

void SmartButton::OnPointerDown(eng::ui::PointerEvent& e) {
  if (GameSettings::IsEditingControlLayout) {
    // Without a HUD panel the selection goes straight into the settings. This comes before the
    // button check, so any pointer button selects.
    if (InGamePanel* hud = InGamePanel::Instance())
      hud->SelectLayoutControl(rectTransform());
    else
      GameSettings::Instance().SelectedLayoutControl = &rectTransform();
    return;
  }
  if (e.button != eng::PointerButton::Primary) return;
  if (IsInteractable()) m_OnDown.Invoke();
  // Checked again because a listener may have destroyed or disabled the button.
  if (IsAlive() && IsInteractable()) SetPressed(true);
}

void SmartButton::OnPointerUp(eng::ui::PointerEvent& e) {
  if (GameSettings::IsEditingControlLayout || e.button != eng::PointerButton::Primary) return;
  if (!IsInteractable()) return;
  // Listeners still see isPressed() as true here; in OnDisable they see false.
  m_OnUp.Invoke();
  if (IsAlive()) SetPressed(false);
}

void SmartButton::OnDrag(eng::ui::PointerEvent& e) {
  if (!GameSettings::IsEditingControlLayout) return;
  if (InGamePanel* hud = InGamePanel::Instance()) hud->MoveLayoutControl(rectTransform(), e.delta);
}

void SmartButton::OnUpdate() {
  if (!GameSettings::IsEditingControlLayout && m_bPressed) m_OnPressed.Invoke();
}

void SmartButton::OnDisable() {
  if (!m_bPressed) return;
  // Cleared before the event, so a listener that leads back here finds nothing to release.
  SetPressed(false);
  if (!GameSettings::IsEditingControlLayout) m_OnUp.Invoke();
}

void SmartButtonPenetratePad::OnPointerDown(eng::ui::PointerEvent& e) {
  SmartButton::OnPointerDown(e);
  // The pad is fetched after the button's own listeners have run; with no pad the button works
  // alone.
  if (TouchPad* pad = TouchPad::Instance(); pad && !GameSettings::IsEditingControlLayout) pad->Press();
}

void SmartButtonPenetratePad::OnDrag(eng::ui::PointerEvent& e) {
  SmartButton::OnDrag(e);
  if (TouchPad* pad = TouchPad::Instance(); pad && !GameSettings::IsEditingControlLayout) pad->Drag(e.delta);
}

void SmartButtonPenetratePad::OnPointerUp(eng::ui::PointerEvent& e) {
  SmartButton::OnPointerUp(e);
  if (TouchPad* pad = TouchPad::Instance(); pad && !GameSettings::IsEditingControlLayout) pad->Release();
}

void SmartButton::Reflect(eng::FieldTable& t) {
  t.Add("m_pText", &SmartButton::m_pText);
  t.Add("m_eAssetItemTypeCache", &SmartButton::m_eAssetItemTypeCache);
}

}  // namespace hw
