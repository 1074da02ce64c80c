#pragma once
// The game booted as a device boots it, from the repository's content, with an in-memory
// preference store; the trace records the start-up steps and the scenes loaded.

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "foundation/boot/boot_steps.h"
#include "foundation/sound/sound_manager.h"
#include "platform/game_host.h"
#include "platform/privacy_policy_panel.h"

namespace boot_testing {

inline std::string ContentDir() {
  const char* dir = std::getenv("HARLOWIN_CONTENT");
  return dir ? dir : "content";
}

class BootTest : public ::testing::Test {
 protected:
  BootTest() : prefs(eng::Prefs::InMemory()) {
    eng::Prefs::SetCurrent(prefs.get());
    hw::PrivacyPolicyPanel::m_bIgnoreSend = false;
    hw::SoundManager::m_bMuteSound = false;
  }
  ~BootTest() override {
    hw::BootSequence::s_onStep = nullptr;
    host.reset();
    eng::Prefs::SetCurrent(nullptr);
    eng::Log::SetEnabled(true);
  }

  // Boots a fresh host and runs its first frame.
  hw::GameHost& Start() {
    host = std::make_unique<hw::GameHost>(hw::GameHostOptions{ContentDir(), 1, 0.1f});
    EXPECT_TRUE(host->ok()) << host->error();
    hw::BootSequence::s_onStep = [this](std::string_view name) { steps.emplace_back(name); };
    host->engine().scenes().sceneLoaded.push_back([this](eng::Scene& s) { scenes.push_back(s.name()); });
    host->Boot();
    host->engine().Step();
    return *host;
  }

  static std::vector<std::string> AllSteps() {
    std::vector<std::string> names;
    for (int i = 0; i < hw::kBootStepCount; ++i) names.emplace_back(hw::BootSequence::Name(static_cast<hw::BootStep>(i)));
    return names;
  }

  std::unique_ptr<eng::Prefs> prefs;
  std::unique_ptr<hw::GameHost> host;
  std::vector<std::string> steps;
  std::vector<std::string> scenes;
};

}  // namespace boot_testing
