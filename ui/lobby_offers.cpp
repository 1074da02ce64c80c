/*
 * Turns the offers JSON into the lobby's three lists, all or nothing. Parse fills a local object,
 * checks each name against StaticInfo's character or item records, and moves the result to the
 * caller only after the last list has passed, so those records have to be loaded first. Load reads
 * the file under the current Resources' content folder, hands its text to Parse and returns
 * whatever came of it.
 */
#include "ui/lobby_offers.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "data/character_initial.h"
#include "data/item_initial.h"
#include "data/static_info.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "foundation/enum_traits.h"

namespace hw {
namespace {

using nlohmann::json;

// Only these three of the enum's kinds count as payment; "Item" gives nothing. The match is
// case-sensitive, so "coin" gives nothing too.
std::optional<RewardEntryKind> PaymentKind(std::string_view name) {
  if (name == "Coin") return RewardEntryKind::Coin;
  if (name == "AD") return RewardEntryKind::AD;
  if (name == "CoinOrAD") return RewardEntryKind::CoinOrAD;
  return std::nullopt;
}

// The members of a list that must be texts; false (with the error) when it is no list of texts.
bool Texts(const json& j, const char* member, std::vector<std::string>& out, std::string& error) {
  // An absent member succeeds and leaves `out` as it was.
  const auto it = j.find(member);
  if (it == j.end()) return true;
  if (!it->is_array()) {
    error = std::string("'") + member + "' must be a list";
    return false;
  }
  for (const json& entry : *it) {
    if (!entry.is_string()) {
      error = std::string("'") + member + "' must list names";
      return false;
    }
    out.push_back(entry.get<std::string>());
  }
  return true;
}

const CharacterInitial* CharacterRecord(std::string_view name, std::string& error) {
  const std::optional<ECharacterType> type = EnumFromName<ECharacterType>(name);
  // There are two ways to miss: the table has no entry for the type, or its entry is an empty
  // smart pointer. The pointer returned stays owned by the table.
  const auto* record = type ? StaticInfo::Instance().m_pCharacterInitialData.Find(*type) : nullptr;
  if (!record || !*record) {
    error = "'" + std::string(name) + "' is no character type with a record";
    return nullptr;
  }
  return record->get();
}

}  // namespace

bool LobbyOffers::Parse(std::string_view text, LobbyOffers& into, std::string& error) {
  // The `false` turns exceptions off: malformed text yields a discarded value, tested next,
  // instead of a throw.
  const json j = json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = "the offers must be a JSON object";
    return false;
  }
  LobbyOffers read;
  if (const auto heroes = j.find("heroes"); heroes != j.end()) {
    if (!heroes->is_array()) {
      error = "'heroes' must be a list";
      return false;
    }
    for (const json& entry : *heroes) {
      const auto type = entry.is_object() ? entry.find("type") : entry.end();
      const auto kind = entry.is_object() ? entry.find("kind") : entry.end();
      // The object test comes first and each end test precedes its `->`, so an end iterator is
      // never followed. {"type": "Naoko"} stops at the missing kind.
      if (!entry.is_object() || type == entry.end() || !type->is_string() || kind == entry.end() || !kind->is_string()) {
        error = "every hero needs a 'type' and a 'kind' text";
        return false;
      }
      const CharacterInitial* record = CharacterRecord(type->get<std::string>(), error);
      if (!record) return false;
      const std::optional<RewardEntryKind> payment = PaymentKind(kind->get<std::string>());
      if (!payment) {
        error = "the hero kind '" + kind->get<std::string>() + "' is none of Coin, AD, CoinOrAD";
        return false;
      }
      auto hero = std::make_shared<HeroData>();
      hero->m_eCharacterType = record->m_eCharacterType;
      hero->m_iPrice = record->m_iPrice;
      hero->m_eKind = *payment;
      read.heroes.push_back(std::move(hero));
    }
  }
  std::vector<std::string> names;
  if (!Texts(j, "tavern", names, error)) return false;
  for (const std::string& name : names) {
    const CharacterInitial* record = CharacterRecord(name, error);
    if (!record) return false;
    auto offer = std::make_shared<TavernData>();
    offer->m_eCharacterType = record->m_eCharacterType;
    read.tavern.push_back(std::move(offer));
  }
  // Texts appends, so without this the tavern's character names would be looked up as items.
  names.clear();
  if (!Texts(j, "blackSmith", names, error)) return false;
  for (const std::string& name : names) {
    const std::optional<EItemType> type = EnumFromName<EItemType>(name);
    if (!type || !StaticInfo::Instance().m_pItemInitialData.Find(*type)) {
      error = "'" + name + "' is no item type with a record";
      return false;
    }
    read.blackSmith.push_back(*type);
  }
  into = std::move(read);
  return true;
}

LobbyOffers LobbyOffers::Load() {
  LobbyOffers offers;
  const eng::Resources* resources = eng::Resources::Current();
  // Without a current Resources there is no folder to look in: the lists stay empty and nothing is
  // logged.
  if (!resources) return offers;
  const std::filesystem::path file = resources->contentDir() / kFile;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    eng::Log::Warning("no lobby offers in ", file.string(), "; the hero shop, tavern and blacksmith offer nothing");
    return offers;
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::string error;
  // A failed Parse leaves `offers` as constructed, so the return below then gives three empty
  // lists.
  if (!Parse(text.str(), offers, error))
    eng::Log::Error(file.string(), ": ", error, "; the hero shop, tavern and blacksmith offer nothing");
  return offers;
}

}  // namespace hw
