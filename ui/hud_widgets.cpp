/*
 * Implements the stamina toast, the pointing hand and the shortcut hints. Toast and hand are
 * singletons that build their images when none were supplied, and both keep cached flags so that
 * objects are switched only on a change. Characters reach the toast through a static hook, which
 * leads to Play; OnUpdate then fades and hides it. The hand gets a target through SetTarge and
 * follows it frame by frame in the HUD's coordinates.
 */
#include "ui/hud_widgets.h"

#include <optional>

#include "characters/character_services.h"
#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_build.h"
#include "foundation/game_manager.h"
#include "foundation/ui/ui_manager.h"
#include "ui/in_game_panel.h"

namespace hw {

void StaminaToast::SetShown(bool shown) {
  if (!eng::ui::ChangeField(m_bActive, shown)) return;
  if (eng::GameObject* bg = m_pBGObject.Get()) bg->SetActive(shown);
}

void StaminaToast::SetAlpha(float alpha) {
  if (!eng::ui::ChangeField(m_fAlpha, alpha)) return;
  // One alpha serves both colours, so bar and background fade together.
  m_vBarColor.a = m_vBGColor.a = alpha;
  if (eng::ui::Image* bar = m_pStaminaImage.Get()) bar->SetColor(m_vBarColor);
  if (eng::ui::Image* bg = m_pStaminaImageBG.Get()) bg->SetColor(m_vBGColor);
}

void StaminaToast::Play(float seconds, float fill) {
  if (eng::ui::ChangeField(m_fFill, fill))
    if (eng::ui::Image* bar = m_pStaminaImage.Get()) bar->SetFillAmount(fill);
  // Full alpha comes back before the clock restarts, so a call during a fade shows the toast
  // opaque again.
  SetAlpha(1.f);
  m_pClock.StartFor(seconds);
  SetShown(true);
}

void StaminaToast::OnCreate() {
  SingletonComponent<StaminaToast>::OnCreate();
  // A second instance stops here: it builds nothing and does not take over the hook.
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

// Brings the caches in line with the widgets, which may have been supplied with a fill and
// visibility of their own. A toast already played before this call stays shown, because the flag
// is read from its object.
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
  // The alpha falls by the frame's time, so it goes from 1 to about 0 in the last second. A toast
  // of 3 s stays opaque for 2 s; one of 0.5 s is hidden at about half alpha.
  if (m_pClock.Remaining() < 1.f) SetAlpha(m_fAlpha - GameManager::m_fDeltaTime);
}

void StaminaToast::OnDestroy() {
  // Tested before the base class runs, while this object can still be the instance; another
  // toast's hook is left alone.
  if (Instance() == this) CharacterServices::s_ui.staminaToast = nullptr;
  SingletonComponent<StaminaToast>::OnDestroy();
}

// ---- The pointing hand ----

void HandClickImage::SetShown(bool shown) {
  if (!eng::ui::ChangeField(m_bShown, shown)) return;
  if (eng::ui::RectTransform* hand = m_pHandClickRectTransform.Get()) hand->gameObject().SetActive(shown);
}

void HandClickImage::SetTarge(eng::Transform* target) {
  m_pTarget = target ? &target->gameObject() : nullptr;
  SetShown(target && target->gameObject().activeInHierarchy());
}

void HandClickImage::OnCreate() {
  SingletonComponent<HandClickImage>::OnCreate();
  if (!IsAlive() || Instance() != this) return;
  if (!m_pHandClickRectTransform) {
    eng::ui::Image& hand = eng::ui::CreateImage(gameObject(), "HandClick", {0.f, 0.f}, {96.f, 96.f});
    hand.SetRaycastTarget(false);
    m_pImage = &hand;
    m_pHandClickRectTransform = &hand.rectTransform();
  }
  // A supplied rectangle without an image still gets one, looked up on the same object.
  if (!m_pImage)
    if (eng::ui::RectTransform* hand = m_pHandClickRectTransform.Get())
      m_pImage = hand->gameObject().GetComponent<eng::ui::Image>();
}

void HandClickImage::OnStart() {
  if (const InGamePanel* hud = InGamePanel::Instance()) m_pInGamePanelRectTransform = &eng::ui::RectTransform::Of(hud->gameObject());
  if (const eng::ui::Image* image = m_pImage.Get()) m_vColor = image->color();
  m_fAlpha = m_vColor.a;
  if (eng::ui::RectTransform* hand = m_pHandClickRectTransform.Get()) {
    eng::Transform* root = nullptr;
    if (UIManager* ui = UIManager::Instance()) root = ui->GetUIRoot();
    if (root) hand->gameObject().transform().SetParent(root, false);
    // Object and flag are written directly, not through SetShown, so they agree whatever state
    // they had. A target set earlier is not lost: OnUpdate shows the hand again.
    hand->gameObject().SetActive(false);
  }
  m_bShown = false;
}

void HandClickImage::OnUpdate() {
  // A hidden hand that has a target goes on, because the target's object may have become active
  // since.
  if (!m_bShown && !m_pTarget) return;
  const eng::GameObject* target = m_pTarget.Get();
  SetShown(target && target->activeInHierarchy());
  // Past this line the target exists, since the hand is shown only for one that is active.
  if (!m_bShown) return;
  eng::ui::RectTransform* hand = m_pHandClickRectTransform.Get();
  const eng::Camera* camera = eng::Camera::Main();
  const eng::ui::RectTransform* hudRect = m_pInGamePanelRectTransform.Get();
  if (hand && camera && hudRect) {
    const eng::Vector3 screen = camera->WorldToScreenPoint(target->transform().position());
    // When the point cannot be converted, the hand keeps its last position.
    if (const std::optional<eng::Vector2> local = hudRect->ScreenToLocalPoint({screen.x, screen.y}))
      hand->SetAnchoredPosition(*local);
  }
  if (hand) hand->SetAsLastSibling();
  // The alpha moves by 1 a second and turns at each end: 0.99 plus 0.02 is cut to 1 and the
  // direction becomes -1.
  m_fAlpha += eng::GetEngine().time().unscaledDeltaTime * m_fDirection;
  if (m_fAlpha > 1.f) {
    m_fAlpha = 1.f;
    m_fDirection = -1.f;
  } else if (m_fAlpha < 0.f) {
    m_fAlpha = 0.f;
    m_fDirection = 1.f;
  }
  m_vColor.a = m_fAlpha;
  if (eng::ui::Image* image = m_pImage.Get()) image->SetColor(m_vColor);
}

// ---- Shortcut hints ----

void InGamePanelShortcut::OnCreate() { eng::GetEngine().DestroyImmediate(&gameObject()); }

void CommonShortcut::OnEnable() {
  // Either handle may be empty and is then skipped.
  for (const auto& hint : {m_pXboxGo, m_pKeyboardGo})
    if (eng::GameObject* object = hint.Get()) object->SetActive(false);
}

}  // namespace hw
