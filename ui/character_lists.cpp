/*
 * Runs three scrolling character lists, the tavern's offers, the party and the town's guards, and
 * moves characters between the last two. InitArgs takes the caller's list, sets up the row data
 * and ends in RefreshUI, which reloads the scroll list; its cells come from GetCellView, where the
 * row's SetInfo paints it. A tap reaches the row's OnClick, which opens the panel's detail box or
 * moves the character to another list. Row data is shared by the panel's list and the row view, so
 * a change to the list needs a RefreshUI before the views follow. Panels find each other through
 * the UI manager and skip one that is not open.
 */
#include "ui/character_lists.h"

#include <algorithm>
#include <string>
#include <utility>

#include "characters/character.h"
#include "characters/character_services.h"
#include "data/character_initial.h"
#include "data/game_util_builders.h"
#include "data/item_initial.h"
#include "data/static_info.h"
#include "engine/bt/behavior_tree.h"
#include "engine/core/engine.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_build.h"
#include "foundation/enum_traits.h"
#include "foundation/game_util_collections.h"
#include "foundation/game_util_ids.h"
#include "foundation/persist/persist_manager.h"
#include "foundation/persist/persist_records.h"
#include "foundation/persist/player_progress.h"
#include "foundation/sound/sound_manager.h"
#include "foundation/text/text_table.h"
#include "foundation/ui/ui_manager.h"
#include "ui/character_detail.h"

namespace hw {
namespace {

constexpr eng::Vector2 kPanelSize{900.f, 1000.f};
constexpr eng::Vector2 kRowSize{640.f, 120.f};

// The result points into the static table and is null for a type that has no entry, so callers
// check it before reading grade, name or price.
const CharacterInitial* CharacterRecord(ECharacterType type) {
  const auto* record = StaticInfo::Instance().m_pCharacterInitialData.Find(type);
  return record ? record->get() : nullptr;
}

void PlayClick() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick();
}

void WriteCoins(const eng::Handle<eng::ui::Text>& text) {
  if (eng::ui::Text* t = text.Get()) t->SetText(std::to_string(PlayerProgress::Instance().GetCoin()));
}

// Passes the present scroll position back in, so a refresh after a purchase or a removed row does
// not throw the player back to the top.
void Reload(const eng::Handle<eng::ui::ScrollList>& handle) {
  if (eng::ui::ScrollList* list = handle.Get()) list->ReloadData(list->normalizedScrollPosition());
}

template <class T>
T* OpenPanel(EUIType type) {
  UIManager* ui = UIManager::Instance();
  return ui ? ui->GetActiveUIBase<T>(type) : nullptr;
}

// Grade, name (on a type change) and icon of a character row; the record it found.
template <class Row>
void PaintCharacterRow(Row& row, std::int32_t index, ECharacterType type) {
  // The index is set even when no record is found, since OnClick hands it to the detail box. In
  // that case m_pCharacterInitial is null and the painting stops there.
  row.m_iIndex = index;
  row.SetActiveGO(true);
  row.m_pCharacterInitial = CharacterRecord(type);
  if (!row.m_pCharacterInitial) return;
  row.SetGrade(row.m_pCharacterInitial->m_eGrade);
  // The row remembers the type whose name it last wrote, so a reload that shows the same character
  // again does not rewrite the text.
  WriteNameOnChange(row.m_pNameText.Get(), row.m_eNameCharacterType, type, row.m_pCharacterInitial->m_sName);
  row.SetIconImageInfo();
}

// A row view made in code: a button with the grade frame, the icon, the name and one more text.
template <class Row>
Row& MakeRow(eng::Transform& parent, eng::Handle<eng::ui::Text> Row::*second) {
  using namespace eng::ui;
  // The result serves as the list's cell: GetCellView later asks for copies through the prototype
  // and casts them back to Row. The parameter `second` names the member that receives the extra
  // text; null, as for the guards, makes a row without one.
  Button& button = CreateButton(parent.gameObject(), "Row", eng::Vector2(0.f), kRowSize);
  eng::GameObject& o = button.gameObject();
  o.AddComponent<LayoutElement>()->SetMinHeight(kRowSize.y);
  auto* row = o.AddComponent<Row>();
  Image& grade = CreateImage(o, "Grade", {-250.f, 0.f}, {110.f, 110.f});
  Image& icon = CreateImage(o, "Icon", {-250.f, 0.f}, {100.f, 100.f});
  Text& name = CreateText(o, "Name", {}, {0.f, 20.f}, {300.f, 50.f});
  // With ray casts off, a tap on the picture or the name reaches the row's button.
  for (Graphic* g : {static_cast<Graphic*>(&grade), static_cast<Graphic*>(&icon), static_cast<Graphic*>(&name)})
    g->SetRaycastTarget(false);
  row->m_pGradeImage = &grade;
  row->m_pIconImage = &icon;
  row->m_pNameText = &name;
  if (second) {
    Text& text = CreateText(o, "Detail", {}, {220.f, -20.f}, {200.f, 50.f});
    text.SetRaycastTarget(false);
    row->*second = &text;
  }
  BindClick(&button, *row, [row] { row->OnClick(); });
  return *row;
}

// Frame, title, list and close button of a list made in code; the title text.
template <class Panel>
eng::ui::Text& BuildFrame(Panel& panel, eng::Vector2 position) {
  using namespace eng::ui;
  eng::GameObject& self = panel.gameObject();
  // Anchors the panel at the middle of its parent, so positions count from the centre. With a size
  // of 900 by 1000, top is 500, the title sits at y 460, the list is 860 wide and the close
  // button's x is -450 + 60 = -390.
  RectTransform& rect = RectTransform::Of(self);
  rect.SetAnchors(eng::Vector2(0.5f), eng::Vector2(0.5f));
  rect.SetAnchoredPosition(position);
  rect.SetSizeDelta(kPanelSize);
  const float top = kPanelSize.y * 0.5f;
  Text& title = CreateText(self, "Title", {}, {0.f, top - 40.f}, {400.f, 50.f});
  title.SetRaycastTarget(false);
  // Filling m_pListView is also what marks the panel as built: each OnCreate makes its widgets
  // only while this handle is empty.
  panel.m_pListView = &CreateScrollList(self, "List", {0.f, 120.f}, {kPanelSize.x - 40.f, 500.f});
  Button& close = CreateButton(self, "OnClose", {-kPanelSize.x * 0.5f + 60.f, top - 40.f}, {100.f, 60.f}, "X");
  BindClick(&close, panel, [p = &panel] { p->OnClose(); });
  return title;
}

// A stationed or roster record of the id in the list, and its place.
CharacterPersistPtrs::iterator FindById(CharacterPersistPtrs& list, std::int32_t id) {
  return std::find_if(list.begin(), list.end(), [id](const auto& c) { return c && c->m_iId == id; });
}

}  // namespace

