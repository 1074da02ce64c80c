// Gathering the static colliders' triangles for a nav-mesh bake, and their content hash.
#include "engine/nav/nav_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_modifier_volume.h"
#include "engine/nav/nav_types.h"
#include "engine/physics/collider.h"

namespace eng {
namespace {

// Facets around a round shape: enough to block what it stands on, few enough to stay cheap.
constexpr int kRoundSides = 8;

// Turns one collider's shape into world-space triangles appended to the shared geometry. Three
// arrays grow in step: three floats a vertex, three indices a triangle and one walkable flag a
// triangle. Scale is not applied here, so callers pass sizes already scaled.
class Builder {
 public:
  Builder(NavGeometry& out, const Vector3& position, const Quaternion& rotation, bool walkable)
      : out_(out), position_(position), rotation_(rotation), walkable_(walkable) {}

  // Returns the new vertex's index: after the first three floats, 3 / 3 - 1 = 0.
  int Vertex(const Vector3& local) {
    const Vector3 w = position_ + rotation_ * local;
    out_.vertices.insert(out_.vertices.end(), {w.x, w.y, w.z});
    return static_cast<int>(out_.vertices.size() / 3) - 1;
  }
  // A triangle facing `outward` (local space): front faces are the side (b - a) × (c - a) points to.
  void Triangle(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& outward) {
    // Swapping b and c turns the triangle over. For a = (0,0,0), b = (1,0,0), c = (0,0,1) the
    // cross product is (0,-1,0); with outward pointing up the dot product is negative, so they
    // swap. Without this a floor could face down and fail the bake's slope test.
    const bool flip = Dot(Cross(b - a, c - a), outward) < 0.f;
    const int ia = Vertex(a), ib = Vertex(flip ? c : b), ic = Vertex(flip ? b : c);
    out_.triangles.insert(out_.triangles.end(), {ia, ib, ic});
    out_.walkable.push_back(walkable_ ? 1 : 0);
  }
  // The corners must go around the outline in turn, since the two triangles share the diagonal
  // from a to c.
  void Quad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, const Vector3& outward) {
    Triangle(a, b, c, outward);
    Triangle(a, c, d, outward);
  }

  void Box(const Vector3& half) {
    for (int axis = 0; axis < 3; ++axis)
      for (float sign : {-1.f, 1.f}) {
        // The two axes that span the face: for axis 1 (y) they are 2 (z) and 0 (x).
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        Vector3 n(0.f);
        n[axis] = sign;
        Vector3 p[4];
        // Signs of the four corners in turn around the face, the order Quad needs.
        const float su[4] = {-1.f, 1.f, 1.f, -1.f}, sv[4] = {-1.f, -1.f, 1.f, 1.f};
        for (int i = 0; i < 4; ++i) {
          p[i][axis] = sign * half[axis];
          p[i][u] = su[i] * half[u];
          p[i][v] = sv[i] * half[v];
        }
        Quad(p[0], p[1], p[2], p[3], n);
      }
  }

  // A prism of kRoundSides sides along `axis`, radius r, from -h to +h.
  void Prism(int axis, float r, float h) {
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    Vector3 top(0.f), bottom(0.f);
    top[axis] = h;
    bottom[axis] = -h;
    for (int i = 0; i < kRoundSides; ++i) {
      // Corners lie on the circle and the flat sides inside it; with 8 sides the middle of a side
      // is about 0.92 r from the axis.
      const float a0 = 6.2831853f * static_cast<float>(i) / kRoundSides;
      const float a1 = 6.2831853f * static_cast<float>(i + 1) / kRoundSides;
      Vector3 e0(0.f), e1(0.f);
      e0[u] = r * std::cos(a0);
      e0[v] = r * std::sin(a0);
      e1[u] = r * std::cos(a1);
      e1[v] = r * std::sin(a1);
      // e0 + e1 points from the axis through the middle of this side, which is its outward
      // direction.
      Quad(e0 + bottom, e1 + bottom, e1 + top, e0 + top, e0 + e1);
      Triangle(top, e0 + top, e1 + top, top);
      Triangle(bottom, e0 + bottom, e1 + bottom, bottom);
    }
  }

  // Rings run from the top pole to the bottom one in 4 steps of 45 degrees, with 8 sides each.
  void Sphere(float r) {
    constexpr int kRings = kRoundSides / 2;
    auto at = [r](int ring, int side) {
      const float polar = 3.14159265f * static_cast<float>(ring) / kRings;
      const float azimuth = 6.2831853f * static_cast<float>(side) / kRoundSides;
      return Vector3(r * std::sin(polar) * std::cos(azimuth), r * std::cos(polar), r * std::sin(polar) * std::sin(azimuth));
    };
    for (int ring = 0; ring < kRings; ++ring)
      for (int side = 0; side < kRoundSides; ++side) {
        const Vector3 a = at(ring, side), b = at(ring, side + 1), c = at(ring + 1, side + 1), d = at(ring + 1, side);
        // The centre is the local origin, so the sum of the corners points outward.
        const Vector3 out = a + b + c + d;
        // At the top pole a and b are the same point, and at the bottom one c and d are, so one
        // triangle of each quad there would have no area and is left out. That makes 48 triangles
        // in all.
        if (ring > 0) Triangle(a, b, c, out);
        if (ring < kRings - 1) Triangle(a, c, d, out);
      }
  }

