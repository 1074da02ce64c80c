/*
 * Runs the panel on which the player picks a map, a difficulty and the settings of a custom
 * battle. Creation builds the widgets if there are none and binds the buttons; the start callback
 * fills the dropdowns and restores the values remembered in static members; each InitArgs writes
 * the captions, refills the label dictionaries and shows the selected map. The battle settings
 * travel as text: when the panel is disabled, the shown captions are looked up in the dictionaries
 * and the results written to GameManager. Dropdown options and dictionary keys must therefore come
 * from the same label functions. The map and the difficulty skip this path and take effect as soon
 * as they are picked.
 */
#include "ui/level_select_panel.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <memory>
#include <optional>
#include <string_view>
#include <system_error>

#include "data/item_initial.h"
#include "data/item_registry.h"
#include "data/magic/magic.h"
#include "data/scene_data_manager.h"
#include "data/static_info.h"
#include "engine/core/engine.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_build.h"
#include "foundation/enum_traits.h"
#include "foundation/game_manager.h"
#include "foundation/persist/player_progress.h"
#include "foundation/text/text_table.h"
#include "foundation/transition/world_manager.h"
#include "foundation/ui/ui_manager.h"
#include "ui/grade_rows.h"

namespace hw {
namespace {

using T = TextTable;
using CT = ECharacterType;

// The build's scenes before its maps: the start, the lobby, the world and the celebration.
constexpr std::size_t kFixedScenes = 4;

// One unit choice for both teams: a is the type team A gets for the label, b the type team B gets.
// The label is a function, so the text is fetched when the lists are filled and not when this
// table is set up.
struct UnitOption {
  std::string_view (*label)();
  CT a, b;  // None: the label has no entry
  // The types come from a random draw in FillDictionaries instead of from a and b.
  bool girl = false;
};
// The order is the order of the dropdown, and the remembered character indices are positions in
// it: Knight is 1, Random is 12.
const UnitOption kUnitOptions[] = {
    {&T::Text_Default, CT::None, CT::None},
    {&T::Text_Knight, CT::KnightTeamA, CT::KnightTeamB},
    {&T::Text_Swordsman, CT::SwordmanA, CT::SwordmanB},
    {&T::Text_Archer, CT::ArcherTeamA, CT::ArcherTeamB},
    {&T::Text_Soldier, CT::Soldier, CT::BlackSwat},
    {&T::Text_Girl, CT::None, CT::None, true},
    {&T::Text_Zombie, CT::Zombie, CT::Zombie},
    {&T::Text_Ninja, CT::NinjaA, CT::NinjaB},
    {&T::Text_Alien, CT::AlienEngineer, CT::AlienEngineer},
    {&T::Text_StoneGiant, CT::GolemRockRune, CT::GolemRockRune},
    {&T::Text_GermanShepherd, CT::GermanShepherd, CT::GermanShepherd},
    {&T::Text_Crocodile, CT::Crocodile0, CT::Crocodile1},
    {&T::Text_Random, CT::End, CT::End},
};

// Enum names, turned into values by Parsed whenever the lists are filled. The dropdown puts the
// default entry before them, so Bow has index 1 and Sword index 2. The array size is fixed and has
// to change with the list: a slot left without a name would reach Parsed as an empty one.
constexpr std::array<std::string_view, 75> kWeapons = {
    "Bow", "Sword", "TwoHandedSword", "Spear", "Halberd", "RocketLauncher", "Knife", "Grenade", "AK47", "Pistol0",
    "AUG", "Axe", "Kriss", "M4A1", "M60E4", "Pistol1", "Scar", "Shotgun", "UMP", "UZI", "Sniper0", "AACHoneyBadger",
    "AK74", "AKM", "AUGA3", "AWP", "BAR", "Barrett", "BenelliM4", "BerettaM12S", "BerthierM1916", "DesertEagle",
    "Famas", "GatlingGun", "Groza", "Kar98k", "Luger", "M1A", "M3A1", "M16", "M24", "M762", "M1911", "Marlin336",
    "MCXSpear", "MDR", "MG42", "MK23", "Mossberg590", "MP5A2", "MP5K", "MP5PDW", "MP5SD", "MP9", "MP40", "P90",
    "R870", "Scout", "SPAS12", "SVD", "Thompson", "VSS", "ZombieHand0", "GermanShepherdPaw", "Katana", "Cudgel",
    "ConfessorStaff", "CureMageStaff", "DoomsdayShotgun", "DoubleBarrelShotgun", "GuardStaff", "SciFiLaser",
    "SciFiLightingGun", "ThrowingAxe", "Javelin",
};

// Shared by the six magic dropdowns, which put the "none" entry first, so HealCircle has index 1.
// As with the weapons, a name must be spelled exactly as its enum value.
constexpr std::array<std::string_view, 51> kMagics = {
    "HealCircle", "StunKnife", "EchoStomp", "DashMove", "FlashBack", "EnergyShield", "Earthshatter", "Jet",
    "Barrage", "ShieldingField", "SummonZombie", "CeleritySpell", "PoisonedDagger", "Pounce", "AssaultBuff",
    "PushBomb", "AbsorbBomb", "HealSelf", "RopeBolt", "SkillLandmine", "Stealth", "SilenceSpell", "SelfExplosion",
    "Propulsion", "ShieldBolt", "SupportTeleportation", "PinBall", "Nothingness", "Portal", "ElectronicGuard",
    "Flight", "TimeBomb", "SkillFlashbang", "SlideShovel", "Clone", "SkillMortar", "Taunt", "DogMagic", "IceWall",
    "StrikeAura", "MeteoriteFall", "Meditate", "DecelerationArea", "ThunderRolling", "TrackHeal", "StealCoin",
    "KnockDownStone", "SwordEnergyWave", "FasterAttack", "AmmoRecovery", "BloodFrenzy",
};

template <class E>
E Parsed(std::string_view name) {
  // A name the enum does not know is logged and becomes the enum's zero value instead of being
  // skipped, so the dropdown keeps one entry per name and the later indices do not shift.
  const std::optional<E> v = EnumFromName<E>(name);
  if (!v) eng::Log::Error("the level select's option '", name, "' is no value of its list");
  return v.value_or(E{});
}

// Both the option list and the dictionary take their text from here, which is what makes the later
// lookup by caption succeed. Two types with the same record name would share one label, and the
// lookup could not tell them apart.
std::string WeaponLabel(EItemType type) {
  const ItemInitial* record = FindItemInitial(type);
  return record && !record->m_sName.empty() ? record->m_sName : std::string(EnumName(type));
}

std::string MagicLabel(EMagicType type) {
  const auto* entry = StaticInfo::Instance().m_pMagicInitialData.Find(type);
  // Two things can be missing, the entry itself and the record it holds; either way the enum name
  // is the label.
  const Magic* record = entry && *entry ? entry->get() : nullptr;
  return record && !record->m_sName.empty() ? record->m_sName : std::string(EnumName(type));
}

std::string CaptionOf(const eng::Handle<eng::ui::Dropdown>& d) {
  // Read back through the caption as shown, which a reset may have written over.
  const eng::ui::Dropdown* dropdown = d.Get();
  // An empty caption stands for a missing dropdown; as long as no label is empty, it finds no
  // entry and the setting stays as it is.
  if (!dropdown) return {};
  const eng::ui::Text* caption = dropdown->captionTextComponent();
  return caption ? caption->text() : dropdown->captionText();
}

std::string TextOf(const eng::Handle<eng::ui::InputField>& f) {
  const eng::ui::InputField* field = f.Get();
  // A missing field reads like an empty one, which ParseWholeNumber refuses.
  return field ? field->text() : std::string();
}

// The field's number through `rule`, written into `into`; anything else leaves it.
template <class Rule>
void ApplyNumber(const eng::Handle<eng::ui::InputField>& field, std::int32_t& into, Rule rule) {
  std::int32_t v = 0;
  // The rule sees only numbers that parsed, so no default is written for an empty field: the
  // target keeps the value it had.
  if (LevelSelectPanel::ParseWholeNumber(TextOf(field), v)) into = rule(v);
}

template <class E>
void ApplyChoice(const eng::Handle<eng::ui::Dropdown>& d, const LabelDict<E>& dict, E& into) {
  // A caption without an entry, such as the default one of the unit and weapon lists, leaves the
  // value that GameManager already holds.
  if (const E* v = dict.Find(CaptionOf(d))) into = *v;
}

// The three magics of a team: a later slot equal to an earlier lookup is dropped.
void ApplyMagics(const std::array<const eng::Handle<eng::ui::Dropdown>*, 3>& dropdowns, const LabelDict<EMagicType>& dict,
                 const std::array<EMagicType*, 3>& into) {
  // What each slot's caption stood for. A slot without a match stays empty and so never counts as
  // equal to a later slot.
  std::array<std::optional<EMagicType>, 3> found;
  for (std::size_t i = 0; i < 3; ++i) {
    const EMagicType* v = dict.Find(CaptionOf(*dropdowns[i]));
    if (!v) continue;
    found[i] = *v;
    bool repeated = false;
    for (std::size_t j = 0; j < i; ++j) repeated = repeated || found[j] == found[i];
    // With HealCircle, HealCircle, Jet chosen, the first and third targets are written and the
    // second keeps its old value.
    if (!repeated) *into[i] = *v;
  }
}

}  // namespace

// Takes a whole number and nothing else: "12" gives 12 and "-3" gives -3, while "12a", " 12", "+5"
// and a number too large for 32 bits are refused. The value is written only on success, so callers
// may pass a variable whose old content matters.
bool LevelSelectPanel::ParseWholeNumber(const std::string& text, std::int32_t& value) {
  std::int32_t v = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, v);
  // from_chars stops at the first character that does not fit and still reports success, so the
  // end pointer must be compared as well.
  if (text.empty() || ec != std::errc() || ptr != end) return false;
  value = v;
  return true;
}

