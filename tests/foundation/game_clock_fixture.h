#pragma once
// A running engine with a preference store in memory and a live game manager in the persistent
// scene, so that the game's cached clock follows the frames a test steps.

#include <functional>
#include <memory>
#include <string>

#include "engine/prefs/prefs.h"
#include "engine_fixture.h"
#include "foundation/game_manager.h"

namespace testing_support {

class GameClockTest : public EngineTest {
 protected:
  // `makeBuild` fills the build list before `firstScene` loads; without one, the first scene is
  // a test scene of its own.
  explicit GameClockTest(const std::function<void(eng::Engine&)>& makeBuild = {},
                         const std::string& firstScene = "Test")
      : prefs(eng::Prefs::InMemory()) {
    eng::Prefs::SetCurrent(prefs.get());
    if (makeBuild) makeBuild(engine);
    LoadTestScene(firstScene);
    eng::GameObject* managers = engine.CreateObject("Managers");
    engine.DontDestroyOnLoad(managers);
    gm = managers->AddComponent<hw::GameManager>();
  }
  ~GameClockTest() override { eng::Prefs::SetCurrent(nullptr); }

  std::string Scene() { return engine.scenes().activeScene()->name(); }

  std::unique_ptr<eng::Prefs> prefs;
  hw::GameManager* gm = nullptr;
};

}  // namespace testing_support
