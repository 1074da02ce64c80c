/*
 * Reads four kinds of weight table from JSON and turns weights into random choices. AddKind
 * registers a reader per kind; ReadTable then fills one entry per list element and resolves its
 * name through the ParseType overload for that entry type. Pick lists come from ExpandWeights,
 * which relies on WeightCopies to repeat values roughly in proportion to their weights, so that a
 * uniform pick is enough. Talent growth works without copies: FillWidths stores running sums in
 * the list itself and PickAt searches them, so the filling has to come first.
 */
#include "data/weighted_tables.h"

#include <algorithm>
#include <limits>
#include <memory>

#include <nlohmann/json.hpp>

#include "data/character_initial.h"
#include "data/enums/character_types.h"
#include "data/enums/vehicle_types.h"
#include "data/static_info.h"
#include "engine/assets/content_error.h"
#include "engine/assets/resources.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "foundation/enum_traits.h"
#include "foundation/game_util_geometry.h"

namespace hw {
namespace {

// A name that names no type leaves the type None; the file is told, since an authored table
// that draws None is almost always a misspelling.
template <NamedEnum E>
E TypeNamed(const std::string& name, const std::string& path) {
  if (auto v = EnumFromName<E>(name)) return *v;
  // An empty name is an entry without a type field and stays silent; only a name that was written
  // and not recognised is logged.
  if (!name.empty())
    eng::Log::Warning(path, ": ", EnumTraits<E>::kTypeName, " has no value named '", name, "'; the entry draws None");
  return E{};
}

void ParseType(ItemWeight& w, const std::string& path) { w.m_eItemType = TypeNamed<EItemType>(w.m_sItemType, path); }
void ParseType(VehicleWeight& w, const std::string& path) {
  w.m_eVehicleType = TypeNamed<EVehicleType>(w.m_sVehicleType, path);
}
void ParseType(CharacterWeight& w, const std::string& path) {
  w.m_eCharacterType = TypeNamed<ECharacterType>(w.m_sCharacterType, path);
}
// Free text has no enum to resolve, but ReadTable calls ParseType for every entry type, so this
// empty overload has to exist.
void ParseType(AnyWeight&, const std::string&) {}

// Reads an optional number field; false (with the place and problem) when it is not a number.
bool ReadNumber(const nlohmann::json& entry, const char* field, const std::string& where, float& out,
                eng::ContentError& e) {
  // An absent field is no error: out keeps the default the entry was constructed with.
  if (!entry.contains(field)) return true;
  const nlohmann::json& v = entry[field];
  if (!v.is_number()) {
    e.where = where + "/" + field;
    e.problem = "expected a number";
    return false;
  }
  out = v.get<float>();
  return true;
}

// Parses each entry's name into its type; a name that names no type keeps the type it had.
template <class W, NamedEnum E>
void ParseNames(std::span<W> weights, std::string W::*name, E W::*type) {
  // Entries made in code have a type and an empty name; keeping the type on a failed lookup is
  // what lets them pass through here unharmed.
  for (W& w : weights)
    if (auto v = EnumFromName<E>(w.*name)) w.*type = *v;
}

// Describes one table kind to the shared reader: the JSON names to look for and the members to
// fill. The texts are held as bare pointers, so they must outlive the registration; string
// literals do.
template <class Table, class Weight>
struct TableFormat {
  const char* kind;
  const char* list;
  const char* typeField;
  std::vector<Weight> Table::*weights;
  std::string Weight::*typeName;
};

template <class Table, class Weight>
std::shared_ptr<const eng::Asset> ReadTable(const TableFormat<Table, Weight>& f, const std::string& path,
                                            const nlohmann::json& j, eng::ContentError& e) {
  auto table = std::make_shared<Table>(path);
  if (!j.contains(f.list)) return table;  // created empty with the asset
  const nlohmann::json& list = j[f.list];
  if (!list.is_array()) {
    e.where = std::string("/") + f.list;
    e.problem = "expected an array of weight entries";
    return nullptr;
  }
  // One bad entry rejects the whole table. The place is built from the list name and index, so a
  // bad weight in the third item entry is reported at /ItemWeights/2/m_fWeight.
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string where = std::string("/") + f.list + "/" + std::to_string(i);
    const nlohmann::json& entry = list[i];
    if (!entry.is_object()) {
      e.where = where;
      e.problem = "expected a weight entry (an object)";
      return nullptr;
    }
    Weight w;
    if (entry.contains(f.typeField)) {
      if (!entry[f.typeField].is_string()) {
        e.where = where + "/" + f.typeField;
        e.problem = "expected a type name (a text)";
        return nullptr;
      }
      w.*f.typeName = entry[f.typeField].template get<std::string>();
    }
    // The first failure ends the check, so the error keeps the place of the weight when both
    // numbers are wrong.
    if (!ReadNumber(entry, "m_fWeight", where, w.m_fWeight, e) || !ReadNumber(entry, "m_fWidth", where, w.m_fWidth, e))
      return nullptr;
    ParseType(w, path);
    ((*table).*f.weights).push_back(std::move(w));
  }
  return table;
}

template <class Table, class Weight>
void AddKind(eng::Resources& resources, TableFormat<Table, Weight> f) {
  // The format is captured by value because the reader is called after this function has returned.
  resources.AddAssetKind(f.kind, [f](const std::string& path, const nlohmann::json& j, eng::ContentError& e) {
    return ReadTable(f, path, j, e);
  });
}

}  // namespace

