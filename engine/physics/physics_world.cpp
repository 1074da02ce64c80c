#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/wheel_collider.h"

namespace eng {
namespace {

PhysicsWorld* g_world = nullptr;

// Bits of a collision object's user index 3, read by the pair filter.
enum ObjectBits : int { kBitTrigger = 1, kBitMoves = 2, kBitDynamic = 4 };

// Below 1 cm/s (and rad/s ×10) for a while, a body falls asleep.
constexpr float kSleepLinear = 0.1f;
constexpr float kSleepAngular = 0.1f;
// Unity-like default turning resistance (fraction of angular velocity lost per second).
constexpr float kAngularDamping = 0.05f;
// Rounds of the wheels' grip solve per step.
constexpr int kGripRounds = 4;

// Surfaces in contact use the mean of their friction and bounce.
bool CombineMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                      const btCollisionObjectWrapper* w1, int, int index1) {
  const Collider* a = PhysicsWorld::ColliderOf(w0->getCollisionObject(), index0);
  const Collider* b = PhysicsWorld::ColliderOf(w1->getCollisionObject(), index1);
  if (a && b) {
    cp.m_combinedFriction = 0.5f * (a->material().dynamicFriction + b->material().dynamicFriction);
    cp.m_combinedRestitution = 0.5f * (a->material().bounciness + b->material().bounciness);
  }
  return true;
}

bool SameVec(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool SameQuat(const Quaternion& a, const Quaternion& b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

Vector3 AbsScale(const Transform& t) {
  const Vector3 s = t.lossyScale();
  return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

const Rigidbody* BodyOfObject(const btCollisionObject& o) {
  if (o.getUserIndex() == PhysicsWorld::kBodyObject) return static_cast<const Rigidbody*>(o.getUserPointer());
  const auto* c = static_cast<const Collider*>(o.getUserPointer());
  return c ? c->attachedRigidbody() : nullptr;
}

}  // namespace

// The broadphase keeps only the pairs that can produce a contact or a trigger call.
class PairFilter final : public btOverlapFilterCallback {
 public:
  explicit PairFilter(const PhysicsWorld& world) : world_(world) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    return world_.PairAllowed(*static_cast<const btCollisionObject*>(p0->m_clientObject),
                              *static_cast<const btCollisionObject*>(p1->m_clientObject));
  }

 private:
  const PhysicsWorld& world_;
};

// Defined beside Bullet's pooled heap; calling it keeps that file, and so its installation
// before main, in every program that has a physics world.
bool BulletHeapInstalled();

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine) {
  if (!BulletHeapInstalled()) Log::Error("physics: Bullet's pooled heap is not installed");
  config_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
  world_->setGravity(ToBt(gravity_));
  // Static objects sleep and are updated when moved; only awake objects are re-bounded per step.
  world_->setForceUpdateAllAabbs(false);
  filter_ = std::make_unique<PairFilter>(*this);
  world_->getPairCache()->setOverlapFilterCallback(filter_.get());
  gContactAddedCallback = &CombineMaterials;
  for (std::uint32_t& m : collideMask_) m = ~0u;
  g_world = this;
}

PhysicsWorld::~PhysicsWorld() {
  // The engine destroys every object first; what is left is taken out quietly.
  while (!wheels_.empty()) RemoveWheel(*wheels_.back());
  while (!colliders_.empty()) {
    Collider& c = *colliders_.back();
    Unhome(c);
    Unfollow(c);
    colliders_.pop_back();
    c.worldIndex_ = -1;
  }
  while (!bodies_.empty()) {
    Rigidbody& b = *bodies_.back();
    world_->removeRigidBody(b.body_.get());
    bodies_.pop_back();
    b.worldIndex_ = -1;
  }
  pairs_.clear();
  if (g_world == this) g_world = nullptr;
}

PhysicsWorld& PhysicsWorld::Current() {
  Engine& e = Engine::Current();
  if (g_world && &g_world->engine_ == &e) return *g_world;
  return e.System<PhysicsWorld>();
}

PhysicsWorld* PhysicsWorld::Existing() {
  if (!g_world || !Engine::HasCurrent() || &g_world->engine_ != &Engine::Current()) return nullptr;
  return g_world;
}

void PhysicsWorld::AssertMutable() const {
  assert(readers_.load() == 0 && "the physics world changed while a batch of queries was reading it");
  assert(!stepping_ && "the physics world changed during its own step");
}

void PhysicsWorld::BeginConcurrentReads() const {
  assert(!stepping_ && "queries may not run in parallel while the world steps");
  readers_.fetch_add(1);
}
void PhysicsWorld::EndConcurrentReads() const { readers_.fetch_sub(1); }

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* object, int childIndex) {
  if (!object) return nullptr;
  if (object->getUserIndex() == kOwnObject) return static_cast<Collider*>(object->getUserPointer());
  if (object->getUserIndex() != kBodyObject) return nullptr;
  const auto* b = static_cast<const Rigidbody*>(object->getUserPointer());
  if (childIndex < 0 || childIndex >= static_cast<int>(b->children_.size())) return nullptr;
  return b->children_[static_cast<std::size_t>(childIndex)];
}

