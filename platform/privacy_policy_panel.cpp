#include "platform/privacy_policy_panel.h"

#include "data/static_info.h"
#include "engine/core/engine.h"
#include "engine/core/field_table.h"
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
namespace {

// Hides the panel of that id; the caller may be gone by now (accepting can replace the scene
// that holds the panel), so only the id is used.
void Hide(EUIType type) {
  if (UIManager* ui = UIManager::Instance()) ui->HideSurface(type);
}

void Bind(const eng::Handle<eng::ui::Button>& button, const UIBase& owner, std::function<void()> action) {
  if (eng::ui::Button* b = button.Get()) b->onClick.AddListener(&owner, std::move(action));
}

// The panel made in code: a backing over the whole screen, the text in a masked view, and the
// answer buttons along the bottom.
struct ConsentWidgets {
  eng::ui::Text* content;
  eng::GameObject* view;
  eng::ui::Button* yes;
  eng::ui::Button* no;
};
ConsentWidgets BuildConsent(eng::GameObject& panel) {
  using namespace eng::ui;
  if (!panel.GetComponent<Image>()) panel.AddComponent<Image>();
  eng::GameObject& view = CreateUIObject(panel, "View", {0.f, 80.f}, {1500.f, 700.f});
  view.AddComponent<Image>();
  view.AddComponent<RectMask>();
  Text& content = CreateText(view, "Content", {}, eng::Vector2(0.f), {1460.f, 680.f});
  content.SetRaycastTarget(false);
  Button& yes = CreateButton(panel, PrivacyPolicyPanel::kYesButtonPath, {300.f, -400.f}, {320.f, 90.f},
                             std::string(TextTable::Text_Yes()));
  Button& no = CreateButton(panel, PrivacyPolicyPanel::kNoButtonPath, {-300.f, -400.f}, {320.f, 90.f},
                            std::string(TextTable::Text_No()));
  return {&content, &view, &yes, &no};
}

}  // namespace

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
  if (!m_bIgnoreSend) eng::GetEngine().scenes().LoadScene(StaticInfo::LobbySceneId);
  else m_bIgnoreSend = false;
}

void PrivacyPolicyPanel::OnYes() {
  const EUIType type = m_eUIType;
  eng::Prefs::Current().SetInt("PrivacyPolicy", 1);
  PrivacyPolicyConfirm();
  Hide(type);
}

void PrivacyPolicyPanel::OnNo() {
  Hide(m_eUIType);
  eng::GetEngine().application().Quit(0);
}

void PrivacyPolicyPanel::InitArgs(const UIArgs& args) {
  UIBase::InitArgs(args);
  if (eng::ui::Text* content = m_pContentText.Get()) content->SetText(FormatText(TermsText(), kProductName));
}

void PrivacyPolicyPanel::OnCreate() {
  UIBase::OnCreate();
  if (!m_pContentText && gameObject().transform().childCount() == 0) {
    const ConsentWidgets w = BuildConsent(gameObject());
    m_pContentText = w.content;
    m_pScrollRect = w.view;
    m_pYesButton = w.yes;
    m_pNoButton = w.no;
    m_pURLButton = &eng::ui::CreateButton(gameObject(), kURLButtonPath, {0.f, -300.f}, {320.f, 60.f},
                                          std::string(TextTable::Text_PrivacyPolicy()));
  }
  Bind(m_pYesButton, *this, [this] { OnYes(); });
  Bind(m_pNoButton, *this, [this] { OnNo(); });
  Bind(m_pURLButton, *this, [this] { OnURL(); });
}

void PrivacyPolicyPanel::Reflect(eng::FieldTable& t) {
  UIBase::Reflect(t);
  t.Add("m_pContentText", &PrivacyPolicyPanel::m_pContentText);
  t.Add("m_pYesButton", &PrivacyPolicyPanel::m_pYesButton);
  t.Add("m_pNoButton", &PrivacyPolicyPanel::m_pNoButton);
  t.Add("m_pURLButton", &PrivacyPolicyPanel::m_pURLButton);
  t.Add("m_pScrollRect", &PrivacyPolicyPanel::m_pScrollRect);
}

const char* PermissionUsagePanel::NoticeText() {
  return "\n\n\n\n为确保您的游戏体验，我们将在您使用我们的服务过程中申请以下收限\n"
         "届时您可以选择同意或者拒绝开启相关权限，若是拒绝则会影响部分功能:\n设备权隈\n"
         "用于收集当前设备号等数据，提高您的账号安全，防止账号被恶意婆改盗号\n位置权限\n提高广告质量\n"
         "存储权限\n保存图片并体验游践分享等功能通话\n识别设备并保证游戏正常运行";
}

void PermissionUsagePanel::OnYes() {
  const EUIType type = m_eUIType;
  eng::Prefs::Current().SetInt("PermissionUsage", 1);
  if (const std::shared_ptr<eng::AsyncOperation> load = std::move(m_pLobbyLoad)) load->SetAllowSceneActivation(true);
  Hide(type);
}

void PermissionUsagePanel::OnNo() {
  Hide(m_eUIType);
  eng::GetEngine().application().Quit(0);
}

void PermissionUsagePanel::InitArgs(const UIArgs& args) {
  UIBase::InitArgs(args);
  if (eng::ui::Text* content = m_pContentText.Get()) content->SetText(NoticeText());
  // Shown again while the lobby still loads: the load under way serves.
  if (m_pLobbyLoad) return;
  m_pLobbyLoad = eng::GetEngine().scenes().LoadSceneAsync(StaticInfo::LobbySceneId);
  if (m_pLobbyLoad) m_pLobbyLoad->SetAllowSceneActivation(false);
}

void PermissionUsagePanel::OnCreate() {
  UIBase::OnCreate();
  if (!m_pContentText && gameObject().transform().childCount() == 0) {
    const ConsentWidgets w = BuildConsent(gameObject());
    m_pContentText = w.content;
    m_pYesButton = w.yes;
    m_pNoButton = w.no;
  }
  Bind(m_pYesButton, *this, [this] { OnYes(); });
  Bind(m_pNoButton, *this, [this] { OnNo(); });
}

void PermissionUsagePanel::Reflect(eng::FieldTable& t) {
  UIBase::Reflect(t);
  t.Add("m_pContentText", &PermissionUsagePanel::m_pContentText);
  t.Add("m_pYesButton", &PermissionUsagePanel::m_pYesButton);
  t.Add("m_pNoButton", &PermissionUsagePanel::m_pNoButton);
}

}  // namespace hw
