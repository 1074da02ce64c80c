#pragma once
// The small views every list and detail box of the game shows records with: a grade-coloured
// frame, a name and an icon, each written only when it differs from what the view last showed.
//
// Row views are recycled by a panel's scroll list; grade cells are plain components (grid cells
// and detail boxes). A concrete row or cell fills itself in this order in its SetInfo:
//
//   void ShopRow::SetInfo(int index, const ItemInitial& record, ShopPanel* panel) {
//     m_pShopPanel = panel;
//     m_iIndex = index;
//     SetActiveGO(true);
//     m_pItemInitial = &record;
//     SetGrade(record.m_eGrade);
//     WriteNameOnChange(m_pNameText.Get(), m_eNameItemType, record.m_eItemType, record.m_sName);
//     SetIconImageInfo();
//     ...  // the row's own texts
//   }
//
// The caches start at None / false, so a first write of those values changes nothing; nothing
// resets them, and a view reused for another record repaints only what differs.

#include <cstdint>
#include <string_view>

#include "combat/items/reward_entry.h"
#include "data/enums/character_types.h"
#include "data/enums/item_classes.h"
#include "data/enums/item_types.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/ui/color.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll_list.h"

namespace eng {
class FieldTable;
}

namespace hw {

class CharacterInitial;
class ItemInitial;
class StackItem;

namespace GradeColors {
// The frame colour of Gray .. Yellow; false for None and any value outside them (the frame
// then keeps its colour).
bool Frame(EGrade grade, eng::ui::Color& out);
// The background colour; None and values outside Gray .. Yellow take None's.
eng::ui::Color BackGround(EGrade grade);
// Colours the frame and the background for the grade (either may be absent).
void Apply(EGrade grade, eng::ui::Image* frame, eng::ui::Image* background);
}  // namespace GradeColors

// Writes `name` into the text when `type` differs from `cache`, then remembers the type.
template <class E>
void WriteNameOnChange(eng::ui::Text* text, E& cache, E type, std::string_view name) {
  if (cache == type) return;
  cache = type;
  if (text) text->SetText(std::string(name));
}

// Writes the words into the text the handle holds; nothing without one.
void WriteText(const eng::Handle<eng::ui::Text>& text, std::string_view words);
// The label of a button the UI kit made (its child "Text"); none without one.
eng::ui::Text* ButtonLabel(const eng::GameObject& button);

// The icon of an item or character record's asset type, loaded only when the asset type differs
// from the one the icon last got.
void SetItemIconOnChange(eng::ui::Image* icon, EItemType& cache, const ItemInitial* record);
void SetCharacterIconOnChange(eng::ui::Image* icon, ECharacterType& cache, const CharacterInitial* record);

class IndexActiveRowView : public eng::ui::ScrollCell {
 public:
  std::int32_t m_iIndex = 0;
  bool m_bActiveGO = false;

  // Switches the row's object when the value differs from the cache.
  void SetActiveGO(bool value);

  static void Reflect(eng::FieldTable& t);
};

class IndexGradeActiveRowView : public IndexActiveRowView {
 public:
  eng::Handle<eng::ui::Image> m_pIconBGImage;
  eng::Handle<eng::ui::Image> m_pGradeImage;
  eng::Handle<eng::ui::Image> m_pIconImage;
  EGrade m_eGrade = EGrade::None;
  bool m_bActiveGradeImageGO = false;

  void SetGrade(EGrade grade);
  void SetActiveGradeImageGO(bool value);

  static void Reflect(eng::FieldTable& t);
};

class IndexGradeActiveItemRowView : public IndexGradeActiveRowView {
 public:
  const ItemInitial* m_pItemInitial = nullptr;
  EItemType m_eNameItemType = EItemType::None;
  EItemType m_eIconItemType = EItemType::None;

  void SetIconImageInfo();

  static void Reflect(eng::FieldTable& t);
};

class IndexGradeActiveCharacterRowView : public IndexGradeActiveRowView {
 public:
  const CharacterInitial* m_pCharacterInitial = nullptr;
  ECharacterType m_eNameCharacterType = ECharacterType::None;
  ECharacterType m_eIconCharacterType = ECharacterType::None;

  void SetIconImageInfo();

  static void Reflect(eng::FieldTable& t);
};

class IndexGradeCellView : public eng::Component {
 public:
  std::int32_t m_iIndex = 0;
  eng::Handle<eng::ui::Image> m_pGradeImage;
  eng::Handle<eng::ui::Image> m_pBackGroundImage;
  EGrade m_eGrade = EGrade::None;

  void SetGrade(EGrade grade);

  static void Reflect(eng::FieldTable& t);
};

class IndexGradeItemCellView : public IndexGradeCellView {
 public:
  const ItemInitial* m_pItemInitial = nullptr;
  eng::Handle<eng::ui::Image> m_pIconImage;
  EItemType m_eNameItemType = EItemType::None;
  EItemType m_eIconItemType = EItemType::None;

  void SetIconImageInfo();

  static void Reflect(eng::FieldTable& t);
};

class IndexGradeStackItemCellView : public IndexGradeCellView {
 public:
  StackItem* m_pStackItem = nullptr;  // not owned: a slot of the list the cell shows
  eng::Handle<eng::ui::Image> m_pIconImage;
  EItemType m_eNameItemType = EItemType::None;
  EItemType m_eIconItemType = EItemType::None;

  // The icon of the bound stack's record.
  void SetIconImageInfo();

  static void Reflect(eng::FieldTable& t);
};

class IndexGradeCharacterCellView : public IndexGradeCellView {
 public:
  const CharacterInitial* m_pCharacterInitial = nullptr;
  eng::Handle<eng::ui::Image> m_pIconImage;
  ECharacterType m_eNameCharacterType = ECharacterType::None;
  ECharacterType m_eIconCharacterType = ECharacterType::None;

  void SetIconImageInfo();

  static void Reflect(eng::FieldTable& t);
};

// The payment-kind image: a coin, an advert or the coin-or-advert symbol (drawn wider).
class CoinTypeImage : public eng::Component {
 public:
  static constexpr float kCoinOrADWidthFactor = 2.5f;
  static constexpr float kCoinOrADHeightFactor = 2.f;

  // Content sprites; unset ones take the sprites named "Coin", "AD" and "CoinOrAD".
  eng::ui::SpriteRef m_pCoinSprite, m_pADSprite, m_pCoinOrADSprite;
  eng::Handle<eng::ui::Image> m_pImage;  // the image driven; its own object's when unset
  eng::Vector2 m_vOriginalSize{0.f};
  eng::Vector2 m_vCoinOrADSize{0.f};
  RewardEntryKind m_eBaseType = RewardEntryKind::None;

  // Sprite and size for the kind, when it differs from the cache: AD and every kind but
  // CoinOrAD at the size taken at creation, CoinOrAD at 2.5 x 2 of it.
  void SetBaseType(RewardEntryKind kind);

  // Takes the image's current size as its original size.
  void OnCreate() override;

  static void Reflect(eng::FieldTable& t);
};

}  // namespace hw
