// The rig stand-ins: field tables, the puppet's events, the hit receiver's record.
#include "engine/core/component_registry.h"
#include "engine/core/field_table.h"
#include "engine/core/transform.h"
#include "engine/rig/ik.h"
#include "engine/rig/puppet.h"
#include "engine/rig/secondary_motion.h"

namespace eng {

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
}

void InertiaSolver::Reflect(FieldTable& t) { t.Add("weight", &InertiaSolver::weight); }

void MuscleHitReceiver::Hit(float unpin, const Vector3& force, const Vector3& position) {
  last_ = {unpin, force, position};
  ++hitCount_;
}

void Puppet::RaiseLoseBalance() {
  // A handler may add handlers; walk the ones present now.
  const std::size_t n = onLoseBalance.size();
  for (std::size_t i = 0; i < n; ++i)
    if (onLoseBalance[i]) onLoseBalance[i]();
}

void Puppet::RaiseRegainBalance() {
  const std::size_t n = onRegainBalance.size();
  for (std::size_t i = 0; i < n; ++i)
    if (onRegainBalance[i]) onRegainBalance[i]();
}

void Puppet::ResolveMuscles() {
  if (!muscles.empty() || muscleReceivers.empty()) return;
  const Transform* rig = transform().parent();
  for (std::size_t i = 0; i < muscleReceivers.size(); ++i) {
    Transform* bone = rig && i < muscleTargets.size() ? rig->Find(muscleTargets[i]) : nullptr;
    muscles.push_back({bone ? &bone->gameObject() : nullptr, muscleReceivers[i]});
  }
}

void Puppet::Reflect(FieldTable& t) {
  t.Add("muscleReceivers", &Puppet::muscleReceivers);
  t.Add("muscleTargets", &Puppet::muscleTargets);
  t.Add("mode", &Puppet::mode);
  t.Add("state", &Puppet::state);
  t.Add("pinWeight", &Puppet::pinWeight);
  t.Add("solverIterations", &Puppet::solverIterations);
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

void RegisterRigComponents() {
  auto& r = ComponentRegistry::Instance();
  r.Register<FullBodyIK>("FullBodyIK");
  r.Register<GrounderIK>("GrounderIK");
  r.Register<AimIK>("AimIK");
  r.Register<InertiaSolver>("InertiaSolver");
  r.Register<Puppet>("Puppet");
  r.Register<MuscleHitReceiver>("MuscleHitReceiver");
  r.Register<SpringBone>("SpringBone");
  r.Register<Cloth>("Cloth");
}

}  // namespace eng
