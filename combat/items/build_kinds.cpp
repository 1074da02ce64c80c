// The simple building kinds' interactions.
#include "combat/items/build_kinds.h"

#include "characters/role.h"
#include "foundation/persist/persist_manager.h"
#include "foundation/text/text_table.h"
#include "foundation/ui/ui_manager.h"

namespace hw {

// A bound `s_show` takes the whole call, and `keepChoice` goes nowhere else. The panels are handed
// the address of `slots`, not a copy, so the list has to outlive them.
void DepositoryOpener::ShowDepositoryPanel(std::vector<StackItem>& slots, bool keepChoice) {
  if (s_show) {
    s_show(slots, keepChoice);
    return;
  }
  UIManager* ui = UIManager::Instance();
  if (!ui) return;
  const PersistManager* persist = PersistManager::Instance();
  // With no persist manager this test fails and the depository opens directly, as it does for a
  // player without a mate.
  if (persist && !persist->PlayerNotHaveMate()) {
    ui->ShowSurface(EUIType::ChoosePartnerPanel, {&slots});
    return;
  }
  ui->ShowSurface(EUIType::DepositoryPanel, {&slots});
  if (std::vector<StackItem>* backpack = s_chosenBackPack ? s_chosenBackPack() : nullptr)
    ui->ShowSurface(EUIType::BackPackPanel, {backpack});
}

void Crate::DoInteract(Role& role) {
  // The base goes first, so the crate is already the dialogue manager's building when the panel
  // opens.
  Build::DoInteract(role);
  DepositoryOpener::ShowDepositoryPanel(m_pStackItemList, false);
}

void Console::DoInteract(Role& role) {
  Build::DoInteract(role);
  PersistManager* persist = PersistManager::Instance();
  UIManager* ui = UIManager::Instance();
  if (!persist || !ui) return;
  const std::shared_ptr<TownPersist> town = persist->FindCurrentTownPersist();
  // Without a current town only the army panel is left out; the partner panel still opens.
  if (town) ui->ShowSurface(EUIType::DeployArmyPanel, {&town->CharacterPersistList});
  ui->ShowSurface(EUIType::PartnerPanel, {&persist->m_pCharacterPersistList});
}

void Bed::DoInteract(Role& role) {
  Build::DoInteract(role);
  if (s_world.showTalk) s_world.showTalk(kSleepDialogue);
}

void ShowRemoveDialog(Build& build) {
  UIManager* ui = UIManager::Instance();
  if (!ui) return;
  // The dialog's answer comes later, so the callback holds a handle that can turn up empty instead
  // of a reference.
  const eng::Handle<Build> handle(&build);
  ui->ShowDialog(
      TextTable::Text_ConfirmRemove(),
      [handle] {
        // The building may have gone while the dialog was up.
        if (Build* b = handle.Get(); b && b->m_bIsDeployed) b->Collect();
        // Hiding stands outside the building's check, so the dialog closes even when nothing was
        // collected.
        if (UIManager* u = UIManager::Instance()) u->HideDialog();
      },
      [] {
        if (UIManager* u = UIManager::Instance()) u->HideDialog();
      });
}

void Lantern::DoInteract(Role& role) {
  Build::DoInteract(role);
  ShowRemoveDialog(*this);
}

void BuildingBlock::DoInteract(Role& role) {
  Build::DoInteract(role);
  ShowRemoveDialog(*this);
}

}  // namespace hw
