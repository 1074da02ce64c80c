#pragma once
// The generated maps' vehicles: the background traffic of the road maps (cars of four names
// looping a road round the field, with a pair of transmit points that lets them skip the near
// end), and the vehicle generators of the maps that field tanks, which their scene record lists
// as its tanks so that the level selection can thin them out.

#include <string>
#include <string_view>
#include <vector>

#include "app/dump_json.h"

namespace app {

// The names of the ambient cars, each a different body.
const std::vector<std::string>& AmbientCarNames();
// One ambient car: body, cabin and bonnet merged at its first frame, a glass part, two wheels a
// side each with its collider and renderer, a kinematic-capable body and its agent. `route`
// holds the route's points as the car's children (world positions minus `at`; a point's flag
// says transmit); none: the car takes two random points of the map.
struct RoutePoint {
  double x, z;
  bool transmit = false;
};
Json AmbientCar(std::string_view name, double atX, double atZ, const std::vector<RoutePoint>& route);

// The traffic of a road map (Road_16, JapaneseStreet_15) on a field of that size; null for the
// other maps.
Json TrafficObjects(std::string_view map, double width, double length);

// Whether the map fields tanks; its generators, their paths below the scene record.
bool FieldsTanks(std::string_view map);
Json VehicleGeneratorObjects(double width, double length);
std::vector<std::string> VehicleGeneratorPaths();

}  // namespace app
