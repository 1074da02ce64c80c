// The scene point lists as the markers of the map reach them.
#include "match/match.h"

namespace hw {

HandleList<Unit>* Match::ScenePointList(ScenePointKind kind) {
  switch (kind) {
    case ScenePointKind::First: return &m_pAllFirstPointList;
    case ScenePointKind::Advantage: return &m_pAllAdvantagePointList;
    case ScenePointKind::Cover: return &m_pAllCoverPointList;
    case ScenePointKind::Wild: return &m_pAllWildPointList;
    case ScenePointKind::Physics: return &m_pAllPhysicsPointList;
    case ScenePointKind::Save: return &m_pAllSavePointList;
    case ScenePointKind::Vehicle: return &m_pAllVehiclePointList;
  }
  return nullptr;
}

}  // namespace hw
