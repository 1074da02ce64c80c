/*
 * Builds the scene records of a map's vehicles as JSON and runs none of them. One table of body
 * shapes feeds both the list of car names and the sizes and masses of the cars; TrafficObjects
 * takes those names in order, gives each a start and a route, and has AmbientCar turn them into a
 * car with its child parts. The vehicle generators are built apart from the cars, and their names
 * must agree with the list of paths at the end. Nothing here keeps state between calls, so equal
 * arguments give equal output.
 */
#include "app/map_traffic.h"

#include <algorithm>
#include <array>

namespace app {
namespace {

constexpr int kVehicleLayer = 15;
constexpr double kCarSpeed = 8.0;  // m/s on the agent

Json V(double x, double y, double z) { return Json::array({x, y, z}); }

struct CarShape {
  const char* name;
  // Width runs along x, height along y and length along z. The height leaves out the cabin, for
  // which the collider adds 0.6.
  double width, length, height;  // the body's
  double mass;
};
// The order matters: TrafficObjects gives a car its corner by its place here, and the last row is
// the car without a route. Keep the array's size equal to the rows, since a missing row would have
// a null name, which the name comparison cannot take.
constexpr std::array<CarShape, 4> kShapes = {{{"Sedan", 1.8, 4.4, 0.7, 1200},
                                              {"Taxi", 1.8, 4.6, 0.7, 1250},
                                              {"Van", 2.0, 5.0, 1.2, 1800},
                                              {"Pickup", 2.0, 5.2, 0.8, 1600}}};

const CarShape& ShapeOf(std::string_view name) {
  for (const CarShape& s : kShapes)
    if (name == s.name) return s;
  // An unknown name gets the Sedan's shape, while the car still carries the name it was asked for.
  return kShapes.front();
}

// A box part shown by the shared prop box mesh, scaled to its size.
Json BoxPart(const std::string& name, Json position, Json scale, Json extra = Json::array()) {
  Json components = Json::array({{{"type", "MeshFilter"}, {"mesh", "Harlowin/Mesh/PropBox"}},
                                 {{"type", "MeshRenderer"}, {"material", "Harlowin/Material/Props"}}});
  // `extra` is a copy of the function's own, so its elements can be moved out.
  for (Json& c : extra) components.push_back(std::move(c));
  return {{"name", name}, {"position", std::move(position)}, {"scale", std::move(scale)}, {"components", std::move(components)}};
}

}  // namespace

const std::vector<std::string>& AmbientCarNames() {
  // Built on the first call and kept for the whole run, so the returned reference stays valid.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const CarShape& s : kShapes) n.emplace_back(s.name);
    return n;
  }();
  return names;
}

// The SimpleVehicle component refers to its wheels, glass and route points by child name, so a
// part renamed here must be renamed in its list too.
Json AmbientCar(std::string_view name, double atX, double atZ, const std::vector<RoutePoint>& route) {
  const CarShape& s = ShapeOf(name);
  const double wheelRadius = 0.35, wheelY = wheelRadius, bodyY = 0.4;
  Json children = Json::array();
  children.push_back(BoxPart("Body", V(0, bodyY, 0), V(s.width, s.height, s.length)));
  children.push_back(BoxPart("Cabin", V(0, bodyY + s.height, -0.2), V(s.width - 0.2, 0.6, s.length * 0.45)));
  children.push_back(BoxPart("Bonnet", V(0, bodyY + s.height, s.length * 0.35), V(s.width - 0.4, 0.1, s.length * 0.2)));
  children.push_back(BoxPart("Glass", V(0, bodyY + s.height + 0.05, s.length * 0.03), V(s.width - 0.3, 0.5, 0.05)));
  Json left = Json::array(), right = Json::array();
  for (const char* side : {"L", "R"})
    for (int i = 0; i < 2; ++i) {
      const std::string wheel = std::string("Wheel") + side + std::to_string(i);
      // Wheel 0 of a side is the front one, at the bonnet's end (+z), and wheel 1 the rear. A
      // Sedan's wheels stand at x = ±(0.9 - 0.1) = ±0.8 and z = ±(2.2 - 0.8) = ±1.4.
      const double x = (side[0] == 'L' ? -1 : 1) * (s.width / 2 - 0.1), z = (i == 0 ? 1 : -1) * (s.length / 2 - 0.8);
      children.push_back(BoxPart(wheel, V(x, wheelY, z), V(0.25, wheelRadius * 2, wheelRadius * 2),
                                 Json::array({{{"type", "WheelCollider"},
                                               {"radius", wheelRadius},
                                               {"suspensionDistance", 0.2},
                                               {"center", V(0, 0, 0)}}})));
      (side[0] == 'L' ? left : right).push_back(wheel);
    }
  // An empty route leaves this list empty, which is how a car is told to pick its own points.
  Json points = Json::array();
  for (std::size_t i = 0; i < route.size(); ++i) {
    const std::string point = "Route" + std::to_string(i);
    children.push_back({{"name", point},
                        {"position", V(route[i].x - atX, 0, route[i].z - atZ)},
                        {"components", Json::array({{{"type", "VehiclePoint"}, {"m_bTransmit", route[i].transmit}}})}});
    points.push_back(point);
  }
  // The box collider starts at bodyY, clear of the ground: a Sedan's is 0.7 + 0.6 = 1.3 high with
  // its centre at 1.05, so it spans 0.4 to 1.7.
  Json car = {{"name", std::string(name)},
              {"layer", kVehicleLayer},
              {"position", V(atX, 0, atZ)},
              {"components",
               Json::array({{{"type", "Rigidbody"}, {"mass", s.mass}},
                            {{"type", "BoxCollider"},
                             {"size", V(s.width, s.height + 0.6, s.length)},
                             {"center", V(0, bodyY + (s.height + 0.6) / 2, 0)}},
                            {{"type", "NavMeshAgent"},
                             {"speed", kCarSpeed},
                             {"acceleration", 8.0},
                             {"radius", s.width / 2},
                             {"height", 1.6},
                             {"stoppingDistance", 1.0}},
                            {{"type", "SimpleVehicle"},
                             {"m_pVehiclePointList", std::move(points)},
                             {"m_pGlassArray", Json::array({"Glass"})},
                             {"m_pWheelGoArrayLeft", std::move(left)},
                             {"m_pWheelGoArrayRight", std::move(right)}}})},
              {"children", std::move(children)}};
  return car;
}

