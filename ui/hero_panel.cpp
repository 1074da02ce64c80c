/*
 * Runs two lobby lists, heroes and blacksmith weapons, on the same pattern. InitArgs binds the
 * data, hides the lobby root and refreshes; the reload asks GetCellView for rows, whose SetInfo
 * paints them, and a tap hands the row's record to the panel's detail box. DisablePanel brings the
 * lobby root back. Ownership, upgrades and coins are read afresh from the saved state, so a change
 * shows only after RefreshUI. The hero panel updates the caller's entries in place, while the
 * blacksmith panel keeps a copy of the base types and derives its shown list from it.
 */
#include "ui/hero_panel.h"

#include <algorithm>
#include <string>
#include <utility>

#include "data/character_initial.h"
#include "data/item_initial.h"
#include "data/static_info.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_build.h"
#include "foundation/enum_traits.h"
#include "foundation/persist/persist_manager.h"
#include "foundation/persist/player_progress.h"
#include "foundation/sound/sound_manager.h"
#include "foundation/text/text_table.h"
#include "foundation/ui/ui_manager.h"
#include "ui/character_detail.h"
#include "ui/item_detail_panel.h"

namespace hw {
namespace {

constexpr eng::Vector2 kPanelSize{900.f, 1000.f};
constexpr eng::Vector2 kRowSize{640.f, 120.f};

void PlayClick() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick();
}

// InitArgs passes false and DisablePanel passes true; the two must stay paired, or the lobby root
// remains hidden after the panel has gone.
void ShowLobbyRoot(bool shown) {
  if (UIManager* ui = UIManager::Instance()) ui->ActiveLobbyPanel(shown);
}

void WriteCoins(const eng::Handle<eng::ui::Text>& text) {
  if (eng::ui::Text* t = text.Get()) t->SetText(std::to_string(PlayerProgress::Instance().GetCoin()));
}

// Hands the list its own current scroll position, so that a refresh after a purchase far down does
// not lose the player's place.
void Reload(const eng::Handle<eng::ui::ScrollList>& handle) {
  if (eng::ui::ScrollList* list = handle.Get()) list->ReloadData(list->normalizedScrollPosition());
}

// The table holds owning pointers, so the result is borrowed from StaticInfo and must not be
// deleted; a type without an entry gives null.
const CharacterInitial* CharacterRecord(ECharacterType type) {
  const auto* record = StaticInfo::Instance().m_pCharacterInitialData.Find(type);
  return record ? record->get() : nullptr;
}

// Matches the exact type, grade included, which is why the panel resolves its entries to the owned
// grade before rows ask. Without a PersistManager nothing counts as owned.
bool Owned(ECharacterType type) {
  const PersistManager* persist = PersistManager::Instance();
  if (!persist) return false;
  const auto& heroes = persist->m_pHeroPersistList;
  return std::find(heroes.begin(), heroes.end(), type) != heroes.end();
}

// A row view made in code: a button with the grade frame, the icon, the name and the price.
template <class Row>
Row& MakeRow(eng::Transform& parent) {
  using namespace eng::ui;
  Button& button = CreateButton(parent.gameObject(), "Row", eng::Vector2(0.f), kRowSize);
  eng::GameObject& o = button.gameObject();
  o.AddComponent<LayoutElement>()->SetMinHeight(kRowSize.y);
  auto* row = o.AddComponent<Row>();
  Image& grade = CreateImage(o, "Grade", {-250.f, 0.f}, {110.f, 110.f});
  Image& icon = CreateImage(o, "Icon", {-250.f, 0.f}, {100.f, 100.f});
  Text& name = CreateText(o, "Name", {}, {0.f, 20.f}, {300.f, 50.f});
  Text& price = CreateText(o, "Price", {}, {220.f, -20.f}, {160.f, 50.f});
  // The pictures and texts lie on top of the row's button; as raycast targets they would take the
  // taps meant for it.
  for (Graphic* g : {static_cast<Graphic*>(&grade), static_cast<Graphic*>(&icon), static_cast<Graphic*>(&name),
                     static_cast<Graphic*>(&price)})
    g->SetRaycastTarget(false);
  // Fills by hand the handles that a content template would supply. m_pIconBGImage is not among
  // them, so SetGrade colours only the frame of these rows.
  row->m_pGradeImage = &grade;
  row->m_pIconImage = &icon;
  row->m_pNameText = &name;
  row->m_pPriceText = &price;
  // Captures the row and not its data, so a reused row answers a tap with whatever SetInfo bound
  // last.
  BindClick(&button, *row, [row] { row->OnClick(); });
  return *row;
}

// The frame, title, coins, list and close button of a lobby list made in code.
template <class Panel>
void BuildPanel(Panel& panel) {
  using namespace eng::ui;
  eng::GameObject& self = panel.gameObject();
  RectTransform& rect = RectTransform::Of(self);
  rect.SetAnchors(eng::Vector2(0.5f), eng::Vector2(0.5f));
  rect.SetSizeDelta(kPanelSize);
  // Half the height, as the layout counts from the panel's centre: top is 500, so the title, coins
  // and close button sit at y 460, and the close button at x -390.
  const float top = kPanelSize.y * 0.5f;
  panel.m_pTitleNameText = &CreateText(self, "Title", {}, {0.f, top - 40.f}, {400.f, 50.f});
  panel.m_pCoinText = &CreateText(self, "Coin", {}, {300.f, top - 40.f}, {200.f, 50.f});
  panel.m_pTitleNameText->SetRaycastTarget(false);
  panel.m_pCoinText->SetRaycastTarget(false);
  panel.m_pListView = &CreateScrollList(self, "List", {0.f, 120.f}, {kPanelSize.x - 40.f, 500.f});
  Button& close = CreateButton(self, Panel::kCloseButtonName, {-kPanelSize.x * 0.5f + 60.f, top - 40.f}, {100.f, 60.f}, "X");
  BindClick(&close, panel, [p = &panel] { p->OnClose(); });
}

}  // namespace

