// The deployable building: preview, deployment, hits, refunds and its pooled life.
#include "combat/items/build.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "characters/character_services.h"
#include "characters/role.h"
#include "combat/items/item_templates.h"
#include "combat/items/slot_lists.h"
#include "data/game_util_slots.h"
#include "data/item_initial.h"
#include "data/item_registry.h"
#include "data/static_info.h"
#include "engine/core/field_table.h"
#include "engine/core/log.h"
#include "foundation/enum_traits.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_mesh_obstacle.h"
#include "engine/nav/nav_mesh_patch.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh.h"
#include "foundation/game_manager.h"
#include "foundation/game_util_ids.h"
#include "foundation/sound/sound_manager.h"
#include "foundation/text/text_table.h"
#include "foundation/ui/ui_manager.h"

namespace hw {

namespace {

// The largest finite float, so the first anchor at any ordinary distance replaces it.
constexpr float kNoBest = 3.4028235e38f;
const eng::Vector3 kUp{0.f, 1.f, 0.f};

// The distance from a point to the segment a-b.
float SegmentDistance(const eng::Vector3& p, const eng::Vector3& a, const eng::Vector3& b) {
  const eng::Vector3 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  // The clamp keeps the nearest point between a and b; a segment of no length takes t = 0, which
  // makes the result the distance to a.
  const float t = len2 > 0.f ? std::clamp(glm::dot(p - a, ab) / len2, 0.f, 1.f) : 0.f;
  return glm::length(p - (a + ab * t));
}

}  // namespace

// Finds a base point in up to three ways: where the view ray hits, else beside the anchor nearest
// to the view line, else the end of the range, lowered to the ground. Only then is the turn
// applied, and the result is either snapped to a foreign anchor or, if the kind asks for it, put
// on whole units.
BuildPlacement PlaceBuildPreview(const BuildPreviewInput& in) {
  const eng::Vector3 head = in.head;
  const eng::Vector3 aim = in.aim;
  const float aimLength = glm::length(aim);
  // An aim too short to give a direction becomes zero instead of being divided by almost nothing.
  const eng::Vector3 dir = aimLength < 1e-5f ? eng::Vector3(0.f) : aim / aimLength;
  eng::Vector3 p(0.f);
  eng::Vector3 hitPoint(0.f);
  if (!(in.ray && in.ray(head, dir, Build::kPreviewRange, hitPoint))) {
    const eng::Vector3 end = head + dir * Build::kPreviewRange;
    p = end;
    float best = kNoBest;
    const float aim2 = glm::dot(aim, aim);
    for (const auto& anchors : in.otherAnchors)
      for (const eng::Vector3& a : anchors) {
        const eng::Vector3 toAnchor = a - head;
        const float toLength = glm::length(toAnchor);
        const eng::Vector3 unit = toLength > 0.f ? toAnchor / toLength : eng::Vector3(0.f);
        if (glm::dot(dir, unit) < Build::kAnchorAimDot) continue;
        // Measured to the bounded view segment, not the endless line, so an anchor beyond the
        // range also counts the distance it lies past the end.
        const float d = SegmentDistance(a, head, end);
        if (d >= best) continue;
        // Projects the anchor onto the aim line, so the preview stays where the player looks and
        // comes level with the anchor. With toAnchor (1, 0, 6) and aim (0, 0, 2) the factor is 12
        // / 4 = 3, which gives head + (0, 0, 6).
        p = aim2 > 0.f ? head + aim * (glm::dot(toAnchor, aim) / aim2) : head;
        best = d;
      }
    const eng::Vector3 moved = p - end;
    // p still at the end of the range means that no anchor moved it. The point is then dropped to
    // whatever lies below, at any depth; with nothing below it stays in the air.
    if (glm::dot(moved, moved) < 1e-10f) {
      if (in.ray && in.ray(end, -kUp, std::numeric_limits<float>::infinity(), hitPoint)) p = hitPoint;
    } else if (glm::length(p - head) < Build::kPreviewMinDistance) {
      // An anchor close to the head would pull the preview into the player's face, so it is held
      // at the least distance along the view.
      p = head + dir * Build::kPreviewMinDistance;
    }
  } else {
    p = hitPoint;
  }
  BuildPlacement out;
  out.position = p;
  // A quarter turn is always added: rotateDegrees 0 stands at 90 degrees about the up axis, and 45
  // at 135.
  out.rotation = glm::angleAxis((in.rotateDegrees + 90.f) * eng::kDeg2Rad, kUp);
  // Starting from the snap limit instead of a huge value makes one test do both jobs: a pair must
  // be strictly nearer than the limit and nearer than the best pair so far.
  float best = Build::kSnapSqrDistance;
  eng::Vector3 shift(0.f);
  for (const auto& anchors : in.otherAnchors)
    for (const eng::Vector3& a : anchors)
      for (const eng::Vector3& m : in.ownAnchors) {
        // Own anchors are local to the building, so they are turned and moved to where this
        // placement would put them before they are compared.
        const eng::Vector3 q = p + out.rotation * m;
        const eng::Vector3 d = q - a;
        const float d2 = glm::dot(d, d);
        if (d2 >= best) continue;
        best = d2;
        shift = a - q;
        out.snapped = true;
      }
  if (out.snapped) {
    // Snapping wins over whole units, since cutting the coordinates afterwards would pull the
    // joined anchors apart again.
    out.position = p + shift;
  } else if (in.wholeUnits) {
    // Truncation goes toward zero, so 2.7 becomes 2 and -2.7 becomes -2. The height is kept so
    // that the building stays on its ground.
    out.position = {std::trunc(p.x), p.y, std::trunc(p.z)};
    if (in.identityRotation) out.rotation = eng::kIdentity;
  }
  return out;
}

// ---- Pooled life -----------------------------------------------------------------------------

void Build::OnNewGameObject() {
  Item::OnNewGameObject();
  // Content gives a plain radius, squared here in place: 3 becomes 9. This must run once per
  // object, as a second pass would make it 81.
  m_fSqrRadius *= m_fSqrRadius;
  m_bNavMeshObstacleIsNull = !m_pNavMeshObstacle;
  m_bNavMeshPieceIsNull = !m_pNavMeshPiece;
  // LayerGameObject returns early when the cached layer matches, so the cache has to start from
  // the object's real layer.
  m_iLayerCache = gameObject().layer();
}

// Takes back what DoDeploy set up: the deployed flag, the place among the world's buildings, the
// prop layer and both navigation objects. The slots are only emptied here; BuildInit clears the
// lists on the next use.
void Build::OnPush() {
  Item::OnPush();
  m_bIsDeployed = false;
  if (s_world.leave) s_world.leave(*this);
  LayerGameObject(StaticInfo::ItemLayer);
  EnableNavMeshObstacle(false);
  EnableNavMeshPiece(false);
  for (StackItem& s : m_pQueueItemList) s.SetItemType(EItemType::None);
  for (StackItem& s : m_pStackItemList) s.SetItemType(EItemType::None);
  Trace("OnPush");
}

void Build::Init(std::int32_t id, EItemType itemType, Role* role, StackItem* slot) {
  Item::Init(id, itemType, role, slot);
  eng::MeshFilter* filter = m_pMeshFilter.Get();
  if (!filter) return;
  // Buildings of one type share a mesh: one already known for the type replaces this building's
  // own, otherwise this building's mesh is offered for the type. Without a mesh filter neither
  // happens.
  std::shared_ptr<eng::Mesh> shared = s_world.typeMesh ? s_world.typeMesh(itemType) : nullptr;
  if (shared) filter->SetSharedMesh(std::move(shared));
  else if (s_world.storeTypeMesh) s_world.storeTypeMesh(itemType, filter->sharedMesh());
}

void Build::OutSlot() {
  Item::OutSlot();
  // The preview floats free of the hand.
  m_pTransform->SetParent(nullptr, true);
}

void Build::SetEnabledCollider(bool on) {
  // The test reads the remembered flag, not the colliders, so switching a collider elsewhere would
  // leave the two out of step.
  if (m_bEnabledCollider == on) return;
  m_bEnabledCollider = on;
  if (eng::Collider* c = m_pCollider.Get()) c->SetEnabled(on);
  for (const auto& h : m_pColliderArray)
    if (eng::Collider* c = h.Get()) c->SetEnabled(on);
}

void Build::LayerGameObject(int layer) {
  if (m_iLayerCache == layer) return;
  m_iLayerCache = layer;
  gameObject().SetLayer(layer);
  // The extra colliders may sit on objects of their own, which the layer change above is not
  // relied on to reach.
  for (const auto& h : m_pColliderArray)
    if (eng::Collider* c = h.Get()) c->gameObject().SetLayer(layer);
}

void Build::EnableNavMeshObstacle(bool on) {
  if (m_bNavMeshObstacleEnabled == on) return;
  m_bNavMeshObstacleEnabled = on;
  // Each sits on an object of its own, inactive in the template, so a pooled building carves
  // nothing until it is placed.
  if (eng::NavMeshObstacle* o = m_bNavMeshObstacleIsNull ? nullptr : m_pNavMeshObstacle.Get()) o->gameObject().SetActive(on);
}

void Build::EnableNavMeshPiece(bool on) {
  if (m_bNavMeshPieceEnabled == on) return;
  m_bNavMeshPieceEnabled = on;
  if (eng::NavMeshPatch* p = m_bNavMeshPieceIsNull ? nullptr : m_pNavMeshPiece.Get()) p->gameObject().SetActive(on);
}

// ---- Preview ---------------------------------------------------------------------------------

void Build::OnUpdate() {
  // Three states: a placed building does nothing here, a held one only moves its preview, and one
  // without an owner runs the ordinary item update.
  if (m_bIsDeployed) return;
  if (Owner()) UpdatePreview();
  else Item::OnUpdate();
}

// Collects what PlaceBuildPreview needs from the live world, namely the view, a ray test and the
// anchors, and applies the answer to the transform. The placement rules themselves stay free of
// scene access.
void Build::UpdatePreview() {
  Role* owner = Owner();
  if (m_bIsDeployed || !owner) return;
  BuildPreviewInput in;
  in.head = owner->OffsetHeadPos();
  in.aim = owner->m_vLookAtPos - in.head;
  in.rotateDegrees = m_fRotate;
  eng::PhysicsWorld& physics = eng::PhysicsWorld::Current();
  eng::QueryFilter filter;
  filter.layerMask = static_cast<std::uint32_t>(StaticInfo::GroundPropLayerMask);
  filter.hitTriggers = false;
  const eng::Collider* own = m_pCollider.Get();
  in.ray = [&](const eng::Vector3& origin, const eng::Vector3& direction, float distance, eng::Vector3& point) {
    // PlaceBuildPreview passes a zero direction when the aim is too short; that counts as no hit
    // and never reaches the physics query.
    if (glm::dot(direction, direction) <= 0.f) return false;
    eng::RaycastHit hit;
    if (!physics.RaycastClosest(origin, direction, distance, filter, hit)) return false;
    // A hit on the building's own main collider counts as a miss, otherwise the preview would rest
    // on itself and creep from frame to frame.
    if (hit.collider() == own) return false;
    point = hit.point;
    return true;
  };
  std::vector<Build*> builds;
  if (s_world.allBuilds) s_world.allBuilds(builds);
  for (Build* b : builds) {
    // Its own anchors must stay out of this list, as the preview would otherwise snap to where it
    // already stands.
    if (!b || b == this) continue;
    auto& anchors = in.otherAnchors.emplace_back();
    for (const auto& h : b->m_pAnchorList)
      if (const eng::GameObject* a = h.Get()) anchors.push_back(a->transform().position());
  }
  // Stored in local space because PlaceBuildPreview applies the new position and turn itself;
  // world positions would carry the current placement in twice.
  for (const auto& h : m_pAnchorList)
    if (const eng::GameObject* a = h.Get()) in.ownAnchors.push_back(m_pTransform->InverseTransformPoint(a->transform().position()));
  in.wholeUnits = PreviewOnWholeUnits();
  in.identityRotation = PreviewUnturnedOnGrid();
  const BuildPlacement place = PlaceBuildPreview(in);
  m_pTransform->SetPositionAndRotation(place.position, place.rotation);
}

// ---- Deployment ------------------------------------------------------------------------------

void Build::BuildInit(const std::vector<StackItem>* queue, const std::vector<StackItem>* stacks, float makeTime,
                      EItemType productType) {
  const std::int32_t space = m_pInitialData ? m_pInitialData->m_iSpace : 0;
  // Copies of the slots (same index, type, count and wear), or `space` empty slots without them.
  const auto append = [space](std::vector<StackItem>& into, const std::vector<StackItem>* from) {
    if (from) {
      for (const StackItem& s : *from) into.emplace_back(s.m_iIndex, s.m_eItemType, s.m_iCount, s.m_iEndure);
      return;
    }
    for (std::int32_t i = 0; i < space; ++i) into.emplace_back(i);
  };
  // A building taken again from its pool starts with fresh lists: the slots its last life left
  // (emptied when it went back) would otherwise stay in front of the new ones and be saved.
  m_pQueueItemList.clear();
  m_pStackItemList.clear();
  append(m_pQueueItemList, queue);
  if (space != 0) m_pStackItemList.reserve(static_cast<std::size_t>(std::max(0, space)));
  append(m_pStackItemList, stacks);
  m_fMakeTime = makeTime;
  m_eProductType = productType;
}

void Build::OnChargeStart() {
  if (m_bIsDeployed || !DeployConditionCheck()) return;
  Role* owner = Owner();
  if (owner && owner->IsLocalPlayer()) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayDeploy();
    owner->RefreshHudInfo();
  }
  // A moment on the played-time clock, not a duration: at 100 played with a make time of 30 it is
  // 130. Without a record it is the present moment.
  const float makeTime = GameManager::m_fPlayedTime + (m_pInitialData ? m_pInitialData->m_fMakeTime : 0.f);
  if (m_pStackItem && m_pStackItem->m_iCount > 1) {
    // One of the stack stays in the world; the rest stays in the hand for the next placement.
    Item* made = TakeItemFromPool(m_eItemType);
    // The cast gives null both for an empty pool and for an item that is no building. The stack is
    // still untouched at this point, so a failure costs the player nothing.
    auto* placed = dynamic_cast<Build*>(made);
    if (!placed) {
      if (made) made->Collect();
      eng::Log::Warning("Build: the pool of ", EnumName(m_eItemType), " gives no building; nothing deployed");
      return;
    }
    m_pStackItem->m_iCount -= 1;
    // Placed before DoDeploy, which copies the transform's position into m_vDeployPos and the
    // position cache.
    placed->transform().SetPositionAndRotation(m_pTransform->position(), m_pTransform->rotation());
    placed->Init(GameUtil::NextUniqueId(), m_eItemType, nullptr, nullptr);
    placed->BuildInit(nullptr, nullptr, makeTime, EItemType::None);
    placed->DoDeploy();
  } else {
    BuildInit(nullptr, nullptr, makeTime, EItemType::None);
    DoDeploy();
  }
  if (s_world.staticBatch) s_world.staticBatch();
}

