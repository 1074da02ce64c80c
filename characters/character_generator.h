#pragma once
// The generators that spawn characters of a team through the match's character pools: monsters
// and animals of the world, enemies of a level, one-time characters that can join the player.
// They pick a type from a weighted list and keep the persistence rules that concern characters
// (one-time flags in the preference store, the killed character's respawn block, the roster).
// The level kind resets each spawn's stats from a fresh level-0 record. The other kinds exist so
// that levels can place them by kind; the intruder kind keeps its characters when the player
// walks away.

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "characters/unit_generator.h"
#include "data/weighted_tables.h"
#include "foundation/team.h"

namespace hw {

class Character;

class CharacterGenerator : public UnitGenerator {
 public:
  std::vector<ECharacterType> m_pCharacterTypeList;    // the pick list, built on creation
  std::vector<CharacterWeight> m_pCharacterWeightList;  // designer entries; emptied once built
  ETeam m_eTeam = ETeam::None;
  std::vector<ECharacterType> m_pRandomCache;
  bool m_bRandomCache = false;
  bool m_bLocalPlayer = false;  // the spawned character takes the player's id

  // The types singleton character generators have spawned this match.
  static std::set<ECharacterType>& SingletonCharacterHashSet();

  // The base's steps, the pick list, the persistence rules and the chicken match's switch-off.
  void OnCreate() override;
  void SpawnOne() override;
  void DistanceCollectUnit() override;
  void DestoryCollectUnit() override;
  std::string_view KindName() const override { return "CharacterGenerator"; }
  std::string WhatOf(Unit& unit) const override;

  static void Reflect(eng::FieldTable& t);

 protected:
  // Steps 1 to 4 of a spawn: the type and spawn point, or false (nothing to spawn, or refused).
  bool PickSpawn(ECharacterType& type, std::int32_t& point);
  // Creates the character and joins it, marks the singleton type and the one-time flag.
  Character* Create(std::int32_t id, ECharacterType type, std::int32_t point);
  // A live character holds the player's id (a local-player generator then spawns nothing).
  static bool PlayerIdTaken();
};

class LevelCharacterGenerator : public CharacterGenerator {
 public:
  bool m_bBoss = false;
  // Always a new id, and the stats of a fresh level-0 record.
  void SpawnOne() override;
  std::string_view KindName() const override { return "LevelCharacterGenerator"; }
  static void Reflect(eng::FieldTable& t);
};

class ZombieGenerator : public CharacterGenerator {
 public:
  std::string_view KindName() const override { return "ZombieGenerator"; }
};
class CharacterLadderGenerator : public CharacterGenerator {
 public:
  std::string_view KindName() const override { return "CharacterLadderGenerator"; }
};
class CharacterEscapeLootGenerator : public CharacterGenerator {
 public:
  std::string_view KindName() const override { return "CharacterEscapeLootGenerator"; }
};
// Its characters stay when the player leaves the activation distance.
class CharacterIntruderGenerator : public CharacterGenerator {
 public:
  void DistanceCollectUnit() override {}
  void IsVisableCheck() override {}
  std::string_view KindName() const override { return "CharacterIntruderGenerator"; }
};
class FantasyBeastGenerator : public LevelCharacterGenerator {
 public:
  std::string_view KindName() const override { return "FantasyBeastGenerator"; }
};
class BeastBossGenerator : public LevelCharacterGenerator {
 public:
  std::string_view KindName() const override { return "BeastBossGenerator"; }
};
class BeastGenerator : public LevelCharacterGenerator {
 public:
  std::string_view KindName() const override { return "BeastGenerator"; }
};

// Names the generator classes for content files.
void RegisterGeneratorComponents();

}  // namespace hw
