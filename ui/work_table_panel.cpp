/*
 * Turns a list of item types, the learned recipes and the selected backpack into a crafting
 * screen. ShowWorkTablePanel opens it, at once or through the partner choice; InitArgs unpacks the
 * arguments by position, and BuildRecipeList gathers the entries and puts the makeable ones first.
 * Rows ask OnMake with checkOnly set whether they can be made; without it OnMake goes on to Make,
 * which plans, checks and then takes the materials. The checks share one scratch list,
 * m_pNeedList, whose content lasts until the next check. BindWorkTableHooks connects other screens
 * to these entry points.
 */
#include "ui/work_table_panel.h"

#include <algorithm>
#include <optional>
#include <string>

#include "characters/role.h"
#include "combat/items/bag_item.h"
#include "combat/items/production.h"
#include "combat/items/slot_lists.h"
#include "data/character_initial.h"
#include "data/game_util_slots.h"
#include "data/item_initial.h"
#include "data/item_registry.h"
#include "data/stack_item.h"
#include "data/static_info.h"
#include "engine/core/engine.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_build.h"
#include "foundation/enum_traits.h"
#include "foundation/game_manager.h"
#include "foundation/persist/persist_manager.h"
#include "foundation/persist/player_progress.h"
#include "foundation/sound/sound_manager.h"
#include "foundation/text/text_format.h"
#include "foundation/text/text_table.h"
#include "foundation/ui/ui_manager.h"
#include "match/dialogue_manager.h"
#include "ui/backpack_panel.h"
#include "ui/grade_rows.h"
#include "ui/item_detail_panel.h"
#include "ui/choose_partner_panel.h"

namespace hw {
namespace {

// The left half, beside the backpack on the right.
constexpr eng::Vector2 kPanelSize{900.f, 1000.f};
// With the width of 900 the panel reaches from -920 to -20, so it ends just left of the centre.
constexpr eng::Vector2 kPanelCentre{-470.f, 0.f};
constexpr eng::Vector2 kRowSize{860.f, 150.f};
constexpr eng::Vector2 kIngredientSize{60.f, 60.f};
constexpr float kIngredientSpacing = 70.f;
constexpr int kMaxUnitsAsCells = 5;

eng::ui::Color ColorOf(const eng::Vector4& v) { return {v.x, v.y, v.z, v.w}; }

// Tests a range of the enum, so the answer depends on the order of its members: a type put between
// these two ends counts as a building piece.
bool IsBuildingPiece(EItemType type) {
  return type >= EItemType::AdvancedWoodWall1A1 && type <= EItemType::WoodWindow2A2;
}

// What a backpack holds, counted once for a whole recipe list: units by type, and units by the
// category of their type (a unit of a category's own type counts only by type). The tables are
// the thread's own: a small index per item type into the few counts the backpack fills, emptied
// where it was written, so a count costs the backpack's slots and a look-up stays in a table
// small enough to stay cached. Without a backpack nothing is answered.
class HeldCounts {
 public:
  // When another count is alive on this thread, or there is no backpack, the object stays
  // uncounted: Pays then answers nothing and the caller falls back on OnMake.
  explicit HeldCounts(const std::vector<StackItem>* backpack) : m_tables(Tables()) {
    if (!backpack || m_tables.inUse) return;
    m_tables.inUse = m_bCounted = true;
    for (const StackItem& slot : *backpack) {
      if (slot.m_eItemType == EItemType::None || slot.m_iCount <= 0) continue;
      Held* own = Add(slot.m_eItemType);
      if (!own) continue;
      own->byType += slot.m_iCount;
      const EItemType category = slot.m_pItemInitial ? slot.m_pItemInitial->m_eSubTypeOrProduct : EItemType::None;
      own->category = category;
      // A type that is its own category must not be added twice, or 3 units would count as 6.
      if (category == EItemType::None || category == slot.m_eItemType) continue;
      // Adding may move the counts, `own` among them; it is not used past here.
      if (Held* of = Add(category)) of->byCategory += slot.m_iCount;
    }
  }
  // Clears the places listed in `held` before emptying `held`, which is the record of where the
  // index was written. An object that did not count touches nothing, since the tables may be in
  // use by another.
  ~HeldCounts() {
    if (!m_bCounted) return;
    m_tables.inUse = false;
    for (const Held& held : m_tables.held) m_tables.place[static_cast<std::size_t>(held.type)] = 0;
    m_tables.held.clear();
  }
  HeldCounts(const HeldCounts&) = delete;
  HeldCounts& operator=(const HeldCounts&) = delete;

  // Whether the units pay the recipe, as paying them slot by slot would answer; none when the
  // answer may depend on the order of the slots: held units of a line's type whose category is
  // another line may pay either.
  std::optional<bool> Pays(const std::vector<StackItem>& recipe) const {
    if (!m_bCounted) return std::nullopt;
    // Units that fit two lines would be counted for both. With one unit of A, whose category is C,
    // and a recipe of A x1 and C x1, each line alone would find its one unit, though a single unit
    // cannot pay both.
    for (const StackItem& line : recipe) {
      const Held* held = At(line.m_eItemType);
      if (!held || held->byType == 0 || held->category == EItemType::None) continue;
      for (const StackItem& other : recipe)
        if (other.m_eItemType == held->category) return std::nullopt;
    }
    for (std::size_t i = 0; i < recipe.size(); ++i) {
      const EItemType type = recipe[i].m_eItemType;
      bool first = true;
      for (std::size_t j = 0; j < i && first; ++j) first = recipe[j].m_eItemType != type;
      if (!first) continue;  // the type's lines were summed at its first line
      // Lines of one type are summed, since they draw on the same units: A x2 and A x3 need 5, and
      // 4 held units must fail though each line alone would pass.
      std::int64_t need = 0;
      for (std::size_t j = i; j < recipe.size(); ++j)
        if (recipe[j].m_eItemType == type) need += recipe[j].m_iCount;
      const Held* held = At(type);
      if ((held ? held->byType + held->byCategory : 0) < need) return false;
    }
    return true;
  }

