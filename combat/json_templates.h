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

}  // namespace hw
