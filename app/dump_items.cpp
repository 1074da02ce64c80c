// `harlowin dump items [--key TYPE] [--lang NAME]`: the item records as the item table builds
// them, in registration order, every field under its name in the code: enumeration values by
// name, attack parameters and recipes in full, names and descriptions in the chosen language.

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/cli.h"
#include "app/dump_json.h"
#include "data/complex_param.h"
#include "data/enums/magics.h"
#include "data/item_initial.h"
#include "data/item_registry.h"
#include "data/items/item_initial_table.h"
#include "data/static_info.h"
#include "foundation/text/text_table.h"

namespace app {
namespace {

// Writes one record field by field in the order of the lines below, which is also the order of the
// keys in the output. Optional parts that do not exist are still written, as null, so every record
// has the same set of keys.
Json RecordJson(const hw::ItemInitial& r) {
  Json j;
  j["m_eItemType"] = EnumJson(r.m_eItemType);
  j["m_fHealth"] = Tidy(r.m_fHealth);
  j["m_iMagAmmo"] = r.m_iMagAmmo;
  j["m_fBoltFlySpeed"] = Tidy(r.m_fBoltFlySpeed);
  j["m_fReloadTime"] = Tidy(r.m_fReloadTime);
  j["m_sName"] = r.m_sName;
  j["m_iEndure"] = r.m_iEndure;
  j["m_iTotalAmmo"] = r.m_iTotalAmmo;
  j["m_fAttack"] = Tidy(r.m_fAttack);
  j["m_fFrequency"] = Tidy(r.m_fFrequency);
  j["m_fRecoilY"] = Tidy(r.m_fRecoilY);
  j["m_fRecoilZ"] = Tidy(r.m_fRecoilZ);
  j["m_iBulletCount"] = r.m_iBulletCount;
  j["m_fBulletScatter"] = Tidy(r.m_fBulletScatter);
  j["m_fFieldOfView"] = Tidy(r.m_fFieldOfView);
  j["m_iPrice"] = r.m_iPrice;
  j["m_sDescription"] = r.m_sDescription;
  j["m_iRootItemType"] = r.m_iRootItemType;
  j["m_iTrunkItemType"] = r.m_iTrunkItemType;
  j["m_iStackLimit"] = r.m_iStackLimit;
  j["m_eConsumeItemType"] = EnumJson(r.m_eConsumeItemType);
  j["m_ustPickUpCount"] = r.m_ustPickUpCount;
  j["m_eEquipType"] = EnumJson(r.m_eEquipType);
  j["m_eGrade"] = EnumJson(r.m_eGrade);
  j["m_eAssetItemType"] = EnumJson(r.m_eAssetItemType);
  j["m_fArmor"] = Tidy(r.m_fArmor);
  j["m_fSecondOrMaxHealRate"] = Tidy(r.m_fSecondOrMaxHealRate);
  j["m_iHealOrInjuryCout"] = r.m_iHealOrInjuryCout;
  // Printed as a number through ValueJson, unlike the neighbouring enumerations that print by
  // name.
  j["m_eBuffType"] = ValueJson(r.m_eBuffType);
  j["m_iSpace"] = r.m_iSpace;
  j["m_fHealOrLossRate"] = Tidy(r.m_fHealOrLossRate);
  j["m_fJumpForce"] = Tidy(r.m_fJumpForce);
  j["m_byPreCreateCount"] = r.m_byPreCreateCount;
  j["m_byMakeFailureRate"] = r.m_byMakeFailureRate;
  j["m_byPenetrate"] = r.m_byPenetrate;
  if (r.m_pComplexParamDict) {
    // Keyed by attack slot (SkillD1 ... SkillG7; the plain attack's 0 is None), in the order
    // the parameters were attached.
    Json params = Json::object();
    // Each entry's parameter pointer is followed without a test, so the dictionary must not hold
    // null ones.
    for (const auto& [key, param] : *r.m_pComplexParamDict) {
      const std::string_view name = hw::EnumName(key);
      // JSON keys are strings, so a slot without a declared name is written as its number in text:
      // an undeclared value 7 would become the key "7".
      params[name.empty() ? std::to_string(static_cast<std::int32_t>(key)) : std::string(name)] = ComplexParamJson(*param);
    }
    j["m_pComplexParamDict"] = params;
  } else {
    j["m_pComplexParamDict"] = nullptr;
  }
  // Each ingredient becomes an object with its type and count. The nested braces yield an object
  // rather than an array because every inner pair starts with a string. A record without a recipe
  // list prints null.
  j["m_pFormulaItemTypeList"] = ListJson(r.m_pFormulaItemTypeList, [](const hw::StackItem& s) {
    return Json{{"m_eItemType", EnumJson(s.m_eItemType)}, {"m_iCount", s.m_iCount}};
  });
  j["m_fMakeTime"] = Tidy(r.m_fMakeTime);
  j["m_pWorkTableItemTypeList"] = ListJson(r.m_pWorkTableItemTypeList, [](hw::EItemType t) { return EnumJson(t); });
  j["m_fKnockdown"] = Tidy(r.m_fKnockdown);
  j["m_fStiff"] = Tidy(r.m_fStiff);
  j["m_eSubTypeOrProduct"] = EnumJson(r.m_eSubTypeOrProduct);
  j["m_iDirectionCount"] = r.m_iDirectionCount;
  j["m_eDriveCharacterType"] = ValueJson(r.m_eDriveCharacterType);
  j["m_iAllowedAttackDirection"] = r.m_iAllowedAttackDirection;
  j["m_fSqrRange"] = Tidy(r.m_fSqrRange);
  j["m_iStaminaSP"] = r.m_iStaminaSP;
  j["m_iManaSP"] = r.m_iManaSP;
  j["m_iIntellectSP"] = r.m_iIntellectSP;
  j["m_iGlamourSP"] = r.m_iGlamourSP;
  j["m_iFortuneSP"] = r.m_iFortuneSP;
  j["m_pMagicList"] = ListJson(r.m_pMagicList, [](hw::EMagicType m) { return EnumJson(m); });
  j["m_fStamina"] = Tidy(r.m_fStamina);
  j["m_fMana"] = Tidy(r.m_fMana);
  j["m_fHunger"] = Tidy(r.m_fHunger);
  j["m_fThirst"] = Tidy(r.m_fThirst);
  return j;
}

// Holds the raw option texts; an empty key means that all records are printed.
struct ItemsOptions {
  std::string key;
  std::string language;  // empty: the one the device would start in
};

int DumpItems(const ItemsOptions& options, CommandContext& ctx) {
  std::optional<hw::EItemType> key;
  if (!options.key.empty()) {
    // The name is resolved before the table is built, so a mistyped one is refused without that
    // work. The parser does not check --key itself, which makes this the only test of the name.
    key = hw::EnumFromName<hw::EItemType>(options.key);
    if (!key) {
      ctx.err << "harlowin: dump items: '" << options.key << "' is not an item type\n";
      return kBadInput;
    }
  }
  // The table is built once per run, in the language current at that moment.
  if (hw::StaticInfo::Instance().m_pItemInitialData.empty()) {
    // The language must be set before the records are built, because they take their names and
    // descriptions from the text table at that point. It stays set afterwards, whereas
    // BuildInLanguage restores the earlier one.
    hw::TextTable::SetCurrentLanguage(static_cast<int>(LanguageOrDevice(options.language)));
    hw::StaticInfo::Instance().Init();
    hw::ItemInitialTable::Instance().RegisterItems();
  }

  if (key) {
    // A valid type name does not guarantee a record, so this second failure has its own message.
    // Both failures return kBadInput and leave ctx.out untouched.
    const hw::ItemInitial* record = hw::FindItemInitial(*key);
    if (!record) {
      ctx.err << "harlowin: dump items: the item type " << options.key << " has no record\n";
      return kBadInput;
    }
    // With a key the output is the bare object, not an array of one, so a reader of the JSON has
    // to expect both shapes.
    ctx.out << RecordJson(*record).dump(2) << "\n";
    return kOk;
  }
  Json all = Json::array();
  // The loop keeps the container's own order, and each record is reached through a pointer that
  // must not be null.
  for (const auto& [type, record] : hw::StaticInfo::Instance().m_pItemInitialData) all.push_back(RecordJson(*record));
  ctx.out << all.dump(2) << "\n";
  return kOk;
}

}  // namespace

void SetupDumpItems(CLI::App& dump, CommandContext& ctx) {
  // The lambdas below share these options, which therefore outlive this function and still hold
  // the parsed values when the verb runs.
  auto options = std::make_shared<ItemsOptions>();
  CLI::App* cmd = dump.add_subcommand("items", "Print the item records as JSON, in registration order");
  cmd->add_option("--key", options->key, "Only the record of this item type (AK47, Bow_Gray, ...)");
  // Parsing refuses any language outside LanguageNames, so LanguageOrDevice later sees a known
  // name or an empty one.
  cmd->add_option("--lang", options->language, "Names and descriptions in this language (Chinese, English, ... Turkish)")
      ->check(CLI::IsMember(LanguageNames()));
  cmd->callback([options, &ctx] { ctx.run = [options, &ctx] { return DumpItems(*options, ctx); }; });
}

}  // namespace app
