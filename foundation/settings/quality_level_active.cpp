#include "foundation/settings/quality_level_active.h"

#include <algorithm>

#include "engine/core/field_table.h"
#include "foundation/settings/game_settings.h"

namespace hw {

void QualityLevelActive::OnCreate() { GameSettings::Instance().QualityLevelActiveList.emplace_back(this); }

void QualityLevelActive::OnDestroy() {
  // Entries whose objects went without a call (none should) leave with it.
  std::erase_if(GameSettings::Instance().QualityLevelActiveList, [this](const auto& h) { return !h || h.Get() == this; });
}

void QualityLevelActive::Reflect(eng::FieldTable& t) { t.Add("m_iQualityLevel", &QualityLevelActive::m_iQualityLevel); }

}  // namespace hw
