// The fight field, its teams and the measures of a fight.
#include "platform/fight.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "characters/character.h"
#include "data/character_initial.h"
#include "data/static_info.h"
#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "foundation/enum_traits.h"
#include "foundation/game_manager.h"
#include "foundation/match_settle_data.h"
#include "match/flag.h"
#include "platform/sandbox.h"

namespace hw {
namespace {

// The field runs along z, so the two constants below place flags as centre plus or minus: 60 - 25
// = 35 for one team and 60 + 25 = 85 for the other.
constexpr float kFieldCentreZ = 60.f;
constexpr float kFlagEndZ = 25.f;     // from the centre to each team's end
constexpr float kFlagSideX = 10.f;    // from the middle line to each flag of a pair
constexpr int kSpawnPointsPerFlag = 8;
constexpr float kSpawnRadius = 3.5f;  // of the first ring of spawn points round a flag
constexpr float kRingStep = 1.5f;     // each further ring of a crowded flag lies this much farther
// A character that moved less than this in a frame stood still (0.3 m/s at 30 frames a second).
constexpr float kStillPerFrame = 0.01f;

// A flag of the team at (x, z), its spawn points in a ring under its "SpawnRoot".
Flag* MakeFlag(eng::Engine& engine, const std::string& name, ETeam team, float x, float z) {
  eng::GameObject* object = engine.CreateObject(name);
  object->transform().SetPosition({x, 0.f, z});
  eng::GameObject* root = engine.CreateObject("SpawnRoot");
  root->transform().SetParent(&object->transform(), false);
  for (int i = 0; i < kSpawnPointsPerFlag; ++i) {
    // Point i stands at i eighths of a full turn. For i = 2 the angle is 90 degrees and the local
    // offset is (0, 0, 3.5).
    const float a = 360.f * eng::kDeg2Rad * static_cast<float>(i) / kSpawnPointsPerFlag;
    eng::GameObject* point = engine.CreateObject("Spawn" + std::to_string(i));
    point->transform().SetParent(&root->transform(), false);
    point->transform().SetLocalPosition({kSpawnRadius * std::cos(a), 0.f, kSpawnRadius * std::sin(a)});
  }
  // The component goes on last, once the position and the spawn points exist, because RunFight
  // reads the flag's cached position and spawn point list right after this returns.
  Flag* flag = object->AddComponent<Flag>();
  flag->m_eTeam = team;
  return flag;
}

// The character while it is the one spawned and alive.
Character* Living(const eng::Handle<Character>& h, std::int32_t id) {
  // The id is checked as well as the handle, so an object that now carries another id does not
  // pass for the fighter that was added.
  Character* c = h.Get();
  return c && c->m_iId == id && !c->IsDie() ? c : nullptr;
}

// Pressing a button or in an action of one: a held A or B, a charge, or a layer in a state
// other than standing or moving.
bool Busy(const Character& c) {
  // Buttons and charge are tested first because they count even for a character without an
  // animator.
  if (c.m_bPressA || c.m_bPressB || c.m_eChargeState != EChargeState::End) return true;
  const eng::Animator* animator = c.m_pAnimator.Get();
  if (!animator) return false;
  for (int layer = 0; layer < animator->layerCount(); ++layer) {
    const CharacterState s = c.CurrentState(layer);
    if (s != CharacterState::None && s != CharacterState::Idle && s != CharacterState::Move) return true;
  }
  return false;
}

// A character without a transform counts as standing at the origin.
eng::Vector3 PositionOf(const Character& c) {
  return c.m_pTransform ? c.m_pTransform->position() : eng::Vector3(0.f);
}

std::int32_t KillsOf(ETeam team) {
  std::int32_t kills = 0;
  if (const GameManager* gm = GameManager::Instance())
    for (const auto& [id, record] : gm->m_pMatchSettleDataDict)
      if (record && record->m_eTeam == team) kills += record->m_iRivalKillCount;
  return kills;
}

}  // namespace

// All or nothing: the first bad group discards those already read. A trailing comma fails too,
// since "X:2," leaves an empty last group without a colon. A type named twice gives two entries.
std::optional<std::vector<FightGroup>> ParseFightGroups(std::string_view text, std::string& problem) {
  std::vector<FightGroup> groups;
  if (text.empty()) {
    problem = "no group given (TYPE:N[,TYPE:N...])";
    return std::nullopt;
  }
  while (true) {
    const std::size_t comma = text.find(',');
    const std::string_view group = text.substr(0, comma);
    const std::size_t colon = group.find(':');
    if (colon == std::string_view::npos) {
      problem = "'" + std::string(group) + "' is no TYPE:N";
      return std::nullopt;
    }
    const std::string_view name = group.substr(0, colon), number = group.substr(colon + 1);
    const auto type = EnumFromName<ECharacterType>(name);
    // A known enum name is not enough. The type also needs a non-null record whose asset type is
    // set, or there would be nothing to spawn from.
    const auto* record = type ? StaticInfo::Instance().m_pCharacterInitialData.Find(*type) : nullptr;
    if (!record || !*record || (*record)->m_eAssetCharacterType == ECharacterType::None) {
      problem = "'" + std::string(name) + "' is no character type with a template";
      return std::nullopt;
    }
    std::int32_t count = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), count);
    // The number must be used up to its last character, so "12x" fails although 12 was read from
    // it. A leading plus, an overflow, 0 and 201 fail as well.
    if (number.empty() || error != std::errc() || end != number.data() + number.size() || count < 1 ||
        count > kMostPerGroup) {
      problem = "'" + std::string(number) + "' is no count from 1 to " + std::to_string(kMostPerGroup);
      return std::nullopt;
    }
    groups.push_back({*type, count});
    if (comma == std::string_view::npos) break;
    text = text.substr(comma + 1);
  }
  return groups;
}

