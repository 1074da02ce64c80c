/*
 * Reads, through the sandbox fixture, what is connected once the game is up: the hook that
 * prepares a marching figure, the question whether a new-item reward is pending, and the character
 * shadow setting. Each test works one side of a connection, such as an advert manager's reward
 * type, and reads the effect on the other, such as the answer the characters' service gives. The
 * sandbox must have come up without an error before any of this means something.
 */
#include "platform/game_wiring.h"

#include <gtest/gtest.h>

#include "characters/character.h"
#include "characters/character_templates.h"
#include "data/asset_path_tool.h"
#include "data/enums/character_types.h"
#include "engine/assets/object_template.h"
#include "engine/assets/resources.h"
#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "engine/render/renderer.h"
#include "foundation/settings/game_settings.h"
#include "foundation/transition/world_manager.h"
#include "platform/sandbox_fixture.h"
#include "platform/ad_reward_manager.h"
#include "platform/sandbox.h"

namespace {

// Plain bodies: a mount that is a role joins no team list, and the wiring is read off the lists.
struct PlainBodies {
  hw::BodyClassScope scope{"Character"};
};
// The body class is chosen by the first base, so it holds before the fixture builds the sandbox
// and until after it is torn down.
class GameWiringTest : private PlainBodies, public sandbox_testing::SandboxFixture {};

TEST_F(GameWiringTest, AMarchingFigureStandsWithoutCharacterBehaviourAndCastsShadows) {
  ASSERT_TRUE(sandbox->ok()) << sandbox->error();
  ASSERT_TRUE(hw::WorldManager::s_prepareMarcher);
  const auto path = hw::AssetPathTool::GetCharacterTypePath(hw::ECharacterType::Zombie);
  const auto tmpl = sandbox->resources().Load<eng::ObjectTemplate>(*path);
  ASSERT_TRUE(tmpl);
  eng::GameObject* figure = tmpl->Instantiate();
  ASSERT_NE(figure, nullptr);
  eng::SkinnedMeshRenderer* body = figure->GetComponentInChildren<eng::SkinnedMeshRenderer>(true);
  // Switched off first, so that the On read below can only come from the hook.
  body->SetShadowCastingMode(eng::ShadowCastingMode::Off);
  hw::WorldManager::s_prepareMarcher(*figure);
  EXPECT_FALSE(figure->GetComponent<hw::Character>()->enabled());
  EXPECT_EQ(body->shadowCastingMode(), eng::ShadowCastingMode::On);
}

TEST_F(GameWiringTest, ThePlayersSetUpSeesAPendingNewItemReward) {
  ASSERT_TRUE(sandbox->ok()) << sandbox->error();
  const auto& pending = hw::CharacterServices::s_ad.newItemRewardPending;
  ASSERT_TRUE(pending);
  EXPECT_FALSE(pending()) << "no advert manager";
  hw::AdRewardManager* ads = sandbox->engine().CreateObject("Ads")->AddComponent<hw::AdRewardManager>();
  EXPECT_FALSE(pending());
  // Only the manager's reward type changes from here on: the same function answers yes for NewItem
  // and no for Coin, so it looks the manager up at each call.
  ads->m_eRewardType = hw::RewardType::NewItem;
  EXPECT_TRUE(pending());
  ads->m_eRewardType = hw::RewardType::Coin;
  EXPECT_FALSE(pending());
}

TEST_F(GameWiringTest, TheQualitySettingsReachTheMatchsCharacters) {
  ASSERT_TRUE(sandbox->ok()) << sandbox->error();
  hw::Character* a = sandbox->Spawn(hw::ECharacterType::Soldier, hw::ETeam::TeamA, {0.f, 0.f, 8.f});
  // A horse of no team is placed beside the soldier, so the setting has to reach characters
  // outside the two sides as well.
  hw::Character* none = sandbox->Spawn(hw::ECharacterType::Horse, hw::ETeam::None, {3.f, 0.f, 8.f});
  ASSERT_TRUE(a && none);
  hw::GameSettings::Instance().SetCharacterShadows(false);
  EXPECT_EQ(a->m_pSkinnedMeshRenderer->shadowCastingMode(), eng::ShadowCastingMode::Off);
  EXPECT_EQ(none->m_pSkinnedMeshRenderer->shadowCastingMode(), eng::ShadowCastingMode::Off);
  hw::GameSettings::Instance().SetCharacterShadows(true);
  EXPECT_EQ(a->m_pSkinnedMeshRenderer->shadowCastingMode(), eng::ShadowCastingMode::On);
}

}  // namespace
