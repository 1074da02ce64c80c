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

// The component class of the templates' bodies: "Role", the body the buttons and the role's
// frame drive, or "Character" for the plain living body alone (what the character's own tests
// look at). Read when the templates are made.
inline const char* s_characterBodyClass = "Role";
// While it lives, the templates made carry bodies of that class; then the class before it.
struct BodyClassScope {
  explicit BodyClassScope(const char* bodyClass) : before_(s_characterBodyClass) { s_characterBodyClass = bodyClass; }
  ~BodyClassScope() { s_characterBodyClass = before_; }
  BodyClassScope(const BodyClassScope&) = delete;
  BodyClassScope& operator=(const BodyClassScope&) = delete;

 private:
  const char* before_;
};
struct RoleBodiesScope : BodyClassScope {
  RoleBodiesScope() : BodyClassScope("Role") {}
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
