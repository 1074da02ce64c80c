#pragma once
// What the role is and what it is doing: AI or player, its type and AI level, its body states,
// what it drives, rides, sits or hides in, whether it owns a house or talks to the player, its
// clone mother's state and the charge state of others; and the members without a test of their
// own, which succeed.

#include <cstdint>

#include "ai/conditionals/base_conditional.h"
#include "data/enums/character_types.h"
#include "data/enums/vehicle_types.h"

namespace hw {

// A member that asks one thing of its role and fails without one.
template <class Self>
class RoleStateConditional : public BaseConditional {
 public:
  TaskStatus OnUpdate() override {
    const Role* r = role();
    return PassOrFail(r && Self::Holds(*r));
  }
};

#define HW_ROLE_STATE(Name)                                 \
  class Name : public RoleStateConditional<Name> {          \
   public:                                                  \
    static bool Holds(const Role& r);                       \
  };

HW_ROLE_STATE(IsAi)
HW_ROLE_STATE(IsLocalPlayer)
HW_ROLE_STATE(IsNoLocalPlayer)
HW_ROLE_STATE(IsDeath)
HW_ROLE_STATE(IsCrouch)
HW_ROLE_STATE(IsHyper)
HW_ROLE_STATE(IsNoStealth)
HW_ROLE_STATE(IsInConsole)
HW_ROLE_STATE(IsInJumpTrigger)
HW_ROLE_STATE(IsInWaitTrigger)
HW_ROLE_STATE(IsHearKnockDoor)
HW_ROLE_STATE(IsDrive)
HW_ROLE_STATE(IsDriveAnimalDrivable)
HW_ROLE_STATE(IsSitChair)
HW_ROLE_STATE(IsInHouse)
HW_ROLE_STATE(IsHaveHouse)
HW_ROLE_STATE(IsTalkCharacter)
HW_ROLE_STATE(IsCloneMotherPressA)
HW_ROLE_STATE(IsCloneMotherReload)
#undef HW_ROLE_STATE

class IsCharacterType : public BaseConditional {
 public:
  static void Describe(eng::bt::ParamTable& t);
  TaskStatus OnUpdate() override;
  ECharacterType m_eCharacterType = ECharacterType::None;
};

class IsAILevel : public GreaterLessFloatConditional {
 public:
  TaskStatus OnUpdate() override;
};

// Whether the role's block clock has run out equals m_bTrueDone.
class IsBeBlockClock : public BaseConditional {
 public:
  static void Describe(eng::bt::ParamTable& t);
  TaskStatus OnUpdate() override;
  bool m_bTrueDone = false;
};

// The role drives a vehicle of the task's kind (a mount is no vehicle).
class IsDriveVehicle : public BaseConditional {
 public:
  static void Describe(eng::bt::ParamTable& t);
  TaskStatus OnUpdate() override;
  EVehicleType m_eVehicleType{};
};

// The charge state counts until it ends: a character that never charged stands at its end.
class IsNearestChargeStateDamage : public BaseConditional {
 public:
  static void Describe(eng::bt::ParamTable& t);
  TaskStatus OnUpdate() override;
  bool m_bMate = false;
};

class IsRefChargeStateDamage : public BaseConditional {
 public:
  static void Describe(eng::bt::ParamTable& t);
  TaskStatus OnUpdate() override;
  BaseConditional* m_pBaseConditional = nullptr;
};

// Members that define no test of their own: the runtime's default, success.
class IsInElectricZone : public BaseConditional {
 public:
  static void Describe(eng::bt::ParamTable& t);
  float m_fDistanceOffset = 0.f;
};
class IsElectricZoneRadius : public GreaterLessFloatConditional {};
class IsSafeAreaTime : public GreaterLessFloatConditional {};
class IsNextLevelPortalTime : public GreaterLessFloatConditional {};
class IsFallenCount : public GreaterLessMateIntConditional {};
class IsHaveFallen : public BaseConditional {
 public:
  static void Describe(eng::bt::ParamTable& t);
  bool m_bMate = false;
};
class IsDotBallAndRivalGoal : public BaseConditional {
 public:
  static void Describe(eng::bt::ParamTable& t);
  float m_fDotGreater = 0.f, m_fDotLess = 0.f;
  bool m_bMateBall = false;
};
class IsPlayerInput : public BaseConditional {};
class IsUpToPar : public BaseConditional {};
class IsEggOwner : public BaseConditional {};
class IsRangeAdvantagePointNoInElectricZone : public BaseConditional {};

void RegisterStateConditionals();

// Registers the angle, view, ray, item, backpack, state and match members.
void RegisterSenseAndStateConditionals();

}  // namespace hw
