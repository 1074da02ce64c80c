/*
 * Turns a place in a squad command's list of takers into a steering target relative to the leader.
 * A start checks whether the role's id is pending or its leader is gone, takes the first taker as
 * leader and lets the shape compute an offset from the role's index. The move calculator then adds
 * that offset, turned, to the leader's position at every call. The pending ids and the takers'
 * list belong to the command hooks and are edited in place here, so one role's start affects what
 * the others read.
 */
#include "ai/actions/formation_moves.h"

#include <algorithm>
#include <cmath>

#include "ai/tasks/command_tasks.h"
#include "characters/character.h"
#include "characters/character_services.h"
#include "characters/role.h"
#include "engine/bt/param_table.h"
#include "engine/bt/task_registry.h"
#include "engine/core/game_object.h"

namespace hw {
namespace {

const eng::Vector3 kUp{0.f, 1.f, 0.f};

// Dead, or back in its pool.
bool Gone(const Character* c) { return !c || c->IsDie() || !c->gameObject().activeInHierarchy(); }

// A result of −1 is passed on to the shape functions as an index, so they must cope with it.
int IndexIn(const std::vector<eng::Handle<Character>>& list, const Character* c) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].Get() == c) return static_cast<int>(i);
  return -1;
}

// Exact comparison is enough: index 0 of SingleFile gives a z of −0, which equals 0.
bool IsZero(const eng::Vector3& v) { return v.x == 0.f && v.y == 0.f && v.z == 0.f; }

// With a spacing of 0.5, index 0 stands on the leader's spot and index 3 stands 1.5 behind it.
eng::Vector3 SingleFile(float s, int, int i) { return {0.f, 0.f, -(s * static_cast<float>(i))}; }

// The row is centred on the leader: four characters at spacing 0.5 get x of −0.75, −0.25, 0.25 and
// 0.75. Only an odd count has a zero place, in the middle.
eng::Vector3 Across(float s, int c, int i) {
  const float h = static_cast<float>(c - 1) * 0.5f;
  return {s * (static_cast<float>(i) - h), 0.f, 0.f};
}

// Uses the smallest square grid that holds the count. Five characters give n = 3, so index 4 falls
// in r = 1, k = 1, the centre, and index 0 in a corner.
eng::Vector3 Block(float s, int c, int i) {
  const int n = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(c))));
  // An empty list gives n = 0, which would divide by zero below.
  if (n <= 0) return {0.f, 0.f, 0.f};
  const int r = i / n;
  const int k = i - r * n;
  const float h = static_cast<float>(n - 1) * 0.5f;
  return {s * (static_cast<float>(r) - h), 0.f, s * (static_cast<float>(k) - h)};
}

}  // namespace

void FormationMove::Describe(eng::bt::ParamTable& t) {
  MoveAction::Describe(t);
  t.Add("m_fSpace", &FormationMove::m_fSpace);
}

eng::Vector3 FormationMove::WithPlayerRule(const std::vector<eng::Handle<Character>>& list, int index,
                                           eng::Vector3 (*offset)(float, int, int)) const {
  const int count = static_cast<int>(list.size());
  eng::Vector3 v = offset(m_fSpace, count, index);
  const Role* r = role();
  IMatch* match = IMatch::Instance();
  // In a row of three at spacing 0.5, index 1 has the zero offset; with the player at index 0 it
  // gets x = −0.5 instead. A player outside the list counts as index −1, one step beyond the first
  // place.
  if (IsZero(v) && r && match && r->m_eTeam == match->m_ePlayerTeam)
    v = offset(m_fSpace, count, IndexIn(list, match->m_pPlayer.Get()));
  return v;
}

