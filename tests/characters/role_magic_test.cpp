// The role's casts: from the button or the task through the trigger and the cast frame to the
// unit, recorded by units that note what they were handed; the placements on the sandbox ground;
// flash back by the time since the hit; the timed skills' firings, spacing and stops.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "characters/magic_cast.h"
#include "combat/magic/magic_grant.h"
#include "combat/projectiles/projectile.h"
#include "data/magic/magic.h"
#include "engine/core/game_object.h"
#include "foundation/text/text_format.h"
#include "foundation/text/text_table.h"
#include "foundation/trace.h"
#include "role_fixture.h"

namespace characters_testing {
namespace {

using hw::EMagicType;
using hw::MagicCastArgs;

struct Cast {
  std::string pool;
  float time = 0.f;
  int returnsBefore = 0;  // units back in their pools when it started
  MagicCastArgs args;
};
std::vector<Cast>* g_casts = nullptr;
int g_returns = 0;

// A unit that notes every start it is given.
class RecordingUnit : public hw::PoolUnitBase, public hw::IMagicUnit {
 public:
  std::string pool;
  void CastDamage(const MagicCastArgs& args) override {
    if (g_casts) g_casts->push_back({pool, hw::GameManager::m_fTime, g_returns, args});
  }
  void OnPush() override { ++g_returns; }
};

class RoleMagicTest : public RoleTest {
 protected:
  void SetUp() override {
    g_casts = &casts;
    // Every row's pool without a real template makes recording units, and so do the pools of
    // the placed kinds these tests follow (their real projectiles would fly off and hit).
    for (const hw::MagicCastRow& row : hw::MagicCastRows())
      if (row.pool) Record(row.pool);
    for (const char* placed : {"PoisonedDagger", "TimeBomb", "MeteoriteFallBolt", "Jet", "Flight", "Propulsion",
                               "Portal", "Clone", "Summon", "ElectronicGuard", "SkillLandmine", "KnockDownStone",
                               "EnergyShield", "Stealth", "StealCoin", "Meditate"})
      Record(placed, true);
    Record("FlashBack");
    role = SpawnRole({0.f, 0.f, 0.f}, true);
    ASSERT_NE(role, nullptr);
    StepPastVisibilityCheck();
    ClearMessages();
  }
  void TearDown() override { g_casts = nullptr; }

  void Record(const std::string& name, bool evenWithATemplate = false) {
    auto* pool = sandbox->match().PoolOf(hw::MagicPoolPath(name.c_str()));
    auto maker = [this, name] {
      eng::GameObject* o = sandbox->engine().CreateObject(name);
      o->AddComponent<RecordingUnit>()->pool = name;
      return o;
    };
    if (evenWithATemplate) pool->ForceMaker(maker);
    else pool->SetMaker(maker);
  }
  // Grants the magic, ready at once.
  std::shared_ptr<hw::Magic> Give(EMagicType type) {
    hw::GrantMagicOfType(*role, type);
    auto slot = role->m_pCurrentMagicDict.at(type);
    slot->m_fCD = hw::Magic::kReadyCD;
    return slot;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) sandbox->Step();
  }
  std::vector<Cast> CastsOf(const std::string& pool) const {
    std::vector<Cast> out;
    for (const Cast& c : casts)
      if (c.pool == pool) out.push_back(c);
    return out;
  }
  const hw::Magic& Template(EMagicType type) { return **hw::StaticInfo::Instance().m_pMagicInitialData.Find(type); }

