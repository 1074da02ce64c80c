// The projectile classes and the templates of their pools.
#include "combat/projectiles/projectile_templates.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "combat/projectiles/arrow.h"
#include "combat/projectiles/beam.h"
#include "combat/projectiles/complex_projectile.h"
#include "combat/projectiles/drop_thing.h"
#include "combat/projectiles/missile.h"
#include "combat/projectiles/impact_effect.h"
#include "combat/projectiles/lightning_chain.h"
#include "combat/projectiles/projectile.h"
#include "combat/projectiles/projectile_item.h"
#include "combat/projectiles/projectile_pools.h"
#include "combat/projectiles/rocket.h"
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

// One template per projectile: its path's name, the class on it, its drop per second, how many
// trails it has and the trail fields' names (one: m_pTrailRenderer, several: the array, or one
// field each), and what its class sets besides.
struct ProjectileTemplate {
  // Feeds three things: the path the template is asked for by, the object's name and the stem of
  // its fly clips. "Bullet" gives "Sound/Projectile/BulletFly1" and "Sound/Projectile/BulletFly2".
  std::string_view name;
  // Written out as the component's type, so it has to be spelled as in
  // RegisterProjectileComponents. It may differ from the name: the EnergyRocket row carries the
  // Rocket class.
  std::string_view unitClass;
  float speedY;
  int trails;  // trail renderers
  // Single writes m_pTrailRenderer, and only for a row with exactly one trail. Array writes the
  // whole list of names to m_pTrailRendererArray. Numbered writes one field per trail, so three
  // trails fill m_pTrailRenderer0 to m_pTrailRenderer2.
  enum class TrailFields : std::uint8_t { Single, Array, Numbered } trailFields = TrailFields::Single;
  // Null when the class sets nothing more. The text is parsed each time the template is built, and
  // malformed JSON throws there, not at compile time.
  const char* extra = nullptr;  // the class's own fields, as a JSON object
};
using TF = ProjectileTemplate::TrailFields;
// The bodies' sizes are full sizes (halved when made); cast type 0 is a box, 1 a sphere.
constexpr ProjectileTemplate kTemplates[] = {
    {"Bullet", "Bullet", 0.f, 1},
    {"EnergyBullet", "EnergyBullet", 0.f, 2, TF::Array},
    {"GammaBullet", "GammaBullet", 0.f, 0},
    {"Arrow", "Arrow", 0.25f, 1},  // the arrow keeps its own drop; the field stays for content
    {"Rocket", "Rocket", 0.02f, 1, TF::Single, R"({"m_pMeshRenderer": "Mesh", "m_pParticleSystem": "Smoke"})"},
    {"EnergyRocket", "Rocket", 0.f, 1, TF::Single, R"({"m_pMeshRenderer": "Mesh", "m_pParticleSystem": "Smoke"})"},
    {"Beam", "Beam", 0.f, 0, TF::Single, R"({"m_iPenetrateCount": 1})"},
    {"FlameThrower", "FlameThrower", 0.f, 0, TF::Single,
     R"({"m_iPenetrateCount": 2, "m_vPhysicalSize": [1.2, 1.2, 1.2], "m_eCastType": 0,
         "m_bIgnoreGround": false, "m_bTransformMove": true, "m_bCollectTimeOffset": true})"},
    {"SwordEnergyWave", "SwordEnergyWave", 0.f, 3, TF::Numbered,
     R"({"m_iPenetrateCount": 4, "m_vPhysicalSize": [3.0, 0.8, 0.6], "m_eCastType": 0,
         "m_bIgnoreGround": false, "m_bTransformMove": true, "m_bCollectTimeOffset": false})"},
    {"Earthshatter", "Earthshatter", 0.f, 0, TF::Single,
     R"({"m_iPenetrateCount": 6, "m_vPhysicalSize": [2.5, 1.6, 2.5], "m_eCastType": 0,
         "m_bIgnoreGround": true, "m_bTransformMove": true, "m_bCollectTimeOffset": true})"},
    {"Missile", "Missile", 0.f, 0},
};

json FlyClips(std::string_view name) {
  json list = json::array();
  for (int i = 1; i <= 2; ++i) list.push_back("Sound/Projectile/" + std::string(name) + "Fly" + std::to_string(i));
  return list;
}

