#include "data/magic/magic.h"

#include <utility>

#include "data/complex_param.h"
#include "data/static_info.h"

namespace hw {

Magic::Magic(EMagicType type, ESkillVAnimation skillVAnimation, std::string name, std::string description)
    : m_eMagic(type),
      m_eSkillVAnimation(skillVAnimation),
      m_sName(std::move(name)),
      m_sDescription(std::move(description)) {}

Magic::Magic(EMagicType type, std::int32_t index)
    : m_eMagic(type), m_fCD(kReadyCD), m_iIndex(index), m_pMagicUnitList(std::in_place) {
  if (type == EMagicType::None) return;
  if (const auto* found = StaticInfo::Instance().m_pMagicInitialData.Find(type); found && *found)
    m_pComplexParam = (*found)->m_pComplexParam;
}

}  // namespace hw
