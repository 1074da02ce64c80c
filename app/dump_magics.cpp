// `harlowin dump magics [--key TYPE] [--lang NAME]`: the magic table as JSON, every record in
// build order (or the one of TYPE) with every field under its name in the code, the attack
// parameters and their force steps included. Names and descriptions come in the language asked
// for, else in the one the device would start in.

#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include <CLI/CLI.hpp>

#include "app/cli.h"
#include "app/dump_json.h"
#include "data/complex_param.h"
#include "data/magic/magic.h"
#include "data/magic/magic_initial_table.h"

namespace app {
namespace {

struct MagicsOptions {
  std::string key;
  std::string language;
};

Json MagicJson(const hw::Magic& m) {
  Json j;
  j["m_eMagic"] = EnumJson(m.m_eMagic);
  j["m_eAssetMagicType"] = EnumJson(m.m_eAssetMagicType);
  j["m_eSkillVAnimation"] = EnumJson(m.m_eSkillVAnimation);
  j["m_fCD"] = Tidy(m.m_fCD);
  j["m_iIndex"] = m.m_iIndex;
  j["m_pMagicUnitList"] = m.m_pMagicUnitList ? Json(m.m_pMagicUnitList->size()) : Json(nullptr);
  j["m_sName"] = m.m_sName;
  j["m_fMana"] = Tidy(m.m_fMana);
  j["m_iMaxUnitCount"] = m.m_iMaxUnitCount;
  j["m_pComplexParam"] = m.m_pComplexParam ? ComplexParamJson(*m.m_pComplexParam) : Json(nullptr);
  j["m_fAttack"] = Tidy(m.m_fAttack);
  j["m_fHeal"] = Tidy(m.m_fHeal);
  j["m_fDuration"] = Tidy(m.m_fDuration);
  j["m_sDescription"] = m.m_sDescription;
  j["m_bInfantryOnly"] = m.m_bInfantryOnly;
  j["m_bAuraOrPassive"] = m.m_bAuraOrPassive;
  return j;
}

int DumpMagics(const MagicsOptions& options, CommandContext& ctx) {
  std::optional<hw::EMagicType> key;
  if (!options.key.empty()) {
    key = hw::EnumFromName<hw::EMagicType>(options.key);
    if (!key) {
      ctx.err << "harlowin: dump magics: no magic type is named '" << options.key << "' (names are case-sensitive)\n";
      return kBadInput;
    }
  }
  // Built as the boot builds them but into a dictionary of our own, so each run shows the
  // language it asked for.
  const hw::MagicDict records = BuildInLanguage(LanguageOrDevice(options.language), [] {
    hw::MagicDict built;
    hw::MagicInitialTable::BuildMagics(built);
    return built;
  });
  if (key) {
    const auto* found = records.Find(*key);
    if (!found) {
      ctx.err << "harlowin: dump magics: " << options.key << " has no magic record (skill slots, MagicStart, End, "
              << "and the families Summon and Disarm have none)\n";
      return kBadInput;
    }
    ctx.out << MagicJson(**found).dump(2) << "\n";
    return kOk;
  }
  Json all = Json::array();
  for (const auto& [type, magic] : records) all.push_back(MagicJson(*magic));
  ctx.out << all.dump(2) << "\n";
  return kOk;
}

}  // namespace

void SetupDumpMagics(CLI::App& dump, CommandContext& ctx) {
  auto options = std::make_shared<MagicsOptions>();
  CLI::App* cmd = dump.add_subcommand("magics", "Print the magic table (every magic in every grade) as JSON");
  cmd->add_option("--key", options->key, "Only the record of this magic type, e.g. DashMove or DashMove_Red");
  cmd->add_option("--lang", options->language, "Names and descriptions in this language (Chinese, English, ... Turkish)")
      ->check(CLI::IsMember(LanguageNames()));
  cmd->callback([options, &ctx] { ctx.run = [options, &ctx] { return DumpMagics(*options, ctx); }; });
}

}  // namespace app
