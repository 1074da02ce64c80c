// Item generators on the sandbox's scripted clock (frames of 1/30 s) with a player moved by hand.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "combat/items/item_generator.h"
#include "data/weighted_tables.h"
#include "engine/assets/content_error.h"
#include "engine/assets/object_template.h"
#include "engine/prefs/prefs.h"
#include "data/asset_path_tool.h"
#include "data/item_registry.h"
#include "items_fixture.h"
#include "log_capture.h"

namespace {

using hw::EGenerateCondition;
using hw::EItemType;
using hw::Item;
using hw::ItemGenerator;
using hw::ItemWeight;

// Gives each test a player at the origin, entered as the match's player, because hiding and
// collecting depend on how far that player stands from the generator.
class ItemGeneratorTest : public items_testing::ItemsTest {
 protected:
  ItemGeneratorTest() {
    // Spent singleton types live in a static set shared by the generators; without the reset a
    // type used up in an earlier test could stay blocked here.
    hw::UnitGenerator::ResetForMatch();
    player = MakeRole(true);
    sandbox->match().m_pPlayer = player;
    MovePlayer({0.f, 0.f, 0.f});
  }

  void MovePlayer(const eng::Vector3& at) { player->transform().SetPosition(at); }

  // A generator woken after its designer values are set; one spawn a second from 0.1 s on.
  ItemGenerator* Make(const eng::Vector3& at, std::vector<ItemWeight> weights,
                      EGenerateCondition condition = EGenerateCondition::None,
                      const std::function<void(ItemGenerator&)>& setup = {}) {
    eng::GameObject* o = sandbox->engine().CreateObject("ItemGen");
    // The object stays inactive while the fields are filled. Activation builds the pick list from
    // the weights and applies the removal flag, so waking it earlier would work on the default
    // values.
    o->SetActive(false);
    o->transform().SetPosition(at);
    auto* g = o->AddComponent<ItemGenerator>();
    g->m_pItemWeightList = std::move(weights);
    g->m_fFirstGenerateTime = 0.1f;
    // Equal bounds leave no spread in the interval, which makes spawn times predictable.
    g->m_fMimGenerateTime = g->m_fMaxGenerateTime = 1.f;
    g->m_eCondition = condition;
    // Runs after the defaults above and before activation, so a test can replace them; the
    // lifetime test shortens the interval to 0.2 s this way.
    if (setup) setup(*g);
    o->SetActive(true);
    return g;
  }

  std::vector<Item*> Items(const ItemGenerator& g) const {
    std::vector<Item*> out;
    // A handle whose unit is gone gives null, and the cast keeps null as null, so dead entries and
    // units that are no items are both skipped.
    for (const eng::Handle<hw::Unit>& h : g.m_pGeneratedHashSet)
      if (auto* item = dynamic_cast<Item*>(h.Get())) out.push_back(item);
    return out;
  }

  Item* Only(const ItemGenerator& g) const {
    const std::vector<Item*> items = Items(g);
    // A wrong count is recorded as a failure without ending the test; an empty set gives null,
    // which the callers assert against before using the item.
    EXPECT_EQ(items.size(), 1u);
    return items.empty() ? nullptr : items.front();
  }

  // A role's pick-up of a loose item into its first slot.
  void PickUp(Item& item) {
    hw::StackItem& slot = player->m_pBackPackDataList[0];
    // The slot gets its type and count first; BePickUp then ties the item to it.
    slot.SetItemType(item.m_eItemType);
    slot.m_iCount = 1;
    item.BePickUp(*player, slot, false);
  }

