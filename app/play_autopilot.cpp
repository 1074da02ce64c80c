#include "app/play_autopilot.h"

#include <cmath>
#include <limits>

#include "characters/character.h"
#include "characters/character_services.h"
#include "characters/role.h"
#include "characters/role_item.h"
#include "data/item_initial.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/ui/joystick.h"
#include "engine/ui/ui_driver.h"
#include "foundation/game_manager.h"
#include "foundation/match_kinds.h"
#include "foundation/team.h"
#include "match/flag.h"
#include "match/match.h"
#include "ui/in_game_panel.h"
#include "ui/smart_button.h"

namespace app {
namespace {

std::string PathOf(const eng::GameObject& root, const eng::Component* widget) {
  return widget ? PathUnder(root, widget->gameObject()) : std::string();
}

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
  const eng::Vector3 local = eng::Inverse(player.LocalQuaternionCache()) * d;
  const float length = std::sqrt(local.x * local.x + local.z * local.z);
  if (length < 1e-4f) return eng::Vector2(0.f);
  return {local.x / length, local.z / length};
}

}  // namespace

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
  if (panel_.Get() == panel && driver_) return true;
  panel_ = panel;
  driver_ = std::make_unique<eng::ui::UIDriver>(panel->gameObject());
  buttonA_ = PathOf(panel->gameObject(), panel->m_pButtonA.Get());
  buttonC_ = PathOf(panel->gameObject(), panel->m_pButtonC.Get());
  joystick_ = PathOf(panel->gameObject(), panel->m_pFixedJoystick.Get());
  holdingA_ = steering_ = false;
  return true;
}

void Autopilot::Steer(float x, float y) {
  const bool still = x == 0.f && y == 0.f;
  if (hw::InGamePanel::IsTouchPlatform()) {
    if (joystick_.empty()) return;
    if (still) {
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
  if (hold == holdingA_ || buttonA_.empty()) return;
  const eng::ui::DriveResult r = hold ? driver_->Press(buttonA_) : driver_->Release(buttonA_);
  // A button that cannot be reached (hidden) takes no finger; the next look tries again.
  holdingA_ = hold && r == eng::ui::DriveResult::Ok;
}

void Autopilot::TapC() {
  if (!buttonC_.empty()) driver_->Click(buttonC_);
}

void Autopilot::LetGo() {
  if (!driver_) return;
  Steer(0.f, 0.f);
  HoldA(false);
}

void Autopilot::Step() {
  hw::Match* match = hw::Match::Instance();
  hw::Character* player = match ? match->m_pPlayer.Get() : nullptr;
  const bool running = player && match->m_eMatchState == hw::EMatchState::Start && !player->IsDie();
  if (!Attach()) return;
  if (!running) {
    LetGo();
    return;
  }
  if (hw::GameManager::m_fTime + 1e-6f < nextLook_) return;
  nextLook_ = hw::GameManager::m_fTime + kLookEverySeconds;

  auto* role = dynamic_cast<hw::Role*>(player);
  hw::IRoleItem* item = role ? role->ActiveRoleItem() : nullptr;
  if (item && item->MagazineSize() > 0 && item->MagazineAmmo() <= 0) TapC();

  if (hw::Character* rival = NearestRival(*match, *player)) {
    const hw::ItemInitial* record = item ? item->RoleItemInitial() : nullptr;
    const bool inRange = record && SqrFlatDistance(player->LocalPosCache(), rival->LocalPosCache()) < record->m_fSqrRange;
    if (inRange) {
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
