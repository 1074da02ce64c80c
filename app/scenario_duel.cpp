// `harlowin scenario duel`: a soldier of each team armed as its team's forced primary (and a
// shield when given), driven by a script that stands in for their trees: face the rival, walk to
// reach, attack, reload an empty magazine, raise the shield while the rival swings; until one
// dies. Prints the roles, the impact effects taken and what happened, as JSON.

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "app/cli.h"
#include "app/scenario.h"
#include "characters/character_services.h"
#include "characters/character_templates.h"
#include "characters/role.h"
#include "combat/items/item.h"
#include "combat/projectiles/impact_effect.h"
#include "combat/projectiles/projectile_pools.h"
#include "combat/weapons/melee_weapon.h"
#include "data/enums/item_classes.h"
#include "data/item_initial.h"
#include "data/item_registry.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "foundation/enum_traits.h"
#include "foundation/game_manager.h"
#include "foundation/match_settle_data.h"
#include "platform/sandbox.h"

namespace app {
namespace {

using nlohmann::json;

struct DuelOptions {
  CommonOptions common;
  std::vector<std::string> weapons;
  std::string shield;
  double distance = 6, seconds = 60, delta = 1.0 / 30.0;
  std::int64_t seed = 1;
};

// Guns stand and shoot from this far; blades walk in.
constexpr float kGunRange = 20.f;
// Thrown weapons leave the hand from this far.
constexpr float kThrowRange = 12.f;
// A blade closes to this share of its reach, so that the rival's body lies well inside the sweep.
constexpr float kCloseIn = 0.7f;
// The rival must lie within this angle of the role's forward before it attacks (degrees).
constexpr float kFacing = 20.f;

double Rounded(float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0 + 0.0; }

bool IsStaffRecord(const hw::ItemInitial& r) {
  return (r.m_iTrunkItemType & (1 << static_cast<int>(hw::ETrunkItemType::Staff))) != 0;
}
bool IsThrowRecord(const hw::ItemInitial& r) {
  return (r.m_iRootItemType & (1 << static_cast<int>(hw::ERootItemType::Throw))) != 0;
}
// Staffs are primary weapons too, but cast on a tap and load no magazine.
bool IsGunRecord(const hw::ItemInitial& r) {
  const auto has = [&r](hw::ERootItemType t) { return (r.m_iRootItemType & (1 << static_cast<int>(t))) != 0; };
  return (has(hw::ERootItemType::Primary) || has(hw::ERootItemType::Secondary)) && !IsStaffRecord(r);
}
bool IsMeleeRecord(const hw::ItemInitial& r) {
  return (r.m_iRootItemType & (1 << static_cast<int>(hw::ERootItemType::Melee))) != 0;
}

// One side of the duel: its role and what the run counted of it.
struct Duellist {
  eng::Handle<hw::Role> role;
  std::int32_t id = 0;
  float reach = 0.f;
  int shots = 0, hitsDealt = 0, hitsTaken = 0;
  float beAttackedTime = 0.f;
  int attackCount = 0, magazine = 0, magazineAtTick = 0, kills = 0;
  bool blocked = false, hadShield = false, reloading = false, dead = false;
  bool tapA = false, holdA = false, holdB = false, walking = false;
};

hw::Item* InHand(const hw::Role& r) { return r.m_pAcitveItem.Get(); }
bool HoldsGun(const hw::Role& r) {
  const hw::Item* item = InHand(r);
  return item && item->m_pInitialData && IsGunRecord(*item->m_pInitialData);
}
int MagazineOf(const hw::Role& r) {
  const hw::Item* item = InHand(r);
  return item && item->m_pCurrentData ? item->m_pCurrentData->m_iMagAmmo : 0;
}
bool HasShield(const hw::Role& r) { return eng::Handles().Resolve(r.m_pAcitveShield.id()) != nullptr; }
int KillsOf(const hw::Role& r) {
  const hw::GameManager* gm = hw::GameManager::Instance();
  if (!gm) return 0;
  const auto it = gm->m_pMatchSettleDataDict.find(r.m_iId);
  return it != gm->m_pMatchSettleDataDict.end() && it->second ? it->second->m_iKillCount : 0;
}
bool Swinging(const hw::Role& r) {
  const hw::EChargeState s = r.m_eChargeState;
  return s == hw::EChargeState::Start || s == hw::EChargeState::Charging || s == hw::EChargeState::Damage;
}

// How far the weapon in hand reaches from its owner's centre on the ground: a blade to the far
// end of its sweep box, a gun its range.
float ReachOf(const hw::Role& r) {
  const hw::Item* item = InHand(r);
  if (!item) return 0.f;
  if (HoldsGun(r)) return kGunRange;
  if (const hw::ItemInitial* record = item->m_pInitialData) {
    if (IsStaffRecord(*record)) return record->m_fSqrRange > 0.f ? std::sqrt(record->m_fSqrRange) : kGunRange;
    if (IsThrowRecord(*record)) return kThrowRange;
  }
  const eng::GameObject* tip = item->m_pCastStart.Get();
  if (!tip) return 0.f;
  eng::Vector3 d = tip->transform().position() - r.transform().position();
  d.y = 0.f;
  return eng::Magnitude(d) + item->m_vPhysicalSize.z;
}

// The script's frame for one side, before the engine's frame.
void Drive(Duellist& self, const Duellist& rival) {
  hw::Role& r = *self.role.Get();
  hw::Role& q = *rival.role.Get();
  const eng::Vector3 at = r.LocalPosCache(), there = q.LocalPosCache();
  eng::Vector3 to = there - at;
  to.y = 0.f;
  const float distance = eng::Magnitude(to);
  r.m_vAIFocusPos = there;
  // What leaves the hand flies at the look-at point: a thrower aims at the rival's aim height.
  if (const hw::Item* held = InHand(r); held && held->m_pInitialData && IsThrowRecord(*held->m_pInitialData))
    r.m_vAIFocusPos.y += q.m_fFocusOffset;

  // A tap of A lasts one frame; a held A repeats while the magazine lasts.
  if (self.tapA) {
    self.tapA = false;
    r.OnTouchUpA();
  }
  if (self.holdA) {
    if (MagazineOf(r) > 0 && distance <= self.reach) {
      r.OnPressedA();
    } else {
      self.holdA = false;
      r.OnTouchUpA();
    }
  }
  // The shield goes up while the rival's swing runs within its reach.
  const bool threatened = HasShield(r) && !HoldsGun(q) && Swinging(q) && distance <= rival.reach * 1.5f;
  if (threatened) {
    if (!self.holdB) r.OnTouchDownB();
    self.holdB = true;
    r.OnPressedB();
  } else if (self.holdB) {
    self.holdB = false;
    r.OnTouchUpB();
  }

  // Walking to reach.
  if (distance > self.reach * kCloseIn) {
    const eng::Vector3 direction = distance > 1e-4f ? to / distance : eng::vec3::forward;
    r.m_vAIDestination = at + direction * (distance - self.reach * kCloseIn * 0.9f);
    self.walking = true;
  } else if (self.walking) {
    self.walking = false;
    r.StopMove();
  }

  // The decisions come on the role's tick frames, as its tree's would.
  if (!r.IsAITickFrame(hw::GameManager::m_iTimeframeCount) || self.holdB) return;
  if (self.holdA) {
    // A held pull that fired nothing since the last tick (a gun that is not automatic waits for
    // the next pull) is let go.
    const int magazine = MagazineOf(r);
    if (magazine >= self.magazineAtTick) {
      self.holdA = false;
      r.OnTouchUpA();
    }
    self.magazineAtTick = magazine;
    return;
  }
  if (distance > self.reach || Swinging(r) || !r.m_pBeBlockClock.IsUp()) return;
  const eng::Vector3 forward = r.ForwardCache();
  if (distance > 1e-4f && eng::Angle(eng::Vector3(forward.x, 0.f, forward.z), to) > kFacing) return;
  hw::Item* item = InHand(r);
  if (!item) return;
  if (HoldsGun(r)) {
    if (item->CurrentReloadTime() > 0.f) return;
    if (MagazineOf(r) <= 0) {
      r.OnTouchDownC();
      r.OnTouchUpC();
      return;
    }
    r.OnTouchDownA();
    self.holdA = true;
    self.magazineAtTick = MagazineOf(r);
    return;
  }
  r.OnTouchDownA();
  self.tapA = true;
}

// What the frame changed for one side.
void Observe(Duellist& self, Duellist& rival, json& events) {
  hw::Role& r = *self.role.Get();
  const float t = hw::GameManager::m_fTime;
  const auto event = [&](const char* name) {
    events.push_back({{"t", Rounded(t)}, {"event", name}, {"id", self.id}});
    return &events.back();
  };
  if (r.m_fBeAttackedTime != self.beAttackedTime) {
    self.beAttackedTime = r.m_fBeAttackedTime;
    ++self.hitsTaken;
    ++rival.hitsDealt;
  }
  if (const hw::Item* item = InHand(r)) {
    if (const auto* blade = dynamic_cast<const hw::MeleeWeapon*>(item)) {
      self.shots += blade->m_iAttackCount > self.attackCount ? blade->m_iAttackCount - self.attackCount : 0;
      self.attackCount = blade->m_iAttackCount;
    } else if (HoldsGun(r)) {
      const int magazine = MagazineOf(r);
      if (magazine < self.magazine) self.shots += self.magazine - magazine;
      self.magazine = magazine;
      const bool reloading = item->CurrentReloadTime() > 0.f;
      if (reloading && !self.reloading) event("reload");
      self.reloading = reloading;
    }
  }
  const bool blocked = !r.m_pBeBlockClock.IsUp();
  if (blocked && !self.blocked) (*event("blocked"))["by"] = rival.id;
  self.blocked = blocked;
  const bool shield = HasShield(r);
  if (self.hadShield && !shield) event("shieldBroken");
  self.hadShield = shield;
  const int kills = KillsOf(r);
  if (kills > self.kills) (*event("killCredit"))["victim"] = rival.id;
  self.kills = kills;
  if (!self.dead && r.IsDie()) {
    self.dead = true;
    event("died");
  }
}

json DescribeDuellist(const Duellist& d) {
  hw::Role& r = *d.role.Get();
  json j = DescribeScenarioCharacter(r, false);
  const hw::Item* item = InHand(r);
  j["activeItem"] = item ? json(hw::EnumName(item->m_eItemType)) : json(nullptr);
  j["activeShield"] = HasShield(r);
  j["shots"] = d.shots;
  j["hits"] = {{"dealt", d.hitsDealt}, {"taken", d.hitsTaken}};
  j["magazine"] = MagazineOf(r);
  j["settle"] = DescribeScenarioSettle(r);
  return j;
}

// Every impact effect taken from its pool in the run, read after the frame that played it.
struct ImpactWatch {
  struct Taken {
    eng::Handle<hw::ImpactEffect> effect;
    float t = 0.f;
  };
  std::vector<Taken> pending;
  json list = json::array();
  std::function<hw::ImpactEffect*(float)> inner;

