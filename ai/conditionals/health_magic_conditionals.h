#pragma once
// Conditionals on the state of the fight: health and mana rates (of the role, the nearest
// character, a referenced one or anyone of a side), might, the magics the role, its team or the
// player can use, and who hit whom how recently. Rates are fractions of the maximum and every
// comparison is strict.

#include "ai/conditionals/base_conditional.h"
#include "ai/conditionals/distance_conditionals.h"
#include "data/enums/magics.h"
#include "data/enums/relation_types.h"

namespace hw {

class IsHealthRateLess : public BaseConditional {
 public:
  static void Describe(eng::bt::ParamTable& t);
  TaskStatus OnUpdate() override;
  float m_fHealthRate = 0.5f;
};

class IsManaRateLess : public BaseConditional {
 public:
  static void Describe(eng::bt::ParamTable& t);
  TaskStatus OnUpdate() override;
  float m_fManaRate = 0.5f;
};

// Below one use of the staff in hand, or below 10 mana with any other item or none.
class IsManaUseUp : public BaseConditional {
 public:
  TaskStatus OnUpdate() override;
};

class IsNearestHealthRateLess : public MateBaseConditional {
 public:
  static void Describe(eng::bt::ParamTable& t);
  TaskStatus OnUpdate() override;
  float m_fHealthRate = 0.5f;
};

class IsRefHealthRateLess : public BaseConditional {
 public:
  static void Describe(eng::bt::ParamTable& t);
  TaskStatus OnUpdate() override;
  BaseConditional* m_pBaseConditional = nullptr;
  float m_fHealthRate = 0.5f;
};

// The role's health-rate character when it is set, else the first of the side below the rate
// (on the mate side not one whose medicine is still in use); a failure keeps the earlier result.
class IsHaveHealthRateLess : public BaseConditional, public CharacterResult {
 public:
  static void Describe(eng::bt::ParamTable& t);
  TaskStatus OnUpdate() override;
  Unit* ResultUnit() const override;
  bool m_bMate = false;
  float m_fHealthRate = 0.5f;
};

// The role the role is heading for is worse off than the role itself.
class IsHealthGreaterDestCharacter : public BaseConditional {
 public:
  TaskStatus OnUpdate() override;
};

// The referenced character, or failing that the referenced town's saved record, is weaker than
// the role times the multiple.
class IsRefMightLessSelf : public BaseConditional {
 public:
  static void Describe(eng::bt::ParamTable& t);
  TaskStatus OnUpdate() override;
  BaseConditional* m_pBaseConditional = nullptr;
  float m_fSelfMultiple = 1.f;
};

class HaveAnyMagic : public BaseConditional {
 public:
  TaskStatus OnUpdate() override;
};

class HaveMagicType : public BaseConditional {
 public:
  static void Describe(eng::bt::ParamTable& t);
  TaskStatus OnUpdate() override;
  EMagicType m_eSkillGroup = EMagicType::None;
};

// The role may cast the magic now; asked without messages.
class HaveMagic : public HaveMagicType {
 public:
  TaskStatus OnUpdate() override;
};

// Someone of the side, the invisible and the role itself included, holds the magic.
class IsTeamHaveMagicType : public HaveMagicType {
 public:
  static void Describe(eng::bt::ParamTable& t);
  void OnAwake() override;
  TaskStatus OnUpdate() override;
  eng::bt::SharedBool Mate{false};
  bool m_bMate = false;
};

// Every magic of the match's player but Meditate is cooling down. Asks the player, not the role.
class IsAllMagicCD : public BaseConditional {
 public:
  TaskStatus OnUpdate() override;
};

class IsBeAttacked : public BaseConditional {
 public:
  static void Describe(eng::bt::ParamTable& t);
  void OnAwake() override;
  TaskStatus OnUpdate() override;
  eng::bt::SharedFloat BeAttackedTime{2.f};
  float m_fBeAttackedTime = 2.f;
};

class IsRefBeAttacked : public IsBeAttacked {
 public:
  static void Describe(eng::bt::ParamTable& t);
  TaskStatus OnUpdate() override;
  BaseConditional* m_pBaseConditional = nullptr;
};

class IsHaveHostility : public BaseConditional {
 public:
  static void Describe(eng::bt::ParamTable& t);
  TaskStatus OnUpdate() override;
  ERelationType m_eRelationType = ERelationType::None;
};

// The role's nearest mate has a live attacker of the relation.
class IsMateHaveHostility : public IsHaveHostility {
 public:
  TaskStatus OnUpdate() override;
};

void RegisterHealthMagicConditionals();

}  // namespace hw
