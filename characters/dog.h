#pragma once
// The rideable dog: an animal whose frame also looks around for what it can use (always as the
// player, otherwise only in the round's last minute), and which takes a rider only when at most
// a minute of the round is left. A match without a round limit keeps a high count, so there it
// is never ridden.

#include "characters/animal_drivable.h"

namespace hw {

class Dog : public AnimalDrivable {
 public:
  static constexpr float kLastMinute = 60.f;

  void AllExecute() override;
  bool AcceptsRider() const override;
  void DriverEnter(Character& role, bool keep) override;

  // The seconds left in the running match's round; the untimed count without a match.
  static float RoundTimeLeft();
};

}  // namespace hw
