/*
 * Keeps the settings of sources and passes playing on to the audio system of the engine their
 * object belongs to. Play, PlayDelayed and PlayOneShot go through CanPlay and end in the system's
 * Start, with a different volume scale, one-shot flag or delay. The system knows what is sounding,
 * so Stop and isPlaying turn to it instead of keeping state in the source.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/asset_field.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/core/component_registry.h"
#include "engine/core/field_table.h"

namespace eng {
namespace {

// Tests for finite first because clamp would let NaN through; infinity gives 0 as well, not 1.
float ClampUnit(float v) { return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f; }

}  // namespace

void AudioSource::SetVolume(float volume) { volume_ = ClampUnit(volume); }

void AudioSource::SetSpatialBlend(float blend) { spatialBlend_ = ClampUnit(blend); }

void AudioSource::SetDistances(float minDistance, float maxDistance) {
  minDistance_ = std::isfinite(minDistance) ? std::max(minDistance, 0.f) : 1.f;
  // Uses the minimum just stored, so the maximum never falls below it: (10, 5) stores 10 and 10,
  // and (600, NaN) stores 600 and 600.
  maxDistance_ = std::isfinite(maxDistance) ? std::max(maxDistance, minDistance_) : std::max(500.f, minDistance_);
}

// IsAlive comes first so that a destroyed source is refused before its object is asked.
bool AudioSource::CanPlay() const { return IsAlive() && enabled() && gameObject().activeInHierarchy(); }

void AudioSource::Play() {
  if (CanPlay() && clip_) AudioSystem::Of(gameObject().engine()).Start(*this, clip_, 1.f, false, 0.f);
}

void AudioSource::PlayDelayed(float seconds) {
  if (!CanPlay() || !clip_) return;
  const float delay = std::isfinite(seconds) ? std::max(seconds, 0.f) : 0.f;
  AudioSystem::Of(gameObject().engine()).Start(*this, clip_, 1.f, false, delay);
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale) {
  if (CanPlay() && clip) AudioSystem::Of(gameObject().engine()).Start(*this, clip, ClampUnit(volumeScale), true, 0.f);
}

void AudioSource::Stop() { AudioSystem::Of(gameObject().engine()).StopAll(*this); }

bool AudioSource::isPlaying() const { return AudioSystem::Of(gameObject().engine()).IsPlaying(*this); }

void AudioSource::OnStart() {
  if (playOnStart_) Play();
}

// Stop makes no CanPlay test, so it still reaches the system while the source is being switched
// off.
void AudioSource::OnDisable() { Stop(); }

void AudioSource::Reflect(FieldTable& t) {
  // The texts are the member names that content files use, so changing one breaks the files that
  // set it.
  t.Add("clip", &AudioSource::clip_);
  t.Add("volume", &AudioSource::volume_);
  t.Add("loop", &AudioSource::loop_);
  t.Add("spatialBlend", &AudioSource::spatialBlend_);
  t.Add("playOnStart", &AudioSource::playOnStart_);
  t.Add("minDistance", &AudioSource::minDistance_);
  t.Add("maxDistance", &AudioSource::maxDistance_);
}

// The static calls act on the current audio system, while OnEnable and OnDisable use the one of
// the listener's own engine.
float AudioListener::volume() { return AudioSystem::Current().listenerVolume(); }
void AudioListener::SetVolume(float volume) { AudioSystem::Current().SetListenerVolume(volume); }
bool AudioListener::muted() { return AudioSystem::Current().muted(); }
void AudioListener::SetMuted(bool muted) { AudioSystem::Current().SetMuted(muted); }

void AudioListener::OnEnable() { AudioSystem::Of(gameObject().engine()).AddListener(*this); }
void AudioListener::OnDisable() { AudioSystem::Of(gameObject().engine()).RemoveListener(*this); }

void RegisterAudioComponents() {
  auto& r = ComponentRegistry::Instance();
  r.Register<AudioSource>("AudioSource");
  r.Register<AudioListener>("AudioListener");
}

}  // namespace eng