// Builds the projectile's component first and then derives the child objects from it. The link
// between the two is by name alone: each renderer field holds the name of a child that is added
// here.
json ProjectileJson(const ProjectileTemplate& t) {
  json unit = {{"type", std::string(t.unitClass)},
               {"m_pAudioSource", ""},
               {"m_pAudioClipArray", FlyClips(t.name)},
               {"m_fSpeedY", t.speedY}};
  // Merged over the common fields, so a key repeated in the row's extra replaces the value set
  // above. It has to come before the checks for m_pMeshRenderer and m_pParticleSystem below, since
  // only the extra text brings those keys in.
  if (t.extra) unit.update(json::parse(t.extra));
  json children = json::array(), trails = json::array();
  for (int i = 0; i < t.trails; ++i) {
    const std::string name = "Trail" + std::to_string(i);
    children.push_back({{"name", name}, {"components", json::array({{{"type", "TrailRenderer"}}})}});
    trails.push_back(name);
    if (t.trailFields == TF::Numbered) unit["m_pTrailRenderer" + std::to_string(i)] = name;
  }
  // Single is the default, so rows without any trail reach this line too. The count test keeps
  // them from getting a field for a child that does not exist: Bullet gets "Trail0", GammaBullet
  // gets no field.
  if (t.trailFields == TF::Single && t.trails == 1) unit["m_pTrailRenderer"] = trails[0];
  // A rocket's body and its smoke.
  if (unit.contains("m_pMeshRenderer"))
    children.push_back({{"name", "Mesh"}, {"components", json::array({{{"type", "MeshRenderer"}}})}});
  // The child's name is fixed here, so a row that sets m_pParticleSystem must give it the value
  // "Smoke"; the same goes for "Mesh" above.
  if (unit.contains("m_pParticleSystem"))
    children.push_back(
        {{"name", "Smoke"}, {"components", json::array({{{"type", "ParticleSystem"}, {"duration", 1.f}}})}});
  if (t.trailFields == TF::Array) unit["m_pTrailRendererArray"] = trails;
  // The unit is copied into the component list at this point, so every field has to be set on it
  // before; a later change to it would not reach the template.
  return {{"name", std::string(t.name)},
          {"components", json::array({unit, {{"type", "AudioSource"}, {"spatialBlend", 1.f}}})},
          {"children", children}};
}

// The beam's glow: a near and a far level of detail.
json BeamImpactJson() {
  auto particles = [](const char* name) {
    return json{{"name", name}, {"components", json::array({{{"type", "ParticleSystem"}, {"duration", 1.f}}})}};
  };
  // The two arrays pair up by index and the distances are squared: 400 is 20 * 20 for Near and
  // 2500 is 50 * 50 for Far. A further level needs an entry in both arrays and a child of the same
  // name.
  json group = {{"type", "OptimizeGroup"},
                {"m_pParticleSystems", json::array({"Near", "Far"})},
                {"m_fSqrDistances", json::array({400.f, 2500.f})}};
  return {{"name", "BeamImpact"},
          {"components", json::array({{{"type", "BeamImpact"}, {"m_pOptimizeGroup", ""}}, group})},
          {"children", json::array({particles("Near"), particles("Far")})}};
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

// The one place that decides which paths are built in code. The two effects are tested by
// themselves because they have no row in the table; for the rest, the path must equal the full
// projectile path made from a row's name. An empty result means the path is not one of these.
std::optional<json> TemplateOf(std::string_view path) {
  if (path == kImpactConcretePath) return ImpactConcreteJson();
  if (path == AssetPathTool::GetProjectilePath("BeamImpact")) return BeamImpactJson();
  for (const ProjectileTemplate& t : kTemplates)
    if (path == AssetPathTool::GetProjectilePath(t.name)) return ProjectileJson(t);
  return std::nullopt;
}

}  // namespace

// The strings are the type names that content and the templates above use, so renaming one means
// changing both sides. The base classes are registered along with the finished ones.
void RegisterProjectileComponents() {
  auto& r = eng::ComponentRegistry::Instance();
  r.Register<Projectile>("Projectile");
  r.Register<Bullet>("Bullet");
  r.Register<EnergyBullet>("EnergyBullet");
  r.Register<GammaBullet>("GammaBullet");
  r.Register<ComplexProjectile>("ComplexProjectile");
  r.Register<FlameThrower>("FlameThrower");
  r.Register<SwordEnergyWave>("SwordEnergyWave");
  r.Register<Earthshatter>("Earthshatter");
  r.Register<Arrow>("Arrow");
  r.Register<Missile>("Missile");
  r.Register<Beam>("Beam");
  r.Register<Rocket>("Rocket");
  r.Register<BeamImpact>("BeamImpact");
  r.Register<ImpactEffect>("ImpactEffect");
  r.Register<DropThing>("DropThing");
  r.Register<ProjectileItem>("ProjectileItem");
  r.Register<CaptureBall>("CaptureBall");
  r.Register<LightningChain>("LightningChain");
  StaticInfo::OnInit(&Projectile::InitStaticLayers);
}

void RegisterProjectileTemplates(eng::Resources& resources) {
  // The first lambda answers whether the path is known, the second builds the asset. The second
  // dereferences TemplateOf's result without a test, so it may only be called with a path the
  // first has accepted. The JSON is built anew in each of them.
  resources.AddFactory([](std::string_view path) { return TemplateOf(path).has_value(); },
                       [](const std::string& path) -> std::shared_ptr<const eng::Asset> {
                         eng::ContentError error;
                         auto made = eng::ObjectTemplate::FromJson(path, *TemplateOf(path),
                                                                   "projectile template factory", error);
                         // A template that cannot be made is logged with its path and the error's
                         // text, and the empty result is handed back to the caller.
                         if (!made) eng::Log::Error("projectile template '", path, "': ", error.Text());
                         return made;
                       });
}

}  // namespace hw
