// Locomotion: the joystick's entry point, climbing, crouching, the agent/body choice and the
// teleports of what a character drives or rides.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "characters/drivable.h"
#include "characters/world_objects.h"
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/string_hash.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "idle_drivable.h"
#include "sandbox_fixture.h"

namespace {

using characters_testing::IdleDrivable;
using characters_testing::SandboxTest;
using hw::Character;
using hw::DrivableKind;
using hw::ECharacterType;

// A character that records where it is asked to move or climb.
class Recorder : public Character {
 public:
  // The base versions are not called, so the character stays where it was made and expected
  // targets can be worked out from that point.
  void Move(const eng::Vector3& target) override { moves.push_back(target); }
  void Climb(const eng::Vector3& target) override { climbs.push_back(target); }
  std::vector<eng::Vector3> moves, climbs;
};

// A drivable of a given kind that records its steering.
class FakeDrivable : public eng::Component, public IdleDrivable {
 public:
  // The kind is handed to IdleDrivable, which answers for it; a chair is the default.
  explicit FakeDrivable(DrivableKind kind = DrivableKind::Chair) : IdleDrivable(kind) {}
  void Move(const eng::Vector3& target) override { moves.push_back(target); }
  std::vector<eng::Vector3> moves;
};

// Stands for a vehicle whose node is its own transform, so moving the node moves the object the
// test looks at.
class FakeVehicle : public FakeDrivable, public hw::IVehicle {
 public:
  FakeVehicle() : FakeDrivable(DrivableKind::Vehicle) {}
  hw::EVehicleType VehicleType() const override { return hw::EVehicleType{}; }
  eng::NavMeshAgent* VehicleAgent() override { return agent; }
  eng::Transform* VehicleNode() override { return &transform(); }
  void BeHit(float) override {}
  // Null until the test attaches an agent and sets it here.
  eng::NavMeshAgent* agent = nullptr;
};

// A rideable animal: a character that is also a drivable.
class FakeMount : public Character, public IdleDrivable {
 public:
  FakeMount() : IdleDrivable(DrivableKind::AnimalDrivable) {}
  // Both bases have a Move, and this one function overrides the two of them. Forwarding by name to
  // the drivable's version keeps the character's own movement out of the test.
  void Move(const eng::Vector3& target) override { IdleDrivable::Move(target); }
};

class LocomotionTest : public SandboxTest {
 protected:
  // This static callback would outlive the test, and one test gives it a lambda that refers to a
  // local variable.
  ~LocomotionTest() override { Character::s_activeItemFullBodyAnimation = nullptr; }
  Character* Soldier(const eng::Vector3& at) { return Spawn(ECharacterType::Soldier, at); }
  // The position is set before the component is added, so a component that reads its place while
  // being added finds the right one. Extra arguments go to the component's constructor.
  template <class T, class... Args>
  T* Make(const char* name, const eng::Vector3& at, Args&&... args) {
    eng::GameObject* o = sandbox->engine().CreateObject(name);
    o->transform().SetPosition(at);
    return o->AddComponent<T>(std::forward<Args>(args)...);
  }
  // Bypasses Spawn, so the health is filled in by hand: OnLocomotion ignores a character without
  // health. The yaw turns about the vertical axis and is given in degrees.
  Recorder* MakeRecorder(const eng::Vector3& at, float yawDegrees) {
    Recorder* r = Make<Recorder>("Recorder", at);
    r->transform().SetRotation(glm::angleAxis(yawDegrees * eng::kDeg2Rad, eng::Vector3(0.f, 1.f, 0.f)));
    r->m_pCurrentData->SetHealth(100.f);
    return r;
  }
  // Compares the squared distance, so 1e-8 allows points to lie up to 0.0001 apart.
  static bool Near(const eng::Vector3& a, const eng::Vector3& b) { return eng::SqrDistance(a, b) < 1e-8f; }
  // The agent stands on its mesh, whose surface lies a little off the colliders': compare the
  // ground plane only.
  static bool SamePlace(const eng::Vector3& agent, const eng::Vector3& p) {
    return std::abs(agent.x - p.x) < 1e-4f && std::abs(agent.z - p.z) < 1e-4f && std::abs(agent.y - p.y) < 0.2f;
  }
};

// ---- The joystick -------------------------------------------------------------------------------

TEST_F(LocomotionTest, TheStickMovesClimbsOrSteersTheDrivableByTheCachedRotation) {
  Recorder* r = MakeRecorder({1.f, 0.f, 2.f}, 90.f);
  const eng::Quaternion turn = r->transform().rotation();
  r->OnLocomotion(0.f, 0.f);
  ASSERT_EQ(r->moves.size(), 1u);
  EXPECT_TRUE(Near(r->moves[0], {1.f, 0.f, 2.f})) << "a zero stick moves toward the own position";
  // Stick x goes to the character's right and stick y to its front. At a yaw of 90 degrees (1, 0,
  // 0.5) turns into (0.5, 0, -1), so the target is (1.5, 0, 1).
  r->OnLocomotion(1.f, 0.5f);
  ASSERT_EQ(r->moves.size(), 2u);
  EXPECT_TRUE(Near(r->moves[1], eng::Vector3(1.f, 0.f, 2.f) + turn * eng::Vector3(1.f, 0.f, 0.5f)));

  r->m_bIsClimb = true;
  // While climbing, the same stick axis that meant forward now means up, so y rises by 1 and z
  // stays.
  r->OnLocomotion(0.f, 1.f);
  ASSERT_EQ(r->climbs.size(), 1u);
  EXPECT_TRUE(Near(r->climbs[0], eng::Vector3(1.f, 1.f, 2.f))) << "forward on the stick climbs up";
  r->m_bIsClimb = false;

  FakeDrivable* seat = Make<FakeDrivable>("Seat", {5.f, 0.f, 5.f});
  // Turned to face the other way from the world's forward, so that the seat's rotation and the
  // rider's give different targets.
  seat->transform().SetRotation(glm::angleAxis(180.f * eng::kDeg2Rad, eng::Vector3(0.f, 1.f, 0.f)));
  r->m_pDrivable = seat;
  r->OnLocomotion(0.f, 1.f);
  ASSERT_EQ(seat->moves.size(), 1u);
  EXPECT_TRUE(Near(seat->moves[0], {5.f, 0.f, 4.f})) << "the drivable's own forward";
  // Steering goes to the drivable instead of the character, so the character's own count has not
  // grown.
  EXPECT_EQ(r->moves.size(), 2u);

  // The seat is still set, so this also shows that the health check comes before the steering is
  // passed on.
  r->m_pCurrentData->SetHealth(0.f);
  r->OnLocomotion(1.f, 1.f);
  EXPECT_EQ(seat->moves.size(), 1u) << "the dead do not move";
}

// ---- Climbing -----------------------------------------------------------------------------------

TEST_F(LocomotionTest, AClimbAcceleratesToAThirdOfMaxSpeedInTheWallsPlaneAndSlowsNearItsTarget) {
  Character* c = Soldier({0.f, 0.f, 4.f});
  ASSERT_NE(c, nullptr);
  sandbox->Step();
  // Starting from rest makes the first call add exactly one step of acceleration.
  c->m_pCurrentData->m_fSpeed = 0.f;
  const float cap = c->MaxSpeed() * 0.3f;
  const float step = c->m_pInitialData->m_fAcceleration * hw::GameManager::m_fDeltaTime;
  ASSERT_GT(step, 0.f);
  // If one step reached the cap, the check after the first call would see the capped speed and say
  // nothing about acceleration.
  ASSERT_LT(step, cap);
  // The offset has length 13, so the direction is (3/13, 4/13, 12/13). Its z is dropped after
  // normalising, not before, which leaves 5/13 of the speed in the wall's plane.
  const eng::Vector3 far = c->LocalPosCache() + eng::Vector3(3.f, 4.f, 12.f);
  c->Climb(far);
  EXPECT_FLOAT_EQ(c->m_pCurrentData->m_fSpeed, step);
  const eng::Vector3 d = eng::Normalized(far - c->LocalPosCache());
  EXPECT_TRUE(Near(c->m_vVelocity, {d.x * step, d.y * step, 0.f})) << "world z stays 0";
  // Enough calls to run into the cap. They are made without stepping the sandbox, so the delta
  // time behind each step stays the same.
  for (int i = 0; i < 200; ++i) c->Climb(far);
  EXPECT_FLOAT_EQ(c->m_pCurrentData->m_fSpeed, cap);

  // Closer than a metre the direction keeps its length.
  c->Climb(c->LocalPosCache() + eng::Vector3(0.3f, 0.4f, 0.f));
  // The offset (0.3, 0.4) is 0.5 long and is not normalised, so the character moves at half the
  // cap even though the stored speed is still the full cap.
  EXPECT_TRUE(Near(c->m_vVelocity, {0.3f * cap, 0.4f * cap, 0.f}));
}

TEST_F(LocomotionTest, AClimbUsesTheBodyWhenSeenAndTheAgentWhenNot) {
  Character* c = Soldier({0.f, 0.f, 4.f});
  ASSERT_NE(c, nullptr);
  eng::NavMeshAgent* agent = c->m_pNavMeshAgent.Get();
  eng::Rigidbody* body = c->m_pCharacterController.Get();
  eng::CapsuleCollider* capsule = c->m_pCapsuleCollider.Get();
  const eng::Vector3 up = c->LocalPosCache() + eng::Vector3(0.f, 5.f, 0.f);

  // Set by hand, and no step follows, so the visibility check cannot change it back during the
  // test.
  c->m_bIsVisable = false;
  c->Climb(up);
  EXPECT_TRUE(capsule->isTrigger());
  EXPECT_TRUE(body->isKinematic());
  // Unseen, the agent writes the position, and the body is kept passive so that the two do not
  // compete.
  EXPECT_TRUE(agent->updatePosition);
  EXPECT_EQ(agent->velocity(), c->m_vVelocity);

  c->m_bIsVisable = true;
  c->Climb(up);
  EXPECT_FALSE(capsule->isTrigger());
  EXPECT_FALSE(body->isKinematic());
  // Seen, physics moves the character. The agent stops writing the position but is kept at the
  // character's place, so it can take over from there.
  EXPECT_FALSE(agent->updatePosition);
  EXPECT_TRUE(Near(body->velocity(), c->m_vVelocity));
  EXPECT_TRUE(SamePlace(agent->nextPosition(), c->LocalPosCache()));
  EXPECT_EQ(c->m_vLastNavDestination, up) << "a computer-controlled climber keeps its destination";

  const eng::Vector3 before = c->m_vVelocity;
  // From here on a climb must change neither the velocity nor the stored destination.
  c->m_pLoseControlClock.StartFor(1.f);
  c->Climb(c->LocalPosCache() + eng::Vector3(5.f, 0.f, 0.f));
  EXPECT_EQ(c->m_vVelocity, before) << "no climbing without control";
  EXPECT_EQ(c->m_vLastNavDestination, up);
}

// ---- Crouching ----------------------------------------------------------------------------------

TEST_F(LocomotionTest, CrouchingHalvesTheAgentAndTheCapsuleAndLowersItsCentre) {
  Character* c = Soldier({0.f, 0.f, 4.f});
  ASSERT_NE(c, nullptr);
  const float h = c->m_pInitialData->m_fHeight;
  ASSERT_GT(h, 0.f);
  // Crouching comes first and standing second, so the second pass proves that the full size is
  // restored from the initial data and not halved again.
  for (const bool crouch : {true, false}) {
    c->SetCrouch(crouch);
    EXPECT_EQ(c->Crouch(), crouch);
    EXPECT_FLOAT_EQ(c->m_pNavMeshAgent->height, crouch ? h / 2.f : h);
    EXPECT_FLOAT_EQ(c->m_pCapsuleCollider->height(), crouch ? h / 2.f : h);
    // The centre stays at half the current height, which keeps the capsule's bottom at the feet.
    // For a height of 1.8, crouching gives a height of 0.9 and a centre of 0.45.
    EXPECT_FLOAT_EQ(c->m_pCapsuleCollider->center().y, crouch ? h / 4.f : h / 2.f);
  }
}

// ---- Agent or body ------------------------------------------------------------------------------

TEST_F(LocomotionTest, TheBodyMovesTheCharacterCloseUpAirborneSeenJumpingAsPlayerZeroPushedOrRagdolled) {
  // The defaults describe a character for whom the agent is chosen: grounded, unseen, 10 m from
  // the camera and with an id other than 0. Each row changes just what its name says, so a
  // different result comes from that change.
  struct Case {
    const char* name;
    bool grounded = true, visible = false, jump = false, clock = false, puppet = false;
    float cameraSqr = 100.f;
    std::int32_t id = 5;
    bool body;
  };
  // The camera distance is squared: 24.9 is just within 5 m and picks the body, while exactly 25
  // does not.
  const Case cases[] = {
      {.name = "far, grounded, unseen", .body = false},
      {.name = "airborne and seen", .grounded = false, .visible = true, .body = true},
      {.name = "airborne unseen", .grounded = false, .body = false},
      {.name = "seen on the ground", .visible = true, .body = false},
      {.name = "within 5 m of the camera", .cameraSqr = 24.9f, .body = true},
      {.name = "at 5 m", .cameraSqr = 25.f, .body = false},
      {.name = "jumping", .jump = true, .body = true},
      {.name = "id 0", .id = 0, .body = true},
      {.name = "the body's clock runs", .clock = true, .body = true},
      {.name = "the puppet is shown", .puppet = true, .body = true},
  };
  Character* c = Soldier({0.f, 0.f, 4.f});
  ASSERT_NE(c, nullptr);
  // Every input is written again for each row, including the stopped clock and the hidden puppet,
  // so no row inherits a condition from the one before.
  for (const Case& k : cases) {
    c->m_bIsGrounded = k.grounded;
    c->m_bIsVisable = k.visible;
    c->m_bIsJump = k.jump;
    c->m_fCameraSqrDistance = k.cameraSqr;
    c->m_iId = k.id;
    if (k.clock)
      c->m_pActiveCharacterControllerClock.StartFor(1.f);
    else
      c->m_pActiveCharacterControllerClock.Stop();
    c->SetActivePuppetGO(k.puppet);
    EXPECT_EQ(c->IsChoseCharacterController(), k.body) << k.name;
  }
}

TEST_F(LocomotionTest, HandingTheBodyToPhysicsMakesItSolidAndDynamic) {
  Character* c = Soldier({0.f, 0.f, 4.f});
  ASSERT_NE(c, nullptr);
  // Goes on, off and on again, so that both directions of the change are covered whatever state
  // the soldier starts in.
  for (const bool on : {true, false, true}) {
    c->CharacterControllerEnable(on);
    EXPECT_EQ(c->m_pCapsuleCollider->isTrigger(), !on);
    EXPECT_EQ(c->m_pCharacterController->isKinematic(), !on);
  }
}

TEST_F(LocomotionTest, InteractionIsLostWithoutControlOrDuringAFullBodyAction) {
  Character* c = Soldier({0.f, 0.f, 4.f});
  ASSERT_NE(c, nullptr);
  EXPECT_FALSE(c->LoseInteractive()) << "nothing in hand";
  bool fullBody = true;
  // The callback tells whether the item in hand takes the full-body layer. It reads the local
  // variable by reference, so changing that variable below changes the answer without installing
  // it again.
  Character::s_activeItemFullBodyAnimation = [&fullBody](const Character&) { return fullBody; };
  EXPECT_FALSE(c->LoseInteractive()) << "the full-body layer idles";
  c->m_pAnimator->Play(eng::StringToHash("SkillD"), 3);
  // The animator needs a frame to enter the new state. The assertion that follows makes sure layer
  // 3 has really left Idle.
  sandbox->Step();
  ASSERT_NE(c->m_pAnimator->GetCurrentAnimatorStateInfo(3).shortNameHash, eng::StringToHash("Idle"));
  EXPECT_TRUE(c->LoseInteractive());
  fullBody = false;
  EXPECT_FALSE(c->LoseInteractive()) << "an ordinary item";
  // The item still counts as ordinary here, so lost control is enough by itself.
  c->m_pLoseControlClock.StartFor(1.f);
  EXPECT_TRUE(c->LoseInteractive());
  EXPECT_TRUE(c->LoseControl());
}

// ---- Drivables ----------------------------------------------------------------------------------

TEST_F(LocomotionTest, ATeleportMovesTheCharacterOrWhatItRidesOrDrives) {
  Character* rider = Soldier({0.f, 0.f, 4.f});
  ASSERT_NE(rider, nullptr);
  FakeMount* mount = Make<FakeMount>("Mount", {3.f, 0.f, 4.f});
  // The mount was made without Spawn, so its agent is attached and linked by hand.
  mount->m_pNavMeshAgent = mount->gameObject().AddComponent<eng::NavMeshAgent>();
  FakeVehicle* vehicle = Make<FakeVehicle>("Vehicle", {6.f, 0.f, 4.f});
  vehicle->agent = vehicle->gameObject().AddComponent<eng::NavMeshAgent>();
  FakeDrivable* chair = Make<FakeDrivable>("Chair", {9.f, 0.f, 4.f}, DrivableKind::Chair);

  // The fields moved and agent name what the teleport must shift, and null means that nothing
  // moves. The field self is the character GetDrivableOrSelf must return, which is null for a
  // vehicle and a chair because neither is a character.
  struct Case {
    const char* name;
    eng::Component* drivable;
    eng::Transform* moved;
    eng::NavMeshAgent* agent;
    Character* self;
  };
  const Case cases[] = {
      {"on foot", nullptr, &rider->transform(), rider->m_pNavMeshAgent.Get(), rider},
      {"riding a mount", mount, &mount->transform(), mount->m_pNavMeshAgent.Get(), mount},
      {"driving a vehicle", vehicle, &vehicle->transform(), vehicle->agent, nullptr},
      {"sitting on a chair", chair, nullptr, nullptr, nullptr},
  };
  float x = 20.f;
  for (const Case& k : cases) {
    rider->m_pDrivable = k.drivable;
    EXPECT_EQ(rider->GetDrivableOrSelf(), k.self) << k.name;
    const eng::Vector3 riderAt = rider->transform().position();
    const eng::Vector3 chairAt = chair->transform().position();
    // Warps are counted as a difference, since placing a character may already have warped its
    // agent.
    const int warps = k.agent ? k.agent->warpCount() : 0;
    // The target moves on by 5 for each row, 25, 30, 35 and 40, so a place left over from an
    // earlier row cannot pass for the new one.
    const eng::Vector3 to(x += 5.f, 0.f, -10.f);
    rider->DrivableOrSelfSetPos(to);
    if (k.moved) {
      EXPECT_EQ(k.moved->position(), to) << k.name;
      EXPECT_EQ(k.agent->warpCount(), warps + 1) << k.name;
      EXPECT_TRUE(SamePlace(k.agent->nextPosition(), to)) << k.name;
    }
    // When something else is teleported, the rider's own transform is left alone, also on the
    // chair, where nothing moves at all.
    if (k.moved != &rider->transform()) {
      EXPECT_EQ(rider->transform().position(), riderAt) << k.name;
    }
    EXPECT_EQ(chair->transform().position(), chairAt) << k.name;
  }
  rider->m_pDrivable = {};
  // The first row was the only one to move the rider itself, so its target with x 25 is still the
  // rider's place.
  EXPECT_EQ(rider->LocalPosCache(), eng::Vector3(25.f, 0.f, -10.f)) << "the position cache follows a teleport";
}

}  // namespace
