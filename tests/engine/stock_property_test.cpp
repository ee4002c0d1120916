// Random stock presses, click moves and Autoplay on every game of the catalogue: every card stays
// in exactly one pile, and each action's first undo step holds the table as it was before it.
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "core/catalog.h"
#include "engine/automatic_moves.h"
#include "engine/column_fill.h"
#include "engine/play_controller.h"
#include "stock_fixture.h"

namespace {

using stock_testing::StockTable;

std::vector<int> GameNumbers() {
  std::vector<int> numbers;
  for (int number = 0; number < 1000; ++number)
    if (FindGameIndex(play_testing::Catalogue(), number) >= 0) numbers.push_back(number);
  return numbers;
}

bool SelectionPileGame(const GameParamsT& p) {
  return p[gp::SelectionGame] != 0 || p[gp::SpecialRule] == 3 || p[gp::SpecialRule] == 4;
}

// Every card's number of places; the selection pile of the selection games lists cards that stay
// in their piles and is left out.
std::map<int, int> Counts(const RunState& rs) {
  std::map<int, int> counts;
  auto add = [&](const PileText& p) {
    for (size_t i = 0; i < CellCount(p); ++i)
      if (CellValue(p, i) != 0) ++counts[CellValue(p, i)];
  };
  for (const PileText& p : rs.piles.stockGroup) add(p);
  for (size_t k = 0; k < rs.piles.foundationPiles.size(); ++k)
    if (k != 0 || !SelectionPileGame(rs.gameParams)) add(rs.piles.foundationPiles[k]);
  for (const PileText& p : rs.piles.tableauPiles) add(p);
  // The Memory sequence game lists the turned column cards on reserve 1 as well.
  for (size_t k = 0; k < rs.piles.reservePiles.size(); ++k)
    if (k != 0 || rs.gameParams[gp::SpecialRule] != 36) add(rs.piles.reservePiles[k]);
  return counts;
}

// The position as an undo step records it.
PileList Recorded(const StockTable& f) {
  PileList lines = f.Position();
  if (SelectionPileGame(f.rs.gameParams)) lines[size_t(kStockGroupSize)].clear();
  return lines;
}

PileList Step(const StockTable& f, int k) {
  PileList lines;
  for (size_t list = 0; list < 4; ++list) {
    const size_t n = size_t(kSnapshotStepLines[list]);
    const PileList& l = f.rs.piles.undoSnapshots[list];
    for (size_t i = size_t(k) * n; i < size_t(k + 1) * n; ++i) lines.push_back(l[i]);
  }
  return lines;
}

platform::Point OnSomeCard(StockTable& f, std::mt19937& rng) {
  const RunState& rs = f.rs;
  std::vector<int> cards;
  auto top = [&](const PileText& t) {
    if (TopCard(t) > 0) cards.push_back(TopCard(t));
  };
  for (int i = 0; i < ActiveTableauCount(rs.gameParams); ++i) top(rs.piles.tableauPiles[size_t(i)]);
  for (int i = 0; i < ActiveReserveCount(rs.gameParams); ++i) top(rs.piles.reservePiles[size_t(i)]);
  for (int i = 0; i < ActiveFoundationCount(rs.gameParams); ++i) top(rs.piles.foundationPiles[size_t(i)]);
  top(rs.piles.stockGroup[kWasteEntry]);
  platform::Rect r;
  if (cards.empty() || !GetCardRect(f.dc.View(), cards[rng() % cards.size()], r))
    return {int(rng() % 900), int(rng() % 600)};
  return {r.left + 4, r.top + 4};
}

int ScreenPixelsOff(StockTable& f) {
  const QImage& s = f.window.surface.Image();
  const QImage& b = f.rs.pictures.BackBuffer;
  int n = 0;
  for (int y = 0; y < s.height() && y < b.height(); ++y) {
    const QRgb* ps = reinterpret_cast<const QRgb*>(s.constScanLine(y));
    const QRgb* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    for (int x = 0; x < s.width() && x < b.width(); ++x) n += ps[x] != pb[x];
  }
  return n;
}

class StockProperty : public ::testing::TestWithParam<int> {};

TEST_P(StockProperty, StockPressesClicksAndAutoplayKeepEveryCardAndRecordEachPosition) {
  const int number = GetParam();
  std::mt19937 rng(77 + number);
  StockTable f;
  f.LoadNumber(number);
  WriteSetting(f.rs.settings, sb::DoubleClickToFoundations, "Y");
  WriteSetting(f.rs.settings, sb::DoubleClickToTableaus, "Y");
  WriteSetting(f.rs.settings, sb::RightClickToFoundations, "Y");
  WriteSetting(f.rs.settings, sb::RightClickToTableaus, "Y");
  SetAutoplayCommandState(f.rs, f.mainWindow, true);
  for (int deal = 0; deal < 3; ++deal) {
    f.Shadows(deal == 1);
    WriteSetting(f.rs.settings, sb::CardsAnimate, deal == 2 ? "N" : "Y");
    WriteSetting(f.rs.settings, sb::RedealAnimation, deal == 2 ? "N" : "Y");
    f.Deal("000000" + std::to_string(2000000 + number * 13 + deal * 101).substr(0, 7));
    f.rs.gameObject.SetWord(mg::StockPass, 1);
    SetStateValue(f.rs.state, SpecialRuleCounter, 0);
    SetStateFlag(f.rs.state, GameRunningFlag, 1);
    const std::map<int, int> dealt = Counts(f.rs);
    for (int step = 0; step < 40 && GetStateFlag(f.rs.state, GameRunningFlag); ++step) {
      SCOPED_TRACE("game " + std::to_string(number) + " deal " + std::to_string(deal) + " step " +
                   std::to_string(step));
      const PileList before = Recorded(f);
      const int steps = f.Steps();
      const int sx = f.rs.gameObject.GetStockPileX(kStockEntry) + 5;
      const int sy = f.rs.gameObject.GetStockPileY(kStockEntry) + 5;
      const int what = int(rng() % 10);
      if (what <= 4) {
        f.ClickStock();
      } else if (what == 5) {
        f.Press(sx, sy);  // pressed, then left
        f.Move(sx + 400, sy + 400);
        f.Release();
      } else if (what == 6) {
        const platform::Point at = OnSomeCard(f, rng);
        f.Press(at.x, at.y, kRightButton);
        f.Release();
      } else if (what == 7) {
        const platform::Point at = OnSomeCard(f, rng);
        f.Press(at.x, at.y);
        f.Release();
        TableDoubleClick(f.engine);
        f.Press(at.x, at.y);
        f.Release();
      } else {
        SetAutoplayChecked(f.rs, f.mainWindow, true);
        PlayAutomaticMoves(f.engine);
        SetAutoplayChecked(f.rs, f.mainWindow, false);
      }
      std::ostringstream faults;
      for (auto [card, n] : Counts(f.rs))
        if (n != (dealt.count(card) ? dealt.at(card) : 0)) faults << " card " << card << " x" << n;
      for (auto [card, n] : dealt)
        if (!Counts(f.rs).count(card)) faults << " card " << card << " lost";
      ASSERT_TRUE(faults.str().empty()) << faults.str();
      EXPECT_EQ(f.rs.gameObject.Word(mg::EmptyStockPressed), 0);
      EXPECT_EQ(GetStateFlag(f.rs.state, StopAutoPlayFlag), 0);
      EXPECT_GE(f.Steps(), steps);
      if (f.Steps() > steps) {
        EXPECT_TRUE(Step(f, steps) == before) << "the first new step is not the table before";
      }
      // A press on the stock is one step, however many moves it made.
      if (what <= 5) {
        EXPECT_LE(f.Steps(), steps + 1);
      }
      // Up to the corner pixels of a card that reached a foundation without a flight.
      EXPECT_LE(ScreenPixelsOff(f), 8) << "action " << what << f.ScreenDifferences();
    }
    // What the moves drew is what a full redraw of the piles draws, up to a few corner pixels.
    const QImage fresh = f.FreshTable();
    int off = 0;
    for (int y = 0; y < fresh.height(); ++y)
      for (int x = 0; x < fresh.width(); ++x) off += fresh.pixel(x, y) != f.rs.pictures.BackBuffer.pixel(x, y);
    // A few corner pixels per foundation: the clock game has twelve.
    EXPECT_LT(off, std::max(16, 2 * f.rs.gameParams[gp::FoundationCount])) << "deal " << deal
                                                                           << FirstDifferences(fresh, f.rs.pictures.BackBuffer);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryGame, StockProperty, ::testing::ValuesIn(GameNumbers()));

}  // namespace
