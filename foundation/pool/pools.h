#pragma once
// Pools of one object template each: UnitPool for pooled units (PoolUnitBase kinds), MonoPool
// for pooled components (PoolMonoBase kinds). A pool keeps only its free objects, last returned
// first reused; the ones handed out are not tracked. An empty pool makes a new object from the
// template, so a pool grows to the most objects in use at once. Once warm, Get and Return
// allocate nothing.

#include <algorithm>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/assets/object_template.h"
#include "engine/core/engine.h"
#include "engine/core/handle.h"
#include "engine/core/log.h"
#include "foundation/game_manager.h"
#include "foundation/pool/pooled.h"
#include "foundation/pool/resource_cache.h"

namespace hw {

template <class T>
class PoolCore : private PoolLink::Receiver {
 public:
  explicit PoolCore(std::string path = {}) : path_(std::move(path)), link_(std::make_shared<PoolLink>()) {
    link_->pool = this;
  }
  ~PoolCore() override { link_->pool = nullptr; }
  PoolCore(const PoolCore&) = delete;
  PoolCore& operator=(const PoolCore&) = delete;
  PoolCore(PoolCore&& o) noexcept
      : free_(std::move(o.free_)),
        path_(std::move(o.path_)),
        maker_(std::move(o.maker_)),
        link_(std::move(o.link_)),
        made_(o.made_),
        makerFirst_(o.makerFirst_),
        warned_(o.warned_) {
    if (link_) link_->pool = this;
    o.link_ = std::make_shared<PoolLink>();
    o.link_->pool = &o;
  }

  // Hands out an object that returns itself after `lifetime` seconds of game time; the caller
  // places and starts it. None (logged once) when the template loads nothing.
  T* Get(float lifetime) { return Take(lifetime, true); }

  // Takes an object back: pushed unless it is already free, and told OnPush either way. The
  // object's own flag says whether it is free, so a return costs the same at any pool size.
  void Return(T* object) {
    if (!object) return;
    if (!object->m_bInFreeList) {
      object->m_bInFreeList = true;
      free_.emplace_back(object);
    }
    object->OnPush();
  }

  const std::string& path() const { return path_; }
  std::size_t freeCount() const { return free_.size(); }

  // Forgets every free object without touching it (they stay switched off where they are and go
  // with their scene); later takes make new ones. The match does this when its scene ends.
  void ForgetFree() {
    for (const eng::Handle<T>& h : free_)
      if (T* t = h.Get()) t->m_bInFreeList = false;
    free_.clear();
  }

  // Makes a new object in code whenever the template path loads nothing, so that a pool of an
  // object built in code needs no content file (a file at the path, when there is one, wins).
  using Maker = std::function<eng::GameObject*()>;
  void SetMaker(Maker maker) { maker_ = std::move(maker); }
  // Makes every new object with the maker, whatever the path loads: how a test puts stand-ins
  // that record what they are given into a pool whose kind has a real template.
  void ForceMaker(Maker maker) {
    maker_ = std::move(maker);
    makerFirst_ = true;
  }

 protected:
  T* Take(float lifetime, bool activate) {
    T* t = nullptr;
    // A free object can be gone with its scene; skip those.
    while (!t && !free_.empty()) {
      t = free_.back().Get();
      free_.pop_back();
    }
    if (t) {
      t->m_bInFreeList = false;
      if (activate) t->gameObject().SetActive(true);
      t->OnPop();
    } else if (!(t = Create())) {
      return nullptr;
    }
    t->m_bActiveGo = true;
    t->m_fCollectTime = GameManager::m_fTime + lifetime;
    return t;
  }

  std::vector<eng::Handle<T>> free_;

 private:
  T* Create() {
    eng::GameObject* o = nullptr;
    if (makerFirst_ && maker_) {
      o = maker_();
    } else {
      const auto tmpl = ResourceCache::Load<eng::ObjectTemplate>(path_);
      o = tmpl ? tmpl->Instantiate() : maker_ ? maker_() : nullptr;
    }
    T* t = o ? o->template GetComponent<T>() : nullptr;
    if (!t) {
      if (!warned_) {
        warned_ = true;
        eng::Log::Error("pool of '", path_, "': ",
                        !o ? "the template loads nothing" : "the object lacks the pooled component");
      }
      if (o) eng::GetEngine().Destroy(o);
      return nullptr;
    }
    t->m_pCollectHandler = link_;
    // Room in the free stack for every object made, so a return never allocates: a battle
    // whose fallen drop their weapons hands many back without taking them out again.
    if (++made_ > free_.capacity()) free_.reserve(std::max(made_, 2 * free_.capacity()));
    t->OnNewGameObject();
    return t;
  }

  void ReturnObject(eng::Component& c) override {
    if (T* t = dynamic_cast<T*>(&c)) Return(t);
  }

  std::string path_;
  Maker maker_;
  std::shared_ptr<PoolLink> link_;
  std::size_t made_ = 0;
  bool makerFirst_ = false;
  bool warned_ = false;
};

template <class T>
class UnitPool : public PoolCore<T> {
  static_assert(std::is_base_of_v<PoolUnitBase, T>, "unit pools hold pooled units");

 public:
  using PoolCore<T>::PoolCore;
  // As Get, but an object taken from the free stack stays switched off.
  T* GetInactive(float lifetime) { return this->Take(lifetime, false); }
};

template <class T>
class MonoPool : public PoolCore<T> {
  static_assert(std::is_base_of_v<PoolMonoBase, T>, "mono pools hold pooled components");

 public:
  using PoolCore<T>::PoolCore;
  // Destroys every free object (at the end of the frame).
  void Clear() {
    for (const eng::Handle<T>& h : this->free_)
      if (T* t = h.Get()) {
        t->m_bInFreeList = false;
        eng::GetEngine().Destroy(&t->gameObject());
      }
    this->free_.clear();
  }
};

}  // namespace hw
