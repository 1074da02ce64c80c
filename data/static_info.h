#pragma once
// The global static state: scene ids and paths, limits, the physics layer numbers and layer masks
// every cast and collision filter uses, the item-class masks, the animator name hashes, shared
// vectors and colours, the level-up table and the dictionaries the table builders fill at
// start-up. Class-level values exist from the start; Init computes those that need the engine's
// layer table and the hash, and fills the level-up table. The boot sequence calls Init once,
// after the text table has its language and before any table builder runs.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "data/enums/armies_towns.h"
#include "data/enums/forward.h"
#include "data/enums/item_types.h"
#include "engine/core/math.h"
#include "foundation/ordered_dict.h"
#include "foundation/singleton.h"

namespace hw {

class ItemInitial;
class CharacterInitial;
class Magic;
class VehicleData;
class TownInitial;
class PropInitial;
struct TalentGrowWeight;

// The troop types of an army.
struct ArmyInitial {
  std::vector<ECharacterType> m_pCharacterTypeList;
};

// Field lists shared by the declarations and the runner's dump, so neither can miss one.
#define HW_STATIC_INFO_LAYER_MASKS(X)                                          \
  X(HeadLayerMask)                                                             \
  X(LimbLayerMask)                                                             \
  X(CharacterTeamALayerMask)                                                   \
  X(CharacterTeamBLayerMask)                                                   \
  X(CharacterLayerMask)                                                        \
  X(WholeBodyLayerMask)                                                        \
  X(GroundLayerMask)                                                           \
  X(LadderLayerMask)                                                           \
  X(BulletBlockLayerMask)                                                      \
  X(VehicleLayerMask)                                                          \
  X(PropLayerMask)                                                             \
  X(RagdollLayerMask)                                                          \
  X(ObstacleLayerMask)                                                         \
  X(BuildLayerMask)                                                            \
  X(ItemLayerMask)                                                             \
  X(GroundPropLayerMask)                                                       \
  X(GroundWholeBodyObstacleLadderLayerMask)                                    \
  X(ItemBulletBlockLayerMask)                                                  \
  X(VehicleWholeBodyPropLayerMask)                                             \
  X(VehicleWholeBodyLayerMask)                                                 \
  X(GroundWholeBodyObstaclePropLadderLayerMask)                                \
  X(WholeBodyRagdollObstaclePropLayerMask)                                     \
  X(WholeBodyPropLayerMask)                                                    \
  X(WholeBodyRagdollLayerMask)                                                 \
  X(SeatVehicleLayerMask)                                                      \
  X(SeatVehicleItemLayerMask)                                                  \
  X(SeatVehicleItemLadderWholeBodyPropLayerMask)                               \
  X(SeatVehicleLadderPropLayerMask)                                            \
  X(SeatVehicleItemLadderLayerMask)                                            \
  X(CharacterItemVehicleObstaclePropBulletBlockLayerMask)                      \
  X(WholeBodyItemVehicleObstaclePropBulletBlockLayerMask)                      \
  X(CharacterItemVehicleObstaclePropLayerMask)                                 \
  X(CharacterTeamAItemVehicleObstaclePropLayerMask)                            \
  X(CharacterTeamBItemVehicleObstaclePropLayerMask)                            \
  X(GroundCharacterItemVehicleObstaclePropBulletBlockLayerMask)                \
  X(GroundCharacterTeamBItemVehicleObstaclePropLayerMask)                      \
  X(GroundCharacterIgnoreLimbTeamAItemVehicleObstaclePropBulletBlockLayerMask) \
  X(GroundWholeBodyBItemVehicleObstaclePropBulletBlockLayerMask)               \
  X(GroundWholeBodyAItemVehicleObstaclePropBulletBlockLayerMask)               \
  X(GroundWholeBodyItemVehicleObstaclePropBulletBlockLayerMask)                \
  X(WholeBodyAItemVehicleObstaclePropLayerMask)                                \
  X(WholeBodyBItemVehicleObstaclePropLayerMask)                                \
  X(WholeBodyItemVehicleObstaclePropLayerMask)                                 \
  X(GroundCharacterHeadObstaclePropLayerMask)                                  \
  X(ViewBlockLayerMask)                                                        \
  X(UnitLayerMask)

// Layer-number fields and the layer each reads.
#define HW_STATIC_INFO_LAYERS(X)          \
  X(RagdollLayer, "Ragdoll")              \
  X(VehicleLayer, "Vehicle")              \
  X(ItemLayer, "Item")                    \
  X(PropLayer, "Prop")                    \
  X(ObstacleLayer, "Obstacle")            \
  X(BuildLayer, "Build")                  \
  X(WholeBodyALayer, "WholeBodyA")        \
  X(WholeBodyBLayer, "WholeBodyB")        \
  X(HeadTeamALayer, "HeadTeamA")          \
  X(SpineTeamALayer, "SpineTeamA")        \
  X(LimbTeamALayer, "LimbTeamA")          \
  X(HeadTeamBLayer, "HeadTeamB")          \
  X(SpineTeamBLayer, "SpineTeamB")        \
  X(LimbTeamBLayer, "LimbTeamB")

// Item-class masks over ERootItemType.
#define HW_STATIC_INFO_CLASS_MASKS(X) \
  X(PrimaryMask)                      \
  X(DeployMask)                       \
  X(PrimarySecondaryMask)             \
  X(SecondaryMeleeMask)               \
  X(MeleeThrowMask)                   \
  X(PrimarySecondaryMeleeThrowMask)   \
  X(AmmoShieldThrowMask)              \
  X(PrimaryThrowMask)

// Animator hash fields and the parameter or state name each hashes.
#define HW_STATIC_INFO_HASHES(X)                 \
  X(IdleToSkillD, "IdleToSkillD")                \
  X(SkillDToSkillE, "SkillDToSkillE")            \
  X(SkillEToSkillF, "SkillEToSkillF")            \
  X(SkillFToSkillG, "SkillFToSkillG")            \
  X(DisableHash, StaticInfo::Disable)            \
  X(EnableHash, StaticInfo::Enable)              \
  X(GetUpProneHash, "GetUpProne")                \
  X(GetUpSupineHash, "GetUpSupine")              \
  X(MovementX, "MovementX")                      \
  X(MovementZ, "MovementZ")                      \
  X(MovementY, "MovementY")                      \
  X(HitX, "HitX")                                \
  X(HitZ, "HitZ")                                \
  X(HitForce, "HitForce")                        \
  X(PressA, "PressA")                            \
  X(PressB, "PressB")                            \
  X(AttackDirection, "AttackDirection")          \
  X(MagicDirection, "MagicDirection")            \
  X(IKWeight, "IKWeight")                        \
  X(CrouchHash, "Crouch")                        \
  X(DieHash, "Die")                              \
  X(SitHash, "Sit")                              \
  X(LieHash, "Lie")                              \
  X(Grounded, "Grounded")                        \
  X(Jump, "Jump")                                \
  X(JumpLeg, "JumpLeg")                          \
  X(AnyStateToBeHit, "AnyStateToBeHit")          \
  X(EmotionIndex, "EmotionIndex")                \
  X(CatchHash, "Catch")                          \
  X(BeBlock, "BeBlock")                          \
  X(Climb, "Climb")                              \
  X(Ride, "Ride")                                \
  X(Fallen, "Fallen")                            \
  X(Gather, "Gather")

class StaticInfo : public Singleton<StaticInfo> {
 public:
  // ---- Class-level values --------------------------------------------------------------
  static inline eng::Vector3 InvalidPos{-999999.f, -999999.f, -999999.f};  // the marker for no position
  static inline std::int32_t LobbySceneId = 1;  // build indices
  static inline std::int32_t WorldSceneId = 2;
  // Scene files (ours are JSON).
  static inline std::string LobbySceneAddress = "Assets/Harlowin/Scene/Lobby.json";
  static inline std::string WorldSceneAddress = "Assets/Harlowin/Scene/World.json";
  static inline std::string LargeMapSceneAddress = "Assets/Harlowin/Scene/LargeMap_3.json";
  static inline std::string ShelterSceneAddress = "Assets/Harlowin/Scene/Shelter_4.json";
  static inline std::int32_t PlayerId = 0;  // progress and match set the player character's id
  static inline std::int32_t MaxPlayerCount = 50;
  static inline std::string PlayedCount = "PlayedCount";  // preference key: matches started
  static inline float FixedDeltaTime = 0.02f;  // seconds
  static inline float FOV = 0.f;  // degrees; the match sets 40 or 60
  static inline eng::Vector3 m_vDown{0.f, -1.f, 0.f};
  static inline eng::Vector3 m_vUp{0.f, 1.f, 0.f};
  static inline eng::Vector3 m_vRight{1.f, 0.f, 0.f};
  static inline eng::Vector3 m_vLeft{-1.f, 0.f, 0.f};
  static inline eng::Vector3 m_vForward{0.f, 0.f, 1.f};
  static inline eng::Vector3 m_vBack{0.f, 0.f, -1.f};
  static inline eng::Vector3 m_vZero{0.f, 0.f, 0.f};
  static inline eng::Vector3 m_vOne{1.f, 1.f, 1.f};
  static inline eng::Vector3 m_vTwo{2.f, 2.f, 2.f};
  static inline std::int32_t MaxQuestCount = 4;  // size of the quest log
  static inline float GroundRaycastOffset = 0.18f;  // metres

#define HW_DECLARE_INT(name, ...) static inline std::int32_t name = 0;
  HW_STATIC_INFO_LAYER_MASKS(HW_DECLARE_INT)
  HW_STATIC_INFO_LAYERS(HW_DECLARE_INT)
  // Every bit but bit 9, the bit of ETrunkItemType::Pole.
  static inline std::int32_t TrunkItemTypeRemovePoleLayer = 0;
  HW_STATIC_INFO_CLASS_MASKS(HW_DECLARE_INT)

