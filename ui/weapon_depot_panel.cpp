/*
 * Builds and drives a picture browser whose selection is a single index into the picture list.
 * OnCreate claims the one-instance slot and builds the parts, making a picture for each name read
 * from the content file; the first InitArgs then drops pictures without an item type and fills the
 * dictionary. The arrows and the advert callback change state and end in RefreshSelectedWeapon,
 * which works out what is shown from the index and the unlock record. The selected type is not
 * stored: it is read back from the picture's name.
 */
#include "ui/weapon_depot_panel.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "data/item_initial.h"
#include "engine/assets/resources.h"
#include "engine/core/engine.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_build.h"
#include "foundation/enum_traits.h"
#include "foundation/persist/player_progress.h"
#include "foundation/text/text_format.h"
#include "foundation/ui/ui_manager.h"

namespace hw {
namespace {

// Cuts at the first underscore, so "Weapon_Big_Axe" gives "Big_Axe". A name without one and a name
// that ends at it both give an empty text.
std::string_view AfterUnderscore(std::string_view name) {
  const std::size_t underscore = name.find('_');
  return underscore == std::string_view::npos ? std::string_view() : name.substr(underscore + 1);
}

// The picture names of the content file; none (logged) when it is missing or bad.
std::vector<std::string> PictureNames() {
  const eng::Resources* resources = eng::Resources::Current();
  if (!resources) return {};
  const std::filesystem::path file = resources->contentDir() / WeaponDepotPanel::kPictureFile;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    eng::Log::Warning("no weapon pictures in ", file.string(), "; the depot shows none");
    return {};
  }
  std::ostringstream text;
  text << in.rdbuf();
  // With exceptions turned off, bad JSON comes back as a discarded value, which the test below
  // catches together with a wrong shape.
  const nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
  const auto list = j.is_object() ? j.find("pictures") : j.end();
  if (j.is_discarded() || !j.is_object() || list == j.end() || !list->is_array()) {
    eng::Log::Error(file.string(), ": the weapon pictures must be an object with a list \"pictures\" of names");
    return {};
  }
  std::vector<std::string> names;
  for (const nlohmann::json& name : *list) {
    // One wrong entry drops the whole list, including the names already read.
    if (!name.is_string()) {
      eng::Log::Error(file.string(), ": a picture name must be a text");
      return {};
    }
    names.push_back(name.get<std::string>());
  }
  return names;
}

}  // namespace

EItemType WeaponDepotPanel::PictureType(std::string_view objectName) {
  const std::string_view name = AfterUnderscore(objectName);
  if (name.empty()) return EItemType::None;
  return EnumFromNameIgnoreCase<EItemType>(name).value_or(EItemType::None);
}

void WeaponDepotPanel::InitArgs(const UIArgs& args) {
  UIBase::InitArgs(args);
  // An empty dictionary marks the first opening. If no picture had a type it stays empty, and a
  // later opening goes over the already filtered list again.
  if (m_pWeaponImageDict.empty()) {
    // A picture that names no weapon stays hidden and out of the browsing.
    std::vector<eng::Handle<eng::GameObject>> kept;
    for (const eng::Handle<eng::GameObject>& h : m_pSelectedWeaponImageList) {
      eng::GameObject* picture = h.Get();
      if (!picture) continue;
      const EItemType type = PictureType(picture->name());
      if (type == EItemType::None) {
        eng::Log::Warning("weapon depot: the picture '", picture->name(), "' names no item type; left out");
        picture->SetActive(false);
        continue;
      }
      m_pWeaponImageDict.Add(type, h);
      kept.push_back(h);
    }
    m_pSelectedWeaponImageList = std::move(kept);
  }
  RefreshSelectedWeapon();
}

void WeaponDepotPanel::OnLeft() {
  m_iIndex = m_iIndex > 0 ? m_iIndex - 1 : 0;
  RefreshSelectedWeapon();
}

void WeaponDepotPanel::OnRight() {
  // Bounded by the pictures themselves, so the index always names one.
  const auto count = static_cast<std::int32_t>(m_pSelectedWeaponImageList.size());
  // With three pictures the index goes 0, 1, 2 and stays at 2. With none, count - 1 is -1 and the
  // max brings it to 0.
  m_iIndex = m_iIndex + 1 < count ? m_iIndex + 1 : std::max(count - 1, 0);
  RefreshSelectedWeapon();
}

EItemType WeaponDepotPanel::SelectedWeaponType() const {
  // An empty list still leaves the index at 0, so the range is tested before use; the answer is
  // then None, which RefreshSelectedWeapon shows as no picture.
  if (m_iIndex < 0 || static_cast<std::size_t>(m_iIndex) >= m_pSelectedWeaponImageList.size()) return EItemType::None;
  const eng::GameObject* picture = m_pSelectedWeaponImageList[static_cast<std::size_t>(m_iIndex)].Get();
  return picture ? PictureType(picture->name()) : EItemType::None;
}

