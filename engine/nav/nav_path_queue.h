#pragma once
// Path requests answered over frames (internal to engine/nav): one sliced Detour search at a
// time, first come first served, under an iteration budget per frame, so that many requests in
// one frame spread over the next ones instead of stalling it. Slots are made once; requesting,
// polling and taking paths never allocate.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/nav/nav_path_build.h"

namespace eng {

class NavPathQueue {
 public:
  static constexpr int kMaxRequests = 256;

  NavPathQueue();
  ~NavPathQueue();
  NavPathQueue(const NavPathQueue&) = delete;
  NavPathQueue& operator=(const NavPathQueue&) = delete;

  // Serves the mesh from now on (null: none, and every waiting request ends without a path).
  // The search in progress starts again, since the mesh under it changed.
  void Attach(const dtNavMesh* mesh, const dtQueryFilter* filter, const float* halfExtents);
  // The mesh's tiles changed: the search in progress starts again on the new polygons.
  void RestartActive();

  // 0 when every slot is taken.
  std::uint32_t Request(const Vector3& from, const Vector3& to);
  NavRequestState State(std::uint32_t id) const;
  bool Take(std::uint32_t id, NavPath& out);
  void Cancel(std::uint32_t id);
  int pending() const { return pending_; }

  // Works the queue for at most `budget` iterations: search steps, and one for each request
  // begun (finding its ends); returns what it used.
  int Update(int budget);

 private:
  struct Slot;
  Slot* Resolve(std::uint32_t id) const;
  void Finish(Slot& s, const dtPolyRef* polys, int n, bool partial);
  void Fail(Slot& s);
  void Pop();
  void Free(Slot& s);

  std::unique_ptr<Slot[]> slots_;
  std::vector<std::uint16_t> freeSlots_;
  std::uint16_t ring_[kMaxRequests] = {};
  int head_ = 0, count_ = 0;  // the ring's entries, cancelled ones included
  int pending_ = 0;
  const dtNavMesh* mesh_ = nullptr;
  const dtQueryFilter* filter_ = nullptr;
  float halfExtents_[3] = {1.f, 2.f, 1.f};
  dtNavMeshQuery* query_ = nullptr;
  bool searching_ = false;  // the head's search has begun
  std::vector<dtPolyRef> corridor_;
  NavStraightScratch scratch_;
};

}  // namespace eng
