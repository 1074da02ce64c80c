/*
 * Applies stored preferences, then hands control to one of two callbacks bound from outside; an
 * unbound one is skipped, and nothing further happens from here.
 */
#include "foundation/boot/loading.h"

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "foundation/boot/boot_steps.h"
#include "foundation/sound/sound_manager.h"
#include "foundation/text/text_table.h"

namespace hw {

void Loading::OnStart() {
  const eng::Prefs& prefs = eng::Prefs::Current();
  SoundManager::m_bMuteSound = prefs.GetInt("MuteSound", 0) != 0;
  TextTable::Instance().DetectSystemLanguage();
  eng::Log::SetEnabled(false);
  // A missing key reads as 0, so a first run takes the asking path.
  if (prefs.GetInt("PrivacyPolicy", 0) != 0) {
    if (s_privacyPolicyConfirm) s_privacyPolicyConfirm();
    return;
  }
  if (s_showPrivacyPolicy) s_showPrivacyPolicy();
}

void Loading::LoadingComplete() { BootSequence::RunAll(); }

}  // namespace hw