// ---- Hero row ----

void HeroRow::SetActiveCoinGo(bool value) {
  if (m_bActiveCoinGo == value) return;
  m_bActiveCoinGo = value;
  if (eng::GameObject* coin = m_pCoinGo.Get()) coin->SetActive(value);
}

void HeroRow::SetInfo(std::int32_t index, std::shared_ptr<HeroData> data, HeroPanel* panel) {
  m_pHeroPanel = panel;
  m_iIndex = index;
  // Shares ownership of the entry, so it stays valid for this row even if the list drops it.
  m_pHeroData = std::move(data);
  SetActiveGO(true);
  // The runner taps a hero by its type's name.
  const ECharacterType type = m_pHeroData ? m_pHeroData->m_eCharacterType : ECharacterType::None;
  // Named before the early return below, so a row without data or record carries the name of its
  // type too, None for missing data.
  gameObject().SetName(std::string(EnumName(type)));
  m_pCharacterInitial = CharacterRecord(type);
  if (!m_pCharacterInitial || !m_pHeroData) return;
  SetGrade(m_pCharacterInitial->m_eGrade);
  WriteNameOnChange(m_pNameText.Get(), m_eNameCharacterType, type, m_pCharacterInitial->m_sName);
  if (CoinTypeImage* image = m_pCoinTypeImage.Get()) image->SetBaseType(m_pHeroData->m_eKind);
  eng::ui::Text* price = m_pPriceText.Get();
  // An owned hero needs no price: the coin is hidden and the text reads "selected" for the current
  // hero or nothing for the others. These texts are written on every pass, with no type cache,
  // because buying or selecting changes them while the type stays the same.
  if (Owned(type)) {
    SetActiveCoinGo(false);
    const PersistManager* persist = PersistManager::Instance();
    if (price) price->SetText(persist && persist->SelectedHero() == type ? std::string(TextTable::Text_Selected()) : "");
  } else {
    SetActiveCoinGo(true);
    // An advert-only hero shows just its symbol. Other kinds show the number, so a price of 500
    // reads "500".
    if (price)
      price->SetText(m_pHeroData->m_eKind == RewardEntryKind::AD ? std::string() : std::to_string(m_pHeroData->m_iPrice));
  }
  SetIconImageInfo();
}

void HeroRow::OnClick() {
  PlayClick();
  HeroPanel* panel = m_pHeroPanel.Get();
  if (!panel) return;
  if (CharacterDetailSubPanel* box = panel->m_pCharacterDetailSubPanel.Get())
    box->SetInfo(m_iIndex, panel, m_pCharacterInitial, this);
}

void HeroRow::Reflect(eng::FieldTable& t) {
  IndexGradeActiveCharacterRowView::Reflect(t);
  t.Add("m_pNameText", &HeroRow::m_pNameText);
  t.Add("m_pPriceText", &HeroRow::m_pPriceText);
  t.Add("m_pCoinGo", &HeroRow::m_pCoinGo);
  t.Add("m_pCoinTypeImage", &HeroRow::m_pCoinTypeImage);
}

// ---- Hero panel ----

void HeroPanel::InitArgs(const UIArgs& args) {
  ScrollViewUIBase::InitArgs(args);
  // Only the pointer is kept, so the caller's list must live as long as the panel shows it.
  m_pHeroDataList = UIArg<HeroDataList*>(args, 0);
  ResolveOwnedGrades();
  SetData(m_pHeroDataList, 1);
  ShowLobbyRoot(false);
  RefreshUI();
}

