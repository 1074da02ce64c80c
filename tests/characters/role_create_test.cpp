// Role creation and initialisation: the AI tick of the AI level, the default loadouts (no
// backpack, the team's forced primary, slot-0 counts, ammunition stacks, the V rule, the desired
// slot), saved slots with their shield rule, the saved points and health, the team list, and the
// save's view of a role.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "data/character_initial.h"
#include "data/enums/character_types.h"
#include "data/enums/item_types.h"
#include "data/item_initial.h"
#include "data/item_registry.h"
#include "data/stack_item.h"
#include "data/static_info.h"
#include "foundation/game_manager.h"
#include "foundation/match_settle_data.h"
#include "foundation/persist/persist_records.h"
#include "foundation/persist/player_progress.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/audio/audio_source.h"
#include "engine/rig/puppet.h"
#include "role_fixture.h"

namespace characters_testing {
namespace {

using hw::ECharacterType;
using hw::EItemType;
using hw::Role;
using hw::StackItem;

// The expected ticks lie on 40 - 38 * level with the fraction dropped: 0.25 gives 30.5 and so 30,
// 0.75 gives 11.5 and so 11. Rounding to the nearest would turn the latter into 12 and fail.
TEST(RoleAITick, TheLevelGivesFortyFramesAtZeroAndTwoAtOne) {
  struct Case {
    float level;
    std::int32_t tick;
  };
  // The levels -1 and 2 lie outside the range and must give the ticks of its ends, 40 and 2,
  // instead of continuing the line to 78 and -36.
  for (const Case c : {Case{0.f, 40}, Case{0.25f, 30}, Case{0.5f, 21}, Case{0.75f, 11}, Case{1.f, 2},
                       Case{-1.f, 40}, Case{2.f, 2}})
    EXPECT_EQ(Role::AITickOfLevel(c.level), c.tick) << c.level;
}

// Tests here set the conditions first and spawn afterwards, since the loadout is made during the
// spawn. The forced primaries belong to the GameManager and not to the fixture, so the destructor
// takes them back; a leftover one would replace slot 0 of roles in a later test.
class RoleCreateTest : public RoleTest {
 protected:
  ~RoleCreateTest() override {
    if (hw::GameManager* gm = hw::GameManager::Instance()) {
      gm->m_eLevelSelectPrimaryItemTypeTeamA = EItemType::None;
      gm->m_eLevelSelectPrimaryItemTypeTeamB = EItemType::None;
    }
  }
  // A role as the match makes it without slots: its type's loadout.
  Role* Armed(ECharacterType type, hw::ETeam team = hw::ETeam::TeamA, bool player = false) {
    // The cast gives null both for a failed spawn and for a character that is no Role. A function
    // returning a value can't use ASSERT, so the failure is only recorded here and callers must
    // check the pointer before they use it.
    auto* role = dynamic_cast<Role*>(sandbox->Spawn(type, team, {0.f, 0.f, 0.f}, player));
    EXPECT_NE(role, nullptr);
    return role;
  }
  // Empty slots are listed too, as None, so an index into the result is also the index into the
  // backpack.
  static std::vector<EItemType> Types(const Role& r) {
    std::vector<EItemType> out;
    for (const StackItem& s : r.m_pBackPackDataList) out.push_back(s.m_eItemType);
    return out;
  }
  // Counting instead of finding makes a double entry fail as well as a missing one.
  static bool InTeamList(const Role& r) {
    const auto& list = hw::IMatch::Instance()->m_pAllCharacterDict[static_cast<std::size_t>(r.m_eTeam)];
    return std::count(list.begin(), list.end(), static_cast<const hw::Character*>(&r)) == 1;
  }
  // Unlike the destructor this doesn't test for a missing manager, so it may be used only while
  // one exists.
  hw::GameManager& Gm() { return *hw::GameManager::Instance(); }
};

TEST_F(RoleCreateTest, CreationTakesTheTickOfItsLevelAndTheNextOffsetOfThatInterval) {
  Role* a = Armed(ECharacterType::Soldier);
  ASSERT_NE(a, nullptr);
  EXPECT_GE(a->m_fAILevel, 0.f);
  EXPECT_LE(a->m_fAILevel, 1.f);
  // The level isn't predicted, only its range; the tick is then derived from whatever level the
  // role got.
  EXPECT_EQ(a->m_iAITick, Role::AITickOfLevel(a->m_fAILevel));
  // The counter of the interval has already moved on when the test reads it, so this role's offset
  // belongs to the count before. With a tick of 21, a count of 5 means offset 4, and a count of 22
  // wraps round to offset 0.
  EXPECT_EQ(a->m_iAITickOffset, (hw::GameManager::AITickOffsetCount(a->m_iAITick) - 1) % a->m_iAITick);
  EXPECT_NEAR(a->m_fInfoUIHeight, a->m_fFocusOffset + 0.9f, 1e-5f);
  EXPECT_GT(a->m_fFocusOffset, 1.f) << "the head's height";
  EXPECT_NE(a->m_pReviveActionClock, nullptr) << "made in a match";
  EXPECT_NE(a->m_pGatherActionClock, nullptr);
  const eng::AudioSource* steps = a->m_pFootstepAudioSource.Get();
  ASSERT_NE(steps, nullptr);
  EXPECT_FLOAT_EQ(steps->volume(), 0.5f);

  // The puppet is looked at only after one frame has run; the checks above hold straight after
  // creation.
  sandbox->Step();  // the first frame
  const eng::Puppet* puppet = a->m_pPuppet.Get();
  ASSERT_NE(puppet, nullptr);
  EXPECT_EQ(puppet->getUpProneHash, hw::StaticInfo::GetUpProneHash);
  EXPECT_EQ(puppet->getUpSupineHash, hw::StaticInfo::GetUpSupineHash);
  // A handler bound twice would run twice for one loss of balance, hence the exact size and not
  // just a non-empty list.
  EXPECT_EQ(puppet->onLoseBalance.size(), 1u) << "bound once";
}

// The horse shows the three results of having no backpack together: no slots, no place in the team
// list and no wanted slot. The soldier is the counter-example, so the test can't pass merely
// because nobody gets a loadout or an entry.
TEST_F(RoleCreateTest, ATypeWithoutBackpackGetsNoLoadoutAndNoTeamEntry) {
  Role* horse = Armed(ECharacterType::Horse);
  ASSERT_NE(horse, nullptr);
  EXPECT_TRUE(horse->m_pBackPackDataList.empty());
  EXPECT_FALSE(InTeamList(*horse));
  EXPECT_EQ(horse->m_iDesireSlotIndex, hw::Character::kNoWantedSlot);

  Role* soldier = Armed(ECharacterType::Soldier);
  ASSERT_NE(soldier, nullptr);
  EXPECT_EQ(soldier->m_pBackPackDataList.size(), 15u);
  EXPECT_TRUE(InTeamList(*soldier)) << "once, though the sandbox registers characters too";
}

TEST_F(RoleCreateTest, TheTeamsPrimaryReplacesSlotZeroButForTheCrocodiles) {
  // The two teams get different weapons, so a mix-up of the teams would show in slot 0 of either
  // soldier.
  Gm().m_eLevelSelectPrimaryItemTypeTeamA = EItemType::AK74;
  Gm().m_eLevelSelectPrimaryItemTypeTeamB = EItemType::Scar;
  Role* a = Armed(ECharacterType::Soldier, hw::ETeam::TeamA);
  Role* b = Armed(ECharacterType::Soldier, hw::ETeam::TeamB);
  Role* swordman = Armed(ECharacterType::SwordmanA, hw::ETeam::TeamA);
  Role* crocodile = Armed(ECharacterType::Crocodile0, hw::ETeam::TeamA);
  ASSERT_TRUE(a && b && swordman && crocodile);
  EXPECT_EQ(a->m_pBackPackDataList[0].m_eItemType, EItemType::AK74);
  EXPECT_EQ(b->m_pBackPackDataList[0].m_eItemType, EItemType::Scar);
  EXPECT_EQ(swordman->m_pBackPackDataList[0].m_eItemType, EItemType::AK74) << "even a type without a Z list";
  // The crocodile is in the same team as the swordman but keeps its own paw, so the exception
  // hangs on the character type and not on the team.
  EXPECT_EQ(crocodile->m_pBackPackDataList[0].m_eItemType, EItemType::CrocodilePaw);
  ASSERT_NE(Role::LiveItemOf(a->m_pBackPackDataList[0]), nullptr);
  // Two empty handles would also compare equal; the index test makes sure that there really is an
  // item in hand.
  EXPECT_TRUE(a->m_pAcitveItem.id().index != 0 && a->m_pAcitveItem == a->m_pBackPackDataList[0].m_pItem) << "the desired slot is drawn";
}

TEST_F(RoleCreateTest, SlotZeroCountsGrenadesEighteenAxesAndJavelinsThirtySix) {
  struct Case {
    EItemType type;
    std::int32_t count;
  };
  const hw::ItemInitial* rifle = hw::FindItemInitial(EItemType::AK74);
  ASSERT_NE(rifle, nullptr);
  // The first three counts are fixed numbers, while the rifle stands for the ordinary case and
  // takes its count from its own item record, so a change of that record doesn't break the test.
  for (const Case c : {Case{EItemType::Grenade, 18}, Case{EItemType::ThrowingAxe, 36}, Case{EItemType::Javelin, 36},
                       Case{EItemType::AK74, rifle->m_ustPickUpCount}}) {
    // The primary must be set before the spawn, because slot 0 is filled while the role is made.
    // Each case therefore needs a new soldier.
    Gm().m_eLevelSelectPrimaryItemTypeTeamA = c.type;
    Role* r = Armed(ECharacterType::Soldier);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->m_pBackPackDataList[0].m_iCount, c.count) << hw::EnumName(c.type);
  }
}

TEST_F(RoleCreateTest, AmmunitionComesInFullStacksAndOneOfTheRestEachWithItsLiveItem) {
  Gm().m_eLevelSelectPrimaryItemTypeTeamA = EItemType::AK74;
  Role* r = Armed(ECharacterType::Soldier);
  ASSERT_NE(r, nullptr);
  const hw::ItemInitial* rifle = hw::FindItemInitial(EItemType::AK74);
  const EItemType ammo = rifle->m_eConsumeItemType;
  const std::int32_t limit = StackItem::StackLimitOf(hw::FindItemInitial(ammo));
  const std::int32_t total = rifle->m_iTotalAmmo;
  // Whole stacks come first and the remainder last. A total of 100 with a limit of 30 would give
  // 30, 30, 30 and 10; a total that divides evenly gets no extra stack.
  std::vector<std::int32_t> expected(static_cast<std::size_t>(total / limit), limit);
  if (total % limit != 0) expected.push_back(total % limit);
  // With a single stack the test couldn't tell splitting at the limit from putting everything into
  // one slot.
  ASSERT_GE(expected.size(), 2u) << "the rifle's ammunition should fill more than one stack";

  std::vector<std::int32_t> stacks;
  for (StackItem& s : r->m_pBackPackDataList)
    if (s.m_eItemType == ammo) {
      stacks.push_back(s.m_iCount);
      // The comparison works both ways: ammunition in slots 0 to 8 must have a live item, and from
      // slot 9 on it must have none and exist as a type and a count only.
      EXPECT_EQ(Role::LiveItemOf(s) != nullptr, s.m_iIndex <= 8) << "slot " << s.m_iIndex;
    }
  EXPECT_EQ(stacks, expected);
  EXPECT_EQ(r->m_pAmmoWeaponTypeList.front(), EItemType::AK74);
}

TEST_F(RoleCreateTest, ATwoHandedXWeaponLeavesTheVListOut) {
  bool sawSword = false, sawTwoHanded = false;
  // The weapon in slot 0 differs from spawn to spawn, so roles are made until both kinds have
  // appeared, at most 16 times. If one kind never turns up, the last check of the test fails.
  for (int i = 0; i < 16 && !(sawSword && sawTwoHanded); ++i) {
    Role* r = Armed(ECharacterType::SwordmanA);
    ASSERT_NE(r, nullptr);
    const std::vector<EItemType> types = Types(*r);
    if (types[0] == EItemType::TwoHandedSword) {
      sawTwoHanded = true;
      // A two-handed weapon must leave slot 1 empty.
      EXPECT_EQ(types[1], EItemType::None);
    } else {
      // A third kind of weapon would make the shield checks below meaningless, so it ends the
      // test.
      ASSERT_EQ(types[0], EItemType::Sword);
      sawSword = true;
      // Beside the one-handed sword the shield is possible but not certain, so None is accepted
      // too. The next check then ties wearing to it: a shield that came is worn, and an empty slot
      // isn't marked as worn.
      EXPECT_TRUE(types[1] == EItemType::SquareShield || types[1] == EItemType::None);
      EXPECT_EQ(r->m_pBackPackDataList[1].m_bEquip, types[1] == EItemType::SquareShield);
    }
    EXPECT_TRUE(r->m_pAcitveItem.id().index != 0 && r->m_pAcitveItem == r->m_pBackPackDataList[0].m_pItem) << "the first item placed, worn or not, is drawn";
    r->m_pCurrentData->SetHealth(0.f);
  }
  EXPECT_TRUE(sawSword && sawTwoHanded);
}

TEST_F(RoleCreateTest, SavedSlotsAreCopiedAndTheFirstShieldIsWornWhenNoneIs) {
  std::vector<StackItem> saved;
  // Neither shield is marked as worn, which is the condition for the role to choose one itself.
  // Two of them are needed to show that it stops after the first.
  saved.emplace_back(0, EItemType::SquareShield, 1, 0);
  saved.emplace_back(1, EItemType::CircularShield, 1, 0);
  saved.emplace_back(2, EItemType::Sword, 1, 0);
  saved.emplace_back(3, EItemType::Ammo556, 40, 0);
  // An empty slot at the end counts towards the length of the list, but has no live item; the loop
  // at the end of the test therefore stops before it.
  saved.emplace_back(4);
  // Handing over a slot list replaces the default loadout of the type, so the backpack ends up
  // with these five slots.
  auto* r = dynamic_cast<Role*>(sandbox->Spawn(ECharacterType::SwordmanA, hw::ETeam::TeamA, {}, false, &saved));
  ASSERT_NE(r, nullptr);
  ASSERT_EQ(r->m_pBackPackDataList.size(), saved.size()) << "exactly as long as the saved list";
  EXPECT_TRUE(r->m_pBackPackDataList[0].m_bEquip);
  EXPECT_FALSE(r->m_pBackPackDataList[1].m_bEquip) << "one shield at a time";
  EXPECT_EQ(r->m_pBackPackDataList[3].m_iCount, 40);
  // The unworn slots up to the first melee weapon: the sword is final.
  EXPECT_TRUE(r->m_pAcitveItem.id().index != 0 && r->m_pAcitveItem == r->m_pBackPackDataList[2].m_pItem) << "the sword is drawn";
  EXPECT_FALSE(r->m_bCreateByPersist);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_NE(Role::LiveItemOf(r->m_pBackPackDataList[i]), nullptr) << i;
}

TEST_F(RoleCreateTest, ARevivedBodyIsRebuiltFromItsOwnBackpack) {
  std::vector<StackItem> saved;
  saved.emplace_back(0, EItemType::Sword, 1, 0);
  auto* r = dynamic_cast<Role*>(sandbox->Spawn(ECharacterType::SwordmanA, hw::ETeam::TeamA, {}, false, &saved));
  ASSERT_NE(r, nullptr);
  hw::CharacterSpawn again;
  again.id = r->m_iId;
  again.type = ECharacterType::SwordmanA;
  again.team = hw::ETeam::TeamA;
  // The list handed in is the very list that Init fills. Init must therefore have read the slots
  // before it clears or overwrites them; otherwise the sword would be lost and the checks below
  // would find an empty backpack.
  again.slots = &r->m_pBackPackDataList;
  r->Init(again);
  ASSERT_EQ(r->m_pBackPackDataList.size(), 1u);
  EXPECT_EQ(r->m_pBackPackDataList[0].m_eItemType, EItemType::Sword);
  EXPECT_NE(Role::LiveItemOf(r->m_pBackPackDataList[0]), nullptr);
}

TEST_F(RoleCreateTest, SavedPointsAddUpToAtMost255AndSavedHealthOfZeroIsOne) {
  Role* r = Armed(ECharacterType::Soldier);
  ASSERT_NE(r, nullptr);
  auto persist = std::make_shared<hw::CharacterPersist>();
  persist->ItSP = 250;
  persist->GgSP = 3;
  persist->FtSP = 255;
  persist->HlSP = 2;
  persist->Hl = 0.f;
  persist->Hunger = 7.f;
  // Attack and bonus health are read after creation, which has already applied the table values
  // once. The comparison below thus shows whether a further reset piles them up.
  const float attackBefore = r->m_pCurrentData->m_fAttack;
  const float healthBonusBefore = r->m_fAdditionalHealth;
  r->ResetCurrentData(persist, false);
  const hw::CharacterInitial& t = *r->m_pInitialData;
  // Saved points are added to those of the type and capped at 255: with 10 from the table, 10 +
  // 250 would be stored as 255. Glamour stays below the cap and shows the plain sum, while fortune
  // reaches the cap through its saved 255 alone.
  EXPECT_EQ(r->m_pCurrentData->m_iIntellect, std::min(255, t.m_iIntellect + 250));
  EXPECT_EQ(r->m_pCurrentData->m_iGlamour, t.m_iGlamour + 3);
  EXPECT_EQ(r->m_pCurrentData->m_iFortune, 255);
  // Two saved health points raise the bonus by 10, which is five for each point.
  EXPECT_FLOAT_EQ(r->m_fAdditionalHealth, healthBonusBefore + 10.f);
  EXPECT_FLOAT_EQ(r->m_pCurrentData->m_fAttack, attackBefore) << "a second reset adds the table once";
  EXPECT_FLOAT_EQ(r->m_pCurrentData->Health(), 1.f);
  EXPECT_FLOAT_EQ(r->m_pCurrentData->m_fHunger, 7.f);

  // Negative health is treated like zero and becomes 1, so a loaded role isn't dead at once. The
  // 42 that follows is taken over unchanged.
  persist->Hl = -5.f;
  r->ResetCurrentData(persist, false);
  EXPECT_FLOAT_EQ(r->m_pCurrentData->Health(), 1.f);
  persist->Hl = 42.f;
  r->ResetCurrentData(persist, false);
  EXPECT_FLOAT_EQ(r->m_pCurrentData->Health(), 42.f);
  // With true as second argument the saved 42 is ignored and the role starts with its full health.
  r->ResetCurrentData(persist, true);
  EXPECT_FLOAT_EQ(r->m_pCurrentData->Health(), r->MaxHealth());
}

TEST_F(RoleCreateTest, AComputerMateOfThePlayerGetsAHundredMoreUnderAHighHealthAdjustment) {
  // The adjustment is set before the spawns because the starting health is settled there.
  hw::StaticInfo::PlayerHPAdjustment = 6.f;
  Role* mate = Armed(ECharacterType::Soldier, hw::ETeam::TeamA);
  Role* rival = Armed(ECharacterType::Soldier, hw::ETeam::TeamB);
  ASSERT_TRUE(mate && rival);
  // The extra hundred goes on top of MaxHealth without raising it, so code that handles health
  // can't assume that it is at most the maximum. No player is spawned here; being in team A is
  // enough for the bonus.
  EXPECT_FLOAT_EQ(mate->m_pCurrentData->Health(), mate->MaxHealth() + 100.f);
  EXPECT_FLOAT_EQ(rival->m_pCurrentData->Health(), rival->MaxHealth());
}

TEST_F(RoleCreateTest, EachRoleHasOneSettleRecordAndTheSaveReadsItsState) {
  Role* r = Armed(ECharacterType::Soldier, hw::ETeam::TeamB);
  ASSERT_NE(r, nullptr);
  const auto& dict = Gm().m_pMatchSettleDataDict;
  ASSERT_TRUE(dict.contains(r->m_iId));
  EXPECT_EQ(dict.at(r->m_iId)->m_eTeam, hw::ETeam::TeamB);
  r->SetMatchSettleData();
  EXPECT_EQ(dict.count(r->m_iId), 1u);

  // The state is read through the base the save uses, not through Role itself.
  const hw::SaveCharacter& save = *r;
  EXPECT_TRUE(save.IsSaveRole());
  EXPECT_EQ(save.SaveId(), r->m_iId);
  EXPECT_FLOAT_EQ(save.SaveHealth(), r->m_pCurrentData->Health());
  EXPECT_EQ(save.SaveBaseBackPackCount(), 15);
  // The save gets the address of the role's own list and no copy, so what it changes there changes
  // the role.
  EXPECT_EQ(r->SaveBackPack(), &r->m_pBackPackDataList);
}

TEST_F(RoleCreateTest, TheHudsLabelIsMadeHiddenAndNamedAndTheSettleRecordTakesItsName) {
  int colours = 0;
  hw::ETeam colour = hw::ETeam::None;
  // The hooks are static and shared by all roles, so they are copied here and put back after the
  // spawn.
  const hw::RoleHudHooks saved = Role::s_hud;
  Role::s_hud.makeInfoLabel = [this](Role&) -> eng::Component* {
    return sandbox->engine().CreateObject("Label")->AddComponent<eng::Component>();
  };
  Role::s_hud.setInfoTeamColor = [&](eng::Component&, hw::ETeam team) {
    ++colours;
    colour = team;
  };
  Role* r = Armed(ECharacterType::Soldier, hw::ETeam::TeamB);
  // The hooks are restored before the first ASSERT, since a failed one leaves the test at once.
  // The lambdas refer to local variables and would otherwise outlive them.
  Role::s_hud = saved;
  ASSERT_NE(r, nullptr);
  ASSERT_TRUE(r->m_pInfoUIGo);
  EXPECT_FALSE(r->m_pInfoUIGo->activeSelf());
  EXPECT_FALSE(r->m_sInfoName.empty());
  // The colour hook must run exactly once and with the role's own team; the start value None would
  // show a call that never came.
  EXPECT_EQ(colours, 1);
  EXPECT_EQ(colour, hw::ETeam::TeamB);
  EXPECT_EQ(Gm().m_pMatchSettleDataDict.at(r->m_iId)->m_sName, r->m_sInfoName);
}

TEST_F(RoleCreateTest, ThePlayerIsSelectedFollowedAndTold) {
  int healthRefreshes = 0;
  float roguelikeDelay = 0.f;
  const hw::RoleHudHooks saved = Role::s_hud;
  // Both hooks are in place for the player and the mate, so a refresh caused by the mate would
  // raise the count to two.
  Role::s_hud.refreshHealth = [&] { ++healthRefreshes; };
  Role::s_hud.delayRoguelikeChoosePanel = [&](float seconds) { roguelikeDelay = seconds; };
  Role* player = Armed(ECharacterType::SwordmanA, hw::ETeam::TeamA, true);
  Role* mate = Armed(ECharacterType::Soldier, hw::ETeam::TeamA);
  Role::s_hud = saved;
  ASSERT_TRUE(player && mate);
  EXPECT_EQ(hw::IMatch::Instance()->m_pPlayer.Get(), player);
  EXPECT_EQ(hw::PlayerProgress::Instance().m_eCurrentCharacterType, ECharacterType::SwordmanA);
  EXPECT_EQ(healthRefreshes, 1) << "the player's only";
  EXPECT_FLOAT_EQ(roguelikeDelay, 1.f);
  EXPECT_TRUE(player->IsCommand(hw::SquadCommand::FollowMe));
  EXPECT_TRUE(mate->IsCommand(hw::SquadCommand::FollowMe));
}

TEST_F(RoleCreateTest, WhileTheNewItemRewardIsGrantedThePlayersFirstSlotComesFromTheTrialList) {
  const hw::CharacterInitial* trial = hw::StaticInfo::Instance().m_pCharacterInitialData.Find(ECharacterType::TrialItem)->get();
  const hw::CharacterInitial* soldier = hw::StaticInfo::Instance().m_pCharacterInitialData.Find(ECharacterType::Soldier)->get();
  ASSERT_TRUE(trial && trial->m_pItemZList && soldier && soldier->m_pItemZList);
  // The hook must answer true before the spawn, since the first slot is chosen there.
  hw::CharacterServices::s_ad.newItemRewardPending = [] { return true; };
  Role* player = Armed(ECharacterType::Soldier, hw::ETeam::TeamA, true);
  ASSERT_NE(player, nullptr);
  const auto in = [](const std::vector<EItemType>& list, EItemType t) {
    return std::find(list.begin(), list.end(), t) != list.end();
  };
  bool outsideSoldiers = false;
  // This spawn record names no slots, so each Init below makes a new loadout and draws the first
  // slot again.
  hw::CharacterSpawn again;
  again.id = player->m_iId;
  again.type = ECharacterType::Soldier;
  again.team = hw::ETeam::TeamA;
  for (int i = 0; i < 10; ++i) {
    const EItemType first = player->m_pBackPackDataList[0].m_eItemType;
    EXPECT_TRUE(in(*trial->m_pItemZList, first)) << hw::EnumName(first);
    // An item may be in both lists and would then prove nothing about its source. At least one of
    // the ten draws must be missing from the soldier's own list.
    outsideSoldiers = outsideSoldiers || !in(*soldier->m_pItemZList, first);
    player->Init(again);
  }
  EXPECT_TRUE(outsideSoldiers);
}

TEST_F(RoleCreateTest, TheDisplayItemGoesToItsHandToItsEquipmentPointOrOnTheBack) {
  Role* r = SpawnRole({0.f, 0.f, 0.f}, false);
  ASSERT_NE(r, nullptr);
  // A missing object gives null, but an existing one must have a parent, as the parent is used
  // unchecked.
  const auto parentOf = [](eng::GameObject* o) { return o ? &o->transform().parent()->gameObject() : nullptr; };

  r->m_eSimpleLoadItem = EItemType::AK47;
  r->m_bSimpleLoadItem = true;
  eng::GameObject* first = r->SimpleLoadOrEquipOrBackPackItem(false);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(parentOf(first), r->m_pRightHand.Get());
  // In the hand the item sits at the offset which the display hook gives for this object, not at
  // the hand's origin.
  const eng::Vector3 offset = Role::s_display.posOffset(*first);
  EXPECT_NEAR(eng::Magnitude(first->transform().localPosition() - offset), 0.f, 1e-5f);
  // The second call destroys the first object, after which the plain pointer may not be used. The
  // handle can still be asked and turns false.
  const eng::Handle<eng::GameObject> firstHandle(first);
  eng::GameObject* second = r->SimpleLoadOrEquipOrBackPackItem(false);
  EXPECT_FALSE(firstHandle) << "the hand shows one display item";
  ASSERT_NE(second, nullptr);

  // One flag is cleared before the next is set, so each call has a single place to choose: hand,
  // equipment point or back.
  r->m_bSimpleLoadItem = false;
  r->m_bSimpleEquipItem = true;
  r->m_eSimpleLoadItem = EItemType::MilitaryHelmet;
  eng::GameObject* helmet = r->SimpleLoadOrEquipOrBackPackItem(false);
  ASSERT_NE(helmet, nullptr);
  EXPECT_EQ(parentOf(helmet), r->m_pHeadAim.Get());

  r->m_bSimpleEquipItem = false;
  r->m_bSimpleBackPackItem = true;
  r->m_eSimpleLoadItem = EItemType::AK47;
  eng::GameObject* carried = r->SimpleLoadOrEquipOrBackPackItem(false);
  ASSERT_NE(carried, nullptr);
  EXPECT_EQ(parentOf(carried), r->m_pBackPack0.Get());
  // On the back the item lies exactly at the origin of its holder, without the offset used in the
  // hand.
  EXPECT_NEAR(eng::Magnitude(carried->transform().localPosition()), 0.f, 1e-6f);
}

}  // namespace
}  // namespace characters_testing
