/*
 * Enters the UI component classes into the engine's component registry under string names, and
 * fills the static hooks through which match, dialogue and cut-scene code opens or queries panels.
 * RegisterUIComponents is the outermost call: it runs RegisterItemPanels, which runs
 * RegisterCharacterPanels, and then RegisterMenuPanels, so one call covers all four functions.
 * They share the one registry instance. The hooks assigned here are lambdas that capture nothing
 * and reach their panel when called, so they can be set before a panel exists.
 */
#include "ui/register.h"

#include "combat/items/build_kinds.h"
#include "combat/items/consumables.h"
#include "match/quest_manager.h"
#include "engine/core/component_registry.h"
#include "match/dialogue_manager.h"
#include "match/timeline_clips.h"
#include "ui/backpack_panel.h"
#include "ui/camera_manager.h"
#include "ui/character_detail.h"
#include "ui/character_lists.h"
#include "ui/choose_partner_panel.h"
#include "ui/command_menus.h"
#include "ui/daily_sign_panel.h"
#include "ui/grade_rows.h"
#include "ui/hero_panel.h"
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
#include "ui/narration_panels.h"
#include "ui/quest_panel.h"
#include "ui/quality_components.h"
#include "ui/roguelike_choose_panel.h"
#include "ui/setting_panel.h"
#include "ui/skin_combiner.h"
#include "ui/shop_row.h"
#include "ui/smart_button.h"
#include "ui/stack_container.h"
#include "ui/talent_panel.h"
#include "ui/talk_panel.h"
#include "ui/transmit_panel.h"
#include "ui/weapon_depot_panel.h"
#include "ui/tips_panels.h"
#include "ui/work_table_panel.h"

namespace hw {

// Each string is a key of its own and need not match the class: TouchPad goes in as
// CameraTouchPad, and one settlement class has two keys. Renaming a class therefore leaves its key
// alone, while a changed key must also change wherever it is looked up. A new component class
// needs a line here or in one of the three functions below to be found by name.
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
  // This class goes in twice, here under its own name and next under the general id, so either key
  // yields the same panel.
  r.Register<MatchSettlePanelHarlowin>("MatchSettlePanelHarlowin");
  // The settlement's panel id opens the game's own settlement.
  r.Register<MatchSettlePanelHarlowin>("MatchSettlePanel");
  // The nine editions are separate classes with separate keys. Nothing loops over them, so a
  // further edition needs its own line.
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
    // The pad is looked up at each drag rather than kept, so a drag that arrives while no pad
    // exists is dropped.
    if (TouchPad* pad = TouchPad::Instance()) pad->Drag(delta);
  };
  r.Register<InfoUICharacter>("InfoUICharacter");
  BindInfoLabelHooks();
  RegisterPooledInfoLabels();
  RegisterMinimapComponents();
  r.Register<NarratPanel>("NarratPanel");
  r.Register<TalkPanel>("TalkPanel");
  r.Register<SubtitleNarratePanel>("SubtitleNarratePanel");
  r.Register<ConversationNarratePanel>("ConversationNarratePanel");
  r.Register<IntroduceNarratePanel>("IntroduceNarratePanel");
  // The cut-scene clips show their texts on these panels.
  ConversationBehaviour::s_showPanel = [](const std::string& content, const std::string& a, const std::string& b,
                                          const std::string& c, EConversationAnswer correct) {
    // The four texts and the correct answer are passed through unchanged. The clip depends on the
    // hook's signature alone, not on the panel class.
    ConversationNarratePanel::Show(content, a, b, c, correct);
  };
  // The hide hooks take no argument: the panel is reached through its class, so a clip need not
  // remember what it showed.
  ConversationBehaviour::s_hidePanel = [] { ConversationNarratePanel::HiddenOrDestroy(); };
  IntroduceNarrateBehaviour::s_showPanel = [](const std::string& content) { IntroduceNarratePanel::Show(content); };
  IntroduceNarrateBehaviour::s_hidePanel = [] { IntroduceNarratePanel::HiddenOrDestroy(); };
  // When the choice panel builds itself it adds its cells by type; these keys serve lookups by
  // name.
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
  // Brings in the character panels as well, since RegisterItemPanels calls RegisterCharacterPanels
  // itself. Calling that one here too would register its classes twice.
  RegisterItemPanels();
  r.Register<DailySignPanel>("DailySignPanel");
  r.Register<DailySignRow>("DailySignRow");
  r.Register<DailySignCell>("DailySignCell");
  r.Register<TalentPanel>("TalentPanel");
  r.Register<WeaponDepotPanel>("WeaponDepotPanel");
  RegisterMenuPanels();
}

