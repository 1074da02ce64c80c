/*
 * Caches each pooled object's own game object at creation; units run Unit::OnCreate first.
 */
#include "foundation/pool/pooled.h"

namespace hw {

void PoolUnitBase::OnCreate() {
  Unit::OnCreate();
  m_pGameObject = &gameObject();
  m_eCollectState = ECollectState::Active;
}

void PoolMonoBase::OnCreate() {
  m_pGameObject = &gameObject();
  m_pTransform = &transform();
}

}  // namespace hw
