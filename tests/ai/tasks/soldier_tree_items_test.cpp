// The soldier's tree from content keeps its backpack and hands useful: a full backpack throws
// out what the soldier will not use, and the rival's distance chooses the item it draws.
#include <memory>

#include "characters/role.h"
#include "engine/bt/tree_asset.h"
#include "foundation/pool/resource_cache.h"
#include "item_tasks_fixture.h"
#include "platform/sandbox.h"

namespace item_tasks_testing {
namespace {

// A gun with rounds in its magazine: nothing to reload first.
struct LoadedGun : SlotItem {
  int MagazineAmmo() const override { return 30; }
};

class SoldierTreeItemsTest : public ItemTaskTest {
 protected:
  // The animator takes its first state in its first frame, and only then a switch; the role's
  // own thinking stays off so that each case runs a fresh tree by hand.
  SoldierTreeItemsTest() : asset(hw::ResourceCache::Load<eng::bt::TreeAsset>("BehaviorTree/Soldier")) {
    hw::Sandbox::Scripted(*role);
    sandbox->Step();
  }
  // One tick of a fresh soldier tree on the role: the slot it asked to draw, or none. The steering
  // its move and focus tasks leave behind goes with the tree.
  std::int32_t Tick() {
    soldier = asset ? eng::bt::TreeInstance::Create(asset, &role->gameObject()) : nullptr;
    if (!soldier) return kNone;
    role->ClearFrameCaches();
    role->m_iDesireSlotIndex = kNone;
    soldier->Tick();
    role->m_pCalculateMovePos = role->m_pCalculateFocusPos = nullptr;
    return role->m_iDesireSlotIndex;
  }
  // A fresh role of its own field, a rival the distance ahead of it: a role that has just asked
  // for a switch takes no other until its hands are done.
  void FreshRoleWithRivalAt(float field, float distance) {
    role = SpawnRole({field, 0.f, 5.f}, false);
    ASSERT_TRUE(role);
    hw::Sandbox::Scripted(*role);
    hw::Character* rival =
        sandbox->Spawn(hw::ECharacterType::Soldier, hw::ETeam::TeamB, {field, 0.f, 5.f + distance});
    ASSERT_TRUE(rival);
    hw::Sandbox::Scripted(*rival);
    sandbox->Step();
  }
  // The loaded gun in hand, in a slot of the backpack.
  void HoldLoaded(std::size_t slot) {
    gun.slot = &role->m_pBackPackDataList[slot];
    inHand = &gun;
  }

  static constexpr std::int32_t kNone = hw::Character::kNoWantedSlot;
  std::shared_ptr<const eng::bt::TreeAsset> asset;
  std::unique_ptr<eng::bt::TreeInstance> soldier;
  LoadedGun gun;
};

TEST_F(SoldierTreeItemsTest, AFullBackpackThrowsOutWhatTheSoldierWillNotUseAndOneWithRoomKeepsAll) {
  ASSERT_TRUE(asset);
  const auto* pistol = Record(Bit(ERootItemType::Secondary));
  const auto* junk = Record(Bit(ERootItemType::Cargo));
  Fill({pistol, junk, junk, junk, junk, junk});
  HoldLoaded(0);
  Tick();
  EXPECT_EQ(Filled(), (std::vector<bool>{true, false, false, false, true, true}))
      << "the discard's default count of 2 throws out three";

  Fill({pistol, junk, nullptr, junk});
  HoldLoaded(0);
  Tick();
  EXPECT_EQ(Filled(), (std::vector<bool>{true, true, false, true})) << "a free slot: nothing thrown out";
}

TEST_F(SoldierTreeItemsTest, TheRivalsDistanceChoosesTheMeleeWeaponCloseByAndTheGunFartherOff) {
  ASSERT_TRUE(asset);
  const auto* rifle = Record(Bit(ERootItemType::Primary));
  const auto* knife = Record(Bit(ERootItemType::Melee));
  const struct {
    float distance;
    std::size_t held;
    std::int32_t drawn;
  } cases[] = {
      {2.f, 0, 1},        // close by with the rifle: the knife
      {2.f, 1, kNone},    // the knife in hand already
      {10.f, 1, 0},       // farther off with the knife: the rifle
      {10.f, 0, kNone},   // the rifle in hand already
      {4.5f, 0, kNone},   // between the bands the item in hand stays
      {4.5f, 1, kNone},
  };
  float field = 0.f;
  for (const auto& c : cases) {
    FreshRoleWithRivalAt(field += 60.f, c.distance);
    Fill({rifle, knife, nullptr});  // with room: no discard before the switch
    Hold(c.held);
    EXPECT_EQ(Tick(), c.drawn) << "rival at " << c.distance << " m, slot " << c.held << " in hand";
  }
}

}  // namespace
}  // namespace item_tasks_testing
