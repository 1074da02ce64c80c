/*
 * Exercises audio without a sound device by reading the record that AudioSystem keeps of started
 * plays. Sources add entries through Play, PlayOneShot and PlayDelayed, while the system works out
 * what the listener would hear and which plays are still sounding as engine time advances. Timing
 * therefore depends on how many frames a test steps. The second fixture adds a content folder to
 * test clip files, default clips and sources described in JSON.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/assets/content_error.h"
#include "engine/assets/object_template.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine_fixture.h"
#include "temp_dir.h"

namespace {

using eng::AudioSource;
using eng::Vector3;

class AudioTest : public testing_support::EngineTest {
 protected:
  AudioTest() {
    eng::RegisterAudioComponents();
    LoadTestScene();
  }
  AudioSource* MakeSource(const Vector3& at = Vector3(0.f)) {
    eng::GameObject* o = engine.CreateObject("Speaker");
    o->transform().SetPosition(at);
    return o->AddComponent<AudioSource>();
  }
  eng::AudioListener* MakeListener(const Vector3& at = Vector3(0.f)) {
    eng::GameObject* o = engine.CreateObject("Ears");
    o->transform().SetPosition(at);
    return o->AddComponent<eng::AudioListener>();
  }
  // The system is looked up by engine, so these checks read the same record that the fixture's
  // sources write to.
  eng::AudioSystem& audio() { return eng::AudioSystem::Of(engine); }

  // 0.5 s clips; a frame of the test engine is 0.1 s.
  std::shared_ptr<const eng::AudioClip> beep = std::make_shared<eng::AudioClip>("Sound/Beep", 0.5f);
  std::shared_ptr<const eng::AudioClip> boom = std::make_shared<eng::AudioClip>("Sound/Boom", 0.5f);
};

TEST_F(AudioTest, APlayIsRecordedWithItsClipPlaceVolumeAndTimeAndLastsTheClipsLength) {
  // Moves the clock to 0.3 s first, so that the recorded start time can be told from a default of
  // zero.
  engine.StepFrames(3);
  AudioSource* s = MakeSource({4.f, 0.f, 3.f});
  s->SetClip(beep);
  s->SetVolume(0.6f);
  s->SetSpatialBlend(0.25f);
  s->Play();

  ASSERT_EQ(audio().plays().size(), 1u);
  const eng::AudioPlay& p = audio().plays()[0];
  EXPECT_EQ(p.clip->name(), "Beep");
  EXPECT_EQ(p.position, Vector3(4.f, 0.f, 3.f));
  EXPECT_FLOAT_EQ(p.volume, 0.6f);
  EXPECT_FLOAT_EQ(p.spatialBlend, 0.25f);
  EXPECT_NEAR(p.time, 0.3f, 1e-5f);
  EXPECT_FALSE(p.oneShot);

  engine.StepFrames(4);  // 0.4 s in
  EXPECT_TRUE(s->isPlaying());
  engine.Step();  // 0.5 s: over
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(audio().soundingCount(), 0);
}

TEST_F(AudioTest, OneShotsOverlapWhileANewPlayReplacesTheSourcesClipPlay) {
  AudioSource* s = MakeSource();
  s->SetClip(beep);
  s->PlayOneShot(boom, 0.5f);
  s->PlayOneShot(boom);
  s->Play();
  // Replaces the clip play begun on the line before. All four calls count in the total, but only
  // three sounds remain.
  s->Play();
  EXPECT_EQ(audio().totalPlays(), 4u);
  EXPECT_EQ(audio().soundingCount(), 3);  // two one-shots and one clip play
  // Plays are recorded in the order they start, so entry 0 is the first one-shot, with the 0.5
  // given to that call.
  EXPECT_FLOAT_EQ(audio().plays()[0].volume, 0.5f);
  EXPECT_TRUE(audio().plays()[0].oneShot);
}

TEST_F(AudioTest, ADelayedPlayWaitsCountsAsPlayingAndIsRecordedWhenItStarts) {
  AudioSource* s = MakeSource();
  s->SetClip(beep);
  s->PlayDelayed(0.25f);
  EXPECT_TRUE(s->isPlaying());
  // The delay of 0.25 s falls between two frames: at 0.2 s nothing is due, and the frame at 0.3 s
  // starts the play.
  engine.StepFrames(2);  // 0.2 s
  EXPECT_TRUE(audio().plays().empty());
  engine.Step();  // 0.3 s
  ASSERT_EQ(audio().plays().size(), 1u);
  // The recorded time is the moment the play was due, 0.25, not the 0.3 of the frame that noticed
  // it.
  EXPECT_NEAR(audio().plays()[0].time, 0.25f, 1e-5f);
}

TEST_F(AudioTest, ALoopingClipSoundsUntilStoppedAndSwitchingTheSourceOffStopsIt) {
  AudioSource* s = MakeSource();
  s->SetClip(beep);
  s->SetLoop(true);
  s->Play();
  // Thirty frames are 3 s, six times the clip's length, so only looping can keep it playing.
  engine.StepFrames(30);
  EXPECT_TRUE(s->isPlaying());
  s->Stop();
  EXPECT_FALSE(s->isPlaying());

  s->Play();
  s->PlayOneShot(boom);
  // Switching the object off ends one-shots as well as the looping clip, so nothing is left
  // sounding.
  s->gameObject().SetActive(false);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(audio().soundingCount(), 0);
}

TEST_F(AudioTest, ASourceThatIsOffOrHasNoClipPlaysNothing) {
  AudioSource* s = MakeSource();
  s->Play();  // no clip
  s->SetClip(beep);
  s->SetEnabled(false);
  s->Play();
  s->PlayOneShot(boom);
  s->SetEnabled(true);
  s->gameObject().SetActive(false);
  // Even a delay of zero is refused on an inactive object, so no play is left waiting to start
  // later.
  s->PlayDelayed(0.f);
  EXPECT_EQ(audio().totalPlays(), 0u);
}

TEST_F(AudioTest, PlayOnStartPlaysTheClipWhenTheSourceStarts) {
  AudioSource* s = MakeSource();
  s->SetClip(beep);
  s->SetPlayOnStart(true);
  // Setting the option plays nothing by itself; the clip starts with the source's own start, in
  // the next engine step.
  EXPECT_EQ(audio().totalPlays(), 0u);
  engine.Step();
  EXPECT_EQ(audio().totalPlays(), 1u);
}

TEST_F(AudioTest, TheListenerHearsFlatSoundsFullyAndPositionalOnesFadingWithDistance) {
  struct Case {
    const char* name;
    float blend;
    float distance;
    float listenerVolume;
    bool muted;
    float heard;
  };
  // Source volume 0.8, distances 2 to 20 m.
  const Case cases[] = {
      {"flat, far away", 0.f, 50.f, 1.f, false, 0.8f},
      {"positional, inside the minimum distance", 1.f, 1.f, 1.f, false, 0.8f},
      {"positional, at 8 m: min / d", 1.f, 8.f, 1.f, false, 0.8f * 0.25f},
      {"positional, at the maximum distance", 1.f, 20.f, 1.f, false, 0.f},
      {"half positional, out of reach", 0.5f, 30.f, 1.f, false, 0.4f},
      {"listener at half volume", 0.f, 0.f, 0.5f, false, 0.4f},
      {"muted", 0.f, 0.f, 1.f, true, 0.f},
  };
  // The listener stays at the origin, so a source's z coordinate is its distance.
  MakeListener();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Volume and mute belong to the system and last from row to row, so both are set every time.
    audio().SetListenerVolume(c.listenerVolume);
    audio().SetMuted(c.muted);
    AudioSource* s = MakeSource({0.f, 0.f, c.distance});
    s->SetVolume(0.8f);
    s->SetSpatialBlend(c.blend);
    s->SetDistances(2.f, 20.f);
    s->PlayOneShot(beep);
    ASSERT_FALSE(audio().plays().empty());
    // Sources from earlier rows still exist and their plays stay in the record, so the newest
    // entry is the one to check.
    EXPECT_NEAR(audio().plays().back().heardVolume, c.heard, 1e-6f);
    // The recorded volume is the source's own and stays 0.8 whatever the distance, listener volume
    // or mute does.
    EXPECT_FLOAT_EQ(audio().plays().back().volume, 0.8f);
  }
}

TEST_F(AudioTest, WithoutAListenerNothingIsHeardButPlaysAreStillRecorded) {
  eng::AudioListener* ears = MakeListener();
  // A disabled listener counts as none, so listener() returns null although the component still
  // exists.
  ears->SetEnabled(false);
  AudioSource* s = MakeSource();
  s->PlayOneShot(beep);
  ASSERT_EQ(audio().plays().size(), 1u);
  EXPECT_EQ(audio().plays()[0].heardVolume, 0.f);
  EXPECT_EQ(audio().listener(), nullptr);
}

TEST_F(AudioTest, TheRecordKeepsTheLatestPlaysAndCountsAll) {
  AudioSource* s = MakeSource();
  // Ten plays past the limit force the record to drop old entries while the total goes on
  // counting.
  const std::size_t n = eng::AudioSystem::kMaxRecordedPlays + 10;
  for (std::size_t i = 0; i < n; ++i) s->PlayOneShot(beep);
  EXPECT_EQ(audio().totalPlays(), n);
  EXPECT_LE(audio().plays().size(), eng::AudioSystem::kMaxRecordedPlays);
  // Allows the record to drop up to half of its entries at once when it is full, instead of one
  // for each new play.
  EXPECT_GE(audio().plays().size(), eng::AudioSystem::kMaxRecordedPlays / 2);
}

TEST_F(AudioTest, VolumesBlendsAndDistancesAreKeptInTheirRanges) {
  AudioSource* s = MakeSource();
  s->SetVolume(3.f);
  s->SetSpatialBlend(-1.f);
  // A maximum below the minimum is raised to it, so 5 and 1 end as 5 and 5. Volume and blend are
  // clamped to 0 to 1.
  s->SetDistances(5.f, 1.f);
  EXPECT_EQ(s->volume(), 1.f);
  EXPECT_EQ(s->spatialBlend(), 0.f);
  EXPECT_EQ(s->maxDistance(), 5.f);
  eng::AudioListener::SetVolume(7.f);
  EXPECT_EQ(eng::AudioListener::volume(), 1.f);
}

// Builds on AudioTest, so the audio components are already registered when content here names an
// AudioSource.
class AudioClipTest : public AudioTest {
 protected:
  AudioClipTest() : resources(dir.path()) {
    eng::RegisterAudioAssets(resources);
    // Gives paths under Sound/ a clip even when no file exists; a path elsewhere, such as
    // Music/Theme, still finds nothing.
    eng::AddDefaultAudioClips(resources, "Sound/");
  }
  // Must stay ahead of resources, whose construction uses this folder's path.
  testing_support::TempDir dir;
  eng::Resources resources;
};

TEST_F(AudioClipTest, AClipFileGivesItsLengthAndOtherSoundPathsGetTheDefaultClip) {
  dir.Write("assets/Sound/Horn.json", R"({"kind": "audio clip", "length": 2.5})");
  const auto horn = resources.Load<eng::AudioClip>("Sound/Horn");
  ASSERT_TRUE(horn);
  EXPECT_EQ(horn->name(), "Horn");
  EXPECT_FLOAT_EQ(horn->length(), 2.5f);

  const auto click = resources.Load<eng::AudioClip>("Sound/Click");
  ASSERT_TRUE(click);
  EXPECT_FLOAT_EQ(click->length(), eng::AudioClip::kDefaultLength);
  EXPECT_FALSE(resources.Load<eng::AudioClip>("Music/Theme"));
}

TEST_F(AudioClipTest, AClipFileWithoutAUsableLengthIsReportedWithItsFileAndPointer) {
  // Missing, zero and non-numeric lengths are all refused. The pointer is /length in each case,
  // even when the member is not there to point at.
  for (const char* text : {R"({"kind": "audio clip"})", R"({"kind": "audio clip", "length": 0})",
                           R"({"kind": "audio clip", "length": "long"})"}) {
    SCOPED_TRACE(text);
    dir.Write("assets/Sound/Bad.json", text);
    eng::ContentError error;
    EXPECT_FALSE(resources.Load("Sound/Bad", &error));
    EXPECT_NE(error.file.find("Bad.json"), std::string::npos);
    EXPECT_EQ(error.where, "/length");
  }
}

TEST_F(AudioClipTest, ContentFilesSetASourcesClipByPathAndItsSettings) {
  eng::ContentError error;
  // The template is built straight from JSON, with no file, and no Resources object is passed in.
  // Sound/Click has no clip file either, so the source receives the default clip for that path.
  const auto tmpl = eng::ObjectTemplate::FromJson(
      "Test/Speaker",
      nlohmann::json::parse(R"({"components": [{"type": "AudioSource", "clip": "Sound/Click", "volume": 0.3,
                                                "loop": true, "spatialBlend": 1, "maxDistance": 40}]})"),
      "test", error);
  ASSERT_TRUE(tmpl) << error.Text();
  AudioSource* s = tmpl->Instantiate()->GetComponent<AudioSource>();
  ASSERT_TRUE(s->clip());
  EXPECT_EQ(s->clip()->path(), "Sound/Click");
  EXPECT_FLOAT_EQ(s->volume(), 0.3f);
  EXPECT_TRUE(s->loop());
  EXPECT_FLOAT_EQ(s->maxDistance(), 40.f);

  // The malformed clip path is already refused while the template is being built, before any
  // object exists.
  EXPECT_FALSE(eng::ObjectTemplate::FromJson(
      "Test/Bad", nlohmann::json::parse(R"({"components": [{"type": "AudioSource", "clip": "../x"}]})"), "test",
      error));
  EXPECT_NE(error.problem.find("not a resource path"), std::string::npos);
}

}  // namespace
