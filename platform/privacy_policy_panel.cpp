#include "platform/privacy_policy_panel.h"

#include "data/static_info.h"
#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "foundation/boot/loading.h"

namespace hw {

void PrivacyPolicyPanel::PrivacyPolicyConfirm() {
  if (Loading* loading = Loading::Instance()) loading->LoadingComplete();
  if (!m_bIgnoreSend) eng::GetEngine().scenes().LoadScene(StaticInfo::LobbySceneId);
  else m_bIgnoreSend = false;
}

void PrivacyPolicyPanel::OnYes() {
  eng::Prefs::Current().SetInt("PrivacyPolicy", 1);
  PrivacyPolicyConfirm();
  Hide();
}

void PrivacyPolicyPanel::OnNo() {
  Hide();
  eng::GetEngine().application().Quit(0);
}

}  // namespace hw
