#pragma once
// The summon magic's unit: one character of the given kind created 2 m ahead of the caster, on
// its team and with the caster as its leader, counted in the caster's slot until it dies; the
// unit goes back to its pool with it. Also what the clone magic shares with it: the creation
// through the match and the test of a made character that is gone.

#include "characters/character_services.h"
#include "combat/magic/area_magic.h"
#include "engine/core/handle.h"

namespace eng {
class FieldTable;
}  // namespace eng

namespace hw {

class Character;
class OptimizeGroup;

// Creates the character through the running match with the next unique id; none without a
// match, once it is torn down, or when the kind has no pool.
Character* CreateMagicCharacter(CharacterSpawn spawn);
// A made character counts as dead when it is, when it no longer exists, when it went back to its
// pool, or when its link (the clone mother or leader) no longer names the unit's caster (it came
// out of the pool again as someone else).
bool MadeCharacterGone(const eng::Handle<Character>& made, eng::Handle<Character> Character::*link,
                       const eng::Handle<Character>& caster);
// Takes the character out of the slot's unit list.
void LeaveSlotList(Magic* slot, const Character* character);

class Summon final : public AreaMagicUnit {
 public:
  static constexpr float kAhead = 2.f;
  eng::Handle<Character> m_pSpawned;
  eng::Handle<OptimizeGroup> m_pOptimizeGroup;

  void CastDamage(const MagicCastArgs& args) override;
  void OnUpdate() override;
  void OnPush() override;
  static void Reflect(eng::FieldTable& t);
};


}  // namespace hw
