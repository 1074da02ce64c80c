#pragma once
// What the world subsystem registers with the host: the classes scene files name.

namespace hw {

// Names the scene points, the interactable base and the props for content files.
void RegisterWorldComponents();

}  // namespace hw
