// The item base: its places, the HUD it sets, drops and pooled life, consuming, sounds, the
// charge cycle's gates, the attack's timed forces and the hit sweep's origins.
#include "combat/items/item.h"

#include <limits>
#include <optional>
#include <memory>
#include <tuple>

#include "data/character_initial.h"
#include "data/complex_param.h"
#include "data/item_registry.h"
#include "engine/anim/animator.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/physics/collider.h"
#include "foundation/pool/resource_cache.h"
#include "foundation/sound/sound_manager.h"
#include "items_fixture.h"

namespace {

using namespace hw;
using items_testing::ItemsTest;

TEST_F(ItemsTest, AnItemGoesToTheBackOrTheHiddenSlotByClassAndSlotIndex) {
  Role* role = MakeRole();
  struct Case {
    EItemType type;
    int slot;
    bool onBack;
  };
  // Both class and slot decide. The gun is on the back from slot 0 but hidden from slot 9, while
  // the sword is hidden even from the low slot 2.
  for (const Case c : {Case{EItemType::AK74, 0, true}, Case{EItemType::AK74, 9, false},
                       Case{EItemType::Medkit, 1, true}, Case{EItemType::Sword, 2, false},
                       Case{EItemType::Sword, 10, false}}) {
    SCOPED_TRACE(std::string(EnumName(c.type)) + " in slot " + std::to_string(c.slot));
    Item* item = Give(*role, c.slot, c.type);
    ASSERT_NE(item, nullptr);
    const eng::GameObject* expected = c.onBack ? role->m_pBackPack0.Get() : role->m_pHiddenSlot.Get();
    EXPECT_EQ(ParentOf(*item), &expected->transform());
    if (c.onBack) {
      // On the back the item sits at the slot's origin; its own offset m_vPosOffset is for the
      // hand.
      EXPECT_EQ(item->gameObject().transform().localPosition(), eng::vec3::zero);
    }
    // A carried item follows its parent: with the collider off and the body kinematic, physics
    // neither moves it nor lets it push others.
    EXPECT_FALSE(item->EnabledCollider());
    EXPECT_TRUE(item->IsKinematicRigidbody());
    // The link runs both ways. The item holds the address of the slot itself, which is valid just
    // as long as the slot stays in its place.
    EXPECT_EQ(item->m_pStackItem, &role->m_pBackPackDataList[static_cast<std::size_t>(c.slot)]);
    EXPECT_EQ(role->m_pBackPackDataList[static_cast<std::size_t>(c.slot)].m_pItem.Get(), item);
    EXPECT_FALSE(Ownerless(*item));
  }
}

TEST_F(ItemsTest, InTheHandAnItemTicksAndSitsAtItsOffsetAndPutAwayItStopsTicking) {
  Role* role = MakeRole();
  Item* gun = Give(*role, 0, EItemType::AK74);
  Item* shield = Give(*role, 1, EItemType::SquareShield);
  ASSERT_TRUE(gun && shield);
  // Set by hand on the item, so that the role's flag can be seen to come from it when it is taken
  // and to go when it is put away.
  gun->m_bStrafe = true;
  gun->OnSwitch(true);
  EXPECT_EQ(ParentOf(*gun), &role->m_pRightHand->transform());
  EXPECT_EQ(gun->gameObject().transform().localPosition(), gun->m_vPosOffset);
  EXPECT_TRUE(gun->Enabled());
  EXPECT_TRUE(role->m_bStrafe);
  // The shield goes to the left hand while the gun is still in the right, so taking one does not
  // send the other away.
  shield->OnSwitch(true);
  EXPECT_EQ(ParentOf(*shield), &role->m_pLeftHand->transform());
  gun->OnSwitch(false);
  // The component is disabled when put away, which stops its ticks; whatever must run on a stowed
  // item cannot rely on them.
  EXPECT_FALSE(gun->Enabled());
  EXPECT_FALSE(role->m_bStrafe);
  EXPECT_EQ(ParentOf(*gun), &role->m_pBackPack0->transform());
}

TEST_F(ItemsTest, TakingAnItemIntoThePlayersHandSetsTheHudByItsFirstClass) {
  Role* player = MakeRole(true);
  Role* other = MakeRole(false);
  std::vector<std::string> calls;
  auto record = [&calls](const char* name) {
    // Writes the name with + or -, so the comparison below covers the order of the calls as well
    // as their values.
    return [&calls, name](bool on) { calls.push_back(std::string(name) + (on ? "+" : "-")); };
  };
  CharacterServices::s_ui.activeAimCrosshair = record("aim");
  CharacterServices::s_ui.activeNormalCrosshair = record("normal");
  CharacterServices::s_ui.activeButtonC = record("C");
  CharacterServices::s_ui.activeButtonH = record("H");
  const std::tuple<EItemType, std::vector<std::string>> cases[] = {
      {EItemType::AK74, {"aim-", "normal+", "C+", "H+"}},
      {EItemType::Sword, {"aim-", "normal-", "C+", "H-"}},
      {EItemType::SquareShield, {"aim-", "normal-", "C-", "H-"}},
      {EItemType::Medkit, {"aim-", "normal+", "C-", "H-"}},
  };
  int slot = 0;
  for (const auto& [type, expected] : cases) {
    SCOPED_TRACE(EnumName(type));
    // Cleared before Give, so the expected four calls are all that giving and taking the item make
    // together.
    calls.clear();
    Item* item = Give(*player, slot, type);
    ASSERT_NE(item, nullptr);
    item->OutSlot();
    EXPECT_EQ(calls, expected);
    calls.clear();
    // The same slot index is used for both roles and moves on here, once per case.
    Item* others = Give(*other, slot++, type);
    ASSERT_NE(others, nullptr);
    others->OutSlot();
    EXPECT_TRUE(calls.empty()) << "only the local player's HUD changes";
  }
}

TEST_F(ItemsTest, TakingAWeaponIntoThePlayersHandPlaysItsFamilysSwitchSound) {
  eng::GameObject* o = sandbox->engine().CreateObject("Sound");
  auto* sound = o->AddComponent<SoundManager>();
  sound->m_pAudioSource = o->AddComponent<eng::AudioSource>();
  Role* player = MakeRole(true);
  // A null clip stands for a type that is taken in silence: the bow differs from the rifle in
  // this, and the axe from the sword.
  const std::pair<EItemType, const char*> cases[] = {
      {EItemType::AK74, "Sound/SwitchPrimary"}, {EItemType::Bow, nullptr},
      {EItemType::Pistol0, "Sound/SwitchSecondary"}, {EItemType::Sword, "Sound/SwitchMelee"},
      {EItemType::Axe, nullptr},  {EItemType::SquareShield, nullptr}};
  int slot = 0;
  for (const auto& [type, clip] : cases) {
    SCOPED_TRACE(EnumName(type));
    // Empties the play log before the item is given, so the plays read below belong to this case
    // alone.
    eng::AudioSystem::Current().ClearPlays();
    Item* item = Give(*player, slot++, type);
    ASSERT_NE(item, nullptr);
    item->OutSlot();
    const auto& plays = eng::AudioSystem::Current().plays();
    if (!clip) {
      EXPECT_TRUE(plays.empty());
      continue;
    }
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].clip->path(), clip);
  }
}

