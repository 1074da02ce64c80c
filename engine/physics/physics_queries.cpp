// Scene queries. The broadphase trees are walked here (not through btCollisionWorld::rayTest,
// whose shared traversal stack would make concurrent queries race); each candidate object is
// then tested with Bullet's own single-object ray and sweep tests.

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/physics_world.h"

namespace eng {
namespace {

// Longest cast (m): an infinite distance is this.
constexpr float kMaxQueryDistance = 1.0e5f;
// A hit this close to the start (m) is the cast starting inside the collider.
constexpr float kStartSlop = 1.0e-4f;

// A ray prepared for btRayAabb2, so the divisions are done once per query instead of once per tree
// node. A sign of 1 makes the slab test take the upper bound as the near side of that axis.
// Direction (-0.5, 0, 1) gives invDir (-2, BT_LARGE_FLOAT, 1) and signs (1, 0, 0).
struct RayFrame {
  btVector3 from;
  btVector3 invDir;
  unsigned signs[3];
  RayFrame(const btVector3& origin, const btVector3& dir) : from(origin) {
    for (int i = 0; i < 3; ++i) {
      // A large finite number stands in for infinity: 0 times infinity would be NaN in the slab
      // test when the origin lies exactly on a bound.
      invDir[i] = dir[i] == 0.f ? btScalar(BT_LARGE_FLOAT) : 1.f / dir[i];
      signs[i] = invDir[i] < 0.f;
    }
  }
};

// Walks a broadphase tree along a ray (or a box swept along it: bounds grow by the box's local
// bounds), calling `leaf` for every object whose bounds the ray meets before lambdaMax, which the
// leaf may shorten.
template <class Leaf>
void Walk(const btDbvtNode* node, const RayFrame& ray, const btVector3& boxMin, const btVector3& boxMax,
          btScalar& lambdaMax, Leaf& leaf) {
  // A tree that holds no objects has a null root, so this check serves the first call as well as
  // the recursion.
  if (!node) return;
  // Growing the node by the swept box lets the box's centre be traced as a plain point. A node
  // spanning x 4 to 6 and a box reaching from -1 to 1 give bounds of 3 to 7. For a ray the box is
  // zero and the bounds stay as they are.
  const btVector3 bounds[2] = {node->volume.Mins() - boxMax, node->volume.Maxs() - boxMin};
  btScalar tmin = 1.f;
  if (!btRayAabb2(ray.from, ray.invDir, ray.signs, bounds, tmin, 0.f, lambdaMax)) return;
  if (node->isinternal()) {
    // The children are taken in stored order, not nearest first. The result does not depend on
    // that order: lambdaMax is shared by reference, so a hit found under the first child already
    // cuts off farther nodes under the second.
    Walk(node->childs[0], ray, boxMin, boxMax, lambdaMax, leaf);
    Walk(node->childs[1], ray, boxMin, boxMax, lambdaMax, leaf);
  } else {
    // The tree stores its proxy as a void pointer, and the proxy's client object is the collision
    // object. The two casts must follow that chain in this order.
    leaf(*static_cast<btCollisionObject*>(static_cast<btBroadphaseProxy*>(node->data)->m_clientObject));
  }
}

// The same descent for a box that stands still. It compares bounds only, so the leaf must still
// run an exact test on each object it is handed.
template <class Leaf>
void WalkBox(const btDbvtNode* node, const btDbvtVolume& box, Leaf& leaf) {
  if (!node || !Intersect(node->volume, box)) return;
  if (node->isinternal()) {
    WalkBox(node->childs[0], box, leaf);
    WalkBox(node->childs[1], box, leaf);
  } else {
    leaf(*static_cast<btCollisionObject*>(static_cast<btBroadphaseProxy*>(node->data)->m_clientObject));
  }
}

// ---- one ray against one collider ----------------------------------------------------------
// In the shape's frame: origin o, unit direction d, length limit L. Each returns the entry
// distance and the outward normal, or false for a miss, a hit beyond L, or an origin inside.

bool RaySphere(const btVector3& o, const btVector3& d, btScalar r, btScalar L, btScalar& t, btVector3& n) {
  // With d of unit length the quadratic is t*t + 2*b*t + c = 0, and its smaller root is the entry
  // point. From (0, 0, -5) along +z with r = 1: b = -5, c = 24, disc = 1, so t = 4 and n = (0, 0,
  // -1). A direction that is not unit length would give wrong distances.
  const btScalar b = o.dot(d);
  const btScalar c = o.dot(o) - r * r;
  if (c <= 0.f) return false;  // starts inside (or on it)
  const btScalar disc = b * b - c;
  if (disc < 0.f) return false;
  t = -b - std::sqrt(disc);
  // The origin is known to be outside here, so a negative root means the whole sphere lies behind
  // the ray.
  if (t < 0.f || t > L) return false;
  n = (o + d * t) / r;
  return true;
}

// Slab test: the ray is inside the box while it is between both faces on every axis, so the entry
// is the latest of the three entries and the exit the earliest of the exits. From (-5, 0, 0) along
// +x with half extents of 1, x gives 4 to 6, so t = 4 with normal (-1, 0, 0).
bool RayBox(const btVector3& o, const btVector3& d, const btVector3& h, btScalar L, btScalar& t, btVector3& n) {
  // An origin exactly on a face counts as inside, as it does in ClosestPointOn.
  if (std::fabs(o.x()) <= h.x() && std::fabs(o.y()) <= h.y() && std::fabs(o.z()) <= h.z()) return false;
  btScalar tmin = -BT_LARGE_FLOAT, tmax = BT_LARGE_FLOAT;
  int axis = 0;
  btScalar side = 0.f;
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to this pair of faces never crosses them: it either misses the box outright
    // or the axis sets no limit. Skipping it also avoids dividing by zero.
    if (std::fabs(d[i]) < 1e-12f) {
      if (std::fabs(o[i]) > h[i]) return false;
      continue;
    }
    btScalar t1 = (-h[i] - o[i]) / d[i];
    btScalar t2 = (h[i] - o[i]) / d[i];
    btScalar s = -1.f;  // entering through the face on the -i side
    if (t1 > t2) {
      std::swap(t1, t2);
      s = 1.f;
    }
    // Strictly greater, so when the ray enters through an edge or corner the lowest axis keeps the
    // normal and the result is a single face normal.
    if (t1 > tmin) {
      tmin = t1;
      axis = i;
      side = s;
    }
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return false;
  }
  // The origin is outside, so an interval that begins before zero also ends before zero: the box
  // is behind the ray.
  if (tmin < 0.f || tmin > L) return false;
  t = tmin;
  n.setValue(0, 0, 0);
  n[axis] = side;
  return true;
}

// Here hh is half the length of the straight part, without the caps. The ray is tested against the
// side wall and both cap spheres, and the nearest entry wins. Upright with hh = 1 and r = 0.5, a
// ray from (-3, 0, 0) along +x has A = 1, B = -3, C = 8.75, so it enters at 2.5 with normal (-1,
// 0, 0).
bool RayCapsule(const btVector3& o, const btVector3& d, int axis, btScalar hh, btScalar r, btScalar L, btScalar& t,
                btVector3& n) {
  btVector3 onAxis(0, 0, 0);
  // The nearest point of the core segment decides whether the origin is inside. This has to come
  // first: the cylinder and cap tests below each know only their own part of the union.
  onAxis[axis] = std::clamp(o[axis], -hh, hh);
  if ((o - onAxis).length2() <= r * r) return false;  // starts inside
  bool found = false;
  btScalar best = L;
  // The straight part: an infinite cylinder, kept where the hit lies between the caps.
  btVector3 op = o, dp = d;
  // Dropping the axis component reduces the wall to a circle in the plane. dp is not normalised
  // again, so A can be below 1, but tc remains a distance along the original ray.
  op[axis] = 0.f;
  dp[axis] = 0.f;
  const btScalar A = dp.dot(dp);
  // A ray along the axis can never cross the wall, and A would be a zero divisor. The caps alone
  // decide then.
  if (A > 1e-12f) {
    const btScalar B = op.dot(dp);
    const btScalar C = op.dot(op) - r * r;
    const btScalar disc = B * B - A * C;
    if (disc >= 0.f) {
      const btScalar tc = (-B - std::sqrt(disc)) / A;
      const btScalar along = o[axis] + d[axis] * tc;
      if (tc >= 0.f && tc <= best && std::fabs(along) <= hh) {
        best = tc;
        n = (op + dp * tc) / r;
        found = true;
      }
    }
  }
  // The caps: the first entry into the union is the nearest entry into any part.
  for (const btScalar end : {-hh, hh}) {
    btVector3 centre(0, 0, 0);
    centre[axis] = end;
    btScalar ts;
    btVector3 ns;
    // Passing best as the length limit makes each cap replace the current hit only when it is at
    // least as near.
    if (RaySphere(o - centre, d, r, best, ts, ns)) {
      best = ts;
      n = ns;
      found = true;
    }
  }
  // On a miss t is just the limit L, so it means something only when the function returns true.
  t = best;
  return found;
}

// Nearest hit from Bullet's own single-object ray test (hulls and meshes).
struct NearestOfObject final : btCollisionWorld::RayResultCallback {
  btVector3 normal{0, 0, 0};
  NearestOfObject() {
    // Back faces are filtered, so a mesh triangle is not hit from behind. The second flag picks
    // Bullet's sub-simplex convex cast for hulls.
    m_flags = btTriangleRaycastCallback::kF_FilterBackfaces | btTriangleRaycastCallback::kF_UseSubSimplexConvexCastRaytest;
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // Storing and returning the fraction tells Bullet to ignore anything farther, so the last hit
    // recorded is the nearest. hasHit() looks at m_collisionObject, so that has to be set as well.
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    normal = normalInWorldSpace ? r.m_hitNormalLocal
                                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
  }
};

}  // namespace

