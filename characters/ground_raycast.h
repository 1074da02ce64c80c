#pragma once
// The ground rays: each character keeps a small record in the running match's entity world (its
// position as it last wrote it, the result of its last ray), and every frame the records of one
// of three groups cast their rays together as one batch on the worker threads. A character's
// result is therefore at most three frames old, and no character queries physics for its ground.
//
// The entity world here is plain arrays per group; a record is addressed by a handle that names
// its world, group, slot and generation, so a handle of a destroyed record, or of another
// match's world, resolves to nothing.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "characters/entity.h"
#include "engine/core/math.h"
#include "engine/jobs/jobs.h"
// A hit names its collider by handle, which needs the collider whole.
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"

namespace hw {

// The character's position as it last wrote it.
struct CharacterComponent {
  eng::Vector3 m_vPosition{0.f};
};

// The result of the record's last ground ray.
struct RayResultComponent {
  eng::Vector3 m_vHitNormal{0.f};
  float m_fSlopeDot = 0.f;
  bool m_bHit = false;
};

// The group tags: a record belongs to ground group 0, 1 or 2.
struct GroundFrame0Tag {};
struct GroundFrame1Tag {};
struct GroundFrame2Tag {};
// The group each tag stands for.
template <class Tag>
inline constexpr std::int32_t kGroundGroupOf = -1;
template <>
inline constexpr std::int32_t kGroundGroupOf<GroundFrame0Tag> = 0;
template <>
inline constexpr std::int32_t kGroundGroupOf<GroundFrame1Tag> = 1;
template <>
inline constexpr std::int32_t kGroundGroupOf<GroundFrame2Tag> = 2;

// What every ground ray is cast with.
struct RayQuerySettings {
  int layerMask = 0;
  // Trigger volumes are never ground. Our casts report the nearest face only and only faces
  // turned toward the ray, which is what the ground wants.
  eng::QueryTriggers triggers = eng::QueryTriggers::Ignore;
};

// Writes the ray of the record at index i of a query into command i.
struct RayRequestJob {
  std::span<eng::jobs::RaycastCommand> m_vRayCommandArray;
  RayQuerySettings m_vRayQuerySettings;

  static constexpr float kStartHeight = 0.18f;  // above the feet
  static constexpr float kLength = 1.f;

  void Execute(int index, const CharacterComponent& character) const;
};

// Reads hit i into the result of the record at index i of a query.
struct RayResultJob {
  std::span<const eng::RaycastHit> m_vRayHitArray;
  eng::Vector3 Up{0.f, 1.f, 0.f};

  void Execute(int index, RayResultComponent& result) const;
};

class EntityManager;

// Casts one group's ground rays a frame: the group is the frame count's remainder by 3.
class GroundRaycastSystem {
 public:
  explicit GroundRaycastSystem(EntityManager& world);

  void OnUpdate();

  // Rays cast since the system was made.
  std::int64_t rayCount() const { return rayCount_; }

  RayQuerySettings m_vRayQuerySettings;
  eng::Vector3 m_vUp{0.f, 1.f, 0.f};
  // Each group's query: the records of the group whose character component is on.
  EntityArchetype m_vEntityQuery0, m_vEntityQuery1, m_vEntityQuery2;

 private:
  EntityManager& world_;
  // The frame's arrays; they keep their capacity, so a frame allocates nothing once the
  // largest group has been seen.
  std::vector<std::int32_t> query_;
  std::vector<eng::jobs::RaycastCommand> commands_;
  std::vector<eng::RaycastHit> hits_;
  std::int64_t rayCount_ = 0;
};

// The running match's entity world: the ground records and the system that casts their rays.
class EntityManager {
 public:
  EntityManager();
  ~EntityManager();
  EntityManager(const EntityManager&) = delete;
  EntityManager& operator=(const EntityManager&) = delete;

  // The three ground archetypes and the ground system; the match calls it once, when it wakes.
  void CreateGroundArchetypes();
  EntityArchetype GroundArchetype(std::int32_t slot) const;

  EntityArchetype m_vGroundFrame0EntityArchetype, m_vGroundFrame1EntityArchetype, m_vGroundFrame2EntityArchetype;

  // A record of the archetype, its character component switched off; none without archetypes.
  Entity CreateEntity(EntityArchetype archetype);
  void DestroyEntity(Entity entity);
  bool Exists(Entity entity) const;

  // The character component's switch; a record switched on takes part in its group's query and
  // has no ray result until its group next casts.
  void SetCharacterComponentEnabled(Entity entity, bool on);
  bool IsCharacterComponentEnabled(Entity entity) const;
  CharacterComponent* GetCharacterComponent(Entity entity);
  const RayResultComponent* GetRayResult(Entity entity) const;
  // Whether a ray was cast for the record since it was last switched on.
  bool HasRayResult(Entity entity) const;

  // Records switched on in a group, and in all.
  int EnabledCount(std::int32_t group) const;
  int EnabledCount() const;

  // One frame of the entity world: the ground system, while any record is switched on.
  void Update();
  GroundRaycastSystem* groundSystem() { return ground_.get(); }

 private:
  friend class GroundRaycastSystem;
  struct Group {
    std::vector<CharacterComponent> characters;
    std::vector<RayResultComponent> results;
    std::vector<std::uint32_t> generations;
    std::vector<std::uint8_t> alive, enabled, cast;
    std::vector<std::int32_t> free;
    int enabledCount = 0;
  };
  bool Valid(const Entity& e) const;

  std::uint32_t id_;
  std::array<Group, kGroundGroups> groups_;
  std::unique_ptr<GroundRaycastSystem> ground_;
};

// The running match's entity world, ready for characters: what a match makes when it wakes.
std::unique_ptr<EntityManager> CreateGroundEntityWorld();

}  // namespace hw
