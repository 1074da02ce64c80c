#pragma once
// Scenes and the build list. A scene is built by the builder registered for it (the content
// loader registers one per scene file). Loading replaces the current scene; objects marked to
// survive live in the persistent scene and are kept.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Engine;
class GameObject;

class Scene {
 public:
  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  bool isLoaded() const { return loaded_; }
  // Root objects in creation order.
  std::vector<GameObject*> GetRootGameObjects() const;

 private:
  friend class SceneManager;
  friend class Engine;
  Scene(Engine& engine, std::string name, int buildIndex) : engine_(&engine), name_(std::move(name)), buildIndex_(buildIndex) {}
  Engine* engine_;
  std::string name_;
  int buildIndex_;
  bool loaded_ = false;
};

// A background scene load. Progress reaches 0.9 when the scene is ready and waits there while
// activation is held; activation happens at the end of a frame, then progress is 1 and done.
class AsyncOperation : public std::enable_shared_from_this<AsyncOperation> {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation() const { return allowActivation_; }
  void SetAllowSceneActivation(bool allow) { allowActivation_ = allow; }
  int buildIndex() const { return buildIndex_; }

 private:
  friend class SceneManager;
  float progress_ = 0.f;
  bool done_ = false;
  bool allowActivation_ = true;
  int buildIndex_ = -1;
};

using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
 public:
  explicit SceneManager(Engine& engine);
  ~SceneManager();

  // Adds a scene to the build list and returns its build index.
  int AddToBuild(std::string name, SceneBuilder builder);
  int sceneCountInBuildSettings() const { return static_cast<int>(build_.size()); }
  int BuildIndexOf(std::string_view name) const;  // -1 when not in the build
  // Empty text for an index outside the build.
  const std::string& NameOf(int buildIndex) const;

  // Replaces the current scene. Inside a frame the switch happens at the frame's end (the
  // caller may be an object of the scene being replaced); outside a frame at once. Returns
  // false, logging, for a scene that is not in the build.
  bool LoadScene(int buildIndex);
  bool LoadScene(std::string_view name);
  // Starts a background load; null, logging, for a scene that is not in the build.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);

  Scene* activeScene() const { return active_.get(); }
  Scene& persistentScene() { return *persistent_; }
  // The scene new objects go to: the one being built, else the active one.
  Scene* targetScene() const;

  // Called after a scene was built and activated.
  std::vector<std::function<void(Scene&)>> sceneLoaded;

  // Engine frame phase: performs requested switches and activations.
  void ProcessFrameEnd();

 private:
  void Activate(int buildIndex);

  struct Entry {
    std::string name;
    SceneBuilder builder;
  };
  Engine& engine_;
  std::vector<Entry> build_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  std::vector<std::unique_ptr<Scene>> retired_;
  Scene* building_ = nullptr;
  int pendingLoad_ = -1;
  std::vector<std::shared_ptr<AsyncOperation>> asyncLoads_;
};

}  // namespace eng
