// The trace's kinds by name, and the shape of its lines.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "foundation/game_manager.h"
#include "foundation/trace.h"

namespace {

TEST(Trace, KindsParseByNameOrAllAndAnUnknownOneIsNamed) {
  std::uint32_t mask = 0;
  std::string unknown;
  EXPECT_TRUE(hw::ParseTraceKinds("casts", mask, unknown));
  EXPECT_EQ(mask, static_cast<std::uint32_t>(hw::TraceKind::Casts));
  EXPECT_TRUE(hw::ParseTraceKinds("all", mask, unknown));
  EXPECT_NE(mask, 0u);
  EXPECT_TRUE(hw::ParseTraceKinds("buffs,blasts,hits", mask, unknown));
  // The listed names are joined into one mask, and comparing the whole value also catches a stray
  // extra bit.
  EXPECT_EQ(mask, static_cast<std::uint32_t>(hw::TraceKind::Buffs) | static_cast<std::uint32_t>(hw::TraceKind::Blasts) |
                      static_cast<std::uint32_t>(hw::TraceKind::Hits));
  EXPECT_FALSE(hw::ParseTraceKinds("casts,hitz", mask, unknown));
  EXPECT_EQ(unknown, "hitz");
  EXPECT_FALSE(hw::ParseTraceKinds("", mask, unknown));
  // The trailing comma leaves an empty last name, which is refused just as the empty list is.
  EXPECT_FALSE(hw::ParseTraceKinds("casts,", mask, unknown));
}

TEST(Trace, ALineHasTheGameTimeTheEventAndItsKeysWithoutSpaces) {
  std::ostringstream out;
  hw::SetTrace(static_cast<std::uint32_t>(hw::TraceKind::Casts), &out);
  // The game time is static and outlives this test, so it is saved here and put back before the
  // last check.
  const float before = hw::GameManager::m_fTime;
  hw::GameManager::m_fTime = 12.404f;
  EXPECT_TRUE(hw::TraceOn(hw::TraceKind::Casts));
  hw::TraceLine("cast").Key("magic", "Jet").Key("who", "two words").Key("slot", 3).Point("at", 1.f, -2.5f, 0.f);
  // The trace holds a pointer to the local `out`, so it has to be detached before `out` goes away.
  hw::SetTrace(0, nullptr);
  EXPECT_FALSE(hw::TraceOn(hw::TraceKind::Casts));
  hw::TraceLine("cast").Key("magic", "Jet");  // nowhere to go: nothing written
  hw::GameManager::m_fTime = before;
  // 12.404 shows as 12.40, the space in the value turns into an underscore so that spaces only
  // part the keys, and the integer slot gets no decimals.
  EXPECT_EQ(out.str(), "trace t=12.40s cast magic=Jet who=two_words slot=3 at=1.00,-2.50,0.00\n");
}

}  // namespace
