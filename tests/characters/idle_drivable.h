#pragma once
// A drivable that does nothing but say what it is, for the tests of what a driver does.

#include "characters/drivable.h"
#include "engine/core/math.h"

namespace characters_testing {

class IdleDrivable : public hw::IDrivable {
 public:
  explicit IdleDrivable(hw::DrivableKind kind, bool ownerHidden = false) : kind_(kind), ownerHidden_(ownerHidden) {}
  void Move(const eng::Vector3&) override {}
  void StopMove() override {}
  void DriverEnter(hw::Character&, bool) override {}
  void DriverExit(hw::Character&) override {}
  void Acceleration() override {}
  void Deceleration() override {}
  bool IsUsable() const override { return true; }
  bool OwnerIsHidden() const override { return ownerHidden_; }
  hw::DrivableKind Kind() const override { return kind_; }

 private:
  hw::DrivableKind kind_;
  bool ownerHidden_;
};

}  // namespace characters_testing
