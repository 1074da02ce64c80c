#pragma once
// Thrown blades: axes, javelins and knives that leave the hand at the damaging moment of the
// throw animation, fly their own straight, dropping path, test the segment they crossed each
// frame and stick into what they hit. A throw takes one from the thrower's stack, joins the
// match's set of damaging units (which the AI's movement tasks search) and asks the thrower's
// role to refill the hand from the same slot after a pause.

#include <cstdint>
#include <string_view>

#include "combat/items/item.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"

namespace eng {
class FieldTable;
class TrailRenderer;
}  // namespace eng

namespace hw {

// A throw holds one in hand, whatever its record's magazine: a reload fills it to this.
inline constexpr int kThrownMagazine = 1;
// What throws and grenades share: the record's attack plus the thrower's current attack, without
// the thrower's temporary multiplier.
float ThrownAttack(const Item& item);
// The throw's attack direction 5, then the item's charge start.
void ThrownChargeStart(Item& item);
// The item's reset, then a magazine of one and the record's grade.
void ThrownResetCurrentData(Item& item);

class ThrowItem : public Item {
 public:
  ThrowItem();

  // The throw's attack direction 5, then the item's charge start.
  void OnChargeStart() override;
  // The item's, then a magazine of one and the record's grade.
  void ResetCurrentData() override;
  float Attack() const override { return ThrownAttack(*this); }
  int MagazineSize() const override { return kThrownMagazine; }
  // The throw itself.
  void OnDamage() override;
  // The flight, while thrown; the item's ground timer otherwise.
  void OnUpdate() override;
  void OnPush() override;
  // A blade lying where it fell can be taken again: it is no longer thrown.
  void BePickUp(Role& role, StackItem& slot, bool keepInOwnerlessSet) override;
  void OnNewGameObject() override;

  // What the hit in m_vRaycastHit does; the first matching layer decides.
  virtual void OnImpact();

  // The seconds a throw flies or lies free before it is collected.
  static constexpr float kCollectSeconds = 8.f;
  // The seconds until the thrower's hand is refilled from the same slot.
  static constexpr float kRefillSeconds = 1.4f;
  // Below this height a throw is lost.
  static constexpr float kLostHeight = -100.f;
  static constexpr float kAxeShieldFactor = 4.5f;
  static constexpr float kCharacterFactor = 1.5f;
  static constexpr float kVehicleShare = 0.2f;

  // ---- Fields, in declaration order ---------------------------------------------------------
  eng::Handle<eng::TrailRenderer> m_pTrailRenderer;
  bool m_bHitsEnded = true;
  float m_fSpeed = 0.f;
  eng::Vector3 m_vFlightPosition{0.f};
  eng::Vector3 m_vDirection{0.f};
  eng::RaycastHit m_vRaycastHit;
  AudioClipArray m_pAudioClipArray;
  float m_fSpeedY = 0.f;
  std::int32_t m_iCastLayerMask = 0;
  bool m_bThrown = false;
  float m_fRotateSpeed = 0.f;
  bool m_bTrailEnabled = false;

  static void Reflect(eng::FieldTable& t);

 private:
  void SetTrail(bool on);
  // The flight is over: out of the damaging units.
  void EndFlight();
  // Into the hit point at a random depth.
  void Stick();
  // Stuck into a holder: it follows the node and its own step stops.
  void StickInto(eng::Transform& node);
  void HitItem(eng::Collider& collider);
  void HitCharacter(eng::Collider& collider, std::int32_t layer);
};

}  // namespace hw

namespace hw {

class ItemInitial;

// Names the thrown blades' and the grenade's classes for content files.
void RegisterThrowWeapons();
// "Grenade" for grenades, "ThrowItem" for the other records of the throw class; empty otherwise.
std::string_view ThrowClassOf(const ItemInitial& record);

}  // namespace hw
