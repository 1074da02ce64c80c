// The role's buttons: the hold flags, the inert letters, A, B, C, D, E, G and J, the emotion, K's
// clock, the slot letters with their switch check, and the magic check's order and messages.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "characters/drivable.h"
#include "data/character_initial.h"
#include "data/enums/item_classes.h"
#include "data/enums/magics.h"
#include "data/item_initial.h"
#include "data/magic/magic.h"
#include "data/stack_item.h"
#include "data/static_info.h"
#include "foundation/game_manager.h"
#include "foundation/text/text_format.h"
#include "foundation/text/text_table.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "role_fixture.h"

namespace characters_testing {
namespace {

using hw::Role;

// The defaulted comparison covers each field, so two equal snapshots mean that no flag and no
// emotion has moved. A field added here is compared without further work.
struct InputState {
  bool a, b, d, e, run, jump, crouch;
  int emotion;
  bool operator==(const InputState&) const = default;
};
InputState Snapshot(const Role& r) {
  // The values are matched to the fields by position. Keep this order equal to the order of
  // declaration, since seven neighbours are bool and a swap would still compile.
  return {r.m_bPressA, r.m_bPressB, r.m_bPressD, r.m_bPressE, r.m_bRun, r.m_bIsJump, r.Crouch(), r.m_iEmotionIndex};
}

// Spawns one player role for each test and offers a way to press a button by its letter.
class RoleButtonsTest : public RoleTest {
 protected:
  // The work is done here and not in a constructor, because a fatal assertion returns from its
  // function and needs one that returns void.
  void SetUp() override {
    role = SpawnRole({0.f, 0.f, 0.f}, true);
    ASSERT_NE(role, nullptr);
    StepPastVisibilityCheck();
  }
  // Takes a member of the button table, such as press or hold, which is itself a pointer to a
  // method of the role. That is why the call dereferences twice. An unknown letter ends only this
  // helper, so the test goes on with a failure noted.
  void Call(const char* letter, void (Role::*Role::Button::*which)()) {
    const Role::Button* b = Role::FindButton(letter);
    ASSERT_NE(b, nullptr) << letter;
    (role->*(b->*which))();
  }
  Role* role = nullptr;
};

TEST_F(RoleButtonsTest, TheInterfaceHasEveryLetterButFAndOAndQ) {
  // The alphabet without three letters gives 23, and AA to AH add 8, which makes 31. A new button
  // has to change this number.
  EXPECT_EQ(Role::Buttons().size(), 31u);
  for (const char* missing : {"F", "O", "Q", "AI"}) EXPECT_EQ(Role::FindButton(missing), nullptr) << missing;
  for (const char* present : {"A", "E", "P", "R", "Z", "AA", "AH"}) EXPECT_NE(Role::FindButton(present), nullptr);
}

TEST_F(RoleButtonsTest, HoldSetsAndReleaseClearsTheFlagsOfABDAndE) {
  struct Case {
    const char* letter;
    bool Role::*flag;
  };
  // Each letter is tied to its own flag, so two letters wired the wrong way round fail with the
  // letter in the message.
  for (const Case& c : {Case{"A", &Role::m_bPressA}, Case{"B", &Role::m_bPressB}, Case{"D", &Role::m_bPressD},
                        Case{"E", &Role::m_bPressE}}) {
    Call(c.letter, &Role::Button::hold);
    EXPECT_TRUE(role->*c.flag) << c.letter;
    Call(c.letter, &Role::Button::release);
    EXPECT_FALSE(role->*c.flag) << c.letter;
  }
}

TEST_F(RoleButtonsTest, InertLettersChangeNothingAndLRequestsTheRun) {
  // Taken once before the loops, so a change made by one letter also shows up at the letters after
  // it.
  const InputState before = Snapshot(*role);
  for (const char* l : {"C", "G", "H", "I", "J", "K", "L", "M", "N", "P", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"}) {
    Call(l, &Role::Button::hold);
    Call(l, &Role::Button::release);
    EXPECT_EQ(Snapshot(*role), before) << l;
  }
  for (const char* l : {"I", "N", "P"}) {
    Call(l, &Role::Button::press);
    EXPECT_EQ(Snapshot(*role), before) << l;
  }
  // Pressed last, because it changes the run flag and would spoil the comparisons above. Holding
  // and releasing L are among the inert calls.
  Call("L", &Role::Button::press);
  EXPECT_TRUE(role->m_bRun);
}

// The three counters of the item follow one press of A through its start, its hold and its
// release.
TEST_F(RoleButtonsTest, APreparesTheItemAndHoldChargesUnlessReloading) {
  inHand = &item;
  role->SetStealthState(hw::StealthState::Translucent);
  role->OnTouchDownA();
  EXPECT_EQ(item.prepared, 1);
  // Preparing the item ends the translucent state, so a hidden role shows itself by acting.
  EXPECT_EQ(role->GetStealthState(), hw::StealthState::None);
  role->OnPressedA();
  EXPECT_EQ(item.charging, 1);
  // Time left on the reload blocks charging, so the counter stays at 1. The release still reaches
  // the item, or it would be left prepared.
  item.reload = 0.5f;
  role->OnPressedA();
  EXPECT_EQ(item.charging, 1);
  role->OnTouchUpA();
  EXPECT_EQ(item.ended, 1);
  EXPECT_FALSE(role->m_bPressA);
}

// Both roles meet the same refusals. Only the messages differ: one text for the player and none
// for the computer.
TEST_F(RoleButtonsTest, ARefusesWithItsMessagesToThePlayerOnlyAndSilentlyToTheComputer) {
  inHand = &item;
  struct Case {
    const char* name;
    float stamina, mana, cost;
    std::string message;
  };
  const Case cases[] = {
      {"no stamina", 0.f, 10.f, 0.f, std::string(hw::TextTable::Text_InsufficientStamina())},
      {"too little mana", 5.f, 1.f, 3.f, std::string(hw::TextTable::Text_InsufficientMana())},
  };
  Role* ai = SpawnRole({3.f, 0.f, 0.f}, false);
  for (const Case& c : cases) {
    for (Role* r : {role, ai}) {
      // Messages and counter are cleared for each role, so the player's text is not counted
      // against the computer.
      ClearMessages();
      item.prepared = 0;
      // The exhausted state of the case before holds control for 3 s.
      r->m_pLoseControlClock.Stop();
      r->m_pCurrentData->m_fStamina = c.stamina;
      r->m_pCurrentData->m_fMana = c.mana;
      item.record.m_fMana = c.cost;
      r->OnTouchDownA();
      EXPECT_EQ(item.prepared, 0) << c.name;
      EXPECT_EQ(Messages(), r == role ? std::vector<std::string>{c.message} : std::vector<std::string>{}) << c.name;
    }
  }
}

// One button does different things depending on the item in hand, so the test changes the item's
// kind between presses.
TEST_F(RoleButtonsTest, CRollsWithAMeleeWeaponOrAsksForStaminaAndTurnsBuildings) {
  inHand = &item;
  // The root types are bits of a mask, so the enum value has to be shifted before it is stored.
  item.record.m_iRootItemType = 1 << static_cast<int>(hw::ERootItemType::Melee);
  role->m_pCurrentData->m_fStamina = 1.f;
  ClearMessages();
  role->OnTouchDownC();
  EXPECT_EQ(Messages(), std::vector<std::string>{std::string(hw::TextTable::Text_InsufficientStamina())});

  float turned = 0.f;
  const auto saved = Role::s_rotateBuildings;
  // Adds up the angles passed on. Two presses reach 180, so each one turns the buildings by 90
  // degrees when they are equal.
  Role::s_rotateBuildings = [&](float d) { turned += d; };
  // The melee bit is cleared first, so that the building decides what C does.
  item.record.m_iRootItemType = 0;
  item.building = true;
  role->OnTouchDownC();
  role->OnTouchDownC();
  EXPECT_FLOAT_EQ(turned, 180.f);
  // A gun without its ammunition in the backpack does not reload.
  item.building = false;
  item.gun = true;
  role->OnTouchDownC();
  // Still the idle value, so no reload was started for want of ammunition.
  EXPECT_FLOAT_EQ(item.reload, hw::IRoleItem::kIdleReloadTime);
  Role::s_rotateBuildings = saved;
}

TEST_F(RoleButtonsTest, DJumpsFromTheGroundStandsUpWhenCrouchedAndDoesNothingInTheAir) {
  ASSERT_TRUE(role->m_bIsGrounded);
  role->OnTouchDownD();
  EXPECT_TRUE(role->m_bIsJump);
  EXPECT_FALSE(role->m_pRunForbidClock.IsUp());
  // Cleared by hand, so that a jump seen later can only come from a later press.
  role->m_bIsJump = false;

  role->OnTouchDownE();
  EXPECT_TRUE(role->Crouch());
  EXPECT_TRUE(role->LoseControl());  // for 0.15 s
  // Outlasts the 0.15 s without control after crouching. Pressed sooner, D could be refused for
  // that reason.
  sandbox->StepSeconds(0.6f);
  role->OnTouchDownD();
  EXPECT_FALSE(role->Crouch());
  EXPECT_FALSE(role->m_bIsJump);

  sandbox->StepSeconds(0.6f);
  // Set after the wait and directly before the press, with no frame in between that could work out
  // the ground contact anew.
  role->m_bIsGrounded = false;
  role->OnTouchDownD();
  EXPECT_FALSE(role->m_bIsJump);
}

TEST_F(RoleButtonsTest, MChoosesIndexOneInAThirdOfThePresses) {
  int ones = 0;
  constexpr int kPresses = 600;
  for (int i = 0; i < kPresses; ++i) {
    // Neither result is 7, so a press that chooses nothing fails at once instead of counting the
    // last choice again.
    role->m_iEmotionIndex = 7;
    role->OnTouchDownM();
    ASSERT_TRUE(role->m_iEmotionIndex == 1 || role->m_iEmotionIndex == 2);
    ones += role->m_iEmotionIndex == 1;
  }
  // Around 200 of 600 are expected, with a standard deviation of about 11.5. A margin of 50 is
  // more than four of these, so chance alone hardly fails the test.
  EXPECT_NEAR(ones, kPresses / 3, 50);
}

TEST_F(RoleButtonsTest, KTwiceWithinHalfASecondRestartsItsClockOnce) {
  role->OnTouchDownK();
  // The end time is the witness: a press a frame later must leave it alone, and one after half a
  // second must move it on.
  const float end = role->m_pTouchDownKClock.endTime();
  sandbox->Step();
  role->OnTouchDownK();
  EXPECT_FLOAT_EQ(role->m_pTouchDownKClock.endTime(), end);
  sandbox->StepSeconds(0.5f);
  role->OnTouchDownK();
  EXPECT_GT(role->m_pTouchDownKClock.endTime(), end);
}

TEST_F(RoleButtonsTest, SlotLettersRefuseEmptySlotsAndWhileTheReloadSlotClockRunsAndToggleEquipment) {
  // A slot the backpack does not have is refused like an empty one.
  EXPECT_TRUE(role->LoseSwitch(0));
  // The slots are numbered by their place. They are added before a reference to one is taken,
  // because a growing vector moves its elements.
  for (int i = 0; i < 9; ++i) role->m_pBackPackDataList.emplace_back(i);
  EXPECT_TRUE(role->LoseSwitch(0));
  // A request for no slot is let through, while index 99, past the end of the nine, is refused.
  EXPECT_FALSE(role->LoseSwitch(-1));
  EXPECT_TRUE(role->LoseSwitch(99));

  hw::StackItem& helmet = role->m_pBackPackDataList[0];
  helmet.SetItemType(hw::EItemType::MilitaryHelmet);
  helmet.m_iCount = 1;
  ASSERT_NE(helmet.m_pItemInitial, nullptr);
  int toggled = 0;
  const auto saved = Role::s_toggleEquip;
  // Compares addresses, so the count rises only when the hook gets the slot of the backpack itself
  // and not a copy of it.
  Role::s_toggleEquip = [&](hw::StackItem& s, std::vector<hw::StackItem>&, Role*) { toggled += &s == &helmet; };
  EXPECT_FALSE(role->LoseSwitch(0));
  role->OnTouchDownZ();
  EXPECT_EQ(toggled, 1);
  role->OnTouchDownY();  // slot 1 is empty
  EXPECT_EQ(toggled, 1);

  // Runs for 5 s, longer than the rest of the test. The helmet is still in slot 0, so the clock is
  // the reason for the refusal.
  role->m_pReloadSlotActionClock.Arm(5.f, 1);
  EXPECT_TRUE(role->LoseSwitch(0));
  role->OnTouchDownZ();
  EXPECT_EQ(toggled, 1);
  // The hook is static and captures locals of this test, so it is put back before they go out of
  // scope.
  Role::s_toggleEquip = saved;
}

// A seat that counts who left it.
class FakeSeat : public eng::Component, public hw::IDrivable {
 public:
  void Move(const eng::Vector3&) override {}
  void StopMove() override {}
  void DriverEnter(hw::Character&, bool) override {}
  // Only counts. It does not take the role out of its seat, so a later press can leave the same
  // seat again.
  void DriverExit(hw::Character&) override { ++exits; }
  void Acceleration() override {}
  void Deceleration() override {}
  bool IsUsable() const override { return true; }
  bool OwnerIsHidden() const override { return false; }
  hw::DrivableKind Kind() const override { return hw::DrivableKind::Chair; }
  int exits = 0;
};

TEST_F(RoleButtonsTest, JLeavesTheSeatAtMostOnceInTwoSeconds) {
  role->OnTouchDownJ();  // on foot: nothing to leave
  auto* seat = sandbox->engine().CreateObject("Seat")->AddComponent<FakeSeat>();
  // The class has two bases, and the cast picks the component side for the role's handle.
  role->m_pDrivable = static_cast<eng::Component*>(seat);
  role->OnTouchDownJ();
  // Comes within the two seconds, so it must not reach the seat. After 2.1 s the next press does.
  role->OnTouchDownJ();
  EXPECT_EQ(seat->exits, 1);
  sandbox->StepSeconds(2.1f);
  role->OnTouchDownJ();
  EXPECT_EQ(seat->exits, 2);
  role->m_pDrivable.Reset();
}

TEST_F(RoleButtonsTest, BWithoutAShieldRaisesNothingAndItsReleaseSendsThePressValue) {
  const hw::CharacterState before = role->CurrentState(1);
  role->OnTouchDownB();
  sandbox->Step();
  EXPECT_EQ(role->CurrentState(1), before);
  role->m_bPressB = true;
  // Moves the value to 0 first, so that the 1 afterwards can only come from the release.
  role->SetPressBAnimator(0);
  role->OnTouchUpB();
  EXPECT_FALSE(role->m_bPressB);
  EXPECT_EQ(role->m_iPressBAnimator, 1);
}

TEST_F(RoleButtonsTest, GAsksForTheThrowOnTheActionLayer) {
  role->OnTouchDownG();
  sandbox->Step();
  // Layer 2 carries the actions, and one frame is enough for the request to become the state.
  EXPECT_EQ(role->CurrentState(2), hw::CharacterState::Throw);
}

// Puts one ready magic into the role's dictionary, so a test only has to spoil the condition it is
// about.
class MagicCheckTest : public RoleButtonsTest {
 protected:
  void SetUp() override {
    // Has to run first, since it spawns the role that the lines below fill.
    RoleButtonsTest::SetUp();
    magic = std::make_shared<hw::Magic>();
    magic->m_eMagic = key;
    magic->m_eAssetMagicType = key;
    // The field is compared with the match time, so a far negative value means ready at once.
    magic->m_fCD = -9999.f;
    magic->m_pMagicUnitList.emplace();
    // The role and the test share the object. What a test changes through its own pointer is what
    // the role checks.
    role->m_pCurrentMagicDict[key] = magic;
    role->m_bHaveMagic = true;
    ClearMessages();
  }
  hw::EMagicType key = hw::EMagicType::SkillD1;
  std::shared_ptr<hw::Magic> magic;
};

TEST_F(MagicCheckTest, RefusesInOrderWithItsMessages) {
  // 3.7 s are left in the cases below and the text says 3: the seconds are cut off, not rounded.
  const std::string cd = hw::FormatText(hw::TextTable::Text_SkillInCooldownFormat(), 3);
  struct Case {
    const char* name;
    std::function<void(Role&, hw::Magic&)> arrange;
    bool passes;
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      {"ready", [](Role&, hw::Magic&) {}, true, {}},
      {"no magic", [](Role& r, hw::Magic&) { r.m_bHaveMagic = false; }, false, {}},
      {"cooling", [](Role&, hw::Magic& m) { m.m_fCD = hw::GameManager::m_fTime + 3.7f; }, false, {cd}},
      {"cooling before lose control",
       [](Role& r, hw::Magic& m) {
         m.m_fCD = hw::GameManager::m_fTime + 3.7f;
         r.m_pLoseControlClock.StartFor(1.f);
       },
       false,
       {cd}},
      {"lose control", [](Role& r, hw::Magic&) { r.m_pLoseControlClock.StartFor(1.f); }, false, {}},
      {"silenced", [](Role& r, hw::Magic&) { r.m_pSilenceClock.StartFor(1.f); }, false,
       {std::string(hw::TextTable::Text_BeSilenced())}},
      {"charge held", [](Role& r, hw::Magic&) { r.SetPressAAnimator(0); }, false, {}},
  };
  // Each turn first puts back what a case may have changed, so the cases do not depend on their
  // order.
  for (const Case& c : cases) {
    role->m_bHaveMagic = true;
    magic->m_fCD = -9999.f;
    role->m_pLoseControlClock.ExpireNow();
    role->m_pSilenceClock.ExpireNow();
    role->SetPressAAnimator(1);
    ClearMessages();
    c.arrange(*role, *magic);
    EXPECT_EQ(role->MagicCheck(key, true), c.passes) << c.name;
    EXPECT_EQ(Messages(), c.messages) << c.name;
    ClearMessages();
    // The second argument decides only about the message, so the same refusal must now be silent.
    role->MagicCheck(key, false);
    EXPECT_TRUE(Messages().empty()) << c.name;
  }
  // This type is not in the dictionary, so the missing entry must refuse like a magic that is not
  // ready.
  EXPECT_FALSE(role->MagicCheck(hw::EMagicType::SkillD2, true));
}

TEST_F(MagicCheckTest, TheMagicButtonHoldShowsTheDescriptionAfterTwoSecondsAndAgainEveryTwo) {
  // Index 2 is the place that button AC answers for. AA looks at another one and finds nothing.
  magic->m_iIndex = 2;
  magic->m_sDescription = "A test description";
  sandbox->match().m_pPlayer = role;
  int shown = 0;
  // Held for 5 s, the text comes after 2 s and after 4 s, and the next would be due at 6 s, so two
  // are seen.
  for (int frame = 0; frame < 150; ++frame) {  // 5 s at 30 frames a second
    role->OnPressedAC();
    if (!Messages().empty()) {
      EXPECT_EQ(Messages().front(), "A test description");
      ++shown;
      ClearMessages();
    }
  }
  EXPECT_EQ(shown, 2);
  // Another slot holds no magic: nothing.
  role->m_fMagicDescriptionTimer = 0.f;
  for (int frame = 0; frame < 90; ++frame) role->OnPressedAA();
  EXPECT_TRUE(Messages().empty());
}

}  // namespace
}  // namespace characters_testing
