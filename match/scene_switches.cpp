// The switches' effect on their objects, the town read from an object's name, and the names
// scene files give the mode objects.
#include "match/scene_switches.h"

#include <string>

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "foundation/game_util_enums.h"
#include "match/mode_objects.h"

namespace hw {

// The two Hide rules never answer Show, so an object that the scene file leaves inactive is not
// switched on by them.
SwitchEffect EffectOf(SwitchRule rule, bool equal) {
  switch (rule) {
    case SwitchRule::ShowWhenEqual: return equal ? SwitchEffect::Show : SwitchEffect::Hide;
    case SwitchRule::ShowWhenDifferent: return equal ? SwitchEffect::Hide : SwitchEffect::Show;
    case SwitchRule::HideWhenDifferent: return equal ? SwitchEffect::Unchanged : SwitchEffect::Hide;
    case SwitchRule::HideWhenEqual: return equal ? SwitchEffect::Hide : SwitchEffect::Unchanged;
  }
  // Reached only by a value outside the four rules, for which the object is left alone.
  return SwitchEffect::Unchanged;
}

void ApplySwitch(eng::Component& self, SwitchEffect effect, bool removeItself) {
  // The object is fetched before the component is destroyed, because it is still needed afterwards
  // and self must not be used by then.
  eng::GameObject& object = self.gameObject();
  // Removed first: hiding the object must not leave the switch waiting to wake again.
  if (removeItself) eng::GetEngine().Destroy(&self);
  if (effect != SwitchEffect::Unchanged) object.SetActive(effect == SwitchEffect::Show);
}

void MatchKindValue::Reflect(eng::FieldTable& t) {
  // The text is the field's name in stored data, so it has to stay the same even if the member is
  // renamed.
  t.Add("m_eMatchConditionFinish", &MatchKindValue::m_eMatchConditionFinish);
}

// "Harbor#Wall" is cut at the first "#" and "Harbor" is parsed. Without a "#" the value is
// ETown::None, so the object is hidden as soon as the chosen town is any other.
std::optional<ETown> TownActiveGo::OwnValue() const {
  const std::string& name = gameObject().name();
  const std::size_t hash = name.find('#');
  if (hash == std::string::npos) return ETown::None;
  const std::optional<ETown> town = GameUtil::ParseEnum<ETown>(std::string_view(name).substr(0, hash));
  if (!town) eng::Log::Warning("TownActiveGo on '", name, "' names no town; left as it is");
  return town;
}

// Scene files refer to components by these strings, so renaming a class must leave its string
// unchanged. A component missing here cannot be found by its name.
void RegisterModeComponents(eng::ComponentRegistry& r) {
  r.Register<MatchConditionFinishActiveGo>("MatchConditionFinishActiveGo");
  r.Register<MatchConditionFinishPassiveGo>("MatchConditionFinishPassiveGo");
  r.Register<SubConditionFinishActiveGo>("SubConditionFinishActiveGo");
  r.Register<MatchConditionGenerator>("MatchConditionGenerator");
  r.Register<BuildLevelBuildPassiveGo>("BuildLevelBuildPassiveGo");
  r.Register<BuildLevelEnterPassiveGo>("BuildLevelEnterPassiveGo");
  r.Register<CombatPassiveGo>("CombatPassiveGo");
  r.Register<ChallengeBossInActiveGo>("ChallengeBossInActiveGo");
  r.Register<TownActiveGo>("TownActiveGo");
  r.Register<DefendProp>("DefendProp");
  r.Register<ChallengeTower>("ChallengeTower");
  r.Register<ElectricZone>("ElectricZone");
  r.Register<Bomb>("Bomb");
  r.Register<CarryingGolem>("CarryingGolem");
}

}  // namespace hw
