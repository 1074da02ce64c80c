#pragma once
// The match's side of the move points: the table of points claimed by character type and the
// free points.

namespace hw {

void BindMoveObjectWorld();

}  // namespace hw
