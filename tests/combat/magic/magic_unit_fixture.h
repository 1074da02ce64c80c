#pragma once
// A sandbox with soldiers to cast magic units on: spawning, granting a slot, taking a unit from
// its pool and starting it as the cast road does, moving bodies, and reading the registry.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "characters/character.h"
#include "characters/character_templates.h"
#include "characters/magic_cast.h"
#include "characters/role.h"
#include "combat/magic/magic_grant.h"
#include "data/character_initial.h"
#include "data/enums/buff_types.h"
#include "data/enums/character_types.h"
#include "data/enums/magics.h"
#include "data/magic/magic.h"
#include "data/stack_item.h"
#include "engine/core/transform.h"
#include "platform/sandbox.h"
#include "platform/sandbox_fixture.h"

namespace magic_unit_testing {

struct RoleBodies {
  hw::RoleBodiesScope scope;
};

class MagicUnitFixture : private RoleBodies, public sandbox_testing::SandboxFixture {
 protected:
  hw::Role* Spawn(const eng::Vector3& at, hw::ETeam team = hw::ETeam::TeamA, bool player = false) {
    std::vector<hw::StackItem> slots;
    for (int i = 0; i < 10; ++i) slots.emplace_back(i);
    auto* role =
        dynamic_cast<hw::Role*>(sandbox->Spawn(hw::ECharacterType::Soldier, team, at, player, &slots));
    EXPECT_NE(role, nullptr);
    return role;
  }
  // The caster's slot of the magic, granted to it.
  static std::shared_ptr<hw::Magic> SlotOf(hw::Character& caster, hw::EMagicType type) {
    hw::GrantMagicOfType(caster, type);
    return caster.m_pCurrentMagicDict.at(type);
  }
  // A unit of the class from its pool, started as the cast road starts it.
  template <class T>
  T* Cast(const char* pool, float life, hw::Character& caster, hw::EMagicType magic, eng::Vector3 position = {}) {
    hw::MagicCastArgs args;
    args.caster = &caster;
    args.slot = magic == hw::EMagicType::None ? nullptr : SlotOf(caster, magic);
    args.position = position;
    args.rotation = caster.LocalQuaternionCache();
    return CastWith<T>(pool, life, args);
  }
  template <class T>
  T* CastWith(const char* pool, float life, const hw::MagicCastArgs& args) {
    auto* unit = dynamic_cast<T*>(sandbox->match().PoolOf(hw::MagicPoolPath(pool))->Get(life));
    EXPECT_NE(unit, nullptr) << pool;
    if (unit) unit->CastDamage(args);
    return unit;
  }
  static bool Marked(const hw::Character& c, hw::BuffType kind) { return c.m_pPlayingBuffHashSet.contains(kind); }
  static float Health(const hw::Character& c) { return c.m_pCurrentData->Health(); }
  static void MoveTo(hw::Character& c, const eng::Vector3& at) {
    c.transform().SetPosition(at);
    c.m_vLocalPosCache = at;
    c.m_iLocalPosFrameCount = hw::Character::kStaleFrame;
  }
  // Moves the body as a teleport does, its navigation agent with it.
  static void Teleport(hw::Character& c, const eng::Vector3& at) { c.DrivableOrSelfSetPos(at); }
  size_t Filed(hw::ETeam team, hw::EMagicType magic) {
    auto& dict = sandbox->match().m_pAllMagicDict;
    const auto t = dict.find(team);
    if (t == dict.end()) return 0;
    const auto m = t->second.find(magic);
    return m == t->second.end() ? 0 : m->second.size();
  }
  // The live units in the slot's list.
  static int LiveUnits(const hw::Character& caster, hw::EMagicType magic) {
    return caster.m_pCurrentMagicDict.at(magic)->LiveUnitCount();
  }
};

}  // namespace magic_unit_testing
