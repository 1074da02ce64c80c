#pragma once
// The buff, aura and passive classes and the templates of their pools, built in code (a content
// file at a template's path wins).

namespace eng {
class Resources;
}

namespace hw {

void RegisterBuffComponents();
void RegisterBuffTemplates(eng::Resources& resources);

}  // namespace hw
