/*
 * Runs buffs on characters spawned into a sandbox match and reads their effects back from the
 * owner's clocks, health, magazine and set of playing kinds. The usual path is to take a unit from
 * its pool, start it with CastDamage, step the sandbox and then compare. The order matters,
 * because the cast puts the kind's mark on the owner and the steps run the unit down until it
 * returns to its pool and the mark goes. The presentation flags, the match and the Role hooks are
 * shared state, so tests that change them also put them back. The dog form tests follow a buff
 * whose end swaps one character for another.
 */
#include "combat/magic/buff_kinds.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "characters/character_templates.h"
#include "characters/role.h"
#include "combat/items/item.h"
#include "combat/magic/buff_passives.h"
#include "combat/magic/buff_presentation.h"
#include "combat/magic/buff_units.h"
#include "data/character_initial.h"
#include "data/enums/buff_types.h"
#include "data/enums/character_types.h"
#include "data/enums/item_types.h"
#include "data/enums/magics.h"
#include "data/item_initial.h"
#include "data/magic/magic.h"
#include "data/stack_item.h"
#include "data/static_info.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "foundation/game_manager.h"
#include "platform/sandbox.h"
#include "platform/sandbox_fixture.h"

namespace {

using hw::BuffType;
using hw::Character;
using hw::ECharacterType;
using hw::ETeam;

// Holds the scope as a base class rather than a member. Bases are built in the order they are
// listed, so the scope is in place before SandboxFixture is constructed and outlives it at
// destruction.
struct RoleBodies {
  hw::RoleBodiesScope scope;
};

class BuffTest : private RoleBodies, public sandbox_testing::SandboxFixture {
 protected:
  // The presentation state is static and outlives a test. Without a reset on both sides, a silence
  // left showing by one test would be read by the next.
  BuffTest() { hw::BuffPresentation::Reset(); }
  ~BuffTest() override { hw::BuffPresentation::Reset(); }

