#pragma once
// The shop's rows: one per stock entry, with the item's grade, name, icon and price; a tap binds
// the shop's detail box to the entry.

#include <cstdint>
#include <memory>

#include "engine/core/handle.h"
#include "ui/grade_rows.h"

namespace eng {
class FieldTable;
class Transform;
}  // namespace eng
namespace eng::ui {
class Text;
}

namespace hw {

class ItemDetailSubPanel;
class ShopItemData;
class ShopPanel;

class ShopRow : public IndexGradeActiveItemRowView {
 public:
  static constexpr const char* kRowNamePrefix = "ShopRow";

  eng::Handle<eng::ui::Text> m_pNameText;
  eng::Handle<eng::ui::Text> m_pPriceText;
  eng::Handle<ShopPanel> m_pShopPanel;
  std::shared_ptr<ShopItemData> m_pShopItemData;

  void SetInfo(std::int32_t index, std::shared_ptr<ShopItemData> entry, ShopPanel* panel);
  void OnClick();

  // A row built in code under the list's content.
  static ShopRow& Create(eng::Transform& parent);
  // The shop's detail box, made on first use beside its list.
  static ItemDetailSubPanel* DetailBoxOf(ShopPanel& shop);

  static void Reflect(eng::FieldTable& t);
};

// Lets the shop make and fill its rows with ShopRow.
void BindShopRows();

}  // namespace hw
