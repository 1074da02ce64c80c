#pragma once
// The composition of the game: names every component class for content files, binds the
// start-up steps to the operations of the subsystems that own them, and connects the hooks that
// lower layers own to the higher layers that serve them. The host calls it once before the
// first scene loads.

namespace eng {
class Engine;
}  // namespace eng

namespace hw {

void RegisterGame();

// Makes the engine's navigation mesh before any scene loads, so that every load bakes the mesh
// of its static ground, buildings and obstacles.
void PrepareNavigation(eng::Engine& engine);

}  // namespace hw
