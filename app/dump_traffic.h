#pragma once
// The vehicles part of `dump map`: the vehicle generators with their pick lists, the ambient
// cars with their routes and modes, and the combined car meshes the match keeps.

#include <nlohmann/json.hpp>

namespace hw {
class Match;
}

namespace app {

void DescribeTraffic(hw::Match& match, nlohmann::ordered_json& out);

}  // namespace app
