#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace eng {

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> roots;
  for (const auto& o : engine_->objects())
    if (o->scene() == this && !o->transform().parent()) roots.push_back(o.get());
  return roots;
}

SceneManager::SceneManager(Engine& engine)
    : engine_(engine), persistent_(new Scene(engine, "DontDestroyOnLoad", -1)) {
  persistent_->loaded_ = true;
}

SceneManager::~SceneManager() = default;

int SceneManager::AddToBuild(std::string name, SceneBuilder builder) {
  build_.push_back({std::move(name), std::move(builder)});
  return static_cast<int>(build_.size()) - 1;
}

int SceneManager::BuildIndexOf(std::string_view name) const {
  for (std::size_t i = 0; i < build_.size(); ++i)
    if (build_[i].name == name) return static_cast<int>(i);
  return -1;
}

const std::string& SceneManager::NameOf(int buildIndex) const {
  static const std::string kEmpty;
  if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) return kEmpty;
  return build_[static_cast<std::size_t>(buildIndex)].name;
}

Scene* SceneManager::targetScene() const { return building_ ? building_ : active_.get(); }

bool SceneManager::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
    Log::Error("scene ", buildIndex, " is not in the build");
    return false;
  }
  if (engine_.inFrame()) pendingLoad_ = buildIndex;
  else Activate(buildIndex);
  return true;
}

bool SceneManager::LoadScene(std::string_view name) {
  const int index = BuildIndexOf(name);
  if (index < 0) {
    Log::Error("scene '", name, "' is not in the build");
    return false;
  }
  return LoadScene(index);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
    Log::Error("scene ", buildIndex, " is not in the build");
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  op->buildIndex_ = buildIndex;
  asyncLoads_.push_back(op);
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  const int index = BuildIndexOf(name);
  if (index < 0) {
    Log::Error("scene '", name, "' is not in the build");
    return nullptr;
  }
  return LoadSceneAsync(index);
}

void SceneManager::ProcessFrameEnd() {
  retired_.clear();  // last frame's destroyed objects, which named them, are freed by now
  if (pendingLoad_ >= 0) {
    const int index = pendingLoad_;
    pendingLoad_ = -1;
    Activate(index);
  }
  // A background load is ready (progress 0.9) at the end of the frame it was asked in, and
  // activates at the end of the first frame in which its activation is allowed. Loads activate
  // in the order asked, one per frame: a held load holds the ones behind it.
  for (const auto& op : asyncLoads_) op->progress_ = std::max(op->progress_, 0.9f);
  if (!asyncLoads_.empty() && asyncLoads_.front()->allowActivation_) {
    const auto op = asyncLoads_.front();
    asyncLoads_.erase(asyncLoads_.begin());
    Activate(op->buildIndex_);
    op->progress_ = 1.f;
    op->done_ = true;
  }
}

void SceneManager::Activate(int buildIndex) {
  if (active_) {
    engine_.DestroySceneObjects(*active_);
    active_->loaded_ = false;
    retired_.push_back(std::move(active_));  // destroyed objects may still name it this frame
  }
  const Entry& entry = build_[static_cast<std::size_t>(buildIndex)];
  active_.reset(new Scene(engine_, entry.name, buildIndex));
  building_ = active_.get();
  if (entry.builder) entry.builder(*active_);
  building_ = nullptr;
  active_->loaded_ = true;
  Log::Info("scene '", entry.name, "' loaded");
  // Listeners may load again; copy so that adding a listener in one is safe.
  const auto listeners = sceneLoaded;
  for (const auto& l : listeners) l(*active_);
}

}  // namespace eng