TEST_F(ItemsTest, AimingThroughANarrowAimCameraSwapsTheCrosshairs) {
  Role* player = MakeRole(true);
  Item* gun = Give(*player, 0, EItemType::AK74);
  ASSERT_NE(gun, nullptr);
  bool aim = false, normal = false;
  float fov = 20.f;
  CharacterServices::s_ui.activeAimCrosshair = [&aim](bool on) { aim = on; };
  CharacterServices::s_ui.activeNormalCrosshair = [&normal](bool on) { normal = on; };
  // Reads the local variable by reference, so setting fov in the loop changes what the aim camera
  // reports.
  CharacterServices::s_ui.aimCameraFieldOfView = [&fov] { return fov; };
  struct Case {
    bool aiming;
    float fov;
    bool scoped;
  };
  // The scope view needs both conditions. Aiming at 20 gives it, aiming at 25 does not, so 25
  // already counts as wide; a narrow camera without aiming does not give it either.
  for (const Case c : {Case{true, 20.f, true}, Case{true, 25.f, false}, Case{false, 20.f, false}}) {
    SCOPED_TRACE(std::to_string(c.aiming) + " at " + std::to_string(c.fov));
    player->m_bAim = c.aiming;
    fov = c.fov;
    gun->OnAim();
    EXPECT_EQ(aim, c.scoped);
    // The two crosshairs are set as opposites, so one of them is shown in each of these cases.
    EXPECT_EQ(normal, !c.scoped);
  }
}

TEST_F(ItemsTest, AnItemInitialisedWithoutOwnerLiesStillAndOwnerless) {
  Item* item = TakeItemFromPool(EItemType::AK74);
  ASSERT_NE(item, nullptr);
  // The position is set before Init, because Init stores it in m_vLocalPosCache; moving the item
  // afterwards would leave the old place there.
  item->gameObject().transform().SetPosition({3.f, 0.5f, 4.f});
  item->Init(GameUtil::NextUniqueId(), EItemType::AK74, nullptr, nullptr);
  EXPECT_TRUE(Ownerless(*item));
  // On the ground the collider is on, unlike for a carried item, while the body stays kinematic so
  // that the item does not fall or roll.
  EXPECT_TRUE(item->EnabledCollider());
  EXPECT_TRUE(item->IsKinematicRigidbody());
  EXPECT_EQ(item->m_eCollectState, ECollectState::Active);
  EXPECT_EQ(item->m_vLocalPosCache, eng::Vector3(3.f, 0.5f, 4.f));
}

