#pragma once
// The game utility's run-time ids and id bands, ladder ranks, cool-down time keys, index stepping
// and frame spreading, and its shared text buffer. The counters are process state of the main
// thread.
//
// Character ids (32-bit): 0 the player; -1 to -19999 the saved partners; below -20000 reserve
// player characters; 20001 upward everything spawned in a match (NextUniqueId). -20000 falls in
// no band.

#include <cstdint>
#include <string>
#include <string_view>

#include "data/enums/ladder_rank.h"

namespace hw::GameUtil {

inline constexpr std::int32_t kUniqueIdStart = 20000;

// The last id handed out; 20000 at start. The match sets it back to 20000 when it is ready.
std::int32_t UniqueIdCounter();
void SetUniqueIdCounter(std::int32_t value);
// One above the last id (the first of a match is 20001). At the int32 maximum it stays there
// instead of overflowing into the player's bands.
std::int32_t NextUniqueId();

// The frame-spreading counter; 0 at start, and the match sets it back to 0 when it is created.
std::int32_t SpreadCounter();
void SetSpreadCounter(std::int32_t value);
// Adds 1 to the counter (saturating) and answers it modulo n; with n = 0 the counter itself
// (no modulo by zero). Unit generators pass 31.
std::int32_t NextSpreadSlot(std::int32_t n);

bool IsPlayerRosterId(std::int32_t id);   // -19999 to 0
bool IsMateId(std::int32_t id);           // -19999 to -1
bool IsReservePlayerId(std::int32_t id);  // below -20000
bool IsPlayerId(std::int32_t id);         // StaticInfo::PlayerId

// The rank whose band holds the score: above 2430 Challenger, above 810 Master, above 270
// Diamond, above 90 Platinum, above 30 Gold, above 10 Silver, else Bronze.
ELadderRank LadderRankOfPoints(std::int32_t points);

// Cool-down moments in the preference store (Prefs::Current()): the text under the key is a
// moment of the device's local clock as a decimal count of 100-nanosecond ticks since
// 0001-01-01. Due when the entry is empty or absent, when now (Application::Now) is strictly
// later than the moment, and when the text is not a decimal integer (only SetTimeKey writes
// these keys, so anything else is treated as no moment).
bool IsTimeKeyDue(std::string_view key);
// Stores now + seconds (saturating; a NaN offset counts as 0).
void SetTimeKey(std::string_view key, double seconds);

// index + 1 when that is below count, else 0.
std::int32_t NextIndexWrap(std::int32_t index, std::int32_t count);
// The same, written back into the index and returned.
std::int32_t NextIndexWrapRef(std::int32_t& index, std::int32_t count);

// The one text buffer the talk panel's typing routine reuses.
std::string& SharedTextBuilder();

}  // namespace hw::GameUtil
