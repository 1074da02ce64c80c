// The dialogue command language: a command text split at every "_", the first part the word, the
// rest its arguments. Graph nodes, timeline clips and the AI's dialogue task all speak it.
// Whatever a command needs and does not find (a talk partner, a building, an argument, a name
// that names nothing, a tree that does not load) makes it do nothing, with a log line for what
// was written wrong.

#include <algorithm>
#include <charconv>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "characters/role.h"
#include "data/character_initial.h"
#include "data/enums/character_types.h"
#include "data/static_info.h"
#include "engine/assets/resources.h"
#include "engine/bt/behavior_tree.h"
#include "engine/bt/tree_asset.h"
#include "engine/bt/tree_host.h"
#include "engine/bt/tree_instance.h"
#include "engine/core/log.h"
#include "foundation/enum_traits.h"
#include "foundation/game_manager.h"
#include "foundation/game_util_enums.h"
#include "foundation/game_util_ids.h"
#include "foundation/match_settle_data.h"
#include "foundation/persist/persist_manager.h"
#include "foundation/persist/persist_records.h"
#include "foundation/persist/player_progress.h"
#include "foundation/text/text_format.h"
#include "foundation/text/text_table.h"
#include "foundation/ui/ui_manager.h"
#include "match/dialogue_manager.h"
#include "match/match.h"
#include "match/quest_manager.h"

