// The pooled labels: a prop's label from the match's pool on the player's hit, its icon and
// scale by the prop's kind, one label over repeated hits, its return behind the camera and at
// the end of its life; a building's label by its hooks; a town's label and the map's icon scale.
#include "ui/info_labels_pooled.h"

#include <gtest/gtest.h>

#include <memory>

#include "characters/character.h"
#include "data/prop_initial.h"
#include "data/static_info.h"
#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "match/match.h"
#include "platform/sandbox_fixture.h"
#include "ui/in_game_panel.h"
#include "world/prop.h"

namespace {

using hw::EStatetInfo;
using hw::InfoUIBuild;
using hw::InfoUIProp;

// Sets up the scene the tests share: the pooled labels registered, a tagged main camera, the HUD
// panel whose head root becomes the labels' parent, and a player for dealing the hits. Props at
// positive z are in front of the camera and props at negative z are behind it.
class PooledLabelTest : public sandbox_testing::SandboxFixture {
 protected:
  PooledLabelTest() {
    hw::RegisterPooledInfoLabels();
    eng::GameObject& cam = sandbox->camera();
    cam.SetTag(eng::Camera::kMainCameraTag);
    cam.AddComponent<eng::Camera>();
    hud = sandbox->engine().CreateObject("InGamePanel")->AddComponent<hw::InGamePanel>();
    player = sandbox->Spawn(hw::ECharacterType::KnightTeamA, hw::ETeam::TeamA, {0.f, 0.f, -3.f}, true);
  }
  ~PooledLabelTest() override {
    // The building hooks are static and one test fills them with lambdas that capture its locals
    // by reference. Left in place, they would refer to variables that no longer exist when the
    // next test runs.
    InfoUIBuild::s_building = {};
    // The icon distance is static as well, so the large map's value is put back to that of scene 0
    // for whatever test runs next.
    hw::InfoUICharacter::SetImageDistanceForScene(0);
  }

  // A prop of the kind ahead of the camera (at +z), with a record of 100 health.
  hw::Prop* PropAt(const eng::Vector3& at, hw::EPropTag tag) {
    eng::GameObject* o = sandbox->engine().CreateObject("Thing");
    o->transform().SetPosition(at);
    auto* prop = o->AddComponent<hw::Prop>();
    // This frame runs before the record and the health are filled in, so nothing the prop does in
    // it can replace the values set below.
    sandbox->Step();
    auto record = std::make_shared<hw::PropInitial>(tag);
    record->m_fMaxHealth = 100.f;
    prop->m_pPropInitial = record;
    // Full health out of 100 makes the expected bar fill easy to work out: the damage taken is the
    // percentage missing.
    prop->m_fHealth = 100.f;
    return prop;
  }
  // Gives null both when the prop holds no label and when its label is of another type, so callers
  // check it before use.
  static InfoUIProp* LabelOf(hw::Prop* p) { return dynamic_cast<InfoUIProp*>(p->m_pInfoUIProp.Get()); }

