/*
 * Small scenes are stepped at one fixed step per frame, and the contact and trigger calls their
 * objects receive are compared with expected lines of text. Recorder components on both sides of a
 * pair write into one log owned by the Contacts fixture, so the log shows the order of calls
 * across objects as well as their number. Tests mostly compare the log without its stay lines,
 * since the number of those depends on how many steps a contact lasts. Loops that run several
 * cases clear the log at the start of each, or lines from the case before would be compared too.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/scene_builders.h"
#include "engine_fixture.h"

namespace {

using eng::Vector3;

// Writes every contact and trigger call it hears into a shared log as "<object> <call> <other>".
class Recorder final : public eng::Component {
 public:
  explicit Recorder(std::vector<std::string>* log) : log_(log) {}
  void OnCollisionEnter(const eng::Collision& c) override {
    Note("CollisionEnter", *c.collider());
    // Each enter overwrites these two values, so they describe the latest one; a test reading them
    // should expect a single enter.
    enterVelocity = c.relativeVelocity;
    // The first contact is read only if there is one; otherwise the normal stays zero.
    enterNormal = c.contactCount > 0 ? c.contacts[0].normal : Vector3(0.f);
  }
  void OnCollisionStay(const eng::Collision& c) override { Note("CollisionStay", *c.collider()); }
  void OnCollisionExit(const eng::Collision& c) override { Note("CollisionExit", *c.collider()); }
  void OnTriggerEnter(eng::Collider& other) override { Note("TriggerEnter", other); }
  void OnTriggerStay(eng::Collider& other) override { Note("TriggerStay", other); }
  void OnTriggerExit(eng::Collider& other) override { Note("TriggerExit", other); }

  Vector3 enterVelocity{0.f};
  Vector3 enterNormal{0.f};

 private:
  // Names are copied into the line during the call, so the log can still be read after either
  // object is destroyed.
  void Note(const char* what, const eng::Collider& other) {
    log_->push_back(gameObject().name() + " " + what + " " + other.gameObject().name());
  }
  // Not owned: the fixture's log, shared by the recorders of a scene.
  std::vector<std::string>* log_;
};

eng::EngineConfig OneStepFrames() {
  eng::EngineConfig c = testing_support::TestConfig();
  c.frameDelta = 0.02f;  // one fixed step per frame
  return c;
}

class Contacts : public testing_support::EngineTest {
 protected:
  Contacts() : EngineTest(OneStepFrames()) {}
  // The log without the stay calls, which repeat every step.
  std::vector<std::string> Changes() const {
    std::vector<std::string> out;
    for (const std::string& s : log)
      if (s.find("Stay") == std::string::npos) out.push_back(s);
    return out;
  }
  // Counts exact matches of a whole line, so the order of the two names matters.
  int Count(const std::string& line) const { return static_cast<int>(std::count(log.begin(), log.end(), line)); }
  std::vector<std::string> log;
};

TEST_F(Contacts, ADroppedBallTouchesTheGroundOnceAndStaysThere) {
  eng::GameObject* ground = eng::CreateBox("Ground", {0, -0.5f, 0}, {20, 1, 20});
  eng::GameObject* ball = eng::CreateSphere("Ball", {0, 2, 0}, 0.5f, 1.f);
  ground->AddComponent<Recorder>(&log);
  auto* rec = ball->AddComponent<Recorder>(&log);
  // That is 3 s. The fall of 1.5 m takes about 0.55 s, which leaves plenty of steps for stay calls
  // and for a false second enter to show up.
  engine.StepFrames(150);
  EXPECT_THAT(Changes(), testing::ElementsAre("Ground CollisionEnter Ball", "Ball CollisionEnter Ground"));
  EXPECT_GT(Count("Ball CollisionStay Ground"), 10);
  // The ground's velocity minus the falling ball's: upward, about the speed of a 1.5 m fall.
  EXPECT_NEAR(rec->enterVelocity.y, std::sqrt(2.f * 9.81f * 1.5f), 0.5f);
  // The normal is the one the ball's recorder was given, and it points up, away from the ground.
  EXPECT_NEAR(rec->enterNormal.y, 1.f, 1e-3f);
}

TEST_F(Contacts, AKinematicBodyPassingATriggerEntersStaysAndExitsInOrder) {
  eng::GameObject* zone = eng::CreateBox("Zone", {0, 1, 0}, {2, 2, 2});
  zone->GetComponent<eng::Collider>()->SetTrigger(true);
  eng::GameObject* walker = eng::CreateCapsule("Walker", {-3, 0, 0}, 0.4f, 1.8f, 1.f, true);
  zone->AddComponent<Recorder>(&log);
  walker->AddComponent<Recorder>(&log);
  // The walker goes from x = -3 to 2.9 in steps of 0.1. With its radius of 0.4 it overlaps the
  // zone, which spans -1 to 1, from about -1.4 to 1.4, or some 28 steps, and ends well clear of
  // it.
  for (int i = 0; i < 60; ++i) {
    walker->transform().SetPosition({-3.f + 0.1f * static_cast<float>(i), 0.f, 0.f});
    engine.Step();
  }
  EXPECT_THAT(Changes(), testing::ElementsAre("Zone TriggerEnter Walker", "Walker TriggerEnter Zone",
                                              "Zone TriggerExit Walker", "Walker TriggerExit Zone"));
  EXPECT_GT(Count("Walker TriggerStay Zone"), 5);
  // No collision calls: a trigger never pushes.
  for (const std::string& s : log) EXPECT_EQ(s.find("Collision"), std::string::npos) << s;
}

// A static trigger moves only with what carries it: each way of carrying it onto a body that
// stands still must reach the physics step, and so must moving it off again.
TEST_F(Contacts, AStaticTriggerCarriedOntoAStandingBodyEntersAndLeaves) {
  struct Case {
    const char* what;
    // Carries the zone (local {0, 1, 0} under holder, under pivot) from x = 10 to the origin.
    void (*onto)(eng::Transform& pivot, eng::Transform& holder, eng::Transform& zone, eng::Transform& spot);
  };
  // The four cases all bring the zone to the same place by different routes: a parent's move, a
  // grandparent's turn, a change of parent, and two moves of which the last counts.
  const Case cases[] = {
      {"the holder moves",
       [](eng::Transform&, eng::Transform& h, eng::Transform&, eng::Transform&) { h.SetLocalPosition({-5, 0, 0}); }},
      {"the pivot turns",
       [](eng::Transform& p, eng::Transform&, eng::Transform&, eng::Transform&) { p.SetRotation(eng::Euler(0, 180, 0)); }},
      {"the zone changes parent",
       [](eng::Transform&, eng::Transform&, eng::Transform& z, eng::Transform& s) { z.SetParent(&s, false); }},
      {"the holder moves twice in a frame",
       [](eng::Transform&, eng::Transform& h, eng::Transform&, eng::Transform&) {
         // This stop at 40 is never seen by a physics step; it checks that the second move in the
         // same frame is not lost.
         h.SetLocalPosition({40, 0, 0});
         h.SetLocalPosition({-5, 0, 0});
       }},
  };
  float x = 0.f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log.clear();
    // The objects of earlier cases are left in the world, so 100 m keeps them out of this one.
    x += 100.f;  // each case on ground of its own
    eng::GameObject* pivot = engine.CreateObject("Pivot");
    pivot->transform().SetPosition({x + 5, 0, 0});
    eng::GameObject* holder = engine.CreateObject("Holder");
    holder->transform().SetParent(&pivot->transform(), false);
    // The pivot at x + 5 and this offset of 5 put the zone at x + 10. An offset of -5, or the
    // pivot turned by 180 degrees, puts it at x, on the walker.
    holder->transform().SetLocalPosition({5, 0, 0});
    eng::GameObject* spot = engine.CreateObject("Spot");
    spot->transform().SetPosition({x, 0, 0});
    eng::GameObject* zone = engine.CreateObject("Zone");
    // Passing false takes the zone's local position as relative to the new parent. The change of
    // parent relies on it too: local {0, 1, 0} under the spot lands on the walker.
    zone->transform().SetParent(&holder->transform(), false);
    zone->transform().SetLocalPosition({0, 1, 0});
    zone->AddComponent<eng::BoxCollider>()->SetSize({2, 2, 2});
    zone->GetComponent<eng::Collider>()->SetTrigger(true);
    zone->AddComponent<Recorder>(&log);
    eng::GameObject* walker = eng::CreateCapsule("Walker", {x, 0, 0}, 0.4f, 1.8f, 1.f, true);
    walker->AddComponent<Recorder>(&log);
    engine.StepFrames(3);
    // Silence here proves that the enters checked below come from the carrying and not from the
    // setup.
    EXPECT_TRUE(log.empty()) << "ten metres apart";
    c.onto(pivot->transform(), holder->transform(), zone->transform(), spot->transform());
    engine.StepFrames(3);
    // A world position works whichever parent the case left the zone under, and takes it 10 m off
    // again for the exits.
    zone->transform().SetPosition({x + 10, 1, 0});
    engine.StepFrames(3);
    EXPECT_THAT(Changes(), testing::ElementsAre("Zone TriggerEnter Walker", "Walker TriggerEnter Zone",
                                                "Zone TriggerExit Walker", "Walker TriggerExit Zone"));
  }
}

// The wall lies wholly inside the trigger, but neither object has a Rigidbody, so not even an
// enter is expected.
TEST_F(Contacts, StaticCollidersNeverCallEachOther) {
  eng::GameObject* zone = eng::CreateBox("Zone", {0, 1, 0}, {2, 2, 2});
  zone->GetComponent<eng::Collider>()->SetTrigger(true);
  eng::GameObject* wall = eng::CreateBox("Wall", {0, 1, 0}, {1, 1, 1});
  zone->AddComponent<Recorder>(&log);
  wall->AddComponent<Recorder>(&log);
  engine.StepFrames(5);
  EXPECT_TRUE(log.empty());
}

struct EndCase {
  const char* what;
  int how;  // 0 disable the walker's collider, 1 deactivate the walker, 2 destroy the walker
  std::vector<std::string> expect;
};

TEST_F(Contacts, EndingAColliderInsideATriggerSendsTheExits) {
  // With only its collider off, the walker's recorder still hears its own exit. A deactivated or
  // destroyed walker hears nothing, so only the zone's line is left.
  const EndCase cases[] = {
      {"collider switched off", 0, {"Zone TriggerExit Walker", "Walker TriggerExit Zone"}},
      {"object deactivated", 1, {"Zone TriggerExit Walker"}},
      {"object destroyed", 2, {"Zone TriggerExit Walker"}},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.what);
    log.clear();
    eng::GameObject* zone = eng::CreateBox("Zone", {0, 1, 0}, {2, 2, 2});
    zone->GetComponent<eng::Collider>()->SetTrigger(true);
    eng::GameObject* walker = eng::CreateCapsule("Walker", {0, 0, 0}, 0.4f, 1.8f, 1.f, true);
    zone->AddComponent<Recorder>(&log);
    walker->AddComponent<Recorder>(&log);
    engine.StepFrames(2);
    // Drops the enters and stays of the setup, so that the log holds only what the ending sends.
    log.clear();
    if (c.how == 0) walker->GetComponent<eng::Collider>()->SetEnabled(false);
    if (c.how == 1) walker->SetActive(false);
    if (c.how == 2) engine.DestroyImmediate(walker);
    // Compared before any further step: the exits must be sent from within the call that ends the
    // collider, not by the next physics step.
    EXPECT_EQ(log, c.expect);
    log.clear();
    engine.StepFrames(2);
    // The pair must be forgotten by now; a second exit from a later step would show here.
    EXPECT_TRUE(Changes().empty());
    engine.DestroyImmediate(zone);
    // After case 2 the walker is already gone and its pointer must not be used again.
    if (c.how != 2) engine.DestroyImmediate(walker);
    engine.Step();
  }
}

// Destroys its own object on the first trigger call; the other side must not be called after.
class DestroyOnEnter final : public eng::Component {
 public:
  // The object goes in the middle of the engine's round of calls for the pair, which is the
  // situation the test below needs.
  void OnTriggerEnter(eng::Collider&) override { GetEngine().DestroyImmediate(&gameObject()); }
  static eng::Engine& GetEngine() { return eng::Engine::Current(); }
};

TEST_F(Contacts, CallsStopForAnObjectDestroyedByAnEarlierCall) {
  eng::GameObject* zone = eng::CreateBox("Zone", {0, 1, 0}, {2, 2, 2});
  zone->GetComponent<eng::Collider>()->SetTrigger(true);
  // Added ahead of the recorder, as the expected log depends on the zone dying before its recorder
  // is called.
  zone->AddComponent<DestroyOnEnter>();
  zone->AddComponent<Recorder>(&log);
  eng::GameObject* walker = eng::CreateCapsule("Walker", {0, 0, 0}, 0.4f, 1.8f, 1.f, true);
  walker->AddComponent<Recorder>(&log);
  engine.StepFrames(3);
  // The zone died in its own first call: its recorder heard nothing, the walker got the exit
  // that the zone's destruction sent, and no enter from a dead zone.
  EXPECT_THAT(log, testing::ElementsAre("Walker TriggerExit Zone"));
}

TEST_F(Contacts, IgnoredLayersPassThroughEachOther) {
  constexpr int kGround = 8, kBall = 9;
  eng::Physics::IgnoreLayerCollision(kGround, kBall);
  // Asked with the layers the other way round, since ignoring a pair holds in both directions.
  EXPECT_TRUE(eng::Physics::GetIgnoreLayerCollision(kBall, kGround));
  // The same setting seen as a mask: bit 8, the ground's, is cleared in the ball layer's mask.
  EXPECT_EQ(eng::Physics::GetLayerCollisionMask(kBall) & (1 << kGround), 0);
  eng::CreateBox("Ground", {0, -0.5f, 0}, {20, 1, 20}, eng::kIdentity, kGround);
  eng::GameObject* ball = eng::CreateSphere("Ball", {0, 1, 0}, 0.5f, 1.f, kBall);
  engine.StepFrames(50);
  // A free fall of 1 s covers about 4.9 m, so a ball that passes through is far below -1, while
  // one that landed would rest at 0.5.
  EXPECT_LT(ball->transform().position().y, -1.f);

  // Turning the pair back on lets the next ball land.
  eng::Physics::IgnoreLayerCollision(kGround, kBall, false);
  EXPECT_FALSE(eng::Physics::GetIgnoreLayerCollision(kBall, kGround));
  eng::GameObject* second = eng::CreateSphere("Second", {3, 1, 0}, 0.5f, 1.f, kBall);
  engine.StepFrames(100);
  // The ball's radius above the ground's top at y = 0.
  EXPECT_NEAR(second->transform().position().y, 0.5f, 0.05f);
}

TEST_F(Contacts, TouchingObjectsWhoseLayersStopCollidingGetExits) {
  constexpr int kGround = 8, kBall = 9, kApart = 10;
  struct Case {
    const char* what;
    void (*part)(eng::GameObject& ground);
  };
  const Case cases[] = {
      // The ground stands still: only the change of its layer tells the step to look at it.
      {"the still ground takes a layer the ball's ignores", [](eng::GameObject& g) { g.SetLayer(kApart); }},
      // Last: the two layers stay apart from here on.
      {"the layers stop colliding", [](eng::GameObject&) { eng::Physics::IgnoreLayerCollision(kGround, kBall); }},
  };
  // Set before the loop because the first case moves the ground to kApart and needs that layer to
  // be ignored by the ball's already. The ground's own layer still collides at that point, so both
  // cases start with a real contact.
  eng::Physics::IgnoreLayerCollision(kApart, kBall);
  float x = 0.f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log.clear();
    x += 100.f;
    eng::GameObject* ground = eng::CreateBox("Ground", {x, -0.5f, 0}, {20, 1, 20}, eng::kIdentity, kGround);
    // A centre at 0.5 with a radius of 0.5 starts the ball just touching the ground, so five steps
    // are enough for the enter.
    eng::GameObject* ball = eng::CreateSphere("Ball", {x, 0.5f, 0}, 0.5f, 1.f, kBall);
    ground->AddComponent<Recorder>(&log);
    ball->AddComponent<Recorder>(&log);
    engine.StepFrames(5);
    c.part(*ground);
    engine.StepFrames(2);
    EXPECT_THAT(Changes(), testing::ElementsAre("Ground CollisionEnter Ball", "Ball CollisionEnter Ground",
                                                "Ground CollisionExit Ball", "Ball CollisionExit Ground"));
    engine.DestroyImmediate(ball);
    engine.DestroyImmediate(ground);
  }
}

TEST_F(Contacts, ChildCollidersReportToTheBodysObjectToo) {
  eng::CreateBox("Ground", {0, -0.5f, 0}, {20, 1, 20});
  eng::GameObject* cart = engine.CreateObject("Cart");
  cart->transform().SetPosition({0, 1, 0});
  // The body sits on the parent and the collider on the child, which makes the two recorders hear
  // of the same contact by different ways.
  cart->AddComponent<eng::Rigidbody>();
  cart->AddComponent<Recorder>(&log);
  eng::GameObject* hull = engine.CreateObject("Hull");
  hull->transform().SetParent(&cart->transform(), false);
  hull->AddComponent<eng::BoxCollider>()->SetSize({1, 0.5f, 1});
  hull->AddComponent<Recorder>(&log);
  engine.StepFrames(60);
  // Only the presence of both lines is checked; their order and further calls are left open.
  EXPECT_THAT(Changes(), testing::IsSupersetOf({"Hull CollisionEnter Ground", "Cart CollisionEnter Ground"}));
  // Half the hull's height of 0.5: the cart has no collider of its own, so it rests on its
  // child's.
  EXPECT_NEAR(cart->transform().position().y, 0.25f, 0.05f);
}

}  // namespace