namespace {

// The remembered texts and every remembered index but the winning condition's and the build
// level's, which a reset keeps.
void ForgetTextsAndTeamIndices() {
  using P = LevelSelectPanel;
  // These are static members, so they outlast a single panel; the listeners added in OnStart write
  // to the same strings and indices.
  for (std::string* s : {&P::TeamACountValue, &P::TeamBCountValue, &P::TankCountValue, &P::HorseCountValue,
                         &P::FlagCountValue, &P::ItemGeneratorCountValue, &P::RoundEndTimeValue})
    s->clear();
  for (int* i : {&P::TeamACharacterTypeIndex, &P::TeamBCharacterTypeIndex, &P::TeamAPrimaryItemIndex,
                 &P::TeamBPrimaryItemIndex, &P::TeamAMagicAAItemIndex, &P::TeamAMagicABItemIndex,
                 &P::TeamAMagicACItemIndex, &P::TeamBMagicAAItemIndex, &P::TeamBMagicABItemIndex,
                 &P::TeamBMagicACItemIndex})
    *i = 0;
}

}  // namespace

// Clears everything remembered, including the two indices that a reset keeps. Only the static
// values change; the widgets of an open panel go on showing what they showed.
void LevelSelectPanel::ForgetRememberedValues() {
  ForgetTextsAndTeamIndices();
  MatchConditionFinishIndex = BuildLevelDropdownIndex = 0;
}

