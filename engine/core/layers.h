#pragma once
// The engine's table of physics layer names: 32 layers, numbered 0 to 31, as a project's settings
// name them. Layer 0 is "Default"; the game names the others it uses at start-up. A mask over
// layers holds bit n for layer n.

#include <initializer_list>
#include <string_view>

namespace eng {

class Layers {
 public:
  static constexpr int kCount = 32;

  // The layer of that name, or -1 when no layer carries it.
  static int NameToLayer(std::string_view name);
  // The name of the layer; empty for an unnamed layer or a number outside 0 to 31.
  static std::string_view LayerToName(int layer);
  // Names a layer. Refused (false) for a number outside 0 to 31, an empty name, or a name that
  // another layer already carries; naming a layer again with its own name is accepted.
  static bool SetName(int layer, std::string_view name);
  // The union of the bits of the named layers; names that no layer carries add nothing.
  static int GetMask(std::initializer_list<std::string_view> names);
  // Bit of one layer number; the number is taken modulo 32, so the shift is always defined.
  static int Bit(int layer) { return static_cast<int>(1u << (static_cast<unsigned>(layer) & 31u)); }

  // Tests only: back to the start state (only "Default" named).
  static void ResetForTests();
};

}  // namespace eng
