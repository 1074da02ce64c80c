#pragma once
// Move actions decide where a computer role goes. A start selects a unit or a point, installs
// the task's move calculator on the role and runs for a random short time; the calculator,
// called on the role's move slots until another move task starts, writes the role's AI
// destination: the selected unit's current position, optionally turned about the role by an
// angle with a per-run shake, so that a role can come at its target from the side.

#include <cstdint>

#include "ai/actions/target_selection.h"
#include "ai/frame/base_action.h"
#include "engine/core/math.h"

namespace hw {

class MoveAction : public BaseAction {
 public:
  static void Describe(eng::bt::ParamTable& t);
  void OnAwake() override;
  void OnStart() override;
  TaskStatus OnUpdate() override;

  virtual Unit* SelectUnit() { return nullptr; }
  // The move calculator.
  virtual void SetDestination();
  // Ends the run at the next tick with failure.
  void Failure();
  // The point as this run turns it about the role (itself without an angle).
  eng::Vector3 Turned(Role& role, const eng::Vector3& point) const;

  eng::Handle<Unit> m_pDestinationUnit;
  eng::bt::SharedBool Mate{false};
  eng::bt::SharedFloat MaxRandomDurationTime{0.5f}, MinRandomDurationTime{0.2f};
  float m_fDurationTime = 0.f;
  float m_fRandomDurationTime = 0.f;
  eng::bt::SharedFloat Angle{0.f};
  float m_fFinalAngleY = 0.f;
  eng::bt::SharedFloat ShakeAngle{0.f};
  std::int32_t m_iNodeId = -1;
  bool m_bMate = false;
  float m_fMaxRandomDurationTime = 0.5f, m_fMinRandomDurationTime = 0.2f;
  float m_fAngle = 0.f, m_fShakeAngle = 0.f;
  eng::Quaternion m_vFinalQuaternion{1.f, 0.f, 0.f, 0.f};
  bool m_bFixAngle = false;
};

// For targets that stand still: reads their stored position.
class MoveQuiet : public MoveAction {
 public:
  void SetDestination() override;
};

// ---- Members with a calculator of their own ----

// Goes to a point of its own, turned; selects no unit and succeeds.
class MoveToOwnPoint : public MoveAction {
 public:
  Unit* SelectUnit() override;
  void SetDestination() override;
  eng::Vector3 m_vPos{0.f};
};

class MoveToPos : public MoveToOwnPoint {
 public:
  static void Describe(eng::bt::ParamTable& t);
  void OnAwake() override;
  eng::bt::SharedVector3 Pos;
};

// The role's position and the offset, the offset itself turned.
class MoveToDir : public MoveToOwnPoint {
 public:
  static void Describe(eng::bt::ParamTable& t);
  void OnAwake() override;
  void SetDestination() override;
  eng::bt::SharedVector3 Dir;
  eng::Vector3 m_vDir{0.f};
};

// A new point drawn inside the area at every start.
class MoveToSquareArea : public MoveToOwnPoint {
 public:
  static void Describe(eng::bt::ParamTable& t);
  void OnStart() override;
  eng::Vector4 m_vArea{0.f};  // minimum x, maximum x, minimum z, maximum z
  float m_fY = 0.f;
};

class MoveToCircleArea : public MoveToOwnPoint {
 public:
  static void Describe(eng::bt::ParamTable& t);
  void OnStart() override;
  eng::Vector3 m_vCircleCenter{0.f};
  float m_fCircleRadius = 0.f;
};

// Back to where the role was spawned.
class MoveToGenerator : public MoveAction {
 public:
  Unit* SelectUnit() override;
  void SetDestination() override;
};

// One metre from the clone mother, at a bearing drawn once relative to her facing.
class MoveSameCloneMother : public MoveAction {
 public:
  void OnAwake() override;
  void SetDestination() override;
  eng::Vector3 m_vPos{0.f, 0.f, 1.f};
};

// One metre behind the nearest mate.
class MoveToMateBackPos : public MoveAction {
 public:
  Unit* SelectUnit() override;
  void SetDestination() override;
};

// The unit another conditional of the tree found; a destination the engine destroyed counts as
// none, as for every kept unit.
using MoveToRef = Selecting<MoveAction, RefSelector>;

class MoveToRefOffset : public Selecting<MoveAction, RefSelector> {
 public:
  static void Describe(eng::bt::ParamTable& t);
  void OnAwake() override;
  void SetDestination() override;
  float m_fOffsetDistance = 0.f;  // metres
  float m_fOffsetAngle = 0.f;     // degrees
  eng::Quaternion m_vOffsetQuaternion{1.f, 0.f, 0.f, 0.f};
};

// The attackers keep being followed also in runs that failed; a run that has no destination at
// all fails.
template <class S>
class MoveToAttacker : public Selecting<MoveAction, S> {
 public:
  void OnStart() override;
  void SetDestination() override;
};

// The focus members' twins.
using MoveToNearestCharacter = Selecting<MoveAction, NearestCharacterSelector>;
using MoveToFarthestCharacter = Selecting<MoveAction, FarthestCharacterSelector>;
using MoveToMight = Selecting<MoveAction, MightSelector>;
using MoveToCharacter = Selecting<MoveAction, CharacterTypeSelector>;
using MoveToLeader = Selecting<MoveAction, LeaderSelector>;
using MoveToPlayer = Selecting<MoveAction, PlayerSelector>;
// The role's own attacker, itself included.
class MoveToHostility : public MoveToAttacker<HostilitySelector> {
 public:
  MoveToHostility() { m_bRefuseSelf = false; }
};
using MoveToMateHostility = MoveToAttacker<MateHostilitySelector>;
using MoveToNearestHealthRateLessCharacter = Selecting<MoveAction, HealthRateLessSelector>;
using MoveToNearestGrenade = Selecting<MoveAction, GrenadeSelector>;
using MoveToNearestNoise = Selecting<MoveAction, NoiseSelector>;
using MoveToNearestDefendUnit = Selecting<MoveAction, DefendUnitSelector>;
using MoveToNearestEmptyVehicle = Selecting<MoveAction, EmptyVehicleSelector>;
using MoveToNearestEmptyAnimalDrivable = Selecting<MoveAction, EmptyAnimalDrivableSelector>;
using MoveToNearestEmptyMountedWeapon = Selecting<MoveQuiet, EmptyMountedWeaponSelector>;
using MoveToTown = Selecting<MoveQuiet, TownSelector>;
using MoveToHouseEntrance = Selecting<MoveQuiet, HouseEntranceSelector>;
using MoveToProp = Selecting<MoveQuiet, PropSelector>;
using MoveToNearestNoOwnerItem = Selecting<MoveQuiet, NoOwnerItemSelector>;
using MoveToFarthestNoOwnerItem = Selecting<MoveQuiet, FarthestNoOwnerItemSelector>;
using MoveToNearestNoOwnerItemRootType = Selecting<MoveQuiet, NoOwnerItemRootTypeSelector>;
using MoveToNearestPrimaryAmmo = Selecting<MoveQuiet, PrimaryAmmoSelector>;

// Move-only selections.
using MoveToFlagPos = Selecting<MoveAction, FlagSelector>;
using MoveToNearestDropThing = Selecting<MoveAction, DropThingSelector>;
using MoveToPhysicsPoint = Selecting<MoveAction, PhysicsPointSelector>;
using MoveToCoverPoint = Selecting<MoveQuiet, CoverPointSelector>;
using MoveToFarthestCoverPoint = Selecting<MoveQuiet, FarthestCoverPointSelector>;
using MoveToNearestCharacterFarthestCoverPoint = Selecting<MoveQuiet, NearestCharacterFarthestCoverPointSelector>;
using MoveToRandomCoverPoint = Selecting<MoveAction, RandomCoverPointSelector>;
using MoveToRangeAdvantagePoint = Selecting<MoveQuiet, RangeAdvantagePointSelector>;
using MoveToRangeCharacter = Selecting<MoveAction, RangeCharacterSelector>;
using MoveToPathPoint = Selecting<MoveQuiet, PathPointSelector>;
using MoveToMovePoint = Selecting<MoveQuiet, MovePointSelector>;
using MoveToRandomMineOre = Selecting<MoveQuiet, RandomMineOreSelector>;
using MoveToNearestChair = Selecting<MoveQuiet, ChairSelector>;
using MoveToPlayerQuestUnit = Selecting<MoveAction, PlayerQuestUnitSelector>;
using MoveToActiveAssetItemTypeInCharacter = Selecting<MoveAction, ActiveAssetItemTypeSelector>;

// Targets with no data behind them in this game: they select nothing. The first two log their
// name as an error and succeed; the others report nothing.
inline constexpr char kMoveToNearestSafeAreaLine[] = "MoveToNearestSafeArea Error";
inline constexpr char kMoveToNearestNextLevelPortalLine[] = "MoveToNearestNextLevelPortal Error";
using MoveToNearestSafeArea = Selecting<MoveQuiet, ErrorLineSelector<kMoveToNearestSafeAreaLine>>;
using MoveToNearestNextLevelPortal = Selecting<MoveQuiet, ErrorLineSelector<kMoveToNearestNextLevelPortalLine>>;
class MoveToCarryingGolem : public MoveAction {};
class MoveToElectricCenter : public MoveAction {};
class MoveToNearestFallenCharacter : public MoveAction {};
class MoveToNearestEggOwner : public MoveAction {};
class MoveToNearestGoal : public MoveAction {};
class MoveToNearestSoccerOwner : public MoveAction {};
class MoveToNearestBall : public MoveAction {
 public:
  static void Describe(eng::bt::ParamTable& t);
  bool m_bMateBall = false;  // read by nothing
};
class MoveToNearestEgg : public MoveToNearestBall {};
class MoveToNearestGoalBetweenBall : public MoveToNearestBall {
 public:
  static void Describe(eng::bt::ParamTable& t);
  bool m_bMateGoal = false;  // read by nothing
  float m_fDistance = 1.f;   // read by nothing
};
class MoveToGoalNearestBall : public MoveToNearestGoalBetweenBall {};
class MoveToFakeBoxDoor : public MoveQuiet {};
class MoveToRangeMagnetUnit : public MoveQuiet {
 public:
  static void Describe(eng::bt::ParamTable& t);
  float m_fDistance = 0.f;  // read by nothing
};

}  // namespace hw
