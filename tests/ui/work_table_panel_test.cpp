// The work-table panel on the lobby's save: the recipe list (makeable first, learned recipes and
// the building lists), making in check and make mode (categories, the roll at both ends, the lack
// text, a full backpack), the argument rules, the queue seconds and the openers.
#include "ui/work_table_panel.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "combat/items/production.h"
#include "data/item_initial.h"
#include "data/item_registry.h"
#include "data/static_info.h"
#include "engine/ui/ui_build.h"
#include "foundation/game_manager.h"
#include "foundation/text/text_format.h"
#include "foundation/text/text_table.h"
#include "item_panels_fixture.h"
#include "language_scope.h"
#include "slot_units.h"
#include "ui/backpack_panel.h"
#include "ui/item_detail_panel.h"

namespace {

using namespace hw;
using eng::ui::DriveResult;
using item_panels_testing::ItemPanelsTest;
using item_panels_testing::Slots;
using T = EItemType;

// Ingredients and products the fixture gives recipes of its own.
constexpr T kOre = T::Bandage;
constexpr T kCoal = T::PainKiller;
constexpr T kOther = T::Syringe;
constexpr T kCategory = T::Grass;  // a category: no unit is of this type
constexpr T kP1 = T::Ammo762;
constexpr T kP2 = T::Ammo45;
constexpr T kP3 = T::Ammo556;

class WorkTablePanelTest : public ItemPanelsTest {
 protected:
  WorkTablePanelTest() {
    // Without a recipe the ingredients cannot be crafted themselves, so they act purely as
    // materials.
    Recipe(kOre, std::nullopt);
    Recipe(kCoal, std::nullopt);
    Recipe(kOther, std::nullopt);
    Edit(kOre).m_eSubTypeOrProduct = kCategory;
    Edit(kOre).m_iStackLimit = 10;
    Recipe(kP1, std::vector<StackItem>{StackItem(kOre, 3)});
    Recipe(kP2, std::vector<StackItem>{StackItem(kCoal, 2), StackItem(kOre, 1)});
    // One ore plus one unit of ore's own category. Since a unit pays for one entry only, this
    // takes two ores when nothing else of the category is there.
    Recipe(kP3, std::vector<StackItem>{StackItem(kOre, 1), StackItem(kCategory, 1)});
    // With no learned recipes left over from the save, a list holds just what a test offers or
    // teaches.
    persist().m_pFormulaPersistList.clear();
  }
  ~WorkTablePanelTest() override {
    // Each type here is already in the map, so Edit adds nothing to it during the loop. The old
    // values are copied into the existing record, and pointers to that record stay valid.
    for (auto& [type, record] : saved) Edit(type) = record;
    // The queue state is static and would otherwise carry over into the next test.
    WorkTableQueueItemContainer::Disable();
    ChoosePartnerPanel::ResetData();
  }

  // Gives write access to the shared record of a type and keeps a copy from before the first
  // change. Later calls for the same type leave that copy alone, so the destructor restores the
  // state before the test. The type must have a record in the table.
  ItemInitial& Edit(T type) {
    std::shared_ptr<ItemInitial>* record = StaticInfo::Instance().m_pItemInitialData.Find(type);
    EXPECT_NE(record, nullptr) << EnumName(type);
    if (!saved.count(type)) saved.emplace(type, **record);
    return **record;
  }
  // A record whose recipe is `lines` (none: not craftable), never failing, one unit made.
  void Recipe(T type, std::optional<std::vector<StackItem>> lines) {
    ItemInitial& r = Edit(type);
    r.m_pFormulaItemTypeList = std::move(lines);
    r.m_byMakeFailureRate = 0;
    r.m_ustPickUpCount = 1;
    r.m_iStackLimit = 10;
    r.m_iSpace = 0;
  }
  // Replaces the whole backpack. Its size becomes the number of entries given, and an entry of
  // type None with count 0 is an empty slot, so a test without such an entry starts with a full
  // backpack.
  void SetBackpack(item_panels_testing::Contents contents) { Backpack() = Slots(contents); }
  static int Count(T type) { return testing_support::UnitsOf(Backpack(), type); }