// Rows and detail boxes have keys of their own beside the panels that hold them. The two hooks at
// the end belong here because they answer for panels of the menu.
void RegisterMenuPanels() {
  auto& r = eng::ComponentRegistry::Instance();
  r.Register<CommandRoot>("CommandRoot");
  r.Register<CommandTakerRoot>("CommandTakerRoot");
  r.Register<QuestRow>("QuestRow");
  r.Register<QuestDetailSubPanel>("QuestDetailSubPanel");
  r.Register<QuestPanel>("QuestPanel");
  r.Register<TransmitRow>("TransmitRow");
  r.Register<TransmitDetailSubPanel>("TransmitDetailSubPanel");
  r.Register<TransmitPanel>("TransmitPanel");
  r.Register<TownInfoPanel>("TownInfoPanel");
  // Reads the panel's static flag at each call, so the answer is current and no panel instance is
  // needed.
  QuestManager::s_questPanelShowing = [] { return QuestPanel::m_bIsShowing; };
  // The sleeping bag asks for the transfer with the HUD's own guards.
  SleepBag::s_showTransmitPanel = [] {
    // Goes through the HUD instead of opening the panel directly. Without a HUD the request does
    // nothing.
    if (InGamePanel* hud = InGamePanel::Instance()) hud->ShowTransmitPanel();
  };
}

// Registers the item panels and binds their hooks in the same pass, so a panel key and the
// callbacks that go with it become available together.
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
  // The character panels hang on this call; removing it would also lose the tavern price hook set
  // there.
  RegisterCharacterPanels();
  // A crate deployed in the world opens the depository panel on its slots.
  DepositoryOpener::s_show = [](std::vector<StackItem>& slots, bool keepChoice) {
    // The panel gets the address of the caller's own slot vector, not a copy. The vector must
    // therefore stay alive and in place for as long as the panel uses that pointer.
    DepositoryPanel::ShowDepositoryPanel(&slots, keepChoice);
  };
}

// Besides the keys this sets the tavern price hook, which turns the dialogue's character reference
// into the pointer GetPrice takes. Price and recruit command thus share one calculation, held by
// TavernPanel.
void RegisterCharacterPanels() {
  auto& r = eng::ComponentRegistry::Instance();
  r.Register<CharacterDetailSubPanel>("CharacterDetailSubPanel");
  r.Register<TavernRow>("TavernRow");
  r.Register<TavernPanel>("TavernPanel");
  r.Register<PartnerRow>("PartnerRow");
  r.Register<PartnerPanel>("PartnerPanel");
  r.Register<DeployArmyRow>("DeployArmyRow");
  r.Register<DeployArmyPanel>("DeployArmyPanel");
  r.Register<CampPanel>("CampPanel");
  r.Register<HeroRow>("HeroRow");
  r.Register<HeroPanel>("HeroPanel");
  r.Register<BlackSmithRow>("BlackSmithRow");
  r.Register<BlackSmithPanel>("BlackSmithPanel");
  // The recruit command asks the tavern's price.
  DialogueManager::s_tavernPrice = [](const Character& partner) { return TavernPanel::GetPrice(&partner); };
}

}  // namespace hw
