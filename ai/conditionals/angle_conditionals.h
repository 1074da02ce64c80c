#pragma once
// Whether a character looks at another one: the angle between a look direction and the
// direction to the other, in degrees, against the member's band. The OtherEye members measure at
// the other character, so a small angle there means that the other one looks at the role.

#include "ai/conditionals/base_conditional.h"
#include "ai/conditionals/distance_conditionals.h"

namespace hw {

// Degrees between two vectors, 0 to 180, without sign: 0 when either is (nearly) zero, else the
// arccosine of the clamped cosine.
float AngleBetween(const eng::Vector3& a, const eng::Vector3& b);

// A character's head point: its position raised by its focus offset.
eng::Vector3 HeadPoint(Unit& unit);

// The character of the side the role looks at most directly, measured from the head points;
// cached on the role while the cached one is not dead.
Character* LookAtSideCharacter(Role& role, bool mate);
// The character of the side that looks most directly at the role (one whose look-at point is
// unset looks at nobody); cached likewise.
Character* OtherLookAtSideCharacter(Role& role, bool mate);

class IsAngleFromLookAtCharacter : public GreaterLessMateFloatConditional {
 public:
  TaskStatus OnUpdate() override;
};

class IsAngleFromLookAtCharacterOtherEye : public GreaterLessMateFloatConditional, public CharacterResult {
 public:
  TaskStatus OnUpdate() override;
  Unit* ResultUnit() const override;
};

class IsAngleFromOtherLookAtCharacterOtherEye : public GreaterLessMateFloatConditional, public CharacterResult {
 public:
  TaskStatus OnUpdate() override;
  Unit* ResultUnit() const override;
};

// The referenced conditional's character; the mate switch is not used.
class IsAngleFromRef : public GreaterLessMateFloatConditional {
 public:
  static void Describe(eng::bt::ParamTable& t);
  TaskStatus OnUpdate() override;
  BaseConditional* m_pBaseConditional = nullptr;
};

class IsAngleFromRefOtherEye : public GreaterLessMateFloatConditional {
 public:
  static void Describe(eng::bt::ParamTable& t);
  TaskStatus OnUpdate() override;
  BaseConditional* m_pBaseConditional = nullptr;
};

// Measured between the head points of the role and its leader.
class IsAngleFromLookAtLeader : public GreaterLessFloatConditional {
 public:
  TaskStatus OnUpdate() override;
};

// The nearest character of the side: the angle between its forward and its direction to the
// role, so a small angle means it faces the role wherever the map lies.
class IsRivalForwardSelf : public GreaterLessMateFloatConditional {
 public:
  TaskStatus OnUpdate() override;
};

void RegisterAngleConditionals();

}  // namespace hw
