#pragma once
// Character templates made in code, one rig per character asset type of the table: the model
// root with hips, spine, head and limb bones carrying colliders on team A's layers (the life
// cycle moves them to the character's team), the body capsule and rigid body, the navigation
// agent, the animator with its event receiver, the rig solvers and the puppet, renderers, audio
// sources and the tree component.

#include <nlohmann/json_fwd.hpp>

#include "data/enums/forward.h"

namespace eng {
class Resources;
}

namespace hw {

// The component class of the templates' bodies: "Character", or "Role" for bodies that the
// buttons and the role's frame drive. Read when the templates are made.
inline const char* s_characterBodyClass = "Character";
// While it lives, the templates made carry role bodies.
struct RoleBodiesScope {
  RoleBodiesScope() { s_characterBodyClass = "Role"; }
  ~RoleBodiesScope() { s_characterBodyClass = "Character"; }
  RoleBodiesScope(const RoleBodiesScope&) = delete;
  RoleBodiesScope& operator=(const RoleBodiesScope&) = delete;
};

// The template of one asset type as content JSON (one object with its subtree).
nlohmann::json CharacterTemplateJson(ECharacterType assetType);
// Answers the character asset paths ("Character/KnightTeamA", "Harlowin/Character/Soldier") of
// the table's asset types with their templates.
void RegisterCharacterTemplates(eng::Resources& resources);
// Names the characters' component classes (and the engine rig, agent and tree classes they use)
// for content files.
void RegisterCharacterComponents();

}  // namespace hw
