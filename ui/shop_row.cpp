/*
 * Builds the shop list's rows in code and ties each one to a stock entry. BindShopRows sets two
 * hooks on ShopPanel: one creates a row, the other fills it by index from the panel's stock list.
 * SetInfo leaves the panel, index, entry and item record in the row, and OnClick later hands those
 * same four to the detail box, which the rows of a shop share.
 */
#include "ui/shop_row.h"

#include <string>
#include <utility>

#include "combat/items/shop.h"
#include "data/item_initial.h"
#include "data/item_registry.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_build.h"
#include "foundation/sound/sound_manager.h"
#include "foundation/ui/ui_base.h"
#include "ui/item_detail_panel.h"

namespace hw {
namespace {

// The least height a row asks of the layout, 10 more than the 120 it is created with.
constexpr float kRowHeight = 130.f;
constexpr eng::Vector2 kRowSize{860.f, 120.f};

}  // namespace

void ShopRow::SetInfo(std::int32_t index, std::shared_ptr<ShopItemData> entry, ShopPanel* panel) {
  m_pShopPanel = panel;
  m_iIndex = index;
  const std::string name = kRowNamePrefix + std::to_string(index);
  // Renamed only when the name differs, so refilling a row at the same index skips it; index 3
  // gives "ShopRow3".
  if (gameObject().name() != name) gameObject().SetName(name);
  SetActiveGO(true);
  m_pShopItemData = std::move(entry);
  // A null entry and an item type without a record both end as a null record, and the row returns
  // with grade None before the record is read.
  const ItemInitial* record = m_pShopItemData ? FindItemInitial(m_pShopItemData->m_eItemType) : nullptr;
  m_pItemInitial = record;
  if (!record) {
    SetGrade(EGrade::None);
    return;
  }
  SetGrade(record->m_eGrade);
  if (eng::ui::Text* text = m_pNameText.Get()) text->SetText(record->m_sName);
  if (eng::ui::Text* text = m_pPriceText.Get()) text->SetText(std::to_string(record->m_iPrice));
  SetIconImageInfo();
}

void ShopRow::OnClick() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick();
  // The panel is held by handle, so a tap after it is gone plays the click and stops.
  ShopPanel* shop = m_pShopPanel.Get();
  if (!shop) return;
  if (ItemDetailSubPanel* box = DetailBoxOf(*shop)) box->SetInfo(m_iIndex, shop, m_pItemInitial, m_pShopItemData);
}

// The first call stores the new box in the shop, and later calls from any row find it there. The
// result is null when the stored object has no such component, which OnClick checks.
ItemDetailSubPanel* ShopRow::DetailBoxOf(ShopPanel& shop) {
  if (eng::GameObject* o = shop.m_pItemDetailSubPanel.Get()) return o->GetComponent<ItemDetailSubPanel>();
  ItemDetailSubPanel& box = ItemDetailSubPanel::Create(shop.gameObject(), "ItemDetailSubPanel", {-300.f, -640.f});
  shop.m_pItemDetailSubPanel = &box.gameObject();
  return &box;
}

ShopRow& ShopRow::Create(eng::Transform& parent) {
  using namespace eng::ui;
  Button& button = CreateButton(parent.gameObject(), "Row", eng::Vector2(0.f), kRowSize);
  eng::GameObject& o = button.gameObject();
  o.AddComponent<LayoutElement>()->SetMinHeight(kRowHeight);
  auto* row = o.AddComponent<ShopRow>();
  // Grade and icon share a centre, so the 90 icon leaves 10 of the 110 grade picture showing on
  // each side.
  Image& grade = CreateImage(o, "Grade", {-360.f, 0.f}, {110.f, 110.f});
  Image& icon = CreateImage(o, "Icon", {-360.f, 0.f}, {90.f, 90.f});
  Text& name = CreateText(o, "Name", {}, {-60.f, 0.f}, {420.f, 40.f});
  Text& price = CreateText(o, "Price", {}, {300.f, 0.f}, {200.f, 40.f});
  // Pictures and texts take no pointer hits, so a tap on them reaches the button.
  for (Graphic* g : {static_cast<Graphic*>(&grade), static_cast<Graphic*>(&icon), static_cast<Graphic*>(&name),
                     static_cast<Graphic*>(&price)})
    g->SetRaycastTarget(false);
  row->m_pGradeImage = &grade;
  row->m_pIconImage = &icon;
  row->m_pNameText = &name;
  row->m_pPriceText = &price;
  BindClick(&button, *row, [row] { row->OnClick(); });
  return *row;
}

void ShopRow::Reflect(eng::FieldTable& t) {
  IndexGradeActiveItemRowView::Reflect(t);
  t.Add("m_pNameText", &ShopRow::m_pNameText);
  t.Add("m_pPriceText", &ShopRow::m_pPriceText);
}

void BindShopRows() {
  ShopPanel::s_hooks.createRow = [](eng::Transform& parent) -> eng::ui::ScrollCell* { return &ShopRow::Create(parent); };
  ShopPanel::s_hooks.fillRow = [](eng::ui::ScrollCell& cell, std::int32_t index, ShopPanel& panel) {
    auto* row = dynamic_cast<ShopRow*>(&cell);
    const auto& list = panel.m_pShopItemDataList;
    // With 5 entries, indexes 0 to 4 pass; any other index, or a cell of another type, leaves the
    // cell as it was.
    if (!row || index < 0 || static_cast<std::size_t>(index) >= list.size()) return;
    row->SetInfo(index, list[static_cast<std::size_t>(index)], &panel);
  };
}

}  // namespace hw