// ---- Life cycle ----------------------------------------------------------------------------------------

void LevelSelectPanel::OnCreate() {
  UIBase::OnCreate();
  // Builds only when both widgets are missing, so a panel that comes with either of them keeps its
  // own layout.
  if (!m_pSceneImage && !m_pTeamACountInputField) Build();
  // Must follow Build, because the buttons and toggles are looked up by name among the children.
  BindWidgets();
}

// Lays the whole panel out in code. The object names are part of the logic: BindWidgets finds the
// buttons by them, and the difficulty toggles carry their level in theirs.
void LevelSelectPanel::Build() {
  using namespace eng::ui;
  eng::GameObject& root = gameObject();
  RectTransform::Of(root).Stretch();
  if (!root.GetComponent<Image>()) root.AddComponent<Image>();
  const auto button = [&](const char* name, eng::Vector2 at, eng::Handle<Text>* caption) {
    Button& b = CreateButton(root, name, at, {200.f, 50.f});
    // Callers that never write the button's caption pass null; the others keep the "Text" child
    // for WriteCaptions.
    if (caption)
      if (eng::Transform* label = b.gameObject().transform().Find("Text"))
        *caption = label->gameObject().GetComponent<Text>();
    return &b;
  };
  m_pPanelNameText = &CreateText(root, "PanelNameText", {}, {0.f, 510.f});
  button("OnLeft", {-400.f, 440.f}, &m_pLeftText);
  m_pSceneImage = &CreateImage(root, "SceneImage", {0.f, 440.f}, {400.f, 100.f});
  button("OnRight", {400.f, 440.f}, &m_pRightText);
  m_sNameText = &CreateText(root, "NameText", {}, {0.f, 370.f});
  // This object is also the lock's state: RefreshSelectedScene switches it on for a locked map,
  // and OnClose refuses to close while it is active.
  eng::GameObject& lock = CreateUIObject(root, "AdUnLockLevelGo", {650.f, 440.f}, {220.f, 60.f});
  m_pAdUnLockLevelGo = &lock;
  Button& unlock = CreateButton(lock, "OnAdUnLockLevel", {0.f, 0.f}, {200.f, 50.f});
  if (eng::Transform* label = unlock.gameObject().transform().Find("Text"))
    m_pAdUnLockLevelText = label->gameObject().GetComponent<Text>();
  button("OnClose", {850.f, 500.f}, nullptr);
  button("OnResetValue", {850.f, -480.f}, &m_pResetValueText);
  m_pTipText = &CreateText(root, "TipText", {}, {0.f, -510.f}, {900.f, 30.f});

  // Options in three columns: team A, team B, the match.
  const auto row = [&](float x, float y, const char* captionName, eng::Handle<Text>& caption) {
    // A caption sits 230 to the left of its widget: for team A's column at -550 that is -780.
    caption = &CreateText(root, captionName, {}, {x - 230.f, y});
  };
  const auto field = [&](const char* name, float x, float y, eng::Handle<InputField>& into, eng::Handle<Text>* hint) {
    InputField& f = CreateInputField(root, name, {x, y}, {220.f, 50.f});
    into = &f;
    // The hint is the field's placeholder text, kept so that WriteCaptions can fill it.
    if (hint)
      if (eng::Transform* p = f.gameObject().transform().Find("Placeholder"))
        *hint = p->gameObject().GetComponent<Text>();
  };
  const auto dropdown = [&](const char* name, float x, float y, eng::Handle<Dropdown>& into) {
    into = &CreateDropdown(root, name, {x, y}, {220.f, 50.f});
  };
  const float xa = -550.f, xb = 0.f, xm = 550.f;
  // Seven rows, 80 apart, run from 280 down to -200. The calls share y, so a new row needs its own
  // step, and those below it move down.
  float y = 280.f;
  row(xa, y, "TeamACountText", m_pTeamACountText);
  field("TeamACountInputField", xa, y, m_pTeamACountInputField, &m_pTeamACountInputFieldText);
  row(xb, y, "TeamBCountText", m_pTeamBCountText);
  field("TeamBCountInputField", xb, y, m_pTeamBCountInputField, &m_pTeamBCountInputFieldText);
  row(xm, y, "MatchConditionFinishText", m_pMatchConditionFinishText);
  dropdown("MatchConditionFinishDropdown", xm, y, m_pMatchConditionFinishDropdown);
  y -= 80.f;
  row(xa, y, "TeamACharacterTypeText", m_pTeamACharacterTypeText);
  dropdown("TeamACharacterTypeDropdown", xa, y, m_pTeamACharacterTypeDropdown);
  row(xb, y, "TeamBCharacterTypeText", m_pTeamBCharacterTypeText);
  dropdown("TeamBCharacterTypeDropdown", xb, y, m_pTeamBCharacterTypeDropdown);
  row(xm, y, "BuildLevelText", m_pBuildLevelText);
  dropdown("BuildLevelDropdownDropdown", xm, y, m_pBuildLevelDropdownDropdown);
  y -= 80.f;
  row(xa, y, "TeamAPrimaryItemTypeText", m_pTeamAPrimaryItemTypeText);
  dropdown("TeamAPrimaryItemTypeDropdown", xa, y, m_pTeamAPrimaryItemTypeDropdown);
  row(xb, y, "TeamBPrimaryItemTypeText", m_pTeamBPrimaryItemTypeText);
  dropdown("TeamBPrimaryItemTypeDropdown", xb, y, m_pTeamBPrimaryItemTypeDropdown);
  row(xm, y, "TankCountText", m_pTankCountText);
  field("TankCountInputField", xm, y, m_pTankCountInputField, &m_pTankCountInputFieldText);
  y -= 80.f;
  row(xa, y, "TeamAMagicText", m_pTeamAMagicText);
  dropdown("TeamAMagicAADropdown", xa, y, m_pTeamAMagicAADropdown);
  row(xb, y, "TeamBMagicText", m_pTeamBMagicText);
  dropdown("TeamBMagicAADropdown", xb, y, m_pTeamBMagicAADropdown);
  row(xm, y, "HorseCountText", m_pHorseCountText);
  field("HorseCountInputField", xm, y, m_pHorseCountInputField, &m_pHorseCountInputFieldText);
  y -= 80.f;
  dropdown("TeamAMagicABDropdown", xa, y, m_pTeamAMagicABDropdown);
  dropdown("TeamBMagicABDropdown", xb, y, m_pTeamBMagicABDropdown);
  row(xm, y, "ItemGeneratorCountText", m_pItemGeneratorCountText);
  field("ItemGeneratorCountInputField", xm, y, m_pItemGeneratorCountInputField, &m_pItemGeneratorCountInputFieldText);
  y -= 80.f;
  dropdown("TeamAMagicACDropdown", xa, y, m_pTeamAMagicACDropdown);
  dropdown("TeamBMagicACDropdown", xb, y, m_pTeamBMagicACDropdown);
  // This field gets neither a caption nor a hint, so WriteCaptions has nothing to write for it.
  field("FlagCountInputField", xm, y, m_pFlagCountInputField, nullptr);
  y -= 80.f;
  row(xm, y, "RoundEndTimeText", m_pRoundEndTimeText);
  field("RoundEndTimeInputField", xm, y, m_pRoundEndTimeInputField, &m_pRoundEndTimeInputFieldText);

  // Difficulty toggles and their marks.
  eng::GameObject& difficulty = CreateUIObject(root, "Difficulty", {-400.f, -440.f}, {600.f, 100.f});
  ToggleGroup& group = *difficulty.AddComponent<ToggleGroup>();
  for (int i = 0; i < kDifficultyCount; ++i) {
    // The five toggles run from -240 to 240 in steps of 120.
    const float x = -240.f + 120.f * static_cast<float>(i);
    // OnDifficultyChanage reads the level back from the number after the underscore, and
    // BindWidgets selects the toggles by the part before it.
    Toggle& t = CreateToggle(difficulty, "Difficulty_" + std::to_string(i), {x, 20.f}, eng::Vector2(40.f), &group);
    (void)t;
    // Added in level order, so a mark's position in the list equals its level; OnDifficultyChanage
    // relies on that.
    m_pToggleGoList.emplace_back(&CreateImage(difficulty, "Mark_" + std::to_string(i), {x, -30.f}, eng::Vector2(30.f))
                                     .gameObject());
  }

  // The carousel: the build's maps in build order.
  const std::vector<std::string> scenes = WorldManager::BuildSceneNames(root.engine().scenes());
  // With six scenes in the build, scenes 4 and 5 become carousel entries 0 and 1. A build of four
  // scenes or fewer leaves the carousel empty, which RefreshSelectedScene and the arrow handlers
  // allow for.
  for (std::size_t i = kFixedScenes; i < scenes.size(); ++i)
    m_pLevelSelectContainerList.push_back(
        {eng::ui::Sprite::Create("LevelSelect/" + scenes[i], eng::Vector2(400.f, 100.f)), scenes[i]});
}

