// Consumables: the medical members' use road from the use start to the refill, on oneself, on a
// mate and on a dead mate; food's buffs and experience; the talent book; the sleeping bag.
#include "combat/items/consumables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "characters/event_receiver.h"
#include "data/enums/armies_towns.h"
#include "data/enums/buff_types.h"
#include "data/enums/item_types.h"
#include "data/item_initial.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/assets/resources.h"
#include "equip_fixture.h"
#include "foundation/enum_traits.h"
#include "foundation/game_manager.h"
#include "foundation/persist/persist_manager.h"
#include "foundation/persist/persist_records.h"
#include "foundation/text/text_table.h"
#include "match/match.h"

namespace items_testing {
namespace {

using hw::BuffType;
using hw::EItemType;

// The one backpack slot that Hold and Make both use, so a test can read the count or the redraw's
// target there.
constexpr int kSlot = 3;

class ConsumablesTest : public EquipTest {
 protected:
  // The hooks are static and hold references to locals of single tests, so they are emptied before
  // another test could call them.
  ~ConsumablesTest() override {
    hw::SleepBag::s_showTransmitPanel = {};
    hw::CharacterServices::s_ui = {};
  }

  // A living role of 100 maximum health whose own healing adds `heal`.
  hw::Role* Body(float health, float heal = 0.f, bool player = false) {
    // The maximum comes from the additional health. A health of 0 gives the dead mate of the later
    // test.
    hw::Role* r = LivingRole(player);
    r->m_fAdditionalHealth = 100.f;
    r->m_fAdditionalHeal = heal;
    r->m_pCurrentData->SetHealth(health);
    return r;
  }

  // A pooled item of the type in hand, from a slot of `count`.
  hw::Medicine* Hold(hw::Role& role, EItemType type, int count) {
    // Null comes back either when no item was given or when the pooled item is not a Medicine, so
    // the tests check the result.
    hw::Item* item = Give(role, kSlot, type, count);
    if (!item) return nullptr;
    role.m_pAcitveItem = item;
    item->OutSlot();
    return dynamic_cast<hw::Medicine*>(item);
  }

  // A consumable of a record made here, held by the role (these kinds have no pooled template).
  template <class T>
  T* Make(hw::Role& role, const hw::ItemInitial& record) {
    // The item keeps a pointer to the record, which must therefore outlive it in use; a test can
    // also change the record later and the item sees the new values. The slot is attached as it
    // is, with no units put in.
    auto* item = sandbox->engine().CreateObject("Consumable")->AddComponent<T>();
    item->m_pInitialData = &record;
    item->m_pOwner = &role;
    item->m_pStackItem = &role.m_pBackPackDataList[kSlot];
    role.m_pAcitveItem = item;
    return item;
  }