  hw::Role* Spawn(const eng::Vector3& at, ETeam team = ETeam::TeamA, bool player = false,
                  ECharacterType type = ECharacterType::Soldier) {
    std::vector<hw::StackItem> slots;
    // Ten slots numbered 0 to 9. The vector is passed by address and lives only until Spawn
    // returns.
    for (int i = 0; i < 10; ++i) slots.emplace_back(i);
    auto* role = dynamic_cast<hw::Role*>(sandbox->Spawn(type, team, at, player, &slots));
    // EXPECT records the failure and carries on, so a spawn that is not a Role still returns null
    // to the caller.
    EXPECT_NE(role, nullptr);
    return role;
  }
  // The gun in slot 0, drawn into the hand, its magazine holding `magazine` rounds.
  hw::Item* Arm(hw::Role& role, int magazine) {
    role.m_pBackPackDataList[0].SetItemType(hw::EItemType::AK47);
    role.m_pBackPackDataList[0].m_iCount = 1;
    role.MakeLiveItem(role.m_pBackPackDataList[0]);
    // The slot needs its type, count and live item before it is chosen, since SwitchItem draws
    // whatever the desired slot holds and the next line reads the result from the hand.
    role.m_iDesireSlotIndex = 0;
    role.SwitchItem();
    hw::Item* gun = role.m_pAcitveItem.Get();
    EXPECT_TRUE(gun && gun->IsGun());
    // An empty hand gives null after a recorded failure, which is why callers assert on the result
    // before using it.
    if (gun) gun->SetMagazineAmmo(magazine);
    return gun;
  }
  // Find gives a pointer to the table's shared pointer, or null for a type without an entry. Both
  // cases come back as one shared pointer that the caller can test.
  static std::shared_ptr<hw::Magic> MagicOf(hw::EMagicType type) {
    const auto* found = hw::StaticInfo::Instance().m_pMagicInitialData.Find(type);
    return found ? *found : nullptr;
  }
  static bool Marked(const Character& c, BuffType kind) { return c.m_pPlayingBuffHashSet.contains(kind); }
  static float Now() { return hw::GameManager::m_fTime; }
};

TEST_F(BuffTest, TwoStartersInOneFrameStartOneBuffAndAnUntestedSecondLeavesTheFirstsMark) {
  hw::Role* c = Spawn({0.f, 0.f, 40.f});
  // TakeBuffFor gives null when the owner already carries the kind's mark, so the result doubles
  // as the test for a running buff. The mark is set by CastDamage, not by the take.
  auto* first = hw::TakeBuffFor<hw::CelerityBuff>(*c, 3.f);
  ASSERT_NE(first, nullptr);
  first->CastDamage(*c);
  EXPECT_EQ(hw::TakeBuffFor<hw::CelerityBuff>(*c, 3.f), nullptr) << "the second starter sees the mark";
  // A starter that takes a unit without testing the set: its unit goes straight back.
  auto* stray = hw::TakeBuff<hw::CelerityBuff>(3.f);
  ASSERT_NE(stray, nullptr);
  // The set holds one mark per kind and no count of units. The refused unit must therefore go back
  // without erasing the mark, or the first buff would run on unmarked and a third starter would be
  // let in.
  stray->CastDamage(*c);
  EXPECT_FALSE(stray->m_bActiveGo);
  EXPECT_TRUE(Marked(*c, BuffType::Celerity)) << "the live unit keeps its mark";
  // 0.2 s past the 3 s lifetime, so the frame that collects the unit has surely run.
  sandbox->StepSeconds(3.2f);
  EXPECT_FALSE(first->m_bActiveGo);
  EXPECT_FALSE(Marked(*c, BuffType::Celerity));
}

// Each kind's values on its owner while it lives (R = 4 s) and after it has returned.
TEST_F(BuffTest, EachKindSetsItsValuesForItsLifetimeAndTheyRunOutWithIt) {
  // `check` runs twice for each kind, with `during` true 1 s into the buff and false after its
  // end, so one function states both the value and the rest value it must fall back to.
  struct Case {
    const char* name;
    BuffType kind;
    std::function<void(Character&)> start;
    std::function<void(Character&, bool during)> check;
  };
  // Both clocks hold factors and read 1 when nothing runs. The temporary speed below is an added
  // amount instead, so its rest value is 0.
  auto pace = [](Character& c, float animation, float recoil) {
    EXPECT_FLOAT_EQ(c.m_pTemporaryAnimationSpeedClock.Value(), animation);
    EXPECT_FLOAT_EQ(c.m_pTemporaryGunRecoilSpeedClock.Value(), recoil);
  };
  std::vector<Case> cases;
  cases.push_back({"Assault", BuffType::Assault,
                   [](Character& c) { hw::TakeBuffFor<hw::AssaultBuff>(c, 4.f)->CastDamage(c); },
                   [&](Character& c, bool during) {
                     pace(c, during ? 2.f : 1.f, during ? 0.5f : 1.f);
                     // The base is read from the character at each check, so the test does not
                     // depend on the soldier's numbers. A base of 100 would have to read 1100
                     // during the buff and 100 after it.
                     const float base = c.m_pInitialData->m_fStamina + c.m_fAdditionalStamina;
                     EXPECT_FLOAT_EQ(c.MaxStamina(), during ? 11.f * base : base);
                   }});
  cases.push_back({"Celerity", BuffType::Celerity,
                   [](Character& c) { hw::TakeBuffFor<hw::CelerityBuff>(c, 4.f)->CastDamage(c); },
                   [&](Character& c, bool during) {
                     pace(c, during ? 2.f : 1.f, during ? 0.75f : 1.f);
                     EXPECT_FLOAT_EQ(c.m_fTemporarySpeed, during ? 4.f : 0.f);
                   }});
  cases.push_back({"Nothingness", BuffType::Nothingness,
                   [](Character& c) { hw::TakeBuffFor<hw::Nothingness>(c, 4.f)->CastDamage(c); },
                   [](Character& c, bool during) {
                     // IsUp is true once the clock has run out, so it has to be the opposite of
                     // `during`. The Shield and Silence cases read their clocks the same way.
                     EXPECT_EQ(c.m_pInvincibleClock.IsUp(), !during);
                     // The speed lasts half the lifetime; the check at 1 s falls within it.
                     EXPECT_FLOAT_EQ(c.m_fTemporarySpeed, during ? 10.f : 0.f);
                   }});
  cases.push_back({"Shield", BuffType::Shield,
                   [](Character& c) { hw::TakeBuffFor<hw::ShieldBuff>(c, 4.f)->CastDamage(c, false); },
                   [](Character& c, bool during) { EXPECT_EQ(c.m_pInvincibleClock.IsUp(), !during); }});
  cases.push_back({"Silence", BuffType::Silence,
                   [](Character& c) { hw::TakeBuffFor<hw::SilenceBuff>(c, 4.f)->CastDamage(c); },
                   [](Character& c, bool during) { EXPECT_EQ(c.m_pSilenceClock.IsUp(), !during); }});
  cases.push_back({"Blindness", BuffType::Blindness,
                   [](Character& c) { hw::TakeBuffFor<hw::BlindnessBuff>(c, 4.f)->CastDamage(c); },
                   [](Character& c, bool during) {
                     // The destination is scattered by the offset, and the focus is the offset itself.
                     if (during) {
                       // The offset itself is random, so the test checks that two places agree on
                       // it: destination minus own position must equal the focus point. Nothing is
                       // compared after the end; there only the mark is checked.
                       const eng::Vector3 scatter = c.m_vAIDestination - c.LocalPosCache();
                       EXPECT_NEAR(scatter.x, c.m_vAIFocusPos.x, 1e-3f);
                       EXPECT_NEAR(scatter.z, c.m_vAIFocusPos.z, 1e-3f);
                       EXPECT_EQ(c.m_vAIFocusPos.y, 0.f);
                     }
                   }});
  float x = -40.f;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // The increment comes first, so the six soldiers stand at x = -32, -24, -16, -8, 0 and 8.
    // Earlier ones stay in the match, and the 8 m gaps keep them apart.
    hw::Role* c = Spawn({x += 8.f, 0.f, 40.f});
    sandbox->Step();
    k.start(*c);
    EXPECT_TRUE(Marked(*c, k.kind));
    sandbox->StepSeconds(1.f);
    k.check(*c, true);
    // 1 s and 3.2 s make 4.2 s, just past the 4 s lifetime.
    sandbox->StepSeconds(3.2f);
    EXPECT_FALSE(Marked(*c, k.kind));
    k.check(*c, false);
  }
}

