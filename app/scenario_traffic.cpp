// `harlowin scenario traffic`: the road map's ambient cars in the sandbox while the player walks
// up the road beside them. Each car that turns physical or goes back to its cheap far mode is
// noted, and so is a jump between the two transmit points that skip the near end.

#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/map_layouts.h"
#include "app/map_traffic.h"
#include "app/scenario_script.h"
#include "characters/character.h"
#include "engine/assets/content_error.h"
#include "engine/assets/object_template.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/mesh.h"
#include "foundation/game_manager.h"
#include "platform/sandbox.h"
#include "world/simple_vehicle.h"

namespace app {
namespace {

constexpr const char* kMap = "Road_16";
constexpr float kWalkSpeed = 4.f;  // m/s
// Game time, so at 4 m/s the whole walk covers about 120 m.
constexpr float kWalkSeconds = 30.f;

// The map's traffic group and the field's size, from its own layout.
const Json* TrafficOf(const Json& layout, double& width, double& length) {
  for (const Json& o : layout["objects"]) {
    if (!o.contains("children")) continue;
    const Json* traffic = nullptr;
    for (const Json& c : o["children"]) {
      if (c["name"] == "Ground") {
        width = c["components"][0]["size"][0].get<double>();
        length = c["components"][0]["size"][2].get<double>();
      }
      // The loop goes on after the match so that a "Ground" listed behind "Traffic" still sets the
      // size. The returned pointer points into `layout`, which must outlive it.
      if (c["name"] == "Traffic") traffic = &c;
    }
    if (traffic) return traffic;
  }
  return nullptr;
}

eng::Vector3 At(const Json& v) { return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()}; }

}  // namespace

// Builds the cars from the map's layout, walks the player past them and compares their state after
// each frame with the last one seen. It passes only if at least one car turned near, one turned
// far and one transmitted, and the mesh count fits the car names.
void TrafficScenario(hw::Sandbox& sandbox, ScenarioRun& run) {
  const Json layout = MapLayout(kMap);
  double width = 0, length = 0;
  const Json* traffic = TrafficOf(layout, width, length);
  if (!traffic) return run.Fail(std::string(kMap) + " has no traffic");
  // The counter may already hold earlier builds, so the check below uses the difference.
  const std::int64_t meshesBefore = eng::CombinedMeshesBuilt();
  std::vector<hw::SimpleVehicle*> cars;
  // Cars that share a name count once here, which is what the expected number of meshes rests on.
  std::set<std::string> names;
  for (const Json& car : (*traffic)["children"]) {
    eng::ContentError error;
    // The layout is ordered JSON; writing it out and parsing it again gives the plain JSON type
    // passed to the template.
    const auto tmpl = eng::ObjectTemplate::FromJson("Traffic/" + car["name"].get<std::string>(),
                                                    nlohmann::json::parse(car.dump()), kMap, error);
    eng::GameObject* o = tmpl ? tmpl->Instantiate(At(car["position"]), eng::Quaternion(1.f, 0.f, 0.f, 0.f)) : nullptr;
    auto* vehicle = o ? o->GetComponent<hw::SimpleVehicle>() : nullptr;
    if (!vehicle) return run.Fail("the car " + car["name"].get<std::string>() + " did not build");
    cars.push_back(vehicle);
    names.insert(o->name());
  }
  // The player at the near end of the left side, beside the road.
  const float roadX = static_cast<float>(-width / 2 + 6), startZ = static_cast<float>(-length / 2 + 8);
  hw::Character* player = sandbox.Spawn(hw::ECharacterType::Soldier, hw::ETeam::TeamA, {roadX - 3.f, 0.f, startZ}, true);
  if (!player) return run.Fail("no player");
  hw::Sandbox::Scripted(*player);
  StepScenario(sandbox, run);
  // Taken after one full frame, so meshes built during that first step are counted as well.
  const std::int64_t built = eng::CombinedMeshesBuilt() - meshesBefore;
  run.Note("placed").fields["cars"] = cars.size();

  // The starting values are those after the first frame. A car that is near from the outset is not
  // counted as a change.
  std::map<const hw::SimpleVehicle*, bool> near;
  std::map<const hw::SimpleVehicle*, int> jumps;
  for (const hw::SimpleVehicle* car : cars) {
    near[car] = car->IsNear();
    jumps[car] = car->TransmitCount();
  }
  int toNear = 0, toFar = 0, transmits = 0;
  const float end = hw::GameManager::m_fTime + kWalkSeconds;
  while (hw::GameManager::m_fTime < end && run.failed.empty()) {
    // Derived from the clock rather than added up per frame, so no rounding builds up: 10 s in, 20
    // s remain and the player is 4 * (30 - 20) = 40 m along.
    const float walked = kWalkSpeed * (kWalkSeconds - (end - hw::GameManager::m_fTime));
    player->DrivableOrSelfSetPos({roadX - 3.f, 0.f, startZ + walked});
    StepScenario(sandbox, run);
    for (const hw::SimpleVehicle* car : cars) {
      const std::string& name = car->gameObject().name();
      if (car->IsNear() != near[car]) {
        near[car] = car->IsNear();
        ScenarioEvent& e = run.Note(near[car] ? "near" : "far");
        e.fields["car"] = name;
        e.fields["distance"] = eng::Magnitude(car->transform().position() - player->LocalPosCache());
        // near[car] already holds the new mode here, so it selects the matching counter.
        ++(near[car] ? toNear : toFar);
      }
      // Compares counts, so several jumps within one frame would be noted as one, with the final
      // position.
      if (car->TransmitCount() != jumps[car]) {
        jumps[car] = car->TransmitCount();
        const eng::Vector3 p = car->transform().position();
        ScenarioEvent& e = run.Note("transmit");
        e.fields["car"] = name;
        e.fields["to"] = {p.x, p.y, p.z};
        ++transmits;
      }
    }
  }
  Json carNames = Json::array();
  for (const std::string& n : names) carNames.push_back(n);
  // Stored before the checks so that a failed run still reports the numbers.
  run.state["meshesBuilt"] = built;
  run.state["carNames"] = std::move(carNames);
  // Two meshes are expected per distinct name, however many cars share it: 5 names must give
  // exactly 10.
  if (built != static_cast<std::int64_t>(2 * names.size()))
    return run.Fail("built " + std::to_string(built) + " combined meshes for " + std::to_string(names.size()) + " names");
  if (toNear == 0) return run.Fail("no car turned physical as the player came near");
  if (toFar == 0) return run.Fail("no car went back to its far mode");
  if (transmits == 0) run.Fail("no car jumped between the transmit points");
}

}  // namespace app
