// The role's own states, what it drives, its house and talk, its clone mother and the charge
// states, as tables; the members without a test succeed.
#include "ai/conditionals/state_conditionals.h"

#include <functional>
#include <string>

#include "ai/conditionals/match_conditionals.h"
#include "characters/drivable.h"
#include "data/character_initial.h"
#include "data/enums/vehicle_types.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "data/static_info.h"
#include "match/match.h"
#include "sense_fixture.h"

namespace frame_testing {
namespace {

using S = TaskStatus;

// Something to drive, of a chosen kind.
class FakeDrivable : public eng::Component, public hw::IDrivable {
 public:
  // Driving does nothing here. The conditionals only ask what kind of thing the role is in, so the
  // actions are empty and the answers below carry the test.
  void Move(const eng::Vector3&) override {}
  void StopMove() override {}
  void DriverEnter(hw::Character&, bool) override {}
  void DriverExit(hw::Character&) override {}
  void Acceleration() override {}
  void Deceleration() override {}
  bool IsUsable() const override { return true; }
  // Tied to the kind, so that a house entrance hides its occupant and the other kinds do not,
  // without a second field to keep in step.
  bool OwnerIsHidden() const override { return kind == hw::DrivableKind::HouseEntrance; }
  hw::DrivableKind Kind() const override { return kind; }
  hw::EVehicleType VehicleType() const override { return vehicle; }
  hw::DrivableKind kind = hw::DrivableKind::Vehicle;
  // The vehicle type is answered whatever the kind is, so a chair or an animal can report one as
  // well.
  hw::EVehicleType vehicle{};
};

// A null role means that a dialogue manager exists but nobody is talking, which is a different
// case from having no manager installed.
struct FakeDialogue : hw::DialogueQuery {
  hw::Character* TalkRole() override { return talking; }
  hw::Character* talking = nullptr;
};

class StateTest : public SenseTest {
 protected:
  // The dialogue fake is a local of its test, so the global pointer to it must not outlast that
  // test.
  ~StateTest() override { hw::DialogueQuery::SetInstance(nullptr); }
  // Steps a frame before ticking, so whatever a test sets must survive that frame.
  S Tick(const std::string& node) { return Run(node); }
  static std::string Node(const std::string& task, const std::string& params = "{}") {
    return R"({"task": ")" + task + R"(", "id": 1, "params": )" + params + "}";
  }
};

TEST_F(StateTest, TheRolesFlagsAsATable) {
  const struct {
    const char* task;
    // The bool says whether the conditional should hold, not what the field becomes. For
    // IsNoLocalPlayer and IsNoStealth the two are opposite: on gives the role another id, or no
    // stealth.
    std::function<void(hw::Role&, bool)> set;
  } cases[] = {
      {"IsAi", [](hw::Role& r, bool on) { r.m_bIsAi = on; }},
      {"IsLocalPlayer", [](hw::Role& r, bool on) { r.m_iId = on ? hw::StaticInfo::PlayerId : 20123; }},
      {"IsNoLocalPlayer", [](hw::Role& r, bool on) { r.m_iId = on ? 20123 : hw::StaticInfo::PlayerId; }},
      {"IsDeath", [](hw::Role& r, bool on) { r.m_pCurrentData->SetHealth(on ? 0.f : 50.f); }},
      {"IsCrouch", [](hw::Role& r, bool on) { r.m_bIsCrouch = on; }},
      {"IsHyper", [](hw::Role& r, bool on) { r.m_bHyper = on; }},
      {"IsHyperOrHyperTime", [](hw::Role& r, bool on) { r.m_bHyper = on; }},
      {"IsNoStealth",
       [](hw::Role& r, bool on) { r.m_eStealthState = on ? hw::StealthState::None : hw::StealthState::Translucent; }},
      {"IsInConsole", [](hw::Role& r, bool on) { r.m_bIsInConsole = on; }},
      {"IsInJumpTrigger", [](hw::Role& r, bool on) { r.m_bInJumpTrigger = on; }},
      {"IsInWaitTrigger", [](hw::Role& r, bool on) { r.m_bInWaitTrigger = on; }},
      {"IsHearKnockDoor", [](hw::Role& r, bool on) { r.m_bHearKnockDoor = on; }},
  };
  for (const auto& c : cases) {
    for (bool on : {true, false}) {
      c.set(*role, on);
      // The tree is ticked without Run, so no frame can overwrite the flag just set. The caches
      // are cleared by hand instead, or an answer kept from the previous state could be read
      // again.
      role->ClearFrameCaches();
      tree = Tree(Node(c.task));
      ASSERT_TRUE(tree) << c.task;
      tree->Tick();
      EXPECT_EQ(tree->lastStatus(), on ? S::Success : S::Failure) << c.task << " " << on;
    }
    c.set(*role, false);
  }
}

TEST_F(StateTest, TypeLevelAndBlockClock) {
  role->m_fAILevel = 0.6f;
  // The lower bound is inclusive: a level of 0.6 passes a band that starts at 0.6 and fails one
  // that starts at 0.7.
  EXPECT_EQ(Tick(Node("IsAILevel", R"({"DistanceGreater": 0.6, "DistanceLess": 1.0})")), S::Success);
  EXPECT_EQ(Tick(Node("IsAILevel", R"({"DistanceGreater": 0.7, "DistanceLess": 1.0})")), S::Failure);
  EXPECT_EQ(Tick(Node("IsCharacterType", R"({"m_eCharacterType": "Soldier"})")), S::Success);
  EXPECT_EQ(Tick(Node("IsCharacterType", R"({"m_eCharacterType": "Zombie"})")), S::Failure);
  // Run steps a single frame, so a 5 s clock is still running at both checks. The m_bTrueDone
  // parameter chooses which state succeeds: false asks for running, true for run out.
  role->m_pBeBlockClock.StartFor(5.f);
  EXPECT_EQ(Tick(Node("IsBeBlockClock", R"({"m_bTrueDone": false})")), S::Success) << "running";
  EXPECT_EQ(Tick(Node("IsBeBlockClock", R"({"m_bTrueDone": true})")), S::Failure);
  role->m_pBeBlockClock.ExpireNow();
  EXPECT_EQ(Tick(Node("IsBeBlockClock", R"({"m_bTrueDone": true})")), S::Success) << "run out";
}

TEST_F(StateTest, WhatTheRoleIsInDecidesTheDriveMembers) {
  auto* drivable = sandbox->engine().CreateObject("Drivable")->AddComponent<FakeDrivable>();
  // The type stays Tank in each row, even when the kind is an animal or a chair. IsDriveVehicle
  // therefore has to check the kind before it compares the type.
  drivable->vehicle = hw::EVehicleType::Tank;
  const std::string tank = Node("IsDriveVehicle", R"({"m_eVehicleType": "Tank"})");
  // Asks for a type the drivable does not report, so it fails even in the row where the role does
  // sit in a vehicle.
  const std::string jeep = Node("IsDriveVehicle", R"({"m_eVehicleType": "Helicopter"})");
  const struct {
    bool in;
    hw::DrivableKind kind;
    // One expected answer for each conditional. IsDrive holds for any kind as soon as the role is
    // in something; the others each pick out one kind, and the vehicle checks also compare the
    // type.
    S drive, tankVehicle, jeepVehicle, mount, chair, house;
  } cases[] = {
      {false, hw::DrivableKind::Vehicle, S::Failure, S::Failure, S::Failure, S::Failure, S::Failure, S::Failure},
      {true, hw::DrivableKind::Vehicle, S::Success, S::Success, S::Failure, S::Failure, S::Failure, S::Failure},
      {true, hw::DrivableKind::AnimalDrivable, S::Success, S::Failure, S::Failure, S::Success, S::Failure, S::Failure},
      {true, hw::DrivableKind::Chair, S::Success, S::Failure, S::Failure, S::Failure, S::Success, S::Failure},
      {true, hw::DrivableKind::HouseEntrance, S::Success, S::Failure, S::Failure, S::Failure, S::Failure, S::Success},
  };
  for (const auto& c : cases) {
    drivable->kind = c.kind;
    // The role is put in by setting the pointer, without the enter call, so nothing but this field
    // and the kind decides the answers.
    role->m_pDrivable = c.in ? drivable : nullptr;
    const int k = static_cast<int>(c.kind);
    EXPECT_EQ(Tick(Node("IsDrive")), c.drive) << k;
    EXPECT_EQ(Tick(tank), c.tankVehicle) << k << ": a horse is no tank";
    EXPECT_EQ(Tick(jeep), c.jeepVehicle) << k;
    EXPECT_EQ(Tick(Node("IsDriveAnimalDrivable")), c.mount) << k;
    EXPECT_EQ(Tick(Node("IsSitChair")), c.chair) << k;
    EXPECT_EQ(Tick(Node("IsInHouse")), c.house) << k;
  }
  // The role lets go of the drivable before the sandbox is taken down.
  role->m_pDrivable = nullptr;
}

TEST_F(StateTest, HouseOwnersAndTheTalkRoleComeFromTheMatchAndTheDialogueManager) {
  EXPECT_EQ(Tick(Node("IsHaveHouse")), S::Failure);
  // The set holds character types, not single characters, so a house belongs to each role of that
  // type.
  sandbox->match().m_pAllHouseOwnerHashSet.insert(role->m_eCharacterType);
  EXPECT_EQ(Tick(Node("IsHaveHouse")), S::Success);

  EXPECT_EQ(Tick(Node("IsTalkCharacter")), S::Failure) << "no dialogue manager";
  FakeDialogue dialogue;
  hw::DialogueQuery::SetInstance(&dialogue);
  // The manager is installed now, but its role is null, so this Failure has a different cause from
  // the one before it.
  EXPECT_EQ(Tick(Node("IsTalkCharacter")), S::Failure) << "nobody talks";
  dialogue.talking = role;
  EXPECT_EQ(Tick(Node("IsTalkCharacter")), S::Success);
}

TEST_F(StateTest, TheCloneMothersButtonAndReload) {
  EXPECT_EQ(Tick(Node("IsCloneMotherPressA")), S::Failure) << "no mother";
  EXPECT_EQ(Tick(Node("IsCloneMotherReload")), S::Failure);
  hw::Role* mother = Mate({3.f, 0.f, 5.f});
  ASSERT_TRUE(mother);
  role->m_pCloneMother = mother;
  // Set explicitly to false so that the Failure comes from the button and not from a missing
  // mother.
  mother->m_bPressA = false;
  EXPECT_EQ(Tick(Node("IsCloneMotherPressA")), S::Failure);
  mother->m_bPressA = true;
  EXPECT_EQ(Tick(Node("IsCloneMotherPressA")), S::Success);
  EXPECT_EQ(Tick(Node("IsCloneMotherReload")), S::Failure) << "empty hands";
  // From here the fixture's item counts as held. The loop changes the reload time on that same
  // object, so nothing has to be handed over again.
  inHand = &item;
  for (float reload : {characters_testing::FakeItem::kIdleReloadTime, 0.f, 0.5f}) {
    item.reload = reload;
    // Reloading means a reload time above 0: 0.5 succeeds, while exactly 0 fails.
    EXPECT_EQ(Tick(Node("IsCloneMotherReload")), reload > 0.f ? S::Success : S::Failure) << reload;
  }
}

TEST_F(StateTest, AChargeCountsUntilItEndsSoARivalThatNeverChargedFails) {
  EXPECT_EQ(Tick(Node("IsNearestChargeStateDamage")), S::Failure) << "nobody near";
  hw::Role* rival = Rival({0.f, 0.f, 9.f});
  ASSERT_TRUE(rival);
  // A new role starts in End and not in None. This matters because None passes the checks below,
  // so a rival that has not charged is told apart only by this starting value.
  EXPECT_EQ(rival->m_eChargeState, hw::EChargeState::End) << "a fresh body";
  // The second task does not search for itself; it takes the character found by the conditional it
  // refers to. The sequence runs task 1 first, and the rival, 4 m away, lies inside the 0 to 100
  // band, so there is a result to read.
  const std::string ref = R"({"task": "Sequence", "id": 0, "children": [
      {"task": "IsDistanceFromNearestCharacter", "id": 1, "params": {"DistanceGreater": 0.0, "DistanceLess": 100.0}},
      {"task": "IsRefChargeStateDamage", "id": 2, "params": {"m_pBaseConditional": {"ref": 1}}}]})";
  for (auto state : {hw::EChargeState::End, hw::EChargeState::None, hw::EChargeState::Start,
                     hw::EChargeState::Charging, hw::EChargeState::Damage}) {
    rival->m_eChargeState = state;
    // End is the only state that fails. Start, Charging, Damage and even None count as a charge
    // that is not over.
    const S expected = state == hw::EChargeState::End ? S::Failure : S::Success;
    EXPECT_EQ(Tick(Node("IsNearestChargeStateDamage")), expected) << static_cast<int>(state);
    EXPECT_EQ(Tick(ref), expected) << static_cast<int>(state);
  }
  // With m_bMate the search goes to the role's own side, where no one else has been placed; the
  // rival's state no longer matters.
  EXPECT_EQ(Tick(Node("IsNearestChargeStateDamage", R"({"m_bMate": true})")), S::Failure) << "no mate";
}

TEST_F(StateTest, TheMembersWithoutATestSucceedAndNightAndCoinsFail) {
  // Ticked with empty params and no preparation. A branch guarded by one of these alone is
  // entered, whatever the match looks like.
  for (const char* task : {"IsInElectricZone", "IsElectricZoneRadius", "IsSafeAreaTime", "IsNextLevelPortalTime",
                           "IsFallenCount", "IsHaveFallen", "IsDotBallAndRivalGoal", "IsPlayerInput", "IsUpToPar",
                           "IsEggOwner", "IsRangeAdvantagePointNoInElectricZone", "IsNearestItemNoPicked",
                           "IsNearestItemRootTypeNoInElectricZone"})
    EXPECT_EQ(Tick(Node(task)), S::Success) << task;
  // The opposite default: a branch guarded by one of these stays closed in this set-up.
  for (const char* task : {"IsNight", "IsCoinEnough"}) EXPECT_EQ(Tick(Node(task)), S::Failure) << task;
}

}  // namespace
}  // namespace frame_testing
