#pragma once
// The weapon depot: one weapon picture at a time, browsed left and right (clamped at both ends),
// with whether the weapon is unlocked. A locked weapon opens after a number of rewarded adverts,
// counted in the progress record's weapon unlocks; a weapon without a record is open. One panel
// object at a time: a second one destroys itself.
//
// The pictures are objects named "Weapon_<item type>" (letter case ignored); a name that gives no
// item type is left out with a log line.

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "data/enums/item_types.h"
#include "engine/core/handle.h"
#include "foundation/ordered_dict.h"
#include "foundation/ui/ui_base.h"

namespace eng {
class FieldTable;
class GameObject;
}  // namespace eng
namespace eng::ui {
class Text;
}

namespace hw {

class WeaponDepotPanel : public UIBase {
 public:
  static constexpr const char* kPictureFile = "panels/weapon_depot.json";
  static constexpr const char* kRewardADButtonName = "ShowRewardAD";
  // Fixed texts of this panel, not in the text table.
  static constexpr std::string_view kLockedFormat = "观看{0}次视屏解锁该武器,已看{1}次视屏";
  static constexpr std::string_view kUnlockedText = "已解锁";

  // Asks for the rewarded advert that credits the shown weapon.
  static inline std::function<void()> s_showRewardAD;
  // The one panel object; none when there is none.
  static WeaponDepotPanel* Instance() { return s_instance.Get(); }

  std::vector<eng::Handle<eng::GameObject>> m_pSelectedWeaponImageList;
  OrderedDict<EItemType, eng::Handle<eng::GameObject>> m_pWeaponImageDict;  // built once
  std::int32_t m_iIndex = 0;
  eng::Handle<eng::ui::Text> m_pLockStateText;
  eng::Handle<eng::ui::Text> m_TipsText;
  eng::Handle<eng::GameObject> m_pRewardADButton;

  // The item type of a picture's name after its first '_', letter case ignored; None otherwise.
  static EItemType PictureType(std::string_view objectName);

  // Builds the picture dictionary at the first opening, then shows the weapon.
  void InitArgs(const UIArgs& args) override;
  void OnLeft();
  void OnRight();
  EItemType SelectedWeaponType() const;
  void RefreshSelectedWeapon();
  void ShowRewardAD();
  // One more advert for the shown weapon while it is locked; the unlocks are stored.
  void CallBackRewardAD();

  void OnCreate() override;
  void OnDestroy() override;

  static void Reflect(eng::FieldTable& t);

 private:
  void Build();
  static inline eng::Handle<WeaponDepotPanel> s_instance;
};

}  // namespace hw
