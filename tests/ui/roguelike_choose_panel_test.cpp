// The roguelike choice in the sandbox's match, by taps on a seeded run: the grade-up rule, the
// grants of weapons, ammunition and magics (the fifth replacing the one at the next slot, an
// owned one changing nothing), the pause of advert mode with its close, the advert's grant, and
// drags reaching the camera's touch pad.
#include "ui/roguelike_choose_panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "characters/character.h"
#include "combat/magic/magic_grant.h"
#include "data/item_initial.h"
#include "data/item_registry.h"
#include "data/magic/magic.h"
#include "data/stack_item.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/platform/fake_ad_sdk.h"
#include "engine/ui/ui_driver.h"
#include "foundation/ui/ui_manager.h"
#include "platform/ad_reward_manager.h"
#include "platform/advert_manager.h"
#include "platform/sandbox_fixture.h"
#include "ui/camera_manager.h"

namespace {

using hw::EItemType;
using hw::EMagicType;
using hw::RoguelikeChoosePanel;

// A test puts a known pick into a cell with SetInfo before it taps, so the result does not hang on
// what the panel drew. Grants are then read from the player's backpack or magics, and the close
// from the UI manager.
class RoguelikeTest : public sandbox_testing::SandboxFixture {
 protected:
  RoguelikeTest() {
    eng::Engine& engine = sandbox->engine();
    // Open and IsOpen go through the manager's Instance(), so one has to exist in the scene before
    // a test first calls them.
    engine.CreateObject("UIManager")->AddComponent<hw::UIManager>();
    player = sandbox->Spawn(hw::ECharacterType::Soldier, hw::ETeam::TeamA, {0.f, 0.f, 5.f}, true);
    EXPECT_NE(player, nullptr);
    sandbox->Step();
    // Emptied after the step, so that whatever the soldier carries by then does not count in
    // Carried or raise the grade of an offer.
    Empty();
  }
  // Advert mode sets the time scale to 0, and the drag test ends with the panel still open. The
  // engine's time would stay stopped after it.
  ~RoguelikeTest() override { eng::GetEngine().time().timeScale = 1.f; }

  void Empty() {
    for (hw::StackItem& slot : player->m_pBackPackDataList) slot.SetItemType(EItemType::None);
  }
  // The mode travels as one optional argument: true for advert mode, no argument at all for free
  // mode.
  RoguelikeChoosePanel& Open(bool advert) {
    hw::UIManager::Instance()->ShowSurface(hw::EUIType::RoguelikeChoosePanel, advert ? hw::UIArgs{true} : hw::UIArgs{});
    auto* panel = hw::UIManager::Instance()->GetActiveUIBase<RoguelikeChoosePanel>(hw::EUIType::RoguelikeChoosePanel);
    EXPECT_NE(panel, nullptr);
    return *panel;
  }
  bool IsOpen() const { return hw::UIManager::Instance()->UIBaseIsActive(hw::EUIType::RoguelikeChoosePanel); }
  void Tap(RoguelikeChoosePanel& panel, const std::string& path) {
    EXPECT_EQ(eng::ui::UIDriver(panel.gameObject()).Click(path), eng::ui::DriveResult::Ok) << path;
    sandbox->engine().StepFrames(20);  // the close's animation ends
  }
  hw::RoguelikeChooseCell& Cell(RoguelikeChoosePanel& panel, std::size_t i) {
    return *panel.m_pRoguelikeChooseCellList.at(i).Get();
  }
  // Adds up the slots, since one type can be spread over several stacks. A type that is not
  // carried gives 0.
  std::int32_t Carried(EItemType type) const {
    std::int32_t n = 0;
    for (const hw::StackItem& slot : player->m_pBackPackDataList)
      if (slot.m_eItemType == type) n += slot.m_iCount;
    return n;
  }

