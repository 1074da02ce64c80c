/*
 * Plays the local character through the in-game UI: Step is the entry point, and on a timed look
 * it picks the nearest rival, or failing that a flag to take, and turns that choice into stick,
 * button and touch-pad input. Attach must succeed before anything is driven, since it creates the
 * driver and resolves the widget paths the input methods use. The flags for steering, holding and
 * dragging remember what is currently pressed, so that later looks and LetGo can release it. The
 * free functions hold the geometry: reach, drag size, stick direction and widget paths.
 */
#include "app/play_autopilot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "characters/character.h"
#include "characters/character_services.h"
#include "characters/role.h"
#include "characters/role_item.h"
#include "data/enums/item_classes.h"
#include "data/item_initial.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/ui/joystick.h"
#include "engine/ui/ui_driver.h"
#include "foundation/game_manager.h"
#include "foundation/match_kinds.h"
#include "foundation/settings/game_settings.h"
#include "foundation/team.h"
#include "match/flag.h"
#include "match/match.h"
#include "ui/camera_manager.h"
#include "ui/in_game_panel.h"
#include "ui/smart_button.h"

namespace app {
namespace {

// A null widget gives an empty path, which the input methods test for before they drive that
// control.
std::string PathOf(const eng::GameObject& root, const eng::Component* widget) {
  return widget ? PathUnder(root, widget->gameObject()) : std::string();
}

// Height is ignored and the root is never taken, so compare the result with squared distances
// only.
float SqrFlatDistance(const eng::Vector3& a, const eng::Vector3& b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return dx * dx + dz * dz;
}

// The nearest living character of another team; ties go to the lower id, so the choice never
// depends on where a body lives in memory.
hw::Character* NearestRival(const hw::Match& match, hw::Character& player) {
  const eng::Vector3 from = player.LocalPosCache();
  hw::Character* best = nullptr;
  float bestSq = std::numeric_limits<float>::infinity();
  // Slot 0 of the team table is skipped; the index is the team's enum value, which is how the
  // player's own team is recognised.
  for (std::size_t team = 1; team < match.m_pAllCharacterDict.size(); ++team) {
    if (static_cast<hw::ETeam>(team) == player.m_eTeam) continue;
    for (const eng::Handle<hw::Character>& h : match.m_pAllCharacterDict[team]) {
      hw::Character* c = h.Get();
      if (!c || c == &player || c->IsDie() || !c->gameObject().activeInHierarchy()) continue;
      const float sq = SqrFlatDistance(from, c->LocalPosCache());
      if (sq < bestSq || (sq == bestSq && best && c->m_iId < best->m_iId)) {
        best = c;
        bestSq = sq;
      }
    }
  }
  return best;
}

// The nearest flag the player's team does not hold; none when every flag is the team's.
const hw::Flag* NearestOpenFlag(const hw::Match& match, const hw::Character& player, const eng::Vector3& from) {
  const hw::Flag* best = nullptr;
  float bestSq = std::numeric_limits<float>::infinity();
  for (const eng::Handle<hw::Flag>& h : match.m_pAllFlagList) {
    const hw::Flag* f = h.Get();
    if (!f || f->m_eTeam == player.m_eTeam) continue;
    const float sq = SqrFlatDistance(from, f->gameObject().transform().position());
    // The strict comparison keeps the earlier flag in the list when two are equally near.
    if (sq < bestSq) {
      best = f;
      bestSq = sq;
    }
  }
  return best;
}

// The stick is read in the role's own frame (forward is +y): the world direction turned into it.
eng::Vector2 StickToward(hw::Character& player, const eng::Vector3& target) {
  eng::Vector3 d = target - player.LocalPosCache();
  d.y = 0.f;
  // The inverse rotation takes a world direction into the role's frame. For a role facing world
  // +x, a target 5 units along +x becomes local (0, 0, 5), and so the stick (0, 1), full forward.
  const eng::Vector3 local = eng::Inverse(player.LocalQuaternionCache()) * d;
  const float length = std::sqrt(local.x * local.x + local.z * local.z);
  // Practically on top of the target there is no direction to normalise, so the stick rests and a
  // division by zero is avoided.
  if (length < 1e-4f) return eng::Vector2(0.f);
  return {local.x / length, local.z / length};
}

}  // namespace

// Zero means no known reach: Step compares squared distance strictly below reach squared, so with
// zero it never counts a rival as in range and keeps walking.
float ReachOf(const hw::IRoleItem* item) {
  if (!item) return 0.f;
  const hw::ItemInitial* record = item->RoleItemInitial();
  const bool staff = record && (record->m_iTrunkItemType & (1 << static_cast<int>(hw::ETrunkItemType::Staff))) != 0;
  // The item table's range is a blade's reach; a gun's record carries none.
  if (item->IsGun() || staff) return kShootingReach;
  // The record stores the range squared; 6.25 there gives a reach of 2.5.
  return record ? std::sqrt(record->m_fSqrRange) : 0.f;
}

eng::Vector2 TurnDrag(const eng::Vector3& eye, const eng::Vector3& forward, const eng::Vector3& target,
                      float sensitivity) {
  const eng::Vector3 to = target - eye;
  const float flatTo = std::sqrt(to.x * to.x + to.z * to.z);
  const float flatForward = std::sqrt(forward.x * forward.x + forward.z * forward.z);
  // A target straight above or below has no usable yaw, and a sensitivity of zero would divide by
  // zero further down.
  if (sensitivity <= 0.f || flatTo < 1e-4f) return eng::Vector2(0.f);
  const float yaw = std::atan2(forward.x, forward.z) * eng::kRad2Deg;
  // Pitch is negated so that looking up is negative; the wanted pitch uses the same sign, which
  // keeps their difference meaningful.
  const float pitch = -std::atan2(forward.y, flatForward) * eng::kRad2Deg;
  const float wantYaw = std::atan2(to.x, to.z) * eng::kRad2Deg;
  const float wantPitch = -std::atan2(to.y, flatTo) * eng::kRad2Deg;
  const float degreesPerPixel = hw::TouchPad::kDragScale * sensitivity;
  // A drag up lowers the pitch value (the view rises).
  const float dx = eng::DeltaAngle(yaw, wantYaw) / degreesPerPixel;
  const float dy = -(wantPitch - pitch) / degreesPerPixel;
  return {std::clamp(dx, -kMostDragPixels, kMostDragPixels), std::clamp(dy, -kMostDragPixels, kMostDragPixels)};
}

// Climbs from the object to the root, putting each name in front, so a Fire object inside Right
// under the root gives "Right/Fire". The root's own name is left out. The result is empty both for
// the root itself and for an object outside it.
std::string PathUnder(const eng::GameObject& root, const eng::GameObject& object) {
  std::string path;
  for (const eng::Transform* t = &object.transform(); t; t = t->parent()) {
    if (&t->gameObject() == &root) return path;
    path = t->gameObject().name() + (path.empty() ? "" : "/") + path;
  }
  return {};
}

Autopilot::Autopilot() = default;
Autopilot::~Autopilot() = default;

bool Autopilot::Attach() {
  hw::InGamePanel* panel = hw::InGamePanel::Instance();
  if (!panel) {
    panel_ = nullptr;
    driver_.reset();
    return false;
  }
  // The paths and driver belong to one panel, so they are kept while it is the live one and
  // rebuilt when another replaces it.
  if (panel_.Get() == panel && driver_) return true;
  panel_ = panel;
  driver_ = std::make_unique<eng::ui::UIDriver>(panel->gameObject());
  buttonA_ = PathOf(panel->gameObject(), panel->m_pButtonA.Get());
  buttonC_ = PathOf(panel->gameObject(), panel->m_pButtonC.Get());
  joystick_ = PathOf(panel->gameObject(), panel->m_pFixedJoystick.Get());
  touchPad_ = PathOf(panel->gameObject(), hw::TouchPad::Instance());
  // The new driver has pressed nothing yet, so flags left from the previous panel must not carry
  // over.
  holdingA_ = steering_ = dragging_ = false;
  return true;
}

void Autopilot::Steer(float x, float y) {
  const bool still = x == 0.f && y == 0.f;
  if (hw::InGamePanel::IsTouchPlatform()) {
    if (joystick_.empty()) return;
    if (still) {
      // Releases only a stick this class has pushed, so repeated zero calls do nothing on touch
      // platforms.
      if (steering_) driver_->ReleaseJoystick(joystick_);
    } else {
      driver_->DragJoystick(joystick_, {x, y});
    }
  } else if (hw::GameManager* gm = hw::GameManager::Instance()) {
    gm->m_fLeftStickHorizontal = x;
    gm->m_fLeftStickVertical = y;
  }
  steering_ = !still;
}

void Autopilot::HoldA(bool hold) {
  // Acts only on a change, so calling this on every look keeps one continuous press.
  if (hold == holdingA_ || buttonA_.empty()) return;
  const eng::ui::DriveResult r = hold ? driver_->Press(buttonA_) : driver_->Release(buttonA_);
  // A button that cannot be reached (hidden) takes no finger; the next look tries again.
  holdingA_ = hold && r == eng::ui::DriveResult::Ok;
}

void Autopilot::TapC() {
  if (!buttonC_.empty()) driver_->Click(buttonC_);
}

// Returns true when the view is already within tolerance, or when there is no camera or pad to
// turn with. A look that needs a turn returns false, so Step attacks only once a later look finds
// the view on target.
bool Autopilot::LookAt(const eng::Vector3& point) {
  // A new move each look: the finger lifts first, so the pad hands out the new drag.
  if (dragging_) driver_->Release(touchPad_);
  dragging_ = false;
  hw::CameraManager* camera = hw::CameraManager::Instance();
  if (!camera || touchPad_.empty()) return true;
  const eng::Vector3 eye = camera->PosCache();
  const eng::Vector3 forward = camera->ForwardCache();
  if (eng::Angle(forward, point - eye) <= kAimTolerance) return true;
  const eng::Vector2 move = TurnDrag(eye, forward, point, hw::GameSettings::SensitivityX);
  if (move.x != 0.f || move.y != 0.f)
    dragging_ = driver_->DragHeld(touchPad_, move) == eng::ui::DriveResult::Ok;
  return false;
}

void Autopilot::LetGo() {
  // Without a driver nothing has been pressed, and the calls below would dereference it.
  if (!driver_) return;
  Steer(0.f, 0.f);
  HoldA(false);
  if (dragging_) driver_->Release(touchPad_);
  dragging_ = false;
}

void Autopilot::Step() {
  hw::Match* match = hw::Match::Instance();
  hw::Character* player = match ? match->m_pPlayer.Get() : nullptr;
  const bool running = player && match->m_eMatchState == hw::EMatchState::Start && !player->IsDie();
  // Attach comes before the running check because LetGo needs the current panel's driver to lift
  // held input.
  if (!Attach()) return;
  if (!running) {
    LetGo();
    return;
  }
  // The small slack stops float rounding from pushing a look that is due into the next step.
  if (hw::GameManager::m_fTime + 1e-6f < nextLook_) return;
  nextLook_ = hw::GameManager::m_fTime + kLookEverySeconds;

  auto* role = dynamic_cast<hw::Role*>(player);
  hw::IRoleItem* item = role ? role->ActiveRoleItem() : nullptr;
  // Items with a magazine size of zero are excluded, as their ammo count would otherwise look
  // empty on every look.
  if (item && item->MagazineSize() > 0 && item->MagazineAmmo() <= 0) TapC();

  if (hw::Character* rival = NearestRival(*match, *player)) {
    const float reach = ReachOf(item);
    const bool inRange = SqrFlatDistance(player->LocalPosCache(), rival->LocalPosCache()) < reach * reach;
    // Called even when out of range, so the view turns toward the rival during the approach; the
    // offset lifts the aim point above the rival's position.
    const bool facing = LookAt(rival->LocalPosCache() + eng::Vector3(0.f, rival->m_fFocusOffset, 0.f));
    if (inRange && facing) {
      Steer(0.f, 0.f);
      HoldA(true);
    } else {
      HoldA(false);
      const eng::Vector2 stick = StickToward(*player, rival->LocalPosCache());
      Steer(stick.x, stick.y);
    }
    return;
  }
  HoldA(false);
  if (const hw::Flag* flag = NearestOpenFlag(*match, *player, player->LocalPosCache())) {
    const eng::Vector2 stick = StickToward(*player, flag->gameObject().transform().position());
    Steer(stick.x, stick.y);
  } else {
    Steer(0.f, 0.f);
  }
}

}  // namespace app
