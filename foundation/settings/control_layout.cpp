/*
 * Builds the storage key of a layout value and bounds stored scales.
 */
#include "foundation/settings/control_layout.h"

#include <algorithm>
#include <cmath>

namespace hw {

std::string LayoutKeyName(std::size_t control, LayoutKey key) {
  static constexpr char kAxis[] = {'X', 'Y', 'S'};
  std::string name = "CI";
  name += kLayoutControlNames[control];
  // The enum value indexes kAxis, so both must keep one order.
  name += kAxis[static_cast<int>(key)];
  return name;
}

float ClampLayoutScale(float scale) {
  // std::clamp would let NaN through.
  if (std::isnan(scale)) return 1.f;
  return std::clamp(scale, kMinLayoutScale, kMaxLayoutScale);
}

}  // namespace hw
