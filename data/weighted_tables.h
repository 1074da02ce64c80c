#pragma once
// Weighted lists that random choices of items, vehicles, characters, free-text kinds and talent
// growth are drawn from. The item, vehicle, character and free-text tables are data assets
// authored beside the content and loaded by resource path (AssetPathTool); the talent-growth
// lists belong to the static state and are built in code.
//
// A weight entry's width is its cumulative weight: the sum of the weights up to and including
// it, so a draw r in [0, total] picks the first entry whose width lies above r.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/enums/forward.h"
#include "data/enums/item_types.h"
#include "engine/assets/asset.h"

namespace eng {
class Resources;
}

namespace hw {

class CharacterInitial;

struct ItemWeight {
  std::string m_sItemType;  // the type's name as authored
  EItemType m_eItemType = EItemType::None;  // parsed from the name; None when it names no type
  float m_fWeight = 0.f;
  float m_fWidth = 0.f;

  ItemWeight() = default;
  // An entry made in code: the type is set, the name stays empty (ExpandList does not parse).
  ItemWeight(EItemType itemType, float weight) : m_eItemType(itemType), m_fWeight(weight) {}

  // Parses each entry's name into its type (a name that names no type keeps the type it had),
  // then appends the weighted expansion to the list.
  static void ParseAndExpand(std::span<ItemWeight> weights, std::vector<EItemType>& typeList);
  static void ExpandByWeight(std::span<const ItemWeight> weights, std::vector<EItemType>& typeList);
  // The expansion without parsing, for lists made in code.
  static void ExpandList(std::span<const ItemWeight> weights, std::vector<EItemType>& typeList);
};

struct VehicleWeight {
  std::string m_sVehicleType;
  EVehicleType m_eVehicleType{};
  float m_fWeight = 0.f;
  float m_fWidth = 0.f;

  // Parses each entry's name into its type (a name that names no type gives None), then
  // appends the weighted expansion to the list.
  static void ParseAndExpand(std::span<VehicleWeight> weights, std::vector<EVehicleType>& typeList);
};

struct CharacterWeight {
  ECharacterType m_eCharacterType{};
  float m_fWeight = 0.f;
  float m_fWidth = 0.f;
  std::string m_sCharacterType;

  // Parses each entry's name into its type (a name that names no type keeps the type it had),
  // then appends the weighted expansion to the list.
  static void ParseAndExpand(std::span<CharacterWeight> weights, std::vector<ECharacterType>& typeList);
  static void ExpandByWeight(std::span<const CharacterWeight> weights, std::vector<ECharacterType>& typeList);
  // n uniform picks from the list, leaving out the picks of None (so it may come out shorter).
  static std::vector<ECharacterType> PickRandomTypes(std::span<const ECharacterType> typeList, std::int32_t n);
};

struct AnyWeight {
  std::string m_sAnyType;  // any type name; the reader decides what it names
  float m_fWeight = 0.f;
  float m_fWidth = 0.f;

  static void ExpandList(std::span<const AnyWeight> weights, std::vector<std::string>& pathList);
  static void ExpandByWeight(std::span<const AnyWeight> weights, std::vector<std::string>& pathList);
};

// How often each entry's value goes into a pick list so that a uniform pick from it is the
// weighted choice: weight / w_min rounded to the nearest whole number, halves to the even one,
// w_min the smallest positive weight; entries at or below 0 go in no time. No entry goes in more
// than kMaxWeightCopies times, so that a tiny weight beside a large one cannot ask for billions
// of copies (the entry is then logged).
inline constexpr std::int32_t kMaxWeightCopies = 4096;
std::vector<std::int32_t> WeightCopies(std::span<const float> weights);

// Appends each entry's value (`value` of the entry) its WeightCopies times, in entry order.
template <class W, class T>
void ExpandWeights(std::span<const W> weights, T W::*value, std::vector<T>& out) {
  std::vector<float> w;
  w.reserve(weights.size());
  for (const W& e : weights) w.push_back(e.m_fWeight);
  const std::vector<std::int32_t> copies = WeightCopies(w);
  for (std::size_t i = 0; i < weights.size(); ++i) out.insert(out.end(), static_cast<std::size_t>(copies[i]), weights[i].*value);
}

// The authored tables. Each holds its list as the file gives it, the type names already parsed
// (done once, when the asset is read, so every reader sees the parsed types).
class ItemTable : public eng::Asset {
 public:
  explicit ItemTable(std::string path) : Asset(std::move(path)) {}
  std::string_view kind() const override { return "ItemTable"; }
  std::vector<ItemWeight> ItemWeights;
};

class VehicleTable : public eng::Asset {
 public:
  explicit VehicleTable(std::string path) : Asset(std::move(path)) {}
  std::string_view kind() const override { return "VehicleTable"; }
  std::vector<VehicleWeight> VehicleWeights;
};

class CharacterTable : public eng::Asset {
 public:
  explicit CharacterTable(std::string path) : Asset(std::move(path)) {}
  std::string_view kind() const override { return "CharacterTable"; }
  std::vector<CharacterWeight> CharacterWeights;
};

class AnyTable : public eng::Asset {
 public:
  explicit AnyTable(std::string path) : Asset(std::move(path)) {}
  std::string_view kind() const override { return "AnyTable"; }
  std::vector<AnyWeight> AnyWeights;
};

// Lets the content hold the four tables as data assets: content/assets/<path>.json with
// {"kind": "CharacterTable", "CharacterWeights": [{"m_sCharacterType": "Zombie", "m_fWeight": 2},
// ...]} (and ItemTable / ItemWeights / m_sItemType, VehicleTable / VehicleWeights /
// m_sVehicleType, AnyTable / AnyWeights / m_sAnyType). A field of the wrong type is an error
// naming the file and the entry; a type name that names no type reads as None.
void RegisterWeightedTableKinds(eng::Resources& resources);

struct TalentGrowWeight {
  ETalentGrowType m_eTalentGrowType{};
  float m_fWeight = 0.f;
  float m_fWidth = 0.f;  // 0 until the first pick fills it

  // Draws a growth type from the list with the engine's random generator, r in [0, total] with
  // both ends included. The first pick stores the widths in the entries; later picks keep them
  // (a changed weight counts only in a fresh list). An empty list, or one without a positive
  // weight, gives growth type 0.
  static ETalentGrowType PickWeighted(std::span<TalentGrowWeight> list);
  // The choice for a given draw r: the first entry whose width lies above r. A draw of exactly
  // the total (which the inclusive draw can give) picks the last entry with a positive weight.
  // The widths must be filled.
  static ETalentGrowType PickAt(std::span<const TalentGrowWeight> list, float r);
  // Fills the widths unless the first entry has one; answers the total.
  static float FillWidths(std::span<TalentGrowWeight> list);
};

// The talent growth of a character record: a pick from the static state's list at its
// m_byTalentTypeIndex; growth type 0 when no list is there (no builder fills them).
ETalentGrowType PickTalentGrowType(const CharacterInitial& record);

}  // namespace hw
