#pragma once
// A sandbox per test with an in-memory preference store, frames of a fixed delta.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "boot_fixture.h"
#include "engine/prefs/prefs.h"
#include "platform/sandbox.h"

namespace sandbox_testing {

using boot_testing::ContentDir;

class SandboxFixture : public ::testing::Test {
 protected:
  explicit SandboxFixture(float delta = 1.f / 30.f) : prefs(eng::Prefs::InMemory()) {
    eng::Prefs::SetCurrent(prefs.get());
    // Bodies stand still unless a test gives them a tree.
    sandbox = std::make_unique<hw::Sandbox>(hw::SandboxOptions{ContentDir(), 7, delta, false});
    EXPECT_TRUE(sandbox->ok()) << sandbox->error();
  }
  ~SandboxFixture() override {
    sandbox.reset();
    eng::Prefs::SetCurrent(nullptr);
  }

  std::unique_ptr<eng::Prefs> prefs;
  std::unique_ptr<hw::Sandbox> sandbox;
};

}  // namespace sandbox_testing
