#pragma once
// The generated layouts of the maps: every map name of the scene table gets a playable scene
// file of our own (ground, obstacles, the scene record, the match controller, flags with their
// spawn points, team points of no team and of each team, the scene points the match and the AI
// read, and the UI root). The layout kind is chosen by the name and every
// choice inside it is seeded from the name, so a name always gives the same map. The files
// under content/scenes/ are this generator's output (app/tools/gen_layouts writes them).

#include <string>
#include <string_view>
#include <vector>

#include "app/dump_json.h"

namespace app {

inline constexpr std::string_view kLayoutGenerator = "harlowin-layouts/1";

// The map names of the scene table, in its order (the random map's empty name left out).
std::vector<std::string> LayoutMapNames();
// The scene file of the map's layout.
Json MapLayout(std::string_view map);

}  // namespace app
