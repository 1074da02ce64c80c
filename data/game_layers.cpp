#include "data/game_layers.h"

#include "engine/core/layers.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"

namespace hw {
namespace {

// Layer numbers are our own (content files store them on scene objects). Two rules fix them:
// - every layer has its own bit below bit 31, so every mask is the exact union of its layers
//   and stays positive;
// - area damage without a collider passes StaticInfo::CharacterLayerMask where a hit layer is
//   expected, and the hit takes the mask's low five bits as the layer. Of the character layers
//   only SpineTeamA (3) lies below 5, so the low five bits are 1 << 3 = 8, the number of
//   SpineTeamB: such hits land on a body layer (neither head nor limb), with the body factor.
constexpr GameLayer kGameLayers[] = {
    {1, "Ground"},      {2, "Obstacle"},    {3, "SpineTeamA"},  {4, "Prop"},        {5, "HeadTeamA"},
    {6, "LimbTeamA"},   {7, "WholeBodyA"},  {8, "SpineTeamB"},  {9, "HeadTeamB"},   {10, "LimbTeamB"},
    {11, "WholeBodyB"}, {12, "Ladder"},     {13, "BulletBlock"}, {14, "Item"},      {15, "Vehicle"},
    {16, "Ragdoll"},    {17, "Build"},      {18, "Seat"},
};

}  // namespace

std::span<const GameLayer> GameLayers() { return kGameLayers; }

bool RegisterGameLayers() {
  bool ok = true;
  for (const GameLayer& l : kGameLayers) ok = eng::Layers::SetName(l.number, l.name) && ok;
  return ok;
}

void ApplyGameLayerCollisions() {
  constexpr int kRagdoll = 16;
  for (int layer : {3, 5, 6, 7, 8, 9, 10, 11, kRagdoll}) eng::Physics::IgnoreLayerCollision(kRagdoll, layer);
}

}  // namespace hw
