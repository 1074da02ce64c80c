// The rig stand-ins: field tables, the puppet's events and muscles, the hit receiver's record.
#include "engine/core/component_registry.h"
#include "engine/core/field_table.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "engine/rig/ik.h"
#include "engine/rig/puppet.h"
#include "engine/rig/recoil.h"
#include "engine/rig/secondary_motion.h"

namespace eng {

// Each entry pairs a text name with a pointer to member, so one table serves every instance; the
// text is separate from the C++ name and must be kept in step by hand.
void FullBodyIK::Reflect(FieldTable& t) {
  t.Add("iterations", &FullBodyIK::iterations);
  t.Add("pelvis", &FullBodyIK::pelvis);
  t.Add("spine", &FullBodyIK::spine);
  t.Add("head", &FullBodyIK::head);
  t.Add("leftThigh", &FullBodyIK::leftThigh);
  t.Add("leftCalf", &FullBodyIK::leftCalf);
  t.Add("leftFoot", &FullBodyIK::leftFoot);
  t.Add("rightThigh", &FullBodyIK::rightThigh);
  t.Add("rightCalf", &FullBodyIK::rightCalf);
  t.Add("rightFoot", &FullBodyIK::rightFoot);
  t.Add("leftUpperArm", &FullBodyIK::leftUpperArm);
  t.Add("leftForearm", &FullBodyIK::leftForearm);
  t.Add("leftHand", &FullBodyIK::leftHand);
  t.Add("rightUpperArm", &FullBodyIK::rightUpperArm);
  t.Add("rightForearm", &FullBodyIK::rightForearm);
  t.Add("rightHand", &FullBodyIK::rightHand);
}

void GrounderIK::Reflect(FieldTable& t) {
  t.Add("weight", &GrounderIK::weight);
  t.Add("quality", &GrounderIK::quality);
}

void AimIK::Reflect(FieldTable& t) {
  t.Add("iterations", &AimIK::iterations);
  t.Add("IKPositionWeight", &AimIK::IKPositionWeight);
  t.Add("clampWeight", &AimIK::clampWeight);
  t.Add("aimTransform", &AimIK::aimTransform);
}

void InertiaSolver::Reflect(FieldTable& t) { t.Add("weight", &InertiaSolver::weight); }

// The hit is recorded and counted before the puppet is looked up, so a receiver with no puppet
// still keeps its last hit.
void MuscleHitReceiver::Hit(float unpin, const Vector3& force, const Vector3& position) {
  last_ = {unpin, force, position};
  ++hitCount_;
  if (Puppet* puppet = puppet_.Get()) puppet->HitMuscle(muscleIndex_, unpin, force, position);
}

// The index must be this receiver's place in the puppet's muscles, since HitMuscle uses it
// directly to pick the body and the pin.
void MuscleHitReceiver::Bind(Puppet* puppet, int muscleIndex) {
  puppet_ = puppet;
  muscleIndex_ = muscleIndex;
}

// WatchBalance calls this after setting balanceLost_ and zeroing every pin, so handlers already
// see the puppet fallen.
void Puppet::RaiseLoseBalance() {
  // A handler may add handlers; walk the ones present now.
  const std::size_t n = onLoseBalance.size();
  for (std::size_t i = 0; i < n; ++i)
    if (onLoseBalance[i]) onLoseBalance[i]();
}

// Pins are still 0 when handlers run; Pin raises them again from the next fixed step, by
// pinRegainSpeed per second.
void Puppet::RaiseRegainBalance() {
  const std::size_t n = onRegainBalance.size();
  for (std::size_t i = 0; i < n; ++i)
    if (onRegainBalance[i]) onRegainBalance[i]();
}

// Builds the muscles once from the two parallel lists; later calls return at once because muscles
// is no longer empty.
void Puppet::ResolveMuscles() {
  if (!muscles.empty() || muscleReceivers.empty()) return;
  // Bones are searched from the puppet's parent, so without a parent every muscle gets a null
  // target.
  const Transform* rig = transform().parent();
  for (std::size_t i = 0; i < muscleReceivers.size(); ++i) {
    // With 3 receivers and 2 targets, the third muscle has no bone, and SnapToBones and Pin pass
    // over it.
    Transform* bone = rig && i < muscleTargets.size() ? rig->Find(muscleTargets[i]) : nullptr;
    MuscleHitReceiver* receiver = muscleReceivers[i].Get();
    Rigidbody* body = receiver ? receiver->gameObject().GetComponent<Rigidbody>() : nullptr;
    // An entry is added even when the bone, receiver or body is missing. Skipping one would shift
    // the later muscles away from their receivers' indices, and the first entry has to stay the
    // root that WatchBalance measures.
    muscles.push_back({bone ? &bone->gameObject() : nullptr, muscleReceivers[i], body, 1.f});
    if (receiver) receiver->Bind(this, static_cast<int>(i));
  }
  // Muscles resolved while the puppet is shown start on their bones.
  if (isActiveAndEnabled()) SnapToBones();
}

// Only settings and the two source lists are listed. The muscles, their pins and the balance state
// are left out because they are built and changed at run time.
void Puppet::Reflect(FieldTable& t) {
  t.Add("muscleReceivers", &Puppet::muscleReceivers);
  t.Add("muscleTargets", &Puppet::muscleTargets);
  t.Add("mode", &Puppet::mode);
  t.Add("state", &Puppet::state);
  t.Add("pinWeight", &Puppet::pinWeight);
  t.Add("solverIterations", &Puppet::solverIterations);
  t.Add("loseBalanceDistance", &Puppet::loseBalanceDistance);
  t.Add("regainBalanceSpeed", &Puppet::regainBalanceSpeed);
  t.Add("regainBalanceSeconds", &Puppet::regainBalanceSeconds);
  t.Add("pinRegainSpeed", &Puppet::pinRegainSpeed);
  t.Add("stateSwitchSeconds", &Puppet::stateSwitchSeconds);
}

void SpringBone::Reflect(FieldTable& t) {
  t.Add("stiffness", &SpringBone::stiffness);
  t.Add("damping", &SpringBone::damping);
  t.Add("multithreaded", &SpringBone::multithreaded);
}

void Cloth::Reflect(FieldTable& t) {
  t.Add("stretchingStiffness", &Cloth::stretchingStiffness);
  t.Add("bendingStiffness", &Cloth::bendingStiffness);
}

// Content files refer to these strings, so a class can be renamed in C++ as long as its string
// stays the same.
void RegisterRigComponents() {
  auto& r = ComponentRegistry::Instance();
  r.Register<FullBodyIK>("FullBodyIK");
  r.Register<GrounderIK>("GrounderIK");
  r.Register<AimIK>("AimIK");
  r.Register<InertiaSolver>("InertiaSolver");
  r.Register<Recoil>("Recoil");
  r.Register<Puppet>("Puppet");
  r.Register<MuscleHitReceiver>("MuscleHitReceiver");
  r.Register<SpringBone>("SpringBone");
  r.Register<Cloth>("Cloth");
}

}  // namespace eng
