// Filing magic units in the registry and their slot's list.
#include "combat/magic/magic_unit.h"

#include <algorithm>

#include "characters/character.h"
#include "data/magic/magic.h"

namespace hw {
namespace {
// Keeps a cast unit listed in its slot and in the team's registry until it is pushed back to its
// pool. CastDamage adds it to both lists, and OnPush removes it through EraseHandle, which also
// drops handles that no longer resolve.
template <class T, class U>
void EraseHandle(std::vector<eng::Handle<T>>& list, const U* unit) {
  list.erase(std::remove_if(list.begin(), list.end(),
                            [unit](const eng::Handle<T>& h) { return !h.Get() || h.Get() == unit; }),
             list.end());
}
}  // namespace

void MagicUnitBase::CastDamage(const MagicCastArgs& args) {
  m_pCaster = args.caster;
  m_pMagic = args.slot;
  if (m_pMagic) {
    if (!m_pMagic->m_pMagicUnitList) m_pMagic->m_pMagicUnitList.emplace();
    m_pMagic->m_pMagicUnitList->emplace_back(this);
  }
  if (args.caster && m_pMagic && s_registryList)
    if (auto* list = s_registryList(args.caster->m_eTeam, m_pMagic->m_eMagic)) {
      list->emplace_back(this);
      // The key is remembered as filed, so OnPush looks in the same registry list even if the
      // caster's team or the slot's magic has changed since. Without a list, m_eFiledMagic stays
      // None and OnPush skips the registry.
      m_eFiledTeam = args.caster->m_eTeam;
      m_eFiledMagic = m_pMagic->m_eMagic;
    }
}

void MagicUnitBase::OnPush() {
  if (m_pMagic && m_pMagic->m_pMagicUnitList) EraseHandle(*m_pMagic->m_pMagicUnitList, static_cast<PoolUnitBase*>(this));
  if (m_eFiledMagic != EMagicType::None && s_registryList)
    if (auto* list = s_registryList(m_eFiledTeam, m_eFiledMagic)) EraseHandle(*list, static_cast<Unit*>(this));
  m_eFiledMagic = EMagicType::None;
  m_pMagic.reset();
  m_pCaster.Reset();
}

}  // namespace hw
