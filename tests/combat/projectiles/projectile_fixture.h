#pragma once
// Projectiles in the sandbox: role bodies for shooters and targets, projectiles from the match's
// pools fired by hand, boxes on the game's layers, and a record of the impact effects taken.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/character_templates.h"
#include "characters/world_objects.h"
#include "combat/items/item_templates.h"
#include "combat/items/shield.h"
#include "data/stack_item.h"
#include "foundation/game_util_ids.h"
#include "characters/role.h"
#include "combat/projectiles/impact_effect.h"
#include "combat/projectiles/projectile.h"
#include "combat/projectiles/projectile_pools.h"
#include "data/character_initial.h"
#include "data/static_info.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/scene_builders.h"
#include "engine/render/particle_system.h"
#include "foundation/game_manager.h"
#include "platform/sandbox_fixture.h"

namespace projectile_testing {

// What projectiles meet besides characters and ground: a team's bullet-blocking wall, a vehicle
// and a prop that count what they take.
struct FakeBlock : eng::Component, hw::IBulletBlock {
  hw::ETeam team = hw::ETeam::None;
  hw::ETeam Team() const override { return team; }
};
struct FakeVehicle : eng::Component, hw::IVehicle {
  float taken = 0.f;
  hw::EVehicleType VehicleType() const override { return {}; }
  eng::NavMeshAgent* VehicleAgent() override { return nullptr; }
  eng::Transform* VehicleNode() override { return &transform(); }
  void BeHit(float damage) override { taken += damage; }
};
struct FakeProp : hw::Unit, hw::IAttackable {
  float taken = 0.f;
  hw::Character* by = nullptr;
  void BeHit(hw::Character& attacker, float damage) override {
    taken += damage;
    by = &attacker;
  }
};

// The names the projectile tests know them by.
using TeamBlock = FakeBlock;
using CountingVehicle = FakeVehicle;
using CountingProp = FakeProp;

// Made before the sandbox, so that its character templates carry role bodies.
struct RoleBodies {
  hw::RoleBodiesScope scope;
};

// An impact effect as it was taken, with its systems' play counts at that moment.
struct TakenEffect {
  hw::ImpactEffect* effect;
  int debrisPlays, holePlays;
  int DebrisPlayed() const { return effect->m_pDirtDebrisParticlesCollision.Get()->playCount() - debrisPlays; }
  int HolePlayed() const { return effect->m_pConcreteBulletHoleParticles.Get()->playCount() - holePlays; }
};

class ProjectileTest : private RoleBodies, public sandbox_testing::SandboxFixture {
 protected:
  ProjectileTest() : saved(hw::ProjectilePools::s_hooks) {
    hw::ProjectilePools::s_hooks.takeImpactEffect = [this](float lifetime) {
      hw::ImpactEffect* e = saved.takeImpactEffect ? saved.takeImpactEffect(lifetime) : nullptr;
      if (e)
        effects.push_back({e, e->m_pDirtDebrisParticlesCollision.Get()->playCount(),
                           e->m_pConcreteBulletHoleParticles.Get()->playCount()});
      return e;
    };
  }
  ~ProjectileTest() override {
    hw::ProjectilePools::s_hooks = saved;
    hw::ProjectilePools::s_shields = {};
  }

  hw::Role* SpawnRole(const eng::Vector3& at, hw::ETeam team = hw::ETeam::TeamB, bool player = false) {
    auto* role = dynamic_cast<hw::Role*>(sandbox->Spawn(hw::ECharacterType::Soldier, team, at, player));
    EXPECT_NE(role, nullptr);
    return role;
  }

  // The centre of the character's hit collider on a layer of the mask (its spine, its head).
  static eng::Collider* ColliderOn(hw::Character& c, int mask) {
    std::vector<eng::Collider*> colliders;
    c.gameObject().GetComponentsInChildren(colliders);
    for (eng::Collider* col : colliders)
      if (eng::Layers::Bit(col->gameObject().layer()) & mask) return col;
    return nullptr;
  }
  static int SpineMask() { return eng::Layers::GetMask({"SpineTeamA", "SpineTeamB"}); }
  static eng::Vector3 SpineOf(hw::Character& c) {
    eng::Collider* spine = ColliderOn(c, SpineMask());
    EXPECT_NE(spine, nullptr);
    return spine ? spine->transform().position() : eng::Vector3(0.f);
  }

