// The scene switches: which setting each reads, what it does to its object and whether it stays.
#include "match/scene_switches.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <type_traits>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "foundation/game_manager.h"
#include "match/match.h"
#include "platform/sandbox_fixture.h"
#include "foundation/enum_traits.h"
#include "log_capture.h"

namespace {

using hw::EMatchConditionFinish;
using hw::GameManager;
using hw::SwitchEffect;
using hw::SwitchRule;

// The two Show rules decide both ways, while the two Hide rules act in one case and otherwise
// leave the object as it was.
TEST(SwitchRule, EachRuleShowsHidesOrLeavesTheObject) {
  struct Row {
    SwitchRule rule;
    SwitchEffect equal, different;
  };
  const Row rows[] = {{SwitchRule::ShowWhenEqual, SwitchEffect::Show, SwitchEffect::Hide},
                      {SwitchRule::ShowWhenDifferent, SwitchEffect::Hide, SwitchEffect::Show},
                      {SwitchRule::HideWhenDifferent, SwitchEffect::Unchanged, SwitchEffect::Hide},
                      {SwitchRule::HideWhenEqual, SwitchEffect::Hide, SwitchEffect::Unchanged}};
  for (const Row& r : rows) {
    // The rule's number is printed on failure because the loop alone does not tell which row
    // failed.
    EXPECT_EQ(hw::EffectOf(r.rule, true), r.equal) << static_cast<int>(r.rule);
    EXPECT_EQ(hw::EffectOf(r.rule, false), r.different) << static_cast<int>(r.rule);
  }
}

// Keeps the object made last, because a switch may remove itself and the object's state must still
// be readable afterwards.
class SceneSwitchTest : public sandbox_testing::SandboxFixture {
 public:
  GameManager& Gm() { return *GameManager::Instance(); }
  // The switch on a fresh object that wakes only once its value is set.
  template <class T>
  T* Make(const std::string& name, EMatchConditionFinish value = EMatchConditionFinish::None) {
    eng::GameObject* o = sandbox->engine().CreateObject(name);
    // Switched off first, because a component added to an active object would wake at once and
    // read the kind None instead of the row's value.
    o->SetActive(false);
    T* s = o->AddComponent<T>();
    // Only switches built on MatchKindValue have this field. For the others the line is not
    // compiled and the value given is ignored.
    if constexpr (std::is_base_of_v<hw::MatchKindValue, T>) s->m_eMatchConditionFinish = value;
    object = o;
    // This wakes the switch, so the game manager's settings must be in place before Make is
    // called.
    o->SetActive(true);
    // The pointer may stop being valid once a step has run, so callers put it in a handle straight
    // away.
    return s;
  }
  eng::GameObject* object = nullptr;
};

TEST_F(SceneSwitchTest, EachSwitchReadsItsSettingAndStaysOnlyWhenItShould) {
  ASSERT_NE(GameManager::Instance(), nullptr);
  using K = EMatchConditionFinish;
  struct Row {
    const char* what;
    std::function<void(GameManager&)> setting;
    std::function<eng::Component*(SceneSwitchTest&)> make;
    // The first flag is whether the object is shown afterwards, the second whether the switch
    // component is still on it.
    bool active, kept;
  };
  // Builds a setter for the match kind; the kind is captured by value because the setter runs long
  // after this call.
  const auto kind = [](K k) { return [k](GameManager& g) { g.m_eMatchConditionFinish = k; }; };
  // The generator stays on its object whether it matches or not, while the other switches go once
  // they have decided. For a town switch the part of the object's name before # is the town; a
  // name without # is shown only while no town is chosen.
  const Row rows[] = {
      {"active go, same kind", kind(K::Flag), [](auto& t) { return t.template Make<hw::MatchConditionFinishActiveGo>("o", K::Flag); }, true, false},
      {"active go, other kind", kind(K::Flag), [](auto& t) { return t.template Make<hw::MatchConditionFinishActiveGo>("o", K::KillAll); }, false, false},
      {"passive go, same kind", kind(K::Flag), [](auto& t) { return t.template Make<hw::MatchConditionFinishPassiveGo>("o", K::Flag); }, false, false},
      {"passive go, other kind", kind(K::Flag), [](auto& t) { return t.template Make<hw::MatchConditionFinishPassiveGo>("o", K::KillAll); }, true, false},
      {"sub-condition, same", [](GameManager& g) { g.m_eSubConditionFinish = K::Defend; },
       [](auto& t) { return t.template Make<hw::SubConditionFinishActiveGo>("o", K::Defend); }, true, false},
      {"sub-condition reads not the match kind", [](GameManager& g) { g.m_eMatchConditionFinish = K::Defend; g.m_eSubConditionFinish = K::None; },
       [](auto& t) { return t.template Make<hw::SubConditionFinishActiveGo>("o", K::Defend); }, false, false},
      {"generator, same kind", kind(K::KillAll), [](auto& t) { return t.template Make<hw::MatchConditionGenerator>("o", K::KillAll); }, true, true},
      {"generator, other kind", kind(K::Flag), [](auto& t) { return t.template Make<hw::MatchConditionGenerator>("o", K::KillAll); }, false, true},
      {"build level Build", [](GameManager& g) { g.m_eBuildLevel = hw::EBuildLevel::Build; },
       [](auto& t) { return t.template Make<hw::BuildLevelBuildPassiveGo>("o"); }, false, false},
      {"build level Enter, build switch", [](GameManager& g) { g.m_eBuildLevel = hw::EBuildLevel::Enter; },
       [](auto& t) { return t.template Make<hw::BuildLevelBuildPassiveGo>("o"); }, true, false},
      {"build level Enter", [](GameManager& g) { g.m_eBuildLevel = hw::EBuildLevel::Enter; },
       [](auto& t) { return t.template Make<hw::BuildLevelEnterPassiveGo>("o"); }, false, false},
      {"combat", [](GameManager& g) { g.m_bCombat = true; }, [](auto& t) { return t.template Make<hw::CombatPassiveGo>("o"); }, false, false},
      {"no combat", [](GameManager& g) { g.m_bCombat = false; }, [](auto& t) { return t.template Make<hw::CombatPassiveGo>("o"); }, true, false},
      {"boss challenge", [](GameManager& g) { g.m_bChallengeBoss = true; },
       [](auto& t) { return t.template Make<hw::ChallengeBossInActiveGo>("o"); }, false, false},
      {"no boss challenge", [](GameManager& g) { g.m_bChallengeBoss = false; },
       [](auto& t) { return t.template Make<hw::ChallengeBossInActiveGo>("o"); }, true, false},
      {"town without #, none chosen", [](GameManager& g) { g.m_eTown = hw::ETown::None; },
       [](auto& t) { return t.template Make<hw::TownActiveGo>("Wall"); }, true, false},
      {"town without #, one chosen", [](GameManager& g) { g.m_eTown = static_cast<hw::ETown>(1); },
       [](auto& t) { return t.template Make<hw::TownActiveGo>("Wall"); }, false, false},
      {"town by name, chosen", [](GameManager& g) { g.m_eTown = static_cast<hw::ETown>(1); },
       [](auto& t) { return t.template Make<hw::TownActiveGo>(std::string(hw::EnumName(static_cast<hw::ETown>(1))) + "#Wall"); }, true, false},
  };
  for (const Row& r : rows) {
    // Names the row in each failure message below.
    SCOPED_TRACE(r.what);
    GameManager& g = Gm();
    // The settings are copied by value because all rows share one game manager; without this a row
    // would inherit the flags of the one before.
    const auto saved = std::make_tuple(g.m_eMatchConditionFinish, g.m_eSubConditionFinish, g.m_eBuildLevel, g.m_bCombat,
                                       g.m_bChallengeBoss, g.m_eTown);
    // The setting comes before the switch is made, since the switch reads it on waking.
    r.setting(g);
    // A handle turns empty when its component is destroyed, which makes "kept" testable without
    // touching a dead pointer.
    const eng::Handle<eng::Component> made(r.make(*this));
    // The step lets a switch that removes itself actually go before the handle is looked at.
    sandbox->Step();
    EXPECT_EQ(object->activeSelf(), r.active);
    EXPECT_EQ(static_cast<bool>(made), r.kept);
    // std::tie refers to the members themselves, so this assignment writes the saved values back.
    // A failed EXPECT does not leave the loop, so it is reached in that case too.
    std::tie(g.m_eMatchConditionFinish, g.m_eSubConditionFinish, g.m_eBuildLevel, g.m_bCombat, g.m_bChallengeBoss,
             g.m_eTown) = saved;
  }
}

// The text before # must name a known town. If it does not, the switch can neither show nor hide,
// so nothing changes and the name is logged.
TEST_F(SceneSwitchTest, ATownSwitchNamingNoTownLeavesObjectAndItselfAndLogs) {
  // Capturing starts before the switch is made, because it may log as soon as it wakes.
  testing_support::LogCapture log;
  hw::TownActiveGo* s = Make<hw::TownActiveGo>("Nowhere#Wall");
  const eng::Handle<hw::TownActiveGo> made(s);
  sandbox->Step();
  EXPECT_TRUE(object->activeSelf());
  EXPECT_TRUE(made);
  EXPECT_TRUE(log.Contains("Nowhere#Wall"));
}

// The boss flag the switch reads is the one the controller copied from the lobby's choice: the
// controller, first in the scene, wakes before it.
TEST_F(SceneSwitchTest, SwitchesWakeAfterTheMatchController) {
  eng::Engine& e = sandbox->engine();
  // The scene's builder captures nothing, so it hands the wall to the test through a static.
  static eng::Handle<eng::GameObject> wallHandle;
  e.scenes().AddToBuild("SwitchMap", [](eng::Scene&) {
    eng::Engine& engine = eng::GetEngine();
    GameManager* gm = engine.CreateObject("Managers")->AddComponent<GameManager>();
    // The lobby's choice is true and the live flag false, so the flag can become true only if the
    // controller copies it.
    gm->m_bChallengeBossTemp = true;
    gm->m_bChallengeBoss = false;
    // Created ahead of the wall: the order of creation is what this test relies on for the order
    // of waking.
    engine.CreateObject("Match")->AddComponent<hw::Match>();
    eng::GameObject* wall = engine.CreateObject("BossWall");
    wall->AddComponent<hw::ChallengeBossInActiveGo>();
    wallHandle = wall;
  });
  // The builder runs as part of this load, so the manager, the controller and the wall do not
  // exist before it.
  e.scenes().LoadScene("SwitchMap");
  sandbox->Step();
  eng::GameObject* wall = wallHandle.Get();
  ASSERT_NE(wall, nullptr);
  EXPECT_TRUE(GameManager::Instance()->m_bChallengeBoss);
  // Had the switch woken first it would have read false and left the wall standing, so a hidden
  // wall proves the order.
  EXPECT_FALSE(wall->activeSelf());
}

}  // namespace
