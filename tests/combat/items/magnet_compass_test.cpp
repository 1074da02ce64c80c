// Magnet drops (the flight, the pull, the collection), the compass (its quarry for each grade,
// the target in the player's hand, the message without one, the quest mark each frame) and the
// reward entry's setters.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "combat/items/compass.h"
#include "combat/items/magnet.h"
#include "combat/items/reward_entry.h"
#include "data/character_initial.h"
#include "data/enums/props.h"
#include "data/item_initial.h"
#include "foundation/text/text_table.h"
#include "items_fixture.h"
#include "match/match_base.h"
#include "platform/sandbox.h"
#include "world/prop.h"

namespace items_testing {
namespace {

using hw::EGrade;
using hw::EPropType;

// Steps the sandbox frame by frame to check how magnet drops fly, are pulled in and end, then how
// a compass picks and marks its quarry, and last what a reward entry looks up. In the magnet tests
// Launch starts a flight and notes the clock, and Player puts the match's player where the pull
// should or should not reach. In the compass tests quarries must be in the match's lists before
// Hold, because the target is chosen as the compass comes to hand; a replaced static hook then
// records each mark.
class MagnetTest : public ItemsTest {
 protected:
  MagnetTest() {
    eng::GameObject* o = sandbox->engine().CreateObject("Gem");
    drop = o->AddComponent<hw::DropGem>();  // the radius is squared as it is made: 5 m
    drop->m_bActiveGo = true;
    // A time on the game clock, far past any test here, so a drop that vanishes was taken and did
    // not expire. The lifetime test lowers it after Launch.
    drop->m_fCollectTime = 1000.f;
  }
  void Launch(const eng::Vector3& velocity) {
    drop->Init(7, start, velocity);
    launched = hw::GameManager::m_fTime;
  }
  hw::Role* Player(const eng::Vector3& at) {
    hw::Role* player = MakeRole(true);
    player->transform().SetPosition(at);
    sandbox->match().m_pPlayer = player;
    return player;
  }

