/*
 * Stands between a bound collection and a recycling list. OnCreate prepares the list: it hands
 * over the cell factory, finds or makes the prototype, and copies the spacing. Bind then stores
 * the cells per row and names this panel as the data source, which answers the list's calls for
 * rows, heights and views.
 */
#include "foundation/ui/scroll_view_ui_base.h"

#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/ui/layout.h"

namespace hw {

void ScrollViewUIBase::Bind(int cellsPerRow) {
  m_iNumberOfCellsPerRow = cellsPerRow;
  // Without a prototype or a layout element the height stays as it was, so a value set through
  // Reflect still counts.
  if (const eng::ui::ScrollCell* proto = m_pPrototypeCell.Get())
    if (const auto* element = proto->gameObject().GetComponent<eng::ui::LayoutElement>())
      m_fCellViewSize = element->minHeight();
  if (eng::ui::ScrollList* list = m_pListView.Get()) list->SetDataSource(this);
}

int ScrollViewUIBase::GetNumberOfCells(eng::ui::ScrollList&) {
  if (!m_pCollection.bound()) return 0;
  const int count = m_pCollection.Count();
  // Fewer than one cell per row would divide by nothing: it counts as one.
  if (m_iNumberOfCellsPerRow <= 1) return count;
  // 7 items at 3 per row give (7 + 2) / 3 = 3 rows; 6 items give 8 / 3 = 2.
  return (count + m_iNumberOfCellsPerRow - 1) / m_iNumberOfCellsPerRow;
}

float ScrollViewUIBase::GetCellViewSize(eng::ui::ScrollList&, int) { return m_fCellViewSize; }

eng::ui::ScrollCell* ScrollViewUIBase::GetCellView(eng::ui::ScrollList&, int, int) { return nullptr; }

eng::ui::ScrollCell* ScrollViewUIBase::CreateCellView(eng::Transform&) { return nullptr; }

void ScrollViewUIBase::OnCreate() {
  UIBase::OnCreate();
  eng::ui::ScrollList* list = m_pListView.Get();
  if (!list) return;
  list->SetCellFactory([this](const eng::ui::ScrollCell&, eng::Transform& parent) { return CreateCellView(parent); });
  if (!m_pPrototypeCell) m_pPrototypeCell = CreateCellView(list->transform());
  eng::ui::ScrollCell* proto = m_pPrototypeCell.Get();
  if (!proto) return;
  // The layout group is found through the prototype's parent, so this must come before the move
  // under the list.
  if (const eng::Transform* parent = proto->transform().parent())
    if (const auto* group = parent->gameObject().GetComponent<eng::ui::LayoutGroup>()) {
      list->SetPadding(group->padding());
      list->SetSpacing(group->spacing());
    }
  proto->transform().SetParent(&list->transform(), false);
  proto->gameObject().SetActive(false);
}

void ScrollViewUIBase::Reflect(eng::FieldTable& t) {
  UIBase::Reflect(t);
  t.Add("m_pListView", &ScrollViewUIBase::m_pListView);
  t.Add("m_fCellViewSize", &ScrollViewUIBase::m_fCellViewSize);
  t.Add("m_pPrototypeCell", &ScrollViewUIBase::m_pPrototypeCell);
  t.Add("m_iNumberOfCellsPerRow", &ScrollViewUIBase::m_iNumberOfCellsPerRow);
}

}  // namespace hw
