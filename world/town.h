#pragma once
// A town of the large map, filed by its owning team; its garrison, trade and siege come with the
// towns.

#include "foundation/unit.h"

namespace hw {

class Town : public Unit {};

}  // namespace hw
