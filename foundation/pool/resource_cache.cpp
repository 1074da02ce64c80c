/*
 * Answers asset requests from one shared dictionary, asking the engine only for paths it does not
 * hold yet.
 */
#include "foundation/pool/resource_cache.h"

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "foundation/sound/sound_manager.h"

namespace hw {

std::shared_ptr<const eng::Asset> ResourceCache::LoadAsset(std::string_view path) {
  if (const auto it = m_pResourceDict.find(path); it != m_pResourceDict.end()) return it->second;
  eng::Resources* resources = eng::Resources::Current();
  if (!resources) eng::Log::Error("no resources to load '", path, "' from");
  auto asset = resources ? resources->Load(path) : nullptr;
  // A null result is stored too, which is what stops repeated lookups of a missing path.
  m_pResourceDict.emplace(std::string(path), asset);
  return asset;
}

void ResourceCache::ReleaseAll() {
  // The sound manager keeps clips of its own; they go with the cache.
  if (SoundManager* sound = SoundManager::Instance()) sound->ReleaseAll();
  // Clearing comes before the unload, because the dictionary's shared pointers would still hold
  // the assets.
  Instance().m_pResourceDict.clear();
  if (eng::Resources* resources = eng::Resources::Current()) resources->UnloadUnusedAssets();
}

}  // namespace hw
