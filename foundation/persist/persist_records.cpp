/*
 * Fills new records from the tables in StaticInfo and answers look-ups on records already made.
 * PersistServices reads the tables and reports a missing entry as an empty result, so the
 * constructors fall back on zeros or empty lists instead of failing. NewPlayerRecord asks for the
 * start values itself to size the backpack, and the CharacterPersist constructor asks again for
 * health, stamina and mana.
 */
#include "foundation/persist/persist_records.h"

#include <algorithm>

#include "data/character_initial.h"
#include "data/enums/scenes.h"
#include "data/static_info.h"
#include "data/town_initial.h"
#include "foundation/enum_traits.h"
#include "foundation/persist/persist_services.h"

namespace hw {

std::optional<CharacterStartValues> PersistServices::CharacterStart(ECharacterType type) {
  const auto* found = StaticInfo::Instance().m_pCharacterInitialData.Find(type);
  // The table holds pointers: a type without entry and an entry holding null both count as no
  // record.
  if (!found || !*found) return std::nullopt;
  const CharacterInitial& c = **found;
  return CharacterStartValues{c.Health(), c.m_fStamina, c.m_fMana, c.m_iBackPackCount};
}

bool PersistServices::CharacterTableBuilt() { return !StaticInfo::Instance().m_pCharacterInitialData.empty(); }

std::optional<std::int32_t> PersistServices::SceneNameValue(std::string_view name) {
  const auto value = EnumFromName<ESceneName>(name);
  if (!value || *value == ESceneName::None) return std::nullopt;
  return static_cast<std::int32_t>(*value);
}

bool PersistServices::IsSceneNameValue(std::int32_t value) {
  // The bounds come before the cast, so IsDeclared is asked only about 1 to 65535.
  return value > 0 && value <= 0xFFFF && IsDeclared(static_cast<ESceneName>(value));
}

CharacterPersist::CharacterPersist(std::int32_t id, ECharacterType type, std::vector<StackItem> backpack, ETeam team,
                                   std::vector<ECharacterType> troopTypes, float healthRate, std::int32_t ci,
                                   bool hidden, float hunger, float thirst)
    : m_iId(id),
      m_pBackPackDataList(std::move(backpack)),
      m_eCharacterType(type),
      Tm(team),
      FlLi(std::move(troopTypes)),
      HlRa(healthRate),
      Ci(ci),
      Hunger(hunger),
      Thirst(thirst),
      Hidden(hidden) {
  // Without a character record the three values keep their initial 0.
  if (const auto start = PersistServices::CharacterStart(type)) {
    Hl = start->m_fHealth;
    Sm = start->m_fStamina;
    Ma = start->m_fMana;
  }
}

std::shared_ptr<CharacterPersist> NewPlayerRecord() {
  const ECharacterType type = ECharacterType::EriSchooluniform;
  const auto start = PersistServices::CharacterStart(type);
  std::vector<StackItem> backpack;
  // A negative count becomes 0, since the cast to size_t below would turn it into a huge
  // reservation.
  const std::int32_t slots = start ? std::max(start->m_iBackPackCount, 0) : 0;
  backpack.reserve(static_cast<std::size_t>(slots));
  for (std::int32_t i = 0; i < slots; ++i) backpack.emplace_back(i);
  return std::make_shared<CharacterPersist>(0, type, std::move(backpack), ETeam::None, std::vector<ECharacterType>{},
                                            1.f, 0, false, 1.f, 1.f);
}

TownPersist::TownPersist(const TownInitial& town) : Tm(town.m_eTeam), Pop(town.m_iPopulation), HlRa(town.m_fHealthRate) {
  // Population x 0.01 picks, truncated: a town below 100 starts without garrison.
  const auto picks = static_cast<std::int32_t>(static_cast<float>(town.m_iPopulation) * 0.01f);
  // A population of 250 gives 2 picks, 99 gives none. The garrison also stays empty when the army
  // has no record or pickRandomTypes is not set yet; calling an empty std::function would throw.
  const auto* army = StaticInfo::Instance().m_pArmyInitialData.Find(town.m_eArmyType);
  if (picks > 0 && army && *army && PersistServices::pickRandomTypes)
    FlLi = PersistServices::pickRandomTypes((*army)->m_pCharacterTypeList, picks);
}

// The list keeps ownership: the pointer is good only while a shared pointer still holds the
// record.
CharacterPersist* TownPersist::FindCharacterPersist(std::int32_t id) const {
  for (const auto& c : CharacterPersistList)
    if (c && c->m_iId == id) return c.get();
  return nullptr;
}

std::int32_t CountryPersist::IsAtWarWith(ETeam team) const {
  // The mask keeps the shift within 0 to 31, as a shift by 32 would be undefined. With
  // m_iAtWarTeam 6 (bits 1 and 2), team value 2 gives 1 and team value 3 gives 0.
  const auto bit = static_cast<std::uint32_t>(team) & 31u;
  return static_cast<std::int32_t>((static_cast<std::uint32_t>(m_iAtWarTeam) >> bit) & 1u);
}

}  // namespace hw
