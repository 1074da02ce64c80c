// Trigger volumes and walls: contacts by the touching collider's root, kills on both edges, the
// wait and jump flags, the activate-once volume, the ladder's reach and its exit clock, the
// forbidden wall's margin, the electric wall's chase, the teleport trigger's name and gate, and
// the nav-mesh box that ends spawners, removes props and moves characters back onto the mesh.
#include "world/triggers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "characters/unit_generator.h"
#include "combat/items/items_fixture.h"
#include "data/character_initial.h"
#include "data/enums/armies_towns.h"
#include "data/enums/quests.h"
#include "engine/core/layers.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_mesh_world.h"
#include "engine/nav/nav_modifier_volume.h"
#include "engine/physics/collider.h"
#include "engine/physics/scene_builders.h"
#include "engine/render/renderer.h"
#include "foundation/persist/persist_manager.h"
#include "world/prop.h"

namespace {

using eng::Vector3;
using hw::Character;
using hw::Role;

// Fixture for volumes and walls. Contacts are made by calling the enter and exit handlers with a
// collider from a child object, so the handler has to climb to the root to find the character.
// Components that search for characters themselves, such as the ladder and the navigation box,
// find them through the match's dictionary, and those tests step the sandbox instead. Both routes
// depend on Body having prepared the role.
class TriggerTest : public items_testing::ItemsTest {
 protected:
  // A role whose collider sits on a child of its object (the root carries the character).
  Role* Body(const Vector3& at, bool player = false) {
    Role* r = MakeRole(player);
    r->transform().SetPosition(at);
    r->m_pCurrentData = std::make_shared<hw::CharacterData>();
    r->m_pCurrentData->SetHealth(100.f);
    r->m_bActiveGo = true;
    // Kinematic, so gravity and collisions do not shift the role and a change of position comes
    // from the component under test.
    r->m_pCharacterController->SetKinematic(true);
    colliders.push_back(Child("Body", r->gameObject())->AddComponent<eng::CapsuleCollider>());
    // Needed by components that go through the match's characters and receive no contact; without
    // it the ladder and the navigation box would not see the role.
    sandbox->match().m_pAllCharacterDict[1].emplace_back(r);
    return r;
  }
  // Index i is the i-th call to Body, counted from 0. There is no range check, so the role has to
  // be made first.
  eng::Collider& ColliderOf(std::size_t i) { return *colliders[i]; }
  // A collider whose root is no character.
  eng::Collider& Stray() {
    eng::GameObject* root = sandbox->engine().CreateObject("Crate");
    return *Child("Side", *root)->AddComponent<eng::BoxCollider>();
  }
  template <class T>
  T* Volume() {
    // The trigger collider is added before the component, so it is already present when T is
    // created.
    eng::GameObject* o = sandbox->engine().CreateObject("Volume");
    o->AddComponent<eng::BoxCollider>()->SetTrigger(true);
    return o->AddComponent<T>();
  }
  std::vector<eng::Collider*> colliders;
};

TEST_F(TriggerTest, KillVolumesKillOnEnteringAndLeavingAndIgnoreStrayColliders) {
  auto* kill = Volume<hw::KillTrigger>();
  Role* a = Body({0.f, 0.f, 0.f});
  Role* b = Body({1.f, 0.f, 0.f});
  // A collider whose root is no character must be passed over without touching a null role.
  kill->OnTriggerEnter(Stray());
  kill->OnTriggerEnter(ColliderOf(0));
  EXPECT_FLOAT_EQ(a->m_pCurrentData->m_fHealth, 0.f);
  EXPECT_FLOAT_EQ(b->m_pCurrentData->m_fHealth, 100.f);
  // The second role never entered, so its death can only come from the exit handler.
  kill->OnTriggerExit(ColliderOf(1));
  EXPECT_FLOAT_EQ(b->m_pCurrentData->m_fHealth, 0.f) << "leaving kills too";
}

TEST_F(TriggerTest, WaitFlagsLastWhileInsideAndJumpFlagsStay) {
  auto* wait = Volume<hw::WaitTrigger>();
  auto* jump = Volume<hw::JumpTrigger>();
  Role* a = Body({0.f, 0.f, 0.f});
  wait->OnTriggerEnter(ColliderOf(0));
  jump->OnTriggerEnter(ColliderOf(0));
  EXPECT_TRUE(a->m_bInWaitTrigger);
  EXPECT_TRUE(a->m_bInJumpTrigger);
  // Both volumes are left in the same way, but only the wait flag is taken back; clearing the jump
  // flag is not the volume's job.
  wait->OnTriggerExit(ColliderOf(0));
  jump->OnTriggerExit(ColliderOf(0));
  EXPECT_FALSE(a->m_bInWaitTrigger);
  EXPECT_TRUE(a->m_bInJumpTrigger);
}

TEST_F(TriggerTest, AnActivateOnceVolumeSwitchesItsFirstChildOnForTheFirstColliderOfItsLayers) {
  eng::GameObject* o = sandbox->engine().CreateObject("Once");
  eng::GameObject* bridge = Child("Bridge", *o);
  // Switched off while the component is added and configured, then on again, so the volume starts
  // with its mask already set.
  o->SetActive(false);
  auto* once = o->AddComponent<hw::ActiveGOTrigger>();
  // The mask holds one bit per layer: bit 5 admits layer 5 and nothing else. The role's collider
  // is moved to that layer later to make the second entry count.
  once->m_vLayerMask = 1u << 5;
  o->SetActive(true);
  EXPECT_FALSE(bridge->activeSelf()) << "its object waits switched off";
  Body({0.f, 0.f, 0.f});
  once->OnTriggerEnter(ColliderOf(0));
  EXPECT_FALSE(bridge->activeSelf()) << "a layer outside the mask";
  ColliderOf(0).gameObject().SetLayer(5);
  once->OnTriggerEnter(ColliderOf(0));
  EXPECT_TRUE(bridge->activeSelf());
  // The component goes away by the end of the next step, while the object and the bridge it
  // switched on remain.
  sandbox->Step();
  EXPECT_EQ(o->GetComponent<hw::ActiveGOTrigger>(), nullptr) << "it fires once and goes";
}

TEST_F(TriggerTest, ALadderSendsOnlyACharacterWithinReachAndNotStraightBack) {
  eng::GameObject* bottomObject = sandbox->engine().CreateObject("Bottom");
  eng::GameObject* topObject = sandbox->engine().CreateObject("Top");
  topObject->transform().SetPosition({0.f, 5.f, 0.f});
  auto* bottom = bottomObject->AddComponent<hw::LadderPortal>();
  auto* top = topObject->AddComponent<hw::LadderPortal>();
  bottom->m_pOtherLadderPortal = top;
  top->m_pOtherLadderPortal = bottom;
  // Each end checks on its own frame slot, so the work is not done for both in the same frame. It
  // also means a character in reach may wait several frames.
  EXPECT_NE(bottom->m_iFrameSlot, top->m_iFrameSlot) << "spread over frames";

  // About 1.733 m away, a squared distance just over 3, which is out of reach. The later 1.7 m
  // squares to 2.89 and is within it.
  Role* climber = Body({std::sqrt(3.f) + 1e-3f, 0.f, 0.f});
  // With the exit clock run out, distance is the only thing left that can hold the climber back.
  climber->m_pExitDrivableClock.ExpireNow();
  sandbox->StepSeconds(1.f);
  EXPECT_LT(climber->transform().position().y, 1.f) << "at a squared distance of 3 it stays";

  climber->transform().SetPosition({1.7f, 0.f, 0.f});
  // Moving the transform by hand does not refresh the position the unit has cached for the frame;
  // marking it stale makes the next read take the new place. The electric wall test does the same.
  climber->m_iLocalPosFrameCount = hw::Unit::kStaleFrame;
  // Allows for the wait until the ladder's frame slot comes round, and stops on arrival so that
  // the times below are measured from there.
  for (int i = 0; i < 12 && climber->transform().position().y < 1.f; ++i) sandbox->Step();
  ASSERT_NEAR(eng::Distance(climber->transform().position(), {0.f, 5.f, 0.f}), 0.f, 1e-4f) << "sent up";
  // The climber stands within reach of the top end the whole time. It is still up after 1.5 s and
  // down by 2.5 s, so the clock must run out between the two; without it the ends would throw the
  // climber back and forth.
  sandbox->StepSeconds(1.5f);
  EXPECT_NEAR(climber->transform().position().y, 5.f, 1e-4f) << "the exit clock holds it at the top";
  sandbox->StepSeconds(1.f);
  EXPECT_NEAR(climber->transform().position().y, 0.f, 1e-4f) << "then the top end sends it down";
}

TEST_F(TriggerTest, TheForbiddenWallShowsWithinFortyRadiiOfItsLine) {
  struct Case {
    bool less;
    float coordinate;
    bool shown;
  };
  eng::GameObject* o = sandbox->engine().CreateObject("Wall");
  auto* renderer = o->AddComponent<eng::MeshRenderer>();
  auto* wall = o->AddComponent<hw::ForbiddenWall>();
  // Only z is set, which selects the third axis, with the line at 50.
  wall->m_vForbidden = {0.f, 0.f, 50.f};
  wall->m_pMeshRenderer = renderer;
  sandbox->Step();
  EXPECT_EQ(wall->m_iAxis, 3);
  EXPECT_FALSE(renderer->enabled());
  // Radius 0.5 times 40 gives a margin of 20. The normal wall shows from 50 - 20 = 30 upward, the
  // m_bLess one from 50 + 20 = 70 downward. Values beyond the line, 60 and 10, still show it.
  for (const Case& c : {Case{false, 29.9f, false}, Case{false, 30.1f, true}, Case{false, 60.f, true},
                        Case{true, 70.1f, false}, Case{true, 69.9f, true}, Case{true, 10.f, true}}) {
    wall->m_bLess = c.less;
    wall->Check(c.coordinate, 0.5f);
    EXPECT_EQ(renderer->enabled(), c.shown) << (c.less ? "below " : "above ") << c.coordinate;
  }
}

TEST_F(TriggerTest, TheElectricWallChasesAPlayerMoreThanTenMetresAhead) {
  auto* wall = sandbox->engine().CreateObject("Electric")->AddComponent<hw::ElectricWall>();
  sandbox->Step();
  // Nine metres ahead is inside the ten the wall keeps, so it must not move.
  Role* player = Body({0.f, 0.f, 9.f}, true);
  sandbox->match().m_pPlayer = player;
  sandbox->StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(wall->transform().position().z, 0.f);
  player->transform().SetPosition({0.f, 0.f, 20.f});
  player->m_iLocalPosFrameCount = hw::Unit::kStaleFrame;
  sandbox->StepSeconds(0.5f);
  // Ten metres per second for half a second is 5 m. The player is at 20, so the wall has another 5
  // m to go before it stops.
  EXPECT_NEAR(wall->transform().position().z, 5.f, 0.5f) << "10 m/s";
  sandbox->StepSeconds(2.f);
  // Two more seconds at full speed would carry it to 25, past the player; it halts at 20 - 10 =
  // 10.
  EXPECT_NEAR(wall->transform().position().z, 10.f, 0.5f) << "stops 10 m behind";
  sandbox->match().m_pPlayer.Reset();
}

TEST_F(TriggerTest, TheTeleportTriggerReadsItsNameAndItsQuestGate) {
  struct Case {
    const char* name;
    int town;
    std::string scene;
  };
  // A number gives the town, "none" in any mix of case gives 0, and a name without '#' gives 0 and
  // keeps the preset scene. An unreadable prefix keeps the preset town 7 but still takes the scene
  // after '#'.
  for (const Case& c : {Case{"3#MedievalVillage_16", 3, "MedievalVillage_16"}, Case{"nOnE#Street", 0, "Street"},
                        Case{"Gate", 0, "Editor"}, Case{"Nowhere#Street", 7, "Street"}}) {
    eng::GameObject* o = sandbox->engine().CreateObject(c.name);
    // The reach comes from the scale: 2 along x gives a squared distance of 4.
    o->transform().SetLocalScale({2.f, 1.f, 1.f});
    auto* t = o->AddComponent<hw::TransmitTrigger>();
    t->m_sSceneName = "Editor";
    t->m_eTown = static_cast<hw::ETown>(7);
    sandbox->Step();
    EXPECT_EQ(static_cast<int>(t->m_eTown), c.town) << c.name;
    EXPECT_EQ(t->m_sSceneName, c.scene) << c.name;
    EXPECT_FLOAT_EQ(t->m_fSqrDistance, 4.f);
  }
  EXPECT_EQ(sandbox->match().m_pAllTransmitTriggerList.size(), 4u);

  const hw::EQuestType quest = hw::EnumValues<hw::EQuestType>()[1].value;
  std::vector<hw::EQuestType> added;
  // These hooks are static and the new ones capture a local list by reference, so the old set is
  // put back at the end.
  const auto saved = hw::TransmitTrigger::s_quests;
  hw::TransmitTrigger::s_quests.questName = [](hw::EQuestType) { return std::string("The Bridge"); };
  hw::TransmitTrigger::s_quests.addQuest = [&](hw::EQuestType q) { added.push_back(q); };
  if (!hw::PersistManager::Instance()) sandbox->engine().CreateObject("Persist")->AddComponent<hw::PersistManager>();
  auto* gate = sandbox->engine().CreateObject("Gate")->AddComponent<hw::TransmitTrigger>();
  gate->m_sQuestType = std::string(hw::EnumName(quest));
  sandbox->Step();
  ASSERT_EQ(gate->m_eQuestType, quest);
  // With the quest not completed the gate shows a message naming it and gives the quest to the
  // player in place of opening.
  gate->ShowTransmitDialog();
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find("The Bridge"), std::string::npos);
  EXPECT_EQ(added, std::vector<hw::EQuestType>{quest});
  // Completion is read from the persisted list when the dialog is asked for, so the same gate
  // changes its answer without being set up again.
  hw::PersistManager::Instance()->m_pCompleteQuestPersistList.push_back(quest);
  gate->ShowTransmitDialog();
  EXPECT_EQ(added.size(), 1u) << "a completed quest opens the gate";
  auto* unknown = sandbox->engine().CreateObject("Gate")->AddComponent<hw::TransmitTrigger>();
  unknown->m_sQuestType = "NoSuchQuest";
  sandbox->Step();
  EXPECT_EQ(unknown->m_eQuestType, hw::EQuestType::None) << "a gate naming no quest stays open";
  unknown->ShowTransmitDialog();
  EXPECT_EQ(added.size(), 1u);
  hw::TransmitTrigger::s_quests = saved;
}

