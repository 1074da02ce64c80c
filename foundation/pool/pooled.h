#pragma once
// Objects that pools hand out and take back: PoolUnitBase for scene units, PoolMonoBase for
// plain components. Handed out, an object is on and `m_bActiveGo` holds; when its lifetime is
// over (or its owner collects it) it returns itself to its pool and switches its object off,
// staying where it was.

#include <memory>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "foundation/game_manager.h"
#include "foundation/unit.h"

namespace hw {

// How a pooled object reaches the pool that made it. The pool clears `pool` when it goes, so an
// object that outlives its pool still collects itself safely (it just switches off).
struct PoolLink {
  class Receiver {
   public:
    virtual ~Receiver() = default;
    virtual void ReturnObject(eng::Component& object) = 0;
  };
  Receiver* pool = nullptr;
};

template <class Base>
class Pooled : public Base {
 public:
  // The return action bound to the owning pool; set when the pool makes the object.
  std::shared_ptr<PoolLink> m_pCollectHandler;
  float m_fCollectTime = 0.f;             // game time (s) at which the object returns itself
  eng::GameObject* m_pGameObject = nullptr;  // its own object, cached when created
  bool m_bActiveGo = false;               // handed out and not yet returned
  bool m_bInFreeList = false;             // held by its pool's free list (the pool keeps it)

  virtual void OnNewGameObject() {}
  virtual void OnPop() {}
  virtual void OnPush() {}

  // Returns this object to its pool now; does nothing when it is not handed out.
  void Collect() {
    if (!m_bActiveGo) return;
    m_bActiveGo = false;
    if (m_pCollectHandler && m_pCollectHandler->pool) m_pCollectHandler->pool->ReturnObject(*this);
    this->gameObject().SetActive(false);
  }

  // Subclasses that override this call it, or collect by themselves.
  void OnUpdate() override {
    if (m_fCollectTime < GameManager::m_fTime) Collect();
  }
};

class PoolUnitBase : public Pooled<Unit> {
 public:
  // Caches the object and transform and marks the unit active. Overrides call it first.
  void OnCreate() override;
};

class PoolMonoBase : public Pooled<eng::Component> {
 public:
  void OnCreate() override;
  eng::Transform* m_pTransform = nullptr;
};

}  // namespace hw
