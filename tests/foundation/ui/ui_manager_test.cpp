/*
 * Exercises the UI manager that creates, shows, hides and finds panels by id, and that also runs
 * the pop messages, flow texts, icon lookup, screen parts and detail sub-panel lists. Panels are
 * made on their first show, kept while hidden and lost with their scene, whereas the manager lives
 * on. Several features depend on time, so tests step frames of a quarter second and count them.
 * The screen part hooks are static and are cleared by the fixture's destructor.
 */
#include "foundation/ui/ui_manager.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/component_registry.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_driver.h"
#include "engine/ui/ui_tween.h"
#include "panel_fixture.h"

namespace {

using hw::EUIType;
using hw::UIManager;
using panel_testing::PanelTest;

// A panel that counts its shows and keeps the first argument of the last one.
class CountingPanel : public hw::UIBase {
 public:
  // The count rises when arguments are handed over, so it tells a real show from a mere display. A
  // missing or differently typed first argument is stored as -1.
  void InitArgs(const hw::UIArgs& args) override {
    UIBase::InitArgs(args);
    ++shows;
    const int* first = hw::UIArg<int>(args, 0);
    lastArg = first ? *first : -1;
  }
  void RefreshUI() override { ++refreshes; }
  int shows = 0, refreshes = 0, lastArg = -1;
};

// Adds nothing to the base; it exists so that a cast can tell that the template's class was used.
class TemplatePanel : public hw::UIBase {};

class Panels : public PanelTest {
 protected:
  Panels() {
    // ShopPanel is registered under the name of its id, which is how the manager finds the class.
    // TemplatePanel is reached through the component type named in a template.
    auto& r = eng::ComponentRegistry::Instance();
    r.Register<CountingPanel>("ShopPanel");
    r.Register<TemplatePanel>("TemplatePanel");
  }
  // Null until the panel has been created, and again after its scene is gone.
  CountingPanel* Shop() const { return ui->GetUIBase<CountingPanel>(EUIType::ShopPanel); }
};

// The second show is dropped as a whole, so the argument stays 1 and does not become 2.
TEST_F(Panels, ShowingAShownPanelAgainNeitherReentersItNorTakesTheNewArguments) {
  ui->ShowSurface(EUIType::ShopPanel, {1});
  ui->ShowSurface(EUIType::ShopPanel, {2});
  ASSERT_TRUE(Shop());
  EXPECT_EQ(Shop()->shows, 1);
  EXPECT_EQ(Shop()->lastArg, 1);
}

TEST_F(Panels, ShowingAHiddenPanelReusesItsObjectWithTheNewArguments) {
  ui->ShowSurface(EUIType::ShopPanel, {1});
  CountingPanel* first = Shop();
  ui->HideSurface(EUIType::ShopPanel);
  EXPECT_FALSE(first->gameObject().activeSelf());
  ui->ShowSurface(EUIType::ShopPanel, {2});
  EXPECT_EQ(Shop(), first);
  EXPECT_TRUE(first->gameObject().activeSelf());
  EXPECT_EQ(first->shows, 2);
  EXPECT_EQ(first->lastArg, 2);
  // One child under the root means that the second show did not build another object.
  EXPECT_EQ(Root().transform().childCount(), 1);
}

TEST_F(Panels, APanelComesFromItsTemplateElseFromTheClassOfItsIdElseIsAPlainPanel) {
  // The file must be in place before the first show, because that is when the panel is built.
  dir.Write("templates/Harlowin/UI/RankPanel.json",
            R"({"components": [{"type": "RectTransform"}, {"type": "TemplatePanel"}], "children": [{"name": "Title"}]})");
  struct Case {
    EUIType type;
    bool (*isClass)(hw::UIBase*);
    const char* child;  // a child the panel must have, or none
  };
  // One case for each source, in the order they are tried. The last compares typeid, since a cast
  // to the base class would also accept a derived panel.
  const Case cases[] = {
      {EUIType::RankPanel, [](hw::UIBase* p) { return dynamic_cast<TemplatePanel*>(p) != nullptr; }, "Title"},
      {EUIType::ShopPanel, [](hw::UIBase* p) { return dynamic_cast<CountingPanel*>(p) != nullptr; }, nullptr},
      {EUIType::GuidePanel, [](hw::UIBase* p) { return typeid(*p) == typeid(hw::UIBase); }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(hw::EnumName(c.type)));
    ui->ShowSurface(c.type);
    hw::UIBase* panel = ui->GetUIBase<hw::UIBase>(c.type);
    ASSERT_TRUE(panel);
    EXPECT_TRUE(c.isClass(panel));
    EXPECT_EQ(panel->m_eUIType, c.type);
    EXPECT_EQ(panel->transform().parent(), &Root().transform());
    if (c.child) {
      EXPECT_TRUE(panel->transform().Find(c.child));
    }
    EXPECT_TRUE(ui->UIBaseIsActive(c.type));
  }
}

TEST_F(Panels, HiddenPanelsStayCreatedAndDisplayShowsThemWithoutArguments) {
  ui->ShowSurface(EUIType::ShopPanel, {1});
  ui->ShowSurface(EUIType::GuidePanel);
  EXPECT_EQ(ui->ActiveUICount(), 2);
  ui->HideSurface(EUIType::ShopPanel);
  EXPECT_EQ(ui->ActiveUICount(), 1);
  EXPECT_FALSE(ui->UIBaseIsActive(EUIType::ShopPanel));
  EXPECT_TRUE(Shop());
  EXPECT_FALSE(ui->GetActiveUIBase<CountingPanel>(EUIType::ShopPanel));
  // The panel exists, but asking for it as the wrong class gives null instead of a bad cast.
  EXPECT_FALSE(ui->GetUIBase<CountingPanel>(EUIType::GuidePanel)) << "a panel of another class";

  const EUIType list[] = {EUIType::ShopPanel, EUIType::GuidePanel};
  // The answer is the first shown id in list order: GuidePanel while ShopPanel is hidden, then
  // ShopPanel once it is displayed.
  EXPECT_EQ(ui->GetEnterUIType(list), EUIType::GuidePanel);
  ui->DisplaySurface(EUIType::ShopPanel);
  EXPECT_EQ(ui->GetEnterUIType(list), EUIType::ShopPanel);
  // DisplaySurface shows the panel without passing through InitArgs, so the count stays at 1.
  EXPECT_EQ(Shop()->shows, 1);

  ui->DisplaySurface(EUIType::RankPanel);  // never created: nothing to show
  EXPECT_FALSE(ui->GetUIBase<hw::UIBase>(EUIType::RankPanel));
  const EUIType none[] = {EUIType::RankPanel, EUIType::BackPackPanel};
  EXPECT_EQ(ui->GetEnterUIType(none), EUIType::None);
}

TEST_F(Panels, RefreshAndCloseReachOnlyAShownPanelAndTheCloseEndsHidden) {
  ui->ShowSurface(EUIType::ShopPanel);
  ui->RefreshUIBase(EUIType::ShopPanel);
  EXPECT_EQ(Shop()->refreshes, 1);
  ui->CloseActiveUIBase(EUIType::ShopPanel);
  EXPECT_EQ(Shop()->Anim()->currentClip(), "Disable");
  EXPECT_TRUE(ui->UIBaseIsActive(EUIType::ShopPanel)) << "shown while the close plays";
  Step(2);
  EXPECT_FALSE(ui->UIBaseIsActive(EUIType::ShopPanel));
  // The panel is hidden now, so neither call may reach it: the refresh count stays at 1 and no
  // closing animation starts.
  ui->RefreshUIBase(EUIType::ShopPanel);
  ui->CloseActiveUIBase(EUIType::ShopPanel);
  EXPECT_EQ(Shop()->refreshes, 1);
  EXPECT_FALSE(Shop()->Anim()->isPlaying());
}

TEST_F(Panels, AfterASceneLoadAShowMakesTheIdsPanelAgainUnderTheNewRoot) {
  ui->ShowSurface(EUIType::ShopPanel);
  // Kept only to compare addresses; the object belongs to the scene that is about to go, so it
  // must not be used after the load.
  eng::GameObject* oldRoot = &Root();
  engine.scenes().LoadScene(1);
  EXPECT_FALSE(Shop());
  EXPECT_FALSE(ui->UIBaseIsActive(EUIType::ShopPanel));
  ui->ShowSurface(EUIType::ShopPanel, {5});
  ASSERT_TRUE(Shop());
  EXPECT_NE(&Root(), oldRoot);
  EXPECT_EQ(Shop()->transform().parent(), &Root().transform());
  EXPECT_EQ(Shop()->lastArg, 5);
}

TEST_F(Panels, ASceneWithoutAUIRootGetsOneSoPanelsStillOpen) {
  // The empty build function leaves the scene without a canvas, so the manager has to make the
  // root itself.
  engine.scenes().AddToBuild("Bare", {});
  engine.scenes().LoadScene("Bare");
  ui->ShowSurface(EUIType::ShopPanel);
  ASSERT_TRUE(Shop());
  EXPECT_EQ(Shop()->transform().parent()->gameObject().name(), "UIRoot");
}

// --- Pop messages ---

class PopMessages : public PanelTest {
 protected:
  // Needs both the showing flag and a living text, so a leftover text on a parked message is not
  // taken for one that is up.
  std::string Up() const {
    const eng::ui::Text* t = ui->m_pPopMessageText.Get();
    return ui->m_bPopMessageShowing && t ? t->text() : std::string("(none)");
  }
  // Lists the queue from front to back, the order in which messages will come up.
  std::vector<std::string> Waiting() const {
    std::vector<std::string> out;
    for (const hw::PopMessageRequest& r : ui->m_pPopMessageQueue) out.push_back(r.m_sText);
    return out;
  }
};

TEST_F(PopMessages, FiveWaitBehindTheOneUpAndASixthOrAnEqualTextIsDropped) {
  // "up" is shown at once, and a and b wait. The second a equals a waiting text and is dropped, c,
  // d and e fill the five places, and f finds no room.
  for (const char* text : {"up", "a", "b", "a", "c", "d", "e", "f"}) ui->ShowPopMessage(text);
  EXPECT_EQ(Up(), "up");
  EXPECT_EQ(Waiting(), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
}

TEST_F(PopMessages, AnImmediateMessageReplacesTheOneUpAndKeepsTheQueue) {
  ui->ShowPopMessage("up");
  ui->ShowPopMessage("waiting");
  ui->ShowPopMessage("now", 1.f, true);
  EXPECT_EQ(Up(), "now");
  EXPECT_FLOAT_EQ(ui->m_fPopMessageTime, 1.f);
  EXPECT_EQ(Waiting(), (std::vector<std::string>{"waiting"}));
}

TEST_F(PopMessages, TheMessageGoesDownInTheFrameAfterItsTimeRanOutAndTheNextComesAFrameLater) {
  // Half a second is two frames: the time reaches zero in frame two, the message goes down in
  // frame three and the second one comes up in frame four.
  ui->ShowPopMessage("first", 2 * panel_testing::kFrame, false);
  ui->ShowPopMessage("second", 1.f, false);
  eng::ui::UIDriver root(Root());
  EXPECT_EQ(root.TextOf("PopMessage"), "first");
  EXPECT_EQ(root.TextOf("PopMessage/Text"), "first");
  EXPECT_FLOAT_EQ(ui->m_pPopMessageText->rectTransform().anchoredPosition().y, -150.f);
  Step(2);  // the time runs out in the second frame
  EXPECT_EQ(Up(), "first");
  EXPECT_LE(ui->m_fPopMessageTime, 0.f);
  Step();
  EXPECT_EQ(Up(), "(none)");
  EXPECT_FALSE(root.Find("PopMessage")) << "parked off the UI root";
  Step();
  EXPECT_EQ(Up(), "second");
  // Comparing with true fails for an inactive object and also when the driver gives no answer.
  EXPECT_EQ(root.IsActive("PopMessage"), true);
  EXPECT_TRUE(Waiting().empty());
}

// --- Flow texts ---

class FlowTexts : public PanelTest {
 protected:
  FlowTexts() { Step(8); }  // two seconds: long after the (never given) last hit
  eng::Vector2 LastPosition() const {
    return eng::ui::RectTransform::Of(*ui->m_pFlowTextGo).localPosition();
  }
};

TEST_F(FlowTexts, HitsInQuickSuccessionSpreadWiderUpTo60AndAPauseStartsAgain) {
  // The first hit has no spread, the second starts at 30, and each later one adds 10 until 60 is
  // reached.
  const float spreads[] = {0.f, 30.f, 40.f, 50.f, 60.f, 60.f};
  for (float spread : spreads) {
    ui->ShowBeHitFlowText(10.f);
    EXPECT_FLOAT_EQ(hw::FlowText::m_fRandom, spread);
    const eng::Vector2 p = LastPosition();
    // A hit without spread sits at height 50, a spread one around 40.
    const float base = spread == 0.f ? 50.f : 40.f;
    // The offset is random, so only its bounds can be checked; with a spread of 0 the position is
    // exact.
    EXPECT_LE(std::abs(p.x), spread);
    EXPECT_LE(std::abs(p.y - base), spread);
    Step();  // a quarter second between hits
  }
  Step(4);  // 1.25 s since the last hit
  ui->ShowBeHitFlowText(10.f);
  EXPECT_FLOAT_EQ(hw::FlowText::m_fRandom, 0.f);
  EXPECT_EQ(LastPosition(), eng::Vector2(0.f, 50.f));
}

TEST_F(FlowTexts, TheDamageShowsTruncatedTowardZero) {
  const struct {
    float damage;
    // 1e20 does not fit an int, and converting it directly would be undefined behaviour, so the
    // value has to be limited to the largest int first.
    const char* text;
  } cases[] = {{12.9f, "12"}, {-3.7f, "-3"}, {0.4f, "0"}, {1e20f, "2147483647"}};
  for (const auto& c : cases) {
    ui->ShowBeHitFlowText(c.damage);
    EXPECT_EQ(ui->m_pFlowTextGo->GetComponent<hw::FlowText>()->m_pText->text(), c.text) << c.damage;
  }
}

// --- Icons ---

eng::ui::SpriteRef Named(const char* name) { return eng::ui::Sprite::Create(name); }

TEST_F(Panels, ItemIconsAreTheFirstSpriteOfTheirNameAndFallBackToTheEmptyHand) {
  ui->m_pEmptyHandSprite = Named("EmptyHand");
  // Kept so that the lookup can be compared by identity, as a later sprite in the list has the
  // same name.
  const eng::ui::SpriteRef firstAK = Named("AK47");
  ui->m_pItemSpriteList = {Named("Horse"), firstAK, Named("Bow"), Named("AK47")};
  // Init turns the sprite list into the lookup table and empties the list, so the sprites must be
  // assigned before it.
  ui->Init();
  EXPECT_TRUE(ui->m_pItemSpriteList.empty());
  const struct {
    hw::EItemType type;
    const char* sprite;
  } cases[] = {{hw::EItemType::None, "EmptyHand"}, {hw::EItemType::End, "EmptyHand"},
               {hw::EItemType::Bow, "Bow"},        {hw::EItemType::Sword, "EmptyHand"}};
  for (const auto& c : cases) EXPECT_EQ(ui->GetItemSprite(c.type)->name(), c.sprite) << hw::EnumName(c.type);
  EXPECT_EQ(ui->GetItemSprite(hw::EItemType::AK47), firstAK) << "the first sprite of the name";
  EXPECT_EQ(ui->m_pItemSpriteDict.size(), 1277u);
  EXPECT_EQ(ui->m_pItemSpecialSpriteDict.size(), 9u);
  // The special table sends an item to a sprite of another name: BellHorse has no picture of its
  // own and uses Horse.
  EXPECT_EQ(ui->m_pItemSpecialSpriteDict.at("BellHorse"), "Horse");
}

TEST_F(Panels, ACharacterWithoutASpriteShowsNoneAndOnlyTypesWithoutAnEntryTheEmptyHand) {
  ui->m_pEmptyHandSprite = Named("EmptyHand");
  ui->m_pCharacterSpriteList = {Named("Horse"), Named("Crocodile")};
  // Must be entered before Init, which uses it to find the sprite for Crocodile1.
  ui->m_pCharacterSpecialSpriteDict["Crocodile1"] = "Crocodile";  // an icon named otherwise
  ui->Init();
  EXPECT_EQ(ui->GetCharacterSprite(hw::ECharacterType::Horse)->name(), "Horse");
  EXPECT_EQ(ui->GetCharacterSprite(hw::ECharacterType::Crocodile1)->name(), "Crocodile");
  // Zombie has an entry without a sprite and so gives null, which callers must expect. None and
  // End have no entry and give the empty hand.
  EXPECT_EQ(ui->GetCharacterSprite(hw::ECharacterType::Zombie), nullptr);
  EXPECT_EQ(ui->GetCharacterSprite(hw::ECharacterType::None)->name(), "EmptyHand");
  EXPECT_EQ(ui->GetCharacterSprite(hw::ECharacterType::End)->name(), "EmptyHand");
}

TEST_F(Panels, AMagicIconIsTheFirstSpriteOfItsBaseNameOrOfSummonForTheSummons) {
  // There is no Init here: the magic lookup works from the list as it stands, so replacing the
  // list below takes effect at once.
  ui->m_pMagicSpriteList = {Named("StunKnife"), Named("Summon"), Named("SummonLiLu"), Named("HealCircle")};
  EXPECT_EQ(ui->GetMagicSprite(hw::EMagicType::HealCircle_Gray)->name(), "HealCircle");
  // For a summon both its own base name and Summon match, and the list order decides. Summon comes
  // first here; the reversed list below gives SummonLiLu.
  EXPECT_EQ(ui->GetMagicSprite(hw::EMagicType::SummonLiLu_Green)->name(), "Summon");
  EXPECT_EQ(ui->GetMagicSprite(hw::EMagicType::EchoStomp), nullptr);
  ui->m_pMagicSpriteList = {Named("SummonLiLu"), Named("Summon")};
  EXPECT_EQ(ui->GetMagicSprite(hw::EMagicType::SummonLiLu)->name(), "SummonLiLu");
}

// --- Screen parts ---

TEST_F(Panels, ALaterCharacterHeadRequestCancelsTheOneWaiting) {
  eng::GameObject& heads = eng::ui::CreateUIObject(Root(), "Heads");
  // The hook holds a handle rather than a pointer, so it gives null if the object is destroyed
  // first.
  UIManager::s_screenParts.characterHeadRoot = [h = eng::Handle<eng::GameObject>(&heads)] { return h.Get(); };
  ui->ActiveCharacterHeadUIRoot(false, 3.f);
  ui->ActiveCharacterHeadUIRoot(true, 0.f);
  // Four seconds run past the three of the first request, so a hide that was still waiting would
  // have taken effect.
  Step(16);  // four seconds
  EXPECT_TRUE(heads.activeSelf());
  // Half a second: still shown after one frame, hidden by the third.
  ui->ActiveCharacterHeadUIRoot(false, 0.5f);
  Step();
  EXPECT_TRUE(heads.activeSelf());
  Step(2);
  EXPECT_FALSE(heads.activeSelf());
}

TEST_F(Panels, ScreenPartsTheSceneLacksAreSkippedAndShowingTheHudRefreshesIt) {
  ui->ActiveAllBGPanel(true);  // no hooks: nothing to do
  eng::GameObject& hud = eng::ui::CreateUIObject(Root(), "Hud");
  int refreshes = 0;
  UIManager::s_screenParts.inGamePanelRoot = [&hud] { return &hud; };
  // The hook is static but captures a local, so it must not be called once the test body has
  // ended.
  UIManager::s_screenParts.inGamePanelRefresh = [&refreshes] { ++refreshes; };
  ui->ActiveInGamePanelAndMinimap(false);
  EXPECT_FALSE(hud.activeSelf());
  // Hiding the HUD must not refresh it; the refresh comes with showing.
  EXPECT_EQ(refreshes, 0);
  ui->ActiveAllBGPanel(true);
  EXPECT_TRUE(hud.activeSelf());
  EXPECT_EQ(refreshes, 1);
}

// --- Detail sub-panels ---

class SubPanel : public eng::Component {};

TEST_F(Panels, SubPanelsAreWalkedFromACopySoTheWalkMayChangeTheList) {
  std::vector<SubPanel*> made;
  for (int i = 0; i < 3; ++i) {
    made.push_back(engine.CreateObject("Sub")->AddComponent<SubPanel>());
    UIManager::AddSubPanel(ui->m_pItemDetailSubPanelList, *made.back());
  }
  // A second entry would make the walk visit this panel twice and break the comparison with made.
  UIManager::AddSubPanel(ui->m_pItemDetailSubPanelList, *made[0]);  // once only
  std::vector<SubPanel*> visited;
  // The callback removes and adds entries while the walk is running, which would invalidate
  // iterators into the list itself. The first visit takes all three panels off the list, yet the
  // other two are still visited.
  UIManager::ForEachEnabled<SubPanel>(ui->m_pItemDetailSubPanelList, [&](SubPanel& p) {
    visited.push_back(&p);
    // Hiding one detail box disables the others, which leave the list; another one joins.
    for (SubPanel* s : made) UIManager::RemoveSubPanel(ui->m_pItemDetailSubPanelList, *s);
    UIManager::AddSubPanel(ui->m_pItemDetailSubPanelList, *engine.CreateObject("Late")->AddComponent<SubPanel>());
  });
  EXPECT_EQ(visited, made);
  // Each of the three visits added one late panel, and none of these was visited.
  EXPECT_EQ(ui->m_pItemDetailSubPanelList.size(), 3u) << "the three that joined during the walk";
}

}  // namespace
