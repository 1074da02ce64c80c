#pragma once
// Names the AI's components for content files; the host calls it once at start-up.

namespace hw {

void RegisterAIComponents();

}  // namespace hw
