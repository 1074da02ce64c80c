#pragma once
// What the world subsystem registers with the host: the classes scene files name.

namespace hw {

// Names the scene points and the interactable base for content files.
void RegisterWorldComponents();

}  // namespace hw
