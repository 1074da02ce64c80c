#pragma once
// A team's fallback spawn place: a point owned by team A, team B or nobody, with the rotation
// those spawned there face. Teams without flags spawn at the team points of no team.

#include "foundation/team.h"
#include "foundation/unit.h"

namespace eng {
class FieldTable;
class Transform;
}  // namespace eng

namespace hw {

class TeamPoint : public Unit {
 public:
  // Joins the running match's team points under its team and takes its own rotation.
  void OnCreate() override;

  ETeam m_eTeam = ETeam::None;
  eng::Transform* m_pRot = nullptr;

  // Content files set the owner (a team value: 0 none, 1 team A, 2 team B).
  static void Reflect(eng::FieldTable& t);
};

}  // namespace hw