  hw::Character* player = nullptr;
};

TEST_F(RoguelikeTest, AnOfferIsOneGradeAboveTheBestOfItsFamilyCarried) {
  struct Case {
    std::vector<EItemType> carried;
    EItemType drawn, offered;
  };
  using I = EItemType;
  // Carrying nothing, or a gun of another family, leaves the drawn AK47 as it is. Blue leads to
  // Purple, and a Green beside it changes nothing, because the best one counts. The plain AK47 and
  // the Gray one both lead to Green, so they stand on the same grade. Yellow is the top and is
  // offered again. Ammunition has no grades and stays itself.
  const Case cases[] = {
      {{}, I::AK47, I::AK47},
      {{I::AK47_Blue}, I::AK47, I::AK47_Purple},
      {{I::AK47_Blue, I::AK47_Green}, I::AK47, I::AK47_Purple},
      {{I::AK47}, I::AK47, I::AK47_Green},
      {{I::AK47_Gray}, I::AK47, I::AK47_Green},
      {{I::AK47_Yellow}, I::AK47, I::AK47_Yellow},
      {{I::M4A1}, I::AK47, I::AK47},
      {{I::Ammo556}, I::Ammo556, I::Ammo556},
  };
  for (const Case& c : cases) {
    // The cases share one player. Without this the Green that the third case puts in the second
    // slot would still be there in the fourth, and the best carried would be Green instead of the
    // plain AK47.
    Empty();
    for (std::size_t i = 0; i < c.carried.size(); ++i) player->m_pBackPackDataList.at(i).SetItemType(c.carried[i]);
    EXPECT_EQ(RoguelikeChoosePanel::OfferFor(c.drawn, player), c.offered)
        << "carrying " << c.carried.size() << " offered " << static_cast<int>(c.offered);
  }
}

TEST_F(RoguelikeTest, FreeModeGrantsAWeaponWithItsAmmunitionOnTapWithoutPausing) {
  RoguelikeChoosePanel& panel = Open(false);
  EXPECT_FLOAT_EQ(eng::GetEngine().time().timeScale, 1.f);
  EXPECT_FALSE(panel.m_pADBGImage->activeSelf());
  ASSERT_EQ(panel.m_pRoguelikeChooseCellList.size(), static_cast<std::size_t>(RoguelikeChoosePanel::kCellCount));
  Cell(panel, 0).SetInfo(0, EItemType::AK47, panel);
  const hw::ItemInitial* gun = hw::FindItemInitial(EItemType::AK47);
  ASSERT_NE(gun, nullptr);
  Tap(panel, "Cell_0");
  // The gun comes as one full stack and its ammunition under its own item type, with the gun's
  // total as the amount. Carried sums that amount however many slots it fills.
  EXPECT_EQ(Carried(EItemType::AK47), hw::StackItem::StackLimitOf(gun));
  EXPECT_EQ(Carried(gun->m_eConsumeItemType), gun->m_iTotalAmmo);
  EXPECT_FALSE(IsOpen());
}

TEST_F(RoguelikeTest, AmmunitionIsNeverUpgradedAndComesAsThreeStacks) {
  player->m_pBackPackDataList.at(0).SetItemType(EItemType::Ammo556);
  // A single round makes the start small but visible in the total. With a stack limit of 30, for
  // example, the expected sum would be 1 + 3 * 30 = 91.
  player->m_pBackPackDataList.at(0).m_iCount = 1;
  RoguelikeChoosePanel& panel = Open(false);
  // The offer is worked out while the same ammunition is carried, which is the case in which a
  // weapon would go up a grade.
  Cell(panel, 1).SetInfo(1, RoguelikeChoosePanel::OfferFor(EItemType::Ammo556, player), panel);
  EXPECT_EQ(Cell(panel, 1).m_eItemType, EItemType::Ammo556);
  Tap(panel, "Cell_1");
  EXPECT_EQ(Carried(EItemType::Ammo556), 1 + 3 * hw::StackItem::StackLimitOf(hw::FindItemInitial(EItemType::Ammo556)));
}

TEST_F(RoguelikeTest, AFifthMagicReplacesTheOneAtTheNextSlotAndAnOwnedOneChangesNothing) {
  // With the magics and the next-slot index both reset, the four grants take slots 0 to 3 in the
  // order listed, and the index comes round to 0, where HealCircle sits.
  player->m_pCurrentMagicDict.clear();
  player->m_iMagicEmptyIndex = 0;
  for (EMagicType m : {EMagicType::HealCircle, EMagicType::StunKnife, EMagicType::EchoStomp, EMagicType::DashMove})
    hw::GrantMagicOfType(*player, m);
  ASSERT_EQ(player->m_pCurrentMagicDict.size(), 4u);
  RoguelikeChoosePanel& panel = Open(false);
  Cell(panel, 0).SetInfo(0, EMagicType::Jet, panel);
  Tap(panel, "Cell_0");
  EXPECT_EQ(player->m_pCurrentMagicDict.size(), 4u);
  EXPECT_TRUE(player->m_pCurrentMagicDict.contains(EMagicType::Jet));
  EXPECT_FALSE(player->m_pCurrentMagicDict.contains(EMagicType::HealCircle)) << "the first slot, wrapped to";
  // The new magic takes over the slot number of the one it replaced, so the slots stay 0 to 3
  // without a gap.
  EXPECT_EQ(player->m_pCurrentMagicDict.at(EMagicType::Jet)->m_iIndex, 0);

  RoguelikeChoosePanel& again = Open(false);
  Cell(again, 0).SetInfo(0, EMagicType::StunKnife, again);
  // A copy from before the tap, so the comparison covers all four entries and not just StunKnife.
  // The panel still closes, though nothing was granted.
  const auto before = player->m_pCurrentMagicDict;
  Tap(again, "Cell_0");
  EXPECT_EQ(player->m_pCurrentMagicDict, before);
  EXPECT_FALSE(IsOpen());
}

TEST_F(RoguelikeTest, AdvertModePausesAndItsCloseLeavesWithoutARewardAndTimeRunning) {
  RoguelikeChoosePanel& panel = Open(true);
  EXPECT_FLOAT_EQ(eng::GetEngine().time().timeScale, 0.f);
  EXPECT_TRUE(panel.m_pADBGImage->activeSelf());
  Cell(panel, 2).SetInfo(2, EItemType::AK47, panel);
  Tap(panel, "Cell_2");  // no advert manager: nothing is shown, nothing granted
  // The tap is remembered although no advert could be shown. The panel stays open, so the player
  // can still leave by the close button.
  EXPECT_EQ(panel.m_bADRoguelikeChooseIndex, 2);
  EXPECT_EQ(Carried(EItemType::AK47), 0);
  EXPECT_TRUE(IsOpen());
  // The button is tapped while the time scale is 0, so the close has to get through without
  // running game time, and it must set the scale back to 1.
  Tap(panel, RoguelikeChoosePanel::kCloseButtonName);
  EXPECT_FALSE(IsOpen());
  EXPECT_FLOAT_EQ(eng::GetEngine().time().timeScale, 1.f);
  EXPECT_EQ(Carried(EItemType::AK47), 0);
}

TEST_F(RoguelikeTest, AWatchedAdvertGrantsThePickOfItsCell) {
  // The advert manager is reached through a static Instance(), so its state is reset before this
  // test and again at its end, to keep it from reaching others.
  hw::AdvertManager::ResetForTests();
  eng::Engine& engine = sandbox->engine();
  engine.System<eng::FakeAdSdk>();
  engine.CreateObject("Ads")->AddComponent<hw::AdRewardManager>();
  // The SDK and the reward manager are put in place before Init, and two frames follow before the
  // panel asks for an advert.
  hw::AdvertManager::Instance().Init();
  engine.StepFrames(2);
  RoguelikeChoosePanel& panel = Open(true);
  Cell(panel, 1).SetInfo(1, EItemType::AK47, panel);
  // The frames that Tap runs are enough for the fake advert to finish and report its reward. The
  // pick granted is that of the tapped cell, the same full stack that free mode gives.
  Tap(panel, "Cell_1");
  EXPECT_EQ(Carried(EItemType::AK47), hw::StackItem::StackLimitOf(hw::FindItemInitial(EItemType::AK47)));
  EXPECT_FALSE(IsOpen());
  EXPECT_FLOAT_EQ(engine.time().timeScale, 1.f);
  hw::AdvertManager::ResetForTests();
}

TEST_F(RoguelikeTest, DragsOnThePanelTurnTheCamerasTouchPad) {
  eng::GameObject* pad = sandbox->engine().CreateObject("TouchPad");
  auto* touch = pad->AddComponent<hw::TouchPad>();
  // Opened in advert mode, so the drag has to reach the touch pad while the game is paused.
  RoguelikeChoosePanel& panel = Open(true);
  panel.OnDrag({100.f, 0.f});
  // That the pad moved is all that is asked; the amount depends on scaling that this test does not
  // fix.
  EXPECT_NE(touch->HorizontalValue(), 0.f);
}

}  // namespace
