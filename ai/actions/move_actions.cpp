// The move base, its quiet variant and the members with a calculator of their own.
#include "ai/actions/move_actions.h"

#include "ai/conditionals/base_conditional.h"
#include "ai/conditionals/distance_conditionals.h"
#include "ai/frame/position_calculators.h"
#include "characters/role.h"
#include "engine/bt/param_table.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "foundation/game_manager.h"

namespace hw {
namespace {

constexpr eng::Vector3 kUp{0.f, 1.f, 0.f};

eng::Random& Rng() { return eng::Engine::Current().random(); }

}  // namespace

// These entries bind the shared variables, not the plain m_ copies that the runs read.
void MoveAction::Describe(eng::bt::ParamTable& t) {
  t.Add("Mate", &MoveAction::Mate);
  t.Add("MaxRandomDurationTime", &MoveAction::MaxRandomDurationTime);
  t.Add("MinRandomDurationTime", &MoveAction::MinRandomDurationTime);
  t.Add("Angle", &MoveAction::Angle);
  t.Add("ShakeAngle", &MoveAction::ShakeAngle);
}

void MoveAction::OnAwake() {
  BaseAction::OnAwake();
  // The shared values are copied once, so a later change to a shared variable does not reach this
  // task.
  m_bMate = Mate.Value();
  m_fMaxRandomDurationTime = MaxRandomDurationTime.Value();
  m_fMinRandomDurationTime = MinRandomDurationTime.Value();
  m_fAngle = Angle.Value();
  m_fShakeAngle = ShakeAngle.Value();
  // The node calls the virtual SetDestination, so derived calculators need no registration of
  // their own. Without a role the id stays −1.
  if (Role* r = role()) m_iNodeId = AddCalculateAction(*r, [this] { SetDestination(); });
  m_bFixAngle = m_fAngle == 0.f && m_fShakeAngle == 0.f;
}

void MoveAction::OnStart() {
  m_fRandomDurationTime = Rng().Range(m_fMinRandomDurationTime, m_fMaxRandomDurationTime);
  m_fDurationTime = GameManager::m_fTime + m_fRandomDurationTime;
  // Selecting nothing leaves the previous run's unit in place, and the role keeps heading for it.
  // The end time is already set, so a Failure called while selecting holds.
  if (Unit* u = SelectUnit()) m_pDestinationUnit = u;
  if (Role* r = role()) InstallMoveCalculator(*r, m_iNodeId);
  if (m_bFixAngle) return;
  // An angle of 30 with a shake of 10 gives a turn between 20 and 40 degrees, fixed until the next
  // start.
  m_fFinalAngleY = m_fAngle + Rng().Range(-m_fShakeAngle, m_fShakeAngle);
  m_vFinalQuaternion = eng::AngleAxis(m_fFinalAngleY, kUp);
}

TaskStatus MoveAction::OnUpdate() {
  return m_fDurationTime > GameManager::m_fTime ? TaskStatus::Running : m_eResult;
}

// Besides ending the run, the failed result stops the calculators that test it, which leaves the
// role's last destination standing. Call it after MoveAction::OnStart, which would set a new end
// time.
void MoveAction::Failure() {
  m_eResult = TaskStatus::Failure;
  m_fDurationTime = 0.f;
}

// For a role at the origin and a point at (0, 0, 10), a turn of 90 degrees gives (10, 0, 0): the
// distance stays and only the bearing changes. The turn is applied from the role's current
// position at each call, so the path bends as the role moves.
eng::Vector3 MoveAction::Turned(Role& r, const eng::Vector3& point) const {
  if (m_bFixAngle) return point;
  const eng::Vector3 at = r.LocalPosCache();
  return at + m_vFinalQuaternion * (point - at);
}

void MoveAction::SetDestination() {
  Unit* dest = m_pDestinationUnit.Get();
  Role* r = role();
  if (!dest || !r || m_eResult == TaskStatus::Failure) return;
  r->m_vAIDestination = Turned(*r, dest->LocalPosCache());
}

void MoveQuiet::SetDestination() {
  Unit* dest = m_pDestinationUnit.Get();
  Role* r = role();
  if (!dest || !r || m_eResult == TaskStatus::Failure) return;
  r->m_vAIDestination = Turned(*r, dest->m_vLocalPosCache);
}

// ---- Points and directions ----

Unit* MoveToOwnPoint::SelectUnit() {
  // With no unit to find, the run is a success from the start.
  m_eResult = TaskStatus::Success;
  return nullptr;
}

void MoveToOwnPoint::SetDestination() {
  if (Role* r = role()) r->m_vAIDestination = Turned(*r, m_vPos);
}

void MoveToPos::Describe(eng::bt::ParamTable& t) {
  MoveAction::Describe(t);
  t.Add("Pos", &MoveToPos::Pos);
}

void MoveToPos::OnAwake() {
  MoveAction::OnAwake();
  m_vPos = Pos.Value();
}

void MoveToDir::Describe(eng::bt::ParamTable& t) {
  MoveAction::Describe(t);
  t.Add("Dir", &MoveToDir::Dir);
}

void MoveToDir::OnAwake() {
  MoveAction::OnAwake();
  m_vDir = Dir.Value();
}

// The offset is in world axes and is added to the role's current position, so the destination
// moves along with the role and is not a place to arrive at. An offset of (0, 0, 5) keeps it 5
// metres along world z whichever way the role faces.
void MoveToDir::SetDestination() {
  Role* r = role();
  if (!r) return;
  r->m_vAIDestination = r->LocalPosCache() + (m_bFixAngle ? m_vDir : m_vFinalQuaternion * m_vDir);
}

void MoveToSquareArea::Describe(eng::bt::ParamTable& t) {
  MoveAction::Describe(t);
  t.Add("m_vArea", &MoveToSquareArea::m_vArea);
  t.Add("m_fY", &MoveToSquareArea::m_fY);
}

// An area of (−5, 5, 0, 20) gives x from −5 to 5 and z from 0 to 20; the height is always m_fY.
void MoveToSquareArea::OnStart() {
  MoveAction::OnStart();
  const float x = Rng().Range(m_vArea.x, m_vArea.y);
  const float z = Rng().Range(m_vArea.z, m_vArea.w);
  m_vPos = {x, m_fY, z};
}

void MoveToCircleArea::Describe(eng::bt::ParamTable& t) {
  MoveAction::Describe(t);
  t.Add("m_vCircleCenter", &MoveToCircleArea::m_vCircleCenter);
  t.Add("m_fCircleRadius", &MoveToCircleArea::m_fCircleRadius);
}

void MoveToCircleArea::OnStart() {
  MoveAction::OnStart();
  // The flat offset's second component becomes z, so the point keeps the centre's height. With a
  // radius of 4 it lies at most 4 from the centre.
  const eng::Vector2 offset = Rng().InsideUnitCircle() * m_fCircleRadius;
  m_vPos = m_vCircleCenter + eng::Vector3(offset.x, 0.f, offset.y);
}

Unit* MoveToGenerator::SelectUnit() {
  m_eResult = TaskStatus::Success;
  Role* r = role();
  // The cast gives null when the generator is not a Unit. That does not stop the move, because the
  // calculator reads the role's own m_vGeneratorPos.
  return r ? dynamic_cast<Unit*>(r->m_pUnitGenerator.Get()) : nullptr;
}

void MoveToGenerator::SetDestination() {
  Role* r = role();
  if (!r || m_eResult == TaskStatus::Failure) return;
  r->m_vAIDestination = Turned(*r, r->m_vGeneratorPos);
}

void MoveSameCloneMother::OnAwake() {
  MoveAction::OnAwake();
  const int bearing = Rng().Range(0, 360);
  // A bearing of 90 gives (1, 0, 0), a place at the mother's side. It is drawn at awake, so the
  // task keeps the same place through all its runs.
  m_vPos = eng::AngleAxis(static_cast<float>(bearing), kUp) * eng::Vector3(0.f, 0.f, 1.f);
}

void MoveSameCloneMother::SetDestination() {
  Role* r = role();
  Character* mother = r ? r->m_pCloneMother.Get() : nullptr;
  if (!mother) return;
  // The offset turns with the mother's current rotation. The angle and shake of the base are not
  // applied.
  r->m_vAIDestination = mother->LocalPosCache() + mother->LocalQuaternionCache() * m_vPos;
}

Unit* MoveToMateBackPos::SelectUnit() {
  m_eResult = TaskStatus::Success;
  Role* r = role();
  // Chosen anew at each start, so the role may change mates between runs but not within one.
  return r ? NearestSideCharacter(*r, true) : nullptr;
}

void MoveToMateBackPos::SetDestination() {
  Unit* dest = m_pDestinationUnit.Get();
  Role* r = role();
  if (!dest || !r) return;
  // Uses the mate's current facing, so the point swings round as the mate turns.
  r->m_vAIDestination = Turned(*r, dest->LocalPosCache() - dest->ForwardCache());
}

void MoveToRefOffset::OnAwake() {
  Selecting::OnAwake();
  // Worked out once, so changing m_fOffsetAngle after awake has no effect, while m_fOffsetDistance
  // is read at every call.
  m_vOffsetQuaternion = eng::AngleAxis(m_fOffsetAngle, kUp);
}

void MoveToRefOffset::SetDestination() {
  Unit* dest = m_pDestinationUnit.Get();
  Role* r = role();
  if (!dest || !r || m_eResult == TaskStatus::Failure) return;
  // The offset is laid out in the target's frame: 180 degrees and a distance of 2 give a point 2
  // behind it. The base's turn about the role is applied afterwards.
  const eng::Vector3 p = dest->LocalPosCache() + (m_vOffsetQuaternion * dest->ForwardCache()) * m_fOffsetDistance;
  r->m_vAIDestination = Turned(*r, p);
}

template <class S>
void MoveToAttacker<S>::OnStart() {
  MoveAction::OnStart();
  // Checked after the base start, which has set the end time and tried the selection. A unit kept
  // from an earlier run counts as a destination.
  if (!this->m_pDestinationUnit.Get()) this->Failure();
}

template <class S>
void MoveToAttacker<S>::SetDestination() {
  Unit* dest = this->m_pDestinationUnit.Get();
  Role* r = this->role();
  if (!dest || !r) return;
  r->m_vAIDestination = this->Turned(*r, dest->LocalPosCache());
}

// The template's members are defined in this source file, so each selector used with
// MoveToAttacker needs an instantiation here or it will not link.
template class MoveToAttacker<HostilitySelector>;
template class MoveToAttacker<MateHostilitySelector>;

// ---- Targets without data ----

void MoveToNearestBall::Describe(eng::bt::ParamTable& t) {
  MoveAction::Describe(t);
  t.Add("m_bMateBall", &MoveToNearestBall::m_bMateBall);
}

void MoveToNearestGoalBetweenBall::Describe(eng::bt::ParamTable& t) {
  // This call already adds the MoveAction parameters, so they must not be added here again.
  MoveToNearestBall::Describe(t);
  t.Add("m_bMateGoal", &MoveToNearestGoalBetweenBall::m_bMateGoal);
  t.Add("m_fDistance", &MoveToNearestGoalBetweenBall::m_fDistance);
}

void MoveToRangeMagnetUnit::Describe(eng::bt::ParamTable& t) {
  // MoveQuiet has no Describe of its own, so the base's parameters are added directly.
  MoveAction::Describe(t);
  t.Add("m_fDistance", &MoveToRangeMagnetUnit::m_fDistance);
}

}  // namespace hw