void Build::DoDeploy() {
  if (m_bIsDeployed) return;
  m_bIsDeployed = true;
  // Owner and player are read before the throw takes the building out of the hand; the HUD refresh
  // and the save below still rely on them.
  Role* owner = Owner();
  const bool player = owner && owner->IsLocalPlayer();
  if (owner) {
    // Out of the hand with no force; the last unit of the stack leaves its slot empty.
    InViewBeThrow(eng::vec3::zero, -1);
    if (player) owner->RefreshHudInfo();
  } else {
    // A saved building being restored, or one placed from a stack.
    SetToInactive();
  }
  // A placed building is fixed: no falling, no collect timer.
  SetIsKinematicRigidbody(true);
  m_fDestoryTime = -std::numeric_limits<float>::max();
  m_fCollectTime = std::numeric_limits<float>::max();
  if (IMatch* match = IMatch::Instance()) match->m_pAllNoOwnerItemHashSet.Remove(eng::Handle<Item>(this));
  if (s_world.join) s_world.join(*this);
  m_vDeployPos = transform().position();
  m_vLocalPosCache = m_vDeployPos;
  LayerGameObject(StaticInfo::PropLayer);
  EnableNavMeshObstacle(true);
  EnableNavMeshPiece(true);
  // A plain building needs no frames once placed; the kinds that do switch themselves on again.
  SetEnabled(false);
  Trace("DoDeploy");
  // Saving comes last, when the slot, position, layer and navigation state are already those of a
  // placed building.
  if (player && s_world.saveAll) s_world.saveAll();
}