 private:
  struct Held {
    EItemType type = EItemType::None;
    EItemType category = EItemType::None;  // of the held units of this type
    std::int64_t byType = 0;
    std::int64_t byCategory = 0;
  };
  struct Table {
    // Per item type: 0 when nothing of it is counted, else its place in `held` plus one.
    std::vector<std::uint32_t> place = std::vector<std::uint32_t>(EnumTraits<EItemType>::kCount);
    std::vector<Held> held;
    bool inUse = false;  // a count is alive: a second one would share the tables
  };
  // One table per thread, kept between counts, so the large index is allocated once and not for
  // each recipe list.
  static Table& Tables() {
    thread_local Table table;
    return table;
  }
  const Held* At(EItemType type) const {
    const auto index = static_cast<std::size_t>(type);
    if (index >= m_tables.place.size()) return nullptr;
    const std::uint32_t place = m_tables.place[index];
    return place == 0 ? nullptr : &m_tables.held[place - 1];
  }
  // Returns the type's counts, made on first use. The place is the size after the push: the first
  // type gets 1 and lies at held[0]. The pointer holds until the next Add that grows the list.
  Held* Add(EItemType type) {
    const auto index = static_cast<std::size_t>(type);
    if (index >= m_tables.place.size()) return nullptr;
    std::uint32_t& place = m_tables.place[index];
    if (place == 0) {
      m_tables.held.push_back({type});
      place = static_cast<std::uint32_t>(m_tables.held.size());
    }
    return &m_tables.held[place - 1];
  }

