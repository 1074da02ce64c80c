#pragma once
// A running engine per test, stepped by hand with a fixed delta. Tests never sleep.

#include <gtest/gtest.h>

#include "engine/core/engine.h"

namespace testing_support {

inline eng::EngineConfig TestConfig() {
  eng::EngineConfig c;
  c.seed = 12345;
  c.fixedDeltaTime = 0.02f;
  c.frameDelta = 0.1f;
  return c;
}

class EngineTest : public ::testing::Test {
 protected:
  explicit EngineTest(const eng::EngineConfig& config = TestConfig()) : engine(config) {}
  // A scene with the given name and (optional) builder, loaded at once.
  eng::Scene& LoadTestScene(const std::string& name = "Test", eng::SceneBuilder builder = {});

  eng::Engine engine;
};

}  // namespace testing_support
