/*
 * Turns touch drags into yaw and pitch and drives the game camera from them. The pad's listeners
 * store the latest drag, and LateStep reads it once per late update, poses a follow object at the
 * player and lets the camera brain apply the result. Three virtual cameras, normal, aim and
 * vehicle, share that follow object as their target. Other systems reach the camera through static
 * hooks, which Bind fills on creation and Unbind clears on destruction. The body found on the
 * normal camera decides which way LateStep steers.
 */
#include "ui/camera_manager.h"

#include <algorithm>

#include "characters/character.h"
#include "characters/character_combat.h"
#include "characters/character_services.h"
#include "characters/role.h"
#include "characters/role_item.h"
#include "combat/weapons/gun_weapon.h"
#include "data/item_initial.h"
#include "data/static_info.h"
#include "engine/camera/camera.h"
#include "engine/camera/rig.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/renderer.h"
#include "engine/ui/joystick.h"
#include "foundation/game_manager.h"
#include "foundation/settings/game_settings.h"
#include "match/match.h"

namespace hw {

// ---- TouchPad ------------------------------------------------------------------------------------

void TouchPad::OnCreate() {
  s_instance = this;
  // Without the widget no listener is added, and both axes stay at their initial values.
  if (auto* widget = gameObject().GetComponent<eng::ui::TouchPad>()) {
    widget->onDown.AddListener(this, [this] { Press(); });
    widget->onDrag.AddListener(this, [this](eng::Vector2 delta) { Drag(delta); });
    widget->onUp.AddListener(this, [this] { Release(); });
  }
}

void TouchPad::OnDestroy() {
  // Clearing only its own registration keeps an old pad from removing a newer one.
  if (s_instance.Get() == this) s_instance = nullptr;
}

void TouchPad::Press() { m_bPressed = true; }

void TouchPad::Drag(eng::Vector2 delta) {
  m_fHorizontal = delta.x * kDragScale;
  m_fVertical = delta.y * kDragScale;
}

void TouchPad::Release() {
  m_bPressed = false;
  m_fHorizontal = m_fVertical = 0.f;
}

namespace {

// A value counts once, until it changes: a drag of 3 reads 3, then 0 on later frames, so a finger
// held still does not keep turning the view. Release sets the axis to 0, and once that has been
// read, a new drag of 3 counts again. Reading uses the value up, so a second reader would take it
// from LateStep.
float HandOutOnce(float value, float& last) {
  if (value == last) return 0.f;
  last = value;
  return value;
}

}  // namespace

float TouchPad::HorizontalValue() { return HandOutOnce(m_fHorizontal, m_fLastHorizontal); }
float TouchPad::VerticalValue() { return HandOutOnce(m_fVertical, m_fLastVertical); }

// ---- CameraManager -------------------------------------------------------------------------------

eng::VirtualCamera* CameraManager::MakeVirtual(const char* name, bool on) {
  // A template authored under the manager is used as it is; a missing one is made with a
  // third-person body.
  eng::Transform* found = transform().Find(name);
  eng::GameObject* o = found ? &found->gameObject() : nullptr;
  if (!o) {
    o = eng::GetEngine().CreateObject(name);
    o->transform().SetParent(&transform(), false);
  }
  eng::VirtualCamera* v = o->GetComponent<eng::VirtualCamera>();
  if (!v) v = o->AddComponent<eng::VirtualCamera>();
  // A body that is already there is kept, whatever its kind; this is how an orbital or framing
  // body can reach the normal camera.
  if (!o->GetComponent<eng::CameraBody>()) o->AddComponent<eng::ThirdPersonFollow>();
  // Free of the manager, so the camera the brain moves does not carry its own rigs along.
  o->transform().SetParent(nullptr, true);
  // Each rig starts from the manager's own pose, so an authored template's placement is not kept.
  o->transform().SetPositionAndRotation(transform().position(), transform().rotation());
  v->SetEnabled(on);
  return v;
}

void CameraManager::OnCreate() {
  s_instance = this;
  m_pCamera = gameObject().GetComponent<eng::Camera>();
  if (!m_pCamera) m_pCamera = gameObject().AddComponent<eng::Camera>();
  m_pBrain = gameObject().GetComponent<eng::CameraBrain>();
  if (!m_pBrain) m_pBrain = gameObject().AddComponent<eng::CameraBrain>();
  eng::GameObject* follow = eng::GetEngine().CreateObject("CameraFollow");
  m_pFollowTrans = follow;
  eng::VirtualCamera* normal = MakeVirtual("NormalCamera", true);
  eng::VirtualCamera* aim = MakeVirtual("AimCamera", false);
  eng::VirtualCamera* vehicle = MakeVirtual("VehicleCamera", false);
  m_pNormalCamera = normal;
  m_pAimCamera = aim;
  m_pVehicleCamera = vehicle;
  for (eng::VirtualCamera* v : {normal, aim, vehicle}) v->follow = v->lookAt = follow;
  // These three handles tell LateStep which body the normal camera has; those for absent kinds
  // stay null.
  m_pThirdPersonFollow = normal->gameObject().GetComponent<eng::ThirdPersonFollow>();
  m_pOrbitalFollow = normal->gameObject().GetComponent<eng::OrbitalFollow>();
  m_pFramingFollow = normal->gameObject().GetComponent<eng::FramingFollow>();
  // Binding comes last because the hooks use the handles filled above.
  Bind();
}

void CameraManager::OnStart() {
  // The angles are taken over from GameManager, which outlasts this object's own fields;
  // SetCameraX and SetCameraY write them back.
  if (GameManager* gm = GameManager::Instance()) {
    m_fX = gm->m_fCameraX;
    m_fY = gm->m_fCameraY;
  }
}

void CameraManager::OnDestroy() {
  // A manager that is no longer the registered one must not clear hooks that now serve another.
  if (s_instance.Get() != this) return;
  Unbind();
  s_instance = nullptr;
}

void CameraManager::Bind() {
  // The hooks look up the instance on each call instead of capturing this. Without a manager they
  // do nothing or return a neutral value: the origin, forward along +z, or the default field of
  // view.
  ICameraRigs::SetInstance(this);
  CharacterServices::s_ui.cameraPosition = [] { return Instance() ? Instance()->PosCache() : eng::Vector3(0.f); };
  CharacterServices::s_ui.cameraForward = [] {
    return Instance() ? Instance()->ForwardCache() : eng::Vector3(0.f, 0.f, 1.f);
  };
  CharacterServices::s_ui.aimCameraFieldOfView = [] {
    const eng::VirtualCamera* aim = Instance() ? Instance()->m_pAimCamera.Get() : nullptr;
    return aim ? aim->fieldOfView : StaticInfo::FOV;
  };
  CharacterCombat::s_hooks.setCameraShake = [](float rotation, float depth) {
    if (CameraManager* m = Instance()) m->SetShakeForces(rotation, depth);
  };
  CharacterCombat::s_hooks.startCameraShakeClock = [](float seconds) {
    if (CameraManager* m = Instance()) m->StartShake(seconds);
  };
  GunWeapon::s_hooks.kickCameraPitch = [](float degrees) {
    // The kick goes straight into the pitch; the next third-person LateStep brings it back within
    // the limits.
    if (CameraManager* m = Instance()) m->m_fY -= degrees;
  };
  Match::s_camera.follow = [](eng::Transform& target) {
    CameraManager* m = Instance();
    eng::GameObject* follow = m ? m->m_pFollowTrans.Get() : nullptr;
    if (!follow) return;
    // The follow object becomes a child of the target and is centred on it, so it moves along
    // without being placed again.
    follow->transform().SetParent(&target, false);
    follow->transform().SetLocalPosition(eng::Vector3(0.f));
  };
  Match::s_camera.cameraDistance = [](float distance) {
    if (eng::ThirdPersonFollow* body = Instance() ? Instance()->m_pThirdPersonFollow.Get() : nullptr)
      body->cameraDistance = distance;
  };
  Match::s_camera.followLocalPosition = [](const eng::Vector3& local) {
    if (eng::GameObject* follow = Instance() ? Instance()->m_pFollowTrans.Get() : nullptr)
      follow->transform().SetLocalPosition(local);
  };
  Match::s_camera.setCameraX = [](float yaw) {
    if (CameraManager* m = Instance()) m->SetCameraX(yaw);
  };
  GameSettings::s_hooks.cameraPostProcessing = [] {
    CameraPostProcessing out;
    if (CameraManager* m = Instance()) {
      out.renderData = m->gameObject().GetComponent<eng::CameraRenderData>();
      out.volume = m->gameObject().GetComponent<eng::PostProcessVolume>();
    }
    return out;
  };
}

// Every hook that Bind sets must be cleared here too; assigning an empty value to Match::s_camera
// clears its whole group at once.
void CameraManager::Unbind() {
  if (ICameraRigs::Instance() == this) ICameraRigs::SetInstance(nullptr);
  CharacterServices::s_ui.cameraPosition = nullptr;
  CharacterServices::s_ui.cameraForward = nullptr;
  CharacterServices::s_ui.aimCameraFieldOfView = nullptr;
  CharacterCombat::s_hooks.setCameraShake = nullptr;
  CharacterCombat::s_hooks.startCameraShakeClock = nullptr;
  GunWeapon::s_hooks.kickCameraPitch = nullptr;
  Match::s_camera = {};
  GameSettings::s_hooks.cameraPostProcessing = nullptr;
}

void CameraManager::SetCameraX(float x) {
  m_fX = x;
  if (GameManager* gm = GameManager::Instance()) gm->m_fCameraX = x;
}

void CameraManager::SetCameraY(float y) {
  m_fY = y;
  if (GameManager* gm = GameManager::Instance()) gm->m_fCameraY = y;
}

// The transform is read at most once per frame count, and later callers get the same position. A
// call made before LateStep therefore fixes the earlier pose for the rest of that frame.
const eng::Vector3& CameraManager::PosCache() {
  if (m_iPosFrameCount != GameManager::m_iTimeframeCount) {
    m_iPosFrameCount = GameManager::m_iTimeframeCount;
    m_vPosCache = transform().position();
  }
  return m_vPosCache;
}

const eng::Vector3& CameraManager::ForwardCache() {
  if (m_iForwardFrameCount != GameManager::m_iTimeframeCount) {
    m_iForwardFrameCount = GameManager::m_iTimeframeCount;
    m_vForwardCache = transform().forward();
  }
  return m_vForwardCache;
}

CameraManager::View CameraManager::CurrentView() const {
  // Without a camera the field of view stays 0, and without a live virtual camera its name stays
  // empty.
  View v{transform().position(), transform().forward(), m_fX, m_fY, 0.f, {}};
  if (const eng::Camera* camera = m_pCamera.Get()) v.fieldOfView = camera->fieldOfView;
  if (const eng::CameraBrain* brain = m_pBrain.Get())
    if (const eng::VirtualCamera* live = brain->ActiveVirtualCamera()) v.virtualCamera = live->gameObject().name();
  return v;
}

void CameraManager::StartShake(float seconds) { m_pShakeClock.StartFor(seconds); }

// The forces alone move nothing; they take effect while the clock from StartShake is running, and
// stay stored until replaced.
void CameraManager::SetShakeForces(float rotation, float depth) {
  m_fShakeRotForce = rotation;
  m_fShakeZForce = depth;
}

bool CameraManager::NormalCameraActive() const {
  const eng::VirtualCamera* v = m_pNormalCamera.Get();
  return v && v->enabled();
}
bool CameraManager::AimCameraActive() const {
  const eng::VirtualCamera* v = m_pAimCamera.Get();
  return v && v->enabled();
}
// These switches are independent: turning one virtual camera on does not turn the others off, so
// the caller has to do both.
void CameraManager::SetNormalCameraActive(bool on) {
  if (eng::VirtualCamera* v = m_pNormalCamera.Get()) v->SetEnabled(on);
}
void CameraManager::SetAimCameraActive(bool on) {
  if (eng::VirtualCamera* v = m_pAimCamera.Get()) v->SetEnabled(on);
}
void CameraManager::SetVehicleCameraActive(bool on) {
  if (eng::VirtualCamera* v = m_pVehicleCamera.Get()) v->SetEnabled(on);
}
void CameraManager::SetAimCameraFieldOfView(float degrees) {
  if (eng::VirtualCamera* v = m_pAimCamera.Get()) v->fieldOfView = degrees;
}

float CameraManager::FollowHeight(const Character& player) {
  const float scale = player.transform().lossyScale().y;
  // The result is a local height under the player, so the scale is divided out: an offset of 1.8
  // at scale 2 gives 0.9, which is 1.8 again in the world. A zero scale skips the division.
  // Crouching lowers the view only outside a drivable.
  float height = scale != 0.f ? player.m_fFocusOffset / scale : player.m_fFocusOffset;
  if (!player.m_pDrivable.Get() && player.Crouch()) height *= kCrouchHeightFactor;
  return height;
}

CameraManager::Shake CameraManager::ShakeAt(float p, float rotForce, float zForce) {
  // The roll climbs in the first half and falls back in the second, while the kick is off and then
  // fully on. With forces 4 and 1, progress 0.25 gives roll 2 and kick 0; 0.75 gives roll 2 and
  // kick 1.
  if (p < 0.5f) return {rotForce * std::clamp(2.f * p, 0.f, 1.f), 0.f};
  return {rotForce * (1.f - std::clamp(2.f * (p - 0.5f), 0.f, 1.f)), zForce};
}

void CameraManager::OnLateUpdate() { LateStep(); }

void CameraManager::LateStep() {
  TouchPad* pad = TouchPad::Instance();
  // The pad is read before any early return, so a drag made while there is no player is used up
  // and does not turn the view later.
  const float h = pad ? pad->HorizontalValue() : 0.f;
  const float v = pad ? pad->VerticalValue() : 0.f;
  Match* match = Match::Instance();
  Character* player = match ? match->m_pPlayer.Get() : nullptr;
  eng::GameObject* follow = m_pFollowTrans.Get();
  if (!player || !follow) {
    if (eng::CameraBrain* brain = m_pBrain.Get()) brain->Apply();
    return;
  }
  const float s = GameSettings::SensitivityX;
  if (!m_pThirdPersonFollow.Get()) {
    if (m_pFramingFollow.Get()) {
      // The framing body ignores drags: it follows the head at a fixed pitch.
      follow->transform().SetPosition(player->OffsetHeadPos());
      if (eng::VirtualCamera* normal = m_pNormalCamera.Get())
        normal->transform().SetRotation(eng::Euler(kFramingPitch, 0.f, 0.f));
    } else if (eng::OrbitalFollow* orbit = m_pOrbitalFollow.Get()) {
      follow->transform().SetPosition(player->OffsetHeadPos());
      // The orbital body keeps its own yaw and height, so m_fX and m_fY are not touched on this
      // path.
      orbit->horizontalAxis += h * s;
      orbit->heightOffset = std::clamp(orbit->heightOffset - v * s, kOrbitMinHeight, kOrbitMaxHeight);
    }
    if (eng::CameraBrain* brain = m_pBrain.Get()) brain->Apply();
    return;
  }
  float pitchChange = v * s;
  if (player->m_bAim) {
    // Aiming halves the turn and scales it by the item's field of view over 50. A value of 25
    // gives 0.5, so a drag turns the view a quarter as far as usual. Without a role item record
    // the factor stays 1.
    float a = 1.f;
    if (auto* role = dynamic_cast<Role*>(player))
      if (IRoleItem* item = role->ActiveRoleItem())
        if (const ItemInitial* record = item->RoleItemInitial()) a = record->m_fFieldOfView / 50.f;
    m_fX += a * h * s * 0.5f;
    pitchChange = a * v * s * 0.5f;
  } else {
    m_fX += h * s;
  }
  // At most one full turn is taken off before the limits apply: 370 becomes 10 and is then
  // clamped. The yaw has no limits and simply accumulates.
  float angle = m_fY - pitchChange;
  if (angle < -360.f)
    angle += 360.f;
  else if (angle > 360.f)
    angle -= 360.f;
  m_fY = std::clamp(angle, m_fYMinLimit, m_fYMaxLimit);

  Shake shake{0.f, 0.f};
  if (!m_pShakeClock.IsUp()) shake = ShakeAt(m_pShakeClock.Progress01(), m_fShakeRotForce, m_fShakeZForce);
  follow->transform().SetLocalPosition({0.f, FollowHeight(*player), shake.kick});
  // The rotation is set in world space, so the view does not turn with the player it is parented
  // to.
  follow->transform().SetRotation(eng::Euler(m_fY, m_fX, shake.roll));
  // The brain runs last, once the follow object has its final pose for this frame.
  if (eng::CameraBrain* brain = m_pBrain.Get()) brain->Apply();
}

}  // namespace hw
