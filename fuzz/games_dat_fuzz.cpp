// GAMES.DAT: the catalogue is loaded, then for the first few games of it the rule parameters,
// a deal and the table's layout, as a new game does.
#include <algorithm>
#include <memory>

#include "core/catalog.h"
#include "core/game_params_load.h"
#include "core/games_dat.h"
#include "core/helpers.h"
#include "core/run_state.h"
#include "core/settings.h"
#include "engine/deal.h"
#include "fuzz_support.h"
#include "platform/screen.h"
#include "presentation/card_images.h"
#include "presentation/card_positions.h"
#include "presentation/pile_layout.h"
#include "presentation/window_port.h"

namespace {

class NoScoring final : public DealScoring {
 public:
  void AddToScore(int) override {}
  void ComputeScore() override {}
};

class FixedWindow final : public TableWindowPort {
 public:
  WindowSize OuterSize() const override { return NotionalOuterSize(ClientSize()); }
  WindowSize ClientSize() const override { return {1000, 700}; }
  std::optional<int> MainToolBarBottom() const override { return std::nullopt; }
  std::optional<int> SecondToolBarBottom() const override { return std::nullopt; }
  int ScrollPosition() const override { return 0; }
  std::optional<platform::Point> CursorInClient() const override { return std::nullopt; }
  void Invalidate(const platform::Rect&) override {}
  void UpdateNow() override {}
  platform::WindowSurface* Surface() override { return nullptr; }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::Initialise();
  static platform::ScreenInfo screen{1024, 768, 32, 1, 96};
  platform::SetScreenOverride(&screen);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::WriteScratchFile("GAMES.DAT", fuzzing::Bytes(data, size));
  auto rs = std::make_unique<RunState>();
  InitSettings(rs->settings, true, fuzzing::ScratchFolder());
  try {
    LoadGamesCatalog(rs->gamesCatalog, fuzzing::ScratchFolder());
  } catch (const fuzzing::Terminated&) {
    return 0;  // the start-up ends with its message
  }
  const size_t games = std::min<size_t>(rs->gamesCatalog.entries.size(), 3);
  FixedWindow window;
  for (size_t k = 0; k < games; ++k) {
    // The entry's number (characters 5-7); one that does not read gives the default column.
    const auto read = ParseDecimal(LineField(rs->gamesCatalog.entries[k], 5, 3));
    const int number = read ? int(*read) : kFirstCustomGame;
    if (!LoadGameParams(rs->gamesCatalog, number, rs->gameParams, rs->ruleRowBackup)) continue;
    WriteSetting(rs->settings, sb::GameNumber, IntToZeroPadded(number, 4));
    WriteSetting(rs->settings, sb::DealNumber, "1234567890123");
    WriteSetting(rs->settings, sb::CardSizeLetter, "B");
    FillCardTable(rs->cardTable);
    SetupCardSize(*rs);
    SetFanOffsets(*rs);
    rs->tableau.Reset();
    LayoutTable(*rs, window);
    rs->piles.Clear();
    NoScoring scoring;
    DealNewGame(*rs, scoring);
  }
  return 0;
}
