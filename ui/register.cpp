#include "ui/register.h"

#include "combat/items/build_kinds.h"
#include "engine/core/component_registry.h"
#include "ui/backpack_panel.h"
#include "ui/camera_manager.h"
#include "ui/choose_partner_panel.h"
#include "ui/grade_rows.h"
#include "ui/in_game_panel.h"
#include "ui/hud_slots.h"
#include "ui/hud_widgets.h"
#include "ui/lenses.h"
#include "ui/level_select_panel.h"
#include "ui/loot_panels.h"
#include "ui/info_labels.h"
#include "ui/info_labels_pooled.h"
#include "ui/item_detail_panel.h"
#include "ui/minimap.h"
#include "ui/match_settle_panel.h"
#include "ui/narrat_panel.h"
#include "ui/quality_components.h"
#include "ui/roguelike_choose_panel.h"
#include "ui/setting_panel.h"
#include "ui/skin_combiner.h"
#include "ui/shop_row.h"
#include "ui/smart_button.h"
#include "ui/stack_container.h"
#include "ui/talk_panel.h"
#include "ui/tips_panels.h"
#include "ui/work_table_panel.h"

namespace hw {

void RegisterUIComponents() {
  auto& r = eng::ComponentRegistry::Instance();
  r.Register<SmartButton>("SmartButton");
  r.Register<SmartButtonPenetratePad>("SmartButtonPenetratePad");
  r.Register<InGamePanel>("InGamePanel");
  r.Register<LensEffect>("LensEffect");
  r.Register<ButtonSprite>("ButtonSprite");
  r.Register<StaminaToast>("StaminaToast");
  r.Register<HandClickImage>("HandClickImage");
  r.Register<CustomCursorController>("CustomCursorController");
  r.Register<InGamePanelShortcut>("InGamePanelShortcut");
  r.Register<CommonShortcut>("CommonShortcut");
  r.Register<MatchSettleRow>("MatchSettleRow");
  r.Register<MatchSettlePanelHarlowin>("MatchSettlePanelHarlowin");
  // The settlement's panel id opens the game's own settlement.
  r.Register<MatchSettlePanelHarlowin>("MatchSettlePanel");
  r.Register<MatchSettlePanelEdition1>("MatchSettlePanelEdition1");
  r.Register<MatchSettlePanelEdition2>("MatchSettlePanelEdition2");
  r.Register<MatchSettlePanelEdition3>("MatchSettlePanelEdition3");
  r.Register<MatchSettlePanelEdition4>("MatchSettlePanelEdition4");
  r.Register<MatchSettlePanelEdition5>("MatchSettlePanelEdition5");
  r.Register<MatchSettlePanelEdition6>("MatchSettlePanelEdition6");
  r.Register<MatchSettlePanelEdition7>("MatchSettlePanelEdition7");
  r.Register<MatchSettlePanelEdition8>("MatchSettlePanelEdition8");
  r.Register<MatchSettlePanelEdition9>("MatchSettlePanelEdition9");
  r.Register<LevelSelectPanel>("LevelSelectPanel");
  r.Register<CameraManager>("CameraManager");
  // The engine's touch-area widget is "TouchPad"; this is the game's reading of it.
  r.Register<TouchPad>("CameraTouchPad");
  // The talk and narration panels lie over the HUD; their drags still turn the view.
  TalkPanel::s_touchPadDrag = NarratPanel::s_touchPadDrag = [](eng::Vector2 delta) {
    if (TouchPad* pad = TouchPad::Instance()) pad->Drag(delta);
  };
  r.Register<InfoUICharacter>("InfoUICharacter");
  BindInfoLabelHooks();
  RegisterPooledInfoLabels();
  RegisterMinimapComponents();
  r.Register<NarratPanel>("NarratPanel");
  r.Register<TalkPanel>("TalkPanel");
  r.Register<RoguelikeChoosePanel>("RoguelikeChoosePanel");
  r.Register<RoguelikeChooseCell>("RoguelikeChooseCell");
  r.Register<SettingPanel>("SettingPanel");
  r.Register<ControlInstructionPanel>("ControlInstructionPanel");
  r.Register<OpenRoomPanel>("OpenRoomPanel");
  r.Register<ParticleQualityLevel>("ParticleQualityLevel");
  r.Register<LodSizeTag>("LodSizeTag");
  r.Register<NotLodGroupTag>("NotLodGroupTag");
  r.Register<StaticBatchRoot>("StaticBatchRoot");
  r.Register<WaterSetting>("WaterSetting");
  r.Register<SetPropertyBlockTiling>("SetPropertyBlockTiling");
  r.Register<SetPropertyBlockColor>("SetPropertyBlockColor");
  r.Register<DisableMesh>("DisableMesh");
  r.Register<BoxPortal>("BoxPortal");
  r.Register<CableSimple>("CableSimple");
  r.Register<TestCombineSkin>("TestCombineSkin");
  RegisterItemPanels();
}

void RegisterItemPanels() {
  auto& r = eng::ComponentRegistry::Instance();
  r.Register<CoinTypeImage>("CoinTypeImage");
  r.Register<StackItemRow>("StackItemRow");
  r.Register<StackItemCell>("StackItemCell");
  r.Register<BackPackPanel>("BackPackPanel");
  r.Register<PartnerBackPackPanel>("PartnerBackPackPanel");
  r.Register<DepositoryPanel>("DepositoryPanel");
  r.Register<ItemDetailSubPanel>("ItemDetailSubPanel");
  r.Register<ShopRow>("ShopRow");
  BindShopRows();
  r.Register<LootRow>("LootRow");
  r.Register<LootCell>("LootCell");
  r.Register<LootMessage>("LootMessage");
  r.Register<LootPanel>("LootPanel");
  r.Register<TreasureBoxPanel>("TreasureBoxPanel");
  r.Register<TreasureBoxCell>("TreasureBoxCell");
  r.Register<ChoosePartnerRow>("ChoosePartnerRow");
  r.Register<ChoosePartnerPanel>("ChoosePartnerPanel");
  ChoosePartnerPanel::BindHooks();
  r.Register<WorkTableCell>("WorkTableCell");
  r.Register<WorkTableRow>("WorkTableRow");
  r.Register<MakeStackItemCell>("MakeStackItemCell");
  r.Register<WorkTablePanel>("WorkTablePanel");
  BindWorkTableHooks(nullptr);
  BindTreasureBoxHooks();
  // A crate deployed in the world opens the depository panel on its slots.
  DepositoryOpener::s_show = [](std::vector<StackItem>& slots, bool keepChoice) {
    DepositoryPanel::ShowDepositoryPanel(&slots, keepChoice);
  };
}

}  // namespace hw
