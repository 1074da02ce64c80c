#include "foundation/unit.h"

#include "engine/core/field_table.h"
#include "engine/core/transform.h"
#include "foundation/game_manager.h"

namespace hw {

void Unit::OnCreate() { m_pTransform = &transform(); }

const eng::Vector3& Unit::LocalPosCache() {
  if (posCacheFrame_ != GameManager::m_iTimeframeCount) {
    posCacheFrame_ = GameManager::m_iTimeframeCount;
    posCache_ = transform().position();
  }
  return posCache_;
}

void Unit::Reflect(eng::FieldTable& t) { t.Add("m_fFocusOffset", &Unit::m_fFocusOffset); }

}  // namespace hw