// ---- Tavern ----

std::int32_t TavernPanel::GetPrice(const Character* character) {
  return GetPrice(character ? character->m_pInitialData.get() : nullptr);
}

// Adds 10 for each saved character to the record's own price: 200 with four saved characters makes
// 240. A missing record or a price of 0 gives kNoPrice with nothing added.
std::int32_t TavernPanel::GetPrice(const CharacterInitial* record) {
  if (!record || record->m_iPrice == 0) return kNoPrice;
  const PersistManager* persist = PersistManager::Instance();
  const auto saved = persist ? static_cast<std::int32_t>(persist->m_pCharacterPersistList.size()) : 0;
  return record->m_iPrice + 10 * saved;
}

// Multiplies, where GetPrice adds: a record price of 100 with a count of 3 gives 300. The row's
// label and the detail box both take their figure from here, so they agree.
std::int32_t TavernPanel::HirePrice(std::int32_t recordPrice) {
  const PersistManager* persist = PersistManager::Instance();
  return recordPrice * (persist ? persist->GetMateAIAndPlayerCount() : 0);
}

// Cells are reused for other offers, so everything shown is set again from the data. Null data
// stands for type None.
void TavernRow::SetInfo(std::int32_t index, std::shared_ptr<TavernData> data, TavernPanel* panel) {
  m_pTavernPanel = panel;
  m_pTavernData = std::move(data);
  const ECharacterType type = m_pTavernData ? m_pTavernData->m_eCharacterType : ECharacterType::None;
  // The runner taps an offer by its type's name.
  gameObject().SetName(std::string(EnumName(type)));
  PaintCharacterRow(*this, index, type);
  if (!m_pCharacterInitial) return;
  if (eng::ui::Text* price = m_pPriceText.Get())
    price->SetText(std::to_string(TavernPanel::HirePrice(m_pCharacterInitial->m_iPrice)));
}

void TavernRow::OnClick() {
  PlayClick();
  TavernPanel* panel = m_pTavernPanel.Get();
  if (!panel) return;
  if (CharacterDetailSubPanel* box = panel->m_pCharacterDetailSubPanel.Get())
    box->SetInfo(m_iIndex, panel, m_pCharacterInitial);
}