  static inline float FarLODSqrDistance = 7000.f;  // squared metres; the aiming camera lifts it
  static inline float Tolerance = 0.3f;
  static inline float SqrTolerance = 0.09f;
  static inline std::string Disable = "Disable";  // animator names
  static inline std::string Enable = "Enable";
  static inline std::string LoadSlot = "LoadSlot";
  HW_STATIC_INFO_HASHES(HW_DECLARE_INT)
#undef HW_DECLARE_INT

  static inline float WeakestAIThinkTime = 5.f;  // seconds
  static inline float CollisionActiveCharacterControllerTime = 1.f;
  static inline float JumpActiveCharacterControllerTime = 3.f;
  static inline float StatetInfoImageDistance = 5.f;  // the match sets 7.5 or 5
  static inline std::int32_t MaxItemPrice = 0;  // the item registry's final pass raises it

  // Colours as (r, g, b, a).
  static inline eng::Vector4 RedColor{1.f, 0.5f, 0.5f, 1.f};
  static inline eng::Vector4 BlueColor{0.4f, 0.5f, 1.f, 1.f};
  static inline eng::Vector4 PurpleColor{128.f / 255.f, 0.f, 128.f / 255.f, 1.f};
  static inline eng::Vector4 OrangeColor{1.f, 165.f / 255.f, 0.f, 1.f};
  static inline eng::Vector4 BrownColor{165.f / 255.f, 42.f / 255.f, 42.f / 255.f, 1.f};
  static inline eng::Vector4 VioletColor{222.f / 255.f, 175.f / 255.f, 1.f, 1.f};
  static inline eng::Vector4 GradeColorGray{70.f / 255.f, 70.f / 255.f, 70.f / 255.f, 1.f};
  static inline eng::Vector4 GradeColorWhite{1.f, 1.f, 1.f, 0.275f};
  static inline eng::Vector4 GradeColorGreen{0.f, 1.f, 0.f, 0.25f};
  static inline eng::Vector4 GradeColorBlue{0.f, 0.f, 1.f, 0.25f};
  static inline eng::Vector4 GradeColorPurple{128.f / 255.f, 0.f, 128.f / 255.f, 0.25f};
  static inline eng::Vector4 GradeColorRed{1.f, 0.f, 0.f, 0.25f};
  static inline eng::Vector4 GradeColorYellow{1.f, 215.f / 255.f, 0.f, 0.25f};
  static inline eng::Vector4 GradeBackGroundColorNone{0.f, 0.f, 0.f, 83.f / 255.f};
  static inline eng::Vector4 GradeBackGroundColorGray{0.f, 0.f, 0.f, 83.f / 255.f};
  static inline eng::Vector4 GradeBackGroundColorWhite{0.f, 0.f, 0.f, 83.f / 255.f};
  static inline eng::Vector4 GradeBackGroundColorGreen{0.f, 1.f, 0.f, 0.0125f};
  static inline eng::Vector4 GradeBackGroundColorBlue{0.f, 0.f, 1.f, 0.0125f};
  static inline eng::Vector4 GradeBackGroundColorPurple{128.f / 255.f, 0.f, 128.f / 255.f, 10.f / 255.f};
  static inline eng::Vector4 GradeBackGroundColorRed{1.f, 0.f, 0.f, 0.0125f};
  static inline eng::Vector4 GradeBackGroundColorYellow{1.f, 215.f / 255.f, 0.f, 0.0125f};
  static inline eng::Vector4 m_vHealthBarRed{253.f / 255.f, 104.f / 255.f, 104.f / 255.f, 1.f};
  static inline eng::Vector4 m_vDarkHealthBarRed{128.f / 255.f, 104.f / 255.f, 104.f / 255.f, 1.f};
  static inline eng::Vector4 m_vManaBarRed{82.f / 255.f, 101.f / 255.f, 231.f / 255.f, 1.f};

