// Houses: owner names into the owner sets, the entrance's listing and door point, owners going
// in and everyone else knocking, and the two ways out (after a knock toward the nearest
// character on foot, else a short step out on the role's own side).
#include "world/house_entrance.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/items/items_fixture.h"
#include "data/character_initial.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "world/chair.h"
#include "world/places.h"

namespace {

using eng::Vector3;
using hw::ECharacterType;
using hw::HouseEntrance;
using hw::HouseTag;
using hw::Role;

// Stages houses and characters by hand and checks who may enter an entrance, who only knocks, and
// where an occupant comes out. MakeHouse links an owner tag to an entrance and steps the engine
// once so that the entrance gets filed; RoleAt then places a living character and lists it in the
// match. From there the tests call DoInteract, DriverEnter and DriverExit directly and read the
// role's place, facing, model and flags. A replaced static trace hook records events such as a
// knock, and the destructor restores the old one.
class HouseTest : public items_testing::ItemsTest {
 protected:
  HouseTest() : savedTrace(hw::Places::s_world.trace) {
    hw::Places::s_world.trace = [this](const char* what, eng::Component*, eng::Component&) { events.push_back(what); };
  }
  ~HouseTest() override { hw::Places::s_world.trace = savedTrace; }

  // An entrance at the origin whose box (2 m high, centred 1 m up on a child) marks the door,
  // owned by the given type names.
  HouseEntrance* MakeHouse(const std::vector<std::string>& owners) {
    eng::GameObject* house = sandbox->engine().CreateObject("House");
    auto* tag = house->AddComponent<HouseTag>();
    tag->m_pHouseOwnerList = owners;
    // Below 1 on purpose, so that the entrance's lower limit on the squared radius has something
    // to raise.
    tag->m_fSqrRadius = 0.5f;
    // Tags parse as they are made; these fields came after.
    tag->OnCreate();
    eng::GameObject* o = Child("Entrance", *house);
    eng::GameObject* frame = Child("Frame", *o);
    // A box 2 m high centred at y = 1 has its bottom at y = 0, so the door point should come out
    // at the origin.
    frame->transform().SetLocalPosition({0.f, 1.f, 0.f});
    frame->AddComponent<eng::BoxCollider>()->SetSize({1.f, 2.f, 0.2f});
    auto* entrance = o->AddComponent<HouseEntrance>();
    // Linked before the step, because the entrance is filed under the tag's owners during it.
    entrance->m_pPropTag = tag;
    sandbox->Step();
    return entrance;
  }
  Role* RoleAt(const Vector3& at, ECharacterType type, bool player = false) {
    Role* r = MakeRole(player);
    r->transform().SetPosition(at);
    r->m_eCharacterType = type;
    // Going inside hides a role by switching this child off, so the role needs one of its own.
    r->m_pModel = Child("Model", r->gameObject());
    // Each role gets separate data, so setting one role's health to 0 leaves the others alive.
    r->m_pCurrentData = std::make_shared<hw::CharacterData>();
    r->m_pCurrentData->SetHealth(100.f);
    // Listed by hand, so that a way out that looks for the nearest character can find this one.
    sandbox->match().m_pAllCharacterDict[1].emplace_back(r);
    return r;
  }
  Vector3 At(Role& r) const { return r.transform().position(); }
  // Local +Z is forward, so the rotation applied to it gives the facing direction.
  Vector3 Facing(Role& r) const { return r.transform().rotation() * Vector3(0.f, 0.f, 1.f); }

  std::function<void(const char*, eng::Component*, eng::Component&)> savedTrace;
  std::vector<std::string> events;
};

TEST_F(HouseTest, OwnerNamesFillTheOwnerSetsAndTheEntranceIsFiledByThem) {
  HouseEntrance* entrance = MakeHouse({"Soldier", "NoSuchType", "Naoko"});
  const HouseTag& tag = *entrance->m_pPropTag;
  EXPECT_EQ(tag.m_pHouseOwnerHashSet, (std::set<ECharacterType>{ECharacterType::Soldier, ECharacterType::Naoko}))
      << "a name that is no type is left out";
  EXPECT_TRUE(tag.m_pHouseOwnerList.empty());
  auto& match = sandbox->match();
  EXPECT_TRUE(match.m_pAllHouseOwnerHashSet.contains(ECharacterType::Soldier));
  EXPECT_TRUE(match.m_pAllHouseOwnerHashSet.contains(ECharacterType::Naoko));
  // Two owner types still make one entry here; only the dictionary below holds the entrance once
  // per type.
  ASSERT_EQ(match.m_pAllHouseEntranceList.size(), 1u);
  for (ECharacterType type : {ECharacterType::Soldier, ECharacterType::Naoko}) {
    const auto* list = match.m_pAllHouseEntranceDict.Find(type);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->size(), 1u);
    EXPECT_EQ((*list)[0].Get(), entrance);
  }
  EXPECT_FLOAT_EQ(entrance->m_fSqrRadius, 1.f) << "a squared radius of at least 1";
  EXPECT_EQ(entrance->transform().parent(), nullptr);
  EXPECT_NEAR(eng::Distance(entrance->m_vDoorPos, {0.f, 0.f, 0.f}), 0.f, 1e-5f) << "the box's bottom centre";
}