void TavernRow::Reflect(eng::FieldTable& t) {
  IndexGradeActiveCharacterRowView::Reflect(t);
  t.Add("m_pNameText", &TavernRow::m_pNameText);
  t.Add("m_pPriceText", &TavernRow::m_pPriceText);
}

void TavernPanel::InitArgs(const UIArgs& args) {
  ScrollViewUIBase::InitArgs(args);
  // The list stays the caller's; the panel keeps only a pointer to it, so it has to outlive the
  // panel's use of it.
  m_pTavernDataList = UIArg<TavernDataList*>(args, 0);
  SetData(m_pTavernDataList, 1);
  // Hides the lobby panel for as long as the tavern is open; DisablePanel shows it again, so the
  // two calls must stay paired.
  if (UIManager* ui = UIManager::Instance()) ui->ActiveLobbyPanel(false);
  RefreshUI();
}

void TavernPanel::RefreshUI() {
  WriteCoins(m_pCoinText);
  Reload(m_pListView);
}

eng::ui::ScrollCell* TavernPanel::GetCellView(eng::ui::ScrollList& list, int dataIndex, int) {
  const eng::ui::ScrollCell* prototype = m_pPrototypeCell.Get();
  if (!prototype || !m_pTavernDataList) return nullptr;
  auto* row = dynamic_cast<TavernRow*>(list.GetCellView(*prototype));
  const auto index = static_cast<std::size_t>(dataIndex);
  // An index past the end passes null data instead of reading outside the list. A cell that is not
  // a TavernRow makes the cast null, and null is returned.
  if (row) row->SetInfo(dataIndex, index < m_pTavernDataList->size() ? (*m_pTavernDataList)[index] : nullptr, this);
  return row;
}

eng::ui::ScrollCell* TavernPanel::CreateCellView(eng::Transform& parent) {
  return &MakeRow<TavernRow>(parent, &TavernRow::m_pPriceText);
}

void TavernPanel::DisablePanel() {
  ScrollViewUIBase::DisablePanel();
  if (UIManager* ui = UIManager::Instance()) ui->ActiveLobbyPanel(true);
}

void TavernPanel::OnCreate() {
  // An empty handle means the list view was not already provided, for example through the fields
  // named in Reflect, so the widgets are made here. This comes before the base OnCreate, which
  // then finds the list in place.
  if (!m_pListView) {
    // The tavern stands on the left, the party list on the right.
    m_pTitleNameText = &BuildFrame(*this, {-470.f, 0.f});
    m_pCoinText = &eng::ui::CreateText(gameObject(), "Coin", {}, {300.f, 460.f}, {200.f, 50.f});
    m_pCoinText->SetRaycastTarget(false);
    m_pCharacterDetailSubPanel = &CharacterDetailSubPanel::Create(gameObject(), "CharacterDetailSubPanel", {0.f, -260.f});
  }
  ScrollViewUIBase::OnCreate();
}

void TavernPanel::OnStart() {
  if (eng::ui::Text* title = m_pTitleNameText.Get()) title->SetText(std::string(TextTable::Text_Pet()));
}

void TavernPanel::Reflect(eng::FieldTable& t) {
  ScrollViewUIBase::Reflect(t);
  t.Add("m_pCharacterDetailSubPanel", &TavernPanel::m_pCharacterDetailSubPanel);
  t.Add("m_pCoinText", &TavernPanel::m_pCoinText);
  t.Add("m_pTitleNameText", &TavernPanel::m_pTitleNameText);
  t.Add("m_iBulkCount", &TavernPanel::m_iBulkCount);
}

// ---- Sorting ----

std::int32_t CharacterContainer::SpecialTroop(const CharacterInitial& record) {
  if (record.m_pItemKList && !record.m_pItemKList->empty()) return 5;
  if (!record.m_pItemZList || record.m_pItemZList->empty()) return 3;
  const auto* item = StaticInfo::Instance().m_pItemInitialData.Find(record.m_pItemZList->front());
  const std::int32_t mask = item && *item ? (*item)->m_iRootItemType : 0;
  return GameUtil::HasRootItemType(mask, ERootItemType::Primary) || GameUtil::HasRootItemType(mask, ERootItemType::Throw)
             ? 4
             : 3;
}