void RegisterWeightedTableKinds(eng::Resources& resources) {
  using ItemFormat = TableFormat<ItemTable, ItemWeight>;
  using VehicleFormat = TableFormat<VehicleTable, VehicleWeight>;
  using CharacterFormat = TableFormat<CharacterTable, CharacterWeight>;
  using AnyFormat = TableFormat<AnyTable, AnyWeight>;
  AddKind(resources, ItemFormat{"ItemTable", "ItemWeights", "m_sItemType", &ItemTable::ItemWeights,
                                &ItemWeight::m_sItemType});
  AddKind(resources, VehicleFormat{"VehicleTable", "VehicleWeights", "m_sVehicleType", &VehicleTable::VehicleWeights,
                                   &VehicleWeight::m_sVehicleType});
  AddKind(resources, CharacterFormat{"CharacterTable", "CharacterWeights", "m_sCharacterType",
                                     &CharacterTable::CharacterWeights, &CharacterWeight::m_sCharacterType});
  AddKind(resources, AnyFormat{"AnyTable", "AnyWeights", "m_sAnyType", &AnyTable::AnyWeights, &AnyWeight::m_sAnyType});
}

std::vector<std::int32_t> WeightCopies(std::span<const float> weights) {
  // When no weight is positive this stays at the maximum, but it is then never used as a divisor:
  // such entries take the 0 branch below. A NaN weight also fails the comparison and counts 0
  // times.
  float smallest = std::numeric_limits<float>::max();
  for (const float w : weights)
    if (w > 0.f && w < smallest) smallest = w;
  std::vector<std::int32_t> copies;
  copies.reserve(weights.size());
  for (const float w : weights) {
    // The ratio is cut to one above the cap before rounding, so a huge one still fits 32 bits and
    // still trips the check below. Weights 2, 5 and 0 give ratios 1 and 2.5 and copies 1, 2 and 0;
    // weights 0.001 and 10 give 1 and 4097, the latter then lowered to 4096.
    std::int32_t n = w > 0.f ? GameUtil::RoundHalfEvenToInt32(std::min(static_cast<double>(w) / smallest,
                                                                         static_cast<double>(kMaxWeightCopies) + 1.0))
                             : 0;
    if (n > kMaxWeightCopies) {
      eng::Log::Warning("weighted list: weight ", w, " is more than ", kMaxWeightCopies, " times the smallest (",
                        smallest, "); it counts ", kMaxWeightCopies, " times");
      n = kMaxWeightCopies;
    }
    copies.push_back(n);
  }
  return copies;
}

void ItemWeight::ParseAndExpand(std::span<ItemWeight> weights, std::vector<EItemType>& typeList) {
  ParseNames(weights, &ItemWeight::m_sItemType, &ItemWeight::m_eItemType);
  ExpandByWeight(weights, typeList);
}

void ItemWeight::ExpandByWeight(std::span<const ItemWeight> weights, std::vector<EItemType>& typeList) {
  ExpandWeights(weights, &ItemWeight::m_eItemType, typeList);
}