// Casts a ray of unit direction against one collider, in the shape's own frame for spheres, boxes
// and capsules and through Bullet for other shapes. Read distance and normal only when it returns
// true: the default case may already have written distance before it turns down a start inside the
// shape.
bool PhysicsWorld::RayCollider(const Collider& c, const btVector3& from, const btVector3& dir, float maxDistance,
                               float& distance, btVector3& normal) const {
  btTransform pose;
  if (!WorldPoseOf(c, pose)) return false;
  const btCollisionShape& shape = *c.shape_;
  const btVector3 o = pose.invXform(from);
  // The transpose of a rotation is its inverse. The pose does not scale, so d keeps unit length
  // and t needs no conversion back to world distance.
  const btVector3 d = pose.getBasis().transpose() * dir;
  btScalar t = 0.f;
  btVector3 n;
  bool hit = false;
  switch (shape.getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE:
      hit = RaySphere(o, d, static_cast<const btSphereShape&>(shape).getRadius(), maxDistance, t, n);
      break;
    case BOX_SHAPE_PROXYTYPE:
      hit = RayBox(o, d, static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), maxDistance, t, n);
      break;
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& cap = static_cast<const btCapsuleShape&>(shape);
      hit = RayCapsule(o, d, cap.getUpAxis(), cap.getHalfHeight(), cap.getRadius(), maxDistance, t, n);
      break;
    }
    default: {
      const btTransform fromT(btQuaternion::getIdentity(), from);
      const btTransform toT(btQuaternion::getIdentity(), from + dir * maxDistance);
      NearestOfObject cb;
      const btCollisionObject* owner = c.body_ && c.childIndex_ >= 0 ? c.body_->body_.get() : c.object_.get();
      btCollisionWorld::rayTestSingle(fromT, toT, const_cast<btCollisionObject*>(owner), &shape, pose, cb);
      if (!cb.hasHit()) return false;
      // Bullet reports a fraction of the segment: 0.25 on a 40 m cast is 10 m.
      distance = cb.m_closestHitFraction * maxDistance;
      // A hit at the very start can mean either touching the hull from outside or starting in it,
      // so ClosestPointOn decides. Meshes are left out because they have no inside, and their hit
      // at the start stands.
      if (distance <= kStartSlop && c.type() != ColliderType::TriangleMesh) {
        bool inside = false;
        ClosestPointOn(c, FromBt(from), inside);
        if (inside) return false;
      }
      normal = cb.normal.normalized();
      return true;
    }
  }
  if (!hit) return false;
  distance = t;
  normal = pose.getBasis() * n;
  return true;
}

