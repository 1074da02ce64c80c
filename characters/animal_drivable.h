#pragma once
// A rideable animal (horses, crocodiles, the dog). Ridden, it carries its rider at the ride anchor,
// takes its steering from the rider's Move calls and turns and runs at its own speed; a horse
// moving fast tramples the rival in front of it. The registry files a free mount under no team and
// a ridden horse under its rider's; a mount with a backpack stays in its team's character list
// while free and leaves it while ridden.

#include <cstdint>
#include <functional>
#include <vector>

#include "characters/animal.h"
#include "characters/drivable.h"

namespace eng {
class FieldTable;
class GameObject;
class Transform;
}  // namespace eng

namespace hw {

class AnimalDrivable : public Animal, public IDrivable {
 public:
  // The registry's mount list of a team, set by the running match; none outside a match.
  using TeamListHook = std::function<std::vector<eng::Handle<AnimalDrivable>>*(ETeam)>;
  static inline TeamListHook s_teamList;
  // Parents the camera's follow target (the mount's model while the player rides, the player's
  // own movement transform after); unbound: the camera is left alone.
  static inline std::function<void(eng::Transform& parent)> s_followTarget;

  // ---- The character ---------------------------------------------------------------------------
  void Init(const CharacterSpawn& spawn) override;
  void OnStart() override;
  void OnlyLocalAIExecute() override;
  void OnlyLocalPlayerExecute() override;
  void OnPush() override;
  void InactiveImmediateThing() override;
  void SetToInactive() override;
  void ReceiverAnimIK() override {}
  // Trample kills are credited to the rider, never to the mount.
  void OnKillCredit(bool /*headHit*/, Character& /*victim*/) override {}

  // ---- IDrivable -------------------------------------------------------------------------------
  void Move(const eng::Vector3& target) override;
  void StopMove() override { Animal::StopMove(); }
  void DriverEnter(Character& driver, bool keepTeam) override;
  void DriverExit(Character& driver) override;
  void Acceleration() override;
  void Deceleration() override;
  bool IsUsable() const override { return !IsDie() && !m_pOwner; }
  bool OwnerIsHidden() const override { return false; }
  DrivableKind Kind() const override { return DrivableKind::AnimalDrivable; }

  // Whether a rider may mount now (the dog narrows it).
  virtual bool AcceptsRider() const { return true; }

  // The trample check of one frame; `velocity` is the mount's own (its body's or its agent's).
  void TrampleCheck(const eng::Vector3& velocity);

  eng::Handle<eng::GameObject> m_pRidePos;  // rider anchor (editor)
  eng::Handle<eng::GameObject> m_pSeatGo;   // saddle, shown while free (editor)
  eng::Vector3 m_vEnterOffset{0.f};         // unit direction from mount to rider at mounting
  float m_fNextTrampleTime = 0.f;
  eng::Vector3 m_vLocalVelocity{0.f};       // set by the horse's movement animation only
  float m_fTurn = 0.f;
  std::int32_t m_iMoveFrameSlot = 0;

  static constexpr float kBoostBelowSpeed = 1.75f;
  static constexpr float kStuckSeconds = 5.f;
  static constexpr float kTurnDeadZoneDegrees = 20.f;

  static void Reflect(eng::FieldTable& t);

 protected:
  void LeaveMountList();
  void JoinMountList(ETeam team);
  // The rider at the anchor, turned as the mount.
  void PlaceRider(Character& rider);
  virtual bool TakesRiderTeam() const { return false; }
};

// The horse: it takes its rider's team, writes its movement animation from its own frame and
// takes hits by zone without armour.
class Horse : public AnimalDrivable {
 public:
  void Init(const CharacterSpawn& spawn) override;
  void UpdateMovementAnimation(const eng::Vector3& velocity) override;
  // A head hit costs four times the damage, a limb hit 0.6 times, the body the damage itself.
  bool BeHit(Character& attacker, float damage, std::int32_t layer, EGrade grade) override;
  void BeHitEffect(Item* item, bool byLocalPlayer, const eng::Vector3& point, const eng::Vector3& direction,
                   bool headHit) override;

 protected:
  bool TakesRiderTeam() const override { return true; }
};

// A crocodile that is the player's own character takes no rider.
class Crocodile : public AnimalDrivable {
 public:
  void DriverEnter(Character& driver, bool keepTeam) override;
};

}  // namespace hw
