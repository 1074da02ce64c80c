// `harlowin dump quality [--level N]`: the quality presets as JSON, one column per level from 4
// down to -2 (or the column a given level uses; every integer is accepted).

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>

#include <CLI/CLI.hpp>

#include "app/cli.h"
#include "app/dump_json.h"
#include "foundation/settings/quality_presets.h"

namespace app {
namespace {

Json PresetJson(const hw::QualityPreset& p) {
  Json j;
  j["level"] = p.level;
  j["lodBias"] = Tidy(p.lodBias);
  j["msaaSamples"] = p.msaaSamples;
  j["hdr"] = p.hdr;
  j["depthTexture"] = p.depthTexture;
  j["opaqueTexture"] = p.opaqueTexture;
  j["shadowDistance"] = Tidy(p.shadowDistance);
  j["shadowCascades"] = p.shadowCascades;
  j["screenEffectFeature"] = p.screenEffectFeature;
  j["waterFeature"] = p.waterFeature;
  j["postProcessing"] = p.postProcessing;
  j["characterShadows"] = p.characterShadows;
  j["targetFrameRate"] = p.targetFrameRate;
  j["lightShadows"] = p.softLightShadows ? "Soft" : "None";
  j["solverIterations"] = p.solverIterations;
  j["maximumDeltaTime"] = Tidy(p.maximumDeltaTime);
  j["fixedDeltaTime"] = Tidy(p.fixedDeltaTime);
  j["simpleShader"] = p.simpleShader;
  return j;
}

int DumpQuality(std::optional<int> level, CommandContext& ctx) {
  if (level) {
    ctx.out << PresetJson(hw::QualityPresetFor(*level)).dump(2) << "\n";
    return kOk;
  }
  Json all = Json::array();
  for (const hw::QualityPreset& p : hw::kQualityPresets) all.push_back(PresetJson(p));
  ctx.out << all.dump(2) << "\n";
  return kOk;
}

}  // namespace

void SetupDumpQuality(CLI::App& dump, CommandContext& ctx) {
  auto level = std::make_shared<std::int64_t>(0);
  CLI::App* cmd = dump.add_subcommand("quality", "Print the quality presets (the engine settings of each level) as JSON");
  // Every level has a column (the ends cover the levels beyond them).
  AddIntegerOption(*cmd, "--level", *level, INT32_MIN, INT32_MAX, "Only the column this quality level uses");
  cmd->callback([level, cmd, &ctx] {
    const std::optional<int> chosen =
        cmd->count("--level") ? std::optional<int>(static_cast<int>(*level)) : std::nullopt;
    ctx.run = [chosen, &ctx] { return DumpQuality(chosen, ctx); };
  });
}

}  // namespace app
