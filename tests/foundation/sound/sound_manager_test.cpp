/*
 * Plays sounds through a SoundManager and checks the recorded plays for clip, volume, blend,
 * position and source. Calls without a character go to the interface source; calls with one ask
 * the match's pool for a unit and fall back to the interface source when there is none. The
 * fixture stands in for the match by binding its own pool to a static hook, and the inMatch switch
 * makes that hook answer null. Clips come from the resource cache, so releasing it also resets the
 * manager's variant lists.
 */
#include "foundation/sound/sound_manager.h"

#include <cstdlib>
#include <functional>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/resources.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine_fixture.h"
#include "foundation/game_manager.h"
#include "foundation/pool/pool_units.h"
#include "foundation/pool/pools.h"
#include "foundation/pool/resource_cache.h"
#include "foundation/register.h"
#include "foundation/settings/game_settings.h"

namespace {

using namespace hw;
using eng::Vector3;

// A character kind as the layers above make it: a unit with its camera distance.
class TestRole : public Unit {
 public:
  float m_fCameraSqrDistance = 0.f;
};

// The fallback is a relative path, so without the variable the result depends on the directory the
// tests are run from.
const char* ContentDir() {
  const char* content = std::getenv("HARLOWIN_CONTENT");
  return content ? content : "content";
}

class SoundTest : public testing_support::EngineTest {
 protected:
  SoundTest() : resources(ContentDir()) {
    eng::RegisterAudioComponents();
    RegisterFoundationComponents();
    eng::AddDefaultAudioClips(resources, "Sound/");
    // Drops clips cached by an earlier test, so that the variant tests start from the first clip
    // again.
    ResourceCache::ReleaseAll();
    LoadTestScene();
    eng::GameObject* managers = engine.CreateObject("Managers");
    interfaceSource = managers->AddComponent<eng::AudioSource>();
    sound = managers->AddComponent<SoundManager>();
    sound->m_pAudioSource = interfaceSource;
    engine.CreateObject("Camera")->AddComponent<eng::AudioListener>();
    // The hook is static but the lambda holds this fixture's address, so the destructor has to
    // unbind it before the pool goes away.
    SoundManager::s_matchAudioSourcePool = [this] {
      ++poolRequests;
      return inMatch ? &pool : nullptr;
    };
  }
  // Everything reset here is static and would otherwise reach the next test, including the game
  // time that one test moves forward.
  ~SoundTest() override {
    SoundManager::s_matchAudioSourcePool = nullptr;
    SoundManager::m_bMuteSound = false;
    ResourceCache::ReleaseAll();
    GameManager::m_fTime = 0.f;
  }
  // Takes a plain distance and stores its square, the form the field holds: 12 becomes 144, which
  // is beyond the 100 of ten metres, and 9 becomes 81, which is within it.
  TestRole* MakeRole(const Vector3& at, float cameraDistance) {
    eng::GameObject* o = engine.CreateObject("Role");
    o->transform().SetPosition(at);
    auto* role = o->AddComponent<TestRole>();
    role->m_fCameraSqrDistance = cameraDistance * cameraDistance;
    return role;
  }
  const std::vector<eng::AudioPlay>& plays() { return eng::AudioSystem::Of(engine).plays(); }
  // Gives an empty string when nothing has played, so a silent call shows up as a wrong name and
  // not as a read of an empty list.
  std::string LastClip() { return plays().empty() ? std::string() : plays().back().clip->name(); }

