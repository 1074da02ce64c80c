// The view lines and the mate in the line of fire.
#include "ai/conditionals/view_conditionals.h"

#include <array>

#include "ai/conditionals/angle_conditionals.h"
#include "ai/conditionals/distance_conditionals.h"
#include "characters/character.h"
#include "characters/role.h"
#include "data/static_info.h"
#include "engine/bt/param_table.h"
#include "engine/bt/task_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"

namespace hw {
namespace {

// Shared by the three members that look from the role. A missing target fails just like a blocked
// line, so a failure alone does not tell which it was.
TaskStatus RoleSees(const BaseConditional& self, Unit* target) {
  Role* r = self.role();
  if (!r || !target) return TaskStatus::Failure;
  return PassOrFail(ViewLineFree(HeadPoint(*r), HeadPoint(*target)));
}

}  // namespace

bool ViewLineFree(const eng::Vector3& from, const eng::Vector3& to) {
  // Linecast reports a hit, hence the negation. Characters in between do not block the line unless
  // their colliders are on the ground mask.
  return !eng::Physics::Linecast(from, to, StaticInfo::GroundLayerMask, eng::QueryTriggers::Ignore);
}

void IsNearestInView::Describe(eng::bt::ParamTable& t) { t.Add("m_bMate", &IsNearestInView::m_bMate); }
TaskStatus IsNearestInView::OnUpdate() {
  Role* r = role();
  // The role is tested here because the search takes a reference; RoleSees then turns the null
  // target into a failure.
  return RoleSees(*this, r ? NearestSideCharacter(*r, m_bMate) : nullptr);
}

void IsOtherLookAtInView::Describe(eng::bt::ParamTable& t) { t.Add("m_bMate", &IsOtherLookAtInView::m_bMate); }
TaskStatus IsOtherLookAtInView::OnUpdate() {
  Role* r = role();
  return RoleSees(*this, r ? OtherLookAtSideCharacter(*r, m_bMate) : nullptr);
}

void IsRefInView::Describe(eng::bt::ParamTable& t) { t.Add("m_pBaseConditional", &IsRefInView::m_pBaseConditional); }
TaskStatus IsRefInView::OnUpdate() {
  // Asks for a Unit rather than a Character, so a result that is no character can serve as the
  // target too.
  return RoleSees(*this, m_pBaseConditional ? m_pBaseConditional->GetResult<Unit>() : nullptr);
}

void IsRefToRefNotInView::Describe(eng::bt::ParamTable& t) {
  t.Add("m_pBaseConditionalA", &IsRefToRefNotInView::m_pBaseConditionalA);
  t.Add("m_pBaseConditionalB", &IsRefToRefNotInView::m_pBaseConditionalB);
}
TaskStatus IsRefToRefNotInView::OnUpdate() {
  Unit* a = m_pBaseConditionalA ? m_pBaseConditionalA->GetResult<Unit>() : nullptr;
  Unit* b = m_pBaseConditionalB ? m_pBaseConditionalB->GetResult<Unit>() : nullptr;
  // A missing unit is a failure, not a blocked line, so this is no plain inversion of a view test.
  if (!a || !b) return TaskStatus::Failure;
  return PassOrFail(!ViewLineFree(HeadPoint(*a), HeadPoint(*b)));
}

TaskStatus IsMateBlockView::OnUpdate() {
  Role* r = role();
  if (!r) return TaskStatus::Failure;
  const eng::Vector3 from = r->OffsetHipPos() + r->ForwardCache();
  // Left at full length, since its magnitude is the ray's reach: from (0,1,1) to a look-at point
  // (0,1,11) it is 10 long, and bodies beyond that point are not hit.
  const eng::Vector3 line = r->m_vLookAtPos - from;
  // Few colliders sit on a rig, so the role's own and the first other one fit.
  std::array<eng::RaycastHit, 16> hits;
  // Unlike the view lines, which ignore triggers, this ray follows the global trigger setting.
  const int n = eng::Physics::RaycastAll(from, line, hits, eng::Magnitude(line), StaticInfo::WholeBodyLayerMask,
                                         eng::QueryTriggers::UseGlobal);
  // Compared at the root, because the colliders hit may sit on child objects of the role.
  const eng::GameObject* own = &r->gameObject().transform().root().gameObject();
  for (int i = 0; i < n; ++i) {
    eng::GameObject* top = hits[static_cast<std::size_t>(i)].root();
    if (!top || top == own) continue;
    const Role* other = top->GetComponent<Role>();
    // The first hit that is not the role's own decides. A rival or a thing without a Role fails at
    // once, even with a mate behind it.
    return PassOrFail(other && other->m_eTeam == r->m_eTeam);
  }
  return TaskStatus::Failure;
}

void RegisterViewConditionals() {
  eng::bt::TaskRegistry& r = eng::bt::TaskRegistry::Instance();
  r.Register<IsNearestInView>("IsNearestInView");
  r.Register<IsOtherLookAtInView>("IsOtherLookAtInView");
  r.Register<IsRefInView>("IsRefInView");
  r.Register<IsRefToRefNotInView>("IsRefToRefNotInView");
  r.Register<IsMateBlockView>("IsMateBlockView");
}

}  // namespace hw
