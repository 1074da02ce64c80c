/*
 * Registers the scene name with the field table under its member name.
 */
#include "foundation/transition/load_on_pc.h"

#include "engine/core/field_table.h"

namespace hw {

void LoadOnPC::Reflect(eng::FieldTable& t) { t.Add("m_sSceneName", &LoadOnPC::m_sSceneName); }

}  // namespace hw