  hw::Role* role = nullptr;
  std::vector<Cast> casts;
};

TEST_F(RoleMagicTest, AButtonCastReachesTheUnitAtTheCastFrameWithTheSlot) {
  auto slot = Give(EMagicType::StealCoin);
  sandbox->match().m_pPlayer = role;
  const float pressed = Now();
  role->OnTouchDownAA();
  // The cool-down starts at the trigger, before any effect.
  EXPECT_NEAR(slot->m_fCD, pressed + Template(EMagicType::StealCoin).m_fCD, 1e-3f);
  EXPECT_TRUE(casts.empty());
  Frames(40);
  const auto thefts = CastsOf("StealCoin");
  ASSERT_EQ(thefts.size(), 1u);
  EXPECT_EQ(thefts[0].args.caster, role);
  EXPECT_EQ(thefts[0].args.slot, slot);
  EXPECT_GT(thefts[0].time, pressed + 0.3f);  // the frame half-way through the clip
  // Pressed again while cooling: nothing more, and the player hears why.
  role->OnTouchDownAA();
  EXPECT_FALSE(Messages().empty());
  Frames(40);
  EXPECT_EQ(CastsOf("StealCoin").size(), 1u);
}

TEST_F(RoleMagicTest, InstantKindsActAtTheTriggerAndACasterDeadBeforeTheFrameStartsNothing) {
  Give(EMagicType::Jet);
  role->SpellMagic(static_cast<int>(EMagicType::Jet));
  ASSERT_EQ(CastsOf("Jet").size(), 1u);

  auto slot = Give(EMagicType::Stealth);
  role->SpellMagic(static_cast<int>(EMagicType::Stealth));
  const float ready = slot->m_fCD;
  EXPECT_GT(ready, Now());
  Kill(*role);
  Frames(40);
  EXPECT_TRUE(CastsOf("Stealth").empty());
  EXPECT_EQ(slot->m_fCD, ready);  // the cool-down stands
}

TEST_F(RoleMagicTest, ATracedCastIsOneLineWithItsCasterSlotAndReadyTimeAndTracingChangesNothing) {
  std::ostringstream traced;
  auto slot = Give(EMagicType::Jet);
  role->m_iId = 7;
  sandbox->match().m_pPlayer = role;
  hw::SetTrace(static_cast<std::uint32_t>(hw::TraceKind::Casts), &traced);
  role->OnTouchDownAA();
  // Refused while cooling: no line, as no cast was accepted.
  role->OnTouchDownAA();
  hw::SetTrace(0, nullptr);
  const std::string line = traced.str();
  EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
  char ready[32];
  std::snprintf(ready, sizeof ready, "%.2f", static_cast<double>(slot->m_fCD));
  char now[32];
  std::snprintf(now, sizeof now, "%.2f", static_cast<double>(Now()));
  EXPECT_EQ(line, std::string("trace t=") + now + "s cast magic=Jet caster=" +
                      std::string(hw::EnumName(role->m_eCharacterType)) + "#7/" +
                      (role->m_eTeam == hw::ETeam::TeamA ? "TeamA" : "TeamB") + " slot=" +
                      std::to_string(slot->m_iIndex) + " ready=" + ready + "\n");
  EXPECT_EQ(CastsOf("Jet").size(), 1u);
}

TEST_F(RoleMagicTest, AMagicTheRoleDoesNotHoldStartsNothing) {
  Give(EMagicType::Jet);
  role->BeforeReciveTrigger(hw::CharacterState::SkillV, static_cast<int>(EMagicType::Flight));
  role->ReceiverAnimEvent(17);
  EXPECT_TRUE(casts.empty());
  EXPECT_EQ(role->m_pCurrentMagic, nullptr);
}

TEST_F(RoleMagicTest, PlacementsOnTheGround) {
  role->m_vLookAtPos = role->OffsetHeadPos() + eng::Vector3(0.f, -1.f, 4.f);
  const auto fire = [&](EMagicType type) {
    Give(type);
    role->BeforeReciveTrigger(hw::CharacterState::SkillV, static_cast<int>(type));
    role->ReceiverAnimEvent(17);
  };
  fire(EMagicType::SkillLandmine);
  ASSERT_EQ(CastsOf("SkillLandmine").size(), 1u);
  const Cast mine = CastsOf("SkillLandmine")[0];
  EXPECT_NEAR(mine.args.position.z, 1.f, 1e-3f);
  EXPECT_NEAR(mine.args.normal.y, 1.f, 1e-3f);

  fire(EMagicType::ElectronicGuard);
  ASSERT_EQ(CastsOf("ElectronicGuard").size(), 1u);
  // The aimed line meets the ground inside 8 m: 0.1 above it.
  EXPECT_NEAR(CastsOf("ElectronicGuard")[0].args.position.y, 0.1f, 0.05f);

  fire(EMagicType::PoisonedDagger);
  const auto daggers = CastsOf("PoisonedDagger");
  ASSERT_EQ(daggers.size(), 5u);
  const float expected[] = {0.f, -20.f, -40.f, 20.f, 40.f};
  const auto flat = [](eng::Vector3 v) { return eng::Vector3(v.x, 0.f, v.z); };
  for (std::size_t i = 0; i < 5; ++i)
    EXPECT_NEAR(eng::SignedAngle(flat(daggers[0].args.direction), flat(daggers[i].args.direction), eng::vec3::up),
                expected[i], 0.5f);
}

TEST_F(RoleMagicTest, APortalReCastReturnsTheOldPairFirstAndAMissLandsThirtyMetresDown) {
  auto slot = Give(EMagicType::Portal);
  // Looking up into the sky: no ground within 100 m, the far end comes down to the ground.
  role->m_vLookAtPos = role->OffsetHeadPos() + eng::Vector3(0.f, 0.3f, 1.f);
  role->BeforeReciveTrigger(hw::CharacterState::SkillV, static_cast<int>(EMagicType::Portal));
  role->ReceiverAnimEvent(17);
  const auto pair = CastsOf("Portal");
  ASSERT_EQ(pair.size(), 2u);
  EXPECT_NEAR(pair[0].args.position.z, 1.f, 1e-3f);
  EXPECT_EQ(pair[0].args.pair != nullptr, true);
  const eng::Vector3 far = pair[1].args.position;
  EXPECT_GT(far.z, 50.f);
  // 100 m along a line rising 0.3 in 1 is far higher than 30 m: it stays in the air.
  EXPECT_GT(far.y, 20.f);
  // Recorders do not file themselves; file the pair as placed units do.
  for (const Cast& c : pair) slot->m_pMagicUnitList->emplace_back(c.args.pair);
  const int returned = g_returns;
  role->ReceiverAnimEvent(17);
  const auto all = CastsOf("Portal");
  ASSERT_EQ(all.size(), 4u);
  // Both old portals were back in the pool before the new pair started.
  EXPECT_EQ(all[2].returnsBefore, returned + 2);
  EXPECT_TRUE(slot->m_pMagicUnitList->empty());
}

TEST_F(RoleMagicTest, FlashBackHealsByTheTimeSinceTheHitAndJumpsBack) {
  const float heal = Template(EMagicType::FlashBack).m_fHeal;
  struct Case {
    float since;
    float share;
  };
  for (const Case c : {Case{0.f, 1.f}, Case{5.f, 0.5f}, Case{12.f, 0.f}}) {
    Give(EMagicType::FlashBack);
    role->m_pPlayingBuffHashSet.clear();
    role->m_fBeAttackedTime = Now() - c.since;
    const float health = role->m_pCurrentData->Health();
    role->m_pCurrentData->SetHealth(1.f);
    ClearMessages();
    role->BeforeReciveTrigger(hw::CharacterState::SkillV, static_cast<int>(EMagicType::FlashBack));
    Frames(3);
    EXPECT_NEAR(role->m_pCurrentData->Health(), 1.f + heal * c.share, 0.01f * heal + 0.01f) << c.since;
    EXPECT_EQ(Messages().empty(), c.share != 0.f) << c.since;
    role->m_pCurrentData->SetHealth(health);
  }
  // Three jumps back along the forward onto the mesh.
  EXPECT_LT(role->LocalPosCache().z, -12.f);
}

TEST_F(RoleMagicTest, PhantomStepZigzagsEightMetresThreeTimes) {
  Give(EMagicType::PhantomStep);
  role->BeforeReciveTrigger(hw::CharacterState::SkillV, static_cast<int>(EMagicType::PhantomStep));
  std::vector<eng::Vector3> points{role->LocalPosCache()};
  std::vector<float> turns;
  eng::Vector3 forward = role->ForwardCache();
  for (int second = 0; second < 4; ++second) {
    Frames(30);
    const eng::Vector3 now = role->LocalPosCache();
    if (eng::Distance(now, points.back()) > 1.f) {
      turns.push_back(eng::SignedAngle(forward, now - points.back(), eng::vec3::up));
      forward = role->ForwardCache();
      points.push_back(now);
    }
  }
  ASSERT_EQ(turns.size(), 3u);
  EXPECT_NEAR(turns[0], -45.f, 1.f);
  EXPECT_NEAR(turns[1], 45.f, 1.f);
  EXPECT_NEAR(turns[2], -45.f, 1.f);
  for (std::size_t i = 1; i < points.size(); ++i) {
    eng::Vector3 step = points[i] - points[i - 1];
    step.y = 0.f;
    EXPECT_NEAR(eng::Magnitude(step), 8.f, 0.3f);
  }
}

TEST_F(RoleMagicTest, TimedClocksFireTheirCountAtTheirSpacingAndStopAtDeath) {
  struct Case {
    EMagicType magic;
    const char* pool;
    int firings;
    float interval;
    bool atEvent;
  };
  const Case cases[] = {{EMagicType::Barrage, "Missile", 80, 0.05f, false},
                        {EMagicType::TimeBomb, "TimeBomb", 3, 0.5f, true}};
  for (const Case& c : cases) {
    casts.clear();
    Give(c.magic);
    role->BeforeReciveTrigger(hw::CharacterState::SkillV, static_cast<int>(c.magic));
    if (c.atEvent) role->ReceiverAnimEvent(17);
    sandbox->Step(0.f);
    // Missiles are real projectiles now: each shot takes the next shot id.
    std::vector<float> missiles;
    std::int32_t seen = hw::Projectile::s_lastShotId;
    for (int i = 0; i < c.firings * 2 + 10; ++i) {
      sandbox->Step(c.interval / 2.f);
      for (; seen < hw::Projectile::s_lastShotId; ++seen) missiles.push_back(hw::GameManager::m_fTime);
    }
    std::vector<float> shots = missiles;
    if (c.magic != EMagicType::Barrage) {
      shots.clear();
      for (const Cast& cast : CastsOf(c.pool)) shots.push_back(cast.time);
    }
    ASSERT_EQ(static_cast<int>(shots.size()), c.firings) << c.pool;
    // Each firing an interval after the last, at most a frame late.
    for (std::size_t i = 1; i < shots.size(); ++i) {
      const float gap = shots[i] - shots[i - 1];
      EXPECT_GE(gap, c.interval - 1e-4f) << c.pool << " " << i;
      EXPECT_LE(gap, c.interval * 1.5f + 1e-4f) << c.pool << " " << i;
    }
  }
  // A barrage whose caster dies stops at its next firing.
  casts.clear();
  Give(EMagicType::Barrage);
  role->BeforeReciveTrigger(hw::CharacterState::SkillV, static_cast<int>(EMagicType::Barrage));
  const std::int32_t first = hw::Projectile::s_lastShotId;
  for (int i = 0; i < 10; ++i) sandbox->Step(0.05f);
  const std::int32_t before = hw::Projectile::s_lastShotId - first;
  EXPECT_GT(before, 5);
  Kill(*role);
  for (int i = 0; i < 40; ++i) sandbox->Step(0.05f);
  EXPECT_EQ(hw::Projectile::s_lastShotId - first, before);
  EXPECT_FALSE(role->m_pBarrageActionClock->IsRunning());
}

TEST_F(RoleMagicTest, MeteorsFallAroundTheCastPointWhileTheCasterWalksAway) {
  auto slot = Give(EMagicType::MeteoriteFall);
  const float radius = slot->m_fHeal;
  const eng::Vector3 at = role->LocalPosCache();
  role->BeforeReciveTrigger(hw::CharacterState::SkillV, static_cast<int>(EMagicType::MeteoriteFall));
  for (int i = 0; i < 40; ++i) {
    role->DrivableOrSelfSetPos(at + eng::Vector3(0.f, 0.f, static_cast<float>(i)));
    sandbox->Step(0.05f);
  }
  const auto bolts = CastsOf("MeteoriteFallBolt");
  ASSERT_GE(bolts.size(), 35u);
  for (const Cast& b : bolts) {
    eng::Vector3 off = b.args.position - at;
    EXPECT_NEAR(off.y, 5.f, 1e-3f);
    off.y = 0.f;
    EXPECT_LE(eng::Magnitude(off), radius + 1e-3f);
    EXPECT_EQ(b.args.direction, eng::vec3::down);
  }
  EXPECT_EQ(role->m_pMeteoriteActionClock->RemainingCount(), 1280 - static_cast<int>(bolts.size()));
}

TEST_F(RoleMagicTest, AReusedBodyDoesNotCarryOnAnEarlierLifesShower) {
  Give(EMagicType::MeteoriteFall);
  role->BeforeReciveTrigger(hw::CharacterState::SkillV, static_cast<int>(EMagicType::MeteoriteFall));
  for (int i = 0; i < 4; ++i) sandbox->Step(0.05f);
  const std::size_t before = casts.size();
  // Back to the pool and at once out again, alive.
  role->OnPush();
  for (int i = 0; i < 10; ++i) sandbox->Step(0.05f);
  EXPECT_EQ(casts.size(), before);
}

TEST_F(RoleMagicTest, TheFailureMessagesOfTheRoleSteps) {
  const auto fire = [&](EMagicType type) {
    Give(type);
    ClearMessages();
    role->BeforeReciveTrigger(hw::CharacterState::SkillV, static_cast<int>(type));
    role->ReceiverAnimEvent(17);
    return Messages();
  };
  using hw::TextTable;
  EXPECT_EQ(fire(EMagicType::SupportTeleportation), std::vector<std::string>{std::string(TextTable::Text_TooFarAway())});
  EXPECT_EQ(fire(EMagicType::TrackHeal),
            std::vector<std::string>{hw::FormatText(TextTable::Text_NoTeammatesWithinFormat(), 10)});
}

TEST_F(RoleMagicTest, SupportTeleportationLandsTwoMetresFromTheMateAndNeverOnTheCaster) {
  hw::Character* mate = Spawn(hw::ECharacterType::Soldier, {0.f, 0.f, 30.f}, hw::ETeam::TeamA);
  Frames(2);
  role->m_vLookAtPos = eng::Vector3(0.f, 1.f, 30.f);
  Give(EMagicType::SupportTeleportation);
  role->BeforeReciveTrigger(hw::CharacterState::SkillV, static_cast<int>(EMagicType::SupportTeleportation));
  Frames(1);
  EXPECT_NEAR(eng::Distance(role->LocalPosCache(), mate->LocalPosCache()), 2.f, 0.3f);
  // A mate standing on the caster's spot: no offset, no NaN.
  mate->transform().SetPosition(role->LocalPosCache());
  Frames(1);
  role->BeforeReciveTrigger(hw::CharacterState::SkillV, static_cast<int>(EMagicType::SupportTeleportation));
  Frames(1);
  EXPECT_FALSE(std::isnan(role->LocalPosCache().x));
}

}  // namespace
}  // namespace characters_testing