template <class Key>
void CharacterContainer::SortBy(std::vector<ECharacterType>& types, Key key, std::string_view keyName) {
  // One direction is shared by all the sort keys and flipped after each sort, so sorting by grade
  // and then by troop runs in opposite directions.
  const std::int32_t direction = m_iSortDirection;
  std::sort(types.begin(), types.end(), [&](ECharacterType a, ECharacterType b) {
    const std::int32_t ka = key(a), kb = key(b);
    // The bracket is -1, 0 or 1 and the direction turns it round. With direction -1 and keys 3 and
    // 5 it is -1 * -1 = 1, so 3 does not come first. Taking the sign instead of subtracting the
    // keys cannot overflow.
    const std::int32_t order = direction * ((ka > kb) - (ka < kb));
    if (order != 0) return order < 0;
    // Equal keys fall back to the type's own value, ascending in both directions. std::sort does
    // not keep the order of equal elements, so without this their order would not be settled.
    return a < b;
  });
  if (UIManager* ui = UIManager::Instance())
    ui->ShowPopMessage(std::string(keyName) + " " +
                           std::string(direction == 1 ? TextTable::Text_AscendingOrder() : TextTable::Text_DescendingOrder()) +
                           " " + std::string(TextTable::Text_Arrange()),
                       kSortMessageSeconds, false);
  m_iSortDirection = -m_iSortDirection;
  BuildRows();
  RefreshUI();
}

namespace {

// A type without a record ranks 0, below the 3 to 5 of SpecialTroop, so it comes first in
// ascending order.
std::int32_t TroopOf(ECharacterType type) {
  const CharacterInitial* record = CharacterRecord(type);
  return record ? CharacterContainer::SpecialTroop(*record) : 0;
}

std::int32_t GradeOf(ECharacterType type) {
  const CharacterInitial* record = CharacterRecord(type);
  return record ? static_cast<std::int32_t>(record->m_eGrade) : 0;
}

}  // namespace

void CharacterContainer::SortByTroop(std::vector<ECharacterType>& types) {
  SortBy(types, TroopOf, TextTable::Text_TroopType());
}

void CharacterContainer::SortByGrade(std::vector<ECharacterType>& types) {
  SortBy(types, GradeOf, TextTable::Text_Grade());
}

void CharacterContainer::SortByNationality(std::vector<ECharacterType>& types) {
  SortBy(types, TeamNationality, TextTable::Text_Nationality());
}

// Leaves m_iSortDirection alone and shows no message, but rebuilds and repaints like the keyed
// sorts.
void CharacterContainer::SortRandom(std::vector<ECharacterType>& types) {
  GameUtil::Shuffle(types);
  BuildRows();
  RefreshUI();
}

namespace {

// The list's own types, or an empty list standing in for a missing one.
std::vector<ECharacterType>& TypesOrEmpty(std::vector<ECharacterType>* types, std::vector<ECharacterType>& empty) {
  return types ? *types : empty;
}

}  // namespace

void CharacterContainer::OnTroopSort() {
  std::vector<ECharacterType> none;
  SortByTroop(TypesOrEmpty(SortTypes(), none));
}

void CharacterContainer::OnGradeSort() {
  std::vector<ECharacterType> none;
  SortByGrade(TypesOrEmpty(SortTypes(), none));
}

void CharacterContainer::OnNationalitySort() {
  std::vector<ECharacterType> none;
  SortByNationality(TypesOrEmpty(SortTypes(), none));
}

void CharacterContainer::OnRandomSort() {
  std::vector<ECharacterType> none;
  SortRandom(TypesOrEmpty(SortTypes(), none));
}

eng::ui::Text& CharacterContainer::BuildInCode(eng::Vector2 position) {
  using namespace eng::ui;
  Text& title = BuildFrame(*this, position);
  eng::GameObject& self = gameObject();
  // One table ties each button's name, caption member, text and handler together, so a further
  // sort needs only a further entry here.
  const struct {
    const char* name;
    eng::Handle<Text> CharacterContainer::*caption;
    std::string_view text;
    void (CharacterContainer::*action)();
  } sorts[] = {
      {kTroopSortButtonName, &CharacterContainer::m_pTroopSortText, TextTable::Text_TroopType(), &CharacterContainer::OnTroopSort},
      {kGradeSortButtonName, &CharacterContainer::m_pGradeSortText, TextTable::Text_Grade(), &CharacterContainer::OnGradeSort},
      {kNationalitySortButtonName, &CharacterContainer::m_pNationalitySortText, TextTable::Text_Nationality(),
       &CharacterContainer::OnNationalitySort},
      {kRandomSortButtonName, &CharacterContainer::m_pRandomSortText, TextTable::Text_Random(), &CharacterContainer::OnRandomSort},
  };
  // Four buttons 200 wide at a step of 220 stand at -330, -110, 110 and 330, with gaps of 20.
  float x = -330.f;
  for (const auto& s : sorts) {
    Button& button = CreateButton(self, s.name, {x, 400.f}, {200.f, 50.f}, std::string(s.text));
    x += 220.f;
    this->*s.caption = button.gameObject().GetComponentInChildren<Text>(true);
    // The action is captured by value, because the table it comes from is gone when the function
    // returns and the click comes later.
    BindClick(&button, *this, [this, action = s.action] { (this->*action)(); });
  }
  return title;
}

