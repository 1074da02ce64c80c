#pragma once
// Names the HUD's and the settlement's component classes for content files and the panel
// manager.

namespace hw {

void RegisterUIComponents();

}  // namespace hw
