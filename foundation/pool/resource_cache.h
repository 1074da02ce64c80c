#pragma once
// Loads each resource path once and answers from memory afterwards, a missing path included
// (it keeps answering none without asking again) until ReleaseAll, which every scene change
// calls so that each scene starts with an empty cache.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/assets/asset.h"
#include "foundation/singleton.h"

namespace hw {

class ResourceCache : public Singleton<ResourceCache> {
 public:
  // The asset at the path when it is a T, else none.
  template <class T>
  static std::shared_ptr<const T> Load(std::string_view path) {
    return std::dynamic_pointer_cast<const T>(Instance().LoadAsset(path));
  }
  // Forgets every cached asset and asks the engine to unload what nobody holds any more.
  static void ReleaseAll();

  std::shared_ptr<const eng::Asset> LoadAsset(std::string_view path);
  std::size_t size() const { return m_pResourceDict.size(); }

 private:
  friend class Singleton<ResourceCache>;
  ResourceCache() = default;

  struct PathHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, std::shared_ptr<const eng::Asset>, PathHash, std::equal_to<>> m_pResourceDict;
};

}  // namespace hw