// Switches the sort buttons off by way of their captions: the caption's parent is the button. Both
// derived panels call this from their own OnStart, so the buttons start hidden in the party and in
// the guard list. A caption that is not set is skipped.
void CharacterContainer::OnStart() {
  for (const eng::Handle<eng::ui::Text>* caption : {&m_pTroopSortText, &m_pGradeSortText, &m_pNationalitySortText,
                                                    &m_pRandomSortText}) {
    const eng::ui::Text* text = caption->Get();
    if (!text) continue;
    if (eng::Transform* button = text->gameObject().transform().parent()) button->gameObject().SetActive(false);
  }
}

void CharacterContainer::Reflect(eng::FieldTable& t) {
  ScrollViewUIBase::Reflect(t);
  t.Add("m_pTroopSortText", &CharacterContainer::m_pTroopSortText);
  t.Add("m_pGradeSortText", &CharacterContainer::m_pGradeSortText);
  t.Add("m_pNationalitySortText", &CharacterContainer::m_pNationalitySortText);
  t.Add("m_pRandomSortText", &CharacterContainer::m_pRandomSortText);
}

// ---- Party ----

void PartnerRow::SetInfo(std::int32_t index, std::shared_ptr<PartnerData> data, PartnerPanel* panel) {
  m_pPartnerPanel = panel;
  m_pPartnerData = std::move(data);
  // The runner taps a partner by its place in the list.
  gameObject().SetName("Partner" + std::to_string(index));
  PaintCharacterRow(*this, index, m_pPartnerData ? m_pPartnerData->m_eCharacterType : ECharacterType::None);
  if (eng::ui::Text* hidden = m_pHiddenText.Get()) {
    const PersistManager* persist = PersistManager::Instance();
    const CharacterPersist* saved = persist && m_pPartnerData ? persist->FindCharacterPersist(m_pPartnerData->m_iId) : nullptr;
    // Written in both cases, with an empty text for a character in play, so a reused cell does not
    // keep the mark of the partner it showed before.
    hidden->SetText(saved && saved->Hidden ? std::string(TextTable::Text_NotInPlay()) : std::string());
  }
}

// The tap depends on what is open beside the party. Without the guard panel it opens the detail
// box; with it, the partner's row goes over to the guard list instead.
void PartnerRow::OnClick() {
  PlayClick();
  PartnerPanel* panel = m_pPartnerPanel.Get();
  if (!panel || !m_pPartnerData) return;
  DeployArmyPanel* deploy = OpenPanel<DeployArmyPanel>(EUIType::DeployArmyPanel);
  if (!deploy) {
    if (CharacterDetailSubPanel* box = panel->m_pCharacterDetailSubPanel.Get())
      box->SetInfo(m_iIndex, panel, m_pPartnerData.get(), m_pCharacterInitial);
    return;
  }
  // The guard row gets its own copy of id and type, made before RemoveRow drops the partner's
  // entry.
  auto moved = std::make_shared<DeployArmyData>();
  moved->m_iId = m_pPartnerData->m_iId;
  moved->m_eCharacterType = m_pPartnerData->m_eCharacterType;
  deploy->m_pDeployArmyDataList.push_back(std::move(moved));
  deploy->RefreshUI();
  const std::int32_t id = m_pPartnerData->m_iId;
  panel->RemoveRow(id);  // this row's record goes: read nothing of it after
  panel->RefreshUI();
}

void PartnerRow::Reflect(eng::FieldTable& t) {
  IndexGradeActiveCharacterRowView::Reflect(t);
  t.Add("m_pNameText", &PartnerRow::m_pNameText);
  t.Add("m_pHiddenText", &PartnerRow::m_pHiddenText);
}

void PartnerPanel::InitArgs(const UIArgs& args) {
  ScrollViewUIBase::InitArgs(args);
  m_pSourcePersistList = UIArg<CharacterPersistPtrs*>(args, 0);
  BuildRows();
  SetData(&m_pPartnerDataList, 1);
  if (UIManager* ui = UIManager::Instance()) ui->ActiveAllBGPanel(false);
  RefreshUI();
}