TEST_F(ItemsTest, PickingAGroundItemUpTakesItOutOfTheOwnerlessSetIntoTheSlot) {
  Item* item = TakeItemFromPool(EItemType::Sword);
  ASSERT_NE(item, nullptr);
  item->Init(GameUtil::NextUniqueId(), EItemType::Sword, nullptr, nullptr);
  ASSERT_TRUE(Ownerless(*item));
  Role* role = MakeRole();
  StackItem& slot = role->m_pBackPackDataList[4];
  slot.SetItemType(EItemType::Sword);
  // Type and count are set before the pick-up, which ties the item to a slot that already
  // describes it.
  slot.m_iCount = 1;
  item->BePickUp(*role, slot, false);
  EXPECT_FALSE(Ownerless(*item));
  EXPECT_EQ(item->Owner(), role);
  EXPECT_EQ(slot.m_pItem.Get(), item);
  // A sword is not shown on the back, so picking it up leads to the hidden slot; its collider goes
  // off again with it.
  EXPECT_EQ(ParentOf(*item), &role->m_pHiddenSlot->transform());
  EXPECT_TRUE(item->IsKinematicRigidbody());
  EXPECT_FALSE(item->EnabledCollider());
}

TEST_F(ItemsTest, OnlyAnActiveItemWithoutOwnerLiesLooseAndOneUsedUpOnPickUpLeavesTheGroundForItsPool) {
  Role* role = MakeRole();
  Item* owned = Give(*role, 2, EItemType::Sword);
  Item* loose = TakeItemFromPool(EItemType::Sword);
  ASSERT_TRUE(owned && loose);
  loose->Init(GameUtil::NextUniqueId(), EItemType::Sword, nullptr, nullptr);
  // Lying loose takes two things, being active and having no owner. The owned sword fails on the
  // owner, and the used-up one below fails on being inactive.
  EXPECT_FALSE(owned->LiesLoose());
  EXPECT_EQ(owned->RoleItemSlot(), &role->m_pBackPackDataList[2]);
  EXPECT_TRUE(loose->LiesLoose());
  // For an item whose effect is used on the spot: it goes from the ground to its pool without
  // passing through a slot.
  loose->UsedUpOnPickUp();
  EXPECT_FALSE(loose->m_bActiveGo);
  EXPECT_FALSE(Ownerless(*loose));
  EXPECT_FALSE(loose->LiesLoose());
}

TEST_F(ItemsTest, CollectingAsThrownConsumesThenReturnsToThePool) {
  Role* role = MakeRole();
  Item* item = Give(*role, 0, EItemType::Grenade, 3);
  ASSERT_NE(item, nullptr);
  // One of three is taken, so the slot keeps its type with a count of 2, but its item handle is
  // emptied because the object itself goes back to the pool.
  item->CollectBeThrow(1);
  EXPECT_EQ(role->m_pBackPackDataList[0].m_iCount, 2);
  EXPECT_FALSE(role->m_pBackPackDataList[0].m_pItem);
  EXPECT_FALSE(item->m_bActiveGo);
}

TEST_F(ItemsTest, InitTakesTheRecordAndResetsTheRunningValues) {
  Role* role = MakeRole();
  Item* item = Give(*role, 0, EItemType::AK74);
  ASSERT_NE(item, nullptr);
  const ItemInitial* record = FindItemInitial(EItemType::AK74);
  EXPECT_EQ(item->m_pInitialData, record);
  EXPECT_EQ(item->m_iRootItemType, record->m_iRootItemType);
  // A new weapon starts unloaded; filling the magazine is left to whoever creates the item, as the
  // item generator does.
  EXPECT_EQ(item->m_pCurrentData->m_iMagAmmo, 0);
  EXPECT_EQ(item->m_pCurrentData->m_fHealth, record->m_fHealth);
  EXPECT_EQ(item->m_pCurrentData->m_fBoltFlySpeed, record->m_fBoltFlySpeed);
  // Unlike health and bolt speed, the running reload time does not start from the record's value
  // but from the lowest float.
  EXPECT_EQ(item->m_pCurrentData->m_fReloadTime, -std::numeric_limits<float>::max());
  EXPECT_TRUE(item->m_pFrequencyClock.IsUp()) << "the first attack is allowed at once";
  if (record->m_pComplexParamDict) {
    // Compares addresses: the item refers to the record's own dictionary and not to a copy, so a
    // change made through one item would show in others of its type.
    EXPECT_EQ(item->m_pComplexParamDict, &*record->m_pComplexParamDict);
  }
  // Running values return to the record's on the next reset.
  item->m_pCurrentData->m_iMagAmmo = 17;
  // The clock and the magazine are moved off their starting values so the reset has something to
  // undo; without it the clock would run for another 5 s.
  item->m_pFrequencyClock.StartFor(5.f);
  item->ResetCurrentData();
  EXPECT_EQ(item->m_pCurrentData->m_iMagAmmo, 0);
  EXPECT_TRUE(item->m_pFrequencyClock.IsUp());
}

