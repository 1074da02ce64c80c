#pragma once
// What characters use of the subsystems above them, as interfaces this folder owns and those
// subsystems implement or bind: the running match (IMatch, reached through a static pointer that
// the match sets and clears; none in the lobby), the presentation's calls (CharacterUIHooks, the
// camera among them) and the advert manager's reward state (CharacterAdHooks). An unbound hook
// does nothing; an unbound camera stands at the origin looking along +z.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/enums/forward.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "foundation/handle_set.h"
#include "foundation/pool/pools.h"
#include "foundation/team.h"

namespace eng {
class BehaviorTree;
class Component;
}

namespace hw {

class Character;
class CharacterPersist;
class Item;
class EntityManager;
class Interact;
class StackItem;
class Unit;

enum class EMatchState : std::int32_t { None = 0, Start = 1, RoundEnd = 2, End = 3 };

// The state icon of a character's world-space label.
enum class InfoUIState : std::int32_t { None = 0, Alert = 1, Lock = 2, Combat = 3, Pick = 4, Smash = 5 };

using CharacterPool = UnitPool<Character>;

// The scene point lists the map's markers join as they wake (the team points are kept by team).
enum class ScenePointKind : std::uint8_t { First, Advantage, Cover, Wild, Physics, Save, Vehicle };

// The arguments of Match.CreateCharacter, in its order.
struct CharacterSpawn {
  std::int32_t id = 0;
  ECharacterType type{};
  ETeam team = ETeam::None;
  bool revive = false;
  std::int32_t extra = 0;
  const std::vector<StackItem>* slots = nullptr;
  std::shared_ptr<CharacterPersist> persist;
  eng::Vector3 position{0.f};
  eng::Quaternion rotation{1.f, 0.f, 0.f, 0.f};
  bool clone = false;
  bool summon = false;
  bool inConsole = false;
};

// The running match as characters see it.
class IMatch {
 public:
  virtual ~IMatch() = default;

  static IMatch* Instance() { return s_pInstance; }
  // The match sets itself when it is made and clears itself when it goes.
  static void SetInstance(IMatch* match) { s_pInstance = match; }

  eng::Handle<Character> m_pPlayer;  // the role the user controls, or none
  ETeam m_ePlayerTeam = ETeam::TeamA;
  EMatchState m_eMatchState = EMatchState::None;
  float m_fFPS = 60.f;  // measured frame rate
  bool m_bHaveCustomMagic = false;
  // The characters of each team, by team value (none, A, B).
  std::array<std::vector<eng::Handle<Character>>, 3> m_pAllCharacterDict;
  // Per team A and B, the characters the team's queries skip.
  std::array<std::vector<eng::Handle<Character>>, 3> m_pInvisibleCharacterDict;
  // Every item lying in the world without an owner (the nearest-item searches read it), in the
  // order they were laid down; the items keep it themselves.
  HandleSet<Item> m_pAllNoOwnerItemHashSet;

  // The match's entity world (the characters' ground records), owned by the match: it makes it
  // when it wakes (CreateGroundEntityWorld, characters/ground_raycast.h), steps it once a frame
  // (EntityManager::Update) and clears this before the world goes. None: no ground records.
  EntityManager* m_pEntityManager = nullptr;
  // Set once the match controller goes: nothing is created in a match being torn down.
  bool m_bTornDown = false;

  // The pool of a character record's asset type; none when the type has no template.
  virtual CharacterPool* CharacterPoolOf(ECharacterType assetType) = 0;
  // A pool of pooled units by template path (effects, buffs); made on first ask.
  virtual UnitPool<PoolUnitBase>* PoolOf(std::string_view path) = 0;

