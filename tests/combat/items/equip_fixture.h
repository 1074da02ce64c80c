#pragma once
// Worn pieces in the sandbox: a living role (its own running values, health above 0) built by the
// items fixture, and a snapshot of every value wearing a piece may change.

#include <memory>

#include "data/character_initial.h"
#include "items_fixture.h"

namespace items_testing {

// Everything a worn piece may add to or take from its wearer.
struct WornValues {
  float attack, speed, reload, health, heal, head, limb, body, jump;
  static WornValues Of(const hw::Role& r) {
    return {r.m_pCurrentData->m_fAttack, r.m_fAdditionalSpeed, r.m_fAdditionalReloadTime, r.m_fAdditionalHealth,
            r.m_fAdditionalHeal, r.m_fHeadArmor, r.m_fLimbArmor, r.m_fBodyArmor, r.m_pCurrentData->m_fJumpForce};
  }
};

inline void ExpectSame(const WornValues& a, const WornValues& b) {
  EXPECT_FLOAT_EQ(a.attack, b.attack);
  EXPECT_FLOAT_EQ(a.speed, b.speed);
  EXPECT_FLOAT_EQ(a.reload, b.reload);
  EXPECT_FLOAT_EQ(a.health, b.health);
  EXPECT_FLOAT_EQ(a.heal, b.heal);
  EXPECT_FLOAT_EQ(a.head, b.head);
  EXPECT_FLOAT_EQ(a.limb, b.limb);
  EXPECT_FLOAT_EQ(a.body, b.body);
  EXPECT_FLOAT_EQ(a.jump, b.jump);
}

class EquipTest : public ItemsTest {
 protected:
  hw::Role* LivingRole(bool player = false) {
    hw::Role* role = MakeRole(player);
    role->m_pHeadAim = Child("HeadAim", role->gameObject());
    role->m_pCurrentData = std::make_shared<hw::CharacterData>();
    role->m_pCurrentData->SetHealth(100.f);
    role->m_pCurrentData->m_fAttack = 10.f;
    role->m_pCurrentData->m_fJumpForce = 5000.f;
    role->m_pCurrentData->m_iBackPackCount = 12;
    return role;
  }
};

}  // namespace items_testing