TEST_F(ItemsTest, ConsumeFromStackCountsDownAndClearsAnEmptiedSlotAtZero) {
  struct Case {
    int count, take, left;
    bool cleared;
  };
  // Taking more than there is stops at 0 instead of going negative (3 take 5), and -1 takes the
  // whole stack whatever its size (7 take -1). A partial take of 2 from 5 leaves the slot's type
  // in place.
  for (const Case c : {Case{5, 2, 3, false}, Case{2, 2, 0, true}, Case{3, 5, 0, true}, Case{7, -1, 0, true}}) {
    SCOPED_TRACE(std::to_string(c.count) + " take " + std::to_string(c.take));
    Role* role = MakeRole();
    Item* item = Give(*role, 0, EItemType::Grenade, c.count);
    ASSERT_NE(item, nullptr);
    StackItem& slot = role->m_pBackPackDataList[0];
    // Set by hand so that clearing the slot can be seen to reset it.
    slot.m_bEquip = true;
    item->ConsumeFromStack(c.take);
    EXPECT_EQ(slot.m_iCount, c.left);
    EXPECT_EQ(slot.m_eItemType, c.cleared ? EItemType::None : EItemType::Grenade);
    if (c.cleared) {
      EXPECT_EQ(slot.m_pItemInitial, nullptr);
      EXPECT_EQ(slot.m_iEndure, 0);
      EXPECT_FALSE(slot.m_bEquip);
    }
    // Consuming detaches either way.
    EXPECT_EQ(item->Owner(), nullptr);
    // The former owner is remembered, so code running after the detach can still tell who had the
    // item.
    EXPECT_EQ(item->m_pPreOwner.Get(), role);
    EXPECT_FALSE(slot.m_pItem);
  }
}

TEST_F(ItemsTest, DetachingTheActiveItemMakesItThePreviousOne) {
  Role* role = MakeRole();
  Item* item = Give(*role, 0, EItemType::Sword);
  ASSERT_NE(item, nullptr);
  // Detaching changes the role's active and previous handles just for the item in hand, so the
  // item is made the active one first.
  role->m_pAcitveItem = item;
  item->OnSwitch(true);
  item->DetachFromOwner();
  EXPECT_FALSE(role->m_pAcitveItem);
  EXPECT_EQ(role->m_pPreAcitveItem.Get(), item);
  // No parent is left, so the object stays in the world by itself instead of following the role's
  // hand.
  EXPECT_EQ(ParentOf(*item), nullptr);
}

TEST_F(ItemsTest, ASeenOwnersDeathDropsTheWholeStackWhichIsCollectedEightSecondsLater) {
  Role* role = MakeRole();
  Item* item = Give(*role, 0, EItemType::Grenade, 4);
  ASSERT_NE(item, nullptr);
  item->OnSwitch(true);
  item->OnSwitch(false);  // put away: it ticks no more, yet its collect timer must run
  ASSERT_FALSE(item->Enabled());
  item->SetToInactive();
  // The whole stack of 4 goes with the one object, so the slot is emptied rather than counted
  // down.
  EXPECT_EQ(role->m_pBackPackDataList[0].m_eItemType, EItemType::None);
  EXPECT_TRUE(Ownerless(*item));
  // A dropped item is left to physics so that it can fall, unlike one initialised on the ground,
  // which stays kinematic.
  EXPECT_FALSE(item->IsKinematicRigidbody());
  EXPECT_TRUE(item->EnabledCollider());
  // 7.8 s is just short of the eight seconds and 8.2 s just past them; the margin of 0.2 s on each
  // side absorbs frame rounding.
  sandbox->StepSeconds(7.8f);
  EXPECT_TRUE(item->m_bActiveGo);
  sandbox->StepSeconds(0.4f);
  EXPECT_FALSE(item->m_bActiveGo) << "back in its pool";
  EXPECT_FALSE(Ownerless(*item));
}

TEST_F(ItemsTest, AnUnseenOwnersDeathReturnsTheItemToItsPoolAtOnce) {
  Role* role = MakeRole();
  // Nobody sees the owner, so dropping would serve nothing: the slot is cleared as in the seen
  // case, but the item skips the ground and the ownerless set.
  role->m_bIsVisable = false;
  Item* item = Give(*role, 0, EItemType::Grenade, 4);
  ASSERT_NE(item, nullptr);
  item->SetToInactive();
  EXPECT_FALSE(item->m_bActiveGo);
  EXPECT_EQ(role->m_pBackPackDataList[0].m_eItemType, EItemType::None);
  EXPECT_FALSE(Ownerless(*item));
  // The pool hands the same object out again.
  EXPECT_EQ(TakeItemFromPool(EItemType::Grenade), item);
}

