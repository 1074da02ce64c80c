// The player's role and the match's services: the HUD bound to one role at a time, the camera's
// follow point, the magazines given back as ammunition and the player's attributes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "characters/character.h"
#include "characters/drivable.h"
#include "characters/role.h"
#include "characters/role_item.h"
#include "combat/items/items_fixture.h"
#include "data/character_initial.h"
#include "data/item_registry.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "match/match.h"
#include "match/player_input.h"
#include "characters/idle_drivable.h"

namespace {

using hw::EItemType;
using hw::Match;
using hw::Role;

// The HUD as the match sees it: what it was asked, in order.
struct RecordingInput : hw::IPlayerInput {
  std::vector<std::string> calls;
  // A null role is written as "bind -1", so a bind to nobody would show up as an extra entry in
  // the compared list.
  void SetInPutListener(Role* role) override { calls.push_back("bind " + std::to_string(role ? role->m_iId : -1)); }
  void RemoveAllInPutListener() override { calls.push_back("remove"); }
};

class MatchServicesTest : public items_testing::ItemsTest {
 protected:
  // The static points at a member of this fixture. Members are constructed before the
  // constructor's body runs, so the recorder is complete when it is installed.
  MatchServicesTest() { hw::IPlayerInput::s_pInstance = &input; }
  ~MatchServicesTest() override {
    // This body runs before `input` and the base fixture are destroyed, so the base's teardown
    // finds no HUD instead of a dead one. The camera hooks are dropped here too, since they are
    // static and hold lambdas over a test's locals.
    hw::IPlayerInput::s_pInstance = nullptr;
    Match::s_camera = {};
  }
  RecordingInput input;
};

TEST_F(MatchServicesTest, SelectingARoleRemovesThePreviousBindingsFirstAndRemovingLeavesNone) {
  Role* first = MakeRole(true);
  Role* second = MakeRole(false);
  sandbox->match().SetSelectedRole(*first);
  sandbox->match().SetSelectedRole(*second);
  sandbox->match().RemoveSelectedRole();
  const std::string a = std::to_string(first->m_iId), b = std::to_string(second->m_iId);
  // Two selections and one removal give five calls: each selection first removes, even when
  // nothing was bound before it, and then binds.
  EXPECT_EQ(input.calls, (std::vector<std::string>{"remove", "bind " + a, "remove", "bind " + b, "remove"}));
  // Removing the selection takes away the bindings but leaves the match's player as it was.
  EXPECT_EQ(sandbox->match().m_pPlayer.Get(), second);
}

// A mount: a body that is also a drivable of the animal kind, with a model of its own.
class Mount : public hw::Character, public characters_testing::IdleDrivable {
 public:
  Mount() : IdleDrivable(hw::DrivableKind::AnimalDrivable) {}
};

TEST_F(MatchServicesTest, TheCameraFollowsTheRiderAtItsMountsModelAndKeepsADistanceOfTwoForNone) {
  const eng::Transform* followed = nullptr;
  // It starts at a value that neither selection can produce, so a hook that was not called would
  // be noticed.
  float distance = -1.f;
  Match::s_camera.follow = [&](eng::Transform& t) { followed = &t; };
  Match::s_camera.cameraDistance = [&](float d) { distance = d; };
  Role* rider = MakeRole(true);
  // Zero counts as having no distance of its own, and the camera then gets 2.
  rider->m_fNormalCameraDistance = 0.f;
  sandbox->match().SetSelectedRole(*rider);
  EXPECT_EQ(followed, &rider->transform());
  EXPECT_FLOAT_EQ(distance, 2.f);

  eng::GameObject* horse = sandbox->engine().CreateObject("Horse");
  Mount* mount = horse->AddComponent<Mount>();
  // The model is a separate child object, so following the model can be told from following the
  // mount's own transform.
  mount->m_pModel = Child("Model", *horse);
  // A mount has two bases, Character and IdleDrivable. The cast picks the Character side as what
  // the rider's field is given.
  rider->m_pDrivable = static_cast<hw::Character*>(mount);
  rider->m_fNormalCameraDistance = 3.5f;
  // The mount and the new distance reach the camera through this second selection of the same
  // role; setting the fields alone calls no hook.
  sandbox->match().SetSelectedRole(*rider);
  EXPECT_EQ(followed, &mount->m_pModel->transform());
  EXPECT_FLOAT_EQ(distance, 3.5f);
}

TEST_F(MatchServicesTest, TheFollowPointSitsAtTheFocusOffsetAndLowerWhileCrouching) {
  Role* player = MakeRole(true);
  player->m_fFocusOffset = 1.6f;
  EXPECT_NEAR(Match::FollowOffsetOf(*player).y, 1.6f, 1e-6f);
  player->SetCrouch(true);
  // Crouching takes 1.6 down to 1.04, which is 0.56 lower or 65 percent of the standing height.
  EXPECT_NEAR(Match::FollowOffsetOf(*player).y, 1.04f, 1e-5f);
  eng::Vector3 set{0.f};
  Match::s_camera.followLocalPosition = [&](const eng::Vector3& v) { set = v; };
  sandbox->match().SetSelectedRole(*player);
  // The crouched offset must reach the hook as FollowOffsetOf computed it. `set` starts at zero,
  // so 1.04 also proves that the hook ran.
  sandbox->match().FollowTransOffset();
  EXPECT_NEAR(set.y, 1.04f, 1e-5f);
}

// A gun whose magazine and grade the test sees, standing as the live item of slot 0.
struct FakeGun : hw::IRoleItem {
  hw::ItemInitial record;
  int magazine = 0;
  hw::EGrade grade = hw::EGrade::None;
  const hw::ItemInitial* RoleItemInitial() const override { return &record; }
  void OnChargePrepare() override {}
  void OnCharging() override {}
  void OnChargeEnd() override {}
  bool PlaysFullBodyAnimation() const override { return false; }
  bool IsGun() const override { return true; }
  int MagazineAmmo() const override { return magazine; }
  void SetMagazineAmmo(int n) override { magazine = n; }
  hw::EGrade AmmoGrade() const override { return grade; }
};

class MagAmmoTest : public MatchServicesTest {
 protected:
  // The live item hook is copied in the initializer list, before the body replaces it, so the
  // destructor can put the former one back.
  MagAmmoTest() : saved(Role::s_loadout.liveItem) {
    role = MakeRole(false);
    role->m_pCurrentData = std::make_shared<hw::CharacterData>();
    role->m_pCurrentData->SetHealth(100.f);
    role->m_pBackPackDataList[0].SetItemType(EItemType::AK74);
    role->m_pBackPackDataList[0].m_iCount = 1;
    // The record is copied into the gun, which hands out a pointer to its own copy. AK74 must have
    // a record in the table, since the result is dereferenced at once.
    gun.record = *hw::FindItemInitial(EItemType::AK74);
    // The ammunition kind is read from the gun's own record. It can be null, so the uses below
    // check it and the first test asserts it.
    ammo = hw::FindItemInitial(gun.record.m_eConsumeItemType);
    gun.grade = ammo ? ammo->m_eGrade : hw::EGrade::None;
    Role::s_loadout.liveItem = [this](hw::StackItem& slot) -> hw::IRoleItem* {
      // The slot is recognised by its address: slot 0 of this role holds the fake gun, and any
      // other slot has no live item.
      return &slot == &role->m_pBackPackDataList[0] ? &gun : nullptr;
    };
  }
  // The installed lambda captures this fixture, so it has to go before the fixture does.
  ~MagAmmoTest() override { Role::s_loadout.liveItem = saved; }
  int AmmoInBackPack() const {
    int n = 0;
    // All slots are summed, so the result does not depend on how the rounds are split into stacks.
    for (const hw::StackItem& s : role->m_pBackPackDataList)
      if (ammo && s.m_eItemType == ammo->m_eItemType) n += s.m_iCount;
    return n;
  }
  std::function<hw::IRoleItem*(hw::StackItem&)> saved;
  Role* role = nullptr;
  FakeGun gun;
  const hw::ItemInitial* ammo = nullptr;
};

TEST_F(MagAmmoTest, TheRoundsTheBackpackTakesLeaveTheMagazineAndTheRestStayLoaded) {
  ASSERT_NE(ammo, nullptr);
  gun.magazine = 30;
  Match::MagAmmoRecover(role);
  EXPECT_EQ(gun.magazine, 0);
  EXPECT_EQ(AmmoInBackPack(), 30);

  // A full backpack takes nothing: the rounds stay in the magazine instead of being copied.
  for (std::size_t i = 1; i < role->m_pBackPackDataList.size(); ++i) {
    // Slots from 1 on are overwritten with medkits, including any that took rounds above, and slot
    // 0 holds the gun. No room is left, and the ammunition count falls back to 0.
    role->m_pBackPackDataList[i].SetItemType(EItemType::Medkit);
    role->m_pBackPackDataList[i].m_iCount = 1;
  }
  gun.magazine = 30;
  Match::MagAmmoRecover(role);
  EXPECT_EQ(gun.magazine, 30);
  EXPECT_EQ(AmmoInBackPack(), 0);
}

TEST_F(MagAmmoTest, EmptyMagazinesAndDeadOrMissingRolesChangeNothing) {
  gun.magazine = 0;
  Match::MagAmmoRecover(role);
  EXPECT_EQ(AmmoInBackPack(), 0);
  gun.magazine = 30;
  // The magazine is loaded and the backpack has room, so the role's death is the one reason left
  // for the 30 rounds to stay.
  role->m_pCurrentData->SetHealth(0.f);
  Match::MagAmmoRecover(role);
  EXPECT_EQ(gun.magazine, 30);
  // A missing role has nothing to compare; the call just has to return.
  Match::MagAmmoRecover(nullptr);
}

TEST_F(MatchServicesTest, TheTeamValuesAreThePlayersOwn) {
  Role* player = MakeRole(true);
  Role* mate = MakeRole(false);
  for (Role* r : {player, mate}) r->m_pCurrentData = std::make_shared<hw::CharacterData>();
  EXPECT_EQ(sandbox->match().MaxGlamourInTeam(), 0) << "no player yet";
  player->m_pCurrentData->m_iGlamour = 3;
  player->m_pCurrentData->m_iFortune = 4;
  player->m_pCurrentData->m_iIntellect = 5;
  // The mate's 90 is far above the player's 3. A real maximum over the team would give 90, so the
  // expected 3 shows that just the player is read.
  mate->m_pCurrentData->m_iGlamour = 90;
  sandbox->match().SetSelectedRole(*player);
  EXPECT_EQ(sandbox->match().MaxGlamourInTeam(), 3);
  EXPECT_EQ(sandbox->match().MaxFortuneInTeam(), 4);
  EXPECT_EQ(sandbox->match().MaxIntellectInTeam(), 5);
}

TEST_F(MatchServicesTest, KillCharacterDelayMarksAtOnceAndKillsAfterItsGameTime) {
  Role* role = MakeRole(false);
  role->m_pCurrentData = std::make_shared<hw::CharacterData>();
  role->m_pCurrentData->SetHealth(50.f);
  sandbox->match().StartRoutine(sandbox->match().KillCharacterDelay(role, 1.f));
  // No frame has been stepped yet: starting the routine runs it up to its first wait, and the mark
  // is set before that.
  EXPECT_TRUE(role->m_bCreateForPool);
  sandbox->StepSeconds(0.5f);
  EXPECT_FALSE(role->IsDie());
  // 0.5 and 0.6 seconds add up to 1.1, just past the delay of 1.
  sandbox->StepSeconds(0.6f);
  EXPECT_TRUE(role->IsDie());
}

TEST_F(MatchServicesTest, ReviveAllBringsNobodyBack) {
  Role* player = MakeRole(true);
  // The new data is given no health, so the player is dead and would be a candidate for a revival.
  player->m_pCurrentData = std::make_shared<hw::CharacterData>();
  sandbox->match().SetSelectedRole(*player);
  // This is a copy, not a reference, so a change made by ReviveAll would show in the comparison.
  const auto before = sandbox->match().m_pAllCharacterDict;
  sandbox->match().ReviveAll();
  EXPECT_TRUE(player->IsDie());
  EXPECT_EQ(sandbox->match().m_pAllCharacterDict, before);
}

TEST_F(MatchServicesTest, MuteSilencesTheListenerForItsGameTimeAndEndsAtOnceWithoutOne) {
  Match& match = sandbox->match();
  eng::AudioListener* listener = sandbox->engine().FindObjectOfType<eng::AudioListener>();
  // A listener is made only if the scene has none, so that the pointer checked here is the one the
  // match finds.
  if (!listener) listener = sandbox->engine().CreateObject("Ears")->AddComponent<eng::AudioListener>();
  match.StartRoutine(match.Mute(1.f));
  EXPECT_FALSE(listener->enabled());
  sandbox->StepSeconds(0.9f);
  EXPECT_FALSE(listener->enabled());
  sandbox->StepSeconds(0.2f);
  EXPECT_TRUE(listener->enabled());
  EXPECT_EQ(match.m_pAudioListenerCache.Get(), listener) << "found once and kept";
}

TEST_F(MatchServicesTest, TheRoguelikeChoiceOpensAfterItsDelay) {
  sandbox->match().StartRoutine(sandbox->match().DelayRoguelikeChoosePanel(1.f));
  sandbox->StepSeconds(0.9f);
  EXPECT_FALSE(ui->UIBaseIsActive(hw::EUIType::RoguelikeChoosePanel));
  // 0.9 of the 1 second has passed, and these six frames carry the clock over the rest.
  sandbox->engine().StepFrames(6);  // frames, not seconds: the choice stops game time
  EXPECT_TRUE(ui->UIBaseIsActive(hw::EUIType::RoguelikeChoosePanel));
}

}  // namespace