  hw::InGamePanel* hud = nullptr;
  hw::Character* player = nullptr;
};

TEST_F(PooledLabelTest, APlayersHitTakesOneLabelThatShowsTheHealthAndTheKindsIcon) {
  hw::Prop* crate = PropAt({2.f, 0.f, 10.f}, hw::EPropTag::HitAddBackPack);
  crate->BeHit(*player, 25.f);
  InfoUIProp* label = LabelOf(crate);
  ASSERT_NE(label, nullptr) << "the prop pool's template made no label";
  EXPECT_EQ(label->transform().parent(), &hud->m_pCharacterHeadRoot->transform());
  EXPECT_EQ(label->m_pProp.Get(), crate);
  EXPECT_TRUE(label->HealthBarShown());
  sandbox->Step();
  EXPECT_EQ(label->StatetInfo(), EStatetInfo::Smash);
  EXPECT_EQ(label->transform().localScale(), eng::Vector3(InfoUIProp::kSmashScale));
  // 100 health less a hit of 25 is 75, and 75 / 100 fills 0.75 of the bar.
  EXPECT_NEAR(label->m_pHealthBarImage->fillAmount(), 0.75f, 1e-5f);
  // Right of the centre, in front of the camera.
  EXPECT_GT(eng::ui::RectTransform::Of(label->gameObject()).anchoredPosition().x, 0.f);

  crate->BeHit(*player, 25.f);
  // The prop still holds its first label, so a second hit must refresh that one and not take
  // another from the pool. The fill then drops to 50 / 100.
  EXPECT_EQ(LabelOf(crate), label);
  sandbox->Step();
  EXPECT_NEAR(label->m_pHealthBarImage->fillAmount(), 0.5f, 1e-5f);

  // The crate keeps its label while the barrel is hit, so the pool has to hand out a second
  // object. The barrel's kind also selects a different icon and scale.
  hw::Prop* barrel = PropAt({-2.f, 0.f, 10.f}, hw::EPropTag::Explosion);
  barrel->BeHit(*player, 10.f);
  sandbox->Step();
  ASSERT_NE(LabelOf(barrel), nullptr);
  EXPECT_NE(LabelOf(barrel), label);
  EXPECT_EQ(LabelOf(barrel)->StatetInfo(), EStatetInfo::Pick);
  EXPECT_EQ(LabelOf(barrel)->transform().localScale(), eng::Vector3(InfoUIProp::kPickScale));
}

TEST_F(PooledLabelTest, ALabelGoesBackBehindTheCameraAndAtTheEndOfItsLife) {
  hw::Prop* crate = PropAt({0.f, 0.f, 10.f}, hw::EPropTag::HitAddBackPack);
  crate->BeHit(*player, 1.f);
  // This pointer is still read after the label has gone back. That works because a returned label
  // is switched off and kept by the pool, not destroyed.
  InfoUIProp* label = LabelOf(crate);
  ASSERT_NE(label, nullptr);
  sandbox->Step();
  crate->transform().SetPosition({0.f, 0.f, -20.f});
  sandbox->Step();
  // The return has to cut the link from both ends: the prop drops its label and the label drops
  // its prop. The bar and the remembered health are reset too, so the next prop doesn't inherit
  // them.
  EXPECT_EQ(crate->m_pInfoUIProp.Get(), nullptr);
  EXPECT_FALSE(label->gameObject().activeSelf());
  EXPECT_EQ(label->m_pProp.Get(), nullptr);
  EXPECT_FALSE(label->HealthBarShown());
  EXPECT_EQ(label->ShownHealth(), InfoUIProp::kUnshownHealth);

  // Hit again in front: a label again (the free one), which its 6 s life ends.
  crate->transform().SetPosition({0.f, 0.f, 10.f});
  sandbox->Step();
  crate->BeHit(*player, 1.f);
  ASSERT_EQ(LabelOf(crate), label);
  EXPECT_TRUE(label->gameObject().activeSelf());
  // Stops half a second short of the label's life, where it must still be up. The further second
  // below ends half a second past it, so the two checks bracket the limit.
  sandbox->StepSeconds(InfoUIProp::kAttackedSeconds - 0.5f);
  EXPECT_EQ(LabelOf(crate), label);
  sandbox->StepSeconds(1.f);
  EXPECT_EQ(crate->m_pInfoUIProp.Get(), nullptr);
  EXPECT_FALSE(label->gameObject().activeSelf());
}

TEST_F(PooledLabelTest, ABuildingsLabelReadsItsHooksAndReturnsAtOnceBehindTheCamera) {
  float health = 30.f;
  int forgotten = 0;
  InfoUIBuild::s_building.health = [&](hw::Unit&) { return health; };
  InfoUIBuild::s_building.initialHealth = [](hw::Unit&) { return 120.f; };
  // Reporting the current time makes the wall look freshly attacked in every frame. The label's
  // return further down is therefore due to the camera and not to an attack that has grown old.
  InfoUIBuild::s_building.attackedTime = [](hw::Unit&) { return hw::GameManager::m_fTime; };
  InfoUIBuild::s_building.forgetLabel = [&](hw::Unit&) { ++forgotten; };
  eng::GameObject* o = sandbox->engine().CreateObject("Wall");
  o->transform().SetPosition({0.f, 0.f, 8.f});
  hw::Unit* wall = o->AddComponent<hw::Unit>();
  // The label is taken from the pool by hand and bound to the wall, since no hit is dealt here to
  // bring it up.
  auto* label = dynamic_cast<InfoUIBuild*>(sandbox->match().LabelPool(hw::MatchLabelPoolId::InfoUIBuild).Get(6.f));
  ASSERT_NE(label, nullptr);
  label->Bind(*wall);
  EXPECT_EQ(label->StatetInfo(), EStatetInfo::None);
  sandbox->Step();
  // 30 of 120 health is a quarter of the bar.
  EXPECT_NEAR(label->m_pHealthBarImage->fillAmount(), 0.25f, 1e-5f);
  EXPECT_TRUE(label->gameObject().activeSelf());

  o->transform().SetPosition({0.f, 0.f, -8.f});
  sandbox->Step();
  EXPECT_FALSE(label->gameObject().activeSelf());
  // The owner is told exactly once, in the single frame that finds the wall behind the camera.
  EXPECT_EQ(forgotten, 1);
  EXPECT_EQ(label->StatetInfo(), EStatetInfo::Pick);
}

TEST_F(PooledLabelTest, ATownsLabelWritesOnChangeAndItsIconIsHalfAgainAsLargeOnTheLargeMap) {
  auto* town = dynamic_cast<hw::InfoUITown*>(sandbox->match().LabelPool(hw::MatchLabelPoolId::InfoUITown).Get(60.f));
  ASSERT_NE(town, nullptr);
  EXPECT_EQ(town->transform().parent(), &hud->m_pCharacterHeadRoot->transform());
  town->SetNameText("Harbour");
  town->SetTeam(hw::ETeam::TeamB);
  EXPECT_EQ(town->m_pNameText->text(), "Harbour");
  EXPECT_EQ(town->m_pNameText->color(), eng::ui::colors::red);
  town->SetStatetInfo(EStatetInfo::Alert);
  EXPECT_TRUE(town->m_pStatetInfoGo->activeSelf());

  const eng::Vector3 p{0.f, 0.f, 10.f}, camera{0.f, 0.f, 0.f};
  town->ScaleBaseOnDistance(p, camera);
  const float elsewhere = town->m_pStatetInfoGo->transform().localScale().x;
  // The icon's scale falls with distance: 0.5 at 10 units fits a reference distance of 5. On the
  // large map the reference is 7.5, which gives 7.5 / 10 = 0.75, or 1.5 times as large.
  EXPECT_NEAR(elsewhere, 0.5f, 1e-5f);
  hw::InfoUICharacter::SetImageDistanceForScene(hw::InfoUICharacter::kLargeMapScene);
  EXPECT_EQ(hw::StaticInfo::StatetInfoImageDistance, 7.5f);
  town->ScaleBaseOnDistance(p, camera);
  EXPECT_NEAR(town->m_pStatetInfoGo->transform().localScale().x, 1.5f * elsewhere, 1e-5f);
  // On the camera itself the icon keeps its last scale.
  town->ScaleBaseOnDistance(camera, camera);
  EXPECT_NEAR(town->m_pStatetInfoGo->transform().localScale().x, 1.5f * elsewhere, 1e-5f);
}

}  // namespace
