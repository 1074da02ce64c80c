#pragma once
// What a played run leaves for a script: the closing hash over the match's state, and the
// summary file.

#include <cstdint>
#include <filesystem>
#include <string>

namespace hw {
enum class ETeam : std::int32_t;
}

namespace app {

// FNV-1a 64 over the frame count, every character of the match's registry in id order (id,
// type, team, health and position as raw float bits), then every settle record in id order.
// After a snapshot the registry's part is the snapshot's, else the running match's.
std::uint64_t MatchHash(std::int64_t frames);

// Keeps the match's part of the hash and the summary (player team, teams, characters) as it is
// now, for a run that goes on past the match (back to the lobby); cleared for the next run.
void TakeMatchSnapshot();
void ClearMatchSnapshot();

std::string HashText(std::uint64_t hash);

// A team as the runner prints it: TeamA, TeamB or None.
const char* TeamText(hw::ETeam team);

// Kills by team (None, TeamA, TeamB): victims of another team, summed by the killer's team.
void TeamKills(std::int32_t (&kills)[3]);

struct RunFacts {
  std::string map, kind;
  std::int64_t seed = 0, frames = 0;
  double seconds = 0;
  bool finished = false;
  std::string winner;  // TeamA, TeamB or None; read only when finished
  std::uint64_t hash = 0;
};

// Can a file be written in the folder of `path`? False, with the reason, when the folder does not
// exist or refuses a new file.
bool SummaryPathWritable(const std::filesystem::path& path, std::string& why);

// Writes the summary JSON to a temporary file beside `path` and renames it into place.
bool WriteSummary(const std::filesystem::path& path, const RunFacts& facts, std::string& why);

}  // namespace app