void WeaponDepotPanel::RefreshSelectedWeapon() {
  const EItemType selected = SelectedWeaponType();
  for (const auto& [type, h] : m_pWeaponImageDict)
    if (eng::GameObject* picture = h.Get()) picture->SetActive(selected != EItemType::None && type == selected);
  // Null when the weapon has no unlock record; the else branch then treats it as unlocked.
  const ADUnLock* unlock = PlayerProgress::Instance().m_pWeaponUnlockDict.Find(selected);
  eng::GameObject* button = m_pRewardADButton.Get();
  if (unlock && unlock->IsLocked()) {
    if (eng::ui::Text* tips = m_TipsText.Get())
      tips->SetText(FormatText(kLockedFormat, unlock->m_iADUnlockCount, unlock->m_iADCurrentCount));
    if (eng::ui::Text* state = m_pLockStateText.Get()) state->SetText("");
    if (button) button->SetActive(true);
  } else {
    if (eng::ui::Text* state = m_pLockStateText.Get()) state->SetText(std::string(kUnlockedText));
    if (button) button->SetActive(false);
  }
}

void WeaponDepotPanel::ShowRewardAD() {
  if (s_showRewardAD) s_showRewardAD();
}

void WeaponDepotPanel::CallBackRewardAD() {
  // The credit goes to the weapon selected when this runs. The refresh follows because the added
  // advert may have been the last one needed.
  PlayerProgress::Instance().AddWeaponUnlockAdvert(SelectedWeaponType());
  RefreshSelectedWeapon();
}

void WeaponDepotPanel::Build() {
  using namespace eng::ui;
  eng::GameObject& self = gameObject();
  RectTransform& rect = RectTransform::Of(self);
  rect.SetAnchors(eng::Vector2(0.5f), eng::Vector2(0.5f));
  rect.SetSizeDelta({800.f, 560.f});
  const UIManager* ui = UIManager::Instance();
  for (const std::string& name : PictureNames()) {
    const EItemType type = PictureType(name);
    // A name without an item type still gets a picture, with no sprite; InitArgs hides it and
    // takes it out of the list.
    Image& picture = CreateImage(self, name, {0.f, 60.f}, {480.f, 300.f},
                                 ui && type != EItemType::None ? ui->GetItemSprite(type) : nullptr);
    picture.gameObject().SetActive(false);
    m_pSelectedWeaponImageList.emplace_back(&picture.gameObject());
  }
  m_pLockStateText = &CreateText(self, "LockState", {}, {0.f, -130.f}, {400.f, 40.f});
  m_TipsText = &CreateText(self, "Tips", {}, {0.f, -180.f}, {600.f, 40.f});
  Button& left = CreateButton(self, "OnLeft", {-340.f, 60.f}, {80.f, 80.f}, "<");
  BindClick(&left, *this, [this] { OnLeft(); });
  Button& right = CreateButton(self, "OnRight", {340.f, 60.f}, {80.f, 80.f}, ">");
  BindClick(&right, *this, [this] { OnRight(); });
  Button& advert = CreateButton(self, kRewardADButtonName, {0.f, -240.f}, {200.f, 60.f});
  BindClick(&advert, *this, [this] { ShowRewardAD(); });
  m_pRewardADButton = &advert.gameObject();
  Button& close = CreateButton(self, "OnClose", {360.f, 240.f}, {60.f, 60.f}, "X");
  BindClick(&close, *this, [this] { OnClose(); });
}

void WeaponDepotPanel::OnCreate() {
  if (s_instance && s_instance.Get() != this) {
    // The second panel leaves before it registers or builds anything. Nothing of this object is
    // used after the call, since it may be gone.
    eng::GetEngine().DestroyImmediate(&gameObject());
    return;
  }
  s_instance = this;
  if (!m_TipsText) Build();
  UIBase::OnCreate();
}

void WeaponDepotPanel::OnDestroy() {
  // A rejected second panel may also come through here; the test keeps it from clearing the slot
  // of the panel that stays.
  if (s_instance.Get() == this) s_instance.Reset();
  UIBase::OnDestroy();
}

void WeaponDepotPanel::Reflect(eng::FieldTable& t) {
  UIBase::Reflect(t);
  t.Add("m_pSelectedWeaponImageList", &WeaponDepotPanel::m_pSelectedWeaponImageList);
  t.Add("m_pLockStateText", &WeaponDepotPanel::m_pLockStateText);
  t.Add("m_TipsText", &WeaponDepotPanel::m_TipsText);
  t.Add("m_pRewardADButton", &WeaponDepotPanel::m_pRewardADButton);
}

}  // namespace hw
