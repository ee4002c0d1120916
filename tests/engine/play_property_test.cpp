// Random mouse play on every game of the catalogue: whatever the mouse does, every card stays in
// exactly one pile, a drop lands on the first candidate pile that the drop rules accept (or the
// card returns when none does), and the window shows BackBuffer once the mouse is let go.
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "core/helpers.h"
#include "engine/drop_rules.h"
#include "engine/drops.h"
#include "engine/move_executor.h"
#include "play_fixture.h"

namespace {

using namespace play_testing;

struct Prediction {
  bool known = false;
  std::string pile;  // "" when the card returns
};

std::string PileNameOf(int kind, int index) {
  switch (kind) {
    case kPileKindFoundation: return "Dest" + std::to_string(index + 1);
    case kPileKindTableau: return "Fila" + std::to_string(index + 1);
    case kPileKindReserve: return "Appogg" + std::to_string(index + 1);
    case kPileKindWaste: return "Mazzo_Vis";
    default: return "";
  }
}

// Where the release will put the dragged card, from the candidates and the drop rules' verdicts.
Prediction Predict(PlayFixture& f) {
  RunState& rs = f.rs;
  Prediction out;
  const int card = rs.gameObject.Word(mg::DraggedCard);
  if (card == 0) return out;
  out.known = true;
  if (rs.gameObject.Word(mg::Dragging) == 0) return out;
  const GameParamsT& p = rs.gameParams;
  const platform::Rect r = rs.pictures.DragSpriteRect;
  DropCandidates c{};
  if (!FindDropTargets(rs, r, c)) return out;
  std::array<int, 4> kinds{};
  for (size_t k = 0; k < 4; ++k) kinds[k] = c[k].kind;
  if (p[gp::FirstMoveToFoundation] != 0 && rs.gameObject.Word(mg::OpeningMoveCount) == 0 &&
      !CanFillTableaus(rs, card, "", kinds))
    return out;
  if (p[gp::SpecialRule] == 19) return out;
  const TableView v(rs);
  for (size_t k = 0; k < 4; ++k) {
    const int kind = kinds[k], index = c[k].index;
    const std::string name = PileNameOf(kind, index);
    if (name.empty()) continue;
    if (kind == kPileKindTableau && (p[gp::SpecialRule] == 32 || p[gp::SpecialRule] == 46)) continue;
    if (kind == kPileKindReserve && rs.gameObject.GetReserveX(index) <= -10000) continue;
    platform::Rect pile;
    if (kind == kPileKindWaste) {
      const int x = rs.gameObject.GetStockPileX(kWasteEntry), y = rs.gameObject.GetStockPileY(kWasteEntry);
      pile = {x, y, x + rs.pictures.CardWidth, y + rs.pictures.CardHeight};
    } else {
      const int x = PileCardLeft(v, name, index, 0, false), y = PileCardTop(v, name, 0, false);
      pile = {x, y, x + rs.pictures.CardWidth, y + rs.pictures.CardHeight};
    }
    if (!RectsOverlap(r, pile)) continue;
    const int saved = rs.gameObject.Word(mg::LiftedPileTop);
    const bool ok = kind == kPileKindWaste ? CanDropOnWaste(rs, card) : CanDropOnPile(rs, card, name);
    rs.gameObject.SetWord(mg::LiftedPileTop, saved);
    if (ok) {
      out.pile = name;
      return out;
    }
  }
  return out;
}

// A point on some card of the table, or on a pile's place.
platform::Point RandomSource(PlayFixture& f, std::mt19937& rng) {
  RunState& rs = f.rs;
  std::vector<int> cards;
  auto add = [&](const PileText& t) {
    for (size_t i = 0; i < CellCount(t); ++i)
      if (CellValue(t, i) > 0) cards.push_back(CellValue(t, i));
  };
  for (int i = 0; i < ActiveTableauCount(rs.gameParams); ++i) add(rs.piles.tableauPiles[size_t(i)]);
  for (int i = 0; i < ActiveReserveCount(rs.gameParams); ++i) add(rs.piles.reservePiles[size_t(i)]);
  for (int i = 0; i < ActiveFoundationCount(rs.gameParams); ++i) {
    const int top = TopCard(rs.piles.foundationPiles[size_t(i)]);
    if (top > 0) cards.push_back(top);
  }
  const int waste = TopCard(rs.piles.stockGroup[kWasteEntry]);
  if (waste > 0) cards.push_back(waste);
  if (cards.empty()) return {int(rng() % 900), int(rng() % 600)};
  // Tops of piles more often than covered cards.
  const int card = cards[rng() % cards.size()];
  platform::Rect r;
  if (!f.CardRect(card, r)) return {int(rng() % 900), int(rng() % 600)};
  return {r.left + 3 + int(rng() % 10), r.top + 3 + int(rng() % 4)};
}

platform::Point RandomTarget(PlayFixture& f, std::mt19937& rng) {
  RunState& rs = f.rs;
  const TableView v = f.dc.View();
  std::vector<platform::Point> places;
  for (int i = 0; i < ActiveTableauCount(rs.gameParams); ++i) {
    const std::string n = "Fila" + std::to_string(i + 1);
    places.push_back({PileCardLeft(v, n, i, 0, false), PileCardTop(v, n, 0, false)});
  }
  for (int i = 0; i < ActiveFoundationCount(rs.gameParams); ++i) {
    const std::string n = "Dest" + std::to_string(i + 1);
    places.push_back({PileCardLeft(v, n, i, 0, false), PileCardTop(v, n, 0, false)});
  }
  for (int i = 0; i < ActiveReserveCount(rs.gameParams); ++i) {
    const std::string n = "Appogg" + std::to_string(i + 1);
    places.push_back({PileCardLeft(v, n, i, 0, false), PileCardTop(v, n, 0, false)});
  }
  places.push_back({rs.gameObject.GetStockPileX(kWasteEntry), rs.gameObject.GetStockPileY(kWasteEntry)});
  if (rng() % 8 == 0 || places.empty()) return {int(rng() % 1100) - 50, int(rng() % 800) - 50};
  const platform::Point p = places[rng() % places.size()];
  return {p.x + int(rng() % 41) - 20, p.y + int(rng() % 41) - 10};
}

// A top card and a pile that accepts it, as a pair of points; false when the table has none.
bool LegalDrag(PlayFixture& f, std::mt19937& rng, platform::Point& from, platform::Point& to) {
  RunState& rs = f.rs;
  const GameParamsT& p = rs.gameParams;
  const TableView v = f.dc.View();
  std::vector<std::pair<int, std::string>> moves;
  std::vector<int> tops;
  for (int i = 0; i < ActiveTableauCount(p); ++i) tops.push_back(TopCard(rs.piles.tableauPiles[size_t(i)]));
  for (int i = 0; i < ActiveReserveCount(p); ++i) tops.push_back(TopCard(rs.piles.reservePiles[size_t(i)]));
  tops.push_back(TopCard(rs.piles.stockGroup[kWasteEntry]));
  for (int card : tops) {
    if (card < 1 || IsCardFaceDown(rs.cardTable, card)) continue;
    rs.drag.DragStackHeight = rs.pictures.CardHeight;
    for (int k = 0; k < ActiveFoundationCount(p) + ActiveTableauCount(p) + ActiveReserveCount(p); ++k) {
      const int nf = ActiveFoundationCount(p), nt = ActiveTableauCount(p);
      const std::string name = k < nf ? "Dest" + std::to_string(k + 1)
                               : k < nf + nt ? "Fila" + std::to_string(k - nf + 1)
                                             : "Appogg" + std::to_string(k - nf - nt + 1);
      rs.gameObject.SetWord(mg::LiftedPileTop, card);
      if (f.Where(card) != name && CanDropOnPile(rs, card, name)) moves.emplace_back(card, name);
    }
  }
  rs.gameObject.SetWord(mg::LiftedPileTop, 0);
  if (moves.empty()) return false;
  const auto& [card, name] = moves[rng() % moves.size()];
  platform::Rect r;
  if (!GetCardRect(v, card, r)) return false;
  const int index = PileNumberInName(name, name[0] == 'A' ? 6 : 4) - 1;
  from = {r.left + 4, r.top + 4};
  to = {PileCardLeft(v, name, index, 0, false) + 4, PileCardTop(v, name, 0, false) + 4};
  return true;
}

// Cards in more than one pile, or missing, against the counts of the deal.
std::string CountFaults(const std::map<int, int>& dealt, const std::map<int, int>& now) {
  std::ostringstream s;
  for (auto [card, n] : now)
    if (n != (dealt.count(card) ? dealt.at(card) : 0)) s << " card " << card << " x" << n;
  for (auto [card, n] : dealt)
    if (!now.count(card)) s << " card " << card << " lost";
  return s.str();
}

std::vector<int> GameNumbers() {
  std::vector<int> numbers;
  for (int number = 0; number < 1000; ++number)
    if (FindGameIndex(Catalogue(), number) >= 0) numbers.push_back(number);
  return numbers;
}

TEST(PlayProperty, TheCatalogueHasItsGames) { EXPECT_GT(GameNumbers().size(), 20u); }

class PlayProperty : public ::testing::TestWithParam<int> {};

TEST_P(PlayProperty, RandomMouseKeepsEveryCardInOnePileAndDropsFollowTheRules) {
  testing_support::RecordingDialogs dialogs;
  const int number = GetParam();
  std::mt19937 rng(20261219 + number);
  int drops = 0, returns = 0;
  PlayFixture f;
  f.LoadNumber(number);
  {
    for (int deal = 0; deal < 4; ++deal) {
      const bool shadows = deal % 2 == 1;
      f.Shadows(shadows);
      WriteSetting(f.rs.settings, sb::CardsAnimate, deal == 2 ? "N" : "Y");
      WriteSetting(f.rs.settings, sb::UntidyPiles, deal == 3 ? "Y" : "N");
      WriteSetting(f.rs.settings, sb::DoubleClickToFoundations, "Y");
      WriteSetting(f.rs.settings, sb::DoubleClickToTableaus, "Y");
      WriteSetting(f.rs.settings, sb::RightClickToFoundations, "Y");
      WriteSetting(f.rs.settings, sb::RightClickToTableaus, "Y");
      f.Deal("000000" + std::to_string(1000000 + number * 7 + deal * 101).substr(0, 7));
      const std::map<int, int> dealt = f.CardCountsBesideSelection();
      for (int step = 0; step < 25; ++step) {
        SCOPED_TRACE("game " + std::to_string(number) + " deal " + std::to_string(deal) + " step " +
                     std::to_string(step));
        platform::Point from = RandomSource(f, rng), to = RandomTarget(f, rng);
        if (step % 2 == 0) LegalDrag(f, rng, from, to);
        const int what = int(rng() % 10);
        f.Press(from.x, from.y, what == 9 ? kRightButton : kLeftButton);
        const int card = f.rs.gameObject.Word(mg::DraggedCard);
        const std::string before = f.Where(card);
        if (what == 8) {
          // A click without motion, then a double click (its press, release, the double click, its
          // second press and release).
          f.Release();
          f.DoubleClick(from.x, from.y);
          EXPECT_EQ(GetStateFlag(f.rs.state, IgnoreNextPressFlag), 0);
        } else {
          const int moves = what == 0 ? 0 : 1 + int(rng() % 4);
          for (int m = 1; m <= moves; ++m)
            f.Move(from.x + (to.x - from.x) * m / moves, from.y + (to.y - from.y) * m / moves);
          if (what == 7) f.Press(to.x, to.y, kRightButton);  // ignored: a drag is in progress
          if (what == 6) f.Press(to.x, to.y);
          const Prediction p = Predict(f);
          f.Release();
          if (p.known) {
            const std::string after = f.Where(card);
            if (p.pile.empty()) {
              EXPECT_EQ(after, before) << "card " << card << " should return";
              ++returns;
            } else {
              EXPECT_EQ(after, p.pile) << "card " << card << " from " << before;
              ++drops;
            }
          }
        }
        EXPECT_EQ(f.rs.gameObject.Word(mg::DraggedCard), 0);
        const std::string faults = CountFaults(dealt, f.CardCountsBesideSelection());
        ASSERT_TRUE(faults.empty()) << faults;
        EXPECT_TRUE(f.ScreenShowsBackBuffer()) << f.ScreenDifferences();
      }
      // The table the moves drew matches a full redraw of the piles, up to the corner pixels of
      // cards whose grey edge the two draw differently: a card drawn twice, or missing, would
      // differ in thousands of pixels.
      EXPECT_LT(f.DifferencesFromFreshTable(), 16) << "deal " << deal;
    }
  }
  // The games without special press rules let cards be dragged from the deal on.
  if (f.rs.gameParams[gp::SpecialRule] <= 0 && f.rs.gameParams[gp::SelectionGame] == 0 &&
      f.rs.gameParams[gp::ClickMovesAlways] != 1 && f.rs.gameParams[gp::TableauDealCounts(1)] > 0) {
    EXPECT_GT(drops + returns, 10);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryGame, PlayProperty, ::testing::ValuesIn(GameNumbers()));

}  // namespace
