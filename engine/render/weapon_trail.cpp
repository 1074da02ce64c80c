// The headless weapon trail: a ring of the blade's last poses while it emits.
#include "engine/render/weapon_trail.h"

#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace eng {

void WeaponTrail::Activate() {
  if (emitting_) return;
  emitting_ = true;
  ++activations_;
  // Resetting the two counters is enough to drop the old samples; the array itself is not wiped.
  head_ = 0;
  count_ = 0;
}

void WeaponTrail::Deactivate() { emitting_ = false; }

const WeaponTrail::Sample& WeaponTrail::SampleAt(int age) const {
  if (count_ == 0) return samples_[0];
  if (age < 0) age = 0;
  if (age >= count_) age = count_ - 1;
  // Adding kMaxSamples keeps the remainder from going negative: in a full ring with head_ at 2,
  // age 3 gives (2 - 1 - 3 + 16) % 16 = 14.
  return samples_[static_cast<std::size_t>((head_ - 1 - age + kMaxSamples) % kMaxSamples)];
}

void WeaponTrail::OnLateUpdate() {
  if (!emitting_) return;
  const Transform& t = gameObject().transform();
  Sample& s = samples_[static_cast<std::size_t>(head_)];
  s.base = t.position();
  s.tip = t.position() + t.rotation() * Vector3(0.f, 0.f, tipLength);
  head_ = (head_ + 1) % kMaxSamples;
  // Once the ring is full the count stays at 16 and each new sample replaces the oldest.
  if (count_ < kMaxSamples) ++count_;
}

void WeaponTrail::Reflect(FieldTable& t) { t.Add("tipLength", &WeaponTrail::tipLength); }

}  // namespace eng
