#pragma once
// The game's named physics layers and their numbers in the engine's layer table.

#include <span>
#include <string_view>

namespace hw {

struct GameLayer {
  int number;
  std::string_view name;
};

// The eighteen named layers, by number.
std::span<const GameLayer> GameLayers();
// Names them in the engine's layer table; true when every layer took its name. Idempotent.
bool RegisterGameLayers();
// The layer collision matrix of the running engine's physics: ragdoll muscles meet neither one
// another nor the characters' bodies and hit colliders, only the world around them.
void ApplyGameLayerCollisions();

}  // namespace hw
