// The player's role and the services the match offers other parts: the HUD and camera bound to
// the player, magazines given back as ammunition, delayed kills, a short silence, the delayed
// roguelike choice and the player's attribute values.
#include <algorithm>

#include "characters/animal_drivable.h"
#include "characters/character.h"
#include "characters/drivable.h"
#include "characters/role.h"
#include "characters/role_item.h"
#include "data/character_initial.h"
#include "data/game_util_grades.h"
#include "data/item_initial.h"
#include "data/stack_item.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "foundation/ui/ui_manager.h"
#include "match/match.h"
#include "match/player_input.h"

namespace hw {

// ---- The player's role ---------------------------------------------------------------------------

void Match::SetSelectedRole(Character& role) {
  // Player and team are set before the input and camera steps; PlayerTeamMagAmmoRecover and the
  // attribute getters read these two fields.
  m_pPlayer = &role;
  m_ePlayerTeam = role.m_eTeam;
  if (IPlayerInput* input = IPlayerInput::s_pInstance) {
    // One press drives one role: the previous role's bindings go first.
    input->RemoveAllInPutListener();
    // A character that is not a Role gets no bindings, and the former ones are already gone, so
    // input then drives nobody.
    if (auto* asRole = dynamic_cast<Role*>(&role)) input->SetInPutListener(asRole);
  }
  // A rider is followed at its mount's model, so the camera moves with the animal.
  eng::Transform* target = &role.transform();
  // Each failed step, such as no mount or a mount without a model, leaves the rider's own
  // transform as the target.
  if (IDrivable* drivable = role.Drivable(); drivable && drivable->Kind() == DrivableKind::AnimalDrivable)
    if (auto* mount = dynamic_cast<Character*>(role.m_pDrivable.Get()))
      if (eng::GameObject* model = mount->m_pModel.Get()) target = &model->transform();
  if (s_camera.follow) s_camera.follow(*target);
  // The camera hooks are optional and tested before each call. A stored distance of 0 means none
  // is set, and 2 is used.
  if (s_camera.cameraDistance)
    s_camera.cameraDistance(role.m_fNormalCameraDistance != 0.f ? role.m_fNormalCameraDistance : 2.f);
}

void Match::RemoveSelectedRole() {
  if (IPlayerInput* input = IPlayerInput::s_pInstance) input->RemoveAllInPutListener();
}

// Crouching lowers the focus height to 65 percent: an offset of 2 becomes 1.3.
eng::Vector3 Match::FollowOffsetOf(const Character& player) {
  const float h = player.Crouch() ? player.m_fFocusOffset * 0.65f : player.m_fFocusOffset;
  return {0.f, h, 0.f};
}

void Match::FollowTransOffset() {
  const Character* player = m_pPlayer.Get();
  if (player && s_camera.followLocalPosition) s_camera.followLocalPosition(FollowOffsetOf(*player));
}

// ---- Ammunition back from the magazines -------------------------------------------------------------

void Match::MagAmmoRecover(Role* role) {
  // A dead role keeps its magazines as they are.
  if (!role || role->IsDie()) return;
  for (StackItem& slot : role->m_pBackPackDataList) {
    IRoleItem* item = Role::LiveItemOf(slot);
    // LiveItemOf may find nothing for a slot, so null is tested first. Guns with an empty magazine
    // are passed over, as they have nothing to give back.
    if (!item || !item->IsGun() || item->MagazineAmmo() == 0) continue;
    const ItemInitial* record = item->RoleItemInitial();
    if (!record) continue;
    // The ammunition keeps the grade it was loaded with, so graded rounds don't come back as plain
    // ones.
    const EItemType ammo = GameUtil::ItemTypeWithGrade(record->m_eConsumeItemType, item->AmmoGrade());
    std::int32_t placed = 0;
    // placed reports how many rounds found room. With 30 loaded and 20 placed, 10 stay in the gun,
    // so no round is lost or doubled.
    StackItem::AddToList(role->m_pBackPackDataList, ammo, item->MagazineAmmo(), 0, placed);
    // What the backpack took leaves the magazine; the rest stays loaded.
    item->SetMagazineAmmo(item->MagazineAmmo() - placed);
  }
}

void Match::PlayerTeamMagAmmoRecover() {
  const HandleList<Character>* team = CharacterListOf(m_ePlayerTeam);
  if (!team) return;
  for (const eng::Handle<Character>& h : *team) {
    // Members that aren't roles, and handles whose character is gone, are logged and skipped; the
    // rest of the team is still served.
    if (auto* role = dynamic_cast<Role*>(h.Get()))
      MagAmmoRecover(role);
    else
      eng::Log::Error("pRole null");
  }
}

// ---- Timed services -------------------------------------------------------------------------------

eng::Routine Match::KillCharacterDelay(eng::Handle<Character> character, float delay) {
  // The flag is set before the wait, so it already holds during the delay.
  if (Character* c = character.Get()) c->m_bCreateForPool = true;
  co_await eng::WaitSeconds{delay};
  // The handle is resolved again because the character may have been destroyed while the routine
  // slept; a raw pointer kept across the wait could dangle.
  if (Character* c = character.Get(); c && c->m_pCurrentData) c->m_pCurrentData->SetHealth(0.f);
}

eng::Routine Match::Mute(float seconds) {
  // The scene search runs only while the cached handle is empty, so later calls reuse the
  // listener.
  if (!m_pAudioListenerCache)
    if (auto* listener = eng::GetEngine().FindObjectOfType<eng::AudioListener>()) m_pAudioListenerCache = listener;
  eng::Component* listener = m_pAudioListenerCache.Get();
  // Without a listener the routine ends here and never waits.
  if (!listener) co_return;
  listener->SetEnabled(false);
  co_await eng::WaitSeconds{seconds};
  // Looked up again after the wait, since the listener may have gone meanwhile.
  if (eng::Component* again = m_pAudioListenerCache.Get()) again->SetEnabled(true);
}

eng::Routine Match::DelayRoguelikeChoosePanel(float seconds) {
  co_await eng::WaitSeconds{seconds};
  // The UI manager is fetched after the wait, so one that has gone by then just means no panel.
  if (UIManager* ui = UIManager::Instance()) ui->ShowSurface(EUIType::RoguelikeChoosePanel, UIArgs{true});
}

// ---- The player's attributes ----------------------------------------------------------------------

namespace {

// Shared by the three getters below: f reads one value from the player's current data, and the
// result is 0 without a player or without data.
template <class F>
std::int32_t PlayerValue(const Match& match, F f) {
  const Character* player = match.m_pPlayer.Get();
  return player && player->m_pCurrentData ? f(*player->m_pCurrentData) : 0;
}

}  // namespace

// Despite the name, only the player's own value is read here and in the two getters below; no
// other team member is compared.
std::int32_t Match::MaxGlamourInTeam() const {
  return PlayerValue(*this, [](const CharacterData& d) { return d.m_iGlamour; });
}
std::int32_t Match::MaxFortuneInTeam() const {
  return PlayerValue(*this, [](const CharacterData& d) { return d.m_iFortune; });
}
std::int32_t Match::MaxIntellectInTeam() const {
  return PlayerValue(*this, [](const CharacterData& d) { return d.m_iIntellect; });
}

}  // namespace hw
