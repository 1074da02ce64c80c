/*
 * Runs two small screens. The first pages through two pictures with a full-panel button: OnCreate
 * makes or finds the parts and binds the tap, InitArgs puts the first picture up, and OnClick
 * moves on or closes, with the pictures' active flags as the page state. The second counts down
 * two timers in OnUpdate and gives a disabled button back when its timer has run out.
 */
#include "ui/tips_panels.h"

#include "engine/core/engine.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_build.h"
#include "foundation/game_manager.h"

namespace hw {

// ---- Control instructions ----

void ControlInstructionPanel::OnCreate() {
  UIBase::OnCreate();
  eng::GameObject& panel = gameObject();
  // A panel that already has its picture handle or any child is taken as built, so nothing is made
  // twice; the name lookup below then finds the existing button.
  if (!m_pGameControllerImageGo && panel.transform().childCount() == 0) {
    using namespace eng::ui;
    // One button over the whole panel: a tap anywhere goes on to the next picture.
    if (!panel.GetComponent<Image>()) panel.AddComponent<Image>();
    Button& next = CreateButton(panel, "OnClick", {0.f, 0.f}, {1920.f, 1080.f});
    m_pGameControllerImageGo = &CreateImage(next.gameObject(), "GameControllerImageGo", {}, {1600.f, 900.f}).gameObject();
    m_pKeyboardImageGo = &CreateImage(next.gameObject(), "KeyboardImageGo", {}, {1600.f, 900.f}).gameObject();
    // The pictures show through; the button takes the tap.
    for (eng::GameObject* picture : {m_pGameControllerImageGo.Get(), m_pKeyboardImageGo.Get()})
      picture->GetComponent<Image>()->SetRaycastTarget(false);
  }
  if (eng::Transform* t = panel.transform().Find("OnClick"))
    BindClick(t->gameObject().GetComponent<eng::ui::Button>(), *this, [this] { OnClick(); });
}

void ControlInstructionPanel::InitArgs(const UIArgs& args) {
  UIBase::InitArgs(args);
  // Closing leaves the keyboard picture active, so both flags are set again here; otherwise a
  // second opening would start on the last page.
  if (eng::GameObject* o = m_pGameControllerImageGo.Get()) o->SetActive(true);
  if (eng::GameObject* o = m_pKeyboardImageGo.Get()) o->SetActive(false);
}

void ControlInstructionPanel::OnClick() {
  eng::GameObject* controller = m_pGameControllerImageGo.Get();
  eng::GameObject* keyboard = m_pKeyboardImageGo.Get();
  if (controller && controller->activeSelf()) {
    controller->SetActive(false);
    if (keyboard) keyboard->SetActive(true);
  } else if (keyboard && keyboard->activeSelf()) {
    OnClose();
    if (GameManager* gm = GameManager::Instance()) gm->m_bCursorLock = false;
  }
}

void ControlInstructionPanel::Reflect(eng::FieldTable& t) {
  UIBase::Reflect(t);
  t.Add("m_pGameControllerImageGo", &ControlInstructionPanel::m_pGameControllerImageGo);
  t.Add("m_pKeyboardImageGo", &ControlInstructionPanel::m_pKeyboardImageGo);
}

// ---- Private rooms ----

void OpenRoomPanel::OnUpdate() {
  // The time runs down while the button is disabled: 0.5 s with frames of 0.125 s gives it back on
  // the fourth update. A button disabled with no time left comes back at the next update.
  const auto coolDown = [](eng::ui::Button* button, float& seconds) {
    if (!button || button->interactable()) return;
    if (seconds > 0.f) seconds -= GameManager::m_fDeltaTime;
    if (seconds <= 0.f) button->SetInteractable(true);
  };
  coolDown(m_pJoinPrivateRoomButton.Get(), m_fJoinCooldown);
  coolDown(m_pCreatePrivateRoomButton.Get(), m_fCreateCooldown);
}

void OpenRoomPanel::Reflect(eng::FieldTable& t) {
  UIBase::Reflect(t);
  t.Add("m_pJoinPrivateRoomButton", &OpenRoomPanel::m_pJoinPrivateRoomButton);
  t.Add("m_pCreatePrivateRoomButton", &OpenRoomPanel::m_pCreatePrivateRoomButton);
  t.Add("m_pCreatePrivateRoomInputField", &OpenRoomPanel::m_pCreatePrivateRoomInputField);
  t.Add("m_fJoinCooldown", &OpenRoomPanel::m_fJoinCooldown);
  t.Add("m_fCreateCooldown", &OpenRoomPanel::m_fCreateCooldown);
}

}  // namespace hw
