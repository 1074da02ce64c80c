#pragma once
// The IK package's recoil modifier as guns use it: a fire kicks the arms of the full-body solver it
// is bound to for one kick, whose length falls with the fire's speed; the kick is finished once
// that time has passed in game time. A picked-up gun binds it to its holder's solver, a thrown
// one lets go. Headless nothing is posed: the modifier keeps the kick and the binding.

#include <limits>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace eng {

class FieldTable;
class FullBodyIK;

class Recoil final : public Component {
 public:
  // Seconds one kick lasts at speed 1.
  float kickSeconds = 0.1f;

  // Starts a kick of the magnitude; a speed of 2 kicks twice as fast (0 or less counts as 1). A
  // fire during a kick starts the next kick at once.
  void Fire(float magnitude, float speed);
  bool IsFinished() const;
  void PickedUp(FullBodyIK* ik);
  void Thrown();

  FullBodyIK* ik() const;
  float magnitude() const { return magnitude_; }
  int fireCount() const { return fireCount_; }

  static void Reflect(FieldTable& t);

 private:
  Handle<FullBodyIK> ik_;
  float magnitude_ = 0.f;
  float kickEnd_ = -std::numeric_limits<float>::max();
  int fireCount_ = 0;
};

}  // namespace eng
