#pragma once
// The box beside a character list: the tapped character's grade, name, description and icon, and
// the actions of the list it belongs to: hiring in the tavern, selling or disbanding a partner of
// the party, buying (coins or a rewarded advert) and selecting a hero. Every list owns one box; a
// second tap on the same row closes it.

#include <cstdint>
#include <functional>

#include "data/enums/character_types.h"
#include "engine/core/handle.h"
#include "ui/grade_rows.h"

namespace eng {
class FieldTable;
class GameObject;
}  // namespace eng
namespace eng::ui {
class Text;
}

namespace hw {

class CharacterInitial;
class DeployArmyPanel;
class HeroPanel;
class HeroRow;
class PartnerData;
class PartnerPanel;
class TavernPanel;

class CharacterDetailSubPanel : public IndexGradeCharacterCellView {
 public:
  static constexpr double kSaleRate = 0.3;
  static constexpr std::int32_t kNoIndex = -1;
  static constexpr const char* kBuyOrSaleButtonName = "OnBuyOrSale";
  static constexpr const char* kDisbandButtonName = "OnDisband";
  static constexpr const char* kSelectHeroButtonName = "OnSelectHero";

  // The platform's side: the GetHero advert for that hero, and the lobby's display character
  // shown again. Unbound, an advert purchase does nothing and the lobby keeps its figure.
  static inline std::function<void(ECharacterType)> s_requestHeroAdvert;
  static inline std::function<void()> s_reloadLobbyCharacter;

  eng::Handle<TavernPanel> m_pTavernPanel;
  eng::Handle<DeployArmyPanel> m_pDeployArmyPanel;
  eng::Handle<HeroPanel> m_pHeroPanel;
  eng::Handle<HeroRow> m_pHeroRow;
  eng::Handle<PartnerPanel> m_pPartnerPanel;
  // The party row's record; the party list owns it and keeps it while the row exists.
  const PartnerData* m_pPartnerData = nullptr;
  eng::Handle<eng::ui::Text> m_pSelectHeroText;
  eng::Handle<eng::ui::Text> m_pNameText, m_pDescriptionText;
  eng::Handle<eng::ui::Text> m_pTotalPriceText;
  std::int32_t m_iTotalPrice = 0;
  eng::Handle<eng::GameObject> m_pBuyCommonShortcutGo, m_pSaleCommonShortcutGo;
  eng::Handle<eng::GameObject> m_pBuyOrSaleButtonGo, m_pDisbandButtonGo, m_pSelectHeroButtonGo;
  eng::Handle<eng::GameObject> m_pUpGradeButtonGo, m_pChangeToButtonGo, m_pSameTypeUpGradeButtonGo,
      m_pSameTypeChangeToButtonGo;
  eng::Handle<CoinTypeImage> m_pCoinTypeImage;
  eng::Handle<eng::ui::Text> m_pDisbandText, m_pEquipText, m_pUpGradeText, m_pChangeToText, m_pSameTypeUpGradeText,
      m_pSameTypeChangeToText;

  // Builds the box's widgets in code under `parent` (hidden) and answers the box.
  static CharacterDetailSubPanel& Create(eng::GameObject& parent, const char* name, eng::Vector2 position);

  // --- Bindings, one per owner list. A repeated index toggles the box, another shows it. ---
  void SetInfo(std::int32_t index, PartnerPanel* party, const PartnerData* partner, const CharacterInitial* record);
  void SetInfo(std::int32_t index, DeployArmyPanel* deploy, const CharacterInitial* record);
  void SetInfo(std::int32_t index, TavernPanel* tavern, const CharacterInitial* record);
  void SetInfo(std::int32_t index, HeroPanel* hero, const CharacterInitial* record, HeroRow* row);
  // Without a record the box hides and forgets it (keeping the index).
  void SetCharacter(std::int32_t index, const CharacterInitial* record);
  // The price of the owner's action, then the buttons that action allows.
  void RefreshUI();

  // --- Actions ---
  // Hires in the tavern, buys a hero (coins, else the advert where allowed), or sells a partner.
  void OnBuyOrSale();
  void OnDisband();
  void OnSelectHero();

  // The sale price of a character record's price.
  static std::int32_t SalePrice(std::int32_t price) { return static_cast<std::int32_t>(price * kSaleRate); }

  bool IsShown() const;
  void Hide();

  void OnCreate() override;
  static void Reflect(eng::FieldTable& t);

 private:
  void ShowOrToggle(std::int32_t index);
  bool IsPlayerRow() const;
  void Hire();
  void BuyHero();
  void Sell();
};

}  // namespace hw