  // Shows the panel with four arguments: the offered types, the workshop, whether learned recipes
  // are added, and whether the panel only picks a product for a compositor. The defaults are no
  // workshop and false for both flags. A panel that is already open has to be hidden before the
  // next call.
  WorkTablePanel& Open(const std::vector<T>& types, UIArgs more = {std::any(), false, false}) {
    offered = types;
    // The argument carries a pointer, so the list is a member that outlives this call and not the
    // caller's temporary.
    UIArgs args{&offered};
    args.insert(args.end(), more.begin(), more.end());
    ui().ShowSurface(EUIType::WorkTablePanel, args);
    auto* panel = Shown<WorkTablePanel>(EUIType::WorkTablePanel);
    EXPECT_NE(panel, nullptr);
    return *panel;
  }
  static std::vector<T> Listed(const WorkTablePanel& panel) {
    std::vector<T> out;
    for (const WorkTableItemEntry& e : panel.m_pWorkTableItemTypeList) out.push_back(e.m_eItemType);
    return out;
  }
  // Whether the text is up or waiting: a make also saves, whose message may follow it.
  static bool Popped(const std::string& text) {
    for (const hw::PopMessageRequest& r : ui().m_pPopMessageQueue)
      if (r.m_sText == text) return true;
    const eng::ui::Text* shown = ui().m_pPopMessageText.Get();
    return ui().m_bPopMessageShowing && shown && shown->text() == text;
  }
  // Asks in check mode: the answer comes back through the last parameter and the backpack stays as
  // it is, so a test can ask first and then make with the same materials.
  static bool CanMake(WorkTablePanel& panel, T type) {
    bool can = false;
    panel.OnMake(true, FindItemInitial(type), can);
    return can;
  }
  // Runs the real make, which consumes and produces. The flag is needed for the call but not
  // looked at; tests judge by the backpack and the messages.
  static void Make(WorkTablePanel& panel, T type) {
    bool can = false;
    panel.OnMake(false, FindItemInitial(type), can);
  }

