// The layout generator: three kinds of open battlefield (scattered cover, lanes of walls with
// gaps, a plaza ringed by pillars), every one keeping the flags' surroundings clear and every
// obstacle far enough from the next that the walkable ground stays one piece.

#include "app/map_layouts.h"
#include "app/map_traffic.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "data/scene_data_manager.h"

namespace app {
namespace {

constexpr int kGroundLayer = 1;
constexpr int kObstacleLayer = 2;
constexpr int kTeamNone = 0, kTeamA = 1, kTeamB = 2;
constexpr int kFlagMatch = 7;               // the flag kind of match
constexpr int kDefendMatch = 8;
constexpr int kKillAllMatch = 16;
constexpr double kRoundSeconds = 300.0;
constexpr int kSpawnPointsPerFlag = 8;
constexpr double kFlagClearRadius = 7.0;     // no obstacle this close to a flag
constexpr double kGapWidth = 4.0;            // the narrowest way between obstacles

// FNV-1a: a name's seed that does not depend on the standard library's hash.
std::uint64_t SeedOf(std::string_view name) {
  std::uint64_t h = 1469598103934665603ull;
  for (const char c : name) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  return h;
}

// splitmix64: small, and the same on every platform.
class Draw {
 public:
  explicit Draw(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // A whole number in [lo, hi].
  int Int(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<std::uint64_t>(hi - lo + 1)); }
  // A multiple of half a metre in [lo, hi]: exact in the file, so the file reads back the same.
  double Half(double lo, double hi) { return Int(static_cast<int>(lo * 2), static_cast<int>(hi * 2)) / 2.0; }

 private:
  std::uint64_t state_;
};

Json V(double x, double y, double z) { return Json::array({x, y, z}); }

struct Place {
  double x, z;
};

struct Builder {
  double width = 0, length = 0;
  std::vector<Place> flags;  // kept clear
  Json obstacles = Json::array();