// Calls visit(collider) for every collider of the object that the filter lets through.
template <class Visit>
void ForEachCollider(const btCollisionObject& o, const QueryFilter& f, Visit&& visit) {
  // The user index says what the user pointer points to, so it must be checked before the cast. An
  // object with any other index is passed over.
  if (o.getUserIndex() == PhysicsWorld::kOwnObject) {
    auto& c = *static_cast<Collider*>(o.getUserPointer());
    if (PhysicsWorld::Passes(c, f)) visit(c);
  } else if (o.getUserIndex() == PhysicsWorld::kBodyObject && o.getUserPointer() != f.ignoreBody) {
    // One body object carries several colliders, and the filter is applied to each, so a body can
    // be hit through some of them and not others. ignoreBody drops the whole body at once.
    for (Collider* c : PhysicsWorld::ChildrenOf(*static_cast<const Rigidbody*>(o.getUserPointer())))
      if (PhysicsWorld::Passes(*c, f)) visit(*c);
  }
}

namespace {

// A sweep against one collider: its nearest hit, and whether the shape started in it (a hit at
// the very start, from any of its triangles, rules the collider out).
struct SweepOfCollider final : btCollisionWorld::ConvexResultCallback {
  float length;
  bool startedInside = false;
  bool found = false;
  float distance = 0.f;
  btVector3 point{0, 0, 0}, normal{0, 0, 0};

