#include "ui/hud_widgets.h"

#include "characters/character_services.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_build.h"
#include "foundation/game_manager.h"

namespace hw {

void StaminaToast::SetShown(bool shown) {
  if (!eng::ui::ChangeField(m_bActive, shown)) return;
  if (eng::GameObject* bg = m_pBGObject.Get()) bg->SetActive(shown);
}

void StaminaToast::SetAlpha(float alpha) {
  if (!eng::ui::ChangeField(m_fAlpha, alpha)) return;
  m_vBarColor.a = m_vBGColor.a = alpha;
  if (eng::ui::Image* bar = m_pStaminaImage.Get()) bar->SetColor(m_vBarColor);
  if (eng::ui::Image* bg = m_pStaminaImageBG.Get()) bg->SetColor(m_vBGColor);
}

void StaminaToast::Play(float seconds, float fill) {
  if (eng::ui::ChangeField(m_fFill, fill))
    if (eng::ui::Image* bar = m_pStaminaImage.Get()) bar->SetFillAmount(fill);
  SetAlpha(1.f);
  m_pClock.StartFor(seconds);
  SetShown(true);
}

void StaminaToast::OnCreate() {
  SingletonComponent<StaminaToast>::OnCreate();
  if (!IsAlive() || Instance() != this) return;
  if (!m_pStaminaImageBG) {
    // The background carries the bar; both take no touches, and the toast starts hidden.
    eng::ui::Image& bg = eng::ui::CreateImage(gameObject(), "StaminaImageBG", {0.f, -200.f}, {240.f, 14.f});
    bg.SetRaycastTarget(false);
    eng::ui::Image& bar = eng::ui::CreateImage(bg.gameObject(), "StaminaImage");
    bar.rectTransform().Stretch();
    bar.SetRaycastTarget(false);
    bg.gameObject().SetActive(false);
    m_pStaminaImageBG = &bg;
    m_pStaminaImage = &bar;
    m_pBGObject = &bg.gameObject();
  }
  CharacterServices::s_ui.staminaToast = [](float seconds, float fill) {
    if (StaminaToast* toast = Instance()) toast->Play(seconds, fill);
  };
}

void StaminaToast::OnStart() {
  if (eng::ui::Image* bar = m_pStaminaImage.Get()) {
    bar->SetColor(m_vBarColor);
    m_fFill = bar->fillAmount();
  }
  if (eng::ui::Image* bg = m_pStaminaImageBG.Get()) {
    bg->SetColor(m_vBGColor);
    m_pBGObject = &bg->gameObject();
    m_bActive = bg->gameObject().activeSelf();
  }
  m_fAlpha = 1.f;
}

void StaminaToast::OnUpdate() {
  if (!m_bActive) return;
  if (m_pClock.IsUp()) {
    SetShown(false);
    return;
  }
  if (m_pClock.Remaining() < 1.f) SetAlpha(m_fAlpha - GameManager::m_fDeltaTime);
}

void StaminaToast::OnDestroy() {
  if (Instance() == this) CharacterServices::s_ui.staminaToast = nullptr;
  SingletonComponent<StaminaToast>::OnDestroy();
}

// ---- Shortcut hints ----

void InGamePanelShortcut::OnCreate() { eng::GetEngine().DestroyImmediate(&gameObject()); }

void CommonShortcut::OnEnable() {
  for (const auto& hint : {m_pXboxGo, m_pKeyboardGo})
    if (eng::GameObject* object = hint.Get()) object->SetActive(false);
}

}  // namespace hw