void FormationMove::OnStart() {
  // Must come first: it sets the end time that Failure clears further down.
  MoveAction::OnStart();
  Role* r = role();
  if (!r) return Failure();
  CommandHooks& hooks = SquadCommandHooks();
  std::vector<std::int32_t>* ids = hooks.pendingTakerIds ? hooks.pendingTakerIds(r->m_eTeam) : nullptr;
  if (ids) {
    const auto mine = std::find(ids->begin(), ids->end(), r->m_iId);
    // The flag separates a lost leader from none so far, because Gone is also true for an empty
    // handle.
    const bool leaderDied = m_bHadLeader && Gone(m_pLeader.Get());
    if (mine != ids->end() || leaderDied) {
      auto* list = hooks.takers ? hooks.takers(r->m_eTeam, FormationCommand()) : nullptr;
      if (list && !list->empty()) {
        Character* first = list->front().Get();
        // Set before CalculateLocalPosition, since the shapes read the leader's rotation through
        // this handle.
        m_pLeader = first;
        m_bHadLeader = true;
        if (Gone(first)) {
          // Only one entry is dropped per start. This run still fails below, and the role's
          // pending id stays in place.
          list->erase(list->begin());  // the next start follows the new first
        } else {
          // Taking the id off keeps later starts from working out the place again while the leader
          // lives.
          if (mine != ids->end()) ids->erase(mine);
          m_vPos = CalculateLocalPosition(*list, IndexIn(*list, r));
        }
      }
    }
  }
  Character* leader = m_pLeader.Get();
  if (Gone(leader)) return Failure();
  if (leader == r) {
    Failure();
    r->m_pRunForbidClock.Restart();
    return;
  }
  // A live leader: an earlier run's failure must not keep the calculator from steering.
  m_eResult = TaskStatus::Success;
}

void FormationMove::SetDestination() {
  Role* r = role();
  Character* leader = m_pLeader.Get();
  if (m_eResult == TaskStatus::Failure || !r || !leader) return;
  m_eResult = TaskStatus::Success;
  const eng::Quaternion& turn = FollowsLeaderRotation() ? leader->LocalQuaternionCache() : m_vRotation;
  // An offset of (0, 0, −1) means one metre behind the leader along the chosen rotation.
  r->m_vAIDestination = leader->LocalPosCache() + turn * m_vPos;
}

eng::Vector3 MoveToLeaderOne::CalculateLocalPosition(const std::vector<eng::Handle<Character>>& list, int index) {
  return WithPlayerRule(list, index, SingleFile);
}

eng::Vector3 MoveToLeaderLine::CalculateLocalPosition(const std::vector<eng::Handle<Character>>& list, int index) {
  // The rotation is captured only here, so the row keeps its direction when the leader turns
  // afterwards.
  if (Character* leader = m_pLeader.Get()) m_vRotation = leader->LocalQuaternionCache();
  return WithPlayerRule(list, index, Across);
}

eng::Vector3 MoveToLeaderSquare::CalculateLocalPosition(const std::vector<eng::Handle<Character>>& list, int index) {
  if (Character* leader = m_pLeader.Get()) m_vRotation = leader->LocalQuaternionCache();
  return WithPlayerRule(list, index, Block);
}

eng::Vector3 MoveToLeaderVFormation::CalculateLocalPosition(const std::vector<eng::Handle<Character>>& list,
                                                            int index) {
  // The offset comes first because its sign picks the wing. An offset of (1, 0, 0) turned by −45
  // degrees becomes about (0.71, 0, 0.71), and (−1, 0, 0) mirrors it. A zero offset needs no extra
  // turn.
  const eng::Vector3 offset = WithPlayerRule(list, index, Across);
  if (Character* leader = m_pLeader.Get()) m_vRotation = leader->LocalQuaternionCache();
  // Both wings swing forward from the leader's spot.
  if (offset.x > 0.f) m_vRotation = m_vRotation * eng::AngleAxis(-45.f, kUp);
  else if (offset.x < 0.f) m_vRotation = m_vRotation * eng::AngleAxis(45.f, kUp);
  return offset;
}

void RegisterFormationMoves() {
  auto& r = eng::bt::TaskRegistry::Instance();
  r.Register<MoveToLeaderOne>("MoveToLeaderOne");
  r.Register<MoveToLeaderLine>("MoveToLeaderLine");
  r.Register<MoveToLeaderSquare>("MoveToLeaderSquare");
  r.Register<MoveToLeaderVFormation>("MoveToLeaderVFormation");
}

}  // namespace hw
