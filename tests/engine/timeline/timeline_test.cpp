/*
 * Plays small timelines whose clips write the calls they get into one shared list, and compares
 * that list with the expected order and times. A RecordingClip is built from JSON through its
 * registered type and makes a RecordingBehaviour for a director's graph; the behaviour then notes
 * each callback with the director's time. The fixture gives its tests a director with two
 * overlapping clips, and stepping the engine by 0.1 s drives it. Curves and the reading of asset
 * files are tested without that fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/timeline/animation_curve.h"
#include "engine/timeline/playable.h"
#include "engine/timeline/playable_director.h"
#include "engine/timeline/timeline_asset.h"
#include "engine_fixture.h"
#include "log_capture.h"

namespace {

using nlohmann::json;

// Every call a recording clip's behaviour gets, as "<clip> <call>@<director time>".
std::vector<std::string> g_calls;

class RecordingBehaviour final : public eng::PlayableBehaviour {
 public:
  explicit RecordingBehaviour(std::string name) : name_(std::move(name)) {}
  void OnGraphStart(eng::Playable& p) override { Note("graph-start", p); }
  void OnGraphStop(eng::Playable& p) override { Note("graph-stop", p); }
  void OnBehaviourPlay(eng::Playable& p, const eng::FrameData&) override { Note("play", p); }
  void OnBehaviourPause(eng::Playable& p, const eng::FrameData&) override { Note("pause", p); }
  void PrepareFrame(eng::Playable& p, const eng::FrameData&) override { Note("prepare", p); }
  void ProcessFrame(eng::Playable& p, const eng::FrameData&, eng::GameObject* bound) override {
    Note(std::string("process:") + (bound ? bound->name() : "none"), p);
  }

 private:
  void Note(const std::string& call, eng::Playable& p) {
    char t[32];
    // Two decimals hide the rounding left by adding 0.1 s steps, so the tests can compare the
    // calls as text.
    std::snprintf(t, sizeof t, "%.2f", p.graph().director().time());
    g_calls.push_back(name_ + " " + call + "@" + t);
  }
  std::string name_;
};

class RecordingClip final : public eng::ClipAsset {
 public:
  std::string label;
  eng::SceneReference target;
  std::string resolved;  // the target's name as the last graph resolved it
  std::unique_ptr<eng::PlayableBehaviour> CreatePlayable(eng::PlayableGraph& graph, eng::GameObject*) override {
    // The reference is looked up when the playable is created, so the target has to exist before
    // Play.
    eng::GameObject* o = graph.Resolve(target);
    resolved = o ? o->name() : "none";
    return std::make_unique<RecordingBehaviour>(label);
  }
};

void RegisterRecordingClip() {
  eng::TimelineTypes::Instance().RegisterClip("RecordingClip", [](eng::ClipFields& f) -> std::shared_ptr<eng::ClipAsset> {
    auto clip = std::make_shared<RecordingClip>();
    // A field that cannot be read makes the factory return null, which refuses the clip. A missing
    // field is accepted: clip "b" has no target.
    return f.Text("label", clip->label) && f.Reference("target", clip->target) ? clip : nullptr;
  });
  // A track type that takes just SomeOtherClip, so a RecordingClip on it is refused.
  eng::TimelineTypes::Instance().RegisterTrack("PickyTrack", {"SomeOtherClip"});
}

std::shared_ptr<eng::TimelineAsset> Read(const json& file, std::string* problem = nullptr) {
  std::string where, why;
  auto asset = eng::TimelineAsset::Read("Test/Timeline", file, where, why);
  if (problem) *problem = where + ": " + why;
  return asset;
}

// Clip "a" over 0..1 s and clip "b" over 0.5..2 s on one track bound to whatever the test binds.
json TwoClips() {
  return json::parse(R"({"kind": "TimelineAsset", "tracks": [{"name": "Main", "type": "PlayableTrack", "clips": [
    {"type": "RecordingClip", "start": 0, "duration": 1, "label": "a", "target": "Marks/Start"},
    {"type": "RecordingClip", "start": 0.5, "duration": 1.5, "label": "b"}]}]})");
}

// Marks the frame's per-frame walk, so that the evaluation's place in the frame shows.
class UpdateMark final : public eng::Component {
 public:
  void OnUpdate() override { g_calls.push_back("update"); }
};

class TimelineTest : public testing_support::EngineTest {
 protected:
  TimelineTest() {
    // Has to come before Read, which looks clip types up by name.
    RegisterRecordingClip();
    // The list is global and would carry calls over from an earlier test.
    g_calls.clear();
    LoadTestScene();
    director = engine.CreateObject("Director")->AddComponent<eng::PlayableDirector>();
    director->playableAsset = Read(TwoClips());
  }
  // The calls since the last look.
  std::vector<std::string> Calls() {
    std::vector<std::string> out;
    // Swapping hands over the calls and leaves the shared list empty for the next look.
    out.swap(g_calls);
    return out;
  }
  eng::PlayableDirector* director = nullptr;
};

TEST(AnimationCurve, DefaultLineBareKeysTangentsAndEnds) {
  const eng::AnimationCurve line = eng::AnimationCurve::Linear01();
  for (float t : {0.f, 0.25f, 0.5f, 0.9f, 1.f}) EXPECT_NEAR(line.Evaluate(t), t, 1e-6f);
  // Outside its keys the line holds the value of the nearest end.
  EXPECT_EQ(line.Evaluate(-3.f), 0.f);
  EXPECT_EQ(line.Evaluate(7.f), 1.f);

  eng::AnimationCurve bare, eased;
  std::string where, problem;
  ASSERT_TRUE(eng::AnimationCurve::Read(json::parse("[[0, 0], [1, 2], [3, 0]]"), bare, where, problem));
  // Keys without tangents are joined by straight lines: 0 to 2 over the first second gives 1 at
  // 0.5, and 2 to 0 over the next two gives 1 at 2.
  EXPECT_NEAR(bare.Evaluate(0.5f), 1.f, 1e-6f);
  EXPECT_NEAR(bare.Evaluate(2.f), 1.f, 1e-6f);
  // Flat tangents at both ends: an ease in and out, half way at the middle, slower near the ends.
  ASSERT_TRUE(eng::AnimationCurve::Read(json::parse("[[0, 0, 0, 0], [1, 1, 0, 0]]"), eased, where, problem));
  EXPECT_NEAR(eased.Evaluate(0.5f), 0.5f, 1e-6f);
  // For comparison, the cubic with flat ends, 3t^2 - 2t^3, is 0.5 at 0.5 and 0.028 at 0.1.
  EXPECT_LT(eased.Evaluate(0.1f), 0.1f);
  EXPECT_EQ(eng::AnimationCurve().Evaluate(0.5f), 0.f);

  // Keys that go back in time, a key of one number, an object in place of the array and a text in
  // place of a number are each refused.
  for (const char* bad : {"[[1, 0], [0, 1]]", "[[0]]", "{}", "[[0, \"x\"]]"})
    EXPECT_FALSE(eng::AnimationCurve::Read(json::parse(bad), bare, where, problem)) << bad;
}

TEST_F(TimelineTest, PlayStartsTheClipsInRangeAndEvaluatesEachFrameBeforeTheUpdates) {
  engine.CreateObject("Marks")->transform();
  eng::GameObject* marks = engine.Find("Marks");
  eng::GameObject* start = engine.CreateObject("Start");
  // Makes the path Marks/Start that clip "a" refers to.
  start->transform().SetParent(&marks->transform());
  engine.CreateObject("Updater")->AddComponent<UpdateMark>();
  eng::GameObject* bound = engine.CreateObject("Actor");
  director->SetGenericBinding("Main", bound);
  engine.Step();
  Calls();

  director->Play();
  EXPECT_EQ(static_cast<RecordingClip*>(director->asset()->tracks[0].clips[0].asset.get())->resolved, "Start");
  // Play evaluates at once, without a step. Both clips hear graph-start, but only "a" covers 0 s,
  // so "b" gets no play or prepare yet.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"a graph-start@0.00", "b graph-start@0.00", "a play@0.00",
                                               "a prepare@0.00", "a process:Actor@0.00"}));
  engine.Step();  // 0.1 s
  EXPECT_EQ(Calls(), (std::vector<std::string>{"a prepare@0.10", "a process:Actor@0.10", "update"}));
  for (int i = 0; i < 4; ++i) engine.Step();  // 0.5 s: b starts
  std::vector<std::string> calls = Calls();
  // Two clips now play, so the last step ends in six calls: b's play, two prepares, two processes
  // and the update. Counting 6 back from the end finds the play.
  EXPECT_EQ(calls[calls.size() - 6], "b play@0.50");
  EXPECT_EQ(calls.back(), "update");
}

TEST_F(TimelineTest, EndPassedPauseResumeStopAndScrubbing) {
  int stopped = 0;
  director->AddStoppedListener([&](eng::PlayableDirector& d) {
    ++stopped;
    EXPECT_EQ(d.time(), 0.0);
  });
  director->Play();
  engine.StepFrames(6);  // 0.6 s: both playing
  Calls();
  director->Pause();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"a pause@0.60", "b pause@0.60"}));
  engine.StepFrames(3);
  EXPECT_TRUE(Calls().empty()) << "a paused director does not advance";
  EXPECT_NEAR(director->time(), 0.6, 1e-6);
  director->Play();
  // Resuming goes on at 0.60 with the same graph: play comes again, graph-start does not.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"a play@0.60", "b play@0.60", "a prepare@0.60", "b prepare@0.60",
                                               "a process:none@0.60", "b process:none@0.60"}));
  engine.StepFrames(5);  // 1.1 s: a's end passed
  std::vector<std::string> calls = Calls();
  // The clip's end is not part of its range: at 1.00 "a" is already paused.
  EXPECT_NE(std::find(calls.begin(), calls.end(), "a pause@1.00"), calls.end());
  // Scrubbing back into a's range starts it again at the next evaluation.
  director->SetTime(0.2);
  engine.Step();
  calls = Calls();
  ASSERT_FALSE(calls.empty());
  // The step moves 0.2 to 0.3, which is before b's start at 0.5 and inside a's range. The clip
  // that leaves is paused before the other starts.
  EXPECT_EQ(calls.front(), "b pause@0.30");
  EXPECT_EQ(calls[1], "a play@0.30");
  // Running off the end: the last frame is evaluated at the end, then the graph stops.
  director->SetTime(1.95);
  engine.Step();
  calls = Calls();
  EXPECT_EQ(director->state(), eng::PlayState::Stopped);
  EXPECT_EQ(stopped, 1);
  // 1.95 plus 0.1 would be 2.05, but the time is held at the duration of 2 s.
  EXPECT_NE(std::find(calls.begin(), calls.end(), "b prepare@2.00"), calls.end());
  // The graph still sees 2.00 here, while the listener above sees 0, so the graph is stopped
  // before listeners hear of it with the time set back.
  EXPECT_EQ(calls.back(), "b graph-stop@2.00");
  EXPECT_TRUE(director->playables().empty());
  director->Stop();
  EXPECT_EQ(stopped, 1) << "stopping a stopped director raises nothing";
}

class Finisher final : public eng::Component {
 public:
  int finished = 0;
};

TEST_F(TimelineTest, StoppingCallsTheNamedOperationOfTheObjectsComponent) {
  eng::GameObject* target = engine.CreateObject("QuestThing");
  // A component the operation does not fit, added before the Finisher, so the call must not end
  // with it.
  target->AddComponent<UpdateMark>();
  Finisher* finisher = target->AddComponent<Finisher>();
  eng::DirectorCalls::Instance().Register("Finisher.Finish", [](eng::Component& c) {
    auto* f = dynamic_cast<Finisher*>(&c);
    if (f) ++f->finished;
    return f != nullptr;
  });
  director->stopCallObject = "QuestThing";
  director->stopCall = "Finisher.Finish";
  director->Play();
  director->Stop();
  EXPECT_EQ(finisher->finished, 1);

  testing_support::LogCapture log;
  // Neither an unknown operation nor a missing object breaks Stop; each is logged.
  director->stopCall = "Nobody.Listens";
  director->Play();
  director->Stop();
  EXPECT_TRUE(log.Contains("no operation Nobody.Listens"));
  director->stopCallObject = "Missing";
  director->Play();
  director->Stop();
  EXPECT_TRUE(log.Contains("no object 'Missing'"));
  // The registry is shared, so the entry is taken out again and does not reach later tests.
  eng::DirectorCalls::Instance().Unregister("Finisher.Finish");
}

TEST_F(TimelineTest, ADestroyedDirectorStopsItsGraph) {
  director->Play();
  Calls();
  engine.DestroyImmediate(&director->gameObject());
  // Only "a" had begun to play, so it alone is paused before both clips hear the graph stop.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"a pause@0.00", "a graph-stop@0.00", "b graph-stop@0.00"}));
  engine.Step();  // the system drops it
}

TEST(TimelineAsset, DurationAndRefusedFiles) {
  RegisterRecordingClip();
  auto asset = Read(TwoClips());
  ASSERT_TRUE(asset);
  // The latest clip end counts: b ends at 0.5 + 1.5 = 2, a at 1.
  EXPECT_DOUBLE_EQ(asset->duration(), 2.0);
  ASSERT_NE(asset->FindTrack("Main"), nullptr);
  EXPECT_NE(asset->tracks[0].clips[0].asset->GetInstanceID(), asset->tracks[0].clips[1].asset->GetInstanceID());

  const struct {
    const char* file;
    const char* problem;
  } cases[] = {
      {R"({"tracks": [{"name": "T", "type": "NoSuchTrack"}]})", "/tracks/0/type: unknown track type 'NoSuchTrack'"},
      {R"({"tracks": [{"name": "T", "type": "PlayableTrack", "clips": [{"type": "Nope", "start": 0, "duration": 1}]}]})",
       "/tracks/0/clips/0/type: unknown clip type 'Nope'"},
      {R"({"tracks": [{"name": "T", "type": "PickyTrack", "clips": [{"type": "RecordingClip", "start": 0, "duration": 1}]}]})",
       "/tracks/0/clips/0/type: a PickyTrack takes no RecordingClip"},
      {R"({"tracks": [{"name": "T", "type": "PlayableTrack", "clips": [{"type": "RecordingClip", "start": 0, "duration": 0}]}]})",
       "/tracks/0/clips/0/duration: expected a duration above 0 s"},
      {R"({"tracks": [{"name": "T", "type": "PlayableTrack", "clips": [{"type": "RecordingClip", "start": 0, "duration": 1, "lable": "x"}]}]})",
       "/tracks/0/clips/0/lable: unknown field"},
      {R"({"tracks": [{"name": "T", "type": "PlayableTrack", "clips": [{"type": "RecordingClip", "start": 0, "duration": 1, "label": 3}]}]})",
       "/tracks/0/clips/0/label: expected a string"},
      {R"({"tracks": [{"name": "T", "type": "PlayableTrack"}, {"name": "T", "type": "PlayableTrack"}]})",
       "/tracks/1/name: track name 'T' is used twice"},
      {R"({"trax": []})", "/trax: unknown field"},
  };
  for (const auto& c : cases) {
    std::string problem;
    EXPECT_FALSE(Read(json::parse(c.file), &problem)) << c.file;
    // Compared in full: the path with its zero-based indices, a colon and the reason.
    EXPECT_EQ(problem, c.problem);
  }
}

}  // namespace
