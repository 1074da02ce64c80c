// The farm: the seedling's grid and cell check, ripening into the grown plant on played-time
// stamps (also after a restore), the batches every third ripening, the plant's harvest and wear,
// and the withered plant.
#include "world/farm.h"

#include <cmath>
#include <string>
#include <vector>

#include "combat/items/items_fixture.h"
#include "data/item_initial.h"
#include "data/item_registry.h"
#include "foundation/text/text_format.h"
#include "foundation/text/text_table.h"
#include "slot_units.h"

namespace {

using testing_support::UnitsOf;

using namespace hw;
using eng::Vector3;
using items_testing::ItemsTest;

// Runs farm buildings against a clock the tests move by hand. GameManager::m_fPlayedTime starts at
// 100, a building's make time is an absolute stamp on that clock, and a direct call to OnUpdate
// lets the building act once the stamp is reached. The fixture swaps hooks in Build::s_world to
// count batch rebuilds and catch loot messages. Buildings come either from Deployed, standing and
// without an owner, or from Held, as a preview in a role's hand, and results are read back from
// the match's building list.
constexpr EItemType kSeedling = EItemType::Soil;
constexpr EItemType kPlant = EItemType::Pot;
constexpr EItemType kHarvest = EItemType::Potato;

class FarmTest : public ItemsTest {
 protected:
  FarmTest() {
    // Build::s_world is static and the hooks below capture this fixture, so the old value is kept
    // here and put back in the destructor; otherwise later tests would call into a destroyed
    // object.
    saved = Build::s_world;
    Build::s_world.staticBatch = [this] { ++batches; };
    Build::s_world.showLootMessage = [this](const std::vector<RewardEntry>& gained) { loot = gained; };
    // The count is static too and would carry over between tests; the every-third check needs it
    // to start at 0.
    FarmCrop::m_iRipenCount = 0;
    GameManager::m_fPlayedTime = 100.f;
  }
  ~FarmTest() override { Build::s_world = saved; }

  // A building of the type deployed without an owner, as a restore or a ripening places it.
  template <class B = Build>
  B* Deployed(EItemType type, Vector3 at, float makeTime) {
    // A pooled item of another class makes the cast null, and callers assert on that before going
    // on.
    auto* b = dynamic_cast<B*>(TakeItemFromPool(type));
    if (!b) return nullptr;
    b->transform().SetPosition(at);
    b->Init(GameUtil::NextUniqueId(), type, nullptr, nullptr);
    b->BuildInit(nullptr, nullptr, makeTime, EItemType::None);
    b->DoDeploy();
    return b;
  }
  // A seedling in the role's hand, previewing.
  FarmCrop* Held(Role& role) {
    auto* crop = dynamic_cast<FarmCrop*>(Give(role, 0, kSeedling, 2));
    if (!crop) return nullptr;
    role.m_pAcitveItem = crop;
    crop->OutSlot();
    return crop;
  }
  std::vector<Build*> Listed(EItemType type) const {
    std::vector<Build*> out;
    // The list holds handles, so an entry may resolve to null and is skipped.
    for (const auto& h : sandbox->match().m_pAllBuildList)
      if (Build* b = h.Get(); b && b->m_eItemType == type) out.push_back(b);
    return out;
  }

