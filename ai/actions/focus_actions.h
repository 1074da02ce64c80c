#pragma once
// Focus actions decide what a computer role looks and aims at. A start selects a unit, installs
// the task's focus calculator on the role and runs for a random short time; the calculator,
// called on the role's focus slots until another focus task starts, writes the role's AI focus
// point from the selected unit's current position, optionally turned by an aim offset with a
// per-run shake and raised to the target's head or hip or the role's own eye height.

#include <cstdint>
#include <optional>
#include <string_view>

#include "ai/actions/target_selection.h"
#include "ai/frame/base_action.h"
#include "engine/core/enum_info.h"
#include "engine/core/math.h"

namespace hw {

enum class EFocusPart : std::int32_t { Head = 0, Hip = 1, SelfHead = 2 };

class FocusAction : public BaseAction {
 public:
  static void Describe(eng::bt::ParamTable& t);
  void OnAwake() override;
  void OnStart() override;
  TaskStatus OnUpdate() override;

  virtual Unit* SelectUnit() { return nullptr; }
  // The focus calculator.
  virtual void SetDestination();
  // Ends the run at the next tick with failure.
  void Failure();

  // The aim turn of this run: about the role's left axis by the Y angle, then about world up by
  // the X angle.
  eng::Quaternion AimTurn(Role& role) const;

  eng::Handle<Unit> m_pDestinationUnit;
  bool m_bMate = false;
  float m_fMaxRandomDurationTime = 0.8f, m_fMinRandomDurationTime = 0.3f;
  float m_fDurationTime = 0.f;
  float m_fRandomDurationTime = 0.f;
  float m_fAngleY = 0.f, m_fAngleX = 0.f;
  float m_fShakeAngleY = 0.f, m_fShakeAngleX = 0.f;
  EFocusPart m_eFocusPart = EFocusPart::Head;
  float m_fFinalAngleY = 0.f, m_fFinalAngleX = 0.f;
  eng::Quaternion m_vFinalXQuaternion{1.f, 0.f, 0.f, 0.f};
  std::int32_t m_iNodeId = -1;
  bool m_bFixAngle = false;
};

// For targets that stand still: reads their stored position and adds no forward step.
class FocusQuiet : public FocusAction {
 public:
  void SetDestination() override;
};

// Looks along where the role's navigation agent wants to go (straight ahead when standing).
class FocusToMoveDir : public FocusAction {
 public:
  Unit* SelectUnit() override;
  void SetDestination() override;
};

// Looks where the role's clone mother looks.
class FocusSameCloneMother : public FocusAction {
 public:
  void SetDestination() override;
};

using FocusToNearestCharacter = Selecting<FocusAction, NearestCharacterSelector>;
using FocusToFarthestCharacter = Selecting<FocusAction, FarthestCharacterSelector>;
using FocusToOtherLookAtCharacter = Selecting<FocusAction, OtherLookAtCharacterSelector>;
using FocusToMight = Selecting<FocusAction, MightSelector>;
using FocusToDestPos = Selecting<FocusAction, DestPosSelector>;
using FocusToCharacter = Selecting<FocusAction, CharacterTypeSelector>;
using FocusToLeader = Selecting<FocusAction, LeaderSelector>;
using FocusToPlayer = Selecting<FocusAction, PlayerSelector>;
using FocusToHostility = Selecting<FocusAction, HostilitySelector>;
using FocusToMateHostility = Selecting<FocusAction, MateHostilitySelector>;
using FocusToNearestHealthRateLessCharacter = Selecting<FocusAction, HealthRateLessSelector>;
using FocusToNearestGrenade = Selecting<FocusAction, GrenadeSelector>;
using FocusToNearestNoise = Selecting<FocusAction, NoiseSelector>;
using FocusToNearestDefendUnit = Selecting<FocusAction, DefendUnitSelector>;
using FocusToNearestVehicle = Selecting<FocusAction, VehicleSelector>;
using FocusToNearestEmptyVehicle = Selecting<FocusAction, EmptyVehicleSelector>;
using FocusToNearestEmptyAnimalDrivable = Selecting<FocusAction, EmptyAnimalDrivableSelector>;
using FocusToNearestEmptyMountedWeapon = Selecting<FocusQuiet, EmptyMountedWeaponSelector>;
using FocusToNearestFlag = Selecting<FocusQuiet, FlagSelector>;
using FocusToTown = Selecting<FocusQuiet, TownSelector>;
using FocusToHouseEntrance = Selecting<FocusQuiet, HouseEntranceSelector>;
using FocusToProp = Selecting<FocusQuiet, PropSelector>;
using FocusToNearestNoOwnerItem = Selecting<FocusQuiet, NoOwnerItemSelector>;
using FocusToFarthestNoOwnerItem = Selecting<FocusQuiet, FarthestNoOwnerItemSelector>;
using FocusToNearestNoOwnerItemRootType = Selecting<FocusQuiet, NoOwnerItemRootTypeSelector>;
using FocusToNearestPrimaryAmmo = Selecting<FocusQuiet, PrimaryAmmoSelector>;
// A destination the engine destroyed counts as none, as for every kept unit.
using FocusToRef = Selecting<FocusAction, RefSelector>;

// Targets with no data behind them in this game: they select nothing. The first two log their
// name as an error and succeed.
inline constexpr char kFocusToNearestSafeAreaLine[] = "FocusToNearestSafeArea Error";
inline constexpr char kFocusToNearestNextLevelPortalLine[] = "FocusToNearestNextLevelPortal Error";
using FocusToNearestSafeArea = Selecting<FocusQuiet, ErrorLineSelector<kFocusToNearestSafeAreaLine>>;
using FocusToNearestNextLevelPortal = Selecting<FocusQuiet, ErrorLineSelector<kFocusToNearestNextLevelPortalLine>>;
class FocusToCarryingGolem : public FocusAction {};
class FocusToElectricCenter : public FocusAction {};
class FocusToNearestFallenCharacter : public FocusAction {};

// Registers the focus and move actions with the tree runtime.
void RegisterActionTasks();

}  // namespace hw

template <>
struct eng::EnumNames<hw::EFocusPart> {
  static std::optional<std::int64_t> ValueOf(std::string_view name);
  static std::string_view NameOf(std::int64_t value);
};
