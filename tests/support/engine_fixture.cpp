/*
 * Finds or registers a scene by name and loads it; a name already known keeps its first builder.
 */
#include "engine_fixture.h"

namespace testing_support {

eng::Scene& EngineTest::LoadTestScene(const std::string& name, eng::SceneBuilder builder) {
  int index = engine.scenes().BuildIndexOf(name);
  if (index < 0) index = engine.scenes().AddToBuild(name, std::move(builder));
  engine.scenes().LoadScene(index);
  return *engine.scenes().activeScene();
}

}  // namespace testing_support
