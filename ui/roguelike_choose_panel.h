#pragma once
// The roguelike choice: a few random offers, each an item (usually a weapon one grade above the
// best of its family the player carries) or a magic, the picked one given to the player's
// character. Opened from the match a second after the player is ready, and from the HUD, both
// in advert mode: a pick first plays a rewarded advert, and the game is paused behind the panel.
// A close button leaves without a reward, so nobody stays in a paused game when no advert shows.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/enums/item_classes.h"
#include "data/enums/item_types.h"
#include "data/enums/magics.h"
#include "data/weighted_tables.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "foundation/ui/ui_base.h"

namespace eng {
class FieldTable;
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace eng

namespace hw {

class Character;
class ItemInitial;
class Magic;
class RoguelikeChoosePanel;

// One offer: an item or a magic.
class RoguelikeChooseCell : public eng::Component {
 public:
  static constexpr std::int32_t kAmmoStackFactor = 3;

  eng::Handle<eng::ui::Text> m_pNameText, m_pDescriptionText;
  eng::Handle<eng::ui::Image> m_pIconImage;
  eng::Handle<RoguelikeChoosePanel> m_pRoguelikeChoosePanel;
  std::int32_t m_iIndex = 0;
  EGrade m_eGrade = EGrade::None;
  EItemType m_eItemType = EItemType::None;
  const ItemInitial* m_pItemInitial = nullptr;  // the item offer's record; none for a magic
  EMagicType m_eMagicType{};
  std::shared_ptr<const Magic> m_pMagic;  // the magic offer's template; none for an item

  void SetInfo(std::int32_t index, EMagicType magic, RoguelikeChoosePanel& panel);
  void SetInfo(std::int32_t index, EItemType item, RoguelikeChoosePanel& panel);
  // Free mode grants at once; advert mode asks for the advert and grants when it was watched.
  void OnClick();
  // Gives the offer to the match's player and closes the panel.
  void OnClickADCallBack();

  static void Reflect(eng::FieldTable& t);

 private:
  EMagicType m_eShownMagic{};
  EItemType m_eShownItem = EItemType::None;
  bool m_bShownAny = false;
};

class RoguelikeChoosePanel : public UIBase {
 public:
  static constexpr std::int32_t kCellCount = 3;  // the panel made in code
  static constexpr const char* kCloseButtonName = "OnClose";

  std::vector<EItemType> m_pItemTypePool;
  std::vector<ItemWeight> m_pItemWeightList;
  std::vector<eng::Handle<RoguelikeChooseCell>> m_pRoguelikeChooseCellList;
  eng::Handle<eng::GameObject> m_pADBGImage;
  eng::Handle<eng::ui::Text> m_pADText;
  bool m_bADRoguelikeChoose = false;
  std::int32_t m_bADRoguelikeChooseIndex = 0;

  // The player a grant goes to, and the request for the rewarded advert of a pick; bound by
  // the higher layers.
  static inline std::function<Character*()> s_player;
  static inline std::function<void()> s_showRewardedAdvert;
  // The HUD's redraws after a grant: magic buttons, then status.
  static inline std::function<void(Character&)> s_refreshMagicButtons;
  static inline std::function<void()> s_refreshStatus;

  // The magic pool, filled on first use, in its fixed order.
  static const std::vector<EMagicType>& GetMagicTypeList();
  // The item pool's entries, in order, each of weight 1.
  static const std::vector<EItemType>& ItemPoolTypes();
  static bool IsAmmunition(EItemType type);
  // The item a drawn type is offered as for a backpack: one grade above the best of its family
  // carried, or the type itself when nothing of its family is carried or it is ammunition.
  static EItemType OfferFor(EItemType drawn, const Character* player);

  // args[0], when present: advert mode.
  void InitArgs(const UIArgs& args) override;
  // Time back to 1, the HUD, minimap and narration shown again.
  void DisablePanel() override;
  // The advert of the pending pick was watched: its cell grants.
  void OnADRewarded();
  // Drags on the panel turn the camera.
  void OnDrag(eng::Vector2 delta);

  void OnCreate() override;
  static void Reflect(eng::FieldTable& t);

 private:
  void Build();
  static inline std::vector<EMagicType> m_pMagicTypeList;
};

}  // namespace hw