  hw::DropGem* drop = nullptr;
  eng::Vector3 start{0.f, 1.f, 40.f};
  float launched = 0.f;
};

TEST_F(MagnetTest, ADropRisesAndLandsAtItsStartingHeightDistanceAwayAfterItsFlight) {
  // The stored distance is the square of the 5 m radius.
  EXPECT_FLOAT_EQ(drop->m_fDistance, 25.f);
  Launch({2.f, 0.f, 0.f});
  float highest = start.y;
  while (hw::GameManager::m_fTime < launched + 1.5f) {
    sandbox->Step();
    highest = std::max(highest, drop->transform().position().y);
  }
  const eng::Vector3 landed = drop->transform().position();
  // 2 m/s over a 1.5 s flight gives 3 m.
  EXPECT_NEAR(landed.x - start.x, 3.f, 0.1f);
  // The drop comes down at about 7.35 m/s, so a frame more or less shows far more in height than
  // sideways; 0.35 m is about 0.05 s of fall.
  EXPECT_NEAR(landed.y, start.y, 0.35f);
  EXPECT_NEAR(landed.z, start.z, 1e-5f);
  // Rising speed goes from 7.35 m/s to zero, so the average is half of it: 7.35 * 0.75 / 2 is
  // about 2.76 m.
  EXPECT_NEAR(highest - start.y, 7.35f * 0.75f / 2.f, 0.3f) << "the top of a 0.75 s rise";
  EXPECT_TRUE(drop->m_bActiveGo);
}

TEST_F(MagnetTest, ALandedDropClosesAFifthPerFrameAndIsTakenWithinAMetre) {
  Launch({0.f, 0.f, 0.f});
  // Just past the 1.5 s flight, so the pull is measured from a landed drop.
  sandbox->StepSeconds(1.6f);
  const eng::Vector3 at = drop->transform().position();
  Player(at + eng::Vector3(3.f, 0.f, 0.f));
  sandbox->Step(0.04f);
  EXPECT_NEAR(drop->transform().position().x - at.x, 3.f * 0.2f, 1e-3f);
  sandbox->Step(0.04f);
  // The fifth is of the gap that remains: 3 m leaves 2.4 m, and the next step covers 0.48 m, 1.08
  // m in all.
  EXPECT_NEAR(drop->transform().position().x - at.x, 0.6f + 2.4f * 0.2f, 1e-3f);
  while (drop->m_bActiveGo && hw::GameManager::m_fTime < launched + 5.f) sandbox->Step(0.04f);
  // The gap shrinks through 1.92, 1.54 and 1.23 to 0.98 m, within the metre. The loop's time limit
  // makes a drop that is not taken fail here instead of hanging the test.
  EXPECT_FALSE(drop->m_bActiveGo) << "taken";

  // The same drop flies again, so the flag cleared by the take and the object are switched on by
  // hand first.
  drop->m_bActiveGo = true;
  drop->gameObject().SetActive(true);
  Launch({0.f, 0.f, 0.f});
  sandbox->StepSeconds(1.6f);
  // Measured from where the drop is now: the player still stands near from the first half and may
  // have pulled it since it landed.
  sandbox->match().m_pPlayer.Get()->transform().SetPosition(drop->transform().position() + eng::Vector3(0.9f, 0.f, 0.f));
  sandbox->Step(0.04f);
  EXPECT_FALSE(drop->m_bActiveGo) << "0.9 m away: taken in the next frame";
}

TEST_F(MagnetTest, ADropBeyondItsRadiusStaysAndGoesBackToItsPoolAtItsLifetime) {
  Launch({0.f, 0.f, 0.f});
  // Set after Launch because it is an absolute time, 3 s past the launch.
  drop->m_fCollectTime = launched + 3.f;
  Player(start + eng::Vector3(6.f, 0.f, 0.f));
  // Leaves half a second after landing in which a pull would show; 6 m squared is 36, over the
  // stored 25.
  sandbox->StepSeconds(2.f);
  EXPECT_NEAR(drop->transform().position().x, start.x, 1e-5f) << "6 m: beyond the 5 m radius";
  EXPECT_TRUE(drop->m_bActiveGo);
  // 3.1 s since launch in all, just past the lifetime.
  sandbox->StepSeconds(1.1f);
  EXPECT_FALSE(drop->m_bActiveGo);
}

// None shares bronze with Gray, so a record without a grade still has a quarry.
TEST(CompassQuarry, EachGradePointsAtItsQuarry) {
  const struct {
    EGrade grade;
    EPropType quarry;
  } cases[] = {
      {EGrade::Gray, EPropType::BronzeQuarry},    {EGrade::White, EPropType::IronQuarry},
      {EGrade::Green, EPropType::TitaniumQuarry}, {EGrade::Blue, EPropType::SilverQuarry},
      {EGrade::Purple, EPropType::GoldQuarry},    {EGrade::Red, EPropType::ThoriumQuarry},
      {EGrade::Yellow, EPropType::KryptonQuarry}, {EGrade::None, EPropType::BronzeQuarry},
  };
  for (const auto& c : cases) EXPECT_EQ(hw::Compass::QuarryOf(c.grade), c.quarry) << static_cast<int>(c.grade);
}

class CompassTest : public ItemsTest {
 protected:
  // The hook is static and shared by all compasses, so the old one is saved before the body
  // replaces it.
  CompassTest() : savedMark(hw::Compass::s_hooks.showQuestMark) {
    hw::Compass::s_hooks.showQuestMark = [this](hw::Unit& target) { marks.push_back(&target); };
  }
  // The replacement captures this fixture and must not outlive it.
  ~CompassTest() override { hw::Compass::s_hooks.showQuestMark = savedMark; }

  hw::Prop* Quarry(EPropType kind, const eng::Vector3& at) {
    auto* prop = sandbox->engine().CreateObject("Quarry")->AddComponent<hw::Prop>();
    // Cache and transform are set alike, so a distance comes out the same from either.
    prop->m_vLocalPosCache = at;
    prop->transform().SetPosition(at);
    hw::HandleList<hw::Prop>* list = sandbox->match().PropListOf(kind);
    EXPECT_NE(list, nullptr);
    if (list) list->emplace_back(prop);
    return prop;
  }
  // A compass of the grade taken into the role's hand (the item table has no compass record yet,
  // so the item is made by hand).
  hw::Compass* Hold(hw::Role& role, EGrade grade) {
    auto* compass = sandbox->engine().CreateObject("Compass")->AddComponent<hw::Compass>();
    // The compass keeps a pointer to this one record, so a second Hold in a test would change the
    // first compass's grade too.
    record.m_eItemType = record.m_eAssetItemType = hw::EItemType::Compass;
    record.m_eGrade = grade;
    compass->m_pInitialData = &record;
    compass->m_pOwner = &role;
    compass->m_pStackItem = &role.m_pBackPackDataList[0];
    // The search runs here, so record, owner and slot must be set before it.
    compass->OutSlot();
    return compass;
  }

