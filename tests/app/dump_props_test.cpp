/*
 * Runs the props dump through the command line and reads its JSON as prop types mapped to records,
 * then checks the count, the first key, the shared record numbers and one prop's values.
 */
#include <set>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/cli.h"
#include "app/run_cli_fixture.h"

namespace app {
namespace {

TEST(DumpProps, ShowsEveryTypeWithARecordAndWhichRecordItShares) {
  const auto result = testing_support::RunCli({"dump", "props"});
  ASSERT_EQ(result.code, kOk) << result.err;
  const auto all = nlohmann::ordered_json::parse(result.out);
  ASSERT_EQ(all.size(), 77u);
  EXPECT_EQ(all.begin().key(), "crate_01");
  // The literal is split because a hex escape takes each hex digit that follows, so the a would
  // otherwise join the escape.
  EXPECT_TRUE(all.contains("AE_Garbage_\xD0\xA1" "an_02_LOD0"));
  EXPECT_FALSE(all.contains("Tree0"));
  // A set folds repeats, so 77 types come down to the distinct record numbers.
  std::set<int> records;
  for (const auto& [type, record] : all.items()) records.insert(record["m_iSharedRecord"].get<int>());
  EXPECT_EQ(records, (std::set<int>{0, 1, 2}));
  const auto& can = all["Can1"];
  EXPECT_EQ(can["m_ePropTag"], "Explosion");
  EXPECT_EQ(can["m_fMaxHealth"], 30.0);
  EXPECT_EQ(can["m_ustPower"], 200);
  EXPECT_EQ(can["m_iSharedRecord"], all["SM_Prop_Barrel_02"]["m_iSharedRecord"]);
}

}  // namespace
}  // namespace app
