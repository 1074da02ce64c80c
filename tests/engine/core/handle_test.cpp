// The handle table: generations keep stale ids from reaching a slot's later occupants.

#include "engine/core/handle.h"

#include <gtest/gtest.h>

namespace {

// The table never looks at its objects; distinct addresses are all it needs.
eng::Object* Fake(int& storage) { return reinterpret_cast<eng::Object*>(&storage); }

TEST(HandleTable, AStaleIdReleasedAgainLeavesTheSlotsNewOccupantAlone) {
  eng::HandleTable table;
  int first = 0, second = 0, third = 0;
  const eng::HandleId old = table.Allocate(Fake(first));
  table.Release(old);
  const eng::HandleId reused = table.Allocate(Fake(second));
  ASSERT_EQ(reused.index, old.index) << "a freed slot is reused";
  ASSERT_NE(reused.generation, old.generation);

  EXPECT_EQ(table.ReleaseCount(), 1u);
  table.Release(old);  // late, from a holder that missed the first release
  EXPECT_EQ(table.ReleaseCount(), 1u) << "a stale release frees nothing, so readers need not look again";
  EXPECT_EQ(table.Resolve(reused), Fake(second));
  EXPECT_EQ(table.Resolve(old), nullptr);
  EXPECT_EQ(table.LiveCount(), 1u);
  // Had the stale release freed the slot, the next allocation would take it from under `reused`.
  const eng::HandleId next = table.Allocate(Fake(third));
  EXPECT_NE(next.index, reused.index);
  EXPECT_EQ(table.Resolve(reused), Fake(second));
  EXPECT_EQ(table.LiveCount(), 2u);
}

TEST(HandleTable, TheEmptyIdAndIdsBeyondTheTableResolveToNothingAndReleaseNothing) {
  eng::HandleTable table;
  int object = 0;
  const eng::HandleId live = table.Allocate(Fake(object));
  for (const eng::HandleId id : {eng::HandleId{}, eng::HandleId{live.index + 7, 1}}) {
    EXPECT_EQ(table.Resolve(id), nullptr);
    table.Release(id);
  }
  EXPECT_EQ(table.Resolve(live), Fake(object));
  EXPECT_EQ(table.LiveCount(), 1u);
  EXPECT_EQ(table.ReleaseCount(), 0u);
}

}  // namespace
