// `harlowin dump quality [--level N]`: the quality presets as JSON, one column per level from 4
// down to -2 (or the column a given level uses; every integer is accepted).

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
  auto level = std::make_shared<std::optional<int>>();
  CLI::App* cmd = dump.add_subcommand("quality", "Print the quality presets (the engine settings of each level) as JSON");
  cmd->add_option("--level", *level, "Only the column this quality level uses");
  cmd->callback([level, &ctx] { ctx.run = [level, &ctx] { return DumpQuality(*level, ctx); }; });
}

}  // namespace app