  explicit SweepOfCollider(float len) : length(len) {}
  // May be called several times for one collider, for instance once per mesh triangle. It keeps
  // the nearest hit past the start, so found and startedInside can both be true and the caller has
  // to check both. With length 10, a fraction of 0.25 is a hit at 2.5.
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    const float d = r.m_hitFraction * length;
    if (d <= kStartSlop) {
      startedInside = true;
      return m_closestHitFraction;
    }
    if (!found || d < distance) {
      found = true;
      distance = d;
      // Despite the field's name, Bullet gives this point in world space, so it is not
      // transformed.
      point = r.m_hitPointLocal;
      normal = normalInWorldSpace ? r.m_hitNormalLocal
                                  : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    }
    return m_closestHitFraction;  // no pruning: a later start-inside hit still counts
  }
};

// A convex query shape touching one target, through the dispatcher's closest-point algorithms.
class TouchResult final : public btManifoldResult {
 public:
  TouchResult(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b) : btManifoldResult(a, b) {}
  // Replaces the base method, which would write into a contact manifold; only a yes or no is
  // wanted here. Depth is a signed distance, negative for penetration, so shapes that exactly
  // touch count as touching.
  void addContactPoint(const btVector3&, const btVector3&, btScalar depth) override {
    if (depth <= 0.f) touched = true;
  }
  bool touched = false;
};

}  // namespace

// Gatekeeper for the casts: the world queries take a unit direction and a finite positive length
// for granted. It shortens the caller's maxDistance in place and writes unit only on success.
// Direction (0, 0, 5) with an infinite distance becomes (0, 0, 1) and kMaxQueryDistance; the
// direction's length never scales the reach.
bool PhysicsWorld::PrepareCast(const Vector3& origin, const Vector3& direction, float& maxDistance, Vector3& unit) {
  if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(origin.z)) return false;
  if (!std::isfinite(direction.x) || !std::isfinite(direction.y) || !std::isfinite(direction.z)) return false;
  if (!(maxDistance > 0.f)) return false;  // zero, negative or NaN: nothing to cast
  if (maxDistance > kMaxQueryDistance) maxDistance = kMaxQueryDistance;
  const float len = Magnitude(direction);
  // Written as a negated comparison so that NaN is refused too. The finite check catches
  // components that are finite but whose length overflows.
  if (!(len > 1e-12f) || !std::isfinite(len)) return false;
  unit = direction / len;
  return true;
}

QueryFilter PhysicsWorld::MakeFilter(int layerMask, QueryTriggers triggers) const {
  QueryFilter f;
  // The mask is reinterpreted bit by bit, so -1 selects all 32 layers.
  f.layerMask = static_cast<std::uint32_t>(layerMask);
  f.hitTriggers = triggers == QueryTriggers::UseGlobal ? queriesHitTriggers : triggers == QueryTriggers::Collide;
  return f;
}

// ---- world queries --------------------------------------------------------------------------

bool PhysicsWorld::RaycastClosest(const Vector3& origin, const Vector3& direction, float distance,
                                  const QueryFilter& filter, RaycastHit& hit) const {
  const btVector3 from = ToBt(origin), dir = ToBt(direction);
  const RayFrame ray(from, dir);
  const Collider* best = nullptr;
  btScalar lambda = distance;  // shrinks to the nearest hit so far
  btVector3 bestNormal(0, 0, 0);
  auto leaf = [&](btCollisionObject& o) {
    ForEachCollider(o, filter, [&](Collider& c) {
      float d;
      btVector3 n;
      // lambda is both the limit of this test and the cutoff of the tree walk. After a hit at 40,
      // nodes that begin at 55 are skipped. The first hit may lie exactly at the full distance;
      // after that only a strictly nearer one replaces it, so a tie keeps the collider found
      // first.
      if (RayCollider(c, from, dir, lambda, d, n) && (!best || d < lambda)) {
        best = &c;
        lambda = d;
        bestNormal = n;
      }
    });
  };
  const btVector3 zero(0, 0, 0);
  // Bullet's broadphase keeps objects that move and objects that have settled in two separate
  // trees, so both must be walked. The shortened lambda carries over to the second.
  Walk(broadphase_->m_sets[0].m_root, ray, zero, zero, lambda, leaf);
  Walk(broadphase_->m_sets[1].m_root, ray, zero, zero, lambda, leaf);
  if (!best) return false;
  hit.colliderHandle = best;
  hit.distance = lambda;
  // This is on the surface only because direction has unit length. hit is left untouched when
  // nothing was found.
  hit.point = origin + direction * lambda;
  hit.normal = Normalized(FromBt(bestNormal));
  return true;
}

