// The magic projectile classes and the templates of their pools and impact objects.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "combat/json_templates.h"
#include "combat/projectiles/magic_bolts.h"
#include "combat/projectiles/magic_projectiles.h"
#include "combat/projectiles/skill_flashbang.h"
#include "data/asset_path_tool.h"
#include "data/static_info.h"
#include "engine/core/component_registry.h"

namespace hw {
namespace {

using nlohmann::json;

// One template per pool: its pool name (also its class), how many trails it draws, whether its
// effect is a level-of-detail group and whether it carries one particle system of its own.
struct MagicProjectileTemplate {
  std::string_view name;
  int trails;
  bool grouped = false;
  bool particles = false;
};
constexpr MagicProjectileTemplate kTemplates[] = {
    {"FireBall", 2},  {"HealBall", 0},  {"PoisonedDagger", 0}, {"StunKnife", 0},
    {"IceWallBolt", 0}, {"ShieldBolt", 0}, {"PushBomb", 0, true}, {"TimeBomb", 0},
    {"SacreBall", 0}, {"PinBall", 0}, {"MeteoriteFallBolt", 0}, {"RopeBolt", 0},
    {"SkillMortar", 0, false, true}, {"TrackBall", 0}, {"AbsorbBomb", 0, true}, {"DogMagicBolt", 0},
    {"ThunderRollingBolt", 0},
};

json Particles(const std::string& name, float duration) {
  return {{"name", name}, {"components", json::array({{{"type", "ParticleSystem"}, {"duration", duration}}})}};
}

// The group's detailed level within 10 m of the camera, its simple one within 50 m; the systems
// are named after the unit.
void AddGroup(std::string_view unitName, json& unit, json& components, json& children, float duration) {
  const std::string near = std::string(unitName) + "Near", far = std::string(unitName) + "Far";
  unit["m_pOptimizeGroup"] = "";
  components.push_back({{"type", "OptimizeGroup"},
                        {"m_pParticleSystems", json::array({near, far})},
                        {"m_fSqrDistances", json::array({100.f, 2500.f})}});
  children.push_back(Particles(near, duration));
  children.push_back(Particles(far, duration));
}

json ProjectileJson(const MagicProjectileTemplate& t) {
  json unit = {{"type", std::string(t.name)}, {"m_pAudioSource", ""}};
  if (t.name == "DogMagicBolt") {
    unit["m_sItemType"] = "GermanShepherdPaw";
    unit["m_sCharacterType"] = "GermanShepherd";
  }
  json children = json::array();
  for (int i = 0; i < t.trails; ++i) {
    const std::string name = "Trail" + std::to_string(i);
    children.push_back({{"name", name}, {"components", json::array({{{"type", "TrailRenderer"}}})}});
    unit["m_pTrailRenderer" + std::to_string(i)] = name;
  }
  json components = json::array({{{"type", "AudioSource"}, {"spatialBlend", 1.f}}});
  if (t.grouped) AddGroup(t.name, unit, components, children, 4.f);
  if (t.particles) {
    const std::string name = std::string(t.name) + "Trail";
    children.push_back(Particles(name, 15.f));
    unit["m_pParticleSystem"] = name;
  }
  components.insert(components.begin(), unit);
  return {{"name", std::string(t.name)}, {"components", components}, {"children", children}};
}

// An impact object: a particle unit that plays as it is placed.
json ImpactJson(std::string_view name, float duration) {
  return {{"name", std::string(name)},
          {"components", json::array({{{"type", "ParticlePoolUnit"}},
                                      {{"type", "ParticleSystem"}, {"duration", duration}, {"playOnEnable", true}}})}};
}

// A pooled unit of the class whose effect is its level-of-detail group alone (the thunder's
// flash, the heal's travel).
json GroupUnitJson(std::string_view name, std::string_view systems, float duration) {
  json unit = {{"type", std::string(name)}};
  json components = json::array(), children = json::array();
  AddGroup(systems, unit, components, children, duration);
  components.insert(components.begin(), unit);
  return {{"name", std::string(name)}, {"components", components}, {"children", children}};
}

// A small ball that physics carries; on the ragdoll layer it meets the world but no character's
// body, so its own thrower cannot knock it back.
json FlashbangJson() {
  return {{"name", "SkillFlashbang"},
          {"layer", StaticInfo::RagdollLayer},
          {"components", json::array({{{"type", "SkillFlashbang"}, {"m_pRigidbody", ""}},
                                      {{"type", "SphereCollider"}, {"radius", 0.08f}},
                                      {{"type", "Rigidbody"}, {"mass", 3.f}}})}};
}

std::optional<json> TemplateOf(std::string_view path) {
  for (const MagicProjectileTemplate& t : kTemplates)
    if (path == AssetPathTool::GetProjectilePath(t.name)) return ProjectileJson(t);
  if (path == AssetPathTool::GetProjectilePath("ShieldBoltImpact")) return ImpactJson("ShieldBoltImpact", 2.f);
  if (path == AssetPathTool::GetProjectilePath("FlashBack")) return ImpactJson("FlashBack", 3.f);
  if (path == AssetPathTool::GetProjectilePath("MeteoriteFallImpact")) return ImpactJson("MeteoriteFallImpact", 3.f);
  if (path == AssetPathTool::GetProjectilePath("ThunderRollingImpact")) return GroupUnitJson("ThunderRollingImpact", "Thunder", 1.f);
  if (path == AssetPathTool::GetProjectilePath("SkillFlashbang")) return FlashbangJson();
  if (path == AssetPathTool::GetProjectilePath("TrackHeal")) return GroupUnitJson("TrackHeal", "TrackHeal", 2.f);
  if (path == AssetPathTool::GetProjectilePath("IceWall")) {
    json wall = ImpactJson("IceWall", 30.f);
    // The wall stops characters and shots like any obstacle.
    wall["children"] = json::array(
        {{{"name", "Body"}, {"layer", StaticInfo::ObstacleLayer}, {"components", json::array({{{"type", "BoxCollider"}, {"size", {4.f, 3.f, 0.6f}}}})}}});
    return wall;
  }
  return std::nullopt;
}

}  // namespace

void RegisterMagicProjectileComponents() {
  auto& r = eng::ComponentRegistry::Instance();
  r.Register<FireBall>("FireBall");
  r.Register<HealBall>("HealBall");
  r.Register<PoisonedDagger>("PoisonedDagger");
  r.Register<StunKnife>("StunKnife");
  r.Register<IceWallBolt>("IceWallBolt");
  r.Register<ShieldBolt>("ShieldBolt");
  r.Register<PushBomb>("PushBomb");
  r.Register<TimeBomb>("TimeBomb");
  r.Register<SacreBall>("SacreBall");
  r.Register<PinBall>("PinBall");
  r.Register<MeteoriteFallBolt>("MeteoriteFallBolt");
  r.Register<RopeBolt>("RopeBolt");
  r.Register<SkillMortar>("SkillMortar");
  r.Register<TrackHeal>("TrackHeal");
  r.Register<TrackBall>("TrackBall");
  r.Register<AbsorbBomb>("AbsorbBomb");
  r.Register<DogMagicBolt>("DogMagicBolt");
  r.Register<ThunderRollingBolt>("ThunderRollingBolt");
  r.Register<ThunderRollingImpact>("ThunderRollingImpact");
  r.Register<SkillFlashbang>("SkillFlashbang");
}

void RegisterMagicProjectileTemplates(eng::Resources& resources) {
  AddJsonTemplateFactory(resources, &TemplateOf, "magic projectile template factory");
}

}  // namespace hw