// Clears first, so a missing source leaves an empty list and not old rows. The saved order is
// kept, which matters because the detail box takes row 0 for the player. Null records and ids
// outside the player's roster get no row.
void PartnerPanel::BuildRows() {
  m_pPartnerDataList.clear();
  if (!m_pSourcePersistList) return;
  for (const auto& record : *m_pSourcePersistList) {
    if (!record || !GameUtil::IsPlayerRosterId(record->m_iId)) continue;
    auto row = std::make_shared<PartnerData>();
    row->m_iId = record->m_iId;
    row->m_eCharacterType = record->m_eCharacterType;
    m_pPartnerDataList.push_back(std::move(row));
  }
}

void PartnerPanel::RefreshUI() {
  WriteCoins(m_pCoinText);
  Reload(m_pListView);
}

// Counts the rows that have an id of their own. Two such rows followed by two with kTypeOnlyId
// give 2, so list row 3 is follower 1. This serves as an offset only while the rows with ids come
// first.
std::int32_t PartnerPanel::IndexOffset() const {
  return static_cast<std::int32_t>(std::count_if(m_pPartnerDataList.begin(), m_pPartnerDataList.end(),
                                                 [](const auto& row) { return row && row->m_iId != kTypeOnlyId; }));
}

// Removes the first row with the id and does nothing if there is none. Neither the saved record
// nor the view is touched; callers do those themselves.
void PartnerPanel::RemoveRow(std::int32_t id) {
  const auto it = std::find_if(m_pPartnerDataList.begin(), m_pPartnerDataList.end(),
                               [id](const auto& row) { return row && row->m_iId == id; });
  if (it != m_pPartnerDataList.end()) m_pPartnerDataList.erase(it);
}

// The party's types are the FlLi list of the first saved record, returned as a pointer into that
// record, so sorting or erasing changes the saved data directly. Null when there is no such
// record.
std::vector<ECharacterType>* PartnerPanel::SortTypes() {
  const PersistManager* persist = PersistManager::Instance();
  if (!persist || persist->m_pCharacterPersistList.empty() || !persist->m_pCharacterPersistList.front()) return nullptr;
  return &persist->m_pCharacterPersistList.front()->FlLi;
}

eng::ui::ScrollCell* PartnerPanel::GetCellView(eng::ui::ScrollList& list, int dataIndex, int) {
  const eng::ui::ScrollCell* prototype = m_pPrototypeCell.Get();
  if (!prototype) return nullptr;
  auto* row = dynamic_cast<PartnerRow*>(list.GetCellView(*prototype));
  const auto index = static_cast<std::size_t>(dataIndex);
  if (row) row->SetInfo(dataIndex, index < m_pPartnerDataList.size() ? m_pPartnerDataList[index] : nullptr, this);
  return row;
}

eng::ui::ScrollCell* PartnerPanel::CreateCellView(eng::Transform& parent) {
  return &MakeRow<PartnerRow>(parent, &PartnerRow::m_pHiddenText);
}

// The tavern and guard panels work together with the party list, so closing the party closes
// whichever of them is open.
void PartnerPanel::OnClose() {
  CharacterContainer::OnClose();
  UIManager* ui = UIManager::Instance();
  if (!ui) return;
  ui->ActiveAllBGPanel(true);
  for (const EUIType type : {EUIType::TavernPanel, EUIType::DeployArmyPanel})
    if (UIBase* panel = ui->GetActiveUIBase<UIBase>(type)) panel->OnClose();
}

void PartnerPanel::OnCreate() {
  if (!m_pListView) {
    m_pTitleNameText = &BuildInCode({470.f, 0.f});
    m_pCoinText = &eng::ui::CreateText(gameObject(), "Coin", {}, {300.f, 460.f}, {200.f, 50.f});
    m_pCoinText->SetRaycastTarget(false);
    m_pCharacterDetailSubPanel = &CharacterDetailSubPanel::Create(gameObject(), "CharacterDetailSubPanel", {0.f, -260.f});
  }
  ScrollViewUIBase::OnCreate();
}

void PartnerPanel::OnStart() {
  CharacterContainer::OnStart();
  if (eng::ui::Text* title = m_pTitleNameText.Get()) title->SetText(std::string(TextTable::Text_Team()));
}

void PartnerPanel::Reflect(eng::FieldTable& t) {
  CharacterContainer::Reflect(t);
  t.Add("m_pCharacterDetailSubPanel", &PartnerPanel::m_pCharacterDetailSubPanel);
  t.Add("m_pCoinText", &PartnerPanel::m_pCoinText);
  t.Add("m_pTitleNameText", &PartnerPanel::m_pTitleNameText);
}