  BuildWorld saved;
  int batches = 0;
  std::vector<RewardEntry> loot;
};

TEST_F(FarmTest, TheFarmRecordsMakeSeedlingsPlantsAndPlainHarvests) {
  const ItemInitial* seedling = FindItemInitial(kSeedling);
  const ItemInitial* plant = FindItemInitial(kPlant);
  ASSERT_TRUE(seedling && plant && FindItemInitial(kHarvest));
  EXPECT_EQ(seedling->m_eSubTypeOrProduct, kPlant);
  EXPECT_EQ(plant->m_eSubTypeOrProduct, kHarvest);
  Item* harvest = TakeItemFromPool(kHarvest);
  ASSERT_NE(harvest, nullptr);
  EXPECT_EQ(dynamic_cast<Build*>(harvest), nullptr) << "a harvest is a plain good";
  EXPECT_NE(dynamic_cast<FarmCrop*>(TakeItemFromPool(kSeedling)), nullptr);
  EXPECT_NE(dynamic_cast<FarmCropMaturity*>(TakeItemFromPool(kPlant)), nullptr);
}

TEST_F(FarmTest, ASeedlingPreviewsUnturnedOnTheWholeUnitGrid) {
  Role* role = MakeRole(true);
  FarmCrop* crop = Held(*role);
  ASSERT_NE(crop, nullptr);
  Build::m_fRotate = 0.f;  // any other building would stand turned by 90 degrees
  // Both coordinates are fractional, so a preview that simply followed the look point would fail
  // the whole-number checks.
  role->m_vLookAtPos = {3.8f, 0.f, -1.2f};
  crop->UpdatePreview();
  const Vector3 p = crop->transform().position();
  EXPECT_EQ(p.x, std::trunc(p.x));
  EXPECT_EQ(p.z, std::trunc(p.z));
  const eng::Quaternion q = crop->transform().rotation();
  // A quaternion and its negative are the same rotation, hence the absolute value; a w of 1 or -1
  // means no turn.
  EXPECT_NEAR(std::abs(q.w), 1.f, 1e-6f);
}

// The row at 3.6, -1.3 fixes how a cell is found: cut toward zero it gives 3, -1, the seedling's
// cell, while rounding 3.6 would give 4, the cell that the next row accepts.
TEST_F(FarmTest, APlantedCellRefusesAnotherPlantAndTheNeighbouringCellDoesNot) {
  Role* player = MakeRole(true);
  Role* other = MakeRole(false);
  ASSERT_NE(Deployed(kSeedling, {3, 0, -1}, 200.f), nullptr);
  ASSERT_NE(Deployed(kPlant, {-5, 0, 2}, 200.f), nullptr);
  struct Case {
    const char* what;
    Role* owner;
    Vector3 at;
    bool accepted;
  } cases[] = {
      {"the seedling's own cell", player, {3, 0, -1}, false},
      {"just inside the cell", player, {3.6f, 0, -1.3f}, false},
      {"the neighbouring cell", player, {4, 0, -1}, true},
      {"a grown plant's cell", player, {-5, 0, 2}, false},
      {"a computer player's seedling", other, {3, 0, -1}, false},
  };
  for (const Case& c : cases) {
    // Emptied for each case, so that a message left by an earlier refusal cannot count as this
    // one's.
    ui->m_pPopMessageQueue.clear();
    ui->m_bPopMessageShowing = false;
    FarmCrop* crop = Held(*c.owner);
    ASSERT_NE(crop, nullptr);
    crop->transform().SetPosition(c.at);
    EXPECT_EQ(crop->DeployConditionCheck(), c.accepted) << c.what;
    const bool told = !Messages().empty() && Messages().back() == TextTable::Text_AnotherPlantHere();
    // Only the player is told why; a computer role's refusal stays silent.
    EXPECT_EQ(told, !c.accepted && c.owner == player) << c.what;
    // Each turn puts a new seedling into slot 0, so this one is collected first.
    crop->Collect();
  }
}

TEST_F(FarmTest, SeedlingsRipenOnTheirStampsAndEveryThirdRebuildsTheBatches) {
  const float growth = FindItemInitial(kPlant)->m_fMakeTime;
  std::vector<FarmCrop*> crops;
  for (int i = 0; i < 4; ++i) {
    // Stamps as a save keeps them: the last one fell due while the scene was not loaded.
    FarmCrop* crop = Deployed<FarmCrop>(kSeedling, {static_cast<float>(i), 0, 0}, i < 3 ? 110.f : 90.f);
    ASSERT_NE(crop, nullptr);
    // Turns of 0, 30, 60 and 90 degrees differ from each other, so a plant that lost its
    // seedling's rotation shows up below.
    crop->transform().SetRotation(eng::AngleAxis(30.f * static_cast<float>(i), eng::vec3::up));
    crops.push_back(crop);
  }
  crops[3]->OnUpdate();  // a restored seedling already due ripens at its first frame
  EXPECT_FALSE(crops[3]->m_bActiveGo);
  GameManager::m_fPlayedTime = 109.9f;
  crops[0]->OnUpdate();
  EXPECT_TRUE(crops[0]->m_bActiveGo) << "not due yet";
  // Exactly the stamp: a seedling is due when the clock equals it, not only when it has passed.
  GameManager::m_fPlayedTime = 110.f;
  std::vector<int> batchesAfter;
  // The restored seedling was ripening 1, so this loop brings the count to 2, 3 and 4, and the
  // batches are rebuilt only when it reaches 3.
  for (int i = 0; i < 3; ++i) {
    crops[static_cast<std::size_t>(i)]->OnUpdate();
    batchesAfter.push_back(batches);
  }
  EXPECT_EQ(batchesAfter, (std::vector<int>{0, 1, 1})) << "the second and third of this loop are ripenings 2 and 3";
  EXPECT_EQ(FarmCrop::m_iRipenCount, 4);
  EXPECT_TRUE(Listed(kSeedling).empty());
  const std::vector<Build*> plants = Listed(kPlant);
  ASSERT_EQ(plants.size(), 4u);
  // The first unit is due one growth after the ripening: the restored one ripened at 100.
  int early = 0;
  for (Build* plant : plants) {
    EXPECT_TRUE(plant->m_bIsDeployed);
    EXPECT_EQ(plant->Owner(), nullptr);
    // Growth runs from the clock at the moment of ripening, not from the seedling's stamp: the
    // restored one was due at 90 but ripened at 100, so its plant is due at 100 + growth.
    const bool restored = plant->m_fMakeTime == 100.f + growth;
    early += restored;
    if (!restored) {
      EXPECT_FLOAT_EQ(plant->m_fMakeTime, 110.f + growth);
    }
  }
  EXPECT_EQ(early, 1);
  // Each stands where and as its seedling stood.
  for (std::size_t i = 0; i < crops.size(); ++i) {
    // Ripened seedlings are switched off but their objects still exist, so their place and
    // rotation can still be read.
    const Vector3 at = crops[i]->transform().position();
    const Build* grown = nullptr;
    for (Build* plant : plants)
      if (glm::length(plant->transform().position() - at) < 1e-5f) grown = plant;
    ASSERT_NE(grown, nullptr) << i;
    EXPECT_NEAR(std::abs(glm::dot(grown->transform().rotation(), crops[i]->transform().rotation())), 1.f, 1e-5f) << i;
  }
}

TEST_F(FarmTest, APlantYieldsOnItsIntervalWearsOutAndLosesWhatItStillHeld) {
  Role* role = MakeRole(true);
  auto* plant = Deployed<FarmCropMaturity>(kPlant, {0, 0, 0}, 105.f);
  ASSERT_NE(plant, nullptr);
  // Health 10 and a harvest every 20 s: 2 health a unit, gone at the sixth (health -2).
  ItemInitial slowHarvest = *FindItemInitial(kHarvest);
  // Changed on a copy, which leaves the shared record alone. The plant keeps only a pointer to it,
  // so the copy must live as long as the plant is updated.
  slowHarvest.m_fMakeTime = 20.f;
  plant->m_pProductInitial = &slowHarvest;
  plant->m_pCurrentData->m_fHealth = 10.f;

  plant->DoInteract(*role);
  ASSERT_FALSE(Messages().empty());
  // The stamp 105 less the clock at 100 leaves 5 seconds.
  EXPECT_EQ(Messages().back(), FormatText(TextTable::Text_SecondsUntilMaturityFormat(), 5.f));
  EXPECT_TRUE(loot.empty());

  GameManager::m_fPlayedTime = 105.f;
  plant->OnUpdate();
  EXPECT_EQ(UnitsOf(plant->m_pStackItemList, kHarvest), 1);
  EXPECT_FLOAT_EQ(plant->m_pCurrentData->m_fHealth, 8.f);
  // The next unit is due one interval later: 105 + 20 = 125.
  EXPECT_FLOAT_EQ(plant->m_fMakeTime, 125.f);
  plant->DoInteract(*role);
  ASSERT_EQ(loot.size(), 1u);
  EXPECT_EQ(loot[0].ItemType(), kHarvest);
  EXPECT_EQ(UnitsOf(role->m_pBackPackDataList, kHarvest), 1);
  EXPECT_EQ(UnitsOf(plant->m_pStackItemList, kHarvest), 0);

  // Health falls from 8 through 6, 4, 2 and 0 to -2. The plant is still active at the start of
  // unit 6, so a health of exactly 0 does not remove it; only falling below does.
  for (int unit = 2; unit <= 6; ++unit) {
    ASSERT_TRUE(plant->m_bActiveGo) << "gone before unit " << unit;
    // The clock jumps to the plant's own next stamp, so each update yields one unit.
    GameManager::m_fPlayedTime = plant->m_fMakeTime;
    plant->OnUpdate();
  }
  EXPECT_FALSE(plant->m_bActiveGo);
  EXPECT_FLOAT_EQ(plant->m_pCurrentData->m_fHealth, -2.f);
  EXPECT_TRUE(Listed(kPlant).empty());
  EXPECT_EQ(UnitsOf(role->m_pBackPackDataList, kHarvest), 1) << "the units it held went with it";
}

TEST_F(FarmTest, AWitheredPlantGoesOnceUsed) {
  // Added to a plain object rather than taken from the pool, so the active flag has to be set by
  // hand.
  auto* wilt = sandbox->engine().CreateObject("Wilt")->AddComponent<Wilt>();
  wilt->m_bActiveGo = true;  // as its pool hands it out
  wilt->BuildInit(nullptr, nullptr, kIdleMakeTime, EItemType::None);
  wilt->DoDeploy();
  EXPECT_TRUE(wilt->m_bIsDeployed);
  Role* role = MakeRole(true);
  wilt->DoInteract(*role);
  EXPECT_FALSE(wilt->m_bActiveGo);
}

}  // namespace
