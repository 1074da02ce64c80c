/*
 * Keeps one voice per waiting or sounding play and logs each play at the moment it begins. An
 * undelayed play begins inside Start; a delayed one waits in the voice list until OnFrameStart
 * finds its time reached. Both go through Begin, which fixes the end time and has the play
 * recorded with the loudness at the current listener. Sources and listeners are held by handles,
 * so entries whose object is gone are passed over and swept out later.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/transform.h"

namespace eng {
namespace {

constexpr double kForever = std::numeric_limits<double>::infinity();

// The positional part's fade: full up to the minimum distance, min / d beyond, silent from the
// maximum distance on.
float Attenuation(float distance, float minDistance, float maxDistance) {
  // Tested first, so the maximum wins if the two distances are equal or swapped.
  if (distance >= maxDistance) return 0.f;
  // Also catches distance 0 with a minimum of 0, which would otherwise divide zero by zero.
  if (distance <= minDistance) return 1.f;
  return minDistance / distance;
}

}  // namespace

AudioSystem::AudioSystem(Engine& engine) : engine_(engine) {
  voices_.reserve(64);
  plays_.reserve(256);
}

double AudioSystem::Now() const { return engine_.time().unscaledTime; }

void AudioSystem::SetListenerVolume(float volume) {
  // NaN would pass through clamp unchanged, so any non-finite volume becomes 0; that includes
  // positive infinity, which does not become 1.
  listenerVolume_ = std::isfinite(volume) ? std::clamp(volume, 0.f, 1.f) : 0.f;
}

AudioListener* AudioSystem::listener() const {
  for (auto it = listeners_.rbegin(); it != listeners_.rend(); ++it)
    if (AudioListener* l = it->Get()) return l;
  return nullptr;
}

void AudioSystem::AddListener(AudioListener& listener) { listeners_.emplace_back(&listener); }

void AudioSystem::RemoveListener(const AudioListener& listener) {
  // Expired handles are dropped on the same pass, whichever listener is being removed.
  std::erase_if(listeners_, [&](const Handle<AudioListener>& h) { return !h || h.Get() == &listener; });
}

void AudioSystem::Start(AudioSource& source, std::shared_ptr<const AudioClip> clip, float volumeScale, bool oneShot,
                        float delay) {
  // Returns before the replacement below, so a null clip leaves the source's current play running.
  if (!clip) return;
  if (!oneShot) {
    // The source's clip play is one at a time: a new one replaces it.
    std::erase_if(voices_, [&](const Voice& v) { return !v.oneShot && v.source.Get() == &source; });
  }
  Voice v;
  v.source = &source;
  v.clip = std::move(clip);
  v.volumeScale = volumeScale;
  v.oneShot = oneShot;
  v.start = Now() + delay;
  if (delay > 0.f) {
    voices_.push_back(std::move(v));
    return;
  }
  // Must come before the move into voices_, since Begin reads the clip and writes the end time
  // into v.
  Begin(v, source);
  voices_.push_back(std::move(v));
}

void AudioSystem::Begin(Voice& v, AudioSource& source) {
  v.started = true;
  // The loop flag is read only here, so changing it on the source later does not alter this voice.
  // The end counts from the planned start, not from the frame that noticed it: start 10.0 with a 2
  // s clip ends at 12.0 even if begun at 10.1.
  v.end = !v.oneShot && source.loop() ? kForever : v.start + v.clip->length();
  Record(v, source);
}

void AudioSystem::Record(const Voice& v, const AudioSource& source) {
  if (plays_.size() >= kMaxRecordedPlays) plays_.erase(plays_.begin(), plays_.begin() + kMaxRecordedPlays / 2);
  AudioPlay p;
  p.clip = v.clip;
  p.source = &source;
  p.position = source.gameObject().transform().position();
  p.volume = source.volume() * v.volumeScale;
  p.spatialBlend = source.spatialBlend();
  p.time = static_cast<float>(v.start);
  p.oneShot = v.oneShot;
  p.loop = !v.oneShot && source.loop();
  // Muted or without a listener, the play is still recorded and counted, with heardVolume left at
  // 0.
  if (const AudioListener* l = listener(); l && !muted_) {
    const float d = glm::length(p.position - l->gameObject().transform().position());
    const float fade = Attenuation(d, source.minDistance(), source.maxDistance());
    // Only the blended share fades: volume 0.8, listener volume 0.5, blend 0.5 and fade 0.25 give
    // 0.8 * 0.5 * (0.5 + 0.125) = 0.25.
    p.heardVolume = p.volume * listenerVolume_ * ((1.f - p.spatialBlend) + p.spatialBlend * fade);
  }
  plays_.push_back(std::move(p));
  ++totalPlays_;
}

void AudioSystem::OnFrameStart() {
  const double now = Now();
  // Index loop: recording reads sources, which cannot add voices.
  for (Voice& v : voices_) {
    if (v.started || v.start > now) continue;
    if (AudioSource* s = v.source.Get()) Begin(v, *s);
  }
  // Runs after the starts, so a short delayed clip that began and ended between two frames is
  // still recorded before its voice goes.
  std::erase_if(voices_, [now](const Voice& v) { return !v.source || (v.started && v.end <= now); });
}

void AudioSystem::StopAll(const AudioSource& source) {
  // Takes one-shots and waiting plays too; a waiting play removed here never reaches the record.
  std::erase_if(voices_, [&](const Voice& v) { return v.source.Get() == &source; });
}

bool AudioSystem::IsPlaying(const AudioSource& source) const {
  const double now = Now();
  return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) {
    // A waiting play counts as playing here, unlike in soundingCount. The end is compared with the
    // clock because finished voices stay listed until the next OnFrameStart.
    return v.source.Get() == &source && (!v.started || v.end > now);
  });
}

int AudioSystem::soundingCount() const {
  const double now = Now();
  return static_cast<int>(
      std::count_if(voices_.begin(), voices_.end(), [now](const Voice& v) { return v.started && v.end > now; }));
}

}  // namespace eng