  bool Clear(double x, double z, double halfX, double halfZ) const {
    for (const Place& f : flags) {
      const double dx = std::max(0.0, std::abs(x - f.x) - halfX), dz = std::max(0.0, std::abs(z - f.z) - halfZ);
      if (dx * dx + dz * dz < kFlagClearRadius * kFlagClearRadius) return false;
    }
    return true;
  }
  void Box(double x, double z, double sx, double sy, double sz, bool keepClear = true) {
    if (keepClear && !Clear(x, z, sx / 2, sz / 2)) return;
    Json o;
    o["name"] = "Obstacle" + std::to_string(obstacles.size());
    o["layer"] = kObstacleLayer;
    o["position"] = V(x, sy / 2, z);
    o["components"] = Json::array({{{"type", "BoxCollider"}, {"size", V(sx, sy, sz)}}});
    obstacles.push_back(std::move(o));
  }
};

// Crates and blocks on a coarse grid, each jittered inside its cell.
void Scattered(Builder& b, Draw& d) {
  const double cell = 10.0;
  for (double x = -b.width / 2 + cell; x < b.width / 2 - cell / 2; x += cell)
    for (double z = -b.length / 2 + cell; z < b.length / 2 - cell / 2; z += cell) {
      if (d.Int(0, 2) == 0) continue;
      b.Box(x + d.Half(-1, 1), z + d.Half(-1, 1), d.Half(1, 3), d.Half(1, 2.5), d.Half(1, 3));
    }
}

// Walls across the field, each broken by one or two gaps.
void Lanes(Builder& b, Draw& d) {
  const int walls = d.Int(2, 4);
  const double span = b.length - 2 * 20.0;  // the flag ends stay open
  for (int w = 0; w < walls; ++w) {
    const double z = std::round((-span / 2 + span * (w + 0.5) / walls) * 2) / 2;
    const int gaps = d.Int(1, 2);
    std::vector<double> gapAt;
    for (int g = 0; g < gaps; ++g) gapAt.push_back(d.Half(-b.width / 2 + 4, b.width / 2 - 4));
    // The wall in pieces of 4 m, leaving out the pieces a gap falls in.
    for (double x = -b.width / 2 + 2; x < b.width / 2 - 1; x += 4.0) {
      bool open = false;
      for (const double g : gapAt) open = open || std::abs(x - g) < kGapWidth;
      if (!open) b.Box(x, z, 4, d.Half(1.5, 3), 1);
    }
  }
  Scattered(b, d);
}

// A ring of pillars around the middle, with cover outside it.
void Plaza(Builder& b, Draw& d) {
  const int pillars = d.Int(8, 12);
  const double radius = d.Half(14, 18);
  const double offset = d.Int(0, 89) * 3.14159265358979 / 180;
  for (int i = 0; i < pillars; ++i) {
    const double a = offset + 2 * 3.14159265358979 * i / pillars;
    b.Box(std::round(radius * std::cos(a) * 2) / 2, std::round(radius * std::sin(a) * 2) / 2, 2, d.Half(2, 4), 2);
  }
  for (int i = 0; i < 6; ++i) {
    const double x = d.Half(-b.width / 2 + 4, b.width / 2 - 4);
    const double z = d.Half(-b.length / 2 + 4, b.length / 2 - 4);
    if (std::abs(x) < radius + 4 && std::abs(z) < radius + 4) continue;
    b.Box(x, z, d.Half(1, 2), d.Half(1, 2), d.Half(1, 2));
  }
}

struct Kind {
  std::string_view name;
  void (*build)(Builder&, Draw&);
};
constexpr std::array<Kind, 3> kKinds = {{{"Scattered", Scattered}, {"Lanes", Lanes}, {"Plaza", Plaza}}};

// Nothing on the ground: the build maps are left to what the player places.
void Flat(Builder&, Draw&) {}
constexpr Kind kFlat{"Flat", Flat};

Json FlagObject(const std::string& name, int team, Place at, Draw& d) {
  Json points = Json::array();
  const double turn = d.Int(0, 7) * 3.14159265358979 / 4 / kSpawnPointsPerFlag;
  for (int i = 0; i < kSpawnPointsPerFlag; ++i) {
    const double a = turn + 2 * 3.14159265358979 * i / kSpawnPointsPerFlag;
    points.push_back({{"name", "Spawn" + std::to_string(i)},
                      {"position", V(std::round(3.5 * std::cos(a) * 2) / 2, 0, std::round(3.5 * std::sin(a) * 2) / 2)}});
  }
  Json o;
  o["name"] = name;
  o["position"] = V(at.x, 0, at.z);
  o["components"] = Json::array({{{"type", "Flag"},
                                   {"m_eTeam", team},
                                   {"m_pTeamAGo", "TeamA"},
                                   {"m_pTeamBGo", "TeamB"},
                                   {"m_pNoneGo", "None"},
                                   {"m_pRoot", "Root"}}});
  // The owner's model shows; the pole stands at its top until a capture moves it.
  o["children"] = Json::array({{{"name", "SpawnRoot"}, {"children", std::move(points)}},
                               {{"name", "TeamA"}},
                               {{"name", "TeamB"}},
                               {{"name", "None"}},
                               {{"name", "Root"}, {"position", V(0, 5.5433, 0)}}});
  return o;
}

// What only a defend match shows: the object team A protects, in front of its flags.
Json DefendObjects(double endZ) {
  Json keep;
  keep["name"] = "DefendProp";
  keep["position"] = V(0, 0, -endZ + 3);
  keep["components"] = Json::array({{{"type", "MatchConditionFinishActiveGo"}, {"m_eMatchConditionFinish", kDefendMatch}},
                                    {{"type", "DefendProp"}, {"m_sPropType", "Can1"}}});
  Json group;
  group["name"] = "DefendObjects";
  group["children"] = Json::array({std::move(keep)});
  return group;
}

// The screen's canvas, holding the HUD; the HUD builds its widgets when it wakes.
Json UIRoot() {
  Json hud;
  hud["name"] = "InGamePanel";
  hud["components"] = Json::array({{{"type", "RectTransform"}}, {{"type", "InGamePanel"}}});
  Json root;
  root["name"] = "UIRoot";
  root["components"] = Json::array({{{"type", "RectTransform"}}, {{"type", "Canvas"}}});
  // The minimap beside the HUD, so that hiding the HUD leaves it; it builds its image and blips.
  Json minimap;
  minimap["name"] = "MiniMap";
  minimap["components"] = Json::array({{{"type", "RectTransform"}}, {{"type", "MinimapUi"}}});
  root["children"] = Json::array({std::move(hud), std::move(minimap)});
  return root;
}

// The main camera with the rig's brain and the camera manager, which makes its virtual cameras.
Json MainCamera() {
  Json o;
  o["name"] = "MainCamera";
  o["tag"] = "MainCamera";
  o["position"] = V(0, 6, -12);
  o["components"] = Json::array({{{"type", "Camera"}}, {{"type", "CameraBrain"}}, {{"type", "CameraManager"}}});
  return o;
}

// The minimap's camera high above the field's centre looking straight down, its view the field's
// larger side.
Json MinimapCamera(double width, double length) {
  Json o;
  o["name"] = "MinimapCamera";
  o["position"] = V(0, 100, 0);
  o["rotation"] = V(90, 0, 0);
  o["components"] = Json::array({{{"type", "Camera"}}, {{"type", "MinimapCamera"}, {"m_fOrthographicSize", std::max(width, length) / 2}}});
  return o;
}

// A scene point: an object of the group with one marker component (and its own extra parts).
Json PointObject(const std::string& name, Place at, Json components, double turnY = 0) {
  Json o;
  o["name"] = name;
  o["position"] = V(at.x, 0, at.z);
  if (turnY != 0) o["rotation"] = V(0, turnY, 0);
  o["components"] = std::move(components);
  return o;
}

// Whether a point of the field stands clear of every obstacle (with half a metre to spare) and
// inside the field's edge.
bool FreeSpot(const Builder& b, double x, double z) {
  if (std::abs(x) > b.width / 2 - 1.5 || std::abs(z) > b.length / 2 - 1.5) return false;
  for (const Json& o : b.obstacles) {
    const Json& size = o["components"][0]["size"];
    const double ox = o["position"][0].get<double>(), oz = o["position"][2].get<double>();
    if (std::abs(x - ox) < size[0].get<double>() / 2 + 0.5 && std::abs(z - oz) < size[2].get<double>() / 2 + 0.5)
      return false;
  }
  return true;
}

// The points the match and the AI read: a first point and a save point behind team A's flags,
// advantage and physics points in the clear ring of the neutral flag, and cover points behind
// obstacles spread over the field (the first free side of each).
Json ScenePoints(const Builder& b, double sideX, double endZ) {
  Json points = Json::array();
  points.push_back(PointObject("FirstPoint", {-sideX, -endZ - 5.5}, Json::array({{{"type", "FirstPoint"}}})));
  Json save = PointObject("SavePoint", {sideX, -endZ - 5.5}, Json::array({{{"type", "SavePoint"}}}));
  save["scale"] = V(4, 1, 1);
  points.push_back(std::move(save));
  const Place advantage[] = {{-5, 0}, {5, 0}};
  for (std::size_t i = 0; i < std::size(advantage); ++i)
    points.push_back(PointObject("AdvantagePoint" + std::to_string(i), advantage[i],
                                 Json::array({{{"type", "AdvantagePoint"}}})));
  const Place physics[] = {{-4.5, -4.5}, {4.5, -4.5}, {-4.5, 4.5}, {4.5, 4.5}};
  for (std::size_t i = 0; i < std::size(physics); ++i)
    points.push_back(PointObject("PhysicsPoint" + std::to_string(i), physics[i],
                                 Json::array({{{"type", "PhysicsPoint"}},
                                              {{"type", "SphereCollider"},
                                               {"isTrigger", true},
                                               {"radius", 1.0},
                                               {"center", V(0, 1, 0)}}})));
  const std::size_t n = b.obstacles.size(), stride = std::max<std::size_t>(1, n / 6);
  int covers = 0;
  for (std::size_t i = 0; i < n && covers < 6; i += stride) {
    const Json& o = b.obstacles[i];
    const Json& size = o["components"][0]["size"];
    const double ox = o["position"][0].get<double>(), oz = o["position"][2].get<double>();
    const double hx = size[0].get<double>() / 2 + 0.75, hz = size[2].get<double>() / 2 + 0.75;
    for (const Place side : {Place{ox, oz - hz}, Place{ox, oz + hz}, Place{ox - hx, oz}, Place{ox + hx, oz}}) {
      if (!FreeSpot(b, side.x, side.z)) continue;
      points.push_back(PointObject("CoverPoint" + std::to_string(covers++), side, Json::array({{{"type", "CoverPoint"}}})));
      break;
    }
  }
  return points;
}

}  // namespace

std::vector<std::string> LayoutMapNames() {
  // Built from the table's rows (not the text table), so no language is needed.
  hw::SceneNameDict names;
  hw::SceneDataManager::BuildSceneNames(names);
  std::vector<std::string> maps;
  for (const auto& [scene, text] : names)
    if (!scene.empty()) maps.push_back(scene);
  return maps;
}

// The nearest free spot to a wish along a side of the field, stepping inward.
Place SideSpot(const Builder& b, double x, double z) {
  for (int i = 0; i < 12; ++i) {
    const double xi = x > 0 ? x - i : x + i;
    if (FreeSpot(b, xi, z)) return Place{xi, z};
  }
  return Place{x, z};
}

// The scenery's places on the street and village maps, along the sides of the field: a chair
// and a bed, two houses with their entrances and owner types, a single door and a double door
// with its portal, a ladder up a block, jump and wait volumes, a kill volume under the ground, a
// forbidden line beyond the far end and a nav-mesh box the bake leaves out.
Json PlacesObjects(std::string_view map, const Builder& b) {
  if (map != "JapaneseStreet_15" && map != "MedievalVillage_16") return nullptr;
  const double sx = b.width / 2 - 2, qz = b.length / 4;
  const auto spot = [&b](double x, double z) { return SideSpot(b, x, z); };
  const auto obj = [](const std::string& name, Json position, Json components, Json children = Json::array()) {
    Json o = {{"name", name}, {"position", std::move(position)}, {"components", std::move(components)}};
    if (!children.empty()) o["children"] = std::move(children);
    return o;
  };
  Json places = Json::array();
  const auto seat = [&](const char* name, Place at, bool lie) {
    places.push_back(obj(name, V(at.x, 0, at.z),
                         Json::array({{{"type", "ChairTag"}, {"m_pSitPosList", Json::array({"Seat"})},
                                       {"m_bLie", lie}, {"m_fSqrRadius", 1.0}},
                                      {{"type", "Chair"}, {"m_pPropTag", ""}}}),
                         Json::array({{{"name", "Seat"}, {"position", V(0, lie ? 0.5 : 0.45, 0)}}})));
  };
  seat("Chair0", spot(-sx, -qz), false);
  seat("Bed0", spot(-sx, -qz + 3), true);
  // The entrance carries its house's tag.
  const auto house = [&](const char* name, Place at, Json owners) {
    places.push_back(obj(name, V(at.x, 0, at.z), Json::array(),
                         Json::array({{{"name", "Entrance"},
                                       {"position", V(0, 1, 0)},
                                       {"components", Json::array({{{"type", "BoxCollider"}, {"isTrigger", true},
                                                                    {"size", V(1.2, 2, 0.3)}},
                                                                   {{"type", "HouseTag"}, {"m_pHouseOwnerList", std::move(owners)},
                                                                    {"m_fSqrRadius", 1.5}},
                                                                   {{"type", "HouseEntrance"}, {"m_pPropTag", ""}}})}}})));
  };
  house("House0", spot(sx, -qz), Json::array({"Naoko", "Riko"}));
  house("House1", spot(sx, qz), Json::array({"Soldier"}));
  const auto wing = [&](const std::string& name, Json position, double hingeX) {
    return Json{{"name", name},
                {"position", std::move(position)},
                {"components", Json::array({{{"type", "BoxCollider"}, {"size", V(1, 2, 0.1)}},
                                            {{"type", "Rigidbody"}, {"mass", 20.0}, {"useGravity", false}, {"angularDrag", 2.0}},
                                            {{"type", "HingeJoint"}, {"anchor", V(hingeX, 0, 0)}, {"useLimits", true},
                                             {"minAngle", -100.0}, {"maxAngle", 100.0}}})}};
  };
  // Two single doors, the second with a portal; a double door of two hinged wings whose portal
  // opens while either is turned.
  const Place d0 = spot(-sx, qz), d1 = spot(-sx, qz + 3), d2 = spot(-sx, qz + 6);
  Json single = wing("Door0", V(d0.x, 1, d0.z), -0.5);
  single["components"].push_back({{"type", "DoorTag"}, {"m_fActiveDistance", 3.0}});
  places.push_back(std::move(single));
  Json portalled = wing("Door1", V(d1.x, 1, d1.z), -0.5);
  portalled["components"].push_back({{"type", "DoorTag"}, {"m_pOcclusionPortalArray", Json::array({"Portal"})}});
  portalled["children"] = Json::array({{{"name", "Portal"}, {"components", Json::array({{{"type", "OcclusionPortal"}, {"open", false}}})}}});
  places.push_back(std::move(portalled));
  Json left = wing("Left", V(-0.5, 0, 0), -0.5), right = wing("Right", V(0.5, 0, 0), 0.5);
  places.push_back(obj("DoubleDoor", V(d2.x, 1, d2.z),
                       Json::array({{{"type", "OcclusionPortal"}, {"open", false}},
                                    {{"type", "DoorsPortal"}, {"m_pDoorMain", "Left"}, {"m_pDoorOther", "Right"}}}),
                       Json::array({std::move(left), std::move(right)})));
  // The ladder: its foot beside a 3 m block, its head on the block.
  const Place foot = spot(sx, 0);
  const double side = foot.x > 0 ? -1 : 1;
  places.push_back({{"name", "LadderBlock"}, {"layer", kObstacleLayer}, {"position", V(foot.x + side * 2, 1.5, foot.z)},
                    {"components", Json::array({{{"type", "BoxCollider"}, {"size", V(2, 3, 2)}}})}});
  // The head, below the foot in the file, finds its way back through the foot.
  places.push_back(obj("LadderFoot", V(foot.x, 0, foot.z),
                       Json::array({{{"type", "LadderPortal"}, {"m_pOtherLadderPortal", "LadderHead"}}}),
                       Json::array({obj("LadderHead", V(side * 2, 3, 0), Json::array({{{"type", "LadderPortal"}}}))})));
  const auto volume = [&](const char* name, const char* kind, Json position, Json size) {
    places.push_back(obj(name, std::move(position),
                         Json::array({{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", std::move(size)}},
                                      {{"type", kind}}})));
  };
  const Place jump = spot(-sx, 0), wait = spot(-sx, 3);
  volume("JumpZone", "JumpTrigger", V(jump.x, 1, jump.z), V(2, 2, 2));
  volume("WaitZone", "WaitTrigger", V(wait.x, 1, wait.z), V(2, 2, 2));
  volume("KillZone", "KillTrigger", V(0, -8, 0), V(b.width + 40, 4, b.length + 40));
  places.push_back(obj("ForbiddenWall", V(0, 1, b.length / 2 + 2),
                       Json::array({{{"type", "MeshRenderer"}, {"material", "Harlowin/Material/Props"}},
                                    {{"type", "ForbiddenWall"}, {"m_vForbidden", V(0, 0, b.length / 2 + 2)},
                                     {"m_pMeshRenderer", ""}}})));
  const Place box = spot(sx, -qz - 5);
  places.push_back(obj("NavBox", V(box.x, 1, box.z),
                       Json::array({{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", V(2, 2, 2)}},
                                    {{"type", "NavMeshModifierVolume"}, {"size", V(2, 2, 2)}},
                                    {{"type", "BoxNavMeshModifierVolume"}, {"m_pBoxCollider", ""},
                                     {"m_pMeshModifierVolume", ""}},
                                    {{"type", "BoxNavMeshObstacle"}, {"m_pBoxCollider", ""}}})));
  // On the street, two objects the tutorial's first quest shows: a marker and a locked gate of two
  // hinged wings that swing only once it is shown.
  if (map == "JapaneseStreet_15") {
    const Place mark = spot(-sx, -qz - 4), gate = spot(-sx, qz + 9);
    places.push_back(obj("GuideA#Marker", V(mark.x, 0, mark.z), Json::array({{{"type", "QuestActiveGo"}}}),
                         Json::array({{{"name", "Visual"},
                                       {"position", V(0, 1, 0)},
                                       {"components", Json::array({{{"type", "MeshFilter"}, {"mesh", "Harlowin/Mesh/PropBox"}},
                                                                   {{"type", "MeshRenderer"},
                                                                    {"material", "Harlowin/Material/Props"}}})}}})));
    places.push_back(obj("GuideA#Gate", V(gate.x, 1, gate.z),
                         Json::array({{{"type", "DoorsLock"}, {"m_pRigidbodyArray", Json::array({"Left", "Right"})}}}),
                         Json::array({wing("Left", V(-0.5, 0, 0), -0.5), wing("Right", V(0.5, 0, 0), 0.5)})));
  }
  return {{"name", "Places"}, {"children", std::move(places)}};
}

// The moving scenery of the toy box: a platform going back and forth, a lift, a wanderer
// driving between three waypoints, a spinning swarm and a patrol's move point for the archers.
// Nodes and waypoints are children of what uses them; they are set beside it when it wakes.
Json MoversObjects(std::string_view map, const Builder& b) {
  if (map != "Toybox_17") return nullptr;
  const double sx = b.width / 2 - 3, qz = b.length / 4;
  const auto spot = [&b](double x, double z) { return SideSpot(b, x, z); };
  const auto mark = [](const std::string& name, Json position) { return Json{{"name", name}, {"position", std::move(position)}}; };
  Json movers = Json::array();
  // A slab that rides its two nodes (children, the first where it starts).
  const auto slab = [&](const std::string& name, Place at, const char* first, const char* second, Json far,
                        double v0, double v1, double rest) {
    movers.push_back({{"name", name},
                      {"position", V(at.x, 0.25, at.z)},
                      {"components", Json::array({{{"type", "BoxCollider"}, {"size", V(2, 0.5, 2)}},
                                                  {{"type", "Rigidbody"}, {"isKinematic", true}},
                                                  {{"type", "MoveObject"},
                                                   {"m_pNodeList", Json::array({first, second})},
                                                   {"m_pVelocityList", Json::array({v0, v1})},
                                                   {"m_pSleepTimeList", Json::array({rest, rest})}}})},
                      {"children", Json::array({mark(first, V(0, 0, 0)), mark(second, std::move(far))})}});
  };
  slab("Platform0", spot(-sx, -qz), "Node0", "Node1", V(0, 0, 8), 2.0, 0.0, 1.0);
  slab("Lift0", spot(sx, -qz), "Bottom", "Top", V(0, 3, 0), 1.0, 1.5, 2.0);
  const Place wander = spot(sx, qz);
  movers.push_back({{"name", "Wanderer0"},
                    {"position", V(wander.x, 0.5, wander.z)},
                    {"components", Json::array({{{"type", "WaypointMaster"},
                                                 {"WaypointDetectDistance", 1.5},
                                                 {"speedLimit", 4.0},
                                                 {"waypoints", Json::array({"Waypoint0", "Waypoint1", "Waypoint2"})}}})},
                    {"children", Json::array({mark("Waypoint0", V(0, 0, 6)), mark("Waypoint1", V(-5, 0, 0)),
                                              mark("Waypoint2", V(0, 0, -6))})}});
  const Place swarm = spot(-sx, qz);
  Json bees = Json::array();
  for (int i = 0; i < 4; ++i) {
    const double a = i * 1.5707963267948966;
    bees.push_back(mark("Bee" + std::to_string(i), V(2 * std::cos(a), 0, 2 * std::sin(a))));
  }
  movers.push_back({{"name", "Swarm0"},
                    {"position", V(swarm.x, 2, swarm.z)},
                    {"components", Json::array({{{"type", "SwarmCenter"}, {"speed", 45.0}}})},
                    {"children", std::move(bees)}});
  const Place patrol = spot(-sx, 0);
  movers.push_back({{"name", "PatrolPoint0"},
                    {"position", V(patrol.x, 0, patrol.z)},
                    {"components", Json::array({{{"type", "MovePoint"},
                                                 {"m_pCharacterTypeList", Json::array({"ArcherTeamA", "ArcherTeamB"})},
                                                 {"m_pNodeList", Json::array({"Patrol0", "Patrol1"})},
                                                 {"m_pSleepTimeList", Json::array({2.0, 2.0})}}})},
                    {"children", Json::array({mark("Patrol0", V(0, 0, -4)), mark("Patrol1", V(0, 0, 4))})}});
  return {{"name", "Movers"}, {"children", std::move(movers)}};
}

Json MapLayout(std::string_view map) {
  const std::uint64_t seed = SeedOf(map);
  const Kind& kind = map.starts_with("BuildLevel") ? kFlat : kKinds[seed % kKinds.size()];
  Draw d(seed);
  Builder b;
  b.width = d.Int(12, 18) * 4.0;
  b.length = d.Int(16, 24) * 4.0;

  // Two flags a team at its end, one neutral flag in the middle.
  const double endZ = b.length / 2 - 10;
  const double sideX = std::round(b.width / 4 * 2) / 2;
  struct FlagRow {
    const char* name;
    int team;
    Place at;
  };
  const FlagRow flagRows[] = {{"FlagA0", kTeamA, {-sideX, -endZ}}, {"FlagA1", kTeamA, {sideX, -endZ}},
                              {"FlagB0", kTeamB, {-sideX, endZ}},  {"FlagB1", kTeamB, {sideX, endZ}},
                              {"FlagN0", kTeamNone, {0, 0}}};
  for (const FlagRow& f : flagRows) b.flags.push_back(f.at);
  kind.build(b, d);

  Json flags = Json::array(), flagPaths = Json::array();
  for (const FlagRow& f : flagRows) {
    flags.push_back(FlagObject(f.name, f.team, f.at, d));
    flagPaths.push_back(std::string("Flags/") + f.name);
  }
  // Team points of no team along the long sides, clear of the flags.
  Json teamPoints = Json::array();
  const double px = b.width / 2 - 3, pz = std::round(b.length / 4 * 2) / 2;
  const Place pointPlaces[] = {{-px, -pz}, {px, -pz}, {-px, pz}, {px, pz}};
  for (std::size_t i = 0; i < std::size(pointPlaces); ++i)
    teamPoints.push_back({{"name", "TeamPoint" + std::to_string(i)},
                          {"position", V(pointPlaces[i].x, 0, pointPlaces[i].z)},
                          {"components", Json::array({{{"type", "TeamPoint"}, {"m_eTeam", kTeamNone}}})}});
  // Team points of each team in front of its flags, facing the field.
  for (const FlagRow& f : flagRows) {
    if (f.team == kTeamNone) continue;
    const bool a = f.team == kTeamA;
    const Json rot = a ? Json::array({0, 0, 0, 1}) : Json::array({0, 1, 0, 0});
    teamPoints.push_back(PointObject(std::string("TeamPoint") + f.name, {f.at.x, f.at.z + (a ? 5 : -5)},
                                     Json::array({{{"type", "TeamPoint"}, {"m_eTeam", f.team}, {"m_pRot", rot}}}),
                                     a ? 0 : 180));
  }
  Json scenePoints = ScenePoints(b, sideX, endZ);
  // A low wall round the field, so nobody walks off its edge.
  const double w = b.width, l = b.length;
  b.Box(0, -l / 2 - 0.5, w + 2, 2, 1, false);
  b.Box(0, l / 2 + 0.5, w + 2, 2, 1, false);
  b.Box(-w / 2 - 0.5, 0, 1, 2, l, false);
  b.Box(w / 2 + 0.5, 0, 1, 2, l, false);

  // Beside the neutral flag, inside the ring no obstacle enters: rideable animals of no team, and
  // supply crates that are scenery units.
  Json generators = Json::array();
  generators.push_back(
      {{"name", "HorseGenerator"},
       {"position", V(0, 0, 4)},
       {"components", Json::array({{{"type", "CharacterGenerator"},
                                    {"m_eTeam", kTeamNone},
                                    {"m_pCharacterWeightList", Json::array({{{"m_sCharacterType", "Horse"},
                                                                             {"m_fWeight", 1.0}}})},
                                    {"m_fFirstGenerateTime", 2.0},
                                    {"m_fMimGenerateTime", 5.0},
                                    {"m_fMaxGenerateTime", 10.0},
                                    {"m_iMaxGenerateCount", 3},
                                    {"m_bWaitBeforeCollected", false}}})},
       {"children", Json::array({{{"name", "Spawn0"}, {"position", V(2, 0, 0)}},
                                 {{"name", "Spawn1"}, {"position", V(-2, 0, 0)}}})}});
  // Supply crates; the second generator (spots along z) is laid only in kill-all matches.
  const auto crates = [](const char* name, Place at, Json switches, double spotX, double spotZ) {
    switches.push_back({{"type", "AnyGenerator"},
                        {"m_pAnyWeightList", Json::array({{{"m_sAnyType", "Prop/SupplyCrate"}, {"m_fWeight", 1.0}}})},
                        {"m_fFirstGenerateTime", 1.0},
                        {"m_fMimGenerateTime", 4.0},
                        {"m_fMaxGenerateTime", 8.0},
                        {"m_iMaxGenerateCount", 2},
                        {"m_bWaitBeforeCollected", false}});
    return Json{{"name", name},
                {"position", V(at.x, 0, at.z)},
                {"components", std::move(switches)},
                {"children", Json::array({{{"name", "Spawn0"}, {"position", V(spotX, 0, spotZ)}},
                                          {{"name", "Spawn1"}, {"position", V(0.0 - spotX, 0, 0.0 - spotZ)}}})}};
  };
  generators.push_back(crates("CrateGenerator", {0, -4}, Json::array(), 2, 0));
  generators.push_back(crates("KillAllCrateGenerator", {-4, -2},
                              Json::array({{{"type", "MatchConditionGenerator"}, {"m_eMatchConditionFinish", kKillAllMatch}}}),
                              0, 1));
  if (FieldsTanks(map))
    for (Json& g : VehicleGeneratorObjects(w, l)) generators.push_back(std::move(g));
  // Loose ammunition, medicine and a few weapons on the ground, each from its item table; a spent
  // spot is laid again only once its item has been taken.
  struct ItemSpot {
    const char* name;
    const char* table;
    Place at;
    int most;
  };
  const ItemSpot itemSpots[] = {{"AmmoGenerator", "GroundAmmo", {4, 2}, 6},
                                {"MedicineGenerator", "GroundMedicine", {-4, 2}, 4},
                                {"WeaponGenerator", "GroundWeapons", {4, -2}, 2}};
  for (const ItemSpot& spot : itemSpots)
    generators.push_back({{"name", spot.name},
                          {"position", V(spot.at.x, 0, spot.at.z)},
                          {"components", Json::array({{{"type", "ItemGenerator"},
                                                       {"m_sItemTable", spot.table},
                                                       {"m_fFirstGenerateTime", 3.0},
                                                       {"m_fMimGenerateTime", 10.0},
                                                       {"m_fMaxGenerateTime", 20.0},
                                                       {"m_iMaxGenerateCount", spot.most},
                                                       {"m_bWaitBeforeCollected", true}}})},
                          {"children", Json::array({{{"name", "Spawn0"}, {"position", V(0, 0, 1)}},
                                                    {{"name", "Spawn1"}, {"position", V(0, 0, -1)}}})}});

  // Props placed by model name, each with its visual object below it (tag, shared mesh and
  // material): a crate and a barrel that fall over and an explosive barrel.
  struct PropSpot {
    const char* type;
    const char* tag;
    Place at;
    double radius;
  };
  const PropSpot propSpots[] = {{"crate_01", "PropTagAddRigidbody", {6, -6}, 0.5},
                                {"barrel_01", "PropTagAddRigidbody", {-6, -6}, 0.5},
                                {"SM_Prop_Barrel_02", "PropTagExplosion", {6, 6}, 1.0}};
  Json props = Json::array();
  for (const PropSpot& spot : propSpots)
    props.push_back({{"name", std::string(spot.type) + "#1"},
                     {"position", V(spot.at.x, 0, spot.at.z)},
                     {"components", Json::array({{{"type", "Prop"}, {"m_pPropTag", "Visual"}}})},
                     {"children", Json::array({{{"name", "Visual"},
                                                {"components", Json::array({{{"type", spot.tag},
                                                                             {"m_sPropType", spot.type},
                                                                             {"m_fSqrRadius", spot.radius}},
                                                                            {{"type", "MeshFilter"}, {"mesh", "Harlowin/Mesh/PropBox"}},
                                                                            {{"type", "MeshRenderer"},
                                                                             {"material", "Harlowin/Material/Props"}}})}}})}});

  Json ground;
  ground["name"] = "Ground";
  ground["layer"] = kGroundLayer;
  ground["position"] = V(0, -0.5, 0);
  ground["components"] = Json::array({{{"type", "BoxCollider"}, {"size", V(w, 1, l)}}});

  Json sceneData;
  sceneData["name"] = std::string(map);
  sceneData["components"] = Json::array({{{"type", "SceneData"},
                                          {"m_eMatchConditionFinish", kFlagMatch},
                                          {"m_fRoundEndTime", kRoundSeconds},
                                          // A new player's first flag match starts the tutorial.
                                          {"m_sQuestType", "Guide"},
                                          {"m_pFlagArray", std::move(flagPaths)}}});
  if (FieldsTanks(map)) sceneData["components"][0]["m_pTankArray"] = VehicleGeneratorPaths();
  sceneData["children"] = Json::array({std::move(ground),
                                       {{"name", "Obstacles"}, {"children", std::move(b.obstacles)}},
                                       {{"name", "Flags"}, {"children", std::move(flags)}},
                                       {{"name", "TeamPoints"}, {"children", std::move(teamPoints)}},
                                       {{"name", "ScenePoints"}, {"children", std::move(scenePoints)}},
                                       {{"name", "Generators"}, {"children", std::move(generators)}},
                                       DefendObjects(endZ),
                                       {{"name", "Props"}, {"children", std::move(props)}}});
  if (Json places = PlacesObjects(map, b); !places.is_null()) sceneData["children"].push_back(std::move(places));
  if (Json traffic = TrafficObjects(map, w, l); !traffic.is_null()) sceneData["children"].push_back(std::move(traffic));
  if (Json movers = MoversObjects(map, b); !movers.is_null()) sceneData["children"].push_back(std::move(movers));

  Json file;
  file["layout"] = {{"generator", std::string(kLayoutGenerator)}, {"kind", std::string(kind.name)}};
  file["objects"] = Json::array({{{"name", "Match"},
                                  {"components", Json::array({{{"type", "Match"}}, {{"type", "BehaviorManager"}}})}},
                                 std::move(sceneData), UIRoot(), MainCamera(), MinimapCamera(w, l)});
  return file;
}

}  // namespace app
