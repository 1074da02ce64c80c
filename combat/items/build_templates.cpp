// The building parts of the item templates made in code.
#include "combat/items/build_templates.h"

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/item_initial.h"
#include "foundation/enum_traits.h"

namespace hw {

namespace {

using nlohmann::json;

json Vec(float x, float y, float z) { return json::array({x, y, z}); }
json Vec(const eng::Vector3& v) { return Vec(v.x, v.y, v.z); }

bool Contains(std::string_view name, std::initializer_list<std::string_view> parts) {
  for (std::string_view p : parts)
    if (name.find(p) != std::string_view::npos) return true;
  return false;
}

}  // namespace

BuildFamily BuildFamilyOf(std::string_view name) {
  if (Contains(name, {"Stairs", "Steps", "Wedge"})) return BuildFamily::Stairs;
  if (Contains(name, {"Pillar", "Post", "Standing"})) return BuildFamily::Pillar;
  if (Contains(name, {"Floor", "Foundation", "Hatch", "Roof", "Raft"})) return BuildFamily::Floor;
  if (Contains(name, {"Wall", "Fence", "Window", "Door", "Barricade"})) return BuildFamily::Wall;
  return BuildFamily::Block;
}

eng::Vector3 BuildFamilySize(BuildFamily family) {
  switch (family) {
    case BuildFamily::Wall: return {2.f, 2.5f, 0.2f};
    case BuildFamily::Floor: return {2.f, 0.2f, 2.f};
    case BuildFamily::Pillar: return {0.3f, 2.5f, 0.3f};
    case BuildFamily::Stairs: return {2.f, 1.f, 2.f};
    case BuildFamily::Block: return {1.f, 1.f, 1.f};
  }
  return {1.f, 1.f, 1.f};
}

void AddBuildTemplateParts(const ItemInitial& record, json& item, json& components, json& children) {
  const BuildFamily family = BuildFamilyOf(EnumName(record.m_eItemType));
  const eng::Vector3 size = BuildFamilySize(family);
  const eng::Vector3 center(0.f, size.y * 0.5f, 0.f);
  for (json& c : components)
    if (c.value("type", "") == "BoxCollider") {
      c["size"] = Vec(size);
      c["center"] = Vec(center);
    }
  // The model child holds the renderer; its mesh filter goes beside it.
  for (json& child : children)
    if (child.value("name", "") == "Model" && child.contains("components"))
      child["components"].push_back({{"type", "MeshFilter"}});
  // Anchors at the middle of each side, on the ground line; walls and pillars join side by side,
  // floors and blocks on all four sides.
  json anchors = json::array();
  std::vector<eng::Vector3> sides = {{-size.x * 0.5f, 0.f, 0.f}, {size.x * 0.5f, 0.f, 0.f}};
  if (family != BuildFamily::Wall && family != BuildFamily::Pillar) {
    sides.push_back({0.f, 0.f, -size.z * 0.5f});
    sides.push_back({0.f, 0.f, size.z * 0.5f});
  }
  for (std::size_t i = 0; i < sides.size(); ++i) {
    const std::string name = "Anchor" + std::to_string(i);
    children.push_back({{"name", name}, {"position", Vec(sides[i])}});
    anchors.push_back(name);
  }
  item["m_pAnchorList"] = anchors;
  item["m_pColliderArray"] = json::array({""});
  item["m_pMeshFilter"] = "Model";
  item["m_fSqrRadius"] = std::max(size.x, size.z) * 0.5f;
  // Both nav parts wait inactive until the building is placed. Floors are walked on, so they only
  // add their top; everything else cuts its footprint as well.
  if (family != BuildFamily::Floor) {
    children.push_back({{"name", "NavObstacle"},
                        {"active", false},
                        {"components", json::array({{{"type", "NavMeshObstacle"}, {"center", Vec(center)}, {"size", Vec(size)}}})}});
    item["m_pNavMeshObstacle"] = "NavObstacle";
  }
  children.push_back({{"name", "NavPatch"},
                      {"active", false},
                      {"components", json::array({{{"type", "NavMeshPatch"}, {"center", Vec(center)}, {"size", Vec(size)}}})}});
  item["m_pNavMeshPiece"] = "NavPatch";
}

}  // namespace hw
