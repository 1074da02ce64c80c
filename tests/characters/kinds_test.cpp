// The role kinds: which kind each template carries, the animals' stamina rule, the dog's ride
// window, the third-person role's facing, and the plain kinds' role frame.
#include <gtest/gtest.h>

#include <cmath>

#include "characters/animal.h"
#include "characters/animal_drivable.h"
#include "characters/character_services.h"
#include "characters/dog.h"
#include "characters/kinds.h"
#include "data/character_initial.h"
#include "role_fixture.h"

namespace characters_testing {
namespace {

using hw::ECharacterType;

class KindsTest : public RoleTest {
 protected:
  // A computer body whose movement step does nothing, so only the stamina rule moves its run flag.
  hw::Role* StillBody(ECharacterType type) {
    auto* body = dynamic_cast<hw::Role*>(Spawn(type, {0.f, 0.f, 10.f}));
    // The clock runs for 1000 s, which keeps the movement step idle while a test steps the sandbox
    // and sets m_bRun by hand.
    if (body) body->m_pLoseControlClock.StartFor(1000.f);
    return body;
  }
  float Stamina(const hw::Character& c) const { return c.m_pCurrentData->m_fStamina; }
};

TEST_F(KindsTest, TemplatesCarryTheirKind) {
  hw::Role* horse = StillBody(ECharacterType::Horse);
  hw::Role* croc = StillBody(ECharacterType::Crocodile0);
  hw::Role* dog = StillBody(ECharacterType::GermanShepherd);
  hw::Role* zombie = StillBody(ECharacterType::Zombie);
  hw::Role* soldier = StillBody(ECharacterType::Soldier);
  EXPECT_NE(dynamic_cast<hw::AnimalDrivable*>(horse), nullptr);
  EXPECT_NE(dynamic_cast<hw::AnimalDrivable*>(croc), nullptr);
  // The horse and the crocodile share AnimalDrivable, so this check makes sure that a rideable
  // animal is not taken for a Dog as well.
  EXPECT_EQ(dynamic_cast<hw::Dog*>(horse), nullptr);
  EXPECT_NE(dynamic_cast<hw::Dog*>(dog), nullptr);
  EXPECT_NE(dynamic_cast<hw::Zombie*>(zombie), nullptr);
  EXPECT_EQ(dynamic_cast<hw::Animal*>(zombie), nullptr);
  EXPECT_EQ(dynamic_cast<hw::Animal*>(soldier), nullptr);
  EXPECT_EQ(dynamic_cast<hw::Zombie*>(soldier), nullptr);
}

TEST_F(KindsTest, AnAnimalRunsUntilSpentAndRunsAgainOnlyWhenFull) {
  hw::Role* horse = StillBody(ECharacterType::Horse);
  ASSERT_NE(horse, nullptr);
  sandbox->Step();
  const float max = horse->MaxStamina();
  // The drain below ends at max - 1.5, so a maximum above 2 keeps the stamina clear of zero and
  // the horse running for the whole second.
  ASSERT_GT(max, 2.f);
  horse->m_pCurrentData->m_fStamina = max - 1.f;
  horse->m_bRun = true;
  sandbox->StepSeconds(1.f);
  EXPECT_NEAR(Stamina(*horse), max - 1.5f, 0.02f) << "two stamina steps a frame drain 0.5 a second";
  EXPECT_TRUE(horse->m_bRun);

  // At 0.5 a second and 30 frames a second, one frame drains about 0.017, more than the 0.01 left,
  // so a single step spends it.
  horse->m_pCurrentData->m_fStamina = 0.01f;
  sandbox->Step();
  EXPECT_FALSE(horse->m_bRun) << "spent";
  EXPECT_FALSE(horse->m_bStaminaRecovered);
  const float low = Stamina(*horse);
  sandbox->Step();
  // 16 a second over 30 frames is about 0.533 per step. The value is measured from `low`, so it
  // does not matter what the spending frame left behind.
  EXPECT_NEAR(Stamina(*horse) - low, 16.f / 30.f, 1e-3f) << "not recovered: twice 8 a second";
  while (Stamina(*horse) < max) {
    EXPECT_FALSE(horse->m_bRun) << "walks until full, at " << Stamina(*horse);
    // A running horse drains and might never reach the maximum, so without this break a failed
    // rule would turn into an endless loop instead of a failed test.
    if (horse->m_bRun) break;
    sandbox->Step();
  }
  EXPECT_TRUE(horse->m_bRun) << "full again: runs";
}

TEST_F(KindsTest, ZombiesAndVillagersKeepThePlainStaminaRule) {
  hw::Role* zombie = StillBody(ECharacterType::Zombie);
  ASSERT_NE(zombie, nullptr);
  sandbox->Step();
  const float max = zombie->MaxStamina();
  zombie->m_pCurrentData->m_fStamina = max - 1.f;
  zombie->m_bRun = true;
  sandbox->StepSeconds(1.f);
  // The zombie loses 0.25 in a second where the horse loses 0.5, so max - 1 ends at max - 1.25.
  EXPECT_NEAR(Stamina(*zombie), max - 1.25f, 0.02f) << "one stamina step a frame";
  // Full stamina with the run flag off is the state in which the horse above starts to run, so the
  // same state shows that the zombie's rule differs.
  zombie->m_pCurrentData->m_fStamina = max;
  zombie->m_bRun = false;
  sandbox->Step();
  EXPECT_FALSE(zombie->m_bRun) << "a full role does not start running by itself";
}

TEST_F(KindsTest, TheDogTakesARiderOnlyInTheRoundsLastMinute) {
  auto* dog = dynamic_cast<hw::Dog*>(StillBody(ECharacterType::GermanShepherd));
  ASSERT_NE(dog, nullptr);
  hw::Match& match = sandbox->match();
  EXPECT_FALSE(dog->AcceptsRider()) << "a match without a round limit keeps its count high";
  // 60 s is the inclusive edge. The 60.5 case shows that the fraction counts: cut to whole seconds
  // it would read 60 and wrongly let a rider on.
  const struct {
    float left;
    bool rides;
  } cases[] = {{61.f, false}, {60.5f, false}, {60.f, true}, {59.f, true}, {0.f, true}};
  for (const auto& c : cases) {
    // The seconds left are written straight into the match and no frame is stepped, so
    // AcceptsRider has to read the current value at each call.
    match.m_fRoundEndTime = c.left;
    EXPECT_EQ(dog->AcceptsRider(), c.rides) << c.left << " s left";
  }
}

// A third-person body of every type while the fixture lives.
class TPSTest : private hw::BodyClassScope, public sandbox_testing::SandboxFixture {
 protected:
  // BodyClassScope is the first base, so it is built before the sandbox fixture and destroyed
  // after it, and bodies spawned in between fall inside the scope.
  TPSTest() : BodyClassScope("TPSRole") {}
  // s_ui is static and would carry this test's camera function into the next test if it were not
  // reset here.
  ~TPSTest() override { hw::CharacterServices::s_ui = {}; }
};

TEST_F(TPSTest, APlayerStandingStillTurnsToTheCamerasForward) {
  hw::CharacterServices::s_ui.cameraForward = [] { return eng::Vector3(1.f, 0.f, 0.f); };
  hw::CameraView::Invalidate();
  auto* player = dynamic_cast<hw::TPSRole*>(sandbox->Spawn(ECharacterType::Soldier, hw::ETeam::TeamA, {0.f, 0.f, 8.f}, true));
  ASSERT_NE(player, nullptr);
  // The turn is given two seconds to finish, because the checks below allow an error of just 0.001
  // in the forward vector.
  sandbox->StepSeconds(2.f);
  const eng::Vector3 forward = player->transform().forward();
  EXPECT_NEAR(forward.x, 1.f, 1e-3f);
  EXPECT_NEAR(forward.z, 0.f, 1e-3f);
}

TEST_F(TPSTest, AComputerBodyFacesItsFocusAndNotTheCamera) {
  // The camera looks along +x while the focus set below lies along -x, so the sign of forward.x
  // tells which of the two the body followed.
  hw::CharacterServices::s_ui.cameraForward = [] { return eng::Vector3(1.f, 0.f, 0.f); };
  auto* body = dynamic_cast<hw::TPSRole*>(sandbox->Spawn(ECharacterType::Soldier, hw::ETeam::TeamA, {0.f, 0.f, 8.f}));
  ASSERT_NE(body, nullptr);
  body->m_vAIFocusPos = body->transform().position() + eng::Vector3(-5.f, 0.f, 0.f);
  // With its destination where it already stands, the body has no reason to walk, and the focus
  // stays 5 m away on its -x side.
  body->m_vAIDestination = body->transform().position();
  sandbox->StepSeconds(2.f);
  EXPECT_NEAR(body->transform().forward().x, -1.f, 1e-3f);
}

}  // namespace
}  // namespace characters_testing