eng::Vector3 Build::SaveEulerAngles() const { return transform().eulerAngles(); }

// ---- Use, hits and refunds -------------------------------------------------------------------

void Build::DoInteract(Role& role) {
  if (s_interactBuild) s_interactBuild(*this, role);
}

// Anyone's hit costs health, but the label, the hit time and the damage text are only for the
// local player.
void Build::BeHit(Role& attacker, float damage) {
  if (attacker.IsLocalPlayer()) {
    m_fBeAttackedTime = GameManager::m_fTime;
    // A label still held from an earlier hit is reused, so repeated hits don't take a second one.
    if (!m_pInfoUIBuild && s_world.takeLabel)
      if (eng::Component* label = s_world.takeLabel(*this, kLabelSeconds)) {
        m_pInfoUIBuild = label;
        if (s_bindInfoLabel) s_bindInfoLabel(*label, *this);
      }
    if (eng::Component* label = m_pInfoUIBuild.Get())
      if (CharacterServices::s_ui.setInfoState) CharacterServices::s_ui.setInfoState(*label, InfoUIState::None);
    if (UIManager* ui = UIManager::Instance()) ui->ShowBeHitFlowText(damage);
  }
  m_pCurrentData->m_fHealth -= damage;
  // Health of exactly 0 already destroys: 30 health less 30 damage is enough.
  if (m_pCurrentData->m_fHealth <= 0.f) BuildDestroy(&attacker);
}