  // Takes a character from its type's pool without activating it and initialises it.
  virtual Character* CreateCharacter(const CharacterSpawn& spawn) = 0;
  virtual Character* Revive(std::int32_t id, ECharacterType type, ETeam team, const eng::Vector3& position,
                            const eng::Quaternion& rotation, const std::vector<StackItem>* slots) = 0;
  virtual void SetSelectedRole(Character& role) = 0;
  virtual void RemoveSelectedRole() = 0;
  // The camera's follow point for the player's crouch; nothing without a camera.
  virtual void FollowTransOffset() {}
  virtual void RoundEnd(ETeam winner) = 0;
  // One tick of a role's tree through the match's behaviour manager; without a manager the
  // tree does not tick.
  virtual void TickBehaviorTree(eng::BehaviorTree& /*tree*/) {}
  // The set of started unit generators; none when the match keeps none.
  virtual HandleSet<eng::Component>* UnitGeneratorSet() { return nullptr; }
  // The seconds left in the round; a match without a round limit keeps a high count.
  virtual float RoundTimeLeft() const { return kUntimedRoundSeconds; }
  static constexpr float kUntimedRoundSeconds = 32000.f;
  // The scene's point lists and its interactables, which the map's markers join; none when the
  // match keeps no such list (a team outside none, A and B has none).
  virtual std::vector<eng::Handle<Unit>>* ScenePointList(ScenePointKind /*kind*/) { return nullptr; }
  virtual std::vector<eng::Handle<Unit>>* TeamPointList(ETeam /*team*/) { return nullptr; }
  virtual std::vector<eng::Handle<Interact>>* InteractList() { return nullptr; }

  // Adds the character to the invisible sets of the teams A and B other than its own / takes
  // it out again.
  void InvisibleAddToOtherTeam(Character& character);
  void InvisibleRemoveFromOtherTeam(Character& character);
  bool IsInvisibleTo(ETeam team, const Character& character) const;

  // The next tick offset of an interval: the counter kept per interval, modulo the interval
  // (the counter itself for 0, 0 for -1); the counter then grows by one. Intervals outside 0 to
  // 69 take 0 and touch no counter.
  static constexpr std::int32_t kAITickIntervals = 70;
  static std::int32_t AddAITickOffset(std::int32_t interval);

 private:
  static inline IMatch* s_pInstance = nullptr;
};

// The presentation's calls. Each is optional.
struct CharacterUIHooks {
  std::function<void()> refreshInfoHealth;
  std::function<void(float seconds, float fill)> staminaToast;
  std::function<void(float fill)> manaBar;
  // Makes a minimap blip for the character; none when there is no minimap.
  std::function<eng::Component*(Character&)> createCharacterBlip;
  std::function<void(eng::Component& blip, Character&)> setupCharacterBlip;
  std::function<void(eng::Component& label, InfoUIState)> setInfoState;
  // The camera's position and forward; read at most once per frame (CameraView).
  std::function<eng::Vector3()> cameraPosition;
  std::function<eng::Vector3()> cameraForward;
  // The HUD parts an item taken into the local player's hand shows or hides.
  std::function<void(bool)> activeAimCrosshair;
  std::function<void(bool)> activeNormalCrosshair;
  std::function<void(bool)> activeButtonC;
  std::function<void(bool)> activeButtonH;
  // The aim camera's field of view, degrees; unbound: the game's field of view.
  std::function<float()> aimCameraFieldOfView;
};

// What characters read of the advert and reward manager.
struct CharacterAdHooks {
  // A new-item advert reward is being granted.
  std::function<bool()> newItemRewardPending;
  // The interstitial asked for when the player dies, after the game-time seconds.
  std::function<void(float seconds)> playerDieInterstitial;
};

struct CharacterServices {
  static inline CharacterUIHooks s_ui;
  static inline CharacterAdHooks s_ad;
};

// The camera's placement for this frame, read from the hooks once per frame.
class CameraView {
 public:
  static const eng::Vector3& Position();
  static const eng::Vector3& Forward();
  // Forgets this frame's read (a test that moves the camera mid-frame).
  static void Invalidate();
};

}  // namespace hw
