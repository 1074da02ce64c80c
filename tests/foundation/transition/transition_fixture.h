#pragma once
// The content's build list, entered from the lobby as the game does: the marching and interlude
// scenes from their files, the other scenes as shells (their files name components of the layers
// above), with the foundation's components and figure templates made in code for the character
// paths (the content has none yet).

#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/assets/content_error.h"
#include "engine/assets/object_template.h"
#include "engine/assets/resources.h"
#include "engine/assets/scene_file.h"
#include "engine/ui/ui_build.h"
#include "foundation/game_clock_fixture.h"
#include "foundation/pool/resource_cache.h"
#include "foundation/register.h"
#include "foundation/text/text_table.h"

namespace testing_support {

inline std::string ContentDir() {
  const char* dir = std::getenv("HARLOWIN_CONTENT");
  return dir ? dir : "content";
}

class TransitionTest : public GameClockTest {
 protected:
  TransitionTest()
      : GameClockTest(
            [](eng::Engine& e) {
              eng::ui::RegisterComponentClasses();
              hw::RegisterFoundationComponents();
              std::ifstream list(ContentDir() + "/build.json");
              const nlohmann::json build = nlohmann::json::parse(list, nullptr, false);
              for (const auto& name : build["scenes"]) {
                eng::SceneBuilder builder;
                const std::string scene = name.get<std::string>();
                eng::ContentError error;
                if (scene == "World" || scene == "Celebrate") {
                  EXPECT_TRUE(eng::LoadSceneFile(ContentDir() + "/scenes/" + scene + ".json", builder, error))
                      << error.Text();
                }
                e.scenes().AddToBuild(scene, std::move(builder));
              }
            },
            "Lobby"),
        resources(ContentDir()) {
    hw::ResourceCache::ReleaseAll();
    hw::TextTable::SetCurrentLanguage(static_cast<int>(hw::Language::English));
    resources.AddFactory(
        [](std::string_view path) { return path.starts_with("Character/") || path.starts_with("Harlowin/Character/"); },
        [this](const std::string& path) -> std::shared_ptr<const eng::Asset> {
          ++figureLoads;
          if (!withFigures) return nullptr;
          eng::ContentError e;
          return eng::ObjectTemplate::FromJson(path, figure, "figure factory", e);
        });
  }
  ~TransitionTest() override {
    hw::ResourceCache::ReleaseAll();
    hw::TextTable::SetCurrentLanguage(static_cast<int>(hw::Language::None));
  }

  // Steps until the active scene is another one, at most `seconds`; the game time it changed at,
  // or -1.
  float StepUntilSceneChanges(float seconds) {
    const std::string from = Scene();
    while (engine.time().time < seconds) {
      engine.Step();
      if (Scene() != from) return engine.time().time;
    }
    return -1.f;
  }

  eng::Resources resources;
  bool withFigures = true;
  nlohmann::json figure = nlohmann::json::object();  // what every figure's template holds
  int figureLoads = 0;
};

}  // namespace testing_support
