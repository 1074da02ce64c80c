/*
 * Turns objects by an angle scaled with the game manager's frame delta, so the speed doesn't
 * depend on the frame rate, and gives an object its mesh collider at creation.
 */
#include "foundation/motion_components.h"

#include "data/static_info.h"
#include "engine/core/engine.h"
#include "engine/core/field_table.h"
#include "engine/physics/collider.h"
#include "foundation/game_manager.h"

namespace hw {

AutoRotate::AutoRotate() : m_vAxis(StaticInfo::m_vUp) {}

void AutoRotate::OnUpdate() { transform().Rotate(m_vAxis, m_fAngle * GameManager::m_fDeltaTime); }

void AutoRotate::Reflect(eng::FieldTable& t) {
  Unit::Reflect(t);
  t.Add("m_vAxis", &AutoRotate::m_vAxis);
  t.Add("m_fAngle", &AutoRotate::m_fAngle);
}

void Rotator::OnUpdate() {
  // At 90 degrees per second a frame of 0.02 s turns 1.8 degrees. The turns are applied one after
  // another, and turns about different axes don't commute, so reordering these lines changes the
  // result.
  const float step = speed * GameManager::m_fDeltaTime;
  eng::Transform& t = transform();
  if (ForwardX) t.Rotate(eng::vec3::right, step);
  if (ForwardY) t.Rotate(eng::vec3::up, step);
  if (ForwardZ) t.Rotate(eng::vec3::forward, step);
  if (ReverseX) t.Rotate(eng::vec3::right, -step);
  if (ReverseY) t.Rotate(eng::vec3::up, -step);
  if (ReverseZ) t.Rotate(eng::vec3::forward, -step);
}

void Rotator::Reflect(eng::FieldTable& t) {
  t.Add("speed", &Rotator::speed);
  t.Add("ForwardX", &Rotator::ForwardX);
  t.Add("ForwardY", &Rotator::ForwardY);
  t.Add("ForwardZ", &Rotator::ForwardZ);
  t.Add("ReverseX", &Rotator::ReverseX);
  t.Add("ReverseY", &Rotator::ReverseY);
  t.Add("ReverseZ", &Rotator::ReverseZ);
}

// The convex flag is read only here, so it must be set before creation. Destroy gets the
// component, not its object, so the object and the new collider stay.
void AddMeshCollider::OnCreate() {
  if (eng::MeshCollider* collider = gameObject().AddComponent<eng::MeshCollider>()) collider->SetConvex(m_bConvex);
  eng::GetEngine().Destroy(this);
}

void AddMeshCollider::Reflect(eng::FieldTable& t) { t.Add("m_bConvex", &AddMeshCollider::m_bConvex); }

}  // namespace hw
