// The mouse on a real table: press, move and release through the play controller, with the
// screen image checked after each drag.
#include <gtest/gtest.h>

#include "engine/drop_rules.h"
#include "play_fixture.h"

namespace {

using namespace play_testing;

// A column top card that another column accepts; 0 when none.
struct Legal {
  int card = 0;
  int column = -1;
};
Legal FindLegalColumnMove(PlayFixture& f) {
  RunState& rs = f.rs;
  for (int from = 0; from < ActiveTableauCount(rs.gameParams); ++from) {
    const int card = TopCard(rs.piles.tableauPiles[size_t(from)]);
    if (card < 1) continue;
    rs.drag.DragStackHeight = rs.pictures.CardHeight;
    rs.gameObject.SetWord(mg::LiftedPileTop, card);
    for (int to = 0; to < ActiveTableauCount(rs.gameParams); ++to)
      if (to != from && !rs.piles.tableauPiles[size_t(to)].empty() &&
          CanDropOnPile(rs, card, "Fila" + std::to_string(to + 1)))
        return {card, to};
  }
  return {};
}

TEST(PlayController, FreecellDragOntoAnAcceptingColumn) {
  PlayFixture f;
  f.LoadGame("Freecell");
  f.Deal("0000000000000");
  const auto before = f.CardCounts();
  const Legal m = FindLegalColumnMove(f);
  ASSERT_GT(m.card, 0);
  const std::string target = "Fila" + std::to_string(m.column + 1);
  const platform::Point to = f.Place(target, m.column);
  f.DragTo(m.card, to.x, to.y + 20);
  EXPECT_EQ(f.Where(m.card), target);
  EXPECT_EQ(f.CardCounts(), before);
  EXPECT_EQ(f.rs.gameObject.Word(mg::DraggedCard), 0);
  EXPECT_TRUE(f.ScreenShowsBackBuffer()) << f.ScreenDifferences();
  const QImage fresh = f.FreshTable();
  EXPECT_TRUE(fresh == f.rs.pictures.BackBuffer) << FirstDifferences(fresh, f.rs.pictures.BackBuffer);
  f.window.surface.Image().save("/tmp/x/freecell_drop.png");
}

}  // namespace
