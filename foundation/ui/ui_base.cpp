/*
 * Runs the shown state and the clips shared by panels. InitArgs plays the opening clip and OnClose
 * the closing one, whose end calls DisablePanel; that goes through UIManager, which comes back to
 * SetActiveGO to switch the object off.
 */
#include "foundation/ui/ui_base.h"

#include "data/static_info.h"
#include "engine/core/field_table.h"
#include "engine/core/log.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_tween.h"
#include "foundation/ui/panel_anim.h"
#include "foundation/ui/ui_manager.h"

namespace hw {

eng::ui::UITween* UIBase::Anim() {
  // Storing the tween keeps later calls from adding a second close listener through PanelTween.
  if (!m_pAnim) m_pAnim = &PanelTween(gameObject(), *this, [this] { DisablePanel(); });
  return m_pAnim.Get();
}

void UIBase::SetActiveGO(bool value) {
  if (value == m_bActiveGO) return;
  m_bActiveGO = value;
  // The flag is already stored here, so it changes even when the panel is no longer alive.
  if (IsAlive()) gameObject().SetActive(value);
}

void UIBase::OnCreate() { m_bActiveGO = gameObject().activeSelf(); }

void UIBase::OnClose() { Anim()->Play(StaticInfo::Disable); }

void UIBase::DisablePanel() {
  UIManager* manager = UIManager::Instance();
  if (!manager) {
    eng::Log::Error("UISceneManager.Instance = null");
    return;
  }
  manager->HideSurface(m_eUIType);
}

void UIBase::InitArgs(const UIArgs&) { Anim()->Play(StaticInfo::Enable); }

void UIBase::Reflect(eng::FieldTable& t) { t.Add("m_eUIType", &UIBase::m_eUIType); }

void BindClick(eng::ui::Button* button, const eng::Component& owner, std::function<void()> action) {
  if (button) button->onClick.AddListener(&owner, std::move(action));
}

}  // namespace hw
