// The defend prop's hits, death and leaving the lists; the challenge tower's offer.
#include "match/mode_objects.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "characters/character.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/ui_driver.h"
#include "foundation/game_manager.h"
#include "foundation/ui/dialog.h"
#include "foundation/ui/ui_manager.h"
#include "log_capture.h"
#include "match/match.h"
#include "platform/sandbox_fixture.h"

namespace {

using hw::DefendProp;
using hw::ETeam;

// A single MakeProp() call leaves a prop that has been through its first step, so the tests can
// check its start values and list membership at once. Spawned characters then stand in as the ones
// who hit it.
class DefendPropTest : public sandbox_testing::SandboxFixture {
 protected:
  // A prop of the type under a group at (10, 0, 0), at local (1, 0, 2).
  DefendProp* MakeProp(const char* type, const char* name = "Keep") {
    eng::Engine& e = sandbox->engine();
    eng::GameObject* group = e.CreateObject("Group");
    group->transform().SetPosition({10.f, 0.f, 0.f});
    eng::GameObject* o = e.CreateObject(name);
    o->transform().SetParent(&group->transform(), false);
    // The group at (10, 0, 0) is neither turned nor scaled, so this local offset puts the prop at
    // (11, 0, 2) in the world. The start test expects that same point once the prop has no parent.
    o->transform().SetLocalPosition({1.f, 0.f, 2.f});
    DefendProp* p = o->AddComponent<DefendProp>();
    // Has to be set before the step below: by the time that step returns, the prop has turned this
    // string into m_ePropType and its health.
    p->m_sPropType = type;
    sandbox->Step();
    return p;
  }
  // Looks the prop up in both of the match's lists and expects them to agree. A mismatch fails the
  // test but doesn't end it, and the answer returned is that of the defend list.
  bool Listed(DefendProp* p) {
    hw::Match& m = sandbox->match();
    const bool defend = std::find(m.m_pAllDefendUnitList.begin(), m.m_pAllDefendUnitList.end(), eng::Handle<hw::Unit>(p)) != m.m_pAllDefendUnitList.end();
    const bool prop = std::find(m.m_pAllPropList.begin(), m.m_pAllPropList.end(), eng::Handle<hw::Prop>(p)) != m.m_pAllPropList.end();
    EXPECT_EQ(defend, prop) << "both lists or neither";
    return defend;
  }
};

TEST_F(DefendPropTest, StartsWithItsRecordsHealthListedAndDetachedWhereItStood) {
  DefendProp* p = MakeProp("Can1");
  EXPECT_EQ(p->m_ePropType, hw::EPropType::Can1);
  EXPECT_FLOAT_EQ(p->m_fHealth, 30.f);
  EXPECT_TRUE(Listed(p));
  EXPECT_EQ(p->transform().parent(), nullptr);
  EXPECT_EQ(p->transform().position(), eng::Vector3(11.f, 0.f, 2.f));
  EXPECT_EQ(p->m_vLocalPosCache, eng::Vector3(1.f, 0.f, 2.f)) << "taken while it still had its parent";
}

TEST_F(DefendPropTest, ATypeWithoutARecordKeepsHealthOneAndIsLogged) {
  // An unknown name and the literal "None" must end the same way. The capture is made anew in each
  // pass, so the line logged for the first prop can't satisfy the check for the second.
  for (const char* type : {"NoSuchProp", "None"}) {
    testing_support::LogCapture log;
    DefendProp* p = MakeProp(type, "OddKeep");
    EXPECT_FLOAT_EQ(p->m_fHealth, 1.f) << type;
    EXPECT_TRUE(log.Contains("OddKeep")) << type;
    EXPECT_TRUE(Listed(p));
  }
}

TEST_F(DefendPropTest, IgnoresThePlayersTeamAndDiesToRivals) {
  DefendProp* p = MakeProp("Can1");
  // The prop spares the player's team, so the mate and the rival below only mean something while
  // that team is TeamA.
  ASSERT_EQ(sandbox->match().m_ePlayerTeam, ETeam::TeamA);
  hw::Character* mate = sandbox->Spawn(hw::ECharacterType::KnightTeamA, ETeam::TeamA, {0.f, 0.f, 0.f});
  hw::Character* rival = sandbox->Spawn(hw::ECharacterType::Soldier, ETeam::TeamB, {3.f, 0.f, 0.f});
  ASSERT_TRUE(mate && rival);
  // 100 is well over the 30 health, so any damage let through would show.
  p->BeHit(*mate, 100.f);
  EXPECT_FLOAT_EQ(p->m_fHealth, 30.f);
  EXPECT_FALSE(p->IsDie());
  // 30 - 12 leaves 18, and the next hit of 18 brings it to exactly 0, which already counts as
  // dead.
  p->BeHit(*rival, 12.f);
  EXPECT_FLOAT_EQ(p->m_fHealth, 18.f);
  p->BeHit(*rival, 18.f);
  EXPECT_TRUE(p->IsDie()) << "at 0 health";
}

TEST_F(DefendPropTest, ADeadPropStaysListedItsEightSecondsThenLeavesBothLists) {
  DefendProp* p = MakeProp("Can1");
  hw::Character* rival = sandbox->Spawn(hw::ECharacterType::Soldier, ETeam::TeamB, {3.f, 0.f, 0.f});
  ASSERT_NE(rival, nullptr);
  p->BeHit(*rival, 30.f);
  sandbox->Step();
  EXPECT_EQ(p->m_eCollectState, hw::ECollectState::Inactive);
  const float died = hw::GameManager::m_fTime;
  // The clock is read one step after the hit, so the tolerance has to cover that small gap.
  EXPECT_NEAR(p->m_fDestoryTime, died + 8.f, 0.05f);
  // 7.8 s stops just short of the 8, and the 0.4 s further down carries the clock to about 8.2,
  // just past it.
  sandbox->StepSeconds(7.8f);
  EXPECT_TRUE(Listed(p));
  EXPECT_TRUE(p->enabled());
  sandbox->StepSeconds(0.4f);
  EXPECT_FALSE(Listed(p));
  // The prop is read after its time is up, so it must be disabled and still exist.
  EXPECT_FALSE(p->enabled());
}

class ChallengeTowerTest : public sandbox_testing::SandboxFixture {
 protected:
  // The UI manager gets its first step here, before a test asks for UIManager::Instance() or a
  // tower opens its dialog.
  ChallengeTowerTest() {
    sandbox->engine().CreateObject("UIManager")->AddComponent<hw::UIManager>();
    sandbox->Step();
  }
};

TEST_F(ChallengeTowerTest, OnlyTheLocalPlayerIsAskedAndYesRecordsTheRequest) {
  hw::GameManager* gm = hw::GameManager::Instance();
  ASSERT_NE(gm, nullptr);
  // Starts from -1 so that both outcomes can be told apart: No must leave -1 and Yes must write 1.
  gm->m_iChallengeTower = -1;
  hw::ChallengeTower* tower = sandbox->engine().CreateObject("Tower")->AddComponent<hw::ChallengeTower>();
  sandbox->Step();
  EXPECT_EQ(tower->m_sName, "Challenge Tower");
  hw::UIManager* ui = hw::UIManager::Instance();
  ASSERT_NE(ui, nullptr);
  hw::Character* other = sandbox->Spawn(hw::ECharacterType::KnightTeamA, ETeam::TeamA, {2.f, 0.f, 0.f});
  ASSERT_NE(other, nullptr);
  // This character is on the player's team but isn't the local player, so being a teammate isn't
  // enough to get the offer.
  tower->DoInteract(*other);
  EXPECT_FALSE(ui->DialogIsActive());
  hw::Character* player = sandbox->Spawn(hw::ECharacterType::KnightTeamA, ETeam::TeamA, {0.f, 0.f, 0.f}, true);
  ASSERT_NE(player, nullptr);
  ASSERT_TRUE(player->IsLocalPlayer());
  // No says nothing.
  tower->DoInteract(*player);
  ASSERT_TRUE(ui->DialogIsActive());
  eng::ui::UIDriver(ui->m_pDialog->gameObject()).Click(hw::Dialog::kNoButtonPath);
  EXPECT_EQ(gm->m_iChallengeTower, -1);
  sandbox->StepSeconds(1.f);
  tower->DoInteract(*player);
  ASSERT_TRUE(ui->DialogIsActive());
  // The Ok result shows that the click reached the button, so the 1 checked next comes from the
  // answer.
  EXPECT_EQ(eng::ui::UIDriver(ui->m_pDialog->gameObject()).Click(hw::Dialog::kYesButtonPath), eng::ui::DriveResult::Ok);
  EXPECT_EQ(gm->m_iChallengeTower, 1);
}

}  // namespace