// ---- Deploy army ----

void DeployArmyRow::SetInfo(std::int32_t index, std::shared_ptr<DeployArmyData> data, DeployArmyPanel* panel) {
  m_pDeployArmyPanel = panel;
  m_pDeployArmyData = std::move(data);
  gameObject().SetName("Guard" + std::to_string(index));
  // Missing data is painted as type None, which is how GetCellView reports an index past the end
  // of the list.
  PaintCharacterRow(*this, index, m_pDeployArmyData ? m_pDeployArmyData->m_eCharacterType : ECharacterType::None);
}

// Takes a guard back into the party: the saved record moves from the town to the roster, the
// guard's body is collected, a new one is made near the player if there is room, and both lists
// follow. The checks up to the iterator test come before any change, so a guard that is not found
// leaves everything as it was.
void DeployArmyRow::OnClick() {
  PlayClick();
  DeployArmyPanel* deploy = m_pDeployArmyPanel.Get();
  PersistManager* persist = PersistManager::Instance();
  if (!deploy || !persist || !m_pDeployArmyData) return;
  const std::int32_t id = m_pDeployArmyData->m_iId;
  PartnerPanel* party = OpenPanel<PartnerPanel>(EUIType::PartnerPanel);
  const std::shared_ptr<TownPersist> town = persist->FindCurrentTownPersist();
  if (!town) return;
  const auto it = FindById(town->CharacterPersistList, id);
  if (it == town->CharacterPersistList.end()) return;
  // This copy of the shared pointer keeps the record at hand after the erase below ends the
  // iterator. Appending to the roster first does not disturb the iterator, since that is a
  // different list.
  std::shared_ptr<CharacterPersist> record = *it;
  persist->m_pCharacterPersistList.push_back(record);
  town->CharacterPersistList.erase(it);

  // The standing guard is collected before CreateCharacter below makes a new character under the
  // same id.
  if (auto* live = dynamic_cast<Character*>(persist->FindRole(id))) {
    live->Collect();
    if (eng::BehaviorTree* tree = live->m_pBehaviourTree.Get()) tree->SetExternalBehavior(nullptr);
  }
  IMatch* match = IMatch::Instance();
  const Character* player = match ? match->m_pPlayer.Get() : nullptr;
  const std::int32_t glamour = player && player->m_pCurrentData ? player->m_pCurrentData->m_iGlamour : 0;
  // The count is taken after the record joined the roster. With a glamour of 3, a MateCount of 3
  // lets the character appear, while 4 keeps it saved but marked Hidden. Without a player the
  // glamour is 0.
  if (glamour < persist->MateCount(false)) {
    record->Hidden = true;
  } else {
    record->Hidden = false;
    if (match && player) {
      // The point in the unit circle is scaled by the radius and laid on the ground plane: its y
      // becomes z, and the height stays the player's.
      const eng::Vector2 disc = eng::Engine::Current().random().InsideUnitCircle() * DeployArmyPanel::kSpawnRadius;
      CharacterSpawn spawn;
      spawn.id = id;
      spawn.type = record->m_eCharacterType;
      spawn.team = ETeam::TeamA;
      // Points into the record itself. The record stays alive through the roster's shared pointer
      // and through spawn.persist.
      spawn.slots = &record->m_pBackPackDataList;
      spawn.persist = record;
      spawn.position = player->transform().position() + eng::Vector3(disc.x, 0.f, disc.y);
      match->CreateCharacter(spawn);
    }
  }

  if (party) {
    auto row = std::make_shared<PartnerData>();
    row->m_iId = id;
    row->m_eCharacterType = record->m_eCharacterType;
    party->m_pPartnerDataList.push_back(std::move(row));
    party->RefreshUI();
  }
  deploy->RemoveRow(id);  // this row's record goes: read nothing of it after
  deploy->RefreshUI();
}

void DeployArmyRow::Reflect(eng::FieldTable& t) {
  IndexGradeActiveCharacterRowView::Reflect(t);
  t.Add("m_pNameText", &DeployArmyRow::m_pNameText);
}

