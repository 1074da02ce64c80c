// Saving and loading a large save record (200 roster characters with full backpacks, 1,000
// depository slots) beside a plain nlohmann dump and parse of the same document, and a full
// save through the persist manager including the atomic write of the preference file.

#include <filesystem>
#include <memory>

#include <benchmark/benchmark.h>

#include "data/item_initial.h"
#include "data/item_registry.h"
#include "data/static_info.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/serial/json_record.h"
#include "foundation/persist/persist_manager.h"
#include "foundation/persist/persist_records.h"
#include "foundation/persist/save_reader.h"

namespace {

using namespace hw;

// Shared() builds one Fixture on first use: it silences the log, registers the items, fills a
// record and derives the text and the parsed document from it. The four text benchmarks only read
// that fixture, so the save and load paths and the nlohmann baselines handle the same content. The
// full save runs FillLarge on a live PersistManager instead and takes only the byte count from the
// fixture.
void RegisterItems() {
  // A table that already holds records is left alone, so a second call registers nothing twice.
  if (!StaticInfo::Instance().m_pItemInitialData.empty()) return;
  for (EItemType t : {EItemType::AK47, EItemType::Medkit, EItemType::Bow, EItemType::HeavyBag}) {
    auto r = std::make_shared<ItemInitial>();
    r->m_eItemType = t;
    r->m_iEndure = 300;
    RegisterItemInitial(std::move(r));
  }
  // FillLarge puts these same formulas in the record, so each of them has an item record behind
  // it.
  for (EItemType t : PersistManager::KnownFormulas()) {
    auto r = std::make_shared<ItemInitial>();
    r->m_eItemType = t;
    RegisterItemInitial(std::move(r));
  }
}

// Target is PersistDataList in the fixture and PersistManager in the full save; both carry the
// four lists under the same names.
template <class Target>
void FillLarge(Target& r) {
  const EItemType kinds[] = {EItemType::AK47, EItemType::Medkit, EItemType::Bow, EItemType::HeavyBag};
  r.m_pCharacterPersistList.clear();
  for (int c = 0; c < 200; ++c) {
    auto p = std::make_shared<CharacterPersist>();
    p->m_iId = -c;
    p->m_eCharacterType = static_cast<ECharacterType>(1 + c % 21);
    // Runs from about 0.26 at c = 0 to 138.9 at c = 199, so it stays under 140. Fractions like
    // this and 8/3 have long decimals, which gives number formatting and parsing real work.
    p->Hl = 140.f * (static_cast<float>(c) + 0.37f) / 201.f;
    p->Sm = 8.f / 3.f;
    p->Ma = 200.f - static_cast<float>(c) * 0.1f;
    p->Pos = {c * 3, 1, -c};
    p->Rot = c % 360;
    p->Lv = c % 30;
    p->Ex = c * 97;
    p->FlLi = {static_cast<ECharacterType>(1), static_cast<ECharacterType>(4)};
    p->Hunger = 0.731f;
    p->Thirst = 0.4417f;
    // The kind shifts by one with each character: slot 0 holds AK47 for c = 0 and Medkit for c =
    // 1. Counts run from 1 to 19.
    for (int s = 0; s < 19; ++s) p->m_pBackPackDataList.emplace_back(s, kinds[(c + s) % 4], 1 + s, 17 + s);
    r.m_pCharacterPersistList.push_back(std::move(p));
  }
  r.m_pDepositoryPersistList.clear();
  // Slot 999, for example, gets kinds[3], a count of 20 and a last value of 249.
  for (int s = 0; s < 1000; ++s) r.m_pDepositoryPersistList.emplace_back(s, kinds[s % 4], 1 + s % 20, s % 250);
  r.m_pFormulaPersistList = PersistManager::KnownFormulas();
  r.m_pHeroPersistList = {static_cast<ECharacterType>(6), static_cast<ECharacterType>(8)};
}

struct Fixture {
  Fixture() {
    eng::Log::SetEnabled(false);
    RegisterItems();
    FillLarge(record);
    text = eng::serial::ToText(record);
    // Parsed from the text just made, so the dump baseline writes the same document; the text has
    // to come first.
    document = eng::serial::Json::parse(text);
  }
  PersistDataList record;
  std::string text;
  eng::serial::Json document;
};

// The function-local static is built on the first call, before that benchmark's timed loop, and is
// then reused, so no loop pays for the setup.
Fixture& Shared() {
  static Fixture f;
  return f;
}

void BM_SaveRecordText(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) benchmark::DoNotOptimize(eng::serial::ToText(f.record));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.text.size()));
}
BENCHMARK(BM_SaveRecordText)->Unit(benchmark::kMillisecond);

void BM_BaselineNlohmannDump(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) benchmark::DoNotOptimize(f.document.dump());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.text.size()));
}
BENCHMARK(BM_BaselineNlohmannDump)->Unit(benchmark::kMillisecond);

void BM_LoadRecordText(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) {
    // A fresh record for each pass keeps earlier contents out of the load; its construction and
    // destruction are part of the measured time.
    PersistDataList r;
    benchmark::DoNotOptimize(ReadSaveText(f.text, r).status);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.text.size()));
}
BENCHMARK(BM_LoadRecordText)->Unit(benchmark::kMillisecond);

void BM_BaselineNlohmannParse(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) benchmark::DoNotOptimize(eng::serial::Json::parse(f.text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.text.size()));
}
BENCHMARK(BM_BaselineNlohmannParse)->Unit(benchmark::kMillisecond);

// SaveAll in the lobby: the record's text, the preference store's text, the temporary file,
// fsync, rename, folder fsync.
void BM_FullSaveWithAtomicFileWrite(benchmark::State& state) {
  // Needed for more than the byte count: building the fixture also turns the log off and registers
  // the items.
  Fixture& f = Shared();
  const auto dir = std::filesystem::temp_directory_path() / "harlowin_bench_save";
  // Clears whatever an interrupted run left, so the store opens on an empty folder.
  std::filesystem::remove_all(dir);
  auto prefs = eng::Prefs::Open(dir);
  eng::Prefs::SetCurrent(prefs.get());
  {
    // The inner block destroys the engine and its manager while the store is still current and
    // alive.
    eng::Engine engine;
    PersistManager* m = engine.CreateObject("Managers")->AddComponent<PersistManager>();
    FillLarge(*m);
    for (auto _ : state) m->SaveAll(false);
  }
  // The current pointer is cleared before the store it points to is freed, and the folder goes
  // last.
  eng::Prefs::SetCurrent(nullptr);
  prefs.reset();
  std::filesystem::remove_all(dir);
  // Counts the record's text alone, not the whole preference file.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.text.size()));
}
BENCHMARK(BM_FullSaveWithAtomicFileWrite)->Unit(benchmark::kMillisecond);

}  // namespace