void ItemWeight::ExpandList(std::span<const ItemWeight> weights, std::vector<EItemType>& typeList) {
  ExpandByWeight(weights, typeList);
}

void VehicleWeight::ParseAndExpand(std::span<VehicleWeight> weights, std::vector<EVehicleType>& typeList) {
  // Unlike ParseNames, this overwrites the type even when the name is unknown, so a type set in
  // code without a name is lost here.
  for (VehicleWeight& w : weights) w.m_eVehicleType = EnumFromName<EVehicleType>(w.m_sVehicleType).value_or(EVehicleType::None);
  ExpandWeights(std::span<const VehicleWeight>(weights), &VehicleWeight::m_eVehicleType, typeList);
}

void CharacterWeight::ParseAndExpand(std::span<CharacterWeight> weights, std::vector<ECharacterType>& typeList) {
  ParseNames(weights, &CharacterWeight::m_sCharacterType, &CharacterWeight::m_eCharacterType);
  ExpandByWeight(weights, typeList);
}

void CharacterWeight::ExpandByWeight(std::span<const CharacterWeight> weights, std::vector<ECharacterType>& typeList) {
  ExpandWeights(weights, &CharacterWeight::m_eCharacterType, typeList);
}

std::vector<ECharacterType> CharacterWeight::PickRandomTypes(std::span<const ECharacterType> typeList, std::int32_t n) {
  std::vector<ECharacterType> picks;
  if (typeList.empty()) return picks;
  eng::Random& random = eng::GetEngine().random();
  for (std::int32_t i = 0; i < n; ++i) {
    // Picks are made with replacement, so one type can come up several times. A None pick uses up
    // its turn and is not drawn again.
    const ECharacterType t = typeList[static_cast<std::size_t>(random.Range(0, static_cast<int>(typeList.size())))];
    if (t != ECharacterType::None) picks.push_back(t);
  }
  return picks;
}

void AnyWeight::ExpandList(std::span<const AnyWeight> weights, std::vector<std::string>& pathList) {
  ExpandByWeight(weights, pathList);
}

void AnyWeight::ExpandByWeight(std::span<const AnyWeight> weights, std::vector<std::string>& pathList) {
  ExpandWeights(weights, &AnyWeight::m_sAnyType, pathList);
}

float TalentGrowWeight::FillWidths(std::span<TalentGrowWeight> list) {
  if (list.empty()) return 0.f;
  // A non-zero first width marks the list as filled, and the last width is then the total. If the
  // first weight is 0 its width stays 0, so the sums are simply computed again on each call.
  if (list.front().m_fWidth != 0.f) return list.back().m_fWidth;
  float sum = 0.f;
  for (TalentGrowWeight& w : list) {
    sum += w.m_fWeight;
    w.m_fWidth = sum;
  }
  return sum;
}

ETalentGrowType TalentGrowWeight::PickAt(std::span<const TalentGrowWeight> list, float r) {
  // With weights 2, 3 and 5 the widths are 2, 5 and 10: a draw of 1.9 takes the first entry, 2 the
  // second and 5 the third. An entry of weight 0 shares its predecessor's width, so this loop
  // never stops at it.
  for (const TalentGrowWeight& w : list)
    if (w.m_fWidth > r) return w.m_eTalentGrowType;
  // r at the total: nothing lies above it, and the last entry that can be drawn at all holds it.
  for (auto it = list.rbegin(); it != list.rend(); ++it)
    if (it->m_fWeight > 0.f) return it->m_eTalentGrowType;
  return ETalentGrowType{};
}

ETalentGrowType TalentGrowWeight::PickWeighted(std::span<TalentGrowWeight> list) {
  if (list.empty()) return ETalentGrowType{};
  const float total = FillWidths(list);
  // FillWidths must run before this line, since PickAt reads only the stored widths and the total
  // bounds the draw.
  return PickAt(list, eng::GetEngine().random().Range(0.f, total));
}

ETalentGrowType PickTalentGrowType(const CharacterInitial& record) {
  return TalentGrowWeight::PickWeighted(StaticInfo::TalentGrowWeightsAt(record.m_byTalentTypeIndex));
}

}  // namespace hw
