// The production buildings: the compositor's crafting, the work-table queue and its delivery,
// the mining machine's placement and ore, the conveyor belt, and a restore mid-production.
#include "combat/items/production.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "combat/items/conveyor_belt.h"
#include "data/item_initial.h"
#include "data/item_registry.h"
#include "foundation/text/text_format.h"
#include "foundation/text/text_table.h"
#include "items_fixture.h"
#include "slot_units.h"

namespace {

using testing_support::UnitsOf;

using namespace hw;
using eng::Vector3;
using items_testing::ItemsTest;

constexpr EItemType kOre = EItemType::IronMineral;
constexpr EItemType kCoal = EItemType::Coal;
constexpr EItemType kStone = EItemType::Stone;
constexpr EItemType kSheet = EItemType::IronSheet;  // 3 ore and 1 coal, made in 10 s

class ProductionTest : public ItemsTest {
 protected:
  // Everything shared between tests is set afresh here, because the played time, the queue
  // container and s_world are static and outlive a single test. Tests then write absolute times
  // counted from 100.
  ProductionTest() {
    // The goods have no rows in the item table; the test gives them records of its own.
    AddRecord(kOre, 3.f, {});
    AddRecord(kCoal, 5.f, {});
    AddRecord(kStone, 4.f, {});
    // This is the one record with a recipe; the raw goods get an empty optional. With a make time
    // of 10 s, a craft begun at 100 is stamped 110.
    AddRecord(kSheet, 10.f, std::vector<StackItem>{StackItem(kOre, 3), StackItem(kCoal, 1)});
    // Three slots per building. Several tests rely on that number to fill a building completely.
    building.m_iSpace = 3;
    // One second of make time matches Deploy's default stamp: 100 played plus 1 gives 101.
    building.m_fMakeTime = 1.f;
    GameManager::m_fPlayedTime = 100.f;
    WorkTableQueueItemContainer::Disable();
    Production::s_world = {};
    // The hook reads the member when it is called, so a test may fill quarries after construction.
    // It captures this, so the destructor has to clear s_world before the fixture goes.
    Production::s_world.quarries = [this](std::vector<QuarrySpot>& out) { out = quarries; };
  }
  ~ProductionTest() override {
    // Only the records this fixture added are removed from the shared registry; a type that
    // already had a row is not in the list.
    for (EItemType t : added) StaticInfo::Instance().m_pItemInitialData.Remove(t);
    Production::s_world = {};
    // The container is static and is given the address of a building's queue, which does not
    // outlive the test.
    WorkTableQueueItemContainer::Disable();
  }

  // Registers a minimal record and remembers its type for the destructor. The ASSERT leaves only
  // this helper, so a failed registration does not stop the constructor.
  void AddRecord(EItemType type, float makeTime, std::optional<std::vector<StackItem>> formula) {
    // A type that already has a record keeps it and is not noted in added, so the cleanup leaves
    // it alone.
    if (FindItemInitial(type)) return;
    auto r = std::make_shared<ItemInitial>();
    r->m_eItemType = type;
    r->m_eAssetItemType = type;
    // With a limit of 10, a slot written as ten stone is full. The "no room" cases are built from
    // such slots.
    r->m_iStackLimit = 10;
    r->m_ustPickUpCount = 1;
    r->m_fMakeTime = makeTime;
    r->m_pFormulaItemTypeList = std::move(formula);
    ASSERT_TRUE(RegisterItemInitial(r));
    added.push_back(type);
  }

  // Builds and deploys a building without DeployConditionCheck, so a test can place one anywhere.
  // The stamp is an absolute played time, not a duration. Note the order of arguments: stacks come
  // before the queue here, while BuildInit takes the queue first.
  template <class B>
  B* Deploy(Vector3 at, const std::vector<StackItem>* stacks = nullptr, EItemType product = EItemType::None,
            const std::vector<StackItem>* queue = nullptr, float makeTime = 101.f) {
    auto* b = sandbox->engine().CreateObject("Building")->template AddComponent<B>();
    b->m_bActiveGo = true;  // as its pool hands it out
    // Each building points at the same record, so a change to it is seen by buildings deployed
    // earlier too.
    b->m_pInitialData = &building;
    // The position is set before DoDeploy, so the building is already in its place when it is
    // deployed.
    b->transform().SetPosition(at);
    b->BuildInit(queue, stacks, makeTime, product);
    b->DoDeploy();
    return b;
  }

