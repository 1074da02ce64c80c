/*
 * Keeps the names of the 32 physics layers in one array indexed by layer number. SetName keeps
 * names unique, so NameToLayer can stop at its first match, and GetMask builds on that lookup.
 */
#include "engine/core/layers.h"

#include <array>
#include <string>

#include "engine/core/log.h"

namespace eng {
namespace {

// Project settings: written during start-up on the main thread, read afterwards.
std::array<std::string, Layers::kCount>& Names() {
  static std::array<std::string, Layers::kCount> names = [] {
    std::array<std::string, Layers::kCount> n;
    n[0] = "Default";
    return n;
  }();
  return names;
}

}  // namespace

int Layers::NameToLayer(std::string_view name) {
  // Unnamed layers hold empty strings, so without this test an empty name would match the first of
  // them.
  if (name.empty()) return -1;
  const auto& names = Names();
  for (int i = 0; i < kCount; ++i)
    if (names[static_cast<std::size_t>(i)] == name) return i;
  return -1;
}

std::string_view Layers::LayerToName(int layer) {
  if (layer < 0 || layer >= kCount) return {};
  // The view points into the stored string, so renaming the layer or resetting the table can
  // invalidate it.
  return Names()[static_cast<std::size_t>(layer)];
}

bool Layers::SetName(int layer, std::string_view name) {
  if (layer < 0 || layer >= kCount || name.empty()) {
    Log::Warning("Layers: cannot name layer ", layer, " '", name, "'");
    return false;
  }
  const int owner = NameToLayer(name);
  if (owner >= 0 && owner != layer) {
    Log::Warning("Layers: the name '", name, "' already belongs to layer ", owner);
    return false;
  }
  Names()[static_cast<std::size_t>(layer)] = std::string(name);
  return true;
}

int Layers::GetMask(std::initializer_list<std::string_view> names) {
  unsigned mask = 0;
  for (std::string_view n : names) {
    const int layer = NameToLayer(n);
    // With layer 5 named "Water", the names "Default" and "Water" give 1 + 32 = 33. Shifting an
    // unsigned value keeps bit 31 well defined.
    if (layer >= 0) mask |= 1u << static_cast<unsigned>(layer);
  }
  return static_cast<int>(mask);
}

void Layers::ResetForTests() {
  auto& names = Names();
  for (auto& n : names) n.clear();
  names[0] = "Default";
}

}  // namespace eng
