/*
 * Ties a town object to its data and keeps the per-team town lists in step with its owner.
 * OnCreate parses the object's name, finds the static record and then finds or creates the saved
 * one. OnStart needs both records for the label, team, might and clock, and disables the component
 * afterwards. The saved record holds the team and garrison, so changes made through SetTeam and
 * SetMight are written there.
 */
#include "world/town.h"

#include <charconv>

#include "characters/character_generator.h"
#include "data/character_initial.h"
#include "data/enums/character_types.h"
#include "data/enums/scenes.h"
#include "data/static_info.h"
#include "data/town_initial.h"
#include "engine/core/component_registry.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "foundation/enum_traits.h"
#include "foundation/game_manager.h"
#include "foundation/persist/persist_manager.h"
#include "foundation/persist/persist_records.h"
#include "world/places.h"

namespace hw {
namespace {

// Null while no team lists are bound.
std::vector<eng::Handle<Town>>* TeamList(ETeam team) {
  auto* towns = Places::s_world.townsByTeam;
  return towns ? &(*towns)[team] : nullptr;
}

}  // namespace

// The whole text must be digits to count as a number: "3" gives town 3, while "3a" is looked up as
// a name. A number is not checked against the declared towns; in OnCreate an unknown one fails at
// the record lookup.
std::optional<ETown> ParseTown(std::string_view text, bool ignoreCase) {
  std::int32_t number = 0;
  const char* end = text.data() + text.size();
  if (!text.empty()) {
    const auto [at, error] = std::from_chars(text.data(), end, number);
    if (error == std::errc() && at == end) return static_cast<ETown>(number);
  }
  return ignoreCase ? EnumFromNameIgnoreCase<ETown>(text) : EnumFromName<ETown>(text);
}

void Town::Reflect(eng::FieldTable& t) {
  Point::Reflect(t);
  t.Add("m_pCharacterGenerator", &Town::m_pCharacterGenerator);
}

void Town::OnCreate() {
  Point::OnCreate();
  const std::string& name = gameObject().name();
  const std::size_t hash = name.find('#');
  if (hash == std::string::npos) {
    m_eTown = ETown::None;
  } else {
    // The scene name ends at a second '#', if there is one: "A#B#C" gives town A and scene B.
    const std::size_t next = name.find('#', hash + 1);
    m_sSceneName = name.substr(hash + 1, next == std::string::npos ? std::string::npos : next - hash - 1);
    const std::optional<ETown> town = ParseTown(std::string_view(name).substr(0, hash), false);
    if (!town) {
      eng::Log::Warning("town ", name, ": '", name.substr(0, hash), "' is no town");
      return;
    }
    m_eTown = *town;
  }
  m_iId = static_cast<std::int32_t>(m_eTown);
  const auto* record = StaticInfo::Instance().m_pTownInitialData.Find(m_eTown);
  if (!record || !*record) {
    eng::Log::Warning("town ", name, ": town ", m_iId, " has no record");
    return;
  }
  m_pTownInitial = *record;
  m_pTownInitial->m_eSceneName = m_sSceneName.empty() ? ESceneName::None
                                                      : EnumFromName<ESceneName>(m_sSceneName).value_or(ESceneName::None);
  PersistManager* persist = PersistManager::Instance();
  if (persist) {
    if (auto* saved = persist->m_pTownPersistDict.Find(m_iId); saved && *saved) {
      m_pTownPersist = *saved;
    } else {
      m_pTownPersist = std::make_shared<TownPersist>(*m_pTownInitial);
      // An entry may exist but hold null. It is then filled in place; a new key is added only when
      // there is none.
      if (saved)
        *saved = m_pTownPersist;
      else
        persist->m_pTownPersistDict.Add(m_iId, m_pTownPersist);
    }
  } else {
    m_pTownPersist = std::make_shared<TownPersist>(*m_pTownInitial);
  }
  LargeMapName();
}

void Town::LargeMapName() {
  if (!Ready()) return;
  m_sName = m_pTownInitial->m_sName + "  " + std::to_string(m_pTownPersist->FlLi.size());
}

void Town::OnStart() {
  if (Ready()) {
    if (!m_pTextBlip && Places::s_world.createTextBlip)
      m_pTextBlip = Places::s_world.createTextBlip(*this, m_pTownInitial->m_sName, kBlipFontSize);
    // Comes after the label is created, because SetTeam also colours it. Passing the saved team
    // changes no owner but files the town in its list.
    SetTeam(m_pTownPersist->Tm);
    SetMight();
    // The callback uses this town, which owns the clock.
    m_pSiegeActionClock = std::make_unique<ActionClock>([this] { m_eStatetInfo = EStatetInfo{}; }, this);
    if (CharacterGenerator* generator = m_pCharacterGenerator.Get()) generator->m_eTeam = m_pTownPersist->Tm;
  }
  SetEnabled(false);
}

void Town::SetTeam(ETeam team) {
  if (!m_pTownPersist) return;
  // Must come before the saved team is overwritten, since that value tells which list still holds
  // the town.
  Unlist(TeamList(m_pTownPersist->Tm), this);
  m_eTeam = m_pTownPersist->Tm = team;
  if (eng::Component* blip = m_pTextBlip.Get(); blip && Places::s_world.colourTextBlip)
    Places::s_world.colourTextBlip(*blip, team);
  ListOnce(TeamList(team), this);
}

void Town::SetMight() {
  const GameManager* gm = GameManager::Instance();
  if (!m_pTownPersist || !gm || gm->m_iSceneNumberName != kLargeMapScene) return;
  TownPersist& saved = *m_pTownPersist;
  // Summed from zero, so repeated calls do not add up. Members of 10 and 15 give 50 for team A and
  // 25 for another team; a type without a record adds nothing.
  saved.m_fMight = 0.f;
  const auto& table = StaticInfo::Instance().m_pCharacterInitialData;
  for (ECharacterType type : saved.FlLi) {
    const auto* record = table.Find(type);
    if (!record || !*record) continue;
    saved.m_fMight += saved.Tm == ETeam::TeamA ? 2.f * (*record)->m_fMight : (*record)->m_fMight;
  }
}

void RegisterTownComponents() { eng::ComponentRegistry::Instance().Register<Town>("Town"); }

}  // namespace hw
