// The role's interaction with the world: the look-ray scan's modes, slots and ray lengths, what
// each layer hit does, the gather clock, the pick-up of the nearest loose item and ladders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/character_services.h"
#include "characters/interactive_prop.h"
#include "characters/role_interaction.h"
#include "characters/world_objects.h"
#include "combat/items/item.h"
#include "combat/items/item_templates.h"
#include "data/item_initial.h"
#include "data/item_registry.h"
#include "data/enums/item_classes.h"
#include "data/enums/props.h"
#include "engine/core/component.h"
#include "engine/core/layers.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/scene_builders.h"
#include "foundation/game_manager.h"
#include "foundation/game_util_ids.h"
#include "foundation/match_settle_data.h"
#include "foundation/unit.h"
#include "foundation/text/text_format.h"
#include "foundation/text/text_table.h"
#include "idle_drivable.h"
#include "role_fixture.h"

namespace characters_testing {
namespace {

using hw::EGrade;
using hw::EPropTag;
using hw::Role;
using hw::RoleInteraction;
using hw::TextTable;

// DriverEnter counts and does nothing else, so one seat can be entered again by the next scan. The
// slot test relies on this when it expects 1 and then 2.
struct TestSeat : eng::Component, IdleDrivable {
  TestSeat() : IdleDrivable(hw::DrivableKind::Chair) {}
  int entered = 0;
  void DriverEnter(hw::Character&, bool) override { ++entered; }
};

// A prop is a unit: its cached position is where the role reaches it.
struct TestProp : hw::Unit, hw::IInteractiveProp {
  EPropTag tag = EPropTag::SpendTimeGather;
  // The radius is held squared: 4 admits a prop at squared distance 3.28, about 1.8 m away.
  float gather = 0.f, sqrRadius = 0.f;
  // Separate counters show which route the role took: a finished gather lands in destroyed, a
  // direct interaction in interacted.
  int destroyed = 0, interacted = 0, searched = 0;
  EPropTag PropTag() const override { return tag; }
  void BeHit(hw::Character&, float) override {}
  void PropDestroy(Role*) override { ++destroyed; }
  void CheckCollect(Role*) override {}
  float GatherTime() const override { return gather; }
  float SqrRadius() const override { return sqrRadius; }
  void InitSearch(Role&) override { ++searched; }
  void DoInteract(Role&) override { ++interacted; }
};

// Ready for use and not a chair, so a hit leads to the "use" offer built from BuildName and, on an
// acting scan, to DoBuildInteract.
struct TestBuilding : eng::Component, hw::IInteractiveBuild {
  int used = 0;
  bool BuildInteractable() const override { return true; }
  bool IsChairBuild() const override { return false; }
  std::string BuildName() const override { return "Forge"; }
  void DoBuildInteract(Role&) override { ++used; }
};

struct TestInteract : hw::Interact {
  int used = 0;
  void DoInteract(hw::Character&) override { ++used; }
};

// Being a component lets a box carry it where the look ray can hit it, while FakeItem supplies the
// record whose name and grade fill the offer.
struct LooseItem : eng::Component, FakeItem {
  bool LiesLoose() const override { return true; }
};

// Swaps the button hooks for ones that write to the k-fields, so a test can read what the role
// offers without any panel. The hooks capture this fixture, so they must not outlive it.
class RoleInteractionTest : public RoleTest {
 protected:
  // The member initialiser copies the world before the body overwrites its hooks; saving it later
  // would keep the test's own lambdas.
  RoleInteractionTest() : savedWorld(RoleInteraction::s_world) {
    RoleInteraction::s_world.setButtonK = [this](std::string_view text, EGrade grade) {
      kText = std::string(text);
      kGrade = grade;
    };
    RoleInteraction::s_world.showButtonK = [this](bool shown) { kShown = shown; };
    // The role reads back the same flag it sets, so an offer left showing carries over into the
    // next call. Tests that need a clean start set kShown to false first.
    RoleInteraction::s_world.buttonKShown = [this] { return kShown; };
    // Without a camera the player looks from its head.
    hw::CharacterServices::s_ui.cameraPosition = nullptr;
    hw::CameraView::Invalidate();
  }
  // Putting the whole world back also undoes the nearestProp hook that one test installs. The
  // frame count is a static that the slot test overwrites, so it is restored too.
  ~RoleInteractionTest() override {
    RoleInteraction::s_world = savedWorld;
    hw::GameManager::m_iTimeframeCount = savedFrame;
  }
  // Spawning happens here and not in the constructor because a fatal ASSERT needs a function
  // returning void. Ready comes last, so its flags and clocks hold when the test body starts,
  // whatever the steps before it changed.
  void SetUp() override {
    role = SpawnRole({0.f, 0.f, 0.f}, true);
    ASSERT_NE(role, nullptr);
    StepPastVisibilityCheck();
    Ready(*role);
  }
  // Clears the states that would keep a role from sitting down or climbing. Loops call it again
  // for each case, since an earlier case may have left the exit or climb-end clock running. It is
  // static so that it serves the computer role as well.
  static void Ready(Role& r) {
    r.m_bIsGrounded = true;
    r.m_pExitDrivableClock.ExpireNow();
    r.m_pClimbEndClock.ExpireNow();
    r.m_pClimbStartClock.ExpireNow();
  }
  // A box on the layer ahead of the role (+z), at the height of its head.
  eng::GameObject* Box(const char* layer, float ahead, float height = -1.f) {
    // A negative height stands for "at the head"; a real height such as 0.2 is used as given.
    const float y = height < 0.f ? role->m_fFocusOffset : height;
    // The box is centred on the given point and 0.4 m deep, so its near face lies 0.2 m closer: a
    // box at 4.2 starts at 4.0.
    return eng::CreateBox(layer, {0.f, y, ahead}, {0.4f, 0.4f, 0.4f}, eng::kIdentity, eng::Layers::NameToLayer(layer));
  }
  void LookAt(Role& r, const eng::GameObject& o) { r.m_vLookAtPos = o.transform().position(); }
  // With offersOnly true the scan may show a button but leaves items, props and buildings alone;
  // false also acts on the hit. Seats and ladders are taken even by an offering scan.
  void Scan(Role& r, bool offersOnly, const eng::GameObject& o) {
    LookAt(r, o);
    r.ScanInteraction(offersOnly);
  }