TEST_F(BuffTest, APoisonTicksEverySecondOfItsLifetimeAndSlowsForEightSeconds) {
  hw::Role* c = Spawn({0.f, 0.f, 40.f});
  // A fixed start lets the total damage be read as a plain difference, whatever health the spawn
  // gave.
  c->m_pCurrentData->SetHealth(100.f);
  sandbox->Step();
  hw::TakeBuffFor<hw::PoisonBuff>(*c, 10.f)->CastDamage(*c, false);
  // The whole count is set at the cast, one tick for each second of the 10 s lifetime, before any
  // step has run.
  EXPECT_EQ(c->m_iHealOrInjuryCout, 10);
  sandbox->StepSeconds(7.9f);
  EXPECT_FLOAT_EQ(c->m_fTemporarySpeed, -3.f);
  // The slow has its own 8 s clock inside the 10 s poison. The checks at 7.9 s and 8.2 s lie on
  // either side of its end.
  sandbox->StepSeconds(0.3f);
  EXPECT_FLOAT_EQ(c->m_fTemporarySpeed, 0.f);
  sandbox->StepSeconds(2.5f);
  // At 10.7 s all ten ticks have landed and taken 33 in all, leaving 67. The tolerance allows for
  // rounding over repeated subtractions.
  EXPECT_NEAR(c->m_pCurrentData->Health(), 100.f - 33.f, 1e-3f);
  EXPECT_FALSE(Marked(*c, BuffType::Poison));
}

