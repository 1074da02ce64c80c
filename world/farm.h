#pragma once
// The farm: a seedling is a building planted on the whole-metre grid that, once its growth time
// has passed, gives way to its grown plant; the plant is a producer that yields its harvest on an
// interval and wears out a little with every unit until it is gone. A withered plant goes away
// when a role uses it. Growth and harvest run on played-time stamps, so they go on across a save.

#include <cstdint>
#include <string_view>

#include "combat/items/production.h"

namespace hw {

class ItemInitial;

class FarmCrop : public Build {
 public:
  // Two plants closer than this (squared metres) stand on one grid cell.
  static constexpr float kSameCellSqr = 0.5f;

  void DoDeploy() override;
  void DoInteract(Role& role) override;
  // Refuses a cell where a seedling or a plant already stands.
  bool DeployConditionCheck() override;
  void OnUpdate() override;
  // The seedling gives way to its grown plant, deployed where it stood.
  void Ripen();

  const ItemInitial* m_pProductInitial = nullptr;
  // Ripenings in this run; every third rebuilds the building batches.
  static inline std::int32_t m_iRipenCount = 0;

 protected:
  bool PreviewOnWholeUnits() const override { return true; }
  bool PreviewUnturnedOnGrid() const override { return true; }
};

// A grown plant: each unit of harvest wears it by a tenth of the harvest's interval; below no
// health it is gone, with whatever harvest it still held.
class FarmCropMaturity : public Producer {
 public:
  static constexpr float kWearPerSecond = 0.1f;
  void ProduceTick() override;

 protected:
  std::string_view WaitingFormat() const override;
};

class FarmTree : public FarmCropMaturity {};

class Wilt : public Build {
 public:
  void DoDeploy() override;
  // Used once, it is gone.
  void DoInteract(Role& role) override;
};

// Names the farm's kinds for templates.
void RegisterFarmComponents();

}  // namespace hw