  Table& m_tables;
  bool m_bCounted = false;
};

// The units a slot of that type and category would pay: an entry of the type itself first, else
// one of the category.
StackItem* PayingEntry(std::vector<StackItem>& need, const StackItem& slot) {
  StackItem* entry = nullptr;
  if (GameUtil::FindStackOfType(need, slot.m_eItemType, entry)) return entry;
  const EItemType category = slot.m_pItemInitial ? slot.m_pItemInitial->m_eSubTypeOrProduct : EItemType::None;
  if (category != EItemType::None && GameUtil::FindStackOfType(need, category, entry)) return entry;
  return nullptr;
}

std::string NameOf(EItemType type) {
  const ItemInitial* record = FindItemInitial(type);
  return record ? record->m_sName : std::string(EnumName(type));
}

// Ingredient cells of a row or the detail box, laid out left to right from `left`.
void AddIngredientCells(eng::GameObject& parent, std::vector<eng::Handle<WorkTableCell>>& cells, float left, float y) {
  using namespace eng::ui;
  for (int i = 0; i < WorkTablePanel::kCellsPerRow; ++i) {
    eng::GameObject& o = CreateUIObject(parent, "Ingredient" + std::to_string(i),
                                        {left + kIngredientSpacing * static_cast<float>(i), y}, kIngredientSize);
    auto* cell = o.AddComponent<WorkTableCell>();
    Image& background = CreateImage(o, "IconBG", eng::Vector2(0.f), kIngredientSize);
    Image& grade = CreateImage(o, "Grade", eng::Vector2(0.f), kIngredientSize);
    Image& icon = CreateImage(o, "Icon", eng::Vector2(0.f), {50.f, 50.f});
    Text& count = CreateText(o, "Count", {}, {18.f, -20.f}, {36.f, 22.f});
    // Pictures and count take no taps, so a tap on them reaches what lies below, such as the row's
    // button.
    for (Graphic* g : {static_cast<Graphic*>(&background), static_cast<Graphic*>(&grade), static_cast<Graphic*>(&icon),
                       static_cast<Graphic*>(&count)})
      g->SetRaycastTarget(false);
    cell->m_pIconBGImage = &background;
    cell->m_pGradeImage = &grade;
    cell->m_pIconImage = &icon;
    cell->m_pCountText = &count;
    cells.emplace_back(cell);
  }
}

}  // namespace

// ---- Ingredient cell ----

void WorkTableCell::SetCount(std::int32_t count) {
  if (m_iCount == count) return;
  m_iCount = count;
  WriteText(m_pCountText, count == 1 ? std::string() : std::to_string(count));
}

void WorkTableCell::SetActiveGO(bool value) {
  if (m_bActiveGO == value) return;
  m_bActiveGO = value;
  gameObject().SetActive(value);
}

void WorkTableCell::SetActiveIconImageGO(bool value) {
  if (m_bActiveIconImageGO == value) return;
  m_bActiveIconImageGO = value;
  if (eng::ui::Image* icon = m_pIconImage.Get()) icon->gameObject().SetActive(value);
}

// Reads m_pItemInitial, so the record has to be set before this is called.
void WorkTableCell::SetIconImageInfo() { SetItemIconOnChange(m_pIconImage.Get(), m_eIconItemType, m_pItemInitial); }

void WorkTableCell::SetGrade(EGrade grade) {
  if (m_eGrade == grade) return;
  m_eGrade = grade;
  GradeColors::Apply(grade, m_pGradeImage.Get(), m_pIconBGImage.Get());
}

// Colours the background by grade: gray from the static colours, white from the cell's own colour,
// green to yellow from the frame colour. The last is a range test on the enum's order, and any
// other grade leaves the colour as it was.
void WorkTableCell::SetSmallIconGrade(EGrade grade) {
  if (m_eSmallIconGrade == grade) return;
  m_eSmallIconGrade = grade;
  eng::ui::Image* background = m_pIconBGImage.Get();
  if (!background) return;
  eng::ui::Color color;
  if (grade == EGrade::Gray)
    background->SetColor(ColorOf(StaticInfo::GradeBackGroundColorGray));
  else if (grade == EGrade::White)
    background->SetColor(m_vWhiteIconBGColor);
  else if (grade >= EGrade::Green && grade <= EGrade::Yellow && GradeColors::Frame(grade, color))
    background->SetColor(color);
}

void WorkTableCell::Reflect(eng::FieldTable& t) {
  t.Add("m_pCountText", &WorkTableCell::m_pCountText);
  t.Add("m_pIconImage", &WorkTableCell::m_pIconImage);
  t.Add("m_pIconBGImage", &WorkTableCell::m_pIconBGImage);
  t.Add("m_pGradeImage", &WorkTableCell::m_pGradeImage);
}

// Fills the cells from a record's recipe. Lines of 2 and 3 units make 5, so five cells appear
// without numbers; lines of 4 and 2 make 6, so two cells appear, marked 4 and 2. No record or no
// recipe hides them all.
void ShowIngredientCells(const std::vector<eng::Handle<WorkTableCell>>& cells, const ItemInitial* record) {
  const std::vector<StackItem>* recipe =
      record && record->m_pFormulaItemTypeList ? &*record->m_pFormulaItemTypeList : nullptr;
  std::int32_t units = 0;
  if (recipe)
    for (const StackItem& line : *recipe) units += line.m_iCount;
  const bool byLine = units > kMaxUnitsAsCells;
  std::size_t next = 0;
  auto fill = [&](EItemType type, std::int32_t count) {
    if (next >= cells.size()) return;
    WorkTableCell* cell = cells[next++].Get();
    if (!cell) return;
    cell->SetActiveGO(true);
    // The record goes in before the icon, which is chosen from it.
    cell->m_pItemInitial = FindItemInitial(type);
    cell->SetIconImageInfo();
    cell->SetCount(count);
    cell->SetSmallIconGrade(cell->m_pItemInitial ? cell->m_pItemInitial->m_eGrade : EGrade::None);
  };
  if (recipe)
    for (const StackItem& line : *recipe) {
      if (byLine) {
        fill(line.m_eItemType, line.m_iCount);
      } else {
        for (std::int32_t i = 0; i < line.m_iCount; ++i) fill(line.m_eItemType, 1);
      }
    }
  // Cells are reused from recipe to recipe, so those past the last one filled are hidden.
  for (; next < cells.size(); ++next)
    if (WorkTableCell* cell = cells[next].Get()) cell->SetActiveGO(false);
}

// ---- Row ----

void WorkTableRow::SetInfo(std::int32_t index, EItemType itemType, WorkTablePanel* panel) {
  // Panel and record must both be in place before RefreshMakeState at the end, which asks the
  // panel about that record.
  m_pWorkTablePanel = panel;
  m_iIndex = index;
  SetActiveGO(true);
  // The runner taps a recipe by its place in the list.
  gameObject().SetName("Recipe" + std::to_string(index));
  m_eItemType = itemType;
  m_pItemInitial = FindItemInitial(itemType);
  ShowIngredientCells(m_pWorkTableCellList, m_pItemInitial);
  if (m_pItemInitial) {
    SetGrade(m_pItemInitial->m_eGrade);
    WriteNameOnChange(m_pNameText.Get(), m_eNameItemType, itemType, m_pItemInitial->m_sName);
    SetIconImageInfo();
  }
  RefreshMakeState();
}

// Asks the panel in check-only mode, so nothing is taken. A row without a panel, a record or a
// recipe, and a player without a backpack, all come out as lacking materials.
void WorkTableRow::RefreshMakeState() {
  bool canMake = false;
  if (WorkTablePanel* panel = m_pWorkTablePanel.Get()) panel->OnMake(true, m_pItemInitial, canMake);
  eng::ui::Text* text = m_pWorkText.Get();
  if (!text) return;
  text->SetText(std::string(canMake ? TextTable::Text_CanMake() : TextTable::Text_MaterialsRequired()));
  text->SetColor(canMake ? m_vCanMakeColor : m_vLackColor);
}

void WorkTableRow::OnClick() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick();
  WorkTablePanel* panel = m_pWorkTablePanel.Get();
  if (!panel || !m_pItemInitial) return;
  if (ItemDetailSubPanel* box = panel->DetailBox()) {
    box->SetRecipeInfo(m_iIndex, panel, m_pItemInitial);
    ShowIngredientCells(panel->m_pDetailCellList, m_pItemInitial);
  }
}

void WorkTableRow::Reflect(eng::FieldTable& t) {
  IndexGradeActiveItemRowView::Reflect(t);
  t.Add("m_pNameText", &WorkTableRow::m_pNameText);
  t.Add("m_pWorkText", &WorkTableRow::m_pWorkText);
}

// ---- Make queue ----