TEST_F(BuffTest, AnAssaultBuffRaisesTheMagazineToAtMostTwoMagazines) {
  // 30 stands for a full magazine and is swapped for the gun's real size below, while 0 and 10 are
  // used as they are. With a size of 30 the results are 30, 40 and 60. The same number also spaces
  // the soldiers along x.
  for (const int start : {0, 10, 30}) {
    hw::Role* c = Spawn({static_cast<float>(start), 0.f, 40.f});
    hw::Item* gun = Arm(*c, start);
    ASSERT_NE(gun, nullptr);
    const int size = gun->MagazineSize();
    ASSERT_GT(size, 0);
    gun->SetMagazineAmmo(start == 30 ? size : start);
    const int before = gun->MagazineAmmo();
    hw::TakeBuffFor<hw::AssaultBuff>(*c, 10.f)->CastDamage(*c);
    EXPECT_EQ(gun->MagazineAmmo(), std::min(before + size, 2 * size)) << start;
  }
}

TEST_F(BuffTest, ADecelerationBuffEndsTheMomentItsOwnerLeavesTheAreaAndStopsItsClocks) {
  hw::Role* c = Spawn({0.f, 0.f, 40.f});
  sandbox->Step();
  eng::GameObject* areaObject = sandbox->engine().CreateObject("Area");
  auto* area = areaObject->AddComponent<hw::PoolUnitBase>();
  // A bare pool unit plays the area. It must be marked active by hand, as an inactive area ends
  // the slow, and its collect time lies 100 s ahead so that it cannot run out during the test.
  area->m_bActiveGo = true;
  area->m_fCollectTime = Now() + 100.f;
  auto* slow = hw::TakeBuffFor<hw::DecelerationAreaBuff>(*c, 1.f);
  ASSERT_NE(slow, nullptr);
  // The last argument is the area's centre, here the spot where the owner stands. Moving to x =
  // 5.1 further down therefore puts the owner 5.1 m from the centre, outside the range.
  slow->CastDamage(*c, *area, c->LocalPosCache());
  sandbox->StepSeconds(2.f);
  EXPECT_TRUE(slow->m_bActiveGo) << "held beyond its pool lifetime while in range";
  EXPECT_FLOAT_EQ(c->m_fTemporarySpeed, -3.f);
  EXPECT_FLOAT_EQ(c->m_pTemporaryAnimationSpeedClock.Value(), 0.6f);
  c->transform().SetPosition({5.1f, 0.f, 40.f});
  sandbox->Step();
  EXPECT_FALSE(slow->m_bActiveGo);
  EXPECT_FALSE(Marked(*c, BuffType::DecelerationAreaBuff));
  EXPECT_FLOAT_EQ(c->m_fTemporarySpeed, 0.f);
  // The clocks are stopped when the buff ends, not left to run out. Otherwise the slow would
  // linger on an owner who has already left the area.
  EXPECT_TRUE(c->m_pTemporarySpeedClock.IsUp());
  EXPECT_FLOAT_EQ(c->m_pTemporaryAnimationSpeedClock.Value(), 1.f);
  EXPECT_FLOAT_EQ(c->m_pTemporaryGunRecoilSpeedClock.Value(), 1.f);

  // An area back in its pool ends the slow too.
  c->transform().SetPosition({0.f, 0.f, 40.f});
  // This step lets the cached position take up the move before LocalPosCache() is passed as the
  // new centre.
  sandbox->Step();
  auto* again = hw::TakeBuffFor<hw::DecelerationAreaBuff>(*c, 1.f);
  again->CastDamage(*c, *area, c->LocalPosCache());
  area->m_bActiveGo = false;
  sandbox->Step();
  EXPECT_FALSE(again->m_bActiveGo);
}

