/*
 * Turns the state of a match into a 64-bit hash and a JSON summary. WriteRegistry sends one byte
 * sequence either straight into the hash or into a buffer, so a hash made from a snapshot equals
 * the one the live match would have given at that moment. The snapshot is shared state: once
 * taken, MatchHash and WriteSummary both read it instead of the live match until it is cleared.
 * The two preference counters are not part of it and are read when the summary is written.
 */
#include "app/play_summary.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <fstream>
#include <memory>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "characters/character.h"
#include "data/character_initial.h"
#include "data/enums/character_types.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/prefs/prefs.h"
#include "foundation/enum_traits.h"
#include "foundation/game_manager.h"
#include "foundation/match_settle_data.h"
#include "match/match.h"

namespace app {
namespace {

// Order and width of the writes are part of the result: the same values fed in another order, or
// as other types, give another hash.
class Fnv1a64 {
 public:
  void Bytes(const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) {
      // Xor comes before multiply; that order is what makes it FNV-1a rather than FNV-1. The
      // unsigned product wraps at 64 bits by design.
      hash_ ^= p[i];
      hash_ *= 1099511628211ull;
    }
  }
  // Widens to eight bytes in the machine's own byte order, so hashes compare between machines of
  // the same endianness.
  void Int(std::int64_t v) { Bytes(&v, sizeof v); }
  void Float(float v) {
    // Bits instead of value: 0.0 and -0.0 compare equal as floats but hash differently.
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(v);
    Bytes(&bits, sizeof bits);
  }
  std::uint64_t value() const { return hash_; }

 private:
  std::uint64_t hash_ = 14695981039346656037ull;
};


// The registry's characters, in id order; a tie (which ids do not have) falls back to team and
// type, so the order never depends on where a body lives in memory.
std::vector<hw::Character*> CharactersInIdOrder() {
  std::vector<hw::Character*> all;
  hw::Match* match = hw::Match::Instance();
  if (!match) return all;
  for (const auto& team : match->m_pAllCharacterDict)
    for (const eng::Handle<hw::Character>& h : team)
      if (hw::Character* c = h.Get()) all.push_back(c);
  // std::sort does not keep the order of equal elements, hence the further keys after the id.
  std::sort(all.begin(), all.end(), [](const hw::Character* a, const hw::Character* b) {
    if (a->m_iId != b->m_iId) return a->m_iId < b->m_iId;
    if (a->m_eTeam != b->m_eTeam) return a->m_eTeam < b->m_eTeam;
    return a->m_eCharacterType < b->m_eCharacterType;
  });
  return all;
}

}  // namespace

const char* TeamText(hw::ETeam team) {
  return team == hw::ETeam::TeamA ? "TeamA" : team == hw::ETeam::TeamB ? "TeamB" : "None";
}

// Kills as the progress line counts them: victims of another team, summed by the killer's team.
void TeamKills(std::int32_t (&kills)[3]) {
  // Adds to what the array already holds, so the caller passes it zeroed.
  if (const hw::GameManager* gm = hw::GameManager::Instance())
    for (const auto& [id, record] : gm->m_pMatchSettleDataDict)
      if (record && static_cast<int>(record->m_eTeam) >= 0 && static_cast<int>(record->m_eTeam) < 3)
        kills[static_cast<int>(record->m_eTeam)] += record->m_iRivalKillCount;
}

namespace {

// The registry's part of the hash, as the bytes the hash reads after the frame count.
class ByteSink {
 public:
  void Bytes(const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    bytes.insert(bytes.end(), p, p + n);
  }
  void Int(std::int64_t v) { Bytes(&v, sizeof v); }
  void Float(float v) {
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(v);
    Bytes(&bits, sizeof bits);
  }
  std::vector<unsigned char> bytes;
};

// Sink needs Bytes, Int and Float. Fnv1a64 and ByteSink must encode them identically, or a
// snapshot's hash would differ from the live one; change both together.
template <class Sink>
void WriteRegistry(Sink& h) {
  for (const hw::Character* c : CharactersInIdOrder()) {
    h.Int(c->m_iId);
    h.Int(static_cast<std::int64_t>(c->m_eCharacterType));
    h.Int(static_cast<std::int64_t>(c->m_eTeam));
    // A character without current data is hashed with health 0 and still writes its position.
    h.Float(c->m_pCurrentData ? c->m_pCurrentData->Health() : 0.f);
    const eng::Vector3 p = c->gameObject().transform().position();
    h.Float(p.x);
    h.Float(p.y);
    h.Float(p.z);
  }
  if (const hw::GameManager* gm = hw::GameManager::Instance())
    for (const auto& [id, r] : gm->m_pMatchSettleDataDict) {  // an ordered map: id order
      if (!r) continue;
      h.Int(id);
      h.Int(static_cast<std::int64_t>(r->m_eTeam));
      h.Bytes(r->m_sName.data(), r->m_sName.size());
      h.Int(r->m_iKillCount);
      h.Int(r->m_iRivalKillCount);
      h.Int(r->m_iHeadShotCount);
      h.Int(r->m_iMeleeKillCount);
      h.Int(r->m_iKillStreak);
    }
}

// The match as the settlement saw it, once the run has taken it; the run's end reads the live
// match otherwise.
struct Snapshot {
  // Separates a snapshot of an empty match, whose registry has no bytes, from no snapshot at all.
  bool taken = false;
  std::vector<unsigned char> registry;
  std::string matchPart;  // playerTeam, teams and characters as JSON
};
Snapshot g_snapshot;

std::string LiveMatchPart();

}  // namespace