void MakeStackItemCell::SetActiveMakeTimeText(bool value) {
  if (m_bActiveMakeTimeText == value) return;
  m_bActiveMakeTimeText = value;
  if (eng::ui::Text* text = m_pMakeTimeText.Get()) text->gameObject().SetActive(value);
}

void MakeStackItemCell::OnUpdate() {
  StackItemCell::OnUpdate();
  const float end = WorkTableQueueItemContainer::m_fMakeTime;
  // The items are compared by address: the time shows on the cell of the very stack in work, not
  // on another of the same type. The idle value is compared exactly, so it has to be that same
  // constant.
  if (!m_pStackItem || m_pStackItem != WorkTableQueueItemContainer::m_pCurrentQueueStackItem || end == kIdleMakeTime) {
    SetActiveMakeTimeText(false);
    return;
  }
  // The cast cuts the fraction off: an end at 12.9 with 10.0 played gives 2, and under one second
  // gives 0, which hides the text.
  const auto seconds = static_cast<std::int32_t>(end - GameManager::m_fPlayedTime);
  WriteText(m_pMakeTimeText, std::to_string(seconds));
  SetActiveMakeTimeText(seconds != 0);
}

void MakeStackItemCell::Reflect(eng::FieldTable& t) {
  StackItemCell::Reflect(t);
  t.Add("m_pMakeTimeText", &MakeStackItemCell::m_pMakeTimeText);
}

void WorkTableQueueStackContainer::InitArgs(const UIArgs& args) {
  StackItemContainer::InitArgs(args);
  WorkTableQueueItemContainer::Enable(m_pStackItemList);
}

void WorkTableQueueStackContainer::OnEnable() {
  StackItemContainer::OnEnable();
  // The object can be switched on before it has a list, as the work-table panel does on a first
  // opening; InitArgs then connects the queue instead.
  if (m_pStackItemList) WorkTableQueueItemContainer::Enable(m_pStackItemList);
}

void WorkTableQueueStackContainer::OnDisable() {
  // Another container may have put its own queue on show since; that one is left running.
  if (WorkTableQueueItemContainer::m_pShownQueue == m_pStackItemList) WorkTableQueueItemContainer::Disable();
  StackItemContainer::OnDisable();
}

void WorkTableQueueStackContainer::OnCreate() {
  // A bare grid: the work-table panel around it has the close button.
  if (!m_pListView)
    m_pListView = &eng::ui::CreateScrollList(gameObject(), "List", eng::Vector2(0.f),
                                             eng::ui::RectTransform::Of(gameObject()).sizeDelta());
  ScrollViewUIBase::OnCreate();
}

StackItemCell* WorkTableQueueStackContainer::AddCellComponent(eng::GameObject& cellObject) {
  auto* cell = cellObject.AddComponent<MakeStackItemCell>();
  eng::ui::Text& time = eng::ui::CreateText(cellObject, "MakeTime", {}, {0.f, 0.f}, {120.f, 40.f});
  time.SetRaycastTarget(false);
  time.gameObject().SetActive(false);
  cell->m_pMakeTimeText = &time;
  return cell;
}

// ---- Panel ----

void WorkTablePanel::ShowWorkTablePanel(const std::vector<EItemType>* itemTypes, Build* build, bool containPersist,
                                        bool forCompositor, bool keepChoice) {
  // A fresh opening forgets the last partner choice; a caller that comes with one asks to keep it.
  if (!keepChoice) ChoosePartnerPanel::ResetData();
  UIManager* ui = UIManager::Instance();
  if (!ui) return;
  const PersistManager* persist = PersistManager::Instance();
  // Without a persist manager, or without a mate, the table opens at once with the backpack.
  // Otherwise the partner choice gets the list, the building and both flags, and can come back
  // through the hook set in BindWorkTableHooks.
  if (!persist || persist->PlayerNotHaveMate()) {
    // Arguments go by position and by exact type: InitArgs looks for the list at 0, the building
    // at 1 and the two flags at 2 and 3. It does not read the fifth.
    ui->ShowSurface(EUIType::WorkTablePanel, {itemTypes, build, containPersist, forCompositor, keepChoice});
    ui->ShowSurface(EUIType::BackPackPanel, {SlotLists::GetSelectedCharacterBackPack()});
  } else {
    // The partner choice hands the list back here unchanged; it only reads it.
    ui->ShowSurface(EUIType::ChoosePartnerPanel, {const_cast<std::vector<EItemType>*>(itemTypes),
                                                  static_cast<eng::Component*>(build), containPersist, forCompositor});
  }
}

void WorkTablePanel::ShowWorkTablePanel(Role* character, bool keepChoice) {
  const CharacterInitial* record = character ? character->m_pInitialData.get() : nullptr;
  const std::vector<EItemType>* types =
      record && record->m_pWorkTableItemTypeList ? &*record->m_pWorkTableItemTypeList : nullptr;
  ShowWorkTablePanel(types, nullptr, true, false, keepChoice);
}

