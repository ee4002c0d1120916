// Every selection, pairing, discard and Memory game of the catalogue dealt and played through
// the play controller by a simple player until the deal is won or no move is left, with every
// card kept on the table throughout.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/memory_games.h"
#include "engine/pairing_rules.h"
#include "play_fixture.h"

namespace {

using namespace play_testing;

bool IsSpecialGame(const GameParamsT& p) {
  const int rule = p[gp::SpecialRule];
  return p[gp::SelectionGame] != 0 || rule == 2 || rule == 3 || rule == 4 || rule == 12 || rule == 15 ||
         rule == 33 || (rule >= 36 && rule <= 39);
}

std::vector<int> SpecialGameNumbers() {
  std::vector<int> numbers;
  for (int number = 0; number < 1000; ++number) {
    if (FindGameIndex(Catalogue(), number) < 0) continue;
    GameParamsT p;
    RuleRowBackup backup;
    if (LoadGameParams(Catalogue(), number, p, backup) && IsSpecialGame(p)) numbers.push_back(number);
  }
  return numbers;
}

int Rank(int card) { return CardRank(card); }
int Pips(const std::vector<int>& cards, int limit) {
  int sum = 0;
  for (int c : cards)
    if (Rank(c) <= limit) sum += Rank(c);
  return sum;
}
int Count(const std::vector<int>& cards, int rank) {
  return int(std::count_if(cards.begin(), cards.end(), [&](int c) { return Rank(c) == rank; }));
}

// Whether selecting the cards in this order completes a selection of the game.
bool Completes(const GameParamsT& p, const std::vector<int>& cards) {
  const int rule = p[gp::SpecialRule], target = p[gp::SelectionGame];
  const size_t k = cards.size();
  int sum = 0;
  for (int c : cards) sum += Rank(c);
  const int courts = Count(cards, 11) + Count(cards, 12) + Count(cards, 13);
  switch (rule) {
    case 1: {
      for (int r = 10; r <= 13; ++r)
        if (k == 4 && Count(cards, r) == 4) return true;
      if (Pips(cards, 9) != sum) return false;
      return target == 15 ? sum == 15 : (k == 2 && sum == 10);
    }
    case 7: return k <= 2 && sum == target;
    case 17:
      if (k == 2) return Pips(cards, 10) == 11;
      return k == 3 && Count(cards, 11) == 1 && Count(cards, 12) == 1 && Count(cards, 13) == 1;
    case 18: {
      if (k == 1) return Rank(cards[0]) == 1;
      if (k != 4 || courts != 1) return false;
      std::vector<int> ranks;
      for (int c : cards)
        if (Rank(c) <= 10) ranks.push_back(Rank(c));
      std::sort(ranks.begin(), ranks.end());
      return ranks[0] >= 2 && std::adjacent_find(ranks.begin(), ranks.end()) == ranks.end() &&
             ranks[0] + ranks[1] + ranks[2] == 18;
    }
    default: return k >= 1 && sum == target;
  }
}

struct Player : PlayFixture {
  int moves = 0;
  bool Running() const { return GetStateFlag(rs.state, GameRunningFlag) != 0; }
  std::string Position() const {
    std::string s;
    for (const PileList* list : rs.piles.LiveLists())
      for (const PileText& pile : *list) s += pile + "|";
    return s;
  }
  void Click(int card) {
    platform::Rect r;
    ASSERT_TRUE(CardRect(card, r)) << "card " << card;
    Press(r.left + 3, r.top + 3);
    Release();
  }
  void ClickStock() {
    Press(rs.gameObject.GetStockPileX(kStockEntry) + 5, rs.gameObject.GetStockPileY(kStockEntry) + 5);
    Release();
  }
  std::vector<int> ColumnTops() const {
    std::vector<int> tops;
    for (int i = 0; i < ActiveTableauCount(rs.gameParams); ++i) {
      const int top = TopCard(rs.piles.tableauPiles[size_t(i)]);
      if (top > 0 && !IsCardFaceDown(rs.cardTable, top)) tops.push_back(top);
    }
    return tops;
  }
  int ColumnOf(int card) const {
    for (int i = 0; i < ActiveTableauCount(rs.gameParams); ++i)
      if (PileHoldsCard(rs.piles.tableauPiles[size_t(i)], card)) return i;
    return -1;
  }
  // The first set of up to four candidates, in index order, that the test accepts.
  static bool FindSet(const std::vector<int>& cards, size_t most, const std::function<bool(const std::vector<int>&)>& ok,
                      std::vector<int>& found) {
    std::vector<int> pick;
    std::function<bool(size_t)> search = [&](size_t from) {
      if (!pick.empty() && ok(pick)) return found = pick, true;
      if (pick.size() == most) return false;
      for (size_t i = from; i < cards.size(); ++i) {
        pick.push_back(cards[i]);
        if (search(i + 1)) return true;
        pick.pop_back();
      }
      return false;
    };
    return search(0);
  }

