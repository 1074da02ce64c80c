/*
 * Checks what a hit does to a character: damage by zone, armour, life steal, hostility, kill
 * credit, blood and flinch, stuns, ragdoll pushes and timed healing. Tests place soldiers in the
 * fixture's sandbox, set their health, call BeHit directly or pass a built request to ApplyHit,
 * and then read the character's fields. Delayed effects need the sandbox stepped between cause and
 * check, while immediate ones are read before the clock moves. The combat hooks are static and
 * shared by all characters, so the test class saves and restores them; the settle records and
 * generator times live in GameManager's dictionaries.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "characters/character_combat.h"
#include "characters/drivable.h"
#include "characters/hit_road.h"
#include "data/enums/buff_types.h"
#include "data/enums/item_classes.h"
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/rig/puppet.h"
#include "foundation/match_settle_data.h"
#include "foundation/text/text_format.h"
#include "foundation/text/text_table.h"
#include "foundation/ui/ui_manager.h"
#include "foundation/unit.h"
#include "language_scope.h"
#include "sandbox_fixture.h"

namespace {

using characters_testing::SandboxTest;
using hw::BuffType;
using hw::Character;
using hw::ECharacterType;
using hw::ETeam;
using hw::StaticInfo;

class CharacterHitsTest : public SandboxTest {
 protected:
  // The hooks are static and would outlive a test. Some tests install lambdas that capture their
  // own locals by reference, so the destructor puts this copy back before another test can call
  // into a dead stack frame.
  CharacterHitsTest() : hooks(hw::CharacterCombat::s_hooks) {}
  ~CharacterHitsTest() override { hw::CharacterCombat::s_hooks = hooks; }

  // The default team is TeamA, so a target made without a team is a rival of the TeamB attackers
  // used below. The result can be null, hence the assertions after each spawn.
  Character* Soldier(const eng::Vector3& at, ETeam team = ETeam::TeamA, bool player = false) {
    return Spawn(ECharacterType::Soldier, at, team, player);
  }
  static float Health(const Character& c) { return c.m_pCurrentData->Health(); }
  static void SetHealth(Character& c, float h) { c.m_pCurrentData->SetHealth(h); }
  // Creates the record on first use and returns the same one afterwards. Calling it is therefore
  // also how a test gives a character a settle record. The reference stays good while the
  // dictionary, or another owner, holds the record.
  hw::MatchSettleData& Settle(const Character& c) {
    auto& slot = hw::GameManager::Instance()->m_pMatchSettleDataDict[c.m_iId];
    if (!slot) slot = std::make_shared<hw::MatchSettleData>();
    return *slot;
  }
  // Builds a request aimed at the target's hip. The direction is the plain difference of the two
  // positions and is not normalised: from z 5 to z 8 it is (0, 0, 3). Fields not set here keep
  // their defaults, among them skipInvincible.
  static hw::HitRequest Hit(Character& attacker, Character& target, float damage, int layer) {
    hw::HitRequest r;
    r.attacker = &attacker;
    r.target = &target;
    r.damage = damage;
    r.layer = layer;
    r.point = target.OffsetHipPos();
    r.direction = target.transform().position() - attacker.transform().position();
    return r;
  }
  // Looks up a bone by its slash-separated path below the model's own transform. It returns null
  // for an unknown path, but the character must already have a model, since that handle is
  // dereferenced unchecked.
  static eng::GameObject* Bone(Character& c, const char* path) {
    eng::Transform* t = c.m_pModel.Get()->transform().Find(path);
    return t ? &t->gameObject() : nullptr;
  }

  hw::CharacterCombatHooks hooks;
};

// ---- Damage by zone ------------------------------------------------------------------------------

TEST_F(CharacterHitsTest, EachTeamLayerAndAMaskTakeTheirZoneFactor) {
  Character* a = Soldier({0.f, 0.f, 5.f}, ETeam::TeamB);
  Character* t = Soldier({0.f, 0.f, 8.f});
  ASSERT_TRUE(a && t);
  // The field taken is the health lost to a hit of 10, and head is the expected return value of
  // BeHit.
  struct Case {
    int layer;
    float taken;
    bool head;
  };
  // With a base damage of 10 the factors are 2.5 for the head, 0.7 for limbs and 1 for spine and
  // whole body. The target is in TeamA throughout, so the TeamB rows show that the zone factor
  // does not depend on the target's own team.
  const Case cases[] = {
      {StaticInfo::HeadTeamALayer, 25.f, true},  {StaticInfo::HeadTeamBLayer, 25.f, true},
      {StaticInfo::LimbTeamALayer, 7.f, false},  {StaticInfo::LimbTeamBLayer, 7.f, false},
      {StaticInfo::SpineTeamALayer, 10.f, false}, {StaticInfo::SpineTeamBLayer, 10.f, false},
      {StaticInfo::WholeBodyALayer, 10.f, false}, {StaticInfo::WholeBodyBLayer, 10.f, false},
      // A blast without a collider passes the character mask: its low five bits name a body layer.
      {StaticInfo::CharacterLayerMask, 10.f, false},
  };
  for (const Case& c : cases) {
    // Refilled for each row so that the loss is measured from 100. The largest loss is 25, so the
    // target stays alive and death rules do not interfere.
    SetHealth(*t, 100.f);
    const bool head = t->BeHit(*a, 10.f, c.layer, hw::EGrade::None);
    EXPECT_FLOAT_EQ(100.f - Health(*t), c.taken) << "layer " << c.layer;
    EXPECT_EQ(head, c.head) << "layer " << c.layer;
  }
}

TEST_F(CharacterHitsTest, TemporaryArmourScalesWhatIsTakenAndHealthStopsAtZero) {
  Character* a = Soldier({0.f, 0.f, 5.f}, ETeam::TeamB);
  Character* t = Soldier({0.f, 0.f, 8.f});
  ASSERT_TRUE(a && t);
  SetHealth(*t, 100.f);
  // The second argument is the factor on incoming damage: 10 x 1 for the spine x 0.5 leaves 95 of
  // 100.
  t->m_pTemporaryArmorClock.SetTemporary(5.f, 0.5f);
  t->BeHit(*a, 10.f, StaticInfo::SpineTeamALayer, hw::EGrade::None);
  EXPECT_FLOAT_EQ(Health(*t), 95.f);
  // 1000 x 2.5 x 0.5 is 1250, far more than the 95 left, so an unclamped subtraction would end
  // well below zero.
  t->BeHit(*a, 1000.f, StaticInfo::HeadTeamALayer, hw::EGrade::None);
  EXPECT_FLOAT_EQ(Health(*t), 0.f);
}

// ---- Life steal ----------------------------------------------------------------------------------

TEST_F(CharacterHitsTest, LifeStealHealsOneSecondLaterOnceWhileTheHealBuffPlays) {
  Character* a = Soldier({0.f, 0.f, 5.f}, ETeam::TeamB);
  Character* t = Soldier({0.f, 0.f, 8.f});
  ASSERT_TRUE(a && t);
  sandbox->Step();
  // A share of 0.2 turns a hit of 50 into a heal of 10, which takes the attacker from 50 to 60.
  a->m_pTemporarySuckBloodClock.SetTemporary(30.f, 0.2f);
  SetHealth(*a, 50.f);
  // Enough health to survive both hits of 50, because a hit on a dead body feeds no life steal.
  SetHealth(*t, 500.f);
  t->BeHit(*a, 50.f, StaticInfo::SpineTeamALayer, hw::EGrade::None);
  EXPECT_TRUE(a->m_pPlayingBuffHashSet.contains(BuffType::Heal));
  // The heal buff from the first hit is still playing, so this hit must not queue another heal. A
  // second one would bring the attacker to 70.
  t->BeHit(*a, 50.f, StaticInfo::SpineTeamALayer, hw::EGrade::None);
  sandbox->StepSeconds(0.9f);
  EXPECT_FLOAT_EQ(Health(*a), 50.f) << "the heal arrives after a second";
  // Now 1.1 s after the hits, just past the one-second delay.
  sandbox->StepSeconds(0.2f);
  EXPECT_FLOAT_EQ(Health(*a), 60.f) << "one heal of 50 x 0.2, none for the second hit";
  // Now 2.1 s after the hits, just past the life of the buff. The health is read again to show
  // that the heal does not repeat.
  sandbox->StepSeconds(1.f);
  EXPECT_FALSE(a->m_pPlayingBuffHashSet.contains(BuffType::Heal)) << "the buff's 2 s are over";
  EXPECT_FLOAT_EQ(Health(*a), 60.f);
}

TEST_F(CharacterHitsTest, AHitOnADeadBodyFeedsNoLifeStealButStillSetsHostility) {
  Character* a = Soldier({0.f, 0.f, 5.f}, ETeam::TeamB);
  Character* t = Soldier({0.f, 0.f, 8.f});
  ASSERT_TRUE(a && t);
  // A share of 1 would return the whole hit, so any life steal would be plain to see.
  a->m_pTemporarySuckBloodClock.SetTemporary(30.f, 1.f);
  Kill(*t);
  t->BeHit(*a, 50.f, StaticInfo::SpineTeamALayer, hw::EGrade::None);
  EXPECT_FALSE(a->m_pPlayingBuffHashSet.contains(BuffType::Heal));
  EXPECT_EQ(t->m_pRivalHostility.Get(), a);
  // Exact equality works because no step runs between the hit and this check, so the clock has not
  // moved.
  EXPECT_EQ(t->m_fBeAttackedTime, Now());
}

// ---- Hostility and credit ------------------------------------------------------------------------

TEST_F(CharacterHitsTest, HostilityFollowsTheAttackersTeamAndNoOneIsHostileToThemselves) {
  Character* rival = Soldier({0.f, 0.f, 5.f}, ETeam::TeamB);
  Character* mate = Soldier({2.f, 0.f, 5.f});
  Character* t = Soldier({0.f, 0.f, 8.f});
  ASSERT_TRUE(rival && mate && t);
  // The two hits of 1 must not kill, so that both are ordinary hits on a living target.
  SetHealth(*t, 1000.f);
  t->BeHit(*rival, 1.f, StaticInfo::SpineTeamALayer, hw::EGrade::None);
  t->BeHit(*mate, 1.f, StaticInfo::SpineTeamALayer, hw::EGrade::None);
  // Rival and mate are kept in separate fields, so the later hit by the mate does not displace the
  // rival.
  EXPECT_EQ(t->m_pRivalHostility.Get(), rival);
  EXPECT_EQ(t->m_pMateHostility.Get(), mate);
  Character* other = Soldier({4.f, 0.f, 8.f});
  ASSERT_NE(other, nullptr);
  SetHealth(*other, 1000.f);
  // A character is on its own team, so without the check for self this hit would be stored as mate
  // hostility.
  other->BeHit(*other, 1.f, StaticInfo::SpineTeamALayer, hw::EGrade::None);
  EXPECT_FALSE(other->m_pRivalHostility);
  EXPECT_FALSE(other->m_pMateHostility);
}

TEST_F(CharacterHitsTest, OnlyTheKillingBlowCreditsAndOnlyWithASettleRecord) {
  Character* a = Soldier({0.f, 0.f, 5.f}, ETeam::TeamB);
  Character* t = Soldier({0.f, 0.f, 8.f});
  Character* u = Soldier({2.f, 0.f, 8.f});
  ASSERT_TRUE(a && t && u);
  // The record must exist before the killing blow, because a kill without one is not credited, as
  // the end of this test shows.
  hw::MatchSettleData& s = Settle(*a);
  SetHealth(*t, 30.f);
  // Leaves 10 of 30 health, so nothing is credited yet.
  t->BeHit(*a, 20.f, StaticInfo::SpineTeamALayer, hw::EGrade::None);
  EXPECT_EQ(s.m_iKillCount, 0);
  // This blow takes the last 10 and kills. It returns false because the spine is not a head zone.
  EXPECT_FALSE(t->BeHit(*a, 20.f, StaticInfo::SpineTeamALayer, hw::EGrade::None));
  // A head hit on the body. If hits after death counted, the kill count would be 2 and the head
  // shot count 1.
  t->BeHit(*a, 20.f, StaticInfo::HeadTeamALayer, hw::EGrade::None);
  EXPECT_EQ(s.m_iKillCount, 1);
  EXPECT_EQ(s.m_iRivalKillCount, 1);
  EXPECT_EQ(s.m_iHeadShotCount, 0) << "the kill was not by the head";
  EXPECT_EQ(s.m_iMeleeKillCount, 0) << "no item in hand";

  // Takes the attacker's record away for the second half. The reference s must not be used from
  // here on.
  hw::GameManager::Instance()->m_pMatchSettleDataDict.erase(a->m_iId);
  SetHealth(*u, 1.f);
  u->BeHit(*a, 20.f, StaticInfo::HeadTeamALayer, hw::EGrade::None);
  EXPECT_TRUE(u->IsDie());
  // The check uses contains because operator[] would itself insert the entry whose absence is
  // being tested.
  EXPECT_FALSE(hw::GameManager::Instance()->m_pMatchSettleDataDict.contains(a->m_iId));
}

TEST_F(CharacterHitsTest, ThePlayersKillOfARivalShowsTheKillCountAndTheHeadHitMarker) {
  // Holds the language fixed for this test, since the text is compared with a literal further
  // down.
  testing_support::LanguageScope english;
  // The popup is looked for on this manager, so it has to be in place before the kill.
  hw::UIManager* ui = hw::GameManager::Instance()->gameObject().AddComponent<hw::UIManager>();
  Character* player = Soldier({0.f, 0.f, 5.f}, ETeam::TeamB, true);
  Character* t = Soldier({0.f, 0.f, 8.f});
  ASSERT_TRUE(player && t && ui);
  int markers = 0;
  // Captures the counter by reference; the fixture's destructor removes the callback afterwards.
  hw::CharacterCombat::s_hooks.showHeadHitMarker = [&] { ++markers; };
  // Called for its side effect of creating the player's record, which the kill count comes from.
  Settle(*player);
  SetHealth(*t, 1.f);
  t->BeHit(*player, 10.f, StaticInfo::HeadTeamALayer, hw::EGrade::None);
  ASSERT_TRUE(ui->m_pPopMessageText);
  EXPECT_EQ(ui->m_pPopMessageText->text(), hw::FormatText(hw::TextTable::Text_KillFormat(), 1));
  // The line above compares with the same formatter the game can use, so this one pins down the
  // finished text as well.
  EXPECT_EQ(ui->m_pPopMessageText->text(), "Kill1");
  EXPECT_EQ(markers, 1);
  EXPECT_EQ(Settle(*player).m_iHeadShotCount, 1);
}

// A minimal generator whose answers are constants, apart from the condition. Its id 7 reappears in
// the prefs key and as the dictionary key, and its condition data of 30 is the number of seconds
// added to the time of the kill.
class Generator final : public eng::Component, public hw::IUnitGenerator {
 public:
  void RemoveGeneratedUnit(hw::Unit&) override {}
  bool WaitBeforeCollected() const override { return false; }
  float MinGenerateTime() const override { return 1.f; }
  float MaxGenerateTime() const override { return 2.f; }
  void SetNextGenerateTime(float) override {}
  hw::EGenerateCondition Condition() const override { return condition; }
  std::int32_t GeneratorId() const override { return 7; }
  float ConditionData() const override { return 30.f; }
  // Writable from the test, so that one generator can serve two characters under different
  // conditions.
  hw::EGenerateCondition condition = hw::EGenerateCondition::None;
};

TEST_F(CharacterHitsTest, AKilledGeneratedCharacterWritesItsGeneratorsConditionOnce) {
  Character* a = Soldier({0.f, 0.f, 5.f}, ETeam::TeamB);
  ASSERT_NE(a, nullptr);
  auto* generator = sandbox->engine().CreateObject("Generator")->AddComponent<Generator>();
  hw::GameManager* gm = hw::GameManager::Instance();
  // The key is built from the town as a number, the scene number and the generator's id. Town 2
  // and scene 5 would give C2_5_7.
  const std::string key = "C" + std::to_string(static_cast<int>(gm->m_eTown)) + "_" +
                          std::to_string(gm->m_iSceneNumberName) + "_7";

  // This case runs before the Kill case, because it also checks that no time was stored under id
  // 7, and the second case stores one there.
  generator->condition = hw::EGenerateCondition::KillWriteToPrefs;
  Character* t = Soldier({0.f, 0.f, 8.f});
  ASSERT_NE(t, nullptr);
  t->SetUnitGenerator(generator);
  SetHealth(*t, 1.f);
  t->BeHit(*a, 10.f, StaticInfo::SpineTeamALayer, hw::EGrade::None);
  EXPECT_EQ(eng::Prefs::Current().GetInt(key, 0), 1);
  EXPECT_FALSE(gm->m_pGenerateIdTimeDict.contains(7));

  generator->condition = hw::EGenerateCondition::Kill;
  Character* u = Soldier({2.f, 0.f, 8.f});
  ASSERT_NE(u, nullptr);
  u->SetUnitGenerator(generator);
  SetHealth(*u, 1.f);
  u->BeHit(*a, 10.f, StaticInfo::SpineTeamALayer, hw::EGrade::None);
  ASSERT_TRUE(gm->m_pGenerateIdTimeDict.contains(7));
  // The kill time plus the generator's 30 s. No step lies between the hit and the check, so Now()
  // is still the time of the kill.
  EXPECT_FLOAT_EQ(gm->m_pGenerateIdTimeDict[7], Now() + 30.f);
  // A marker value. The clock has not moved, so a second write would store the same time again and
  // go unnoticed without it.
  gm->m_pGenerateIdTimeDict[7] = -1.f;
  u->BeHit(*a, 10.f, StaticInfo::SpineTeamALayer, hw::EGrade::None);
  EXPECT_FLOAT_EQ(gm->m_pGenerateIdTimeDict[7], -1.f) << "a later hit on the body writes nothing";
}

// ---- Effect --------------------------------------------------------------------------------------

TEST_F(CharacterHitsTest, AVisibleTargetBleedsSoundsForThePlayersShotsAndFlinchesAwayFromTheBlow) {
  Character* player = Soldier({0.f, 0.f, 5.f}, ETeam::TeamB, true);
  Character* ai = Soldier({2.f, 0.f, 5.f}, ETeam::TeamB);
  Character* t = Soldier({0.f, 0.f, 8.f});
  ASSERT_TRUE(player && ai && t);
  // The visibility flag is refreshed as frames run, so the sandbox has to pass that check before
  // the flag can be relied on.
  StepPastVisibilityCheck();
  ASSERT_TRUE(t->m_bIsVisable);
  // Guards the setup: the silent hit below is only meaningful if the target is far from the
  // camera.
  ASSERT_GT(t->CameraSqrDistance(), 20.f);
  std::vector<hw::EHitKind> sounds;
  hw::CharacterCombat::s_hooks.bloodPlayAudio = [&](hw::PoolUnitBase&, hw::EHitKind k) { sounds.push_back(k); };
  SetHealth(*t, 100.f);
  // This shot runs along (-2, 0, 3), at a slant. The flinch values checked at the end have an x of
  // 0, so they belong to the player's straight shot, which comes second.
  hw::ApplyHit(Hit(*ai, *t, 1.f, StaticInfo::SpineTeamALayer));
  EXPECT_TRUE(sounds.empty()) << "a far hit by someone else bleeds silently";
  // 10 x 2.5 costs 25 health after the 1 already lost, so the target lives on and can flinch.
  const hw::HitResult r = hw::ApplyHit(Hit(*player, *t, 10.f, StaticInfo::HeadTeamALayer));
  EXPECT_TRUE(r.landed && r.headHit);
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0], hw::EHitKind::Bullet) << "no item: the bullet sound";
  EXPECT_EQ(t->m_iHitForceAnimator, 1);
  const eng::Animator* animator = t->m_pAnimator.Get();
  ASSERT_NE(animator, nullptr);
  // The blow comes along +z: the flinch parameter points back at the attacker.
  EXPECT_FLOAT_EQ(animator->GetFloat(StaticInfo::HitZ), -1.f);
  EXPECT_FLOAT_EQ(animator->GetFloat(StaticInfo::HitX), 0.f);
}

TEST_F(CharacterHitsTest, AnInvisibleTargetIsShownAtOnceOnlyWhenThePlayerHitsIt) {
  Character* player = Soldier({0.f, 0.f, 5.f}, ETeam::TeamB, true);
  Character* ai = Soldier({2.f, 0.f, 5.f}, ETeam::TeamB);
  Character* t = Soldier({0.f, 0.f, -30.f});  // behind the camera
  ASSERT_TRUE(player && ai && t);
  StepPastVisibilityCheck();
  ASSERT_FALSE(t->m_bIsVisable);
  SetHealth(*t, 1000.f);
  hw::ApplyHit(Hit(*ai, *t, 1.f, StaticInfo::SpineTeamALayer));
  EXPECT_FALSE(t->m_bIsVisable);
  // No step runs before the checks, so the target must be shown within this call and not by the
  // next visibility check.
  hw::ApplyHit(Hit(*player, *t, 1.f, StaticInfo::SpineTeamALayer));
  EXPECT_TRUE(t->m_bIsVisable);
  EXPECT_TRUE(t->EnabledSkinnedMeshRenderer());
}

TEST_F(CharacterHitsTest, AnInvincibleTargetIsSkippedByTheHitRoad) {
  Character* a = Soldier({0.f, 0.f, 5.f}, ETeam::TeamB);
  Character* t = Soldier({0.f, 0.f, 8.f});
  ASSERT_TRUE(a && t);
  SetHealth(*t, 100.f);
  // Runs for a second and no step follows, so the target is invincible for both requests below.
  t->m_pInvincibleClock.StartFor(1.f);
  EXPECT_FALSE(hw::ApplyHit(Hit(*a, *t, 10.f, StaticInfo::SpineTeamALayer)).landed);
  EXPECT_FLOAT_EQ(Health(*t), 100.f);
  hw::HitRequest through = Hit(*a, *t, 10.f, StaticInfo::SpineTeamALayer);
  // The flag means that invincible targets are passed over, not that their invincibility is
  // ignored. It is on by default, and clearing it lets the damage through: 100 - 10 = 90.
  through.skipInvincible = false;
  EXPECT_TRUE(hw::ApplyHit(through).landed);
  EXPECT_FLOAT_EQ(Health(*t), 90.f);
}

// ---- Stun ----------------------------------------------------------------------------------------

TEST_F(CharacterHitsTest, AStunMarksAndHoldsTheBodyButNotWhileInvincibleOrStunned) {
  Character* t = Soldier({0.f, 0.f, 8.f});
  ASSERT_NE(t, nullptr);
  // Invincibility comes first, so the stun must be refused as a whole: neither the lost control
  // nor the star may appear.
  t->m_pInvincibleClock.StartFor(1.f);
  t->Stun(3.f);
  EXPECT_FALSE(t->LoseControl());
  EXPECT_FALSE(t->m_pPlayingBuffHashSet.contains(BuffType::StunStar));
  t->m_pInvincibleClock.Stop();
  t->Stun(3.f);
  EXPECT_TRUE(t->LoseControl());
  EXPECT_TRUE(t->m_pPlayingBuffHashSet.contains(BuffType::StunStar));
  // Kept so that the second stun can be compared with the end time of the first.
  const float end = t->m_pLoseControlClock.endTime();
  sandbox->StepSeconds(1.f);
  // Two seconds of the first stun remain. If this one counted, the end would move to 11 s after
  // the start.
  t->Stun(10.f);
  EXPECT_FLOAT_EQ(t->m_pLoseControlClock.endTime(), end) << "a running stun is not extended";
  // In total 3.5 s after the stun began, past its 3 s.
  sandbox->StepSeconds(2.5f);
  EXPECT_FALSE(t->LoseControl());
  EXPECT_FALSE(t->m_pPlayingBuffHashSet.contains(BuffType::StunStar)) << "the star went back to its pool";
}

// ---- Ragdoll reactions ---------------------------------------------------------------------------

TEST_F(CharacterHitsTest, TwoMuscleHitsWithinTheDelayAddUpAndLandOnTheLaterBone) {
  Character* t = Soldier({0.f, 0.f, 8.f});
  ASSERT_NE(t, nullptr);
  sandbox->Step();
  eng::GameObject* spine = Bone(*t, "Hips/Spine");
  eng::GameObject* head = Bone(*t, "Hips/Spine/Head");
  ASSERT_TRUE(spine && head);
  // The arguments are the bone, the force, the position and the delay. Nothing is applied yet; the
  // hit is stored until the delay runs out.
  t->RagdollMuscleAddForce(spine, {100.f, 0.f, 0.f}, {1.f, 1.f, 1.f}, 0.05f);
  sandbox->Step();
  // Arrives while the first is pending. The forces add up to (100, 0, 50), while bone and position
  // are taken from this call.
  t->RagdollMuscleAddForce(head, {0.f, 0.f, 50.f}, {2.f, 2.f, 2.f}, 0.05f);
  // The loop below ends when the stored kind returns to None. Its limit of one second stops a hit
  // that never fires from hanging the test.
  const float second = Now();
  while (t->m_eRagdollHitKind != hw::RagdollHitKind::None && Now() < second + 1.f) sandbox->Step();
  EXPECT_GE(Now(), second + 0.05f) << "the delay restarted from the second hit";
  const eng::MuscleHitReceiver* headReceiver = nullptr;
  // The dictionary is keyed by object handles, so the bone is found by comparing the object behind
  // each handle.
  for (const auto& [bone, receiver] : t->m_pMuscleHitReceiverDict)
    if (bone.Get() == head) headReceiver = receiver.Get();
  ASSERT_NE(headReceiver, nullptr);
  EXPECT_EQ(headReceiver->hitCount(), 1);
  EXPECT_EQ(headReceiver->lastHit().force, eng::Vector3(100.f, 0.f, 50.f));
  EXPECT_EQ(headReceiver->lastHit().position, eng::Vector3(2.f, 2.f, 2.f));
  EXPECT_FLOAT_EQ(headReceiver->lastHit().unpin, 1.f);
  // The sum is cleared once applied; otherwise the next muscle hit would start from this force.
  EXPECT_EQ(t->m_vMuscleHitForce, eng::vec3::zero);
}

TEST_F(CharacterHitsTest, AWholeBodyHitReplacesAPendingMuscleHitWhoseForceWaitsForTheNext) {
  Character* t = Soldier({0.f, 0.f, 8.f});
  ASSERT_NE(t, nullptr);
  sandbox->Step();
  eng::GameObject* spine = Bone(*t, "Hips/Spine");
  t->RagdollMuscleAddForce(spine, {100.f, 0.f, 0.f}, eng::vec3::zero, 0.05f);
  // Takes over the pending slot, so the spine's hit is never applied. Its force stays in
  // m_vMuscleHitForce, which is a separate field from the whole-body force.
  t->RagdollWholeBodyAddForce({0.f, 300.f, 0.f}, 0.05f, nullptr);
  sandbox->StepSeconds(0.2f);
  const eng::MuscleHitReceiver* first = t->m_pFirstMuscle.hitReceiver.Get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->hitCount(), 1);
  // A whole-body hit unpins with 10, where a muscle hit uses 1.
  EXPECT_FLOAT_EQ(first->lastHit().unpin, 10.f);
  EXPECT_EQ(first->lastHit().force, eng::Vector3(0.f, 300.f, 0.f));
  EXPECT_EQ(t->m_eRagdollHitKind, hw::RagdollHitKind::WholeBody) << "the kind stays; the clock fires once";
  // Left over from the replaced hit. A following muscle hit of (0, 0, 50) would therefore be
  // applied as (100, 0, 50).
  EXPECT_EQ(t->m_vMuscleHitForce, eng::Vector3(100.f, 0.f, 0.f));
  sandbox->StepSeconds(0.2f);
  EXPECT_EQ(first->hitCount(), 1) << "not repeated";
}

TEST_F(CharacterHitsTest, AMuscleHitOnABoneWithoutAMuscleAppliesNothingButClearsTheForce) {
  Character* t = Soldier({0.f, 0.f, 8.f});
  ASSERT_NE(t, nullptr);
  sandbox->Step();
  // This bone exists in the model but has no muscle, so the hit is stored as usual and finds no
  // receiver when it fires.
  eng::GameObject* arm = Bone(*t, "Hips/Spine/LeftUpperArm");
  ASSERT_NE(arm, nullptr);
  t->RagdollMuscleAddForce(arm, {100.f, 0.f, 0.f}, eng::vec3::zero, 0.05f);
  sandbox->StepSeconds(0.2f);
  for (const auto& [bone, receiver] : t->m_pMuscleHitReceiverDict) EXPECT_EQ(receiver.Get()->hitCount(), 0);
  // Unlike a whole-body hit, a muscle hit resets the kind after firing, even when there was
  // nothing to push.
  EXPECT_EQ(t->m_eRagdollHitKind, hw::RagdollHitKind::None);
  EXPECT_EQ(t->m_vMuscleHitForce, eng::vec3::zero);
}

TEST_F(CharacterHitsTest, AWholeBodyHitWithoutAFirstMuscleIsSkipped) {
  Character* t = Soldier({0.f, 0.f, 8.f});
  ASSERT_NE(t, nullptr);
  sandbox->Step();
  // Emptied by hand, so the hit has no muscle to land on when its zero delay ends in the next
  // step.
  t->m_pFirstMuscle = {};
  t->RagdollWholeBodyAddForce({0.f, 300.f, 0.f}, 0.f, nullptr);
  sandbox->Step();
  for (const auto& [bone, receiver] : t->m_pMuscleHitReceiverDict) EXPECT_EQ(receiver.Get()->hitCount(), 0);
}

class Mount final : public eng::Component, public hw::IDrivable {
 public:
  void Move(const eng::Vector3&) override {}
  void StopMove() override {}
  void DriverEnter(Character&, bool) override {}
  // Clears the rider's link, as leaving requires, and counts the call. Because of this a test must
  // set the link again before each new hit.
  void DriverExit(Character& role) override {
    ++exits;
    role.m_pDrivable.Reset();
  }
  void Acceleration() override {}
  void Deceleration() override {}
  bool IsUsable() const override { return true; }
  bool OwnerIsHidden() const override { return false; }
  hw::DrivableKind Kind() const override { return hw::DrivableKind::AnimalDrivable; }
  int exits = 0;
};

TEST_F(CharacterHitsTest, ARiderLeavesTheMountTheMomentARagdollHitIsStored) {
  Character* t = Soldier({0.f, 0.f, 8.f});
  ASSERT_NE(t, nullptr);
  auto* mount = sandbox->engine().CreateObject("Mount")->AddComponent<Mount>();
  t->m_pDrivable = mount;
  // The delay is a whole second and no step follows, so the exit can only come from storing the
  // hit, not from applying it.
  t->RagdollWholeBodyAddForce({0.f, 1.f, 0.f}, 1.f, nullptr);
  EXPECT_EQ(mount->exits, 1);
  t->m_pDrivable = mount;
  t->RagdollMuscleAddForce(Bone(*t, "Hips"), {0.f, 1.f, 0.f}, eng::vec3::zero, 1.f);
  EXPECT_EQ(mount->exits, 2);
}

TEST_F(CharacterHitsTest, RagdollOffDuringAStateSwitchHidesThePuppetAndTriesAgainTwoSecondsLater) {
  Character* t = Soldier({0.f, 0.f, 8.f});
  ASSERT_NE(t, nullptr);
  sandbox->Step();
  eng::Puppet* puppet = t->m_pPuppet.Get();
  ASSERT_NE(puppet, nullptr);
  t->UseRagdoll(true);
  EXPECT_TRUE(t->ActivePuppetGO());
  // Simulates a puppet in the middle of a state change, when its mode must not be altered.
  puppet->SetSwitchingState(true);
  // The object is hidden at once but the mode stays Active, and the ragdoll clock is set to 2 s
  // for the next attempt.
  t->UseRagdoll(false);
  EXPECT_FALSE(t->ActivePuppetGO());
  EXPECT_EQ(puppet->mode, eng::PuppetMode::Active);
  EXPECT_NEAR(t->m_pRagdollClock.Remaining(), 2.f, 1e-4f);
  puppet->SetSwitchingState(false);
  // Called directly instead of waiting for the clock. With the switch over, the mode can now
  // become Disabled.
  t->UseRagdoll(false);
  EXPECT_EQ(puppet->mode, eng::PuppetMode::Disabled);
}

TEST_F(CharacterHitsTest, AKnockDownLosesBalanceHoldsTheRagdollAndTheBodyWalksOnWhenItRises) {
  Character* t = Soldier({0.f, 0.f, 8.f});
  ASSERT_NE(t, nullptr);
  StepPastVisibilityCheck();
  t->UseRagdoll(true);
  sandbox->Step();
  t->RagdollWholeBodyAddForce({0.f, 2000.f, 4000.f}, 0.f, nullptr);
  // The balance is lost some frames after the push, so the loop waits for it, for at most 30
  // steps.
  for (int i = 0; i < 30 && !t->m_bRagdollActive; ++i) sandbox->Step();
  ASSERT_TRUE(t->m_bRagdollActive) << "the push threw the root muscle off its bone";
  // The tolerance of a second covers the time that passed before the loop noticed the fall.
  EXPECT_NEAR(t->m_pRagdollClock.Remaining(), 7.f, 1.f);
  // Waits for the body to come to rest, with a limit of 300 steps in case it never does.
  for (int i = 0; i < 300 && t->m_bRagdollActive; ++i) sandbox->Step();
  EXPECT_FALSE(t->m_bRagdollActive) << "at rest on the ground it regained its balance";
  EXPECT_EQ(t->m_pPuppet.Get()->mode, eng::PuppetMode::Disabled);
}

// ---- Heal ticks ----------------------------------------------------------------------------------

TEST_F(CharacterHitsTest, HealTicksReachTheCharacterThroughItsFrames) {
  Character* t = Soldier({0.f, 0.f, 8.f});
  ASSERT_NE(t, nullptr);
  SetHealth(*t, 10.f);
  // Three ticks of 5 health, 0.5 s apart, the first after one full interval.
  t->StartHealOrInjury(0.5f, 3, 5.f);
  sandbox->StepSeconds(0.4f);
  EXPECT_FLOAT_EQ(Health(*t), 10.f);
  // At 1.6 s the ticks of 0.5, 1.0 and 1.5 s have run: 10 + 3 x 5 = 25.
  sandbox->StepSeconds(1.2f);
  EXPECT_FLOAT_EQ(Health(*t), 25.f);
  // At 2.6 s a fourth and a fifth tick would have fallen due if the count were ignored.
  sandbox->StepSeconds(1.f);
  EXPECT_FLOAT_EQ(Health(*t), 25.f) << "three ticks only";
}

}  // namespace