struct FightWatch::Fighter {
  eng::Handle<Character> character;
  std::int32_t id = 0;
  ETeam team = ETeam::None;
  eng::Vector3 last{0.f};
  float idle = 0.f;
};

// Constructor and destructor are defined here because the header only declares Fighter, and the
// vector needs the complete type to be built and destroyed.
FightWatch::FightWatch() = default;
FightWatch::~FightWatch() = default;

void FightWatch::Add(Character& c) {
  // The present position is stored, so the first Observe measures movement from the spawn point.
  // The recount then makes Team valid before any frame has run.
  fighters_.push_back({&c, c.m_iId, c.m_eTeam, PositionOf(c), 0.f});
  CountLiving();
}

void FightWatch::CountLiving() {
  // living_ runs parallel to fighters_ and holds raw pointers, so it is refilled before each use
  // and must not be relied on after another frame.
  living_.resize(fighters_.size());
  alive_[0] = alive_[1] = alive_[2] = 0;
  for (std::size_t i = 0; i < fighters_.size(); ++i) {
    living_[i] = Living(fighters_[i].character, fighters_[i].id);
    if (living_[i]) ++alive_[static_cast<int>(fighters_[i].team) % 3];
  }
}

void FightWatch::Observe(float dt) {
  CountLiving();
  constexpr float kRangeSqr = kIdleRivalRange * kIdleRivalRange;
  for (std::size_t i = 0; i < fighters_.size(); ++i) {
    Fighter& f = fighters_[i];
    Character* c = living_[i];
    if (!c || !c->m_bIsAi) {
      // The dead and characters not run by the computer have their clock held at zero, but they
      // stay in the list. A living player still counts as a rival below.
      f.idle = 0.f;
      continue;
    }
    const eng::Vector3 now = PositionOf(*c);
    const float dx = now.x - f.last.x, dz = now.z - f.last.z;
    f.last = now;
    bool rivalNear = false;
    for (std::size_t j = 0; j < fighters_.size() && !rivalNear; ++j)
      rivalNear = living_[j] && fighters_[j].team != f.team && eng::SqrDistance(now, PositionOf(*living_[j])) <= kRangeSqr;
    // Only x and z count, so a change of height is no movement. A step of 0.006 in x and 0.007 in
    // z gives 0.000085, below 0.0001, and is still.
    const bool still = dx * dx + dz * dz < kStillPerFrame * kStillPerFrame;
    // One frame that breaks any condition sets the clock back to zero, so idle spells never add
    // up. The peak survives in longestIdle_.
    f.idle = still && rivalNear && !Busy(*c) ? f.idle + dt : 0.f;
    longestIdle_ = std::max(longestIdle_, f.idle);
  }
}

