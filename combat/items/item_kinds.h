#pragma once
// Item and object kinds without behaviour of their own, there so that templates and levels can
// name them (the capture ball is the projectile items').

#include "combat/items/item.h"
#include "engine/core/component.h"

namespace hw {

class AmmoBox : public Item {};
class Strongbox : public Item {};
class Instrument : public Item {};
class Bell : public Item {};
class Book : public Item {};
class Key : public Item {};
// A plain component, not an item.
class Axe : public eng::Component {};

// Names these kinds, the magnet drops and the compass for content files.
void RegisterItemKinds();

}  // namespace hw
