#pragma once
// The audio of the running engine: the sounds playing now and the record of every play.
//
// The record keeps the latest plays (at most kMaxRecordedPlays; older ones are dropped in
// halves, which allocates nothing once the record has grown) and counts all of them. Tests and
// the runner read it to see what would sound, where and how loud.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace eng {

class AudioClip;
class AudioListener;
class AudioSource;

struct AudioPlay {
  std::shared_ptr<const AudioClip> clip;
  Handle<AudioSource> source;
  Vector3 position{0.f};     // the source's world position when the play started
  float volume = 0.f;        // the source's volume times the play's scale, 0 to 1
  float spatialBlend = 0.f;  // 0 flat, 1 positional
  // What the listener hears, 0 to 1: the volume times the listener's volume (0 while muted),
  // the positional part faded by distance; 0 without a listener.
  float heardVolume = 0.f;
  float time = 0.f;  // unscaled seconds when it started
  bool oneShot = false;
  bool loop = false;
};

class AudioSystem final : public EngineSystem {
 public:
  static constexpr std::size_t kMaxRecordedPlays = 4096;

  explicit AudioSystem(Engine& engine);
  static AudioSystem& Of(Engine& engine) { return engine.System<AudioSystem>(); }
  static AudioSystem& Current() { return Of(Engine::Current()); }

  // Starts the waiting plays whose time has come and lets finished sounds go.
  void OnFrameStart() override;

  float listenerVolume() const { return listenerVolume_; }
  void SetListenerVolume(float volume);
  bool muted() const { return muted_; }
  void SetMuted(bool muted) { muted_ = muted; }
  // The listener that hears: the one enabled last of those still enabled; null when none is.
  AudioListener* listener() const;

  const std::vector<AudioPlay>& plays() const { return plays_; }
  std::uint64_t totalPlays() const { return totalPlays_; }
  void ClearPlays() { plays_.clear(); }
  // Sounds sounding now (waiting plays not counted).
  int soundingCount() const;

  // For sources and listeners.
  void Start(AudioSource& source, std::shared_ptr<const AudioClip> clip, float volumeScale, bool oneShot,
             float delay);
  void StopAll(const AudioSource& source);
  bool IsPlaying(const AudioSource& source) const;
  void AddListener(AudioListener& listener);
  void RemoveListener(const AudioListener& listener);

 private:
  struct Voice {
    Handle<AudioSource> source;
    std::shared_ptr<const AudioClip> clip;
    double start = 0;
    double end = 0;  // infinite for a looping clip
    float volumeScale = 1.f;
    bool oneShot = false;
    bool started = false;
  };
  double Now() const;
  void Begin(Voice& voice, AudioSource& source);
  void Record(const Voice& voice, const AudioSource& source);

  Engine& engine_;
  std::vector<Voice> voices_;
  std::vector<AudioPlay> plays_;
  std::vector<Handle<AudioListener>> listeners_;
  std::uint64_t totalPlays_ = 0;
  float listenerVolume_ = 1.f;
  bool muted_ = false;
};

}  // namespace eng
