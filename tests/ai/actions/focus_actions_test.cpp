// The focus calculators' geometry: the look point with and without an aim offset, the shake of
// each run, the heights of head, hip and the role's own eye, and the look along the way ahead.
#include "ai/actions/focus_actions.h"

#include <cmath>

#include "action_fixture.h"
#include "combat/items/item.h"
#include "combat/items/item_templates.h"
#include "foundation/game_util_ids.h"

namespace action_testing {
namespace {

// 180 / pi, since std::atan2 answers in radians and the angle parameters of the tasks are in
// degrees.
constexpr float kDegrees = 57.29578f;

// The horizontal angle from a to b, degrees, positive turning from +z towards +x.
float Bearing(const eng::Vector3& v) { return std::atan2(v.x, v.z) * kDegrees; }

// The two focus offsets differ on purpose: 1.6 for the rival and 1.5 for the role, so an expected
// height also tells whose eye was used. The step in the constructor runs before any test reads the
// cached positions and directions.
class FocusTest : public ActionTest {
 protected:
  FocusTest() {
    rival = Rival({3.f, 0.f, 17.f});
    rival->m_fFocusOffset = 1.6f;
    role->m_fFocusOffset = 1.5f;
    sandbox->Step();
  }
  hw::Character* rival = nullptr;
};

TEST_F(FocusTest, WithoutAnOffsetTheLookPointIsTheTargetAheadRaisedToTheChosenPart) {
  const struct {
    const char* part;
    bool crouch;
    // Multiplies the rival's offset of 1.6. A crouch lowers the head to 0.65 * 1.6 = 1.04, while
    // the hip stays at 0.55 * 1.6 = 0.88 in both stances. With a character as the target, SelfHead
    // gives that same 0.88 and not the role's own 1.5.
    float factor;
  } cases[] = {{"Head", false, 1.f}, {"Head", true, 0.65f}, {"Hip", false, 0.55f},
               {"Hip", true, 0.55f}, {"SelfHead", false, 0.55f}};
  for (const auto& c : cases) {
    auto* task = Start<hw::FocusToNearestCharacter>("FocusToNearestCharacter",
                                                    std::string(R"({"m_eFocusPart": ")") + c.part + R"("})");
    ASSERT_TRUE(task);
    EXPECT_TRUE(task->m_bFixAngle);
    // Set after the start, so the crouched head case passes only if the stance is read when the
    // look point is computed, not when the task starts.
    rival->m_bIsCrouch = c.crouch;
    // The step ahead is one unit along the role's forward direction, not the rival's, and the
    // height is added on top of the rival's own y.
    const eng::Vector3 expected =
        rival->LocalPosCache() + role->ForwardCache() + eng::Vector3(0.f, 1.6f * c.factor, 0.f);
    const eng::Vector3 p = Focus();
    EXPECT_NEAR(eng::Distance(p, expected), 0.f, 1e-4f) << c.part << " crouch " << c.crouch;
  }
}

// Each run starts a new task, reads the angle it drew from m_fFinalAngleX, then measures the turn
// that the look point really shows. The drawn value must lie within the angle plus or minus the
// shake: 30 with a shake of 10 allows 20 to 40, and -45 with 5 allows -50 to -40.
TEST_F(FocusTest, AnXOffsetTurnsTheTargetAboutTheVerticalThroughTheRoleAndTheShakeStaysInItsRange) {
  const eng::Vector3 at = role->LocalPosCache();
  const eng::Vector3 toRival = rival->LocalPosCache() - at;
  const struct {
    float angle, shake;
  } cases[] = {{30.f, 0.f}, {30.f, 10.f}, {-45.f, 5.f}};
  for (const auto& c : cases) {
    // Starting values beyond any angle, so the first draw replaces both.
    float low = 1e9f, high = -1e9f;
    for (int run = 0; run < 40; ++run) {
      auto* task = Start<hw::FocusToNearestCharacter>(
          "FocusToNearestCharacter", R"({"m_fAngleX": )" + std::to_string(c.angle) + R"(, "m_fShakeAngleX": )" +
                                         std::to_string(c.shake) + "}");
      ASSERT_TRUE(task);
      const float drawn = task->m_fFinalAngleX;
      low = std::min(low, drawn), high = std::max(high, drawn);
      // Back out the forward step and the head height: what is left is the turned target.
      const eng::Vector3 turned = Focus() - role->ForwardCache() - eng::Vector3(0.f, 1.6f, 0.f) - at;
      // A pure turn keeps the distance to the role; a change of length would mean the target was
      // also moved.
      EXPECT_NEAR(glm::length(turned), glm::length(toRival), 1e-3f);
      EXPECT_NEAR(turned.y, toRival.y, 1e-3f) << "a turn about the vertical keeps the height";
      float turn = Bearing(turned) - Bearing(toRival);
      // Both bearings lie between -180 and 180, so their difference can pass half a turn. Bearings
      // of -170 and 160 differ by -330, which is the same turn as 30.
      if (turn > 180.f) turn -= 360.f;
      if (turn < -180.f) turn += 360.f;
      EXPECT_NEAR(turn, drawn, 1e-2f);
    }
    // Without a shake the two bounds meet: the lowest and the highest draw must both be exactly
    // the angle.
    EXPECT_GE(low, c.angle - c.shake);
    EXPECT_LE(high, c.angle + c.shake);
    if (c.shake > 0.f) {
      // The full range is twice the shake wide, so the draws must cover more than half of it. With
      // an even draw, 40 runs fall short of that only by an extreme chance.
      EXPECT_GT(high - low, c.shake) << "the draw spreads over its range";
    }
  }
}

TEST_F(FocusTest, AYOffsetRaisesTheAimAboutTheRolesLeftAxis) {
  auto* task = Start<hw::FocusToNearestCharacter>("FocusToNearestCharacter", R"({"m_fAngleY": 30})");
  ASSERT_TRUE(task);
  // No shake is given, so the final angle is the parameter itself.
  EXPECT_FLOAT_EQ(task->m_fFinalAngleY, 30.f);
  const eng::Vector3 at = role->LocalPosCache();
  const eng::Vector3 toRival = rival->LocalPosCache() - at;
  const eng::Vector3 turned = Focus() - role->ForwardCache() - eng::Vector3(0.f, 1.6f, 0.f) - at;
  EXPECT_NEAR(glm::length(turned), glm::length(toRival), 1e-3f);
  // A turn about the role's left axis lifts what lies ahead.
  const eng::Vector3 left = role->LocalQuaternionCache() * eng::Vector3(-1.f, 0.f, 0.f);
  const eng::Vector3 expected = eng::AngleAxis(30.f, left) * toRival;
  EXPECT_NEAR(eng::Distance(turned, expected), 0.f, 1e-3f);
  // The comparison above uses AngleAxis on both sides of the reasoning; this line fixes the sign
  // on its own: a positive angle must look up, not down.
  EXPECT_GT(turned.y, 0.f);
}

TEST_F(FocusTest, AQuietTargetIsReadAtItsStoredPlaceAndSelfHeadTakesTheRolesOwnEye) {
  hw::Item* item = hw::TakeItemFromPool(hw::EItemType::Sword);
  ASSERT_TRUE(item);
  item->Init(hw::GameUtil::NextUniqueId(), hw::EItemType::Sword, nullptr, nullptr);
  const eng::Vector3 stored = role->LocalPosCache() + eng::Vector3(2.f, 0.f, 4.f);
  // The place is written straight into the cache, without moving the item's transform, so the look
  // point matches only if it is built from the cached value.
  item->m_vLocalPosCache = stored;
  item->m_fFocusOffset = 0.4f;
  // Head and Hip both give the item's full 0.4, as neither the hip factor nor the role's crouch
  // applies to it. SelfHead ignores the item's offset and uses the role's eye: 1.5 standing and
  // 1.5 * 0.65 = 0.975 crouched.
  const struct {
    const char* part;
    bool crouch;
    float raise;
  } cases[] = {{"Head", false, 0.4f}, {"Hip", true, 0.4f}, {"SelfHead", false, 1.5f}, {"SelfHead", true, 0.975f}};
  for (const auto& c : cases) {
    // Cleared before each start so that a case does not lean on the search result of the one
    // before.
    role->ClearFrameCaches();
    role->m_bIsCrouch = c.crouch;
    auto* task = Start<hw::FocusToNearestNoOwnerItem>("FocusToNearestNoOwnerItem",
                                                      std::string(R"({"m_eFocusPart": ")") + c.part + R"("})");
    ASSERT_TRUE(task);
    EXPECT_EQ(task->m_pDestinationUnit.Get(), item);
    EXPECT_NEAR(eng::Distance(Focus(), stored + eng::Vector3(0.f, c.raise, 0.f)), 0.f, 1e-4f)
        << c.part << " crouch " << c.crouch << ": no forward step for a quiet target";
  }
}

TEST_F(FocusTest, TheMoveDirectionOfAStandingRoleLooksTwoMetresAheadAtItsOwnEye) {
  ASSERT_TRUE(Start<hw::FocusToMoveDir>("FocusToMoveDir"));
  // Read once and used for both halves, so the second expectation relies on the role neither
  // moving nor turning in between.
  const eng::Vector3 at = role->LocalPosCache();
  const eng::Vector3 ahead = role->ForwardCache();
  eng::Vector3 expected = at + 2.f * ahead;
  // The height is replaced, not added: whatever y the way ahead has, the look point ends at the
  // role's eye.
  expected.y = at.y + 1.5f;
  EXPECT_NEAR(eng::Distance(Focus(), expected), 0.f, 1e-4f);

  role->m_bIsCrouch = true;
  ASSERT_TRUE(Start<hw::FocusToMoveDir>("FocusToMoveDir", R"({"m_fAngleX": 90})"));
  // The x offset turns only the direction, before the two units are applied; the height is then
  // set from the crouched eye, 1.5 * 0.65.
  expected = at + 2.f * (eng::AngleAxis(90.f, eng::Vector3(0.f, 1.f, 0.f)) * ahead);
  expected.y = at.y + 1.5f * 0.65f;
  EXPECT_NEAR(eng::Distance(Focus(), expected), 0.f, 1e-4f);
}

TEST_F(FocusTest, ARunKeepsTheLastTargetWhenItsSelectionFindsNothingAndReportsAsTabled) {
  auto* task = Start<hw::FocusToNearestCharacter>("FocusToNearestCharacter");
  ASSERT_TRUE(task);
  EXPECT_EQ(task->m_pDestinationUnit.Get(), rival);
  EXPECT_TRUE(trees.back()->running());
  // The player search of the same tree finds nobody: failure, and the rival is still looked at.
  auto* player = Start<hw::FocusToPlayer>("FocusToPlayer");
  ASSERT_TRUE(player);
  hw::IMatch::Instance()->m_pPlayer = nullptr;
  // Called directly to run the selection again on the same task, now with no player in the match.
  player->OnStart();
  EXPECT_EQ(player->m_eResult, TaskStatus::Failure);
  EXPECT_EQ(player->m_pDestinationUnit.Get(), nullptr) << "this task never had a target";
  EXPECT_EQ(player->OnUpdate(), TaskStatus::Running) << "it runs out its time first";
  // With no time left, the next update hands out the result stored by the start, here the failure
  // that was held back until now.
  player->m_fDurationTime = 0.f;
  EXPECT_EQ(player->OnUpdate(), TaskStatus::Failure);

  // A hostility member refuses the role itself as its attacker.
  auto* hostility = Start<hw::FocusToHostility>("FocusToHostility", R"({"m_eRelationType": "Mate"})");
  ASSERT_TRUE(hostility);
  EXPECT_EQ(hostility->m_eResult, TaskStatus::Failure);
  // The start reads the hostility field named by the relation type. The role in its own field
  // counts as no attacker, so the result stays a failure; the rival in the same field is accepted,
  // although the relation asked for is Mate.
  role->m_pMateHostility = role;
  hostility->OnStart();
  EXPECT_EQ(hostility->m_eResult, TaskStatus::Failure);
  role->m_pMateHostility = rival;
  hostility->OnStart();
  EXPECT_EQ(hostility->m_eResult, TaskStatus::Success);
  EXPECT_EQ(hostility->m_pDestinationUnit.Get(), rival);
}

TEST_F(FocusTest, ShellsAndTheNoiseSearchReportNothingAndTheErrorMembersSucceed) {
  const struct {
    const char* task;
    TaskStatus status;
  } cases[] = {{"FocusToCarryingGolem", TaskStatus::Inactive},     {"FocusToElectricCenter", TaskStatus::Inactive},
               {"FocusToNearestFallenCharacter", TaskStatus::Inactive}, {"FocusToNearestNoise", TaskStatus::Inactive},
               {"FocusSameCloneMother", TaskStatus::Inactive},     {"FocusToNearestSafeArea", TaskStatus::Success},
               {"FocusToNearestNextLevelPortal", TaskStatus::Success}};
  for (const auto& c : cases) {
    auto* task = Start<hw::FocusAction>(c.task);
    ASSERT_TRUE(task) << c.task;
    // The time is used up at once, so a single update returns the final status instead of Running.
    task->m_fDurationTime = 0.f;
    EXPECT_EQ(task->OnUpdate(), c.status) << c.task;
  }
}

TEST_F(FocusTest, ItemSearchesFilterByTypeAndRootTypeAndFindTheAmmunitionOfTheWeaponInHand) {
  // Puts an ownerless item z units from the role along +z, so z is also its distance and decides
  // the nearest and farthest answers.
  const auto loose = [&](hw::EItemType type, float z) {
    hw::Item* item = hw::TakeItemFromPool(type);
    EXPECT_TRUE(item);
    // EXPECT_TRUE does not stop the test, and ASSERT_TRUE cannot be used in a lambda that returns
    // a value. The null is passed back for the caller's own assertion to catch.
    if (!item) return item;
    item->Init(hw::GameUtil::NextUniqueId(), type, nullptr, nullptr);
    item->m_vLocalPosCache = role->LocalPosCache() + eng::Vector3(0.f, 0.f, z);
    return item;
  };
  hw::Item* nearSword = loose(hw::EItemType::Sword, 2.f);
  hw::Item* ammo = loose(hw::EItemType::Ammo762, 4.f);
  hw::Item* farSword = loose(hw::EItemType::Sword, 9.f);
  ASSERT_TRUE(nearSword && ammo && farSword);
  // The root type cases below rest on this: a sword must count as Melee for the one at 2 to be
  // their answer.
  ASSERT_TRUE(nearSword->HasRootItemType(hw::ERootItemType::Melee));
  // Each filter must pass over something closer or farther: the ammunition at 4 wins over the
  // sword at 2 once a type is asked for, and the farthest sword is the one at 9.
  const struct {
    const char* task;
    const char* params;
    hw::Item* expected;
  } cases[] = {{"FocusToNearestNoOwnerItem", R"({"m_sItemType": "Ammo762"})", ammo},
               {"FocusToNearestNoOwnerItem", "{}", nearSword},
               {"FocusToFarthestNoOwnerItem", R"({"m_sItemType": "Sword"})", farSword},
               {"FocusToNearestNoOwnerItemRootType", R"({"m_pRootItemType": "Melee"})", nearSword},
               {"FocusToNearestNoOwnerItemRootType", R"({"m_pRootItemType": "Ammo"})", ammo}};
  for (const auto& c : cases) {
    role->ClearFrameCaches();
    auto* task = Start<hw::FocusAction>(c.task, c.params);
    ASSERT_TRUE(task) << c.task;
    EXPECT_EQ(task->m_pDestinationUnit.Get(), c.expected) << c.task << " " << c.params;
    EXPECT_EQ(task->m_eResult, TaskStatus::Success);
  }
  // The melee cache is timed: within half a second it answers, a nearer sword or not.
  hw::Item* nearest = loose(hw::EItemType::Sword, 1.f);
  auto* melee = Start<hw::FocusAction>("FocusToNearestNoOwnerItemRootType", R"({"m_pRootItemType": "Melee"})");
  ASSERT_TRUE(melee && nearest);
  EXPECT_EQ(melee->m_pDestinationUnit.Get(), nearSword);
  // Moves the cache time back by 0.6, past the half second, so the entry runs out without stepping
  // the sandbox. The restart then searches again and finds the sword at 1.
  role->m_fNearestMeleeCacheTime -= 0.6f;
  melee->OnStart();
  EXPECT_EQ(melee->m_pDestinationUnit.Get(), nearest);

  // The fixture's item becomes the weapon in hand. Its consumed type is copied from the loose
  // ammunition's own data, so the two match whatever that type is.
  inHand = &item;
  item.record.m_eConsumeItemType = ammo->m_pInitialData->m_eAssetItemType;
  auto* primaryAmmo = Start<hw::FocusToNearestPrimaryAmmo>("FocusToNearestPrimaryAmmo");
  ASSERT_TRUE(primaryAmmo);
  EXPECT_EQ(primaryAmmo->m_eResult, TaskStatus::Success);
  EXPECT_EQ(primaryAmmo->m_pDestinationUnit.Get(), ammo);
}

TEST_F(FocusTest, ThePrimaryAmmunitionSearchFailsWithAWeaponThatConsumesNothing) {
  ASSERT_EQ(role->ActiveRoleItem(), nullptr);
  auto* task = Start<hw::FocusToNearestPrimaryAmmo>("FocusToNearestPrimaryAmmo");
  ASSERT_TRUE(task);
  EXPECT_EQ(task->m_eResult, TaskStatus::Failure) << "nothing in hand";
  inHand = &item;
  item.record.m_eConsumeItemType = hw::EItemType::None;
  // The same task is started again, so its result now comes from the weapon in hand and not from
  // the empty hand before.
  task->OnStart();
  EXPECT_EQ(task->m_eResult, TaskStatus::Failure) << "a melee weapon";
}

}  // namespace
}  // namespace action_testing