// Replaces the type inside the shared entries, so other holders of the same HeroData see the owned
// grade too. Null entries are skipped.
void HeroPanel::ResolveOwnedGrades() {
  const PersistManager* persist = PersistManager::Instance();
  if (!persist || !m_pHeroDataList) return;
  for (const std::shared_ptr<HeroData>& data : *m_pHeroDataList)
    if (data) data->m_eCharacterType = persist->FindMaxGradeCharacterType(data->m_eCharacterType);
}

void HeroPanel::RefreshUI() {
  // Must come before the reload, since the rows take their type, and with it record and ownership,
  // from these entries.
  ResolveOwnedGrades();
  WriteCoins(m_pCoinText);
  Reload(m_pListView);
}

// Expects the purchase to be stored already: it charges nothing and adds no hero, but announces
// the result and then repaints the panel, the open detail box and the lobby.
void HeroPanel::BuyHeroCallBack() {
  UIManager* ui = UIManager::Instance();
  if (ui) ui->ShowPopMessage(TextTable::Text_SuccessfulPurchase());
  RefreshUI();
  if (CharacterDetailSubPanel* box = m_pCharacterDetailSubPanel.Get()) box->RefreshUI();
  if (ui) ui->LobbyRefreshUI();
}

eng::ui::ScrollCell* HeroPanel::GetCellView(eng::ui::ScrollList& list, int dataIndex, int) {
  const eng::ui::ScrollCell* prototype = m_pPrototypeCell.Get();
  if (!prototype || !m_pHeroDataList) return nullptr;
  auto* row = dynamic_cast<HeroRow*>(list.GetCellView(*prototype));
  // A negative index turns into a huge unsigned value, so the single size check below catches it
  // as well; both cases give the row a null entry.
  const auto index = static_cast<std::size_t>(dataIndex);
  if (row) row->SetInfo(dataIndex, index < m_pHeroDataList->size() ? (*m_pHeroDataList)[index] : nullptr, this);
  return row;
}

eng::ui::ScrollCell* HeroPanel::CreateCellView(eng::Transform& parent) {
  using namespace eng::ui;
  HeroRow& row = MakeRow<HeroRow>(parent);
  eng::GameObject& o = row.gameObject();
  // The coin object holds the payment image beside the price.
  eng::GameObject& coin = CreateImage(o, "Coin", {120.f, -20.f}, {40.f, 40.f}).gameObject();
  coin.GetComponent<Image>()->SetRaycastTarget(false);
  // The price text stays outside this object, so SetActiveCoinGo can hide the symbol while the
  // text still says "selected".
  row.m_pCoinGo = &coin;
  // CoinTypeImage looks for an Image on its own object and measures it, so the image has to be
  // created first, here at 40 x 40.
  row.m_pCoinTypeImage = coin.AddComponent<CoinTypeImage>();
  return &row;
}

void HeroPanel::DisablePanel() {
  ScrollViewUIBase::DisablePanel();
  ShowLobbyRoot(true);
}

void HeroPanel::OnCreate() {
  // An empty list handle means no template supplied the panel. The build precedes the base call,
  // so the base's OnCreate runs with the list in place.
  if (!m_pListView) {
    BuildPanel(*this);
    m_pCharacterDetailSubPanel = &CharacterDetailSubPanel::Create(gameObject(), "CharacterDetailSubPanel", {0.f, -260.f});
  }
  ScrollViewUIBase::OnCreate();
}

void HeroPanel::OnStart() {
  if (eng::ui::Text* title = m_pTitleNameText.Get()) title->SetText(std::string(TextTable::Text_Heroes()));
}

void HeroPanel::Reflect(eng::FieldTable& t) {
  ScrollViewUIBase::Reflect(t);
  t.Add("m_pCharacterDetailSubPanel", &HeroPanel::m_pCharacterDetailSubPanel);
  t.Add("m_pCoinText", &HeroPanel::m_pCoinText);
  t.Add("m_pTitleNameText", &HeroPanel::m_pTitleNameText);
}

// ---- Blacksmith row ----

void BlackSmithRow::SetInfo(std::int32_t index, EItemType type, BlackSmithPanel* panel) {
  m_pBlackSmithPanel = panel;
  m_iIndex = index;
  SetActiveGO(true);
  // The runner taps a weapon by its base type's name, whatever grade it reached.
  const std::string_view name = EnumName(type);
  // Cuts at the first underscore: a name like "Bow_Red" becomes "Bow". Without an underscore find
  // gives npos, and substr then keeps the whole name.
  gameObject().SetName(std::string(name.substr(0, name.find('_'))));
  const auto* record = StaticInfo::Instance().m_pItemInitialData.Find(type);
  m_pItemInitial = record ? record->get() : nullptr;
  if (!m_pItemInitial) return;
  SetGrade(m_pItemInitial->m_eGrade);
  // One cache serves both name and price, because both come from the fixed record and change only
  // with the type.
  if (m_eItemType != type) {
    m_eItemType = type;
    if (eng::ui::Text* text = m_pNameText.Get()) text->SetText(m_pItemInitial->m_sName);
    if (eng::ui::Text* text = m_pPriceText.Get()) text->SetText(std::to_string(m_pItemInitial->m_iPrice));
  }
  SetIconImageInfo();
}