  std::function<void(hw::Unit&)> savedMark;
  std::vector<hw::Unit*> marks;
  hw::ItemInitial record;
};

TEST_F(CompassTest, AGreenCompassInThePlayersHandMarksTheNearestTitaniumQuarry) {
  hw::Role* player = MakeRole(true);
  sandbox->match().m_pPlayer = player;
  Quarry(EPropType::TitaniumQuarry, {30.f, 0.f, 0.f});
  hw::Prop* near = Quarry(EPropType::TitaniumQuarry, {10.f, 0.f, 0.f});
  // Nearer than both titanium quarries but of the wrong kind for Green, so it must be passed over.
  Quarry(EPropType::IronQuarry, {2.f, 0.f, 0.f});
  hw::Compass* compass = Hold(*player, EGrade::Green);
  ASSERT_NE(compass, nullptr);
  EXPECT_EQ(compass->m_pTarget.Get(), near);
  sandbox->Step();
  sandbox->Step();
  ASSERT_EQ(marks.size(), 2u) << "once a frame";
  EXPECT_EQ(marks[0], near);
  EXPECT_TRUE(Messages().empty());

  // Going back to the pool clears the target, so the step below adds no third mark.
  compass->OnPush();
  EXPECT_EQ(compass->m_pTarget.Get(), nullptr) << "back in its pool it forgets the target";
  sandbox->Step();
  EXPECT_EQ(marks.size(), 2u);
}

TEST_F(CompassTest, WithoutAQuarryOfItsGradeItSaysSoAndMarksNothing) {
  hw::Role* player = MakeRole(true);
  sandbox->match().m_pPlayer = player;
  // Iron is no use to a Green compass, so the search fails although a quarry stands close by.
  Quarry(EPropType::IronQuarry, {5.f, 0.f, 0.f});
  hw::Compass* compass = Hold(*player, EGrade::Green);
  ASSERT_NE(compass, nullptr);
  EXPECT_EQ(compass->m_pTarget.Get(), nullptr);
  // Shown and queued messages are both compared, so the notice must come exactly once.
  EXPECT_EQ(Messages(), std::vector<std::string>{std::string(hw::TextTable::Text_NoSuchResourceInArea())});
  sandbox->Step();
  EXPECT_TRUE(marks.empty());
}

TEST_F(CompassTest, InAComputerRolesHandItLooksForNothing) {
  hw::Role* other = MakeRole(false);
  Quarry(EPropType::IronQuarry, {5.f, 0.f, 0.f});
  // White does match the iron quarry above, so the missing target is due to the owner not being
  // the player.
  hw::Compass* compass = Hold(*other, EGrade::White);
  ASSERT_NE(compass, nullptr);
  EXPECT_EQ(compass->m_pTarget.Get(), nullptr);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(ItemsTest, ARewardEntryKeepsTheRecordsOfItsTypes) {
  hw::RewardEntry entry(hw::EItemType::AK47, 3);
  EXPECT_EQ(entry.m_eKind, hw::RewardEntryKind::Item);
  EXPECT_EQ(entry.m_iCount, 3);
  EXPECT_EQ(entry.m_fIconScale, 1.f);
  ASSERT_NE(entry.ItemRecord(), nullptr);
  EXPECT_EQ(entry.ItemRecord()->m_eItemType, hw::EItemType::AK47);
  entry.SetItemType(hw::EItemType::None);
  // Setting None drops the earlier AK47 record instead of keeping it.
  EXPECT_EQ(entry.ItemRecord(), nullptr);
  entry.SetCharacterType(hw::ECharacterType::Soldier);
  ASSERT_NE(entry.CharacterRecord(), nullptr);
  EXPECT_EQ(entry.CharacterType(), hw::ECharacterType::Soldier);
}

}  // namespace
}  // namespace items_testing
