/*
 * Defines the scene object, which owns its components and holds its transform by value. Both ways
 * of adding a component go through Attach, which takes ownership and runs OnCreate at once if the
 * object is active, or leaves it for the first activation. SetActive and a change of parent both
 * lead to RefreshActive, which recomputes the cached hierarchy flag that the child searches test.
 * The searches skip components that are no longer alive and match by dynamic_cast, so asking for a
 * base class also finds derived ones.
 */
#pragma once
// A scene object: name, tag, physics layer, active flag, transform and components.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace eng {

class Scene;
class Engine;

class GameObject final : public Object {
 public:
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer);  // 0 to 31; other values are ignored

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // Static objects are batched by the renderer and never move; physics makes an object dynamic again.
  bool isStatic() const { return static_; }
  void SetStatic(bool isStatic) { static_ = isStatic; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene* scene() const { return scene_; }
  Engine& engine() const { return *engine_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::unique_ptr<T>(new T(std::forward<Args>(args)...));
    // Taken before the move, which leaves the unique_ptr empty.
    T* raw = c.get();
    Attach(std::move(c), CallbackMaskOf<T>());
    return raw;  // may already be destroyed if its OnCreate destroyed it
  }
  // Attaches a component made elsewhere (the content loader); `callbacks` from CallbackMaskOf.
  Component* AddComponentInstance(std::unique_ptr<Component> c, std::uint32_t callbacks) {
    Component* raw = c.get();
    Attach(std::move(c), callbacks);
    return raw;
  }

  // Returns the first match in the order of attachment, whether or not the object is active.
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (c->IsAlive())
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_)
      if (c->IsAlive())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  // Searches depth first, starting with this object. Each level repeats the active test, so an
  // inactive child hides its whole branch unless includeInactive is set.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children())
      if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  // Appends to `out` without clearing it, so results of several calls can be gathered in one
  // vector.
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents<T>(out);
    for (Transform* child : transform_.children())
      child->gameObject().GetComponentsInChildren<T>(out, includeInactive);
  }
  // Begins with this object, not its parent, and ignores the active flags.
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
      if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
  }
  // May include components that have been killed but not yet removed; test IsAlive before using
  // one.
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Engine;
  friend class Transform;
  GameObject(Engine& engine, std::string name, Scene* scene);

  void Attach(std::unique_ptr<Component> c, std::uint32_t callbacks);
  void OnParentChanged(bool wasActiveInHierarchy);
  void RefreshActive();

  Engine* engine_;
  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  // Cached result of activeSelf_ combined with the parent's own cached flag; RefreshActive acts
  // only when it changes.
  bool activeInHierarchy_ = true;
  // While set, Attach stores a component without creating it and RefreshActive does nothing.
  bool destroying_ = false;
  bool static_ = false;
  Transform transform_{this};
  // Declared after transform_, so the components are destroyed first and the transform still
  // exists while their destructors run.
  std::vector<std::unique_ptr<Component>> components_;
  std::size_t engineIndex_ = 0;  // place in the engine's object list
};

}  // namespace eng