// Keeps the nearest hits that fit, sorted by distance, at most one per collider, and returns how
// many were kept rather than how many there were. With room for two and hits at 30, 10 and 20, the
// 20 replaces the 30 and the result is 10, 20. results must not be empty: a full list is searched
// for its farthest entry, which has to exist.
int PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float distance,
                             const QueryFilter& filter, std::span<RaycastHit> results) const {
  const btVector3 from = ToBt(origin), dir = ToBt(direction);
  const RayFrame ray(from, dir);
  int count = 0;
  auto leaf = [&](btCollisionObject& o) {
    ForEachCollider(o, filter, [&](Collider& c) {
      float d;
      btVector3 n;
      if (!RayCollider(c, from, dir, distance, d, n)) return;
      RaycastHit h;
      h.colliderHandle = &c;
      h.distance = d;
      h.point = origin + direction * d;
      h.normal = Normalized(FromBt(n));
      if (count < static_cast<int>(results.size())) {
        results[static_cast<std::size_t>(count++)] = h;
        return;
      }
      // Full: the farthest kept hit gives way to a nearer one.
      auto farthest = std::max_element(results.begin(), results.end(),
                                       [](const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; });
      if (d < farthest->distance) *farthest = h;
    });
  };
  // Unlike in the closest cast, the leaf never shortens this, since farther hits are wanted too.
  btScalar lambda = distance;
  const btVector3 zero(0, 0, 0);
  Walk(broadphase_->m_sets[0].m_root, ray, zero, zero, lambda, leaf);
  Walk(broadphase_->m_sets[1].m_root, ray, zero, zero, lambda, leaf);
  // Only the filled part is sorted; entries past count still hold whatever the caller had there.
  std::sort(results.begin(), results.begin() + count,
            [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return count;
}

// Moves the shape along the direction without turning it and reports the nearest collider it runs
// into. A collider the shape already overlaps at the start is left out, even if the sweep also
// hits it farther on.
bool PhysicsWorld::SweepClosest(const btConvexShape& shape, const btTransform& from, const Vector3& direction,
                                float distance, const QueryFilter& filter, RaycastHit& hit) const {
  btTransform to = from;
  to.setOrigin(from.getOrigin() + ToBt(direction) * distance);
  btVector3 boxMin, boxMax;
  // Only the rotation is passed, so the bounds are relative to the shape's centre, which is what
  // Walk adds to each node. Bounds taken at the world position would count the origin twice.
  shape.getAabb(btTransform(from.getBasis()), boxMin, boxMax);
  const RayFrame ray(from.getOrigin(), ToBt(direction));
  const Collider* best = nullptr;
  SweepOfCollider bestSweep(distance);
  auto leaf = [&](btCollisionObject& o) {
    ForEachCollider(o, filter, [&](Collider& c) {
      btTransform pose;
      if (!WorldPoseOf(c, pose)) return;
      // A fresh callback per collider keeps a start inside one collider from ruling out another.
      SweepOfCollider cb(distance);
      btCollisionWorld::objectQuerySingle(&shape, from, to, &o, c.shape_.get(), pose, cb, 0.f);
      if (cb.found && !cb.startedInside && (!best || cb.distance < bestSweep.distance)) {
        best = &c;
        bestSweep = cb;
      }
    });
  };
  // The leaf does not shorten this: every candidate is swept over the full length, and the
  // distances are compared afterwards.
  btScalar lambda = distance;
  Walk(broadphase_->m_sets[0].m_root, ray, boxMin, boxMax, lambda, leaf);
  Walk(broadphase_->m_sets[1].m_root, ray, boxMin, boxMax, lambda, leaf);
  if (!best) return false;
  hit.colliderHandle = best;
  hit.distance = bestSweep.distance;
  hit.point = FromBt(bestSweep.point);
  hit.normal = Normalized(FromBt(bestSweep.normal));
  return true;
}

// Finds colliders touching a shape at rest, in tree order and not by distance, and returns the
// number written. It is not const because it borrows pair algorithms from the world's dispatcher.
// results needs at least one slot even for a yes or no answer, since only stored colliders are
// counted.
int PhysicsWorld::Overlap(const btConvexShape& shape, const btTransform& pose, const QueryFilter& filter,
                          std::span<Handle<Collider>> results, bool firstOnly) {
  btCollisionObject query;
  query.setCollisionShape(const_cast<btConvexShape*>(&shape));
  query.setWorldTransform(pose);
  const btCollisionObjectWrapper queryWrap(nullptr, &shape, &query, pose, -1, -1);
  int count = 0;
  bool done = false;
  auto touches = [&](const btCollisionObject& o, const btCollisionShape* target, const btTransform& targetPose,
                     int childIndex) {
    const btCollisionObjectWrapper targetWrap(nullptr, target, &o, targetPose, -1, childIndex);
    // The null argument means that no existing manifold is supplied; the outcome is collected by
    // TouchResult. The dispatcher picks the algorithm by the two shape types.
    btCollisionAlgorithm* algo = dispatcher_->findAlgorithm(&queryWrap, &targetWrap, nullptr, BT_CLOSEST_POINT_ALGORITHMS);
    if (!algo) return false;
    TouchResult result(&queryWrap, &targetWrap);
    algo->processCollision(&queryWrap, &targetWrap, world_->getDispatchInfo(), &result);
    // The algorithm was constructed in memory owned by the dispatcher, so it is destroyed by hand
    // and its memory then handed back, in that order. Skipping either step would leak on every
    // candidate tested.
    algo->~btCollisionAlgorithm();
    dispatcher_->freeCollisionAlgorithm(algo);
    return result.touched;
  };
  auto add = [&](Collider& c) {
    if (count < static_cast<int>(results.size())) results[static_cast<std::size_t>(count++)] = &c;
    // With four slots this becomes true at the fourth collider. The tree walk itself still runs to
    // its end, but each further leaf returns at once.
    if (firstOnly || count >= static_cast<int>(results.size())) done = true;
  };
  auto leaf = [&](btCollisionObject& o) {
    if (done) return;
    ForEachCollider(o, filter, [&](Collider& c) {
      btTransform targetPose;
      if (!done && WorldPoseOf(c, targetPose) && touches(o, c.shape_.get(), targetPose, c.childIndex_)) add(c);
    });
  };
  btVector3 mn, mx;
  shape.getAabb(pose, mn, mx);
  const btDbvtVolume box = btDbvtVolume::FromMM(mn, mx);
  WalkBox(broadphase_->m_sets[0].m_root, box, leaf);
  WalkBox(broadphase_->m_sets[1].m_root, box, leaf);
  return count;
}

// ---- collider geometry ----------------------------------------------------------------------

bool PhysicsWorld::WorldPoseOf(const Collider& c, btTransform& pose) const {
  // False means the collider has no place in the world, and the queries then treat it as a miss.
  if (!c.shape_) return false;
  if (c.body_ && c.childIndex_ >= 0) {
    // The child's pose is relative to the body, so the body's transform goes on the left. An
    // unrotated body at (10, 0, 0) with a child at (0, 1, 0) gives (10, 1, 0).
    pose = c.body_->body_->getWorldTransform() * c.body_->compound_->getChildTransform(c.childIndex_);
    return true;
  }
  // A stand-alone object has a broadphase handle only while it is in the Bullet world; without one
  // its transform is not used.
  if (c.object_ && c.object_->getBroadphaseHandle()) {
    pose = c.object_->getWorldTransform();
    return true;
  }
  return false;
}

// Returns the given point itself when it is inside, when the collider has no pose and for triangle
// meshes, so the result alone does not tell these apart. inside is set on every path, and a point
// on the surface counts as inside.
Vector3 PhysicsWorld::ClosestPointOn(const Collider& c, const Vector3& point, bool& inside) const {
  inside = false;
  btTransform pose;
  if (!WorldPoseOf(c, pose)) return point;
  const btVector3 local = pose.invXform(ToBt(point));
  btVector3 closest = local;
  switch (c.shape_->getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
      const btVector3 h = static_cast<const btBoxShape&>(*c.shape_).getHalfExtentsWithMargin();
      // Clamping each axis gives the nearest point of a box: with half extents of 1, (3, 0.5, 0)
      // becomes (1, 0.5, 0).
      for (int i = 0; i < 3; ++i) closest[i] = std::clamp(local[i], -h[i], h[i]);
      inside = std::fabs(local.x()) <= h.x() && std::fabs(local.y()) <= h.y() && std::fabs(local.z()) <= h.z();
      break;
    }
    case SPHERE_SHAPE_PROXYTYPE: {
      const btScalar r = static_cast<const btSphereShape&>(*c.shape_).getRadius();
      const btScalar len = local.length();
      inside = len <= r;
      // Reached only when len is greater than r, so a point at the centre never causes a division
      // by zero.
      if (!inside) closest = local * (r / len);
      break;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& cap = static_cast<const btCapsuleShape&>(*c.shape_);
      const int axis = cap.getUpAxis();
      btVector3 onAxis(0, 0, 0);
      // The capsule is treated as a sphere around the nearest point of its core segment. Upright
      // with half height 1 and radius 0.5, (3, 5, 0) gives onAxis (0, 1, 0), an offset of length
      // 5, and the closest point (0.3, 1.4, 0).
      onAxis[axis] = std::clamp(local[axis], -cap.getHalfHeight(), cap.getHalfHeight());
      const btVector3 d = local - onAxis;
      const btScalar len = d.length();
      inside = len <= cap.getRadius();
      if (!inside) closest = onAxis + d * (cap.getRadius() / len);
      break;
    }
    case CONVEX_HULL_SHAPE_PROXYTYPE: {
      btGjkEpaSolver2::sResults r;
      const btScalar d = btGjkEpaSolver2::SignedDistance(ToBt(point), 0.f, static_cast<const btConvexShape*>(c.shape_.get()),
                                                         pose, r);
      inside = d <= 0.f;
      // The witness point is already in world space. Leaving through the last line would apply the
      // pose a second time.
      if (!inside) return FromBt(r.witnesses[0]);
      return point;
    }
    default:  // triangle meshes have no inside
      return point;
  }
  return inside ? point : FromBt(pose(closest));
}

// ---- hits -----------------------------------------------------------------------------------

GameObject* RaycastHit::gameObject() const {
  Collider* c = collider();
  return c ? &c->gameObject() : nullptr;
}
Transform* RaycastHit::transform() const {
  Collider* c = collider();
  return c ? &c->transform() : nullptr;
}
GameObject* RaycastHit::root() const {
  Collider* c = collider();
  return c ? &c->transform().root().gameObject() : nullptr;
}
// -1 stands for no collider and cannot be mistaken for a real layer, as those start at 0.
int RaycastHit::layer() const {
  Collider* c = collider();
  return c ? c->gameObject().layer() : -1;
}
Rigidbody* RaycastHit::rigidbody() const {
  Collider* c = collider();
  return c ? c->attachedRigidbody() : nullptr;
}

// ---- the public face ------------------------------------------------------------------------

Vector3 Physics::gravity() { return PhysicsWorld::Current().gravity(); }
void Physics::SetGravity(const Vector3& g) { PhysicsWorld::Current().SetGravity(g); }
int Physics::defaultSolverIterations() { return PhysicsWorld::Current().solverIterations(); }
void Physics::SetDefaultSolverIterations(int iterations) { PhysicsWorld::Current().SetSolverIterations(iterations); }
bool Physics::queriesHitTriggers() { return PhysicsWorld::Current().queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool hit) { PhysicsWorld::Current().queriesHitTriggers = hit; }

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  PhysicsWorld::Current().SetIgnoreLayerCollision(layerA, layerB, ignore);
}
bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
  // A layer out of range is reported as not ignored, and the check keeps it from reaching the
  // world's layer lookup.
  if (layerA < 0 || layerA >= kLayerCount || layerB < 0 || layerB >= kLayerCount) return false;
  return !PhysicsWorld::Current().LayersCollide(layerA, layerB);
}
int Physics::GetLayerCollisionMask(int layer) {
  if (layer < 0 || layer >= kLayerCount) return 0;
  // The bits are kept as they are, so a mask with the top layer set comes out negative. Test
  // single bits, not the sign.
  return static_cast<int>(PhysicsWorld::Current().CollisionMaskOf(layer));
}
// The queries below do not call this themselves. They read the poses and bounds that Bullet holds
// at that moment.
void Physics::SyncTransforms() { PhysicsWorld::Current().SyncTransforms(0.f); }

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggers triggers) {
  Vector3 unit;
  // maxDistance is this function's own copy, so the clamping done here does not reach the caller.
  if (!PhysicsWorld::PrepareCast(origin, direction, maxDistance, unit)) return false;
  PhysicsWorld& w = PhysicsWorld::Current();
  return w.RaycastClosest(origin, unit, maxDistance, w.MakeFilter(layerMask, triggers), hit);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggers triggers) {
  RaycastHit hit;
  return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

int Physics::RaycastAll(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> results,
                        float maxDistance, int layerMask, QueryTriggers triggers) {
  Vector3 unit;
  // The check for an empty span is required by the world's RaycastAll, which searches a full list
  // for its farthest hit.
  if (results.empty() || !PhysicsWorld::PrepareCast(origin, direction, maxDistance, unit)) return 0;
  PhysicsWorld& w = PhysicsWorld::Current();
  return w.RaycastAll(origin, unit, maxDistance, w.MakeFilter(layerMask, triggers), results);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int layerMask,
                       QueryTriggers triggers) {
  const Vector3 d = end - start;
  // The offset serves as direction and its length as reach: (0, 0, 0) to (3, 4, 0) is a 5 m cast.
  // Equal end points give length zero, which PrepareCast refuses, so the result is false.
  return Raycast(start, d, hit, Magnitude(d), layerMask, triggers);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, int layerMask, QueryTriggers triggers) {
  RaycastHit hit;
  return Linecast(start, end, hit, layerMask, triggers);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggers triggers) {
  // Radius zero falls back to a plain ray; a negative or NaN radius returns false.
  if (!(radius > 0.f)) return radius == 0.f && Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
  Vector3 unit;
  if (!PhysicsWorld::PrepareCast(origin, direction, maxDistance, unit) || !std::isfinite(radius)) return false;
  PhysicsWorld& w = PhysicsWorld::Current();
  const btSphereShape sphere(radius);
  return w.SweepClosest(sphere, btTransform(btQuaternion::getIdentity(), ToBt(origin)), unit, maxDistance,
                        w.MakeFilter(layerMask, triggers), hit);
}

bool Physics::BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction, RaycastHit& hit,
                      const Quaternion& orientation, float maxDistance, int layerMask, QueryTriggers triggers) {
  Vector3 unit;
  if (!PhysicsWorld::PrepareCast(center, direction, maxDistance, unit)) return false;
  // Negative extents are taken by size. An extent of zero is refused here, whereas OverlapBox
  // raises it to a tiny thickness.
  const Vector3 h = glm::abs(halfExtents);
  if (!(h.x > 0.f && h.y > 0.f && h.z > 0.f) || !std::isfinite(h.x + h.y + h.z)) return false;
  PhysicsWorld& w = PhysicsWorld::Current();
  btBoxShape box(ToBt(h));
  FitMargin(box);
  return w.SweepClosest(box, ToBt(center, glm::normalize(orientation)), unit, maxDistance,
                        w.MakeFilter(layerMask, triggers), hit);
}