// Connects widgets by name, so it works the same for a layout built here and for one that came
// with the panel. A name that is not found is passed over without a message.
void LevelSelectPanel::BindWidgets() {
  using namespace eng::ui;
  eng::GameObject& root = gameObject();
  const auto bind = [&](const char* name, void (LevelSelectPanel::*op)()) {
    eng::Transform* t = root.transform().Find(name);
    // The unlock button hangs under the lock object and not directly under the root, so a failed
    // search is repeated there.
    if (!t && m_pAdUnLockLevelGo) t = m_pAdUnLockLevelGo->transform().Find(name);
    // The member pointer is copied into the handler, because the parameter it comes from is gone
    // by the time of a click.
    if (t) BindClick(t->gameObject().GetComponent<Button>(), *this, [this, op] { (this->*op)(); });
  };
  bind("OnLeft", &LevelSelectPanel::OnLeft);
  bind("OnRight", &LevelSelectPanel::OnRight);
  bind("OnAdUnLockLevel", &LevelSelectPanel::OnAdUnLockLevel);
  bind("OnClose", &LevelSelectPanel::OnClose);
  bind("OnResetValue", &LevelSelectPanel::OnResetValue);
  std::vector<Toggle*> toggles;
  root.GetComponentsInChildren(toggles, true);
  // The name prefix picks out the difficulty toggles, so any other toggle below the root gets no
  // listener.
  for (Toggle* t : toggles)
    if (t->gameObject().name().starts_with("Difficulty_"))
      t->onValueChanged.AddListener(this, [this, o = &t->gameObject()](bool) { OnDifficultyChanage(o); });
}