  static float Health(const hw::Character& c) { return c.m_pCurrentData->Health(); }
};

// One table for the medical members: the use animation, the effect, the unit used and the
// refill's delay (none: -1).
TEST_F(ConsumablesTest, EachMedicalMemberPlaysItsUseAppliesItsEffectUsesOneUnitAndRefillsAfterItsDelay) {
  // The medkit raises health to a level instead of adding to it: 65 for a maximum of 100, plus the
  // user's healing of 10, gives 75. Health of 90 is above that level and stays.
  struct Case {
    EItemType type;
    bool patient;
    bool visible;
    float before;
    int direction;
    float after;
    // Effects over time are stored on the target as a number of ticks and an amount for each. The
    // syringe fills health to 100 at once and leaves 60 ticks of -5, while the pain killer leaves
    // health at 20 and sets 60 ticks of 15.
    int ticks;
    float perTick;
    float refill;
  };
  // The user's own healing is 10 throughout.
  const Case cases[] = {
      {EItemType::Medkit, false, true, 20.f, 2, 75.f, 0, 0.f, 0.6f},
      {EItemType::Medkit, true, true, 20.f, 4, 75.f, 0, 0.f, 0.6f},
      {EItemType::Medkit, false, true, 90.f, 2, 90.f, 0, 0.f, 0.6f},  // never lowers health
      {EItemType::Bandage, false, true, 30.f, 4, 80.f, 0, 0.f, 0.5f},
      {EItemType::Bandage, true, false, 30.f, 4, 80.f, 0, 0.f, 0.5f},  // refilled even when not seen
      {EItemType::Bandage, true, true, 70.f, 4, 70.f, 0, 0.f, 0.5f},   // above its threshold of 60
      {EItemType::Syringe, false, true, 20.f, 2, 100.f, 60, -5.f, 0.7f},
      {EItemType::Syringe, true, false, 20.f, 4, 100.f, 60, -5.f, -1.f},
      {EItemType::PainKiller, false, true, 20.f, 3, 20.f, 60, 15.f, 1.8f},
      {EItemType::PainKiller, true, true, 20.f, 4, 20.f, 60, 15.f, 1.8f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << hw::EnumName(c.type) << (c.patient ? " on a mate" : " on oneself") << " from "
                                    << c.before);
    // The two bodies differ in their healing, 10 for the user and 0 for the patient, so a mate
    // raised to 75 by a medkit shows that the user's healing is the one that counts.
    hw::Role* user = Body(c.patient ? 100.f : c.before, 10.f);
    // Visibility matters to the refill: the syringe given to a mate by an unseen user has none,
    // while the bandage in the same situation still has its 0.5 s.
    user->m_bIsVisable = c.visible;
    hw::Role* patient = c.patient ? Body(c.before) : nullptr;
    hw::Character* target = patient ? patient : user;
    hw::Medicine* med = Hold(*user, c.type, 2);
    ASSERT_NE(med, nullptr) << "the template carries its member class";
    // The desired character is what the item treats when one is set; without it the target is the
    // user.
    if (patient) user->m_pDesireInteractiveCharacter = patient;

    // Starting the use only plays the animation and starts the clocks. Health, ticks and the unit
    // are touched by the event further down.
    med->OnChargeStart();
    EXPECT_EQ(user->m_iAttackDirectionAnimator, c.direction);
    // The hold is read from the item because each member may set its own time, and a different one
    // for oneself and for a mate.
    const float hold = c.patient ? med->m_fUseForOtherTime : med->m_fUseForSelfTime;
    EXPECT_GT(hold, 0.f);
    EXPECT_NEAR(user->m_pLoseControlClock.Remaining(), hold, 1e-3f);
    EXPECT_NEAR(target->m_pInUseSlotUClock.Remaining(), hold, 1e-3f);
    if (patient) {
      EXPECT_NEAR(patient->m_pLoseControlClock.Remaining(), hold, 1e-3f);
    }

    // No animator runs here, so the use frame's event is sent by hand. It applies the effect, uses
    // the unit and schedules the refill in one call.
    user->ReceiverAnimEvent(15);
    EXPECT_FLOAT_EQ(Health(*target), c.after);
    EXPECT_EQ(target->m_iHealOrInjuryCout, c.ticks);
    EXPECT_FLOAT_EQ(target->m_fHealOrInjury, c.perTick);
    EXPECT_EQ(user->m_pBackPackDataList[kSlot].m_iCount, 1) << "one unit used";
    EXPECT_FALSE(user->m_pDesireInteractiveCharacter.Get()) << "the patient is forgotten";
    EXPECT_EQ(user->m_pReloadSlotActionClock.IsRunning(), c.refill > 0.f);
    if (c.refill > 0.f) {
      EXPECT_NEAR(user->m_pReloadSlotActionClock.Remaining(), c.refill, 1e-3f);
      EXPECT_EQ(user->m_pReloadSlotActionClock.actionParam.value1, kSlot) << "the same slot is drawn again";
    }
    // The redraw is cancelled so that a finished case leaves no pending action on its role.
    user->m_pReloadSlotActionClock.Clear();
  }
}

// The use goes through its normal start and event, and the stack falls from 2 to 1, but neither
// health nor ticks reach the patient and the redraw clock stays idle.
TEST_F(ConsumablesTest, ADeadMateTakesNothingButTheUnitIsUsedAndNothingIsRefilled) {
  for (EItemType type : {EItemType::Medkit, EItemType::Bandage, EItemType::Syringe, EItemType::PainKiller}) {
    SCOPED_TRACE(hw::EnumName(type));
    hw::Role* user = Body(100.f, 10.f);
    hw::Role* patient = Body(0.f);
    hw::Medicine* med = Hold(*user, type, 2);
    ASSERT_NE(med, nullptr);
    user->m_pDesireInteractiveCharacter = patient;
    med->OnChargeStart();
    user->ReceiverAnimEvent(15);
    EXPECT_FLOAT_EQ(Health(*patient), 0.f);
    EXPECT_EQ(patient->m_iHealOrInjuryCout, 0);
    EXPECT_EQ(user->m_pBackPackDataList[kSlot].m_iCount, 1);
    EXPECT_FALSE(user->m_pReloadSlotActionClock.IsRunning());
  }
}

// The whole road on a role that animates: A starts the use clip, its use frame heals and uses a
// unit, and the refill draws the next unit into the hand.
TEST_F(ConsumablesTest, AMedkitInHandHealsOnItsUseFrameAndTheNextUnitComesIntoTheHand) {
  hw::Role* role = Body(20.f);
  role->m_pCurrentData->m_fStamina = 8.f;
  role->m_pCurrentData->m_fAgility = 1.f;  // clips play at the agility's speed
  auto* animator = role->gameObject().AddComponent<eng::Animator>();
  auto controller = std::dynamic_pointer_cast<const eng::AnimatorOverrideController>(
      sandbox->resources().Load("Animator/HumanoidDefault"));
  ASSERT_NE(controller, nullptr);
  animator->SetController(controller);
  role->m_pAnimator = animator;
  role->m_pDefaultAOT = controller;
  // Here the use frame has to come from the clip itself, and this receiver is what connects its
  // events to the role; the test never sends event 15 by hand.
  role->gameObject().AddComponent<hw::EventReceiver>()->m_pCharacter = role;
  hw::Character::MergeTransitionTable(*animator);
  sandbox->Step();

  hw::Item* first = Give(*role, kSlot, EItemType::Medkit, 2);
  ASSERT_NE(first, nullptr);
  // SwitchItem draws the slot named here, so the index has to be set first.
  role->m_iDesireSlotIndex = kSlot;
  role->SwitchItem();
  ASSERT_EQ(role->m_pAcitveItem.Get(), first);
  role->OnTouchDownA();
  role->OnTouchUpA();
  // Steps until the unit is used, but at most 30 times, so a clip that never sends its event fails
  // the check below instead of hanging the test.
  for (int i = 0; i < 30 && role->m_pBackPackDataList[kSlot].m_iCount == 2; ++i) sandbox->Step();
  EXPECT_EQ(role->m_pBackPackDataList[kSlot].m_iCount, 1);
  EXPECT_FLOAT_EQ(Health(*role), 65.f) << "raised to the kit's share of the maximum";
  // The hand is empty between the use and the refill, so the wait ends as soon as an item is held
  // again. The limit of 90 steps leaves room for the refill's delay.
  for (int i = 0; i < 90 && !role->m_pAcitveItem.Get(); ++i) sandbox->Step();
  hw::Item* next = role->m_pAcitveItem.Get();
  ASSERT_NE(next, nullptr) << "the refill drew the slot again";
  EXPECT_EQ(next->m_pStackItem, &role->m_pBackPackDataList[kSlot]);
}

TEST_F(ConsumablesTest, TheSyringeWarnsThePlayerOfItsSideEffect) {
  hw::Role* player = Body(50.f, 0.f, true);
  hw::Medicine* med = Hold(*player, EItemType::Syringe, 1);
  ASSERT_NE(med, nullptr);
  med->OnChargeStart();
  player->ReceiverAnimEvent(15);
  const std::vector<std::string> shown = Messages();
  // Searched for anywhere in the messages, so other texts shown during the use do not matter.
  EXPECT_NE(std::find(shown.begin(), shown.end(), hw::TextTable::Text_AdrenalineSideEffect()), shown.end());
}

TEST_F(ConsumablesTest, FoodBooksAndBagsPlayTheirUseAtTheirAnimationSpeed) {
  hw::ItemInitial record;
  hw::Role* user = Body(50.f);
  struct Case {
    hw::Medicine* item;
    int direction;
    float speed;
  };
  const Case cases[] = {{Make<hw::Food>(*user, record), 5, 1.f},
                        {Make<hw::TalentPointResetBook>(*user, record), 3, 4.f},
                        {Make<hw::SleepBag>(*user, record), 3, 4.f}};
  for (const Case& c : cases) {
    // The book and the bag expect the same direction and speed. Without this reset, the values
    // left by the book would let the bag pass even if it did nothing.
    user->m_iAttackDirectionAnimator = -1;
    user->m_pTemporaryAnimationSpeedClock.Stop();
    // Make puts each new item into the hand, so after the table is built the last one is held;
    // every case has to take its own item back.
    user->m_pAcitveItem = c.item;
    c.item->Heal();
    EXPECT_EQ(user->m_iAttackDirectionAnimator, c.direction);
    EXPECT_FLOAT_EQ(user->m_pTemporaryAnimationSpeedClock.Value(), c.speed);
    EXPECT_NEAR(user->m_pTemporaryAnimationSpeedClock.Remaining(), 2.5f, 1e-3f);
  }
}

TEST_F(ConsumablesTest, FoodAppliesTheBuffOfItsRecordAndFeedsOnlyTheEater) {
  // Health food adds its value and the eater's healing up to the maximum: 50 + 30 + 10 is 90, and
  // from 95 it stops at 100. HealthOver may pass the maximum by the food's own value: 95 + 40
  // would be 135 and stops at 130. Armor leaves health alone, so the healing of 10 is not added
  // either.
  struct Case {
    BuffType buff;
    float value;
    float health;
    float expectHealth;
  };
  // The eater's own healing is 10; its maximum health 100.
  const Case cases[] = {
      {BuffType::Health, 30.f, 50.f, 90.f},
      {BuffType::Health, 30.f, 95.f, 100.f},
      {BuffType::HealthOver, 30.f, 95.f, 130.f},
      {BuffType::HealthOver, 5.f, 50.f, 65.f},
      {BuffType::Armor, 0.5f, 50.f, 50.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.buff) << " from " << c.health);
    hw::ItemInitial record;
    record.m_eBuffType = c.buff;
    record.m_fHealth = c.value;
    record.m_fHunger = 20.f;
    record.m_fThirst = 5.f;
    hw::Role* user = Body(c.health, 10.f);
    // The argument says who eats: true is the user, false is the desired character.
    Make<hw::Food>(*user, record)->OnMedicineEvent(true);
    EXPECT_FLOAT_EQ(Health(*user), c.expectHealth);
    EXPECT_FLOAT_EQ(user->m_pCurrentData->m_fHunger, 20.f);
    EXPECT_FLOAT_EQ(user->m_pCurrentData->m_fThirst, 5.f);
    EXPECT_NEAR(user->m_pReloadSlotActionClock.Remaining(), 1.8f, 1e-3f);
    user->m_pReloadSlotActionClock.Clear();
  }

