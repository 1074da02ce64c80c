/*
 * Takes a snapshot of the running match as JSON, reading the live objects without changing them.
 * PlayerJson goes from the match to its player and that player's current data, while HudJson reads
 * the widgets of the in-game panel, so the two can be compared. Whatever is absent becomes a JSON
 * null or an empty label instead of an error.
 */
#include "app/ui_player.h"

#include <cstddef>

#include "characters/character.h"
#include "characters/character_services.h"
#include "characters/role.h"
#include "characters/role_item.h"
#include "data/character_initial.h"
#include "data/enums/character_types.h"
#include "data/enums/item_types.h"
#include "data/item_initial.h"
#include "data/stack_item.h"
#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "foundation/enum_traits.h"
#include "ui/in_game_panel.h"
#include "ui/smart_button.h"

namespace app {
namespace {

using nlohmann::json;

constexpr std::size_t kShownStacks = 9;

// Tells a missing bar from a hidden one: no image gives null, while an inactive or disabled image
// gives 0 whatever its fill amount.
json FillOf(const eng::Handle<eng::ui::Image>& handle) {
  const eng::ui::Image* image = handle.Get();
  if (!image) return nullptr;
  return image->gameObject().activeInHierarchy() && image->enabled() ? json(image->fillAmount()) : json(0.f);
}

}  // namespace

json PlayerJson() {
  const hw::IMatch* match = hw::IMatch::Instance();
  hw::Character* player = match ? match->m_pPlayer.Get() : nullptr;
  if (!player || !player->m_pCurrentData) return nullptr;
  const hw::CharacterData& data = *player->m_pCurrentData;
  json j;
  j["type"] = hw::EnumName(player->m_eCharacterType);
  j["health"] = data.Health();
  j["maxHealth"] = player->MaxHealth();
  j["mana"] = data.m_fMana;
  j["hunger"] = data.m_fHunger;
  j["thirst"] = data.m_fThirst;
  // A player that is not a Role has no item in hand here, so "item" is null.
  auto* role = dynamic_cast<hw::Role*>(player);
  const hw::IRoleItem* item = role ? role->ActiveRoleItem() : nullptr;
  const hw::ItemInitial* record = item ? item->RoleItemInitial() : nullptr;
  j["item"] = record ? json(hw::EnumName(record->m_eItemType)) : json(nullptr);
  json backpack = json::array();
  // Stops at the list's end or after nine stacks, so the array may be shorter than nine.
  for (std::size_t i = 0; i < player->m_pBackPackDataList.size() && i < kShownStacks; ++i) {
    const hw::StackItem& stack = player->m_pBackPackDataList[i];
    backpack.push_back({{"type", hw::EnumName(stack.m_eItemType)}, {"count", stack.m_iCount}, {"equip", stack.m_bEquip}});
  }
  j["backpack"] = backpack;
  return j;
}

json HudJson() {
  const hw::InGamePanel* hud = hw::InGamePanel::Instance();
  if (!hud) return nullptr;
  json j;
  const eng::ui::Text* timer = hud->m_pRoundTimeText.Get();
  // A hidden timer gives null, so text left in it is not reported.
  j["roundTime"] = timer && timer->gameObject().activeInHierarchy() ? json(timer->text()) : json(nullptr);
  j["healthBar"] = FillOf(hud->m_pHealthBarImage);
  j["manaBar"] = FillOf(hud->m_pManaBarImage);
  j["hungerBar"] = FillOf(hud->m_pHungerImage);
  j["thirstBar"] = FillOf(hud->m_pThirstImage);
  json slots = json::array();
  for (std::size_t i = 0; i < hw::InGamePanel::kSlotButtonCount; ++i) {
    const hw::SmartButton* button = hud->SlotButton(i);
    const eng::ui::Text* label = button ? button->m_pText.Get() : nullptr;
    // An entry is added even without a button or label, which keeps the array position equal to
    // the slot index.
    slots.push_back({{"frame", hud->activeSlot(i)},
                     {"button", hud->activeButtonText(i)},
                     {"label", label ? label->text() : std::string()}});
  }
  j["slots"] = slots;
  return j;
}

}  // namespace app