  hw::Role* player = nullptr;
};

TEST_F(ItemGeneratorTest, WeightListsExpandFromCodeAndFromContent) {
  // Made in code: no parsing, so the empty names leave the types as they were set.
  const std::vector<ItemWeight> coded{{EItemType::AK74, 2.f}, {EItemType::Medkit, 1.f}, {EItemType::Sword, 0.f}};
  // The list starts with an entry to show that expansion appends. Weight 2 gives two AK74, weight
  // 1 one Medkit and weight 0 nothing.
  std::vector<EItemType> list{EItemType::Axe};
  ItemWeight::ExpandList(coded, list);
  EXPECT_EQ(list, (std::vector<EItemType>{EItemType::Axe, EItemType::AK74, EItemType::AK74, EItemType::Medkit}));

  // Parsed: a name that names no type keeps the type set before.
  std::vector<ItemWeight> named{{EItemType::Medkit, 1.f}, {EItemType::None, 1.f}};
  named[0].m_sItemType = "NoSuchItem";
  // This entry starts as None and takes AK74 from its name: a name that parses wins over the type
  // set in code.
  named[1].m_sItemType = "AK74";
  list.clear();
  ItemWeight::ParseAndExpand(named, list);
  EXPECT_EQ(list, (std::vector<EItemType>{EItemType::Medkit, EItemType::AK74}));

  const nlohmann::json desc = nlohmann::json::parse(R"({
    "name": "Loot", "position": [0, 0, 20],
    "components": [{"type": "ItemGenerator", "m_iMaxGenerateCount": 1,
                    "m_pItemWeightList": [{"m_sItemType": "Medkit", "m_fWeight": 3},
                                          {"m_sItemType": "AK74", "m_fWeight": 1.5}]}]})");
  eng::ContentError error;
  const auto tmpl = eng::ObjectTemplate::FromJson("Test/Loot", desc, "test", error);
  ASSERT_NE(tmpl, nullptr) << error.Text();
  auto* g = tmpl->Instantiate()->GetComponent<ItemGenerator>();
  ASSERT_NE(g, nullptr);
  // The weights 3 and 1.5 become two entries to one, so the list follows the ratio of the weights
  // and not their whole-number parts. It is complete as soon as Instantiate returns, with no step
  // between.
  EXPECT_EQ(g->m_pItemTypeList, (std::vector<EItemType>{EItemType::Medkit, EItemType::Medkit, EItemType::AK74}));
  EXPECT_TRUE(g->m_pItemWeightList.empty()) << "the weights are dropped once the pick list is built";

  // A misspelt field inside a list entry must fail the whole template, and the message must name
  // the field, instead of leaving an entry with a default type.
  const nlohmann::json bad = nlohmann::json::parse(R"({"name": "Bad",
    "components": [{"type": "ItemGenerator", "m_pItemWeightList": [{"m_sType": "AK74"}]}]})");
  EXPECT_EQ(eng::ObjectTemplate::FromJson("Test/Bad", bad, "test", error), nullptr);
  EXPECT_NE(error.Text().find("m_sType"), std::string::npos) << error.Text();
}

TEST_F(ItemGeneratorTest, AGunLiesOwnerlessAtItsOffsetWithAFullMagazine) {
  // The pool hands back the object it was given last, so the offset set here is the spawn's.
  Item* pooled = hw::TakeItemFromPool(EItemType::AK74);
  ASSERT_NE(pooled, nullptr);
  pooled->m_vGeneratorPosOffset = {0.f, 0.4f, 0.f};
  pooled->Collect();

  ItemGenerator* g = Make({5.f, 0.f, 5.f}, {{EItemType::AK74, 1.f}});
  // Nine frames: past the first spawn at 0.1 s and well short of a second one a second later.
  sandbox->StepSeconds(0.3f);
  Item* gun = Only(*g);
  ASSERT_NE(gun, nullptr);
  EXPECT_EQ(gun, pooled);
  // The generator's place (5, 0, 5) plus the item's offset (0, 0.4, 0).
  EXPECT_EQ(gun->transform().position(), eng::Vector3(5.f, 0.4f, 5.f));
  EXPECT_EQ(gun->Owner(), nullptr);
  EXPECT_TRUE(Ownerless(*gun));
  // Without this, a magazine size of 0 would let the next comparison pass on 0 == 0. Item::Init
  // leaves the magazine empty, so the spawn has to fill it.
  ASSERT_GT(gun->MagazineSize(), 0);
  EXPECT_EQ(gun->MagazineAmmo(), gun->MagazineSize());

  // Taken by a role it leaves the generator, and with waiting on the next one follows after the
  // interval.
  PickUp(*gun);
  EXPECT_TRUE(Items(*g).empty());
  // 0.5 s after the pick-up is short of the one-second interval; the 0.6 s that follow bring it to
  // 1.1 s, which is past it.
  sandbox->StepSeconds(0.5f);
  EXPECT_TRUE(Items(*g).empty());
  sandbox->StepSeconds(0.6f);
  EXPECT_EQ(Items(*g).size(), 1u);
}

TEST_F(ItemGeneratorTest, ATypeListOfNoneAndASpentSingletonTypeSpawnNothing) {
  ItemGenerator* none = Make({0.f, 0.f, 8.f}, {{EItemType::None, 1.f}});
  const auto singleton = [](ItemGenerator& u) { u.m_bSingleton = true; };
  ItemGenerator* first = Make({0.f, 0.f, 9.f}, {{EItemType::Medkit, 1.f}}, EGenerateCondition::None, singleton);
  sandbox->StepSeconds(0.3f);
  // Made after the first generator has spawned its Medkit, so the type is already spent. The 1.5 s
  // that follow would cover its first try at 0.1 s and another a second later.
  ItemGenerator* second = Make({0.f, 0.f, 10.f}, {{EItemType::Medkit, 1.f}}, EGenerateCondition::None, singleton);
  sandbox->StepSeconds(1.5f);
  EXPECT_TRUE(Items(*none).empty());
  EXPECT_EQ(Items(*first).size(), 1u);
  EXPECT_TRUE(Items(*second).empty());
  // A new match spends no type yet.
  hw::UnitGenerator::ResetForMatch();
  EXPECT_TRUE(ItemGenerator::SingletonItemHashSet().empty());
}

