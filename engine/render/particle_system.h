#pragma once
// Particle systems, headless: a system plays for its duration (or until stopped when it loops)
// in game time and draws nothing. Every play that starts is recorded by the particle record
// (ParticleRecord) with the system, its name, world place and time, as the audio system records
// sounds; tests and the runner read what would have been seen, where and when. The place is the
// system's world position at the end of the frame the play started in, so an effect switched
// on and then placed in the same frame (a pooled effect) is recorded where it was placed.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace eng {

class FieldTable;

class ParticleSystem final : public Component {
 public:
  float duration = 1.f;  // seconds of game time one play lasts
  bool loop = false;     // plays until stopped
  bool playOnEnable = false;  // plays each time its object becomes active
  // The module that makes particles collide with the world; costly, so low qualities switch it off.
  struct CollisionModule {
    bool enabled = true;
  } collision;

  // Starts a play from its beginning (a playing system starts again); recorded.
  void Play();
  // Stops emitting; what was emitted stays until it fades (headless: at once).
  void Stop();
  // Removes every particle at once; the system stops too.
  void Clear();
  bool isPlaying() const;
  // Plays started since the system was made.
  int playCount() const { return playCount_; }

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(FieldTable& t);

 private:
  float end_ = -1.f;
  int playCount_ = 0;
};

struct ParticlePlay {
  Handle<ParticleSystem> system;
  std::string name;      // the system's object name
  Vector3 position{0.f};  // world position when the play started
  float time = 0.f;      // game time when it started
  bool placed = false;   // the position is read (at the end of its frame)
};

class ParticleRecord final : public EngineSystem {
 public:
  static constexpr std::size_t kMaxRecordedPlays = 4096;

  explicit ParticleRecord(Engine&) { plays_.reserve(256); }
  static ParticleRecord& Of(Engine& engine) { return engine.System<ParticleRecord>(); }
  static ParticleRecord& Current() { return Of(Engine::Current()); }

  const std::vector<ParticlePlay>& plays() const { return plays_; }
  std::uint64_t totalPlays() const { return totalPlays_; }
  void ClearPlays() {
    plays_.clear();
    unplaced_ = 0;
  }
  void Record(const ParticleSystem& system, float time);
  // Reads the places of the plays of this frame.
  void OnFrameEnd() override;

 private:
  std::vector<ParticlePlay> plays_;
  std::uint64_t totalPlays_ = 0;
  std::size_t unplaced_ = 0;  // plays from here on wait for their place
};

}  // namespace eng
