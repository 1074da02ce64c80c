/*
 * Runs a daily sign-in whose whole state lies in the prefs: one text per reward, holding either
 * its due date or the signed mark. OnCreate reads the rewards from a JSON file, InitArgs writes
 * the dates once and shows the grid only if some reward is due today, and the cells draw their
 * state from the same texts. The reward is handed out in OnClose, which grants today's entry and
 * then replaces its date with the mark. Because a signed day no longer matches any date, it can be
 * neither shown as due nor granted again.
 */
#include "ui/daily_sign_panel.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "characters/character_services.h"
#include "characters/role.h"
#include "combat/items/slot_lists.h"
#include "data/character_initial.h"
#include "data/stack_item.h"
#include "engine/assets/resources.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_build.h"
#include "foundation/enum_traits.h"
#include "foundation/persist/persist_manager.h"
#include "foundation/persist/persist_records.h"
#include "foundation/persist/player_progress.h"
#include "foundation/text/text_format.h"
#include "foundation/text/text_table.h"
#include "foundation/ui/ui_manager.h"

namespace hw {
namespace {

constexpr std::int64_t kTicksPerDay = 864'000'000'000;  // 100-nanosecond ticks

// Days count from 1 here, while the reward list and the cells count from 0. The text is a date,
// kSigned, or empty before the dates are written.
std::string StoredText(std::size_t day) { return eng::Prefs::Current().GetString(DailySignPanel::DayKey(day)); }

// Where an item reward goes: the backpack of the character chosen in the partner panel, else
// the player's own (the live role's in a match, the saved record's in the lobby).
std::vector<StackItem>* RewardBackPack() {
  if (std::vector<StackItem>* chosen = SlotLists::GetSelectedCharacterBackPack()) return chosen;
  // During a match the live role alone decides: if the player is no Role the result is null, with
  // no fallback to the saved record. The pointer leads into the owner's own list, so changes made
  // through it take effect there.
  if (const IMatch* match = IMatch::Instance()) {
    Role* player = dynamic_cast<Role*>(match->m_pPlayer.Get());
    return player ? &player->m_pBackPackDataList : nullptr;
  }
  const PersistManager* persist = PersistManager::Instance();
  CharacterPersist* record = persist ? persist->FindCharacterPersist(PlayerProgress::Instance().m_iPlayerId) : nullptr;
  return record ? &record->m_pBackPackDataList : nullptr;
}

// The match is exact and case-sensitive. A kind added here also belongs in the list that
// ParseRewards prints in its error.
std::optional<RewardEntryKind> KindNamed(std::string_view name) {
  static constexpr std::pair<std::string_view, RewardEntryKind> kKinds[] = {
      {"AD", RewardEntryKind::AD},     {"Coin", RewardEntryKind::Coin},
      {"Item", RewardEntryKind::Item}, {"Character", RewardEntryKind::Character},
      {"CoinOrAD", RewardEntryKind::CoinOrAD}};
  for (const auto& [n, kind] : kKinds)
    if (n == name) return kind;
  return std::nullopt;
}

}  // namespace

// ---- Cells ----

void DailySignCell::SetInfo(std::int32_t index, const RewardEntry* entry, DailySignPanel* panel) {
  m_pDailySignPanel = panel;
  LootCell::SetInfo(index, entry);
  // The day widgets are set only for an entry with a positive count; a null entry marks a cell
  // beyond the end of the list.
  if (!entry || entry->m_iCount <= 0) return;
  if (eng::ui::Text* day = m_pDayText.Get()) day->SetText(std::to_string(index + 1));
  // Shifts from the zero-based index to the one-based day: index 4 shows "5" and reads DayKey(5).
  const std::string stored = StoredText(static_cast<std::size_t>(index) + 1);
  // One stored text drives both marks, so they exclude each other: a due date equal to today
  // highlights the cell, and once kSigned replaces it the highlight goes and the signed mark
  // appears.
  SetActiveSelectedImageGo(panel && stored == panel->TodayText());
  if (eng::GameObject* signedGo = m_pSignedTextGo.Get()) signedGo->SetActive(stored == DailySignPanel::kSigned);
}

void DailySignCell::Reflect(eng::FieldTable& t) {
  LootCell::Reflect(t);
  t.Add("m_pDayText", &DailySignCell::m_pDayText);
  t.Add("m_pSignedTextGo", &DailySignCell::m_pSignedTextGo);
}

void DailySignRow::SetInfo(std::int32_t first, const std::vector<RewardEntry>* list, DailySignPanel* panel) {
  SetActiveGO(true);
  m_iIndex = first;
  const std::int32_t count = list ? static_cast<std::int32_t>(list->size()) : 0;
  // Cells past the end still get a call, with a null entry, so that a reused row does not keep its
  // former rewards. With 7 rewards and first = 6, cell 0 gets the entry at index 6 and cell 1 gets
  // null.
  for (std::size_t i = 0; i < m_pDailySignCellArray.size(); ++i) {
    DailySignCell* cell = m_pDailySignCellArray[i].Get();
    if (!cell) continue;
    const std::int32_t index = first + static_cast<std::int32_t>(i);
    cell->SetInfo(index, index < count ? &(*list)[static_cast<std::size_t>(index)] : nullptr, panel);
  }
}

void DailySignRow::Reflect(eng::FieldTable& t) {
  IndexActiveRowView::Reflect(t);
  t.Add("m_pDailySignCellArray", &DailySignRow::m_pDailySignCellArray);
}

// ---- Panel ----

std::string DailySignPanel::DayKey(std::size_t day) { return kKeyPrefix + std::to_string(day); }

// Zero-padded fixed widths give one spelling per day, which matters because dates are compared as
// plain texts. Month 3 is written "03"; changing the format would stop dates already stored from
// matching.
std::string DailySignPanel::DateText(const eng::DateTime& date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

std::string DailySignPanel::TodayText() const { return DateText(gameObject().engine().application().Now()); }

// All or nothing: the first bad entry fills in the error and returns false, and the caller's list
// stays untouched. Rewards are numbered from 1 in the messages.
bool DailySignPanel::ParseRewards(std::string_view text, std::vector<RewardEntry>& into, std::string& error) {
  // With exceptions switched off, malformed text yields a discarded value, which the check below
  // turns into an error.
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  const auto list = j.is_object() ? j.find("rewards") : j.end();
  // The order matters: the iterator is dereferenced only after it is known not to be the end.
  if (j.is_discarded() || !j.is_object() || list == j.end() || !list->is_array()) {
    error = "the daily rewards must be an object with a list \"rewards\"";
    return false;
  }
  std::vector<RewardEntry> read;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const nlohmann::json& e = (*list)[i];
    const std::string where = "reward " + std::to_string(i + 1) + ": ";
    // The keys are tested before they are indexed, since operator[] on a const JSON object must
    // not be given a missing key.
    if (!e.is_object() || !e.contains("kind") || !e["kind"].is_string() || !e.contains("count") ||
        !e["count"].is_number_integer()) {
      error = where + "needs a text \"kind\" and a whole \"count\"";
      return false;
    }
    RewardEntry entry;
    const std::string kindName = e["kind"].get<std::string>();
    const std::optional<RewardEntryKind> kind = KindNamed(kindName);
    if (!kind) {
      error = where + "'" + kindName + "' is no reward kind (AD, Coin, Item, Character, CoinOrAD)";
      return false;
    }
    entry.m_eKind = *kind;
    // Read in 64 bits so that the range check comes before the narrowing: 3000000000 is refused
    // here instead of wrapping in 32 bits. Zero is allowed.
    const std::int64_t count = e["count"].get<std::int64_t>();
    if (count < 0 || count > 1'000'000) {
      error = where + "the count must lie from 0 to 1000000";
      return false;
    }
    entry.m_iCount = static_cast<std::int32_t>(count);
    // The scale is optional, and without it the entry keeps its default. Zero and negative values
    // are refused.
    if (const auto scale = e.find("iconScale"); scale != e.end()) {
      if (!scale->is_number() || !(scale->get<float>() > 0.f)) {
        error = where + "\"iconScale\" must be a number above 0";
        return false;
      }
      entry.m_fIconScale = scale->get<float>();
    }
    if (entry.m_eKind == RewardEntryKind::Item) {
      const std::string name = e.value("item", std::string());
      const std::optional<EItemType> type = EnumFromName<EItemType>(name);
      if (!type || *type == EItemType::None) {
        error = where + "'" + name + "' is no item type";
        return false;
      }
      // The type is set first because ItemRecord works from the entry itself. A type without a
      // record fails the whole list, not just this entry.
      entry.SetItemType(*type);
      if (!entry.ItemRecord()) {
        error = where + "the item type '" + name + "' has no record";
        return false;
      }
    } else if (entry.m_eKind == RewardEntryKind::Character) {
      const std::string name = e.value("character", std::string());
      const std::optional<ECharacterType> type = EnumFromName<ECharacterType>(name);
      // The enum's zero value is refused even if the name resolves to it.
      if (!type || *type == ECharacterType{}) {
        error = where + "'" + name + "' is no character type";
        return false;
      }
      entry.SetCharacterType(*type);
      if (!entry.CharacterRecord()) {
        error = where + "the character type '" + name + "' has no record";
        return false;
      }
    }
    // The kinds AD, Coin and CoinOrAD arrive here with no further fields required.
    read.push_back(std::move(entry));
  }
  into = std::move(read);
  return true;
}

void DailySignPanel::InitArgs(const UIArgs& args) {
  ScrollViewUIBase::InitArgs(args);
  const std::size_t days = m_pRewardEntries.size();
  eng::Prefs& prefs = eng::Prefs::Current();
  // The last day's key tells whether the dates were written for a list of this length. If the list
  // grows from 7 to 8 rewards, key 8 is empty and all eight days are dated anew from today,
  // replacing signed marks as well. A shorter list keeps the stored dates.
  if (days > 0 && prefs.GetString(DayKey(days)).empty()) {
    const eng::DateTime today = gameObject().engine().application().Now();
    // Day 1 is due today and each later day one day after the last, so the seventh falls six days
    // from now.
    for (std::size_t i = 0; i < days; ++i)
      prefs.SetString(DayKey(i + 1),
                      DateText(eng::DateTime::FromTicks(today.Ticks() + static_cast<std::int64_t>(i) * kTicksPerDay)));
  }
  UIManager* ui = UIManager::Instance();
  const std::string today = TodayText();
  // The dates are consecutive, so at most one can match. A day that passed unsigned keeps its old
  // date and is not offered again; a day already signed does not match either.
  for (std::size_t day = 1; day <= days; ++day) {
    if (StoredText(day) != today) continue;
    m_pStackUnitBaseList = &m_pRewardEntries;
    SetData(&m_pRewardEntries, kCellsPerRow);
    // Reloads at the current scroll position, so the list does not jump.
    if (eng::ui::ScrollList* list = m_pListView.Get()) list->ReloadData(list->normalizedScrollPosition());
    if (ui) ui->ActiveLobbyPanel(false);
    return;
  }
  // Reached when no reward is due or the list is empty; the lobby was not hidden on this path, so
  // it needs no restoring.
  if (ui) ui->HideSurface(EUIType::DailySignPanel);
}

// Returns false only when the backpack lacks room for the item reward, which tells OnClose to
// leave the day open. Every other outcome returns true, including the cases where nothing can be
// handed out.
bool DailySignPanel::Grant(const RewardEntry& entry, std::int32_t times) {
  switch (entry.m_eKind) {
    case RewardEntryKind::Character: {
      PersistManager* persist = PersistManager::Instance();
      const CharacterInitial* record = entry.CharacterRecord();
      if (!persist || !record) return true;
      // Each repeat makes a separate character with its own generated id; hunger and thirst start
      // from the type's record.
      for (std::int32_t i = 0; i < times; ++i)
        persist->m_pCharacterPersistList.push_back(std::make_shared<CharacterPersist>(
            persist->GeneratorMateId(), entry.CharacterType(), std::vector<StackItem>{}, ETeam::TeamA,
            std::vector<ECharacterType>{}, 1.f, 0, false, record->m_fHunger, record->m_fThirst));
      return true;
    }
    case RewardEntryKind::Item: {
      std::vector<StackItem>* backpack = RewardBackPack();
      if (!backpack) {
        eng::Log::Warning("daily sign-in: no backpack takes the item reward");
        return true;
      }
      // All of it or nothing, so a full backpack loses no part of the reward.
      std::vector<StackItem> trial = *backpack;
      std::int32_t placed = 0;
      // The doubled amount is tried on a copy first. For 5 items at times = 2, whole is 10; if the
      // copy takes only 8, the player sees the message and the real backpack is unchanged.
      const std::int64_t whole = static_cast<std::int64_t>(entry.m_iCount) * times;
      StackItem::AddToList(trial, entry.ItemType(), static_cast<std::int32_t>(whole), 0, placed);
      if (placed < whole) {
        if (UIManager* ui = UIManager::Instance()) ui->ShowPopMessage(TextTable::Text_InsufficientSpaceForBackpack());
        return false;
      }
      // Adds one portion per repeat, so that each resulting slot can be considered for
      // auto-equipping. The slot pointer leads into the list and is used before the next add,
      // which might move the elements.
      for (std::int32_t i = 0; i < times; ++i)
        if (StackItem* slot = StackItem::AddToList(*backpack, entry.ItemType(), entry.m_iCount, 0);
            slot && SlotLists::ShouldAutoEquip(*backpack, *slot, true))
          slot->m_bEquip = true;
      return true;
    }
    case RewardEntryKind::Coin: {
      PlayerProgress& progress = PlayerProgress::Instance();
      // Summed in 64 bits and then capped: 2,000,000,000 coins plus 200,000,000 become
      // 2,147,483,647 instead of overflowing to a negative number.
      const std::int64_t coins = progress.GetCoin() + static_cast<std::int64_t>(entry.m_iCount) * times;
      progress.SetCoin(static_cast<std::int32_t>(std::min<std::int64_t>(coins, INT32_MAX)));
      return true;
    }
    // AD and CoinOrAD hand out nothing here, yet count as granted.
    default: return true;
  }
}

// The confirm button also ends up here, so closing is what grants the reward. The panel closes and
// the lobby returns before the grant, whatever its result.
void DailySignPanel::OnClose() {
  ScrollViewUIBase::OnClose();
  UIManager* ui = UIManager::Instance();
  if (ui) ui->ActiveLobbyPanel(true);
  const std::string today = TodayText();
  for (std::size_t d = 0; d < m_pRewardEntries.size(); ++d) {
    if (StoredText(d + 1) != today) continue;
    // The hook may be unbound and may return null; the reward is then given once. Values below 1
    // also count as 1.
    std::int32_t* multiplier = s_signMultiplier ? s_signMultiplier() : nullptr;
    const std::int32_t times = multiplier ? std::max(*multiplier, 1) : 1;
    // The multiplier is used up by this grant, so it cannot carry over to another day's reward; a
    // failed grant puts it back below.
    if (multiplier) *multiplier = 1;
    if (!Grant(m_pRewardEntries[d], times)) {
      // The day stays open; the doubling watched for it stays too.
      if (multiplier) *multiplier = times;
      continue;
    }
    // Marked only after a successful grant, so a player who makes room can close the panel again
    // on the same day and still receive the reward.
    eng::Prefs::Current().SetString(DayKey(d + 1), kSigned);
    if (PersistManager* persist = PersistManager::Instance()) persist->WriteToPlayerPrefs();
  }
}

void DailySignPanel::OnDoubleDailySign() {
  // Only passes the request on. The reward is larger only if the number behind s_signMultiplier
  // has been raised by the time OnClose reads it.
  if (s_requestDoubleDailySign) s_requestDoubleDailySign();
}

eng::ui::ScrollCell* DailySignPanel::GetCellView(eng::ui::ScrollList& list, int dataIndex, int) {
  const eng::ui::ScrollCell* prototype = m_pPrototypeCell.Get();
  if (!prototype) return nullptr;
  auto* row = dynamic_cast<DailySignRow*>(list.GetCellView(*prototype));
  // Turns the row number into the index of its first reward: at 4 cells per row, row 2 would start
  // at index 8. A cell of another type fails the cast, and null is returned.
  if (row) row->SetInfo(dataIndex * m_iNumberOfCellsPerRow, &m_pRewardEntries, this);
  return row;
}

eng::ui::ScrollCell* DailySignPanel::CreateCellView(eng::Transform& parent) {
  using namespace eng::ui;
  eng::GameObject& o = BuildRowObject(parent);
  auto* row = o.AddComponent<DailySignRow>();
  for (int i = 0; i < kCellsPerRow; ++i) {
    auto* cell = BuildCellObject(o, i).AddComponent<DailySignCell>();
    eng::GameObject& content = BuildCellWidgets(*cell, false);
    cell->m_pDayText = &CreateText(content, "Day", {}, {-45.f, 50.f}, {50.f, 30.f});
    Image& signedMark = CreateImage(content, "Signed", eng::Vector2(0.f), {140.f, 40.f});
    // Hidden from the start; SetInfo shows it once the stored text for that day is kSigned.
    signedMark.gameObject().SetActive(false);
    cell->m_pSignedTextGo = &signedMark.gameObject();
    cell->InitCell();
    row->m_pDailySignCellArray.emplace_back(cell);
  }
  return row;
}

void DailySignPanel::OnCreate() {
  // Entries that are already present take precedence, and the file is then not read.
  if (m_pRewardEntries.empty()) {
    if (const eng::Resources* resources = eng::Resources::Current()) {
      const std::filesystem::path file = resources->contentDir() / kRewardFile;
      std::ifstream in(file, std::ios::binary);
      std::ostringstream text;
      text << in.rdbuf();
      std::string error;
      // A missing file is only a warning, a malformed one an error. Either way the list stays
      // empty, and InitArgs then hides the panel.
      if (!in) eng::Log::Warning("no daily rewards in ", file.string(), "; the daily sign-in stays closed");
      else if (!ParseRewards(text.str(), m_pRewardEntries, error)) eng::Log::Error(file.string(), ": ", error);
    }
  }
  // Widgets are built in code only when no list view is set yet, which keeps a ready-made layout
  // from being doubled.
  if (!m_pListView) {
    using namespace eng::ui;
    BuildGrid(eng::Vector2(0.f));
    Button& confirm = CreateButton(gameObject(), kConfirmButtonName, {-120.f, -180.f}, {200.f, 60.f});
    m_pConfirmText = confirm.gameObject().GetComponentInChildren<Text>(true);
    BindClick(&confirm, *this, [this] { OnClose(); });
    Button& twice = CreateButton(gameObject(), kDoubleButtonName, {120.f, -180.f}, {200.f, 60.f});
    m_pDoubleDailySignText = twice.gameObject().GetComponentInChildren<Text>(true);
    BindClick(&twice, *this, [this] { OnDoubleDailySign(); });
  }
  LootGridBase::OnCreate();
}

void DailySignPanel::OnStart() {
  LootGridBase::OnStart();
  if (eng::ui::Text* title = m_pTitleNameText.Get()) title->SetText(std::string(TextTable::Text_DailyRewards()));
  if (eng::ui::Text* confirm = m_pConfirmText.Get()) confirm->SetText(std::string(TextTable::Text_ConfirmDailySign()));
  // This label shows the constant, while the factor actually granted comes from the multiplier
  // hook.
  if (eng::ui::Text* twice = m_pDoubleDailySignText.Get())
    twice->SetText(FormatText(TextTable::Text_MultiplierFormat(), kDoubleMultiplier));
}

void DailySignPanel::Reflect(eng::FieldTable& t) {
  LootGridBase::Reflect(t);
  t.Add("m_pConfirmText", &DailySignPanel::m_pConfirmText);
  t.Add("m_pDoubleDailySignText", &DailySignPanel::m_pDoubleDailySignText);
}

}  // namespace hw
