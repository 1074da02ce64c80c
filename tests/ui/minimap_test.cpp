// The minimap and its blips: stagger slots, anchored and moving placement through a resize, the
// label colour rule, place names by language, the tap's sizes and fonts, the player's sight cone.
#include "ui/minimap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "characters/character.h"
#include "engine/camera/camera.h"
#include "engine/camera/render_texture.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_build.h"
#include "foundation/game_manager.h"
#include "foundation/text/language.h"
#include "foundation/ui/ui_manager.h"
#include "match/flag.h"
#include "platform/sandbox_fixture.h"
#include "world/lost_item.h"
#include "support/language_scope.h"
#include "ui/in_game_panel.h"

namespace {

using hw::Blip;
using hw::MinimapUi;

// Tolerance for anchors, which are fractions from 0 to 1; positions in canvas units are compared
// to 0.01 instead.
constexpr float kTol = 1e-3f;

// Fixture that sets up a camera looking straight down, a canvas and a minimap, then runs one frame
// so the parts have started before a test reads them. The camera is made before the minimap, which
// hides itself when it finds none.
class MinimapTest : public sandbox_testing::SandboxFixture {
 protected:
  MinimapTest() {
    hw::RegisterMinimapComponents();
    // The counter is static and hands out the stagger slots, so without the reset the first blip
    // of a test would not get slot 0.
    hw::GameManager::m_iBlipOffsetCounter = 0;
    eng::GameObject* cam = sandbox->engine().CreateObject("MinimapCamera");
    cam->transform().SetPosition({0.f, 100.f, 0.f});
    // Pitched 90 degrees down with no yaw, so world x runs to the right on the map and world z
    // runs up. The expected fractions in the tests rest on this.
    cam->transform().SetEulerAngles({90.f, 0.f, 0.f});
    camera = cam->AddComponent<hw::MinimapCamera>();
    canvas = &eng::ui::CreateCanvas(sandbox->engine(), "UIRoot");
    minimap = eng::ui::CreateUIObject(*canvas, "MiniMap").AddComponent<MinimapUi>();
    sandbox->Step();
  }
  // The size is static and outlives the minimap, so a test that stops while the map is enlarged
  // would pass the large size on to the next.
  ~MinimapTest() override { MinimapUi::m_vCanvasSizeDelta = {MinimapUi::kSmallSize, MinimapUi::kSmallSize}; }

  // Makes a bare unit at a place and yaw, enough for a blip to follow without spawning a
  // character.
  hw::Unit& Thing(const eng::Vector3& at, float yaw = 0.f) {
    eng::GameObject* o = sandbox->engine().CreateObject("Thing");
    o->transform().SetPosition(at);
    o->transform().SetEulerAngles({0.f, yaw, 0.f});
    return *o->AddComponent<hw::Unit>();
  }
  static eng::ui::RectTransform& Rect(eng::Component& c) { return eng::ui::RectTransform::Of(c.gameObject()); }