TEST_F(ItemsTest, AnItemThrownByALivingOwnerStaysUntilPickedUp) {
  Role* role = MakeRole();
  Item* item = Give(*role, 0, EItemType::Grenade, 3);
  ASSERT_NE(item, nullptr);
  item->InViewBeThrow({0.f, 0.f, 5.f}, 1);
  EXPECT_EQ(role->m_pBackPackDataList[0].m_iCount, 2);
  EXPECT_TRUE(Ownerless(*item));
  // Longer than the eight seconds after which a dead owner's drop is collected, so a timer started
  // here by mistake would show.
  sandbox->StepSeconds(10.f);
  EXPECT_TRUE(item->m_bActiveGo);
}

TEST_F(ItemsTest, EmptyingASlotReturnsItsLiveItemToThePool) {
  Role* role = MakeRole();
  Item* item = Give(*role, 0, EItemType::Sword);
  ASSERT_NE(item, nullptr);
  // Emptying the slot is enough to send its item away, so code that wants to keep the item has to
  // detach it first.
  role->m_pBackPackDataList[0].SetItemType(EItemType::None);
  EXPECT_FALSE(item->m_bActiveGo);
  EXPECT_EQ(item->Owner(), nullptr);
}

TEST_F(ItemsTest, TheAttackValueAddsTheOwnersAttackUnderItsTemporaryFactor) {
  Role* role = MakeRole();
  Item* item = Give(*role, 0, EItemType::Sword);
  ASSERT_NE(item, nullptr);
  const float base = FindItemInitial(EItemType::Sword)->m_fAttack;
  role->m_pCurrentData->m_fAttack = 10.f;
  role->m_pTemporaryAttackClock.SetTemporary(5.f, 2.f);
  // The factor applies to the sum and not to one part of it: with a base of 30 it gives (30 + 10)
  // * 2 = 80, where doubling the weapon alone would give 70.
  EXPECT_FLOAT_EQ(item->Attack(), (base + 10.f) * 2.f);
  item->DetachFromOwner();
  // Without an owner neither the added attack nor the factor applies, and the weapon's own value
  // remains.
  EXPECT_FLOAT_EQ(item->Attack(), base);
}

class ItemAudioTest : public ItemsTest {
 protected:
  std::shared_ptr<const eng::AudioClip> Clip(const char* path) {
    auto clip = ResourceCache::Load<eng::AudioClip>(path);
    EXPECT_TRUE(clip) << path;
    return clip;
  }
  std::size_t PlaysOn(const eng::AudioSource* source) {
    std::size_t n = 0;
    // Adds one for each entry of the play log that belongs to this source. The log is not cleared
    // here, so the result is a total and not the plays of the last call.
    for (const auto& p : eng::AudioSystem::Current().plays()) n += p.source.Get() == source;
    return n;
  }
};

TEST_F(ItemAudioTest, OneSourceTakesARepeatedClipOnceAndPlaysEachTime) {
  Role* role = MakeRole();
  Item* sword = Give(*role, 0, EItemType::Sword);
  ASSERT_NE(sword, nullptr);
  ASSERT_EQ(sword->m_pAudioSourceList.size(), 1u);
  // A single clip leaves no choice, so the clip that PlayAudio picks is known.
  const AudioClipArray clips{Clip("Sound/TestSwing")};
  eng::AudioSource* source = sword->m_pAudioSourceList[0].Get();
  sword->PlayAudio(clips);
  EXPECT_EQ(sword->m_pLastAudioClip, clips[0]);
  // A clip put on the source meanwhile stays: the item assigns only a clip it did not put last.
  const auto other = Clip("Sound/TestOther");
  source->SetClip(other);
  sword->PlayAudio(clips);
  EXPECT_EQ(source->clip(), other);
  // The second call still plays although it assigned no clip: skipping the assignment must not
  // skip the play.
  EXPECT_EQ(PlaysOn(source), 2u);
  // An empty list must leave the remembered clip alone, or the next call would assign it again for
  // no reason.
  sword->PlayAudio({});
  EXPECT_EQ(sword->m_pLastAudioClip, clips[0]);
}

TEST_F(ItemAudioTest, SeveralSourcesPlayOnTheFirstIdleOneOrTheLastWhenAllAreBusy) {
  Role* role = MakeRole();
  Item* gun = Give(*role, 0, EItemType::AK74);
  ASSERT_NE(gun, nullptr);
  ASSERT_EQ(gun->m_pAudioSourceList.size(), 2u);
  const AudioClipArray clips{Clip("Sound/TestShot")};
  eng::AudioSource* first = gun->m_pAudioSourceList[0].Get();
  eng::AudioSource* second = gun->m_pAudioSourceList[1].Get();
  sandbox->Step();
  gun->PlayAudio(clips);
  EXPECT_TRUE(first->isPlaying());
  EXPECT_FALSE(second->isPlaying());
  gun->PlayAudio(clips);
  EXPECT_TRUE(second->isPlaying());
  // Both sources are busy by now, so the call falls back on the last one. That gives one play on
  // the first source and two on the second.
  gun->PlayAudio(clips);
  EXPECT_EQ(PlaysOn(first), 1u);
  EXPECT_EQ(PlaysOn(second), 2u);
}

