#include "engine/core/game_object.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/routine_scheduler.h"

namespace eng {

GameObject::GameObject(Engine& engine, std::string name, Scene* scene)
    : engine_(&engine), scene_(scene), name_(std::move(name)) {}

GameObject::~GameObject() {
  for (auto& c : components_) c->Kill();
  Kill();
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Warning("layer ", layer, " is outside 0 to 31 on '", name_, "'");
    return;
  }
  if (layer == layer_) return;
  layer_ = layer;
  transform_.NoteObjectChange();
}

void GameObject::Attach(std::unique_ptr<Component> c, std::uint32_t callbacks) {
  Component& comp = *c;
  comp.owner_ = this;
  comp.callbacks_ = static_cast<std::uint8_t>(callbacks);
  components_.push_back(std::move(c));
  if (!IsAlive() || destroying_ || !activeInHierarchy_) return;  // created when first activated
  comp.created_ = true;
  comp.OnCreate();
  if (comp.IsAlive()) engine_->UpdateLive(comp);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active || !IsAlive()) return;
  activeSelf_ = active;
  RefreshActive();
}

void GameObject::OnParentChanged(bool /*wasActiveInHierarchy*/) {
  if (Transform* p = transform_.parent()) engine_->MoveToScene(*this, p->gameObject().scene_);
  RefreshActive();
}

void GameObject::RefreshActive() {
  if (!IsAlive() || destroying_) return;
  const Transform* p = transform_.parent();
  const bool now = activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  // Index loop: a callback may add components to this object.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (!c.IsAlive()) continue;
    if (now && !c.created_) {
      c.created_ = true;
      c.OnCreate();
      if (!c.IsAlive() || !IsAlive()) return;  // it destroyed itself (or this object)
    }
    engine_->UpdateLive(c);
    if (!now) engine_->routines().StopAll(c);
    if (!IsAlive()) return;
  }
  // Walk a snapshot: a callback may re-parent children. The snapshot lives in the engine's
  // scratch stack (nested calls push above it), so switching pooled objects allocates nothing.
  std::vector<Transform*>& scratch = engine_->activationScratch_;
  const std::size_t begin = scratch.size();
  scratch.insert(scratch.end(), transform_.children().begin(), transform_.children().end());
  const std::size_t end = scratch.size();
  for (std::size_t i = begin; i < end; ++i) scratch[i]->gameObject().RefreshActive();
  scratch.resize(begin);
}

}  // namespace eng
