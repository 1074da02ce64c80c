// The projectile classes and the templates of their pools.
#include "combat/projectiles/projectile_templates.h"

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "combat/projectiles/drop_thing.h"
#include "combat/projectiles/impact_effect.h"
#include "combat/projectiles/lightning_chain.h"
#include "combat/projectiles/projectile.h"
#include "combat/projectiles/projectile_item.h"
#include "combat/projectiles/projectile_pools.h"
#include "data/asset_path_tool.h"
#include "data/static_info.h"
#include "engine/assets/content_error.h"
#include "engine/assets/object_template.h"
#include "engine/assets/resources.h"
#include "engine/core/component_registry.h"
#include "engine/core/log.h"

namespace hw {
namespace {

using nlohmann::json;

// One template per pool: its projectile path's name, the class on it, its drop per second and
// whether it trails.
struct ProjectileTemplate {
  std::string_view name;
  std::string_view unitClass;
  float speedY;
  int trails;  // trail renderers
};
constexpr ProjectileTemplate kTemplates[] = {
    {"Bullet", "Bullet", 0.f, 1},       {"EnergyBullet", "EnergyBullet", 0.f, 2},
    {"GammaBullet", "GammaBullet", 0.f, 0}, {"Arrow", "Projectile", 0.25f, 0},
    {"Rocket", "Projectile", 0.02f, 0},  {"EnergyRocket", "Projectile", 0.f, 0},
    {"Beam", "Projectile", 0.f, 0},      {"FlameThrower", "Projectile", 0.f, 0},
};

json FlyClips(std::string_view name) {
  json list = json::array();
  for (int i = 1; i <= 2; ++i) list.push_back("Sound/Projectile/" + std::string(name) + "Fly" + std::to_string(i));
  return list;
}

json ProjectileJson(const ProjectileTemplate& t) {
  json unit = {{"type", std::string(t.unitClass)},
               {"m_pAudioSource", ""},
               {"m_pAudioClipArray", FlyClips(t.name)},
               {"m_fSpeedY", t.speedY}};
  json children = json::array(), trails = json::array();
  for (int i = 0; i < t.trails; ++i) {
    const std::string name = "Trail" + std::to_string(i);
    children.push_back({{"name", name}, {"components", json::array({{{"type", "TrailRenderer"}}})}});
    trails.push_back(name);
  }
  if (t.trails == 1) unit["m_pTrailRenderer"] = trails[0];
  if (t.trails > 1) unit["m_pTrailRendererArray"] = trails;
  return {{"name", std::string(t.name)},
          {"components", json::array({unit, {{"type", "AudioSource"}, {"spatialBlend", 1.f}}})},
          {"children", children}};
}

json ImpactConcreteJson() {
  auto particles = [](const char* name) {
    return json{{"name", name}, {"components", json::array({{{"type", "ParticleSystem"}, {"duration", 1.f}}})}};
  };
  return {{"name", "ImpactConcrete"},
          {"components", json::array({{{"type", "ImpactEffect"},
                                       {"m_pDirtDebrisParticlesCollision", "DirtDebris"},
                                       {"m_pConcreteBulletHoleParticles", "BulletHole"}}})},
          {"children", json::array({particles("DirtDebris"), particles("BulletHole")})}};
}

std::optional<json> TemplateOf(std::string_view path) {
  if (path == kImpactConcretePath) return ImpactConcreteJson();
  for (const ProjectileTemplate& t : kTemplates)
    if (path == AssetPathTool::GetProjectilePath(t.name)) return ProjectileJson(t);
  return std::nullopt;
}

}  // namespace

void RegisterProjectileComponents() {
  auto& r = eng::ComponentRegistry::Instance();
  r.Register<Projectile>("Projectile");
  r.Register<Bullet>("Bullet");
  r.Register<EnergyBullet>("EnergyBullet");
  r.Register<GammaBullet>("GammaBullet");
  r.Register<ImpactEffect>("ImpactEffect");
  r.Register<DropThing>("DropThing");
  r.Register<ProjectileItem>("ProjectileItem");
  r.Register<CaptureBall>("CaptureBall");
  r.Register<LightningChain>("LightningChain");
  StaticInfo::OnInit(&Projectile::InitStaticLayers);
}

void RegisterProjectileTemplates(eng::Resources& resources) {
  resources.AddFactory([](std::string_view path) { return TemplateOf(path).has_value(); },
                       [](const std::string& path) -> std::shared_ptr<const eng::Asset> {
                         eng::ContentError error;
                         auto made = eng::ObjectTemplate::FromJson(path, *TemplateOf(path),
                                                                   "projectile template factory", error);
                         if (!made) eng::Log::Error("projectile template '", path, "': ", error.Text());
                         return made;
                       });
}

}  // namespace hw
