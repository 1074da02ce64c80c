#pragma once
// The base of panels that show a long list in a recycling scroll list: it binds a collection
// and a number of cells per row, and answers the list's questions (rows, row height, views).
//
//   class QuestPanel : public hw::ScrollViewUIBase {
//    public:
//     void InitArgs(const hw::UIArgs& args) override {
//       ScrollViewUIBase::InitArgs(args);
//       SetData(&QuestManager::Instance()->m_pPlayerQuestList, 1);
//       m_pListView->ReloadData();
//     }
//     eng::ui::ScrollCell* GetCellView(eng::ui::ScrollList& list, int row, int) override {
//       auto* view = static_cast<QuestRow*>(list.GetCellView(*m_pPrototypeCell));
//       view->SetInfo(row, *Collection<std::vector<Quest*>>(), this);
//       return view;
//     }
//     // Rows made in code (no template file holds them): one new view under `parent`.
//     eng::ui::ScrollCell* CreateCellView(eng::Transform& parent) override { ... }
//     // A panel made in code builds its list before the base creation looks for it.
//     void OnCreate() override {
//       if (!m_pListView) m_pListView = &eng::ui::CreateScrollList(gameObject(), "List");
//       ScrollViewUIBase::OnCreate();
//     }
//   };

#include <any>
#include <functional>
#include <iterator>

#include "engine/core/handle.h"
#include "engine/ui/scroll_list.h"
#include "foundation/ui/ui_base.h"

namespace hw {

// A bound collection that the panel does not own: anything with a size, kept by pointer.
class UICollection {
 public:
  UICollection() = default;
  template <class C>
  explicit UICollection(C* collection)
      : data_(collection), count_([collection] { return static_cast<int>(std::size(*collection)); }) {}

  bool bound() const { return static_cast<bool>(count_); }
  int Count() const { return count_ ? count_() : 0; }
  // The collection when it was bound as a C (exactly that type); none otherwise.
  template <class C>
  C* As() const {
    C* const* p = std::any_cast<C*>(&data_);
    return p ? *p : nullptr;
  }

 private:
  std::any data_;
  std::function<int()> count_;
};

class ScrollViewUIBase : public UIBase, public eng::ui::ScrollListDataSource {
 public:
  eng::Handle<eng::ui::ScrollList> m_pListView;
  float m_fCellViewSize = 0.f;  // height of every row, canvas units
  UICollection m_pCollection;
  eng::Handle<eng::ui::ScrollCell> m_pPrototypeCell;
  std::int32_t m_iNumberOfCellsPerRow = 1;

  // Binds the collection (null binds none) with that many cells per row, takes the row height
  // from the prototype's layout element (its minimum height) and becomes the list's data
  // source. The caller then reloads the list.
  template <class C>
  void SetData(C* collection, int cellsPerRow) {
    m_pCollection = collection ? UICollection(collection) : UICollection();
    Bind(cellsPerRow);
  }
  template <class C>
  C* Collection() const {
    return m_pCollection.As<C>();
  }

  // Rows: 0 without a collection, else the count divided by the cells per row, rounded up.
  int GetNumberOfCells(eng::ui::ScrollList& list) override;
  float GetCellViewSize(eng::ui::ScrollList& list, int dataIndex) override;
  // The filled view of a row; none here, every list panel gives its own.
  eng::ui::ScrollCell* GetCellView(eng::ui::ScrollList& list, int dataIndex, int cellIndex) override;
  // A new row view under `parent`, for the list to recycle; none here. A panel whose template
  // holds no prototype row makes its prototype with this too.
  virtual eng::ui::ScrollCell* CreateCellView(eng::Transform& parent);

  // The base creation, then: the prototype's parent's layout spacing goes to the list, and the
  // prototype moves under the list, switched off.
  void OnCreate() override;

  static void Reflect(eng::FieldTable& t);

 private:
  void Bind(int cellsPerRow);
};

}  // namespace hw