void LevelSelectPanel::OnStart() {
  // Has to come first: the remembered indices restored below are positions in these lists, and
  // filling a list clears its old options.
  FillOptionLists();
  const std::pair<eng::Handle<eng::ui::InputField>*, std::string*> fields[] = {
      {&m_pTeamACountInputField, &TeamACountValue}, {&m_pTeamBCountInputField, &TeamBCountValue},
      {&m_pTankCountInputField, &TankCountValue},   {&m_pHorseCountInputField, &HorseCountValue},
      {&m_pFlagCountInputField, &FlagCountValue},   {&m_pItemGeneratorCountInputField, &ItemGeneratorCountValue},
      {&m_pRoundEndTimeInputField, &RoundEndTimeValue}};
  // Each pair joins a field to the static string that remembers it. The text is restored before
  // the listener is added, so restoring does not call it.
  for (const auto& [handle, remembered] : fields) {
    eng::ui::InputField* f = handle->Get();
    if (!f) continue;
    // Empty means that nothing is remembered, and the field then keeps whatever it shows.
    if (!remembered->empty()) f->SetText(*remembered);
    // Copies the pointer to the static string. A reference to the loop's pair would dangle, since
    // the table of pairs ends with this method while the listener lives on.
    f->onValueChanged.AddListener(this, [r = remembered](const std::string& text) { *r = text; });
  }
  const std::pair<eng::Handle<eng::ui::Dropdown>*, int*> dropdowns[] = {
      {&m_pTeamACharacterTypeDropdown, &TeamACharacterTypeIndex},
      {&m_pTeamBCharacterTypeDropdown, &TeamBCharacterTypeIndex},
      {&m_pTeamAPrimaryItemTypeDropdown, &TeamAPrimaryItemIndex},
      {&m_pTeamBPrimaryItemTypeDropdown, &TeamBPrimaryItemIndex},
      {&m_pTeamAMagicAADropdown, &TeamAMagicAAItemIndex},
      {&m_pTeamAMagicABDropdown, &TeamAMagicABItemIndex},
      {&m_pTeamAMagicACDropdown, &TeamAMagicACItemIndex},
      {&m_pTeamBMagicAADropdown, &TeamBMagicAAItemIndex},
      {&m_pTeamBMagicABDropdown, &TeamBMagicABItemIndex},
      {&m_pTeamBMagicACDropdown, &TeamBMagicACItemIndex},
      {&m_pMatchConditionFinishDropdown, &MatchConditionFinishIndex},
      {&m_pBuildLevelDropdownDropdown, &BuildLevelDropdownIndex}};
  for (const auto& [handle, remembered] : dropdowns) {
    eng::ui::Dropdown* d = handle->Get();
    if (!d) continue;
    // Restored without a test, unlike the texts: index 0 is the first option, which is also what a
    // reset returns the team dropdowns to.
    d->SetValue(*remembered);
    d->onValueChanged.AddListener(this, [r = remembered](int index) { *r = index; });
  }
}

// Fills the visible options only; their meaning lives in FillDictionaries, which must go through
// the same tables and label functions.
void LevelSelectPanel::FillOptionLists() {
  std::vector<std::string> units;
  for (const UnitOption& o : kUnitOptions) units.emplace_back(o.label());
  // The default entry is put in front and has no counterpart in the weapon dictionary.
  std::vector<std::string> weapons{std::string(T::Text_Default())};
  for (std::string_view w : kWeapons) weapons.push_back(WeaponLabel(Parsed<EItemType>(w)));
  std::vector<std::string> magics{std::string(T::Text_None())};
  for (std::string_view m : kMagics) magics.push_back(MagicLabel(Parsed<EMagicType>(m)));
  const std::vector<std::string> conditions{std::string(T::Text_Flag()), std::string(T::Text_KillAll())};
  const std::vector<std::string> levels{std::string(T::Text_None()), std::string(T::Text_Build()),
                                        std::string(T::Text_Enter())};
  const auto fill = [](eng::Handle<eng::ui::Dropdown>& d, const std::vector<std::string>& options) {
    if (eng::ui::Dropdown* dropdown = d.Get()) {
      // Without this, options that the dropdown already holds would stay in front and shift the
      // remembered indices.
      dropdown->ClearOptions();
      dropdown->AddOptions(options);
    }
  };
  fill(m_pTeamACharacterTypeDropdown, units);
  fill(m_pTeamBCharacterTypeDropdown, units);
  fill(m_pTeamAPrimaryItemTypeDropdown, weapons);
  fill(m_pTeamBPrimaryItemTypeDropdown, weapons);
  fill(m_pBuildLevelDropdownDropdown, levels);
  for (auto* d : {&m_pTeamAMagicAADropdown, &m_pTeamAMagicABDropdown, &m_pTeamAMagicACDropdown,
                  &m_pTeamBMagicAADropdown, &m_pTeamBMagicABDropdown, &m_pTeamBMagicACDropdown})
    fill(*d, magics);
  fill(m_pMatchConditionFinishDropdown, conditions);
}

// Runs for each set of arguments, so captions and dictionaries are written anew each time, while
// the dropdown options are filled only in OnStart.
void LevelSelectPanel::InitArgs(const UIArgs& args) {
  UIBase::InitArgs(args);
  WriteCaptions();
  FillDictionaries();
  RefreshSelectedScene();
}