TEST_F(ItemGeneratorTest, OnlyATakenItemOfAPickUpGeneratorWritesTheFlagThatRemovesItsSuccessor) {
  struct Case {
    const char* name;
    EGenerateCondition condition;
    bool writes;
  };
  const Case cases[] = {
      {"pick-up rule", EGenerateCondition::BePickUpWriteToPrefs, true},
      {"spawn rule", EGenerateCondition::GenerateWriteToPrefs, false},
      {"no rule", EGenerateCondition::None, false},
  };
  float z = 0.f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The key depends on the generator's place. Moving z on by 4 gives each case its own key, so
    // the flag written by the first case cannot remove the later generators.
    ItemGenerator* g = Make({3.f, 0.f, z += 4.f}, {{EItemType::Medkit, 1.f}}, c.condition);
    const std::string key = g->PrefsKey('I');
    sandbox->StepSeconds(0.3f);
    Item* item = Only(*g);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(eng::Prefs::Current().GetInt(key, 0), 0) << "the spawn writes nothing";
    PickUp(*item);
    // Read straight after the pick-up with no step between, so the flag has to be written while
    // BePickUp runs.
    EXPECT_EQ(eng::Prefs::Current().GetInt(key, 0), c.writes ? 1 : 0);
  }

  // A collection is no pick-up.
  ItemGenerator* g = Make({3.f, 0.f, 40.f}, {{EItemType::Medkit, 1.f}}, EGenerateCondition::BePickUpWriteToPrefs);
  const std::string key = g->PrefsKey('I');
  sandbox->StepSeconds(0.3f);
  // Collecting empties the generator's set just as a pick-up does, which is why the flag cannot be
  // derived from an item merely leaving the set.
  g->DistanceCollectUnit();
  EXPECT_TRUE(Items(*g).empty());
  EXPECT_EQ(eng::Prefs::Current().GetInt(key, 0), 0);

  // The flag set, a generator with a rule at that place is gone at creation; one without stays.
  eng::Prefs::Current().SetInt(key, 1);
  hw::UnitGenerator::ResetForMatch();
  // The same position gives the same key, and the Kill rule reads a flag that another rule wrote.
  // The removal is decided during activation, so the mark is there before a step has run.
  EXPECT_TRUE(Make({3.f, 0.f, 40.f}, {{EItemType::Medkit, 1.f}}, EGenerateCondition::Kill)->m_bRemoved);
  hw::UnitGenerator::ResetForMatch();
  EXPECT_FALSE(Make({3.f, 0.f, 40.f}, {{EItemType::Medkit, 1.f}}, EGenerateCondition::None)->m_bRemoved);
}

TEST_F(ItemGeneratorTest, ItemsHideBeyondFiftyMetresAndShowAgainOnTheSlotAfterTheClock) {
  ItemGenerator* a = Make({0.f, 0.f, 10.f}, {{EItemType::Medkit, 1.f}}, EGenerateCondition::None,
                          [](ItemGenerator& u) { u.m_bAutoRotate = true; });
  ItemGenerator* b = Make({0.f, 0.f, 12.f}, {{EItemType::Medkit, 1.f}});
  // Generators take the visibility slots in turn, wrapping after eleven: slot 10 is followed by 0.
  // A generator checks in its own slot, so the loops of 11 steps below are sure to reach it.
  EXPECT_EQ(b->m_iVisableSlot, (a->m_iVisableSlot + 1) % 11);
  sandbox->StepSeconds(0.5f);  // spawned, and the first near check restarted the clock
  Item* item = Only(*a);
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->EnabledMeshRenderer());

  MovePlayer({0.f, 0.f, 70.f});  // 60 m away
  sandbox->StepSeconds(5.f);
  EXPECT_TRUE(item->EnabledMeshRenderer()) << "the far check waits for the 7 s clock too";
  // Seven seconds after the move the clock is up, since it was restarted before the move. The
  // eleven frames that follow let the generator's own slot come by.
  sandbox->StepSeconds(2.f);
  for (int i = 0; i < 11; ++i) sandbox->Step();
  EXPECT_FALSE(item->EnabledMeshRenderer());
  EXPECT_FALSE(a->m_bRotationAllowed);
  const eng::Quaternion still = item->transform().rotation();
  sandbox->StepSeconds(0.5f);
  EXPECT_EQ(item->transform().rotation(), still) << "hidden items do not spin";

  MovePlayer({0.f, 0.f, 50.f});  // 40 m: near again, and the clock is still up
  // Hiding did not restart the clock, so coming near again takes effect within one round of slots.
  // Showing does restart it.
  for (int i = 0; i < 11; ++i) sandbox->Step();
  EXPECT_TRUE(item->EnabledMeshRenderer());
  EXPECT_TRUE(a->m_bRotationAllowed);

  MovePlayer({0.f, 0.f, 70.f});
  sandbox->StepSeconds(6.f);
  EXPECT_TRUE(item->EnabledMeshRenderer()) << "shown, the next check comes 7 s later";
  // 7.5 s in all: the 7 s clock plus at most eleven frames, about 0.37 s, until the slot comes.
  sandbox->StepSeconds(1.5f);
  EXPECT_FALSE(item->EnabledMeshRenderer());
}