  // A projectile of the pool placed at `start`, turned toward `direction` and shot by the
  // shooter (who holds no item), then given the flight values.
  hw::Projectile* Fire(hw::Role& shooter, const eng::Vector3& start, const eng::Vector3& direction, float speed = 60.f,
                       float attack = 10.f, int penetrate = 1,
                       hw::ProjectilePool pool = hw::ProjectilePool::Bullet) {
    hw::Projectile* p = hw::ProjectilePools::Take(pool);
    EXPECT_NE(p, nullptr);
    if (!p) return nullptr;
    const eng::Vector3 d = eng::Normalized(direction);
    p->transform().SetPositionAndRotation(start, eng::FromToRotation(hw::StaticInfo::m_vForward, d));
    p->Shot(shooter, start, d);
    p->m_fSpeed = speed;
    p->m_fAttack = attack;
    p->m_iPenetrate = penetrate;
    p->m_pHitIdSet.clear();
    return p;
  }

  static eng::GameObject* Box(const char* name, const eng::Vector3& at, const eng::Vector3& size, const char* layer) {
    return eng::CreateBox(name, at, size, eng::kIdentity, eng::Layers::NameToLayer(layer));
  }

  // What a projectile meets along +x besides characters: a bullet block of `mates` at 60 m and one
  // of their rivals at 62 m, a counting vehicle at 70 m and a hill at 95 m, one metre cubes.
  struct LayerRow {
    eng::GameObject *friendly, *enemy, *car, *hill;
    FakeVehicle* vehicle;
  };
  static LayerRow LayerBoxes(hw::ETeam mates) {
    const eng::Vector3 cube{1.f, 1.f, 1.f};
    LayerRow row{Box("Block", {60.f, 1.f, 0.f}, cube, "BulletBlock"), Box("Block", {62.f, 1.f, 0.f}, cube, "BulletBlock"),
                 Box("Car", {70.f, 1.f, 0.f}, cube, "Vehicle"), Box("Hill", {95.f, 1.f, 0.f}, cube, "Ground"), nullptr};
    row.friendly->AddComponent<FakeBlock>()->team = mates;
    row.enemy->AddComponent<FakeBlock>()->team = mates == hw::ETeam::TeamA ? hw::ETeam::TeamB : hw::ETeam::TeamA;
    row.vehicle = row.car->AddComponent<FakeVehicle>();
    return row;
  }

  // A square shield worn by the role, durable enough for any test.
  hw::Shield* WearShield(hw::Role& role) {
    role.m_pBackPackDataList.emplace_back(0);
    hw::StackItem& slot = role.m_pBackPackDataList.back();
    slot.SetItemType(hw::EItemType::SquareShield);
    auto* shield = dynamic_cast<hw::Shield*>(hw::TakeItemFromPool(hw::EItemType::SquareShield));
    EXPECT_NE(shield, nullptr);
    if (!shield) return nullptr;
    shield->Init(hw::GameUtil::NextUniqueId(), hw::EItemType::SquareShield, &role, &slot);
    slot.m_bEquip = true;
    shield->Equip();
    shield->m_pCurrentData->m_fHealth = 1000.f;
    return shield;
  }

  // An AK74 in a new backpack slot of the role, its active item.
  static hw::Item* HoldGun(hw::Role& role) {
    hw::Item* gun = hw::TakeItemFromPool(hw::EItemType::AK74);
    if (!gun) return nullptr;
    role.m_pBackPackDataList.emplace_back(0);
    hw::StackItem& slot = role.m_pBackPackDataList.back();
    slot.SetItemType(hw::EItemType::AK74);
    gun->Init(hw::GameUtil::NextUniqueId(), hw::EItemType::AK74, &role, &slot);
    role.m_pAcitveItem = gun;
    return gun;
  }

  // Frames until `seconds` of game time have passed.
  void Fly(float seconds) { sandbox->StepSeconds(seconds); }
  static float Health(const hw::Character& c) { return c.m_pCurrentData->Health(); }

  hw::ProjectilePoolHooks saved;
  std::vector<TakenEffect> effects;
};

}  // namespace projectile_testing
