#pragma once
// The character lists: the tavern (types that can be hired), the party (the player and the saved
// partners) and the deploy-army list (the characters a town holds, which can join the party).
// Each owns a character detail box that a row's tap opens. The party and deploy-army lists share
// CharacterContainer with its four sorts, whose direction is one value for every list.

#include <cstdint>
#include <memory>
#include <vector>

#include "data/enums/character_types.h"
#include "engine/core/handle.h"
#include "foundation/ui/scroll_view_ui_base.h"
#include "ui/grade_rows.h"

namespace eng {
class FieldTable;
class GameObject;
}  // namespace eng
namespace eng::ui {
class Text;
}

namespace hw {

class Character;
class CharacterDetailSubPanel;
class CharacterInitial;
class CharacterPersist;
class DeployArmyPanel;
class PartnerPanel;
class TavernPanel;

using CharacterPersistPtrs = std::vector<std::shared_ptr<CharacterPersist>>;

// A row's id that stands for a bare character type, not a saved character.
inline constexpr std::int32_t kTypeOnlyId = -9999;

// ---- Tavern ----

class TavernData {
 public:
  ECharacterType m_eCharacterType{};
  std::int32_t m_iCount = 0;
  float m_fRate = 0.f;
};

using TavernDataList = std::vector<std::shared_ptr<TavernData>>;

class TavernRow : public IndexGradeActiveCharacterRowView {
 public:
  eng::Handle<eng::ui::Text> m_pNameText;
  eng::Handle<eng::ui::Text> m_pPriceText;
  eng::Handle<TavernPanel> m_pTavernPanel;
  std::shared_ptr<TavernData> m_pTavernData;

  // The price shown: the record's price times the roster records.
  void SetInfo(std::int32_t index, std::shared_ptr<TavernData> data, TavernPanel* panel);
  void OnClick();

  static void Reflect(eng::FieldTable& t);
};

class TavernPanel : public ScrollViewUIBase {
 public:
  static constexpr const char* kCloseButtonName = "OnClose";
  static constexpr std::int32_t kNoPrice = -9999;

  TavernDataList* m_pTavernDataList = nullptr;
  eng::Handle<CharacterDetailSubPanel> m_pCharacterDetailSubPanel;
  eng::Handle<eng::ui::Text> m_pCoinText;
  eng::Handle<eng::ui::Text> m_pTitleNameText;
  std::int32_t m_iBulkCount = 0;
  ECharacterType m_eBulkCharacterType{};

  // A recruit's price: its record's price plus 10 for every saved character; kNoPrice without a
  // character or for a record priced 0.
  static std::int32_t GetPrice(const Character* character);
  static std::int32_t GetPrice(const CharacterInitial* record);
  // The roster's size times the price: what the tavern asks for a record of that price.
  static std::int32_t HirePrice(std::int32_t recordPrice);

  // args[0]: the tavern's offers (anything else: none). The lobby root hides.
  void InitArgs(const UIArgs& args) override;
  // Coins and the list, at its scroll position.
  void RefreshUI() override;
  eng::ui::ScrollCell* GetCellView(eng::ui::ScrollList& list, int dataIndex, int cellIndex) override;
  eng::ui::ScrollCell* CreateCellView(eng::Transform& parent) override;
  void DisablePanel() override;

  void OnCreate() override;
  void OnStart() override;
  static void Reflect(eng::FieldTable& t);
};

// ---- Shared base of the party and deploy-army lists ----

class CharacterContainer : public ScrollViewUIBase {
 public:
  static constexpr float kSortMessageSeconds = 0.5f;
  static constexpr const char* kTroopSortButtonName = "OnTroopSort";
  static constexpr const char* kGradeSortButtonName = "OnGradeSort";
  static constexpr const char* kNationalitySortButtonName = "OnNationalitySort";
  static constexpr const char* kRandomSortButtonName = "OnRandomSort";
  static constexpr const char* kCloseButtonName = "OnClose";

  eng::Handle<eng::ui::Text> m_pTroopSortText, m_pGradeSortText, m_pNationalitySortText, m_pRandomSortText;
  // The direction of the next sort, shared by every list and key; -1 (descending) at start.
  static inline std::int32_t m_iSortDirection = -1;

  // 5 with K items, 3 without Z items, 4 when the first Z item's root is primary or throw, else 3.
  static std::int32_t SpecialTroop(const CharacterInitial& record);
  static std::int32_t TeamNationality(ECharacterType type) {
    (void)type;
    return 0;
  }
  // Sort by the key in the shared direction, ties by ascending type; the message, then the
  // direction flips; the rows are rebuilt and the list refreshed.
  void SortByTroop(std::vector<ECharacterType>& types);
  void SortByGrade(std::vector<ECharacterType>& types);
  void SortByNationality(std::vector<ECharacterType>& types);
  // The engine-random shuffle; no message, the direction stays.
  void SortRandom(std::vector<ECharacterType>& types);