// The refund comes first, while the building still stands at its place, then the label and the
// generator are let go, and collecting comes last. A null role just means that nobody is refunded.
void Build::BuildDestroy(Role* role) {
  const bool hasIngredients = m_pInitialData && m_pInitialData->m_pFormulaItemTypeList &&
                              !m_pInitialData->m_pFormulaItemTypeList->empty();
  if (role && hasIngredients) {
    const eng::Vector3 d = role->transform().position() - transform().position();
    // Compares a difference of squares: at distance 5 with a squared radius of 9, 25 - 9 = 16 has
    // to be below kRefundSqrReach. A larger building can therefore be refunded from farther away.
    if (glm::dot(d, d) - m_fSqrRadius < kRefundSqrReach) AddBackPack(role);
  }
  if (eng::Component* label = m_pInfoUIBuild.Get())
    if (s_world.returnLabel) s_world.returnLabel(*label);
  m_pInfoUIBuild.Reset();
  Trace("BuildDestroy");
  RemoveFromGenerator();
  Collect();
}

// Gives one pick-up count of every ingredient, taken from the ingredient's own record and not from
// the amount in the formula. An ingredient that finds no slot doesn't stop the rest.
void Build::AddBackPack(Role* role) {
  if (!role || !m_pInitialData || !m_pInitialData->m_pFormulaItemTypeList) return;
  const bool player = role->IsLocalPlayer();
  // The list is shared and cleared only for the local player, so after another role's refund it
  // may still hold old entries; the message below therefore tests the player too.
  if (player) s_gainedItemList.clear();
  bool failed = false;
  for (const StackItem& ingredient : *m_pInitialData->m_pFormulaItemTypeList) {
    if (ingredient.m_eItemType == EItemType::None) continue;
    const ItemInitial* record = FindItemInitial(ingredient.m_eItemType);
    const std::int32_t count = record ? record->m_ustPickUpCount : 0;
    std::int32_t placed = 0;
    StackItem* slot = StackItem::AddToList(role->m_pBackPackDataList, ingredient.m_eItemType, count, 0, placed);
    // Only what the backpack took is given.
    if (player && placed > 0) s_gainedItemList.emplace_back(ingredient.m_eItemType, placed);
    if (!slot) {
      if (player) failed = true;
      continue;
    }
    // Read anew for each ingredient, because equipping an earlier one may have changed what the
    // role holds.
    const IRoleItem* active = role->ActiveRoleItem();
    const GameUtil::ShieldRole shieldRole{active ? active->RoleItemInitial() : nullptr, role->Drivable() != nullptr};
    if (GameUtil::CanEquipShield(slot->m_pItemInitial, &shieldRole, nullptr) &&
        SlotLists::ShouldAutoEquip(role->m_pBackPackDataList, *slot, player)) {
      slot->m_bEquip = true;
      role->EquipItem(*slot, false);
    }
  }
  Trace("AddBackPack");
  UIManager* ui = UIManager::Instance();
  if (!s_gainedItemList.empty() && player && s_world.showLootMessage) s_world.showLootMessage(s_gainedItemList);
  if (failed && ui) ui->ShowPopMessage(TextTable::Text_BackpackIsFullPickupFailed());
  if (!player || !ui) return;
  // An open backpack panel is refreshed in place of the HUD, not in addition to it.
  if (ui->UIBaseIsActive(EUIType::BackPackPanel)) ui->RefreshUIBase(EUIType::BackPackPanel);
  else role->RefreshHudInfo();
}

void Build::Reflect(eng::FieldTable& t) {
  Item::Reflect(t);
  t.Add("m_bInteractable", &Build::m_bInteractable);
  t.Add("m_fSqrRadius", &Build::m_fSqrRadius);
  t.Add("m_bStaticBatch", &Build::m_bStaticBatch);
  t.Add("m_pNavMeshObstacle", &Build::m_pNavMeshObstacle);
  t.Add("m_pNavMeshPiece", &Build::m_pNavMeshPiece);
  t.Add("m_pColliderArray", &Build::m_pColliderArray);
  t.Add("m_pMeshFilter", &Build::m_pMeshFilter);
  t.Add("m_pAnchorList", &Build::m_pAnchorList);
}

// Tests an inclusive range, so it depends on the order of the enumerators: a new block type must
// stand between these two, and other types must stay outside them.
bool IsBuildingBlock(EItemType type) { return type >= EItemType::AdvancedWoodWall1A1 && type <= EItemType::WoodWindow2A2; }

}  // namespace hw
