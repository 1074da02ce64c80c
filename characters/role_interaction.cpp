// The role's interaction with what it looks at or stands next to: one look-ray scan that offers
// (shows button K's text) or acts, the pick-up of loose items, the work on props, buildings and
// other interactable objects, seats and vehicles taken without a button, the cure of a wounded
// mate and the climb of ladders.

#include "characters/role_interaction.h"

#include <algorithm>
#include <string>

#include "characters/character_services.h"
#include "characters/drivable.h"
#include "characters/interactive_prop.h"
#include "characters/role.h"
#include "characters/role_item.h"
#include "data/character_initial.h"
#include "data/item_initial.h"
#include "data/stack_item.h"
#include "data/static_info.h"
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/rig/ik.h"
#include "foundation/game_manager.h"
#include "foundation/match_settle_data.h"
#include "foundation/text/text_format.h"
#include "foundation/text/text_table.h"
#include "foundation/ui/ui_manager.h"

namespace hw {

namespace {

using RI = RoleInteraction;

bool IsMedicine(const IRoleItem* item) {
  // An empty hand or an item without a record counts as no medicine. The root type is a bit mask,
  // so an item can carry several types and still pass.
  const ItemInitial* record = item ? item->RoleItemInitial() : nullptr;
  return record && (record->m_iRootItemType & (1 << static_cast<int>(ERootItemType::Medicine))) != 0;
}

// A negative layer is turned away first, because shifting by a negative count is undefined. Layer
// 3 is tested against bit value 8.
bool OnLayers(int layer, std::int32_t mask) { return layer >= 0 && (mask & (1 << layer)) != 0; }

template <class T>
T* ResolveAs(eng::HandleId id) {
  // dynamic_cast of a null pointer is null, so a stale id and an object of the wrong type look the
  // same to the caller: both give null.
  return dynamic_cast<T*>(eng::Handles().Resolve(id));
}

// Height is left out: (0, 5, 0) and (3, 0, 4) are 25 apart here, whatever their y values.
float HorizontalSqrDistance(const eng::Vector3& a, const eng::Vector3& b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return dx * dx + dz * dz;
}

// The match's ownerless item nearest to the point; none without a match or an item.
eng::Handle<Item> NearestLooseItem(const eng::Vector3& from) {
  eng::Handle<Item> best;
  IMatch* match = IMatch::Instance();
  if (!match) return best;
  float bestSqr = 0.f;
  bool found = false;
  for (const eng::Handle<Item>& h : match->m_pAllNoOwnerItemHashSet) {
    auto* unit = ResolveAs<Unit>(h.id());
    if (!unit || !ResolveAs<IRoleItem>(h.id())) continue;
    const float sqr = eng::SqrDistance(unit->LocalPosCache(), from);
    // The found flag lets the first item in although bestSqr starts at 0, which no distance could
    // beat. On a tie the item met first stays.
    if (!found || sqr < bestSqr) {
      found = true;
      best = h;
      bestSqr = sqr;
    }
  }
  return best;
}

// A missing hook counts as not shown, so the nearest-item and nearest-prop paths go ahead.
bool ButtonKShown() { return RI::s_world.buttonKShown && RI::s_world.buttonKShown(); }

// The name a cure offer shows: the settle record's, else the info label's.
std::string CureName(const Character& other) {
  // A settle entry that exists but holds null falls through to the label, and a character that is
  // no Role gets an empty name.
  if (GameManager* gm = GameManager::Instance()) {
    auto it = gm->m_pMatchSettleDataDict.find(other.m_iId);
    if (it != gm->m_pMatchSettleDataDict.end() && it->second) return it->second->m_sName;
  }
  if (const Role* role = dynamic_cast<const Role*>(&other)) return role->m_sInfoName;
  return {};
}

// Button K's label for the player; other roles show nothing.
void ShowButtonK(const Role& role, std::string_view text, EGrade grade) {
  if (!role.IsLocalPlayer()) return;
  const RoleInteractionWorld& w = RI::s_world;
  // The text is set before the button is shown, so it does not come up with the label of the
  // previous offer.
  if (w.setButtonK) w.setButtonK(text, grade);
  if (w.showButtonK) w.showButtonK(true);
}

}  // namespace

// Casts one ray towards the look point, picks the work by the layer it hit and then updates the
// climb state from the same hit. With offersOnly the role only gets offers, except that seats,
// vehicles and ladders are taken in both modes.
void Role::ScanInteraction(bool offersOnly) {
  const bool player = IsLocalPlayer();
  // Offer passes of other roles are spread over frames. With 4 slots, say, a role in slot 1 would
  // scan on frames 1, 5 and 9. An acting call is not held back, and a skipped frame leaves the
  // climb state alone too.
  if (!player && offersOnly && GameManager::m_iTimeframeCount % RI::kScanSlots != m_iInteractiveSlot) return;
  const RoleInteractionWorld& w = RI::s_world;
  const eng::Vector3 head = LocalPosCache() + eng::Vector3(0.f, m_fFocusOffset, 0.f);
  eng::Vector3 origin = head;
  float length = RI::kHeadRayLength;
  if (player) {
    // A climbing player looks from the head with the short ray, like the other roles, instead of
    // from the camera.
    if (!m_bIsClimb && CharacterServices::s_ui.cameraPosition) {
      origin = CameraView::Position();
      length = RI::kPlayerRayLength;
    }
    // Last pass's offer is cleared before the ray, so a button shown after this belongs to the
    // current target. AutoPickUpNearestItem and TryInteractNearestProp read that state to give way
    // to it.
    if (w.showButtonK) w.showButtonK(false);
    RI::s_bTreasureBoxShow = false;
  }
  // An offer means nothing to other roles, so their offer passes leave out items and bodies and
  // keep what is taken without a button or worked as a prop.
  const std::int32_t mask = player || !offersOnly ? StaticInfo::SeatVehicleItemLadderWholeBodyPropLayerMask
                                                  : StaticInfo::SeatVehicleLadderPropLayerMask;

  bool wantClimb = false;
  eng::Vector3 ladderPoint{0.f}, ladderNormal{0.f};
  const eng::Vector3 toLook = m_vLookAtPos - origin;
  eng::RaycastHit hit;
  // The length test comes first because a zero vector has no direction to normalize.
  if (eng::SqrMagnitude(toLook) > 0.f && eng::Physics::Raycast(origin, eng::Normalized(toLook), hit, length, mask)) {
    const int layer = hit.layer();
    eng::GameObject* root = hit.root();
    if (!root) {
    } else if (OnLayers(layer, StaticInfo::SeatVehicleLayerMask)) {
      // The exit clock keeps a role that has just got off from being seated again at once while it
      // still looks at the seat.
      if (!Drivable() && !Crouch() && m_pExitDrivableClock.IsUp() && m_bIsGrounded)
        if (IDrivable* drivable = root->GetComponent<IDrivable>()) TryEnterDrivable(*drivable);
    } else if (OnLayers(layer, StaticInfo::WholeBodyLayerMask)) {
      Character* other = root->GetComponent<Character>();
      if (other && other != this && !other->IsDie() && IsMate(*other) && IsMedicine(ActiveRoleItem()) &&
          other->m_pInUseSlotUClock.IsUp()) {
        ShowButtonK(*this, FormatText(TextTable::Text_CureFormat(), CureName(*other)), EGrade::White);
        if (!offersOnly && !LoseControl()) {
          // The target must be set before the press: event 15 tells OnMedicineEvent whether there
          // is one and then forgets it.
          m_pDesireInteractiveCharacter = other;
          OnTouchDownA();
        }
      }
    } else if (OnLayers(layer, StaticInfo::ItemLayerMask)) {
      if (IRoleItem* item = root->GetComponent<IRoleItem>()) OfferPickUp(*item, offersOnly);
    } else if (OnLayers(layer, StaticInfo::PropLayerMask)) {
      IInteractiveProp* prop = root->GetComponent<IInteractiveProp>();
      // A chair item is offered as the chair beside it, never as a building.
      if (IInteractiveBuild* building = root->GetComponent<IInteractiveBuild>(); building && !building->IsChairBuild()) {
        OfferBuildInteract(*building, offersOnly);
      } else if (prop && prop->GatherTime() >= 0.f) {
        // A negative gather time rules the prop out here, and the object can then still be offered
        // as an Interact below.
        if (auto* component = dynamic_cast<eng::Component*>(prop)) InteractProp(*component, offersOnly);
      } else if (Interact* object = root->GetComponent<Interact>()) {
        OfferInteract(*object, offersOnly);
      }
    } else if (OnLayers(layer, StaticInfo::LadderLayerMask)) {
      // Crouching in front of a ladder counts as not wanting it, so it also ends a climb under
      // way.
      wantClimb = !Crouch();
      ladderPoint = hit.point;
      ladderNormal = hit.normal;
    }
  }

  // After StopClimb nothing about climbing changes until this clock is up; otherwise a role that
  // jumps off while facing the ladder would grab it again.
  if (!m_pClimbEndClock.IsUp()) return;
  // This is the arrival at the foot of the ladder. The start clock must be up first, because a
  // climb begins on the ground and would otherwise end there.
  if (m_bIsClimb && m_pClimbStartClock.IsUp() && m_bIsGrounded && m_vVelocity.y < 0.f) {
    StopClimb();
  } else if (wantClimb == m_bIsClimb) {
  } else if (wantClimb) {
    // Only the horizontal distance counts, since the look ray may meet the ladder well above the
    // role.
    if (HorizontalSqrDistance(LocalPosCache(), ladderPoint) < RI::kClimbSqrDistance) StartClimb(ladderPoint, ladderNormal);
  } else {
    // The role is climbing but no longer looks at a ladder, so looking away is enough to let go.
    StopClimb();
  }
}

void Role::StartClimb(const eng::Vector3& point, const eng::Vector3& normal) {
  if (eng::Rigidbody* body = m_pCharacterController.Get()) {
    body->SetUseGravity(false);
    // Only vertical movement is left. The bits are added to the present ones, so other constraints
    // on the body stay in force.
    body->SetConstraints(body->constraints() | eng::kFreezePositionX | eng::kFreezePositionZ);
  }
  // A zero normal cannot be normalized, so a fixed direction along negative z stands in for it.
  const eng::Vector3 n = eng::SqrMagnitude(normal) > 0.f ? eng::Normalized(normal) : eng::Vector3(0.f, 0.f, -1.f);
  const float radius = m_pCapsuleCollider.Get() ? m_pCapsuleCollider->radius() : 0.f;
  eng::Vector3 position = LocalPosCache();
  // Moves the role along the normal until its centre line is one capsule radius off the ladder's
  // plane. With the plane at z = 0, normal (0, 0, -1), radius 0.3 and the role at z = -0.8, the
  // dot product is 0.8, the first step gives z = 0 and the second z = -0.3.
  position = position - n * eng::Dot(position - point, n) + n * radius;
  transform().SetPosition(position);
  // Dropping y keeps the body upright on a leaning ladder. A normal that points straight up leaves
  // no facing, and the rotation stays as it was.
  const eng::Vector3 facing(-n.x, 0.f, -n.z);
  if (eng::SqrMagnitude(facing) > 0.f) transform().SetRotation(eng::LookRotation(eng::Normalized(facing)));
  if (eng::Animator* animator = m_pAnimator.Get()) animator->SetBool(StaticInfo::Climb, true);
  m_bIsClimb = true;
  // With no iterations the aim solver leaves the climbing pose alone; StopClimb gives them back.
  if (eng::AimIK* aim = m_pAimIK.Get()) aim->SetIterations(0);
  m_pClimbStartClock.Restart();
}

void Role::StopClimb() {
  if (eng::Rigidbody* body = m_pCharacterController.Get()) {
    body->SetUseGravity(true);
    // Clears just the two bits StartClimb added and leaves the others.
    body->SetConstraints(body->constraints() & ~(eng::kFreezePositionX | eng::kFreezePositionZ));
    // Letting go in the air becomes a jump, while a role on the ground simply stops.
    // VelocityChange ignores mass, so a jump force of 5 adds 5 m/s upwards and 5 m/s along the
    // role's facing, which StartClimb turned to the ladder.
    if (!m_bIsGrounded && m_pCurrentData) {
      const float force = m_pCurrentData->m_fJumpForce;
      body->AddForce(eng::Vector3(0.f, force, 0.f), eng::ForceMode::VelocityChange);
      body->AddForce(transform().forward() * force, eng::ForceMode::VelocityChange);
    }
  }
  if (eng::Animator* animator = m_pAnimator.Get()) animator->SetBool(StaticInfo::Climb, false);
  m_bIsClimb = false;
  // The player's aim is solved with more steps than that of other roles, which get by with one.
  if (eng::AimIK* aim = m_pAimIK.Get()) aim->SetIterations(IsLocalPlayer() ? 4 : 1);
  m_pClimbEndClock.Restart();
}

void Role::TryEnterDrivable(IDrivable& drivable) {
  // An unusable seat is passed over without a message; the next scan that hits it asks again.
  if (drivable.IsUsable()) drivable.DriverEnter(*this, false);
}

void Role::OfferPickUp(IRoleItem& item, bool offersOnly) {
  if (!item.LiesLoose()) return;
  // During a reload the item is neither offered nor taken, as the pick-up would cut into the
  // reload's animation.
  if (const IRoleItem* active = ActiveRoleItem(); active && active->CurrentReloadTime() > 0.f) return;
  if (IsLocalPlayer()) {
    if (item.IsTreasureBox()) {
      // A box shows its contents in a panel in place of button K's text. The component goes along
      // so that the panel knows whose slots these are.
      if (std::vector<StackItem>* slots = item.BoxSlots(); slots && RI::s_world.openTreasureBox)
        RI::s_world.openTreasureBox(*slots, dynamic_cast<eng::Component*>(&item));
      RI::s_bTreasureBoxShow = true;
    } else if (const ItemInitial* record = item.RoleItemInitial()) {
      ShowButtonK(*this, FormatText(TextTable::Text_PickUpFormat(), record->m_sName), record->m_eGrade);
    }
  }
  if (offersOnly || LoseControl() || !RI::s_itemHandle) return;
  // The handle is stored before the trigger, because the item changes hands only in
  // InteractionEvent, at the animation's pick-up frame. It may be gone by then, and a handle shows
  // that where a pointer would not.
  m_pDesireInteractiveItem = RI::s_itemHandle(item);
  SynchronizeTriggerToOthers(CharacterState::PickUp, 2);
}

void Role::AutoPickUpNearestItem(bool offersOnly) {
  if (IsLocalPlayer() && ButtonKShown()) return;
  // The loose items are walked again only when the remembered handle no longer resolves to an
  // item. One that still exists but has been picked up is turned away by LiesLoose in OfferPickUp.
  if (!ResolveAs<IRoleItem>(m_pNearestItem.id())) m_pNearestItem = NearestLooseItem(LocalPosCache());
  auto* item = ResolveAs<IRoleItem>(m_pNearestItem.id());
  auto* unit = ResolveAs<Unit>(m_pNearestItem.id());
  if (!item || !unit) return;
  if (eng::SqrDistance(unit->LocalPosCache(), LocalPosCache()) < RI::kPickUpSqrDistance) OfferPickUp(*item, offersOnly);
}

void Role::TryInteractNearestProp(bool offersOnly) {
  const bool player = IsLocalPlayer();
  if (player && ButtonKShown()) return;
  eng::Component* component = RI::s_world.nearestProp ? RI::s_world.nearestProp(*this) : nullptr;
  auto* prop = dynamic_cast<IInteractiveProp*>(component);
  auto* unit = dynamic_cast<Unit*>(component);
  // The object must be both a prop and a Unit, since the reach test below needs its position; a
  // negative gather time rules it out as in the scan.
  if (!prop || !unit || prop->GatherTime() < 0.f) return;
  // A zero radius gives the player a reach of 1 m.
  const float reach = player ? prop->SqrRadius() + 1.f : RI::kOthersPropSqrReach;
  // Both sides are squared and the player's extra 1 is added to the square, not to the radius. A
  // squared radius of 4 gives 5, a reach of about 2.24 m rather than 3 m.
  if (eng::SqrDistance(unit->LocalPosCache(), LocalPosCache()) < reach) InteractProp(*component, offersOnly);
}

// Offers a prop and, when acting, starts the work its tag and gather time call for. Search comes
// first, then a timed gather, then the tags worked by blows, and a plain pick-up for the rest.
void Role::InteractProp(eng::Component& component, bool offersOnly) {
  auto* prop = dynamic_cast<IInteractiveProp*>(&component);
  if (!prop) return;
  const bool player = IsLocalPlayer();
  const RoleInteractionWorld& w = RI::s_world;
  if (player) {
    if (auto* unit = dynamic_cast<Unit*>(&component)) {
      const eng::Vector3 head = LocalPosCache() + eng::Vector3(0.f, m_fFocusOffset, 0.f);
      const eng::Vector3 target = unit->LocalPosCache() + eng::Vector3(0.f, 0.5f * m_fFocusOffset, 0.f);
      eng::RaycastHit hit;
      // Ground between the player's head and the prop hides it, and the call ends without offer or
      // action. Ground whose collider contains the target point does not count, so a prop sunk
      // into it can still be reached.
      if (eng::Physics::Linecast(head, target, hit, StaticInfo::GroundLayerMask) && hit.collider() &&
          !hit.collider()->Contains(target)) {
        if (w.hideProp) w.hideProp(component);
        return;
      }
    }
    // The gather text is held back while a box panel is open.
    if (!(w.treasureBoxOpen && w.treasureBoxOpen())) ShowButtonK(*this, TextTable::Text_Gather(), EGrade::White);
    RI::s_bTreasureBoxShow = true;
  }
  if (offersOnly || LoseControl()) return;

  // Set before any trigger, since the player's search below calls event 11 directly and
  // InteractionEvent looks the prop up at once.
  m_pDesireInteractiveProp = &component;
  const float gatherTime = prop->GatherTime();
  const EPropTag tag = prop->PropTag();
  if (tag == EPropTag::Search) {
    prop->InitSearch(*this);
    if (m_pClickCellStackItem) {
      // The player takes the clicked cell at once without an animation, while other roles play the
      // pick-up first. With no cell clicked the player gets the panel instead.
      if (player) ReceiverAnimEvent(11);
      else SynchronizeTriggerToOthers(CharacterState::PickUp, 2);
    } else if (player) {
      if (std::vector<StackItem>* slots = prop->PropSlots(); slots && w.openTreasureBox) w.openTreasureBox(*slots, &component);
    }
  } else if (gatherTime > 0.f) {
    // The same length locks the controls and arms the gather clock, so the role stays locked for
    // the whole gather.
    const float seconds = std::max(gatherTime, RI::kMinGatherSeconds);
    m_bStartFocusIK = false;
    m_pLoseControlClock.StartFor(seconds);
    StopForInteractive();
    if (eng::Animator* animator = m_pAnimator.Get()) animator->SetBool(StaticInfo::Gather, true);
    if (m_pGatherActionClock) m_pGatherActionClock->Arm(seconds, 1);
  } else if (tag == EPropTag::DestroyAddBackPackOrDrop || tag == EPropTag::DestroyDrop ||
             tag == EPropTag::HitAddBackPack || tag == EPropTag::Logging || tag == EPropTag::Mining) {
    if (Drivable()) {
      // Nothing is chopped or dug from a saddle; a target left behind would be gathered by the
      // next pick-up frame.
      m_pDesireInteractiveProp.Reset();
      PopToPlayer(TextTable::Text_CannotMineWhileRiding(), UIManager::kPopMessageSeconds, false);
    } else {
      // Mining plays as Dig, the other four tags as Chop. The prop is hit later, when the
      // animation's event reaches InteractionEvent.
      SynchronizeTriggerToOthers(tag == EPropTag::Mining ? CharacterState::Dig : CharacterState::Chop, 0);
    }
  } else {
    SynchronizeTriggerToOthers(CharacterState::PickUp, 2);
  }
  // Reached from each branch above, also after the refusal to mine while riding; only the early
  // returns skip it.
  prop->DoInteract(*this);
}

// Ends a timed gather. The prop is looked up again because it may have vanished during the wait,
// and then the player is told that the pick-up failed. The animation, aim, charge and press state
// are put back in both cases, just as InteractionEvent does after its own work.
void Role::FinishGather() {
  if (auto* prop = ResolveAs<IInteractiveProp>(m_pDesireInteractiveProp.id())) {
    prop->PropDestroy(this);
    m_pDesireInteractiveProp.Reset();
  } else {
    PopToPlayer(TextTable::Text_PickupFailed(), UIManager::kPopMessageSeconds, false);
  }
  if (eng::Animator* animator = m_pAnimator.Get()) animator->SetBool(StaticInfo::Gather, false);
  const IRoleItem* item = ActiveRoleItem();
  m_bStartFocusIK = item && item->FocusIK();
  m_eChargeState = EChargeState::End;
  m_pRunForbidClock.Restart();
  m_bPressA = false;
}

void Role::OfferInteract(Interact& object, bool offersOnly) {
  if (!object.m_bInteractable) return;
  if (IsLocalPlayer()) {
    const auto* seat = dynamic_cast<const IDrivable*>(&object);
    // Chairs and house entrances show their bare name, everything else the name set into the use
    // text.
    const bool named = seat && (seat->Kind() == DrivableKind::Chair || seat->Kind() == DrivableKind::HouseEntrance);
    ShowButtonK(*this, named ? object.m_sName : FormatText(TextTable::Text_UseFormat(), object.m_sName), EGrade::White);
  }
  if (!offersOnly && !LoseControl()) object.DoInteract(*this);
}

void Role::OfferBuildInteract(IInteractiveBuild& building, bool offersOnly) {
  // The scan sorts chairs out already; the test here holds the same rule for any other caller.
  if (!building.BuildInteractable() || building.IsChairBuild()) return;
  // ShowButtonK checks for the local player itself, so other roles pass through here without a
  // label.
  ShowButtonK(*this, FormatText(TextTable::Text_UseFormat(), building.BuildName()), EGrade::White);
  if (!offersOnly) building.DoBuildInteract(*this);
}

}  // namespace hw
