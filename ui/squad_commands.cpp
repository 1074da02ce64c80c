/*
 * Stores, per team, which troops the next command addresses, and turns a command into new command
 * masks on the characters it reaches plus taker records on the match. OnCommandTaker writes the
 * choice; OnCommand reads it back through Taker, gathers the Receivers, gives them one mask and
 * replaces the team's records for that command. The choice lives in one file-level variable tied
 * to the current match. BindAIHooks makes the same functions and records reachable through hooks,
 * so it has to run before those hooks are used.
 */
#include "ui/squad_commands.h"

#include <array>
#include <string>

#include "ai/tasks/command_tasks.h"
#include "characters/character.h"
#include "characters/character_types.h"
#include "characters/role.h"
#include "characters/role_item.h"
#include "data/character_initial.h"
#include "data/item_initial.h"
#include "data/static_info.h"
#include "engine/core/game_object.h"
#include "foundation/text/text_format.h"
#include "foundation/text/text_table.h"
#include "foundation/ui/ui_manager.h"
#include "match/match.h"
#include "ui/in_game_panel.h"

namespace hw {
namespace {

// Sizes the choice array, which is indexed directly by the ETeam value.
constexpr std::size_t kTeams = 3;

// The choice belongs to the match it was made in.
struct TakerChoice {
  const Match* match = nullptr;
  std::array<ESpecialCharacter, kTeams> taker{};
};
TakerChoice g_choice;

// Values past the last team share entry 0, so the result is always a valid array index. With three
// teams, 2 stays 2 and 3 becomes 0.
std::size_t TeamIndex(ETeam team) {
  const auto i = static_cast<std::size_t>(team);
  return i < kTeams ? i : 0;
}

// Resets lazily: both functions that touch the choice call this first, so nothing has to clear it
// when a match ends. The stored pointer is only compared, never followed.
void ForgetOtherMatches() {
  if (g_choice.match == Match::Instance()) return;
  g_choice = TakerChoice{};
  g_choice.match = Match::Instance();
}

bool Usable(const Character& c) { return !c.IsDie() && c.gameObject().activeInHierarchy(); }

// These three takers select by kind of character; with another value, None included, Receivers
// addresses the whole team.
bool SpecialTaker(ESpecialCharacter taker) {
  return taker == ESpecialCharacter::Infantry || taker == ESpecialCharacter::Archer ||
         taker == ESpecialCharacter::Cavalry;
}

// A hero can fit more than one taker. On foot with a throwing item active it answers to both
// infantry and archers; riding, it answers to infantry and cavalry but not to archers.
bool HeroFits(Character& hero, ESpecialCharacter taker) {
  const bool riding = hero.m_pDrivable.Get() != nullptr;
  switch (taker) {
    case ESpecialCharacter::Infantry: return true;
    case ESpecialCharacter::Cavalry: return riding;
    case ESpecialCharacter::Archer: {
      auto* role = dynamic_cast<Role*>(&hero);
      const IRoleItem* item = role ? role->ActiveRoleItem() : nullptr;
      const ItemInitial* record = item ? item->RoleItemInitial() : nullptr;
      // One shared bit is enough, so an item whose root type combines several bits still counts. A
      // hero that is no Role, has no active item or has an item without a record does not fit.
      return !riding && record && (record->m_iRootItemType & StaticInfo::PrimaryThrowMask) != 0;
    }
    default: return false;
  }
}

std::string_view TakerFormat(ESpecialCharacter taker) {
  switch (taker) {
    case ESpecialCharacter::Infantry: return TextTable::Text_InfantryFormat();
    case ESpecialCharacter::Cavalry: return TextTable::Text_CavalryFormat();
    case ESpecialCharacter::Archer: return TextTable::Text_ArcherFormat();
    default: return TextTable::Text_EveryoneFormat();
  }
}

bool IsPlayerTeam(ETeam team) {
  const Match* match = Match::Instance();
  return match && match->m_ePlayerTeam == team;
}

void PopToPlayer(ESpecialCharacter taker, std::string_view words) {
  if (UIManager* ui = UIManager::Instance()) ui->ShowPopMessage(FormatText(TakerFormat(taker), std::string(words)));
}

// The enumerator's own value is the mask bit; nothing is shifted.
constexpr int Bit(ECommandType c) { return static_cast<int>(c); }

}  // namespace

ESpecialCharacter SquadCommands::Taker(ETeam team) {
  ForgetOtherMatches();
  return g_choice.taker[TeamIndex(team)];
}

void SquadCommands::OnCommandTaker(ESpecialCharacter taker, ETeam team) {
  ForgetOtherMatches();
  g_choice.taker[TeamIndex(team)] = taker;
  if (!IsPlayerTeam(team)) return;
  if (InGamePanel* hud = InGamePanel::Instance()) hud->ActiveCommandRoot(true);
  PopToPlayer(taker, TextTable::Text_HearingOrder());
}

std::vector<Character*> SquadCommands::Receivers(ETeam team, ESpecialCharacter taker) {
  std::vector<Character*> out;
  Match* match = Match::Instance();
  if (!match) return out;
  for (const eng::Handle<Character>& h : match->m_pAllCharacterDict[TeamIndex(team)]) {
    Character* c = h.Get();
    if (!c || !Usable(*c)) continue;
    // Without a kind to filter by, a usable character is taken unless the match reports it
    // invisible to this team.
    if (!SpecialTaker(taker)) {
      if (!match->IsInvisibleTo(team, *c)) out.push_back(c);
      continue;
    }
    // A character without initial data reads as None, which matches none of the three kinds, so it
    // is left out.
    const ESpecialCharacter kind = c->m_pInitialData ? c->m_pInitialData->m_eSpecialCharacter : ESpecialCharacter::None;
    if (kind == taker || (kind == ESpecialCharacter::Hero && HeroFits(*c, taker))) out.push_back(c);
  }
  return out;
}

// Clears the commands that the new one replaces, then sets its own bit. Assault with Cure, given
// StopAssault, becomes StopAssault alone; Gather with Assault, given Cure, becomes Assault with
// Cure.
int SquadCommands::CommandMask(int mask, ECommandType command) {
  using C = ECommandType;
  constexpr int kAll = Bit(C::Assault) | Bit(C::FollowMe) | Bit(C::Stand) | Bit(C::Gather) | Bit(C::StopAssault) |
                       Bit(C::Cure) | Bit(C::CutTree) | Bit(C::MineOre) | Bit(C::Square) | Bit(C::Line) |
                       Bit(C::VFormation);
  // A standing StopAssault survives these: StopAssault followed by FollowMe leaves both bits set.
  constexpr int kKeepStop = kAll & ~Bit(C::StopAssault);  // cleared by the moves and formations
  int cleared = 0;
  switch (command) {
    case C::Assault:
    case C::Gather:
    case C::CutTree:
    case C::MineOre: cleared = kAll; break;
    case C::FollowMe:
    case C::Stand:
    case C::Square:
    case C::Line:
    case C::VFormation: cleared = kKeepStop; break;
    case C::StopAssault: cleared = Bit(C::Assault) | Bit(C::Cure) | Bit(C::CutTree) | Bit(C::MineOre); break;
    case C::Cure: cleared = Bit(C::Gather) | Bit(C::StopAssault) | Bit(C::CutTree) | Bit(C::MineOre); break;
    default: return mask;  // None changes no bit
  }
  // The command's own bit is added last because the cleared set may contain it.
  return (mask & ~cleared) | Bit(command);
}

void SquadCommands::OnCommand(ECommandType command, ETeam team, std::string_view label) {
  if (command == ECommandType::End) return;  // a bound, never a command
  const ESpecialCharacter taker = Taker(team);
  const std::vector<Character*> receivers = Receivers(team, taker);
  if (!receivers.empty()) {
    // The mask is worked out once, from the first receiver, and written to all of them, so
    // characters with differing masks leave with the same one.
    const int mask = CommandMask(receivers.front()->m_iCommand, command);
    for (Character* c : receivers) c->m_iCommand = mask;
  }
  if (Match* match = Match::Instance()) {
    // The first command of a match creates an empty entry for each team and listed command, using
    // operator[] for its inserting effect. From then on the takers hook finds a list, possibly
    // empty, instead of returning null for those pairs.
    if (match->m_pCommandTakerDict.empty()) {
      for (const ETeam t : {ETeam::None, ETeam::TeamA, ETeam::TeamB}) {
        auto& lists = match->m_pCommandTakerDict[t];
        for (const ECommandType c :
             {ECommandType::None, ECommandType::Assault, ECommandType::FollowMe, ECommandType::Stand,
              ECommandType::Gather, ECommandType::StopAssault, ECommandType::Cure, ECommandType::CutTree,
              ECommandType::MineOre, ECommandType::Square, ECommandType::Line, ECommandType::VFormation})
          lists[Bit(c)];
        match->m_pCommandTakerIdDict[t];
      }
    }
    // The lists are kept per command but the ids only per team: a new command replaces the team's
    // ids while the lists of its other commands stay. With no receivers both are still emptied.
    auto& list = match->m_pCommandTakerDict[team][Bit(command)];
    auto& ids = match->m_pCommandTakerIdDict[team];
    list.clear();
    ids.clear();
    for (Character* c : receivers) {
      list.emplace_back(c);
      ids.push_back(c->m_iId);
    }
  }
  if (!IsPlayerTeam(team)) return;
  if (InGamePanel* hud = InGamePanel::Instance()) hud->ActiveCommandRoot(false);
  if (!label.empty()) PopToPlayer(taker, label);
}

void SquadCommands::BindAIHooks() {
  CommandHooks& hooks = SquadCommandHooks();
  hooks.onCommand = [](ECommandType command, ETeam team, const std::string& label) { OnCommand(command, team, label); };
  hooks.onCommandTaker = [](ESpecialCharacter taker, ETeam team) { OnCommandTaker(taker, team); };
  // Uses find, so asking never creates an entry. The pointer leads into the match's own record,
  // which the next OnCommand for that team and command clears and refills in place.
  hooks.takers = [](ETeam team, ECommandType command) -> std::vector<eng::Handle<Character>>* {
    Match* match = Match::Instance();
    if (!match) return nullptr;
    const auto lists = match->m_pCommandTakerDict.find(team);
    if (lists == match->m_pCommandTakerDict.end()) return nullptr;
    const auto list = lists->second.find(Bit(command));
    return list == lists->second.end() ? nullptr : &list->second;
  };
  hooks.pendingTakerIds = [](ETeam team) -> std::vector<std::int32_t>* {
    Match* match = Match::Instance();
    if (!match) return nullptr;
    const auto ids = match->m_pCommandTakerIdDict.find(team);
    return ids == match->m_pCommandTakerIdDict.end() ? nullptr : &ids->second;
  };
}

}  // namespace hw