void LevelSelectPanel::WriteCaptions() {
  WriteText(m_pLeftText, T::Text_Next());
  WriteText(m_pRightText, T::Text_Previous());
  WriteText(m_pPanelNameText, T::Text_LevelSelection());
  WriteText(m_pAdUnLockLevelText, T::Text_Unlock());
  WriteText(m_pTipText, T::Text_TipSettingsApplyOnClose());
  WriteText(m_pTeamACountText, T::Text_NumOfBlueTeam());
  WriteText(m_pTeamBCountText, T::Text_NumOfRedTeam());
  WriteText(m_pTeamACharacterTypeText, T::Text_BlueTeamsArms());
  WriteText(m_pTeamBCharacterTypeText, T::Text_RedTeamsArms());
  WriteText(m_pTeamAPrimaryItemTypeText, T::Text_BlueTeamWeapon());
  WriteText(m_pTeamBPrimaryItemTypeText, T::Text_RedTeamWeapon());
  WriteText(m_pResetValueText, T::Text_ResetValues());
  WriteText(m_pTeamAMagicText, T::Text_BlueTeamMagic());
  WriteText(m_pTeamBMagicText, T::Text_RedTeamMagic());
  WriteText(m_pMatchConditionFinishText, T::Text_WinningCondition());
  WriteText(m_pHorseCountText, T::Text_NumOfHorse());
  WriteText(m_pTankCountText, T::Text_NumOfTank());
  WriteText(m_pItemGeneratorCountText, T::Text_NumOfBrowning());
  WriteText(m_pRoundEndTimeText, T::Text_Playtime());
  WriteText(m_pBuildLevelText, T::Text_BuildLevel());
  // Placeholders, not field contents: they never reach ApplyNumber, which reads the field's own
  // text.
  for (auto* hint : {&m_pTeamACountInputFieldText, &m_pTeamBCountInputFieldText, &m_pHorseCountInputFieldText,
                     &m_pTankCountInputFieldText, &m_pItemGeneratorCountInputFieldText})
    WriteText(*hint, T::Text_ClickHereToEnter());
  WriteText(m_pRoundEndTimeInputFieldText, T::Text_DefaultSeconds());
}

// Maps each label back to the value it stands for. The dictionaries are cleared first because this
// runs again with every InitArgs.
void LevelSelectPanel::FillDictionaries() {
  m_pTeamACharacterTypeDict.Clear();
  m_pTeamBCharacterTypeDict.Clear();
  m_pTeamAPrimaryItemTypeDict.Clear();
  m_pTeamBPrimaryItemTypeDict.Clear();
  m_pTeamAMagicDict.Clear();
  m_pTeamBMagicDict.Clear();
  m_pMatchConditionFinishDict.Clear();
  m_pBuildLevelDict.Clear();
  for (const UnitOption& o : kUnitOptions) {
    CT a = o.a, b = o.b;
    if (o.girl) {
      // One draw decides the pair for both teams, and in each pair the two types differ, so two
      // teams that both pick this label do not look alike. The pair holds until the dictionaries
      // are filled again.
      switch (gameObject().engine().random().Range(0, 4)) {
        case 0: a = CT::EriSchooluniform; b = CT::Naoko; break;
        case 1: a = CT::Naoko; b = CT::Riko; break;
        default: a = CT::Riko; b = CT::EriSchooluniform; break;
      }
    }
    // Leaves out the default label, so choosing it finds nothing and ApplyChoice writes nothing.
    if (a == CT::None) continue;
    // The same label leads to a type per team: Knight gives KnightTeamA in one dictionary and
    // KnightTeamB in the other.
    m_pTeamACharacterTypeDict.Add(std::string(o.label()), a);
    m_pTeamBCharacterTypeDict.Add(std::string(o.label()), b);
  }
  for (std::string_view w : kWeapons) {
    const EItemType type = Parsed<EItemType>(w);
    m_pTeamAPrimaryItemTypeDict.Add(WeaponLabel(type), type);
  }
  // Weapons do not depend on the team, unlike the units above, so a copy will do.
  m_pTeamBPrimaryItemTypeDict = m_pTeamAPrimaryItemTypeDict;
  for (std::string_view m : kMagics) {
    const EMagicType type = Parsed<EMagicType>(m);
    m_pTeamAMagicDict.Add(MagicLabel(type), type);
  }
  m_pTeamBMagicDict = m_pTeamAMagicDict;
  m_pMatchConditionFinishDict.Add(std::string(T::Text_Flag()), EMatchConditionFinish::Flag);
  m_pMatchConditionFinishDict.Add(std::string(T::Text_KillAll()), EMatchConditionFinish::KillAll);
  // Here "none" is a real entry: choosing it writes EBuildLevel::None, whereas "none" in the magic
  // lists has no entry and writes nothing.
  m_pBuildLevelDict.Add(std::string(T::Text_None()), EBuildLevel::None);
  m_pBuildLevelDict.Add(std::string(T::Text_Build()), EBuildLevel::Build);
  m_pBuildLevelDict.Add(std::string(T::Text_Enter()), EBuildLevel::Enter);
}

// ---- The carousel ---------------------------------------------------------------------------------------

void LevelSelectPanel::OnLeft() {
  const auto count = static_cast<std::int32_t>(m_pLevelSelectContainerList.size());
  // Wraps to the last map: with three maps, 0 becomes -1 and then 2. An empty list keeps the index
  // at 0.
  if (--m_iIndex < 0) m_iIndex = count > 0 ? count - 1 : 0;
  RefreshSelectedScene();
}

