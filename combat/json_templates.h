#pragma once
// Object templates built in code: a factory that answers the paths its maker knows with the
// template made from the maker's JSON (a content file at a path, when there is one, wins).

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace eng {
class Resources;
}

namespace hw {

using JsonTemplateMaker = std::optional<nlohmann::json> (*)(std::string_view path);

// `label` names the factory in content errors and in the log.
void AddJsonTemplateFactory(eng::Resources& resources, JsonTemplateMaker maker, std::string label);

// A unit of the class on the root, with (when grouped) its effect group in two levels (within
// 10 m, within 50 m), optionally a sound and extra fields of the unit and extra children.
nlohmann::json EffectUnitJson(std::string_view name, std::string_view unitClass, bool grouped, std::string_view sound,
                              nlohmann::json extraFields = nlohmann::json::object(),
                              nlohmann::json extraChildren = nlohmann::json::array());

}  // namespace hw
