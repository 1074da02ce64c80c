#pragma once
// The handles of the match's entity world: an archetype (the kind of a record) and an entity
// (one record: its world, group, slot and generation).

#include <cstdint>

namespace hw {

inline constexpr int kGroundGroups = 3;

// The kind of a record: CharacterComponent + RayResultComponent + one group's tag.
struct EntityArchetype {
  std::int32_t group = -1;
  explicit operator bool() const { return group >= 0; }
};

struct Entity {
  std::uint32_t world = 0;
  std::int32_t group = -1;
  std::int32_t index = -1;
  std::uint32_t generation = 0;
  explicit operator bool() const { return group >= 0; }
  bool operator==(const Entity&) const = default;
};

}  // namespace hw