void WorkTablePanel::InitArgs(const UIArgs& args) {
  ScrollViewUIBase::InitArgs(args);
  UIManager* ui = UIManager::Instance();
  auto pop = [ui](std::string_view text) {
    if (ui) ui->ShowPopMessage(text);
  };
  if (args.empty()) {
    pop("args == null");
    return;
  }
  // Static, because m_pItemTypeList keeps pointing at it after this call.
  static const std::vector<EItemType> kNoTypes;
  m_pItemTypeList = UIArg<const std::vector<EItemType>*>(args, 0);
  if (!m_pItemTypeList) m_pItemTypeList = UIArg<std::vector<EItemType>*>(args, 0);
  if (!m_pItemTypeList) {
    pop("m_pItemTypeList == null");
    m_pItemTypeList = &kNoTypes;
  }
  if (args.size() >= 2) {
    Build* build = UIArg<Build*>(args, 1);
    if (!build) build = dynamic_cast<Build*>(UIArg<eng::Component*>(args, 1));
    m_pBuild = build;
    WorkTableQueueStackContainer* queue = m_pWorkTableQueueItemContainer.Get();
    if (build && !queue) pop("WorkTableQueueItemContainer 为空");
    // Only a building has a queue to show.
    if (queue) queue->gameObject().SetActive(build != nullptr);
    // The queue gets the address of the building's own list, not a copy. Its object has been
    // switched on just before.
    if (build && queue) queue->InitArgs({&build->m_pQueueItemList, build});
  }
  // Set on each opening, since the panel object can be reused and a shorter argument list would
  // otherwise keep the last values.
  m_bContainPersist = true;
  m_bForCompositor = false;
  // Reads a flag that must be a bool; anything else is reported with its type name and stops the
  // opening before the list is built. The index must lie inside args, which the size tests at the
  // calls see to.
  auto boolAt = [&](std::size_t index, bool& out) {
    if (const bool* value = UIArg<bool>(args, index)) {
      out = *value;
      return true;
    }
    const std::any& arg = args[index];
    const std::string typeName = arg.has_value() ? arg.type().name() : "null";
    pop("InitArgs 出错：args[" + std::to_string(index) + "] 不是 bool，实际类型：" + typeName);
    return false;
  };
  if (args.size() >= 3 && !boolAt(2, m_bContainPersist)) return;
  if (args.size() >= 4 && !boolAt(3, m_bForCompositor)) return;
  WriteText(m_pTitleNameText, m_bForCompositor ? TextTable::Text_PleaseSetProductType() : TextTable::Text_Synthesize());
  WriteText(m_pQueueTitleText, TextTable::Text_CraftingQueue());
  HideRecipeDetail();
  BuildRecipeList();
  // The base gets the address of the member list, and later rebuilds fill that same list.
  SetData(&m_pWorkTableItemTypeList, 1);
  if (ui) ui->ActiveLobbyPanel(false);
  RefreshUI();
}

void WorkTablePanel::BuildRecipeList() {
  m_pWorkTableItemTypeList.clear();
  const std::vector<EItemType> none;
  const std::vector<EItemType>& offered = m_pItemTypeList ? *m_pItemTypeList : none;
  for (EItemType type : offered) m_pWorkTableItemTypeList.push_back({type, false});
  const PersistManager* persist = PersistManager::Instance();
  const std::vector<EItemType>& learned = persist ? persist->m_pFormulaPersistList : none;
  auto notOffered = [&](EItemType type) { return std::find(offered.begin(), offered.end(), type) == offered.end(); };
  Build* build = m_pBuild.Get();
  if (m_bContainPersist) {
    // This step lists learned building pieces at a Workbench alone; with no building the cast
    // gives null and they stay out.
    const bool workbench = dynamic_cast<Workbench*>(build) != nullptr;
    for (EItemType type : learned)
      if (notOffered(type) && (workbench || !IsBuildingPiece(type))) m_pWorkTableItemTypeList.push_back({type, false});
  }
  // Adds the learned recipes found among the given kinds, in the order of the learned list and not
  // of the kinds; a kind not learned adds nothing.
  auto addLearnedOf = [&](std::initializer_list<EItemType> kinds) {
    for (EItemType type : learned)
      if (notOffered(type) && std::find(kinds.begin(), kinds.end(), type) != kinds.end())
        m_pWorkTableItemTypeList.push_back({type, false});
  };
  using T = EItemType;
  if (dynamic_cast<Furnace*>(build))
    addLearnedOf({T::BronzeBullion, T::IronBullion, T::TitaniumBullion, T::SilverBullion, T::GoldBullion,
                  T::ThoriumBullion, T::KryptonBullion});
  if (dynamic_cast<AssemblyMachine*>(build))
    addLearnedOf({T::AdaptiveFrame, T::BigFan, T::CableWindingMachine, T::CircuitBoard, T::Concrete, T::Frame,
                  T::Grinder, T::HardDiskDrive, T::IntelligentDivider, T::ReinforcedCopperSheet, T::ReinforcedFrame,
                  T::Stator, T::Rotor});
  if (dynamic_cast<ConstructionMachine*>(build))
    addLearnedOf({T::CopperSheet, T::Frame, T::HighSpeedCable, T::IronSheet, T::PowerCable, T::ReinforcedCopperSheet,
                  T::Screw, T::SilverBeam, T::SilverPipe, T::Rotor, T::Wire, T::Grass, T::Leaf});
  // When a product type is being chosen the materials do not matter, so the entries keep their
  // order and m_bCanMake stays false.
  if (m_bForCompositor) return;
  const HeldCounts held(SlotLists::GetSelectedCharacterBackPack());
  for (WorkTableItemEntry& entry : m_pWorkTableItemTypeList) {
    const ItemInitial* record = FindItemInitial(entry.m_eItemType);
    std::optional<bool> counted;
    // An unset result leaves the question to the slot-by-slot check. A record without a recipe
    // goes there too and ends as not makeable, with a log line.
    if (record && record->m_pFormulaItemTypeList) counted = held.Pays(*record->m_pFormulaItemTypeList);
    if (counted)
      entry.m_bCanMake = *counted;
    else
      OnMake(true, record, entry.m_bCanMake);
  }
  // Each makeable entry in turn goes to the front, so they end up in reverse order.
  const auto end = std::stable_partition(m_pWorkTableItemTypeList.begin(), m_pWorkTableItemTypeList.end(),
                                         [](const WorkTableItemEntry& e) { return e.m_bCanMake; });
  // With A, C and D makeable and B not, A B C D becomes A C D B by the partition and D C A B by
  // the reversal.
  std::reverse(m_pWorkTableItemTypeList.begin(), end);
}

