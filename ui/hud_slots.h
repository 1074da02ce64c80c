#pragma once
// ButtonSprite: swaps an action button's icon by the kind of item in the player's hand. The
// match keeps every awake one; the role's switch of its item in hand replaces them all. (The
// slot buttons themselves are InGamePanel's, ui/hud_slots.cpp.)

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/enums/item_classes.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace eng {
class FieldTable;
}  // namespace eng
namespace eng::ui {
class Image;
class Sprite;
}  // namespace eng::ui

namespace hw {

class ItemInitial;
class SmartButton;

class ButtonSprite : public eng::Component {
 public:
  // Template data: a sprite per position, and the root item types and item type names (the
  // EItemType names as text) that choose it.
  std::vector<std::shared_ptr<const eng::ui::Sprite>> m_pSpriteList;
  std::vector<ERootItemType> m_pRootItemTypeList;
  std::vector<std::string> m_pAssetItemTypeList;

  // The listed name of the item's asset type first, then the first listed root type the item
  // has, else sprite 0; the image shows only with a sprite.
  void SpriteReplace(const ItemInitial* item);
  void EnableImage(bool enabled);
  std::int32_t unionMask() const { return m_iRootItemTypeMask; }

  // Caches the image, joins the match's list and makes the union mask of the listed root types.
  void OnCreate() override;
  // Joins the match's list when the match came after the button.
  void OnStart() override;

  static void Reflect(eng::FieldTable& t);

 private:
  void JoinMatch();

  eng::Handle<eng::ui::Image> m_pImage;
  bool m_bEnableImage = false;
  bool m_bJoined = false;
  std::int32_t m_iRootItemTypeMask = 0;
};

// The icons of a HUD made in code: the use button (A) by the kind of item in hand, the reload
// button (C) as reload, roll or turn.
void AddHudButtonSprites(SmartButton& useButton, SmartButton& reloadButton);

}  // namespace hw
