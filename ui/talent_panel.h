#pragma once
// The talents of a character in a match: its free points are spent on eight attributes, each
// point stored at once in the character's saved record and raising one live value of the role,
// beside the role's status sheet. Opened from the backpack, which it hides (with the panel the
// backpack was entered through) until it closes.
//
// Counters and the byte-sized attributes saturate: a point whose counter or attribute stands at
// 255 is refused and no free point is spent.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/handle.h"
#include "foundation/ui/ui_base.h"

namespace eng {
class FieldTable;
class GameObject;
}  // namespace eng
namespace eng::ui {
class Image;
class Text;
}  // namespace eng::ui

namespace hw {

class CharacterPersist;
class Role;

enum class ETalentType : std::uint8_t { None, Health, Mana, Stamina, Strength, Agility, Intellect, Glamour, Fortune };

class TalentPanel : public UIBase {
 public:
  static constexpr std::size_t kTalentCount = 8;
  static constexpr const char* kAddButtonPrefix = "AddTalent_";
  static constexpr const char* kDescriptionButtonPrefix = "TalentDescription_";
  static constexpr std::uint8_t kMostPoints = 255;

  eng::Handle<Role> m_pRole;
  EUIType m_eReturnUIType = EUIType::None;
  eng::Handle<eng::ui::Text> m_pHealthPointText, m_pManaPointText, m_pStaminaPointText, m_pStrengthPointText,
      m_pAgilityPointText, m_pIntellectPointText, m_pGlamourPointText, m_pFortunePointText;
  eng::Handle<eng::ui::Text> m_pStatusText;
  eng::Handle<eng::ui::Text> m_pTalentPointDescriptionText;
  std::array<eng::Handle<eng::ui::Image>, kTalentCount> m_pAddPointButtonImageList;
  std::string m_pDescriptionBuilder;  // filled once
  eng::Handle<eng::ui::Text> m_pTitleNameText;
  eng::Handle<eng::ui::Text> m_pAddText_Health, m_pAddText_Mana, m_pAddText_Stamina, m_pAddText_Strength,
      m_pAddText_Agility, m_pAddText_Intellect, m_pAddText_Glamour, m_pAddText_Fortune;

  // The attribute a button's name carries after its first '_'; none for any other name.
  static std::optional<ETalentType> TalentOfButton(std::string_view objectName);
  static std::string_view TalentName(ETalentType type);
  // The points an attribute shows for the role (counters 0 without a saved record).
  static std::int32_t ShownPoints(const Role& role, ETalentType type);
  static std::string StatusText(Role& role);

  // args[0] the role (else none), args[1] the panel the backpack was entered through.
  void InitArgs(const UIArgs& args) override;
  void RefreshUI() override;
  void OnAddTalent(eng::GameObject& button);
  void OnShowTalentPointDescription(eng::GameObject& button);
  void OnClose() override;
  // Shows again, and refreshes, the backpack, the panel under it and the partner backpack.
  void DisablePanel() override;

  void OnCreate() override;
  // The title and the add buttons' captions.
  void OnStart() override;

  static void Reflect(eng::FieldTable& t);

 private:
  eng::Handle<eng::ui::Text>* PointText(ETalentType type);
  eng::Handle<eng::ui::Text>* AddCaption(ETalentType type);
  void Build();
};

}  // namespace hw