// Pays the recipe on a copy, unit by unit and from the first slot on; the backpack is not changed.
// What stays in m_pNeedList is what lacks, and OnMake hands it to ShowLack. The record must have a
// recipe, as it is read without a test.
bool WorkTablePanel::HoldsRecipe(const std::vector<StackItem>& backpack, const ItemInitial& record) {
  std::vector<StackItem>& need = *m_pNeedList;
  GameUtil::CopyStackList(&*record.m_pFormulaItemTypeList, need);
  for (const StackItem& slot : backpack) {
    if (slot.m_eItemType == EItemType::None) continue;
    for (std::int32_t unit = 0; unit < slot.m_iCount && !need.empty(); ++unit) {
      // Looked up again for each unit, since a line paid in full leaves the list and the next unit
      // may pay another. No match ends the slot, as its other units are alike.
      StackItem* entry = PayingEntry(need, slot);
      if (!entry) break;
      GameUtil::ConsumeOneFromStack(need, *entry);
    }
    if (need.empty()) return true;
  }
  return need.empty();
}

// canMake is written on each path, starting from false. Without checkOnly a passed check leads to
// Make and a failed one to the message of what lacks, which reads the list HoldsRecipe just left.
void WorkTablePanel::OnMake(bool checkOnly, const ItemInitial* record, bool& canMake) {
  canMake = false;
  std::vector<StackItem>* backpack = SlotLists::GetSelectedCharacterBackPack();
  if (!record) return;
  if (!record->m_pFormulaItemTypeList) {
    eng::Log::Error("WorkTablePanel: no recipe for ", record->m_sName);
    return;
  }
  if (!backpack) return;
  canMake = HoldsRecipe(*backpack, *record);
  if (checkOnly) return;
  if (canMake) {
    Make(*backpack, *record);
    return;
  }
  ShowLack(*m_pNeedList);
}

void WorkTablePanel::ShowLack(const std::vector<StackItem>& need) {
  std::string missing;
  for (const StackItem& entry : need) {
    if (!missing.empty()) missing += "、";
    missing += NameOf(entry.m_eItemType);
    if (entry.m_iCount != 1) missing += " x" + std::to_string(entry.m_iCount);
  }
  if (UIManager* ui = UIManager::Instance())
    ui->ShowPopMessage(FormatText(TextTable::Text_LackFormat(), missing), kLackSeconds, true);
  HideRecipeDetail();
}

// Works in steps that must keep their order: plan, check worn bags, try the product's room on a
// copy, then take, roll and add. Up to the taking, each return leaves the backpack's items as they
// were.
void WorkTablePanel::Make(std::vector<StackItem>& backpack, const ItemInitial& record) {
  UIManager* ui = UIManager::Instance();
  auto pop = [ui](std::string_view text) {
    if (ui) ui->ShowPopMessage(text);
  };
  // The whole consumption is planned before anything is taken, so a refusal loses nothing.
  struct Take {
    std::size_t slot;
    std::int32_t units;
  };
  std::vector<Take> plan;
  std::vector<StackItem>& need = *m_pNeedList;
  GameUtil::CopyStackList(&*record.m_pFormulaItemTypeList, need);
  // Goes from the last slot back, so materials at the end are used first; HoldsRecipe goes the
  // other way.
  for (std::size_t i = backpack.size(); i-- > 0 && !need.empty();) {
    const StackItem& slot = backpack[i];
    if (slot.m_eItemType == EItemType::None) continue;
    std::int32_t units = 0;
    while (units < slot.m_iCount && !need.empty()) {
      StackItem* entry = PayingEntry(need, slot);
      if (!entry) break;
      GameUtil::ConsumeOneFromStack(need, *entry);
      ++units;
    }
    // A slot enters the plan once, with its total, which the code below relies on when it
    // subtracts units.
    if (units > 0) plan.push_back({i, units});
  }
  if (!need.empty()) {
    // The check and the taking pair units with entries in opposite orders; what the taking
    // cannot pay is reported as lacking.
    ShowLack(need);
    return;
  }
  for (const Take& take : plan) {
    StackItem& slot = backpack[take.slot];
    // Using up a worn bag takes its slots away; -1 means refusal, and the cells in the way are
    // shown. The plan's worn slots all pass this before any is touched.
    if (slot.m_bEquip && BagItem::DecreaseSpaceCheck(backpack, slot) == -1) {
      BackPackPanel::ShowWarnningCells(backpack, slot);
      pop(TextTable::Text_SuppliesInBackpackGrid());
      return;
    }
  }
  // Room for the product, in the backpack as the plan leaves it (worn bags taken off drop the
  // slots they added, which the check above found empty).
  std::vector<StackItem> after;
  after.reserve(backpack.size());
  std::int32_t droppedSlots = 0;
  for (std::size_t i = 0; i < backpack.size(); ++i) {
    const StackItem& slot = backpack[i];
    // Slots not in the plan keep their full count; a planned one keeps the rest, so 5 units less 2
    // leave 3. A slot with nothing left becomes empty but keeps its place.
    std::int32_t left = slot.m_eItemType == EItemType::None ? 0 : slot.m_iCount;
    for (const Take& take : plan)
      if (take.slot == i) {
        left -= take.units;
        if (slot.m_bEquip && slot.m_pItemInitial) droppedSlots += slot.m_pItemInitial->m_iSpace;
      }
    if (left > 0)
      after.emplace_back(static_cast<std::int32_t>(i), slot.m_eItemType, left, slot.m_iEndure);
    else
      after.emplace_back(static_cast<std::int32_t>(i));
  }
  // Cuts the dropped slots from the end: 20 slots less a bag of 4 leave 16. The min keeps the
  // subtraction from going below zero in an unsigned size.
  after.resize(after.size() - std::min<std::size_t>(after.size(), static_cast<std::size_t>(droppedSlots)));
  const std::int32_t count = std::max<std::int32_t>(1, record.m_ustPickUpCount);
  // A trial on the copy: null means no room for the product, and nothing has been taken yet.
  if (!StackItem::AddToList(after, record.m_eItemType, count, 0)) {
    pop(TextTable::Text_InsufficientSpaceForBackpack());
    return;
  }
  for (const Take& take : plan) {
    StackItem& slot = backpack[take.slot];
    // The worn flag is read before it is cleared, because it decides whether the bag's slots are
    // given up.
    if (slot.m_bEquip) BagItem::DecreaseSpace(backpack, slot);
    slot.m_bEquip = false;
    slot.m_iCount -= take.units;
    if (slot.m_iCount <= 0) slot.SetItemType(EItemType::None);
  }
  const int roll = eng::GetEngine().random().Range(0, 100);
  // A rate of 25 fails on rolls 0 to 24, and a rate of 0 on none. The materials are gone by now,
  // so a failed roll costs them.
  if (roll < record.m_byMakeFailureRate) {
    pop(TextTable::Text_CraftingFailedMaterialLost());
  } else {
    pop(TextTable::Text_MadeSuccessfully());
    if (StackItem* slot = StackItem::AddToList(backpack, record.m_eItemType, count, 0))
      if (SlotLists::ShouldAutoEquip(backpack, *slot, true))
        SlotLists::ToggleEquip(*slot, backpack, SlotLists::GetOwnerRole(*slot));
  }
  if (ui) {
    ui->RefreshUIBase(EUIType::BackPackPanel);
    ui->RefreshUIBase(EUIType::WorkTablePanel);
  }
  if (PersistManager* persist = PersistManager::Instance()) persist->SaveAll(true);
}

