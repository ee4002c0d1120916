// Setting up a game, for every game of the catalogue: its parameters read from GAMES.DAT, the
// cards dealt and the table laid out for a 1920 x 1080 window (the card pictures are loaded
// once at start-up and are not part of it).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include <QGuiApplication>

#include "core/catalog.h"
#include "core/game_params_load.h"
#include "core/helpers.h"
#include "core/settings.h"
#include "engine/deal.h"
#include "engine/deal_generator.h"
#include "platform/random.h"
#include "preview.h"
#include "presentation/card_positions.h"
#include "presentation/pile_layout.h"

namespace {

std::string Folder() { return std::filesystem::read_symlink("/proc/self/exe").parent_path().string() + "/"; }

struct NoScoring final : DealScoring {
  void AddToScore(int) override {}
  void ComputeScore() override {}
};

void BM_GameSetup(benchmark::State& state) {
  static int argc = 1;
  static char name[] = "bench_game_setup";
  static char* argv[] = {name, nullptr};
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication app(argc, argv);
  const int game = int(state.range(0));
  const WindowSize client{1920, 1080};
  const WindowSize outer = NotionalOuterSize(client);
  platform::ScreenInfo screen{outer.width, outer.height, 32, 1, 96};
  platform::SetScreenOverride(&screen);
  auto rs = std::make_unique<RunState>();
  PreviewWindow window(client);
  InitSettings(rs->settings, true, Folder());
  LoadGamesCatalog(rs->gamesCatalog, Folder());
  ReadSettingsIntoBuffer(platform::IniFile(""), rs->settings, rs->gameObject);
  WriteSetting(rs->settings, sb::GameNumber, IntToZeroPadded(game, 4));
  rs->drag.ShadowOffset = 9;
  FillCardTable(rs->cardTable);
  platform::SeedRandom(1);
  NoScoring scoring;
  for (auto _ : state) {
    RunState& s = *rs;
    if (!LoadGameParams(s.gamesCatalog, game, s.gameParams, s.ruleRowBackup)) {
      state.SkipWithError("the game's parameters cannot be read");
      break;
    }
    SetFanOffsets(s);
    MarkAllPilesAbsent(s);
    LayoutTable(s, window);
    s.piles.Clear();
    WriteSetting(s.settings, sb::DealNumber, DrawDealNumber());
    benchmark::DoNotOptimize(DealNewGame(s, scoring));
  }
  platform::SetScreenOverride(nullptr);
}

void CatalogueGames(benchmark::internal::Benchmark* b) {
  GamesCatalog catalog;
  LoadGamesCatalog(catalog, Folder());
  for (int game = 1; game < 1000; ++game)
    if (FindGameIndex(catalog, game) >= 0) b->Arg(game);
}
BENCHMARK(BM_GameSetup)->Apply(CatalogueGames)->Unit(benchmark::kMicrosecond);

}  // namespace
