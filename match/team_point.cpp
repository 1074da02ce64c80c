// The team point's wake-up.
#include "match/team_point.h"

#include "engine/core/field_table.h"
#include "match/match.h"

namespace hw {

void TeamPoint::OnCreate() {
  Unit::OnCreate();
  m_pRot = m_pTransform;
  // The team is read once, here, so m_eTeam must be set beforehand; without a match instance the
  // point joins no list.
  if (Match* match = Match::Instance()) match->m_pAllTeamPointDict[m_eTeam].emplace_back(this);
}

void TeamPoint::Reflect(eng::FieldTable& t) {
  Unit::Reflect(t);
  t.Add("m_eTeam", &TeamPoint::m_eTeam);
}

}  // namespace hw
