// Every game of the catalogue dealt and drawn: the animated deal leaves BackBuffer as the
// redraw without animation draws it, and the screen shows the same table (no trails). Under
// the sanitizers this also shows that no drawing reaches outside a surface.
#include <gtest/gtest.h>

#include <string>

#include "core/catalog.h"
#include "core/game_params_load.h"
#include "deal_test_support.h"
#include "engine/deal.h"
#include "presentation/drawing_fixture.h"
#include "presentation/pile_layout.h"
#include "presentation/table_redraw.h"

namespace {

constexpr int kWidth = 1016, kHeight = 722;

void DealAndLayOut(DrawingFixture& f, const GameParamsT& params, const std::string& deal) {
  RunState& rs = f.rs;
  rs.gameParams = params;
  SetFanOffsets(rs);
  LayoutTable(rs, f.window);
  rs.piles.Clear();
  WriteSetting(rs.settings, sb::DealNumber, deal);
  deal_testing::RecordingScoring scoring;
  ASSERT_TRUE(DealNewGame(rs, scoring));
}

TEST(TableDrawingCatalog, AnimatedDealEqualsTheRedrawForEveryGame) {
  testing_support::RecordingDialogs dialogs;
  GamesCatalog catalog;
  LoadGamesCatalog(catalog, std::string(MIRTELLO_PROGRAM_FOLDER) + "/");
  int games = 0;
  for (int n = 0; n < 1000; ++n) {
    if (FindGameIndex(catalog, n) < 0) continue;
    SCOPED_TRACE("game " + std::to_string(n));
    GameParamsT params;
    RuleRowBackup backup;
    ASSERT_TRUE(LoadGameParams(catalog, n, params, backup));
    ++games;
    DrawingFixture plain(kWidth, kHeight);
    DealAndLayOut(plain, params, "0000004711000");
    platform::Canvas back = plain.dc.Back();
    DrawTable(plain.dc, back, false);
    CopyBackBufferToScreen(plain.dc);

    DrawingFixture animated(kWidth, kHeight);
    WriteSetting(animated.rs.settings, sb::CardMoveDelay, "0");
    DealAndLayOut(animated, params, "0000004711000");
    platform::Canvas screen = animated.dc.Screen();
    DrawTable(animated.dc, screen, true);
    const QImage& dealt = animated.rs.pictures.BackBuffer;
    EXPECT_TRUE(dealt == plain.rs.pictures.BackBuffer) << FirstDifferences(dealt, plain.rs.pictures.BackBuffer);
    const QImage& shown = animated.window.surface.Image();
    EXPECT_TRUE(shown == plain.window.surface.Image()) << FirstDifferences(shown, plain.window.surface.Image());
  }
  EXPECT_GT(games, 20);
}

}  // namespace