  virtual void BuildRows() {}
  // The four sort handlers on the list's own type list.
  virtual std::vector<ECharacterType>* SortTypes() { return nullptr; }
  void OnTroopSort();
  void OnGradeSort();
  void OnNationalitySort();
  void OnRandomSort();

  // Hides the button of every sort caption that is set.
  void OnStart() override;
  static void Reflect(eng::FieldTable& t);

 protected:
  // The panel's frame at that place, its list, sort buttons and close button, built in code;
  // the title text.
  eng::ui::Text& BuildInCode(eng::Vector2 position);

 private:
  template <class Key>
  void SortBy(std::vector<ECharacterType>& types, Key key, std::string_view keyName);
};

// ---- Party ----

class PartnerData {
 public:
  std::int32_t m_iId = 0;
  ECharacterType m_eCharacterType{};
};

class PartnerRow : public IndexGradeActiveCharacterRowView {
 public:
  eng::Handle<eng::ui::Text> m_pNameText;
  eng::Handle<eng::ui::Text> m_pHiddenText;
  eng::Handle<PartnerPanel> m_pPartnerPanel;
  std::shared_ptr<PartnerData> m_pPartnerData;

  void SetInfo(std::int32_t index, std::shared_ptr<PartnerData> data, PartnerPanel* panel);
  // Opens the party's box; while the deploy-army list is open the row moves there instead.
  void OnClick();

  static void Reflect(eng::FieldTable& t);
};

class PartnerPanel : public CharacterContainer {
 public:
  std::vector<std::shared_ptr<PartnerData>> m_pPartnerDataList;
  eng::Handle<CharacterDetailSubPanel> m_pCharacterDetailSubPanel;
  CharacterPersistPtrs* m_pSourcePersistList = nullptr;
  eng::Handle<eng::ui::Text> m_pCoinText;
  eng::Handle<eng::ui::Text> m_pTitleNameText;

  // args[0]: the roster (anything else: none). Every background panel hides.
  void InitArgs(const UIArgs& args) override;
  // A row per roster-id record of the source, in order.
  void BuildRows() override;
  void RefreshUI() override;
  // The rows whose id is not kTypeOnlyId.
  std::int32_t IndexOffset() const;
  // Removes the first row with the id.
  void RemoveRow(std::int32_t id);
  // The follower types of the player's record; none without one.
  std::vector<ECharacterType>* SortTypes() override;
  eng::ui::ScrollCell* GetCellView(eng::ui::ScrollList& list, int dataIndex, int cellIndex) override;
  eng::ui::ScrollCell* CreateCellView(eng::Transform& parent) override;
  // The base close; the background panels show again, the tavern and deploy-army lists close.
  void OnClose() override;

  void OnCreate() override;
  void OnStart() override;
  static void Reflect(eng::FieldTable& t);
};

// ---- Deploy army ----

class DeployArmyData {
 public:
  std::int32_t m_iId = kTypeOnlyId;
  ECharacterType m_eCharacterType{};
};

class DeployArmyRow : public IndexGradeActiveCharacterRowView {
 public:
  eng::Handle<eng::ui::Text> m_pNameText;
  eng::Handle<DeployArmyPanel> m_pDeployArmyPanel;
  std::shared_ptr<DeployArmyData> m_pDeployArmyData;

  void SetInfo(std::int32_t index, std::shared_ptr<DeployArmyData> data, DeployArmyPanel* panel);
  // Takes the town's stationed character of the row's id into the party.
  void OnClick();

  static void Reflect(eng::FieldTable& t);
};

class DeployArmyPanel : public CharacterContainer {
 public:
  static constexpr float kSpawnRadius = 2.f;

  std::vector<std::shared_ptr<DeployArmyData>> m_pDeployArmyDataList;
  eng::Handle<CharacterDetailSubPanel> m_pCharacterDetailSubPanel;
  std::vector<ECharacterType> m_pCharacterTypeList;
  // The stationed records the town console handed in; none for a bare type list.
  CharacterPersistPtrs* m_pStationedPersistList = nullptr;
  eng::Handle<eng::ui::Text> m_pTitleNameText;

  // args[0]: the town's stationed records, or a list of character types. The HUD and the lobby
  // root hide.
  void InitArgs(const UIArgs& args) override;
  // A row per type in order: with stationed records, each row the id of an unused record of its
  // type (kTypeOnlyId when none is left); with bare types, kTypeOnlyId.
  void BuildRows() override;
  void RefreshUI() override;
  void RemoveRow(std::int32_t id);
  std::vector<ECharacterType>* SortTypes() override { return &m_pCharacterTypeList; }
  eng::ui::ScrollCell* GetCellView(eng::ui::ScrollList& list, int dataIndex, int cellIndex) override;
  eng::ui::ScrollCell* CreateCellView(eng::Transform& parent) override;
  // Hides the panel; the HUD shows again and everything is saved.
  void DisablePanel() override;

  void OnCreate() override;
  void OnStart() override;
  static void Reflect(eng::FieldTable& t);
};

// A list panel with nothing of its own; nothing opens it.
class CampPanel : public ScrollViewUIBase {};

}  // namespace hw