TEST_F(HouseTest, AnOwnerGoesInsideHiddenAndAnyoneElseKnocks) {
  HouseEntrance* entrance = MakeHouse({"Soldier"});
  Role* owner = RoleAt({0.f, 0.f, -2.f}, ECharacterType::Soldier);
  Role* stranger = RoleAt({1.f, 0.f, -2.f}, ECharacterType::Naoko);
  entrance->DoInteract(*stranger);
  EXPECT_EQ(stranger->m_pDrivable.Get(), nullptr);
  EXPECT_EQ(events, std::vector<std::string>{"knock"});

  // Set before going in, to show that entering clears an old knock.
  owner->m_bHearKnockDoor = true;
  entrance->DoInteract(*owner);
  EXPECT_EQ(owner->m_pDrivable.Get(), entrance);
  EXPECT_FALSE(owner->m_pModel->activeSelf()) << "hidden";
  EXPECT_FALSE(owner->m_bIsVisable);
  EXPECT_FALSE(owner->m_bHearKnockDoor);
  EXPECT_TRUE(entrance->OwnerIsHidden());
}

TEST_F(HouseTest, TheWayOutDependsOnAKnock) {
  struct Case {
    const char* what;
    bool knock, someoneElse;
    Vector3 place, facing;
  };
  // The owner went in from 2 m south of the door; the other character stands 3 m east.
  for (const Case& c : {Case{"no knock", false, true, {0.f, 0.f, -0.8f}, {0.f, 0.f, -1.f}},
                        Case{"a knock", true, true, {1.f, 0.f, 0.f}, {1.f, 0.f, 0.f}},
                        Case{"a knock with nobody on foot", true, false, {0.f, 0.f, -0.8f}, {0.f, 0.f, -1.f}},
                        Case{"a knock with the nearest at the very door", true, true, {0.f, 0.f, -0.8f}, {0.f, 0.f, -1.f}}}) {
    SCOPED_TRACE(c.what);
    // Characters and entrances from the previous case would otherwise remain listed and could be
    // picked as the nearest.
    for (auto& team : sandbox->match().m_pAllCharacterDict) team.clear();
    sandbox->match().m_pAllHouseEntranceList.clear();
    HouseEntrance* entrance = MakeHouse({"Soldier"});
    Role* owner = RoleAt({0.f, 0.f, -2.f}, ECharacterType::Soldier);
    // The case is recognised by words in its label, so rewording that label also changes where the
    // other character stands.
    const bool atDoor = std::string(c.what).find("very door") != std::string::npos;
    if (c.someoneElse) RoleAt(atDoor ? Vector3(0.f, 0.f, 0.f) : Vector3(3.f, 0.f, 0.f), ECharacterType::Naoko);
    entrance->DriverEnter(*owner, false);
    // Set after entering, since entering clears the flag.
    owner->m_bHearKnockDoor = c.knock;
    entrance->DriverExit(*owner);
    // Without a knock the owner, who came from z = -2, steps out 0.8 m on that side, to z = -0.8.
    // After a knock it comes out 1 m toward the character at x = 3, to x = 1. A character exactly
    // at the door gives no direction, so the 0.8 m step applies again.
    EXPECT_NEAR(eng::Distance(At(*owner), c.place), 0.f, 1e-4f);
    EXPECT_NEAR(eng::Distance(Facing(*owner), c.facing), 0.f, 1e-4f);
    EXPECT_TRUE(owner->m_pModel->activeSelf());
    EXPECT_EQ(owner->m_pDrivable.Get(), nullptr);
    EXPECT_FALSE(owner->m_bHearKnockDoor);
    EXPECT_TRUE(owner->LoseControl()) << "a computer role waits 2 s";
  }
}

TEST_F(HouseTest, ARoleGoingInLeavesWhatItDroveFirst) {
  HouseEntrance* entrance = MakeHouse({"Soldier"});
  auto* chair = sandbox->engine().CreateObject("Chair")->AddComponent<hw::Chair>();
  // Gives the chair its first frame before anyone sits on it.
  sandbox->Step();
  Role* owner = RoleAt({0.f, 0.f, -2.f}, ECharacterType::Soldier);
  chair->DriverEnter(*owner, false);
  ASSERT_EQ(owner->m_pDrivable.Get(), chair);
  // Goes through DoInteract while still seated, so leaving the chair has to happen as part of
  // going in.
  entrance->DoInteract(*owner);
  EXPECT_EQ(owner->m_pDrivable.Get(), entrance);
  EXPECT_EQ(chair->m_pOwner.Get(), nullptr) << "the chair was left first";
  EXPECT_TRUE(chair->m_bInteractable);
}

TEST_F(HouseTest, ThePlayerKeepsControlAndTheDeadStayWhereTheyWere) {
  HouseEntrance* entrance = MakeHouse({"Soldier"});
  Role* player = RoleAt({0.f, 0.f, -2.f}, ECharacterType::Soldier, true);
  entrance->DriverEnter(*player, false);
  entrance->DriverExit(*player);
  // The 2 s wait after coming out is for computer roles only; the way out itself is the same.
  EXPECT_FALSE(player->LoseControl());
  EXPECT_NEAR(eng::Distance(At(*player), {0.f, 0.f, -0.8f}), 0.f, 1e-4f);

  Role* dead = RoleAt({0.f, 0.f, 3.f}, ECharacterType::Soldier);
  entrance->DriverEnter(*dead, false);
  // The role goes in alive and dies inside. On the way out it is put back at z = 3, where it
  // entered, with no step from the door, and its model is shown again.
  dead->m_pCurrentData->SetHealth(0.f);
  entrance->DriverExit(*dead);
  EXPECT_NEAR(eng::Distance(At(*dead), {0.f, 0.f, 3.f}), 0.f, 1e-4f);
  EXPECT_TRUE(dead->m_pModel->activeSelf());
}

}  // namespace