TEST_F(BuffTest, TheStrikeAuraSpreadsToMatesInRangeAndItsBuffEndsByDistanceAndComesBack) {
  const auto magic = MagicOf(hw::EMagicType::StrikeAura);
  ASSERT_NE(magic, nullptr);
  hw::Role* carrier = Spawn({0.f, 0.f, 40.f});
  hw::Role* near = Spawn({5.f, 0.f, 40.f});
  hw::Role* far = Spawn({20.f, 0.f, 40.f});
  // The rival stands 3 m away, nearer than the mate at 5 m, so only its team can keep the aura off
  // it. The soldier at 20 m tests distance alone.
  hw::Role* rival = Spawn({0.f, 0.f, 43.f}, ETeam::TeamB);
  sandbox->Step();
  // Taken with a lifetime of 0, yet the aura must still be active after 3 s. It ends with its
  // carrier, not by time.
  auto* aura = dynamic_cast<hw::StrikeAura*>(hw::TakePoolUnit(hw::BuffPoolPath("StrikeAura"), 0.f));
  ASSERT_NE(aura, nullptr);
  aura->CastDamage(*carrier, *magic);
  sandbox->Step();
  EXPECT_TRUE(Marked(*carrier, BuffType::StrikeAuraBuff));
  EXPECT_TRUE(Marked(*near, BuffType::StrikeAuraBuff));
  EXPECT_FALSE(Marked(*far, BuffType::StrikeAuraBuff));
  EXPECT_FALSE(Marked(*rival, BuffType::StrikeAuraBuff));
  EXPECT_FLOAT_EQ(near->m_pTemporaryAttackClock.Value(), magic->m_fAttack);
  sandbox->StepSeconds(3.f);
  EXPECT_TRUE(Marked(*near, BuffType::StrikeAuraBuff)) << "held beyond the buff's 1 s while in range";
  EXPECT_TRUE(aura->m_bActiveGo) << "the aura has no lifetime of its own";

  near->transform().SetPosition({10.5f, 0.f, 40.f});
  sandbox->Step();
  EXPECT_FALSE(Marked(*near, BuffType::StrikeAuraBuff));
  EXPECT_TRUE(near->m_pTemporaryAttackClock.IsUp()) << "the clock stops with the buff";
  EXPECT_FLOAT_EQ(near->m_pTemporaryAttackClock.Value(), 1.f);
  near->transform().SetPosition({5.f, 0.f, 40.f});
  // Two steps make room for both the moved position to be seen and the aura's next pass to act on
  // it, in whichever order they update.
  sandbox->Step();
  sandbox->Step();
  EXPECT_TRUE(Marked(*near, BuffType::StrikeAuraBuff)) << "the next pass restarts it";

  carrier->m_pCurrentData->SetHealth(0.f);
  // The carrier's death ends the aura, and the aura's end in turn ends the buffs it handed out.
  // Two steps let that chain reach the mate.
  sandbox->Step();
  sandbox->Step();
  EXPECT_FALSE(aura->m_bActiveGo);
  EXPECT_FALSE(Marked(*near, BuffType::StrikeAuraBuff));
}

