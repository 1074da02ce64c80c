/*
 * Clamps a level to -2 through 4 and turns it into a row index: 1 gives 4 - 1 = 3.
 */
#include "foundation/settings/quality_presets.h"

#include <algorithm>

namespace hw {

const QualityPreset& QualityPresetFor(std::int32_t level) {
  const int column = std::clamp<std::int32_t>(level, kLowestQualityColumn, kHighestQualityColumn);
  return kQualityPresets[static_cast<std::size_t>(kHighestQualityColumn - column)];
}

}  // namespace hw
