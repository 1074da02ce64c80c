#pragma once
// The sandbox per test: the game's classes, content and tables around the test ground, an
// in-memory preference store, frames of a fixed delta (1/30 s unless the test asks for another).

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "characters/character.h"
#include "characters/character_templates.h"
#include "data/character_initial.h"
#include "data/enums/character_types.h"
#include "data/static_info.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/prefs/prefs.h"
#include "foundation/game_manager.h"
#include "platform/sandbox.h"
#include "platform/sandbox_fixture.h"

namespace characters_testing {

// The hooks a test binds are the wiring's again afterwards.
// Plain living bodies unless the test asks for roles: made before the sandbox makes its templates.
class SandboxTest : private hw::BodyClassScope, public sandbox_testing::SandboxFixture {
 protected:
  explicit SandboxTest(float delta = 1.f / 30.f, bool roles = false)
      : BodyClassScope(roles ? "Role" : "Character"), SandboxFixture(delta), ad(hw::CharacterServices::s_ad) {
    hw::StaticInfo::PlayerHPAdjustment = 3.f;
    hw::StaticInfo::FarLODSqrDistance = 7000.f;
  }
  ~SandboxTest() override {
    hw::CharacterServices::s_ui = {};
    hw::CharacterServices::s_ad = ad;
    hw::StaticInfo::PlayerHPAdjustment = 3.f;
    hw::StaticInfo::FarLODSqrDistance = 7000.f;
  }
  hw::CharacterAdHooks ad;

  hw::Character* Spawn(hw::ECharacterType type, const eng::Vector3& at, hw::ETeam team = hw::ETeam::TeamA,
                       bool player = false) {
    hw::Character* c = sandbox->Spawn(type, team, at, player);
    EXPECT_NE(c, nullptr) << "no character of " << static_cast<int>(type);
    return c;
  }
  // Frames until the character's next visibility check has run.
  void StepPastVisibilityCheck() {
    for (int i = 0; i < 7; ++i) sandbox->Step();
  }
  static void Kill(hw::Character& c) { c.m_pCurrentData->SetHealth(0.f); }
  float Now() const { return hw::GameManager::m_fTime; }

};

}  // namespace characters_testing
