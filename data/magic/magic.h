#pragma once
// One magic or skill: the same record serves as the template of a magic in one grade (built once
// by the magic table and shared through the static state) and as a character's slot copy of a
// granted template (four slots per character). The table of fields says which is which.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/enums/magics.h"
#include "engine/core/handle.h"

namespace hw {

class ComplexParam;
class PoolUnitBase;

class Magic {
 public:
  // Template: the magic with its grade suffix. Slot: the granted template's.
  EMagicType m_eMagic = EMagicType::None;
  // The White member of the family, whose assets and unit kind every grade uses; the key under
  // which a character holds its slot.
  EMagicType m_eAssetMagicType = EMagicType::None;
  ESkillVAnimation m_eSkillVAnimation = ESkillVAnimation::None;  // templates only
  // Template: cool-down, seconds. Slot: game time at which the magic is ready again (-9999: ready).
  float m_fCD = 0.f;
  std::int32_t m_iIndex = 0;  // slots only: 0..3, the magic button that casts it
  // Slots only: the live units the magic has put into the world, counted against the template's
  // m_iMaxUnitCount. Templates keep none.
  std::optional<std::vector<eng::Handle<PoolUnitBase>>> m_pMagicUnitList;
  std::string m_sName;  // templates only, in the language of the start
  float m_fMana = 0.f;  // mana cost figure; templates only
  std::int32_t m_iMaxUnitCount = 0;  // most live units at once; 0: no limit. Templates only
  // The attack parameters of the cast; a slot shares its template's. None for magics without.
  std::shared_ptr<ComplexParam> m_pComplexParam;
  float m_fAttack = 0.f;  // strength: damage, chance or factor, by magic
  float m_fHeal = 0.f;  // second strength: heal amount or range, by magic
  float m_fDuration = 0.f;  // effect seconds, for the magics that use it; templates only
  std::string m_sDescription;  // templates only
  bool m_bInfantryOnly = false;  // cannot be cast while riding; templates only
  bool m_bAuraOrPassive = false;  // started once when granted; no button of its own

  Magic() = default;
  // A template: those four fields, everything else zero, no unit list.
  Magic(EMagicType type, ESkillVAnimation skillVAnimation, std::string name, std::string description);
  // An empty slot of a character (type None) or a slot of the type: the attack parameters of
  // that type's template (none when the type has no template), ready at once, an empty unit list.
  Magic(EMagicType type, std::int32_t index);

  // Fills this slot from a template: the copied fields, the slot index, and a cool-down that ends
  // one full template cool-down from now (a new grant is not castable at once).
  void CopyFrom(const Magic& tmpl, std::int32_t index);
  // The slot's units still out in the world: live handles whose unit is handed out.
  std::int32_t LiveUnitCount() const;

  // The cool-down value of a slot that is ready.
  static constexpr float kReadyCD = -9999.f;
};

}  // namespace hw