void BlackSmithRow::OnClick() {
  PlayClick();
  BlackSmithPanel* panel = m_pBlackSmithPanel.Get();
  if (!panel) return;
  if (ItemDetailSubPanel* box = panel->m_pItemDetailSubPanel.Get())
    box->SetBlackSmithInfo(m_iIndex, panel, m_pItemInitial);
}

void BlackSmithRow::Reflect(eng::FieldTable& t) {
  IndexGradeActiveItemRowView::Reflect(t);
  t.Add("m_pNameText", &BlackSmithRow::m_pNameText);
  t.Add("m_pPriceText", &BlackSmithRow::m_pPriceText);
}

// ---- Blacksmith panel ----

void BlackSmithPanel::InitArgs(const UIArgs& args) {
  ScrollViewUIBase::InitArgs(args);
  // Copies the vector, so the caller's list is neither changed nor needed later. When the argument
  // is null, the source from the previous opening stays.
  if (const std::vector<EItemType>* source = UIArg<std::vector<EItemType>*>(args, 0)) m_pSourceItemTypeList = *source;
  // Binds the member's address before it is filled; RefreshUI below assigns into the same vector,
  // so the pointer stays valid.
  SetData(&m_pItemTypeList, 1);
  ShowLobbyRoot(false);
  RefreshUI();
}

void BlackSmithPanel::RefreshUI() {
  WriteCoins(m_pCoinText);
  // Starts again from the base types because the saved upgrades are keyed by them. With A upgraded
  // to A2, the list {A, B} becomes {A2, B}; when A later maps to A3, only a fresh copy still
  // contains the A to replace.
  m_pItemTypeList = m_pSourceItemTypeList;
  if (const PersistManager* persist = PersistManager::Instance()) {
    for (const auto& [base, upgraded] : persist->m_pBlackSmithPersistDict) {
      const auto it = std::find(m_pItemTypeList.begin(), m_pItemTypeList.end(), base);
      // Swaps in place, so a weapon keeps its position in the list; upgrades whose base is not on
      // offer are ignored.
      if (it != m_pItemTypeList.end()) *it = upgraded;
    }
  }
  Reload(m_pListView);
}

eng::ui::ScrollCell* BlackSmithPanel::GetCellView(eng::ui::ScrollList& list, int dataIndex, int) {
  const eng::ui::ScrollCell* prototype = m_pPrototypeCell.Get();
  if (!prototype) return nullptr;
  auto* row = dynamic_cast<BlackSmithRow*>(list.GetCellView(*prototype));
  const auto index = static_cast<std::size_t>(dataIndex);
  // An index past the end becomes None, and SetInfo stops early if that type has no record.
  if (row) row->SetInfo(dataIndex, index < m_pItemTypeList.size() ? m_pItemTypeList[index] : EItemType::None, this);
  return row;
}

eng::ui::ScrollCell* BlackSmithPanel::CreateCellView(eng::Transform& parent) { return &MakeRow<BlackSmithRow>(parent); }

void BlackSmithPanel::DisablePanel() {
  ScrollViewUIBase::DisablePanel();
  ShowLobbyRoot(true);
}

void BlackSmithPanel::OnCreate() {
  // Same order as in HeroPanel: a panel without a template builds its list and detail box before
  // the base's OnCreate runs.
  if (!m_pListView) {
    BuildPanel(*this);
    m_pItemDetailSubPanel = &ItemDetailSubPanel::Create(gameObject(), "ItemDetailSubPanel", {0.f, -260.f});
  }
  ScrollViewUIBase::OnCreate();
}

void BlackSmithPanel::OnStart() {
  if (eng::ui::Text* title = m_pTitleNameText.Get()) title->SetText(std::string(TextTable::Text_Shop()));
}

void BlackSmithPanel::Reflect(eng::FieldTable& t) {
  ScrollViewUIBase::Reflect(t);
  t.Add("m_pItemDetailSubPanel", &BlackSmithPanel::m_pItemDetailSubPanel);
  t.Add("m_pCoinText", &BlackSmithPanel::m_pCoinText);
  t.Add("m_pTitleNameText", &BlackSmithPanel::m_pTitleNameText);
}

}  // namespace hw
