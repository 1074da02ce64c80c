// `harlowin scenario capture` and `defend`: the two mode objects of their match kinds on the
// sandbox's ground.
//
// capture: one team-A and one team-B character stand at a neutral flag and hold its pole still;
// the team-A one leaves, and the team-B one stays until the flag turns to its team, after which
// the pole rises again. Each counting frame is noted with both counts.
// defend: rivals hit the object the player's side protects until it is destroyed; it stays
// listed for the time a dead character stays, then leaves the list and the round ends with no
// winner.

#include <algorithm>
#include <string>

#include "app/scenario_script.h"
#include "characters/character.h"
#include "data/enums/match_kinds.h"
#include "data/scene_data.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "foundation/enum_traits.h"
#include "foundation/game_manager.h"
#include "match/flag.h"
#include "match/match.h"
#include "match/mode_objects.h"
#include "platform/sandbox.h"

namespace app {
namespace {

constexpr float kFlagZ = 10.f;
constexpr float kPhaseSeconds = 12.f;  // the longest a phase may take

void SetKind(hw::Sandbox& sandbox, hw::EMatchConditionFinish kind) {
  sandbox.engine().CreateObject("Map")->AddComponent<hw::SceneData>()->m_eMatchConditionFinish = kind;
  if (hw::GameManager* gm = hw::GameManager::Instance()) gm->m_eMatchConditionFinish = kind;
}

hw::Flag* MakeFlag(hw::Sandbox& sandbox, const std::string& name, hw::ETeam team, float x) {
  eng::Engine& e = sandbox.engine();
  eng::GameObject* flag = e.CreateObject(name);
  flag->transform().SetPosition({x, 0.f, kFlagZ});
  const auto child = [&](const char* n) {
    eng::GameObject* go = e.CreateObject(n);
    go->transform().SetParent(&flag->transform(), false);
    return go;
  };
  eng::GameObject* a = child("TeamA");
  eng::GameObject* b = child("TeamB");
  eng::GameObject* none = child("None");
  eng::GameObject* pole = child("Root");
  hw::Flag* f = flag->AddComponent<hw::Flag>();
  f->m_eTeam = team;
  f->m_pTeamAGo = a;
  f->m_pTeamBGo = b;
  f->m_pNoneGo = none;
  f->m_pRoot = pole;
  return f;
}

hw::Character* Stand(hw::Sandbox& sandbox, hw::ETeam team, const eng::Vector3& at) {
  hw::Character* c = sandbox.Spawn(team == hw::ETeam::TeamA ? hw::ECharacterType::KnightTeamA : hw::ECharacterType::Soldier,
                                   team, at);
  if (c) hw::Sandbox::Scripted(*c);
  return c;
}

const char* TeamName(hw::ETeam t) { return t == hw::ETeam::TeamA ? "A" : t == hw::ETeam::TeamB ? "B" : "None"; }

}  // namespace

void CaptureScenario(hw::Sandbox& sandbox, ScenarioRun& run) {
  SetKind(sandbox, hw::EMatchConditionFinish::Flag);
  // Each team holds a flag of its own far away, so the round goes on while the middle one turns.
  MakeFlag(sandbox, "FlagA", hw::ETeam::TeamA, -40.f);
  MakeFlag(sandbox, "FlagB", hw::ETeam::TeamB, 40.f);
  hw::Flag* flag = MakeFlag(sandbox, "FlagN", hw::ETeam::None, 0.f);
  hw::Character* a = Stand(sandbox, hw::ETeam::TeamA, {-2.f, 0.f, kFlagZ});
  hw::Character* b = Stand(sandbox, hw::ETeam::TeamB, {2.f, 0.f, kFlagZ});
  if (!a || !b) return run.Fail("the characters could not be made");
  const eng::Handle<hw::Flag> handle(flag);
  const auto step = [&] {
    StepScenario(sandbox, run);
    if (handle && hw::GameManager::m_iTimeframeCount % hw::Flag::kFrameSlots == flag->m_iFrameSlot) {
      ScenarioEvent& e = run.Note("count");
      e.fields["m_fTeamANearCount"] = flag->m_fTeamANearCount;
      e.fields["m_fTeamBNearCount"] = flag->m_fTeamBNearCount;
      e.fields["m_fHeight"] = flag->m_fHeight;
    }
  };
  // Equal numbers: the pole stays at the top.
  const float stillUntil = hw::GameManager::m_fTime + 2.f;
  while (hw::GameManager::m_fTime < stillUntil) step();
  if (!handle) return run.Fail("the flag went");
  if (flag->m_fHeight != flag->m_fTopHeight || flag->m_eTeam != hw::ETeam::None)
    return run.Fail("equal numbers moved the pole to " + std::to_string(flag->m_fHeight));
  run.Note("frozen").fields["m_fHeight"] = flag->m_fHeight;
  a->transform().SetPosition({-20.f, 0.f, kFlagZ});
  const float left = hw::GameManager::m_fTime;
  const float giveUp = left + kPhaseSeconds;
  while (handle && flag->m_eTeam == hw::ETeam::None && hw::GameManager::m_fTime < giveUp) step();
  if (!handle || flag->m_eTeam != hw::ETeam::TeamB) return run.Fail("the flag did not turn to team B");
  ScenarioEvent& captured = run.Note("captured");
  captured.fields["owner"] = TeamName(flag->m_eTeam);
  captured.fields["after"] = hw::GameManager::m_fTime - left;
  captured.fields["blipColor"] = nlohmann::ordered_json::array(
      {flag->m_vBlipColor.r, flag->m_vBlipColor.g, flag->m_vBlipColor.b, flag->m_vBlipColor.a});
  const float low = flag->m_fHeight;
  const float riseUntil = hw::GameManager::m_fTime + 1.f;
  while (hw::GameManager::m_fTime < riseUntil) step();
  if (!handle || flag->m_fHeight <= low) return run.Fail("the pole did not rise for the new owner");
  run.Note("rising").fields["m_fHeight"] = flag->m_fHeight;
  run.state["m_eTeam"] = TeamName(flag->m_eTeam);
  run.state["m_fHeight"] = flag->m_fHeight;
}

void DefendScenario(hw::Sandbox& sandbox, ScenarioRun& run) {
  SetKind(sandbox, hw::EMatchConditionFinish::Defend);
  hw::Match& match = sandbox.match();
  eng::GameObject* o = sandbox.engine().CreateObject("Keep");
  o->transform().SetPosition({0.f, 0.f, kFlagZ});
  hw::DefendProp* prop = o->AddComponent<hw::DefendProp>();
  prop->m_sPropType = "Can1";
  StepScenario(sandbox, run);
  const eng::Handle<hw::DefendProp> handle(prop);
  const auto listed = [&] {
    return std::count(match.m_pAllDefendUnitList.begin(), match.m_pAllDefendUnitList.end(), eng::Handle<hw::Unit>(prop));
  };
  if (listed() != 1) return run.Fail("the prop is not listed to defend");
  run.Note("listed").fields["m_fHealth"] = prop->m_fHealth;
  hw::Character* mate = Stand(sandbox, hw::ETeam::TeamA, {-3.f, 0.f, kFlagZ});
  hw::Character* r1 = Stand(sandbox, hw::ETeam::TeamB, {3.f, 0.f, kFlagZ});
  hw::Character* r2 = Stand(sandbox, hw::ETeam::TeamB, {3.f, 0.f, kFlagZ + 2.f});
  if (!mate || !r1 || !r2) return run.Fail("the characters could not be made");
  prop->BeHit(*mate, 50.f);
  if (prop->m_fHealth != 30.f) return run.Fail("a hit by the player's side counted");
  run.Note("mate hit").fields["m_fHealth"] = prop->m_fHealth;
  // The rivals take turns until it breaks.
  float nextHit = hw::GameManager::m_fTime;
  int hits = 0;
  const float giveUp = hw::GameManager::m_fTime + kPhaseSeconds;
  while (handle && !prop->IsDie() && hw::GameManager::m_fTime < giveUp) {
    if (hw::GameManager::m_fTime >= nextHit) {
      prop->BeHit(hits % 2 ? *r2 : *r1, 7.f);
      ++hits;
      ScenarioEvent& e = run.Note("hit");
      e.fields["by"] = hits % 2 ? "r1" : "r2";
      e.fields["m_fHealth"] = prop->m_fHealth;
      nextHit += 0.5f;
    }
    StepScenario(sandbox, run);
  }
  if (!handle || !prop->IsDie()) return run.Fail("the rivals did not destroy the prop");
  const float died = hw::GameManager::m_fTime;
  run.Note("destroyed").fields["hits"] = hits;
  while (handle && prop->enabled() && match.m_eMatchState == hw::EMatchState::Start &&
         hw::GameManager::m_fTime < died + kPhaseSeconds)
    StepScenario(sandbox, run);
  const float stayed = hw::GameManager::m_fTime - died;
  ScenarioEvent& gone = run.Note("unlisted");
  gone.fields["after"] = stayed;
  gone.fields["listed"] = listed();
  if (listed() != 0) return run.Fail("the destroyed prop is still listed");
  if (stayed < 7.9f) return run.Fail("the destroyed prop left its list after " + std::to_string(stayed) + " s");
  StepScenario(sandbox, run);
  if (match.m_eMatchState != hw::EMatchState::RoundEnd) return run.Fail("the round did not end");
  run.Note("round end").fields["winner"] = TeamName(match.m_eRoundWinner);
  if (match.m_eRoundWinner != hw::ETeam::None) return run.Fail("the round ended with a winner");
  run.state["winner"] = TeamName(match.m_eRoundWinner);
}

}  // namespace app
