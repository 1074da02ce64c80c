/*
 * Drives the sound components through the switching on and stepping of their game objects, then
 * reads the audio system's list of plays to see which clip sounded and how. Sources and clips are
 * wired by hand, since no scene data fills the fields here.
 */
#include "foundation/sound/sound_components.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine_fixture.h"

namespace {

using namespace hw;

class SoundComponents : public testing_support::EngineTest {
 protected:
  SoundComponents() { LoadTestScene(); }
  // A clip is named after the last part of its path, so "Sound/Peace" is compared as "Peace"
  // below.
  std::shared_ptr<const eng::AudioClip> Clip(const char* path) { return std::make_shared<eng::AudioClip>(path, 1.f); }
  const std::vector<eng::AudioPlay>& plays() { return eng::AudioSystem::Of(engine).plays(); }
};

TEST_F(SoundComponents, BackgroundMusicStartsWithTheNormalClip) {
  eng::GameObject* o = engine.CreateObject("Music");
  auto* source = o->AddComponent<eng::AudioSource>();
  source->SetLoop(true);
  auto* bgm = o->AddComponent<BGM>();
  bgm->m_pAudioSource = source;
  bgm->m_pAudioClipNormal = Clip("Sound/Peace");
  bgm->m_pAudioClipCombat = Clip("Sound/War");
  engine.Step();
  ASSERT_EQ(plays().size(), 1u);
  EXPECT_EQ(plays()[0].clip->name(), "Peace");
  EXPECT_TRUE(plays()[0].loop);
}

TEST_F(SoundComponents, APooledSoundPlaysOneOfItsClipsEachTimeItIsSwitchedOn) {
  eng::GameObject* o = engine.CreateObject("Impact");
  // Stays off while it is wired, so that the component finds its source and clips in place when it
  // is switched on.
  o->SetActive(false);
  auto* source = o->AddComponent<eng::AudioSource>();
  source->SetPlayOnStart(true);
  auto* impact = o->AddComponent<ImpactAudio>();
  impact->m_pAudioSource = source;
  impact->m_pAudioClipArray = {Clip("Sound/HitA"), Clip("Sound/HitB")};
  o->SetActive(true);
  // Lets the component's start run, which clears the play-on-start flag set above.
  engine.Step();
  EXPECT_FALSE(source->playOnStart());
  o->SetActive(false);
  o->SetActive(true);
  // Two switches on, one play each; its start switched the source's own play off.
  ASSERT_GE(plays().size(), 2u);
  // Which clip is picked is left open, so either name passes.
  for (const eng::AudioPlay& p : plays()) EXPECT_TRUE(p.clip->name() == "HitA" || p.clip->name() == "HitB");
  EXPECT_TRUE(plays().back().oneShot);
}

}  // namespace
