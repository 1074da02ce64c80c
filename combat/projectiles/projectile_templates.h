#pragma once
// The projectile classes for content files, and the templates of the match's projectile pools
// and of the impact effect, made in code when first asked for (a file at the path wins).

namespace eng {
class Resources;
}

namespace hw {

void RegisterProjectileComponents();
void RegisterProjectileTemplates(eng::Resources& resources);

}  // namespace hw
