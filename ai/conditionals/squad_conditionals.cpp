// The team, leader, command, count and area conditionals and their registration.
#include "ai/conditionals/squad_conditionals.h"

#include "ai/conditionals/nearest.h"
#include "ai/side_characters.h"
#include "ai/world_query.h"
#include "characters/character.h"
#include "characters/character_services.h"
#include "characters/role.h"
#include "engine/bt/param_table.h"
#include "engine/bt/task_registry.h"
#include "engine/core/game_object.h"

namespace hw {
namespace {

// The usable characters of the side as ForEachSideCharacter walks them, the role in its own
// place in the lists when the side is its own.
template <class Visit>
void ForEachSideCharacterWithSelf(Role& role, bool mate, Visit&& visit) {
  // Without a running match nothing is visited, so callers see the same as for an empty side and
  // must cope with no call to visit at all.
  IMatch* match = IMatch::Instance();
  if (!match) return;
  for (std::size_t t = 0; t < match->m_pAllCharacterDict.size(); ++t) {
    // The outer index is the team's number. With three lists and a role of team 1, mate true
    // visits list 1 only, and mate false visits lists 0 and 2.
    if ((t == static_cast<std::size_t>(role.m_eTeam)) != mate) continue;
    for (const eng::Handle<Character>& h : match->m_pAllCharacterDict[t]) {
      Character* c = h.Get();
      // A handle that no longer yields a character is dropped before anything is read from it; the
      // dead and the inactive go the same way.
      if (!c || c->IsDie() || !c->gameObject().activeInHierarchy()) continue;
      // The role is compared first, so that it is never dropped from its own side by the
      // invisibility test.
      if (c != &role && match->IsInvisibleTo(role.m_eTeam, *c)) continue;
      visit(*c);
    }
  }
}

// False picks the other teams. Which characters are usable is left to ForEachSideCharacter, so
// both rival conditionals count by one rule.
int CountRivals(Role& role) {
  int n = 0;
  ForEachSideCharacter(role, false, [&](Character&) { ++n; });
  return n;
}

}  // namespace

void IsTeam::Describe(eng::bt::ParamTable& t) { t.Add("m_eTeam", &IsTeam::m_eTeam); }
TaskStatus IsTeam::OnUpdate() {
  Role* r = role();
  return PassOrFail(r && r->m_eTeam == m_eTeam);
}

void IsRefTeam::Describe(eng::bt::ParamTable& t) {
  t.Add("m_pBaseConditional", &IsRefTeam::m_pBaseConditional);
  t.Add("m_eTeam", &IsRefTeam::m_eTeam);
}
TaskStatus IsRefTeam::OnUpdate() {
  // Reads what the referenced conditional has found, so the answer depends on that one's result.
  // No reference or no result fails, whatever m_eTeam is.
  Character* c = m_pBaseConditional ? m_pBaseConditional->GetResult<Character>() : nullptr;
  return PassOrFail(c && c->m_eTeam == m_eTeam);
}

// Only the leader handle is looked at. A role on its own, with nobody following it, therefore
// passes as well.
TaskStatus IsLeader::OnUpdate() {
  Role* r = role();
  return PassOrFail(r && !r->m_pLeaderCharacter.Get());
}

// Not the plain opposite of IsLeader: without a role both fail.
TaskStatus IsHaveLeader::OnUpdate() {
  Role* r = role();
  return PassOrFail(r && r->m_pLeaderCharacter.Get());
}

TaskStatus IsNoMateAI::OnUpdate() {
  Role* r = role();
  return PassOrFail(r && !r->IsMateAI());
}

void IsCommand::Describe(eng::bt::ParamTable& t) { t.Add("m_eCommand", &IsCommand::m_eCommand); }
TaskStatus IsCommand::OnUpdate() {
  Role* r = role();
  return PassOrFail(r && r->IsCommand(static_cast<std::int32_t>(m_eCommand)));
}

// The body can stay in this file because the registrations below instantiate it for each alias. A
// new alias needs its own Register line there.
template <ECommandType... kCommands>
TaskStatus IsCommandOf<kCommands...>::OnUpdate() {
  // The fold joins the bits at compile time: CutTree and MineOre become one mask, and either
  // command is enough to pass. An empty list of commands does not compile, since this fold has no
  // value for it.
  constexpr std::int32_t bits = (static_cast<std::int32_t>(kCommands) | ...);
  Role* r = role();
  return PassOrFail(r && r->IsCommand(bits));
}

TaskStatus IsRivalClear::OnUpdate() {
  Role* r = role();
  return PassOrFail(r && CountRivals(*r) == 0);
}

TaskStatus IsRivalCount::OnUpdate() {
  Role* r = role();
  return PassOrFail(r && InBand(CountRivals(*r)));
}

void IsRangeCharacterCount::Describe(eng::bt::ParamTable& t) {
  // Describe here hides the base's, so the base's must be called by hand; otherwise the parameters
  // it adds would be missing from this task's table.
  GreaterLessMateIntConditional::Describe(t);
  t.Add("m_fRange", &IsRangeCharacterCount::m_fRange);
}
TaskStatus IsRangeCharacterCount::OnUpdate() {
  Role* r = role();
  if (!r) return TaskStatus::Failure;
  const eng::Vector3 at = r->LocalPosCache();
  // Squared once, to be set against MeasureD0 for each character. A range of 5 gives 25, and a
  // character measured at exactly 25 is outside.
  const float sqrRange = m_fRange * m_fRange;
  // The list belongs to the role, not to the task. It is emptied first so that no one from an
  // earlier tick stays in it, and two of these tasks on one role overwrite each other's list. It
  // stays filled after the tick even when the band is missed.
  r->m_pRangeCharacterList.clear();
  ForEachSideCharacter(*r, m_bMate, [&](Character& c) {
    if (MeasureD0(at, c.LocalPosCache()) < sqrRange) r->m_pRangeCharacterList.emplace_back(&c);
  });
  return PassOrFail(InBand(static_cast<std::int32_t>(r->m_pRangeCharacterList.size())));
}

void IsFlagRadiusRole::Describe(eng::bt::ParamTable& t) {
  t.Add("Radius", &IsFlagRadiusRole::Radius);
  t.Add("MateFlag", &IsFlagRadiusRole::MateFlag);
  t.Add("Mate", &IsFlagRadiusRole::Mate);
}
// The shared values are copied here once, and OnUpdate reads only the copies. A shared variable
// changed after awake has no effect on this task.
void IsFlagRadiusRole::OnAwake() {
  BaseConditional::OnAwake();
  m_fRadius = Radius.Value();
  m_bMateFlag = MateFlag.Value();
  m_bMate = Mate.Value();
}
TaskStatus IsFlagRadiusRole::OnUpdate() {
  Role* r = role();
  if (!r) return TaskStatus::Failure;
  // The return type is spelled out to keep the list a reference. A deduced one would drop the
  // reference and copy the list.
  const auto& flags = WorldQuery::Ask([&](WorldQuery& q) -> const WorldQuery::UnitList& {
    return q.Flags(r->m_eTeam, m_bMateFlag);
  });
  // Nearest to the role, not to the characters tested below: someone standing at a farther flag
  // does not count. No flag at all fails.
  Unit* flag = NearestOf(flags, r->LocalPosCache(), Placement::Standing);
  if (!flag) return TaskStatus::Failure;
  const eng::Vector3 at = flag->m_vLocalPosCache;
  const float sqrRadius = m_fRadius * m_fRadius;
  bool inside = false;
  ForEachSideCharacterWithSelf(*r, m_bMate, [&](Character& c) {
    // The walk has no early exit, but once someone is inside, the short circuit skips the
    // measuring for the rest.
    inside = inside || MeasureD0(at, c.LocalPosCache()) < sqrRadius;
  });
  return PassOrFail(inside);
}

void IsHaveCharacterCircleArea::Describe(eng::bt::ParamTable& t) {
  t.Add("m_bMate", &IsHaveCharacterCircleArea::m_bMate);
  t.Add("m_fOffsetAngle", &IsHaveCharacterCircleArea::m_fOffsetAngle);
  t.Add("m_fOffsetDistance", &IsHaveCharacterCircleArea::m_fOffsetDistance);
  t.Add("m_fRange", &IsHaveCharacterCircleArea::m_fRange);
}
void IsHaveCharacterCircleArea::OnAwake() {
  BaseConditional::OnAwake();
  // The turn is built once from the angle, so a change to m_fOffsetAngle after awake is not seen.
  // The offset distance and the range are read on each tick.
  m_vOffsetQuaternion = eng::AngleAxis(m_fOffsetAngle, eng::vec3::up);
}
TaskStatus IsHaveCharacterCircleArea::OnUpdate() {
  Role* r = role();
  if (!r) return TaskStatus::Failure;
  // The forward is turned first and then scaled, so the circle follows the role as it moves and
  // turns. A role at (0,0,0) facing (0,0,1), with no turn and a distance of 4, gets its centre at
  // (0,0,4).
  const eng::Vector3 centre = r->LocalPosCache() + (m_vOffsetQuaternion * r->ForwardCache()) * m_fOffsetDistance;
  const float sqrRange = m_fRange * m_fRange;
  m_pCharacterList.clear();
  ForEachSideCharacterWithSelf(*r, m_bMate, [&](Character& c) {
    if (MeasureD0(centre, c.LocalPosCache()) < sqrRange) m_pCharacterList.emplace_back(&c);
  });
  // Leaves before the result is written. After a failure the list is empty while the result may
  // still name an earlier character.
  if (m_pCharacterList.empty()) return TaskStatus::Failure;
  // The first in side-list order, which need not be the one nearest to the centre or to the role.
  m_pOtherCharacter = m_pCharacterList.front();
  return TaskStatus::Success;
}
// Can be null, for instance before the first success, so callers must test it.
Unit* IsHaveCharacterCircleArea::ResultUnit() const { return m_pOtherCharacter.Get(); }

void IsHaveCharacterSquareArea::Describe(eng::bt::ParamTable& t) {
  t.Add("m_bMate", &IsHaveCharacterSquareArea::m_bMate);
  t.Add("m_fOffsetAngle", &IsHaveCharacterSquareArea::m_fOffsetAngle);
  t.Add("m_fOffsetDistance", &IsHaveCharacterSquareArea::m_fOffsetDistance);
  t.Add("m_vArea", &IsHaveCharacterSquareArea::m_vArea);
}
void IsHaveCharacterSquareArea::OnAwake() {
  BaseConditional::OnAwake();
  m_vFinalQuaternion = eng::AngleAxis(m_fOffsetAngle, eng::vec3::up);
}

// The strings are the keys that the registry finds the tasks by. Renaming a class leaves lookups
// alone, while changing a string breaks whatever asks for the old one.
void RegisterSquadConditionals() {
  auto& r = eng::bt::TaskRegistry::Instance();
  r.Register<IsTeam>("IsTeam");
  r.Register<IsRefTeam>("IsRefTeam");
  r.Register<IsLeader>("IsLeader");
  r.Register<IsHaveLeader>("IsHaveLeader");
  r.Register<IsNoMateAI>("IsNoMateAI");
  r.Register<IsCommand>("IsCommand");
  r.Register<IsCommandAssault>("IsCommandAssault");
  r.Register<IsCommandFollowMe>("IsCommandFollowMe");
  r.Register<IsCommandStand>("IsCommandStand");
  r.Register<IsCommandGather>("IsCommandGather");
  r.Register<IsCommandStopAssault>("IsCommandStopAssault");
  r.Register<IsCommandCure>("IsCommandCure");
  r.Register<IsCommandCutTree>("IsCommandCutTree");
  r.Register<IsCommandMineOre>("IsCommandMineOre");
  r.Register<IsCommandSquare>("IsCommandSquare");
  r.Register<IsCommandLine>("IsCommandLine");
  r.Register<IsCommandVFormation>("IsCommandVFormation");
  r.Register<IsCommandCutTreeOrMineOre>("IsCommandCutTreeOrMineOre");
  r.Register<IsMateProtected>("IsMateProtected");
  r.Register<IsRivalClear>("IsRivalClear");
  r.Register<IsRivalCount>("IsRivalCount");
  r.Register<IsRangeCharacterCount>("IsRangeCharacterCount");
  r.Register<IsFlagRadiusRole>("IsFlagRadiusRole");
  r.Register<IsHaveCharacterCircleArea>("IsHaveCharacterCircleArea");
  r.Register<IsHaveCharacterSquareArea>("IsHaveCharacterSquareArea");
}

}  // namespace hw
