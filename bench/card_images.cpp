// Start-up cost of the resource library: opening TRV.RGF (the directory is parsed whole) and
// loading every card picture of one size from it.
#include <benchmark/benchmark.h>

#include "core/run_state.h"
#include "platform/paths.h"
#include "platform/resmodule.h"
#include "presentation/card_images.h"

namespace {

std::string LibraryPath() { return platform::ExecutableFolder() + "TRV.RGF"; }

void BM_OpenLibrary(benchmark::State& state) {
  for (auto _ : state) {
    auto lib = platform::ResourceModule::Open(LibraryPath());
    if (!lib->IsOpen()) state.SkipWithError("TRV.RGF not found beside the benchmark");
    benchmark::DoNotOptimize(lib);
  }
}
BENCHMARK(BM_OpenLibrary)->Unit(benchmark::kMillisecond);

void BM_SetupCardSize(benchmark::State& state) {
  std::shared_ptr<platform::ResourceModule> lib = platform::ResourceModule::Open(LibraryPath());
  if (!lib->IsOpen()) {
    state.SkipWithError("TRV.RGF not found beside the benchmark");
    return;
  }
  RunState rs;
  InitSettings(rs.settings, true, platform::ExecutableFolder());
  FillCardTable(rs.cardTable);
  SetResLibHandle(rs.state, lib);
  WriteSetting(rs.settings, sb::CardSizeLetter, "B");
  WriteSetting(rs.settings, sb::CardSetNumber, "001");
  WriteSetting(rs.settings, sb::DeckBackNumber, "014");
  WriteSetting(rs.settings, sb::CustomCardSetInUse, "N");
  WriteSetting(rs.settings, sb::CustomDeckInUse, "N");
  for (auto _ : state) SetupCardSize(rs);
}
BENCHMARK(BM_SetupCardSize)->Unit(benchmark::kMillisecond);

}  // namespace