  // Rasterizing ignores facing (only walkability reads the normal), so a convex collider's own
  // triangles block as its hull does.
  void Mesh(const TriangleMesh& mesh, const Vector3& scale) {
    const auto& v = mesh.vertices();
    const auto& idx = mesh.indices();
    // The mesh's indices count from its own first vertex, so they are shifted by the vertices
    // already gathered: with 24 present, index 2 becomes 26.
    const int base = static_cast<int>(out_.vertices.size() / 3);
    for (const Vector3& p : v) Vertex(p * scale);
    // Stops before an incomplete triple at the end of the index list.
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
      out_.triangles.insert(out_.triangles.end(), {base + idx[i], base + idx[i + 1], base + idx[i + 2]});
      out_.walkable.push_back(walkable_ ? 1 : 0);
    }
  }

 private:
  NavGeometry& out_;
  Vector3 position_;
  Quaternion rotation_;
  bool walkable_;
};

// Each shape is built around its centre with scaled sizes, because the builder only rotates and
// moves. A collider of a type not listed, or a mesh collider without a mesh, adds nothing.
void AddCollider(const Collider& c, bool walkable, NavGeometry& out) {
  const Transform& t = c.transform();
  const Vector3 ls = t.lossyScale();
  const Vector3 scale(std::fabs(ls.x), std::fabs(ls.y), std::fabs(ls.z));
  Vector3 center(0.f);
  // Mesh colliders are not primitives and have no centre offset, so theirs stays at the
  // transform's origin.
  if (const auto* p = dynamic_cast<const PrimitiveCollider*>(&c)) center = p->center();
  Builder b(out, t.TransformPoint(center), t.rotation(), walkable);
  if (const auto* box = dynamic_cast<const BoxCollider*>(&c)) {
    b.Box(glm::abs(box->size()) * scale * 0.5f);
  } else if (const auto* sphere = dynamic_cast<const SphereCollider*>(&c)) {
    // A sphere stays round under uneven scale by taking the largest axis: radius 0.5 with scale
    // (1, 2, 3) gives 1.5.
    b.Sphere(std::fabs(sphere->radius()) * std::max(scale.x, std::max(scale.y, scale.z)));
  } else if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&c)) {
    const int a = capsule->direction();
    // The radius follows the larger scale of the two axes across the capsule, the height the scale
    // along it.
    const float r = std::fabs(capsule->radius()) * std::max(scale[(a + 1) % 3], scale[(a + 2) % 3]);
    // The half height is at least the radius: height 1 and radius 0.75 give 0.75, not 0.5. The
    // prism has flat ends, so it also fills the space around the round caps.
    b.Prism(a, r, std::max(std::fabs(capsule->height()) * scale[a] * 0.5f, r));
  } else if (const auto* mesh = dynamic_cast<const MeshCollider*>(&c)) {
    if (mesh->mesh()) b.Mesh(*mesh->mesh(), scale);
  }
}

// Takes the running hash and returns the next, so calls can be chained; the result depends on
// their order.
std::uint64_t Mix(std::uint64_t h, const void* data, std::size_t bytes) {
  // FNV-1a, 64 bits.
  const auto* p = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < bytes; ++i) {
    h ^= p[i];
    h *= 1099511628211ull;
  }
  return h;
}

// One collider's triangles, with indices relative to its first vertex: the same collider hashes
// the same wherever it comes in the gathering order.
std::uint64_t HashPart(const NavGeometry& g, std::size_t vertexBase, std::size_t triangleBase) {
  std::uint64_t h = 14695981039346656037ull;
  // The vertices are in world space, so moving, turning or resizing a collider changes its hash.
  h = Mix(h, g.vertices.data() + vertexBase, (g.vertices.size() - vertexBase) * sizeof(float));
  const int first = static_cast<int>(vertexBase / 3);
  for (std::size_t i = triangleBase * 3; i < g.triangles.size(); ++i) {
    // With 24 vertices gathered before this collider, index 27 is hashed as 3.
    const int local = g.triangles[i] - first;
    h = Mix(h, &local, sizeof local);
  }
  // The flags count too: the same shape moved from a walkable layer to a blocking one must not
  // find the old bake.
  h = Mix(h, g.walkable.data() + triangleBase, g.walkable.size() - triangleBase);
  // Spread the bits so that the sum of parts keeps them.
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  return h;
}

