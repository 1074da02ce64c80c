#pragma once
// The blast classes and the templates of the match's blast pools, built in code (a content file
// at a template's path wins).

namespace eng {
class Resources;
}

namespace hw {

void RegisterExplosionComponents();
void RegisterExplosionTemplates(eng::Resources& resources);

}  // namespace hw
