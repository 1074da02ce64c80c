#pragma once
// The capture point of flag matches and the spawn anchor of every team spawn: it belongs to team
// A, team B or nobody and carries the spawn points its "SpawnRoot" child held. Teams spawn and
// revive at their flags' points, and the AI asks the registry for the nearest own or rival flag.
// In a flag match a team that outnumbers the other around the flag drives its pole down and
// takes it at the bottom; the pole then rises again for the new owner.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "foundation/team.h"
#include "foundation/unit.h"

namespace eng {
class FieldTable;
class GameObject;
class Transform;
}  // namespace eng

namespace hw {

class Flag : public Unit {
 public:
  static constexpr std::int32_t kFrameSlots = 13;
  static constexpr float kCountSqrRadius = 25.f;  // characters strictly within 5 m count

  // Joins the running match's flag list, takes its spawn points (the spawn root's children,
  // detached where they stand, then shuffled), stores its position for the quiet queries and
  // takes its counting slot.
  void OnCreate() override;
  // In a flag match: the pole's rest place and full height, the owner's model, the minimap
  // blip in the owner's colour, and the stored world positions of the spawn points.
  void OnStart() override;
  // In a flag match: the count on the flag's slot, the pole moving toward the outnumbering team
  // and the capture at the bottom.
  void OnUpdate() override;
  // One of the spawn points, drawn uniformly; none when the flag has none left.
  eng::Transform* GetRandomSpawnPos() const;

  // What the flag needs of the minimap; unbound until a minimap exists. The blip's colour is
  // kept on the flag either way.
  struct MinimapHooks {
    std::function<eng::Component*(Flag& flag)> createFlagBlip;
    std::function<void(eng::Component& blip, ETeam team)> setTeamColor;
  };
  static inline MinimapHooks s_minimap;

  ETeam m_eTeam = ETeam::None;
  eng::Handle<eng::GameObject> m_pTeamAGo, m_pTeamBGo, m_pNoneGo;  // exactly the owner's one shown
  eng::Handle<eng::GameObject> m_pRoot;  // the pole; its local height shows the capture state
  float m_fTopHeight = 5.5433f;
  float m_fBottomHeight = 0.73f;  // reaching it changes the owner
  float m_fHeightSpan = 0.f;
  float m_fHeight = 0.f;
  eng::Vector3 m_vRootLocalPos{};
  float m_fTeamANearCount = 0.f, m_fTeamBNearCount = 0.f;
  eng::Transform* m_pSpawnRoot = nullptr;
  std::vector<eng::Handle<eng::GameObject>> m_pSpawnPointList;
  eng::Handle<eng::Component> m_pFlagBlip;
  eng::Vector4 m_vBlipColor{};  // the colour the blip was last given
  std::int32_t m_iFrameSlot = 0;  // 0 to 12

  // Content files set the owner (a team value: 0 none, 1 team A, 2 team B), the three models
  // and the pole (child paths).
  static void Reflect(eng::FieldTable& t);

 private:
  // Shows the owner's model (a neutral one for anything but A and B) and hides the other two.
  void ShowOwnerModel();
  void ColourBlip();
  bool InFlagMatch() const;
};

}  // namespace hw
