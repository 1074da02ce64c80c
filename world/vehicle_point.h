#pragma once
// A place the ambient cars drive to. On its first frame it joins the match's vehicle points and
// switches its calls off; its stored position is the cars' target. A transmit point lets a car
// that reaches it jump straight to the next point of its route when that is one too.

#include "characters/world_objects.h"

namespace eng {
class FieldTable;
}

namespace hw {

class VehiclePoint : public Point {
 public:
  void OnStart() override;

  bool m_bTransmit = false;

  static void Reflect(eng::FieldTable& t);
};

}  // namespace hw
