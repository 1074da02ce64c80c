#pragma once
// The lists the tier recipe of an item family is derived from: the ladder of flowers and gems
// (the earlier the entry, the lower the tier it serves) and the items ranked into tiers.

#include <vector>

#include "data/enums/item_types.h"

namespace hw {

struct FlowerGemTable {
  // 23 flowers, then 6 gems.
  static inline const std::vector<EItemType> m_pFlowerGemList{
      EItemType::Violet,       EItemType::WarmFlower,  EItemType::Epipremnum,    EItemType::Lupinus,
      EItemType::Eupatorium,   EItemType::Nepenthes,   EItemType::DawnFlower,    EItemType::Poppy,
      EItemType::WinterRoot,   EItemType::SunFlower,   EItemType::Myosotis,      EItemType::Gelsemium,
      EItemType::Tulipa,       EItemType::GlassFlower, EItemType::BlueDemon,     EItemType::DeadBush,
      EItemType::Crocus,       EItemType::SpinalFlower, EItemType::Nymphaea,     EItemType::Snapper,
      EItemType::Burdock,      EItemType::FireFlower,  EItemType::MysteryFlower, EItemType::Diamond,
      EItemType::Emerald,      EItemType::Aquamarine,  EItemType::Amethyst,      EItemType::Ruby,
      EItemType::Topaz,
  };
  // Ranks no item yet, so every family gets the tier-0 recipe.
  static inline const std::vector<EItemType> m_pTierItemList{};
};

}  // namespace hw
