#pragma once
// What the combat subsystem registers with the host: its component classes, the templates it
// builds in code and the hooks through which characters reach its units.

namespace eng {
class Resources;
}

namespace hw {

// Names the combat classes (the items' among them) for content files and binds the characters'
// combat hooks.
void RegisterCombatComponents();
// The item templates, and the templates of the hit road's pools ("Impact/Blood", "Impact/HeadBlood") and of the heal
// buff, stun star and level-up units, made in code when first asked for (a file at the path
// wins).
void RegisterCombatTemplates(eng::Resources& resources);

}  // namespace hw
