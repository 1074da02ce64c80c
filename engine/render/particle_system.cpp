// Particle systems' plays in game time and the record of every play.
#include "engine/render/particle_system.h"

#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace eng {

// Playing again moves the end: with a duration of 2, plays at 10 and 11 end at 13, and both are
// recorded.
void ParticleSystem::Play() {
  Engine& engine = Engine::Current();
  const float now = engine.time().time;
  end_ = now + duration;
  ++playCount_;
  ParticleRecord::Of(engine).Record(*this, now);
}

void ParticleSystem::Stop() { end_ = -1.f; }

void ParticleSystem::Clear() { end_ = -1.f; }

bool ParticleSystem::isPlaying() const {
  // A negative end means stopped. It is tested before the loop flag, so that Stop also ends a
  // looping system.
  if (end_ < 0.f) return false;
  return loop || Engine::Current().time().time < end_;
}

void ParticleSystem::OnEnable() {
  if (playOnEnable) Play();
}

void ParticleSystem::OnDisable() { end_ = -1.f; }

void ParticleSystem::Reflect(FieldTable& t) {
  t.Add("duration", &ParticleSystem::duration);
  t.Add("loop", &ParticleSystem::loop);
  t.Add("playOnEnable", &ParticleSystem::playOnEnable);
}

void ParticleRecord::Record(const ParticleSystem& system, float time) {
  // Older plays go in halves, which allocates nothing once the record has grown.
  if (plays_.size() >= kMaxRecordedPlays) {
    plays_.erase(plays_.begin(), plays_.begin() + kMaxRecordedPlays / 2);
    // The index of the first unplaced play shifts with the erased half: 4000 becomes 1952, while
    // 100 stops at 0 instead of wrapping below it.
    unplaced_ = unplaced_ > kMaxRecordedPlays / 2 ? unplaced_ - kMaxRecordedPlays / 2 : 0;
  }
  ParticlePlay p;
  p.system = Handle<ParticleSystem>(&system);
  p.name = system.gameObject().name();
  // Provisional: OnFrameEnd reads the place again, and this one stays if the system is gone by
  // then.
  p.position = system.gameObject().transform().position();
  p.time = time;
  plays_.push_back(std::move(p));
  ++totalPlays_;
}

void ParticleRecord::OnFrameEnd() {
  for (std::size_t i = unplaced_; i < plays_.size(); ++i) {
    ParticlePlay& p = plays_[i];
    if (const ParticleSystem* s = p.system.Get()) p.position = s->gameObject().transform().position();
    p.placed = true;
  }
  // Later frames start here, so a recorded place no longer follows its system.
  unplaced_ = plays_.size();
}

}  // namespace eng
