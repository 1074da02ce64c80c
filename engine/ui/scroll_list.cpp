/*
 * Shows a long list through views of the rows that overlap the viewport. ReloadData asks the data
 * source for the row lengths and stores them with each row's start offset; content length, window
 * and placement are then computed from these two arrays. Scroll calls, drags and RefreshWindow end
 * in FillWindow, which keeps the views of rows still in the window, pools those that left and asks
 * the source for the rest. The source is expected to call back into GetCellView, which searches
 * the pool before it turns to the factory. Row offsets keep the padding and spacing of the last
 * ReloadData.
 */
#include "engine/ui/scroll_list.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

namespace eng::ui {

// The cast finds out whether the source is also a component; null gives null. No rows are read
// here, so ReloadData has to follow.
void ScrollList::SetDataSource(ScrollListDataSource* source) {
  source_ = source;
  auto* component = dynamic_cast<Component*>(source);
  sourceIsComponent_ = component != nullptr;
  sourceOwner_ = component;
  MarkChanged();
}

ScrollListDataSource* ScrollList::dataSource() const {
  // An empty handle alone could also mean a source that is no component, so the flag tells the two
  // apart. A source that is no component must outlive its use here.
  if (sourceIsComponent_ && !sourceOwner_) return nullptr;
  return source_;
}

void ScrollList::SetOrientation(Orientation o) {
  if (ChangeField(orientation_, o)) MarkChanged();
}
void ScrollList::SetPadding(const Padding& p) {
  if (ChangeField(padding_, p)) MarkChanged();
}
void ScrollList::SetSpacing(float s) {
  if (ChangeField(spacing_, s)) MarkChanged();
}
void ScrollList::SetVisibleCellCount(int count) {
  // Every negative count is stored as -1, so going from -1 to -5 changes nothing.
  if (ChangeField(visibleCount_, std::max(-1, count))) {
    MarkChanged();
    FillWindow(false);
  }
}

void ScrollList::OnEnable() { eventSystem().Register(*this); }
void ScrollList::OnDisable() { eventSystem().Unregister(*this); }

RectTransform& ScrollList::content() {
  if (RectTransform* c = content_.Get()) return *c;
  GameObject* object = gameObject().engine().CreateObject("Content");
  object->transform().SetParent(&transform(), false);
  RectTransform& c = RectTransform::Of(*object);
  // Stored before PlaceContent, which reads content_ and returns when it is empty.
  content_ = &c;
  PlaceContent();
  return c;
}

float ScrollList::viewportLength() const {
  if (visibleCount_ >= 0) {
    if (sizes_.empty() || visibleCount_ == 0) return 0.f;
    const auto n = static_cast<float>(visibleCount_);
    // Three rows of 80 with spacing 10 give 3 * 80 + 2 * 10 = 260: gaps lie between rows, none
    // after the last.
    return n * sizes_.front() + (n - 1.f) * spacing_;
  }
  const RectTransform* own = gameObject().GetComponent<RectTransform>();
  return own ? std::max(0.f, own->size()[axis()]) : 0.f;
}

float ScrollList::contentLength() const {
  const float padStart = axis() == 1 ? padding_.top : padding_.left;
  const float padEnd = axis() == 1 ? padding_.bottom : padding_.right;
  if (sizes_.empty()) return padStart + padEnd;
  // The last offset already holds the start padding and all spacing. With padding 10 at both ends,
  // spacing 5 and two rows of 80, the offsets are 10 and 95 and the length is 95 + 80 + 10 = 185.
  return offsets_.back() + sizes_.back() + padEnd;
}

float ScrollList::scrollSize() const { return std::max(0.f, contentLength() - viewportLength()); }

float ScrollList::normalizedScrollPosition() const {
  const float size = scrollSize();
  return size > 0.f ? position_ / size : 0.f;
}

void ScrollList::SetNormalizedScrollPosition(float value) {
  SetScrollPosition(std::clamp(value, 0.f, 1.f) * scrollSize());
}

void ScrollList::SetScrollPosition(float position) {
  // NaN would pass through the clamp and stay in position_.
  if (position != position) return;  // NaN
  position = std::clamp(position, 0.f, scrollSize());
  if (ChangeField(position_, position)) MarkChanged();
  // Called even when the position stayed the same, since the viewport may have changed; FillWindow
  // returns early if neither did.
  FillWindow(false);
}

void ScrollList::JumpToDataIndex(int dataIndex) {
  if (sizes_.empty()) return;
  dataIndex = std::clamp(dataIndex, 0, numberOfCells() - 1);
  // Row 0 goes to 0, not to its offset, so that the start padding shows as well.
  SetScrollPosition(dataIndex == 0 ? 0.f : offsets_[static_cast<std::size_t>(dataIndex)]);
}

std::vector<ScrollCell*> ScrollList::activeCells() const {
  std::vector<ScrollCell*> out;
  for (const Handle<ScrollCell>& h : active_)
    if (ScrollCell* c = h.Get()) out.push_back(c);
  return out;
}

ScrollCell* ScrollList::GetActiveCell(int dataIndex) const {
  if (dataIndex < start_ || dataIndex >= end_) return nullptr;
  // Null too for a row in the window whose source gave no view or whose view was destroyed.
  return active_[static_cast<std::size_t>(dataIndex - start_)].Get();
}

int ScrollList::recycledCount() const {
  return static_cast<int>(std::count_if(recycled_.begin(), recycled_.end(), [](const auto& h) { return bool(h); }));
}

ScrollCell* ScrollList::GetCellView(const ScrollCell& prototype) {
  RectTransform& parent = content();
  // Handles of destroyed views go first, so the loop can use each remaining one without a null
  // check.
  std::erase_if(recycled_, [](const Handle<ScrollCell>& h) { return !h; });
  for (auto it = recycled_.rbegin(); it != recycled_.rend(); ++it) {
    ScrollCell* cell = it->Get();
    if (cell->prototype_ != prototype.handleId()) continue;
    // A reverse iterator's base lies one past its element, so the next one's base is this element.
    // Erasing invalidates the iterator, which is why the loop is left right after.
    recycled_.erase(std::next(it).base());
    if (cell->transform().parent() != &parent.transform()) cell->transform().SetParent(&parent.transform(), false);
    cell->gameObject().SetActive(true);
    return cell;
  }
  if (!factory_) {
    if (!warnedNoFactory_) Log::Error("scroll list '", gameObject().name(), "' has no cell factory to copy its prototype");
    warnedNoFactory_ = true;
    return nullptr;
  }
  ScrollCell* cell = factory_(prototype, parent.transform());
  if (!cell) return nullptr;
  // Remembers which prototype the view came from, as the pool search above matches on it.
  cell->prototype_ = prototype.handleId();
  if (cell->transform().parent() != &parent.transform()) cell->transform().SetParent(&parent.transform(), false);
  cell->gameObject().SetActive(true);
  return cell;
}

void ScrollList::Recycle(ScrollCell& cell) {
  Release(cell);
  cell.gameObject().SetActive(false);
}

// Leaves active_ alone: the callers clear or rebuild it themselves, otherwise a view would be both
// shown and free.
void ScrollList::Release(ScrollCell& cell) {
  cell.dataIndex_ = -1;
  cell.cellIndex_ = -1;
  recycled_.emplace_back(&cell);
}

void ScrollList::ReloadData(float normalizedScrollPosition) {
  // A reload from within the source's GetCellView would clear the arrays FillWindow is still
  // walking.
  if (filling_) {
    Log::Error("scroll list '", gameObject().name(), "' was asked to reload while it asked its data source");
    return;
  }
  // The shown views go back to the pool still switched on: most of them show a row again at
  // once, and switching a whole row off and on again is most of a reload's cost. Those the
  // window does not take are switched off below.
  for (const Handle<ScrollCell>& h : active_)
    if (ScrollCell* c = h.Get()) Release(*c);
  active_.clear();
  start_ = end_ = 0;
  sizes_.clear();
  offsets_.clear();
  if (ScrollListDataSource* source = dataSource()) {
    const int count = std::max(0, source->GetNumberOfCells(*this));
    float offset = axis() == 1 ? padding_.top : padding_.left;
    for (int i = 0; i < count; ++i) {
      const float size = std::max(0.f, source->GetCellViewSize(*this, i));
      sizes_.push_back(size);
      offsets_.push_back(offset);
      // With padding 10, spacing 5 and lengths 80 and 40, the offsets become 10 and 95.
      offset += size + spacing_;
    }
  }
  // Has to come after the lengths are read, because scrollSize is computed from them.
  position_ = std::clamp(normalizedScrollPosition, 0.f, 1.f) * scrollSize();
  if (position_ != position_) position_ = 0.f;
  MarkChanged();
  // Forced, since viewport and position may equal the last placed ones while all rows are new.
  FillWindow(true);
  for (const Handle<ScrollCell>& h : recycled_)
    if (ScrollCell* c = h.Get()) c->gameObject().SetActive(false);
}

void ScrollList::RefreshWindow() { FillWindow(false); }

void ScrollList::FillWindow(bool force) {
  if (filling_) return;  // a data source that scrolls while filling: the outer fill wins
  const float viewport = viewportLength();
  // Clamped again because a longer viewport or shorter content lowers the furthest position.
  position_ = std::clamp(position_, 0.f, std::max(0.f, contentLength() - viewport));
  if (!force && viewport == placedViewport_ && position_ == placedPosition_) return;
  placedViewport_ = viewport;
  // Recorded before the source is asked: if it scrolls meanwhile, position_ differs from this and
  // the next fill catches up.
  placedPosition_ = position_;
  PlaceContent();

  // Rows that overlap [position, position + viewport).
  const float windowEnd = position_ + viewport;
  // With rows of 80, no spacing, position 160 and viewport 200, rows 0 and 1 end at or before 160
  // and are skipped; rows 2, 3 and 4 start before 360, so the window is [2, 5).
  int first = 0;
  while (first < numberOfCells() &&
         offsets_[static_cast<std::size_t>(first)] + sizes_[static_cast<std::size_t>(first)] <= position_)
    ++first;
  int last = first;
  while (last < numberOfCells() && offsets_[static_cast<std::size_t>(last)] < windowEnd) ++last;
  // Without this, a row lying across position_ would count as visible in an empty viewport.
  if (viewport <= 0.f) last = first;

  // Indexed by row minus first. Going from rows [2, 5) to [3, 6) carries over views 3 and 4, pools
  // view 2 and leaves the slot of row 5 empty for the source to fill.
  std::vector<Handle<ScrollCell>> next(static_cast<std::size_t>(last - first));
  for (int i = start_; i < end_; ++i) {
    const Handle<ScrollCell>& h = active_[static_cast<std::size_t>(i - start_)];
    ScrollCell* cell = h.Get();
    if (!cell) continue;
    if (i >= first && i < last) next[static_cast<std::size_t>(i - first)] = h;
    else Recycle(*cell);
  }
  active_.clear();
  start_ = first;
  end_ = first;  // grows as rows get their views, so a view asked for meanwhile sees a sound list
  active_.reserve(next.size());
  ScrollListDataSource* source = dataSource();
  filling_ = true;
  for (int i = first; i < last; ++i) {
    Handle<ScrollCell> h = next[static_cast<std::size_t>(i - first)];
    if (!h && source) {
      if (ScrollCell* cell = source->GetCellView(*this, i, i)) {
        cell->dataIndex_ = i;
        cell->cellIndex_ = i;
        PlaceCell(*cell, i);
        if (!cell->gameObject().activeSelf()) cell->gameObject().SetActive(true);
        h = cell;
      }
    }
    // An empty handle is added too, so that index i - start_ keeps matching row i; that row is
    // asked for again at the next full pass.
    active_.push_back(h);
    end_ = i + 1;
  }
  filling_ = false;
  MarkChanged();
}

void ScrollList::PlaceContent() {
  RectTransform* c = content_.Get();
  if (!c) return;
  if (axis() == 1) {
    c->SetAnchors({0.f, 1.f}, {1.f, 1.f});
    c->SetPivot({0.5f, 1.f});
    c->SetSizeDelta({0.f, contentLength()});
    // Hung from the viewport's top with y up, so moving the content up brings later rows in. The
    // horizontal list moves left instead, hence the minus there.
    c->SetAnchoredPosition({0.f, position_});
  } else {
    c->SetAnchors({0.f, 0.f}, {0.f, 1.f});
    c->SetPivot({0.f, 0.5f});
    c->SetSizeDelta({contentLength(), 0.f});
    c->SetAnchoredPosition({-position_, 0.f});
  }
}

void ScrollList::PlaceCell(ScrollCell& cell, int dataIndex) {
  RectTransform& r = cell.rectTransform();
  const float offset = offsets_[static_cast<std::size_t>(dataIndex)];
  const float size = sizes_[static_cast<std::size_t>(dataIndex)];
  if (axis() == 1) {
    r.SetAnchors({0.f, 1.f}, {1.f, 1.f});
    r.SetPivot({0.5f, 1.f});
    // The anchors span the content's width, so a negative delta insets the row. Left 20 and right
    // 10 make it 30 narrower and move its centre by (20 - 10) / 2 = 5 to the right.
    r.SetSizeDelta({-(padding_.left + padding_.right), size});
    r.SetAnchoredPosition({(padding_.left - padding_.right) * 0.5f, -offset});
  } else {
    r.SetAnchors({0.f, 0.f}, {0.f, 1.f});
    r.SetPivot({0.f, 0.5f});
    r.SetSizeDelta({size, -(padding_.top + padding_.bottom)});
    r.SetAnchoredPosition({offset, (padding_.bottom - padding_.top) * 0.5f});
  }
}

// The content follows the pointer: dragging up or left scrolls forward. Dividing by the world
// scale turns the delta into local units, so 30 at scale 2 scrolls 15; a zero scale is skipped.
void ScrollList::OnDrag(PointerEvent& e) {
  if (e.button != PointerButton::Primary) return;
  const Vector2 scale = rectTransform().worldScale();
  if (axis() == 1) {
    if (scale.y != 0.f) SetScrollPosition(position_ + e.delta.y / scale.y);
  } else if (scale.x != 0.f) {
    SetScrollPosition(position_ - e.delta.x / scale.x);
  }
}

}  // namespace eng::ui
