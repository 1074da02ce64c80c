#pragma once
// Conditionals on the role's team, leader and squad command, and on how many characters stand
// in a range or an area.

#include <vector>

#include "ai/conditionals/base_conditional.h"
#include "ai/conditionals/distance_conditionals.h"
#include "data/enums/squad_commands.h"
#include "foundation/team.h"

namespace hw {

class IsTeam : public BaseConditional {
 public:
  static void Describe(eng::bt::ParamTable& t);
  TaskStatus OnUpdate() override;
  ETeam m_eTeam = ETeam::None;
};

class IsRefTeam : public BaseConditional {
 public:
  static void Describe(eng::bt::ParamTable& t);
  TaskStatus OnUpdate() override;
  BaseConditional* m_pBaseConditional = nullptr;
  ETeam m_eTeam = ETeam::None;
};

// The role has no leader.
class IsLeader : public BaseConditional {
 public:
  TaskStatus OnUpdate() override;
};

class IsHaveLeader : public BaseConditional {
 public:
  TaskStatus OnUpdate() override;
};

// The role is not one of the player's computer-driven mates.
class IsNoMateAI : public BaseConditional {
 public:
  TaskStatus OnUpdate() override;
};

class IsCommand : public BaseConditional {
 public:
  static void Describe(eng::bt::ParamTable& t);
  TaskStatus OnUpdate() override;
  ECommandType m_eCommand = ECommandType::None;
};

// The command conditionals of fixed bits: active when the role's mask shares one of them.
template <ECommandType... kCommands>
class IsCommandOf : public BaseConditional {
 public:
  TaskStatus OnUpdate() override;
};

using IsCommandAssault = IsCommandOf<ECommandType::Assault>;
using IsCommandFollowMe = IsCommandOf<ECommandType::FollowMe>;
using IsCommandStand = IsCommandOf<ECommandType::Stand>;
using IsCommandGather = IsCommandOf<ECommandType::Gather>;
using IsCommandStopAssault = IsCommandOf<ECommandType::StopAssault>;
using IsCommandCure = IsCommandOf<ECommandType::Cure>;
using IsCommandCutTree = IsCommandOf<ECommandType::CutTree>;
using IsCommandMineOre = IsCommandOf<ECommandType::MineOre>;
using IsCommandSquare = IsCommandOf<ECommandType::Square>;
using IsCommandLine = IsCommandOf<ECommandType::Line>;
using IsCommandVFormation = IsCommandOf<ECommandType::VFormation>;
using IsCommandCutTreeOrMineOre = IsCommandOf<ECommandType::CutTree, ECommandType::MineOre>;

// Never passes.
class IsMateProtected : public BaseConditional {
 public:
  TaskStatus OnUpdate() override { return TaskStatus::Failure; }
};

// No usable character of another team.
class IsRivalClear : public BaseConditional {
 public:
  TaskStatus OnUpdate() override;
};

// The number of usable characters of the other teams lies in the band.
class IsRivalCount : public GreaterLessSelfIntConditional {
 public:
  TaskStatus OnUpdate() override;
};

// The side's characters strictly within the range of the role, into the role's range list;
// their number lies in the band.
class IsRangeCharacterCount : public GreaterLessMateIntConditional {
 public:
  static void Describe(eng::bt::ParamTable& t);
  TaskStatus OnUpdate() override;
  float m_fRange = 0.f;
};

// Someone of the character side, the role included when it is of it, stands strictly within
// the radius of the nearest flag of the flag side.
class IsFlagRadiusRole : public BaseConditional {
 public:
  static void Describe(eng::bt::ParamTable& t);
  void OnAwake() override;
  TaskStatus OnUpdate() override;
  eng::bt::SharedFloat Radius{0.f};
  eng::bt::SharedBool MateFlag{false}, Mate{false};
  float m_fRadius = 0.f;
  bool m_bMateFlag = false, m_bMate = false;
};

// A circle ahead of the role, turned by the offset angle (clockwise seen from above) and moved
// out by the offset distance: the first of the side inside it is the result; a failure keeps the
// earlier one.
class IsHaveCharacterCircleArea : public BaseConditional, public CharacterResult {
 public:
  static void Describe(eng::bt::ParamTable& t);
  void OnAwake() override;
  TaskStatus OnUpdate() override;
  Unit* ResultUnit() const override;
  eng::Quaternion m_vOffsetQuaternion = eng::kIdentity;
  bool m_bMate = false;
  float m_fOffsetAngle = 0.f, m_fOffsetDistance = 0.f, m_fRange = 0.f;
  // Refilled in place each tick, in side-list order.
  std::vector<eng::Handle<Character>> m_pCharacterList;
};

// Prepares its turn as the circle does but never passes.
class IsHaveCharacterSquareArea : public BaseConditional {
 public:
  static void Describe(eng::bt::ParamTable& t);
  void OnAwake() override;
  TaskStatus OnUpdate() override { return TaskStatus::Failure; }
  eng::Quaternion m_vFinalQuaternion = eng::kIdentity;
  bool m_bMate = false;
  float m_fOffsetAngle = 0.f, m_fOffsetDistance = 0.f;
  eng::Vector3 m_vArea{0.f};
};

void RegisterSquadConditionals();

}  // namespace hw
