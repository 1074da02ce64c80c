#pragma once
// Scene files of content/: the objects of a scene as an editor would save them.
//
//   { "objects": [ { "name": "Managers", "survive": true, "tag": "Untagged", "layer": 0,
//                    "active": true, "position": [0,0,0], "rotation": [0,0,0], "scale": [1,1,1],
//                    "components": [ { "type": "Loading", "m_fDelay": 0.5 } ],
//                    "children": [ ... ] } ] }
//
// Objects, components and field values follow object_desc.h; "survive" (top-level objects only)
// keeps an object across scene loads.

#include <filesystem>

#include "engine/assets/content_error.h"
#include "engine/core/scene.h"

namespace eng {

class Engine;

// Reads a scene file and checks it; on success the builder makes its objects.
bool LoadSceneFile(const std::filesystem::path& file, SceneBuilder& builder, ContentError& error);

// Reads content/build.json (the list of scene names in build order) and adds each scene's file
// content/scenes/<name>.json to the build. A scene without a file is an empty shell; a file
// that is present must be valid.
bool LoadBuildList(Engine& engine, const std::filesystem::path& contentDir, ContentError& error);

}  // namespace eng
