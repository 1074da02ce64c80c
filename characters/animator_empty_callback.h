#pragma once
// A marker on an object whose navigation agent a timeline clip moves along a path: the clip
// behaviours add it when they start and remove it when their graph stops, so that the object's
// own code can tell that the clip drives it.

#include "engine/core/component.h"

namespace hw {

class AnimatorEmptyCallback final : public eng::Component {};

}  // namespace hw