FightTeamResult FightWatch::Team(ETeam team) const {
  return {alive_[static_cast<int>(team) % 3], KillsOf(team)};
}

FightResult RunFight(Sandbox& sandbox, const FightSetup& setup) {
  eng::Engine& engine = sandbox.engine();
  struct Side {
    ETeam team;
    float z;
    const std::vector<FightGroup>* groups;
  };
  const Side sides[] = {{ETeam::TeamA, kFieldCentreZ - kFlagEndZ, &setup.teamA},
                        {ETeam::TeamB, kFieldCentreZ + kFlagEndZ, &setup.teamB}};
  FightWatch watch;
  for (const Side& side : sides) {
    const char* tag = side.team == ETeam::TeamA ? "A" : "B";
    Flag* flags[2] = {MakeFlag(engine, std::string("Flag") + tag + "0", side.team, -kFlagSideX, side.z),
                      MakeFlag(engine, std::string("Flag") + tag + "1", side.team, kFlagSideX, side.z)};
    int index = 0;
    for (const FightGroup& g : *side.groups)
      for (std::int32_t n = 0; n < g.count; ++n, ++index) {
        // Round the two flags in turn, ring after ring of their spawn points.
        const Flag& flag = *flags[index % 2];
        // index runs on across all groups of a side. Fighter 17 gets flag 1 and k = 8, which is
        // point 0 again but on the second ring: 1 + 1.5 / 3.5 = 1.43 times 3.5, or 5 m out.
        const int k = index / 2;
        const eng::Vector3 centre = flag.m_vLocalPosCache;
        eng::Vector3 at = centre;
        if (const eng::GameObject* p = flag.m_pSpawnPointList[static_cast<std::size_t>(k % kSpawnPointsPerFlag)].Get()) {
          const float ring = 1.f + kRingStep * static_cast<float>(k / kSpawnPointsPerFlag) / kSpawnRadius;
          at = centre + (p->transform().position() - centre) * ring;
        }
        // A failed spawn is left out of the watch, so it never counts as alive.
        if (Character* c = sandbox.Spawn(g.type, side.team, at)) watch.Add(*c);
      }
  }

  const float start = engine.time().time;
  // Half a frame is taken off so that rounding in the clock cannot add a frame. For 60 s at 30
  // frames a second the limit is 59.983: frame 1799 ends at 59.967 and goes on, frame 1800 stops
  // even if it lands just under 60.
  const float end = start + setup.seconds - engine.frameDelta() * 0.5f;
  const auto oneSideGone = [&] {
    // A side given no groups is not "gone", so a lone team runs for the full time. A side whose
    // groups all failed to spawn is gone, and the loop does not start.
    return (watch.Team(ETeam::TeamA).alive == 0 && !setup.teamA.empty()) ||
           (watch.Team(ETeam::TeamB).alive == 0 && !setup.teamB.empty());
  };
  while (engine.time().time < end && !oneSideGone()) {
    sandbox.Step();
    watch.Observe(engine.time().deltaTime);
  }
  FightResult result;
  result.seconds = engine.time().time - start;
  result.teamA = watch.Team(ETeam::TeamA);
  result.teamB = watch.Team(ETeam::TeamB);
  result.longestIdle = watch.longestIdle();
  return result;
}

}  // namespace hw