// An item whose damaging moment is counted.
class CountingItem : public Item {
 public:
  // Does not call the base method, so no hit sweep runs and the count is the sole effect.
  void OnDamage() override { ++damage; }
  int damage = 0;
};

// A role that writes down the action states its items ask for.
class RecordingRole : public Role {
 public:
  // Records the request without passing it on to the base class, so the animator is not sent into
  // the requested state and a test can ask again from idle.
  void BeforeReciveTrigger(CharacterState target, std::int32_t argument) override {
    requests.emplace_back(target, argument);
  }
  std::vector<std::pair<CharacterState, std::int32_t>> requests;
};

class ChargeTest : public ItemsTest {
 protected:
  ChargeTest() {
    role = MakeRole<RecordingRole>();
    auto* animator = role->gameObject().AddComponent<eng::Animator>();
    // The controller has to be set before the transition table is merged, since the merge works on
    // this animator.
    animator->SetController(sandbox->resources().Load("Animator/HumanoidDefault"));
    role->m_pAnimator = animator;
    Character::MergeTransitionTable(*animator);
    eng::GameObject* o = sandbox->engine().CreateObject("Counting");
    item = o->AddComponent<CountingItem>();
    // This item is built directly and not taken from the pool, so its set-up is called by hand,
    // before Init gives it a type and an owner.
    item->OnNewGameObject();
    role->m_pBackPackDataList[0].SetItemType(EItemType::Sword);
    role->m_pBackPackDataList[0].m_iCount = 1;
    // The counting item is initialised as a sword, which supplies the record, the frequency and
    // the attack parameters that the tests below use.
    item->Init(GameUtil::NextUniqueId(), EItemType::Sword, role, &role->m_pBackPackDataList[0]);
    sandbox->Step();  // the layers enter their default states
  }
  RecordingRole* role = nullptr;
  CountingItem* item = nullptr;
};