// The box's bottom corners in turn around it (a convex outline for Recast) and its height range.
void AddCutBox(const NavMeshModifierVolume& v, NavGeometry& out) {
  const Transform& t = v.transform();
  const Vector3 h = 0.5f * v.size;
  NavCutBox box;
  box.ymin = 1e30f;
  box.ymax = -1e30f;
  const float signs[4][2] = {{-1.f, -1.f}, {1.f, -1.f}, {1.f, 1.f}, {-1.f, 1.f}};
  for (int i = 0; i < 4; ++i) {
    for (const float sy : {-1.f, 1.f}) {
      // All eight corners are transformed and widen the height range, so a tilted box is covered
      // from its lowest to its highest corner; the outline takes the four of the box's local
      // bottom.
      const Vector3 corner = t.TransformPoint(v.center + Vector3(signs[i][0] * h.x, sy * h.y, signs[i][1] * h.z));
      box.ymin = std::min(box.ymin, corner.y);
      box.ymax = std::max(box.ymax, corner.y);
      if (sy < 0.f) {
        box.corners[i * 3] = corner.x;
        box.corners[i * 3 + 1] = corner.y;
        box.corners[i * 3 + 2] = corner.z;
      }
    }
  }
  out.cutBoxes.push_back(box);
}

}  // namespace

void GatherNavGeometry(const Engine& engine, const NavBakeSettings& settings, NavGeometry& out) {
  out = NavGeometry{};
  const auto walkMask = static_cast<std::uint32_t>(settings.walkableLayerMask);
  const auto blockMask = static_cast<std::uint32_t>(settings.blockingLayerMask);
  std::vector<Collider*> colliders;
  for (const auto& o : engine.objects()) {
    if (!o->activeInHierarchy()) continue;
    // Masking with 31 keeps the shift within 32 bits; layer 5 gives bit 32.
    const std::uint32_t bit = 1u << (static_cast<unsigned>(o->layer()) & 31u);
    const bool walkable = (walkMask & bit) != 0;
    // A layer in both masks counts as walkable; one in neither is left out.
    if (!walkable && (blockMask & bit) == 0) continue;
    colliders.clear();
    o->GetComponents<Collider>(colliders);
    for (const Collider* c : colliders) {
      // Colliders with a rigidbody can move and triggers block nothing, so neither belongs in a
      // static bake.
      if (!c->isActiveAndEnabled() || !c->inWorld() || c->isTrigger() || c->attachedRigidbody()) continue;
      // Remembers where this collider's data starts, so that HashPart covers just what AddCollider
      // appends.
      const std::size_t vertexBase = out.vertices.size(), triangleBase = out.walkable.size();
      AddCollider(*c, walkable, out);
      // A walkable collider that yields no triangles does not count, so BakeNavTiles can give up
      // early on this flag.
      out.anyWalkable = out.anyWalkable || (walkable && out.walkable.size() > triangleBase);
      // A sum does not depend on the order of the colliders, and unlike xor it does not let two
      // identical parts cancel out.
      out.contentHash += HashPart(out, vertexBase, triangleBase);
    }
  }
  // Volumes have their own pass, without the layer masks: a cut applies whatever layer its object
  // is on.
  for (const auto& o : engine.objects()) {
    if (!o->activeInHierarchy()) continue;
    const auto* volume = o->GetComponent<NavMeshModifierVolume>();
    if (!volume || !volume->enabled() || !volume->cuts()) continue;
    AddCutBox(*volume, out);
    out.contentHash += Mix(0x9e3779b97f4a7c15ull, &out.cutBoxes.back(), sizeof(NavCutBox));
  }
  // Without vertices there is nothing to seed the bounds from, so they keep their initial values.
  // Cut boxes never widen the bounds.
  if (out.vertices.empty()) return;
  for (int a = 0; a < 3; ++a) out.bmin[a] = out.bmax[a] = out.vertices[static_cast<std::size_t>(a)];
  for (std::size_t i = 0; i < out.vertices.size(); i += 3)
    for (int a = 0; a < 3; ++a) {
      out.bmin[a] = std::min(out.bmin[a], out.vertices[i + static_cast<std::size_t>(a)]);
      out.bmax[a] = std::max(out.bmax[a], out.vertices[i + static_cast<std::size_t>(a)]);
    }
}

std::uint64_t NavGeometry::Hash(const NavBakeSettings& s) const {
  std::uint64_t h = 14695981039346656037ull;
  // Copied into one array of floats so that no other settings get hashed. The layer masks are
  // absent because their effect is already in contentHash, through the colliders gathered and
  // their flags.
  const float shape[] = {s.agentRadius, s.agentHeight, s.agentClimb, s.agentMaxSlope,
                         s.cellSize,    s.cellHeight};
  h = Mix(h, shape, sizeof shape);
  h = Mix(h, &s.tileCells, sizeof s.tileCells);
  h = Mix(h, &contentHash, sizeof contentHash);
  const std::size_t count = walkable.size();
  return Mix(h, &count, sizeof count);
}

}  // namespace eng
