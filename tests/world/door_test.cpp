// Doors: the hidden physical copy the first frame makes and the look-alike it leaves, the swap
// by the player's distance with the portals, and the double door's portal by wing angle.
#include "world/door.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/occlusion_portal.h"
#include "foundation/game_manager.h"
#include "platform/sandbox.h"
#include "platform/sandbox_fixture.h"

namespace {

using eng::Vector3;
using hw::DoorTag;
using hw::DoorUnit;

eng::Quaternion Yaw(float degrees) { return glm::angleAxis(degrees * eng::kDeg2Rad, Vector3(0.f, 1.f, 0.f)); }

// Builds one hinged door and runs its first frame, after which there are two doors: the static one
// with the tag and a hidden physical copy. Handle and portal are kept as members because both are
// objects of their own, whose state must follow each swap separately from the door's.
class DoorTest : public sandbox_testing::SandboxFixture {
 protected:
  // A hinged wing at (10, 1, 0) with a handle part beside it and a portal.
  DoorTag* MakeDoor() {
    eng::GameObject* o = sandbox->engine().CreateObject("Door");
    o->transform().SetPosition({10.f, 1.f, 0.f});
    o->AddComponent<eng::BoxCollider>()->SetSize({1.f, 2.f, 0.1f});
    o->AddComponent<eng::Rigidbody>()->SetUseGravity(false);
    // The box is 1 m wide, so an anchor at -0.5 puts the hinge on the wing's edge, at x 9.5 in the
    // world.
    o->AddComponent<eng::HingeJoint>()->anchor = {-0.5f, 0.f, 0.f};
    // The handle is not a child of the door; only the part array ties them together.
    handle = sandbox->engine().CreateObject("Handle");
    handle->transform().SetPosition({10.4f, 1.f, 0.1f});
    portal = sandbox->engine().CreateObject("Portal")->AddComponent<eng::OcclusionPortal>();
    // The portal starts closed, like the door, so opening it is a visible change.
    portal->open = false;
    auto* tag = o->AddComponent<DoorTag>();
    tag->m_pDoorPartArray.emplace_back(handle);
    tag->m_pOcclusionPortalArray.emplace_back(portal);
    // The part and portal arrays must be filled before this step, which makes the copy from them.
    sandbox->Step();
    return tag;
  }
  eng::GameObject* handle = nullptr;
  eng::OcclusionPortal* portal = nullptr;
};

TEST_F(DoorTest, TheFirstFrameMakesAHiddenPhysicalCopyAndKeepsOnlyTheLooks) {
  DoorTag* tag = MakeDoor();
  // This is a squared distance: 3 m gives 9.
  EXPECT_FLOAT_EQ(tag->m_fActiveDistance, 9.f);
  ASSERT_EQ(sandbox->match().m_pAllDoorTagList.size(), 1u);
  EXPECT_TRUE(tag->m_bHasOcclusionPortal);
  EXPECT_NEAR(eng::Distance(tag->LocalPosCache(), {10.f, 1.f, 0.f}), 0.f, 1e-5f);
  EXPECT_EQ(tag->gameObject().GetComponent<eng::Rigidbody>(), nullptr);
  EXPECT_EQ(tag->gameObject().GetComponent<eng::HingeJoint>(), nullptr);
  EXPECT_EQ(tag->gameObject().GetComponent<eng::Collider>(), nullptr);

  DoorUnit* unit = tag->m_pDoorUnit.Get();
  ASSERT_NE(unit, nullptr);
  eng::GameObject& copy = unit->gameObject();
  EXPECT_FALSE(copy.activeSelf());
  // With a tag of its own the copy would count as one more door to be listed and copied.
  EXPECT_EQ(copy.GetComponent<DoorTag>(), nullptr);
  EXPECT_NE(copy.GetComponent<eng::Rigidbody>(), nullptr);
  EXPECT_NE(copy.GetComponent<eng::HingeJoint>(), nullptr);
  EXPECT_NE(copy.GetComponent<eng::Collider>(), nullptr);
  EXPECT_NEAR(eng::Distance(copy.transform().position(), {10.f, 1.f, 0.f}), 0.f, 1e-5f);
  // In the copy the handle is a child, 0.4 m to the side and 0.1 m in front of the wing, so it
  // turns along when the wing swings.
  ASSERT_EQ(copy.transform().childCount(), 1) << "the handle's copy";
  EXPECT_NEAR(eng::Distance(copy.transform().GetChild(0)->position(), {10.4f, 1.f, 0.1f}), 0.f, 1e-5f);
}

TEST_F(DoorTest, ThePlayersDistanceSwapsTheDoorsAndASwingingCopyStaysUntilItRests) {
  DoorTag* tag = MakeDoor();
  DoorUnit* unit = tag->m_pDoorUnit.Get();
  ASSERT_NE(unit, nullptr);
  const std::vector<eng::Handle<hw::Unit>>& doors = sandbox->match().m_pAllDoorTagList;

  // The player is 2.9 m away, and 2.9 squared is 8.41, under the bound of 9. Calling StepDoors
  // directly avoids waiting for the match's sixth frame.
  hw::StepDoors(doors, {10.f, 1.f, 2.9f}, 1.f / 30.f);
  EXPECT_FALSE(tag->gameObject().activeSelf()) << "within 3 m the static door hides";
  // Hiding the door does not hide the handle by itself, since it is a separate object.
  EXPECT_FALSE(handle->activeSelf());
  EXPECT_TRUE(portal->open);
  EXPECT_TRUE(unit->gameObject().activeSelf());

  // Pushed open and the player gone: the copy stays while it is turned.
  unit->transform().SetRotation(Yaw(60.f));
  // The spin gives the later check something to clear; without it a zero velocity would prove
  // nothing.
  unit->m_pRigidbody->SetAngularVelocity({0.f, 1.f, 0.f});
  // The squared distance is now 1 + 400 = 401, far over 9, so only the 60 degree turn keeps the
  // copy in place.
  hw::StepDoors(doors, {10.f, 0.f, 20.f}, 1.f / 30.f);
  EXPECT_TRUE(unit->gameObject().activeSelf());
  EXPECT_FALSE(tag->gameObject().activeSelf());

  // At 20 degrees the wing is not fully shut but counts as near enough to rest, so the swap back
  // goes ahead and the copy is then turned to the cached rotation.
  unit->transform().SetRotation(Yaw(20.f));
  hw::StepDoors(doors, {10.f, 0.f, 20.f}, 1.f / 30.f);
  EXPECT_TRUE(tag->gameObject().activeSelf()) << "back within the bound: static again";
  EXPECT_TRUE(handle->activeSelf());
  EXPECT_FALSE(portal->open);
  EXPECT_FALSE(unit->gameObject().activeSelf());
  EXPECT_NEAR(std::fabs(glm::dot(unit->transform().rotation(), tag->m_vQuaternionCache)), 1.f, 1e-5f)
      << "the copy is put back to rest";
  EXPECT_NEAR(eng::Magnitude(unit->m_pRigidbody->angularVelocity()), 0.f, 1e-5f);
}

TEST_F(DoorTest, TheMatchFrameSwapsDoorsOnlyEverySixthFrameAndOnlyWithAPlayer) {
  DoorTag* tag = MakeDoor();
  ASSERT_EQ(sandbox->match().m_eMatchState, hw::EMatchState::Start);
  hw::Character* body = sandbox->Spawn(hw::ECharacterType::Soldier, hw::ETeam::TeamA, {10.f, 0.f, 1.f});
  ASSERT_NE(body, nullptr);
  hw::Sandbox::Scripted(*body);
  // Twelve steps cover two sixth frames, so the door had its chances to swap and stayed only
  // because there is no player.
  for (int i = 0; i < 12; ++i) sandbox->Step();
  EXPECT_TRUE(tag->ActiveGOState()) << "nobody is the player";
  sandbox->match().m_pPlayer = body;
  int frames = 0;
  // The cap ends the loop if the door never swaps. Wherever the frame count stands, a multiple of
  // six comes within six steps, which the check below relies on.
  while (tag->ActiveGOState() && frames < 12) {
    sandbox->Step();
    ++frames;
  }
  EXPECT_FALSE(tag->ActiveGOState());
  EXPECT_LE(frames, 6);
  EXPECT_EQ(hw::GameManager::m_iTimeframeCount % 6, 0) << "on a sixth frame";
  sandbox->match().m_pPlayer.Reset();
}

TEST_F(DoorTest, TheDoublePortalOpensWhileAWingIsTurnedPastItsBound) {
  eng::GameObject* o = sandbox->engine().CreateObject("DoublePortal");
  auto* p = o->AddComponent<eng::OcclusionPortal>();
  p->open = false;
  eng::GameObject* main = sandbox->engine().CreateObject("Main");
  // Only the main wing starts under the portal, so its missing parent after the step shows that it
  // was detached.
  main->transform().SetParent(&o->transform(), false);
  main->AddComponent<eng::Rigidbody>()->SetUseGravity(false);
  eng::GameObject* other = sandbox->engine().CreateObject("Other");
  other->AddComponent<eng::Rigidbody>()->SetUseGravity(false);
  auto* doors = o->AddComponent<hw::DoorsPortal>();
  doors->m_pDoorMain = main;
  doors->m_pDoorOther = other;
  sandbox->Step();
  EXPECT_EQ(main->transform().parent(), nullptr) << "the wings leave the portal";
  EXPECT_FALSE(doors->m_bSingleDoor);

  struct Case {
    const char* what;
    float mainYaw, otherYaw;
    bool open;
  };
  // The bound lies between 10 and 15 degrees, and either wing alone is enough to open the portal.
  // The rest case comes last, after an open one, so it also shows the portal closing again.
  for (const Case& c : {Case{"main by 10 degrees", 10.f, 0.f, false}, Case{"main by 15 degrees", 15.f, 0.f, true},
                        Case{"the other by 15 degrees", 0.f, 15.f, true}, Case{"both at rest", 0.f, 0.f, false}}) {
    SCOPED_TRACE(c.what);
    main->transform().SetRotation(Yaw(c.mainYaw));
    other->transform().SetRotation(Yaw(c.otherYaw));
    sandbox->Step();
    EXPECT_EQ(p->open, c.open);
  }
}

}  // namespace
