#pragma once
// Resource paths ("Projectile/Bullet", "UI/Dialog") to assets. A path is looked up, in order:
//   1. content/templates/<path>.json   an object template (object_template.h)
//   2. content/assets/<path>.json      a data asset: { "kind": "<kind>", ... }, read by the reader
//                                      registered for that kind
//   3. the first factory registered for the path (by prefix or by test), so that a table of a
//      thousand item types needs no thousand files
// and a path none of them knows answers none. A bad file is logged with its name, place and
// problem and answers none as well. Loaded assets are shared while anyone holds them.
//
// The host makes one Resources for the run (the runner, a test fixture); it is the current one
// until it is destroyed.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/assets/asset.h"

namespace eng {

struct ContentError;

class Resources {
 public:
  using Factory = std::function<std::shared_ptr<const Asset>(const std::string& path)>;
  using Matcher = std::function<bool(std::string_view path)>;
  // Reads a data-asset file's JSON; returns null and fills the error's where and problem when bad.
  using AssetReader =
      std::function<std::shared_ptr<const Asset>(const std::string& path, const nlohmann::json& file, ContentError&)>;

  explicit Resources(std::filesystem::path contentDir);
  ~Resources();
  Resources(const Resources&) = delete;
  Resources& operator=(const Resources&) = delete;

  // The host's instance; null when none exists.
  static Resources* Current();

  const std::filesystem::path& contentDir() const { return contentDir_; }
  void AddFactory(std::string prefix, Factory factory);
  void AddFactory(Matcher matches, Factory factory);
  void AddAssetKind(std::string kind, AssetReader reader);

  // None for a path nothing knows or a bad file (then logged, or reported in `error`).
  std::shared_ptr<const Asset> Load(std::string_view path, ContentError* error = nullptr);
  // None as well when the path holds another kind.
  template <class T>
  std::shared_ptr<const T> Load(std::string_view path) {
    return std::dynamic_pointer_cast<const T>(Load(path));
  }
  // Forgets assets nobody holds any more.
  void UnloadUnusedAssets();
  std::size_t loadedCount() const;

  // Resource paths are relative, '/'-separated names without "." or ".." parts, so that no path
  // reaches outside the content folder.
  static bool IsValidPath(std::string_view path);

 private:
  std::shared_ptr<const Asset> LoadNew(const std::string& path, ContentError& error, bool& failed);

  struct FactoryEntry {
    Matcher matches;
    Factory make;
  };
  std::filesystem::path contentDir_;
  std::vector<FactoryEntry> factories_;
  std::unordered_map<std::string, AssetReader> readers_;
  std::unordered_map<std::string, std::weak_ptr<const Asset>> loaded_;
  Resources* previous_ = nullptr;
};

}  // namespace eng
