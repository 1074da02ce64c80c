/*
 * Sets up a Magic as a template or as a character's slot, refills a slot from a template and
 * counts the slot's live units. A slot shares its template's attack parameters by pointer, so a
 * change to them shows in both.
 */
#include "data/magic/magic.h"

#include <utility>

#include "data/complex_param.h"
#include "data/static_info.h"
#include "foundation/game_manager.h"
#include "foundation/pool/pooled.h"

namespace hw {

Magic::Magic(EMagicType type, ESkillVAnimation skillVAnimation, std::string name, std::string description)
    : m_eMagic(type),
      m_eSkillVAnimation(skillVAnimation),
      m_sName(std::move(name)),
      m_sDescription(std::move(description)) {}

Magic::Magic(EMagicType type, std::int32_t index)
    : m_eMagic(type), m_fCD(kReadyCD), m_iIndex(index), m_pMagicUnitList(std::in_place) {
  if (type == EMagicType::None) return;
  // Without a template the pointer stays null, so the magic table has to be built before slots are
  // made.
  if (const auto* found = StaticInfo::Instance().m_pMagicInitialData.Find(type); found && *found)
    m_pComplexParam = (*found)->m_pComplexParam;
}

// The unit list is left alone, so units from the slot's earlier magic still count.
void Magic::CopyFrom(const Magic& tmpl, std::int32_t index) {
  m_eMagic = tmpl.m_eMagic;
  m_eAssetMagicType = tmpl.m_eAssetMagicType;
  m_pComplexParam = tmpl.m_pComplexParam;
  m_fAttack = tmpl.m_fAttack;
  m_fHeal = tmpl.m_fHeal;
  m_bAuraOrPassive = tmpl.m_bAuraOrPassive;
  m_iIndex = index;
  // A point in game time, not a length: granted at 100 s with a 12 s cool-down gives 112.
  m_fCD = GameManager::m_fTime + tmpl.m_fCD;
}

std::int32_t Magic::LiveUnitCount() const {
  if (!m_pMagicUnitList) return 0;
  std::int32_t n = 0;
  for (const eng::Handle<PoolUnitBase>& h : *m_pMagicUnitList)
    if (const PoolUnitBase* unit = h.Get(); unit && unit->m_bActiveGo) ++n;
  return n;
}

}  // namespace hw
