// Team mates' name labels: made under the HUD's head root with the role's name, placed by the
// camera and hidden behind it, clones' names hidden, the state icon's distance scale.
#include "ui/info_labels.h"

#include <gtest/gtest.h>

#include "characters/character.h"
#include "characters/character_services.h"
#include "characters/role.h"
#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "platform/sandbox_fixture.h"
#include "ui/camera_manager.h"
#include "ui/in_game_panel.h"

namespace {

using hw::EStatetInfo;
using hw::InfoUICharacter;

// Puts one team mate at z = 10, ahead of the camera, and the player behind it. The hooks are bound
// and the HUD panel exists before anyone is spawned, because the tests expect the mate to have its
// label straight after the constructor, without a frame in between.
class InfoLabelTest : public sandbox_testing::SandboxFixture {
 protected:
  InfoLabelTest() {
    hw::BindInfoLabelHooks();
    eng::GameObject& cam = sandbox->camera();
    cam.SetTag(eng::Camera::kMainCameraTag);
    cam.AddComponent<eng::Camera>();
    hud = sandbox->engine().CreateObject("InGamePanel")->AddComponent<hw::InGamePanel>();
    player = sandbox->Spawn(hw::ECharacterType::KnightTeamA, hw::ETeam::TeamA, {0.f, 0.f, -3.f}, true);
    mate = sandbox->Spawn(hw::ECharacterType::KnightTeamA, hw::ETeam::TeamA, {0.f, 0.f, 10.f});
  }
  // The icon distance is static and would carry the large map's value into later tests.
  ~InfoLabelTest() override { InfoUICharacter::SetImageDistanceForScene(0); }
  // Null when the character has no label or one of another type, which the tests rule out before
  // using it.
  InfoUICharacter* LabelOf(hw::Character* c) { return dynamic_cast<InfoUICharacter*>(c->m_pInfoUICharacter.Get()); }

  hw::InGamePanel* hud = nullptr;
  hw::Character* player = nullptr;
  hw::Character* mate = nullptr;
};

TEST_F(InfoLabelTest, AMateIsLabelledWithItsNameInFrontOfTheCameraAndNotBehindIt) {
  InfoUICharacter* label = LabelOf(mate);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->transform().parent(), &hud->m_pCharacterHeadRoot->transform());
  mate->m_bIsVisable = true;
  sandbox->Step();
  auto* role = dynamic_cast<hw::Role*>(mate);
  ASSERT_NE(role, nullptr);
  // Called directly, so the checks below see a placement worked out from the state set just above.
  role->UpdateInfoUIPosition();
  EXPECT_TRUE(label->gameObject().activeSelf());
  EXPECT_FALSE(role->m_sInfoName.empty());
  EXPECT_EQ(label->NameText()->text(), role->m_sInfoName);
  EXPECT_EQ(label->NameText()->fontSize(), InfoUICharacter::kNameFontSize);
  // Straight ahead of the camera at (0, 1.6, 0): the middle of the HUD, raised by the head.
  const eng::Vector2 at = eng::ui::RectTransform::Of(label->gameObject()).anchoredPosition();
  EXPECT_NEAR(at.x, 0.f, 1e-3f);
  EXPECT_GT(at.y, 0.f);
  mate->transform().SetPosition({0.f, 0.f, -10.f});
  sandbox->Step();
  // Confirms that the frame has refreshed the cached position before the label is updated. With a
  // stale positive z, the hidden label expected below would prove nothing about the camera.
  ASSERT_LT(mate->LocalPosCache().z, 0.f);
  role->UpdateInfoUIPosition();
  EXPECT_FALSE(label->gameObject().activeSelf());
}

TEST_F(InfoLabelTest, AClonesNameHidesOnceColouredButItsIconStays) {
  InfoUICharacter* label = LabelOf(mate);
  ASSERT_NE(label, nullptr);
  // The flag is set after the label was made, so the name has to react when the team colour is
  // applied and not at creation.
  mate->m_bIsClone = true;
  label->SetStatetInfo(EStatetInfo::Lock);
  label->SetTeamColor(hw::ETeam::TeamB);
  EXPECT_FALSE(label->NameText()->gameObject().activeSelf());
  EXPECT_TRUE(label->StatetInfoGo()->activeSelf());
  // The colour is still written to the hidden name: red for TeamB.
  EXPECT_EQ(label->NameText()->color(), (eng::ui::Color{1.f, 0.f, 0.f, 1.f}));
  label->SetStatetInfo(EStatetInfo::Pick);  // stored only: the icon keeps its sprite
  EXPECT_TRUE(label->StatetInfoGo()->activeSelf());
  // None is the state that switches the icon off, whereas the change to Pick above left it
  // showing.
  label->SetStatetInfo(EStatetInfo::None);
  EXPECT_FALSE(label->StatetInfoGo()->activeSelf());
}

TEST_F(InfoLabelTest, IconsScaleByDistanceLargerOnTheLargeMapAndKeepTheirScaleOnTheCamera) {
  InfoUICharacter* label = LabelOf(mate);
  ASSERT_NE(label, nullptr);
  const eng::Vector3 camera{0.f, 0.f, 0.f};
  label->ScaleBaseOnDistance({0.f, 0.f, 10.f}, camera);
  const float usual = label->StatetInfoGo()->transform().localScale().x;
  // At 10 units the scale is 0.5, which fits a reference distance of 5 divided by the distance.
  EXPECT_FLOAT_EQ(usual, 0.5f);
  InfoUICharacter::SetImageDistanceForScene(InfoUICharacter::kLargeMapScene);
  label->ScaleBaseOnDistance({0.f, 0.f, 10.f}, camera);
  // The large map's reference is half as large again, so the same 10 units give 0.75.
  EXPECT_FLOAT_EQ(label->StatetInfoGo()->transform().localScale().x, usual * 1.5f);
  // The distance is zero here and a division by it would have no usable result, so the icon must
  // stay at 0.75.
  label->ScaleBaseOnDistance(camera, camera);
  EXPECT_FLOAT_EQ(label->StatetInfoGo()->transform().localScale().x, usual * 1.5f);
}

}  // namespace