void LevelSelectPanel::OnRight() {
  const auto count = static_cast<std::int32_t>(m_pLevelSelectContainerList.size());
  // Wraps to the first map: with three maps, 2 becomes 3 and then 0. With an empty list the test
  // holds at once and gives 0 too.
  if (++m_iIndex >= count) m_iIndex = 0;
  RefreshSelectedScene();
}

void LevelSelectPanel::RefreshSelectedScene() {
  // With no map to show nothing is selected, and no lock keeps the panel open.
  if (m_iIndex < 0 || static_cast<std::size_t>(m_iIndex) >= m_pLevelSelectContainerList.size()) {
    if (eng::GameObject* lock = m_pAdUnLockLevelGo.Get()) lock->SetActive(false);
    return;
  }
  const LevelSelectContainer& entry = m_pLevelSelectContainerList[static_cast<std::size_t>(m_iIndex)];
  if (eng::ui::Image* image = m_pSceneImage.Get()) image->SetSprite(entry.m_pSprite);
  const SceneDataManager* scenes = SceneDataManager::Instance();
  const std::string* shown = scenes ? scenes->m_pSceneNameDict.Find(entry.m_sSceneName) : nullptr;
  // A map without a name for display, or with an empty one, is shown under its scene name.
  WriteText(m_sNameText, shown && !shown->empty() ? *shown : entry.m_sSceneName);
  // Handed over as soon as a map is shown, not on closing, and for a locked map as well; the lock
  // only takes effect in OnClose.
  if (GameManager* gm = GameManager::Instance()) gm->m_sSceneNameForShow = entry.m_sSceneName;
  if (eng::GameObject* lock = m_pAdUnLockLevelGo.Get()) {
    const ADUnLock* unlock = PlayerProgress::Instance().m_pLevelUnlockDict.Find(entry.m_sSceneName);
    // A map with no unlock entry is open. With an entry, 1 of 3 adverts keeps the lock shown, and
    // 3 of 3 removes it.
    lock->SetActive(unlock && unlock->m_iADCurrentCount < unlock->m_iADUnlockCount);
  }
}

void LevelSelectPanel::OnAdUnLockLevel() {
  // Only sends the request. The lock display is worked out in RefreshSelectedScene, so it changes
  // with the next call of that.
  if (s_requestUnlockAdvert) s_requestUnlockAdvert();
}

void LevelSelectPanel::OnDifficultyChanage(eng::GameObject* toggleObject) {
  const eng::ui::Toggle* toggle = toggleObject ? toggleObject->GetComponent<eng::ui::Toggle>() : nullptr;
  // The listener also fires for a toggle that goes off; only the one that is now on sets the
  // difficulty.
  if (!toggle || !toggle->isOn()) return;
  const std::string& name = toggleObject->name();
  const std::size_t underscore = name.find('_');
  std::int32_t n = 0;
  // "Difficulty_3" is cut after the underscore and gives 3. A name without an underscore or with
  // other text behind it changes nothing.
  if (underscore == std::string::npos || !ParseWholeNumber(name.substr(underscore + 1), n)) {
    eng::Log::Warning("the difficulty toggle '", name, "' carries no number after its '_'; ignored");
    return;
  }
  // Kept to the five levels, so that the player's health factor stays at least 1.
  n = std::clamp(n, 0, kDifficultyCount - 1);
  // The two factors move in opposite directions and add up to 6: level 0 gives the player 5 and
  // the rival 1, level 4 gives 1 and 5.
  StaticInfo::PlayerHPAdjustment = static_cast<float>(5 - n);
  StaticInfo::RivalHPAdjustment = static_cast<float>(n + 1);
  // Lights the marks up to and including the level: level 2 shows marks 0, 1 and 2 and hides the
  // others.
  for (std::size_t i = 0; i < m_pToggleGoList.size(); ++i)
    if (eng::GameObject* mark = m_pToggleGoList[i].Get()) mark->SetActive(n >= static_cast<std::int32_t>(i));
}

void LevelSelectPanel::OnClose() {
  // Comes before the lock test, so it also runs when the panel then refuses to close.
  if (s_showCloseInterstitial) s_showCloseInterstitial();
  const eng::GameObject* lock = m_pAdUnLockLevelGo.Get();
  if (lock && lock->activeSelf()) {
    if (UIManager* ui = UIManager::Instance()) ui->ShowFlowText(T::Text_ThisLevelIsLocked(), 0.f, 0.f, 1.f);
    // Returning without the base call is what keeps the panel open on a locked map.
    return;
  }
  UIBase::OnClose();
}

void LevelSelectPanel::DisablePanel() {
  UIBase::DisablePanel();
  // Settings are applied here and not in OnClose, so they take effect whichever way the panel is
  // disabled. The widgets are read after the base call and must still exist then.
  ApplyCustomBattle();
}

