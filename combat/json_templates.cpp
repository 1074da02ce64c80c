// The factory of templates built in code.
#include "combat/json_templates.h"

#include "engine/assets/content_error.h"
#include "engine/assets/object_template.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"

namespace hw {

void AddJsonTemplateFactory(eng::Resources& resources, JsonTemplateMaker maker, std::string label) {
  resources.AddFactory([maker](std::string_view path) { return maker(path).has_value(); },
                       [maker, label](const std::string& path) -> std::shared_ptr<const eng::Asset> {
                         eng::ContentError error;
                         auto made = eng::ObjectTemplate::FromJson(path, *maker(path), label, error);
                         if (!made) eng::Log::Error(label, " '", path, "': ", error.Text());
                         return made;
                       });
}

}  // namespace hw
