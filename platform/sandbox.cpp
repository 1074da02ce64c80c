// The sandbox scene and its stand-in match.
#include "platform/sandbox.h"

#include <algorithm>
#include <cmath>

#include "characters/character.h"
#include "characters/role.h"
#include "data/character_initial.h"
#include "data/static_info.h"
#include "engine/bt/behavior_tree.h"
#include "engine/core/engine.h"
#include "engine/core/layers.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_mesh_link.h"
#include "engine/physics/scene_builders.h"
#include "foundation/boot/boot_steps.h"
#include "foundation/game_manager.h"
#include "foundation/text/text_table.h"
#include "foundation/game_util_ids.h"
#include "foundation/persist/player_progress.h"
#include "foundation/pool/resource_cache.h"
#include "match/behavior_manager.h"
#include "platform/game_host.h"

namespace hw {
namespace {

// The data tables as the boot builds them, once per run (a second build would add nothing).
void BuildTablesOnce() {
  static bool built = false;
  if (built) return;
  built = true;
  for (BootStep step : {BootStep::StaticInfoInit, BootStep::RegisterMagics, BootStep::RegisterItems,
                        BootStep::RegisterRigidbodyProps, BootStep::VehicleInitialTable, BootStep::PlaceholderTableAInit,
                        BootStep::BaseCharacterInitialsBuild, BootStep::PlaceholderTableBInit})
    BootSequence::Run(step);
}

// An 8 m square ramp, centred at (x, z), rising `degrees` toward +z from ground level: a thin
// box turned about x, sunk so that its top surface meets the ground at its low edge.
void BuildRamp(const char* name, eng::Vector2 centre, float degrees, int layer) {
  constexpr float kSide = 8.f, kThickness = 0.5f;
  const float a = degrees * eng::kDeg2Rad;
  const eng::Quaternion tilt = glm::angleAxis(-a, eng::Vector3(1.f, 0.f, 0.f));
  // The top surface's centre stands half the rise above the ground; the box's centre lies half
  // its thickness below that along the surface's normal.
  const eng::Vector3 top(centre.x, 0.5f * kSide * std::tan(a), centre.y);
  const eng::Vector3 normal = tilt * eng::Vector3(0.f, 1.f, 0.f);
  eng::CreateBox(name, top - normal * (0.5f * kThickness), {kSide, kThickness, kSide / std::cos(a)}, tilt, layer);
}

}  // namespace

// ---- The sandbox's match ----------------------------------------------------------------------

void SandboxMatch::OnCreate() {
  Match::OnCreate();
  m_eMatchState = EMatchState::Start;
  const float delta = eng::GetEngine().frameDelta();
  m_fFPS = delta > 0.f ? 1.f / delta : 0.f;
}

void SandboxMatch::OnUpdate() {
  if (GameManager::m_fDeltaTime > 0.f) m_fFPS = 1.f / GameManager::m_fDeltaTime;
  // The match's own frame drops characters back in their pool from the team lists.
  Match::OnUpdate();
}

std::map<std::string, const CharacterPool*, std::less<>> SandboxMatch::characterPools() const {
  std::map<std::string, const CharacterPool*, std::less<>> pools;
  for (const auto& [type, pool] : m_pCharacterPoolDict)
    if (MadeBy(pool->path()) > 0) pools.emplace(pool->path(), pool.get());
  return pools;
}

int SandboxMatch::MadeBy(std::string_view path) const {
  const auto it = made_.find(path);
  return it == made_.end() ? 0 : it->second;
}

Character* SandboxMatch::CreateCharacter(const CharacterSpawn& spawn) {
  const CharacterPool* pool = CharacterPoolOf(spawn.type);
  lastReused_ = pool && pool->freeCount() > 0;
  Character* c = Match::CreateCharacter(spawn);
  if (!c) return nullptr;
  if (!lastReused_) ++made_[pool->path()];
  // A role's own initialisation resets its stats and joins its team's list.
  if (dynamic_cast<Role*>(c)) return c;
  ResetStatsLikeRole(*c);
  return c;
}

void SandboxMatch::RemoveSelectedRole() {
  ++removeSelectedRoleCount_;
  Match::RemoveSelectedRole();
}

void ResetStatsLikeRole(Character& c) { Match::ResetBodyStats(c); }

// ---- The sandbox ---------------------------------------------------------------------------------

Sandbox::Sandbox(const SandboxOptions& options) : frameDelta_(options.frameDelta), typeTrees_(options.typeTrees) {
  host_ = std::make_unique<GameHost>(GameHostOptions{options.contentDir, options.seed, options.frameDelta});
  if (!host_->ok()) {
    error_ = host_->error();
    return;
  }
  // The sandbox's match runs no round of its own, and so opens no roguelike choice for its
  // player either: that choice stops game time until someone answers it. A test opens it itself.
  Role::s_hud.delayRoguelikeChoosePanel = nullptr;
  ResourceCache::ReleaseAll();
  BuildTablesOnce();
  // Texts in the device's language, as the start-up chooses it.
  TextTable::Instance().DetectSystemLanguage();
  StaticInfo::FOV = 60.f;
  GameManager::ResetOffsetCounters();
  GameUtil::SetUniqueIdCounter(GameUtil::kUniqueIdStart);
  CameraView::Invalidate();
  eng::Engine& engine = host_->engine();
  engine.scenes().AddToBuild("Sandbox", [this](eng::Scene&) {
    eng::Engine& e = eng::GetEngine();
    const int ground = eng::Layers::NameToLayer("Ground");
    eng::CreateBox("Ground", {0.f, -0.5f, 0.f}, {200.f, 1.f, 200.f}, eng::kIdentity, ground);
    eng::CreateBox("Wall", {0.f, 2.f, 20.f}, {10.f, 4.f, 1.f}, eng::kIdentity, ground);
    // The ramps, for slopes under the ground rays.
    BuildRamp("Ramp10", {-20.f, 10.f}, 10.f, ground);
    BuildRamp("Ramp20", {20.f, 10.f}, 20.f, ground);
    // The platform: its only way down is a one-way drop of area 29 from the middle of its +z
    // edge to the ground 2 m beyond.
    eng::CreateBox("Platform", {0.f, 1.f, -30.f}, {6.f, 2.f, 6.f}, eng::kIdentity, ground);
    eng::GameObject* drop = e.CreateObject("PlatformDrop");
    drop->transform().SetPosition({0.f, 2.f, -27.f});
    auto* link = drop->AddComponent<eng::NavMeshLink>();
    link->SetEnabled(false);  // the link reads its fields when it is enabled
    link->startPoint = eng::vec3::zero;
    link->endPoint = {0.f, -2.f, 2.f};
    link->bidirectional = false;
    link->area = 29;
    link->SetEnabled(true);
    camera_ = e.CreateObject("Camera");
    camera_->transform().SetPosition({0.f, 1.6f, 0.f});
    e.CreateObject("Managers")->AddComponent<GameManager>();
    match_ = e.CreateObject("Match")->AddComponent<SandboxMatch>();
    match_->gameObject().AddComponent<BehaviorManager>();
  });
  engine.scenes().LoadScene("Sandbox");
  if (!match_ || !camera_) {
    error_ = "the sandbox scene did not build";
    return;
  }
  eng::GameObject* cameraObject = camera_;
  const eng::Handle<eng::GameObject> cam(cameraObject);
  CharacterServices::s_ui.cameraPosition = [cam] {
    const eng::GameObject* o = cam.Get();
    return o ? o->transform().position() : eng::vec3::zero;
  };
  CharacterServices::s_ui.cameraForward = [cam] {
    const eng::GameObject* o = cam.Get();
    return o ? o->transform().forward() : eng::vec3::forward;
  };
  ok_ = true;
}

Sandbox::~Sandbox() {
  CharacterServices::s_ui.cameraPosition = nullptr;
  CharacterServices::s_ui.cameraForward = nullptr;
  CameraView::Invalidate();
  host_.reset();
  ResourceCache::ReleaseAll();
  IMatch::SetInstance(nullptr);
}

eng::Engine& Sandbox::engine() { return host_->engine(); }
eng::Resources& Sandbox::resources() { return host_->resources(); }

void Sandbox::Step() { Step(frameDelta_); }

void Sandbox::Step(float delta) { host_->engine().Step(delta); }

void Sandbox::StepSeconds(float seconds) {
  const float end = engine().time().time + seconds - frameDelta_ * 0.5f;
  while (engine().time().time < end) Step();
}

Character* Sandbox::Spawn(ECharacterType type, ETeam team, const eng::Vector3& position, bool player,
                          const std::vector<StackItem>* slots) {
  CharacterSpawn spawn;
  spawn.slots = slots;
  spawn.id = player ? StaticInfo::PlayerId : GameUtil::NextUniqueId();
  if (player) PlayerProgress::Instance().m_iPlayerId = StaticInfo::PlayerId;
  spawn.type = type;
  spawn.team = team;
  spawn.position = position;
  Character* c = match_->CreateCharacter(spawn);
  if (c && !typeTrees_ && !player)
    if (eng::BehaviorTree* tree = c->m_pBehaviourTree.Get()) tree->SetExternalBehavior(nullptr);
  if (c && player) match_->SetSelectedRole(*c);
  return c;
}

void Sandbox::Scripted(Character& c) {
  if (eng::BehaviorTree* tree = c.m_pBehaviourTree.Get()) tree->SetEnabled(false);
}

}  // namespace hw
