/*
 * Keeps a kick as a single end time on the game clock: firing sets it, throwing clears it, and the
 * finished test compares the clock with it.
 */
#include "engine/rig/recoil.h"

#include "engine/core/engine.h"
#include "engine/core/field_table.h"
#include "engine/rig/ik.h"

namespace eng {

void Recoil::Fire(float magnitude, float speed) {
  magnitude_ = magnitude;
  // With kickSeconds at 0.1, speed 2 ends the kick 0.05 s from now.
  kickEnd_ = GetTime().time + kickSeconds / (speed > 0.f ? speed : 1.f);
  ++fireCount_;
}

bool Recoil::IsFinished() const { return GetTime().time >= kickEnd_; }

void Recoil::PickedUp(FullBodyIK* ik) { ik_ = ik; }

FullBodyIK* Recoil::ik() const { return ik_.Get(); }

void Recoil::Thrown() {
  ik_.Reset();
  // A thrown gun's kick ends with it.
  kickEnd_ = -std::numeric_limits<float>::max();
}

void Recoil::Reflect(FieldTable& t) { t.Add("kickSeconds", &Recoil::kickSeconds); }

}  // namespace eng