TEST_F(BuffTest, TheSilenceSpritesShowWhileThePlayerIsSilencedAndGoAtTheEndAndAtDeath) {
  hw::Role* player = Spawn({0.f, 0.f, 40.f}, ETeam::TeamA, true);
  hw::Role* other = Spawn({4.f, 0.f, 40.f});
  sandbox->Step();
  hw::TakeBuffFor<hw::SilenceBuff>(*player, 2.f)->CastDamage(*player);
  EXPECT_TRUE(hw::BuffPresentation::s_bSilenceSprites);
  // Another character's silence ending leaves the player's buttons silenced.
  hw::TakeBuffFor<hw::SilenceBuff>(*other, 0.5f)->CastDamage(*other);
  // By now the other soldier's 0.5 s silence is over and the player's 2 s one is not. The sprites
  // are a single static flag, so a unit may clear it only when its own owner is the player.
  sandbox->StepSeconds(1.f);
  EXPECT_TRUE(hw::BuffPresentation::s_bSilenceSprites);
  sandbox->StepSeconds(1.2f);
  EXPECT_FALSE(hw::BuffPresentation::s_bSilenceSprites);
  EXPECT_FALSE(Marked(*player, BuffType::Silence));

  auto* again = hw::TakeBuffFor<hw::SilenceBuff>(*player, 10.f);
  again->CastDamage(*player);
  EXPECT_TRUE(hw::BuffPresentation::s_bSilenceSprites);
  player->m_pCurrentData->SetHealth(0.f);
  sandbox->Step();
  // The buff had 10 s to run, so only the death can have ended it within this one step.
  EXPECT_FALSE(again->m_bActiveGo);
  EXPECT_FALSE(hw::BuffPresentation::s_bSilenceSprites);
}

TEST_F(BuffTest, AmmoRecoveryAddsAShotAfterEveryChangeAtChanceOneAndNeverAtZero) {
  for (const float chance : {0.f, 1.f}) {
    hw::Role* c = Spawn({chance * 10.f, 0.f, 40.f});
    hw::Item* gun = Arm(*c, 20);
    ASSERT_NE(gun, nullptr);
    hw::Magic magic;
    // The unit reads its chance from m_fAttack. At 1 every change of the count earns a round and
    // at 0 none does, so the test needs no random numbers.
    magic.m_fAttack = chance;
    auto* unit = dynamic_cast<hw::AmmoRecovery*>(hw::TakePoolUnit(hw::BuffPoolPath("AmmoRecovery"), 0.f));
    ASSERT_NE(unit, nullptr);
    unit->CastDamage(*c, magic);
    sandbox->Step();
    const int first = gun->MagazineAmmo();
    EXPECT_EQ(first, chance > 0.f ? 21 : 20) << "the first count seen is a change";
    gun->SetMagazineAmmo(first - 1);  // a shot
    sandbox->Step();
    EXPECT_EQ(gun->MagazineAmmo(), chance > 0.f ? first : first - 1);
    // The round the unit added itself must not count as a change. If it did, a chance of 1 would
    // add another round every frame.
    sandbox->Step();
    EXPECT_EQ(gun->MagazineAmmo(), chance > 0.f ? first : first - 1) << "no change, no chance";
    gun->SetMagazineAmmo(30);  // a reload
    sandbox->Step();
    EXPECT_EQ(gun->MagazineAmmo(), chance > 0.f ? 31 : 30);
    // Handed back by hand before `magic` leaves scope, so the unit does not go on topping up this
    // gun during the next pass.
    unit->Collect();
  }
}

TEST_F(BuffTest, FasterAttackWithAFactorOfZeroLeavesTheRecoilSpeed) {
  hw::Role* c = Spawn({0.f, 0.f, 40.f});
  for (const float factor : {2.f, 0.f}) {
    hw::Magic magic;
    magic.m_fAttack = factor;
    // Both passes use the same soldier. Stopping the clock brings it back to 1, so in the second
    // pass a reading of 1 shows that the factor of 0 left it alone, and not that 0.5 was carried
    // over.
    c->m_pTemporaryGunRecoilSpeedClock.Stop();
    auto* unit = dynamic_cast<hw::FasterAttack*>(hw::TakePoolUnit(hw::BuffPoolPath("FasterAttack"), 0.f));
    ASSERT_NE(unit, nullptr);
    unit->CastDamage(*c, magic);
    sandbox->Step();
    EXPECT_FLOAT_EQ(c->m_pTemporaryAnimationSpeedClock.Value(), factor);
    EXPECT_FLOAT_EQ(c->m_pTemporaryGunRecoilSpeedClock.Value(), factor > 0.f ? 0.5f : 1.f);
    unit->Collect();
  }
}