Json TrafficObjects(std::string_view map, double width, double length) {
  if (map != "Road_16" && map != "JapaneseStreet_15") return nullptr;
  // The road: up the left side, across the far end, down the right side; the near end, where
  // team A starts, is skipped by a jump between its two corners.
  const double rx = width / 2 - 6, rz = length / 2 - 4;
  const std::vector<RoutePoint> road = {{-rx, -rz, true}, {-rx, rz}, {rx, rz}, {rx, -rz, true}};
  Json cars = Json::array();
  const auto& names = AmbientCarNames();
  for (std::size_t c = 0; c < names.size(); ++c) {
    // Each car starts at a corner of its own and drives to the next; the last takes two points
    // of the map at random.
    std::vector<RoutePoint> route;
    // The route is the loop rotated to begin one corner past the car's start: car 0 gets corners
    // 1, 2, 3, 0 and car 2 gets 3, 0, 1, 2. Rotation keeps the transmit corners 3 and 0 next to
    // each other in that order, which the jump depends on.
    if (c + 1 < names.size())
      for (std::size_t i = 0; i < road.size(); ++i) route.push_back(road[(c + 1 + i) % road.size()]);
    const RoutePoint start = road[c % road.size()];
    // The start is moved 3 along z towards the middle, off the corner point itself. With rz = 46,
    // car 0 starts at z = -43, and its first route point, at z = 46, becomes 89 in the car's own
    // space.
    cars.push_back(AmbientCar(names[c], start.x, start.z + (start.z < 0 ? 3 : -3), route));
  }
  return {{"name", "Traffic"}, {"children", std::move(cars)}};
}

// Names are compared whole, number included. Road_16 also has traffic, so both kinds of vehicle
// meet there.
bool FieldsTanks(std::string_view map) {
  return map == "DesertAssault_18" || map == "MiddleEast_21" || map == "Road_16";
}

Json VehicleGeneratorObjects(double width, double length) {
  // One at each team's end, beside its flags: a tank for team A's side and a tank or two
  // helicopters' weight for team B's, each type at most once a match between them.
  const double x = width / 2 - 6, z = length / 2 - 14;
  const auto generator = [](const std::string& name, double gx, double gz, Json weights) {
    return Json{{"name", name},
                {"position", V(gx, 0, gz)},
                {"components", Json::array({{{"type", "VehicleGenerator"},
                                             {"m_pVehicleWeightList", std::move(weights)},
                                             {"m_fFirstGenerateTime", 5.0},
                                             {"m_fMimGenerateTime", 20.0},
                                             {"m_fMaxGenerateTime", 40.0},
                                             {"m_iMaxGenerateCount", 1},
                                             {"m_bSingleton", true},
                                             {"m_bWaitBeforeCollected", true}}})},
                {"children", Json::array({{{"name", "Spawn0"}, {"position", V(0, 0.5, 0)}}})}};
  };
  const auto weight = [](const char* type, double w) { return Json{{"m_sVehicleType", type}, {"m_fWeight", w}}; };
  return Json::array({generator("VehicleGenerator0", -x, -z, Json::array({weight("Tank", 1)})),
                      generator("VehicleGenerator1", x, z, Json::array({weight("Tank", 1), weight("Helicopter", 2)}))});
}

// These must follow the names given in VehicleGeneratorObjects, in the same order, and they hold
// only if its array is placed under a child of the scene record named Generators.
std::vector<std::string> VehicleGeneratorPaths() {
  return {"Generators/VehicleGenerator0", "Generators/VehicleGenerator1"};
}

}  // namespace app