bool PhysicsWorld::Passes(const Collider& c, const QueryFilter& filter) {
  if (!((filter.layerMask >> (static_cast<unsigned>(c.gameObject().layer()) & 31u)) & 1u)) return false;
  if (c.trigger_ && !filter.hitTriggers) return false;
  return !(filter.ignoreBody && c.body_ == filter.ignoreBody);
}

bool PhysicsWorld::PairAllowed(const btCollisionObject& a, const btCollisionObject& b) const {
  const int fa = a.getUserIndex3();
  const int fb = b.getUserIndex3();
  if (!((fa | fb) & kBitMoves)) return false;  // two static colliders never meet
  if (!LayersCollide(a.getUserIndex2(), b.getUserIndex2())) return false;
  const Rigidbody* ba = BodyOfObject(a);
  if (ba && ba == BodyOfObject(b)) return false;  // one body's own parts
  if ((fa | fb) & kBitTrigger) return true;
  return ((fa | fb) & kBitDynamic) != 0;  // solid contacts need a dynamic body
}

// ---- registration ---------------------------------------------------------------------------

Rigidbody* PhysicsWorld::ResolveBody(const Collider& c) const {
  for (const Transform* t = &c.transform(); t; t = t->parent()) {
    Rigidbody* b = t->gameObject().GetComponent<Rigidbody>();
    if (b && b->inWorld()) return b;
  }
  return nullptr;
}

// A static object (a collider without a body) enters the broadphase alone, outside Bullet's
// object list: the step walks that list several times (bounds, islands, kinematic states) and a
// static object needs none of it, while its proxy is all that queries and the pairs with moving
// objects use. Its world-array index stays -1, which tells it apart when it leaves.
void PhysicsWorld::AddToBullet(btCollisionObject& object) {
  if (btRigidBody* rb = btRigidBody::upcast(&object)) {
    world_->addRigidBody(rb, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  } else if (object.isStaticObject()) {
    btVector3 low, high;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), low, high);
    object.setBroadphaseHandle(broadphase_->createProxy(low, high, object.getCollisionShape()->getShapeType(), &object,
                                                        btBroadphaseProxy::DefaultFilter,
                                                        btBroadphaseProxy::AllFilter, dispatcher_.get()));
  } else {
    world_->addCollisionObject(&object, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  }
}

void PhysicsWorld::RemoveFromBullet(btCollisionObject& object) {
  btBroadphaseProxy* proxy = object.getBroadphaseHandle();
  if (!proxy) return;
  if (btRigidBody* rb = btRigidBody::upcast(&object)) {
    world_->removeRigidBody(rb);
  } else if (object.getWorldArrayIndex() < 0) {
    broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(proxy, dispatcher_.get());
    broadphase_->destroyProxy(proxy, dispatcher_.get());
    object.setBroadphaseHandle(nullptr);
  } else {
    world_->removeCollisionObject(&object);
  }
}

void PhysicsWorld::ReAdd(btCollisionObject& object) {
  if (!object.getBroadphaseHandle()) return;
  RemoveFromBullet(object);
  AddToBullet(object);
}

