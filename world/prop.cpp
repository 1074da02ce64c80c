// The prop's first frame, hits, loot, destruction, physics copies, return and static batching.
#include "world/prop.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "characters/character_combat.h"
#include "characters/role.h"
#include "characters/role_item.h"
#include "combat/items/item.h"
#include "combat/items/slot_lists.h"
#include "combat/projectiles/explosion.h"
#include "data/enums/item_classes.h"
#include "data/game_util_slots.h"
#include "data/item_initial.h"
#include "data/item_registry.h"
#include "data/prop_initial.h"
#include "data/prop_initial_table.h"
#include "data/static_info.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/object_copy.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "foundation/game_manager.h"
#include "foundation/game_util_geometry.h"
#include "foundation/game_util_ids.h"
#include "foundation/enum_traits.h"
#include "foundation/lifetime_components.h"
#include "foundation/sound/sound_manager.h"
#include "foundation/text/text_table.h"
#include "foundation/ui/ui_manager.h"

namespace hw {
namespace {

using T = EPropTag;

bool KindIn(EPropTag tag, std::initializer_list<EPropTag> kinds) {
  return std::find(kinds.begin(), kinds.end(), tag) != kinds.end();
}
// Kinds that stay in the prop lists while standing and fall over when finished.
bool Knockable(EPropTag t) { return KindIn(t, {T::DestroyAddBackPackOrDrop, T::DestroyDrop, T::HitAddBackPack, T::Logging}); }
// Kinds that are physics objects rather than listed props.
bool PhysicsKind(EPropTag t) { return KindIn(t, {T::AddRigidbody, T::Explosion, T::Pushable}); }

// `bit` is an enum value used as a position, so value 3 tests mask value 8. It must lie within the
// 32 bits of the mask.
bool HasMask(std::int32_t mask, int bit) { return (mask & (1 << bit)) != 0; }

template <class H>
bool Listed(const std::vector<H>& list, const H& h) {
  return std::find(list.begin(), list.end(), h) != list.end();
}
template <class H>
void Unlist(std::vector<H>& list, const H& h) {
  // Takes out each equal handle and does nothing when there is none, so callers need not check
  // first.
  std::erase(list, h);
}

// A missing record, a missing list and an empty list all come back as null, so a non-null result
// can be drawn from without a further size check.
const std::vector<EItemType>* LootOf(const PropInitial* record) {
  return record && record->m_pItemTypeList && !record->m_pItemTypeList->empty() ? &*record->m_pItemTypeList : nullptr;
}

// The list must not be empty; callers get it from LootOf, which ensures that. The drawn entry may
// be None, which callers treat as an empty draw.
EItemType PickLoot(const std::vector<EItemType>& loot) {
  const int i = eng::Engine::Current().random().Range(0, static_cast<int>(loot.size()));
  return loot[static_cast<std::size_t>(i)];
}

// Halves go to the even neighbour.
std::int32_t RoundHalfEven(double v) { return static_cast<std::int32_t>(std::nearbyint(v)); }

void Trace(Prop& prop, const char* what, Role* role) {
  if (Prop::s_world.trace) Prop::s_world.trace(prop, what, role);
}

}  // namespace

// ---- Tags ----------------------------------------------------------------------------------------

void PropTag::Reflect(eng::FieldTable& t) {
  t.Add("m_sPropType", &PropTag::m_sPropType);
  // Despite its name this holds a plain radius in content; Prop::OnStart squares it, so 1.5
  // becomes 2.25.
  t.Add("m_fSqrRadius", &PropTag::m_fSqrRadius);
}

// ---- First frame ---------------------------------------------------------------------------------

float Prop::GameTime() const { return GameManager::m_fTime; }

eng::GameObject* Prop::TagObject() const { return m_pPropTagGO.Get(); }

void Prop::OnStart() {
  Unit::OnStart();
  hw::PropTag* tag = m_pPropTag.Get();
  if (tag) {
    // The tag component is destroyed at the end of this method, so its object is kept in a handle
    // of its own for the later mesh, visibility and removal work.
    m_pPropTagGO = &tag->gameObject();
    if (const auto type = EnumFromName<EPropType>(tag->m_sPropType)) m_ePropType = *type;
  } else {
    const std::string& name = gameObject().name();
    // Without a tag the type is read from the object's name up to the first '#': "Name#12" gives
    // "Name". A name without '#' is used whole. An unknown name leaves the type as it was.
    const std::string_view head = std::string_view(name).substr(0, name.find('#'));
    if (const auto type = EnumFromName<EPropType>(head)) m_ePropType = *type;
  }
  m_pPropInitial = PropInitialTable::Find(m_ePropType);
  const PropInitial* record = m_pPropInitial.get();
  if (!record) {
    // Containers made in code (a lost-belongings box) have no type and keep their own id and
    // place; a placed type without a record is a content fault and the prop stays inert.
    if (m_ePropType != EPropType::None)
      eng::Log::Warning("prop '", gameObject().name(), "' has a type without a prop record; it stays inert");
    return;
  }
  // Read before the prop is detached from its parent at the end, because the local position can
  // change there. The id comes from this position and goes into the refresh key, so moving the
  // prop in content gives it a new key.
  m_vStoredPosition = transform().localPosition();
  m_vLocalPosCache = m_vStoredPosition;
  m_iId = GameUtil::IdFromPosition(m_vStoredPosition);

  bool absent = false;
  // A prop whose refresh time is still running is absent whatever its chance. One that is due, or
  // has no interval, still faces the random absence: a chance of 30 drops it for draws 0 to 29.
  if (record->m_iRefreshInterval > 0 && !GameUtil::IsTimeKeyDue(RefreshKey())) absent = true;
  else if (record->m_byAbsentChance > 0)
    absent = eng::Engine::Current().random().Range(0, 100) < static_cast<int>(record->m_byAbsentChance);
  if (absent) {
    // Set before removal because RemoveSelf may destroy just the component; DestroyProp::OnStart
    // reads this flag to keep an absent prop out of its list. Register has not run yet, so there
    // are no lists to leave.
    m_bFinished = true;
    Trace(*this, "absent", nullptr);
    RemoveSelf();
    return;
  }

  // The type's mesh is saved while the tag object still has it. AddRigidbody gives up without that
  // mesh, and for a pushable it later strips the tag object's mesh parts.
  if (Knockable(record->m_ePropTag) || PhysicsKind(record->m_ePropTag)) RememberTypeMesh();
  Register();

  if (!tag) {
    std::vector<eng::Collider*> colliders;
    gameObject().GetComponents(colliders);
    for (eng::Collider* c : colliders) c->SetEnabled(true);
  } else {
    // Kept squared so that distance checks need no square root. Pushable props get at least the
    // minimum below.
    m_fSqrRadius = tag->m_fSqrRadius * tag->m_fSqrRadius;
    if (record->m_ePropTag == T::Pushable && m_fSqrRadius < kPushablePhysicsSqrRadius)
      m_fSqrRadius = kPushablePhysicsSqrRadius;
    // The tag object's colliders are gathered first and then destroyed one by one. The tag
    // component goes last, since its radius and object are still needed above.
    std::vector<eng::Collider*> colliders;
    tag->gameObject().GetComponentsInChildren(colliders, true);
    for (eng::Collider* c : colliders) eng::Engine::Current().DestroyImmediate(c);
    eng::Engine::Current().DestroyImmediate(tag);
  }
  m_fHealth = record->m_fMaxHealth;
  // Detaches the prop from its content parent while keeping its place in the world. The stored
  // position and id taken above are not recomputed.
  transform().SetParent(nullptr, true);
}

// Called at the start and again by Revive, so each branch must tolerate a prop that is already
// filed.
void Prop::Register() {
  const PropInitial* record = m_pPropInitial.get();
  if (!record) return;
  const eng::Handle<Prop> self(this);
  if (PhysicsKind(record->m_ePropTag)) {
    // A pushable prop belongs to the pushable set while at rest and to the rigid-body set while
    // moving. One that is moving is not added back here.
    if (record->m_ePropTag == T::Pushable && s_world.pushable && !(s_world.rigidbody && s_world.rigidbody->Contains(self)))
      s_world.pushable->Add(self);
    return;
  }
  if (s_world.allProps && !Listed(*s_world.allProps, self)) s_world.allProps->push_back(self);
  if (s_world.propsByType) {
    auto it = s_world.propsByType->find(m_ePropType);
    // Only types that already have an entry in the map are filed by type; a missing entry is not
    // created.
    if (it != s_world.propsByType->end() && !Listed(it->second, self)) it->second.push_back(self);
  }
}

void Prop::LeaveLists() {
  const eng::Handle<Prop> self(this);
  if (s_world.allProps) Unlist(*s_world.allProps, self);
  if (s_world.propsByType) {
    auto it = s_world.propsByType->find(m_ePropType);
    if (it != s_world.propsByType->end()) Unlist(it->second, self);
  }
}

void Prop::RememberTypeMesh() {
  // The first prop of a type to offer a mesh decides it for the whole type; later ones return
  // here.
  if (!s_world.typeMeshes || s_world.typeMeshes->count(m_ePropType)) return;
  eng::GameObject* tagObject = TagObject();
  const eng::MeshFilter* filter = tagObject ? tagObject->GetComponent<eng::MeshFilter>() : nullptr;
  if (auto mesh = filter ? filter->sharedMesh() : nullptr) (*s_world.typeMeshes)[m_ePropType] = std::move(mesh);
}

std::string Prop::RefreshKey() const {
  const GameManager* gm = GameManager::Instance();
  const int town = gm ? static_cast<int>(gm->m_eTown) : 0;
  const int scene = gm ? gm->m_iSceneNumberName : 0;
  // Town 2, scene 5 and id 1234 give "O2_5_1234"; without a game manager it is "O0_0_1234". The
  // separators keep different number groups from running together. OnStart and PropDestroy must
  // build the same key, or a destroyed prop would not be found absent.
  return "O" + std::to_string(town) + "_" + std::to_string(scene) + "_" + std::to_string(m_iId);
}

void Prop::RemoveSelf() {
  eng::Engine& engine = eng::Engine::Current();
  // With m_bKeepObject just this component goes, and the object stays in the scene as plain
  // scenery.
  if (m_pPropInitial && m_pPropInitial->m_bKeepObject) {
    engine.Destroy(this);
    return;
  }
  // The tag may sit on the prop's own object, which is destroyed below anyway.
  if (eng::GameObject* tagObject = TagObject(); tagObject && tagObject != &gameObject()) engine.Destroy(tagObject);
  engine.Destroy(&gameObject());
}

void Prop::ShowObjects(bool shown) {
  gameObject().SetActive(shown);
  if (eng::GameObject* tagObject = TagObject()) tagObject->SetActive(shown);
}

// ---- The role's side -------------------------------------------------------------------------------

EPropTag Prop::PropTag() const { return m_pPropInitial ? m_pPropInitial->m_ePropTag : EPropTag::None; }

// The negative value marks a prop without a record, which a real time of 0 could not.
float Prop::GatherTime() const { return m_pPropInitial ? m_pPropInitial->m_fInteractTime : -1.f; }

// ---- Hits and loot -------------------------------------------------------------------------------

void Prop::BeHit(Character& attacker, float damage) {
  const PropInitial* record = m_pPropInitial.get();
  // Props gathered over time take no damage, and a finished prop ignores further hits. The latter
  // also covers its own blast, since PropDestroy sets the flag before the explosion is cast.
  if (!record || m_bFinished || record->m_ePropTag == T::SpendTimeGather) return;
  // Null for an attacker that is not a role: the damage still counts, but there is no loot and no
  // tool bonus.
  Role* role = dynamic_cast<Role*>(&attacker);
  const bool player = attacker.IsLocalPlayer();
  if (player) {
    m_fBeAttackedTime = GameTime();
    // A label still alive is reused, so repeated hits do not stack labels on the prop.
    if (!m_pInfoUIProp && s_world.takeLabel) {
      m_pInfoUIProp = s_world.takeLabel(*this, kLabelSeconds);
      if (eng::Component* label = m_pInfoUIProp.Get(); label && s_bindInfoLabel) s_bindInfoLabel(*label, *this);
    }
  }
  const EPropTag kind = record->m_ePropTag;
  // Loot for these kinds is handed out before the damage is subtracted, so AddBackPack sees the
  // health from before the blow. For Mining, a blow that would finish the prop gives nothing here,
  // because PropDestroy pays out for it instead.
  if (role && KindIn(kind, {T::HitAddBackPack, T::Mining, T::Logging})) {
    if (const IRoleItem* item = role->ActiveRoleItem()) {
      const ItemInitial* itemRecord = item->RoleItemInitial();
      if (player && itemRecord && HasMask(itemRecord->m_iRootItemType, static_cast<int>(ERootItemType::Melee))) {
        const CharacterCombatHooks& hooks = CharacterCombat::s_hooks;
        if (hooks.startCameraShakeClock) hooks.startCameraShakeClock(0.09f);
        // The draw is 0 or 1, so the view kicks to either side with equal chance.
        if (hooks.setCameraShake)
          hooks.setCameraShake(eng::Engine::Current().random().Range(0, 2) == 0 ? 1.25f : -1.25f, 0.f);
      }
      // Hammer for mining, axe for logging. The doubling below must come before the loot check,
      // which compares the final damage with the remaining health.
      const int tool = static_cast<int>(kind == T::Mining ? ETrunkItemType::Hammer : ETrunkItemType::Axe);
      if (itemRecord && (kind == T::Mining || kind == T::Logging) && HasMask(itemRecord->m_iTrunkItemType, tool))
        damage *= 2.f;
    }
    // Bare hands gather too; the item only shakes the view and doubles the blow.
    if (LootOf(record) && (kind != T::Mining || damage < m_fHealth)) AddBackPack(*role);
  }
  Trace(*this, "BeHit", role);
  if (player)
    if (UIManager* ui = UIManager::Instance()) ui->ShowBeHitFlowText(damage);
  m_fHealth -= damage;
  // PropDestroy may remove this prop, so nothing may follow that touches it.
  if (m_fHealth <= 0.f) PropDestroy(role);
}

void Prop::AddBackPack(Role& role) {
  const PropInitial* record = m_pPropInitial.get();
  const std::vector<EItemType>* loot = LootOf(record);
  if (!loot) return;
  const bool player = role.IsLocalPlayer();
  // The list is shared by all props and describes the local player's latest pick-up; other roles
  // must leave it alone.
  if (player) s_gainedItemList.clear();
  const EPropTag kind = record->m_ePropTag;
  std::int32_t n = record->m_ustItemCount;
  if (kind == T::Mining) {
    // With health 10 a blow of 12 leaves -2, and an item count of 3 becomes 30 draws.
    if (m_fHealth < 0.f) n *= 10;  // the final blow
  } else if (kind == T::Logging) {
    const float health = std::max(m_fHealth, 0.f);
    // The yield shrinks with the health left: 5 items at 50 of 100 health is 2.5, rounded to 2,
    // while 70 of 100 is 3.5, rounded to 4. After the felling blow health is at or below zero, so
    // the call from PropDestroy yields nothing.
    n = record->m_fMaxHealth > 0.f ? RoundHalfEven(static_cast<double>(health) / record->m_fMaxHealth * n) : 0;
  }
  // Set only for the local player, by the latest draw that was not None. Other roles keep None and
  // leave early after the loop.
  enum class Outcome { None, Success, Failure } outcome = Outcome::None;
  for (std::int32_t i = 0; i < n; ++i) {
    const EItemType type = PickLoot(*loot);
    if (type == EItemType::None) continue;
    const ItemInitial* itemRecord = FindItemInitial(type);
    const std::int32_t count = itemRecord ? itemRecord->m_ustPickUpCount : 1;
    // A null slot means the stack was not taken in. The loop goes on, since a later draw may be of
    // a type that still fits.
    StackItem* slot = StackItem::AddToList(role.m_pBackPackDataList, type, count, StackItem::MaxEndureOf(itemRecord));
    if (!slot) {
      if (player) outcome = Outcome::Failure;
      continue;
    }
    if (player) {
      s_gainedItemList.emplace_back(type, count);
      outcome = Outcome::Success;
    }
    // Looked up anew for each item, because equipping a shield in an earlier pass may have changed
    // what the role holds.
    const IRoleItem* active = role.ActiveRoleItem();
    const GameUtil::ShieldRole shieldRole{active ? active->RoleItemInitial() : nullptr, role.Drivable() != nullptr};
    if (GameUtil::CanEquipShield(slot->m_pItemInitial, &shieldRole, nullptr) &&
        SlotLists::ShouldAutoEquip(role.m_pBackPackDataList, *slot, player)) {
      slot->m_bEquip = true;
      role.EquipItem(*slot, false);
    }
  }
  if (s_world.trace) s_world.trace(*this, "AddBackPack", &role);
  UIManager* ui = UIManager::Instance();
  if (outcome == Outcome::Failure) {
    if (ui) ui->ShowPopMessage(TextTable::Text_BackpackIsFullPickupFailed());
  } else if (outcome == Outcome::Success) {
    // Mining and logging skip the pick-up sound.
    if (kind != T::Mining && kind != T::Logging)
      if (SoundManager* sound = SoundManager::Instance()) sound->PlayPickUp(&role);
    // The previous loot message is taken down first, so the new list replaces it.
    if (ui) ui->HideSurface(EUIType::LootMessage);
    if (s_world.showLootMessage) s_world.showLootMessage(s_gainedItemList, m_vStoredPosition);
  } else {
    if (!player) return;
    // Logging stays silent because its yield can round to zero, as it does on the felling blow.
    if (kind != T::Logging && ui) ui->ShowPopMessage(TextTable::Text_NothingFound(), kNothingFoundSeconds, false);
  }
  if (!player || !ui) return;
  // An open backpack panel is redrawn; otherwise the HUD is refreshed.
  if (ui->UIBaseIsActive(EUIType::BackPackPanel)) ui->RefreshUIBase(EUIType::BackPackPanel);
  else role.RefreshHudInfo();
}

void Prop::DropLoot() {
  const PropInitial* record = m_pPropInitial.get();
  const std::vector<EItemType>* loot = LootOf(record);
  if (!loot || !s_world.takeItem) return;
  eng::Engine& engine = eng::Engine::Current();
  bool first = true;
  for (std::int32_t i = 0; i < record->m_ustItemCount; ++i) {
    const EItemType type = PickLoot(*loot);
    if (type == EItemType::None) continue;
    Unit* unit = s_world.takeItem(type);
    // A unit that is not an Item is skipped and does not use up the centre spot.
    auto* item = dynamic_cast<Item*>(unit);
    if (!item) continue;
    eng::Vector3 at = m_vStoredPosition;
    // The first item placed lies on the prop's own spot; the others scatter within one unit on the
    // ground plane, the disc's y serving as z.
    if (!first) {
      const eng::Vector2 d = engine.random().InsideUnitCircle();
      at += eng::Vector3(d.x, 0.f, d.y);
    }
    first = false;
    item->transform().SetPositionAndRotation(at + item->m_vGeneratorPosOffset, transform().localRotation());
    item->Init(GameUtil::NextUniqueId(), type, nullptr, nullptr);
    // Written after Init, so these values stand over anything Init sets. The object is activated
    // last, once its place, identity and expiry are complete.
    item->m_eCollectState = ECollectState::Inactive;
    item->m_fDestoryTime = GameTime() + StaticInfo::ItemDestoryTime;
    item->gameObject().SetActive(true);
  }
  Trace(*this, "DropLoot", nullptr);
}

void Prop::PropDestroy(Role* role) {
  const PropInitial* record = m_pPropInitial.get();
  if (!record || m_bFinished) return;
  // Set before anything else so that a call coming back in, for example through the blast cast
  // below, stops at the check above.
  m_bFinished = true;
  const EPropTag kind = record->m_ePropTag;
  // Without a role the prop still breaks but yields nothing. HitAddBackPack is in none of the
  // branches, because BeHit has already paid for each blow.
  if (role && LootOf(record)) {
    if (KindIn(kind, {T::SpendTimeGather, T::Mining, T::Logging})) {
      AddBackPack(*role);
    } else if (kind == T::DestroyDrop) {
      DropLoot();
    } else if (kind == T::DestroyAddBackPackOrDrop) {
      // Compares squared values: with a radius of 2 (squared 4), a role 2.4 away gives 5.76 - 4 =
      // 1.76 and gets the loot directly, while one 2.5 away gives 2.25 and the loot drops to the
      // ground.
      const float sqr = eng::SqrDistance(role->LocalPosCache(), m_vStoredPosition);
      if (sqr - m_fSqrRadius < 2.f) AddBackPack(*role);
      else DropLoot();
    }
  }
  Trace(*this, "PropDestroy", role);
  if (Knockable(kind)) {
    AddRigidbody(role);
    // Physics kinds have no such call in their branch because Register does not put them in these
    // lists.
    LeaveLists();
  } else if (PhysicsKind(kind)) {
    AddRigidbody(role);
  } else {
    LeaveLists();
  }
  if (eng::Component* label = m_pInfoUIProp.Get(); label && s_world.returnLabel) s_world.returnLabel(*label);
  m_pInfoUIProp.Reset();
  if (record->m_iRefreshInterval > 0) {
    // The stored key makes OnStart treat the prop as absent until it is due; the table below holds
    // the time for this running match.
    GameUtil::SetTimeKey(RefreshKey(), record->m_iRefreshInterval);
    if (s_world.refreshTimes) {
      const eng::Handle<Unit> self(static_cast<Unit*>(this));
      auto& table = *s_world.refreshTimes;
      if (std::any_of(table.begin(), table.end(), [&](const auto& e) { return e.first == self; })) return;
      // Measured in played time: destroyed at 120 with an interval of 300, it is due at 420.
      table.emplace_back(self, GameManager::m_fPlayedTime + static_cast<float>(record->m_iRefreshInterval));
    }
    // Hidden rather than destroyed, so that Revive can show the same objects again.
    if (!record->m_bKeepObject) ShowObjects(false);
  } else if (kind != T::Pushable) {
    // A falling copy made by AddRigidbody is a separate object and outlives this removal. A
    // pushable prop is exempt because its own object is the moving body.
    RemoveSelf();
  }
}

void Prop::CheckCollect(Role* role) {
  // One filled slot keeps the prop standing. An empty list counts as cleared, so this must not be
  // called before InitSearch has filled the slots.
  for (const StackItem& slot : m_pStackItemList)
    if (slot.ItemType() != EItemType::None) return;
  PropDestroy(role);
}

void Prop::InitSearch(Role& /*role*/) {
  if (m_bSearchInitialized) return;
  // The contents are drawn once; opening the container again shows what is left instead of a new
  // draw.
  m_bSearchInitialized = true;
  const PropInitial* record = m_pPropInitial.get();
  const std::vector<EItemType>* loot = LootOf(record);
  if (!loot || record->m_ustItemCount == 0) return;
  const std::int32_t count = record->m_ustItemCount;
  const int n = eng::Engine::Current().random().Range(0, count);
  m_pStackItemList.clear();
  for (std::int32_t a = 0; a < count; ++a) {
    // Slots 0 to n are drawn and the rest stay empty, so at least one draw is made: with 5 slots
    // and n = 2, slots 0, 1 and 2 draw and 3 and 4 are empty. A drawn type without an item record
    // also becomes an empty slot, which keeps slot numbers equal to list positions.
    const EItemType type = a <= n ? PickLoot(*loot) : EItemType::None;
    const ItemInitial* itemRecord = type == EItemType::None ? nullptr : FindItemInitial(type);
    if (itemRecord)
      m_pStackItemList.emplace_back(a, type, itemRecord->m_ustPickUpCount, StackItem::MaxEndureOf(itemRecord));
    else
      m_pStackItemList.emplace_back(a);
  }
}

// ---- Physics -------------------------------------------------------------------------------------

void Prop::AddRigidbody(Role* role) {
  const PropInitial* record = m_pPropInitial.get();
  // Without a role there is no body and, since the blast is at the end of this method, no
  // explosion either.
  if (!role || !record || record->m_bKeepObject || !s_world.typeMeshes) return;
  const auto meshIt = s_world.typeMeshes->find(m_ePropType);
  if (meshIt == s_world.typeMeshes->end() || !meshIt->second) return;
  const EPropType type = m_ePropType;
  const EPropTag kind = record->m_ePropTag;
  // Logged props fall for any role that is visible; the other kinds get a physics body only when
  // the local player caused it.
  if (kind == T::Logging ? !role->m_bIsVisable : !role->IsLocalPlayer()) return;
  eng::Engine& engine = eng::Engine::Current();
  eng::Transform* parent = s_world.physicsParent ? s_world.physicsParent() : nullptr;
  eng::GameObject* tagObject = TagObject();
  eng::Material* material = nullptr;
  // Fetched before the pushable branch destroys the tag object's renderer.
  if (tagObject)
    if (const auto* r = tagObject->GetComponent<eng::MeshRenderer>()) material = r->sharedMaterial();

  eng::GameObject* body = nullptr;
  if (kind == T::Pushable) {
    body = &gameObject();
    // A pushable that is still moving keeps its body; one that has settled had it destroyed by
    // PropStaticBatch and gets a new one.
    auto* rb = body->GetComponent<eng::Rigidbody>();
    if (!rb) rb = body->AddComponent<eng::Rigidbody>();
    rb->SetDrag(1.f);
    rb->SetAngularDrag(1.f);
    m_pRigidbody = rb;
    // The prop's own object draws the mesh from now on, so the one on the tag object would show
    // twice.
    if (tagObject && tagObject != body) {
      if (auto* r = tagObject->GetComponent<eng::MeshRenderer>()) engine.DestroyImmediate(r);
      if (auto* f = tagObject->GetComponent<eng::MeshFilter>()) engine.DestroyImmediate(f);
    }
    transform().SetParent(parent, true);
  } else {
    // The other kinds throw a copy, which leaves the prop itself free to be removed, or hidden and
    // revived later.
    body = eng::CopyObject(gameObject(), m_vStoredPosition, transform().rotation(), parent);
    if (!body) return;
    body->AddComponent<eng::Rigidbody>();
    // Removed at once so that the copy does not act as a second prop with the same type and place.
    if (Prop* copied = body->GetComponent<Prop>()) engine.DestroyImmediate(copied);
    // The prop's own record of the physics parts belongs to a copy that dies with it.
    m_pMeshFilter.Reset();
    m_pMeshRenderer.Reset();
  }
  auto* rb = body->GetComponent<eng::Rigidbody>();
  if (auto* mc = body->GetComponent<eng::MeshCollider>()) mc->SetConvex(true);
  // Empty for a fresh copy, because the handles were just reset, and for a pushable on its first
  // push. A later push reuses the parts it already has.
  if (!m_pMeshRenderer) {
    auto* filter = body->GetComponent<eng::MeshFilter>();
    if (!filter) filter = body->AddComponent<eng::MeshFilter>();
    auto* renderer = body->GetComponent<eng::MeshRenderer>();
    if (!renderer) renderer = body->AddComponent<eng::MeshRenderer>();
    if (material) {
      material->SetEnableInstancing(true);
      renderer->SetSharedMaterial(material);
    }
    // Shadows are off while the body moves; PropStaticBatch turns them on again for settled
    // pushables.
    renderer->SetShadowCastingMode(eng::ShadowCastingMode::Off);
    m_pMeshFilter = filter;
    m_pMeshRenderer = renderer;
  }
  // Set on each call, even when the mesh parts were kept, so a prop that was batched gets its
  // type's own mesh back before it moves.
  if (eng::MeshFilter* filter = body->GetComponent<eng::MeshFilter>()) filter->SetSharedMesh((*s_world.typeMeshes)[type]);
  m_fDestoryTime = GameTime() + kPhysicsSeconds;

  if (kind == T::Pushable) {
    const eng::Handle<Prop> self(this);
    // Moves the prop from the resting set to the moving one; PropStaticBatch makes the opposite
    // move.
    if (s_world.pushable) s_world.pushable->Remove(self);
    if (s_world.rigidbody) s_world.rigidbody->Add(self);
  } else {
    const eng::Vector3 away = m_vStoredPosition - role->LocalPosCache();
    const float length = eng::Magnitude(away);
    // A role standing exactly on the prop gives no direction; a zero vector avoids dividing by
    // zero and adds no push.
    const eng::Vector3 dir = length < 1e-5f ? eng::Vector3(0.f) : away / length;
    const float power = record->m_ustPower ? static_cast<float>(record->m_ustPower) : kDefaultPushForce;
    rb->AddForce(dir * power);
    // The copy carries its own timer, as the prop that made it may be gone by then.
    body->AddComponent<TimeDestroy>()->m_fCollectTime = GameTime() + kPhysicsSeconds;
  }
  body->SetStatic(false);
  body->SetLayer(StaticInfo::ObstacleLayer);
  // A record mass of 0 leaves the body's mass as it is.
  if (record->m_byMass) rb->SetMass(record->m_byMass);
  Trace(*this, "AddRigidbody", role);

  if (kind == T::Explosion) {
    if (Explosion* blast = TakeExplosion(ExplosionPool::Explosion, kExplosionLifetime)) {
      blast->transform().SetPosition(m_vStoredPosition);
      // The record's power serves twice for this kind, as the push on the copy above and as the
      // damage here, each with its own default when it is 0.
      const float damage = record->m_ustPower ? static_cast<float>(record->m_ustPower) : kDefaultExplosionDamage;
      const float range = record->m_byExplosionRadius ? static_cast<float>(record->m_byExplosionRadius) : kDefaultExplosionRange;
      blast->CastDamage(*role, m_vStoredPosition, damage, range, EGrade::None);
    }
  }
}

void Prop::Revive() {
  const PropInitial* record = m_pPropInitial.get();
  if (!record) return;
  m_fHealth = record->m_fMaxHealth;
  m_bFinished = false;
  if (s_world.refreshTimes) {
    const eng::Handle<Unit> self(static_cast<Unit*>(this));
    // Removes this prop's entry from the refresh table, so a caller walking that table must not
    // keep iterators or references into it across this call.
    std::erase_if(*s_world.refreshTimes, [&](const auto& e) { return e.first == self; });
  }
  // Puts a listed kind back into the lists it left in PropDestroy; the duplicate checks there make
  // a repeated call harmless.
  Register();
  ShowObjects(true);
  Trace(*this, "Revive", nullptr);
}

void Prop::PropStaticBatch() {
  if (!s_world.rigidbody) return;
  eng::Engine& engine = eng::Engine::Current();
  // Only the object lists are emptied. The material entries stay, so a group can be empty by the
  // end of this call.
  if (s_world.materialGroups)
    for (auto& [material, list] : *s_world.materialGroups) list.clear();
  // A copy, because the loop removes props from the set it would otherwise be walking.
  std::vector<eng::Handle<Prop>> settled(s_world.rigidbody->begin(), s_world.rigidbody->end());
  for (const eng::Handle<Prop>& h : settled) {
    Prop* prop = h.Get();
    if (!prop) continue;
    eng::MeshRenderer* renderer = prop->m_pMeshRenderer.Get();
    if (renderer) renderer->SetShadowCastingMode(eng::ShadowCastingMode::On);
    if (eng::MeshFilter* filter = prop->m_pMeshFilter.Get(); filter && s_world.typeMeshes) {
      const auto it = s_world.typeMeshes->find(prop->m_ePropType);
      // The type's own mesh is restored before the objects are combined again.
      if (it != s_world.typeMeshes->end()) filter->SetSharedMesh(it->second);
    }
    if (renderer && s_world.materialGroups) {
      const eng::Handle<eng::Material> material(renderer->sharedMaterial());
      auto group = std::find_if(s_world.materialGroups->begin(), s_world.materialGroups->end(),
                                [&](const auto& g) { return g.first == material; });
      // Objects are grouped by shared material, and each group is combined on its own. A material
      // seen for the first time gets a new group at the end.
      if (group == s_world.materialGroups->end()) group = s_world.materialGroups->insert(s_world.materialGroups->end(), {material, {}});
      group->second.emplace_back(&prop->gameObject());
    }
    // The body goes before the object is marked static. The next push adds a new one in
    // AddRigidbody.
    if (eng::Rigidbody* rb = prop->m_pRigidbody.Get()) engine.DestroyImmediate(rb);
    prop->m_pRigidbody.Reset();
    prop->gameObject().SetStatic(true);
    if (s_world.pushable) s_world.pushable->Add(h);
    // A settled prop leaves the rigid-body set, or the batches would be rebuilt every few frames.
    s_world.rigidbody->Remove(h);
    Trace(*prop, "PropStaticBatch", nullptr);
  }
  if (!s_world.materialGroups) return;
  eng::RenderSystem& render = eng::RenderSystem::Of(engine);
  for (const auto& [material, list] : *s_world.materialGroups) {
    std::vector<eng::GameObject*> objects;
    // Objects that have gone since they were listed are dropped, and a group with none left is not
    // combined.
    for (const auto& o : list)
      if (eng::GameObject* g = o.Get()) objects.push_back(g);
    if (!objects.empty()) render.StaticBatchCombine(objects);
  }
}

void Prop::Reflect(eng::FieldTable& t) {
  Unit::Reflect(t);
  // Type, id, health and radius are not read from content here; OnStart works them out from the
  // tag or the name and the record.
  t.Add("m_pPropTag", &Prop::m_pPropTag);
}

// ---- Subclasses ----------------------------------------------------------------------------------

void DestroyProp::OnStart() {
  Prop::OnStart();
  // The base start may have removed the prop as absent. The finished flag is checked as well,
  // since removal can leave the object in place.
  if (!IsAlive() || Finished()) return;
  if (auto* list = s_destroyUnits ? s_destroyUnits() : nullptr) list->emplace_back(static_cast<Unit*>(this));
}

void DestroyProp::OnDisable() {
  Prop::OnDisable();
  // The handle is built from the same Unit pointer as in OnStart so that the two compare equal.
  // Erasing a prop that was not listed does nothing.
  if (auto* list = s_destroyUnits ? s_destroyUnits() : nullptr) std::erase(*list, eng::Handle<Unit>(static_cast<Unit*>(this)));
}

void Quarry::OnCreate() {
  Prop::OnCreate();
  // A quarry without children has nothing to list; otherwise just its first child is added.
  if (transform().childCount() == 0) return;
  if (auto* list = s_quarryObjects ? s_quarryObjects() : nullptr)
    list->emplace_back(&transform().GetChild(0)->gameObject());
}

void RegisterPropComponents() {
  auto& r = eng::ComponentRegistry::Instance();
  r.Register<Prop>("Prop");
  r.Register<DestroyProp>("DestroyProp");
  r.Register<TreasureChest>("TreasureChest");
  r.Register<Quarry>("Quarry");
  r.Register<CoinChest>("CoinChest");
  r.Register<PropTag>("PropTag");
  r.Register<PropTagExplosion>("PropTagExplosion");
  r.Register<PropTagPushable>("PropTagPushable");
  r.Register<PropTagAddRigidbody>("PropTagAddRigidbody");
}

}  // namespace hw
