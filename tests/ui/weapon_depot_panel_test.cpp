// The weapon depot in the lobby: browsing clamped at both ends, the lock texts and advert button
// through credits (also from the advert manager's reward), weapons without a record, pictures that
// name no weapon, and one panel object at a time.
#include "ui/weapon_depot_panel.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_build.h"
#include "foundation/persist/level_unlocks.h"
#include "foundation/persist/player_progress.h"
#include "item_panels_fixture.h"
#include "platform/ad_reward_manager.h"

namespace {

using namespace hw;
using eng::ui::DriveResult;
using item_panels_testing::ItemPanelsTest;

class WeaponDepotTest : public ItemPanelsTest {
 protected:
  // Only creates the panel. Each test calls InitArgs itself where it needs it, after it has
  // prepared unlock records or pictures.
  WeaponDepotTest() {
    eng::GameObject& o = eng::ui::CreateUIObject(ui().GetUIRoot()->gameObject(), "WeaponDepotPanel");
    depot = o.AddComponent<WeaponDepotPanel>();
  }
  // Destroys the registered panel at once. If it stayed registered, the next test's panel would
  // count as a second one and destroy its own object.
  ~WeaponDepotTest() override {
    if (WeaponDepotPanel* d = WeaponDepotPanel::Instance()) engine().DestroyImmediate(&d->gameObject());
  }
  DriveResult Tap(const std::string& path) { return eng::ui::UIDriver(depot->gameObject()).Click(path); }
  static WeaponUnlockDict& Unlocks() { return PlayerProgress::Instance().m_pWeaponUnlockDict; }
  bool AdvertButton() const { return depot->m_pRewardADButton->activeSelf(); }
  // Joins the names of all active pictures, so a result equal to one name also proves that no
  // other picture is visible.
  std::string Shown() const {
    std::string shown;
    for (const auto& h : depot->m_pSelectedWeaponImageList)
      if (h->activeSelf()) shown += h->name();
    return shown;
  }
  WeaponDepotPanel* depot = nullptr;
};

TEST_F(WeaponDepotTest, BrowsingShowsOnePictureAndStopsAtBothEnds) {
  depot->InitArgs({});
  ASSERT_EQ(depot->m_pSelectedWeaponImageList.size(), 7u) << "the pictures of content/panels/weapon_depot.json";
  EXPECT_EQ(Shown(), "Weapon_AK47");
  ASSERT_EQ(Tap("OnLeft"), DriveResult::Ok);
  EXPECT_EQ(depot->m_iIndex, 0);
  ASSERT_EQ(Tap("OnRight"), DriveResult::Ok);
  EXPECT_EQ(depot->SelectedWeaponType(), EItemType::M4A1);
  EXPECT_EQ(Shown(), "Weapon_M4A1");
  // Ten steps from index 1 would reach 11, but the seven pictures end at index 6.
  for (int i = 0; i < 10; ++i) depot->OnRight();
  EXPECT_EQ(depot->m_iIndex, 6);
  EXPECT_EQ(depot->SelectedWeaponType(), EItemType::Sword);
  EXPECT_EQ(Shown(), "Weapon_Sword");
}

TEST_F(WeaponDepotTest, ALockedWeaponCountsItsAdvertsUntilOpenAndThenChangesNoMore) {
  // Three adverts are needed and one has been seen, so two more credits open the weapon.
  Unlocks().Add(EItemType::AK47, ADUnLock(3, 1));
  depot->InitArgs({});
  EXPECT_EQ(depot->m_TipsText->text(), "观看3次视屏解锁该武器,已看1次视屏");
  EXPECT_EQ(depot->m_pLockStateText->text(), "");
  EXPECT_TRUE(AdvertButton());

  // The advert asked for here is the trial-character reward; granted, it credits the weapon.
  AdRewardManager* ads = AdRewardManager::Instance();
  ASSERT_NE(ads, nullptr);
  ads->m_eRewardType = RewardType::TrialCharacter;
  ads->GrantReward();
  EXPECT_EQ(Unlocks().Find(EItemType::AK47)->m_iADCurrentCount, 2);
  EXPECT_EQ(depot->m_TipsText->text(), "观看3次视屏解锁该武器,已看2次视屏");

  // The third credit reaches the required count and unlocks the weapon.
  depot->CallBackRewardAD();
  EXPECT_EQ(depot->m_pLockStateText->text(), "已解锁");
  EXPECT_FALSE(AdvertButton());
  EXPECT_EQ(depot->m_TipsText->text(), "观看3次视屏解锁该武器,已看2次视屏") << "the tip keeps its last text";
  // A credit after unlocking leaves the count at 3 instead of raising it to 4.
  depot->CallBackRewardAD();
  EXPECT_EQ(Unlocks().Find(EItemType::AK47)->m_iADCurrentCount, 3);

  WeaponUnlockDict stored;
  std::string error;
  // Decodes what was written to the preferences, which shows that the credits were saved and not
  // only counted in memory.
  ASSERT_TRUE(level_unlocks::DecodeWeapons(eng::Prefs::Current().GetString("ADWeapon"), stored, error)) << error;
  EXPECT_EQ(stored.Find(EItemType::AK47)->m_iADCurrentCount, 3);
}

TEST_F(WeaponDepotTest, AWeaponWithoutARecordIsOpenAndACreditAddsNone) {
  depot->InitArgs({});
  EXPECT_EQ(depot->m_pLockStateText->text(), "已解锁");
  EXPECT_FALSE(AdvertButton());
  depot->CallBackRewardAD();
  EXPECT_TRUE(Unlocks().empty());
  // Not even an empty dictionary is written when there is no record to credit.
  EXPECT_FALSE(eng::Prefs::Current().HasKey("ADWeapon"));
}

TEST_F(WeaponDepotTest, PicturesThatNameNoWeaponAreLeftOutAndCaseIsIgnored) {
  EXPECT_EQ(WeaponDepotPanel::PictureType("weapon_ak47"), EItemType::AK47);
  EXPECT_EQ(WeaponDepotPanel::PictureType("Weapon_Nothing"), EItemType::None);
  // The "weapon_" prefix is required, in any case of letters; a bare weapon name does not match.
  EXPECT_EQ(WeaponDepotPanel::PictureType("AK47"), EItemType::None);
  // The list is replaced before InitArgs, which filters it: of the four names only the bow and the
  // sword remain.
  depot->m_pSelectedWeaponImageList.clear();
  for (const char* name : {"weapon_bow", "Weapon_Nothing", "Picture", "WEAPON_SWORD"})
    depot->m_pSelectedWeaponImageList.emplace_back(&eng::ui::CreateUIObject(depot->gameObject(), name));
  depot->InitArgs({});
  ASSERT_EQ(depot->m_pSelectedWeaponImageList.size(), 2u);
  depot->OnRight();
  // The first step reaches index 1, the last one, and this one must stay there.
  depot->OnRight();
  EXPECT_EQ(depot->SelectedWeaponType(), EItemType::Sword);
  EXPECT_EQ(Shown(), "WEAPON_SWORD");
}

TEST_F(WeaponDepotTest, ASecondPanelDestroysItsOwnObject) {
  eng::GameObject& other = eng::ui::CreateUIObject(ui().GetUIRoot()->gameObject(), "SecondDepot");
  // The handle is taken before the component is added, because adding it destroys the object.
  // After that the handle can still be asked, while the reference must not be used.
  const eng::Handle<eng::GameObject> second(&other);
  other.AddComponent<WeaponDepotPanel>();
  EXPECT_FALSE(second.Get());
  EXPECT_EQ(WeaponDepotPanel::Instance(), depot);
}

}  // namespace
