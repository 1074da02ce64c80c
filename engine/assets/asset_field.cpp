/*
 * Logs an asset field that its path left empty, naming the owner "?" when self is null.
 */
#include "engine/assets/asset_field.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace eng::fields {

void WarnMissingAsset(const GameObject* self, const std::string& path, std::string_view wanted) {
  Log::Warning("'", self ? self->name() : std::string("?"), "': '", path, "' loads no ", wanted);
}

}  // namespace eng::fields