namespace hw {

namespace {

// The parts are views into the command, whose text must outlive them. Even an empty text gives one
// part, so the caller may read parts[0] unasked. "TeamAI_true_Guard" is cut at 6 and 11 into three
// parts; no argument can hold an underscore itself.
std::vector<std::string_view> SplitParts(std::string_view command) {
  std::vector<std::string_view> parts;
  std::size_t from = 0;
  for (;;) {
    const std::size_t at = command.find('_', from);
    parts.push_back(command.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
    if (at == std::string_view::npos) return parts;
    from = at + 1;
  }
}

// The whole text has to be the number: from_chars stops at the x of "12x", short of the end, so
// that gives nothing.
std::optional<std::int32_t> ParseInt(std::string_view text) {
  std::int32_t v = 0;
  const char* end = text.data() + text.size();
  if (text.empty() || std::from_chars(text.data(), end, v).ptr != end) return std::nullopt;
  return v;
}

// Any text but these two words gives nothing, and the team commands then stay idle rather than
// take it for false.
std::optional<bool> ParseBool(std::string_view text) {
  if (enum_detail::EqualsIgnoreCase(text, "true")) return true;
  if (enum_detail::EqualsIgnoreCase(text, "false")) return false;
  return std::nullopt;
}

// A quest type by name in any letter case, or by its number.
std::optional<EQuestType> ParseQuestType(std::string_view text) {
  if (auto q = EnumFromNameIgnoreCase<EQuestType>(text)) return q;
  if (auto n = ParseInt(text)) return static_cast<EQuestType>(*n);
  return std::nullopt;
}

void Pop(std::string_view text) {
  if (UIManager* ui = UIManager::Instance()) ui->ShowPopMessage(text);
}

void Save() {
  if (PersistManager* persist = PersistManager::Instance()) persist->SaveAll(true);
}

// Null both while no match runs and when its player is not a Role, so callers need one test.
Role* Player() {
  Match* match = Match::Instance();
  return match ? dynamic_cast<Role*>(match->m_pPlayer.Get()) : nullptr;
}

// Runs the tree "BehaviorTree/<name>" on the character and, with a value, sets its shared
// variable: an integer one when the value is a 32-bit integer, else a text one.
void RunTree(Character& character, std::string_view tree, const std::string_view* variable,
             const std::string_view* value) {
  eng::BehaviorTree* runner = character.m_pBehaviourTree.Get();
  eng::Resources* resources = eng::Resources::Current();
  auto asset = resources ? resources->Load<eng::bt::TreeAsset>("BehaviorTree/" + std::string(tree)) : nullptr;
  if (!runner || !asset) {
    eng::Log::Warning("dialogue command: no tree 'BehaviorTree/", tree, "' to run");
    return;
  }
  // The tree goes in first, because the variable has to land in the new tree's instance, not in
  // the one it replaces.
  runner->SetExternalBehavior(std::move(asset));
  // A name without a value, as in a command that ends after its fourth part, still runs the tree
  // and leaves its variables alone.
  if (!variable || !value) return;
  eng::bt::TreeInstance* instance = runner->host().current();
  // The value's form alone picks the kind, "5" an integer and "5a" a text; when the tree refuses
  // it, the other kind is not tried.
  const bool set = instance && (ParseInt(*value) ? instance->SetVariable(*variable, *ParseInt(*value))
                                                 : instance->SetVariable(*variable, *value));
  if (!set) eng::Log::Warning("dialogue command: tree '", tree, "' has no variable '", *variable, "' of that kind");
}

// The party's rest: every saved record of a real type gets its live role's health (at least 1,
// or exactly the maximum at an inn), mana, hunger and thirst back, or its stored health.
void RestParty(bool exactHealth) {
  PersistManager* persist = PersistManager::Instance();
  if (!persist) return;
  persist->RefreshSaveRoleList();
  StaticInfo& info = StaticInfo::Instance();
  for (const auto& [record, handle] : persist->m_pCacheSaveRoleDict) {
    if (!record || record->m_eCharacterType == ECharacterType::None) continue;
    const auto* initial = info.m_pCharacterInitialData.Find(record->m_eCharacterType);
    auto* role = dynamic_cast<Character*>(handle.Get());
    // A live role is restored in place. Without one only the record changes: its health goes back
    // to the type's starting value.
    if (role && role->m_pCurrentData) {
      const float maxHealth = role->MaxHealth();
      role->m_pCurrentData->SetHealth(exactHealth ? maxHealth : std::max(maxHealth, 1.f));
      role->m_pCurrentData->m_fMana = role->MaxMana();
      if (initial && *initial) {
        role->m_pCurrentData->m_fHunger = (*initial)->m_fHunger;
        role->m_pCurrentData->m_fThirst = (*initial)->m_fThirst;
      }
    } else if (initial && *initial) {
      record->Hl = (*initial)->Health();
    }
  }
  // Saved before the reload starts, so that the restored values are on record when the world is
  // built again.
  persist->SaveAll(true);
  if (GameManager* gm = GameManager::Instance()) gm->StartRoutine(gm->ReloadWorld(1.f, [] {}));
}

// Searches the list of the character's present team, so it must run before m_eTeam changes;
// afterwards the old team would keep the entry.
void LeaveTeamList(Match& match, Character& character) {
  if (auto* list = match.CharacterListOf(character.m_eTeam))
    std::erase_if(*list, [&](const eng::Handle<Character>& h) { return h.Get() == &character; });
}

std::string DisplayName(const Character& character) {
  return character.m_pInitialData ? character.m_pInitialData->m_sName : std::string();
}

}  // namespace

// Glamour takes up to nine tenths off, reached at 30. A price of 100 costs 100 at glamour 0, 55 at
// 15 and 10 at 30 or above. The clamp also keeps a negative glamour from raising the price.
std::int32_t DialogueManager::RecruitCost(std::int32_t price, std::int32_t glamour) {
  const float share = std::clamp(static_cast<float>(glamour) / 30.f, 0.f, 1.f);
  return static_cast<std::int32_t>(static_cast<float>(price) * (1.f - 0.9f * share));
}

// s_tavernPrice, when set, replaces the whole sum. Otherwise each saved character adds 10: a price
// of 50 with three records gives 80.
std::int32_t DialogueManager::TavernPrice(const Character& partner) {
  if (s_tavernPrice) return s_tavernPrice(partner);
  const std::int32_t price = partner.m_pInitialData ? partner.m_pInitialData->m_iPrice : 0;
  const PersistManager* persist = PersistManager::Instance();
  const auto saved = persist ? static_cast<std::int32_t>(persist->m_pCharacterPersistList.size()) : 0;
  return price + 10 * saved;
}

// All refusals come first, so a failed recruit changes nothing. Then the partner changes team,
// takes a new id, is paid for and gets its record before the save.
void DialogueManager::Recruit() {
  Role* partner = m_pTalkRole.Get();
  Role* player = Player();
  Match* match = Match::Instance();
  PersistManager* persist = PersistManager::Instance();
  // Without a partner there is nothing to pay for; a negative price would pay the player.
  if (!partner || !player || !match || !persist) return;
  const std::int32_t price = TavernPrice(*partner);
  if (price < 0) {
    eng::Log::Warning("dialogue command: Recruit refused a negative price");
    return;
  }
  // A mate is told by sharing the very record object, not by an equal id; without this a second
  // Recruit would charge again and add another record.
  for (const auto& record : persist->m_pCharacterPersistList)
    if (record && record.get() == partner->m_pCharacterPersist.get()) return;  // already a mate
  PlayerProgress& progress = PlayerProgress::Instance();
  const std::int32_t cost = RecruitCost(price, match->MaxGlamourInTeam());
  if (progress.GetCoin() < cost) {
    Pop(TextTable::Text_NotEnoughCoins());
    return;
  }
  LeaveTeamList(*match, *partner);
  partner->m_eTeam = player->m_eTeam;
  partner->m_pLeaderCharacter = eng::Handle<Character>(player);
  // Settle data is keyed by id, so the entry goes while the partner still has the old id, and
  // SetMatchSettleData runs once it has the new one.
  if (GameManager* gm = GameManager::Instance()) gm->m_pMatchSettleDataDict.erase(partner->m_iId);
  partner->m_iId = persist->GeneratorMateId();
  partner->SetMatchSettleData();
  partner->RemoveFromGenerator();
  if (auto* list = match->CharacterListOf(player->m_eTeam)) list->emplace_back(partner);
  progress.SetCoin(progress.GetCoin() - cost);
  // Built after the id has changed, as it is made from the new one. The list and the partner share
  // this one object, which the mate test above compares.
  auto record = std::make_shared<CharacterPersist>(partner->m_iId, partner->m_eCharacterType,
                                                   partner->m_pBackPackDataList, player->m_eTeam,
                                                   std::vector<ECharacterType>{}, 1.f, 0, false, 1.f, 1.f);
  persist->m_pCharacterPersistList.push_back(record);
  partner->m_pCharacterPersist = record;
  match->InvisibleRemoveFromOtherTeam(*partner);
  Pop(FormatText(TextTable::Text_JoinedTeamFormat(), DisplayName(*partner)));
  persist->SaveAll(true);
  if (m_pPanels.showButtonO) m_pPanels.showButtonO();
}

// Takes the partner out of the party. The saved record and the settle data are both found by the
// present id, so both go before a new one is given.
void DialogueManager::FireHero() {
  Role* partner = m_pTalkRole.Get();
  PersistManager* persist = PersistManager::Instance();
  if (!partner || !persist) return;
  auto& list = persist->m_pCharacterPersistList;
  const auto it = std::find_if(list.begin(), list.end(), [&](const auto& r) { return r && r->m_iId == partner->m_iId; });
  if (it != list.end()) list.erase(it);
  if (Match* match = Match::Instance()) LeaveTeamList(*match, *partner);
  if (GameManager* gm = GameManager::Instance()) gm->m_pMatchSettleDataDict.erase(partner->m_iId);
  partner->m_iId = GameUtil::NextUniqueId();
  partner->SetMatchSettleData();
  partner->m_pLeaderCharacter = {};
  RunTree(*partner, "Suicide", nullptr, nullptr);
  Pop(FormatText(TextTable::Text_LeftTeamFormat(), DisplayName(*partner)));
  Save();
}

// A night costs 10 coins: 9 is refused, 10 leaves 0. It is paid before RestParty, which saves and
// starts the world reload.
void DialogueManager::Landlord() {
  if (!Player()) return;
  PlayerProgress& progress = PlayerProgress::Instance();
  if (progress.GetCoin() <= 9) {
    Pop(TextTable::Text_NotEnoughCoins());
    return;
  }
  progress.SetCoin(progress.GetCoin() - 10);
  RestParty(true);
}

// Matches the first part in exact letter case and passes the rest as arguments. Partner and
// building are read once here, so the branches share one view of them.
void DialogueManager::RunDialogueCommand(std::string_view command) {
  const std::vector<std::string_view> parts = SplitParts(command);
  const std::string_view word = parts[0];
  auto arg = [&](std::size_t i) -> const std::string_view* { return i < parts.size() ? &parts[i] : nullptr; };
  Role* partner = m_pTalkRole.Get();
  eng::Component* building = m_pInteractBuild.Get();
  // A panel opens for its subject (a partner, a building) once the panel layer is there.
  auto panel = [&](bool hasSubject, bool bound, const std::function<void()>& open) {
    // A missing subject ends quietly, a missing panel with a log line. open runs only after both
    // tests, so its lambda may dereference the partner or the building.
    if (!hasSubject) return;
    if (!bound) {
      eng::Log::Warning("dialogue command: no panel for '", word, "'");
      return;
    }
    open();
  };

  if (word == "ShowWorkTablePanelCompositor") {
    panel(building, bool(m_pPanels.workTableForBuilding), [&] { m_pPanels.workTableForBuilding(*building); });
  } else if (word == "ShowWorkTablePanelBlacksmith" || word == "ShowWorkTablePanelCooker") {
    panel(partner, bool(m_pPanels.workTableForPartner), [&] { m_pPanels.workTableForPartner(*partner); });
  } else if (word == "Recruit") {
    Recruit();
  } else if (word == "TeamAIReset") {
    const std::string_view* flag = arg(1);
    const auto same = flag ? ParseBool(*flag) : std::nullopt;
    Match* match = Match::Instance();
    Role* player = Player();
    if (same && match && player) match->RefreshUsableCharacterList(player->m_eTeam, *same, false);
  } else if (word == "AI") {
    // Takes a tree name only: in "AI_Guard_speed_3" the last two parts are ignored.
    if (partner && arg(1)) RunTree(*partner, *arg(1), nullptr, nullptr);
  } else if (word == "CharacterTypeAI") {
    Match* match = Match::Instance();
    // Parts have no gaps, so a third one proves that *arg(1) may be read.
    if (!match || !arg(2)) return;
    const auto type = GameUtil::ParseEnum<ECharacterType>(*arg(1));
    if (!type) return;
    if (Character* c = match->FindCharacter(*type)) RunTree(*c, *arg(2), arg(3), arg(4));
  } else if (word == "TeamAI") {
    Match* match = Match::Instance();
    Role* player = Player();
    const auto same = arg(1) ? ParseBool(*arg(1)) : std::nullopt;
    if (!match || !player || !same || !arg(2)) return;
    // The shared list is refilled by every query: walk a copy.
    const HandleList<Character> list = match->RefreshUsableCharacterList(player->m_eTeam, *same, false);
    // A handle whose character is gone gives null and is passed over.
    for (const eng::Handle<Character>& h : list)
      if (Character* c = h.Get()) RunTree(*c, *arg(2), arg(3), arg(4));
  } else if (word == "DepositoryPanel") {
    panel(true, bool(m_pPanels.depository), [&] { m_pPanels.depository(); });
  } else if (word == "ShowShopPanel") {
    panel(partner, bool(m_pPanels.shop), [&] { m_pPanels.shop(*partner); });
  } else if (word == "ActiveQuestGameObject") {
    const auto type = arg(1) ? GameUtil::ParseEnum<EQuestType>(*arg(1)) : std::nullopt;
    QuestManager* quests = QuestManager::Instance();
    if (type && quests) quests->ActiveQuestObjects(*type);
  } else if (word == "PartnerBackPackPanel") {
    panel(partner, bool(m_pPanels.partnerBackPack), [&] { m_pPanels.partnerBackPack(*partner); });
  } else if (word == "Crate") {
    panel(building, bool(m_pPanels.crate), [&] { m_pPanels.crate(*building); });
  } else if (word == "E") {
    const auto index = arg(1) ? ParseInt(*arg(1)) : std::nullopt;
    if (!partner || !index) return;
    partner->m_iEmotionIndex = *index;
    partner->OnTouchDownM();
  } else if (word == "SaveGame") {
    Save();
  } else if (word == "BedSleep") {
    // Unlike Landlord, the bed costs nothing and needs no player.
    RestParty(false);
  } else if (word == "Q") {
    const auto type = arg(1) ? ParseQuestType(*arg(1)) : std::nullopt;
    if (!type) return;
    if (QuestManager* quests = QuestManager::Instance()) quests->AddQuest(*type);
    Save();
  } else if (word == "FireHero") {
    FireHero();
  } else if (word == "Landlord") {
    Landlord();
  } else if (!word.empty()) {
    // An empty word, from an empty command or a leading underscore, passes silently.
    eng::Log::Warning("dialogue command: unknown word '", word, "'");
  }
}

}  // namespace hw
