/*
 * Makes an in-memory preference store the current one for as long as the object lives, and puts
 * the settings and mute statics back to fixed values both on the way in and on the way out.
 */
#pragma once
// A fresh settings singleton and preference store per test, so that nothing carries over.

#include <memory>

#include "engine/prefs/prefs.h"
#include "foundation/settings/game_settings.h"
#include "foundation/sound/sound_manager.h"

namespace settings_testing {

class FreshSettings {
 public:
  FreshSettings() : prefs(eng::Prefs::InMemory()) {
    eng::Prefs::SetCurrent(prefs.get());
    Clear();
  }
  ~FreshSettings() {
    // Runs while the store is still current; the pointer is then dropped before the prefs member
    // is destroyed, so it does not dangle.
    Clear();
    eng::Prefs::SetCurrent(nullptr);
  }
  FreshSettings(const FreshSettings&) = delete;
  FreshSettings& operator=(const FreshSettings&) = delete;

  hw::GameSettings& settings() { return hw::GameSettings::Instance(); }
  std::unique_ptr<eng::Prefs> prefs;

 private:
  static void Clear() {
    hw::GameSettings::ResetForTests();
    hw::GameSettings::SensitivityX = 0.f;
    hw::GameSettings::QualityLevel = 0;
    hw::GameSettings::IsEditingControlLayout = false;
    hw::GameSettings::s_hooks = {};
    hw::SoundManager::m_bMuteSound = false;
  }
};

}  // namespace settings_testing
