// The deployable building's least form: hits until its health is gone, interaction handed on.
#include "combat/items/build.h"

#include "combat/items/item_templates.h"
#include "items_fixture.h"

namespace {

using namespace hw;
using items_testing::ItemsTest;

TEST_F(ItemsTest, ABuildingTakesHitsUntilItsHealthIsGoneAndHandsInteractionOn) {
  Item* item = TakeItemFromPool(EItemType::AdvancedWoodWall1A1);
  auto* build = dynamic_cast<Build*>(item);
  ASSERT_NE(build, nullptr);
  build->Init(GameUtil::NextUniqueId(), EItemType::AdvancedWoodWall1A1, nullptr, nullptr);
  const float health = build->m_pCurrentData->m_fHealth;
  ASSERT_GT(health, 10.f);
  Role* attacker = MakeRole();
  build->BeHit(*attacker, health - 1.f);
  EXPECT_TRUE(build->m_bActiveGo);
  EXPECT_FLOAT_EQ(build->m_pCurrentData->m_fHealth, 1.f);
  static Build* interacted = nullptr;
  Build::s_interactBuild = [](Build& b, Role&) { interacted = &b; };
  build->DoInteract(*attacker);
  EXPECT_EQ(interacted, build);
  Build::s_interactBuild = nullptr;
  build->BeHit(*attacker, 1.f);
  EXPECT_FALSE(build->m_bActiveGo);
  EXPECT_FALSE(build->m_bInteractable);
}

}  // namespace
