#pragma once
// The distance family: conditionals that find a target (a character, a unit, a point) and test
// its squared distance from the role against their band; the members of other shapes (position,
// attack range) and those that define no test and succeed.

#include <cstdint>
#include <string>
#include <vector>

#include "ai/conditionals/base_conditional.h"
#include "data/enums/character_types.h"
#include "data/enums/item_types.h"
#include "data/enums/relation_types.h"
#include "foundation/team.h"

namespace hw {

class Item;

// The nearest and farthest of the side by per-frame position (first of equals), cached on the
// role while the cached character is not dead.
Character* NearestSideCharacter(Role& role, bool mate);
Character* FarthestSideCharacter(Role& role, bool mate);
// The first character of the type in the lists of no team, team A, team B.
Character* FindCharacterOfType(ECharacterType type);

// The role's shared ownerless-item slot: the item it holds while it lives, else the nearest of
// `candidates`, which then fills it.
Item* SharedNearestItem(Role& role, const std::vector<eng::Handle<Item>>& candidates);

// A member that stores the character it found for later tasks.
class CharacterResult {
 public:
  eng::Handle<Character> m_pOtherCharacter;
};

class IsDistanceFromCharacter : public GreaterLessRadiusSqrFloatConditional {
 public:
  static void Describe(eng::bt::ParamTable& t);
  void OnStart() override;
  TaskStatus OnUpdate() override;
  eng::bt::SharedString CharacterType;
  ECharacterType m_eCharacterType = ECharacterType::None;
};

class IsDistanceFromMight : public GreaterLessSqrAllConditional {
 public:
  TaskStatus OnUpdate() override;
};

class IsDistanceFromNearestCharacter : public GreaterLessSqrAllConditional, public CharacterResult {
 public:
  TaskStatus OnUpdate() override;
  Unit* ResultUnit() const override;
};

class IsDistanceFromFarthestCharacter : public GreaterLessSqrAllConditional, public CharacterResult {
 public:
  TaskStatus OnUpdate() override;
  Unit* ResultUnit() const override;
};

class IsDistanceFromHealthRateMin : public GreaterLessSqrAllConditional, public CharacterResult {
 public:
  TaskStatus OnUpdate() override;
  Unit* ResultUnit() const override;
};

class IsDistanceFromNearestHealthRateLessCharacter : public GreaterLessSqrAllConditional {
 public:
  static void Describe(eng::bt::ParamTable& t);
  TaskStatus OnUpdate() override;
  float m_fHealthRate = 0.5f;
};

class IsLeaderDistanceFromNearestCharacter : public GreaterLessSqrAllConditional {
 public:
  TaskStatus OnUpdate() override;
};

// Consumers of another conditional's result.
class IsDistanceFromRefCharacter : public GreaterLessSqrFloatConditional {
 public:
  static void Describe(eng::bt::ParamTable& t);
  TaskStatus OnUpdate() override;
  BaseConditional* m_pBaseConditional = nullptr;
};

class IsDistanceFormRef : public GreaterLessSqrFloatConditional {
 public:
  static void Describe(eng::bt::ParamTable& t);
  TaskStatus OnUpdate() override;
  BaseConditional* m_pBaseConditional = nullptr;
};

class IsDistanceFromLeader : public GreaterLessRadiusSqrFloatConditional {
 public:
  TaskStatus OnUpdate() override;
};

class IsDistanceFromPlayer : public GreaterLessRadiusSqrFloatConditional {
 public:
  TaskStatus OnUpdate() override;
};

// The character's last attacker of that relation (None and All: the mate attacker, else the
// rival one); none when it has none or that attacker is dead.
Character* HostilityOf(const Character& character, ERelationType relation);

class IsDistanceFromHostility : public GreaterLessRadiusSqrFloatConditional {
 public:
  static void Describe(eng::bt::ParamTable& t);
  TaskStatus OnUpdate() override;
  ERelationType m_eRelationType = ERelationType::None;
};

class IsDistanceFromMateHostility : public GreaterLessRadiusSqrFloatConditional {
 public:
  static void Describe(eng::bt::ParamTable& t);
  TaskStatus OnUpdate() override;
  ERelationType m_eRelationType = ERelationType::None;
};

class IsDistanceFromUnit : public GreaterLessSqrFloatConditional {
 public:
  TaskStatus OnUpdate() override;
};

class IsDistanceFromGenerator : public GreaterLessSqrFloatConditional {
 public:
  TaskStatus OnUpdate() override;
};

class IsDistanceFromPathPoint : public GreaterLessSqrFloatConditional {
 public:
  TaskStatus OnUpdate() override;
};

// The nearest ownerless item of a type (any for None) in the role's shared slot: whichever
// item search fills the slot first after a clear decides it for every search of the role.
class IsDistanceFromNoOwnerItem : public GreaterLessSqrFloatConditional {
 public:
  static void Describe(eng::bt::ParamTable& t);
  void OnAwake() override;
  TaskStatus OnUpdate() override;
  std::string m_sItemType;
  EItemType m_eItemType = EItemType::None;
  // Refilled in place each tick.
  std::vector<eng::Handle<Item>> m_pResultItemHashSet;
};

class IsAtPosition : public BaseConditional {
 public:
  static void Describe(eng::bt::ParamTable& t);
  TaskStatus OnUpdate() override;
  eng::bt::SharedVector3 position;
};

class IsNearestInAttackRange : public MateBaseConditional, public CharacterResult {
 public:
  static void Describe(eng::bt::ParamTable& t);
  TaskStatus OnUpdate() override;
  Unit* ResultUnit() const override;
  float m_fSqrOffset = 0.f;
};

// Members that define no test of their own: the runtime's default, success.
class IsDistanceFromBall : public GreaterLessSqrAllConditional {};
class IsDistanceFromEgg : public GreaterLessSqrAllConditional {};
class IsDistanceFromGoal : public GreaterLessSqrAllConditional {};
class IsDistanceFromNearestFallenCharacter : public GreaterLessSqrAllConditional {};
class IsDistanceFromSafeArea : public GreaterLessSqrFloatConditional {};
class IsDistanceFromNextLevelPortal : public GreaterLessSqrFloatConditional {};
class IsDistanceFromMagnetUnit : public GreaterLessSqrFloatConditional {};
class IsDistanceFromCarryingGolem : public GreaterLessSqrFloatConditional {};
class IsGoalDistanceFromBall : public GreaterLessSqrFloatConditional {
 public:
  static void Describe(eng::bt::ParamTable& t);
  bool m_bMateGoal = false, m_bMateBall = false;
};
class IsDistanceFromNearestEggOwner : public GreaterLessMateFloatConditional {};
class IsGoalDistanceFromCharacter : public GreaterLessMateFloatConditional {
 public:
  static void Describe(eng::bt::ParamTable& t);
  bool m_bMateGoal = false;
};
class IsDistanceFromFinishLine : public GreaterLessFloatConditional {};

}  // namespace hw