  // One move of the game; false at a dead end.
  bool Step() {
    const GameParamsT& p = rs.gameParams;
    const int rule = p[gp::SpecialRule];
    std::vector<int> set;
    if (p[gp::SelectionGame] != 0) {
      const std::vector<int> tops = ColumnTops();
      bool found;
      if (rule == 8)
        found = FindSet(tops, 2, [&](const std::vector<int>& c) {
          return c.size() == 2 && Rank(c[0]) == Rank(c[1]) && AreFiveWideGridNeighbours(ColumnOf(c[0]), ColumnOf(c[1]));
        }, set);
      else
        found = FindSet(tops, 4, [&](const std::vector<int>& c) { return Completes(p, c); }, set);
      if (found) {
        const size_t before = CellCount(rs.piles.stockGroup[kDiscardEntry]);
        for (int card : set) Click(card);
        EXPECT_EQ(CellCount(rs.piles.stockGroup[kDiscardEntry]), before + set.size()) << "set of " << set.size();
        EXPECT_EQ(rs.piles.foundationPiles[0], "");
        return true;
      }
      if (rule == 8) return PressStockIfItChanges();
      return false;
    }
    if (rule == 4) {
      std::vector<int> free;
      for (int i = 0; i < ActiveTableauCount(p); ++i)
        for (size_t k = 0; k < CellCount(rs.piles.tableauPiles[size_t(i)]); ++k) {
          const int c = CellValue(rs.piles.tableauPiles[size_t(i)], k);
          if (c > 0 && IsPyramidCardFree(rs, c)) free.push_back(c);
        }
      const int waste = TopCard(rs.piles.stockGroup[kWasteEntry]), stock = TopCard(rs.piles.stockGroup[kStockEntry]);
      if (waste > 0) free.push_back(waste);
      auto thirteen = [](const std::vector<int>& c) {
        int sum = 0;
        for (int x : c) sum += Rank(x);
        return sum == 13;
      };
      if (FindSet(free, 2, thirteen, set)) {
        for (int card : set) Click(card);
        return true;
      }
      for (int c : free)
        if (stock > 0 && Rank(c) + Rank(stock) == 13) {
          Click(c);
          ClickStock();
          return true;
        }
      return PressStockIfItChanges();
    }
    if (rule == 2 || rule == 12 || rule == 15) {
      const int d = TopCard(rs.piles.stockGroup[kDiscardEntry]);
      for (int top : ColumnTops()) {
        const int a = Rank(top), b = Rank(d);
        const bool wrap = (a == 13 && b == 1) || (a == 1 && b == 13);
        if (std::abs(a - b) == 1 || (wrap && rule != 2)) {
          Click(top);
          if (TopCard(rs.piles.stockGroup[kDiscardEntry]) != top) {
            platform::Rect r, hr;
            CardRect(top, r);
            int hc = 0;
            std::string hn;
            HitTestTable(dc.View(), r.left + 3, r.top + 3, hc, hr, hn);
            ADD_FAILURE() << "card " << top << " at " << r.left << "," << r.top << " hit " << hn << " " << hc << " col " << ColumnOf(top) << " " << rs.piles.tableauPiles[size_t(ColumnOf(top))];
            return false;
          }
          return true;
        }
      }
      return PressStockIfItChanges();
    }
    if (rule == 37 || rule == 39) {
      std::vector<int> down;
      for (int i = 0; i < ActiveTableauCount(p); ++i)
        for (size_t k = 0; k < CellCount(rs.piles.tableauPiles[size_t(i)]); ++k) {
          const int c = CellValue(rs.piles.tableauPiles[size_t(i)], k);
          if (c > 0 && IsCardFaceDown(rs.cardTable, c)) down.push_back(c);
        }
      for (size_t i = 0; i < down.size(); ++i)
        for (size_t j = i + 1; j < down.size(); ++j) {
          const int a = down[i], b = down[j];
          if (Rank(a) == Rank(b) && (rule == 39 || a + 52 == b || b + 52 == a)) {
            Click(a);
            Click(b);
            return true;
          }
        }
      return false;
    }
    if (rule == 36) {
      const int next = MemorySequenceLength(engine, "") + 1;
      for (int i = 0; i < ActiveTableauCount(p); ++i) {
        const int c = BottomCard(rs.piles.tableauPiles[size_t(i)]);
        if (c > 0 && IsCardFaceDown(rs.cardTable, c) && Rank(c) == next) {
          Click(c);
          return true;
        }
      }
      return false;
    }
    return false;
  }
  bool PressStockIfItChanges() {
    if (rs.gameParams[gp::HasStock] != 1) return false;
    const std::string before = Position();
    ClickStock();
    return Position() != before;
  }
};

class PressGamesCatalogue : public ::testing::TestWithParam<int> {};

TEST_P(PressGamesCatalogue, PlayedToAWinOrADeadEndWithoutLosingACard) {
  const int number = GetParam();
  int won = 0;
  for (int deal = 0; deal < 3; ++deal) {
    SCOPED_TRACE("game " + std::to_string(number) + " deal " + std::to_string(deal));
    Player f;
    WriteSetting(f.rs.settings, sb::CardsAnimate, deal == 1 ? "N" : "Y");
    WriteSetting(f.rs.settings, sb::QuitGameConfirm, "N");
    f.LoadNumber(number);
    f.Deal("000000" + std::to_string(2000000 + number * 13 + deal * 7));
    SetStateFlag(f.rs.state, GameRunningFlag, 1);
    const auto dealt = f.CardCountsBesideSelection();
    int steps = 0;
    while (f.Running() && steps < 400 && f.Step()) {
      ++steps;
      if (::testing::Test::HasFatalFailure()) return;
      if (!f.Running()) break;
      ASSERT_EQ(f.CardCountsBesideSelection(), dealt) << "after step " << steps;
      EXPECT_EQ(f.rs.gameObject.Word(mg::DraggedCard), 0);
    }
    EXPECT_LT(steps, 400);
    if (!f.Running()) {
      ++won;
      const int rule = f.rs.gameParams[gp::SpecialRule];
      if (rule >= 36 && rule <= 39)
        EXPECT_TRUE(f.mainWindow.Called("memory dialog won"));
      else
        EXPECT_TRUE(f.mainWindow.Called("winning animation"));
    } else {
      // The Memory games are played without a miss: each ends, and is won.
      const int rule = f.rs.gameParams[gp::SpecialRule];
      EXPECT_FALSE(rule >= 36 && rule <= 39) << "a Memory game stopped half-way";
      EXPECT_EQ(f.CardCountsBesideSelection(), dealt);
      EXPECT_TRUE(f.ScreenShowsBackBuffer()) << f.ScreenDifferences();
    }
  }
  (void)won;
}

INSTANTIATE_TEST_SUITE_P(Games, PressGamesCatalogue, ::testing::ValuesIn(SpecialGameNumbers()));

}  // namespace