// Adds the helpers for a buff that replaces its owner at its end. The rule under test throughout
// is that no more than one active character carries a given id at any step.
class DogFormTest : public BuffTest {
 protected:
  // A dog form of a soldier of team A.
  hw::DogMagicBuff* Transform(Character& dog, float lifetime) {
    auto* buff = hw::TakeBuffFor<hw::DogMagicBuff>(dog, lifetime);
    EXPECT_NE(buff, nullptr);
    if (buff) buff->CastDamage(dog, ECharacterType::Soldier, ETeam::TeamA, "Rex");
    return buff;
  }
  // The active characters of the match with the id.
  std::vector<Character*> WithId(std::int32_t id) {
    std::vector<Character*> out;
    // Walks the lists of all teams, because the dog and its former self may be on different ones.
    // Empty handles and characters back in their pool are skipped.
    for (const auto& list : hw::IMatch::Instance()->m_pAllCharacterDict)
      for (const eng::Handle<Character>& h : list)
        if (Character* c = h.Get(); c && c->m_bActiveGo && c->m_iId == id) out.push_back(c);
    return out;
  }
};

TEST_F(DogFormTest, TheDogTurnsBackAliveWithItsHealthAndItsFormsItemGone) {
  hw::Role* dog = Spawn({0.f, 0.f, 40.f}, ETeam::TeamA, false, ECharacterType::GermanShepherd);
  ASSERT_NE(dog, nullptr);
  dog->m_pBackPackDataList[2].SetItemType(hw::EItemType::GermanShepherdPaw);
  dog->m_pBackPackDataList[2].m_iCount = 1;
  // The rifle is the control: it must survive the change, which shows that the backpack is carried
  // over and only the form's own item is taken out.
  dog->m_pBackPackDataList[3].SetItemType(hw::EItemType::AK47);
  dog->m_pBackPackDataList[3].m_iCount = 1;
  sandbox->Step();
  dog->m_pCurrentData->SetHealth(37.f);
  // Kept aside because the dog object goes back to its pool, and the former self is found by this
  // id.
  const std::int32_t id = dog->m_iId;
  hw::DogMagicBuff* buff = Transform(*dog, 1.f);
  ASSERT_NE(buff, nullptr);
  EXPECT_EQ(buff->m_eDogItemType, hw::EItemType::GermanShepherdPaw);
  // One frame at a time, so that a frame with both bodies active would be caught. The limit of 40
  // steps stops the loop if the buff never ends.
  for (int i = 0; i < 40 && buff->m_bActiveGo; ++i) {
    sandbox->Step();
    EXPECT_LE(WithId(id).size(), 1u);
  }
  EXPECT_FALSE(dog->m_bActiveGo) << "the dog went back to its pool";
  const std::vector<Character*> former = WithId(id);
  ASSERT_EQ(former.size(), 1u);
  EXPECT_EQ(former[0]->m_eCharacterType, ECharacterType::Soldier);
  EXPECT_EQ(former[0]->m_eTeam, ETeam::TeamA);
  EXPECT_FLOAT_EQ(former[0]->m_pCurrentData->Health(), 37.f);
  bool paw = false, rifle = false;
  for (const hw::StackItem& slot : former[0]->m_pBackPackDataList) {
    paw = paw || slot.ItemType() == hw::EItemType::GermanShepherdPaw;
    rifle = rifle || slot.ItemType() == hw::EItemType::AK47;
  }
  EXPECT_FALSE(paw);
  EXPECT_TRUE(rifle);
}

