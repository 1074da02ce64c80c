// Chairs: the first frame's name, radius floor and clean-up; sitting on the nearest seat with the
// hands free and standing up again, a computer sitter stepping back and the player staying; the
// chair's listing while taken; chair items that go back to their pool with a sitter.
#include "world/chair.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "combat/items/items_fixture.h"
#include "data/character_initial.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "foundation/text/text_table.h"
#include "world/places.h"

namespace {

using eng::Vector3;
using hw::Chair;
using hw::ChairTag;
using hw::Role;

// Builds chairs and roles by hand in the sandbox, then calls DriverEnter and DriverExit directly
// rather than through a look ray. The state of a taken chair is spread over the role's drivable,
// the chair's owner, its interactable flag and the match's chair list, so the tests check these
// together before and after.
class ChairTest : public items_testing::ItemsTest {
 protected:
  // A chair at `at` under a group, its tag on a child with a collider and the given seats.
  Chair* MakeChair(const Vector3& at, const std::vector<Vector3>& seats, float radius = 2.f, bool lie = false) {
    eng::GameObject* group = sandbox->engine().CreateObject("Group");
    group->transform().SetPosition({0.f, 0.f, 5.f});
    eng::GameObject* o = Child("Chair", *group);
    // Positions are given in world space. With the group at z 5, a chair at (1, 0, 2) has the
    // local position (1, 0, -3), so a check on its cached position can tell the two apart.
    o->transform().SetPosition(at);
    eng::GameObject* tagObject = Child("Tag", *o);
    tagObject->AddComponent<eng::BoxCollider>();
    auto* tag = tagObject->AddComponent<ChairTag>();
    tag->m_fSqrRadius = radius;
    tag->m_bLie = lie;
    for (const Vector3& s : seats) {
      eng::GameObject* seat = Child("Seat", *o);
      seat->transform().SetPosition(s);
      // The quarter turn makes the seat's facing differ from that of an unturned role, so a role
      // that was only moved and not turned would be noticed.
      seat->transform().SetRotation(glm::angleAxis(90.f * eng::kDeg2Rad, Vector3(0.f, 1.f, 0.f)));
      tag->m_pSitPosList.emplace_back(seat);
    }
    auto* chair = o->AddComponent<Chair>();
    // The tag must be linked before the step below, since the chair's first frame reads the tag
    // and then drops it.
    chair->m_pPropTag = tag;
    sandbox->Step();
    return chair;
  }
  bool Listed(const Chair* chair) const {
    const auto& list = sandbox->match().m_pAllChairList;
    // Exactly one entry counts as listed, so a chair added twice gives false just like a missing
    // one. Comparing by pointer keeps chairs left from an earlier round out of the result.
    return std::count_if(list.begin(), list.end(), [chair](const auto& h) { return h.Get() == chair; }) == 1;
  }
  Role* RoleAt(const Vector3& at, bool player = false) {
    Role* r = MakeRole(player);
    r->transform().SetPosition(at);
    // The role gets character data of its own with health above zero, because leaving a chair
    // treats a role at zero health differently.
    r->m_pCurrentData = std::make_shared<hw::CharacterData>();
    r->m_pCurrentData->SetHealth(100.f);
    return r;
  }
};

TEST_F(ChairTest, TheFirstFrameNamesListsAndStripsTheChair) {
  struct Case {
    float radius;
    bool lie;
    float sqrRadius;
    std::string name;
  };
  // The tag's field holds a plain radius despite its name. A radius of 0.5 is raised to 1 and
  // squares to 1, not 0.25, while 2 is above the floor and squares to 4.
  for (const Case& c : {Case{0.5f, false, 1.f, std::string(hw::TextTable::Text_SitDown())},
                        Case{2.f, true, 4.f, std::string(hw::TextTable::Text_LieDown())}}) {
    Chair* chair = MakeChair({1.f, 0.f, 2.f}, {}, c.radius, c.lie);
    EXPECT_FLOAT_EQ(chair->m_fSqrRadius, c.sqrRadius) << "radius " << c.radius;
    EXPECT_EQ(chair->m_sName, c.name);
    EXPECT_EQ(chair->m_bLie, c.lie);
    EXPECT_TRUE(Listed(chair)) << "listed once";
    EXPECT_FALSE(chair->m_pPropTag) << "the tag goes";
    EXPECT_EQ(chair->transform().parent(), nullptr);
    EXPECT_NEAR(eng::Distance(chair->LocalPosCache(), {1.f, 0.f, 2.f}), 0.f, 1e-5f) << "its world position";
    std::vector<eng::Collider*> left;
    chair->gameObject().GetComponentsInChildren(left, true);
    EXPECT_TRUE(left.empty()) << "the tag's colliders go";
  }
}

TEST_F(ChairTest, AComputerSitterStepsBackByItsOffsetAndThePlayerStaysOnTheSeat) {
  for (const bool player : {false, true}) {
    SCOPED_TRACE(player ? "the player" : "a computer role");
    // Two seats; the one at the chair's centre is the nearer one to the role.
    Chair* chair = MakeChair({0.f, 0.f, 5.f}, {{0.f, 0.f, 5.f}, {4.f, 0.f, 9.f}});
    // The role stands 1 m from the seat at (0, 0, 5) and 5 m from the one at (4, 0, 9), so the
    // first must be chosen.
    Role* role = RoleAt({1.f, 0.f, 5.f}, player);
    chair->DriverEnter(*role, false);
    EXPECT_NEAR(eng::Distance(role->transform().position(), {0.f, 0.f, 5.f}), 0.f, 1e-5f) << "on the nearest seat";
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1.
    EXPECT_NEAR(std::fabs(glm::dot(role->transform().rotation(),
                                   glm::angleAxis(90.f * eng::kDeg2Rad, Vector3(0.f, 1.f, 0.f)))),
                1.f, 1e-5f)
        << "facing as the seat";
    EXPECT_EQ(role->m_pDrivable.Get(), chair);
    EXPECT_FALSE(Listed(chair)) << "taken";
    EXPECT_FALSE(chair->m_bInteractable);
    EXPECT_EQ(chair->m_pOwner.Get(), role);

    chair->DriverExit(*role);
    // The computer role came from (1, 0, 5) to the seat at (0, 0, 5), an offset of (1, 0, 0),
    // which is added back on leaving.
    const Vector3 expected = player ? Vector3(0.f, 0.f, 5.f) : Vector3(1.f, 0.f, 5.f);
    EXPECT_NEAR(eng::Distance(role->transform().position(), expected), 0.f, 1e-5f);
    EXPECT_EQ(role->m_pDrivable.Get(), nullptr);
    EXPECT_TRUE(Listed(chair)) << "free again, listed once";
    EXPECT_TRUE(chair->m_bInteractable);
    EXPECT_EQ(chair->m_pOwner.Get(), nullptr);
  }
}

TEST_F(ChairTest, TheItemInHandComesBackUnlessTheSitterDied) {
  for (const bool dies : {false, true}) {
    SCOPED_TRACE(dies ? "dies seated" : "alive");
    Chair* chair = MakeChair({0.f, 0.f, 5.f}, {{0.f, 0.f, 5.f}});
    Role* role = RoleAt({2.f, 0.f, 5.f});
    hw::Item* rifle = Give(*role, 3, hw::EItemType::AK47);
    ASSERT_NE(rifle, nullptr);
    // SwitchItem takes the slot to draw from this field, so it is set first.
    role->m_iDesireSlotIndex = 3;
    role->SwitchItem();
    ASSERT_EQ(role->m_pAcitveItem.Get(), rifle);
    chair->DriverEnter(*role, false);
    EXPECT_EQ(chair->m_iSlotIndexCache, 3);
    EXPECT_EQ(role->m_pAcitveItem.Get(), nullptr) << "hands free while seated";
    // Death comes between entering and leaving, so the slot is already remembered and only the
    // exit can decide to leave the hands empty.
    if (dies) role->m_pCurrentData->SetHealth(0.f);
    chair->DriverExit(*role);
    EXPECT_EQ(role->m_pAcitveItem.Get(), dies ? nullptr : rifle);
    const Vector3 expected = dies ? Vector3(0.f, 0.f, 5.f) : Vector3(2.f, 0.f, 5.f);
    EXPECT_NEAR(eng::Distance(role->transform().position(), expected), 0.f, 1e-5f) << "the dead are not moved";
  }
}

TEST_F(ChairTest, ASitterLeavesItsOldSeatFirstAndAChairWithoutSeatsSeatsAtItself) {
  Chair* first = MakeChair({0.f, 0.f, 0.f}, {{0.f, 0.f, 5.f}});
  Chair* bare = MakeChair({3.f, 0.f, 0.f}, {});
  Role* role = RoleAt({1.f, 0.f, 5.f});
  first->DriverEnter(*role, false);
  // There is no DriverExit in between: entering the second chair must itself release the first, or
  // the first would stay owned and off the list.
  bare->DriverEnter(*role, false);
  EXPECT_EQ(role->m_pDrivable.Get(), bare);
  EXPECT_TRUE(Listed(first)) << "the first chair was left";
  EXPECT_EQ(first->m_pOwner.Get(), nullptr);
  EXPECT_NEAR(eng::Distance(role->transform().position(), bare->transform().position()), 0.f, 1e-5f);
}

TEST_F(ChairTest, AChairItemBackToItsPoolStandsItsSitterUpFirst) {
  eng::GameObject* o = sandbox->engine().CreateObject("ChairItem");
  auto* chair = o->AddComponent<Chair>();
  auto* item = o->AddComponent<hw::ChairItem>();
  // The link is made before the first frame, so that the chair already belongs to an item when it
  // would otherwise list itself.
  item->m_pChair = chair;
  sandbox->Step();
  EXPECT_FALSE(Listed(chair)) << "a chair item lists its chair when deployed";
  item->DoDeploy();
  EXPECT_TRUE(Listed(chair));
  Role* role = RoleAt({1.f, 0.f, 0.f});
  chair->DriverEnter(*role, false);
  // Standing up puts a chair back on the list, as the tests above show. The sitter therefore has
  // to leave before the chair is unlisted; the other order would leave a pooled chair listed.
  item->OnPush();
  EXPECT_EQ(role->m_pDrivable.Get(), nullptr) << "stood up";
  EXPECT_FALSE(Listed(chair));
  EXPECT_FALSE(chair->enabled());
}

}  // namespace
