/*
 * Runs the path dump once and samples the resource path of each kind of asset. Table sizes guard
 * against lost entries, and single entries show which folder an asset comes from.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/cli.h"
#include "app/run_cli_fixture.h"

namespace app {
namespace {

TEST(DumpPaths, ShowsThePathOfEveryKindOfAsset) {
  const auto result = testing_support::RunCli({"dump", "paths"});
  ASSERT_EQ(result.code, kOk) << result.err;
  const auto j = nlohmann::ordered_json::parse(result.out);
  EXPECT_EQ(j["items"].size(), 1279u);
  // Variants of one item can live under different roots: the plain one is under Item and the green
  // one under Harlowin/Item, so a path cannot be derived from the kind alone.
  EXPECT_EQ(j["items"]["AK74"], "Item/AK74");
  EXPECT_EQ(j["items"]["AK74_Green"], "Harlowin/Item/AK74_Green");
  EXPECT_TRUE(j["items"]["None"].is_null());
  EXPECT_EQ(j["characters"]["Horse"], "Character/Horse");
  EXPECT_EQ(j["characters"]["Naoko"], "Harlowin/Character/Naoko");
  EXPECT_EQ(j["vehicles"]["Helicopter"], "Harlowin/Vehicle/Helicopter");
  EXPECT_EQ(j["panels"]["PrivacyPolicyPanel"], "UI/PrivacyPolicyPanel");
  EXPECT_EQ(j["panels"]["LevelSelectPanel"], "Harlowin/UI/LevelSelectPanel");
  EXPECT_EQ(j["projectiles"].size(), 74u);
  EXPECT_EQ(j["projectiles"]["Arrow"], "Projectile/Arrow");
  EXPECT_EQ(j["common"]["Noise"], "Common/Noise");
  EXPECT_EQ(j["physicsMaterial"], "PhysicsMaterial/PlayerFriction");
  // The records' templates: by asset type, none where the record has none.
  EXPECT_TRUE(j["characterTemplates"]["TrialItem"].is_null());
  // The template follows the asset type in the record and not the character's own type, so
  // SwordmanB leads to the path of KnightTeamA.
  EXPECT_EQ(j["characterTemplates"]["SwordmanB"], "Character/KnightTeamA");
  // Characters without a template are counted too, as their entries are kept with a null value.
  EXPECT_EQ(j["characterTemplates"].size(), 21u);
}

}  // namespace
}  // namespace app
