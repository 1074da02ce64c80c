// The fight's measures on characters placed by hand in the sandbox, and the fight's groups.
#include "platform/fight.h"

#include <string>

#include "characters/character.h"
#include "characters/character_templates.h"
#include "data/character_initial.h"
#include "data/static_info.h"
#include "engine/core/transform.h"
#include "sandbox_fixture.h"

namespace sandbox_testing {
namespace {

using hw::ECharacterType;
using hw::ETeam;

// The fighters are roles, as in the fight.
struct RoleBodies {
  hw::RoleBodiesScope scope;
};

// RoleBodies is listed first among the bases, so its scope is in force before SandboxFixture is
// built and ends after the sandbox is gone. Swapping the two bases would build the sandbox outside
// that scope.
class FightWatchTest : private RoleBodies, public SandboxFixture {
 protected:
  hw::Character* Place(ETeam team, float z, bool player = false, float x = 0.f) {
    hw::Character* c = sandbox->Spawn(ECharacterType::Soldier, team, {x, 0.f, z}, player);
    EXPECT_NE(c, nullptr);
    return c;
  }
  // Frames of a second, each observed; `each` runs after the frame, before the observation.
  template <class Each>
  void Watch(hw::FightWatch& watch, float seconds, Each&& each) {
    // Adding a half rounds to the nearest whole frame: 1 s gives 30 frames, and 0.1 s gives 3.5,
    // cut to 3.
    const int frames = static_cast<int>(seconds * 30.f + 0.5f);
    for (int f = 0; f < frames; ++f) {
      sandbox->Step();
      // Runs between the step and the observation, so what a test forces on a character here, such
      // as a held button, is what Observe reads and not what the step left behind.
      each(f);
      watch.Observe(1.f / 30.f);
    }
  }
};

TEST_F(FightWatchTest, IdleCountsOnlyStandingStillPressingNothingWithALivingRivalNear) {
  struct Case {
    const char* name;
    float rivalZ;
    bool player, pressA, walk, rivalDead;
    bool idles;
  };
  // The character under test stands at z = 10 on the rival's own x, so the gap is rivalZ less 10:
  // 50 gives 40 m, 80 gives 70 m. Each row after the first changes one condition, so a failure
  // names the condition that broke.
  const Case cases[] = {
      {"standing, rival 40 m away", 50.f, false, false, false, false, true},
      {"rival 70 m away", 80.f, false, false, false, false, false},
      {"holding A", 50.f, false, true, false, false, false},
      {"walking", 50.f, false, false, true, false, false},
      {"the player", 50.f, true, false, false, false, false},
      {"the rival dead", 50.f, false, false, false, true, false},
  };
  // The loop adds 10 before placing anyone, so the six cases stand at x = -20 to 30.
  float x = -30.f;
  for (const Case& c : cases) {
    x += 10.f;  // clear of the last case's bodies
    hw::Character* me = Place(ETeam::TeamA, 10.f, c.player, x);
    hw::Character* rival = Place(ETeam::TeamB, c.rivalZ, false, x);
    ASSERT_TRUE(me && rival) << c.name;
    rival->m_bIsAi = false;  // only the first one's idling is measured
    if (c.rivalDead) rival->m_pCurrentData->SetHealth(0.f);
    hw::FightWatch watch;
    watch.Add(*me);
    watch.Add(*rival);
    const eng::Vector3 from = me->transform().position();
    Watch(watch, 1.f, [&](int f) {
      me->m_bPressA = c.pressA;
      // Sets the place from the starting point, 0.1 m further each frame and 3 m in all. The f + 1
      // makes the first observed frame a move too.
      if (c.walk) me->transform().SetPosition(from + eng::Vector3(0.f, 0.f, 0.1f * static_cast<float>(f + 1)));
    });
    // The tolerance is one and a half frames of 1/30 s, so one frame more or less at either end
    // still passes.
    EXPECT_NEAR(watch.longestIdle(), c.idles ? 1.f : 0.f, 0.05f) << c.name;
    // Both must die here: a living rival left 10 m to the side would be near enough to let a later
    // case idle, such as the one whose own rival is 70 m off.
    me->m_pCurrentData->SetHealth(0.f);
    rival->m_pCurrentData->SetHealth(0.f);
  }
}

TEST_F(FightWatchTest, ACharacterKilledByARivalLeavesTheAliveCountAndCreditsTheKillersTeam) {
  hw::Character* a = Place(ETeam::TeamA, 10.f);
  hw::Character* b1 = Place(ETeam::TeamB, 20.f);
  hw::Character* b2 = Place(ETeam::TeamB, 22.f);
  ASSERT_TRUE(a && b1 && b2);
  hw::FightWatch watch;
  for (hw::Character* c : {a, b1, b2}) watch.Add(*c);
  EXPECT_EQ(watch.Team(ETeam::TeamA).alive, 1);
  EXPECT_EQ(watch.Team(ETeam::TeamB).alive, 2);
  b1->BeHit(*a, 100000.f, hw::StaticInfo::SpineTeamBLayer, hw::EGrade::None);
  ASSERT_TRUE(b1->IsDie());
  Watch(watch, 0.1f, [](int) {});
  EXPECT_EQ(watch.Team(ETeam::TeamB).alive, 1);
  EXPECT_EQ(watch.Team(ETeam::TeamA).kills, 1);
  EXPECT_EQ(watch.Team(ETeam::TeamB).kills, 0);
  // Back in its pool and out again as another character, it is no longer the one watched.
  sandbox->StepSeconds(10.f);
  Place(ETeam::TeamB, 24.f);
  // Without the reuse the last check would prove nothing. The watch knew this object as b1, and it
  // must not count it as alive again, so only b2 is left.
  ASSERT_TRUE(sandbox->match().lastReused()) << "the dead body's pool handed it out again";
  Watch(watch, 0.1f, [](int) {});
  EXPECT_EQ(watch.Team(ETeam::TeamB).alive, 1);
}

TEST_F(FightWatchTest, GroupsNameTypesWithTemplatesAndCountsFromOneTo200) {
  std::string problem;
  const auto groups = hw::ParseFightGroups("Soldier:3,SwordmanB:200", problem);
  ASSERT_TRUE(groups) << problem;
  ASSERT_EQ(groups->size(), 2u);
  EXPECT_EQ((*groups)[0].type, ECharacterType::Soldier);
  EXPECT_EQ((*groups)[0].count, 3);
  EXPECT_EQ((*groups)[1].type, ECharacterType::SwordmanB);
  EXPECT_EQ((*groups)[1].count, 200);
  // Each text breaks one rule: no count, a count outside 1 to 200, trailing characters, an empty
  // group, or a name that is refused. The last count would not fit in 32 bits.
  for (const char* bad : {"", "Soldier", "Soldier:", "Soldier:0", "Soldier:201", "Soldier:-1", "Soldier:1x",
                          "Soldier:1,", ",Soldier:1", "None:1", "Dragon:1", "Soldier:99999999999"}) {
    problem.clear();
    EXPECT_FALSE(hw::ParseFightGroups(bad, problem)) << bad;
    EXPECT_FALSE(problem.empty()) << bad;
  }
}

}  // namespace
}  // namespace sandbox_testing