  hw::ItemInitial record;
  record.m_fHunger = 20.f;
  record.m_fThirst = 5.f;
  hw::Role* user = Body(50.f);
  hw::Role* mate = Body(50.f);
  hw::Food* food = Make<hw::Food>(*user, record);
  // Each call rewrites the record that the food points to and names the mate again, so one food
  // item can serve several different meals.
  const auto eat = [&](BuffType buff, float value) {
    record.m_eBuffType = buff;
    record.m_fHealth = value;
    user->m_pDesireInteractiveCharacter = mate;
    food->OnMedicineEvent(false);
  };
  eat(BuffType::Attack, 2.f);
  EXPECT_FLOAT_EQ(mate->m_pTemporaryAttackClock.Value(), 2.f);
  EXPECT_NEAR(mate->m_pTemporaryAttackClock.Remaining(), 120.f, 1e-3f);
  eat(BuffType::Speed, 1.5f);
  // The second meal adds its value, 1.5 + 1.5 = 3, but not its time: 120 seconds remain, not 240.
  eat(BuffType::Speed, 1.5f);
  EXPECT_FLOAT_EQ(mate->m_fTemporarySpeed, 3.f);
  EXPECT_NEAR(mate->m_pTemporarySpeedClock.Remaining(), 120.f, 1e-3f);
  EXPECT_FLOAT_EQ(mate->m_pCurrentData->m_fHunger, 0.f) << "a fed mate stays hungry";
  EXPECT_FLOAT_EQ(user->m_pCurrentData->m_fHunger, 0.f);
}

TEST_F(ConsumablesTest, AStaminaMealEatenWhileTheFirstLastsAddsToItsBonus) {
  hw::ItemInitial record;
  record.m_eBuffType = BuffType::Stamina;
  record.m_fHealth = 3.f;
  hw::Role* user = Body(50.f);
  // The maximum is 10 before the meal. The bonus of 3 raises it to 13 and the stamina of 2 is
  // filled up to that; the second meal makes it 16.
  user->m_fAdditionalStamina = 10.f;
  user->m_pCurrentData->m_fStamina = 2.f;
  hw::Food* food = Make<hw::Food>(*user, record);
  food->OnMedicineEvent(true);
  EXPECT_FLOAT_EQ(user->m_pTemporaryStaminaClock.Value(), 3.f);
  EXPECT_FLOAT_EQ(user->m_pCurrentData->m_fStamina, 13.f) << "stamina filled to the new maximum";
  // One second passes so that a restarted clock can be told from one left running: the second meal
  // must show the full 360 seconds, not 359.
  sandbox->StepSeconds(1.f);
  food->OnMedicineEvent(true);
  EXPECT_FLOAT_EQ(user->m_pTemporaryStaminaClock.Value(), 6.f);
  EXPECT_NEAR(user->m_pTemporaryStaminaClock.Remaining(), 360.f, 1e-3f);
  EXPECT_FLOAT_EQ(user->m_pCurrentData->m_fStamina, 16.f);
}

TEST_F(ConsumablesTest, ManaFoodFillsByTheMaximumsShareAndShowsTheFullBarToThePlayerWhenCapped) {
  std::vector<float> bars;
  // Records each fill the bar is given, so the test can also see that the first, uncapped meal
  // sends nothing.
  hw::CharacterServices::s_ui.manaBar = [&](float fill) { bars.push_back(fill); };
  hw::ItemInitial record;
  record.m_eBuffType = BuffType::Mana;
  record.m_fHealth = 0.25f;
  hw::Role* player = Body(50.f, 0.f, true);
  player->m_fAdditionalMana = 100.f;
  player->m_pCurrentData->m_fMana = 10.f;
  hw::Food* food = Make<hw::Food>(*player, record);
  food->OnMedicineEvent(true);
  // A quarter of the maximum of 100 is added to the 10 already there. From 90 the same meal would
  // reach 115, so it stops at 100 and the bar is shown full.
  EXPECT_FLOAT_EQ(player->m_pCurrentData->m_fMana, 35.f);
  EXPECT_TRUE(bars.empty());
  player->m_pCurrentData->m_fMana = 90.f;
  food->OnMedicineEvent(true);
  EXPECT_FLOAT_EQ(player->m_pCurrentData->m_fMana, 100.f);
  EXPECT_EQ(bars, std::vector<float>{1.f});
}

TEST_F(ConsumablesTest, FoodsExperienceDependsOnItsSubTypeItsRecipeAndWhoEatsIt) {
  struct Case {
    EItemType sub;
    bool recipe;
    bool toSelf;
    int exp;
  };
  // Price 25: twice is 50, half is 12.
  const Case cases[] = {
      {EItemType::FlowerSubType, false, true, 50},   {EItemType::FlowerSubType, false, false, 50},
      {EItemType::MushroomSubType, false, true, 0},  {EItemType::MushroomSubType, true, true, 12},
      {EItemType::MushroomSubType, false, false, 50}, {EItemType::FruitSubType, true, false, 12},
      {EItemType::FruitSubType, false, false, 0},
  };
  for (const Case& c : cases) {
    hw::ItemInitial record;
    record.m_iPrice = 25;
    record.m_eSubTypeOrProduct = c.sub;
    // An empty ingredient list is enough: having a list at all is what marks a recipe, not what it
    // contains.
    if (c.recipe) record.m_pFormulaItemTypeList.emplace();
    // Half the price is an integer division, so 25 gives 12. A recipe brings the half price
    // whether eaten or fed, while a raw mushroom brings nothing to its eater and 50 to a fed mate.
    EXPECT_EQ(hw::Food::ExperienceOf(record, c.toSelf), c.exp)
        << hw::EnumName(c.sub) << (c.recipe ? " with a recipe" : "") << (c.toSelf ? " eaten" : " fed");
  }

  // Fed to a mate, the mate gains it.
  hw::ItemInitial mushroom;
  mushroom.m_iPrice = 25;
  mushroom.m_eSubTypeOrProduct = EItemType::MushroomSubType;
  hw::Role* user = Body(50.f);
  hw::Role* mate = Body(50.f);
  // Experience is kept in the persist record, so both roles need one: the mate's to gain it and
  // the user's to show that it gained nothing.
  user->m_pCharacterPersist = std::make_shared<hw::CharacterPersist>();
  mate->m_pCharacterPersist = std::make_shared<hw::CharacterPersist>();
  mate->m_pCharacterPersist->Lv = 1;
  user->m_pDesireInteractiveCharacter = mate;
  Make<hw::Food>(*user, mushroom)->OnMedicineEvent(false);
  EXPECT_EQ(mate->m_pCharacterPersist->Ex, 50);
  EXPECT_EQ(user->m_pCharacterPersist->Ex, 0);
}

TEST_F(ConsumablesTest, TheTalentBookGivesBackEverySpentPointSavesAndSaturatesTheSum) {
  // The manager is reached through a single instance, so one is created only when none exists yet.
  if (!hw::PersistManager::Instance()) sandbox->engine().CreateObject("Persist")->AddComponent<hw::PersistManager>();
  hw::ItemInitial record;
  hw::Role* player = Body(50.f, 0.f, true);
  sandbox->match().m_pPlayer = player;
  player->m_pCharacterPersist = std::make_shared<hw::CharacterPersist>();
  hw::CharacterPersist& p = *player->m_pCharacterPersist;
  // The spent points are 2 + 1 + 2 = 5, and with the 3 already in TaSP the book must leave 8
  // there.
  p.HlSP = 2;
  p.SmSP = 1;
  p.AgSP = 2;
  p.TaSP = 3;
  hw::TalentPointResetBook* book = Make<hw::TalentPointResetBook>(*player, record);
  book->OnMedicineEvent(true);
  EXPECT_EQ(p.TaSP, 8);
  for (std::uint8_t spent : {p.HlSP, p.SmSP, p.MaSP, p.SgSP, p.AgSP, p.ItSP, p.GgSP, p.FtSP}) EXPECT_EQ(spent, 0);
  const std::vector<std::string> shown = Messages();
  EXPECT_NE(std::find(shown.begin(), shown.end(), hw::TextTable::Text_GameProgressHasBeenSaved()), shown.end());

  // 200 + 100 + 10 is 310, more than an 8-bit count can hold. Wrapping round would leave 54, so
  // the sum must stop at 255 instead.
  p.HlSP = 200;
  p.FtSP = 100;
  p.TaSP = 10;
  book->OnMedicineEvent(true);
  EXPECT_EQ(p.TaSP, 255) << "the sum stops at the count's top";
  EXPECT_EQ(p.HlSP, 0);
}

TEST_F(ConsumablesTest, TheSleepingBagAddsTheTownOnceAndOpensTheTravelPanelEachTime) {
  if (!hw::PersistManager::Instance()) sandbox->engine().CreateObject("Persist")->AddComponent<hw::PersistManager>();
  hw::GameManager* game = hw::GameManager::Instance();
  ASSERT_NE(game, nullptr);
  hw::PersistManager* persist = hw::PersistManager::Instance();
  // Towns known from before would spoil the exact comparison below, so the list starts empty.
  persist->m_pTransmitScenePersistList.clear();
  game->m_eTown = static_cast<hw::ETown>(3);
  int panels = 0;
  hw::SleepBag::s_showTransmitPanel = [&] { ++panels; };
  hw::ItemInitial record;
  hw::Role* user = Body(50.f);
  hw::SleepBag* bag = Make<hw::SleepBag>(*user, record);
  bag->OnMedicineEvent(true);
  // The second use meets a town that is already listed: it must add no duplicate but still open
  // the panel, giving one entry and two panels.
  bag->OnMedicineEvent(true);
  EXPECT_EQ(persist->m_pTransmitScenePersistList, std::vector<std::int32_t>{3});
  EXPECT_EQ(panels, 2);
  EXPECT_FALSE(user->m_pReloadSlotActionClock.IsRunning()) << "a bag is not refilled";
}

}  // namespace
}  // namespace items_testing
