/*
 * Runs two consent screens on one shared base, plus the lobby button that reopens the first. The
 * base's OnCreate builds or adopts the widgets and binds the clicks, InitArgs fills in the text,
 * and a click ends in OnYes or OnNo. Yes stores a preference and moves on to the lobby: the
 * privacy policy loads it directly, the permission notice releases a load it began earlier. The
 * static m_bIgnoreSend carries the button's request to the confirm step.
 */
#include "platform/privacy_policy_panel.h"

#include "data/static_info.h"
#include "engine/core/engine.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_build.h"
#include "foundation/boot/loading.h"
#include "foundation/text/text_format.h"
#include "foundation/text/text_table.h"
#include "foundation/ui/ui_manager.h"

namespace hw {

void ConsentPanel::Hide(EUIType type) {
  if (UIManager* ui = UIManager::Instance()) ui->HideSurface(type);
}

void ConsentPanel::OnNo() {
  Hide(m_eUIType);
  eng::GetEngine().application().Quit(0);
}

void ConsentPanel::OnCreate() {
  UIBase::OnCreate();
  // Widgets are made only for a bare object: a text already bound, or even one child, means the
  // object brought its own layout.
  if (!m_pContentText && gameObject().transform().childCount() == 0) {
    // A backing over the whole screen, the text in a masked view, the answers along the bottom.
    using namespace eng::ui;
    eng::GameObject& panel = gameObject();
    if (!panel.GetComponent<Image>()) panel.AddComponent<Image>();
    eng::GameObject& view = CreateUIObject(panel, "View", {0.f, 80.f}, {1500.f, 700.f});
    view.AddComponent<Image>();
    view.AddComponent<RectMask>();
    m_pContentText = &CreateText(view, "Content", {}, eng::Vector2(0.f), {1460.f, 680.f});
    m_pContentText->SetRaycastTarget(false);
    m_pYesButton = &CreateButton(panel, kYesButtonPath, {300.f, -400.f}, {320.f, 90.f}, std::string(TextTable::Text_Yes()));
    m_pNoButton = &CreateButton(panel, kNoButtonPath, {-300.f, -400.f}, {320.f, 90.f}, std::string(TextTable::Text_No()));
    // Last, because an override may read the widgets made above, as PrivacyPolicyPanel does with
    // m_pContentText.
    BuildMore();
  }
  // Outside the branch, so brought and built buttons are both bound; the virtual call reaches the
  // derived panel's OnYes.
  BindClick(m_pYesButton.Get(), *this, [this] { OnYes(); });
  BindClick(m_pNoButton.Get(), *this, [this] { OnNo(); });
}

void ConsentPanel::Reflect(eng::FieldTable& t) {
  UIBase::Reflect(t);
  t.Add("m_pContentText", &ConsentPanel::m_pContentText);
  t.Add("m_pYesButton", &ConsentPanel::m_pYesButton);
  t.Add("m_pNoButton", &ConsentPanel::m_pNoButton);
}

const char* PrivacyPolicyPanel::TermsText() {
  return "Terms of Service and Privacy Policy\n\n"
         "{0} is provided to you by Kestrow (\"we\"), the service provider. By tapping Yes you agree to "
         "these terms.\n\n"
         "1. What we keep. {0} stores your progress and settings on this device only. We do not ask for "
         "your name, your contacts or your location.\n"
         "2. Adverts. {0} may show adverts. The advertising service may use an advertising identifier of "
         "this device to choose and count them.\n"
         "3. Your choice. If you do not agree, tap No and {0} closes. You can read these terms again from "
         "the lobby at any time.\n"
         "4. Changes. When these terms change, {0} asks for your consent again.";
}

void PrivacyPolicyPanel::PrivacyPolicyConfirm() {
  if (Loading* loading = Loading::Instance()) loading->LoadingComplete();
  // The flag serves one acceptance: when true it skips the load and falls back to false, so the
  // next acceptance loads the lobby unless the button set it again.
  if (!m_bIgnoreSend) eng::GetEngine().scenes().LoadScene(StaticInfo::LobbySceneId);
  else m_bIgnoreSend = false;
}

void PrivacyPolicyPanel::OnYes() {
  // Copied before the confirm step, which may load a scene and destroy this panel; Hide is static,
  // so nothing after that step touches the object.
  const EUIType type = m_eUIType;
  eng::Prefs::Current().SetInt("PrivacyPolicy", 1);
  PrivacyPolicyConfirm();
  Hide(type);
}

void PrivacyPolicyPanel::InitArgs(const UIArgs& args) {
  ConsentPanel::InitArgs(args);
  if (eng::ui::Text* content = m_pContentText.Get()) content->SetText(FormatText(TermsText(), kProductName));
}

void PrivacyPolicyPanel::BuildMore() {
  m_pScrollRect = m_pContentText->transform().parent() ? &m_pContentText->transform().parent()->gameObject() : nullptr;
  m_pURLButton = &eng::ui::CreateButton(gameObject(), kURLButtonPath, {0.f, -300.f}, {320.f, 60.f},
                                        std::string(TextTable::Text_PrivacyPolicy()));
}

void PrivacyPolicyPanel::OnCreate() {
  // The base runs first: in a built layout its call to BuildMore makes the link button that is
  // bound next.
  ConsentPanel::OnCreate();
  BindClick(m_pURLButton.Get(), *this, [this] { OnURL(); });
}

void PrivacyPolicyPanel::Reflect(eng::FieldTable& t) {
  ConsentPanel::Reflect(t);
  t.Add("m_pURLButton", &PrivacyPolicyPanel::m_pURLButton);
  t.Add("m_pScrollRect", &PrivacyPolicyPanel::m_pScrollRect);
}

void PrivacyPolicyPanelButton::OnCreate() {
  if (!m_pText)
    if (eng::Transform* label = gameObject().transform().Find("Text"))
      m_pText = label->gameObject().GetComponent<eng::ui::Text>();
  BindClick(gameObject().GetComponent<eng::ui::Button>(), *this, [this] { ShowShowPrivacyPolicyPanelButton(); });
}

void PrivacyPolicyPanelButton::OnStart() {
  if (eng::ui::Text* text = m_pText.Get()) text->SetText(std::string(TextTable::Text_PrivacyPolicy()));
}

void PrivacyPolicyPanelButton::ShowShowPrivacyPolicyPanelButton() {
  // Set before the panel shows, so that PrivacyPolicyConfirm finds it at the answer; being static,
  // it needs no panel object yet.
  PrivacyPolicyPanel::m_bIgnoreSend = true;
  if (UIManager* ui = UIManager::Instance()) ui->ShowSurface(EUIType::PrivacyPolicyPanel);
}

void PrivacyPolicyPanelButton::Reflect(eng::FieldTable& t) { t.Add("m_pText", &PrivacyPolicyPanelButton::m_pText); }

const char* PermissionUsagePanel::NoticeText() {
  return "\n\n\n\n为确保您的游戏体验，我们将在您使用我们的服务过程中申请以下收限\n"
         "届时您可以选择同意或者拒绝开启相关权限，若是拒绝则会影响部分功能:\n设备权隈\n"
         "用于收集当前设备号等数据，提高您的账号安全，防止账号被恶意婆改盗号\n位置权限\n提高广告质量\n"
         "存储权限\n保存图片并体验游践分享等功能通话\n识别设备并保证游戏正常运行";
}

void PermissionUsagePanel::OnYes() {
  const EUIType type = m_eUIType;
  eng::Prefs::Current().SetInt("PermissionUsage", 1);
  // Moving the pointer out empties the member, so a later InitArgs starts a fresh load, and the
  // local keeps the operation alive should the activation destroy this panel.
  if (const std::shared_ptr<eng::AsyncOperation> load = std::move(m_pLobbyLoad)) load->SetAllowSceneActivation(true);
  Hide(type);
}

void PermissionUsagePanel::InitArgs(const UIArgs& args) {
  ConsentPanel::InitArgs(args);
  if (eng::ui::Text* content = m_pContentText.Get()) content->SetText(NoticeText());
  // Shown again while the lobby still loads: the load under way serves.
  if (m_pLobbyLoad) return;
  // The lobby loads behind the notice but cannot take over until OnYes allows it; a null result
  // leaves the next InitArgs free to try again.
  m_pLobbyLoad = eng::GetEngine().scenes().LoadSceneAsync(StaticInfo::LobbySceneId);
  if (m_pLobbyLoad) m_pLobbyLoad->SetAllowSceneActivation(false);
}

}  // namespace hw