  std::map<T, ItemInitial> saved;
  std::vector<T> offered;
  testing_support::LanguageScope english;
};

TEST_F(WorkTablePanelTest, MakeableRecipesComeFirstInReverseOrderAndRowsSayWhetherTheyCanBeMade) {
  SetBackpack({{kOre, 4}, {T::None, 0}});  // P1 and P3 makeable, P2 lacks coal
  WorkTablePanel& panel = Open({kP1, kP2, kP3});
  // The two makeable recipes were offered as P1, P3 and appear as P3, P1, ahead of P2, which
  // cannot be made.
  EXPECT_EQ(Listed(panel), (std::vector<T>{kP3, kP1, kP2}));
  EXPECT_TRUE(panel.m_pWorkTableItemTypeList[0].m_bCanMake);
  EXPECT_FALSE(panel.m_pWorkTableItemTypeList[2].m_bCanMake);
  engine().Step();
  eng::GameObject* last = Find(panel.gameObject(), "Recipe2");
  ASSERT_NE(last, nullptr);
  // Row 2 is P2, the one recipe that lacks material.
  EXPECT_EQ(last->GetComponent<WorkTableRow>()->m_pWorkText->text(), TextTable::Text_MaterialsRequired());
  EXPECT_EQ(Find(panel.gameObject(), "Recipe0")->GetComponent<WorkTableRow>()->m_pWorkText->text(),
            TextTable::Text_CanMake());
  // A compositor only picks a type: its list keeps the order and marks nothing makeable.
  ui().HideSurface(EUIType::WorkTablePanel);
  WorkTablePanel& compositor = Open({kP1, kP2, kP3}, {std::any(), false, true});
  EXPECT_EQ(Listed(compositor), (std::vector<T>{kP1, kP2, kP3}));
  EXPECT_EQ(compositor.m_pTitleNameText->text(), TextTable::Text_PleaseSetProductType());
}

TEST_F(WorkTablePanelTest, LearnedRecipesSkipBuildingPiecesOffAWorkbenchAndMachinesAddTheirOwnLists) {
  SetBackpack({{T::None, 0}});
  persist().m_pFormulaPersistList = {kP2, T::AdvancedWoodWall1A1, kP1, T::IronSheet, T::Rotor};
  // Learned types already offered are not listed twice; building pieces only on a workbench.
  EXPECT_EQ(Listed(Open({kP1}, {std::any(), true, false})), (std::vector<T>{kP1, kP2, T::IronSheet, T::Rotor}));
  ui().HideSurface(EUIType::WorkTablePanel);
  auto* bench = engine().CreateObject("Bench")->AddComponent<Workbench>();
  // std::any gives a value back only by its exact type, so the workbench is passed as a pointer to
  // its base, Build.
  EXPECT_EQ(Listed(Open({kP1}, {static_cast<Build*>(bench), true, false})),
            (std::vector<T>{kP1, kP2, T::AdvancedWoodWall1A1, T::IronSheet, T::Rotor}));
  ui().HideSurface(EUIType::WorkTablePanel);
  // Without the learned recipes, a construction machine still adds the learned ones of its list.
  auto* machine = engine().CreateObject("Machine")->AddComponent<ConstructionMachine>();
  // P1, P2 and the wall are learned too, but they are not on this machine's list and stay out.
  EXPECT_EQ(Listed(Open({}, {static_cast<Build*>(machine), false, false})), (std::vector<T>{T::IronSheet, T::Rotor}));
}

TEST_F(WorkTablePanelTest, UnitsPayForOneEntryEachByTypeOrCategory) {
  // The panel lists nothing here; the tests hand the recipe's record straight to OnMake.
  WorkTablePanel& panel = Open({});
  SetBackpack({{kOre, 3}});
  Make(panel, kP1);  // 3 x ore from one stack of three
  EXPECT_EQ(Count(kOre), 0);
  EXPECT_EQ(Count(kP1), 1);
  // The product takes the slot the ore left, so the backpack neither grows nor shrinks.
  EXPECT_EQ(Backpack().size(), 1u);
  // One ore and one of ore's category: a single ore pays only one of them.
  SetBackpack({{kOre, 1}, {T::None, 0}});
  EXPECT_FALSE(CanMake(panel, kP3));
  // Two stacks of one unit each: one pays for the ore entry, the other for the category entry.
  SetBackpack({{kOre, 1}, {kOre, 1}, {T::None, 0}});
  EXPECT_TRUE(CanMake(panel, kP3));
  Make(panel, kP3);
  EXPECT_EQ(Count(kOre), 0);
  EXPECT_EQ(Count(kP3), 1);
}

TEST_F(WorkTablePanelTest, TheListsCountedAnswerAgreesWithPayingSlotBySlot) {
  // Two kinds of one category, a recipe of the category and one of a kind and its category.
  constexpr T kP4 = T::AmmoMagnum;
  constexpr T kP5 = T::AmmoShotgun;
  Edit(kCoal).m_eSubTypeOrProduct = kCategory;
  Recipe(kP4, std::vector<StackItem>{StackItem(kCategory, 3), StackItem(kOther, 1)});
  // Coal stands in two separate entries with the category between them, so the recipe needs two
  // coal and a third unit that may be coal or ore.
  Recipe(kP5, std::vector<StackItem>{StackItem(kCoal, 1), StackItem(kCategory, 1), StackItem(kCoal, 1)});
  const std::vector<T> recipes{kP1, kP2, kP3, kP4, kP5};
  // Counted in units, the third backpack covers kP4 with 2 ore, 1 coal and 1 other, but not kP5,
  // which needs two coal. Each backpack keeps an empty slot, so space does not decide the answer.
  const item_panels_testing::Contents backpacks[] = {
      {{T::None, 0}},
      {{kOre, 3}, {T::None, 0}},
      {{kOre, 2}, {kCoal, 1}, {kOther, 1}, {T::None, 0}},
      {{kCoal, 1}, {kOre, 1}, {kCoal, 1}, {kOther, 1}, {T::None, 0}},
      {{kCoal, 3}, {kOre, 1}, {T::None, 0}},
      {{kOre, 1}, {kOre, 1}, {kOther, 2}, {T::None, 0}},
  };
  int row = 0;
  for (const auto& contents : backpacks) {
    SetBackpack(contents);
    WorkTablePanel& panel = Open(recipes);
    // Compares the flag stored while the list was built with the answer of check mode. The loop
    // walks the panel's own list while OnMake runs, so check mode must not rebuild that list.
    for (const WorkTableItemEntry& entry : panel.m_pWorkTableItemTypeList)
      EXPECT_EQ(entry.m_bCanMake, CanMake(panel, entry.m_eItemType)) << "backpack " << row << ", " << EnumName(entry.m_eItemType);
    ui().HideSurface(EUIType::WorkTablePanel);
    ++row;
  }
}

TEST_F(WorkTablePanelTest, TheRollFailsBelowTheRateAndAFailureStillConsumes) {
  WorkTablePanel& panel = Open({});
  // The two ends of the rate: 0 must never fail and 100 must always fail. The ore is gone in both
  // cases, and only the product and the message differ.
  for (int rate : {0, 100}) {
    Edit(kP1).m_byMakeFailureRate = static_cast<std::uint8_t>(rate);
    SetBackpack({{kOre, 3}, {T::None, 0}});
    Make(panel, kP1);
    EXPECT_EQ(Count(kOre), 0) << rate;
    EXPECT_EQ(Count(kP1), rate == 0 ? 1 : 0) << rate;
    EXPECT_TRUE(Popped(std::string(rate == 0 ? TextTable::Text_MadeSuccessfully() : TextTable::Text_CraftingFailedMaterialLost())));
  }
  // Seeded draws at a rate of 50 give both outcomes, the same ones for the same seed.
  Edit(kP1).m_byMakeFailureRate = 50;
  // Makes the recipe 16 times after seeding the engine's generator and returns one character per
  // try, 1 for made and 0 for failed.
  auto outcomes = [&](std::uint32_t seed) {
    engine().random().InitState(seed);
    std::string made;
    for (int i = 0; i < 16; ++i) {
      // Refilled for each try, because a failure uses up the ore just as a success does.
      SetBackpack({{kOre, 3}, {T::None, 0}});
      Make(panel, kP1);
      made += Count(kP1) ? '1' : '0';
    }
    return made;
  };
  const std::string first = outcomes(7);
  EXPECT_EQ(outcomes(7), first);
  // This and the next check depend on seed 7 giving both outcomes within 16 draws, so a change in
  // how the generator is used could require another seed.
  EXPECT_NE(first.find('0'), std::string::npos);
  EXPECT_NE(first.find('1'), std::string::npos);
}

TEST_F(WorkTablePanelTest, MissingMaterialsAreNamedAndNothingIsConsumed) {
  WorkTablePanel& panel = Open({});
  SetBackpack({{kOre, 1}, {T::None, 0}});
  ASSERT_NE(panel.DetailBox(), nullptr);
  // Opened first so that the test can see the refused make close it.
  panel.DetailBox()->SetRecipeInfo(0, &panel, FindItemInitial(kP2));
  ASSERT_TRUE(panel.DetailBox()->IsShown());
  Make(panel, kP2);
  // Only the coal is named, because the single ore in the backpack covers its entry.
  EXPECT_EQ(LastPop(), FormatText(TextTable::Text_LackFormat(), FindItemInitial(kCoal)->m_sName + " x2"));
  EXPECT_EQ(Count(kOre), 1);
  EXPECT_FALSE(panel.m_pItemDetailSubPanel->activeSelf());
  SetBackpack({{T::None, 0}});
  Make(panel, kP2);
  // Both materials are lacking now: two coal are written with " x2", while a single ore gets no
  // number.
  EXPECT_EQ(LastPop(), FormatText(TextTable::Text_LackFormat(),
                                  FindItemInitial(kCoal)->m_sName + " x2、" + FindItemInitial(kOre)->m_sName));
}

TEST_F(WorkTablePanelTest, AFullBackpackRefusesBeforeConsumingUnlessTheRecipeFreesASlot) {
  WorkTablePanel& panel = Open({});
  // P2 takes 2 of 3 coal and 1 of 2 ore, which leaves one unit in each slot and no room for the
  // product.
  SetBackpack({{kCoal, 3}, {kOre, 2}, {kOther, 1}});  // coal and ore stay: no slot frees
  Make(panel, kP2);
  EXPECT_EQ(LastPop(), TextTable::Text_InsufficientSpaceForBackpack());
  EXPECT_EQ(Count(kCoal), 3);
  EXPECT_EQ(Count(kOre), 2);
  // P1 takes all 3 ore, so a backpack that is full at the start still has room once they are paid.
  SetBackpack({{kOre, 3}, {kOther, 1}});  // the ore's slot empties for the product
  Make(panel, kP1);
  EXPECT_TRUE(Popped(std::string(TextTable::Text_MadeSuccessfully())));
  EXPECT_EQ(Count(kP1), 1);
}

TEST_F(WorkTablePanelTest, WrongArgumentsGiveTheDeveloperMessages) {
  ui().ShowSurface(EUIType::WorkTablePanel, {});
  EXPECT_EQ(LastPop(), "args == null");
  ui().HideSurface(EUIType::WorkTablePanel);
  ui().ShowSurface(EUIType::WorkTablePanel, {std::any(), std::any(), 3});
  // Checks the beginning only, since the rest is the name of the actual type and its spelling can
  // differ between compilers.
  EXPECT_EQ(LastPop().rfind("InitArgs 出错：args[2] 不是 bool，实际类型：", 0), 0u) << LastPop();
  auto* panel = Shown<WorkTablePanel>(EUIType::WorkTablePanel);
  ASSERT_NE(panel, nullptr);
  // After a wrong argument the panel is still shown, but with no recipes.
  EXPECT_TRUE(panel->m_pWorkTableItemTypeList.empty());
  ui().HideSurface(EUIType::WorkTablePanel);
  // The third argument is a proper bool this time, so the check gets as far as the empty fourth
  // one.
  ui().ShowSurface(EUIType::WorkTablePanel, {std::any(), std::any(), true, std::any()});
  EXPECT_EQ(LastPop(), "InitArgs 出错：args[3] 不是 bool，实际类型：null");
}

TEST_F(WorkTablePanelTest, AQueueCellCountsDownWholeSecondsOfTheUnitBeingMade) {
  StackItem unit(0, kP1, 2, 0), other(1, kP2, 1, 0);
  auto* cell = engine().CreateObject("Cell")->AddComponent<MakeStackItemCell>();
  eng::ui::Text* text = &eng::ui::CreateText(cell->gameObject(), "MakeTime", {}, {}, {100.f, 30.f});
  cell->m_pMakeTimeText = text;
  // Hidden at the start, so the first case proves that the update itself switches the text on.
  text->gameObject().SetActive(false);
  WorkTableQueueItemContainer::m_pCurrentQueueStackItem = &unit;
  GameManager::m_fPlayedTime = 100.f;
  // The played time is 100. An end at 112.7 leaves 12.7 seconds, shown as "12"; an end at 100.5
  // leaves less than a whole second and hides the text. It is also hidden for a unit that is not
  // the current one and for the idle time.
  struct Case {
    StackItem* shown;
    float end;
    bool visible;
    const char* text;
  } cases[] = {{&unit, 112.7f, true, "12"}, {&unit, 100.5f, false, nullptr}, {&other, 112.7f, false, nullptr},
               {&unit, kIdleMakeTime, false, nullptr}};
  for (const Case& c : cases) {
    cell->m_pStackItem = c.shown;
    WorkTableQueueItemContainer::m_fMakeTime = c.end;
    cell->OnUpdate();
    EXPECT_EQ(text->gameObject().activeSelf(), c.visible) << c.end;
    if (c.text) {
      EXPECT_EQ(text->text(), c.text);
    }
  }
  // The static pointer refers to a local of this test, so it is cleared before that local goes out
  // of scope.
  WorkTableQueueItemContainer::m_pCurrentQueueStackItem = nullptr;
  WorkTableQueueItemContainer::m_fMakeTime = kIdleMakeTime;
}

TEST_F(WorkTablePanelTest, TheLobbyButtonListsLearnedRecipesAndARowsMakeNamesWhatIsLacking) {
  SetBackpack({{T::None, 0}});
  persist().m_pFormulaPersistList = {kP2};
  hw::Lobby* lobby = hw::Lobby::Instance();
  ASSERT_NE(lobby, nullptr);
  ASSERT_EQ(eng::ui::UIDriver(*lobby->m_pRootContainer).Click("ShowWorkTablePanel"), DriveResult::Ok);
  engine().Step();
  auto* panel = Shown<WorkTablePanel>(EUIType::WorkTablePanel);
  ASSERT_NE(panel, nullptr);
  // The lobby button opens the backpack together with the work table.
  EXPECT_NE(Shown<BackPackPanel>(EUIType::BackPackPanel), nullptr);
  EXPECT_EQ(panel->m_pTitleNameText->text(), TextTable::Text_Synthesize());
  EXPECT_EQ(Listed(*panel), std::vector<T>{kP2});  // the lobby offers none of its own
  eng::GameObject* row = Find(panel->gameObject(), "Recipe0");
  ASSERT_NE(row, nullptr);
  ASSERT_EQ(eng::ui::UIDriver(*row).Click(""), DriveResult::Ok);
  ASSERT_EQ(Tap(*panel, std::string(WorkTablePanel::kItemDetailName) + "/" + WorkTablePanel::kMakeButtonName),
            DriveResult::Ok);
  // Compares the beginning only, up to the coal's name; the amount and the ore that follow are
  // covered by another test.
  EXPECT_EQ(LastPop().rfind(FormatText(TextTable::Text_LackFormat(), FindItemInitial(kCoal)->m_sName), 0), 0u)
      << LastPop();
}

TEST_F(WorkTablePanelTest, TheBoundOpenersReachThePanelAndThePartnerChoice) {
  SetBackpack({{T::None, 0}});
  // The opener is a static callable, and this checks that it has been bound before it is called.
  ASSERT_TRUE(ChoosePartnerPanel::s_showWorkTablePanel);
  // The member is used because the opener receives the address of the list.
  offered = {kP1};
  ChoosePartnerPanel::s_showWorkTablePanel(&offered, nullptr, false, false, false);
  auto* panel = Shown<WorkTablePanel>(EUIType::WorkTablePanel);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(Listed(*panel), (std::vector<T>{kP1}));
  EXPECT_NE(Shown<BackPackPanel>(EUIType::BackPackPanel), nullptr);
}

TEST_F(WorkTablePanelTest, ARowsTapBindsTheDetailBoxWhoseMakeMakesTheRecipe) {
  SetBackpack({{kOre, 3}, {T::None, 0}});
  WorkTablePanel& panel = Open({kP1});
  engine().Step();
  ItemDetailSubPanel* box = panel.DetailBox();
  ASSERT_NE(box, nullptr);
  eng::GameObject* row = Find(panel.gameObject(), "Recipe0");
  ASSERT_NE(row, nullptr);
  ASSERT_EQ(eng::ui::UIDriver(*row).Click(""), DriveResult::Ok);
  ASSERT_TRUE(box->IsShown());
  EXPECT_EQ(box->m_iIndex, 0);
  // A box bound to a recipe offers making and hides the buttons for trading and throwing.
  EXPECT_TRUE(box->m_pMakeButtonGo->activeSelf());
  EXPECT_FALSE(box->m_pBuyOrSaleButtonGo->activeSelf());
  EXPECT_FALSE(box->m_pThrowButtonGo->activeSelf());
  // Three units in all: one cell per unit, the rest hidden.
  ASSERT_GE(panel.m_pDetailCellList.size(), 4u);
  // P1 needs 3 ore, so cells 0 to 2 are visible and cell 3 is not.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(panel.m_pDetailCellList[i]->gameObject().activeSelf(), i < 3) << i;
  ASSERT_EQ(eng::ui::UIDriver(box->gameObject()).Click(ItemDetailSubPanel::kMakeButtonName), DriveResult::Ok);
  EXPECT_EQ(Count(kP1), 1);
  EXPECT_EQ(Count(kOre), 0);
  // The same row again closes the box.
  ASSERT_TRUE(box->IsShown());
  // Making left the box open, and tapping the row it is bound to works as a toggle.
  ASSERT_EQ(eng::ui::UIDriver(*row).Click(""), DriveResult::Ok);
  EXPECT_FALSE(box->IsShown());
}

TEST_F(WorkTablePanelTest, ForACompositorMakePicksTheProductEmptiesTheQueueAndClosesThePanel) {
  SetBackpack({{kOre, 3}, {T::None, 0}});
  auto* furnace = engine().CreateObject("Furnace")->AddComponent<Furnace>();
  // Something is queued so that the test can see the choice empty it; the slots below stay empty
  // to bring up the reminder about raw materials.
  furnace->m_pQueueItemList = Slots({{kP2, 1}});
  furnace->m_pStackItemList = Slots({{T::None, 0}, {T::None, 0}});
  WorkTablePanel& panel = Open({kP1}, {static_cast<Build*>(furnace), false, true});
  engine().Step();
  eng::GameObject* row = Find(panel.gameObject(), "Recipe0");
  ASSERT_NE(row, nullptr);
  ASSERT_EQ(eng::ui::UIDriver(*row).Click(""), DriveResult::Ok);
  ASSERT_EQ(eng::ui::UIDriver(panel.DetailBox()->gameObject()).Click(ItemDetailSubPanel::kMakeButtonName),
            DriveResult::Ok);
  EXPECT_EQ(furnace->m_pProductInitial, FindItemInitial(kP1));
  // The queue keeps its slot, and only the content is cleared.
  EXPECT_EQ(furnace->m_pQueueItemList[0].m_eItemType, T::None);
  EXPECT_EQ(LastPop(), TextTable::Text_RawMaterialsNotInserted());
  // The panel is given ten frames to close before it is checked.
  engine().StepFrames(10);
  EXPECT_FALSE(ui().UIBaseIsActive(EUIType::WorkTablePanel));
  EXPECT_EQ(Count(kOre), 3) << "picking a product makes nothing";
  EXPECT_EQ(Count(kP1), 0);
  // With materials in its slots there is no reminder.
  furnace->m_pStackItemList = Slots({{kOre, 1}});
  // Messages still waiting from the first half are dropped, so they cannot come up while the
  // second half compares messages.
  ui().m_pPopMessageQueue.clear();
  WorkTablePanel& again = Open({kP2}, {static_cast<Build*>(furnace), false, true});
  engine().Step();
  ASSERT_EQ(eng::ui::UIDriver(*Find(again.gameObject(), "Recipe0")).Click(""), DriveResult::Ok);
  // Remembered so that an unchanged last message after the tap shows that no reminder was added.
  const std::string before = LastPop();
  ASSERT_EQ(eng::ui::UIDriver(again.DetailBox()->gameObject()).Click(ItemDetailSubPanel::kMakeButtonName),
            DriveResult::Ok);
  EXPECT_EQ(furnace->m_pProductInitial, FindItemInitial(kP2));
  EXPECT_EQ(LastPop(), before);
}

// A workbench whose opener a test may call without a character's interaction.
struct OpenedBench : Workbench {
  using WorkTable::ShowWorkTablePanel;
};

TEST_F(WorkTablePanelTest, AWorkshopOpensThroughThePartnerChoiceWhenThePlayerHasPartners) {
  SetBackpack({{T::None, 0}});
  auto* bench = engine().CreateObject("Bench")->AddComponent<OpenedBench>();
  // Without partners in the save the work table opens directly.
  bench->ShowWorkTablePanel(false);
  EXPECT_TRUE(ui().UIBaseIsActive(EUIType::WorkTablePanel));
  EXPECT_TRUE(ui().UIBaseIsActive(EUIType::BackPackPanel)) << "the opener shows the backpack beside it";
  ui().HideSurface(EUIType::WorkTablePanel);
  ui().HideSurface(EUIType::BackPackPanel);
  auto mate = std::make_shared<CharacterPersist>();
  mate->m_iId = -1;
  mate->m_eCharacterType = ECharacterType::KnightTeamA;
  // One saved partner is enough to put the choice panel in front of the work table.
  persist().m_pCharacterPersistList.push_back(mate);
  bench->ShowWorkTablePanel(false);
  EXPECT_TRUE(ui().UIBaseIsActive(EUIType::ChoosePartnerPanel));
  EXPECT_FALSE(ui().UIBaseIsActive(EUIType::WorkTablePanel));
  // Takes the partner out of the shared save again.
  persist().m_pCharacterPersistList.pop_back();
}

}  // namespace