  void Flush() {
    const eng::Vector3 camera = hw::CameraView::Position(), forward = hw::CameraView::Forward();
    for (const Taken& taken : pending) {
      const hw::ImpactEffect* e = taken.effect.Get();
      if (!e) continue;
      const std::int32_t level = e->playedLevel();
      const eng::Vector3 v = e->transform().position() - camera;
      list.push_back({{"t", Rounded(taken.t)},
                      {"kind", level == 4 ? 4 : 3},
                      {"level", level},
                      {"cameraSqrDistance", Rounded(eng::Dot(v, v))},
                      {"angle", Rounded(eng::Angle(forward, v))}});
    }
    pending.clear();
  }
};

int RunDuel(const DuelOptions& o, CommandContext& ctx) {
  if (o.weapons.size() > 2) {
    ctx.err << "harlowin: --weapon: at most two (team A's, then team B's), not " << o.weapons.size() << "\n";
    return kBadInput;
  }
  std::vector<hw::EItemType> weapons;
  for (const std::string& w : o.weapons) {
    const auto type = hw::EnumFromName<hw::EItemType>(w);
    if (!type || *type == hw::EItemType::None) {
      ctx.err << "harlowin: --weapon: no item type '" << w << "'\n";
      return kBadInput;
    }
    weapons.push_back(*type);
  }
  std::optional<hw::EItemType> shield;
  if (!o.shield.empty()) {
    shield = hw::EnumFromName<hw::EItemType>(o.shield);
    if (!shield || *shield == hw::EItemType::None) {
      ctx.err << "harlowin: --shield: no item type '" << o.shield << "'\n";
      return kBadInput;
    }
  }

  const hw::RoleBodiesScope roleBodies;
  ScenarioStage stage(o.common, static_cast<std::uint32_t>(o.seed), static_cast<float>(o.delta));
  if (!stage.Ready(ctx.err)) return kBadInput;
  hw::Sandbox& sandbox = stage.sandbox();
  for (const hw::EItemType w : weapons) {
    const hw::ItemInitial* record = hw::FindItemInitial(w);
    if (!record || !(IsMeleeRecord(*record) || IsGunRecord(*record) || IsStaffRecord(*record) || IsThrowRecord(*record))) {
      ctx.err << "harlowin: --weapon: '" << hw::EnumName(w)
              << "' is no melee weapon or gun, no staff and no thrown weapon with an item record\n";
      return kBadInput;
    }
  }
  if (shield) {
    const hw::ItemInitial* record = hw::FindItemInitial(*shield);
    if (!record || record->m_eEquipType != hw::EEquipType::Shield) {
      ctx.err << "harlowin: --shield: '" << o.shield << "' is no shield with an item record\n";
      return kBadInput;
    }
  }
  hw::GameManager* gm = hw::GameManager::Instance();
  if (!gm) {
    ctx.err << "harlowin: the sandbox has no game manager\n";
    return kRuntimeFailure;
  }
  if (!weapons.empty()) {
    gm->m_eLevelSelectPrimaryItemTypeTeamA = weapons.front();
    gm->m_eLevelSelectPrimaryItemTypeTeamB = weapons.back();
  }

  // Side by side across the camera's view, far enough ahead that both stay in it.
  const float half = static_cast<float>(o.distance) * 0.5f, ahead = 2.f + static_cast<float>(o.distance);
  Duellist sides[2];
  const hw::ETeam teams[2] = {hw::ETeam::TeamA, hw::ETeam::TeamB};
  for (int i = 0; i < 2; ++i) {
    auto* r = dynamic_cast<hw::Role*>(
        sandbox.Spawn(hw::ECharacterType::Soldier, teams[i], {i == 0 ? -half : half, 0.f, ahead}));
    if (!r) {
      ctx.err << "harlowin: the sandbox made no soldier role\n";
      return kRuntimeFailure;
    }
    hw::Sandbox::Scripted(*r);  // the driver below stands in for its tree
    if (shield && !GiveScenarioItem(*r, *shield, ctx.err)) return kRuntimeFailure;
    sides[i].role = r;
    sides[i].id = r->m_iId;
  }

  ImpactWatch impacts;
  hw::ProjectilePoolHooks& pools = hw::ProjectilePools::s_hooks;
  impacts.inner = pools.takeImpactEffect;
  pools.takeImpactEffect = [&impacts](float lifetime) -> hw::ImpactEffect* {
    hw::ImpactEffect* e = impacts.inner ? impacts.inner(lifetime) : nullptr;
    if (e) impacts.pending.push_back({e, hw::GameManager::m_fTime});
    return e;
  };
  struct RestoreHook {
    hw::ProjectilePoolHooks& pools;
    std::function<hw::ImpactEffect*(float)> inner;
    ~RestoreHook() { pools.takeImpactEffect = inner; }
  } restore{pools, impacts.inner};

  sandbox.Step();  // the bodies start where they were put and draw what they hold
  for (Duellist& d : sides) {
    hw::Role& r = *d.role.Get();
    d.beAttackedTime = r.m_fBeAttackedTime;
    d.hadShield = HasShield(r);
    d.magazine = MagazineOf(r);
    d.kills = KillsOf(r);
    if (const auto* blade = dynamic_cast<const hw::MeleeWeapon*>(InHand(r))) d.attackCount = blade->m_iAttackCount;
  }

  json events = json::array();
  while (sandbox.engine().time().time < o.seconds - o.delta * 0.5) {
    if (!sides[0].role.Get() || !sides[1].role.Get()) break;
    // The reach follows what is in hand (a draw may still be under way), read at rest: a swing
    // turns the blade about the shoulder.
    for (Duellist& d : sides)
      if (!Swinging(*d.role.Get())) d.reach = ReachOf(*d.role.Get());
    Drive(sides[0], sides[1]);
    Drive(sides[1], sides[0]);
    sandbox.Step();
    impacts.Flush();
    if (!sides[0].role.Get() || !sides[1].role.Get()) break;
    Observe(sides[0], sides[1], events);
    Observe(sides[1], sides[0], events);
    if (sides[0].dead || sides[1].dead) break;
  }

  json roles = json::array();
  for (const Duellist& d : sides)
    if (d.role.Get()) roles.push_back(DescribeDuellist(d));
  ctx.out << json{{"t", Rounded(hw::GameManager::m_fTime)},
                  {"roles", roles},
                  {"impacts", impacts.list},
                  {"events", events}}
                 .dump(2)
          << "\n";
  return kOk;
}

}  // namespace

void SetupScenarioDuel(CLI::App& scenario, CommandContext& ctx) {
  auto o = std::make_shared<DuelOptions>();
  CLI::App* cmd = scenario.add_subcommand("duel", "A soldier of each team fights the other until one dies");
  AddCommonOptions(*cmd, o->common);
  cmd->add_option("--weapon", o->weapons,
                  "The team's forced primary: the first for team A, the second (or the first again) for team B");
  cmd->add_option("--shield", o->shield, "A shield both roles wear (ITEM)");
  AddRealOption(*cmd, "--distance", o->distance, 1, 20, "Metres between the roles at the start (default 6)");
  AddRealOption(*cmd, "--seconds", o->seconds, 0, 3600, "Seconds of simulated time at most (default 60)");
  AddRealOption(*cmd, "--delta", o->delta, 0.001, 1, "Frame length in seconds (default 1/30)");
  AddIntegerOption(*cmd, "--seed", o->seed, 0, 4294967295LL, "The engine random seed (default 1)");
  cmd->callback([o, &ctx] { ctx.run = [o, &ctx] { return RunDuel(*o, ctx); }; });
}

}  // namespace app
