// The any-object generator: templates instantiated by resource path.
#include "characters/any_object_generator.h"

#include <algorithm>

#include "characters/unit_generator_fields.h"
#include "engine/assets/object_template.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "foundation/pool/resource_cache.h"

namespace hw {
namespace {

// Spawns objects from templates picked by resource path. OnCreate turns the designer's weights
// into the pick list; SpawnOne then draws a path and a spawn point, loads and instantiates the
// template, and hands the object's Unit to the base generator. The set of singleton paths is
// shared by all generators of this class, so this callback empties it at the match reset. WhatOf
// names a unit from the paths SpawnOne recorded.
void ClearAnySingletons() { AnyGenerator::SingletonAnyHashSet().clear(); }

}  // namespace

std::set<std::string>& AnyGenerator::SingletonAnyHashSet() {
  static std::set<std::string> paths;
  return paths;
}

bool AnyGenerator::IsAssetRootPath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
      path.find(':') != std::string_view::npos)
    return false;
  std::size_t start = 0;
  // "Props/Barrel" splits into "Props" and "Barrel", and start ends at 13, past the length of 12.
  // The bound includes the length itself, so "Props/" yields an empty last part and is refused.
  while (start <= path.size()) {
    const std::size_t slash = std::min(path.find('/', start), path.size());
    const std::string_view part = path.substr(start, slash - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = slash + 1;
  }
  return true;
}

void AnyGenerator::OnCreate() {
  AddMatchReset(&ClearAnySingletons);
  UnitGenerator::OnCreate();
  if (m_bRemoved) return;
  m_pAnyTypeList.clear();
  AnyWeight::ExpandList(m_pAnyWeightList, m_pAnyTypeList);
  m_pAnyWeightList.clear();
  m_pAnyWeightList.shrink_to_fit();
}

void AnyGenerator::SpawnOne() {
  const std::int32_t index = NextPickIndex(m_pAnyTypeList.size());
  const std::int32_t point = RandomSpawnIndex();
  if (index < 0 || point < 0) return;
  const std::string& path = m_pAnyTypeList[static_cast<std::size_t>(index)];
  if (m_bSingleton && SingletonAnyHashSet().contains(path)) return;
  if (path.empty()) return;
  std::shared_ptr<const eng::ObjectTemplate> tmpl =
      IsAssetRootPath(path) ? ResourceCache::Load<eng::ObjectTemplate>(path) : nullptr;
  if (!tmpl) {
    if (m_pWarnedPaths.insert(path).second)
      eng::Log::Warning("generator '", gameObject().name(), "': '", path,
                        IsAssetRootPath(path) ? "' loads no object template" : "' lies outside the assets");
    return;
  }
  const eng::Vector3& position = m_pSpawnPositions[static_cast<std::size_t>(point)];
  eng::GameObject* object = tmpl->Instantiate(position, m_pSpawnRotations[static_cast<std::size_t>(point)]);
  if (!object) return;
  // The path is marked as used only once an object exists, so a failed load leaves it open for a
  // later try.
  if (m_bSingleton) SingletonAnyHashSet().insert(path);
  TraceSpawn(path, position);
  Unit* unit = object->GetComponent<Unit>();
  if (!unit) {
    // The object stays in the world; nothing of it can tell the generator it is gone.
    if (m_pWarnedPaths.insert(path).second)
      eng::Log::Warning("generator '", gameObject().name(), "': '", path, "' has no Unit; it is not counted as live");
    return;
  }
  // Entries of units that have left the generator are dropped first, which keeps the list from
  // growing through a match. The new path is appended afterwards, because its unit is not
  // registered until AddToGenerator.
  std::erase_if(m_pSpawnedPaths, [this](const auto& e) { return !m_pGeneratedHashSet.Contains(e.first); });
  m_pSpawnedPaths.emplace_back(eng::Handle<Unit>(unit), path);
  AddToGenerator(*unit);
}

std::string AnyGenerator::WhatOf(Unit& unit) const {
  for (const auto& [handle, path] : m_pSpawnedPaths)
    if (handle == &unit) return path;
  return UnitGenerator::WhatOf(unit);
}

void AnyGenerator::Reflect(eng::FieldTable& t) {
  UnitGenerator::Reflect(t);
  t.Add("m_pAnyWeightList", &AnyGenerator::m_pAnyWeightList);
}

void DestroyRemoveFromGeneratorUnit::OnDestroy() { RemoveFromGenerator(); }

}  // namespace hw
