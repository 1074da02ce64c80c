/*
 * Puts the item kinds, the magnet drops and the compass into the component registry under their
 * class names, so templates and levels can name them once RegisterItemKinds has run.
 */
#include "combat/items/item_kinds.h"

#include "combat/items/compass.h"
#include "combat/items/magnet.h"
#include "engine/core/component_registry.h"

namespace hw {

void RegisterItemKinds() {
  auto& r = eng::ComponentRegistry::Instance();
  r.Register<AmmoBox>("AmmoBox");
  r.Register<Strongbox>("Strongbox");
  r.Register<Instrument>("Instrument");
  r.Register<Bell>("Bell");
  r.Register<Book>("Book");
  r.Register<Key>("Key");
  r.Register<Axe>("Axe");
  r.Register<MagnetUnit>("MagnetUnit");
  r.Register<DropGem>("DropGem");
  r.Register<DropGold>("DropGold");
  r.Register<Compass>("Compass");
}

}  // namespace hw
