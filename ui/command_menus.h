#pragma once
// The squad menus of the HUD: the taker menu (whom the next command addresses) and the command
// menu. Each button's object is named "<prefix>_<value>" (a kind of ESpecialCharacter on the
// taker menu, an ECommandType on the command menu) and holds its label as its child; the HUD's
// operations read both. The menus write their labels when they start.

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace eng {
class FieldTable;
class GameObject;
}  // namespace eng
namespace eng::ui {
class Text;
}

namespace hw {

class InGamePanel;

class CommandRoot : public eng::Component {
 public:
  static constexpr const char* kButtonPrefix = "Command_";

  eng::Handle<eng::ui::Text> m_pAssaultText, m_pFollowMeText, m_pStandText, m_pGatherText, m_pStopAssaultText,
      m_pCureText, m_pCutTreeText, m_pDestroyBoxText, m_pSquareText, m_pLineBoxText, m_pVFormationText, m_pNoneText;

  // The localized labels.
  void OnStart() override;
  // A menu with a button per command (None last), each bound to the HUD's OnCommand.
  static CommandRoot& Build(eng::GameObject& parent, InGamePanel& hud);

  static void Reflect(eng::FieldTable& t);
};

class CommandTakerRoot : public eng::Component {
 public:
  static constexpr const char* kButtonPrefix = "Taker_";

  eng::Handle<eng::ui::Text> m_pAllText, m_pCavalryText, m_pInfantryText, m_pArcherText;

  void OnStart() override;
  // A menu with the buttons All, Cavalry, Infantry and Archer, bound to the HUD's OnCommandTaker.
  static CommandTakerRoot& Build(eng::GameObject& parent, InGamePanel& hud);

  static void Reflect(eng::FieldTable& t);
};

}  // namespace hw
