// The buff classes, their start at a grant, and their pools' templates.
#include "combat/magic/buff_templates.h"

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "characters/character.h"
#include "combat/magic/buff_kinds.h"
#include "combat/magic/buff_passives.h"
#include "combat/magic/buff_units.h"
#include "engine/assets/content_error.h"
#include "engine/assets/object_template.h"
#include "engine/assets/resources.h"
#include "engine/core/component_registry.h"
#include "engine/core/log.h"

namespace hw {
namespace {

using nlohmann::json;

// One template per pool: its pool name, the class on it, whether it has an effect group, its
// sound clip (none: silent) and its extra fields.
struct BuffTemplate {
  // Serves three ends at once: the pool path TemplateOf matches, the object's name and the
  // component type, so it must equal a name given in RegisterBuffComponents.
  std::string_view name;
  bool grouped;
  std::string_view sound;
};
// Grouped must be true just for classes that reflect m_pOptimizeGroup, and a sound goes with a
// class that has m_pAudioSource, because BuffJson writes those fields by name.
constexpr BuffTemplate kTemplates[] = {
    {"AssaultBuff", true, ""},     {"BlindnessBuff", false, ""}, {"CelerityBuff", true, ""},
    {"DecelerationAreaBuff", false, ""}, {"DogMagicBuff", false, ""}, {"Nothingness", true, ""},
    {"PoisonBuff", true, ""},      {"ShieldBuff", true, "Sound/Buff/Shield"}, {"SilenceBuff", true, ""},
    {"TauntBuff", true, ""},       {"StrikeAuraBuff", false, ""}, {"StrikeAura", false, ""},
    {"FasterAttack", false, ""},   {"AmmoRecovery", false, ""},  {"BloodFrenzy", false, ""},
};

// The name matters: the OptimizeGroup built in BuffJson refers to these children as "Near" and
// "Far".
json Particles(const char* name) {
  return {{"name", name}, {"components", json::array({{{"type", "ParticleSystem"}, {"duration", 2.f}}})}};
}

// The effect in two levels: the detailed one within 10 m, the simple one within 50 m.
json BuffJson(const BuffTemplate& t) {
  json unit = {{"type", std::string(t.name)}};
  json components = json::array(), children = json::array();
  if (t.grouped) {
    unit["m_pOptimizeGroup"] = "";
    children = json::array({Particles("Near"), Particles("Far")});
  }
  if (!t.sound.empty()) unit["m_pAudioSource"] = "";
  if (t.name == "DogMagicBuff") unit["m_sItemType"] = "GermanShepherdPaw";
  // The push copies the unit's JSON, so every field has to be set before it; a later change to
  // unit would not reach the template.
  components.push_back(unit);
  // The two arrays pair up by index, and the distances are squared because PlayByDistance is given
  // the squared camera distance: at 30 m it gets 900, past 100 but under 2500, so the simple
  // effect is the one in range.
  if (t.grouped)
    components.push_back({{"type", "OptimizeGroup"},
                          {"m_pParticleSystems", json::array({"Near", "Far"})},
                          {"m_fSqrDistances", json::array({100.f, 2500.f})}});
  if (!t.sound.empty())
    components.push_back({{"type", "AudioSource"}, {"spatialBlend", 1.f}, {"clip", std::string(t.sound)}});
  return {{"name", std::string(t.name)}, {"components", components}, {"children", children}};
}

// The dog form's smoke puff.
json SmokeJson() {
  // The smoke has no OptimizeGroup to start its particles, so they are set to play on enable.
  return {{"name", "Smoke"},
          {"components", json::array({{{"type", "ParticlePoolUnit"}},
                                      {{"type", "ParticleSystem"}, {"duration", 2.f}, {"playOnEnable", true}}})}};
}

std::optional<json> TemplateOf(std::string_view path) {
  // The smoke is no buff and has no row in the table, so its path is tested apart.
  if (path == BuffPoolPath("Smoke")) return SmokeJson();
  for (const BuffTemplate& t : kTemplates)
    if (path == BuffPoolPath(t.name)) return BuffJson(t);
  // An empty result tells the factory's test below that the path is not one of these pools.
  return std::nullopt;
}

}  // namespace

void RegisterBuffComponents() {
  auto& r = eng::ComponentRegistry::Instance();
  // Each string must match the "type" a template writes; a new buff needs both a line here and a
  // row in kTemplates.
  r.Register<AssaultBuff>("AssaultBuff");
  r.Register<BlindnessBuff>("BlindnessBuff");
  r.Register<CelerityBuff>("CelerityBuff");
  r.Register<DecelerationAreaBuff>("DecelerationAreaBuff");
  r.Register<DogMagicBuff>("DogMagicBuff");
  r.Register<Nothingness>("Nothingness");
  r.Register<PoisonBuff>("PoisonBuff");
  r.Register<ShieldBuff>("ShieldBuff");
  r.Register<SilenceBuff>("SilenceBuff");
  r.Register<TauntBuff>("TauntBuff");
  r.Register<StrikeAuraBuff>("StrikeAuraBuff");
  r.Register<StrikeAura>("StrikeAura");
  r.Register<FasterAttack>("FasterAttack");
  r.Register<AmmoRecovery>("AmmoRecovery");
  r.Register<BloodFrenzy>("BloodFrenzy");
  // The hook lets Character start an aura or passive without knowing its class. PoolUnitBase and
  // IAuraUnit are unrelated bases, so only a dynamic_cast can cross from one to the other.
  Character::s_magic.startAura = [](PoolUnitBase& unit, Character& owner, const Magic& magic) {
    // A unit of another class lives out its pool lifetime unstarted.
    if (auto* aura = dynamic_cast<IAuraUnit*>(&unit)) aura->CastDamage(owner, magic);
  };
}

void RegisterBuffTemplates(eng::Resources& resources) {
  // The first function decides whether a path belongs here, the second builds it. The second
  // dereferences TemplateOf without a test, which holds only for paths the first has accepted, so
  // both must go on asking the same function.
  resources.AddFactory([](std::string_view path) { return TemplateOf(path).has_value(); },
                       [](const std::string& path) -> std::shared_ptr<const eng::Asset> {
                         eng::ContentError error;
                         auto made =
                             eng::ObjectTemplate::FromJson(path, *TemplateOf(path), "buff template factory", error);
                         // A failed build is logged with its path and the null result is still
                         // returned, so the caller has to handle a missing template.
                         if (!made) eng::Log::Error("buff template '", path, "': ", error.Text());
                         return made;
                       });
}

}  // namespace hw
