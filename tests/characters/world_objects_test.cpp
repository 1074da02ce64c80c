// The least forms of the world objects: the mounted weapon's deploy test and the trigger flags.
#include "characters/world_objects.h"

#include <gtest/gtest.h>

#include "characters/character.h"

namespace {

// Checks two small rules for world objects without a sandbox: when an item counts as a deployed
// mounted weapon, and that a trigger volume changes just its own flag on a character. The first
// runs a table of cases through one reused weapon, the second sets and clears flags on a bare
// character.
TEST(WorldObjects, OnlyADeployedMountedWeaponOfTheTypeIsMountDeployed) {
  struct Mounted : eng::Component, hw::IMountedWeapon {
    bool deployed = false;
    std::int32_t type = 0;
    bool IsDeployed() const override { return deployed; }
    std::int32_t DeployType() const override { return type; }
  };
  Mounted gun;
  struct Plain : eng::Component {} plain;
  struct Case {
    const char* name;
    const eng::Component* item;
    bool deployed;
    std::int32_t type, asked;
    bool expected;
  };
  const Case cases[] = {{"deployed, its type", &gun, true, 2, 2, true},
                        {"deployed, another type", &gun, true, 2, 1, false},
                        {"not deployed", &gun, false, 2, 2, false},
                        {"not a mounted weapon", &plain, true, 2, 2, false},
                        {"no item", nullptr, true, 2, 2, false}};
  for (const Case& k : cases) {
    // The gun is set in every row, so the plain and null items fail although a matching weapon
    // exists.
    gun.deployed = k.deployed;
    gun.type = k.type;
    EXPECT_EQ(hw::IMountedWeapon::IsMountDeployed(k.item, k.asked), k.expected) << k.name;
  }
}

TEST(WorldObjects, TriggerVolumesSetTheirOwnFlagOnly) {
  hw::Character c;
  hw::SetTriggerFlag(c, hw::CharacterTrigger::Jump, true);
  EXPECT_TRUE(c.m_bInJumpTrigger);
  EXPECT_FALSE(c.m_bInWaitTrigger);
  hw::SetTriggerFlag(c, hw::CharacterTrigger::Wait, true);
  // Both flags are set here, so clearing one shows that the other survives.
  hw::SetTriggerFlag(c, hw::CharacterTrigger::Jump, false);
  EXPECT_FALSE(c.m_bInJumpTrigger);
  EXPECT_TRUE(c.m_bInWaitTrigger);
}

}  // namespace
