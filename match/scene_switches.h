#pragma once
// One world scene serves every map and every match kind, so its objects that belong only to
// some of them carry a switch: when the switch wakes it compares one setting of the game manager
// (chosen in the lobby) with its own value, shows or hides its object, and mostly removes itself
// so it costs nothing afterwards. The switches wake after the match controller, which has copied
// the lobby's challenge-boss choice by then (the controller is the scene's first object).

#include <cstdint>
#include <optional>

#include "data/enums/armies_towns.h"
#include "data/enums/match_kinds.h"
#include "engine/core/component.h"
#include "foundation/game_manager.h"

namespace eng {
class FieldTable;
}  // namespace eng

namespace hw {

enum class SwitchRule : std::uint8_t {
  ShowWhenEqual,      // active exactly when the setting equals the value
  ShowWhenDifferent,  // active exactly when it differs
  HideWhenDifferent,  // hidden when it differs, otherwise untouched
  HideWhenEqual,      // hidden when it equals, otherwise untouched
};

// What the switch does to its object for a setting and its own value.
enum class SwitchEffect : std::uint8_t { Show, Hide, Unchanged };
SwitchEffect EffectOf(SwitchRule rule, bool equal);
// Applies the effect to the component's object and removes the component when asked.
void ApplySwitch(eng::Component& self, SwitchEffect effect, bool removeItself);

// `Derived::OwnValue()` gives the value to compare with; none means the switch could not read it,
// and then it leaves its object and itself as they were.
template <class Derived, class T, T GameManager::*Setting, SwitchRule Rule, bool RemovesItself,
          class Base = eng::Component>
class SceneSwitch : public Base {
 public:
  void OnCreate() override {
    const std::optional<T> own = static_cast<Derived*>(this)->OwnValue();
    if (!own) return;
    const GameManager* gm = GameManager::Instance();
    const T setting = gm ? gm->*Setting : T{};
    ApplySwitch(*this, EffectOf(Rule, setting == *own), RemovesItself);
  }
};

// The match kind set in the editor on the kinds that compare with one.
class MatchKindValue : public eng::Component {
 public:
  std::optional<EMatchConditionFinish> OwnValue() const { return m_eMatchConditionFinish; }
  EMatchConditionFinish m_eMatchConditionFinish = EMatchConditionFinish::None;
  static void Reflect(eng::FieldTable& t);
};

template <class Derived, EMatchConditionFinish GameManager::*Setting, SwitchRule Rule, bool RemovesItself>
class MatchKindSwitch
    : public SceneSwitch<Derived, EMatchConditionFinish, Setting, Rule, RemovesItself, MatchKindValue> {};

class MatchConditionFinishActiveGo
    : public MatchKindSwitch<MatchConditionFinishActiveGo, &GameManager::m_eMatchConditionFinish,
                             SwitchRule::ShowWhenEqual, true> {};
class MatchConditionFinishPassiveGo
    : public MatchKindSwitch<MatchConditionFinishPassiveGo, &GameManager::m_eMatchConditionFinish,
                             SwitchRule::ShowWhenDifferent, true> {};
class SubConditionFinishActiveGo
    : public MatchKindSwitch<SubConditionFinishActiveGo, &GameManager::m_eSubConditionFinish,
                             SwitchRule::ShowWhenEqual, true> {};
// Stays on its object: the generators of other match kinds are only hidden.
class MatchConditionGenerator
    : public MatchKindSwitch<MatchConditionGenerator, &GameManager::m_eMatchConditionFinish,
                             SwitchRule::HideWhenDifferent, false> {};

template <class Derived, class T, T GameManager::*Setting, T Value, SwitchRule Rule>
class FixedSwitch : public SceneSwitch<Derived, T, Setting, Rule, true> {
 public:
  std::optional<T> OwnValue() const { return Value; }
};

class BuildLevelBuildPassiveGo
    : public FixedSwitch<BuildLevelBuildPassiveGo, EBuildLevel, &GameManager::m_eBuildLevel, EBuildLevel::Build,
                         SwitchRule::HideWhenEqual> {};
class BuildLevelEnterPassiveGo
    : public FixedSwitch<BuildLevelEnterPassiveGo, EBuildLevel, &GameManager::m_eBuildLevel, EBuildLevel::Enter,
                         SwitchRule::HideWhenEqual> {};
class CombatPassiveGo
    : public FixedSwitch<CombatPassiveGo, bool, &GameManager::m_bCombat, true, SwitchRule::HideWhenEqual> {};
class ChallengeBossInActiveGo
    : public FixedSwitch<ChallengeBossInActiveGo, bool, &GameManager::m_bChallengeBoss, false,
                         SwitchRule::ShowWhenEqual> {};

// Its town is its object's name before "#" ("Harbor#Wall"); a name without "#" is the town None.
// A first part that names no town is logged and leaves the object and the switch as they were.
class TownActiveGo
    : public SceneSwitch<TownActiveGo, ETown, &GameManager::m_eTown, SwitchRule::HideWhenDifferent, true> {
 public:
  std::optional<ETown> OwnValue() const;
};

}  // namespace hw

namespace eng {
class ComponentRegistry;
}  // namespace eng

namespace hw {
// Names the switches and the mode objects for scene files.
void RegisterModeComponents(eng::ComponentRegistry& registry);
}  // namespace hw
