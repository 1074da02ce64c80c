#pragma once
// Names the AI's components for content files and its task classes for tree files; the host
// calls it once at start-up.

namespace hw {

void RegisterAIComponents();
// The AI's task classes alone (tools that read tree files without a game).
void RegisterAITasks();

}  // namespace hw