void PhysicsWorld::AddCollider(Collider& c) {
  if (c.worldIndex_ >= 0) return;
  AssertMutable();
  c.serial_ = nextSerial_++;
  c.worldIndex_ = static_cast<int>(colliders_.size());
  colliders_.push_back(&c);
  Transform& t = c.transform();
  c.parentSeen_ = t.parent();
  c.layerSeen_ = c.gameObject().layer();
  c.scaleSeen_ = AbsScale(t);
  c.shape_ = c.BuildShape(c.scaleSeen_);
  Home(c);
  Follow(c);
}

void PhysicsWorld::Follow(Collider& c) {
  Transform& t = c.transform();
  c.nextOnNode_ = t.moveList() == &moved_ ? static_cast<Collider*>(t.moveTag()) : nullptr;
  moved_.Follow(t, &c);
}

void PhysicsWorld::Unfollow(Collider& c) {
  Transform& t = c.transform();
  if (t.moveList() != &moved_) return;
  auto* head = static_cast<Collider*>(t.moveTag());
  if (head == &c) {
    head = c.nextOnNode_;
  } else {
    for (Collider* p = head; p; p = p->nextOnNode_)
      if (p->nextOnNode_ == &c) {
        p->nextOnNode_ = c.nextOnNode_;
        break;
      }
  }
  c.nextOnNode_ = nullptr;
  if (head) moved_.Follow(t, head);
  else moved_.Unfollow(t);
}