  hw::RoleInteractionWorld savedWorld;
  std::int32_t savedFrame = hw::GameManager::m_iTimeframeCount;
  Role* role = nullptr;
  // Keeps the last text after the button is hidden, so the absence of an offer has to be checked
  // through kShown.
  std::string kText;
  EGrade kGrade = EGrade::None;
  bool kShown = false;
};

// ---- Seats, modes and ray lengths ---------------------------------------------------------------

TEST_F(RoleInteractionTest, ASeatIsTakenWithoutAButtonOnlyWhenFreeToSit) {
  struct Case {
    const char* what;
    bool crouch, exitClockRuns, grounded;
    int entered;
  };
  for (const Case& c : {Case{"standing on the ground", false, false, true, 1}, Case{"crouched", true, false, true, 0},
                        Case{"just left a drivable", false, true, true, 0}, Case{"in the air", false, false, false, 0}}) {
    SCOPED_TRACE(c.what);
    eng::GameObject* seatObject = Box("Seat", 2.f);
    auto* seat = seatObject->AddComponent<TestSeat>();
    // Must precede the case's own settings: called after them, it would expire the exit clock and
    // ground the role again.
    Ready(*role);
    role->SetCrouch(c.crouch);
    if (c.exitClockRuns) role->m_pExitDrivableClock.Restart();
    role->m_bIsGrounded = c.grounded;
    // An offering scan is enough here, which is what shows that no button press is needed.
    Scan(*role, true, *seatObject);
    EXPECT_EQ(seat->entered, c.entered);
    role->SetCrouch(false);
    sandbox->engine().Destroy(seatObject);
    // Gives the engine a frame after the destroy before the next case puts a new seat in the same
    // place.
    sandbox->Step();
  }
}

TEST_F(RoleInteractionTest, AComputerRoleOffersOnlyOnItsSlotButActsWheneverAsked) {
  Role* ai = SpawnRole({3.f, 0.f, 0.f}, false);
  ASSERT_NE(ai, nullptr);
  Ready(*ai);
  // Built by hand because Box places things at x = 0 and at the player's head height, while this
  // role stands at x = 3.
  eng::GameObject* seatObject = eng::CreateBox("Seat", {3.f, ai->m_fFocusOffset, 2.f}, {0.4f, 0.4f, 0.4f},
                                               eng::kIdentity, eng::Layers::NameToLayer("Seat"));
  auto* seat = seatObject->AddComponent<TestSeat>();
  // Slots repeat every 17 frames. For slot 4 this gives 85 + 5 = 90, and 90 % 17 = 5, one frame
  // off. The inner modulo wraps slot 16 round to 0.
  hw::GameManager::m_iTimeframeCount = 17 * 5 + (ai->m_iInteractiveSlot + 1) % 17;
  Scan(*ai, true, *seatObject);
  EXPECT_EQ(seat->entered, 0) << "off its slot";
  Scan(*ai, false, *seatObject);
  EXPECT_EQ(seat->entered, 1) << "an acting scan runs off the slot";
  // For slot 4 this is frame 89, and 89 % 17 = 4, so the offering scan may run.
  hw::GameManager::m_iTimeframeCount = 17 * 5 + ai->m_iInteractiveSlot;
  Scan(*ai, true, *seatObject);
  EXPECT_EQ(seat->entered, 2) << "on its slot";
}

TEST_F(RoleInteractionTest, ThePlayerLooksFromTheCameraOverFourAndAHalfMetresAndFromTheHeadWhileClimbing) {
  // The camera sits exactly at the head, so both scans start from the same point and differ in ray
  // length alone.
  const eng::Vector3 camera = role->LocalPosCache() + eng::Vector3(0.f, role->m_fFocusOffset, 0.f);
  hw::CharacterServices::s_ui.cameraPosition = [camera] { return camera; };
  // The camera hook has just changed, so a view taken under the old one must be dropped before
  // scanning.
  hw::CameraView::Invalidate();
  // The near face is at 4.0 m: out of reach for the 2.5 m ray, within reach of the 4.5 m one.
  eng::GameObject* seatObject = Box("Seat", 4.2f);
  auto* seat = seatObject->AddComponent<TestSeat>();
  role->m_bIsClimb = true;
  Scan(*role, true, *seatObject);
  EXPECT_EQ(seat->entered, 0) << "the head ray reaches 2.5 m";
  role->m_bIsClimb = false;
  Scan(*role, true, *seatObject);
  EXPECT_EQ(seat->entered, 1) << "the camera ray reaches 4.5 m";
}

// ---- What each layer offers and does --------------------------------------------------------------

TEST_F(RoleInteractionTest, EachLayerOffersItsTextAndActsOnlyWhenAsked) {
  // A loose item.
  eng::GameObject* itemObject = Box("Item", 1.5f);
  auto* loose = itemObject->AddComponent<LooseItem>();
  loose->record.m_sName = "Apple";
  loose->record.m_eGrade = EGrade::Green;
  Scan(*role, true, *itemObject);
  // The expected text goes through the same table and formatter as the offer, so the test does not
  // depend on the wording.
  EXPECT_EQ(kText, hw::FormatText(TextTable::Text_PickUpFormat(), "Apple"));
  EXPECT_EQ(kGrade, EGrade::Green);
  EXPECT_TRUE(kShown);
  inHand = &item;
  // Any value other than the idle reload time would do to make the hand busy; the fake starts out
  // idle. The button is still showing from the scan before, so this one has to hide it.
  item.reload = 1.f;
  Scan(*role, true, *itemObject);
  EXPECT_FALSE(kShown) << "nothing is offered while the hand reloads";
  inHand = nullptr;
  sandbox->engine().Destroy(itemObject);
  sandbox->Step();

  // A building and another interactable object on the prop layer.
  eng::GameObject* buildObject = Box("Prop", 1.5f);
  auto* building = buildObject->AddComponent<TestBuilding>();
  Scan(*role, true, *buildObject);
  EXPECT_EQ(kText, hw::FormatText(TextTable::Text_UseFormat(), "Forge"));
  EXPECT_EQ(building->used, 0);
  Scan(*role, false, *buildObject);
  EXPECT_EQ(building->used, 1);
  sandbox->engine().Destroy(buildObject);
  sandbox->Step();

  eng::GameObject* wellObject = Box("Prop", 1.5f);
  auto* well = wellObject->AddComponent<TestInteract>();
  well->m_sName = "Well";
  Scan(*role, true, *wellObject);
  EXPECT_EQ(kText, hw::FormatText(TextTable::Text_UseFormat(), "Well"));
  Scan(*role, false, *wellObject);
  EXPECT_EQ(well->used, 1);
  // The scan that follows is an acting one, so a count that stays at 1 proves the flag blocks the
  // action as well as the offer.
  well->m_bInteractable = false;
  Scan(*role, false, *wellObject);
  EXPECT_FALSE(kShown);
  EXPECT_EQ(well->used, 1) << "not interactable: skipped";
}

TEST_F(RoleInteractionTest, AWoundedMateIsOfferedACureOnlyWithAMedicineInHand) {
  Role* mate = SpawnRole({0.f, 0.f, 1.5f}, false);
  ASSERT_NE(mate, nullptr);
  mate->m_sInfoName = "Ada";
  // The mate's whole body, in front of the role's head.
  eng::GameObject* body = Box("WholeBodyA", 1.5f);
  // Parenting ties the box to the mate, so that a hit on this body part can be traced back to the
  // role it belongs to.
  body->transform().SetParent(&mate->transform());
  // A running clock would suppress the offer by itself and hide what the item type does.
  mate->m_pInUseSlotUClock.ExpireNow();
  inHand = &item;
  // The root type is a bit mask, hence the shift. The same item later becomes a medicine, so
  // nothing but the type differs between the two scans.
  item.record.m_iRootItemType = 1 << static_cast<int>(hw::ERootItemType::Melee);
  Scan(*role, true, *body);
  EXPECT_FALSE(kShown) << "no medicine in hand";
  item.record.m_iRootItemType = 1 << static_cast<int>(hw::ERootItemType::Medicine);
  auto& records = hw::GameManager::Instance()->m_pMatchSettleDataDict;
  // Guards the lookup below, which dereferences the record without a check.
  ASSERT_TRUE(records.contains(mate->m_iId));
  records[mate->m_iId]->m_sName = "Ada of the settlement";
  Scan(*role, true, *body);
  EXPECT_TRUE(kShown);
  EXPECT_EQ(kText, hw::FormatText(TextTable::Text_CureFormat(), "Ada of the settlement"));
  EXPECT_EQ(kGrade, EGrade::White);
  // With the record gone, the offer has to fall back on m_sInfoName, set to "Ada" above.
  records.erase(mate->m_iId);
  Scan(*role, true, *body);
  EXPECT_EQ(kText, hw::FormatText(TextTable::Text_CureFormat(), "Ada")) << "without a record: the label's name";
  EXPECT_FALSE(role->m_pDesireInteractiveCharacter) << "an offer does not act";
  mate->m_pInUseSlotUClock.Restart();
  Scan(*role, true, *body);
  EXPECT_FALSE(kShown) << "a medicine is already in use on it";
}

// ---- Props -----------------------------------------------------------------------------------------

TEST_F(RoleInteractionTest, AGatherHoldsTheRoleForAtLeastThreeAndAHalfSeconds) {
  // The expected hold is the larger of the gather time and 3.5 s: 2 becomes 3.5, while 5 stays 5.
  struct Case {
    float gather, held;
  };
  for (const Case& c : {Case{2.f, 3.5f}, Case{5.f, 5.f}}) {
    SCOPED_TRACE(c.gather);
    eng::GameObject* o = Box("Prop", 1.5f);
    auto* prop = o->AddComponent<TestProp>();
    prop->gather = c.gather;
    // Control lost in the previous case must not leak into this one, or the check after the offer
    // would fail.
    role->m_pLoseControlClock.ExpireNow();
    Scan(*role, true, *o);
    EXPECT_EQ(kText, TextTable::Text_Gather());
    EXPECT_TRUE(RoleInteraction::s_bTreasureBoxShow);
    EXPECT_FALSE(role->LoseControl()) << "an offer does not gather";
    Scan(*role, false, *o);
    EXPECT_TRUE(role->LoseControl());
    // Timing starts right after the acting scan. The loops stop 0.1 s before and after the
    // expected end, three steps of 1/30 s either way: for a hold of 3.5 s, the checks fall near
    // 3.4 and 3.6.
    const float start = Now();
    while (Now() - start < c.held - 0.1f) sandbox->Step();
    EXPECT_TRUE(role->LoseControl());
    EXPECT_EQ(prop->destroyed, 0);
    while (Now() - start < c.held + 0.1f) sandbox->Step();
    EXPECT_FALSE(role->LoseControl());
    EXPECT_EQ(prop->destroyed, 1) << "the gather clock gathers it";
    EXPECT_FALSE(role->m_pDesireInteractiveProp);
    sandbox->engine().Destroy(o);
    sandbox->Step();
  }
}

TEST_F(RoleInteractionTest, AGatherWhosePropVanishedFailsWithAMessage) {
  // An empty target stands for a prop that went away during the gather. FinishGather is called
  // directly, so no clock has to run out.
  role->m_pDesireInteractiveProp.Reset();
  ClearMessages();
  // Set beforehand so that the last check can tell that a failed gather releases the press.
  role->m_bPressA = true;
  role->FinishGather();
  EXPECT_EQ(Messages(), std::vector<std::string>{std::string(TextTable::Text_PickupFailed())});
  EXPECT_FALSE(role->m_bPressA);
}

TEST_F(RoleInteractionTest, ChoppingFromTheSaddleIsRefusedAndLeavesNoTarget) {
  eng::GameObject* o = Box("Prop", 1.5f);
  auto* tree = o->AddComponent<TestProp>();
  tree->tag = EPropTag::Logging;
  eng::GameObject* horseObject = sandbox->engine().CreateObject("Horse");
  auto* horse = horseObject->AddComponent<TestSeat>();
  // Assigned directly, since DriverEnter on the test seat would just count and leave the role on
  // foot.
  role->m_pDrivable = horse;
  ClearMessages();
  role->InteractProp(*tree, false);
  EXPECT_EQ(Messages(), std::vector<std::string>{std::string(TextTable::Text_CannotMineWhileRiding())});
  EXPECT_FALSE(role->m_pDesireInteractiveProp) << "a later pick-up frame must not gather the tree";
  role->m_pDrivable.Reset();
  // The same call on foot does set the target, which shows that the refusal came from riding and
  // not from the prop.
  role->InteractProp(*tree, false);
  EXPECT_EQ(role->m_pDesireInteractiveProp.Get(), tree);
}

TEST_F(RoleInteractionTest, TheNearestPropIsReachedWithinItsRadius) {
  // Low on the ground: squared distance 1.8² + 0.2².
  eng::GameObject* o = Box("Prop", 1.8f, 0.2f);
  auto* prop = o->AddComponent<TestProp>();
  prop->tag = EPropTag::Pushable;
  // The hook hands over this prop at any distance, so the reach check being tested has to be the
  // role's own.
  RoleInteraction::s_world.nearestProp = [prop](Role&) -> eng::Component* { return prop; };
  role->TryInteractNearestProp(false);
  EXPECT_EQ(prop->interacted, 0) << "1.8 m is beyond the reach of a radius of 0";
  // The squared distance is 3.24 + 0.04 = 3.28, which is now below 4.
  prop->sqrRadius = 4.f;
  kShown = false;
  role->TryInteractNearestProp(false);
  EXPECT_EQ(prop->interacted, 1);
  // The prop is still in reach, so the negative time alone accounts for the unchanged count.
  prop->gather = -1.f;
  kShown = false;
  role->TryInteractNearestProp(false);
  EXPECT_EQ(prop->interacted, 1) << "a negative gather time is not for interaction";
}

// ---- Loose items nearby ---------------------------------------------------------------------------

TEST_F(RoleInteractionTest, ALooseItemIsTakenByNearnessOnlyWithinOneMetre) {
  const hw::EItemType type = hw::EItemType::Ammo762;
  hw::Item* loose = hw::TakeItemFromPool(type);
  ASSERT_NE(loose, nullptr);
  // Both pointers are null here, and the assertion after it confirms that an item set up this way
  // counts as loose.
  loose->Init(hw::GameUtil::NextUniqueId(), type, nullptr, nullptr);
  ASSERT_TRUE(loose->LiesLoose());
  const hw::ItemInitial* record = hw::FindItemInitial(type);
  ASSERT_NE(record, nullptr);
  // The far case comes first; both distances lie 0.2 m from the 1 m limit, one on either side.
  for (const float away : {1.2f, 0.8f}) {
    SCOPED_TRACE(away);
    loose->transform().SetPosition(role->transform().position() + eng::Vector3(away, 0.f, 0.f));
    sandbox->Step();
    kShown = false;
    // Without this and the hidden button, a pass could inherit the target or the offer of the one
    // before.
    role->m_pDesireInteractiveItem.Reset();
    role->AutoPickUpNearestItem(false);
    const bool inReach = away < 1.f;
    EXPECT_EQ(kShown, inReach);
    if (inReach) {
      EXPECT_EQ(kText, hw::FormatText(TextTable::Text_PickUpFormat(), record->m_sName));
    }
    EXPECT_EQ(role->m_pDesireInteractiveItem.Get() == loose, inReach);
  }
  // The item still lies 0.8 m away, so it would be taken if the shown button did not stop the
  // search.
  kShown = true;
  role->m_pDesireInteractiveItem.Reset();
  role->AutoPickUpNearestItem(false);
  EXPECT_FALSE(role->m_pDesireInteractiveItem) << "nothing while K already shows an offer";
}

// ---- Ladders ---------------------------------------------------------------------------------------

TEST_F(RoleInteractionTest, ALadderIsClimbedFromNearbyUnlessCrouched) {
  // The distances clear the limit whether measured to the ladder's centre or its face: 1.0 and 0.8
  // m are inside 1.41 m, 1.9 and 1.7 m outside.
  struct Case {
    const char* what;
    float ahead;
    bool crouch, climbs;
  };
  for (const Case& c : {Case{"within 1.41 m", 1.f, false, true}, Case{"beyond 1.41 m", 1.9f, false, false},
                        Case{"crouched", 1.f, true, false}}) {
    SCOPED_TRACE(c.what);
    eng::GameObject* ladder = Box("Ladder", c.ahead);
    Ready(*role);
    role->SetCrouch(c.crouch);
    Scan(*role, true, *ladder);
    EXPECT_EQ(role->m_bIsClimb, c.climbs);
    if (c.climbs) {
      EXPECT_FALSE(role->m_pCharacterController->useGravity());
      // For the ladder at 1 m the near face is at 0.8, so the role's centre should end up at 0.8
      // less its capsule radius.
      EXPECT_NEAR(role->transform().position().z, c.ahead - 0.2f - role->m_pCapsuleCollider->radius(), 0.05f)
          << "placed against the ladder's face, out by its radius";
      EXPECT_FALSE(role->m_pClimbStartClock.IsUp());
      // Ending the climb has to give gravity back, and it starts the end clock, which Ready
      // expires before the next case.
      role->StopClimb();
      EXPECT_TRUE(role->m_pCharacterController->useGravity());
      EXPECT_FALSE(role->m_pClimbEndClock.IsUp());
    }
    role->SetCrouch(false);
    // Climbing moved the role, while Box measures from the origin, so the next case needs it back
    // there.
    role->transform().SetPosition({0.f, 0.f, 0.f});
    sandbox->engine().Destroy(ladder);
    sandbox->Step();
  }
}

TEST_F(RoleInteractionTest, AClimberStopsOnTheGroundMovingDownOnlyAfterTheStartClock) {
  eng::GameObject* ladder = Box("Ladder", 1.f);
  Scan(*role, true, *ladder);
  ASSERT_TRUE(role->m_bIsClimb);
  role->m_bIsGrounded = true;
  // Grounded and moving down, the role already meets both conditions for stopping; the start clock
  // is all that keeps it on the ladder.
  role->m_vVelocity = {0.f, -1.f, 0.f};
  Scan(*role, true, *ladder);
  EXPECT_TRUE(role->m_bIsClimb) << "within 2 s of the start it keeps the ladder it still sees";
  // From here on the clock no longer protects the climb, so the direction of movement decides. No
  // step runs between the scans, so the velocity and grounded flag set by hand stay in force.
  role->m_pClimbStartClock.ExpireNow();
  role->m_vVelocity = {0.f, 1.f, 0.f};
  Scan(*role, true, *ladder);
  EXPECT_TRUE(role->m_bIsClimb) << "moving up";
  role->m_vVelocity = {0.f, -1.f, 0.f};
  Scan(*role, true, *ladder);
  EXPECT_FALSE(role->m_bIsClimb) << "grounded and moving down";
}

}  // namespace
}  // namespace characters_testing