// Moves the panel's settings into GameManager, one by one. A widget that is missing, or whose text
// means nothing, leaves its setting untouched, so a partly filled panel changes only what was
// filled in.
void LevelSelectPanel::ApplyCustomBattle() {
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  // A typed 1 becomes 2, and anything above kMostTeamSize is cut to it.
  const auto teamSize = [](std::int32_t v) { return std::clamp(v, 2, kMostTeamSize); };
  ApplyNumber(m_pTeamACountInputField, gm->m_iLevelSelectTeamACount, teamSize);
  ApplyNumber(m_pTeamBCountInputField, gm->m_iLevelSelectTeamBCount, teamSize);
  ApplyChoice(m_pTeamACharacterTypeDropdown, m_pTeamACharacterTypeDict, gm->m_eLevelSelectTeamACharacterType);
  ApplyChoice(m_pTeamBCharacterTypeDropdown, m_pTeamBCharacterTypeDict, gm->m_eLevelSelectTeamBCharacterType);
  ApplyChoice(m_pTeamAPrimaryItemTypeDropdown, m_pTeamAPrimaryItemTypeDict, gm->m_eLevelSelectPrimaryItemTypeTeamA);
  ApplyChoice(m_pTeamBPrimaryItemTypeDropdown, m_pTeamBPrimaryItemTypeDict, gm->m_eLevelSelectPrimaryItemTypeTeamB);
  // Dropdowns and targets are matched by position, and the first slots win when a magic is chosen
  // twice, so both lists must keep the same order.
  ApplyMagics({&m_pTeamAMagicAADropdown, &m_pTeamAMagicABDropdown, &m_pTeamAMagicACDropdown}, m_pTeamAMagicDict,
              {&gm->m_eLevelSelectTeamAMagicAA, &gm->m_eLevelSelectTeamAMagicAB, &gm->m_eLevelSelectTeamAMagicAC});
  ApplyMagics({&m_pTeamBMagicAADropdown, &m_pTeamBMagicABDropdown, &m_pTeamBMagicACDropdown}, m_pTeamBMagicDict,
              {&gm->m_eLevelSelectTeamBMagicAA, &gm->m_eLevelSelectTeamBMagicAB, &gm->m_eLevelSelectTeamBMagicAC});
  ApplyChoice(m_pMatchConditionFinishDropdown, m_pMatchConditionFinishDict, gm->m_eMatchConditionFinish);
  ApplyChoice(m_pBuildLevelDropdownDropdown, m_pBuildLevelDict, gm->m_eBuildLevel);
  // These counts are taken as typed, without a lower or upper limit.
  const auto asIs = [](std::int32_t v) { return v; };
  ApplyNumber(m_pTankCountInputField, gm->m_iLevelSelectTankCount, asIs);
  ApplyNumber(m_pHorseCountInputField, gm->m_iLevelSelectHorseCount, asIs);
  ApplyNumber(m_pItemGeneratorCountInputField, gm->m_iLevelSelectItemGeneratorCount, asIs);
  // At least two flags: 0 and 1 both become 2, while 3 stays 3.
  ApplyNumber(m_pFlagCountInputField, gm->m_iLevelSelectFlagCount, [](std::int32_t v) { return v <= 1 ? 2 : v; });
  // At least 10: a typed 9 becomes 10, and 300 stays 300.
  ApplyNumber(m_pRoundEndTimeInputField, gm->m_iRoundEndTime, [](std::int32_t v) { return v <= 9 ? 10 : v; });
}

// Puts back the remembered values and the widgets only. GameManager is not touched here; it is
// next written when the panel is disabled.
void LevelSelectPanel::OnResetValue() {
  ForgetTextsAndTeamIndices();
  const auto reset = [](eng::Handle<eng::ui::Dropdown>& d, std::string_view caption, bool toFirst) {
    eng::ui::Dropdown* dropdown = d.Get();
    if (!dropdown) return;
    // Set without notifying, because the remembered indices have already been zeroed above and the
    // listeners have nothing to add.
    if (toFirst) dropdown->SetValueWithoutNotify(0);
    // CaptionOf reads this text, so what is written here, and not the dropdown's index, decides
    // what gets applied.
    if (eng::ui::Text* text = dropdown->captionTextComponent()) text->SetText(std::string(caption));
  };
  for (auto* d : {&m_pTeamACharacterTypeDropdown, &m_pTeamBCharacterTypeDropdown, &m_pTeamAPrimaryItemTypeDropdown,
                  &m_pTeamBPrimaryItemTypeDropdown})
    reset(*d, T::Text_Default(), true);
  for (auto* d : {&m_pTeamAMagicAADropdown, &m_pTeamAMagicABDropdown, &m_pTeamAMagicACDropdown,
                  &m_pTeamBMagicAADropdown, &m_pTeamBMagicABDropdown, &m_pTeamBMagicACDropdown})
    reset(*d, T::Text_None(), true);
  // Only the caption changes. If the second option was selected, the index stays 1 while the
  // caption reads as the flag condition, and that condition is what ApplyCustomBattle stores.
  reset(m_pMatchConditionFinishDropdown, T::Text_Flag(), false);
  reset(m_pBuildLevelDropdownDropdown, T::Text_None(), false);
  for (auto* f : {&m_pTeamACountInputField, &m_pTeamBCountInputField, &m_pHorseCountInputField, &m_pTankCountInputField,
                  &m_pItemGeneratorCountInputField})
    if (eng::ui::InputField* field = f->Get()) field->SetText(std::string(T::Text_ClickHereToEnter()));
  if (eng::ui::InputField* field = m_pRoundEndTimeInputField.Get()) field->SetText(std::string(T::Text_DefaultSeconds()));
}

void LevelSelectPanel::Reflect(eng::FieldTable& t) {
  UIBase::Reflect(t);
  // If this handle is already set when OnCreate runs, the panel is not built in code.
  t.Add("m_pSceneImage", &LevelSelectPanel::m_pSceneImage);
  t.Add("m_sNameText", &LevelSelectPanel::m_sNameText);
  t.Add("m_pAdUnLockLevelGo", &LevelSelectPanel::m_pAdUnLockLevelGo);
}

}  // namespace hw