  static inline bool DebugAIStop = false;
  static inline float PlayerHPAdjustment = 3.f;  // health multipliers; difficulty overwrites them
  static inline float RivalHPAdjustment = 1.f;
  static inline float ItemDestoryTime = 8.f;  // seconds a dropped item stays
  static inline float CharacterDestoryTime = 8.f;  // seconds a dead character stays
  // By a character record's m_byTalentTypeIndex. No builder fills it: read it through
  // TalentGrowWeightsAt, which answers an empty list for an index it does not hold.
  static std::vector<std::vector<TalentGrowWeight>> m_pTalentGrowWeightList;
  static std::span<TalentGrowWeight> TalentGrowWeightsAt(std::uint8_t index);

  // ---- The instance's tables, in declaration order -------------------------------------
  OrderedDict<std::int32_t, std::int32_t> m_pLevelUpExpDict;  // level -> experience needed
  std::vector<OrderedDict<EItemType, std::int32_t>> m_pConsoleLevelBuildLimitList;
  OrderedDict<ECharacterType, std::shared_ptr<CharacterInitial>> m_pCharacterInitialData;
  OrderedDict<EMagicType, std::shared_ptr<Magic>> m_pMagicInitialData;
  OrderedDict<EItemType, std::shared_ptr<ItemInitial>> m_pItemInitialData;  // the item registry
  OrderedDict<EVehicleType, std::shared_ptr<VehicleData>> m_pVehicleInitialData;
  OrderedDict<ETown, std::shared_ptr<TownInitial>> m_pTownInitialData;
  OrderedDict<EArmyType, std::shared_ptr<ArmyInitial>> m_pArmyInitialData;
  OrderedDict<EPropType, std::shared_ptr<PropInitial>> m_pPropInitialData;

  // The troop types of an army; empty when the army has no record (no builder fills the army
  // table in this version).
  std::span<const ECharacterType> ArmyCharacterTypesOf(EArmyType army) const;

  // Names the game's layers, computes the layer numbers and masks, the class masks and the
  // animator hashes, fills the level-up table and runs the table-name self-test (problems are
  // logged). A later call keeps the tables the builders filled.
  void Init();
  bool initialized() const { return initialized_; }
  // The start-up wiring of higher layers whose class fields copy values set here (the
  // projectiles' and melee weapons' masks): runs at the end of Init, or at once when Init has run.
  static void OnInit(void (*wire)());
  // Puts the class-level values that a run overwrites (the player's id, the team limit, the
  // difficulty's health factors, the field of view, the far level-of-detail and state-icon
  // distances) back to those the process started with, so that every run in one process starts
  // alike; the tables are kept.
  static void ResetRunValues();

 private:
  friend class Singleton<StaticInfo>;
  StaticInfo() = default;
  static std::vector<void (*)()>& Wiring();
  bool initialized_ = false;
};

}  // namespace hw
