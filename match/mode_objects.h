#pragma once
// The objects that belong to particular match kinds: the object the player's side must protect
// in a defend match, the tower that offers its challenge, and the unit kinds the scenes of the
// electric-zone, bomb and carrying-golem modes carry (their rules are not part of the game).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "characters/world_objects.h"
#include "data/enums/props.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "world/prop.h"

namespace eng {
class FieldTable;
class GameObject;
class Transform;
}  // namespace eng

namespace hw {

class Character;
class PropInitial;

// Rivals damage it; dead, it stays listed for the time a dead character stays and then leaves
// the match's props and the objects to defend. The defend match ends when none is left.
class DefendProp : public Prop {
 public:
  static constexpr float kInfoLabelSeconds = 6.f;

  // Its kind from m_sPropType, its place in the props and the objects to defend, its record's
  // health, its stored position, then it leaves its parent where it stands.
  void OnStart() override;
  // Hits by the player's side are ignored.
  void BeHit(Character& attacker, float damage) override;
  bool IsDie() const override { return m_fHealth <= 0.f; }
  void SetToInactive() override;
  // Dead: first inactive, then, once its time is up, disabled.
  void OnUpdate() override;
  // Out of both lists.
  void OnDisable() override;

  // Binds a prop's info label to it and shows the label's health bar; unbound until the labels
  // exist.
  static inline std::function<void(eng::Component& label, DefendProp& prop)> s_bindInfoLabel;

  std::string m_sPropType;  // the name of its EPropType

  static void Reflect(eng::FieldTable& t);
};

// Offers the local player the tower challenge; a yes is only recorded in the game manager.
class ChallengeTower : public Interact {
 public:
  void OnStart() override;
  void DoInteract(Character& role) override;
};

class ElectricZone : public Unit {};
class Bomb : public Unit {};

// What the carrying-golem mode declares; nothing acts on it.
class CarryingGolem : public Unit {
 public:
  std::int32_t m_iScoreTeamA = 0, m_iScoreTeamB = 0, m_iScoreFinish = 0;
  std::vector<eng::Handle<eng::GameObject>> m_pCharacterGeneratorArrayZ, m_pCharacterGeneratorArrayY,
      m_pCharacterGeneratorArrayX;
  std::vector<eng::Handle<eng::GameObject>> m_pPointNodeTransformArrayZ, m_pPointNodeTransformArrayY,
      m_pPointNodeTransformArrayX, m_pPointNodeTransformArrayW, m_pPointNodeTransformArrayV,
      m_pPointNodeTransformArrayU;
  std::vector<eng::Vector3> m_pPointNodeArrayZ, m_pPointNodeArrayY, m_pPointNodeArrayX, m_pPointNodeArrayW,
      m_pPointNodeArrayV, m_pPointNodeArrayU;
  std::vector<eng::Vector3> m_pPointNodeArray;
  std::int32_t m_iCenterIndex = 0;
  eng::Handle<eng::GameObject> m_pBackPlateTeamA, m_pBackPlateTeamB;
  float m_fBackPlateTimeTeamA = 0.f, m_fBackPlateTimeTeamB = 0.f;
  float m_fCurrentTime = 0.f;
};

}  // namespace hw