TEST_F(ItemGeneratorTest, AfterTheLifetimeItemsGoOneAFrameOnlyWhileThePlayerIsBeyondThirtyMetres) {
  ItemGenerator* g = Make({0.f, 0.f, 20.f}, {{EItemType::Medkit, 1.f}}, EGenerateCondition::None, [](ItemGenerator& u) {
    // Without waiting for the last item to be taken, spawns pile up: from 0.1 s on, one every 0.2
    // s until the lifetime of 1 s ends, about five items.
    u.m_bWaitBeforeCollected = false;
    u.m_fMimGenerateTime = u.m_fMaxGenerateTime = 0.2f;
    u.m_fMaxDestoryTime = 1.f;
  });
  sandbox->StepSeconds(1.3f);
  const std::size_t made = Items(*g).size();
  ASSERT_GE(made, 4u);

  MovePlayer({0.f, 0.f, 45.f});  // 25 m
  // Ten frames would be enough to collect the whole pile at one a frame, so an unchanged count
  // shows that the distance holds it back.
  for (int i = 0; i < 10; ++i) sandbox->Step();
  EXPECT_EQ(Items(*g).size(), made) << "within 30 m nothing is taken back";

  MovePlayer({0.f, 0.f, 51.f});  // 31 m
  for (std::size_t left = made; left > 0; --left) {
    sandbox->Step();
    EXPECT_EQ(Items(*g).size(), left - 1);
  }
  // The generator is about to be destroyed, after which the raw pointer must not be used; the
  // handle turns null instead.
  const eng::Handle<ItemGenerator> handle(g);
  sandbox->Step();
  sandbox->Step();
  EXPECT_EQ(handle.Get(), nullptr) << "an expired generator with nothing left goes";
}

TEST_F(ItemGeneratorTest, ANamedItemTableComesBeforeTheOwnWeightsInOneExpansion) {
  ItemGenerator* g = Make({0.f, 0.f, 20.f}, {{EItemType::Sword, 4.f}}, EGenerateCondition::None,
                          [](ItemGenerator& u) { u.m_sItemTable = "GroundMedicine"; });
  using T = EItemType;
  // Table and own weights share one scale: the Sword of weight 4 gets four entries beside the
  // single PainKiller and Syringe, and the table's entries come first.
  EXPECT_EQ(g->m_pItemTypeList, (std::vector<EItemType>{T::Bandage, T::Bandage, T::Bandage, T::Bandage, T::Medkit,
                                                        T::Medkit, T::PainKiller, T::Syringe, T::Sword, T::Sword,
                                                        T::Sword, T::Sword}));

  // Capturing starts before the generator is made, because the message is logged while it is
  // activated. An unknown table costs just the table; the own weights still expand.
  testing_support::LogCapture log;
  ItemGenerator* missing = Make({0.f, 0.f, 30.f}, {{EItemType::Sword, 1.f}}, EGenerateCondition::None,
                                [](ItemGenerator& u) { u.m_sItemTable = "NoSuchTable"; });
  EXPECT_EQ(missing->m_pItemTypeList, std::vector<EItemType>{EItemType::Sword});
  EXPECT_TRUE(log.Contains("no item table 'NoSuchTable'"));
}

TEST_F(ItemGeneratorTest, TheMapsItemTablesNameOnlyItemsThatHaveRecords) {
  for (const char* name : {"GroundAmmo", "GroundMedicine", "GroundWeapons"}) {
    const auto table = hw::AssetPathTool::GetItemTable(name);
    ASSERT_TRUE(table) << name;
    EXPECT_FALSE(table->empty()) << name;
    for (const ItemWeight& w : *table) {
      EXPECT_NE(hw::FindItemInitial(w.m_eItemType), nullptr) << name << ": " << w.m_sItemType;
      // A weight of 0 expands to no entry, so such an item would stand in the table and not be
      // picked.
      EXPECT_GT(w.m_fWeight, 0.f) << name << ": " << w.m_sItemType;
    }
  }
}

}  // namespace
