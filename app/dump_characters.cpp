// `harlowin dump characters [--lang NAME]`: the character table as JSON, every record in build
// order with every field under its name in the code. Names come in the language asked for, else
// in the one the device would start in.

#include <CLI/CLI.hpp>

#include "app/cli.h"
#include "app/dump_json.h"
#include "app/dump_table.h"
#include "data/character_initial.h"
#include "data/character_tables.h"
#include "data/enums/character_types.h"
#include "data/enums/magics.h"

namespace app {
namespace {

// Turns one record into an object whose keys print in the order they are assigned here, because
// Json is the ordered variant; moving a line moves the field in the output. A field of
// CharacterInitial shows up only if it has a line here.
Json CharacterJson(const hw::CharacterInitial& c) {
  Json j;
  j["m_eCharacterType"] = EnumJson(c.m_eCharacterType);
  // Single-precision fields go through Tidy because Json stores doubles: 0.1f widened directly
  // would print as 0.10000000149011612 instead of 0.1. Integer fields need no such step and are
  // assigned as they are.
  j["m_fSpeed"] = Tidy(c.m_fSpeed);
  j["m_iBackPackCount"] = c.m_iBackPackCount;
  j["m_fStamina"] = Tidy(c.m_fStamina);
  j["m_fMana"] = Tidy(c.m_fMana);
  j["m_fHealth"] = Tidy(c.m_fHealth);
  j["m_fAttack"] = Tidy(c.m_fAttack);
  j["m_fAgility"] = Tidy(c.m_fAgility);
  j["m_iIntellect"] = c.m_iIntellect;
  j["m_iGlamour"] = c.m_iGlamour;
  j["m_iFortune"] = c.m_iFortune;
  j["m_fMight"] = Tidy(c.m_fMight);
  j["m_fJumpForce"] = Tidy(c.m_fJumpForce);
  j["m_fCloseness"] = Tidy(c.m_fCloseness);
  j["m_fHunger"] = Tidy(c.m_fHunger);
  j["m_fThirst"] = Tidy(c.m_fThirst);
  // EnumListJson has one overload for optional lists and one for plain ones. An optional list
  // without a value prints null, which stays distinct from the [] of a list that exists but is
  // empty.
  j["m_pItemZList"] = EnumListJson(c.m_pItemZList);
  j["m_pItemYList"] = EnumListJson(c.m_pItemYList);
  j["m_pItemXList"] = EnumListJson(c.m_pItemXList);
  j["m_pItemWList"] = EnumListJson(c.m_pItemWList);
  j["m_pItemVList"] = EnumListJson(c.m_pItemVList);
  j["m_pItemUList"] = EnumListJson(c.m_pItemUList);
  j["m_pItemTList"] = EnumListJson(c.m_pItemTList);
  j["m_pItemSList"] = EnumListJson(c.m_pItemSList);
  j["m_pItemRList"] = EnumListJson(c.m_pItemRList);
  j["m_pItemQList"] = EnumListJson(c.m_pItemQList);
  j["m_pItemPList"] = EnumListJson(c.m_pItemPList);
  j["m_pItemOList"] = EnumListJson(c.m_pItemOList);
  j["m_pItemKList"] = EnumListJson(c.m_pItemKList);
  // The text is copied as the record holds it, with no lookup here, so its language was settled
  // when the record was built.
  j["m_sName"] = c.m_sName;
  j["m_sDescription"] = c.m_sDescription;
  j["m_fAcceleration"] = Tidy(c.m_fAcceleration);
  j["m_fRadius"] = Tidy(c.m_fRadius);
  j["m_fHeight"] = Tidy(c.m_fHeight);
  j["m_iExp"] = c.m_iExp;
  j["m_fAngleSpeed"] = Tidy(c.m_fAngleSpeed);
  j["m_byPriority"] = c.m_byPriority;
  j["m_fMass"] = Tidy(c.m_fMass);
  j["m_eGrade"] = EnumJson(c.m_eGrade);
  j["m_eAssetCharacterType"] = EnumJson(c.m_eAssetCharacterType);
  j["m_iPrice"] = c.m_iPrice;
  // These three lists are shown by length alone: a list of three entries prints 3, an empty one 0
  // and an absent one null.
  j["m_pTalkList"] = c.m_pTalkList ? Json(c.m_pTalkList->size()) : Json(nullptr);
  j["m_pShopItemDataList"] = c.m_pShopItemDataList ? Json(c.m_pShopItemDataList->size()) : Json(nullptr);
  j["m_pItemWeightList"] = c.m_pItemWeightList ? Json(c.m_pItemWeightList->size()) : Json(nullptr);
  j["m_pDropItemTypeList"] = EnumListJson(c.m_pDropItemTypeList);
  j["m_pWorkTableItemTypeList"] = EnumListJson(c.m_pWorkTableItemTypeList);
  j["m_ustDropCount"] = c.m_ustDropCount;
  j["m_fKnockdownRate"] = Tidy(c.m_fKnockdownRate);
  j["m_fStiffRate"] = Tidy(c.m_fStiffRate);
  j["m_pMagicList"] = EnumListJson(c.m_pMagicList);
  j["m_fSuckBlood"] = Tidy(c.m_fSuckBlood);
  j["m_fSelfHeal"] = Tidy(c.m_fSelfHeal);
  j["m_eArmyType"] = EnumJson(c.m_eArmyType);
  // ValueJson prints the bare number, whereas EnumJson needs an enumeration with a name table and
  // falls back to the number only for an undeclared value.
  j["m_eSpecialCharacter"] = ValueJson(c.m_eSpecialCharacter);
  j["m_iCanUseTrunkItemType"] = c.m_iCanUseTrunkItemType;
  j["m_eProfessionType"] = ValueJson(c.m_eProfessionType);
  j["m_fCaptureRate"] = Tidy(c.m_fCaptureRate);
  j["m_eRarity"] = ValueJson(c.m_eRarity);
  j["m_byTalentTypeIndex"] = c.m_byTalentTypeIndex;
  j["m_sBehaviorTree"] = c.m_sBehaviorTree;
  j["m_fRollForce"] = Tidy(c.m_fRollForce);
  return j;
}

}  // namespace

void SetupDumpCharacters(CLI::App& dump, CommandContext& ctx) {
  // The shared table verb gets two parts from here: the builder that fills a CharacterDict and the
  // function that turns one record into JSON.
  AddRecordTableVerb<hw::CharacterDict>(dump, ctx, "characters",
                                        "Print the character table (every character type's record) as JSON",
                                        &hw::BaseCharacterInitials::BuildCharacters, &CharacterJson);
}

}  // namespace app
