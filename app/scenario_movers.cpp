// `harlowin scenario movers`: a platform travels between two nodes 10 m apart (speeds 2 and
// none, rests 1 s and 3 s) through one cycle and into the next; a move point that a soldier's
// type claims is started at a soldier's speed and carries only its stored position along its
// nodes, while an untyped one joins the free points.

#include <algorithm>
#include <string>

#include "ai/world_query.h"
#include "app/scenario_script.h"
#include "data/character_initial.h"
#include "data/static_info.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "foundation/game_manager.h"
#include "platform/sandbox.h"
#include "world/move_objects.h"

namespace app {
namespace {

nlohmann::ordered_json Vec(const eng::Vector3& v) { return nlohmann::ordered_json::array({v.x, v.y, v.z}); }

eng::GameObject* NodeAt(eng::Engine& engine, const char* name, const eng::Vector3& at) {
  eng::GameObject* o = engine.CreateObject(name);
  o->transform().SetPosition(at);
  return o;
}

}  // namespace

void MoversScenario(hw::Sandbox& sandbox, ScenarioRun& run) {
  eng::Engine& engine = sandbox.engine();
  eng::GameObject* platformObject = engine.CreateObject("Platform");
  platformObject->transform().SetPosition({-8.f, 0.f, 5.f});
  auto* platform = platformObject->AddComponent<hw::MoveObject>();
  platform->m_cycle.m_pMoveObjectNodeArray = {{NodeAt(engine, "Node0", {-8.f, 0.f, 5.f}), {}, 2.f, 1.f, 0.f},
                                              {NodeAt(engine, "Node1", {2.f, 0.f, 5.f}), {}, 0.f, 3.f, 0.f}};
  // Arrivals and departures at the two ends over one cycle and the start of the next (about 20 s);
  // its legs are set up in its first frame.
  bool atEnd = true;
  int index = platform->m_cycle.m_iNodeIndex;
  int departures = 0;
  bool legsNoted = false;
  const float end = hw::GameManager::m_fTime + 21.f;
  while (hw::GameManager::m_fTime < end) {
    const eng::Vector3 before = platform->transform().position();
    StepScenario(sandbox, run);
    if (!legsNoted)
      for (const hw::MoveObjectNode& n : platform->m_cycle.m_pMoveObjectNodeArray) {
        ScenarioEvent& e = run.Note("leg");
        e.fields["from"] = Vec(n.m_vPos);
        e.fields["m_fTime"] = n.m_fTime;
        legsNoted = true;
      }
    const eng::Vector3 now = platform->transform().position();
    const bool moving = glm::length(now - before) > 1e-5f;
    if (atEnd && moving) {
      run.Note("depart").fields["position"] = Vec(before);
      ++departures;
    }
    if (platform->m_cycle.m_iNodeIndex != index) {
      index = platform->m_cycle.m_iNodeIndex;
      ScenarioEvent& e = run.Note("arrive");
      e.fields["node"] = index;
      e.fields["position"] = Vec(now);
      e.fields["m_fWaitUntil"] = platform->m_cycle.m_fWaitUntil;
    }
    atEnd = !moving;
  }
  if (departures < 3) run.Fail("the platform did not go, come back and leave again");

  // Two move points: one a soldier's, one free.
  eng::GameObject* pointObject = engine.CreateObject("MovePoint");
  auto* point = pointObject->AddComponent<hw::MovePoint>();
  point->m_sCharacterType = "Soldier";
  point->m_cycle.m_pMoveObjectNodeArray = {{NodeAt(engine, "PointNode0", {0.f, 0.f, 12.f}), {}, 0.f, 0.5f, 0.f},
                                           {NodeAt(engine, "PointNode1", {6.f, 0.f, 12.f}), {}, 0.f, 0.5f, 0.f}};
  auto* freePoint = engine.CreateObject("FreePoint")->AddComponent<hw::MovePoint>();
  StepScenario(sandbox, run);
  hw::Match& match = sandbox.match();
  const auto claimed = match.m_pAllMovePointDict.find(hw::ECharacterType::Soldier);
  run.Note("claimed").fields["Soldier"] = claimed != match.m_pAllMovePointDict.end() && claimed->second.Get() == point;
  run.Note("free").fields["count"] = match.m_pNotUsedMovePointList.size();
  if (claimed == match.m_pAllMovePointDict.end() || claimed->second.Get() != point) run.Fail("the soldier's point was not claimed");
  if (match.m_pNotUsedMovePointList.size() != 1 || match.m_pNotUsedMovePointList.front().Get() != freePoint)
    run.Fail("the untyped point is not the one free point");

  const auto* soldier = hw::StaticInfo::Instance().m_pCharacterInitialData.Find(hw::ECharacterType::Soldier);
  const float speed = soldier && *soldier ? (*soldier)->m_fSpeed : 0.f;
  hw::WorldQuery* query = hw::WorldQuery::Instance();
  if (!query) return run.Fail("no world query");
  query->StartMovePoint(*point, speed);
  run.Note("started").fields["speed"] = speed;
  const eng::Vector3 node = point->transform().position();
  float farthest = 0.f;
  for (int i = 0; i < 90; ++i) {
    StepScenario(sandbox, run);
    farthest = std::max(farthest, point->m_vLocalPosCache.x);
  }
  ScenarioEvent& e = run.Note("point");
  e.fields["stored"] = Vec(point->m_vLocalPosCache);
  e.fields["node"] = Vec(point->transform().position());
  if (farthest <= 0.f) run.Fail("the move point's stored position did not move");
  if (point->transform().position() != node) run.Fail("the move point's own object moved");
  run.state["departures"] = departures;
}

}  // namespace app