void WorkTablePanel::RefreshUI() {
  // Rebuilt before the reload, so the rows are drawn from the new order.
  BuildRecipeList();
  if (eng::ui::Text* coin = m_pCoinText.Get()) coin->SetText(std::to_string(PlayerProgress::Instance().GetCoin()));
  if (eng::ui::ScrollList* list = m_pListView.Get()) list->ReloadData(list->normalizedScrollPosition());
}

eng::ui::ScrollCell* WorkTablePanel::GetCellView(eng::ui::ScrollList& list, int dataIndex, int) {
  const eng::ui::ScrollCell* prototype = m_pPrototypeCell.Get();
  const auto index = static_cast<std::size_t>(dataIndex);
  // A negative index turns into a huge unsigned value and so fails this test as well.
  if (!prototype || index >= m_pWorkTableItemTypeList.size()) return nullptr;
  auto* row = dynamic_cast<WorkTableRow*>(list.GetCellView(*prototype));
  if (row) row->SetInfo(dataIndex, m_pWorkTableItemTypeList[index].m_eItemType, this);
  return row;
}

eng::ui::ScrollCell* WorkTablePanel::CreateCellView(eng::Transform& parent) {
  using namespace eng::ui;
  Button& button = CreateButton(parent.gameObject(), "Row", eng::Vector2(0.f), kRowSize);
  eng::GameObject& o = button.gameObject();
  o.AddComponent<LayoutElement>()->SetMinHeight(kRowSize.y);
  auto* row = o.AddComponent<WorkTableRow>();
  // The row's left edge, -430 for a width of 860: the icon is centred at -360 and the ingredient
  // cells start at -260.
  const float left = -kRowSize.x * 0.5f;
  Image& background = CreateImage(o, "IconBG", {left + 70.f, 0.f}, {120.f, 120.f});
  Image& grade = CreateImage(o, "Grade", {left + 70.f, 0.f}, {120.f, 120.f});
  Image& icon = CreateImage(o, "Icon", {left + 70.f, 0.f}, {100.f, 100.f});
  Text& name = CreateText(o, "Name", {}, {left + 280.f, 35.f}, {260.f, 40.f});
  Text& work = CreateText(o, "Work", {}, {kRowSize.x * 0.5f - 90.f, 0.f}, {160.f, 40.f});
  for (Graphic* g : {static_cast<Graphic*>(&background), static_cast<Graphic*>(&grade), static_cast<Graphic*>(&icon),
                     static_cast<Graphic*>(&name), static_cast<Graphic*>(&work)})
    g->SetRaycastTarget(false);
  row->m_pIconBGImage = &background;
  row->m_pGradeImage = &grade;
  row->m_pIconImage = &icon;
  row->m_pNameText = &name;
  row->m_pWorkText = &work;
  AddIngredientCells(o, row->m_pWorkTableCellList, left + 170.f, -30.f);
  BindClick(&button, *row, [row] { row->OnClick(); });
  return row;
}

