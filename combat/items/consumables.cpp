// Food, the talent reset book and the sleeping bag; the consumables' registration and templates.
#include "combat/items/consumables.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "characters/character_services.h"
#include "characters/role.h"
#include "data/character_initial.h"
#include "data/enums/armies_towns.h"
#include "data/enums/buff_types.h"
#include "data/enums/item_types.h"
#include "data/enums/ui_types.h"
#include "data/item_initial.h"
#include "engine/core/component_registry.h"
#include "engine/core/field_table.h"
#include "foundation/game_manager.h"
#include "foundation/persist/persist_manager.h"
#include "foundation/persist/persist_records.h"
#include "foundation/ui/ui_manager.h"

namespace hw {
namespace {

constexpr std::int32_t kUseLong = 3;
constexpr std::int32_t kUseEat = 5;

float Health(const Character& c) { return c.m_pCurrentData ? c.m_pCurrentData->Health() : 0.f; }

// A consumable's class and its use times (seconds on oneself, on a mate), by asset type.
struct ConsumableKind {
  EItemType asset;
  std::string_view name;
  float self;
  float other;
};
constexpr ConsumableKind kKinds[] = {
    {EItemType::Medkit, "Medkit", 3.f, 5.f},
    {EItemType::Bandage, "Bandage", 1.5f, 3.f},
    {EItemType::Syringe, "Syringe", 1.f, 2.f},
    {EItemType::PainKiller, "PainKiller", 1.5f, 3.f},
    {EItemType::SleepBag, "SleepBag", 2.5f, 2.5f},
};

// A record whose asset type has no row gives null, which the two template functions below turn
// into an empty name and an untouched template.
const ConsumableKind* KindOf(const ItemInitial& record) {
  for (const ConsumableKind& k : kKinds)
    if (k.asset == record.m_eAssetItemType) return &k;
  return nullptr;
}

}  // namespace

// ---- Food ---------------------------------------------------------------------------------------

void Food::Heal() {
  Medicine::Heal();
  PlayUse(kUseEat, 1.f);
}

// A flower counts double for anyone, a mushroom only when fed to another. Failing that, a record
// with a formula gives half its price with the fraction cut off. At price 15 a flower gives 30,
// and a mushroom eaten oneself gives 7 with a formula and 0 without.
std::int32_t Food::ExperienceOf(const ItemInitial& r, bool toSelf) {
  const bool flower = r.m_eSubTypeOrProduct == EItemType::FlowerSubType;
  const bool twice = toSelf ? flower : flower || r.m_eSubTypeOrProduct == EItemType::MushroomSubType;
  if (twice) return r.m_iPrice * 2;
  if (r.m_pFormulaItemTypeList) return static_cast<std::int32_t>(static_cast<float>(r.m_iPrice) * 0.5f);
  return 0;
}

void Food::OnMedicineEvent(bool toSelf) {
  Medicine::OnMedicineEvent(toSelf);
  Role* user = Owner();
  Character* target = Target();
  // The base handler has already run here, so returning early skips the food's own effects and
  // nothing else.
  if (!user || !target || !m_pInitialData || !target->m_pCurrentData || target->IsDie()) return;
  const ItemInitial& r = *m_pInitialData;
  CharacterData& data = *target->m_pCurrentData;
  if (const std::int32_t exp = ExperienceOf(r, toSelf); exp > 0) target->LevelUp(exp);

  const float value = r.m_fHealth;
  switch (r.m_eBuffType) {
    case BuffType::Health:
      data.SetHealth(Health(*target) + value + user->MaxHeal());
      target->HealthClamp();
      break;
    case BuffType::HealthOver:
      // The cap lies above the maximum by this meal's value, so repeated meals don't pile up. With
      // maximum 100, value 30 and no heal bonus, health 90 rises to 120, and a second meal stops
      // at 130 rather than 150.
      data.SetHealth(std::min(Health(*target) + value + user->MaxHeal(), target->MaxHealth() + value));
      break;
    case BuffType::Stamina:
      // A second meal while the first lasts adds to its bonus.
      target->m_pTemporaryStaminaClock.SetTemporary(kStaminaSeconds, target->m_pTemporaryStaminaClock.Value() + value);
      data.m_fStamina = target->MaxStamina();
      break;
    case BuffType::Armor:
      target->m_pTemporaryArmorClock.SetTemporary(kBuffSeconds, value);
      break;
    case BuffType::Attack:
      target->m_pTemporaryAttackClock.SetTemporary(kBuffSeconds, value);
      break;
    case BuffType::Speed:
      // Armour and attack hand their value to the clock, which replaces it; speed keeps its bonus
      // in a separate field. A second meal therefore adds to the sum and starts the time anew for
      // all of it.
      target->m_fTemporarySpeed += value;
      target->m_pTemporarySpeedClock.StartFor(kBuffSeconds);
      break;
    case BuffType::Mana: {
      const float max = target->MaxMana();
      // The record's value is a share of the maximum here, not an amount: 0.25 on a maximum of 200
      // adds 50.
      data.m_fMana += max * value;
      if (data.m_fMana >= max) {
        data.m_fMana = max;
        if (target->IsLocalPlayer() && CharacterServices::s_ui.manaBar) CharacterServices::s_ui.manaBar(1.f);
      }
      break;
    }
    default:
      break;
  }

  // Hunger and thirst move only for a role that eats by itself; a fed mate gets the experience and
  // the buff alone.
  if (toSelf) {
    data.m_fHunger += r.m_fHunger;
    data.m_fThirst += r.m_fThirst;
  } else if (target->IsLocalPlayer() && CharacterServices::s_ui.refreshInfoHealth) {
    CharacterServices::s_ui.refreshInfoHealth();
  }
  if (user->m_bIsVisable) ScheduleRefill(1.8f);
}

// ---- Talent point reset book --------------------------------------------------------------------

void TalentPointResetBook::Heal() {
  Medicine::Heal();
  PlayUse(kUseLong, 4.f);
}

void TalentPointResetBook::OnMedicineEvent(bool toSelf) {
  Medicine::OnMedicineEvent(toSelf);
  Character* target = Target();
  // Without a persist record there are no points to give back, so nothing is changed or saved.
  if (!target || target->IsDie() || !target->m_pCharacterPersist) return;
  CharacterPersist& p = *target->m_pCharacterPersist;
  std::uint8_t* const spent[] = {&p.HlSP, &p.SmSP, &p.MaSP, &p.SgSP, &p.AgSP, &p.ItSP, &p.GgSP, &p.FtSP};
  // The free points saturate at the count's top, as the loadout's saved sums do.
  std::int32_t free = p.TaSP;
  for (std::uint8_t* points : spent) {
    // Summed in 32 bits, as the eight byte counters together with the free points can exceed what
    // one byte holds.
    free += *points;
    *points = 0;
  }
  // With 250 free and 20 spent the sum is 270 and 255 is stored; the cast alone would wrap it to
  // 14.
  p.TaSP = static_cast<std::uint8_t>(std::min(free, 255));
  // Saved after the whole transfer, so the stored record doesn't show a point as both spent and
  // free.
  if (PersistManager* persist = PersistManager::Instance()) persist->SaveAll(true);
  target->StartLevelUpEffect();
}

// ---- Sleeping bag -------------------------------------------------------------------------------

void SleepBag::Heal() {
  Medicine::Heal();
  PlayUse(kUseLong, 4.f);
  // Only the player's own panel is closed; a computer role's use leaves the screen alone.
  Role* user = Owner();
  if (UIManager* ui = UIManager::Instance(); ui && user && user->IsLocalPlayer()) ui->HideSurface(EUIType::BackPackPanel);
}

void SleepBag::OnMedicineEvent(bool toSelf) {
  Medicine::OnMedicineEvent(toSelf);
  const GameManager* game = GameManager::Instance();
  PersistManager* persist = PersistManager::Instance();
  if (game && persist) {
    const auto town = static_cast<std::int32_t>(game->m_eTown);
    std::vector<std::int32_t>& points = persist->m_pTransmitScenePersistList;
    // The town is kept by its number and added once, so using a second bag in the same town leaves
    // the list as it is.
    if (std::find(points.begin(), points.end(), town) == points.end()) points.push_back(town);
  }
  // The panel opens even when the town could not be recorded above.
  if (s_showTransmitPanel) s_showTransmitPanel();
}

// ---- Registration and templates -----------------------------------------------------------------

void RegisterConsumableComponents() {
  // The names returned by ConsumableClassOf must match the ones registered here, so a class
  // renamed in one place has to be renamed in the table too.
  auto& r = eng::ComponentRegistry::Instance();
  r.Register<Medicine>("Medicine");
  r.Register<Syringe>("Syringe");
  r.Register<Bandage>("Bandage");
  r.Register<Medkit>("Medkit");
  r.Register<PainKiller>("PainKiller");
  r.Register<Food>("Food");
  r.Register<TalentPointResetBook>("TalentPointResetBook");
  r.Register<SleepBag>("SleepBag");
}

std::string_view ConsumableClassOf(const ItemInitial& record) {
  const ConsumableKind* kind = KindOf(record);
  return kind ? kind->name : std::string_view{};
}

void AddConsumableTemplateParts(const ItemInitial& record, nlohmann::json& item) {
  const ConsumableKind* kind = KindOf(record);
  if (!kind) return;
  // The table's seconds overwrite any use times already in the template.
  item["m_fUseForSelfTime"] = kind->self;
  item["m_fUseForOtherTime"] = kind->other;
  // The use clip, whose use frame applies the effect.
  item["m_pAnimatorOverrideController"] = "Animator/HumanoidConsumable";
}

}  // namespace hw
