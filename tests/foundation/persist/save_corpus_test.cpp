// The inputs the fuzz target found (and the seeds it started from) go through the same readers
// in every test run.

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "fuzz/save_readers_body.h"
#include "persist_fixture.h"

namespace {

class SaveCorpus : public testing_support::PersistTest {};

TEST_F(SaveCorpus, EveryKeptInputIsReadWithoutFailure) {
  const std::filesystem::path dir = "tests/foundation/persist/corpus";
  ASSERT_TRUE(std::filesystem::is_directory(dir));
  fuzz_support::InstallSaveTables();
  int inputs = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    SCOPED_TRACE(entry.path().filename().string());
    fuzz_support::ExerciseSaveReaders(bytes.str());
    ++inputs;
  }
  EXPECT_GT(inputs, 0);
}

}  // namespace
