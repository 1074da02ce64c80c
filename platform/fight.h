#pragma once
// A fight in the sandbox: a flat field with two flags a side on the sandbox's open ground, the
// teams' characters spawned at their flags through the match (so each gets its type's tree as on
// a map), the match run headless, and what came of it: who is alive, who killed, and how long a
// computer character stood about doing nothing with a rival near.
//
//   the field: 60 m long along z, centred at (0, 60), clear of the sandbox's wall, ramps and
//              platform; team A's flags at z 35, team B's at z 85, each pair 20 m apart in x

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/enums/character_types.h"
#include "foundation/team.h"

namespace hw {

class Sandbox;

struct FightGroup {
  ECharacterType type{};
  std::int32_t count = 0;
};

// "TYPE:N[,TYPE:N...]": each type one with a character template, each N 1 to kMostPerGroup.
// None with the problem named.
inline constexpr std::int32_t kMostPerGroup = 200;
std::optional<std::vector<FightGroup>> ParseFightGroups(std::string_view text, std::string& problem);

struct FightSetup {
  std::vector<FightGroup> teamA, teamB;
  float seconds = 60.f;
};

struct FightTeamResult {
  std::int32_t alive = 0;
  std::int32_t kills = 0;  // rivals killed by the team's characters
};

struct FightResult {
  float seconds = 0.f;  // simulated
  FightTeamResult teamA, teamB;
  // The longest time one computer character stood still, pressing no button and in no action,
  // while a living rival was within kIdleRivalRange.
  float longestIdle = 0.f;
};

inline constexpr float kIdleRivalRange = 60.f;

class Character;

// Follows the fighters frame by frame: who is alive, and how long each computer character has
// stood still, pressing nothing and in no action, with a living rival within kIdleRivalRange.
class FightWatch {
 public:
  FightWatch();
  ~FightWatch();
  FightWatch(const FightWatch&) = delete;
  FightWatch& operator=(const FightWatch&) = delete;

  void Add(Character& character);
  // After each frame of dt seconds.
  void Observe(float dt);
  // Alive as of the last Observe (or the adds); kills from the teams' match records.
  FightTeamResult Team(ETeam team) const;
  float longestIdle() const { return longestIdle_; }

 private:
  struct Fighter;
  std::vector<Fighter> fighters_;
  std::vector<Character*> living_;
  std::int32_t alive_[3] = {0, 0, 0};
  float longestIdle_ = 0.f;
  void CountLiving();
};

// Builds the field in the sandbox, spawns both teams and runs the sandbox's frames until the
// seconds have passed or a team has nobody left.
FightResult RunFight(Sandbox& sandbox, const FightSetup& setup);

}  // namespace hw
