// The sliced path requests: a ring of waiting slots worked one search at a time.
#include "engine/nav/nav_path_queue.h"

#include <DetourNavMeshQuery.h>

#include <algorithm>

namespace eng {
namespace {
// Search nodes of the sliced query: enough for a corridor across a large map.
constexpr int kQueryNodes = 4096;
}  // namespace

// One request's storage, reused for request after request. State goes None, Pending, Done and back
// to None; a Pending slot sits in the ring, a Done one has left it and waits for Take or Cancel.
struct NavPathQueue::Slot {
  std::uint16_t generation = 1;
  NavRequestState state = NavRequestState::None;
  bool cancelled = false;  // waiting in the ring, no longer wanted
  Vector3 from{0.f}, to{0.f};
  dtPolyRef startRef = 0, endRef = 0;
  float startPt[3] = {0.f, 0.f, 0.f}, endPt[3] = {0.f, 0.f, 0.f};
  NavPath path;
};

NavPathQueue::NavPathQueue()
    : slots_(new Slot[kMaxRequests]), query_(dtAllocNavMeshQuery()), corridor_(NavPath::kDefaultMaxPolygons) {
  freeSlots_.reserve(kMaxRequests);
  // Filled from the top down so that slot 0 is handed out first.
  for (int i = kMaxRequests - 1; i >= 0; --i) freeSlots_.push_back(static_cast<std::uint16_t>(i));
}

NavPathQueue::~NavPathQueue() { dtFreeNavMeshQuery(query_); }

// The extents are copied, but the mesh and filter are kept as pointers and must outlive their use
// here. If the query cannot be set up, the queue behaves as if there were no mesh.
void NavPathQueue::Attach(const dtNavMesh* mesh, const dtQueryFilter* filter, const float* halfExtents) {
  mesh_ = mesh;
  filter_ = filter;
  std::copy(halfExtents, halfExtents + 3, halfExtents_);
  if (mesh_ && dtStatusFailed(query_->init(mesh_, kQueryNodes))) mesh_ = nullptr;
  searching_ = false;
}

// The request stays at the head of the ring; the next Update snaps its ends again and searches
// from the beginning.
void NavPathQueue::RestartActive() { searching_ = false; }

NavPathQueue::Slot* NavPathQueue::Resolve(std::uint32_t id) const {
  // The low 16 bits hold the slot index plus one, the high 16 its generation: 0x00030005 is slot
  // 4, generation 3. Id 0 wraps to a huge index and fails the range check.
  const std::uint32_t index = (id & 0xffffu) - 1u;
  if (index >= static_cast<std::uint32_t>(kMaxRequests)) return nullptr;
  Slot& s = slots_[index];
  if (s.generation != (id >> 16) || s.state == NavRequestState::None || s.cancelled) return nullptr;
  return &s;
}

std::uint32_t NavPathQueue::Request(const Vector3& from, const Vector3& to) {
  if (freeSlots_.empty()) return 0;
  const std::uint16_t index = freeSlots_.back();
  freeSlots_.pop_back();
  Slot& s = slots_[index];
  s.state = NavRequestState::Pending;
  s.cancelled = false;
  s.from = from;
  s.to = to;
  s.path.Clear();
  // The ring cannot overflow: each entry holds a slot that is absent from the free list, and there
  // are as many places as slots.
  ring_[(head_ + count_) % kMaxRequests] = index;
  ++count_;
  ++pending_;
  return (static_cast<std::uint32_t>(s.generation) << 16) | (index + 1u);
}

NavRequestState NavPathQueue::State(std::uint32_t id) const {
  const Slot* s = Resolve(id);
  return s ? s->state : NavRequestState::None;
}

bool NavPathQueue::Take(std::uint32_t id, NavPath& out) {
  Slot* s = Resolve(id);
  if (!s || s->state != NavRequestState::Done) return false;
  NavPathWriter::Copy(s->path, out);
  Free(*s);
  return true;
}

void NavPathQueue::Cancel(std::uint32_t id) {
  Slot* s = Resolve(id);
  if (!s) return;
  if (s->state == NavRequestState::Done) {
    Free(*s);
    return;
  }
  // Still in the ring: the slot is freed when the ring reaches it, so it is never in it twice.
  s->cancelled = true;
  // Lowered now, so freeing the slot later from the ring must not lower it again; until then
  // count_ exceeds pending_.
  --pending_;
}

void NavPathQueue::Free(Slot& s) {
  s.state = NavRequestState::None;
  s.cancelled = false;
  // A new generation makes old ids of this slot stop resolving. After 65535 it wraps to 1,
  // skipping 0.
  if (++s.generation == 0) s.generation = 1;
  freeSlots_.push_back(static_cast<std::uint16_t>(&s - slots_.get()));
}

void NavPathQueue::Pop() {
  head_ = (head_ + 1) % kMaxRequests;
  --count_;
  searching_ = false;
}

// A failed request also ends as Done, with an Invalid path, so a polling caller sees it finish and
// frees the slot by taking it.
void NavPathQueue::Fail(Slot& s) {
  s.path.Clear();
  s.state = NavRequestState::Done;
  --pending_;
}

void NavPathQueue::Finish(Slot& s, const dtPolyRef* polys, int n, bool partial) {
  NavBuildPath(*mesh_, *query_, s.startPt, s.endPt, polys, n, partial, s.path, scratch_);
  s.state = NavRequestState::Done;
  --pending_;
}

int NavPathQueue::Update(int budget) {
  int used = 0;
  while (count_ > 0 && used < budget) {
    Slot& s = slots_[ring_[head_]];
    // Checked on each pass, so a request cancelled in mid-search is dropped here and Pop ends its
    // search. Dropping costs no budget.
    if (s.cancelled) {
      Free(s);
      Pop();
      continue;
    }
    if (!mesh_) {
      Fail(s);
      Pop();
      continue;
    }
    if (!searching_) {
      ++used;
      s.startRef = NavSnap(*query_, *filter_, NavFloats(s.from), halfExtents_, s.startPt);
      s.endRef = NavSnap(*query_, *filter_, NavFloats(s.to), halfExtents_, s.endPt);
      if (!s.startRef || !s.endRef ||
          dtStatusFailed(query_->initSlicedFindPath(s.startRef, s.endRef, s.startPt, s.endPt, filter_))) {
        Fail(s);
        Pop();
        continue;
      }
      searching_ = true;
      if (used >= budget) break;
    }
    int done = 0;
    // The search's progress lives in query_, which is why only the head is searched and the others
    // wait.
    const dtStatus step = query_->updateSlicedFindPath(budget - used, &done);
    // Counting at least one keeps the loop moving toward its budget even if the step reports no
    // iterations.
    used += std::max(done, 1);
    if (dtStatusInProgress(step)) continue;
    int n = 0;
    const dtStatus fin = query_->finalizeSlicedFindPath(corridor_.data(), &n, static_cast<int>(corridor_.size()));
    if (dtStatusFailed(step) || dtStatusFailed(fin) || n == 0) {
      Fail(s);
    } else {
      // Partial when Detour could not reach the end, when the corridor buffer filled up, or when
      // the last polygon is not the one the end snapped to.
      const bool partial = dtStatusDetail(fin, DT_PARTIAL_RESULT) || dtStatusDetail(fin, DT_BUFFER_TOO_SMALL) ||
                           corridor_[static_cast<std::size_t>(n - 1)] != s.endRef;
      Finish(s, corridor_.data(), n, partial);
    }
    Pop();
  }
  return used;
}

}  // namespace eng
