#pragma once
// A recycling scroll list: a long list shown through a window of reused cell views.
//
// A data source answers how many cells (rows) there are, how long each is and which view shows
// a row; it takes views from the list (GetCellView), which hands back a recycled view of the
// same prototype when one is free and makes a new one only when none is. Only the rows inside
// the viewport have views; scrolling recycles the rows that leave and asks for the ones that
// come in, and rows that stay keep their views untouched.
//
//   class Shop : public Component, public eng::ui::ScrollListDataSource {
//     int GetNumberOfCells(ScrollList&) override { return rows; }
//     float GetCellViewSize(ScrollList&, int) override { return 80.f; }
//     ScrollCell* GetCellView(ScrollList& list, int row, int) override {
//       auto* view = static_cast<ShopRow*>(list.GetCellView(*prototype));
//       view->SetInfo(row, ...);
//       return view;
//     }
//   };
//   list->SetDataSource(shop);
//   list->ReloadData();                                   // from the top
//   list->ReloadData(list->normalizedScrollPosition());   // keeping the place
//
// Positions along the list run from its start (the top of a vertical list, the left of a
// horizontal one): 0 shows the first row at the start of the viewport.

#include <functional>
#include <vector>

#include "engine/core/handle.h"
#include "engine/ui/layout.h"
#include "engine/ui/ui_component.h"

namespace eng::ui {

class ScrollList;

// The view of one row; list row views derive from it.
class ScrollCell : public UIComponent {
 public:
  // The row this view shows now; -1 while it waits to be reused.
  int dataIndex() const { return dataIndex_; }
  int cellIndex() const { return cellIndex_; }

 private:
  friend class ScrollList;
  int dataIndex_ = -1;
  int cellIndex_ = -1;
  HandleId prototype_{};
};

class ScrollListDataSource {
 public:
  virtual ~ScrollListDataSource() = default;
  virtual int GetNumberOfCells(ScrollList& list) = 0;
  // The row's length along the list, in canvas units.
  virtual float GetCellViewSize(ScrollList& list, int dataIndex) = 0;
  // The filled view of a row. `cellIndex` is the row's place in the list (the list does not
  // loop, so it equals `dataIndex`).
  virtual ScrollCell* GetCellView(ScrollList& list, int dataIndex, int cellIndex) = 0;
};

class ScrollList final : public UIComponent {
 public:
  enum class Orientation : std::uint8_t { Vertical, Horizontal };
  // Makes a new view from a prototype under `parent` (the list's content).
  using CellFactory = std::function<ScrollCell*(const ScrollCell& prototype, Transform& parent)>;

  // A data source that is a component is followed by handle: once destroyed it answers none.
  void SetDataSource(ScrollListDataSource* source);
  ScrollListDataSource* dataSource() const;
  void SetCellFactory(CellFactory factory) { factory_ = std::move(factory); }

  Orientation orientation() const { return orientation_; }
  void SetOrientation(Orientation o);
  const Padding& padding() const { return padding_; }
  void SetPadding(const Padding& p);
  float spacing() const { return spacing_; }
  void SetSpacing(float s);
  // Shows exactly this many rows (of the first row's length) however long the viewport is;
  // negative (the default) takes the viewport's own length.
  int visibleCellCount() const { return visibleCount_; }
  void SetVisibleCellCount(int count);

  // The moving container of the views (made on first use, under this object).
  RectTransform& content();

  // A view of `prototype`: a recycled one when there is one, else a new one from the factory
  // (none, logged, without a factory). It comes back active, under the content.
  ScrollCell* GetCellView(const ScrollCell& prototype);

  // Asks the data source again for the rows and their lengths, recycles every view, scrolls to
  // the normalized position and fills the window. A view that shows a row again stays switched
  // on throughout; only those left over are switched off.
  void ReloadData(float normalizedScrollPosition = 0.f);
  int numberOfCells() const { return static_cast<int>(sizes_.size()); }

  float scrollPosition() const { return position_; }
  void SetScrollPosition(float position);  // clamped to 0..scrollSize
  // How far the list can scroll: the content's length beyond the viewport.
  float scrollSize() const;
  // 0 at the start, 1 at the end; 0 when the list cannot scroll.
  float normalizedScrollPosition() const;
  void SetNormalizedScrollPosition(float value);
  // Brings the row to the start of the viewport (or as near as scrolling allows).
  void JumpToDataIndex(int dataIndex);

  // The rows that have views now: [startDataIndex, endDataIndex).
  int startDataIndex() const { return start_; }
  int endDataIndex() const { return end_; }
  // The views of those rows, in row order (a row whose data source gave no view is missing).
  std::vector<ScrollCell*> activeCells() const;
  ScrollCell* GetActiveCell(int dataIndex) const;
  int recycledCount() const;

  // Fills the window again when the viewport or the position moved (the event system runs it).
  void RefreshWindow();

  std::uint32_t pointerEvents() const override { return kPointerDrag; }
  void OnDrag(PointerEvent& e) override;

  void OnEnable() override;
  void OnDisable() override;

 private:
  int axis() const { return orientation_ == Orientation::Vertical ? 1 : 0; }
  float viewportLength() const;
  float contentLength() const;
  void Recycle(ScrollCell& cell);
  // Into the pool, left as it is.
  void Release(ScrollCell& cell);
  void PlaceContent();
  void PlaceCell(ScrollCell& cell, int dataIndex);
  void FillWindow(bool force);

  ScrollListDataSource* source_ = nullptr;
  Handle<Component> sourceOwner_;
  bool sourceIsComponent_ = false;
  CellFactory factory_;
  bool warnedNoFactory_ = false;
  bool filling_ = false;
  Orientation orientation_ = Orientation::Vertical;
  Padding padding_;
  float spacing_ = 0.f;
  int visibleCount_ = -1;
  Handle<RectTransform> content_;

  std::vector<float> sizes_;
  std::vector<float> offsets_;  // each row's start along the content
  float position_ = 0.f;
  int start_ = 0;
  int end_ = 0;
  float placedViewport_ = -1.f;
  float placedPosition_ = -1.f;
  std::vector<Handle<ScrollCell>> active_;  // parallel to rows start_..end_-1
  std::vector<Handle<ScrollCell>> recycled_;
};

}  // namespace eng::ui
