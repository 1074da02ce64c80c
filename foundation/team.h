#pragma once
// Characters belong to team A, team B or no team; two characters are mates when their teams are
// equal and rivals otherwise.

#include <cstdint>

namespace hw {

enum class ETeam : std::int32_t { None = 0, TeamA = 1, TeamB = 2, End = 3 };

}  // namespace hw
