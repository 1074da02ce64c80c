// libFuzzer target: arbitrary bytes into the save reader and the level-unlock reader.
//   cmake --preset fuzz && cmake --build --preset fuzz
//   build/fuzz/fuzz/fuzz_save_readers -max_total_time=300 CORPUS_DIR tests/foundation/persist/corpus
// Inputs that crashed once are kept in tests/foundation/persist/corpus, which the normal tests
// replay.

#include <cstddef>
#include <cstdint>

#include "engine/core/log.h"
#include "fuzz/save_readers_body.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  eng::Log::SetEnabled(false);
  fuzz_support::InstallSaveTables();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::ExerciseSaveReaders({reinterpret_cast<const char*>(data), size});
  return 0;
}
