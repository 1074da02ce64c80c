// Shields: worn on the left arm as the role's active shield, blocks that wear their health down,
// the break, the block sound's distance rule, and what is stuck in a shield going back with it.
#include "combat/items/shield.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "equip_fixture.h"
#include "foundation/pool/resource_cache.h"

namespace {

using namespace hw;
using items_testing::EquipTest;

class ShieldTest : public EquipTest {
 protected:
  // The refresh hook is static, and a test below lets it capture a local counter, so it must not
  // outlive the test.
  ~ShieldTest() override { UIManager::s_screenParts.inGamePanelRefresh = nullptr; }

  // Puts a shield in the slot, flags the slot as worn and then equips it. After a failed cast it
  // returns null, as a function with a result cannot use ASSERT; callers must check.
  Shield* WearShield(Role& role, int slot = 1) {
    auto* shield = dynamic_cast<Shield*>(Give(role, slot, EItemType::SquareShield));
    EXPECT_NE(shield, nullptr);
    if (!shield) return nullptr;
    // The slot's flag is set by hand, because Equip is called on the item directly and not through
    // the role.
    role.m_pBackPackDataList[static_cast<std::size_t>(slot)].m_bEquip = true;
    shield->Equip();
    return shield;
  }
  // The list of plays keeps growing, so tests compare the count before and after.
  std::size_t Plays() const { return eng::AudioSystem::Current().plays().size(); }
};

TEST_F(ShieldTest, AWornShieldIsTheRolesActiveShieldWithATriggerColliderUntilTakenOff) {
  Role* role = LivingRole();
  // Read before the shield goes on, to compare with the value while it is worn.
  const float healthBonus = role->m_fAdditionalHealth;
  Shield* shield = WearShield(*role);
  ASSERT_NE(shield, nullptr);
  EXPECT_TRUE(shield->EnabledCollider());
  EXPECT_EQ(role->m_pAcitveShield.Get(), shield);
  EXPECT_TRUE(shield->IsTriggerCollider());
  // A shield's durability is its own, never the wearer's health.
  EXPECT_FLOAT_EQ(role->m_fAdditionalHealth, healthBonus);
  // For a shield, the record's m_fBoltFlySpeed holds the change to the wearer's speed.
  EXPECT_FLOAT_EQ(role->m_fAdditionalSpeed, shield->m_pInitialData->m_fBoltFlySpeed);
  shield->UnEquip();
  EXPECT_FALSE(role->m_pAcitveShield);
  EXPECT_FALSE(shield->IsTriggerCollider());
  EXPECT_FLOAT_EQ(role->m_fAdditionalSpeed, 0.f);
}

TEST_F(ShieldTest, BlowsWearTheShieldDownAndTheBreakingBlowEmptiesItsSlot) {
  // Blows are taken off a health of 100: one of 60 leaves 40, and a second breaks the shield. A
  // blow of exactly 100 breaks it too, so zero health counts as broken.
  struct Case {
    const char* name;
    std::vector<float> blows;
    bool breaks;
  };
  // An axe blow of attack 25 counts 4.5 times: 112.5.
  for (const Case& c : {Case{"one blow of 60", {60.f}, false}, Case{"two blows of 60", {60.f, 60.f}, true},
                        Case{"an axe blow", {25.f * 4.5f}, true}, Case{"exactly its health", {100.f}, true}}) {
    SCOPED_TRACE(c.name);
    // Each case gets its own role and shield, as a broken shield leaves its role changed.
    Role* role = LivingRole(true);
    int refreshes = 0;
    UIManager::s_screenParts.inGamePanelRefresh = [&refreshes] { ++refreshes; };
    Shield* shield = WearShield(*role);
    ASSERT_NE(shield, nullptr);
    // The role holds a second reference to the shield, which the break has to clear as well.
    role->m_pPreShield = shield;
    shield->m_pCurrentData->m_fHealth = 100.f;
    role->SetPressBAnimator(0);  // raised
    for (float blow : c.blows) shield->Block(blow, nullptr);
    StackItem& slot = role->m_pBackPackDataList[1];
    EXPECT_EQ(!role->m_pAcitveShield, c.breaks);
    EXPECT_EQ(!role->m_pPreShield, c.breaks);
    EXPECT_EQ(slot.m_eItemType == EItemType::None, c.breaks);
    // The shield object is still there after the break, but inactive; an intact one stays active.
    EXPECT_EQ(shield->m_bActiveGo, !c.breaks);
    // The panel is refreshed once, by the break; a blow that only wears the shield down does not
    // ask for it.
    EXPECT_EQ(refreshes, c.breaks ? 1 : 0);
    if (c.breaks) {
      EXPECT_EQ(role->m_iPressBAnimator, 1);  // released
      EXPECT_FALSE(slot.m_pItem);
      EXPECT_FLOAT_EQ(role->m_fAdditionalSpeed, 0.f);
    } else {
      EXPECT_EQ(role->m_iPressBAnimator, 0);
      EXPECT_FLOAT_EQ(shield->m_pCurrentData->m_fHealth, 40.f);
    }
  }
}

TEST_F(ShieldTest, ABlockSoundsNearTheCameraOrWhenTheLocalPlayerStruck) {
  Role* player = LivingRole(true);
  Role* stranger = LivingRole();
  struct Case {
    const char* name;
    // A squared distance: 400 is 20 m, and 19 is about 4.4 m.
    float cameraSqrDistance;
    const Character* attacker;
    bool sounds;
  };
  for (const Case& c : {Case{"far, struck by another", 400.f, stranger, false}, Case{"far, unowned blow", 400.f, nullptr, false},
                        Case{"near the camera", 19.f, stranger, true}, Case{"far, struck by the player", 400.f, player, true}}) {
    SCOPED_TRACE(c.name);
    Role* role = LivingRole();
    Shield* shield = WearShield(*role);
    ASSERT_NE(shield, nullptr);
    // The test brings its own clip, so that a silent case can only come from the rule.
    shield->m_pBeBlockAudioClipArray = {ResourceCache::Load<eng::AudioClip>("Sound/TestSwing")};
    ASSERT_TRUE(shield->m_pBeBlockAudioClipArray[0]);
    role->m_fCameraSqrDistance = c.cameraSqrDistance;
    // Equipping or an earlier case may have played something already, so only the difference
    // counts.
    const std::size_t before = Plays();
    shield->Block(1.f, c.attacker);
    EXPECT_EQ(Plays() - before, c.sounds ? 1u : 0u);
  }
}

TEST_F(ShieldTest, WithoutAnOwnerABlockDoesNothing) {
  // Straight from the pool and never equipped, so the shield has no owner.
  auto* shield = dynamic_cast<Shield*>(TakeItemFromPool(EItemType::SquareShield));
  ASSERT_NE(shield, nullptr);
  shield->Init(GameUtil::NextUniqueId(), EItemType::SquareShield, nullptr, nullptr);
  const float health = shield->m_pCurrentData->m_fHealth;
  // One more than its whole health would surely break the shield if the blow counted.
  shield->Block(health + 1.f, nullptr);
  EXPECT_FLOAT_EQ(shield->m_pCurrentData->m_fHealth, health);
  EXPECT_TRUE(shield->m_bActiveGo);
}

TEST_F(ShieldTest, PoolingAShieldReturnsWhatIsStuckInItAndClearsTheRolesShields) {
  Role* role = LivingRole();
  Shield* shield = WearShield(*role);
  ASSERT_NE(shield, nullptr);
  // Set by hand so that both of the role's references have to be cleared.
  role->m_pPreShield = shield;
  Item* arrows[] = {TakeItemFromPool(EItemType::AmmoArrow), TakeItemFromPool(EItemType::AmmoArrow)};
  for (Item* arrow : arrows) {
    ASSERT_NE(arrow, nullptr);
    // The arrows are written straight into the list, in place of being shot into the shield.
    shield->m_pArrowList.emplace_back(arrow);
  }
  // Collect is called without UnEquip before it, so pooling must take off the speed change and the
  // references by itself.
  shield->Collect();
  EXPECT_FLOAT_EQ(role->m_fAdditionalSpeed, 0.f);
  EXPECT_FALSE(role->m_pAcitveShield);
  EXPECT_FALSE(role->m_pPreShield);
  EXPECT_TRUE(shield->m_pArrowList.empty());
  // Each stuck arrow is handed back too, and not just dropped from the list.
  for (Item* arrow : arrows) EXPECT_FALSE(arrow->m_bActiveGo);
}

}  // namespace
