#pragma once
// Attack parameters: the record that shapes one attack of an item or one magic (sweep origin and
// size, damage and stun rates, animation speed, lost control and the timed force steps that push
// the attacker). Built once by the static tables and shared: many item records may hold the same
// parameter object, so records hold it by shared pointer and nothing changes it after the build.

#include <memory>
#include <optional>
#include <vector>

#include "data/enums/attack_params.h"
#include "data/enums/forward.h"
#include "engine/core/math.h"

namespace hw {

class ItemInitial;
class ComplexParam;

// One timed force step of an attack, in the attacker's local frame.
struct ForceParam {
  float m_fDelay = 0.f;  // seconds before the step acts
  eng::Vector3 m_vForceDir{0.f, 0.f, 0.f};
  EComplexMotionType m_eForceType = EComplexMotionType::None;

  // A force step belongs to its parameter record: it is appended to the record's steps (made on
  // first use), so steps act in the order they were created. The reference is valid until the
  // next step is appended.
  static ForceParam& AppendTo(ComplexParam& owner, float delay, const eng::Vector3& forceDir,
                              EComplexMotionType type = EComplexMotionType::None);
};

class ComplexParam : public std::enable_shared_from_this<ComplexParam> {
 public:
  std::optional<std::vector<ForceParam>> m_pForceParamList;  // none until the first step
  float m_fActiveCharacterControllerTime = 4.f;  // seconds the attacker's body stays enabled
  EBodyPart m_eBodyPart = EBodyPart::None;
  EMagicType m_eSkillGroup{};  // the skill group the record was made for
  eng::Vector3 m_vPhysicalSize{0.f, 0.f, 0.f};  // half extents of the sweep box, metres; zero: the weapon's own
  float m_fAttackRate = 1.f;
  float m_fLoseControlTime = 0.f;  // seconds
  float m_fAnimationSpeed = 1.f;
  float m_fKnockdownRate = 1.f;
  float m_fStiffRate = 1.f;

  // The defaults only (the item table's shared presets).
  static std::shared_ptr<ComplexParam> Create();
  // The defaults, attached to the item record under the key (see AddToItem).
  static std::shared_ptr<ComplexParam> Create(ItemInitial& item, EMagicType key);
  // The defaults, made the record of a magic (any record with a shared `m_pComplexParam`).
  template <class MagicRecord>
  static std::shared_ptr<ComplexParam> CreateFor(MagicRecord& magic) {
    auto p = Create();
    magic.m_pComplexParam = p;
    return p;
  }

  // Adds this record to the item's parameters under the key, making the dictionary on first use;
  // a key 0 to 7 (an attack direction of the plain attack) counts in the item's direction count.
  // A key the item already holds is refused (false, logged) and changes nothing. Only records
  // owned by a shared pointer (those from Create) can be attached.
  bool AddToItem(ItemInitial& item, EMagicType key);
};

}  // namespace hw
