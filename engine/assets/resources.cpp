/*
 * Maps resource paths to shared assets, from files first and from registered factories after them.
 * Load checks the path, tries the table of weak pointers, and only then calls LoadNew. What that
 * finds is remembered without being kept alive, so the holders of the pointers decide how long an
 * asset lives. A new instance becomes the current one and gives way to the former when destroyed.
 */
#include "engine/assets/resources.h"

#include <nlohmann/json.hpp>

#include "engine/assets/content_error.h"
#include "engine/assets/content_file.h"
#include "engine/assets/object_template.h"
#include "engine/core/log.h"

namespace eng {
namespace {
Resources* g_current = nullptr;
}

Resources::Resources(std::filesystem::path contentDir) : contentDir_(std::move(contentDir)), previous_(g_current) {
  g_current = this;
}

Resources::~Resources() {
  if (g_current == this) g_current = previous_;
}

Resources* Resources::Current() { return g_current; }

void Resources::AddFactory(std::string prefix, Factory factory) {
  factories_.push_back({[prefix = std::move(prefix)](std::string_view p) { return p.starts_with(prefix); },
                        std::move(factory)});
}

void Resources::AddFactory(Matcher matches, Factory factory) {
  factories_.push_back({std::move(matches), std::move(factory)});
}

void Resources::AddAssetKind(std::string kind, AssetReader reader) { readers_[std::move(kind)] = std::move(reader); }

bool Resources::IsValidPath(std::string_view path) {
  if (path.empty() || path.size() > 512) return false;
  std::size_t start = 0;
  // Runs while start equals the size too, so that the empty part after a trailing slash is seen:
  // for "UI/" start becomes 3, the size, and the path is refused. The same test refuses "/UI" and
  // "UI//Dialog".
  while (start <= path.size()) {
    const std::size_t slash = std::min(path.find('/', start), path.size());
    const std::string_view part = path.substr(start, slash - start);
    if (part.empty() || part == "." || part == "..") return false;
    for (char c : part)
      if (c == '\\' || c == '\0' || c == ':') return false;
    start = slash + 1;
  }
  return true;
}

std::shared_ptr<const Asset> Resources::Load(std::string_view pathView, ContentError* error) {
  if (!IsValidPath(pathView)) {
    Log::Warning("'", pathView, "' is not a resource path");
    return nullptr;
  }
  std::string path(pathView);
  // An entry whose asset has expired falls through to a new load, which then replaces it.
  if (auto it = loaded_.find(path); it != loaded_.end())
    if (auto asset = it->second.lock()) return asset;
  ContentError err;
  bool failed = false;
  // Tells a bad file from a path nothing knows: both give null, but only the first is reported.
  // Neither is stored, so the next Load looks again.
  auto asset = LoadNew(path, err, failed);
  if (failed) {
    if (error) *error = err;
    else Log::Error(err.Text());
    return nullptr;
  }
  if (asset) loaded_[std::move(path)] = asset;
  return asset;
}

std::shared_ptr<const Asset> Resources::LoadNew(const std::string& path, ContentError& err, bool& failed) {
  const std::filesystem::path templateFile = contentDir_ / "templates" / (path + ".json");
  const std::filesystem::path assetFile = contentDir_ / "assets" / (path + ".json");
  std::error_code ec;
  nlohmann::json j;
  if (std::filesystem::is_regular_file(templateFile, ec)) {
    // Counts as failed until an asset comes out, so the early return is a bad file. A bad template
    // does not fall through to a data asset or factory of the same path.
    failed = true;
    if (!ReadContentFile(templateFile, j, err)) return nullptr;
    auto t = ObjectTemplate::FromJson(path, j, templateFile.string(), err);
    failed = !t;
    return t;
  }
  if (std::filesystem::is_regular_file(assetFile, ec)) {
    failed = true;
    if (!ReadContentFile(assetFile, j, err)) return nullptr;
    if (!j.is_object() || !j.contains("kind") || !j["kind"].is_string()) {
      err.where = "/kind";
      err.problem = "a data asset names its kind in a \"kind\" text";
      return nullptr;
    }
    const std::string& kind = j["kind"].get_ref<const std::string&>();
    const auto reader = readers_.find(kind);
    if (reader == readers_.end()) {
      err.where = "/kind";
      err.problem = "unknown asset kind '" + kind + "'";
      return nullptr;
    }
    auto asset = reader->second(path, j, err);
    failed = !asset;
    return asset;
  }
  // The first match decides even when its factory returns null, so a narrow test must be added
  // before a broad prefix.
  for (const FactoryEntry& f : factories_)
    if (f.matches(path)) return f.make(path);
  return nullptr;
}

void Resources::UnloadUnusedAssets() { std::erase_if(loaded_, [](const auto& e) { return e.second.expired(); }); }

std::size_t Resources::loadedCount() const {
  std::size_t n = 0;
  // Expired entries stay in the table until UnloadUnusedAssets or a new load, so they are not
  // counted.
  for (const auto& [path, asset] : loaded_) n += !asset.expired();
  return n;
}

}  // namespace eng
