/*
 * Plays a small timeline that walks a nav mesh agent between two marks and then holds it at a
 * third, and checks where the walker is and which way it faces. The fixture builds the marks, the
 * walker and the director, reads the timeline from JSON and binds the walker to its track. Tests
 * then start the director, step the sandbox to a clip time and compare positions, or look into the
 * walk clip's behaviour for its progress values. One test leaves the clock aside and calls that
 * behaviour directly with degenerate input.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/timeline/playable_director.h"
#include "engine/timeline/timeline_asset.h"
#include "match/nav_agent_progress.h"
#include "match/timeline_clips.h"
#include "platform/sandbox_fixture.h"

namespace {

using nlohmann::json;

// A walk over 0..3 s from "Marks/Start" (0, 0, 0) to "Marks/End" (0, 0, 10), then a hold at
// "Marks/Stop" over 3..4 s, on the track "Walker".
json Walk(const std::string& start = "Marks/Start", const std::string& target = "Marks/End") {
  // The track name is the key for SetGenericBinding(), and the walk clip must stay first on the
  // first track because Progress() fetches it by index.
  return {{"kind", "TimelineAsset"},
          {"tracks",
           {{{"name", "Walker"},
             {"type", "NavMeshAgentProgressTrack"},
             {"clips",
              {{{"type", "NavMeshAgentProgressClip"}, {"start", 0}, {"duration", 3}, {"startTransform", start},
                {"targetTransform", target}},
               {{"type", "StopProgressClip"}, {"start", 3}, {"duration", 1}, {"stopTransform", "Marks/Stop"}}}}}}}};
}

class NavAgentProgressTest : public sandbox_testing::SandboxFixture {
 protected:
  NavAgentProgressTest() {
    // Comes before Use(), because the timeline read there names these clip types.
    hw::RegisterTimelineClips();
    eng::Engine& e = sandbox->engine();
    eng::GameObject* marks = e.CreateObject("Marks");
    Mark(*marks, "Start", {0.f, 0.f, 0.f});
    end = Mark(*marks, "End", {0.f, 0.f, 10.f});
    stop = Mark(*marks, "Stop", {5.f, 0.f, 5.f});
    // A yaw of 90 degrees turns forward from +z to +x, which the stop test looks for in the
    // walker.
    stop->transform().SetRotation(eng::Euler(0.f, 90.f, 0.f));
    walker = e.CreateObject("Walker");
    // Off the route on purpose, so that the warp to the start can be seen.
    walker->transform().SetPosition({-3.f, 0.f, 2.f});
    agent = walker->AddComponent<eng::NavMeshAgent>();
    director = e.CreateObject("Director")->AddComponent<eng::PlayableDirector>();
    Use(Walk());
    director->SetGenericBinding("Walker", walker);
    sandbox->Step();
  }
  // Parents first and then sets the world position, so a mark stands at the given point wherever
  // its parent is. The parent and the name together form the path the clips use, such as
  // "Marks/End".
  eng::GameObject* Mark(eng::GameObject& parent, const char* name, eng::Vector3 at) {
    eng::GameObject* m = sandbox->engine().CreateObject(name);
    m->transform().SetParent(&parent.transform());
    m->transform().SetPosition(at);
    return m;
  }
  void Use(const json& file) {
    std::string where, problem;
    director->playableAsset = eng::TimelineAsset::Read("Test/Walk", file, where, problem);
    // A failed assert leaves only this helper; the caller carries on.
    ASSERT_TRUE(director->playableAsset) << where << ": " << problem;
  }
  // Null when the first clip is of another type or has no behaviour yet, so tests call this after
  // Play() and check the result.
  hw::NavMeshAgentProgressPlayableBehaviour* Progress() const {
    auto* clip = dynamic_cast<hw::NavMeshAgentProgressClip*>(director->asset()->tracks[0].clips[0].asset.get());
    return clip ? clip->playableBehaviour : nullptr;
  }
  eng::Vector3 At() const { return walker->transform().position(); }
  // Stops at the first step at or past t, so the time can overshoot by part of a step. The state
  // check ends the loop when the director isn't playing, where the time might never reach t.
  void StepTo(double t) {
    while (director->state() == eng::PlayState::Playing && director->time() < t) sandbox->Step();
  }

  eng::GameObject* end = nullptr;
  eng::GameObject* stop = nullptr;
  eng::GameObject* walker = nullptr;
  eng::NavMeshAgent* agent = nullptr;
  eng::PlayableDirector* director = nullptr;
};

TEST_F(NavAgentProgressTest, ForwardWalksToTheTargetBackwardReturnsFacingTheTargetBothWays) {
  director->Play();
  // No step has run since Play(), so the warp from (-3, 0, 2) must happen inside that call.
  EXPECT_NEAR(At().x, 0.f, 0.3f) << "warped to the start";
  EXPECT_NEAR(At().z, 0.f, 0.3f);
  EXPECT_NE(walker->GetComponent<hw::AnimatorEmptyCallback>(), nullptr);
  float last = At().z;
  while (director->time() < 2.4) {
    sandbox->Step();
    EXPECT_GE(At().z, last - 1e-3f) << "at " << director->time();
    last = At().z;
  }
  // Route progress follows clip time on the default line: 80% of the way at 2.4 of 3 s.
  EXPECT_NEAR(At().z, 8.f, 0.5f);
  EXPECT_GT(walker->transform().forward().z, 0.9f);
  ASSERT_NE(Progress(), nullptr);
  EXPECT_EQ(Progress()->timeOffset, 0.0) << "a still target never measures again";

  director->SetTime(1.0);  // scrubbed back: the agent heads back toward the start
  sandbox->Step();
  EXPECT_FALSE(Progress()->forwardInTime);
  // 1.0 of 3 s lies a third of the way, near z 3.3, so one step must already take the walker more
  // than a unit back from about 8.
  EXPECT_LT(At().z, last - 1.f);
  EXPECT_GT(walker->transform().forward().z, 0.9f) << "still facing the target";
}

TEST_F(NavAgentProgressTest, AMovedTargetMeasuresProgressAgainFromNow) {
  director->Play();
  StepTo(1.5);
  ASSERT_NE(Progress(), nullptr);
  EXPECT_EQ(Progress()->timeOffset, 0.0);
  end->transform().SetPosition({0.f, 0.f, 16.f});
  sandbox->Step();
  sandbox->Step();
  // The offset takes on the clip time at which the move was noticed: 1.5 s, give or take the steps
  // around it.
  EXPECT_GT(Progress()->timeOffset, 1.4);
  EXPECT_LT(Progress()->timeOffset, 1.7);
  StepTo(2.9);
  EXPECT_TRUE(std::isfinite(At().z));
  EXPECT_GT(At().z, 10.f) << "walking on toward the moved target";
}

TEST_F(NavAgentProgressTest, NoAgentNoStartOrNoTargetMovesNothing) {
  const struct {
    const char* start;
    const char* target;
    bool bound;
  } cases[] = {{"Marks/Start", "Marks/End", false}, {"Marks/Nowhere", "Marks/End", true}, {"Marks/Start", "", true}};
  for (const auto& c : cases) {
    // Ends the previous case's playback before its asset and binding are replaced.
    director->Stop();
    Use(Walk(c.start, c.target));
    director->SetGenericBinding("Walker", c.bound ? walker : nullptr);
    walker->transform().SetPosition({-3.f, 0.f, 2.f});
    sandbox->Step();
    // Read after a step, so a shift made while the walker settles isn't counted as movement by the
    // clip.
    const eng::Vector3 before = At();
    director->Play();
    StepTo(1.0);
    EXPECT_NEAR(eng::Distance(At(), before), 0.f, 0.05f) << c.start << " " << c.target << " " << c.bound;
  }
}

TEST_F(NavAgentProgressTest, TheStopClipHoldsAtItsPointAndTheMarkerGoesWithTheGraph) {
  director->Play();
  // Halfway through the hold, which runs from 3 to 4 s.
  StepTo(3.5);
  EXPECT_NEAR(At().x, 5.f, 0.3f);
  EXPECT_NEAR(At().z, 5.f, 0.3f);
  EXPECT_NEAR(walker->transform().forward().x, 1.f, 1e-3f);
  sandbox->Step();
  EXPECT_NEAR(At().x, 5.f, 0.3f) << "held for as long as the clip plays";
  ASSERT_NE(walker->GetComponent<hw::AnimatorEmptyCallback>(), nullptr);
  director->Stop();
  // Checked without a step: the marker must be gone as soon as Stop() returns.
  EXPECT_EQ(walker->GetComponent<hw::AnimatorEmptyCallback>(), nullptr);
}

TEST_F(NavAgentProgressTest, AnEndedSpanAndRepeatedCornersGiveNoNaN) {
  director->Play();
  hw::NavMeshAgentProgressPlayableBehaviour* b = Progress();
  ASSERT_NE(b, nullptr);
  // An offset of 3.0 at time 3.0 leaves no time, and oldDistance equal to distanceTotal leaves no
  // distance. Progress must come out as 1 and not as 0 / 0.
  b->timeOffset = 3.0;
  b->oldDistance = b->distanceTotal;
  b->ProgressStep(3.0, 3.0, 1.f / 30.f);
  EXPECT_EQ(b->agentPathProgress, 1.f);
  // The first and last segments have zero length and so no direction to normalise; only the middle
  // one, 4 units long, can give a heading.
  const std::vector<eng::Vector3> repeated = {{0.f, 0.f, 0.f}, {0.f, 0.f, 0.f}, {0.f, 0.f, 4.f}, {0.f, 0.f, 4.f}};
  b->MoveAlongPath(0.5f, repeated, repeated, true, 1.f / 30.f);
  const eng::Vector3 at = At();
  EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z));
  const eng::Vector3 f = walker->transform().forward();
  EXPECT_TRUE(std::isfinite(f.x) && std::isfinite(f.z));
}

}  // namespace
