#pragma once
// Two more magic bolts: the dog-magic bolt, which turns the enemy it meets into a dog for a
// while, and the thunder bolt that falls onto each enemy, with the flash it leaves where it
// struck.

#include <cstdint>
#include <string>

#include "combat/projectiles/magic_projectiles.h"
#include "data/enums/forward.h"

namespace eng {
class FieldTable;
}  // namespace eng

namespace hw {

class Character;
class OptimizeGroup;

// Turns the enemy it meets into the bolt's character type (a dog), which keeps the body's id,
// team, health, stamina, name and backpack, with the bolt's item put first in that backpack;
// the dog-form buff turns it back later. An enemy already in dog form only ends the bolt.
class DogMagicBolt : public MagicProjectile {
 public:
  void OnNewGameObject() override;
  void OnImpact() override;
  static constexpr float kSpeed = 20.f;
  static constexpr float kDogFormSeconds = 16.f;
  // Set on the template; parsed when the object is made.
  std::string m_sItemType;
  std::string m_sCharacterType;
  EItemType m_eBoltItemType{};
  ECharacterType m_eBoltCharacterType{};

  static void Reflect(eng::FieldTable& t);

 protected:
  float KindSpeed() const override { return kSpeed; }

 private:
  void Transform(Character& target);
};

// Falls straight down onto an enemy with the magic's attack and the base impact, showing no
// surface effect; where it struck (on the character it hit, else where it flew to) a thunder
// impact flashes when it returns, if the camera would see it.
class ThunderRollingBolt : public MagicProjectile {
 public:
  void Shot(Role& shooter, const eng::Vector3& start, const eng::Vector3& direction) override;
  void OnImpact() override;
  void PlayImpactEffect(std::int32_t) override {}
  void OnPush() override;
  static constexpr float kSpeed = 40.f;
  static constexpr float kImpactSeconds = 5.f;
  static constexpr const char* kImpactPool = "ThunderRollingImpact";

 protected:
  float KindSpeed() const override { return kSpeed; }

 private:
  eng::Handle<Character> m_pStruck;  // the character on the last hit collider's root
  bool m_bShot = false;               // a return before any shot (the pool's own) shows nothing
};

// The thunder's flash: its level-of-detail group plays at the camera's squared distance.
class ThunderRollingImpact : public PoolUnitBase {
 public:
  void CastDamage(float sqrDistance, const eng::Vector3& position);
  eng::Handle<OptimizeGroup> m_pOptimizeGroup;
  static void Reflect(eng::FieldTable& t);
};

}  // namespace hw
