#pragma once
// The running match's side of the production buildings: the registry's quarries and the
// work-table panel's queue display.

namespace hw {

void BindProductionWorld();
void UnbindProductionWorld();

}  // namespace hw
