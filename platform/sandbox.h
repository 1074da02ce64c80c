#pragma once
// The sandbox: the game as the host builds it (registered classes, content, the data tables as
// the boot builds them) around a plain test ground instead of a map, with a stand-in match that
// owns real pools by template path. Tests, benchmarks and the runner's scenarios play in it.
//
//   the ground: 200 m square, its top at y 0, on the ground layer
//   the wall:   4 m high on the ground layer over x -5..5, z 19.5..20.5
//   the platform: 2 m high, 6 m square at (0, -30) on the ground layer; its only way down, a
//               one-way link of area 29 from (0, 2, -27) to (0, 0, -25)
//   the navigation mesh: baked on load
//   the camera: at (0, 1.6, 0) looking along +z; StaticInfo::FOV 60
//   the ramps:  8 m square on the ground layer, centred at (x, z) (-20, 10) rising 10 degrees
//               and (20, 10) rising 20 degrees toward +z, their low edges at ground level
//
// Its match is the real match controller with what the roles and the match frame will do for
// it until they exist: it gives the characters it creates the stats a role's initialisation
// gives them and measures its frame rate as 1 / frame delta until the match's smoothed rate
// takes over. It does not start a round of its own (no rosters, no spawns), nor open the
// roguelike choice for its player.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "characters/character_services.h"
#include "match/match.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace eng {
class Engine;
class GameObject;
class Resources;
}  // namespace eng

namespace hw {

class Character;
class EntityManager;
class StackItem;
class GameHost;

class SandboxMatch final : public Match {
 public:
  // The match's, then the character registered in its team's list with a role's stats.
  Character* CreateCharacter(const CharacterSpawn& spawn) override;
  void RemoveSelectedRole() override;

  // Whether the last CreateCharacter reused a pooled character.
  bool lastReused() const { return lastReused_; }
  int removeSelectedRoleCount() const { return removeSelectedRoleCount_; }
  // The character pools that made characters, by template path.
  std::map<std::string, const CharacterPool*, std::less<>> characterPools() const;
  // Characters made by each pool (its first takes).
  int MadeBy(std::string_view path) const;

  // The match's entity world: the characters' ground records and their rays.
  EntityManager& entities() { return *m_pEntityManager; }

  void OnCreate() override;
  void OnUpdate() override;
  // The sandbox's match runs from its wake-up and spawns nobody: the tests and scenarios place
  // whom they need.
  void OnStart() override {}

 private:
  std::map<std::string, int, std::less<>> made_;
  bool lastReused_ = false;
  int removeSelectedRoleCount_ = 0;
};

struct SandboxOptions {
  std::filesystem::path contentDir;
  std::uint32_t seed = 1;
  float frameDelta = 1.f / 30.f;
  // Computer characters think with their type's tree; without, they get none, so that only what
  // a test gives them runs.
  bool typeTrees = true;
};

class Sandbox {
 public:
  explicit Sandbox(const SandboxOptions& options);
  ~Sandbox();
  Sandbox(const Sandbox&) = delete;
  Sandbox& operator=(const Sandbox&) = delete;

  bool ok() const { return ok_; }
  const std::string& error() const { return error_; }
  eng::Engine& engine();
  eng::Resources& resources();
  SandboxMatch& match() { return *match_; }
  eng::GameObject& camera() { return *camera_; }

  // One frame of the options' delta (or the given one).
  void Step();
  void Step(float delta);
  // Frames until `seconds` of game time have passed.
  void StepSeconds(float seconds);

  // A character of the type through the match (the player's id when `player`), standing at the
  // position facing +z, with the stats a role's initialisation gives it. A role takes the given
  // slots as a saved one does, or without them its type's loadout.
  Character* Spawn(ECharacterType type, ETeam team, const eng::Vector3& position, bool player = false,
                   const std::vector<StackItem>* slots = nullptr);
  // Takes the character's behaviour tree off, so that a script drives it alone: computer
  // characters otherwise think with their type's tree.
  static void Scripted(Character& c);
  // Whether characters spawned from now on keep their type's tree (see SandboxOptions).
  void SetTypeTrees(bool on) { typeTrees_ = on; }

 private:
  std::unique_ptr<GameHost> host_;
  SandboxMatch* match_ = nullptr;
  eng::GameObject* camera_ = nullptr;
  float frameDelta_;
  bool typeTrees_ = true;
  bool ok_ = false;
  std::string error_;
};

// What the role's initialisation does to a character's running values until the roles exist:
// the stat reset from the table and full health.
void ResetStatsLikeRole(Character& character);

}  // namespace hw
