#pragma once
// Sound emitters and the one listener.
//
// An AudioSource plays its clip (Play, PlayDelayed; a new Play restarts it) and any number of
// overlapping one-shots (PlayOneShot). Headless nothing is heard: every play that starts is
// recorded by the audio system (audio_system.h) with its clip, position, volume, blend and time,
// and lasts the clip's length (a looping clip until stopped). Times are unscaled seconds: sound
// does not stop when game time does. A source plays only while it is enabled on an active
// object; switching it off stops its sounds.
//
// The AudioListener hears: its global volume (0 to 1) and mute act on everything, and the
// positional part of a sound (its spatial blend) fades with the distance to the listener.

#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

class AudioClip;
class FieldTable;

class AudioSource : public Component {
 public:
  const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
  void SetClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }
  // 0 to 1; values are kept within the range.
  float volume() const { return volume_; }
  void SetVolume(float volume);
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  // 0 plays flat (2D), 1 fully positional (3D); values are kept within [0, 1].
  float spatialBlend() const { return spatialBlend_; }
  void SetSpatialBlend(float blend);
  // Plays the clip once, when the source starts.
  bool playOnStart() const { return playOnStart_; }
  void SetPlayOnStart(bool play) { playOnStart_ = play; }
  // Metres: full volume up to the minimum distance, then falling as min / distance, silent from
  // the maximum distance on (for the positional part).
  float minDistance() const { return minDistance_; }
  float maxDistance() const { return maxDistance_; }
  void SetDistances(float minDistance, float maxDistance);

  // Starts the clip from its beginning, replacing this source's clip play (one-shots go on).
  void Play();
  // The same after `seconds` (unscaled); it counts as playing while it waits.
  void PlayDelayed(float seconds);
  // One more play of a clip over whatever sounds, at the source's volume times the scale.
  void PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale = 1.f);
  // Stops every sound of this source, one-shots and waiting plays included.
  void Stop();
  // A sound of this source is sounding or waiting to start.
  bool isPlaying() const;

  void OnStart() override;
  void OnDisable() override;

  static void Reflect(FieldTable& t);

 private:
  bool CanPlay() const;

  std::shared_ptr<const AudioClip> clip_;
  float volume_ = 1.f;
  float spatialBlend_ = 0.f;
  float minDistance_ = 1.f;
  float maxDistance_ = 500.f;
  bool loop_ = false;
  bool playOnStart_ = false;
};

class AudioListener : public Component {
 public:
  // The listener's global volume, 0 to 1 (1 at start), and mute, of the running engine.
  static float volume();
  static void SetVolume(float volume);
  static bool muted();
  static void SetMuted(bool muted);

  void OnEnable() override;
  void OnDisable() override;
};

// Names the audio components for content files.
void RegisterAudioComponents();

}  // namespace eng
