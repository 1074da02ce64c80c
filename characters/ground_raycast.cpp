// The ground records, their batched rays and the entity world that holds them.
#include "characters/ground_raycast.h"

#include <algorithm>
#include <atomic>

#include "data/static_info.h"
#include "foundation/game_manager.h"

namespace hw {
namespace {

// Worlds are numbered so that a record handle of an earlier match resolves to nothing.
std::atomic<std::uint32_t> g_nextWorldId{1};

constexpr int kRaysPerJob = 32;
// Records per worker chunk of the request and result jobs.
constexpr int kRecordsPerChunk = 64;

}  // namespace

// ---- Jobs ---------------------------------------------------------------------------------------

void RayRequestJob::Execute(int index, const CharacterComponent& character) const {
  // The index is the record's place in the compacted query, not its slot. Each index writes one
  // command of its own, so the workers never touch the same element.
  eng::jobs::RaycastCommand& command = m_vRayCommandArray[static_cast<std::size_t>(index)];
  // The start is lifted by 0.18 and the ray runs 1 down, so it reaches 0.82 below the feet: a
  // character at height 2 casts from 2.18 to 1.18.
  command.from = character.m_vPosition + eng::Vector3(0.f, kStartHeight, 0.f);
  command.direction = eng::Vector3(0.f, -1.f, 0.f);
  command.distance = kLength;
  command.layerMask = m_vRayQuerySettings.layerMask;
  command.triggers = m_vRayQuerySettings.triggers;
}

// Normal and slope are written even when m_bHit comes out false, so a reader must test m_bHit
// before using them.
void RayResultJob::Execute(int index, RayResultComponent& result) const {
  const eng::RaycastHit& hit = m_vRayHitArray[static_cast<std::size_t>(index)];
  // A ray that starts inside what it hits reports distance 0: that is no ground.
  result.m_bHit = hit.distance != 0.f;
  result.m_vHitNormal = hit.normal;
  // For a unit normal this is the cosine of the slope angle: 1 on level ground, 0.5 on a 60 degree
  // slope.
  result.m_fSlopeDot = eng::Dot(hit.normal, Up);
}

// ---- The system ---------------------------------------------------------------------------------

GroundRaycastSystem::GroundRaycastSystem(EntityManager& world)
    : m_vEntityQuery0{kGroundGroupOf<GroundFrame0Tag>},
      m_vEntityQuery1{kGroundGroupOf<GroundFrame1Tag>},
      m_vEntityQuery2{kGroundGroupOf<GroundFrame2Tag>},
      world_(world) {
  // The trigger rule is set once here, while the layer mask is read anew in each OnUpdate that
  // casts.
  m_vRayQuerySettings.triggers = eng::QueryTriggers::Ignore;
}

void GroundRaycastSystem::OnUpdate() {
  const EntityArchetype queries[kGroundGroups] = {m_vEntityQuery0, m_vEntityQuery1, m_vEntityQuery2};
  const std::int32_t g = GameManager::m_iTimeframeCountRemainder3;
  // The remainder is used as an index into both arrays below, so a value outside 0 to 2 must end
  // the frame here.
  if (g < 0 || g >= kGroundGroups) return;
  EntityManager::Group& group = world_.groups_[static_cast<std::size_t>(queries[g].group)];
  // With nothing switched on, the group's results and cast flags stay as they were.
  if (group.enabledCount == 0) return;

  // The query: the group's records that are switched on, in slot order.
  query_.clear();
  // Packs the switched-on slots without gaps, so that ray i belongs to slot query_[i]: with slots
  // 1 and 3 on, query_ is {1, 3} and hit 1 goes to slot 3.
  for (std::size_t i = 0; i < group.alive.size(); ++i)
    if (group.alive[i] && group.enabled[i]) query_.push_back(static_cast<std::int32_t>(i));
  const int count = static_cast<int>(query_.size());
  // Both arrays get exactly one fresh element per query entry, so nothing of the last group's
  // frame is left. The jobs below hold spans into them, so neither may be resized until the
  // results are read.
  commands_.assign(query_.size(), eng::jobs::RaycastCommand{});
  hits_.assign(query_.size(), eng::RaycastHit{});
  m_vRayQuerySettings.layerMask = StaticInfo::GroundWholeBodyObstaclePropLadderLayerMask;

  const RayRequestJob request{commands_, m_vRayQuerySettings};
  eng::jobs::ParallelFor(0, count, kRecordsPerChunk, [&](int i) {
    request.Execute(i, group.characters[static_cast<std::size_t>(query_[static_cast<std::size_t>(i)])]);
  });
  // The three stages depend on their order: every command must be written before the batch casts,
  // and every hit must be in before the result job reads it.
  eng::jobs::RaycastBatch(commands_, hits_, kRaysPerJob);
  const RayResultJob result{hits_, m_vUp};
  eng::jobs::ParallelFor(0, count, kRecordsPerChunk, [&](int i) {
    const auto slot = static_cast<std::size_t>(query_[static_cast<std::size_t>(i)]);
    result.Execute(i, group.results[slot]);
    // The flags are bytes, not a packed vector of bools, so workers may set neighbouring slots at
    // the same time. Slots in query_ are distinct, so no two workers write the same record.
    group.cast[slot] = 1;
  });
  rayCount_ += count;
}

// ---- The entity world ---------------------------------------------------------------------------

EntityManager::EntityManager() : id_(g_nextWorldId.fetch_add(1)) {}
EntityManager::~EntityManager() = default;

// A second call sets the same archetypes again and keeps the existing system along with its ray
// count.
void EntityManager::CreateGroundArchetypes() {
  m_vGroundFrame0EntityArchetype = {kGroundGroupOf<GroundFrame0Tag>};
  m_vGroundFrame1EntityArchetype = {kGroundGroupOf<GroundFrame1Tag>};
  m_vGroundFrame2EntityArchetype = {kGroundGroupOf<GroundFrame2Tag>};
  if (!ground_) ground_ = std::make_unique<GroundRaycastSystem>(*this);
}

EntityArchetype EntityManager::GroundArchetype(std::int32_t slot) const {
  switch (slot) {
    case 0: return m_vGroundFrame0EntityArchetype;
    case 1: return m_vGroundFrame1EntityArchetype;
    case 2: return m_vGroundFrame2EntityArchetype;
    default: return {};
  }
}

// The handle's ranges are tested before they index anything. The generation comes last and tells a
// slot's present record from an earlier one that used the same slot.
bool EntityManager::Valid(const Entity& e) const {
  if (e.world != id_ || e.group < 0 || e.group >= kGroundGroups || e.index < 0) return false;
  const Group& g = groups_[static_cast<std::size_t>(e.group)];
  const auto i = static_cast<std::size_t>(e.index);
  return i < g.alive.size() && g.alive[i] && g.generations[i] == e.generation;
}

// Creating a record may grow the group's arrays and move their elements, so component and result
// pointers obtained earlier must not be kept across this call.
Entity EntityManager::CreateEntity(EntityArchetype archetype) {
  if (!archetype || archetype.group >= kGroundGroups) return {};
  Group& g = groups_[static_cast<std::size_t>(archetype.group)];
  std::size_t i = 0;
  if (!g.free.empty()) {
    i = static_cast<std::size_t>(g.free.back());
    g.free.pop_back();
  } else {
    i = g.alive.size();
    // All six arrays grow together, because one slot index addresses them all.
    g.characters.emplace_back();
    g.results.emplace_back();
    g.generations.push_back(0);
    g.alive.push_back(0);
    g.enabled.push_back(0);
    g.cast.push_back(0);
  }
  // A reused slot still holds its former record's data, so everything is reset but the generation,
  // which must keep its raised value.
  g.characters[i] = {};
  g.results[i] = {};
  g.alive[i] = 1;
  g.enabled[i] = 0;
  g.cast[i] = 0;
  return {id_, archetype.group, static_cast<std::int32_t>(i), g.generations[i]};
}

void EntityManager::DestroyEntity(Entity e) {
  if (!Valid(e)) return;
  // Switching off comes first, while the handle is still valid. Once alive is 0 the call would
  // return early and enabledCount would stay one too high.
  SetCharacterComponentEnabled(e, false);
  Group& g = groups_[static_cast<std::size_t>(e.group)];
  const auto i = static_cast<std::size_t>(e.index);
  g.alive[i] = 0;
  // Outdates every handle to this record: one made with generation 0 no longer matches once the
  // slot is at 1, even after the slot is given out again.
  ++g.generations[i];
  g.free.push_back(e.index);
}

bool EntityManager::Exists(Entity e) const { return Valid(e); }

void EntityManager::SetCharacterComponentEnabled(Entity e, bool on) {
  if (!Valid(e)) return;
  Group& g = groups_[static_cast<std::size_t>(e.group)];
  const auto i = static_cast<std::size_t>(e.index);
  // Only a real change may pass: a repeated call would count the record twice and, when switching
  // on, discard a result that still holds.
  if (static_cast<bool>(g.enabled[i]) == on) return;
  g.enabled[i] = on ? 1 : 0;
  g.enabledCount += on ? 1 : -1;
  // A result from before the switch belongs to another life of the character.
  if (on) g.cast[i] = 0;
}

bool EntityManager::IsCharacterComponentEnabled(Entity e) const {
  return Valid(e) && groups_[static_cast<std::size_t>(e.group)].enabled[static_cast<std::size_t>(e.index)];
}

// The pointer leads into the group's array and is null for a handle that resolves to nothing;
// fetch it again after records are created.
CharacterComponent* EntityManager::GetCharacterComponent(Entity e) {
  return Valid(e) ? &groups_[static_cast<std::size_t>(e.group)].characters[static_cast<std::size_t>(e.index)] : nullptr;
}

// This does not tell whether a ray was cast: a new record gives the zeroed result, and one
// switched off and on again gives its old result. HasRayResult tells them apart.
const RayResultComponent* EntityManager::GetRayResult(Entity e) const {
  return Valid(e) ? &groups_[static_cast<std::size_t>(e.group)].results[static_cast<std::size_t>(e.index)] : nullptr;
}

bool EntityManager::HasRayResult(Entity e) const {
  return Valid(e) && groups_[static_cast<std::size_t>(e.group)].cast[static_cast<std::size_t>(e.index)];
}

int EntityManager::EnabledCount(std::int32_t group) const {
  return group >= 0 && group < kGroundGroups ? groups_[static_cast<std::size_t>(group)].enabledCount : 0;
}

int EntityManager::EnabledCount() const {
  int n = 0;
  for (const Group& g : groups_) n += g.enabledCount;
  return n;
}

void EntityManager::Update() {
  if (ground_ && EnabledCount() > 0) ground_->OnUpdate();
}

std::unique_ptr<EntityManager> CreateGroundEntityWorld() {
  auto world = std::make_unique<EntityManager>();
  world->CreateGroundArchetypes();
  return world;
}

}  // namespace hw
