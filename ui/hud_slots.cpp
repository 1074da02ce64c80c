// The HUD's nine item slots: the first nine stacks of the player's backpack on the slot buttons,
// each with the item's sprite and a label (the equipment slot's name, the count, or the loaded
// and carried ammunition), and the highlight of the chosen slot.
#include <initializer_list>
#include <string>

#include "characters/character.h"
#include "characters/character_services.h"
#include "characters/role.h"
#include "characters/role_item.h"
#include "combat/items/item.h"
#include "combat/items/shield.h"
#include "combat/weapons/gun_weapon.h"
#include "data/item_initial.h"
#include "data/stack_item.h"
#include "match/match.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/graphic.h"
#include "engine/ui/sprite_field.h"
#include "foundation/enum_traits.h"
#include "foundation/text/text_table.h"
#include "foundation/ui/ui_manager.h"
#include "ui/hud_slots.h"
#include "ui/in_game_panel.h"
#include "ui/smart_button.h"

namespace hw {
namespace {

Character* Player() {
  IMatch* match = IMatch::Instance();
  return match ? match->m_pPlayer.Get() : nullptr;
}

// Types without a slot name of their own give an empty text, which leaves the button without a
// label.
std::string_view EquipSlotName(EEquipType type) {
  switch (type) {
    case EEquipType::Head: return TextTable::Text_HeadSlot();
    case EEquipType::Arm: return TextTable::Text_HandSlot();
    case EEquipType::Chest: return TextTable::Text_Chest();
    case EEquipType::Foot: return TextTable::Text_FeetSlot();
    case EEquipType::Shield: return TextTable::Text_Shield();
    case EEquipType::Bag: return TextTable::Text_BackSlot();
    default: return {};
  }
}

// A slot button's frame is its parent object; its highlight its first child.
eng::GameObject* FrameOf(SmartButton& button) {
  eng::Transform* parent = button.gameObject().transform().parent();
  return parent ? &parent->gameObject() : nullptr;
}

// Depends on the order of the children: another object placed first under the button would be
// switched on and off in the highlight's stead.
eng::GameObject* HighlightOf(SmartButton& button) {
  const auto& children = button.gameObject().transform().children();
  return children.empty() ? nullptr : &children.front()->gameObject();
}

// Writes only when the text differs, since refreshes repeat often with nothing changed.
void SetLabel(SmartButton& button, std::string_view text) {
  if (eng::ui::Text* label = button.m_pText.Get(); label && label->text() != text) label->SetText(std::string(text));
}

}  // namespace

// Adds up the counts of all stacks in the backpack, not just the nine shown, whose record has the
// asset type this weapon consumes. Two matching stacks of 30 and 42 give 72.
std::int32_t InGamePanel::CountBackPackAmmo(const StackItem& stack) const {
  const Character* player = Player();
  if (!player || !stack.m_pItemInitial) return 0;
  const EItemType ammo = stack.m_pItemInitial->m_eConsumeItemType;
  std::int32_t count = 0;
  for (const StackItem& s : player->m_pBackPackDataList)
    if (s.m_eItemType != EItemType::None && s.m_pItemInitial && s.m_pItemInitial->m_eAssetItemType == ammo)
      count += s.m_iCount;
  return count;
}

// Draws the stack on the button and returns whether the button should be visible; RefreshInfoSlot
// passes that on to ActiveButtonTextGo. An empty stack returns false before anything on the button
// is touched.
bool InGamePanel::RefreshSlotButton(SmartButton& button, const StackItem* stack) {
  if (!stack || stack->m_eItemType == EItemType::None || !stack->m_pItemInitial) return false;
  const ItemInitial& record = *stack->m_pItemInitial;
  // The sprite is looked up only when the slot's asset type changes; a changed count alone
  // rewrites just the label.
  if (button.m_eAssetItemTypeCache != record.m_eAssetItemType) {
    button.m_eAssetItemTypeCache = record.m_eAssetItemType;
    if (const UIManager* manager = UIManager::Instance())
      if (auto* image = button.gameObject().GetComponent<eng::ui::Image>())
        image->SetSprite(manager->GetItemSprite(record.m_eAssetItemType));
  }
  // Decided before the consumed type, so equipment never shows a count or ammunition. The slot's
  // name appears only while the piece is worn.
  if (record.m_eEquipType != EEquipType::None) {
    SetLabel(button, stack->m_bEquip ? EquipSlotName(record.m_eEquipType) : std::string_view{});
    return true;
  }
  switch (record.m_eConsumeItemType) {
    // Items that consume nothing show their count, but a single one goes unlabelled: 5 gives "5",
    // 1 gives no text, and 0 hides the button.
    case EItemType::None:
      SetLabel(button, stack->m_iCount == 1 ? std::string() : std::to_string(stack->m_iCount));
      return stack->m_iCount > 0;
    case EItemType::AmmoArrow: SetLabel(button, {}); return true;
    default: {
      // A stack without a live item object has no magazine to read and counts as 0 loaded. With 12
      // loaded and 72 carried the label reads "12/72".
      const Item* item = stack->m_pItem.Get();
      const int loaded = item ? item->MagazineAmmo() : 0;
      SetLabel(button, std::to_string(loaded) + "/" + std::to_string(CountBackPackAmmo(*stack)));
      return true;
    }
  }
}

// Switches the slot's frame, the button's parent, and touches it only when the cached state
// changes. ActiveButtonTextGo does the same for the button object itself.
void InGamePanel::ActiveSlot(std::size_t i, bool active) {
  if (!eng::ui::ChangeField(m_bActiveSlot[i], active)) return;
  if (SmartButton* button = SlotButton(i))
    if (eng::GameObject* frame = FrameOf(*button)) frame->SetActive(active);
}

void InGamePanel::ActiveButtonTextGo(std::size_t i, bool active) {
  if (!eng::ui::ChangeField(m_bActiveButtonTextGo[i], active)) return;
  if (SmartButton* button = SlotButton(i)) button->gameObject().SetActive(active);
}

// Three outcomes: no stack hides frame and button, an empty stack shows the frame alone, and a
// stack with an item shows both. An index outside the slot buttons is ignored, so callers may pass
// any backpack position.
void InGamePanel::RefreshInfoSlot(const StackItem* stack, std::int32_t index) {
  if (index < 0 || index >= static_cast<std::int32_t>(kSlotButtonCount)) return;
  const auto i = static_cast<std::size_t>(index);
  ActiveSlot(i, stack != nullptr);
  SmartButton* button = SlotButton(i);
  ActiveButtonTextGo(i, button && RefreshSlotButton(*button, stack));
}

// Visits every slot so the former highlight goes out as the new one comes on; an index that
// matches no slot leaves all of them dark.
void InGamePanel::RefreshSlotHighlight() {
  for (std::size_t i = 0; i < kSlotButtonCount; ++i)
    if (SmartButton* button = SlotButton(i))
      if (eng::GameObject* highlight = HighlightOf(*button))
        highlight->SetActive(static_cast<std::int32_t>(i) == m_iSlotIndex);
}

void InGamePanel::RefreshInfo() {
  Character* player = Player();
  if (!player) return;
  RefreshInfoHealth();
  const std::vector<StackItem>& backpack = player->m_pBackPackDataList;
  // Slots past the end of the backpack get null, which clears those left over from a fuller one:
  // with 3 stacks, slots 0 to 2 are drawn and the rest are hidden. The pointers into the vector
  // serve only for the duration of the call.
  for (std::size_t i = 0; i < kSlotButtonCount; ++i)
    RefreshInfoSlot(i < backpack.size() ? &backpack[i] : nullptr, static_cast<std::int32_t>(i));
  ActiveButtonB(player->m_pAcitveShield.Get() != nullptr);
  RefreshMagicSprite(*player);
}

void InGamePanel::AwakeSlots() {
  // Starts the cache from the buttons' real state. If the two disagreed, the first
  // ActiveButtonTextGo could take the wanted state for the current one and skip the switch.
  for (std::size_t i = 0; i < kSlotButtonCount; ++i)
    if (const SmartButton* button = SlotButton(i)) m_bActiveButtonTextGo[i] = button->gameObject().activeSelf();
  // These hooks are static and capture no HUD; each looks up the instance when called and skips
  // the HUD refresh if there is none.
  UIManager::s_screenParts.inGamePanelRefresh = [] { if (InGamePanel* hud = Instance()) hud->RefreshInfo(); };
  GunWeapon::s_hooks.refreshInfoSlot = [](StackItem& slot, std::int32_t index) {
    if (InGamePanel* hud = Instance()) hud->RefreshInfoSlot(&slot, index);
  };
  // The player's switch of the item in hand: the button icons follow it, the slots refresh.
  Role::s_hudButtonSprites = [](Role& role) {
    IRoleItem* item = role.ActiveRoleItem();
    // Empty hands give a null record, for which SpriteReplace falls back to its first sprite.
    const ItemInitial* record = item ? item->RoleItemInitial() : nullptr;
    if (Match* match = Match::Instance())
      for (const auto& handle : match->m_pButtonSpriteList)
        if (auto* sprite = dynamic_cast<ButtonSprite*>(handle.Get())) sprite->SpriteReplace(record);
    if (InGamePanel* hud = Instance()) hud->RefreshInfo();
  };
}

// ---- ButtonSprite ----

void ButtonSprite::EnableImage(bool enabled) {
  if (!eng::ui::ChangeField(m_bEnableImage, enabled)) return;
  if (eng::ui::Image* image = m_pImage.Get()) image->SetEnabled(enabled);
}

// Picks the icon in three steps: the first sprite as the default, then an entry that names the
// exact asset type, then the first entry whose root type the item has. The lists run parallel by
// index, and each scan stops at the shorter one. On the use button a "Bow" takes HUD/Bow by name,
// although its Primary entry for HUD/Shoot comes earlier.
void ButtonSprite::SpriteReplace(const ItemInitial* item) {
  eng::ui::Image* image = m_pImage.Get();
  if (!image) return;
  std::shared_ptr<const eng::ui::Sprite> sprite = m_pSpriteList.empty() ? nullptr : m_pSpriteList.front();
  bool chosen = false;
  if (item) {
    const std::string_view name = EnumName(item->m_eAssetItemType);
    for (std::size_t i = 0; i < m_pAssetItemTypeList.size() && i < m_pSpriteList.size(); ++i)
      if (m_pAssetItemTypeList[i] == name) {
        sprite = m_pSpriteList[i];
        chosen = true;
        break;
      }
    // The mask holds the bits of all listed root types, so an item that shares none of them skips
    // the scan and keeps the default.
    if (!chosen && (item->m_iRootItemType & m_iRootItemTypeMask) != 0)
      for (std::size_t i = 0; i < m_pRootItemTypeList.size() && i < m_pSpriteList.size(); ++i)
        if ((item->m_iRootItemType & (1 << static_cast<int>(m_pRootItemTypeList[i]))) != 0) {
          sprite = m_pSpriteList[i];
          break;
        }
  }
  if (image->sprite() != sprite) image->SetSprite(sprite);
  // With no sprite to show, the image is switched off instead of being drawn without one.
  EnableImage(sprite != nullptr);
}

void ButtonSprite::JoinMatch() {
  // Called from both OnCreate and OnStart, so this flag keeps the component from entering the
  // match's list twice.
  if (m_bJoined) return;
  if (Match* match = Match::Instance()) {
    match->m_pButtonSpriteList.emplace_back(this);
    m_bJoined = true;
  }
}

void ButtonSprite::OnCreate() {
  m_pImage = gameObject().GetComponent<eng::ui::Image>();
  // Taken from the image itself so that EnableImage compares against the true state at its first
  // call.
  m_bEnableImage = m_pImage && m_pImage->enabled();
  JoinMatch();
  // Derived from the root type list as it stands now; entries added after this point would not be
  // in the mask and could be passed over by SpriteReplace.
  m_iRootItemTypeMask = 0;
  for (ERootItemType t : m_pRootItemTypeList) m_iRootItemTypeMask |= 1 << static_cast<int>(t);
}

// Second chance to register, for a component created before the match existed.
void ButtonSprite::OnStart() { JoinMatch(); }

void AddHudButtonSprites(SmartButton& useButton, SmartButton& reloadButton) {
  struct Entry {
    const char* sprite;
    ERootItemType root;
    const char* name;  // an item type name that chooses the sprite before any root type
  };
  const auto add = [](SmartButton& button, std::initializer_list<Entry> entries) {
    // The lists are read when the component wakes, so it wakes on an inactive object.
    eng::GameObject& object = button.gameObject();
    // Remembered so that a button that was hidden stays hidden afterwards.
    const bool active = object.activeSelf();
    object.SetActive(false);
    auto* sprites = object.AddComponent<ButtonSprite>();
    // All three lists grow together for each entry, which keeps the shared index that
    // SpriteReplace relies on.
    for (const Entry& e : entries) {
      sprites->m_pSpriteList.push_back(eng::ui::Sprite::Create(e.sprite));
      sprites->m_pRootItemTypeList.push_back(e.root);
      sprites->m_pAssetItemTypeList.emplace_back(e.name);
    }
    object.SetActive(active);
  };
  using R = ERootItemType;
  // The first entry is the default, so its place matters. The Bow entry can stand last because
  // names are matched before root types.
  add(useButton, {{"HUD/Punch", R::None, ""},
                  {"HUD/Shoot", R::Primary, ""},
                  {"HUD/Shoot", R::Secondary, ""},
                  {"HUD/Slash", R::Melee, ""},
                  {"HUD/Throw", R::Throw, ""},
                  {"HUD/Block", R::Shield, ""},
                  {"HUD/Heal", R::Medicine, ""},
                  {"HUD/Deploy", R::Deploy, ""},
                  {"HUD/Drink", R::ManaPotion, ""},
                  {"HUD/Bow", R::Primary, "Bow"}});
  // Root types not listed here, such as Throw, fall back to the first entry, HUD/Reload.
  add(reloadButton, {{"HUD/Reload", R::None, ""},
                     {"HUD/Reload", R::Primary, ""},
                     {"HUD/Reload", R::Secondary, ""},
                     {"HUD/Roll", R::Melee, ""},
                     {"HUD/Rotate", R::Deploy, ""}});
}

// Only the three lists are exposed; the image handle and the mask are worked out from the object
// and the lists in OnCreate.
void ButtonSprite::Reflect(eng::FieldTable& t) {
  t.Add("m_pSpriteList", &ButtonSprite::m_pSpriteList);
  t.Add("m_pRootItemTypeList", &ButtonSprite::m_pRootItemTypeList);
  t.Add("m_pAssetItemTypeList", &ButtonSprite::m_pAssetItemTypeList);
}

}  // namespace hw
