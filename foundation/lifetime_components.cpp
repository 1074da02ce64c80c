/*
 * Ends or preserves objects from their own frame and start callbacks. AutoDisable and AutoDestroy
 * count a remaining time down by the frame's delta, starting over at each OnEnable, while the two
 * collect-time components compare an absolute moment with the game clock.
 */
#include "foundation/lifetime_components.h"

#include "engine/core/engine.h"
#include "engine/core/field_table.h"
#include "engine/physics/rigidbody.h"
#include "foundation/game_manager.h"

namespace hw {
namespace {

// One frame of a run-down: true when the time is up, which restarts it.
bool RunDown(float& remaining, float maxTime) {
  // The check comes before the subtraction, so the time is up one frame after it reaches zero: 1 s
  // at 0.25 s a frame is used up in the fourth update and reported in the fifth. A maximum of 0 is
  // reported in the first.
  if (remaining > 0.f) {
    remaining -= GameManager::m_fDeltaTime;
    return false;
  }
  remaining = maxTime;
  return true;
}

}  // namespace

void AutoDisable::OnEnable() { m_fRemainingTime = m_fMaxTime; }

void AutoDisable::OnUpdate() {
  if (RunDown(m_fRemainingTime, m_fMaxTime)) gameObject().SetActive(false);
}

void AutoDisable::Reflect(eng::FieldTable& t) {
  Unit::Reflect(t);
  t.Add("m_fMaxTime", &AutoDisable::m_fMaxTime);
}

void AutoDestroy::OnEnable() { m_fRemainingTime = m_fMaxTime; }

void AutoDestroy::OnUpdate() {
  if (RunDown(m_fRemainingTime, m_fMaxTime)) eng::GetEngine().Destroy(&gameObject());
}

void AutoDestroy::Reflect(eng::FieldTable& t) {
  Unit::Reflect(t);
  t.Add("m_fMaxTime", &AutoDestroy::m_fMaxTime);
}

void TimeDestroy::OnUpdate() {
  if (m_fCollectTime < GameManager::m_fTime) eng::GetEngine().Destroy(&gameObject());
}

void TimeDestroy::Reflect(eng::FieldTable& t) { t.Add("m_fCollectTime", &TimeDestroy::m_fCollectTime); }

void RigidbodyTimeDestroy::OnStart() { m_pTransform = &transform(); }

void RigidbodyTimeDestroy::OnUpdate() {
  if (!(m_fCollectTime < GameManager::m_fTime)) return;
  const eng::Rigidbody* body = m_pRigidbody.Get();
  const bool resting = !body || body->IsSleeping();
  // A body that falls without end may never sleep, so height is a second way out. The pointer is
  // null until OnStart has run.
  const bool fallen = m_pTransform && m_pTransform->position().y < kFallenHeight;
  if (resting || fallen) eng::GetEngine().Destroy(&gameObject());
}

void RigidbodyTimeDestroy::Reflect(eng::FieldTable& t) {
  t.Add("m_fCollectTime", &RigidbodyTimeDestroy::m_fCollectTime);
  t.Add("m_pRigidbody", &RigidbodyTimeDestroy::m_pRigidbody);
}

void DontDestroy::OnCreate() { eng::GetEngine().DontDestroyOnLoad(&gameObject()); }

void Destroy::OnStart() { eng::GetEngine().Destroy(&gameObject()); }

}  // namespace hw
