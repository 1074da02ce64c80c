// A role's death: its revive delays and the revive of a flag match, the kill-all takeover of the
// player, its loot, and a body back in its pool starting its next life as a fresh one.
#include <gtest/gtest.h>

#include <vector>

#include "combat/items/treasure_box.h"
#include "data/character_initial.h"
#include "data/stack_item.h"
#include "foundation/match_kinds.h"
#include "foundation/match_settle_data.h"
#include "world/markers.h"
#include "role_fixture.h"

namespace characters_testing {
namespace {

using hw::ECharacterType;
using hw::EMatchConditionFinish;
using hw::ETeam;
using hw::Role;

// The finish condition decides what a death leads to, and it is kept in the GameManager, so each
// test chooses it through Kind and the destructor sets it back to None. Characters are found again
// by id and not by pointer, because a revived one may stand in another body.
class RoleDeathTest : public RoleTest {
 protected:
  RoleDeathTest() : gm(hw::GameManager::Instance()) {}
  ~RoleDeathTest() override {
    if (gm) gm->m_eMatchConditionFinish = EMatchConditionFinish::None;
  }
  void Kind(EMatchConditionFinish kind) { gm->m_eMatchConditionFinish = kind; }
  Role* SpawnAt(ETeam team, const eng::Vector3& at, bool player = false,
                ECharacterType type = ECharacterType::Soldier, bool unarmed = false) {
    // An unarmed role gets an empty slot list, which is not the same as null: null asks for the
    // default loadout of the type. Being static, the list stays valid for as long as a spawn may
    // point to it.
    static const std::vector<hw::StackItem> kNoSlots;
    auto* role = dynamic_cast<Role*>(sandbox->Spawn(type, team, at, player, unarmed ? &kNoSlots : nullptr));
    EXPECT_NE(role, nullptr);
    return role;
  }
  // The living character of the id in the team's list, or none.
  hw::Character* Living(ETeam team, std::int32_t id) {
    // A body can still be listed when it is dead or back in its pool, so the id alone isn't
    // enough; the handle, the life and the active flag are tested too.
    for (const auto& h : sandbox->match().m_pAllCharacterDict[static_cast<std::size_t>(team)])
      if (hw::Character* c = h.Get(); c && c->m_iId == id && !c->IsDie() && c->m_bActiveGo) return c;
    return nullptr;
  }
  // Boxes are searched among the items without an owner, and inactive ones are skipped because
  // they are already back in their pool.
  std::vector<hw::TreasureBox*> Boxes() {
    std::vector<hw::TreasureBox*> boxes;
    for (const auto& h : sandbox->match().m_pAllNoOwnerItemHashSet)
      if (auto* box = dynamic_cast<hw::TreasureBox*>(h.Get()); box && box->m_bActiveGo) boxes.push_back(box);
    return boxes;
  }
  hw::GameManager* gm;
};

TEST_F(RoleDeathTest, ThePlayersDeathStartsItsKillStreakAgainAndKeepsTheSettlementCounts) {
  Role* player = SpawnAt(ETeam::TeamA, {0.f, 0.f, 3.f}, true);
  Role* mate = SpawnAt(ETeam::TeamA, {2.f, 0.f, 3.f});
  ASSERT_TRUE(player && mate);
  // Both roles start from the same three counts, so any difference after the deaths comes from who
  // died and not from what was recorded.
  for (const Role* r : {player, mate}) {
    hw::MatchSettleData& record = *gm->m_pMatchSettleDataDict.at(r->m_iId);
    record.m_iKillCount = record.m_iRivalKillCount = record.m_iHeadShotCount = 3;
  }
  Kill(*player);
  Kill(*mate);
  sandbox->Step();
  const hw::MatchSettleData& own = *gm->m_pMatchSettleDataDict.at(player->m_iId);
  // Only the streak returns to zero; the rival kills and head shots of the same record are needed
  // for the settlement and stay at 3.
  EXPECT_EQ(own.m_iKillCount, 0);
  EXPECT_EQ(own.m_iRivalKillCount, 3);
  EXPECT_EQ(own.m_iHeadShotCount, 3);
  EXPECT_EQ(gm->m_pMatchSettleDataDict.at(mate->m_iId)->m_iKillCount, 3) << "only the local player's";
}

TEST_F(RoleDeathTest, TheReviveDelayIsFixedForThePlayerAndLongerForAQuickSecondDeath) {
  ASSERT_NE(gm, nullptr);
  Role* player = SpawnAt(ETeam::TeamA, {0.f, 0.f, 3.f}, true);
  Role* ai = SpawnAt(ETeam::TeamA, {3.f, 0.f, 3.f});
  ASSERT_TRUE(player && ai);
  // Running 20 seconds first keeps Now() - 15, the earliest time set below, above zero.
  sandbox->StepSeconds(20.f);
  struct Case {
    float sincePlanned;  // seconds since the last planned revive time
    float delay;
  };
  // The limit is 10 seconds after the last planned revive: 9.9 still counts as a quick death and
  // costs 40 seconds, exactly 10 costs 25.
  for (const Case c : {Case{5.f, 40.f}, Case{15.f, 25.f}, Case{9.9f, 40.f}, Case{10.f, 25.f}}) {
    // The time is set anew for each case because PlanReviveDelay also writes it: the call moves it
    // to now plus the delay it returns. Calling it twice in a row would thus lengthen the second
    // delay.
    ai->m_fReviveTime = Now() - c.sincePlanned;
    EXPECT_FLOAT_EQ(ai->PlanReviveDelay(), c.delay) << c.sincePlanned;
    EXPECT_FLOAT_EQ(ai->m_fReviveTime, Now() + c.delay);
    player->m_fReviveTime = Now() - c.sincePlanned;
    EXPECT_FLOAT_EQ(player->PlanReviveDelay(), 10.f);
    EXPECT_FLOAT_EQ(player->m_fReviveTime, Now() - c.sincePlanned) << "the player plans no revive time";
  }
}

TEST_F(RoleDeathTest, AFlagMatchRevivesARoleAfterItsDelayAtTheTeamPointsOfAMapWithoutFlags) {
  Kind(EMatchConditionFinish::Flag);
  eng::GameObject* point = sandbox->engine().CreateObject("TeamPoint");
  point->transform().SetPosition({30.f, 0.f, 30.f});
  point->AddComponent<hw::TeamPoint>();
  Role* ai = SpawnAt(ETeam::TeamB, {3.f, 0.f, 3.f});
  Role* stays = SpawnAt(ETeam::TeamB, {6.f, 0.f, 3.f});
  ASSERT_TRUE(ai && stays);
  // Only one of the two gets the flag. They share the team and the moment of death, so the flag
  // alone accounts for the different outcome.
  ai->m_bRevive = true;
  // The ids are noted before the deaths, since a body may serve another character afterwards.
  const std::int32_t id = ai->m_iId, staysId = stays->m_iId;
  Kill(*ai);
  Kill(*stays);
  // A first death waits 25 seconds, so nobody is back after 24.5 and the role is back after 25.5.
  sandbox->StepSeconds(24.5f);
  EXPECT_EQ(Living(ETeam::TeamB, id), nullptr);
  sandbox->StepSeconds(1.f);
  hw::Character* back = Living(ETeam::TeamB, id);
  ASSERT_NE(back, nullptr);
  // The place is checked with a tolerance of 3 m around the team point; the role died far outside
  // it.
  EXPECT_LT(glm::distance(back->transform().position(), eng::Vector3(30.f, 0.f, 30.f)), 3.f);
  EXPECT_EQ(Living(ETeam::TeamB, staysId), nullptr) << "a role without the revive flag stays dead";
}

TEST_F(RoleDeathTest, WithNeitherFlagsNorTeamPointsNobodyRevives) {
  Kind(EMatchConditionFinish::Flag);
  Role* ai = SpawnAt(ETeam::TeamB, {3.f, 0.f, 3.f});
  ASSERT_NE(ai, nullptr);
  ai->m_bRevive = true;
  const std::int32_t id = ai->m_iId;
  // Revive is also called directly, so the refusal is seen at once and not only by waiting for a
  // death to run its course.
  EXPECT_EQ(sandbox->match().Revive(id, ECharacterType::Soldier, ETeam::TeamB, hw::StaticInfo::InvalidPos,
                                    eng::kIdentity, nullptr),
            nullptr);
  Kill(*ai);
  // The 26 seconds go past the 25 of a first death, so a revive that is merely late can't be
  // mistaken for none.
  sandbox->StepSeconds(26.f);
  EXPECT_EQ(Living(ETeam::TeamB, id), nullptr);
}

TEST_F(RoleDeathTest, TheKillAllPlayerTakesOverTheFirstLivingMateAfterFourSecondsAndItsStreakStartsAgain) {
  Kind(EMatchConditionFinish::KillAll);
  Role* player = SpawnAt(ETeam::TeamA, {0.f, 0.f, 3.f}, true);
  // The mate is of another type than the player, so the type of the returning player tells whose
  // place was taken. It is spawned before the second mate and so comes first.
  Role* mate = SpawnAt(ETeam::TeamA, {5.f, 0.f, 8.f}, false, ECharacterType::KnightTeamA, true);
  // A second mate keeps team A from being emptied, which would end the round at once.
  Role* second = SpawnAt(ETeam::TeamA, {-5.f, 0.f, 8.f}, false, ECharacterType::Soldier, true);
  Role* rival = SpawnAt(ETeam::TeamB, {0.f, 0.f, 90.f}, false, ECharacterType::Soldier, true);
  ASSERT_TRUE(player && mate && second && rival);
  gm->m_pMatchSettleDataDict.at(player->m_iId)->m_iKillCount = 4;
  gm->m_pMatchSettleDataDict.at(player->m_iId)->m_iRivalKillCount = 4;
  Kill(*player);
  sandbox->Step();
  // The mate disappears with the next frame, while the player returns only later; for the time
  // between, neither of them stands in the match.
  EXPECT_FALSE(mate->m_bActiveGo) << "the mate's body went back to its pool";
  EXPECT_EQ(gm->m_pMatchSettleDataDict.at(player->m_iId)->m_iKillCount, 0);
  EXPECT_EQ(gm->m_pMatchSettleDataDict.at(player->m_iId)->m_iRivalKillCount, 4);
  sandbox->StepSeconds(3.5f);
  // The four seconds are bracketed: nobody after about 3.5, the player after about 4.5. The search
  // uses the player's fixed id, which stays the same in the new body.
  EXPECT_EQ(Living(ETeam::TeamA, hw::StaticInfo::PlayerId), nullptr);
  sandbox->StepSeconds(1.f);
  hw::Character* back = Living(ETeam::TeamA, hw::StaticInfo::PlayerId);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->m_eCharacterType, ECharacterType::KnightTeamA);
  // The match must point to the new body as well, or whatever follows the player would stay with
  // the dead one.
  EXPECT_EQ(sandbox->match().m_pPlayer.Get(), back);
  EXPECT_LT(glm::distance(back->transform().position(), second->LocalPosCache()), 3.f) << "where the living mate stands";
  EXPECT_EQ(sandbox->match().m_eMatchState, hw::EMatchState::Start);
}

TEST_F(RoleDeathTest, AKillAllPlayerWithoutALivingMateEndsTheRoundWithNoWinner) {
  Kind(EMatchConditionFinish::KillAll);
  // A reserve still waiting keeps the finish check from ending the round first.
  sandbox->match().m_pTeamAReserveList = {ECharacterType::KnightTeamA};
  Role* player = SpawnAt(ETeam::TeamA, {0.f, 0.f, 3.f}, true);
  ASSERT_TRUE(SpawnAt(ETeam::TeamB, {0.f, 0.f, 90.f}, false, ECharacterType::Soldier, true));
  ASSERT_NE(player, nullptr);
  Kill(*player);
  sandbox->Step();
  // One frame is enough here: without a mate to take over there is no wait of four seconds. The
  // winner is None although a rival is still alive.
  EXPECT_EQ(sandbox->match().m_eMatchState, hw::EMatchState::RoundEnd);
  EXPECT_EQ(sandbox->match().m_eRoundWinner, ETeam::None);
}

TEST_F(RoleDeathTest, ASoldierLeavesABoxOfItsSlotsForEightSecondsAZombieOrABodyMadeForThePoolNone) {
  Role* soldier = SpawnAt(ETeam::TeamB, {3.f, 0.f, 3.f});
  Role* zombie = SpawnAt(ETeam::TeamB, {8.f, 0.f, 3.f}, false, ECharacterType::Zombie);
  ASSERT_TRUE(soldier && zombie);
  // The slot types are copied while the soldier lives, so the comparison doesn't depend on what
  // its backpack holds after death.
  std::vector<hw::EItemType> carried;
  for (const hw::StackItem& s : soldier->m_pBackPackDataList) carried.push_back(s.m_eItemType);
  // If each slot were None, comparing the box with them would prove nothing.
  ASSERT_NE(std::count(carried.begin(), carried.end(), hw::EItemType::None), static_cast<long>(carried.size()));
  Role* forPool = SpawnAt(ETeam::TeamB, {12.f, 0.f, 3.f});
  ASSERT_NE(forPool, nullptr);
  forPool->m_bCreateForPool = true;
  // The two that leave nothing die first and are checked before the soldier, so a box found later
  // can only be the soldier's.
  Kill(*zombie);
  Kill(*forPool);
  sandbox->Step();
  EXPECT_TRUE(Boxes().empty());
  EXPECT_FALSE(forPool->m_bCreateForPool) << "the flag is spent";
  Kill(*soldier);
  sandbox->Step();
  std::vector<hw::TreasureBox*> boxes = Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  // The box keeps the order of the backpack, empty slots included, so both can be compared index
  // by index.
  for (std::size_t i = 0; i < carried.size(); ++i) EXPECT_EQ(boxes[0]->m_pStackItemList[i].m_eItemType, carried[i]) << i;
  EXPECT_NEAR(boxes[0]->transform().position().x, 3.f, 0.5f);
  EXPECT_FALSE(Living(ETeam::TeamB, soldier->m_iId));
  // After 7.8 seconds the box is still there, and 0.4 seconds later, at 8.2, it has gone.
  sandbox->StepSeconds(7.8f);
  EXPECT_EQ(Boxes().size(), 1u);
  sandbox->StepSeconds(0.4f);
  EXPECT_TRUE(Boxes().empty()) << "the untouched box went back to its pool";
}

TEST_F(RoleDeathTest, ABodyBackFromItsPoolInitialisesLikeAFreshOne) {
  Role* fresh = SpawnAt(ETeam::TeamA, {0.f, 0.f, 3.f}, false, ECharacterType::KnightTeamA);
  Role* used = SpawnAt(ETeam::TeamA, {4.f, 0.f, 3.f}, false, ECharacterType::KnightTeamA);
  ASSERT_TRUE(fresh && used);
  // The values are spoiled on purpose, and each is one that the next life must not inherit:
  // bonuses, points, armour, pressed input, posture and a reload in progress.
  used->m_fAdditionalHealth = 80.f;
  used->m_fAdditionalSpeed = 2.f;
  used->m_pCurrentData->m_fAttack = 99.f;
  used->m_pCurrentData->m_iGlamour = 40;
  used->m_fHeadArmor = 0.1f;
  used->m_bPressA = used->m_bHyper = true;
  used->SetCrouch(true);
  used->m_bSingleShellReloading = true;
  used->Collect();
  Role* again = SpawnAt(ETeam::TeamA, {8.f, 0.f, 3.f}, false, ECharacterType::KnightTeamA);
  // Without this the checks could pass on a body that was never used. The pointers used and again
  // name the same object from here on.
  ASSERT_EQ(again, used) << "the pool hands the same body out again";
  // The untouched role of the same type gives the expected values, so the test doesn't repeat the
  // numbers of the table.
  EXPECT_FLOAT_EQ(again->MaxHealth(), fresh->MaxHealth());
  EXPECT_FLOAT_EQ(again->m_pCurrentData->Health(), fresh->m_pCurrentData->Health());
  EXPECT_FLOAT_EQ(again->m_pCurrentData->m_fAttack, fresh->m_pCurrentData->m_fAttack);
  EXPECT_EQ(again->m_pCurrentData->m_iGlamour, fresh->m_pCurrentData->m_iGlamour);
  EXPECT_FLOAT_EQ(again->m_fAdditionalSpeed, fresh->m_fAdditionalSpeed);
  EXPECT_FLOAT_EQ(again->m_fHeadArmor, 2.5f);
  EXPECT_FALSE(again->m_bPressA || again->m_bHyper || again->Crouch() || again->m_bSingleShellReloading);
  EXPECT_EQ(again->m_pBackPackDataList.size(), fresh->m_pBackPackDataList.size());
}

}  // namespace
}  // namespace characters_testing
