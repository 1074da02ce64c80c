#pragma once
// Names the foundation's components for content files; the host calls it once at start-up.

namespace hw {

void RegisterFoundationComponents();

}  // namespace hw
