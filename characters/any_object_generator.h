#pragma once
// The generator of things that have neither a pool nor a table record (props, special
// characters, scenery that behaves as a unit): it instantiates an object template by resource
// path, picked from a weighted list of paths. A spawned object that carries
// DestroyRemoveFromGeneratorUnit leaves its generator when it is destroyed, so that a waiting
// generator can spawn again; the generator never collects its objects itself.

#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "characters/unit_generator.h"
#include "data/weighted_tables.h"

namespace hw {

class AnyGenerator : public UnitGenerator {
 public:
  std::vector<std::string> m_pAnyTypeList;   // the pick list of paths, built on creation
  std::vector<AnyWeight> m_pAnyWeightList;   // designer entries; emptied once built

  // The paths singleton any-object generators have spawned this match.
  static std::set<std::string>& SingletonAnyHashSet();

  void OnCreate() override;
  void SpawnOne() override;
  std::string_view KindName() const override { return "AnyGenerator"; }
  std::string WhatOf(Unit& unit) const override;

  // A path the generator may load: not empty, relative, no "." or ".." part, no backslash.
  static bool IsAssetRootPath(std::string_view path);

  static void Reflect(eng::FieldTable& t);

 private:
  std::set<std::string> m_pWarnedPaths;  // paths already logged as loading nothing
  std::vector<std::pair<eng::Handle<Unit>, std::string>> m_pSpawnedPaths;  // what each live unit is
};

class ChampionGenerator : public AnyGenerator {
 public:
  std::string_view KindName() const override { return "ChampionGenerator"; }
};

class DestroyRemoveFromGeneratorUnit : public Unit {
 public:
  void OnDestroy() override;
};

}  // namespace hw