void DeployArmyPanel::InitArgs(const UIArgs& args) {
  ScrollViewUIBase::InitArgs(args);
  UIManager* ui = UIManager::Instance();
  if (ui) ui->ActiveInGamePanel(false);
  // The first argument may be the town's saved records or a plain list of types, and the pointer
  // type that fits decides. From records the types are gathered here; a plain list is copied, so
  // the panel works on its own.
  m_pStationedPersistList = UIArg<CharacterPersistPtrs*>(args, 0);
  m_pCharacterTypeList.clear();
  if (m_pStationedPersistList) {
    for (const auto& record : *m_pStationedPersistList)
      if (record) m_pCharacterTypeList.push_back(record->m_eCharacterType);
  } else if (const std::vector<ECharacterType>* types = UIArg<std::vector<ECharacterType>*>(args, 0)) {
    m_pCharacterTypeList = *types;
  }
  BuildRows();
  SetData(&m_pDeployArmyDataList, 1);
  if (ui) ui->ActiveLobbyPanel(false);
  RefreshUI();
}

// Makes one row per type, in the order of the type list, and finds each a record of that type that
// no earlier row took. Types A, B, A with records A1, A2 and B3 give the ids 1, 3, 2. Without
// `used`, both A rows would get id 1. A type with no record left keeps the row's default id.
void DeployArmyPanel::BuildRows() {
  m_pDeployArmyDataList.clear();
  std::vector<const CharacterPersist*> used;
  for (const ECharacterType type : m_pCharacterTypeList) {
    auto row = std::make_shared<DeployArmyData>();
    row->m_eCharacterType = type;
    if (m_pStationedPersistList) {
      for (const auto& record : *m_pStationedPersistList) {
        if (!record || record->m_eCharacterType != type ||
            std::find(used.begin(), used.end(), record.get()) != used.end())
          continue;
        used.push_back(record.get());
        row->m_iId = record->m_iId;
        break;
      }
    }
    m_pDeployArmyDataList.push_back(std::move(row));
  }
}

void DeployArmyPanel::RefreshUI() { Reload(m_pListView); }

// Only the row goes; DeployArmyRow::OnClick moves the saved record itself before calling this.
void DeployArmyPanel::RemoveRow(std::int32_t id) {
  const auto it = std::find_if(m_pDeployArmyDataList.begin(), m_pDeployArmyDataList.end(),
                               [id](const auto& row) { return row && row->m_iId == id; });
  if (it != m_pDeployArmyDataList.end()) m_pDeployArmyDataList.erase(it);
}

eng::ui::ScrollCell* DeployArmyPanel::GetCellView(eng::ui::ScrollList& list, int dataIndex, int) {
  const eng::ui::ScrollCell* prototype = m_pPrototypeCell.Get();
  if (!prototype) return nullptr;
  auto* row = dynamic_cast<DeployArmyRow*>(list.GetCellView(*prototype));
  const auto index = static_cast<std::size_t>(dataIndex);
  if (row) row->SetInfo(dataIndex, index < m_pDeployArmyDataList.size() ? m_pDeployArmyDataList[index] : nullptr, this);
  return row;
}

eng::ui::ScrollCell* DeployArmyPanel::CreateCellView(eng::Transform& parent) {
  // No member is passed, so a guard's row has no text besides the name.
  return &MakeRow<DeployArmyRow>(parent, nullptr);
}

void DeployArmyPanel::DisablePanel() {
  CharacterContainer::DisablePanel();
  if (UIManager* ui = UIManager::Instance()) ui->ActiveInGamePanel(true);
  // Taps on guards move saved records without saving them, so the changes are written here when
  // the panel goes.
  if (PersistManager* persist = PersistManager::Instance()) persist->SaveAll(true);
}

void DeployArmyPanel::OnCreate() {
  if (!m_pListView) {
    // Stands at the tavern's place on the left, which leaves the right side to the party list.
    m_pTitleNameText = &BuildInCode({-470.f, 0.f});
    m_pCharacterDetailSubPanel = &CharacterDetailSubPanel::Create(gameObject(), "CharacterDetailSubPanel", {0.f, -260.f});
  }
  ScrollViewUIBase::OnCreate();
}

void DeployArmyPanel::OnStart() {
  // The base step hides the sort buttons; an override that leaves it out would show them.
  CharacterContainer::OnStart();
  if (eng::ui::Text* title = m_pTitleNameText.Get()) title->SetText(std::string(TextTable::Text_CityGuards()));
}

void DeployArmyPanel::Reflect(eng::FieldTable& t) {
  CharacterContainer::Reflect(t);
  t.Add("m_pCharacterDetailSubPanel", &DeployArmyPanel::m_pCharacterDetailSubPanel);
  t.Add("m_pTitleNameText", &DeployArmyPanel::m_pTitleNameText);
}

}  // namespace hw
