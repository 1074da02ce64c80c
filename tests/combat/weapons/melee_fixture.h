#pragma once
// Melee weapons in the sandbox: fighters made by hand (a team, stats, a body collider on their
// team's spine layer), weapons from the match's pools taken into the hand, and hits on a
// collider as a sweep would report them.

#include <memory>

#include "../items/items_fixture.h"
#include "combat/weapons/melee_weapon.h"
#include "data/character_initial.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"

namespace melee_testing {

class MeleeTest : public items_testing::ItemsTest {
 protected:
  ~MeleeTest() override { hw::MeleeWeapon::s_hooks = {}; }

  hw::Role* Fighter(hw::ETeam team, const eng::Vector3& position, bool player = false) {
    hw::Role* r = MakeRole(player);
    r->m_eTeam = team;
    r->m_pCurrentData = std::make_shared<hw::CharacterData>();
    r->m_pCurrentData->SetHealth(1000.f);
    r->m_pCurrentData->m_fAgility = 1.f;
    r->gameObject().transform().SetPosition(position);
    return r;
  }

  // A body box on the fighter's spine layer (armour factor 1), centred 1.2 m up.
  eng::BoxCollider* Body(hw::Role& r) {
    eng::GameObject* b = Child("Body", r.gameObject());
    b->SetLayer(r.m_eTeam == hw::ETeam::TeamB ? hw::StaticInfo::SpineTeamBLayer : hw::StaticInfo::SpineTeamALayer);
    b->transform().SetLocalPosition({0.f, 1.2f, 0.f});
    auto* c = b->AddComponent<eng::BoxCollider>();
    c->SetSize({0.4f, 0.6f, 0.3f});
    return c;
  }

  // The weapon of the type in the fighter's hand (slot 0).
  template <class W = hw::MeleeWeapon>
  W* Wield(hw::Role& r, hw::EItemType type) {
    hw::Item* item = Give(r, 0, type);
    if (!item) return nullptr;
    r.m_pAcitveItem = item;
    item->OnSwitch(true);
    return dynamic_cast<W*>(item);
  }

  static eng::RaycastHit HitOn(eng::Collider& c) {
    eng::RaycastHit h;
    h.colliderHandle = &c;
    h.point = c.gameObject().transform().position();
    return h;
  }

  static float Health(const hw::Character& c) { return c.m_pCurrentData->Health(); }
};

}  // namespace melee_testing
