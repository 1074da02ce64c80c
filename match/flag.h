#pragma once
// The capture point of flag matches and the spawn anchor of every team spawn: it belongs to team
// A, team B or nobody and carries the spawn points its "SpawnRoot" child held. Teams spawn and
// revive at their flags' points, and the AI asks the registry for the nearest own or rival flag.
// Capturing comes with the flag matches.

#include <cstdint>
#include <vector>

#include "engine/core/handle.h"
#include "foundation/team.h"
#include "foundation/unit.h"

namespace eng {
class FieldTable;
class Transform;
}  // namespace eng

namespace hw {

class Flag : public Unit {
 public:
  static constexpr std::int32_t kFrameSlots = 13;

  // Joins the running match's flag list, takes its spawn points (the spawn root's children,
  // detached where they stand, then shuffled), stores its position for the quiet queries and
  // takes its counting slot.
  void OnCreate() override;
  // One of the spawn points, drawn uniformly; none when the flag has none left.
  eng::Transform* GetRandomSpawnPos() const;

  ETeam m_eTeam = ETeam::None;
  eng::Transform* m_pSpawnRoot = nullptr;
  std::vector<eng::Handle<eng::GameObject>> m_pSpawnPointList;
  std::int32_t m_iFrameSlot = 0;  // 0 to 12

  // Content files set the owner (a team value: 0 none, 1 team A, 2 team B).
  static void Reflect(eng::FieldTable& t);
};

}  // namespace hw
