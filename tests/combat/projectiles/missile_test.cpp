// Missiles: the upward fan in the shooter's frame, the blend toward the aim at two frame rates and
// in one frame, and the attack captured at the shot.
#include "combat/projectiles/missile.h"

#include <gtest/gtest.h>

#include "data/asset_path_tool.h"
#include "projectile_fixture.h"

namespace {

using hw::ETeam;
using hw::Missile;
using projectile_testing::ProjectileTest;

class MissileTest : public ProjectileTest {
 protected:
  MissileTest() {
    shooter = SpawnRole({0.f, 0.f, 0.f}, ETeam::TeamA);
    sandbox->Step();
  }
  Missile* Launch(const eng::Vector3& start, const eng::Vector3& aim) {
    // Missiles come from the match's own pool by asset path rather than through
    // ProjectilePools::Take, and CastDamage, not Shot, launches them.
    hw::UnitPool<hw::PoolUnitBase>* pool = sandbox->match().PoolOf(hw::AssetPathTool::GetProjectilePath("Missile"));
    auto* m = pool ? dynamic_cast<Missile*>(pool->Get(4.f)) : nullptr;
    EXPECT_NE(m, nullptr);
    if (!m) return nullptr;
    hw::MagicCastArgs args;
    args.caster = shooter;
    args.position = start;
    args.direction = aim;
    m->CastDamage(args);
    return m;
  }
  hw::Role* shooter = nullptr;
};

TEST_F(MissileTest, ItLeavesUpwardLeaningEitherWayInTheShootersFrame) {
  // The quarter turn carries the forward axis from +z to +x, so the fan lies in the world's y-z
  // plane: x stays near 0 and the sign of z tells the side.
  shooter->transform().SetRotation(eng::AngleAxis(90.f, eng::vec3::up));  // facing +x
  int left = 0, right = 0;
  for (int i = 0; i < 40; ++i) {
    Missile* m = Launch({40.f, 30.f, 0.f}, {1.f, 0.f, 0.f});
    ASSERT_NE(m, nullptr);
    const eng::Vector3 d = m->m_vDirection;
    EXPECT_NEAR(eng::Magnitude(d), 1.f, 1e-5f);
    EXPECT_GE(d.y, -1e-5f) << "never downward";
    EXPECT_NEAR(d.x, 0.f, 1e-5f) << "no part along the shooter's forward axis";
    (d.z > 0.f ? left : right) += 1;
    EXPECT_FLOAT_EQ(m->m_fSpeed, 20.f);
    EXPECT_GE(m->m_fTurnRate, 15.f);
    EXPECT_LE(m->m_fTurnRate, 20.f);
    EXPECT_NEAR(eng::Dot(m->transform().forward(), d), 1.f, 1e-5f);
    m->Collect();
  }
  // An even split of 40 launches gives about 20 a side, so asking for more than 5 leaves wide room
  // for chance and still catches a fan that leans one way only.
  EXPECT_GT(left, 5);
  EXPECT_GT(right, 5);
}

TEST_F(MissileTest, EachFrameBlendsItsShareOfTheWayAndALongFrameTakesTheAimAtOnce) {
  struct Case {
    float delta;
    bool atOnce;
  };
  // Turn rates run from 15 to 20, so 0.01 s gives a share of 0.15 to 0.2, 1/30 s gives 0.5 to
  // 0.67, and 0.07 s gives at least 1.05, which is held at 1 so that the direction does not
  // overshoot the aim.
  for (const Case c : {Case{0.01f, false}, Case{1.f / 30.f, false}, Case{0.07f, true}}) {
    Missile* m = Launch({40.f, 30.f, 0.f}, {0.f, 0.f, 1.f});
    ASSERT_NE(m, nullptr);
    const eng::Vector3 before = m->m_vDirection;
    const eng::Vector3 start = m->m_vFlightPosition;
    sandbox->Step(c.delta);
    const float share = c.atOnce ? 1.f : c.delta * m->m_fTurnRate;
    const eng::Vector3 expected = before + (eng::Vector3(0.f, 0.f, 1.f) - before) * share;
    EXPECT_NEAR(eng::Magnitude(m->m_vDirection - expected), 0.f, 1e-5f) << c.delta;
    EXPECT_NEAR(eng::Magnitude(m->m_vFlightPosition - (start + before * (20.f * c.delta))), 0.f, 1e-4f)
        << "it moves along the old direction first";
    if (c.delta == 0.01f) {
      EXPECT_GE(share, 0.15f);
      EXPECT_LE(share, 0.2f);
    }
    m->Collect();
  }
}

TEST_F(MissileTest, ItHitsWithTheAttackOfItsShotAfterTheWeaponIsGone) {
  hw::Role* rival = SpawnRole({40.f, 0.f, 12.f});
  sandbox->Step();
  Missile* m = Launch({40.f, 1.f, 2.f}, {0.f, 0.f, 1.f});
  ASSERT_NE(m, nullptr);
  m->m_fAttack = 25.f;  // as the shot captured it
  // The launch picks its own direction, so the straight lane to the rival is written in
  // afterwards. At 20 m/s its 10 m take half of the second flown.
  m->m_vDirection = {0.f, 0.f, 1.f};
  m->m_vFlightPosition = {40.f, SpineOf(*rival).y, 2.f};
  // Emptied between launch and impact, so damage worked out from the active item at the hit would
  // find no weapon.
  shooter->m_pAcitveItem = {};
  const float before = Health(*rival);
  Fly(1.f);
  EXPECT_FALSE(m->m_bActiveGo);
  EXPECT_LT(Health(*rival), before) << "the attack did not depend on the item at impact";
}

}  // namespace