  // Numbers the slots by their place in the list, whatever index the given entries carry.
  // StackItem(0) stands for an empty slot, while StackItem(kOre, 3) is a filled one.
  static std::vector<StackItem> Slots(std::initializer_list<StackItem> given) {
    std::vector<StackItem> out;
    std::int32_t i = 0;
    for (const StackItem& s : given) out.emplace_back(i++, s.m_eItemType, s.m_iCount, 0);
    return out;
  }

  ItemInitial building;
  std::vector<QuarrySpot> quarries;
  // Types registered by this fixture, to be taken out again by the destructor.
  std::vector<EItemType> added;
};

// ---- Compositors -----------------------------------------------------------------------------

TEST_F(ProductionTest, ACompositorConsumesExactlyTheRecipeAndQueuesOneProduct) {
  // Two coal against a recipe of one, so that exactly one must be left over; a craft that emptied
  // the slots would show.
  const auto stacks = Slots({StackItem(kOre, 3), StackItem(kCoal, 2), StackItem(0)});
  auto* furnace = Deploy<Furnace>({0, 0, 0}, &stacks, kSheet);
  // Deploy hands over only the product's type; the pointer to its record is looked up on the way.
  ASSERT_EQ(furnace->m_pProductInitial, FindItemInitial(kSheet)) << "deploying finds the product again";
  // CraftStep is called directly to test the start of a craft apart from the delivery, which
  // OnUpdate adds below.
  furnace->CraftStep();
  EXPECT_EQ(UnitsOf(furnace->m_pStackItemList, kOre), 0);
  EXPECT_EQ(UnitsOf(furnace->m_pStackItemList, kCoal), 1);
  EXPECT_EQ(UnitsOf(furnace->m_pQueueItemList, kSheet), 1);
  // The stamp is the played time plus the product's make time: 100 + 10.
  EXPECT_FLOAT_EQ(furnace->m_fMakeTime, 110.f);
  // A busy queue starts nothing more.
  furnace->m_pStackItemList = Slots({StackItem(kOre, 3), StackItem(kCoal, 2), StackItem(0)});
  // The slots hold a full recipe again, so the sheet still in the queue is the only thing that can
  // stop this step.
  furnace->CraftStep();
  EXPECT_EQ(UnitsOf(furnace->m_pStackItemList, kOre), 3);

  // One make time later the product is in the slots; one more and the next craft may start.
  GameManager::m_fPlayedTime = 110.f;
  furnace->OnUpdate();
  // The unit is delivered but its queue slot is not yet free: it is held for one more make time,
  // until 120.
  EXPECT_EQ(UnitsOf(furnace->m_pStackItemList, kSheet), 1);
  GameManager::m_fPlayedTime = 120.f;
  furnace->OnUpdate();
  // The update that clears the queue slot does not start the next craft as well; that takes the
  // second call at the same played time.
  EXPECT_EQ(furnace->m_pQueueItemList.front().m_eItemType, EItemType::None);
  furnace->OnUpdate();
  EXPECT_EQ(UnitsOf(furnace->m_pQueueItemList, kSheet), 1);
  // The three ore put back above went into this second craft.
  EXPECT_EQ(UnitsOf(furnace->m_pStackItemList, kOre), 0);
}

TEST_F(ProductionTest, ACompositorRefusesHalfTheIngredientsAndAProductWithNoRoom) {
  Role* role = MakeRole(true);
  // One coal is enough but one ore is not, as the recipe asks for three. The empty slot rules out
  // a lack of room as the reason.
  const auto half = Slots({StackItem(kOre, 1), StackItem(kCoal, 1), StackItem(0)});
  auto* furnace = Deploy<Furnace>({0, 0, 0}, &half, kSheet);
  furnace->CraftStep();
  EXPECT_EQ(furnace->m_pQueueItemList.front().m_eItemType, EItemType::None);
  // A refused craft takes nothing, not even the ingredients that are there.
  EXPECT_EQ(UnitsOf(furnace->m_pStackItemList, kOre), 1);
  furnace->DoInteract(*role);
  ASSERT_FALSE(Messages().empty());
  EXPECT_EQ(Messages().back(), TextTable::Text_RawMaterialsNotInserted());

  // Enough ingredients, but what would be left fills every slot: nothing is consumed.
  const auto full = Slots({StackItem(kOre, 4), StackItem(kCoal, 2), StackItem(kStone, 10)});
  // Taking 3 ore and 1 coal would leave 1 ore, 1 coal and 10 stone. All three slots stay in use,
  // so the sheet would have no place.
  auto* crowded = Deploy<Furnace>({5, 0, 0}, &full, kSheet);
  crowded->CraftStep();
  EXPECT_EQ(crowded->m_pQueueItemList.front().m_eItemType, EItemType::None);
  // Both ingredients are checked, because a craft must take the whole recipe or nothing at all.
  EXPECT_EQ(UnitsOf(crowded->m_pStackItemList, kOre), 4);
  EXPECT_EQ(UnitsOf(crowded->m_pStackItemList, kCoal), 2);

  // Without a product it says so; a product in the slots goes into the backpack.
  auto* unset = Deploy<SawBench>({9, 0, 0});
  // No product was given to Deploy, so this message has to come before one about materials.
  unset->DoInteract(*role);
  EXPECT_EQ(Messages().back(), TextTable::Text_ProductTypeNotSet());
  // Product and ingredient lie side by side, to show that collecting picks by type and does not
  // empty the building.
  const auto made = Slots({StackItem(kSheet, 2), StackItem(kOre, 1), StackItem(0)});
  auto* done = Deploy<Furnace>({12, 0, 0}, &made, kSheet);
  done->DoInteract(*role);
  EXPECT_EQ(UnitsOf(role->m_pBackPackDataList, kSheet), 2);
  EXPECT_EQ(UnitsOf(done->m_pStackItemList, kSheet), 0);
  EXPECT_EQ(UnitsOf(done->m_pStackItemList, kOre), 1) << "ingredients stay in the compositor";
}

// ---- Work-table queue ------------------------------------------------------------------------

TEST_F(ProductionTest, AQueueSlotGivesItsUnitsOneMakeTimeApartThenClears) {
  // Queued at 100: the panel sets the first due stamp one make time later.
  auto* table = Deploy<Anvil>({0, 0, 0});
  // One queue slot with two units, written straight into the list in place of the panel's work.
  table->m_pQueueItemList[0] = StackItem(0, kSheet, 2, 0);
  table->m_fMakeTime = 110.f;
  // One row per moment: the played time, the sheets in the building by then, and whether the queue
  // slot still has a type.
  struct Step {
    float at;
    int made;
    bool queued;
  };
  // The rows run in order on the same table. Units come at 110 and 120, and the slot is cleared at
  // 130, one make time after its last unit. The rows ending in .9 show that nothing happens early.
  const Step steps[] = {{109.9f, 0, true}, {110.f, 1, true}, {119.9f, 1, true},
                        {120.f, 2, true},  {129.9f, 2, true}, {130.f, 2, false}};
  for (const Step& s : steps) {
    GameManager::m_fPlayedTime = s.at;
    table->OnUpdate();
    EXPECT_EQ(UnitsOf(table->m_pStackItemList, kSheet), s.made) << s.at;
    EXPECT_EQ(table->m_pQueueItemList[0].m_eItemType != EItemType::None, s.queued) << s.at;
    // The container keeps pointing at this slot in the last row too, when its type is already
    // None.
    EXPECT_EQ(WorkTableQueueItemContainer::m_pCurrentQueueStackItem, &table->m_pQueueItemList[0]) << s.at;
  }
  // With the queue empty the stamp goes back to the idle value instead of staying in the past.
  EXPECT_FLOAT_EQ(table->m_fMakeTime, kIdleMakeTime);
}

TEST_F(ProductionTest, ADeliveredUnitFallsBackToTheSlotsAndIsNeverLost) {
  auto* table = Deploy<Workbench>({0, 0, 0});
  // Three units, one for each outcome below: into the building, into the backpack, and held back.
  table->m_pQueueItemList[0] = StackItem(0, kSheet, 3, 0);
  // A stamp equal to the played time is already due, so the first step delivers without moving the
  // clock.
  table->m_fMakeTime = 100.f;
  std::vector<StackItem> backpack = Slots({StackItem(kStone, 10)});
  // Both hooks capture locals of this test; the fixture's destructor drops them with the rest of
  // s_world.
  Production::s_world.chosenBackPack = [&backpack] { return &backpack; };
  int refreshed = 0;
  Production::s_world.refreshQueue = [&refreshed] { ++refreshed; };
  WorkTableQueueItemContainer::Enable(&table->m_pQueueItemList);

  // The chosen backpack is full: the unit goes into the building.
  table->QueueStep();
  EXPECT_EQ(UnitsOf(table->m_pStackItemList, kSheet), 1);
  // One delivery asks for one refresh of the queue's display.
  EXPECT_EQ(refreshed, 1);
  // With room it goes into the backpack.
  backpack.emplace_back(1);
  // The first delivery moved the stamp on by the sheet's 10 s, from 100 to 110.
  GameManager::m_fPlayedTime = 110.f;
  table->QueueStep();
  EXPECT_EQ(UnitsOf(backpack, kSheet), 1);
  // Backpack and building full: the slot keeps its unit and its stamp, and gives it once there is room.
  backpack.back() = StackItem(1, kStone, 10, 0);
  // Replacing the list also drops the sheet delivered in the first step. The single sheet counted
  // at the end is therefore the one held back here.
  table->m_pStackItemList = Slots({StackItem(kStone, 10), StackItem(kStone, 10), StackItem(kStone, 10)});
  GameManager::m_fPlayedTime = 120.f;
  table->QueueStep();
  // The count goes down only when a unit has found a place.
  EXPECT_EQ(table->m_pQueueItemList[0].m_iCount, 1);
  // A stamp left at 120 stays due, so the next step tries again at once instead of waiting another
  // 10 s.
  EXPECT_FLOAT_EQ(table->m_fMakeTime, 120.f);
  table->m_pStackItemList[2].SetItemType(EItemType::None);
  // The clock has not moved since the failed try; the freed slot alone lets the unit through.
  table->QueueStep();
  EXPECT_EQ(table->m_pQueueItemList[0].m_iCount, 0);
  EXPECT_EQ(UnitsOf(table->m_pStackItemList, kSheet), 1);
}

// ---- Mining machines and producers -----------------------------------------------------------

TEST_F(ProductionTest, AMiningMachineNeedsAQuarryWithinReachAndRoomFromOthers) {
  // The second prop is no quarry. It lies 1.6 m from the refused machine at 2.1 m, so a check that
  // ignored the type would accept that place.
  quarries = {{EPropType::IronQuarry, {0, 0, 0}}, {EPropType::None, {0.5f, 0, 0}}};
  struct Case {
    const char* what;
    Vector3 at;
    bool accepted;
  };
  // The two places lie on either side of the reach, 0.2 m apart.
  const Case cases[] = {{"1.9 m from the quarry", {1.9f, 0, 0}, true}, {"2.1 m away", {2.1f, 0, 0}, false}};
  for (const Case& c : cases) {
    // These machines are placed but not deployed: only the answer of the condition check matters
    // here.
    auto* m = sandbox->engine().CreateObject("Miner")->AddComponent<MiningMachine>();
    m->transform().SetPosition(c.at);
    EXPECT_EQ(m->DeployConditionCheck(), c.accepted) << c.what;
  }
  // The refused case runs last, so its message is the latest one.
  EXPECT_EQ(Messages().back(), TextTable::Text_NoNearbyMines());

  // This one is really deployed, because it has to count as a neighbour for the next check.
  auto* first = Deploy<MiningMachine>({1.9f, 0, 0});
  auto* second = sandbox->engine().CreateObject("Miner")->AddComponent<AdvancedMiningMachine>();
  // One metre from the quarry is within reach, so only the other machine can be the reason to
  // refuse. The two are of different classes, which shows that the rule holds across kinds.
  second->transform().SetPosition({-1.0f, 0, 0});
  EXPECT_FALSE(second->DeployConditionCheck()) << "2.9 m from the first";
  EXPECT_EQ(Messages().back(), TextTable::Text_OtherMiningMachinesNearby());
  ASSERT_TRUE(first->m_bIsDeployed);
}

TEST_F(ProductionTest, AMinerMakesItsQuarrysOreOrStoneOnItsInterval) {
  quarries = {{EPropType::IronQuarry, {0, 0, 0}}};
  Role* role = MakeRole(true);
  auto* miner = Deploy<PortableMiningMachine>({1.5f, 0, 0});
  // No quarry is near this one, so it brings up stone instead of ore.
  auto* far = Deploy<MiningMachine>({30, 0, 0});
  // Before its first unit it tells the seconds left.
  GameManager::m_fPlayedTime = 100.5f;
  // The first unit is due at 101, so at 100.5 half a second is left.
  miner->DoInteract(*role);
  EXPECT_EQ(Messages().back(), FormatText(TextTable::Text_SecondsUntilGenerationFormat(), 0.5f));
  GameManager::m_fPlayedTime = 101.f;
  // Both machines share the default stamp of 101 and are due in the same moment; only their place
  // decides what they make.
  miner->OnUpdate();
  far->OnUpdate();
  EXPECT_EQ(UnitsOf(miner->m_pStackItemList, kOre), 1);
  EXPECT_EQ(UnitsOf(far->m_pStackItemList, kStone), 1);
  // The next ones come one make time of the ore apart.
  EXPECT_FLOAT_EQ(miner->m_fMakeTime, 104.f);
  // The ore's own make time of 3 s sets the pace from here on: 101 + 3 = 104. The building's one
  // second no longer counts.
  GameManager::m_fPlayedTime = 104.f;
  miner->OnUpdate();
  EXPECT_EQ(UnitsOf(miner->m_pStackItemList, kOre), 2);
  miner->DoInteract(*role);
  EXPECT_EQ(UnitsOf(role->m_pBackPackDataList, kOre), 2);
  EXPECT_EQ(UnitsOf(miner->m_pStackItemList, kOre), 0);
}

TEST_F(ProductionTest, RestoredMidProductionStampsKeepTheirMeaningAndTheOreResolvesAgain) {
  quarries = {{EPropType::IronQuarry, {0, 0, 0}}};
  auto* miner = Deploy<MiningMachine>({1, 0, 0});
  GameManager::m_fPlayedTime = 101.f;
  miner->OnUpdate();
  // What the machine digs is settled when it first produces. The restored machine below starts
  // without it and has to find it again.
  ASSERT_TRUE(miner->m_bProductResolved);
  // The list is copied before Collect, since the machine is handed back two lines further on.
  const std::vector<StackItem> savedStacks = *miner->SaveStackList();
  // The saved stamp is 104, the time of the next unit, and not the seconds left until then.
  const float savedStamp = miner->SaveMakeTime();
  // The first machine is gone before the restored one is deployed on the same spot.
  miner->Collect();

  // A new session: the played time goes on from the save.
  auto* restored = Deploy<MiningMachine>({1, 0, 0}, &savedStacks, EItemType::None, nullptr, savedStamp);
  // The flag is not part of what was handed over; the quarry is looked up again when the next unit
  // is due.
  EXPECT_FALSE(restored->m_bProductResolved);
  // At 103.9 the unit that came with the save is still the only one.
  GameManager::m_fPlayedTime = savedStamp - 0.1f;
  restored->OnUpdate();
  EXPECT_EQ(UnitsOf(restored->m_pStackItemList, kOre), 1);
  GameManager::m_fPlayedTime = savedStamp;
  restored->OnUpdate();
  // The second unit is ore and not stone, so the new look-up found the quarry.
  EXPECT_EQ(UnitsOf(restored->m_pStackItemList, kOre), 2);

  // A furnace restored with its queue and product delivers on the saved stamp.
  const std::vector<StackItem> queue = {StackItem(0, kSheet, 1, 0)};
  // Queue, product and stamp are handed over as a save would hold them; the sheet was paid for
  // before, so no ingredients are given.
  auto* furnace = Deploy<Furnace>({9, 0, 0}, nullptr, kSheet, &queue, 130.f);
  EXPECT_EQ(furnace->SaveProductType(), kSheet);
  GameManager::m_fPlayedTime = 129.f;
  furnace->OnUpdate();
  EXPECT_EQ(UnitsOf(furnace->m_pStackItemList, kSheet), 0);
  GameManager::m_fPlayedTime = 130.f;
  furnace->OnUpdate();
  EXPECT_EQ(UnitsOf(furnace->m_pStackItemList, kSheet), 1);
}

// ---- Conveyor belts --------------------------------------------------------------------------

TEST(ConveyorBeltRoom, TheFourthItemDecides) {
  struct Case {
    std::vector<float> times;
    bool room;
  };
  // HasRoom takes only the times left to travel, nearest the end first. Three items leave room. A
  // fourth at 6.5 s is still too close to the start, while at 5.9 s it is far enough along. A
  // fifth item leaves no room even then.
  const Case cases[] = {{{}, true},
                        {{1.f, 3.f, 5.f}, true},
                        {{0.5f, 2.5f, 4.5f, 6.5f}, false},
                        {{0.5f, 2.5f, 4.5f, 5.9f}, true},
                        {{0.5f, 2.5f, 4.5f, 5.9f, 8.f}, false}};
  for (const Case& c : cases) EXPECT_EQ(ConveyorBelt::HasRoom(c.times), c.room) << c.times.size();
}

class BeltTest : public ProductionTest {
 protected:
  // Takes a live good from the pool and gives it a fresh id. It returns a value, so it can only
  // use EXPECT; callers must check for null themselves.
  Item* Good(EItemType type) {
    Item* item = TakeItemFromPool(type);
    EXPECT_NE(item, nullptr);
    if (item) item->Init(GameUtil::NextUniqueId(), type, nullptr, nullptr);
    return item;
  }
  // Puts a good on the belt by hand with t seconds left to travel. The item list and the time list
  // run in parallel, so both must grow together.
  void Put(ConveyorBelt& belt, Item& item, float t) {
    // The good must know its belt as well; a belt that hands a good on sets the same reference.
    item.m_pConveyorBelt = eng::Handle<eng::Component>(&belt);
    belt.m_pConveyItemList.emplace_back(&item);
    belt.m_pConveyTimeList.push_back(t);
  }
};

TEST_F(BeltTest, ItemsKeepTwoSecondsApartAndLeaveTheBeltWhenTakenAway) {
  auto* belt = Deploy<ConveyorBeltStraight>({0, 0, 0});
  // With an idle stamp the belt takes in nothing of its own, so only the two goods put on below
  // are on it.
  belt->m_fMakeTime = kIdleMakeTime;
  Item* a = Good(kOre);
  Item* b = Good(kOre);
  ASSERT_TRUE(a && b);
  // Both start with the same time left, so the distance between them has to come from the second
  // one waiting.
  Put(*belt, *a, 8.f);
  Put(*belt, *b, 8.f);
  const Vector3 start = a->transform().position();
  // The second waits until the first is two seconds ahead, then follows at that distance.
  for (int i = 1; i <= 40; ++i) {
    belt->Step(0.25f);
    const float gap = belt->m_pConveyTimeList[1] - belt->m_pConveyTimeList[0];
    // The first needs eight steps of 0.25 s to gain two seconds, so earlier gaps are still
    // growing. The tolerance is one step. The check runs past the first one's stop, so the second
    // has to stop behind it too.
    if (i >= 8) {
      EXPECT_NEAR(gap, 2.f, 0.25f + 1e-4f) << i;
    }
  }
  // The first stopped at the end once its time fell below 0: 33 steps at 0.25 m/s.
  EXPECT_LT(belt->m_pConveyTimeList[0], 0.f);
  // 33 steps of 0.25 s at 0.25 m/s make 2.0625 m. After 32 steps the time is exactly 0, which does
  // not yet count as arrived.
  EXPECT_NEAR(glm::length(a->transform().position() - start), 33 * 0.25f * 0.25f, 1e-3f);
  // A good picked up leaves the belt.
  a->RemoveFromGenerator();
  // Only the good taken away leaves the list; the one behind it stays.
  ASSERT_EQ(belt->m_pConveyItemList.size(), 1u);
  EXPECT_EQ(belt->m_pConveyItemList[0].Get(), b);
}

TEST_F(BeltTest, ArrivedGoodsGoIntoABuildingWithRoomOrOntoTheNextBelt) {
  auto* belt = Deploy<ConveyorBeltStraight>({0, 0, 0});
  belt->m_fMakeTime = kIdleMakeTime;
  const auto full = Slots({StackItem(kStone, 10), StackItem(kStone, 10), StackItem(kStone, 10)});
  // A furnace without a product serves as a plain store here, with all of its slots full.
  auto* crate = Deploy<Furnace>({0, 0, 2}, &full);
  // The output is set by hand, so this test does not depend on finding buildings by their place.
  belt->m_pOutputBuild = crate;
  Item* ore = Good(kOre);
  ASSERT_TRUE(ore);
  Put(*belt, *ore, -0.1f);
  // A step of zero seconds moves nothing and leaves only the handing over to be seen.
  belt->Step(0.f);
  EXPECT_EQ(belt->m_pConveyItemList.size(), 1u) << "no room: it waits at the end";
  crate->m_pStackItemList[1].SetItemType(EItemType::None);
  belt->Step(0.f);
  EXPECT_TRUE(belt->m_pConveyItemList.empty());
  EXPECT_EQ(UnitsOf(crate->m_pStackItemList, kOre), 1);
  // Inside a building a good is just a count in a slot, so the live object is no longer active.
  EXPECT_FALSE(ore->m_bActiveGo);

  auto* next = Deploy<ConveyorBeltTurn>({0, 0, 4});
  belt->m_pOutputBuild = next;
  Item* coal = Good(kCoal);
  ASSERT_TRUE(coal);
  Put(*belt, *coal, -0.1f);
  belt->Step(0.f);
  ASSERT_EQ(next->m_pConveyItemList.size(), 1u);
  // Between belts the same live object travels on, unlike the ore above, which turned into a
  // count.
  EXPECT_EQ(next->m_pConveyItemList[0].Get(), coal);
  // On the next belt it begins a full run; the time it was past the end of the old one is not
  // carried over.
  EXPECT_FLOAT_EQ(next->m_pConveyTimeList[0], ConveyorBelt::kTravelSeconds);
  EXPECT_EQ(coal->m_pConveyorBelt.Get(), next);
}

TEST_F(BeltTest, TheIntakeSkipsTheSourcesIngredientsAndLinksBeltsAsOutputs) {
  // A furnace making sheets holds ore (an ingredient) and stone; the belt starts at it.
  building.m_iSpace = 0;  // belts of a record without slots
  // A stamp of 100 equals the played time, so this belt's intake is due at the first step.
  auto* belt = Deploy<ConveyorBeltStraight>({0, 0, 0}, nullptr, EItemType::None, nullptr, 100.f);
  // The second belt is idle, so it takes in nothing by itself.
  auto* next = Deploy<ConveyorBeltStraight>({0, 0, 1.5f}, nullptr, EItemType::None, nullptr, kIdleMakeTime);
  // The shared record gets its slots back before the furnace is deployed, as the furnace needs
  // them.
  building.m_iSpace = 3;
  const auto stacks = Slots({StackItem(kOre, 3), StackItem(kStone, 2), StackItem(0)});
  // Making sheets turns its ore into an ingredient, while the stone has no part in the recipe.
  auto* furnace = Deploy<Furnace>({0, 0, -1.f}, &stacks, kSheet);
  // The input point lies half a metre from the furnace, and the output point half a metre from the
  // second belt.
  belt->m_vInputPos = {0, 0, -0.5f};
  belt->m_vOutputPos = {0, 0, 1.f};
  // One step finds both neighbours and takes in one good.
  belt->Step(0.f);
  EXPECT_EQ(belt->m_pInputBuild.Get(), furnace);
  EXPECT_EQ(belt->m_pOutputBuild.Get(), next) << "a belt without slots still takes goods on";
  ASSERT_EQ(belt->m_pConveyItemList.size(), 1u);
  // The ore lies in the first slot, yet the stone behind it is taken.
  EXPECT_EQ(belt->m_pConveyItemList[0].Get()->m_eItemType, kStone);
  EXPECT_EQ(UnitsOf(furnace->m_pStackItemList, kStone), 1);
  EXPECT_EQ(UnitsOf(furnace->m_pStackItemList, kOre), 3);
  // Once the stone is gone, the ore stays where it is needed.
  GameManager::m_fPlayedTime = 102.f;
  belt->Step(0.f);
  GameManager::m_fPlayedTime = 104.f;
  belt->Step(0.f);
  // Two goods are the two stones. A third would mean that the last step had taken ore.
  EXPECT_EQ(belt->m_pConveyItemList.size(), 2u);
  EXPECT_EQ(UnitsOf(furnace->m_pStackItemList, kOre), 3);
  // Back in its pool, a belt lets go of everything.
  belt->OnPush();
  EXPECT_TRUE(belt->m_pConveyItemList.empty());
  // The neighbours are let go too, so that a belt used again elsewhere does not feed its old ones.
  EXPECT_FALSE(belt->m_pInputBuild);
}

}  // namespace
