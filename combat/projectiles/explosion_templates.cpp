// The blast classes and their pools' templates.
#include "combat/projectiles/explosion_templates.h"

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "combat/projectiles/explosion.h"
#include "combat/projectiles/flash_explosion.h"
#include "engine/assets/content_error.h"
#include "engine/assets/object_template.h"
#include "engine/assets/resources.h"
#include "engine/core/component_registry.h"
#include "engine/core/log.h"

namespace hw {
namespace {

using nlohmann::json;

// One template per blast pool: the class on it, the stem of its sound clips (none: silent) and
// whether it hurts at full attack over its whole radius.
struct BlastTemplate {
  ExplosionPool pool;
  // The object's name only; a pool's template is found through ExplosionPoolPath(pool), not
  // through this.
  std::string_view name;
  std::string_view unitClass;
  // BlastJson appends 1 to 3 to it, so "TimeBomb" gives Sound/Explosion/TimeBomb1, TimeBomb2 and
  // TimeBomb3.
  std::string_view soundStem;
  bool ignoreAttenuation;
};
// A row's name and its class may differ: TimeBombImpact is a plain Explosion with sounds of its
// own.
constexpr BlastTemplate kTemplates[] = {
    {ExplosionPool::Explosion, "Explosion", "Explosion", "Explosion", false},
    {ExplosionPool::TimeBombImpact, "TimeBombImpact", "Explosion", "TimeBomb", false},
    {ExplosionPool::PushBombHit, "PushBombHit", "PushBombHit", "", false},
    {ExplosionPool::SelfExplosion, "SelfExplosion", "SelfExplosion", "SelfExplosion", false},
};

// A child object carrying one particle system. The explicit json::array keeps the component list
// an array, where bare nested braces could be read as an object.
json Particles(const char* name, float duration) {
  return {{"name", name}, {"components", json::array({{{"type", "ParticleSystem"}, {"duration", duration}}})}};
}

// The blast's effect in two levels: the detailed one within 30 m, the simple one within 100 m.
json BlastJson(const BlastTemplate& t) {
  json unit = {{"type", std::string(t.unitClass)},
               {"m_pOptimizeGroup", ""},
               {"m_pAudioSource", ""},
               {"m_bIgnoreDistanceAttenuation", t.ignoreAttenuation}};
  // Starts as an explicit empty array, so a silent blast writes an empty list and not null.
  json clips = json::array();
  if (!t.soundStem.empty())
    for (int i = 1; i <= 3; ++i) clips.push_back("Sound/Explosion/" + std::string(t.soundStem) + std::to_string(i));
  unit["m_pExplosionSounds"] = clips;
  // The limits are squared metres and pair with the systems by position: Near with 900 (30 x 30),
  // Far with 10000 (100 x 100).
  json group = {{"type", "OptimizeGroup"},
                {"m_pParticleSystems", json::array({"Near", "Far"})},
                {"m_fSqrDistances", json::array({900.f, 10000.f})}};
  // The children's names must match those listed in m_pParticleSystems above.
  return {{"name", std::string(t.name)},
          {"components", json::array({unit, group, {{"type", "AudioSource"}, {"spatialBlend", 1.f}}})},
          {"children", json::array({Particles("Near", 2.f), Particles("Far", 2.f)})}};
}

json FlashJson() {
  json unit = {{"type", "FlashExplosion"}, {"m_pAudioSource", ""}};
  json source = {{"type", "AudioSource"}, {"spatialBlend", 1.f}, {"clip", "Sound/Explosion/Flashbang"}};
  return {{"name", "FlashExplosion"}, {"components", json::array({unit, source})}};
}

// Builds the JSON afresh on each call and gives nullopt for a path that belongs to no pool here.
std::optional<json> TemplateOf(std::string_view path) {
  if (path == FlashExplosion::kPoolPath) return FlashJson();
  for (const BlastTemplate& t : kTemplates)
    if (path == ExplosionPoolPath(t.pool)) return BlastJson(t);
  return std::nullopt;
}

}  // namespace

// The names must equal the "type" strings the templates write, since the JSON names its classes by
// them.
void RegisterExplosionComponents() {
  auto& r = eng::ComponentRegistry::Instance();
  r.Register<Explosion>("Explosion");
  r.Register<PushBombHit>("PushBombHit");
  r.Register<AbsorbBombHit>("AbsorbBombHit");
  r.Register<SelfExplosion>("SelfExplosion");
  r.Register<FlashExplosion>("FlashExplosion");
}

void RegisterExplosionTemplates(eng::Resources& resources) {
  // The first function claims a path, the second builds it. The second dereferences TemplateOf
  // without a test, so it must only be given paths the first accepts.
  resources.AddFactory([](std::string_view path) { return TemplateOf(path).has_value(); },
                       [](const std::string& path) -> std::shared_ptr<const eng::Asset> {
                         eng::ContentError error;
                         auto made = eng::ObjectTemplate::FromJson(path, *TemplateOf(path), "blast template factory",
                                                                   error);
                         // A template that fails to parse is logged with its path and the null
                         // result is returned to the caller.
                         if (!made) eng::Log::Error("blast template '", path, "': ", error.Text());
                         return made;
                       });
}

}  // namespace hw
