#pragma once
// Whether the line between two characters is free of ground and walls (view members), and
// whether a mate stands in the role's line of fire.

#include "ai/conditionals/base_conditional.h"

namespace hw {

// Whether a line between the points is free on the ground mask, triggers ignored.
bool ViewLineFree(const eng::Vector3& from, const eng::Vector3& to);

class IsNearestInView : public BaseConditional {
 public:
  static void Describe(eng::bt::ParamTable& t);
  TaskStatus OnUpdate() override;
  bool m_bMate = false;
};

class IsOtherLookAtInView : public BaseConditional {
 public:
  static void Describe(eng::bt::ParamTable& t);
  TaskStatus OnUpdate() override;
  bool m_bMate = false;
};

class IsRefInView : public BaseConditional {
 public:
  static void Describe(eng::bt::ParamTable& t);
  TaskStatus OnUpdate() override;
  BaseConditional* m_pBaseConditional = nullptr;
};

// Succeeds when the line from A's unit to B's is blocked.
class IsRefToRefNotInView : public BaseConditional {
 public:
  static void Describe(eng::bt::ParamTable& t);
  TaskStatus OnUpdate() override;
  BaseConditional* m_pBaseConditionalA = nullptr;
  BaseConditional* m_pBaseConditionalB = nullptr;
};

// The first body on the line from 1 m before the hip to the look-at point is a mate's. The role's
// own colliders are passed over: a body wider than the metre would block its own line.
class IsMateBlockView : public BaseConditional {
 public:
  TaskStatus OnUpdate() override;
};

void RegisterViewConditionals();

}  // namespace hw
