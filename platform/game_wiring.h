#pragma once
// The composition of the game: names every component class for content files, binds the
// start-up steps to the operations of the subsystems that own them, and connects the hooks that
// lower layers own to the higher layers that serve them. The host calls it once before the
// first scene loads.

namespace hw {

void RegisterGame();

}  // namespace hw