void WorkTablePanel::DisablePanel() {
  ScrollViewUIBase::DisablePanel();
  // Pairs with the hiding in InitArgs; without it this panel would leave the lobby panel off.
  if (UIManager* ui = UIManager::Instance()) ui->ActiveLobbyPanel(true);
}

ItemDetailSubPanel* WorkTablePanel::DetailBox() const {
  eng::GameObject* detail = m_pItemDetailSubPanel.Get();
  return detail ? detail->GetComponent<ItemDetailSubPanel>() : nullptr;
}

void WorkTablePanel::HideRecipeDetail() {
  if (ItemDetailSubPanel* box = DetailBox()) box->Hide();
}

void WorkTablePanel::OnCreate() {
  using namespace eng::ui;
  // Set outside the build branch, so a panel that came with its parts has it too; HoldsRecipe and
  // Make use the pointer without a test. The list is shared through GameUtil, so nothing may keep
  // a result in it.
  m_pNeedList = &GameUtil::SharedNeedList();
  if (!m_pListView) {
    eng::GameObject& self = gameObject();
    RectTransform& rect = RectTransform::Of(self);
    rect.SetAnchors(eng::Vector2(0.5f), eng::Vector2(0.5f));
    rect.SetAnchoredPosition(kPanelCentre);
    rect.SetSizeDelta(kPanelSize);
    if (!self.GetComponent<Image>()) self.AddComponent<Image>();
    // With 500 and -500 as edges the list spans 350 to -230 and the queue -280 to -480, so they do
    // not overlap.
    const float top = kPanelSize.y * 0.5f, bottom = -kPanelSize.y * 0.5f;
    m_pTitleNameText = &CreateText(self, "Title", {}, {0.f, top - 40.f}, {500.f, 50.f});
    m_pCoinText = &CreateText(self, "Coin", "0", {kPanelSize.x * 0.5f - 220.f, top - 40.f}, {160.f, 40.f});
    m_pListView = &CreateScrollList(self, "List", {0.f, 60.f}, {kRowSize.x, kPanelSize.y - 420.f});
    Button& close = CreateButton(self, kCloseButtonName, {kPanelSize.x * 0.5f - 60.f, top - 40.f}, {90.f, 60.f}, "X");
    BindClick(&close, *this, [this] { OnClose(); });
    // The queue grid below the list; shown only for a building.
    eng::GameObject& queueObject = CreateUIObject(self, kQueueName, {0.f, bottom + 120.f}, {kPanelSize.x, 200.f});
    queueObject.SetActive(false);
    m_pQueueTitleText = &CreateText(self, "QueueTitle", {}, {-kPanelSize.x * 0.5f + 120.f, bottom + 230.f}, {220.f, 40.f});
    m_pWorkTableQueueItemContainer = queueObject.AddComponent<WorkTableQueueStackContainer>();
    // The recipe box: its ingredient cells and the Make button.
    ItemDetailSubPanel& box = ItemDetailSubPanel::Create(self, kItemDetailName, {0.f, bottom + 300.f});
    if (eng::GameObject* cells = box.m_pWorkTableCellGroupGo.Get())
      AddIngredientCells(*cells, m_pDetailCellList, -kPanelSize.x * 0.5f + 80.f, 0.f);
    m_pItemDetailSubPanel = &box.gameObject();
  }
  ScrollViewUIBase::OnCreate();
}

void WorkTablePanel::Reflect(eng::FieldTable& t) {
  ScrollViewUIBase::Reflect(t);
  t.Add("m_pItemDetailSubPanel", &WorkTablePanel::m_pItemDetailSubPanel);
  t.Add("m_pCoinText", &WorkTablePanel::m_pCoinText);
  t.Add("m_pWorkTableQueueItemContainer", &WorkTablePanel::m_pWorkTableQueueItemContainer);
  t.Add("m_pTitleNameText", &WorkTablePanel::m_pTitleNameText);
  t.Add("m_pQueueTitleText", &WorkTablePanel::m_pQueueTitleText);
}

// ---- Bindings ----

void BindWorkTableHooks(DialoguePanels* panels) {
  ChoosePartnerPanel::s_showWorkTablePanel = [](std::vector<EItemType>* types, eng::Component* build, bool contain,
                                                bool compositor, bool keep) {
    // The building comes as a plain component; one that is no Build gives null, and the table
    // opens without a queue.
    WorkTablePanel::ShowWorkTablePanel(types, dynamic_cast<Build*>(build), contain, compositor, keep);
  };
  Production::s_world.showWorkTablePanel = [](const std::vector<EItemType>* types, Build& build, bool contain,
                                              bool compositor, bool keep) {
    WorkTablePanel::ShowWorkTablePanel(types, &build, contain, compositor, keep);
  };
  if (!panels) return;
  panels->workTableForPartner = [](Role& partner) { WorkTablePanel::ShowWorkTablePanel(&partner, false); };
  // Opens the table straight away, past the partner choice, with the general adding of learned
  // recipes off and the choice of a product type on.
  panels->workTableForBuilding = [](eng::Component& building) {
    auto* build = dynamic_cast<Build*>(&building);
    UIManager* ui = UIManager::Instance();
    if (!build || !ui) return;
    const std::vector<EItemType>* types = build->m_pInitialData && build->m_pInitialData->m_pWorkTableItemTypeList
                                              ? &*build->m_pInitialData->m_pWorkTableItemTypeList
                                              : nullptr;
    ui->ShowSurface(EUIType::WorkTablePanel, {types, build, false, true});
  };
}

}  // namespace hw
