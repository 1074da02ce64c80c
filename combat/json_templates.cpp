// The factory of templates built in code.
#include "combat/json_templates.h"

#include "engine/assets/content_error.h"
#include "engine/assets/object_template.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"

namespace hw {

void AddJsonTemplateFactory(eng::Resources& resources, JsonTemplateMaker maker, std::string label) {
  // The maker runs twice for a path, once to ask whether it is known and once to build it, so it
  // must give the same answer both times: the second result is dereferenced without a test.
  resources.AddFactory([maker](std::string_view path) { return maker(path).has_value(); },
                       [maker, label](const std::string& path) -> std::shared_ptr<const eng::Asset> {
                         eng::ContentError error;
                         auto made = eng::ObjectTemplate::FromJson(path, *maker(path), label, error);
                         // A template that does not parse is logged with its path, and null goes
                         // back to the caller.
                         if (!made) eng::Log::Error(label, " '", path, "': ", error.Text());
                         return made;
                       });
}

namespace {

using nlohmann::json;

json Particles(const char* name) {
  // The explicit array keeps the JSON library from reading nested braces that begin with strings
  // as an object.
  return {{"name", name}, {"components", json::array({{{"type", "ParticleSystem"}, {"duration", 2.f}}})}};
}

}  // namespace

json EffectUnitJson(std::string_view name, std::string_view unitClass, bool grouped, std::string_view sound,
                    json extraFields, json extraChildren) {
  json unit = {{"type", std::string(unitClass)}};
  // Extra fields go in before the group and sound references, so those win over an extra field of
  // the same key.
  for (auto& [key, value] : extraFields.items()) unit[key] = value;
  json components = json::array(), children = extraChildren;
  if (grouped) {
    unit["m_pOptimizeGroup"] = "";
    children.push_back(Particles("Near"));
    children.push_back(Particles("Far"));
  }
  if (!sound.empty()) unit["m_pAudioSource"] = "";
  // The unit has to stay the first component, since the poison gas template adds its fields to
  // components[0].
  components.push_back(unit);
  // The names must match the two children added above. The distances are squared: 100 stands for
  // 10 m and 2500 for 50 m.
  if (grouped)
    components.push_back({{"type", "OptimizeGroup"},
                          {"m_pParticleSystems", json::array({"Near", "Far"})},
                          {"m_fSqrDistances", json::array({100.f, 2500.f})}});
  if (!sound.empty())
    components.push_back({{"type", "AudioSource"}, {"spatialBlend", 1.f}, {"clip", std::string(sound)}});
  return {{"name", std::string(name)}, {"components", components}, {"children", children}};
}

}  // namespace hw
