#pragma once
// Names the nav components (NavMeshObstacle, NavMeshLink, NavMeshAgent) with their editable fields for
// content files.

namespace eng {

void RegisterNavComponents();

}  // namespace eng
