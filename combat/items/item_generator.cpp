// The item generators: the pick list, the spawn from the item pools, hiding by distance and the
// collection after the lifetime.
#include "combat/items/item_generator.h"

#include <limits>

#include "characters/character.h"
#include "characters/character_services.h"
#include "characters/unit_generator_fields.h"
#include "combat/items/item.h"
#include "combat/items/item_templates.h"
#include "data/asset_path_tool.h"
#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/prefs/prefs.h"
#include "foundation/enum_traits.h"
#include "foundation/game_manager.h"
#include "foundation/game_util_geometry.h"
#include "foundation/game_util_ids.h"

namespace eng::fields {

struct ItemWeightKey {
  static constexpr const char* name = "m_sItemType";
};
// Reads and writes item weights through the shared WeightCodec, with the type stored under the key
// m_sItemType.
template <>
struct Codec<hw::ItemWeight> : WeightCodec<hw::ItemWeight, &hw::ItemWeight::m_sItemType, ItemWeightKey> {};

}  // namespace eng::fields

namespace hw {
namespace {

void ClearItemSingletons() { ItemGenerator::SingletonItemHashSet().clear(); }

// Null outside a match and while the match has no player, so callers must test it.
Character* MatchPlayer() {
  const IMatch* match = IMatch::Instance();
  return match ? match->m_pPlayer.Get() : nullptr;
}

}  // namespace

// One set shared by all generators, so a type spent by one singleton generator is refused by the
// others until the match reset clears it.
std::set<EItemType>& ItemGenerator::SingletonItemHashSet() {
  static std::set<EItemType> types;
  return types;
}

void ItemGenerator::OnCreate() {
  AddMatchReset(&ClearItemSingletons);
  UnitGenerator::OnCreate();
  if (m_bRemoved) return;
  // A stored nonzero flag means this generator's item is already gone. It leaves before building
  // its list or taking a turn from the counter.
  if (m_eCondition != EGenerateCondition::None && eng::Prefs::Current().GetInt(PrefsKey('I'), 0) != 0) {
    RemoveSelf();
    return;
  }
  BuildTypeList();
  // The generators take turns over 11 frames for their visibility checks.
  std::int32_t& counter = GameManager::m_iItemGeneratorIsVisableCheckOffsetCounter;
  // A negative counter would give a negative remainder, hence the reset to 0. A counter of 13
  // gives slot 2 and moves on to 14; at the largest int it stays put instead of overflowing.
  if (counter < 0) counter = 0;
  m_iVisableSlot = counter % 11;
  if (counter < std::numeric_limits<std::int32_t>::max()) ++counter;
}

// The own weights are released at the end, so a second call would expand the table alone.
void ItemGenerator::BuildTypeList() {
  m_pItemTypeList.clear();
  if (!m_sItemTable.empty()) {
    // One expansion over both lists, so the table's weights and the own ones compare directly.
    if (const auto table = AssetPathTool::GetItemTable(m_sItemTable))
      m_pItemWeightList.insert(m_pItemWeightList.begin(), table->begin(), table->end());
    else
      eng::Log::Error("item generator '", gameObject().name(), "': no item table '", m_sItemTable, "'");
  }
  ItemWeight::ParseAndExpand(m_pItemWeightList, m_pItemTypeList);
  m_pItemWeightList.clear();
  m_pItemWeightList.shrink_to_fit();
}

void ItemGenerator::SpawnOne() {
  const std::int32_t index = NextPickIndex(m_pItemTypeList.size());
  // A negative index, as for an empty list, becomes None and ends the attempt below.
  const EItemType type = index >= 0 ? m_pItemTypeList[static_cast<std::size_t>(index)] : EItemType::None;
  const std::int32_t point = RandomSpawnIndex();
  if (point < 0) return;
  if (m_bSingleton && SingletonItemHashSet().contains(type)) return;
  if (type == EItemType::None) return;
  Item* item = TakeItemFromPool(type);
  if (!item) return;
  // The offset is added along the world axes; the spawn rotation doesn't turn it.
  const eng::Vector3 at = m_pSpawnPositions[static_cast<std::size_t>(point)] + item->m_vGeneratorPosOffset;
  item->transform().SetPositionAndRotation(at, m_pSpawnRotations[static_cast<std::size_t>(point)]);
  item->Init(GameUtil::NextUniqueId(), type, nullptr, nullptr);
  // MagazineSize reads the item record and SetMagazineAmmo writes the current data, so the gun is
  // filled only after Init.
  if (item->IsGun()) item->SetMagazineAmmo(item->MagazineSize());
  AddToGenerator(*item);
  // Only a spawn that happened spends the type.
  if (m_bSingleton) SingletonItemHashSet().insert(type);
  TraceSpawn(EnumName(type), at);
}

void ItemGenerator::IsVisableCheck() {
  if (!m_pVisableClock.IsUp()) return;
  Character* player = MatchPlayer();
  if (!player) return;
  // Squared distances spare the root. The distance is taken from the generator, not from each
  // item, so its items show and hide together.
  const bool far = GameUtil::SqrDistance(m_vGeneratorPos, player->LocalPosCache()) > kHideSqrDistance;
  for (const eng::Handle<Unit>& h : m_pGeneratedHashSet)
    if (auto* item = dynamic_cast<Item*>(h.Get())) item->Optimize(!far);
  // Far away the clock stays up, so every slot checks again until the player comes near.
  if (!far) m_pVisableClock.Restart();
  m_bRotationAllowed = !far;
}

void ItemGenerator::DestoryCollectUnit() {
  Character* player = MatchPlayer();
  if (player && GameUtil::SqrDistance(m_vGeneratorPos, player->LocalPosCache()) > kCollectSqrDistance)
    DistanceCollectUnit();
}

// Collects at most one live unit per call. Returning at once also avoids stepping an iterator
// through a set that collecting may have changed.
void ItemGenerator::DistanceCollectUnit() {
  for (const eng::Handle<Unit>& h : m_pGeneratedHashSet)
    if (Unit* unit = h.Get()) {
      CollectGenerated(*unit);
      return;
    }
}

void ItemGenerator::RemoveGeneratedUnit(Unit& unit) {
  // Membership must be read before the base call, which may drop the unit from the set.
  const bool generated = m_pGeneratedHashSet.Contains(eng::Handle<Unit>(&unit));
  UnitGenerator::RemoveGeneratedUnit(unit);
  if (!generated || m_eCondition != EGenerateCondition::BePickUpWriteToPrefs) return;
  // Only a pick-up sets the flag; an item collected for distance leaves it unset. OnCreate reads
  // the same key and removes the generator next time.
  if (const auto* item = dynamic_cast<const Item*>(&unit); item && item->m_bBeingPickedUp)
    eng::Prefs::Current().SetInt(PrefsKey('I'), 1);
}

std::string ItemGenerator::WhatOf(Unit& unit) const {
  if (const auto* item = dynamic_cast<const Item*>(&unit)) return std::string(EnumName(item->m_eItemType));
  return UnitGenerator::WhatOf(unit);
}

void ItemGenerator::Reflect(eng::FieldTable& t) {
  UnitGenerator::Reflect(t);
  t.Add("m_pItemWeightList", &ItemGenerator::m_pItemWeightList);
  t.Add("m_sItemTable", &ItemGenerator::m_sItemTable);
}

void RegisterItemGeneratorComponents() {
  auto& r = eng::ComponentRegistry::Instance();
  r.Register<ItemGenerator>("ItemGenerator");
  r.Register<ItemLadderGenerator>("ItemLadderGenerator");
}

}  // namespace hw
