/*
 * Checks a floor piece that hangs in place until a character touches it, then falls after a delay
 * set by the ladder score and is destroyed soon after. Touches are handed straight to
 * OnCollisionEnter, so nobody has to walk onto the piece. The score lives in a singleton shared
 * between tests, and a piece counts as armed while it is in the match's shared list.
 */
#include "combat/projectiles/drop_thing.h"

#include <gtest/gtest.h>

#include "characters/character.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/scene_builders.h"
#include "foundation/persist/player_progress.h"
#include "match/match.h"
#include "platform/sandbox.h"
#include "platform/sandbox_fixture.h"

namespace {

class DropThingTest : public sandbox_testing::SandboxFixture {
 protected:
  // Puts the shared score back, or the last value used here would decide delays in tests that run
  // later.
  ~DropThingTest() override { hw::PlayerProgress::Instance().m_iLadderScore = 0; }

  hw::DropThing* MakeDropThing(int ladderScore) {
    hw::PlayerProgress::Instance().m_iLadderScore = ladderScore;
    eng::GameObject* o = eng::CreateBox("Floor", {10.f, 0.5f, 10.f}, {2.f, 0.2f, 2.f});
    // Added before the DropThing, whose m_pRigidbody the tests read as soon as it exists.
    o->AddComponent<eng::Rigidbody>();
    return o->AddComponent<hw::DropThing>();
  }
  // A touch by the character's body capsule.
  void Touch(hw::DropThing& thing) {
    eng::Collision touch;
    touch.colliderHandle = character->m_pCapsuleCollider.Get();
    thing.OnCollisionEnter(touch);
  }
  bool Armed(hw::DropThing& thing) const { return hw::Match::m_pAllDropThingList->Contains(eng::Handle<hw::Unit>(&thing)); }
  static bool Falling(hw::DropThing& thing) { return !thing.m_pRigidbody.Get()->isKinematic(); }

  hw::Character* character = sandbox->Spawn(hw::ECharacterType::Soldier, hw::ETeam::TeamA, {0.f, 0.f, 0.f});
};

TEST_F(DropThingTest, ATouchMakesItFallAfterTheLadderScoresDelayAndVanish07sLater) {
  struct Case {
    int score;
    float delay;
  };
  // 2429 and 2430 stand on either side of the change from 1 s to 0.3 s; a negative score counts as
  // low.
  for (const Case c : {Case{0, 1.f}, Case{2429, 1.f}, Case{2430, 0.3f}, Case{9000, 0.3f}, Case{-5000, 1.f}}) {
    hw::DropThing* thing = MakeDropThing(c.score);
    // A raw pointer would dangle once the piece is destroyed, while the handle then tests false.
    const eng::Handle<hw::DropThing> handle(thing);
    ASSERT_NE(character, nullptr);
    EXPECT_TRUE(thing->m_pRigidbody.Get()->isKinematic()) << "held in place";
    EXPECT_TRUE(Armed(*thing));
    sandbox->StepSeconds(2.f);
    EXPECT_FALSE(Falling(*thing)) << "nothing falls untouched";
    Touch(*thing);
    EXPECT_FALSE(Armed(*thing)) << "a touched one leaves the set";
    // Checks come 0.05 s before and after the delay: for 1 s, at 0.95 and 1.05.
    sandbox->StepSeconds(c.delay - 0.05f);
    EXPECT_FALSE(Falling(*thing)) << c.score;
    sandbox->StepSeconds(0.1f);
    ASSERT_TRUE(Falling(*thing)) << c.score;
    // The fall is already about 0.05 s old, so this ends 0.05 s short of destruction and the next
    // step goes 0.1 s past it.
    sandbox->StepSeconds(hw::DropThing::kDestroyDelay - 0.1f);
    EXPECT_TRUE(handle) << c.score;
    sandbox->StepSeconds(0.15f);
    EXPECT_FALSE(handle) << "destroyed, not pooled; score " << c.score;
  }
}

TEST_F(DropThingTest, ASecondTouchDuringTheDelayRestartsIt) {
  hw::DropThing* thing = MakeDropThing(0);
  Touch(*thing);
  sandbox->StepSeconds(0.8f);
  Touch(*thing);
  // 1.6 s after the first touch but only 0.8 s after the second, so a delay that did not restart
  // would be over.
  sandbox->StepSeconds(0.8f);
  EXPECT_FALSE(Falling(*thing));
  sandbox->StepSeconds(0.3f);
  EXPECT_TRUE(Falling(*thing));
}

TEST_F(DropThingTest, ATouchByAnythingButABodyOrRagdollIsIgnored) {
  hw::DropThing* thing = MakeDropThing(0);
  eng::GameObject* rock = eng::CreateBox("Rock", {10.f, 2.f, 10.f}, {0.5f, 0.5f, 0.5f});
  eng::Collision touch;
  touch.colliderHandle = rock->GetComponent<eng::Collider>();
  thing->OnCollisionEnter(touch);
  EXPECT_TRUE(Armed(*thing));
  // Longer than the 1 s delay of a score of 0, so a fall wrongly started would show.
  sandbox->StepSeconds(1.5f);
  EXPECT_FALSE(Falling(*thing));
}

}  // namespace
