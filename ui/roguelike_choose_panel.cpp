/*
 * Draws the offers of the roguelike choice and gives the picked one to the player. InitArgs fills
 * the pools and hands each cell an item or a magic through SetInfo. A click goes from OnClick
 * straight to OnClickADCallBack in free mode; in advert mode it stores the cell's index, requests
 * the advert, and OnADRewarded later finds the cell by that index. Advert mode stops the game's
 * time on opening, and DisablePanel starts it again. The static hooks are tested before use, so an
 * unbound one skips its step.
 */
#include "ui/roguelike_choose_panel.h"

#include <algorithm>
#include <string>

#include "characters/character.h"
#include "characters/role.h"
#include "combat/items/slot_lists.h"
#include "combat/magic/magic_grant.h"
#include "data/game_util_grades.h"
#include "data/item_initial.h"
#include "data/item_registry.h"
#include "data/magic/magic.h"
#include "data/stack_item.h"
#include "data/static_info.h"
#include "engine/core/engine.h"
#include "engine/core/field_table.h"
#include "engine/ui/graphic.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_build.h"
#include "foundation/game_util_enums.h"
#include "foundation/text/text_table.h"
#include "foundation/ui/ui_manager.h"
#include "ui/camera_manager.h"

namespace hw {
namespace {

void SetTimeScale(float scale) { eng::GetEngine().time().timeScale = scale; }

// Picks an index into a list of count entries, which relies on Range leaving out its upper bound.
// A count of zero or less gives 0 without a draw; since 0 is an index only if the list has an
// entry, the pools must not be empty.
int Draw(int count) { return count > 0 ? eng::GetEngine().random().Range(0, count) : 0; }

}  // namespace

// ---- The pools ----------------------------------------------------------------------------------

const std::vector<EItemType>& RoguelikeChoosePanel::ItemPoolTypes() {
  using I = EItemType;
  // OfferFor compares these entries with the base value of carried items, so each entry has to be
  // the base type of its family for an upgrade to be found. The list is built at the first call
  // and shared afterwards.
  static const std::vector<EItemType> kTypes = {
      I::AACHoneyBadger, I::AK74, I::AKM, I::AUGA3, I::AWP, I::BAR, I::Barrett, I::BenelliM4, I::BerettaM12S,
      I::BerthierM1916, I::DesertEagle, I::Famas, I::GatlingGun, I::Groza, I::Kar98k, I::M3A1, I::M16, I::M24,
      I::M762, I::M1911, I::MCXSpear, I::MDR, I::MG42, I::Mossberg590, I::MP5A2, I::MP5K, I::MP5PDW, I::MP5SD,
      I::MP9, I::MP40, I::P90, I::R870, I::Scout, I::SPAS12, I::SVD, I::Thompson, I::VSS, I::RocketLauncher,
      I::AK47, I::AUG, I::Kriss, I::M4A1, I::M60E4, I::Scar, I::Shotgun, I::Sniper0, I::Medkit, I::Katana,
      I::M2Browning, I::AmmoMagnum, I::Ammo45, I::Ammo556, I::Ammo762, I::AmmoShotgun, I::HeavyBag, I::LightBag};
  return kTypes;
}

// The list belongs to the class, so all panels share it. It is filled when found empty, and
// callers get a reference to it, not a copy.
const std::vector<EMagicType>& RoguelikeChoosePanel::GetMagicTypeList() {
  if (m_pMagicTypeList.empty()) {
    using M = EMagicType;
    m_pMagicTypeList = {
        M::HealCircle, M::StunKnife, M::EchoStomp, M::DashMove, M::FlashBack, M::EnergyShield, M::Earthshatter,
        M::Jet, M::Barrage, M::ShieldingField, M::SummonZombie, M::CeleritySpell, M::PoisonedDagger,
        M::AssaultBuff, M::PushBomb, M::AbsorbBomb, M::HealSelf, M::RopeBolt, M::SkillLandmine, M::SilenceSpell,
        M::SelfExplosion, M::Propulsion, M::ShieldBolt, M::PinBall, M::Nothingness, M::Portal, M::ElectronicGuard,
        M::Flight, M::TimeBomb, M::Stealth, M::SkillMortar, M::IceWall, M::TrackHeal, M::SkillFlashbang,
        M::SlideShovel, M::Clone, M::Taunt, M::DogMagic, M::StrikeAura, M::MeteoriteFall, M::Meditate,
        M::DecelerationArea, M::ThunderRolling, M::StealCoin, M::KnockDownStone, M::SwordEnergyWave,
        M::FasterAttack, M::AmmoRecovery, M::BloodFrenzy};
  }
  return m_pMagicTypeList;
}

// Two rules hang on this test: OfferFor leaves ammunition ungraded, and a grant of it is
// multiplied by kAmmoStackFactor. A new ammunition type missing here would be treated like a
// weapon in both places.
bool RoguelikeChoosePanel::IsAmmunition(EItemType type) {
  switch (type) {
    case EItemType::AmmoMagnum:
    case EItemType::Ammo45:
    case EItemType::Ammo556:
    case EItemType::Ammo762:
    case EItemType::AmmoShotgun: return true;
    default: return false;
  }
}

// Walks the whole backpack for slots of the drawn family and keeps the highest grade. If AKM is
// drawn and a White AKM is the sole match, best stays AKM and the offer is the next quality above
// it. With no match, AKM itself is offered.
EItemType RoguelikeChoosePanel::OfferFor(EItemType drawn, const Character* player) {
  if (IsAmmunition(drawn) || !player) return drawn;
  EItemType best = drawn;
  EGrade bestGrade = EGrade::White;
  // Needed beside best: an item of White grade or lower does not replace best, so best alone could
  // not tell a carried base item from none at all.
  bool carried = false;
  for (const StackItem& slot : player->m_pBackPackDataList) {
    if (slot.m_eItemType == EItemType::None || GameUtil::BaseEnumValue(slot.m_eItemType) != drawn) continue;
    carried = true;
    // The grade is read from the enumerator's name, so renaming an item type can change the grade
    // found here.
    const EGrade g = GameUtil::GradeOfName(EnumName(slot.m_eItemType));
    if (g > bestGrade) {
      bestGrade = g;
      best = slot.m_eItemType;
    }
  }
  return carried ? GameUtil::NextQualityItemType(best) : drawn;
}

// ---- The panel ----------------------------------------------------------------------------------

void RoguelikeChoosePanel::InitArgs(const UIArgs& args) {
  UIBase::InitArgs(args);
  // A missing argument gives a null pointer, which counts as free mode.
  const bool* advert = UIArg<bool>(args, 0);
  m_bADRoguelikeChoose = advert && *advert;
  // Set in both modes, because the same panel may have been opened in the other mode before.
  if (eng::GameObject* bg = m_pADBGImage.Get()) bg->SetActive(m_bADRoguelikeChoose);
  if (m_bADRoguelikeChoose) {
    if (eng::ui::Text* text = m_pADText.Get()) text->SetText(std::string(TextTable::Text_WatchAnAdToGet()));
    if (UIManager* ui = UIManager::Instance()) ui->ActiveInGamePanelAndMinimapAndNarrat(false);
  }
  // The pool is a member, so later openings reuse it. Weights are added just when the pool is
  // empty, which keeps them from piling up with each opening.
  if (m_pItemTypePool.empty()) {
    for (EItemType t : ItemPoolTypes()) m_pItemWeightList.emplace_back(t, 1.f);
    ItemWeight::ExpandByWeight(m_pItemWeightList, m_pItemTypePool);
  }
  const std::vector<EMagicType>& magics = GetMagicTypeList();
  // May be null; OfferFor then returns the drawn type unchanged.
  const Character* player = s_player ? s_player() : nullptr;
  std::int32_t index = 0;
  for (const eng::Handle<RoguelikeChooseCell>& h : m_pRoguelikeChooseCellList) {
    RoguelikeChooseCell* cell = h.Get();
    if (!cell) continue;
    // With the upper bound left out, r runs from 0 to 10: nine of the eleven values (2 to 10) give
    // an item, two (0 and 1) a magic. Each cell draws on its own, so two cells can show the same
    // offer.
    const int r = eng::GetEngine().random().Range(0, 11);
    if (r > 1) {
      const EItemType drawn = m_pItemTypePool[static_cast<std::size_t>(Draw(static_cast<int>(m_pItemTypePool.size())))];
      cell->SetInfo(index, OfferFor(drawn, player), *this);
    } else {
      cell->SetInfo(index, magics[static_cast<std::size_t>(Draw(static_cast<int>(magics.size())))], *this);
    }
    ++index;
  }
  // Free mode leaves the time running.
  if (m_bADRoguelikeChoose) SetTimeScale(0.f);
}

// Restores time and HUD in both modes, so no record of the mode is needed here. The scale becomes
// exactly 1, whatever it was before the panel opened.
void RoguelikeChoosePanel::DisablePanel() {
  UIBase::DisablePanel();
  SetTimeScale(1.f);
  if (UIManager* ui = UIManager::Instance()) ui->ActiveInGamePanelAndMinimapAndNarrat(true);
}

// Relies on OnClick having stored the index of the pending pick. The cast turns a negative index
// into a very large one, so the single comparison rejects both ends of the range.
void RoguelikeChoosePanel::OnADRewarded() {
  const auto i = static_cast<std::size_t>(m_bADRoguelikeChooseIndex);
  if (i >= m_pRoguelikeChooseCellList.size()) return;
  if (RoguelikeChooseCell* cell = m_pRoguelikeChooseCellList[i].Get()) cell->OnClickADCallBack();
}

void RoguelikeChoosePanel::OnDrag(eng::Vector2 delta) {
  if (TouchPad* pad = TouchPad::Instance()) pad->Drag(delta);
}

void RoguelikeChoosePanel::OnCreate() {
  UIBase::OnCreate();
  // Cells that are already present are kept; building again would add a second set.
  if (m_pRoguelikeChooseCellList.empty()) Build();
}

void RoguelikeChoosePanel::Build() {
  using namespace eng::ui;
  eng::GameObject& root = gameObject();
  RectTransform::Of(root).Stretch();
  // Two TouchPad classes meet here: the widget eng::ui::TouchPad catches the touches over the full
  // 1920 by 1080 area, and hw::TouchPad turns the view. Press, drag and release are all forwarded,
  // so the camera pad sees a complete gesture.
  eng::ui::TouchPad& drag = CreateTouchPad(root, "DragArea", {}, {1920.f, 1080.f});
  drag.onDown.AddListener(this, [] {
    if (hw::TouchPad* pad = hw::TouchPad::Instance()) pad->Press();
  });
  drag.onDrag.AddListener(this, [this](eng::Vector2 delta) { OnDrag(delta); });
  drag.onUp.AddListener(this, [] {
    if (hw::TouchPad* pad = hw::TouchPad::Instance()) pad->Release();
  });
  Image& bg = CreateImage(root, "ADBGImage", {0.f, 300.f}, {600.f, 80.f});
  m_pADBGImage = &bg.gameObject();
  m_pADText = &CreateText(bg.gameObject(), "ADText", {}, {}, {560.f, 60.f});
  for (std::int32_t i = 0; i < kCellCount; ++i) {
    // The cells are centred on the middle one: indices 0, 1 and 2 give x of -420, 0 and 420. At a
    // width of 380 that leaves gaps of 40.
    Button& b = CreateButton(root, "Cell_" + std::to_string(i), {(static_cast<float>(i) - 1.f) * 420.f, 0.f},
                             {380.f, 420.f});
    auto* cell = b.gameObject().AddComponent<RoguelikeChooseCell>();
    cell->m_pIconImage = &CreateImage(b.gameObject(), "Icon", {0.f, 80.f}, {200.f, 200.f});
    cell->m_pNameText = &CreateText(b.gameObject(), "Name", {}, {0.f, -60.f}, {360.f, 40.f});
    cell->m_pDescriptionText = &CreateText(b.gameObject(), "Description", {}, {0.f, -140.f}, {360.f, 100.f});
    cell->m_pRoguelikeChoosePanel = this;
    // The plain pointer is good for the button's click because cell and button sit on the same
    // object.
    BindClick(&b, *cell, [cell] { cell->OnClick(); });
    m_pRoguelikeChooseCellList.emplace_back(cell);
  }
  BindClick(&CreateButton(root, kCloseButtonName, {850.f, 480.f}, {120.f, 60.f}), *this, [this] { OnClose(); });
}

void RoguelikeChoosePanel::Reflect(eng::FieldTable& t) {
  UIBase::Reflect(t);
  t.Add("m_pADBGImage", &RoguelikeChoosePanel::m_pADBGImage);
  t.Add("m_pADText", &RoguelikeChoosePanel::m_pADText);
}

// ---- The cells ----------------------------------------------------------------------------------

void RoguelikeChooseCell::SetInfo(std::int32_t index, EMagicType magic, RoguelikeChoosePanel& panel) {
  m_iIndex = index;
  m_pRoguelikeChoosePanel = &panel;
  // The item half is cleared because OnClickADCallBack tests m_pItemInitial first; a leftover
  // record would grant the old item instead of this magic.
  m_eItemType = EItemType::None;
  m_pItemInitial = nullptr;
  m_eMagicType = magic;
  const auto* found = StaticInfo::Instance().m_pMagicInitialData.Find(magic);
  // A magic without data leaves this null: the texts become empty and a pick grants nothing.
  m_pMagic = found ? *found : nullptr;
  m_eGrade = EGrade::Gray;
  // The texts are rewritten just when the offer differs from the one shown. m_bShownAny covers the
  // first call, where a magic whose value is zero would equal the initial fields and seem already
  // shown.
  if (!m_bShownAny || m_eShownItem != EItemType::None || m_eShownMagic != magic) {
    m_bShownAny = true;
    m_eShownMagic = magic;
    m_eShownItem = EItemType::None;
    if (eng::ui::Text* t = m_pNameText.Get()) t->SetText(m_pMagic ? m_pMagic->m_sName : std::string());
    if (eng::ui::Text* t = m_pDescriptionText.Get()) t->SetText(m_pMagic ? m_pMagic->m_sDescription : std::string());
  }
  if (eng::ui::Image* icon = m_pIconImage.Get())
    if (const UIManager* ui = UIManager::Instance()) icon->SetSprite(ui->GetMagicSprite(magic));
}

void RoguelikeChooseCell::SetInfo(std::int32_t index, EItemType item, RoguelikeChoosePanel& panel) {
  m_iIndex = index;
  m_pRoguelikeChoosePanel = &panel;
  m_eMagicType = EMagicType{};
  m_pMagic = nullptr;
  m_eItemType = item;
  m_pItemInitial = FindItemInitial(item);
  m_eGrade = m_pItemInitial ? m_pItemInitial->m_eGrade : EGrade::None;
  // Comparing the item is enough, because a magic offer resets m_eShownItem to None. AKM, then a
  // magic, then AKM again therefore rewrites the texts.
  if (!m_bShownAny || m_eShownItem != item) {
    m_bShownAny = true;
    m_eShownItem = item;
    if (eng::ui::Text* t = m_pNameText.Get()) t->SetText(m_pItemInitial ? m_pItemInitial->m_sName : std::string());
    if (eng::ui::Text* t = m_pDescriptionText.Get())
      t->SetText(m_pItemInitial ? m_pItemInitial->m_sDescription : std::string());
  }
  if (eng::ui::Image* icon = m_pIconImage.Get())
    if (const UIManager* ui = UIManager::Instance())
      icon->SetSprite(ui->GetItemSprite(m_pItemInitial ? m_pItemInitial->m_eAssetItemType : item));
}

void RoguelikeChooseCell::OnClick() {
  RoguelikeChoosePanel* panel = m_pRoguelikeChoosePanel.Get();
  if (!panel) return;
  if (!panel->m_bADRoguelikeChoose) {
    OnClickADCallBack();
    return;
  }
  // Stored before the request, since OnADRewarded reads it and the hook could answer within the
  // call.
  panel->m_bADRoguelikeChooseIndex = m_iIndex;
  if (RoguelikeChoosePanel::s_showRewardedAdvert) RoguelikeChoosePanel::s_showRewardedAdvert();
}

// Closes the panel and refreshes the status even when nothing could be granted, for example with
// no player or a magic already owned.
void RoguelikeChooseCell::OnClickADCallBack() {
  Character* player = RoguelikeChoosePanel::s_player ? RoguelikeChoosePanel::s_player() : nullptr;
  if (player) {
    std::vector<StackItem>& backpack = player->m_pBackPackDataList;
    if (m_pItemInitial) {
      const bool ammo = RoguelikeChoosePanel::IsAmmunition(m_eItemType);
      // With a stack limit of 60, ammunition gives 180 pieces and another item 60.
      const std::int32_t count = StackItem::StackLimitOf(m_pItemInitial) * (ammo ? kAmmoStackFactor : 1);
      StackItem* slot = StackItem::AddToList(backpack, m_eItemType, count, 0);
      // A weapon brings its ammunition along. Both None and End stand for an item that consumes
      // nothing.
      const EItemType consumed = m_pItemInitial->m_eConsumeItemType;
      if (consumed != EItemType::None && consumed != EItemType::End) {
        const std::int32_t limit = StackItem::StackLimitOf(FindItemInitial(consumed));
        // For a total of 150 and a limit of 60 the loop adds 60 twice and the last call adds 30.
        // The limit > 0 test stops a zero limit from looping without end; the whole total then
        // goes in as one addition.
        std::int32_t left = m_pItemInitial->m_iTotalAmmo;
        // Full stacks first, then the rest as one more addition.
        for (; left >= limit && limit > 0; left -= limit) StackItem::AddToList(backpack, consumed, limit, 0);
        if (left > 0) StackItem::AddToList(backpack, consumed, left, 0);
      }
      // The slot pointer stays valid: adding to a list never resizes it.
      if (slot && SlotLists::ShouldAutoEquip(backpack, *slot, true)) {
        slot->m_bEquip = true;
        // Other characters than a Role just keep the equip flag on the slot.
        if (auto* role = dynamic_cast<Role*>(player)) role->EquipItem(*slot, false);
      }
    } else if (m_pMagic && !player->m_pCurrentMagicDict.contains(m_eMagicType)) {
      GrantReplacingMagic(*player, *m_pMagic);
      // Runs only after a magic was granted, as an item leaves the magic buttons unchanged.
      if (RoguelikeChoosePanel::s_refreshMagicButtons) RoguelikeChoosePanel::s_refreshMagicButtons(*player);
    }
  }
  if (RoguelikeChoosePanel* panel = m_pRoguelikeChoosePanel.Get()) panel->OnClose();
  // Uses static state alone, because the panel has been told to close by now.
  if (RoguelikeChoosePanel::s_refreshStatus) RoguelikeChoosePanel::s_refreshStatus();
}

void RoguelikeChooseCell::Reflect(eng::FieldTable& t) {
  t.Add("m_pNameText", &RoguelikeChooseCell::m_pNameText);
  t.Add("m_pDescriptionText", &RoguelikeChooseCell::m_pDescriptionText);
  t.Add("m_pIconImage", &RoguelikeChooseCell::m_pIconImage);
}

}  // namespace hw
