/*
 * Implements the scene's invisible helpers: portals, trigger volumes, walls and navigation boxes.
 * Some react when a collider enters or leaves and find the character through the collider's root
 * object. Others poll in OnUpdate, reading the current match for the player or all characters and
 * GameManager for time. Portals and boxes move characters through DrivableOrSelfSetPos, and
 * several components report what they did through Places::Trace.
 */
#include "world/triggers.h"

#include <cmath>
#include <limits>

#include "characters/character.h"
#include "characters/character_services.h"
#include "characters/unit_generator.h"
#include "characters/world_objects.h"
#include "data/character_initial.h"
#include "data/enums/armies_towns.h"
#include "data/enums/quests.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_mesh_world.h"
#include "engine/nav/nav_modifier_volume.h"
#include "engine/nav/nav_nearest.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "foundation/enum_traits.h"
#include "foundation/game_manager.h"
#include "foundation/game_util_geometry.h"
#include "foundation/persist/persist_manager.h"
#include "foundation/text/text_format.h"
#include "foundation/text/text_table.h"
#include "foundation/ui/ui_manager.h"
#include "world/markers.h"
#include "world/places.h"
#include "world/prop.h"
#include "world/town.h"

namespace hw {
namespace {

// Splits at '#'.
std::vector<std::string_view> NameParts(std::string_view name) {
  // Holds at least one part, even for an empty name, so parts[0] exists. Empty parts are kept:
  // "a##b" gives "a", "" and "b". The views point into the given name and last only as long as it
  // does.
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t at = name.find('#', start);
    parts.push_back(name.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

}  // namespace

// The collider may sit on a limb deep in the hierarchy, so the search goes to the topmost object.
// Null when that object carries no Character.
Character* CharacterOfRoot(const eng::Collider& other) {
  return other.transform().root().gameObject().GetComponent<Character>();
}

// ---- Teleport trigger ------------------------------------------------------------------------

void TransmitTrigger::Reflect(eng::FieldTable& t) {
  Unit::Reflect(t);
  t.Add("m_sSceneName", &TransmitTrigger::m_sSceneName);
  t.Add("m_pTransmitPointList", &TransmitTrigger::m_pTransmitPointList);
  t.Add("m_sQuestType", &TransmitTrigger::m_sQuestType);
}

void TransmitTrigger::OnStart() {
  const std::vector<std::string_view> parts = NameParts(gameObject().name());
  // Without a '#' there is no town, and the scene name set through the field table stays in use.
  if (parts.size() == 1) {
    m_eTown = ETown::None;
  } else {
    // A town part that does not parse keeps the town it had.
    if (auto town = ParseTown(parts[0], true)) m_eTown = *town;
    m_sSceneName = std::string(parts[1]);
  }
  ListOnce(Places::s_world.transmitTriggers, static_cast<Unit*>(this));
  const float scale = transform().localScale().x;
  // The x scale serves as the reach and is stored squared: a scale of 3 gives 9.
  m_fSqrDistance = scale * scale;
  if (!m_sQuestType.empty()) {
    // An unknown name is reported and leaves the quest type as it was.
    if (auto quest = EnumFromName<EQuestType>(m_sQuestType))
      m_eQuestType = *quest;
    else
      eng::Log::Warning("teleport ", gameObject().name(), ": '", m_sQuestType, "' is no quest type");
  }
  if (!m_pTextBlip && Places::s_world.createTextBlip)
    m_pTextBlip = Places::s_world.createTextBlip(*this, TextTable::Text_Portal(), kBlipFontSize);
}

void TransmitTrigger::ShowTransmitDialog() {
  // Nothing is shown for a portal without a quest or one whose quest is already complete.
  // Otherwise the player is told which quest opens it, and that quest is added if the hook is
  // bound.
  if (m_eQuestType == EQuestType::None) return;
  const PersistManager* persist = PersistManager::Instance();
  if (persist && std::find(persist->m_pCompleteQuestPersistList.begin(), persist->m_pCompleteQuestPersistList.end(),
                           m_eQuestType) != persist->m_pCompleteQuestPersistList.end())
    return;
  const std::string name = s_quests.questName ? s_quests.questName(m_eQuestType) : std::string();
  if (UIManager* ui = UIManager::Instance()) ui->ShowPopMessage(FormatText(TextTable::Text_OpenAfterQuestFormat(), name));
  if (s_quests.addQuest) s_quests.addQuest(m_eQuestType);
}

// ---- Ladder portal ---------------------------------------------------------------------------

void LadderPortal::Reflect(eng::FieldTable& t) {
  Unit::Reflect(t);
  t.Add("m_pOtherLadderPortal", &LadderPortal::m_pOtherLadderPortal);
}

void LadderPortal::OnCreate() {
  Unit::OnCreate();
  DetachAndStore(*this);
  // Successive portals get successive slots, so their character searches fall on different frames.
  m_iFrameSlot = GameManager::m_iLadderPortalOffsetCounter % kFrameSlots;
  ++GameManager::m_iLadderPortalOffsetCounter;
  // An end that names no way back leads back here (content can name only what lies below it).
  if (LadderPortal* other = m_pOtherLadderPortal.Get(); other && !other->m_pOtherLadderPortal)
    other->m_pOtherLadderPortal = this;
}

void LadderPortal::OnStart() {
  // Checked here and not in OnCreate, because the other end's OnCreate may be what fills in the
  // link.
  if (!m_pOtherLadderPortal) {
    eng::Log::Warning("ladder ", gameObject().name(), " has no other end");
    SetEnabled(false);
  }
}

void LadderPortal::OnUpdate() {
  if (GameManager::m_iTimeframeCount % kFrameSlots != m_iFrameSlot) return;
  LadderPortal* other = m_pOtherLadderPortal.Get();
  IMatch* match = IMatch::Instance();
  if (!other || !match) return;
  // The search over all characters is repeated only when the cached result has aged past the limit
  // or its character is gone. In between, another character may have come closer without being
  // noticed.
  if (!(GameManager::m_fTime - m_fNearestCacheTime < kCacheSeconds) || !m_pNearestCharacterCache) {
    Character* best = nullptr;
    float bestSqr = std::numeric_limits<float>::max();
    const eng::Vector3 at = LocalPosCache();
    for (const auto& team : match->m_pAllCharacterDict)
      for (const eng::Handle<Character>& h : team)
        if (Character* c = h.Get()) {
          const float d = eng::SqrDistance(c->LocalPosCache(), at);
          // Strictly smaller, so of two characters at the same distance the first one found is
          // kept.
          if (d < bestSqr) {
            bestSqr = d;
            best = c;
          }
        }
    m_pNearestCharacterCache = best;
    m_fNearestCacheTime = GameManager::m_fTime;
  }
  Character* c = m_pNearestCharacterCache.Get();
  // Only the choice of character is cached; the distance is measured anew on each check. A
  // character whose clock is still running is not moved.
  if (!c || !c->m_pExitDrivableClock.IsUp() || !(eng::SqrDistance(c->LocalPosCache(), LocalPosCache()) < kSqrReach))
    return;
  // The clock keeps the other end from sending it straight back.
  c->m_pExitDrivableClock.Restart();
  c->DrivableOrSelfSetPos(other->LocalPosCache());
  Places::Trace("ladder", c, *this);
}

// ---- Volumes ---------------------------------------------------------------------------------

void KillTrigger::OnStart() {
  // The volume works only with its collider on, so it is switched on whatever state it was loaded
  // in.
  if (eng::Collider* c = gameObject().GetComponent<eng::Collider>()) c->SetEnabled(true);
}

void KillTrigger::OnTriggerEnter(eng::Collider& other) {
  Character* c = CharacterOfRoot(other);
  if (!c || !c->m_pCurrentData) return;
  // Read before the health is set to zero, since afterwards every character would look dead and
  // the kill would never be traced.
  const bool alive = c->m_pCurrentData->m_fHealth > 0.f;
  c->m_pCurrentData->SetHealth(0.f);
  // A body enters with each of its colliders; the first kills.
  if (alive) Places::Trace("kill", c, *this);
}

// Leaving kills as well, which catches a character that was not caught on the way in.
void KillTrigger::OnTriggerExit(eng::Collider& other) { OnTriggerEnter(other); }

// Only sets the flag, while the wait trigger also clears its own on exit.
void JumpTrigger::OnTriggerEnter(eng::Collider& other) {
  if (Character* c = CharacterOfRoot(other)) c->m_bInJumpTrigger = true;
}

void WaitTrigger::OnTriggerEnter(eng::Collider& other) {
  if (Character* c = CharacterOfRoot(other)) c->m_bInWaitTrigger = true;
}

void WaitTrigger::OnTriggerExit(eng::Collider& other) {
  if (Character* c = CharacterOfRoot(other)) c->m_bInWaitTrigger = false;
}

void ActiveGOTrigger::Reflect(eng::FieldTable& t) {
  t.Add("m_vLayerMask", &ActiveGOTrigger::m_vLayerMask);
  t.Add("m_pGO", &ActiveGOTrigger::m_pGO);
}

void ActiveGOTrigger::OnCreate() {
  // The first child is a fallback for when no object was assigned. Only this fallback is hidden
  // here; an assigned object keeps the state it has.
  if (m_pGO || transform().childCount() == 0) return;
  m_pGO = &transform().GetChild(0)->gameObject();
  m_pGO->SetActive(false);
}

void ActiveGOTrigger::OnTriggerEnter(eng::Collider& other) {
  // Several colliders may enter in the step that fires it, before it is gone.
  if (m_bFired) return;
  // Tests the bit for the collider's layer: a mask of 256 accepts layer 8 only. Masking with 31
  // keeps the shift within 32 bits.
  if (((m_vLayerMask >> (static_cast<unsigned>(other.gameObject().layer()) & 31u)) & 1u) == 0) return;
  m_bFired = true;
  if (eng::GameObject* o = m_pGO.Get()) o->SetActive(true);
  Places::Trace("activate", CharacterOfRoot(other), *this);
  // Removes just this component. The object it sits on stays, and with it a child that was just
  // activated.
  eng::Engine::Current().Destroy(this);
}

// ---- Walls -----------------------------------------------------------------------------------

void ForbiddenWall::Reflect(eng::FieldTable& t) {
  Unit::Reflect(t);
  t.Add("m_vForbidden", &ForbiddenWall::m_vForbidden);
  t.Add("m_pMeshRenderer", &ForbiddenWall::m_pMeshRenderer);
  t.Add("m_bLess", &ForbiddenWall::m_bLess);
}

void ForbiddenWall::OnStart() {
  if (eng::Renderer* r = m_pMeshRenderer.Get()) r->SetEnabled(false);
  m_bMeshRendererEnabled = false;
  // The first nonzero component, tried in the order x, z, y, gives both axis and limit. A limit of
  // exactly zero can therefore be expressed only on y, which is the fallback.
  if (m_vForbidden.x != 0.f) {
    m_iAxis = 1;
    m_fLimit = m_vForbidden.x;
  } else if (m_vForbidden.z != 0.f) {
    m_iAxis = 3;
    m_fLimit = m_vForbidden.z;
  } else {
    m_iAxis = 2;
    m_fLimit = m_vForbidden.y;
  }
}

void ForbiddenWall::OnUpdate() {
  IMatch* match = IMatch::Instance();
  Character* player = match ? match->m_pPlayer.Get() : nullptr;
  // Without a player the wall keeps its last state.
  if (!player) return;
  const eng::Vector3& at = player->LocalPosCache();
  const float c = m_iAxis == 1 ? at.x : m_iAxis == 3 ? at.z : at.y;
  Check(c, player->m_pInitialData ? player->m_pInitialData->m_fRadius : 0.f);
}

void ForbiddenWall::Check(float coordinate, float radius) {
  // The margin shows the wall shortly before the player reaches the limit. With a limit of 50 and
  // a margin of 2 it appears below 52 when m_bLess is set, and above 48 otherwise.
  const float margin = kMarginRadii * radius;
  const bool shown = m_bLess ? coordinate < m_fLimit + margin : coordinate > m_fLimit - margin;
  // The renderer and the trace are touched only when the state flips, not on every frame.
  if (shown == m_bMeshRendererEnabled) return;
  m_bMeshRendererEnabled = shown;
  if (eng::Renderer* r = m_pMeshRenderer.Get()) r->SetEnabled(shown);
  Places::Trace(shown ? "wall shown" : "wall hidden", nullptr, *this);
}

void ElectricWall::OnUpdate() {
  IMatch* match = IMatch::Instance();
  Character* player = match ? match->m_pPlayer.Get() : nullptr;
  if (!player) return;
  eng::Transform& node = transform();
  eng::Vector3 p = node.localPosition();
  // The wall advances only while the player is more than kLead ahead in z, and it never moves
  // back. Scaling by the frame time keeps its speed independent of the frame rate.
  if (player->LocalPosCache().z - p.z > kLead) {
    p.z += kSpeed * GameManager::m_fDeltaTime;
    node.SetLocalPosition(p);
  }
}

// ---- Nav-mesh boxes --------------------------------------------------------------------------

void BoxNavMeshObstacle::Reflect(eng::FieldTable& t) {
  t.Add("m_pChildRoot", &BoxNavMeshObstacle::m_pChildRoot);
  t.Add("m_bElectricEffect", &BoxNavMeshObstacle::m_bElectricEffect);
  t.Add("m_pBoxCollider", &BoxNavMeshObstacle::m_pBoxCollider);
}

void BoxNavMeshObstacle::OnCreate() {
  if (m_bElectricEffect)
    if (eng::GameObject* child = m_pChildRoot.Get()) child->SetActive(true);
  // Drawn once per box, so that boxes created together do not all scan the characters in the same
  // frame.
  m_fCheckInterval = eng::Engine::Current().random().Range(1.f, 5.f);
  m_fNextCheckTime = GameManager::m_fTime + m_fCheckInterval;
  // The box's frame is taken once, and Inside tests against this copy. A box moved afterwards
  // would still be tested at its old place.
  if (const eng::BoxCollider* box = m_pBoxCollider.Get())
    GameUtil::BoxColliderFrame(*box, m_vBoxCenter, m_vBoxHalfExtents, m_qBoxRotation);
  else
    eng::Log::Warning("nav-mesh box ", gameObject().name(), " has no box collider");
}

bool BoxNavMeshObstacle::Inside(const eng::Vector3& point) const {
  return m_pBoxCollider && GameUtil::IsPointInBox(point, m_vBoxCenter, m_vBoxHalfExtents, m_qBoxRotation);
}

// Clears the area the box covers: generators inside get both of their times set to kGeneratorEnd,
// and props inside are taken out of every list and destroyed.
void BoxNavMeshObstacle::OnEnable() {
  if (!m_pBoxCollider) return;
  IMatch* match = IMatch::Instance();
  if (HandleSet<eng::Component>* generators = match ? match->UnitGeneratorSet() : nullptr)
    for (const eng::Handle<eng::Component>& h : *generators)
      if (auto* g = dynamic_cast<UnitGenerator*>(h.Get()); g && Inside(g->LocalPosCache())) {
        g->m_fDestoryTime = kGeneratorEnd;
        g->m_fMaxDestoryTime = kGeneratorEnd;
      }
  const PropWorld& w = Prop::s_world;
  if (!w.allProps) return;
  eng::Engine& engine = eng::Engine::Current();
  // Runs backwards because entries are erased on the way. Erasing index 3 shifts only later
  // entries, which have already been checked.
  for (std::size_t i = w.allProps->size(); i-- > 0;) {
    Prop* prop = (*w.allProps)[i].Get();
    if (!prop || !Inside(prop->LocalPosCache())) continue;
    w.allProps->erase(w.allProps->begin() + static_cast<std::ptrdiff_t>(i));
    // The prop is also listed by type and must leave that list too, or lookups by type would still
    // come across its entry.
    if (w.propsByType)
      if (auto it = w.propsByType->find(prop->m_ePropType); it != w.propsByType->end())
        std::erase_if(it->second, [prop](const eng::Handle<Prop>& h) { return h.Get() == prop; });
    // The label is handed back through the hook, not destroyed with the prop, and the prop's
    // handle to it is then cleared.
    if (eng::Component* label = prop->m_pInfoUIProp.Get(); label && w.returnLabel) w.returnLabel(*label);
    prop->m_pInfoUIProp.Reset();
    // The tag can be the prop's own object, which is destroyed just below; the comparison avoids
    // destroying it twice.
    if (eng::GameObject* tag = prop->m_pPropTagGO.Get(); tag && tag != &prop->gameObject()) engine.Destroy(tag);
    engine.Destroy(&prop->gameObject());
  }
}

void BoxNavMeshObstacle::OnUpdate() {
  if (!(GameManager::m_fTime > m_fNextCheckTime) || !m_pBoxCollider) return;
  m_fNextCheckTime = GameManager::m_fTime + m_fCheckInterval;
  IMatch* match = IMatch::Instance();
  if (!match) return;
  const eng::NavMeshWorld& nav = eng::NavMeshWorld::Current();
  for (const auto& team : match->m_pAllCharacterDict)
    for (const eng::Handle<Character>& h : team) {
      Character* c = h.Get();
      if (!c || !Inside(c->LocalPosCache())) continue;
      eng::NavMeshHit hit;
      // With no navigation point found, the character stays where it is and is tried again at the
      // next check.
      if (!eng::NavNearestPoint(nav, c->LocalPosCache(), hit)) continue;
      c->m_pActiveCharacterControllerClock.StartFor(kControllerSeconds);
      c->DrivableOrSelfSetPos(hit.position);
      Places::Trace("pushed out", c, *this);
    }
}

void BoxNavMeshModifierVolume::Reflect(eng::FieldTable& t) {
  t.Add("m_pBoxCollider", &BoxNavMeshModifierVolume::m_pBoxCollider);
  t.Add("m_pMeshModifierVolume", &BoxNavMeshModifierVolume::m_pMeshModifierVolume);
  t.Add("m_pChildRoot", &BoxNavMeshModifierVolume::m_pChildRoot);
  t.Add("m_bElectricEffect", &BoxNavMeshModifierVolume::m_bElectricEffect);
}

// A one-time setup: it removes the modifier volume, turns the collider on, shows the effect if
// wanted and then removes itself. The object and its collider remain.
void BoxNavMeshModifierVolume::OnStart() {
  eng::Engine& engine = eng::Engine::Current();
  if (eng::NavMeshModifierVolume* volume = m_pMeshModifierVolume.Get()) engine.Destroy(volume);
  if (eng::BoxCollider* box = m_pBoxCollider.Get())
    box->SetEnabled(true);
  else
    eng::Log::Warning("nav-mesh box ", gameObject().name(), " has no box collider");
  if (m_bElectricEffect)
    if (eng::GameObject* child = m_pChildRoot.Get()) child->SetActive(true);
  engine.Destroy(this);
}

void BackPlate::Reflect(eng::FieldTable& t) {
  Unit::Reflect(t);
  t.Add("m_eTeam", &BackPlate::m_eTeam);
}

// The strings are the names scene files use, so changing one breaks the scenes that mention it.
void RegisterTriggerComponents() {
  auto& r = eng::ComponentRegistry::Instance();
  r.Register<TransmitTrigger>("TransmitTrigger");
  r.Register<LadderPortal>("LadderPortal");
  r.Register<KillTrigger>("KillTrigger");
  r.Register<JumpTrigger>("JumpTrigger");
  r.Register<WaitTrigger>("WaitTrigger");
  r.Register<ActiveGOTrigger>("ActiveGOTrigger");
  r.Register<NextLevelPortal>("NextLevelPortal");
  r.Register<ForbiddenWall>("ForbiddenWall");
  r.Register<ElectricWall>("ElectricWall");
  r.Register<BoxNavMeshObstacle>("BoxNavMeshObstacle");
  r.Register<BoxNavMeshModifierVolume>("BoxNavMeshModifierVolume");
  r.Register<BackPlate>("BackPlate");
}

}  // namespace hw