bool Physics::CapsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                          RaycastHit& hit, float maxDistance, int layerMask, QueryTriggers triggers) {
  const Vector3 axis = point2 - point1;
  const float len = Magnitude(axis);
  // End points this close have no usable axis, and dividing by len below would blow up, so the
  // capsule becomes a sphere at point1.
  if (!(len > 1e-6f)) return SphereCast(point1, radius, direction, hit, maxDistance, layerMask, triggers);
  Vector3 unit;
  if (!PhysicsWorld::PrepareCast(point1, direction, maxDistance, unit) || !(radius > 0.f) || !std::isfinite(radius + len)) return false;
  PhysicsWorld& w = PhysicsWorld::Current();
  // Bullet's capsule height is the distance between the cap centres, so len goes in unchanged.
  // Points 2 m apart with radius 0.5 make a capsule 3 m long overall.
  const btCapsuleShape capsule(radius, len);  // along its local y
  // Turns the shape's local y onto the line between the points; the midpoint then places it so
  // that the caps sit on point1 and point2.
  const Quaternion turn = FromToRotation(vec3::up, axis / len);
  return w.SweepClosest(capsule, ToBt((point1 + point2) * 0.5f, turn), unit, maxDistance,
                        w.MakeFilter(layerMask, triggers), hit);
}