void PhysicsWorld::RemoveCollider(Collider& c, bool notifyOwnSide) {
  if (c.worldIndex_ < 0) return;
  AssertMutable();
  Unhome(c);
  Unfollow(c);
  const auto idx = static_cast<std::size_t>(c.worldIndex_);
  colliders_[idx] = colliders_.back();
  colliders_[idx]->worldIndex_ = static_cast<int>(idx);
  colliders_.pop_back();
  c.worldIndex_ = -1;

  // End its contacts: take the pairs out first, so that calls made from the exits see a
  // consistent list. The ended pairs wait in a kept scratch stack (exits may remove colliders
  // in turn), so a dying character's parts leave without allocating.
  const std::size_t endedBegin = scratchEnded_.size();
  for (std::size_t i = 0; i < pairs_.size();) {
    const Pair& p = pairs_[i];
    if (Involves(p, c)) {
      scratchEnded_.push_back(p);
      pairs_.erase(pairs_.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  const std::size_t endedEnd = scratchEnded_.size();
  struct Unwind {
    std::vector<Pair>& stack;
    std::size_t begin;
    ~Unwind() { stack.resize(begin); }
  } unwind{scratchEnded_, endedBegin};
  if (shuttingDown_) return;
  for (std::size_t i = endedBegin; i < endedEnd; ++i) {
    const Pair p = scratchEnded_[i];  // a copy: a nested removal may grow the stack
    const bool cIsA = static_cast<std::uint32_t>(p.key >> 32) == c.serial_;
    Collider* other = cIsA ? p.b.Get() : p.a.Get();
    if (!other || !other->inWorld() || !c.IsAlive()) continue;
    DeliverTo(*other, c, p, !cIsA, EventKind::Exit);
    if (notifyOwnSide && c.IsAlive() && other->IsAlive()) DeliverTo(c, *other, p, cIsA, EventKind::Exit);
  }
}

void PhysicsWorld::RebuildCollider(Collider& c) {
  if (c.worldIndex_ < 0) return;
  AssertMutable();
  Unhome(c);
  c.scaleSeen_ = AbsScale(c.transform());
  c.shape_ = c.BuildShape(c.scaleSeen_);
  Home(c);
}

void PhysicsWorld::ColliderSettingsChanged(Collider& c) {
  if (c.worldIndex_ < 0) return;
  AssertMutable();
  // Trigger and material changes can move the collider between a body's compound and an object
  // of its own, and change which pairs exist.
  Unhome(c);
  Home(c);
}

void PhysicsWorld::Home(Collider& c) {
  if (!c.shape_) return;  // degenerate geometry: registered, but nothing to hit
  Rigidbody* b = ResolveBody(c);
  const bool solid = !c.trigger_ && c.type_ != ColliderType::TriangleMesh;
  if (b && solid) AddChild(*b, c);
  else AddOwnObject(c, b);
}

void PhysicsWorld::Unhome(Collider& c) {
  if (Rigidbody* b = c.body_) {
    if (c.childIndex_ >= 0) {
      RemoveChild(*b, c);
    } else {
      std::erase(b->followers_, &c);
    }
  }
  if (c.object_) RemoveFromBullet(*c.object_);
  c.body_ = nullptr;
  c.childIndex_ = -1;
}

namespace {
// The collider's pose in the world: its object's pose with the centre applied (scale included).
void ColliderWorldPose(const Collider& c, Vector3 center, Vector3& pos, Quaternion& rot) {
  const Transform& t = c.transform();
  pos = t.TransformPoint(center);
  rot = t.rotation();
}

// The collider's pose in its body's frame, built from local values only, so that it stays
// bit-identical while nothing between the two moves.
// Each level scales, turns and moves the point, as its local matrix would, without building one:
// characters carry a dozen colliders below their body and this runs for each of them every step.
void ChildLocalPose(const Rigidbody& b, const Collider& c, Vector3 center, Vector3& pos, Quaternion& rot) {
  Vector3 p = center;
  Quaternion q = kIdentity;
  for (const Transform* t = &c.transform(); t && t != &b.transform(); t = t->parent()) {
    p = t->localPosition() + t->localRotation() * (t->localScale() * p);
    q = t->localRotation() * q;
  }
  pos = p * b.transform().lossyScale() - b.centerOfMass();
  rot = glm::normalize(q);
}

// Bullet places a body by its centre of mass; the object sits at its origin.
btTransform BodyPose(const Rigidbody& b, const Vector3& pos, const Quaternion& rot) {
  return ToBt(pos + rot * b.centerOfMass(), rot);
}
}  // namespace

void PhysicsWorld::ApplyObjectFlags(Collider& c, Rigidbody* follow) {
  btCollisionObject& o = *c.object_;
  int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  flags |= follow ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (c.trigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  o.setCollisionFlags(flags);
  o.setUserPointer(&c);
  o.setUserIndex(kOwnObject);
  o.setUserIndex2(c.layerSeen_);
  o.setUserIndex3((c.trigger_ ? kBitTrigger : 0) | (follow ? kBitMoves : 0));
  o.setFriction(c.material_.dynamicFriction);
  o.setRestitution(c.material_.bounciness);
  o.forceActivationState(follow ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
}

void PhysicsWorld::AddOwnObject(Collider& c, Rigidbody* follow) {
  if (!c.object_) c.object_ = std::make_unique<btCollisionObject>();
  btCollisionObject& o = *c.object_;
  o.setCollisionShape(c.shape_.get());
  ColliderWorldPose(c, c.localCenter(), c.positionSeen_, c.rotationSeen_);
  const btTransform pose = ToBt(c.positionSeen_, c.rotationSeen_);
  o.setWorldTransform(pose);
  o.setInterpolationWorldTransform(pose);
  c.body_ = follow;
  c.childIndex_ = -1;
  if (follow) follow->followers_.push_back(&c);
  ApplyObjectFlags(c, follow);
  AddToBullet(o);
}

void PhysicsWorld::AddChild(Rigidbody& b, Collider& c) {
  ChildLocalPose(b, c, c.localCenter(), c.positionSeen_, c.rotationSeen_);
  b.compound_->addChildShape(ToBt(c.positionSeen_, c.rotationSeen_), c.shape_.get());
  c.childIndex_ = b.compound_->getNumChildShapes() - 1;
  c.body_ = &b;
  b.children_.push_back(&c);
  RefreshBody(b);
}

void PhysicsWorld::RemoveChild(Rigidbody& b, Collider& c) {
  const int idx = c.childIndex_;
  // Bullet moves the last child into the gap; the list follows it.
  b.compound_->removeChildShapeByIndex(idx);
  auto& kids = b.children_;
  kids[static_cast<std::size_t>(idx)] = kids.back();
  kids[static_cast<std::size_t>(idx)]->childIndex_ = idx;
  kids.pop_back();
  c.childIndex_ = -1;
  RefreshBody(b);
}

void PhysicsWorld::RefreshBody(Rigidbody& b) {
  btRigidBody& rb = *b.body_;
  const bool inBullet = rb.getBroadphaseHandle() != nullptr;
  const bool wasKinematic = rb.isKinematicObject();
  // Content may hold any mass: a dynamic body keeps a little.
  if (!(b.mass_ >= 1e-7f) || !std::isfinite(b.mass_)) b.mass_ = std::isfinite(b.mass_) ? 1e-7f : 1.f;
  const float mass = b.kinematic_ ? 0.f : b.mass_;
  btVector3 inertia(0, 0, 0);
  if (!b.kinematic_) {
    if (b.compound_->getNumChildShapes() > 0) b.compound_->calculateLocalInertia(mass, inertia);
    else inertia.setValue(mass / 6.f, mass / 6.f, mass / 6.f);  // a unit cube
  }
  rb.setMassProps(mass, inertia);
  int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  if (b.kinematic_) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  rb.setCollisionFlags(flags);
  rb.updateInertiaTensor();

  const std::uint32_t c = b.constraints_;
  rb.setLinearFactor(btVector3(c & kFreezePositionX ? 0.f : 1.f, c & kFreezePositionY ? 0.f : 1.f,
                               c & kFreezePositionZ ? 0.f : 1.f));
  rb.setAngularFactor(btVector3(c & kFreezeRotationX ? 0.f : 1.f, c & kFreezeRotationY ? 0.f : 1.f,
                                c & kFreezeRotationZ ? 0.f : 1.f));
  if (b.useGravity_ && !b.kinematic_) {
    rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    rb.setGravity(ToBt(gravity_));
  } else {
    rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rb.setGravity(btVector3(0, 0, 0));
  }
  rb.setUserIndex2(b.layerSeen_);
  rb.setUserIndex3(kBitMoves | (b.kinematic_ ? 0 : kBitDynamic));
  if (!b.children_.empty()) {
    rb.setFriction(b.children_.front()->material_.dynamicFriction);
    rb.setRestitution(b.children_.front()->material_.bounciness);
  }
  b.compound_->recalculateLocalAabb();
  if (b.kinematic_) {
    rb.forceActivationState(DISABLE_DEACTIVATION);
  } else if (wasKinematic || rb.getActivationState() == DISABLE_DEACTIVATION) {
    rb.forceActivationState(ACTIVE_TAG);
  }
  if (inBullet) {
    // Bullet keeps kinematic and dynamic bodies in different lists: a change of kind re-adds.
    if (wasKinematic != b.kinematic_) ReAdd(rb);
    else world_->updateSingleAabb(&rb);
    if (!b.kinematic_) rb.activate(true);
  }
}

void PhysicsWorld::AddBody(Rigidbody& b) {
  if (b.worldIndex_ >= 0) return;
  AssertMutable();
  if (!b.compound_) b.compound_ = std::make_unique<btCompoundShape>(false);
  if (!b.body_) {
    btRigidBody::btRigidBodyConstructionInfo info(b.mass_, nullptr, b.compound_.get());
    b.body_ = std::make_unique<btRigidBody>(info);
  }
  btRigidBody& rb = *b.body_;
  rb.setUserPointer(&b);
  rb.setUserIndex(kBodyObject);
  rb.setSleepingThresholds(kSleepLinear, kSleepAngular);
  rb.setDamping(0.f, kAngularDamping);
  Transform& t = b.transform();
  b.positionSeen_ = t.position();
  b.rotationSeen_ = t.rotation();
  b.layerSeen_ = b.gameObject().layer();
  const btTransform pose = BodyPose(b, b.positionSeen_, b.rotationSeen_);
  rb.setWorldTransform(pose);
  rb.setInterpolationWorldTransform(pose);
  b.serial_ = nextSerial_++;
  b.worldIndex_ = static_cast<int>(bodies_.size());
  bodies_.push_back(&b);
  RefreshBody(b);
  AddToBullet(rb);
  if (!b.kinematic_) {
    rb.setLinearVelocity(ToBt(b.velocity_) * rb.getLinearFactor());
    rb.setAngularVelocity(ToBt(b.angularVelocity_) * rb.getAngularFactor());
  }

  // Colliders and wheels below it that now belong to it.
  // (Snapshots in the kept scratch stacks, as in RemoveBody: a revived ragdoll adds its bones.)
  const std::size_t partsBegin = scratchParts_.size();
  b.gameObject().GetComponentsInChildren<Collider>(scratchParts_);
  const std::size_t partsEnd = scratchParts_.size();
  for (std::size_t i = partsBegin; i < partsEnd; ++i) {
    Collider& c = *scratchParts_[i];
    if (c.inWorld() && c.shape_ && ResolveBody(c) != c.body_) {
      Unhome(c);
      Home(c);
    }
  }
  scratchParts_.resize(partsBegin);
  const std::size_t wheelsBegin = scratchWheels_.size();
  b.gameObject().GetComponentsInChildren<WheelCollider>(scratchWheels_);
  const std::size_t wheelsEnd = scratchWheels_.size();
  for (std::size_t i = wheelsBegin; i < wheelsEnd; ++i) {
    WheelCollider& w = *scratchWheels_[i];
    if (w.worldIndex_ >= 0) {
      RemoveWheel(w);
      AddWheel(w);
    }
  }
  scratchWheels_.resize(wheelsBegin);
}

void PhysicsWorld::RemoveBody(Rigidbody& b) {
  if (b.worldIndex_ < 0) return;
  AssertMutable();
  btRigidBody& rb = *b.body_;
  if (!b.kinematic_) {
    b.velocity_ = FromBt(rb.getLinearVelocity());
    b.angularVelocity_ = FromBt(rb.getAngularVelocity());
  }
  const auto idx = static_cast<std::size_t>(b.worldIndex_);
  bodies_[idx] = bodies_.back();
  bodies_[idx]->worldIndex_ = static_cast<int>(idx);
  bodies_.pop_back();
  b.worldIndex_ = -1;

  // Bodies leave the world whenever a pooled character dies or returns: the snapshots live in
  // kept scratch stacks, so that allocates nothing once they have grown.
  const std::size_t partsBegin = scratchParts_.size();
  scratchParts_.insert(scratchParts_.end(), b.children_.begin(), b.children_.end());
  scratchParts_.insert(scratchParts_.end(), b.followers_.begin(), b.followers_.end());
  const std::size_t partsEnd = scratchParts_.size();
  for (std::size_t i = partsBegin; i < partsEnd; ++i) Unhome(*scratchParts_[i]);
  world_->removeRigidBody(&rb);
  for (std::size_t i = partsBegin; i < partsEnd; ++i) {
    Collider& c = *scratchParts_[i];
    // A part whose object is leaving the hierarchy is about to be disabled itself.
    if (c.gameObject().activeInHierarchy()) Home(c);
    else RemoveCollider(c, false);
  }
  scratchParts_.resize(partsBegin);
  const std::size_t wheelsBegin = scratchWheels_.size();
  scratchWheels_.insert(scratchWheels_.end(), b.wheels_.begin(), b.wheels_.end());
  const std::size_t wheelsEnd = scratchWheels_.size();
  for (std::size_t i = wheelsBegin; i < wheelsEnd; ++i) {
    WheelCollider& w = *scratchWheels_[i];
    RemoveWheel(w);
    if (w.gameObject().activeInHierarchy()) AddWheel(w);
  }
  scratchWheels_.resize(wheelsBegin);
}

void PhysicsWorld::BodySettingsChanged(Rigidbody& b) {
  if (b.worldIndex_ < 0) return;
  AssertMutable();
  RefreshBody(b);
}

void PhysicsWorld::CenterOfMassChanged(Rigidbody& b) {
  if (b.worldIndex_ < 0) return;
  AssertMutable();
  for (Collider* c : b.children_) {
    ChildLocalPose(b, *c, c->localCenter(), c->positionSeen_, c->rotationSeen_);
    b.compound_->updateChildTransform(c->childIndex_, ToBt(c->positionSeen_, c->rotationSeen_), false);
  }
  btRigidBody& rb = *b.body_;
  const btTransform pose = BodyPose(b, b.positionSeen_, b.rotationSeen_);
  rb.setWorldTransform(pose);
  rb.setInterpolationWorldTransform(pose);
  RefreshBody(b);
  world_->updateSingleAabb(&rb);
}

void PhysicsWorld::AddWheel(WheelCollider& w) {
  if (w.worldIndex_ >= 0) return;
  w.worldIndex_ = static_cast<int>(wheels_.size());
  wheels_.push_back(&w);
  w.body_ = nullptr;
  for (const Transform* t = &w.transform(); t; t = t->parent()) {
    Rigidbody* b = t->gameObject().GetComponent<Rigidbody>();
    if (b && b->inWorld()) {
      w.body_ = b;
      b->wheels_.push_back(&w);
      break;
    }
  }
}

void PhysicsWorld::RemoveWheel(WheelCollider& w) {
  if (w.worldIndex_ < 0) return;
  const auto idx = static_cast<std::size_t>(w.worldIndex_);
  wheels_[idx] = wheels_.back();
  wheels_[idx]->worldIndex_ = static_cast<int>(idx);
  wheels_.pop_back();
  w.worldIndex_ = -1;
  if (w.body_) std::erase(w.body_->wheels_, &w);
  w.body_ = nullptr;
  w.grounded_ = false;
}

// ---- layers and gravity ---------------------------------------------------------------------

void PhysicsWorld::SetIgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return;
  AssertMutable();
  const std::uint32_t before = collideMask_[a];
  if (ignore) {
    collideMask_[a] &= ~(1u << b);
    collideMask_[b] &= ~(1u << a);
  } else {
    collideMask_[a] |= 1u << b;
    collideMask_[b] |= 1u << a;
  }
  if (collideMask_[a] != before) ReFilterAll();
}

void PhysicsWorld::ReFilterAll() {
  // Re-adding makes the broadphase ask the filter again for every pair.
  for (Collider* c : colliders_)
    if (c->object_) ReAdd(*c->object_);
  for (Rigidbody* b : bodies_) ReAdd(*b->body_);
}

int PhysicsWorld::solverIterations() const { return world_->getSolverInfo().m_numIterations; }

void PhysicsWorld::SetSolverIterations(int iterations) {
  AssertMutable();
  world_->getSolverInfo().m_numIterations = std::max(iterations, 1);
}

void PhysicsWorld::SetGravity(const Vector3& g) {
  AssertMutable();
  gravity_ = g;
  world_->setGravity(ToBt(g));
  for (Rigidbody* b : bodies_)
    if (b->useGravity_ && !b->kinematic_) b->body_->setGravity(ToBt(g));
}

// ---- the step -------------------------------------------------------------------------------

void PhysicsWorld::SyncCollider(Collider& c) {
  Transform& t = c.transform();
  if (t.parent() != c.parentSeen_) {
    c.parentSeen_ = t.parent();
    if (c.shape_ && ResolveBody(c) != c.body_) {
      Unhome(c);
      Home(c);
    }
  }
  const int layer = c.gameObject().layer();
  if (layer != c.layerSeen_) {
    c.layerSeen_ = layer;
    if (c.object_ && c.object_->getBroadphaseHandle()) {
      c.object_->setUserIndex2(layer);
      ReAdd(*c.object_);
    }
  }
  // Scale and pose follow the transform alone: an unchanged stamp means neither moved. (Centre
  // and shape changes rebuild the collider at once.)
  const std::uint32_t stamp = t.changeStamp();
  if (stamp == c.stampSeen_) return;
  c.stampSeen_ = stamp;
  if (!SameVec(AbsScale(t), c.scaleSeen_)) {
    RebuildCollider(c);
    return;
  }
  if (!c.shape_) return;
  Vector3 pos;
  Quaternion rot;
  if (c.body_ && c.childIndex_ >= 0) {
    ChildLocalPose(*c.body_, c, c.localCenter(), pos, rot);
    if (SameVec(pos, c.positionSeen_) && SameQuat(rot, c.rotationSeen_)) return;
    c.positionSeen_ = pos;
    c.rotationSeen_ = rot;
    c.body_->compound_->updateChildTransform(c.childIndex_, ToBt(pos, rot), true);
    c.body_->boundsDirty_ = true;
  } else if (c.object_ && c.object_->getBroadphaseHandle()) {
    ColliderWorldPose(c, c.localCenter(), pos, rot);
    if (SameVec(pos, c.positionSeen_) && SameQuat(rot, c.rotationSeen_)) return;
    c.positionSeen_ = pos;
    c.rotationSeen_ = rot;
    const btTransform pose = ToBt(pos, rot);
    c.object_->setWorldTransform(pose);
    if (!c.body_) c.object_->setInterpolationWorldTransform(pose);
    world_->updateSingleAabb(c.object_.get());
  }
}

void PhysicsWorld::SyncBody(Rigidbody& b, float dt) {
  btRigidBody& rb = *b.body_;
  Transform& t = b.transform();
  const int layer = b.gameObject().layer();
  if (layer != b.layerSeen_) {
    b.layerSeen_ = layer;
    rb.setUserIndex2(layer);
    ReAdd(rb);
  }
  const Vector3 pos = t.position();
  const Quaternion rot = t.rotation();
  const bool moved = !SameVec(pos, b.positionSeen_) || !SameQuat(rot, b.rotationSeen_);
  if (b.kinematic_) {
    // Bullet derives the kinematic velocity from the pose change over the step.
    b.preStepVelocity_ = moved && dt > 0.f ? (pos - b.positionSeen_) / dt : Vector3(0.f);
    if (moved) {
      rb.setWorldTransform(BodyPose(b, pos, rot));
      world_->updateSingleAabb(&rb);
    }
  } else {
    if (moved) {
      // Game code moved a dynamic body: it is placed there.
      const btTransform pose = BodyPose(b, pos, rot);
      rb.setWorldTransform(pose);
      rb.setInterpolationWorldTransform(pose);
      rb.activate(true);
      world_->updateSingleAabb(&rb);
    }
    b.preStepVelocity_ = FromBt(rb.getLinearVelocity());
  }
  if (moved) {
    b.positionSeen_ = pos;
    b.rotationSeen_ = rot;
  }
  if (b.boundsDirty_) {
    b.boundsDirty_ = false;
    world_->updateSingleAabb(&rb);
  }
}

void PhysicsWorld::SyncTransforms(float dt) {
  AssertMutable();
  // Only the colliders whose transform changed since the last sync: a still collider costs
  // nothing, however many stand in the world.
  moved_.Take([this](Transform& t) {
    for (Collider* c = static_cast<Collider*>(t.moveTag()); c; c = c->nextOnNode_) SyncCollider(*c);
  });
  // Index loop: keep it safe should a sync ever reorder the bodies.
  for (std::size_t i = 0; i < bodies_.size(); ++i) SyncBody(*bodies_[i], dt);
}

void PhysicsWorld::WriteBackBodies() {
  for (Rigidbody* b : bodies_) {
    btRigidBody& rb = *b->body_;
    if (b->kinematic_ || !rb.isActive()) continue;
    const btTransform& pose = rb.getWorldTransform();
    Transform& t = b->transform();
    const Quaternion rot = glm::normalize(FromBt(pose.getRotation()));
    t.SetPositionAndRotation(FromBt(pose.getOrigin()) - rot * b->centerOfMass(), rot);
    b->positionSeen_ = t.position();
    b->rotationSeen_ = t.rotation();
    // Triggers riding on the body follow it at once, so that queries see them where it is.
    for (Collider* f : b->followers_) SyncCollider(*f);
  }
}

void PhysicsWorld::OnFixedStep(float fixedDelta) {
  if (fixedDelta <= 0.f) return;
  SyncTransforms(fixedDelta);
  if (!wheels_.empty()) {
    for (WheelCollider* w : wheels_)
      if (w->body_) w->body_->groundedWheels_ = 0;
    for (WheelCollider* w : wheels_) w->Sense(*this);
    for (WheelCollider* w : wheels_) w->Suspend(fixedDelta);
    for (WheelCollider* w : wheels_) w->ApplySuspension();
    for (WheelCollider* w : wheels_) w->BeginGrip(fixedDelta);
    for (int round = 0; round < kGripRounds; ++round)
      for (WheelCollider* w : wheels_) w->GripIteration(fixedDelta);
    for (WheelCollider* w : wheels_) w->EndGrip(fixedDelta);
  }
  // A body's turn is held to its cap after the game's torques of this step.
  for (Rigidbody* b : bodies_) {
    if (b->maxAngularVelocity_ <= 0.f || b->kinematic_) continue;
    btRigidBody& rb = *b->body_;
    const btScalar w = rb.getAngularVelocity().length();
    if (w > b->maxAngularVelocity_) rb.setAngularVelocity(rb.getAngularVelocity() * (b->maxAngularVelocity_ / w));
  }
  stepping_ = true;
  world_->stepSimulation(fixedDelta, 0, fixedDelta);
  stepping_ = false;
  WriteBackBodies();
  ScanContacts();
}

}  // namespace eng