  hw::MinimapCamera* camera = nullptr;
  eng::GameObject* canvas = nullptr;
  MinimapUi* minimap = nullptr;
};

TEST_F(MinimapTest, TheMinimapShowsTheCamerasTextureAndHidesWithoutACamera) {
  ASSERT_NE(minimap->m_pRawImage.Get(), nullptr);
  EXPECT_EQ(minimap->m_pRawImage->texture(), camera->m_pRenderTexture);
  EXPECT_TRUE(minimap->gameObject().activeSelf());
  EXPECT_TRUE(camera->m_pCamera->orthographic);
  sandbox->Step();
  EXPECT_GT(camera->m_pRenderTexture->framesDrawn(), 0);

  // With the camera gone, a minimap made afterwards has nothing to show. Only the new one is
  // checked, not the one that already holds the texture.
  sandbox->engine().DestroyImmediate(&camera->gameObject());
  MinimapUi* second = eng::ui::CreateUIObject(*canvas, "MiniMap2").AddComponent<MinimapUi>();
  sandbox->Step();
  EXPECT_FALSE(second->gameObject().activeSelf());
}

TEST_F(MinimapTest, TheSeventeenthBlipSharesTheFirstOnesStaggerSlot) {
  std::vector<Blip*> blips;
  // Sixteen slots are numbered 0 to 15, so blip number 16, counted from zero, wraps round to slot
  // 0.
  for (int i = 0; i < 17; ++i) blips.push_back(&minimap->CreateCharacterBlip());
  EXPECT_EQ(blips[0]->m_iOffset, 0);
  EXPECT_EQ(blips[1]->m_iOffset, 1);
  EXPECT_EQ(blips[15]->m_iOffset, 15);
  EXPECT_EQ(blips[16]->m_iOffset, 0);
  // Each new blip is drawn below the ones before it.
  EXPECT_EQ(Rect(*blips[16]).siblingIndex(), 0);
}

// Brings an angle into 0 to 360 so that equal directions compare equal. fmod keeps the sign, hence
// the added turn: -30 becomes 330, and 390 becomes 30.
float Wrapped(float degrees) { return std::fmod(std::fmod(degrees, 360.f) + 360.f, 360.f); }

TEST_F(MinimapTest, AnchoredBlipsKeepTheirPlaceThroughResizesAndMovingOnesFollowWithinSixteenFrames) {
  // A 50 m half-height view from above: (25, -25) lies three quarters right and a quarter up.
  hw::SceneObjectBlip& anchored = minimap->CreateSceneObjectBlip(Thing({25.f, 0.f, -25.f}), "SafeAreaBlip");
  hw::CharacterBlip& mover = minimap->CreateCharacterBlip();
  // The same spot as the anchored blip, so both ways of placing must agree on the map. The yaw of
  // 30 is there for the rotation check.
  mover.m_pUnit = &Thing({25.f, 0.f, -25.f}, 30.f);
  hw::CharacterBlip& outside = minimap->CreateCharacterBlip();
  outside.m_pUnit = &Thing({80.f, 0.f, 0.f});
  hw::CharacterBlip& unbound = minimap->CreateCharacterBlip();
  // This blip has no unit, so an update must leave it alone. The odd position would show it if the
  // blip were moved to a default.
  Rect(unbound).SetAnchoredPosition({7.f, 9.f});

  // The view is 100 m across, so x is 0.5 + 25/100 = 0.75 and y is 0.5 - 25/100 = 0.25. Anchors
  // are fractions of the map, so they hold at each size without an update, and equal min and max
  // pin the blip to a point.
  auto expectAnchored = [&] {
    EXPECT_NEAR(Rect(anchored).anchorMin().x, 0.75f, kTol);
    EXPECT_NEAR(Rect(anchored).anchorMin().y, 0.25f, kTol);
    EXPECT_EQ(Rect(anchored).anchorMin(), Rect(anchored).anchorMax());
  };
  // A moving blip is placed in canvas units, the same fractions times the map's size, so it is
  // only right again once it has been updated after a resize.
  auto expectMoverAt = [&](float size) {
    EXPECT_NEAR(Rect(mover).anchoredPosition().x, 0.75f * size, 0.01f);
    EXPECT_NEAR(Rect(mover).anchoredPosition().y, 0.25f * size, 0.01f);
  };
  // Checked before a single frame has run: an anchored blip is placed when it is created.
  expectAnchored();
  // One frame for each stagger slot, so every blip has had its turn whatever its offset.
  for (int i = 0; i < Blip::kStaggerFrames; ++i) sandbox->Step();
  expectMoverAt(MinimapUi::kSmallSize);
  // The blip turns against the unit's yaw: the expected angle is the camera's yaw minus the unit's
  // 30 degrees.
  EXPECT_NEAR(Wrapped(mover.transform().localEulerAngles().z), Wrapped(mover.m_fCameraYaw - 30.f), 0.05f);
  // Not clamped to the minimap: 1.3 of its width.
  EXPECT_NEAR(Rect(outside).anchoredPosition().x, 1.3f * MinimapUi::kSmallSize, 0.01f);
  EXPECT_EQ(Rect(unbound).anchoredPosition(), eng::Vector2(7.f, 9.f));

  const float h = eng::ui::RectTransform::Of(*canvas).rect().height();
  // The tap grows the map to a square as high as the canvas, so the canvas must be higher than the
  // small size for the change to show.
  ASSERT_GT(h, MinimapUi::kSmallSize);
  minimap->OnClickMiniMap();
  EXPECT_EQ(MinimapUi::m_vCanvasSizeDelta, eng::Vector2(h, h));
  EXPECT_EQ(Rect(*minimap).sizeDelta(), eng::Vector2(h, h));
  // No frame has run since the tap, so the anchors alone must have kept the place.
  expectAnchored();
  for (int i = 0; i < Blip::kStaggerFrames; ++i) sandbox->Step();
  expectMoverAt(h);

  minimap->OnClickMiniMap();
  EXPECT_EQ(Rect(*minimap).sizeDelta(), eng::Vector2(MinimapUi::kSmallSize));
  for (int i = 0; i < Blip::kStaggerFrames; ++i) sandbox->Step();
  expectMoverAt(MinimapUi::kSmallSize);
  expectAnchored();
}

TEST_F(MinimapTest, ALabelTakesAColourOnlyWhenItIsNotAllZero) {
  // Read from a fresh label, so the test follows the template when its colour changes.
  const eng::ui::Color templateColour = minimap->CreateUnitTextBlip().m_pText->color();
  // All four parts must be zero for a colour to count as not given. Opaque black has zero red,
  // green and blue but an alpha of 1, so it is applied.
  struct Case {
    eng::ui::Color given, shown;
  } cases[] = {
      {{0.f, 0.f, 0.f, 0.f}, templateColour},
      {{0.f, 0.f, 0.f, 1.f}, {0.f, 0.f, 0.f, 1.f}},
      {{1.f, 0.5f, 0.f, 1.f}, {1.f, 0.5f, 0.f, 1.f}},
  };
  hw::Unit& town = Thing({0.f, 0.f, 0.f});
  for (const Case& c : cases) {
    hw::UnitTextBlip* blip = hw::CreateUnitTextBlipFor(town, "Harbour", c.given);
    ASSERT_NE(blip, nullptr);
    EXPECT_EQ(blip->m_pText->text(), "Harbour");
    EXPECT_EQ(blip->m_pText->color(), c.shown);
    EXPECT_EQ(blip->m_pUnit.Get(), &town);
  }
}

TEST_F(MinimapTest, APlaceNamesItselfInThePlayersLanguageAndTheTapResizesEveryLabel) {
  sandbox->engine().CreateObject("Ui")->AddComponent<hw::UIManager>();
  hw::InGamePanel* hud = sandbox->engine().CreateObject("InGamePanel")->AddComponent<hw::InGamePanel>();
  ASSERT_NE(hud->m_pRootContainer.Get(), nullptr);
  // Makes a point under one language and returns the text of the newest label. The point turns
  // into its label and removes itself during the step, so the language scope has to cover that
  // frame.
  auto place = [&](hw::Language language) {
    testing_support::LanguageScope speak(language);
    eng::GameObject* o = sandbox->engine().CreateObject("Place");
    auto* point = o->AddComponent<hw::TextBlipPoint>();
    point->m_CN = "\xE6\xB8\xAF";  // 港
    point->m_EN = "Harbour";
    sandbox->Step();
    EXPECT_EQ(o->GetComponent<hw::TextBlipPoint>(), nullptr);  // the point has gone
    return minimap->m_pAllTextBlipList.back()->m_pText->text();
  };
  EXPECT_EQ(place(hw::Language::Chinese), "\xE6\xB8\xAF");
  EXPECT_EQ(place(hw::Language::English), "Harbour");
  // The point carries only a Chinese and an English name; German falls back to the English one.
  EXPECT_EQ(place(hw::Language::German), "Harbour");
  hw::UnitTextBlip* mark = hw::CreateUnitTextBlipFor(Thing({0.f, 0.f, 0.f}), "Lost", eng::ui::colors::clear);
  // A label blip destroyed before the tap is skipped, not written to.
  hw::UnitTextBlip* gone = hw::CreateUnitTextBlipFor(Thing({0.f, 0.f, 0.f}), "Gone", eng::ui::colors::clear);
  // Destroyed after it was listed, so the tap below runs over a list that held a dead label.
  sandbox->engine().DestroyImmediate(&gone->gameObject());

  minimap->OnClickMiniMap();
  EXPECT_FALSE(minimap->IsSmall());
  // Enlarging the map hides the rest of the HUD, and the second tap brings it back.
  EXPECT_FALSE(hud->m_pRootContainer->activeSelf());
  EXPECT_EQ(mark->m_pText->fontSize(), MinimapUi::kLargeFontSize);
  for (const auto& h : minimap->m_pAllTextBlipList) EXPECT_EQ(h->m_pText->fontSize(), MinimapUi::kLargeFontSize);
  // Two unit labels were made and one destroyed, so only the living one may remain listed. Place
  // labels are kept in a list of their own.
  EXPECT_EQ(minimap->m_pAllUnitTextBlipList.size(), 1u);

  minimap->OnClickMiniMap();
  EXPECT_TRUE(minimap->IsSmall());
  EXPECT_TRUE(hud->m_pRootContainer->activeSelf());
  EXPECT_EQ(mark->m_pText->fontSize(), MinimapUi::kSmallFontSize);
  for (const auto& h : minimap->m_pAllTextBlipList) EXPECT_EQ(h->m_pText->fontSize(), MinimapUi::kSmallFontSize);
}

TEST_F(MinimapTest, OnlyThePlayersBlipShowsASightConeAndEachTakesItsSidesColour) {
  hw::Character* player = sandbox->Spawn(hw::ECharacterType::KnightTeamA, hw::ETeam::TeamA, {0.f, 0.f, 0.f}, true);
  // The rival has the same character type as the player and differs only in team, so its red blip
  // shows that the colour follows the team and not the type.
  hw::Character* rival = sandbox->Spawn(hw::ECharacterType::KnightTeamA, hw::ETeam::TeamB, {0.f, 0.f, 10.f});
  auto* mine = dynamic_cast<hw::CharacterBlip*>(player->m_pCharacterBlip.Get());
  auto* theirs = dynamic_cast<hw::CharacterBlip*>(rival->m_pCharacterBlip.Get());
  ASSERT_NE(mine, nullptr);
  ASSERT_NE(theirs, nullptr);
  ASSERT_NE(mine->m_pSightCone.Get(), nullptr);
  EXPECT_TRUE(mine->m_pSightCone->activeSelf());
  // Both anchor parts are 0.5, which ties the cone to the middle of the blip.
  EXPECT_EQ(eng::ui::RectTransform::Of(*mine->m_pSightCone).anchorMin(), eng::Vector2(0.5f));
  EXPECT_EQ(theirs->m_pSightCone.Get(), nullptr);
  EXPECT_EQ(mine->m_pRawImage->color(), eng::ui::colors::blue);
  EXPECT_EQ(theirs->m_pRawImage->color(), eng::ui::colors::red);
  EXPECT_EQ(mine->m_pUnit.Get(), player);
}

TEST_F(MinimapTest, AFlagsBlipIsPlacedOnceAndTakesItsOwnersColourAndALostContainersLabelItsFontSize) {
  eng::GameObject* o = sandbox->engine().CreateObject("Flag");
  o->transform().SetPosition({-25.f, 0.f, 25.f});
  hw::Flag* flag = o->AddComponent<hw::Flag>();
  // The flag reaches the minimap through hooks, and the next lines call through them, so a missing
  // hook has to stop the test here.
  ASSERT_TRUE(hw::Flag::s_minimap.createFlagBlip);
  auto* blip = dynamic_cast<hw::FlagBlip*>(hw::Flag::s_minimap.createFlagBlip(*flag));
  ASSERT_NE(blip, nullptr);
  // No frame runs between creation and this check, so the place is set when the blip is made: 0.5
  // - 25/100 = 0.25 across and 0.5 + 25/100 = 0.75 up.
  EXPECT_NEAR(Rect(*blip).anchorMin().x, 0.25f, kTol);
  EXPECT_NEAR(Rect(*blip).anchorMin().y, 0.75f, kTol);
  hw::Flag::s_minimap.setTeamColor(*blip, hw::ETeam::TeamB);
  EXPECT_EQ(blip->m_pRawImage->color(), eng::ui::colors::red);
  hw::Flag::s_minimap.setTeamColor(*blip, hw::ETeam::None);
  // A flag without an owner is shown in opaque mid grey, neither side's colour.
  EXPECT_EQ(blip->m_pRawImage->color(), (eng::ui::Color{0.5f, 0.5f, 0.5f, 1.f}));

  ASSERT_TRUE(hw::LostItem::s_createUnitTextBlip);
  // The last argument becomes the label's font size.
  auto* mark = dynamic_cast<hw::UnitTextBlip*>(hw::LostItem::s_createUnitTextBlip(Thing({0.f, 0.f, 0.f}), "Lost", 11));
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->m_pText->text(), "Lost");
  EXPECT_EQ(mark->m_pText->fontSize(), 11);
}

}  // namespace