TEST_F(DogFormTest, ADeadDogTurnsBackOnceAndItsFormerSelfDiesByTheNormalRoad) {
  hw::Role* dog = Spawn({0.f, 0.f, 40.f}, ETeam::TeamB, false, ECharacterType::GermanShepherd);
  ASSERT_NE(dog, nullptr);
  sandbox->Step();
  const std::int32_t id = dog->m_iId;
  // 16 s is far longer than the ten steps below, so the dog's death must be what ends the buff.
  Transform(*dog, 16.f);
  std::vector<std::pair<std::int32_t, ECharacterType>> drops;  // who left loot at death
  const auto savedDrop = hw::Role::s_dropTreasureBox;
  // The hook is static and captures the local `drops` by reference, so the saved one is put back
  // before this test returns. It notes id and type at the moment of the drop, when the two bodies
  // can still be told apart.
  hw::Role::s_dropTreasureBox = [&](hw::Role& who, std::int32_t, const std::vector<hw::StackItem>&,
                                    const eng::Vector3&, float) { drops.emplace_back(who.m_iId, who.m_eCharacterType); };
  dog->m_pCurrentData->SetHealth(0.f);
  for (int i = 0; i < 10; ++i) {
    sandbox->Step();
    EXPECT_LE(WithId(id).size(), 1u);
  }
  hw::Role::s_dropTreasureBox = savedDrop;
  EXPECT_FALSE(dog->m_bActiveGo);
  // One death by the normal road, the former character's: looted once, never the dog's body.
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_EQ(drops[0].first, id);
  EXPECT_EQ(drops[0].second, ECharacterType::Soldier);
  EXPECT_TRUE(WithId(id).empty()) << "the dead leave their team's list";
}

TEST_F(DogFormTest, ThePlayersDogTurnsBackIntoThePlayersRoleAndTheHudFollows) {
  hw::Role* dog = Spawn({0.f, 0.f, 40.f}, ETeam::TeamA, true, ECharacterType::GermanShepherd);
  ASSERT_NE(dog, nullptr);
  sandbox->Step();
  int redraws = 0;
  const auto saved = hw::Role::s_hudButtonSprites;
  hw::Role::s_hudButtonSprites = [&](hw::Role&) { ++redraws; };
  hw::DogMagicBuff* buff = Transform(*dog, 0.5f);
  ASSERT_NE(buff, nullptr);
  sandbox->StepSeconds(1.f);
  hw::Role::s_hudButtonSprites = saved;
  Character* player = hw::IMatch::Instance()->m_pPlayer.Get();
  ASSERT_NE(player, nullptr);
  // The match's player handle has to move to a different object that keeps the player's id; the
  // dog's own object is not reused.
  EXPECT_NE(player, dog);
  EXPECT_EQ(player->m_iId, hw::StaticInfo::PlayerId);
  EXPECT_EQ(player->m_eCharacterType, ECharacterType::Soldier);
  EXPECT_GE(redraws, 1);
}

TEST_F(DogFormTest, NoCharacterIsMadeWhileTheMatchIsTornDown) {
  hw::Role* dog = Spawn({0.f, 0.f, 40.f}, ETeam::TeamA, false, ECharacterType::GermanShepherd);
  sandbox->Step();
  const std::int32_t id = dog->m_iId;
  hw::DogMagicBuff* buff = Transform(*dog, 10.f);
  // The flag is raised only around a direct Collect, so the buff goes back by its ordinary road
  // with nothing changed but the teardown state. The mark must still be cleared, while the dog
  // stays the one active holder of its id.
  hw::IMatch::Instance()->m_bTornDown = true;
  buff->Collect();
  hw::IMatch::Instance()->m_bTornDown = false;
  EXPECT_FALSE(Marked(*dog, BuffType::DogMagicBuff));
  EXPECT_TRUE(dog->m_bActiveGo) << "the turn-back is skipped";
  EXPECT_EQ(WithId(id).size(), 1u);
}

}  // namespace