TEST_F(ChargeTest, PrepareAsksForTheSkillStateOnlyWhenTheRateTheChargeAndTheBlockAllow) {
  struct Case {
    const char* name;
    bool rateRunning, charging, blocked, fullBody;
    std::optional<CharacterState> expected;
    std::int32_t layer;
  };
  const Case cases[] = {
      {"free", false, false, false, false, CharacterState::SkillA, 2},
      {"full body", false, false, false, true, CharacterState::SkillD, 3},
      {"rate clock runs", true, false, false, false, std::nullopt, 0},
      {"an attack runs", false, true, false, false, std::nullopt, 0},
      {"blocked", false, false, true, false, std::nullopt, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    role->requests.clear();
    // Clocks and charge state carry over from case to case, so each is put back first and then
    // changed just where the case asks for it. Otherwise the block of one case would also hold
    // back the next.
    item->m_pFrequencyClock.Stop();
    if (c.rateRunning) item->m_pFrequencyClock.StartFor(1.f);
    role->m_eChargeState = c.charging ? EChargeState::Start : EChargeState::End;
    role->m_pBeBlockClock.Stop();
    if (c.blocked) role->m_pBeBlockClock.StartFor(1.f);
    item->m_bFullBodyAnimation = c.fullBody;
    item->OnChargePrepare();
    if (!c.expected) {
      EXPECT_TRUE(role->requests.empty());
      continue;
    }
    ASSERT_EQ(role->requests.size(), 1u);
    // A full-body attack uses another state on another layer, SkillD on layer 3 instead of SkillA
    // on layer 2; the argument is the same for both.
    EXPECT_EQ(role->requests[0], std::make_pair(*c.expected, -1));
    EXPECT_EQ(role->CurrentState(c.layer), CharacterState::Idle) << "requested from the layer's idle state";
  }
}

TEST_F(ChargeTest, AStartRunsTheRateClockAndATapEndsWithoutDamage) {
  item->OnChargeStart();
  EXPECT_EQ(role->m_eChargeState, EChargeState::Start);
  // A weapon with frequency 0 has no pause between attacks and its clock may be up at once, so the
  // check binds just when the record gives a frequency above 0.
  EXPECT_FALSE(item->m_pFrequencyClock.IsUp() && item->m_pInitialData->m_fFrequency > 0.f);
  // Set to 0 so that the change to 1 made by the release can be seen.
  role->SetPressAAnimator(0);
  item->OnChargeEnd();
  EXPECT_EQ(role->m_iPressAAnimator, 1);
  EXPECT_EQ(item->damage, 0);
  // The release came while the state was still Start, before the charge was reached: the button is
  // reported as released, but the state stays and no hit is dealt.
  EXPECT_EQ(role->m_eChargeState, EChargeState::Start);
  // A held charge deals its hit on release.
  role->m_eChargeState = EChargeState::Charging;
  item->OnChargeEnd();
  EXPECT_EQ(item->damage, 1);
  EXPECT_EQ(role->m_eChargeState, EChargeState::Damage);
}

TEST_F(ChargeTest, TheAttackDirectionPicksTheHeldItemsAttackParameters) {
  ASSERT_TRUE(item->m_pComplexParamDict && item->m_pComplexParamDict->size() > 0) << "a sword has attack parameters";
  // Takes the first entry, whichever direction it is for, so the test does not depend on which
  // attacks the sword has.
  const auto& [key, params] = *item->m_pComplexParamDict->begin();
  role->m_eSkillGroup = ESkillGroup::None;
  role->SetAttackDirectionAnimator(static_cast<std::int32_t>(key));
  EXPECT_FALSE(item->m_pComplexParam) << "not in hand: the animation setters see no item";
  // The role passes the direction to its active item; before this line there was none, and the
  // same call left the item's parameters empty.
  role->m_pAcitveItem = item;
  role->SetAttackDirectionAnimator(static_cast<std::int32_t>(key));
  EXPECT_EQ(item->m_pComplexParam, params);
  // A direction without an entry gives null and not some default attack, so callers have to expect
  // null.
  EXPECT_EQ(item->FindComplexParam(1000), nullptr);
}

class ForceTest : public ChargeTest {
 protected:
  std::shared_ptr<ComplexParam> Params(float loseControl) {
    auto p = ComplexParam::Create();
    p->m_fLoseControlTime = loseControl;
    // The item shares this object with the test, so steps appended to it afterwards are seen. They
    // have to be in place before OnChargeStart, which picks the first one.
    item->m_pComplexParam = p;
    return p;
  }
  eng::Vector3 Velocity() const { return role->m_pCharacterController->velocity(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      sandbox->Step();
      // Called after the step, so the motion sees the clocks of the new frame.
      item->UpdateComplexParamMotion();
    }
  }
};

TEST_F(ForceTest, AVelocityStepWaitsItsDelayDrivesTheBodyThenEnds) {
  auto p = Params(0.2f);
  ForceParam::AppendTo(*p, 0.1f, {0.f, 0.f, 30.f}, EComplexMotionType::Velocity);
  item->OnChargeStart();
  // The start takes control away from the role and frees its body: the controller's clock runs and
  // it is no longer kinematic, so that a velocity can move it.
  EXPECT_TRUE(role->LoseControl());
  EXPECT_FALSE(role->m_pActiveCharacterControllerClock.IsUp());
  EXPECT_FALSE(role->m_bIsKinematicCharacterController);
  // The first step is selected by the start itself, before its delay has passed; an index of -1
  // means that no step is selected.
  EXPECT_EQ(item->m_iForceParamIndex, 0);
  EXPECT_EQ(item->m_eComplexMotionType, EComplexMotionType::Velocity);
  item->UpdateComplexParamMotion();
  EXPECT_EQ(Velocity(), eng::vec3::zero) << "the delay holds it";
  // Four frames of 1/30 s make 0.133 s and the six below bring it to 0.333 s, so the checks fall
  // on either side of 0.1 s and 0.3 s.
  Frames(4);  // past 0.1 s, before 0.3 s
  // The step's velocity is scaled by the frame time: 30 * 1/30 = 1 along z.
  EXPECT_NEAR(Velocity().z, 30.f * GameManager::m_fDeltaTime, 1e-4f);
  Frames(6);  // past 0.3 s
  EXPECT_EQ(item->m_eComplexMotionType, EComplexMotionType::None);
  EXPECT_EQ(item->m_iForceParamIndex, 0) << "the index stays at the last step";
}

TEST_F(ForceTest, AnImpulseTowardTheInvalidPositionStopsTheOwner) {
  auto p = Params(0.f);
  // The invalid position is a marker and not a direction: it asks for a halt, where another vector
  // would push the owner.
  ForceParam::AppendTo(*p, 0.f, StaticInfo::InvalidPos, EComplexMotionType::None);
  // The owner has to be moving first, or a velocity of zero would prove nothing.
  role->m_pCharacterController->SetVelocity({4.f, 0.f, 4.f});
  item->OnChargeStart();
  EXPECT_FALSE(role->LoseControl()) << "no lose-control time, no stop";
  item->UpdateComplexParamMotion();
  EXPECT_EQ(Velocity(), eng::vec3::zero);
  // A step of type None acts once and is over, so no motion is left running for later frames.
  EXPECT_EQ(item->m_eComplexMotionType, EComplexMotionType::None);
}

TEST_F(ForceTest, StepsRunInOrderAndWithoutStepsNothingMoves) {
  auto p = Params(0.f);
  ForceParam::AppendTo(*p, 0.f, {0.f, 0.f, 1.f}, EComplexMotionType::None);
  ForceParam::AppendTo(*p, 0.f, {0.f, 0.f, 600.f}, EComplexMotionType::Acceleration);
  item->OnChargeStart();
  // One update is enough to get from step 0 to step 1: the first has no delay and ends at once,
  // and the second, also without delay, is taken up in the same call.
  item->UpdateComplexParamMotion();
  EXPECT_EQ(item->m_iForceParamIndex, 1);
  EXPECT_EQ(item->m_eComplexMotionType, EComplexMotionType::Acceleration);

  auto none = Params(0.f);
  // Put back by hand to the state before a first step, because the steps above left it at 1.
  item->m_iForceParamIndex = -1;
  item->m_eComplexMotionType = EComplexMotionType::None;
  item->ComplexParamMotion();
  // With an empty list the index must stay at -1; moving to 0 would point at a step that does not
  // exist.
  EXPECT_EQ(item->m_iForceParamIndex, -1);
}

TEST_F(ChargeTest, TheCastStartFollowsTheBodyPartOfTheAttack) {
  auto p = ComplexParam::Create();
  item->m_pComplexParam = p;
  // Find gives null when the path does not exist, so the result is tested before its object is
  // taken; the assert below then reports a missing foot.
  const eng::GameObject* rightFoot = role->m_pHip->transform().Find("RightThigh/RightCalf/RightFoot") ?
      &role->m_pHip->transform().Find("RightThigh/RightCalf/RightFoot")->gameObject() : nullptr;
  const eng::GameObject* leftFoot = role->m_pHip->transform().Find("LeftThigh/LeftCalf/LeftFoot") ?
      &role->m_pHip->transform().Find("LeftThigh/LeftCalf/LeftFoot")->gameObject() : nullptr;
  ASSERT_TRUE(rightFoot && leftFoot);
  struct Case {
    EBodyPart part;
    // A part with one origin replaces the start, while a combined part keeps the default start and
    // adds its origins to the list.
    const eng::GameObject* start;  // for the single-origin parts
    std::vector<const eng::GameObject*> added;
  };
  const eng::GameObject* def = item->m_pDefaultCastStart.Get();
  // The lists are compared in order, so RightHandLeftHandHead must give the head first. Tail is a
  // single part and still goes into the list, and LeftItem leaves the default start for this role.
  const Case cases[] = {
      {EBodyPart::None, def, {}},
      {EBodyPart::RightHand, role->m_pRightHand.Get(), {}},
      {EBodyPart::Head, role->m_pHead.Get(), {}},
      {EBodyPart::LeftFoot, leftFoot, {}},
      {EBodyPart::Hip, role->m_pHip.Get(), {}},
      {EBodyPart::LeftItem, def, {}},
      {EBodyPart::RightFootLeftFoot, def, {rightFoot, leftFoot}},
      {EBodyPart::RightHandLeftHandHead, def, {role->m_pHead.Get(), role->m_pRightHand.Get(), role->m_pLeftHand.Get()}},
      {EBodyPart::Tail, def, {role->m_pTailSlot.Get()}},
      {EBodyPart::RightHandLeftRightFootLeftFoot, def,
       {role->m_pRightHand.Get(), role->m_pLeftHand.Get(), rightFoot, leftFoot}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(EnumName(c.part));
    // A single-origin part overwrites the start, and parts that leave it alone would keep what the
    // case before had set: after Hip, LeftItem would still show the hip.
    item->m_pCastStart = item->m_pDefaultCastStart;
    item->m_pCastStartList.clear();
    // The item holds the same object, so changing the part here changes the attack it is about to
    // read.
    p->m_eBodyPart = c.part;
    item->ComplexParamCastSize();
    EXPECT_EQ(item->m_pCastStart.Get(), c.start);
    std::vector<const eng::GameObject*> added;
    for (const auto& h : item->m_pCastStartList) added.push_back(h.Get());
    EXPECT_EQ(added, c.added);
  }
}

TEST_F(ChargeTest, TheSweepSizeIsTheAttacksOrTheWeaponsOwnWhenTheAttackGivesNone) {
  auto p = ComplexParam::Create();
  item->m_pComplexParam = p;
  item->m_vDefaultPhysicalSize = {0.1f, 0.2f, 0.3f};
  // The new parameters carry no size of their own, so the weapon's default is used.
  item->ComplexParamCastSize();
  EXPECT_EQ(item->m_vPhysicalSize, eng::Vector3(0.1f, 0.2f, 0.3f));
  p->m_vPhysicalSize = {1.f, 1.f, 2.f};
  item->ComplexParamCastSize();
  // The attack's size replaces the default outright; the two are not added, which would give (1.1,
  // 1.2, 2.3).
  EXPECT_EQ(item->m_vPhysicalSize, eng::Vector3(1.f, 1.f, 2.f));
}

}  // namespace