// Copies bytes and text out of the match, so the snapshot holds no pointers into it. A second call
// replaces the first.
void TakeMatchSnapshot() {
  ByteSink sink;
  WriteRegistry(sink);
  g_snapshot.registry = std::move(sink.bytes);
  g_snapshot.matchPart = LiveMatchPart();
  g_snapshot.taken = true;
}

void ClearMatchSnapshot() { g_snapshot = Snapshot{}; }

std::uint64_t MatchHash(std::int64_t frames) {
  Fnv1a64 h;
  h.Int(frames);
  // FNV runs byte by byte, so one pass over the kept bytes equals the many small writes that
  // produced them.
  if (g_snapshot.taken) h.Bytes(g_snapshot.registry.data(), g_snapshot.registry.size());
  else WriteRegistry(h);
  return h.value();
}

std::string HashText(std::uint64_t hash) {
  // Sixteen hexadecimal digits and the terminator. Leading zeros are kept: 255 becomes
  // 00000000000000ff.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

bool SummaryPathWritable(const std::filesystem::path& path, std::string& why) {
  std::error_code ec;
  // A bare file name such as out.json has no parent path, so the current folder is tested.
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  if (!std::filesystem::is_directory(folder, ec)) {
    why = "the folder " + folder.string() + " does not exist";
    return false;
  }
  if (std::filesystem::is_directory(path, ec)) {
    why = path.string() + " is a folder";
    return false;
  }
  // Tries a real file under a neighbouring name, so a summary already at the path is not touched
  // by the test.
  const std::filesystem::path probe = path.string() + ".probe";
  {
    std::ofstream out(probe, std::ios::binary);
    if (!out) {
      why = "the folder " + folder.string() + " cannot be written";
      return false;
    }
  }
  // The block above has closed the stream by now; some platforms refuse to delete an open file.
  std::filesystem::remove(probe, ec);
  return true;
}

namespace {

// The three keys are present even without a match or a game manager: playerTeam is then null, the
// team counts are 0 and characters is an empty array. WriteSummary relies on that.
std::string LiveMatchPart() {
  using Json = nlohmann::ordered_json;
  Json j;
  const hw::Match* match = hw::Match::Instance();
  const hw::Character* player = match ? match->m_pPlayer.Get() : nullptr;
  j["playerTeam"] = player ? Json(TeamText(player->m_eTeam)) : Json(nullptr);
  std::int32_t kills[3] = {0, 0, 0};
  TeamKills(kills);
  for (const hw::ETeam team : {hw::ETeam::TeamA, hw::ETeam::TeamB}) {
    const auto i = static_cast<std::size_t>(team);
    // This figure is the size of the team's registry list, while the flag in a character's row
    // below asks IsDie.
    j["teams"][TeamText(team)] = {{"alive", match ? match->m_pAllCharacterDict[i].size() : 0u}, {"kills", kills[i]}};
  }
  Json characters = Json::array();
  if (const hw::GameManager* gm = hw::GameManager::Instance())
    for (const auto& [id, r] : gm->m_pMatchSettleDataDict) {
      // As the settlement lists them: the two teams' fighters, not the animals of no team.
      if (!r || (r->m_eTeam != hw::ETeam::TeamA && r->m_eTeam != hw::ETeam::TeamB)) continue;
      // A settle record can outlast its character. It still gets a row, with a null type and alive
      // false.
      hw::Character* c = match ? const_cast<hw::Match*>(match)->FindCharacter(id) : nullptr;
      characters.push_back({{"id", id},
                            {"type", c ? Json(std::string(hw::EnumName(c->m_eCharacterType))) : Json(nullptr)},
                            {"team", TeamText(r->m_eTeam)},
                            {"name", r->m_sName},
                            {"kills", r->m_iKillCount},
                            {"rivalKills", r->m_iRivalKillCount},
                            {"headShots", r->m_iHeadShotCount},
                            {"meleeKills", r->m_iMeleeKillCount},
                            {"alive", c != nullptr && !c->IsDie()}});
    }
  j["characters"] = std::move(characters);
  return j.dump();
}

}  // namespace

bool WriteSummary(const std::filesystem::path& path, const RunFacts& facts, std::string& why) {
  using Json = nlohmann::ordered_json;
  Json j;
  j["map"] = facts.map;
  j["kind"] = facts.kind;
  j["seed"] = facts.seed;
  j["frames"] = facts.frames;
  j["seconds"] = facts.seconds;
  j["finished"] = facts.finished;
  j["winner"] = facts.finished ? Json(facts.winner) : Json(nullptr);
  const Json part = Json::parse(g_snapshot.taken ? g_snapshot.matchPart : LiveMatchPart());
  // Looking up a missing key in a const JSON object is undefined, so a key added here must also be
  // written by LiveMatchPart.
  for (const char* key : {"playerTeam", "teams", "characters"}) j[key] = part[key];
  const eng::Prefs& prefs = eng::Prefs::Current();
  j["matchCount"] = prefs.GetInt("MatchCount");
  j["ladderScore"] = prefs.GetInt("LadderScore");
  j["hash"] = HashText(facts.hash);

  // Beside the target, so the rename stays on one file system and a reader does not meet a
  // half-written summary.
  const std::filesystem::path temporary = path.string() + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << j.dump(2) << "\n";
    // Flushing brings a late write error, such as a full disk, to light before the rename replaces
    // the old file.
    if (!out.flush()) {
      why = "cannot write " + temporary.string();
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temporary, path, ec);
  if (ec) {
    why = "cannot rename " + temporary.string() + " to " + path.string() + ": " + ec.message();
    // The message is built first because this call overwrites ec.
    std::filesystem::remove(temporary, ec);
    return false;
  }
  return true;
}

}  // namespace app
