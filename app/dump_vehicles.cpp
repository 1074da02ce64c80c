// `harlowin dump vehicles [--lang NAME]`: the vehicle table as JSON, every record in build order
// with every field under its name in the code.

#include <CLI/CLI.hpp>

#include "app/cli.h"
#include "app/dump_json.h"
#include "app/dump_table.h"
#include "data/character_tables.h"
#include "data/enums/character_types.h"
#include "data/enums/vehicle_types.h"
#include "data/vehicle_data.h"

namespace app {
namespace {

Json VehicleJson(const hw::VehicleData& v) {
  return {{"m_eVehicleType", EnumJson(v.m_eVehicleType)},
          {"m_sName", v.m_sName},
          {"m_fHealth", Tidy(v.m_fHealth)},
          {"m_fSpeed", Tidy(v.m_fSpeed)},
          {"m_fMaxTorque", Tidy(v.m_fMaxTorque)}};
}

}  // namespace

void SetupDumpVehicles(CLI::App& dump, CommandContext& ctx) {
  AddRecordTableVerb<hw::VehicleDict>(dump, ctx, "vehicles", "Print the vehicle table as JSON",
                                      &hw::VehicleInitialTable::BuildVehicles, &VehicleJson);
}

}  // namespace app
