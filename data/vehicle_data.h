#pragma once
// The static record of one vehicle type, built by the vehicle table at start-up.

#include <string>

#include "data/enums/forward.h"

namespace hw {

class VehicleData {
 public:
  EVehicleType m_eVehicleType{};
  std::string m_sName;  // in the language active at start-up
  float m_fHealth = 0.f;
  float m_fSpeed = 0.f;
  float m_fMaxTorque = 0.f;
};

}  // namespace hw
