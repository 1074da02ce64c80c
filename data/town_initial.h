#pragma once
// The row type of the static state's town table. No town rows are built in this version (the
// table is empty), but saves and the game manager already name towns.

#include <map>
#include <string>

#include "data/enums/armies_towns.h"
#include "data/enums/forward.h"
#include "data/enums/item_types.h"
#include "foundation/team.h"

namespace hw {

class TownInitial {
 public:
  std::string m_sName;
  EArmyType m_eArmyType{};
  float m_fHealthRate = 1.f;
  ETeam m_eTeam = ETeam::None;
  std::map<EItemType, float> m_pSaleRateDict;
  ESceneName m_eSceneName{};
  std::int32_t m_iPopulation = 0;
};

}  // namespace hw
