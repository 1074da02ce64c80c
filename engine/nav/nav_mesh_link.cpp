// The off-mesh link component.
#include "engine/nav/nav_mesh_link.h"

#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/nav/nav_mesh_world.h"

namespace eng {

// Turns the component's two local points into a world-space link record and registers it with the
// current navigation world on enable. The id that comes back is the one handle by which OnDisable
// withdraws the same link.
void NavMeshLink::OnEnable() {
  NavOffMeshLink link;
  link.start = transform().TransformPoint(startPoint);
  link.end = transform().TransformPoint(endPoint);
  link.bidirectional = bidirectional;
  link.area = area;
  id_ = NavMeshWorld::Current().AddOffMeshLink(link);
}

void NavMeshLink::OnDisable() {
  NavMeshWorld::Current().RemoveOffMeshLink(id_);
  id_ = 0;
}

void NavMeshLink::Reflect(FieldTable& t) {
  t.Add("startPoint", &NavMeshLink::startPoint);
  t.Add("endPoint", &NavMeshLink::endPoint);
  t.Add("bidirectional", &NavMeshLink::bidirectional);
  t.Add("area", &NavMeshLink::area);
}

}  // namespace eng
