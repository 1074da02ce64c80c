#pragma once
// A world prop (quarries, trees, crates, searchable boxes), filed by its kind; its gathering,
// loot and hits come with the props.

#include "foundation/unit.h"

namespace hw {

class Prop : public Unit {};

}  // namespace hw
