#pragma once
// Where the player keeps items: the backpack of the chosen character (with its status and the
// warning flash on bag slots that must be emptied first), a partner's backpack beside it, and
// the depository (also a chest's contents or a building's material area), whose room is bought
// one slot at a time. Depository and backpack open together, so slots move between them by taps.

#include <cstdint>
#include <string>
#include <vector>

#include "combat/items/slot_lists.h"
#include "engine/core/handle.h"
#include "engine/ui/color.h"
#include "foundation/clock.h"
#include "ui/stack_container.h"

namespace eng {
class Component;
class FieldTable;
class GameObject;
}  // namespace eng
namespace eng::ui {
class Text;
}

namespace hw {

class Role;
struct DialoguePanels;

class BackPackPanel : public StackItemContainer, public BackPackPanelView {
 public:
  static constexpr float kWarnningSeconds = 1.f;
  static constexpr float kWarnningFadeSeconds = 0.2f;
  static constexpr float kWarnningFadeRate = 0.1f;  // alpha lost per second of the fade, per cell
  static constexpr const char* kTalentButtonName = "ShowTalentPanel";

  eng::Handle<Role> m_pRole;  // none in the lobby
  eng::Handle<eng::ui::Text> m_pTitleNameText;
  eng::Handle<eng::GameObject> m_pShowTalentPanelButtonGo;
  eng::Handle<eng::ui::Text> m_pTalentPoint;
  eng::Handle<eng::ui::Text> m_pStatusTitleText;
  UnscaledClock m_pWarnningClock{kWarnningSeconds};
  std::int32_t m_iWarnningFromIndex = 0;
  eng::Handle<eng::ui::Text> m_pStatusText;
  std::vector<eng::Handle<StackItemCell>> m_pWarnningCellList;
  float m_fWarnningStartAlpha = 83.f / 255.f;
  eng::ui::Color m_vWarnningColor{1.f, 0.f, 0.f, 83.f / 255.f};
  std::string m_sEquipText;  // the detail box's equip caption, last written

  // Opens the backpack of the chosen character; the partner choice is reset unless kept.
  static void ShowBackPackPanel(bool keepChoice);
  // Flashes, on the slot's own backpack panel when it is shown, the cells of the slots the
  // slot's bag adds at the end of the list.
  static void ShowWarnningCells(std::vector<StackItem>& slots, StackItem& slot);

  // The role from args[1], else in a match the chosen character's live role; then the
  // container's entry; warnings off, the talent button hidden, the title.
  void InitArgs(const UIArgs& args) override;
  // Coins and grid, the status text while there is a role (its area shown exactly then), then
  // the owner marks.
  void RefreshUI() override;
  // Marks every slot as shown by the player-side backpack.
  virtual void VMRefreshUI();
  // Closes the companion panels; the partner form has none.
  virtual void VMOnClose();
  // The close also closes the shop, depository and work table, and the choice returns to the
  // player.
  void OnClose() override;
  void DisablePanel() override;
  // The talent panel for the role; refused in the lobby.
  void ShowTalentPanel();
  // The talent button shows while the panel has a role in a match.
  void ShowTalentButton();
  // The status text of the role: stats, armour, level and, with a saved record, the attributes.
  static std::string StatusText(Role& role);

  bool IsBackPackPanel() const override { return true; }

  // --- BackPackPanelView ---
  Role* PanelRole() const override;
  std::vector<StackItem>* PanelSlotList() const override { return m_pStackItemList; }
  void SetEquipText(std::string_view text) override;
  void ShowWarnningCell(std::vector<StackItem>& slots, StackItem& slot) override;

  void OnCreate() override;
  // The captions.
  void OnStart() override;
  // The warning flash's fade and end, in unscaled time.
  void OnUpdate() override;

  static void Reflect(eng::FieldTable& t);

 protected:
  void BuildBackPack(eng::Vector2 centre);
};

class PartnerBackPackPanel : public BackPackPanel {
 public:
  // Opens the partner's backpack beside the player's.
  static void ShowPartnerBackPackPanel(Role* role, std::vector<StackItem>* slots, bool keepChoice);

  void InitArgs(const UIArgs& args) override;
  void VMRefreshUI() override;
  void VMOnClose() override {}
  void OnCreate() override;
  void OnStart() override;
};

class DepositoryPanel : public StackItemContainer, public BackPackPanelView {
 public:
  static constexpr const char* kCapacityButtonName = "OnDepositoryCapacity";
  static constexpr std::int32_t kFreeSlots = 29;  // the price is 10 coins per slot past these
  static constexpr std::int32_t kPricePerSlot = 10;

  eng::Handle<eng::ui::Text> m_pTitleNameText;
  eng::Handle<eng::ui::Text> m_pDepositoryCapacityText;
  eng::Handle<eng::GameObject> m_pDepositoryCapacityGo;
  bool m_bForCompositor = false;

  // Without partners the depository and the chosen character's backpack; with partners the
  // partner choice first. The choice is reset unless kept.
  static void ShowDepositoryPanel(std::vector<StackItem>* slots, bool keepChoice);
  // The price of the next slot for a depository of that many slots.
  static std::int32_t CapacityPrice(std::size_t slots);

  // The container's entry; args[1] (a bool) shows a building's material area. Titles and the
  // capacity button by role.
  void InitArgs(const UIArgs& args) override;
  // The container's close, then everything is saved.
  void DisablePanel() override;
  // Asks to buy one more slot.
  void OnDepositoryCapacity();

  // --- BackPackPanelView ---
  Role* PanelRole() const override { return nullptr; }
  std::vector<StackItem>* PanelSlotList() const override { return m_pStackItemList; }
  void SetEquipText(std::string_view) override {}
  void RefreshUI() override { StackItemContainer::RefreshUI(); }
  void ShowWarnningCell(std::vector<StackItem>&, StackItem&) override {}

  void OnCreate() override;

  static void Reflect(eng::FieldTable& t);
};

// Binds the dialogue commands' depository, partner backpack and crate to these panels.
void BindItemPanelDialogueHooks(DialoguePanels& panels);

}  // namespace hw
