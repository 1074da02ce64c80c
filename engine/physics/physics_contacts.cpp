// Contact and trigger calls: after each step the touching pairs are read from Bullet's manifolds,
// compared with the previous step's, and enter, stay and exit calls go to both sides.

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/physics_world.h"

namespace eng {
namespace {

// Points closer than this count as touching (m): resting contacts hover around zero.
constexpr float kTouchSlop = 0.01f;

}  // namespace

GameObject* Collision::gameObject() const {
  Collider* c = collider();
  return c ? &c->gameObject() : nullptr;
}

bool PhysicsWorld::Involves(const Pair& p, const Collider& c) {
  return static_cast<std::uint32_t>(p.key >> 32) == c.serial_ ||
         static_cast<std::uint32_t>(p.key & 0xFFFFFFFFu) == c.serial_;
}

Vector3 PhysicsWorld::PreStepVelocity(const Collider& c) const {
  return c.body_ ? c.body_->preStepVelocity_ : Vector3(0.f);
}

void PhysicsWorld::ScanContacts() {
  // One entry per touching point, then merged per collider pair.
  scratchPairs_.clear();
  const int manifolds = dispatcher_->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    const int n = m->getNumContacts();
    if (n == 0) continue;
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    for (int j = 0; j < n; ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      if (pt.getDistance() > kTouchSlop) continue;
      Collider* c0 = ColliderOf(o0, pt.m_index0);
      Collider* c1 = ColliderOf(o1, pt.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      const bool firstIsA = c0->serial_ < c1->serial_;
      Collider* a = firstIsA ? c0 : c1;
      Collider* b = firstIsA ? c1 : c0;
      Pair p;
      p.key = (static_cast<std::uint64_t>(a->serial_) << 32) | b->serial_;
      p.a = a;
      p.b = b;
      p.trigger = a->trigger_ || b->trigger_;
      p.contactCount = 1;
      p.order = static_cast<std::uint32_t>(scratchPairs_.size());
      // Bullet's normal points from body 1 toward body 0; ours from b toward a.
      const Vector3 normal = FromBt(pt.m_normalWorldOnB);
      p.contacts[0] = {FromBt(pt.getPositionWorldOnB()), firstIsA ? normal : -normal, pt.getDistance()};
      scratchPairs_.push_back(p);
    }
  }
  // Equal keys stay in scan order; a stable sort would take a buffer from the heap each step.
  std::sort(scratchPairs_.begin(), scratchPairs_.end(),
            [](const Pair& x, const Pair& y) { return x.key != y.key ? x.key < y.key : x.order < y.order; });
  std::size_t w = 0;
  for (std::size_t r = 0; r < scratchPairs_.size(); ++r) {
    if (w > 0 && scratchPairs_[w - 1].key == scratchPairs_[r].key) {
      Pair& into = scratchPairs_[w - 1];
      if (into.contactCount < Collision::kMaxContacts) into.contacts[into.contactCount++] = scratchPairs_[r].contacts[0];
      continue;
    }
    scratchPairs_[w++] = scratchPairs_[r];
  }
  scratchPairs_.resize(w);

  // Merge with the pairs of the last step.
  events_.clear();
  std::vector<Pair>& next = nextPairs_;
  next.clear();
  std::size_t i = 0, j = 0;
  auto asleep = [](const Collider* c) {
    const btCollisionObject* o = c->body_ && c->childIndex_ >= 0 ? c->body_->body_.get() : c->object_.get();
    return o && !o->isActive();
  };
  while (i < pairs_.size() || j < scratchPairs_.size()) {
    if (j == scratchPairs_.size() || (i < pairs_.size() && pairs_[i].key < scratchPairs_[j].key)) {
      const Pair& old = pairs_[i++];
      Collider* a = old.a.Get();
      Collider* b = old.b.Get();
      // Bullet skips pairs whose both sides sleep: they still touch, without stay calls.
      if (a && b && a->inWorld() && b->inWorld() && asleep(a) && asleep(b)) next.push_back(old);
      else events_.push_back({EventKind::Exit, old});
    } else if (i == pairs_.size() || scratchPairs_[j].key < pairs_[i].key) {
      events_.push_back({EventKind::Enter, scratchPairs_[j]});
      next.push_back(scratchPairs_[j++]);
    } else {
      events_.push_back({EventKind::Stay, scratchPairs_[j]});
      next.push_back(scratchPairs_[j++]);
      ++i;
    }
  }
  pairs_.swap(next);

  // Calls may change the world (destroy, disable, move): each event re-checks its colliders.
  // Nothing a call does writes the event list, which only the step fills.
  for (std::size_t e = 0; e < events_.size(); ++e) Deliver(events_[e]);
}

void PhysicsWorld::Deliver(const Event& e) {
  Collider* a = e.pair.a.Get();
  Collider* b = e.pair.b.Get();
  auto live = [&] { return a && b && a->IsAlive() && b->IsAlive(); };
  if (!live()) return;
  // A pair that ended meanwhile (a collider was taken out and its exits sent) is not called.
  auto current = [&] {
    return a->inWorld() && b->inWorld() && static_cast<std::uint32_t>(e.pair.key >> 32) == a->serial_ &&
           static_cast<std::uint32_t>(e.pair.key & 0xFFFFFFFFu) == b->serial_;
  };
  if (!current()) return;
  DeliverTo(*a, *b, e.pair, true, e.kind);
  if (live() && current()) DeliverTo(*b, *a, e.pair, false, e.kind);
}

void PhysicsWorld::DeliverTo(Collider& receiver, Collider& other, const Pair& p, bool receiverIsA, EventKind kind) {
  Collision collision;
  const Collision* info = nullptr;
  if (!p.trigger) {
    collision.colliderHandle = &other;
    collision.thisColliderHandle = &receiver;
    collision.rigidbodyHandle = other.body_;
    collision.relativeVelocity = PreStepVelocity(other) - PreStepVelocity(receiver);
    collision.contactCount = p.contactCount;
    for (int k = 0; k < p.contactCount; ++k) {
      collision.contacts[static_cast<std::size_t>(k)] = p.contacts[k];
      if (!receiverIsA) collision.contacts[static_cast<std::size_t>(k)].normal = -p.contacts[k].normal;
    }
    info = &collision;
  }
  // The collider's object hears it, and the body's object when the collider sits below it.
  Handle<GameObject> first(&receiver.gameObject());
  Handle<GameObject> second;
  if (receiver.body_ && &receiver.body_->gameObject() != &receiver.gameObject())
    second = Handle<GameObject>(&receiver.body_->gameObject());
  if (GameObject* g = first.Get()) CallComponents(*g, other, info, kind);
  if (GameObject* g = second.Get()) CallComponents(*g, other, info, kind);
}

void PhysicsWorld::CallComponents(GameObject& target, Collider& other, const Collision* collision, EventKind kind) {
  if (!target.activeInHierarchy()) return;
  if (static_cast<int>(scratchComponents_.size()) <= deliveryDepth_) scratchComponents_.emplace_back();
  std::vector<Handle<Component>>& list = scratchComponents_[static_cast<std::size_t>(deliveryDepth_)];
  list.clear();
  for (const auto& c : target.components())
    if (c->IsAlive()) list.emplace_back(c.get());
  ++deliveryDepth_;
  Handle<GameObject> targetHandle(&target);
  for (std::size_t i = 0; i < list.size(); ++i) {
    Component* c = list[i].Get();
    if (!c) continue;
    // Stop once the target went away or the other collider died in an earlier call.
    if (!targetHandle.Get() || !target.activeInHierarchy() || !other.IsAlive()) break;
    if (collision) {
      switch (kind) {
        case EventKind::Enter: c->OnCollisionEnter(*collision); break;
        case EventKind::Stay: c->OnCollisionStay(*collision); break;
        case EventKind::Exit: c->OnCollisionExit(*collision); break;
      }
    } else {
      switch (kind) {
        case EventKind::Enter: c->OnTriggerEnter(other); break;
        case EventKind::Stay: c->OnTriggerStay(other); break;
        case EventKind::Exit: c->OnTriggerExit(other); break;
      }
    }
  }
  --deliveryDepth_;
}

}  // namespace eng
