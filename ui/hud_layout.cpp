// The HUD's layout editor: while the settings have it open, a press on a control selects it, a
// drag moves it and the scale slider above it scales it; the two editor buttons go back to the
// designed layout or store the one shown. No press, hold, release or drag reaches the role while
// the editor is open: the buttons and the joystick test the flag themselves.

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_build.h"
#include "foundation/settings/game_settings.h"
#include "foundation/text/text_table.h"
#include "foundation/ui/ui_base.h"
#include "foundation/ui/ui_manager.h"
#include "ui/in_game_panel.h"

namespace hw {
namespace {

constexpr const char* kScaleSliderName = "CustomInputScaleSlider";
constexpr const char* kResetButtonName = "OnCustomInputResetButton";
constexpr const char* kConfirmButtonName = "OnCustomInputConfirmButton";
constexpr float kSliderGap = 10.f;

// Looks the caption up by the child's name "Text" and gives null when there is no such child, so
// AwakeLayout skips that caption.
eng::ui::Text* LabelOf(eng::GameObject& object) {
  eng::Transform* label = object.transform().Find("Text");
  return label ? label->gameObject().GetComponent<eng::ui::Text>() : nullptr;
}

void Show(const eng::Handle<eng::GameObject>& object, bool on) {
  if (eng::GameObject* o = object.Get()) o->SetActive(on);
}

}  // namespace

// Fallback for a HUD whose slider handle is empty: it creates the slider and both buttons and
// fills their handles. All three start inactive, because they belong to the editor, which opens
// later.
void InGamePanel::BuildLayoutParts() {
  using namespace eng::ui;
  eng::GameObject& parent = m_pRootContainer ? *m_pRootContainer.Get() : gameObject();
  // The slider's range bounds what a player can choose: from kMinLayoutScale up to twice the
  // control's unscaled size.
  Slider& slider = CreateSlider(parent, kScaleSliderName, {0.f, 0.f}, {240.f, 30.f}, kMinLayoutScale, 2.f);
  slider.SetValueWithoutNotify(1.f);
  slider.gameObject().SetActive(false);
  m_pCustomInputScaleSlider = &slider;
  Button& reset = CreateButton(parent, kResetButtonName, {-160.f, 0.f}, {280.f, 70.f});
  reset.gameObject().SetActive(false);
  m_pCustomInputResetButton = &reset.gameObject();
  m_pCustomInputResetText = LabelOf(reset.gameObject());
  Button& confirm = CreateButton(parent, kConfirmButtonName, {160.f, 0.f}, {280.f, 70.f});
  confirm.gameObject().SetActive(false);
  m_pCustomInputConfirmButton = &confirm.gameObject();
  m_pCustomInputConfirmText = LabelOf(confirm.gameObject());
}

void InGamePanel::AwakeLayout() {
  // The slider handle stands for the whole set: when it is bound, neither button is created here,
  // which is why each handle is still tested before use below.
  if (!m_pCustomInputScaleSlider) BuildLayoutParts();
  if (eng::ui::Text* t = m_pCustomInputResetText.Get()) t->SetText(std::string(TextTable::Text_RestoreDefaults()));
  if (eng::ui::Text* t = m_pCustomInputConfirmText.Get()) t->SetText(std::string(TextTable::Text_SetupComplete()));
  GameSettings& settings = GameSettings::Instance();
  const LayoutControls controls = Controls();
  // The capture has to come before the saved layout is applied. In the other order the player's
  // own layout would be taken as the default, and a reset would lead back to it.
  settings.CaptureDefaultControlLayout(controls);
  settings.ApplySavedControlLayout(controls);
  if (eng::ui::Slider* slider = m_pCustomInputScaleSlider.Get())
    slider->onValueChanged.AddListener(this, [this](float v) { OnCustomInputScaleChanged(v); });
  // The member pointer is copied into each click handler, since bind and its arguments are gone by
  // the time a click arrives.
  const auto bind = [this](const eng::Handle<eng::GameObject>& object, void (InGamePanel::*action)()) {
    if (eng::GameObject* o = object.Get()) BindClick(o->GetComponent<eng::ui::Button>(), *this, [this, action] { (this->*action)(); });
  };
  bind(m_pCustomInputResetButton, &InGamePanel::OnCustomInputResetButton);
  bind(m_pCustomInputConfirmButton, &InGamePanel::OnCustomInputConfirmButton);

  // The joystick is the engine's: the editor takes its presses and drags while it is open.
  eng::ui::Joystick::s_pointerFilter = [](eng::ui::Joystick& stick, const eng::ui::PointerEvent& e, bool drag) {
    // False leaves the event to the joystick, true keeps it from the role. The filter captures
    // nothing and asks for the HUD at each event, so it holds no pointer to a HUD that has been
    // destroyed.
    if (!GameSettings::IsEditingControlLayout) return false;
    InGamePanel* hud = Instance();
    // Without a HUD there is nothing to edit, yet the event is still withheld because the editor
    // flag is up.
    if (!hud) return true;
    eng::ui::RectTransform& control = stick.rectTransform();
    if (drag)
      hud->MoveLayoutControl(control, e.delta);
    else
      hud->SelectLayoutControl(control);
    return true;
  };
}

// Shows the two buttons but not the slider, which has no control to stand above until
// SelectLayoutControl runs.
void InGamePanel::OpenLayoutEditor() {
  Show(m_pCustomInputResetButton, true);
  Show(m_pCustomInputConfirmButton, true);
  GameSettings::IsEditingControlLayout = true;
}

// Puts the slider above the control by its scaled height plus the gap: a control 200 high at scale
// 1.5 gets the slider 200 * 1.5 + 10 = 310 above its position. It must run again whenever the
// control moves or changes scale.
void InGamePanel::PlaceCustomInputSlider(const eng::ui::RectTransform& control) {
  eng::ui::Slider* slider = m_pCustomInputScaleSlider.Get();
  if (!slider) return;
  const eng::Vector2 at = control.position();
  const float above = control.rect().height() * control.localScale().x + kSliderGap;
  slider->rectTransform().SetPosition({at.x, at.y + above});
}

void InGamePanel::SelectLayoutControl(eng::ui::RectTransform& control) {
  // Recorded before the slider is touched, because OnCustomInputScaleChanged finds the control to
  // scale through this selection.
  GameSettings::Instance().SelectedLayoutControl = &control;
  eng::ui::Slider* slider = m_pCustomInputScaleSlider.Get();
  if (!slider) return;
  slider->gameObject().SetActive(true);
  PlaceCustomInputSlider(control);
  // Shows the control's present scale without notifying; a notification would run
  // OnCustomInputScaleChanged and write a scale to a control that was merely selected.
  slider->SetValueWithoutNotify(control.localScale().x);
}

// Changes the live control only; storing the result is left to OnCustomInputConfirmButton.
void InGamePanel::MoveLayoutControl(eng::ui::RectTransform& control, eng::Vector2 delta) {
  control.SetAnchoredPosition(control.anchoredPosition() + delta);
  PlaceCustomInputSlider(control);
}

void InGamePanel::OnCustomInputScaleChanged(float scale) {
  eng::ui::RectTransform* control = GameSettings::Instance().SelectedLayoutControl.Get();
  if (!control) return;
  // x and y get the same scale, which lets PlaceCustomInputSlider work out the height from x
  // alone.
  control->SetLocalScale({scale, scale, 1.f});
  PlaceCustomInputSlider(*control);
}

// The editor stays open after a reset. The slider hides because its place and value describe the
// layout before the reset; the next press on a control brings it back.
void InGamePanel::OnCustomInputResetButton() {
  GameSettings::Instance().ResetControlLayout(Controls());
  if (eng::ui::Slider* slider = m_pCustomInputScaleSlider.Get()) slider->gameObject().SetActive(false);
}

// Stores the layout as shown, then lowers the flag, from which point the joystick filter lets
// presses through to the role again.
void InGamePanel::OnCustomInputConfirmButton() {
  GameSettings::Instance().SaveControlLayout(Controls());
  GameSettings::IsEditingControlLayout = false;
  Show(m_pCustomInputResetButton, false);
  Show(m_pCustomInputConfirmButton, false);
  if (eng::ui::Slider* slider = m_pCustomInputScaleSlider.Get()) slider->gameObject().SetActive(false);
}

}  // namespace hw