int Physics::OverlapSphere(const Vector3& position, float radius, std::span<Handle<Collider>> results, int layerMask,
                           QueryTriggers triggers) {
  // One sum checks all four numbers, since an infinity or NaN in any of them makes the total
  // non-finite.
  if (results.empty() || !(radius >= 0.f) || !std::isfinite(radius + position.x + position.y + position.z)) return 0;
  PhysicsWorld& w = PhysicsWorld::Current();
  // Radius zero is allowed and becomes a tiny sphere, in effect a point test. If the returned
  // count equals the size of results, more colliders may be touching than were stored.
  const btSphereShape sphere(std::max(radius, 1e-6f));
  return w.Overlap(sphere, btTransform(btQuaternion::getIdentity(), ToBt(position)), w.MakeFilter(layerMask, triggers),
                   results, false);
}

int Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents, std::span<Handle<Collider>> results,
                        const Quaternion& orientation, int layerMask, QueryTriggers triggers) {
  // Raising each extent to a minimum lets a flat box, such as (1, 0, 1), still be tested.
  const Vector3 h = glm::max(glm::abs(halfExtents), Vector3(1e-6f));
  if (results.empty() || !std::isfinite(h.x + h.y + h.z + center.x + center.y + center.z)) return 0;
  PhysicsWorld& w = PhysicsWorld::Current();
  btBoxShape box(ToBt(h));
  FitMargin(box);
  return w.Overlap(box, ToBt(center, glm::normalize(orientation)), w.MakeFilter(layerMask, triggers), results, false);
}

bool Physics::CheckSphere(const Vector3& position, float radius, int layerMask, QueryTriggers triggers) {
  if (!(radius >= 0.f) || !std::isfinite(radius + position.x + position.y + position.z)) return false;
  PhysicsWorld& w = PhysicsWorld::Current();
  const btSphereShape sphere(std::max(radius, 1e-6f));
  // Overlap counts only what it can store, so one slot is needed even though the collider is not
  // used. The final true stops the tests at the first touch.
  Handle<Collider> one[1];
  return w.Overlap(sphere, btTransform(btQuaternion::getIdentity(), ToBt(position)), w.MakeFilter(layerMask, triggers),
                   one, true) > 0;
}

Vector3 Physics::ClosestPoint(const Vector3& point, const Collider& collider) {
  bool inside = false;
  return PhysicsWorld::Current().ClosestPointOn(collider, point, inside);
}

bool Physics::IsPointInside(const Vector3& point, const Collider& collider) {
  bool inside = false;
  PhysicsWorld::Current().ClosestPointOn(collider, point, inside);
  // Stays false for a triangle mesh and for a collider that has no pose in the world.
  return inside;
}

}  // namespace eng