TEST_F(TriggerTest, ALadderWithoutItsOtherEndStaysIdle) {
  // With no other end assigned there is nowhere to send anyone, so the ladder disables itself in
  // its first frame.
  auto* lone = sandbox->engine().CreateObject("Lone")->AddComponent<hw::LadderPortal>();
  sandbox->Step();
  EXPECT_FALSE(lone->enabled());
}

TEST_F(TriggerTest, TheNavMeshBoxEndsSpawnersRemovesPropsAndMovesCharactersOut) {
  // The ground's top lies at y = 0. The box covers x and z from -3 to 3, and baking with the
  // modifier in place leaves a hole of that size in the mesh.
  eng::CreateBox("Ground", {0.f, -0.5f, 0.f}, {40.f, 1.f, 40.f});
  eng::GameObject* volume = eng::CreateBox("Excluded", {0.f, 1.f, 0.f}, {6.f, 4.f, 6.f});
  volume->GetComponent<eng::BoxCollider>()->SetTrigger(true);
  auto* cut = volume->AddComponent<eng::NavMeshModifierVolume>();
  cut->size = {6.f, 4.f, 6.f};
  ASSERT_TRUE(eng::NavMeshWorld::Current().Bake());

  auto* generator = sandbox->engine().CreateObject("Spawner")->AddComponent<hw::UnitGenerator>();
  sandbox->match().m_pAllUnitGeneratorHashSet.Add(eng::Handle<eng::Component>(generator));
  eng::GameObject* propObject = sandbox->engine().CreateObject("Barrel");
  // At (1, 0, 1) the prop lies inside the box, as does the spawner at the origin.
  propObject->transform().SetPosition({1.f, 0.f, 1.f});
  auto* prop = propObject->AddComponent<hw::Prop>();
  sandbox->match().m_pAllPropList.emplace_back(prop);
  Role* inside = Body({0.5f, 0.f, 0.f});
  Role* outside = Body({8.f, 0.f, 0.f});

  // Switched off so that the obstacle has its collider before it starts. Switching it on again
  // deals with spawners and props at once, with no step; characters wait for the timed check.
  volume->SetActive(false);
  auto* box = volume->AddComponent<hw::BoxNavMeshObstacle>();
  box->m_pBoxCollider = volume->GetComponent<eng::BoxCollider>();
  volume->SetActive(true);
  EXPECT_GE(box->m_fCheckInterval, 1.f);
  EXPECT_LE(box->m_fCheckInterval, 5.f);
  EXPECT_FLOAT_EQ(generator->m_fMaxDestoryTime, hw::BoxNavMeshObstacle::kGeneratorEnd);
  EXPECT_FLOAT_EQ(generator->m_fDestoryTime, hw::BoxNavMeshObstacle::kGeneratorEnd);
  EXPECT_TRUE(sandbox->match().m_pAllPropList.empty());

  // The interval varies between 1 and 5 seconds, so the test reads the planned time and steps to
  // 0.1 s before it, then 0.2 s across it.
  const float check = box->m_fNextCheckTime;
  sandbox->StepSeconds(check - hw::GameManager::m_fTime - 0.1f);
  EXPECT_NEAR(inside->transform().position().x, 0.5f, 1e-4f) << "not before its check";
  sandbox->StepSeconds(0.2f);
  const Vector3 p = inside->transform().position();
  // The way out may lead through any side, so the larger of x and z is compared; 2.9 leaves a
  // little room below the face at 3.
  EXPECT_GE(std::max(std::fabs(p.x), std::fabs(p.z)), 2.9f) << "out at the box's edge";
  // Being moved starts the controller clock, which must still be running just after the check.
  EXPECT_FALSE(inside->m_pActiveCharacterControllerClock.IsUp());
  EXPECT_NEAR(outside->transform().position().x, 8.f, 1e-4f);
}

}  // namespace
