// The focus base, its quiet variant and the members with a calculator of their own.
#include "ai/actions/focus_actions.h"

#include "ai/frame/position_calculators.h"
#include "characters/role.h"
#include "engine/bt/param_table.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/nav/nav_mesh_agent.h"
#include "foundation/game_manager.h"

namespace hw {
namespace {

constexpr eng::Vector3 kUp{0.f, 1.f, 0.f};

// The unit's eye height above its position: a crouching unit's is lower.
float EyeHeight(const Unit& unit) { return unit.m_fFocusOffset * (unit.m_bIsCrouch ? 0.65f : 1.f); }

}  // namespace

void FocusAction::Describe(eng::bt::ParamTable& t) {
  t.Add("m_bMate", &FocusAction::m_bMate);
  t.Add("m_fMaxRandomDurationTime", &FocusAction::m_fMaxRandomDurationTime);
  t.Add("m_fMinRandomDurationTime", &FocusAction::m_fMinRandomDurationTime);
  t.Add("m_fAngleY", &FocusAction::m_fAngleY);
  t.Add("m_fAngleX", &FocusAction::m_fAngleX);
  t.Add("m_fShakeAngleY", &FocusAction::m_fShakeAngleY);
  t.Add("m_fShakeAngleX", &FocusAction::m_fShakeAngleX);
  t.Add("m_eFocusPart", &FocusAction::m_eFocusPart);
}

void FocusAction::OnAwake() {
  BaseAction::OnAwake();
  // The id is kept because each start installs this same node again. The lambda calls the virtual
  // SetDestination, so a derived class only overrides that method to have its own calculator run.
  if (Role* r = role()) m_iNodeId = AddCalculateAction(*r, [this] { SetDestination(); });
  // Decided once here, so angles changed after awake do not switch the turn on or off.
  m_bFixAngle = m_fAngleY == 0.f && m_fAngleX == 0.f && m_fShakeAngleY == 0.f && m_fShakeAngleX == 0.f;
}

void FocusAction::OnStart() {
  eng::Random& random = eng::Engine::Current().random();
  m_fRandomDurationTime = random.Range(m_fMinRandomDurationTime, m_fMaxRandomDurationTime);
  m_fDurationTime = GameManager::m_fTime + m_fRandomDurationTime;
  // A selection of nothing keeps the unit of the previous run. The end time is set before this
  // call, so a selector that calls Failure is not overwritten.
  if (Unit* u = SelectUnit()) m_pDestinationUnit = u;
  if (Role* r = role()) InstallFocusCalculator(*r, m_iNodeId);
  if (m_bFixAngle) return;
  m_fFinalAngleY = m_fAngleY + random.Range(-m_fShakeAngleY, m_fShakeAngleY);
  // With an angle of 10 and a shake of 5 the run's angle lies between 5 and 15 degrees.
  m_fFinalAngleX = m_fAngleX + random.Range(-m_fShakeAngleX, m_fShakeAngleX);
  m_vFinalXQuaternion = eng::AngleAxis(m_fFinalAngleX, kUp);
}

TaskStatus FocusAction::OnUpdate() {
  return m_fDurationTime > GameManager::m_fTime ? TaskStatus::Running : m_eResult;
}

// The zero end time makes the next OnUpdate return the result instead of Running. Call it only
// after FocusAction::OnStart has set the end time, or that start would extend the run again.
void FocusAction::Failure() {
  m_eResult = TaskStatus::Failure;
  m_fDurationTime = 0.f;
}

// The right factor of a quaternion product acts first: the vector turns about world up by the X
// angle, then tilts about the role's left axis by the Y angle. The left axis is read at each call
// and follows the role's facing.
eng::Quaternion FocusAction::AimTurn(Role& r) const {
  const eng::Vector3 left = r.LocalQuaternionCache() * eng::Vector3(-1.f, 0.f, 0.f);
  return eng::AngleAxis(m_fFinalAngleY, left) * m_vFinalXQuaternion;
}

void FocusAction::SetDestination() {
  Unit* dest = m_pDestinationUnit.Get();
  Role* r = role();
  if (!dest || !r) return;
  const eng::Vector3 at = r->LocalPosCache();
  eng::Vector3 p = m_bFixAngle ? dest->LocalPosCache() : at + AimTurn(*r) * (dest->LocalPosCache() - at);
  // The step along the role's facing keeps the point ahead of the role even when the target stands
  // on the same spot.
  p += r->ForwardCache();
  // With an offset of 1.6 the head is at 1.6, or 1.04 when crouching. Every part other than Head
  // gets 0.88, crouching or not.
  p.y += dest->m_fFocusOffset * (m_eFocusPart == EFocusPart::Head ? (dest->m_bIsCrouch ? 0.65f : 1.f) : 0.55f);
  r->m_vAIFocusPos = p;
}

void FocusQuiet::SetDestination() {
  Unit* dest = m_pDestinationUnit.Get();
  Role* r = role();
  if (!dest || !r) return;
  const eng::Vector3 at = r->LocalPosCache();
  const eng::Vector3& stored = dest->m_vLocalPosCache;
  eng::Vector3 p = m_bFixAngle ? stored : at + AimTurn(*r) * (stored - at);
  // Only SelfHead is told apart here: Head and Hip both use the target's full offset, without the
  // crouch factor.
  p.y += m_eFocusPart == EFocusPart::SelfHead ? EyeHeight(*r) : dest->m_fFocusOffset;
  r->m_vAIFocusPos = p;
}

// The calculator needs no unit, so the run is marked a success here and ends that way when its
// time is up.
Unit* FocusToMoveDir::SelectUnit() {
  m_eResult = TaskStatus::Success;
  return nullptr;
}

void FocusToMoveDir::SetDestination() {
  Role* r = role();
  if (!r) return;
  const eng::NavMeshAgent* agent = r->m_pNavMeshAgent.Get();
  eng::Vector3 d = agent ? agent->desiredVelocity() : eng::Vector3(0.f);
  // A missing agent gives a zero vector and also ends here. Without the fallback the point would
  // lie straight above the role and give no direction.
  if (glm::dot(d, d) < 1e-10f) d = r->ForwardCache();
  if (!m_bFixAngle) d = AimTurn(*r) * d;
  const eng::Vector3 at = r->LocalPosCache();
  // The velocity is not normalised, so the distance grows with speed: at 3 metres per second the
  // point lies 6 metres away.
  eng::Vector3 p = at + 2.f * d;
  // Setting the height outright drops any vertical part of the velocity or the aim turn.
  p.y = at.y + EyeHeight(*r);
  r->m_vAIFocusPos = p;
}

// Copies the point as it is, without turn or height. Without a mother the role keeps its last
// focus point.
void FocusSameCloneMother::SetDestination() {
  Role* r = role();
  if (!r) return;
  if (const Character* mother = r->m_pCloneMother.Get()) r->m_vAIFocusPos = mother->m_vLookAtPos;
}

}  // namespace hw

// The numbers must match the EFocusPart enumerators and the cases in NameOf. The match is exact,
// and an unknown name gives no value.
std::optional<std::int64_t> eng::EnumNames<hw::EFocusPart>::ValueOf(std::string_view name) {
  if (name == "Head") return 0;
  if (name == "Hip") return 1;
  if (name == "SelfHead") return 2;
  return std::nullopt;
}

std::string_view eng::EnumNames<hw::EFocusPart>::NameOf(std::int64_t value) {
  switch (value) {
    case 0: return "Head";
    case 1: return "Hip";
    case 2: return "SelfHead";
    default: return {};
  }
}
