/*
 * Builds the HUD's two button menus, one for squad commands and one for the troops they address.
 * Each static Build pairs enum values with label fields and hands the table to one shared
 * template, which lays the buttons out, stores each label in its field and binds each tap to the
 * HUD. A button's object name carries its enum name, and the tap passes on that object, so a
 * change to the naming has to reach the HUD's handlers too. The texts are written later, in
 * OnStart, through the fields that Build has filled.
 */
#include "ui/command_menus.h"

#include <iterator>
#include <string>

#include "data/enums/squad_commands.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_build.h"
#include "foundation/enum_traits.h"
#include "foundation/text/text_table.h"
#include "foundation/ui/ui_base.h"
#include "ui/grade_rows.h"
#include "ui/in_game_panel.h"

namespace hw {
namespace {

constexpr eng::Vector2 kButtonSize{230.f, 56.f};
constexpr eng::Vector2 kStep{240.f, 62.f};

// A grid of menu buttons, `rows` high, centred on the menu's object; hidden until opened.
struct Menu {
  eng::GameObject& object;
  int rows, columns;
  // Fills column by column from the top and centres the grid on the origin. With 12 buttons in 6
  // rows, button 7 lands in column 1, row 1: x = 240 * (1 - 0.5) = 120 and y = 62 * (2.5 - 1) =
  // 93.
  eng::Vector2 At(int i) const {
    const float column = static_cast<float>(i / rows), row = static_cast<float>(i % rows);
    return {kStep.x * (column - static_cast<float>(columns - 1) * 0.5f),
            kStep.y * (static_cast<float>(rows - 1) * 0.5f - row)};
  }
};

Menu MakeMenu(eng::GameObject& parent, const char* name, eng::Vector2 at, int count, int rows) {
  // Rounds up so that a part-filled last column still counts: 5 buttons in 4 rows give (5 + 3) / 4
  // = 2 columns. The row count must be above zero.
  const int columns = (count + rows - 1) / rows;
  eng::GameObject& menu = eng::ui::CreateUIObject(
      parent, name, at, {kStep.x * static_cast<float>(columns), kStep.y * static_cast<float>(rows)});
  menu.SetActive(false);
  return {menu, rows, columns};
}

// The menu's component with a button per entry ("<prefix><value>"), each label kept in the entry's
// field and each tap handed to `tap` with the button.
template <class Root, class Entry, std::size_t N>
Root& BuildMenu(eng::GameObject& parent, const char* name, eng::Vector2 at, int rows, const Entry (&entries)[N],
                InGamePanel& hud, void (*tap)(InGamePanel&, const eng::GameObject&)) {
  const Menu menu = MakeMenu(parent, name, at, static_cast<int>(N), rows);
  auto* root = menu.object.AddComponent<Root>();
  int i = 0;
  for (const Entry& e : entries) {
    // The name comes from the enum value, not from the button's position, so reordering the
    // entries moves buttons without changing what a tap means.
    eng::ui::Button& button = eng::ui::CreateButton(menu.object, Root::kButtonPrefix + std::string(EnumName(e.value)),
                                                    menu.At(i++), kButtonSize);
    root->*e.label = ButtonLabel(button.gameObject());
    // The click handler outlives this loop, so it copies the object pointer and the function
    // pointer; only the HUD is captured by reference.
    const eng::GameObject* object = &button.gameObject();
    BindClick(&button, hud, [&hud, object, tap] { tap(hud, *object); });
  }
  return *root;
}

}  // namespace

// The labels follow the command, not the field name: m_pDestroyBoxText shows the mining text and
// m_pLineBoxText the horizontal formation.
void CommandRoot::OnStart() {
  using T = TextTable;
  WriteText(m_pAssaultText, T::Text_Assault());
  WriteText(m_pFollowMeText, T::Text_FollowMe());
  WriteText(m_pStandText, T::Text_StandStill());
  WriteText(m_pGatherText, T::Text_PickUp());
  WriteText(m_pStopAssaultText, T::Text_StopAttacking());
  WriteText(m_pCureText, T::Text_Cure());
  WriteText(m_pCutTreeText, T::Text_CutTree());
  WriteText(m_pDestroyBoxText, T::Text_MineOre());
  WriteText(m_pSquareText, T::Text_Phalanx());
  WriteText(m_pLineBoxText, T::Text_HorizontalFormation());
  WriteText(m_pVFormationText, T::Text_VFormation());
  WriteText(m_pNoneText, T::Text_Nothing());
}

CommandRoot& CommandRoot::Build(eng::GameObject& parent, InGamePanel& hud) {
  using C = ECommandType;
  // The order of the entries decides the layout. With six rows, Assault to Cure fill the left
  // column and CutTree to None the right one.
  const struct {
    C value;
    eng::Handle<eng::ui::Text> CommandRoot::*label;
  } entries[] = {
      {C::Assault, &CommandRoot::m_pAssaultText},         {C::FollowMe, &CommandRoot::m_pFollowMeText},
      {C::Stand, &CommandRoot::m_pStandText},             {C::Gather, &CommandRoot::m_pGatherText},
      {C::StopAssault, &CommandRoot::m_pStopAssaultText}, {C::Cure, &CommandRoot::m_pCureText},
      {C::CutTree, &CommandRoot::m_pCutTreeText},         {C::MineOre, &CommandRoot::m_pDestroyBoxText},
      {C::Square, &CommandRoot::m_pSquareText},           {C::Line, &CommandRoot::m_pLineBoxText},
      {C::VFormation, &CommandRoot::m_pVFormationText},   {C::None, &CommandRoot::m_pNoneText},
  };
  return BuildMenu<CommandRoot>(parent, "CommandRoot", {0.f, -60.f}, 6, entries, hud,
                                [](InGamePanel& h, const eng::GameObject& b) { h.OnCommand(b); });
}

// Registers each label handle under its member name; a label field added to the class needs its
// own entry here.
void CommandRoot::Reflect(eng::FieldTable& t) {
  t.Add("m_pAssaultText", &CommandRoot::m_pAssaultText);
  t.Add("m_pFollowMeText", &CommandRoot::m_pFollowMeText);
  t.Add("m_pStandText", &CommandRoot::m_pStandText);
  t.Add("m_pGatherText", &CommandRoot::m_pGatherText);
  t.Add("m_pStopAssaultText", &CommandRoot::m_pStopAssaultText);
  t.Add("m_pCureText", &CommandRoot::m_pCureText);
  t.Add("m_pCutTreeText", &CommandRoot::m_pCutTreeText);
  t.Add("m_pDestroyBoxText", &CommandRoot::m_pDestroyBoxText);
  t.Add("m_pSquareText", &CommandRoot::m_pSquareText);
  t.Add("m_pLineBoxText", &CommandRoot::m_pLineBoxText);
  t.Add("m_pVFormationText", &CommandRoot::m_pVFormationText);
  t.Add("m_pNoneText", &CommandRoot::m_pNoneText);
}

void CommandTakerRoot::OnStart() {
  using T = TextTable;
  WriteText(m_pAllText, T::Text_Everyone());
  WriteText(m_pCavalryText, T::Text_Cavalry());
  WriteText(m_pInfantryText, T::Text_Infantry());
  WriteText(m_pArcherText, T::Text_Archer());
}

CommandTakerRoot& CommandTakerRoot::Build(eng::GameObject& parent, InGamePanel& hud) {
  using S = ESpecialCharacter;
  const struct {
    S value;
    eng::Handle<eng::ui::Text> CommandTakerRoot::*label;
  } entries[] = {
      {S::All, &CommandTakerRoot::m_pAllText},
      {S::Cavalry, &CommandTakerRoot::m_pCavalryText},
      {S::Infantry, &CommandTakerRoot::m_pInfantryText},
      {S::Archer, &CommandTakerRoot::m_pArcherText},
  };
  // Four entries in four rows make a single column, at x = 0 and y = 93, 31, -31 and -93 around
  // the menu's centre.
  return BuildMenu<CommandTakerRoot>(parent, "CommandTakerRoot", {-360.f, 150.f}, 4, entries, hud,
                                     [](InGamePanel& h, const eng::GameObject& b) { h.OnCommandTaker(b); });
}

void CommandTakerRoot::Reflect(eng::FieldTable& t) {
  t.Add("m_pAllText", &CommandTakerRoot::m_pAllText);
  t.Add("m_pCavalryText", &CommandTakerRoot::m_pCavalryText);
  t.Add("m_pInfantryText", &CommandTakerRoot::m_pInfantryText);
  t.Add("m_pArcherText", &CommandTakerRoot::m_pArcherText);
}

}  // namespace hw
