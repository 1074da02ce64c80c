#pragma once
// The places and fixtures part of `dump map`: towns by team, chairs, house entrances, door tags,
// teleport triggers and the trigger volumes and walls by kind.

#include <nlohmann/json.hpp>

namespace hw {
class Match;
}

namespace app {

void DescribePlaces(hw::Match& match, nlohmann::ordered_json& out);

}  // namespace app