  eng::Resources resources;
  eng::AudioSource* interfaceSource = nullptr;
  SoundManager* sound = nullptr;
  UnitPool<AudioSourcePoolUnit> pool{"Audio/AudioSourcePoolUnit"};
  bool inMatch = true;
  // Counts each request, also those answered with null.
  int poolRequests = 0;
};

TEST_F(SoundTest, TwoClicksSetTheInterfaceVolumeOnceAndPlayTwiceOverlapping) {
  sound->PlayClick();
  EXPECT_FLOAT_EQ(interfaceSource->volume(), 0.25f);
  interfaceSource->SetVolume(0.9f);  // changed behind the manager's back
  sound->PlayClick();
  EXPECT_FLOAT_EQ(interfaceSource->volume(), 0.9f);  // the same volume again is not set

  ASSERT_EQ(plays().size(), 2u);
  EXPECT_EQ(plays()[0].clip->name(), "Click");
  EXPECT_EQ(plays()[1].clip->name(), "Click");
  // Both clicks are still sounding, so the second did not cut off the first.
  EXPECT_EQ(eng::AudioSystem::Of(engine).soundingCount(), 2);
  EXPECT_EQ(plays()[0].source, interfaceSource);
}

TEST_F(SoundTest, ASellRightAfterAClickPlaysAtFullVolume) {
  sound->PlayClick();
  sound->PlaySell();
  // The remembered volume moves from the click's 0.25 to 1; because the two differ, this call does
  // set the source.
  EXPECT_FLOAT_EQ(sound->m_fAudioSourceVolume, 1.f);
  EXPECT_FLOAT_EQ(plays().back().volume, 1.f);
  EXPECT_EQ(LastClip(), "Sell");
}

TEST_F(SoundTest, EachSingleInterfaceSoundPlaysItsClipAtItsVolume) {
  struct Case {
    std::function<void(SoundManager&)> play;
    const char* clip;
    float volume;
  };
  const Case cases[] = {
      {[](SoundManager& s) { s.PlayClick(); }, "Click", 0.25f},
      {[](SoundManager& s) { s.PlaySell(); }, "Sell", 1.f},
      {[](SoundManager& s) { s.PlayPurchase(); }, "Purchase", 1.f},
      {[](SoundManager& s) { s.PlayQuestComplete(); }, "QuestComplete", 1.f},
      {[](SoundManager& s) { s.PlayDeploy(); }, "Deploy", 1.f},
      {[](SoundManager& s) { s.PlaySwitchPrimary(); }, "SwitchPrimary", 1.f},
      {[](SoundManager& s) { s.PlaySwitchSecondary(); }, "SwitchSecondary", 1.f},
      {[](SoundManager& s) { s.PlaySwitchMelee(); }, "SwitchMelee", 1.f},
      {[](SoundManager& s) { s.PlayKnockDoor(); }, "KnockDoor", 1.f},
      {[](SoundManager& s) { s.PlayPickUp(); }, "PickUp", 1.f},
  };
  for (const Case& c : cases) {
    c.play(*sound);
    EXPECT_EQ(LastClip(), c.clip);
    EXPECT_FLOAT_EQ(plays().back().volume, c.volume) << c.clip;
    EXPECT_EQ(plays().back().spatialBlend, 0.f) << c.clip;
  }
  // The counter covers the whole table, so one pool request from any of its rows would fail here.
  EXPECT_EQ(poolRequests, 0);  // nothing without a character asks for the match's pool
}

TEST_F(SoundTest, APickUpPlaysAtTheCharacterOnlyWithinTenMetresOfTheCamera) {
  TestRole* far = MakeRole({1.f, 0.f, 2.f}, 12.f);
  sound->PlayPickUp(far);
  // Out of range the call is dropped altogether; it does not fall back to the interface source.
  EXPECT_TRUE(plays().empty());

  TestRole* near = MakeRole({5.f, 1.f, -3.f}, 9.f);
  sound->PlayPickUp(near);
  ASSERT_EQ(plays().size(), 1u);
  const eng::AudioPlay& p = plays().back();
  EXPECT_EQ(p.clip->name(), "PickUp");
  EXPECT_EQ(p.position, Vector3(5.f, 1.f, -3.f));
  EXPECT_FLOAT_EQ(p.spatialBlend, 0.8f);
  // With the pool bound, the sound comes from a unit's own source, so its position and blend do
  // not touch the interface source.
  EXPECT_NE(p.source, interfaceSource);
}

TEST_F(SoundTest, WorldSoundsUseAPooledUnitWithTheirBlendThatReturnsAfterTwoSeconds) {
  struct Case {
    std::function<void(SoundManager&, TestRole*)> play;
    const char* clip;
    float blend;
  };
  const Case cases[] = {
      {[](SoundManager& s, TestRole* r) { s.PlayKnockDoor(r); }, "KnockDoor", 0.9f},
      {[](SoundManager& s, TestRole* r) { s.PlayBlacksmith(r); }, "Blacksmith0", 0.3f},
      {[](SoundManager& s, TestRole* r) { s.PlayChop(r); }, "Chop0", 0.2f},
      {[](SoundManager& s, TestRole* r) { s.PlayCook(r); }, "Cook0", 0.f},
  };
  TestRole* role = MakeRole({2.f, 0.f, 7.f}, 1.f);
  for (const Case& c : cases) {
    c.play(*sound, role);
    EXPECT_EQ(LastClip(), c.clip);
    EXPECT_FLOAT_EQ(plays().back().spatialBlend, c.blend) << c.clip;
    EXPECT_EQ(plays().back().position, Vector3(2.f, 0.f, 7.f)) << c.clip;
  }
  // Game time has not moved during the four plays, so no unit could be returned and reused: each
  // play holds a unit of its own.
  EXPECT_EQ(pool.freeCount(), 0u);
  // Past the two seconds, a single step is enough to bring all four units back.
  GameManager::m_fTime = 2.5f;
  engine.Step();
  EXPECT_EQ(pool.freeCount(), 4u);
}

TEST_F(SoundTest, AWorldSoundOutsideAMatchPlaysOnTheInterfaceInstead) {
  inMatch = false;  // a role shown in the lobby: no match, no pool
  // Three metres keeps the pick-up inside its ten-metre limit, so all three calls below make a
  // sound.
  TestRole* role = MakeRole({30.f, 0.f, 0.f}, 3.f);
  sound->PlayKnockDoor(role);
  sound->PlayPickUp(role);
  sound->PlayChop(role);
  ASSERT_EQ(plays().size(), 3u);
  for (const eng::AudioPlay& p : plays()) {
    EXPECT_EQ(p.source, interfaceSource);
    EXPECT_FLOAT_EQ(p.volume, 1.f);
  }
  // An unbound hook must be handled before it is called, as calling an empty std::function throws.
  SoundManager::s_matchAudioSourcePool = nullptr;  // nothing bound at all
  sound->PlayCook(role);
  EXPECT_EQ(plays().back().source, interfaceSource);
}

TEST_F(SoundTest, VariantsLoadOnePerCallAndStartAgainFromTheFirstAfterARelease) {
  std::set<std::string> heard;
  for (int call = 1; call <= 8; ++call) {
    sound->PlayChop();
    // Calls 1 to 5 each load one more variant; calls 6 to 8 find all five loaded, so the size
    // stays at 5.
    EXPECT_EQ(sound->m_pChopClipList.size(), static_cast<std::size_t>(std::min(call, 5)));
    heard.insert(LastClip());
    // With one variant loaded the choice is certain. Later calls may pick among several, so they
    // are checked only for the "Chop" prefix.
    if (call == 1) {
      EXPECT_EQ(LastClip(), "Chop0");
    }
  }
  for (const std::string& clip : heard) EXPECT_EQ(clip.rfind("Chop", 0), 0u) << clip;
  sound->PlayCook();
  sound->PlayCook();
  sound->PlayCook();
  sound->PlayCook();
  sound->PlayCook();
  // Five calls load only four clips, because this sound has four variants.
  EXPECT_EQ(sound->m_pCookClipList.size(), 4u);

  ResourceCache::ReleaseAll();  // a scene change
  // The manager itself was not touched: releasing the cache is what empties its lists and its
  // single clips.
  EXPECT_TRUE(sound->m_pChopClipList.empty());
  EXPECT_FALSE(sound->m_pClickClip);
  sound->PlayChop();
  EXPECT_EQ(LastClip(), "Chop0");
  EXPECT_EQ(sound->m_pChopClipList.size(), 1u);
}

TEST_F(SoundTest, TheMuteFlagSilencesEverythingTheListenerHears) {
  SoundManager::m_bMuteSound = true;
  // The flag reaches the listener through this call, so it is repeated after each change of the
  // flag.
  GameSettings::Instance().ApplySoundMute();
  EXPECT_EQ(eng::AudioListener::volume(), 0.f);
  sound->PlayClick();
  // The click is still recorded as a play; what is heard is its 0.25 multiplied by the listener's
  // 0.
  EXPECT_EQ(plays().back().heardVolume, 0.f);

  SoundManager::m_bMuteSound = false;
  GameSettings::Instance().ApplySoundMute();
  EXPECT_EQ(eng::AudioListener::volume(), 1.f);
  sound->PlayClick();
  EXPECT_FLOAT_EQ(plays().back().heardVolume, 0.25f);
}

}  // namespace
