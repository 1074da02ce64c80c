// `harlowin scenario hits`: an attacker and four targets in the sandbox, hits by body zone through
// the shared calling order of a hit, life steal, kill credit and the kills' ragdoll pushes, as
// JSON.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "app/scenario.h"
#include "characters/character.h"
#include "characters/character_templates.h"
#include "characters/hit_road.h"
#include "data/character_initial.h"
#include "data/enums/character_types.h"
#include "data/enums/item_classes.h"
#include "data/static_info.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/graphic.h"
#include "foundation/game_manager.h"
#include "foundation/match_settle_data.h"
#include "foundation/ui/ui_manager.h"
#include "platform/sandbox.h"

namespace app {
namespace {

using nlohmann::json;

// The fields keep the wide types the option helpers write into; RunHits narrows them to float and
// uint32 where it uses them.
struct HitsOptions {
  CommonOptions common;
  double damage = 20;
  double lifeSteal = 0;
  double attackerHealth = -1;  // below 0: the type's own
  bool playerAttacker = false;
  double seconds = 5;
  double delta = 1.0 / 30.0;
  std::int64_t seed = 1;
};

// A handle whose character no longer exists gives JSON null, the same as one that was never set.
json IdOrNull(const eng::Handle<hw::Character>& h) {
  const hw::Character* c = h.Get();
  return c ? json(c->m_iId) : json(nullptr);
}

}  // namespace

// Gives JSON null when there is no game manager, no record under this id or an empty record, so a
// reader can tell a missing record from one whose counts are all zero.
json DescribeScenarioSettle(const hw::Character& c) {
  const hw::GameManager* gm = hw::GameManager::Instance();
  if (!gm) return nullptr;
  const auto it = gm->m_pMatchSettleDataDict.find(c.m_iId);
  if (it == gm->m_pMatchSettleDataDict.end() || !it->second) return nullptr;
  const hw::MatchSettleData& s = *it->second;
  return {{"m_iKillCount", s.m_iKillCount},
          {"m_iRivalKillCount", s.m_iRivalKillCount},
          {"m_iHeadShotCount", s.m_iHeadShotCount},
          {"m_iMeleeKillCount", s.m_iMeleeKillCount},
          {"m_iKillStreak", s.m_iKillStreak}};
}

namespace {

// Takes a layer index and tests its bit against the limb and head masks: layer 10 becomes bit
// 1024. Limb is tested first, so a layer in both masks reads as limb, and one in neither reads as
// body.
const char* ZoneOf(std::int32_t layer) {
  // Masking with 31 keeps the shift in range for a negative or large layer, where it would
  // otherwise be undefined.
  const std::uint32_t bit = 1u << (static_cast<std::uint32_t>(layer) & 31u);
  if ((bit & static_cast<std::uint32_t>(hw::StaticInfo::LimbLayerMask)) != 0) return "limb";
  if ((bit & static_cast<std::uint32_t>(hw::StaticInfo::HeadLayerMask)) != 0) return "head";
  return "body";
}

// What each body watched shows between frames: health, kill count and muscle hits.
struct Watch {
  eng::Handle<hw::Character> character;
  std::int32_t id = 0;
  float health = 0.f;
  // One count per receiver, in the iteration order of the character's receiver dictionary; empty
  // until the frame loop first fills it.
  std::vector<int> muscleHits;
};

int RunHits(const HitsOptions& o, CommandContext& ctx) {
  // The hit road on living bodies that stand where they are put: no role thinks or fights back.
  const hw::BodyClassScope plainBodies("Character");
  ScenarioStage stage(o.common, static_cast<std::uint32_t>(o.seed), static_cast<float>(o.delta));
  if (!stage.Ready(ctx.err)) return kBadInput;
  hw::Sandbox& sandbox = stage.sandbox();
  hw::GameManager* gm = hw::GameManager::Instance();
  // The pop messages go through a panel manager of the scene.
  hw::UIManager* ui = gm ? gm->gameObject().AddComponent<hw::UIManager>() : nullptr;

  hw::Character* attacker =
      sandbox.Spawn(hw::ECharacterType::Soldier, hw::ETeam::TeamB, {0.f, 0.f, 4.f}, o.playerAttacker);
  std::vector<hw::Character*> targets;
  for (int i = 0; i < 4; ++i)
    targets.push_back(sandbox.Spawn(hw::ECharacterType::Soldier, hw::ETeam::TeamA,
                                    {-3.f + 2.f * static_cast<float>(i), 0.f, 8.f}));
  // The manager is checked only here, which is why the panel manager above tolerates a null one;
  // the lambdas below use it unchecked.
  if (!attacker || !gm) {
    ctx.err << "harlowin: the sandbox made no soldier\n";
    return kRuntimeFailure;
  }
  for (hw::Character* t : targets)
    if (!t) {
      ctx.err << "harlowin: the sandbox made no soldier\n";
      return kRuntimeFailure;
    }
  // The clock is set one second longer than the run, so the rate does not lapse before the last
  // frame.
  attacker->m_pTemporarySuckBloodClock.SetTemporary(static_cast<float>(o.seconds) + 1.f, static_cast<float>(o.lifeSteal));
  // This must come before the starting healths are stored below, or the change would show up as a
  // heal event in the first frame.
  if (o.attackerHealth >= 0 && attacker->m_pCurrentData)
    attacker->m_pCurrentData->SetHealth(static_cast<float>(o.attackerHealth));

  std::vector<Watch> watched;
  std::vector<hw::Character*> all{attacker};
  all.insert(all.end(), targets.begin(), targets.end());
  for (hw::Character* c : all) {
    // Each body gets a fresh record under its own id, replacing one already there, so the kill
    // counts start from a new record.
    gm->m_pMatchSettleDataDict[c->m_iId] = std::make_shared<hw::MatchSettleData>();
    watched.push_back({c, c->m_iId, c->m_pCurrentData ? c->m_pCurrentData->Health() : 0.f, {}});
  }

  json hits = json::array(), events = json::array(), popMessages = json::array();
  std::string lastPop;
  // Notes a message once for as long as it stays on screen. Hiding it clears the remembered text,
  // so the same words shown again later are listed again. Without a panel manager the list stays
  // empty.
  const auto readPop = [&] {
    if (!ui || !ui->m_pPopMessageText) return;
    const std::string& text = ui->m_pPopMessageText->text();
    if (ui->m_bPopMessageShowing && text != lastPop) {
      lastPop = text;
      popMessages.push_back(text);
    }
    if (!ui->m_bPopMessageShowing) lastPop.clear();
  };
  const auto killsOf = [&](const hw::Character& c) {
    const auto it = gm->m_pMatchSettleDataDict.find(c.m_iId);
    return it != gm->m_pMatchSettleDataDict.end() && it->second ? it->second->m_iKillCount : 0;
  };

  // Strikes one bone of one target and records the outcome by comparing health and kill count on
  // both sides of ApplyHit. The path is looked up from the model if there is one, otherwise from
  // the character itself; a path that finds no bone records nothing.
  const auto hit = [&](int index, const char* bonePath) {
    hw::Character& target = *targets[static_cast<std::size_t>(index)];
    eng::Transform* root = target.m_pModel ? &target.m_pModel.Get()->transform() : &target.transform();
    eng::Transform* bone = root->Find(bonePath);
    if (!bone) return;
    hw::HitRequest r;
    r.attacker = attacker;
    r.target = &target;
    r.damage = static_cast<float>(o.damage);
    // The layer comes from the struck bone's own object, so the reported zone follows the rig and
    // not the path given.
    r.layer = bone->gameObject().layer();
    r.grade = hw::EGrade::None;
    r.point = bone->position();
    // Not normalised: its length is the distance from the attacker's origin to the bone.
    r.direction = bone->position() - attacker->transform().position();
    r.struckNode = &bone->gameObject();
    r.ragdollPush = true;
    const float before = target.m_pCurrentData ? target.m_pCurrentData->Health() : 0.f;
    const int kills = killsOf(*attacker);
    const hw::HitResult result = hw::ApplyHit(r);
    const float after = target.m_pCurrentData ? target.m_pCurrentData->Health() : 0.f;
    hits.push_back({{"t", hw::GameManager::m_fTime},
                    {"target", target.m_iId},
                    {"layer", r.layer},
                    {"zone", ZoneOf(r.layer)},
                    {"damage", r.damage},
                    {"taken", before - after},
                    {"headHit", result.headHit},
                    {"healthAfter", after}});
    // Credit is detected by the attacker's count changing during this one call, so it can be tied
    // to this victim.
    if (killsOf(*attacker) != kills)
      events.push_back({{"t", hw::GameManager::m_fTime}, {"id", attacker->m_iId}, {"event", "killCredit"},
                        {"victim", target.m_iId}, {"headHit", result.headHit}});
    // Storing the new health for the target keeps the frame loop from reporting this damage again.
    // The attacker's stored value is left alone, so health it gains from the hit appears there as
    // a heal event.
    for (Watch& w : watched)
      if (w.character.Get() == &target) w.health = after;
    readPop();
  };

  // Half a frame of tolerance absorbs rounding in the summed time. At 1/30 s it is about 0.017, so
  // with a 5 s run a clock at 4.9999 ends the loop instead of running one more frame.
  const float eps = static_cast<float>(o.delta) * 0.5f;
  bool firstDone = false;
  int afterDeath = 0;
  // Indexed in step with the targets, so its size must follow the number spawned above.
  bool diedSeen[4] = {false, false, false, false};
  while (sandbox.engine().time().time < o.seconds - eps) {
    const float now = sandbox.engine().time().time;
    if (!firstDone && now >= 1.f - eps) {
      firstDone = true;
      hit(0, "Hips/Spine");
      hit(1, "Hips/Spine/LeftUpperArm");
      hit(2, "Hips/Spine/Head");
    }
    // The fourth target is struck once a frame from 2 s on, until two hits have landed on it dead.
    // Death is read before the hit, so the killing one does not count: if the fifth kills, the
    // sixth and seventh are the last.
    if (now >= 2.f - eps && afterDeath < 2) {
      const bool dead = targets[3]->IsDie();
      hit(3, "Hips/Spine");
      if (dead) ++afterDeath;
    }
    sandbox.Step();
    readPop();
    for (Watch& w : watched) {
      hw::Character* c = w.character.Get();
      if (!c || !c->m_pCurrentData) continue;
      const float health = c->m_pCurrentData->Health();
      if (health != w.health)
        events.push_back({{"t", hw::GameManager::m_fTime}, {"id", w.id}, {"event", "heal"}, {"amount", health - w.health}});
      w.health = health;
      // The receivers are known from the character's start on.
      if (w.muscleHits.size() != c->m_pMuscleHitReceiverDict.size()) {
        // A changed number of receivers takes the present counts as the new baseline, so no event
        // is raised for them in this frame.
        w.muscleHits.clear();
        for (const auto& [bone, receiver] : c->m_pMuscleHitReceiverDict)
          w.muscleHits.push_back(receiver ? receiver->hitCount() : 0);
      }
      // Walks the stored counts alongside the dictionary, so it must advance for every receiver,
      // changed or not.
      std::size_t m = 0;
      for (const auto& [boneHandle, receiver] : c->m_pMuscleHitReceiverDict) {
        const int count = receiver ? receiver->hitCount() : 0;
        if (m < w.muscleHits.size() && count != w.muscleHits[m]) {
          const eng::GameObject* boneObject = boneHandle.Get();
          // Only the last hit is looked at, so several hits on one receiver within a frame give a
          // single event.
          const bool whole = receiver && receiver->lastHit().unpin >= 10.f;
          events.push_back({{"t", hw::GameManager::m_fTime}, {"id", w.id}, {"event", "ragdollHit"},
                            {"bone", whole ? std::string("wholeBody") : boneObject ? boneObject->name() : std::string()}});
          w.muscleHits[m] = count;
        }
        ++m;
      }
    }
    for (std::size_t i = 0; i < targets.size(); ++i) {
      hw::Character* c = targets[i];
      // Noted once per target, and not until its collect state has left Active, which can be later
      // than the moment it died.
      if (!diedSeen[i] && c->IsDie() && c->m_eCollectState != hw::ECollectState::Active) {
        diedSeen[i] = true;
        // Activity is tested first, so a body that is switched off reads as none whatever its
        // puppet says.
        const char* body = !c->m_bActiveGo ? "none" : c->ActivePuppetGO() ? "ragdoll" : "animation";
        events.push_back({{"t", hw::GameManager::m_fTime}, {"id", c->m_iId}, {"event", "died"}, {"body", body}});
      }
    }
  }

  json characters = json::array();
  for (hw::Character* c : all) {
    json j = DescribeScenarioCharacter(*c, false);
    j["rivalHostility"] = IdOrNull(c->m_pRivalHostility);
    j["mateHostility"] = IdOrNull(c->m_pMateHostility);
    j["settle"] = DescribeScenarioSettle(*c);
    characters.push_back(std::move(j));
  }
  ctx.out << json{{"hits", hits}, {"characters", characters}, {"events", events}, {"popMessages", popMessages}}.dump(2)
          << "\n";
  return kOk;
}

}  // namespace

void SetupScenarioHits(CLI::App& scenario, CommandContext& ctx) {
  // Shared ownership keeps the options alive after this function returns: the parser writes into
  // them and the stored command reads them later. The context is captured by reference and must
  // outlive both.
  auto o = std::make_shared<HitsOptions>();
  CLI::App* cmd = scenario.add_subcommand("hits", "Hits by body zone, life steal, kill credit and ragdoll pushes");
  AddCommonOptions(*cmd, o->common);
  AddRealOption(*cmd, "--damage", o->damage, 0, 1e6, "Raw damage of every hit (default 20)");
  AddRealOption(*cmd, "--life-steal", o->lifeSteal, 0, 100, "The attacker's temporary life-steal rate (default 0)");
  // The range starts at 0, so the default of -1 cannot be typed and stands only for the option
  // being left out.
  AddRealOption(*cmd, "--attacker-health", o->attackerHealth, 0, 1e6, "The attacker's health at the start");
  cmd->add_flag("--player-attacker", o->playerAttacker, "The attacker is the local player");
  AddRealOption(*cmd, "--seconds", o->seconds, 0, 3600, "Seconds of simulated time (default 5)");
  // The lower bound keeps the frame length above zero, as a zero step would never bring the loop
  // in RunHits to its end.
  AddRealOption(*cmd, "--delta", o->delta, 0.001, 1, "Length of one frame in seconds (default 1/30)");
  // The upper bound makes the cast to 32 bits in RunHits lossless.
  AddIntegerOption(*cmd, "--seed", o->seed, 0, UINT32_MAX, "Seed of the engine's random generator (default 1)");
  // Parsing only stores the command in the context; nothing is simulated until that is called.
  cmd->callback([o, &ctx] { ctx.run = [o, &ctx] { return RunHits(*o, ctx); }; });
}

}  // namespace app
