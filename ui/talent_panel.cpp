/*
 * Spends a character's free talent points over eight attribute rows and shows the role's status
 * text beside them. InitArgs takes the role and ends in RefreshUI, which redraws points and status
 * from the role's data. A click arrives as a game object whose name is parsed for the attribute,
 * so the names made in Build and those read in TalentOfButton must agree. OnAddTalent finishes its
 * checks before it changes anything, then saves and refreshes. InitArgs hides the backpack
 * surfaces and DisablePanel shows them again.
 */
#include "ui/talent_panel.h"

#include <utility>

#include "characters/role.h"
#include "combat/items/item.h"
#include "data/character_initial.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_build.h"
#include "foundation/game_manager.h"
#include "foundation/persist/persist_manager.h"
#include "foundation/persist/persist_records.h"
#include "foundation/text/text_format.h"
#include "foundation/text/text_table.h"
#include "foundation/ui/ui_manager.h"

namespace hw {
namespace {

// Sets the row order in Build and the index into m_pAddPointButtonImageList, so its length must
// equal kTalentCount. None is left out, which lets loops over this table dereference PointText and
// AddCaption without a null check.
constexpr ETalentType kTalents[] = {ETalentType::Health,   ETalentType::Mana,    ETalentType::Stamina,
                                    ETalentType::Strength, ETalentType::Agility, ETalentType::Intellect,
                                    ETalentType::Glamour,  ETalentType::Fortune};
// Indexed by the enum's value, None included, so the order must follow ETalentType. The same words
// end the button names that TalentOfButton matches letter for letter.
constexpr std::string_view kTalentNames[] = {"None",    "Health",    "Mana",    "Stamina", "Strength",
                                             "Agility", "Intellect", "Glamour", "Fortune"};
// OnAddTalent adds this step to the live agility and ShownPoints divides by it, so both have to
// use the same number.
constexpr float kAgilityPerPoint = 0.035f;
// Tints for the add buttons. Grey is only a hint: the button still takes clicks, and OnAddTalent
// answers with a message when no point is free.
const eng::ui::Color kAddableColor{1.f, 1.f, 1.f, 1.f};
const eng::ui::Color kNoPointsColor{0.5f, 0.5f, 0.5f, 1.f};

std::string Caption(ETalentType type) {
  switch (type) {
    case ETalentType::Health: return std::string(TextTable::Text_Health());
    case ETalentType::Mana: return std::string(TextTable::Text_Mana());
    case ETalentType::Stamina: return std::string(TextTable::Text_Stamina());
    case ETalentType::Strength: return std::string(TextTable::Text_Strength());
    case ETalentType::Agility: return std::string(TextTable::Text_Agility());
    case ETalentType::Intellect: return std::string(TextTable::Text_Intellect());
    case ETalentType::Glamour: return std::string(TextTable::Text_Glamour());
    case ETalentType::Fortune: return std::string(TextTable::Text_Fortune());
    default: return {};
  }
}

std::string Description(ETalentType type) {
  switch (type) {
    case ETalentType::Health: return std::string(TextTable::Text_HealthDescription());
    case ETalentType::Mana: return std::string(TextTable::Text_ManaDescription());
    case ETalentType::Stamina: return std::string(TextTable::Text_StaminaDescription());
    case ETalentType::Strength: return std::string(TextTable::Text_StrengthDescription());
    case ETalentType::Agility: return std::string(TextTable::Text_AgilityDescription());
    case ETalentType::Intellect: return std::string(TextTable::Text_IntellectDescription());
    case ETalentType::Glamour: return std::string(TextTable::Text_GlamourDescription());
    case ETalentType::Fortune: return std::string(TextTable::Text_FortuneDescription());
    default: return {};
  }
}

// The record's counter of points spent on the attribute.
std::uint8_t& Counter(CharacterPersist& p, ETalentType type) {
  // Returned by reference so that OnAddTalent can raise the counter in place. None would also land
  // on FtSP, but ShownPoints returns 0 for None whatever was read, and TalentOfButton never yields
  // None.
  switch (type) {
    case ETalentType::Health: return p.HlSP;
    case ETalentType::Mana: return p.MaSP;
    case ETalentType::Stamina: return p.SmSP;
    case ETalentType::Strength: return p.SgSP;
    case ETalentType::Agility: return p.AgSP;
    case ETalentType::Intellect: return p.ItSP;
    case ETalentType::Glamour: return p.GgSP;
    default: return p.FtSP;
  }
}

// The live attribute that counts in whole points up to a byte's 255, or none.
std::int32_t* ByteAttribute(CharacterData& d, ETalentType type) {
  // The other five attributes are raised through float fields in OnAddTalent, so only their
  // counters are held to 255.
  switch (type) {
    case ETalentType::Intellect: return &d.m_iIntellect;
    case ETalentType::Glamour: return &d.m_iGlamour;
    case ETalentType::Fortune: return &d.m_iFortune;
    default: return nullptr;
  }
}

void Pop(std::string_view text) {
  if (UIManager* ui = UIManager::Instance()) ui->ShowPopMessage(text);
}

std::string OneDecimal(float v) { return FormatText("{0:F1}", v); }

}  // namespace

// Takes what follows the first underscore: AddTalent_Mana has it at index 9, which leaves Mana. A
// second underscore stays in the name, so AddTalent_Mana_2 matches nothing, and neither does a
// suffix of None, as only kTalents is searched.
std::optional<ETalentType> TalentPanel::TalentOfButton(std::string_view objectName) {
  const std::size_t underscore = objectName.find('_');
  // Without this return npos + 1 would wrap to 0, and a button called just Mana would match.
  if (underscore == std::string_view::npos) return std::nullopt;
  const std::string_view name = objectName.substr(underscore + 1);
  for (ETalentType t : kTalents)
    if (kTalentNames[static_cast<std::size_t>(t)] == name) return t;
  return std::nullopt;
}

// A value past the table gives an empty view instead of a read beyond its end.
std::string_view TalentPanel::TalentName(ETalentType type) {
  const auto i = static_cast<std::size_t>(type);
  return i < std::size(kTalentNames) ? kTalentNames[i] : std::string_view();
}

// Divides the base value by what one point adds, then adds the points spent: a base health of 100
// with 3 points spent shows 100 / 5 + 3 = 23. The live data is not used, so lost health does not
// lower the number and a spent point is not counted twice.
std::int32_t TalentPanel::ShownPoints(const Role& role, ETalentType type) {
  const CharacterInitial* d = role.m_pInitialData.get();
  if (!d) return 0;
  // Counter needs an object to refer to, so a role without a record is read through this default
  // one.
  CharacterPersist none;
  CharacterPersist& p = role.m_pCharacterPersist ? *role.m_pCharacterPersist : none;
  const std::int32_t spent = Counter(p, type);
  switch (type) {
    case ETalentType::Health: return static_cast<std::int32_t>(d->m_fHealth / 5.f) + spent;
    case ETalentType::Mana: return static_cast<std::int32_t>(d->m_fMana / 15.f) + spent;
    case ETalentType::Stamina: return static_cast<std::int32_t>(d->m_fStamina) + spent;
    case ETalentType::Strength: return static_cast<std::int32_t>(d->m_fAttack) + spent;
    // Only the part above 1 counts as points: 1.08 gives 0.08 / 0.035 = 2.28, and the cast drops
    // the fraction to leave 2.
    case ETalentType::Agility: return static_cast<std::int32_t>((d->m_fAgility - 1.f) / kAgilityPerPoint) + spent;
    case ETalentType::Intellect: return d->m_iIntellect + spent;
    case ETalentType::Glamour: return d->m_iGlamour + spent;
    case ETalentType::Fortune: return d->m_iFortune + spent;
    default: return 0;
  }
}

// Each source may be missing by itself: without live data the current health and mana read 0,
// without a record Lv and Ex do, and without base data the description is left out. The argument
// order is tied to Text_TalentStatsFormat, so change the two together.
std::string TalentPanel::StatusText(Role& role) {
  const CharacterPersist* p = role.m_pCharacterPersist.get();
  const CharacterInitial* d = role.m_pInitialData.get();
  const CharacterData* live = role.m_pCurrentData.get();
  const Item* active = role.m_pAcitveItem.Get();
  // An active item decides the attack alone. Otherwise the base is cut to a whole number before
  // the strength points are added, so 12.7 with 3 points gives 15.
  const float attack =
      active ? active->Attack() : static_cast<float>(static_cast<std::int32_t>(d ? d->m_fAttack : 0.f) + (p ? p->SgSP : 0));
  const float armor = role.m_pTemporaryArmorClock.Value();
  std::string text = FormatText(
      TextTable::Text_TalentStatsFormat(), OneDecimal(role.MaxHealth()), OneDecimal(live ? live->Health() : 0.f),
      OneDecimal(role.MaxMana()), OneDecimal(live ? live->m_fMana : 0.f), OneDecimal(attack), OneDecimal(role.MaxSpeed()),
      OneDecimal(role.m_fHeadArmor * armor), OneDecimal(role.m_fBodyArmor * armor),
      OneDecimal(role.m_fLimbArmor * armor), p ? p->Lv : 0, p ? p->Ex : 0);
  text += '\n';
  text += TextTable::Text_Skill();
  text += '\n';
  if (d) text += d->m_sDescription;
  return text;
}

// Returns the address of the handle because Build assigns through it and RefreshUI reads through
// it. Null comes back only for a value outside kTalents.
eng::Handle<eng::ui::Text>* TalentPanel::PointText(ETalentType type) {
  switch (type) {
    case ETalentType::Health: return &m_pHealthPointText;
    case ETalentType::Mana: return &m_pManaPointText;
    case ETalentType::Stamina: return &m_pStaminaPointText;
    case ETalentType::Strength: return &m_pStrengthPointText;
    case ETalentType::Agility: return &m_pAgilityPointText;
    case ETalentType::Intellect: return &m_pIntellectPointText;
    case ETalentType::Glamour: return &m_pGlamourPointText;
    case ETalentType::Fortune: return &m_pFortunePointText;
    default: return nullptr;
  }
}

eng::Handle<eng::ui::Text>* TalentPanel::AddCaption(ETalentType type) {
  switch (type) {
    case ETalentType::Health: return &m_pAddText_Health;
    case ETalentType::Mana: return &m_pAddText_Mana;
    case ETalentType::Stamina: return &m_pAddText_Stamina;
    case ETalentType::Strength: return &m_pAddText_Strength;
    case ETalentType::Agility: return &m_pAddText_Agility;
    case ETalentType::Intellect: return &m_pAddText_Intellect;
    case ETalentType::Glamour: return &m_pAddText_Glamour;
    case ETalentType::Fortune: return &m_pAddText_Fortune;
    default: return nullptr;
  }
}

void TalentPanel::InitArgs(const UIArgs& args) {
  UIBase::InitArgs(args);
  UIManager* ui = UIManager::Instance();
  if (ui) ui->ActiveAllBGPanel(false);
  m_pRole = UIArg<Role*>(args, 0);
  const EUIType* entered = UIArg<EUIType>(args, 1);
  // Kept for DisablePanel, which shows the same panel again. A missing argument becomes None, and
  // both methods then skip that step.
  m_eReturnUIType = entered ? *entered : EUIType::None;
  if (ui) {
    ui->HideSurface(EUIType::BackPackPanel);
    if (m_eReturnUIType != EUIType::None) ui->HideSurface(m_eReturnUIType);
  }
  // The inner check puts the spaces between descriptions and not before the first. The joined text
  // is written out on each opening, which replaces a single description left by
  // OnShowTalentPointDescription.
  if (m_pDescriptionBuilder.empty())
    for (ETalentType t : kTalents) {
      if (!m_pDescriptionBuilder.empty()) m_pDescriptionBuilder += "     ";
      m_pDescriptionBuilder += Description(t);
    }
  if (eng::ui::Text* description = m_pTalentPointDescriptionText.Get()) description->SetText(m_pDescriptionBuilder);
  RefreshUI();
}

// Safe to repeat, as OnAddTalent does after a spend, because it only reads the role. For a dead
// role the texts stay as they were.
void TalentPanel::RefreshUI() {
  Role* role = m_pRole.Get();
  if (!role) return;
  if (role->IsDie()) {
    Pop(TextTable::Text_CharacterIsDead());
    return;
  }
  const CharacterPersist* p = role->m_pCharacterPersist.get();
  const eng::ui::Color& colour = p && p->TaSP != 0 ? kAddableColor : kNoPointsColor;
  for (const eng::Handle<eng::ui::Image>& h : m_pAddPointButtonImageList)
    if (eng::ui::Image* image = h.Get()) image->SetColor(colour);
  for (ETalentType t : kTalents)
    if (eng::ui::Text* text = PointText(t)->Get()) text->SetText(std::to_string(ShownPoints(*role, t)));
  if (eng::ui::Text* status = m_pStatusText.Get()) status->SetText(StatusText(*role));
}

// Nothing changes until the role, the record, the button name and the limits have all been
// checked, so a refused click costs no point.
void TalentPanel::OnAddTalent(eng::GameObject& button) {
  Role* role = m_pRole.Get();
  if (!role) return;
  if (role->IsDie()) {
    Pop(TextTable::Text_CharacterIsDead());
    return;
  }
  CharacterPersist* p = role->m_pCharacterPersist.get();
  if (!p || p->TaSP == 0) {
    Pop(TextTable::Text_NoTalentPointsToAssign());
    return;
  }
  PersistManager* persist = PersistManager::Instance();
  if (!persist || !persist->FindCharacterPersist(role->m_iId)) return;
  const std::optional<ETalentType> type = TalentOfButton(button.name());
  if (!type) {
    eng::Log::Warning("talent panel: the button '", button.name(), "' names no attribute");
    return;
  }
  std::uint8_t& counter = Counter(*p, *type);
  CharacterData* live = role->m_pCurrentData.get();
  std::int32_t* byteValue = live ? ByteAttribute(*live, *type) : nullptr;
  // The attribute can start above 0 and so be full before its counter: a live value of 200 reaches
  // 255 after 55 points. The counter is a uint8_t, and one more step from 255 would wrap it to 0.
  if (counter >= kMostPoints || (byteValue && *byteValue >= kMostPoints)) {
    eng::Log::Info("talent panel: ", TalentName(*type), " is at its most, 255; the point is kept");
    return;
  }
  ++counter;
  // Health, mana and stamina go into the role's additional amounts, the rest into the live data.
  // The steps of 5 and 15 are the divisors in ShownPoints and must change with them.
  switch (*type) {
    case ETalentType::Health: role->m_fAdditionalHealth += 5.f; break;
    case ETalentType::Mana: role->m_fAdditionalMana += 15.f; break;
    case ETalentType::Stamina: role->m_fAdditionalStamina += 1.f; break;
    case ETalentType::Strength:
      if (live) live->m_fAttack += 1.f;
      break;
    case ETalentType::Agility:
      if (live) live->m_fAgility += kAgilityPerPoint;
      break;
    default:
      if (byteValue) ++*byteValue;
      break;
  }
  --p->TaSP;
  // Saved after both counters have moved; a save between the two would store a spent point that
  // still counts as free.
  persist->SaveAll(true);
  RefreshUI();
}

// The single description stays until the panel is opened again. A name without an attribute leaves
// the text alone.
void TalentPanel::OnShowTalentPointDescription(eng::GameObject& button) {
  const std::optional<ETalentType> type = TalentOfButton(button.name());
  if (!type) return;
  if (eng::ui::Text* description = m_pTalentPointDescriptionText.Get()) description->SetText(Description(*type));
}

void TalentPanel::OnClose() {
  UIBase::OnClose();
  if (GameManager* gm = GameManager::Instance()) gm->SetCursorLock(false);
}

// Relies on the m_eReturnUIType stored by InitArgs. The refreshes follow once the surfaces are
// back, and they name fixed panels, so any other return panel is shown but not refreshed here.
void TalentPanel::DisablePanel() {
  UIBase::DisablePanel();
  UIManager* ui = UIManager::Instance();
  if (!ui) return;
  ui->DisplaySurface(EUIType::BackPackPanel);
  if (m_eReturnUIType != EUIType::None) ui->DisplaySurface(m_eReturnUIType);
  ui->RefreshUIBase(EUIType::BackPackPanel);
  ui->RefreshUIBase(EUIType::PartnerBackPackPanel);
}

// Rows are 55 units apart: the first sits at y = 210 and the eighth at 210 - 7 * 55 = -175, above
// the description text at -260.
void TalentPanel::Build() {
  using namespace eng::ui;
  eng::GameObject& self = gameObject();
  RectTransform& rect = RectTransform::Of(self);
  rect.SetAnchors(eng::Vector2(0.5f), eng::Vector2(0.5f));
  rect.SetSizeDelta({900.f, 620.f});
  m_pTitleNameText = &CreateText(self, "Title", {}, {0.f, 280.f}, {300.f, 50.f});
  for (std::size_t i = 0; i < kTalentCount; ++i) {
    const ETalentType t = kTalents[i];
    const std::string name(TalentName(t));
    const float y = 210.f - static_cast<float>(i) * 55.f;
    // The object name is all that ties a button to its attribute. A prefix must hold one
    // underscore, at its end, or TalentOfButton would cut in the wrong place.
    Button& description =
        CreateButton(self, kDescriptionButtonPrefix + name, {-360.f, y}, {140.f, 45.f}, std::string());
    eng::GameObject& describeGo = description.gameObject();
    BindClick(&description, *this, [this, &describeGo] { OnShowTalentPointDescription(describeGo); });
    *PointText(t) = &CreateText(self, name + "Points", {}, {-240.f, y}, {80.f, 45.f});
    Button& add = CreateButton(self, kAddButtonPrefix + name, {-140.f, y}, {120.f, 45.f});
    eng::GameObject& addGo = add.gameObject();
    BindClick(&add, *this, [this, &addGo] { OnAddTalent(addGo); });
    m_pAddPointButtonImageList[i] = addGo.GetComponent<Image>();
    *AddCaption(t) = addGo.GetComponentInChildren<Text>(true);
  }
  m_pStatusText = &CreateText(self, "Status", {}, {230.f, 60.f}, {400.f, 420.f});
  m_pTalentPointDescriptionText = &CreateText(self, "Description", {}, {0.f, -260.f}, {860.f, 70.f});
  Button& close = CreateButton(self, "OnClose", {400.f, 280.f}, {60.f, 60.f}, "X");
  BindClick(&close, *this, [this] { OnClose(); });
}

void TalentPanel::OnCreate() {
  // A status text that is already set means the widgets exist, and Build would add a second set.
  // Only this handle is tested, so the others are expected to be set along with it.
  if (!m_pStatusText) Build();
  UIBase::OnCreate();
}

void TalentPanel::OnStart() {
  UIBase::OnStart();
  if (eng::ui::Text* title = m_pTitleNameText.Get()) title->SetText(std::string(TextTable::Text_Talent()));
  for (ETalentType t : kTalents)
    if (eng::ui::Text* caption = AddCaption(t)->Get()) caption->SetText(Caption(t));
}

void TalentPanel::Reflect(eng::FieldTable& t) {
  // Each string repeats its member's name, so a renamed member needs both changed.
  UIBase::Reflect(t);
  t.Add("m_pHealthPointText", &TalentPanel::m_pHealthPointText);
  t.Add("m_pManaPointText", &TalentPanel::m_pManaPointText);
  t.Add("m_pStaminaPointText", &TalentPanel::m_pStaminaPointText);
  t.Add("m_pStrengthPointText", &TalentPanel::m_pStrengthPointText);
  t.Add("m_pAgilityPointText", &TalentPanel::m_pAgilityPointText);
  t.Add("m_pIntellectPointText", &TalentPanel::m_pIntellectPointText);
  t.Add("m_pGlamourPointText", &TalentPanel::m_pGlamourPointText);
  t.Add("m_pFortunePointText", &TalentPanel::m_pFortunePointText);
  t.Add("m_pStatusText", &TalentPanel::m_pStatusText);
  t.Add("m_pTalentPointDescriptionText", &TalentPanel::m_pTalentPointDescriptionText);
  t.Add("m_pTitleNameText", &TalentPanel::m_pTitleNameText);
  t.Add("m_pAddText_Health", &TalentPanel::m_pAddText_Health);
  t.Add("m_pAddText_Mana", &TalentPanel::m_pAddText_Mana);
  t.Add("m_pAddText_Stamina", &TalentPanel::m_pAddText_Stamina);
  t.Add("m_pAddText_Strength", &TalentPanel::m_pAddText_Strength);
  t.Add("m_pAddText_Agility", &TalentPanel::m_pAddText_Agility);
  t.Add("m_pAddText_Intellect", &TalentPanel::m_pAddText_Intellect);
  t.Add("m_pAddText_Glamour", &TalentPanel::m_pAddText_Glamour);
  t.Add("m_pAddText_Fortune", &TalentPanel::m_pAddText_Fortune);
}

}  // namespace hw
