// Every game of the built GAMES.DAT dealt and laid out at a few window sizes: each pile the game
// uses gets a position, and the hit test at the centre of each pile's top card finds that card.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/catalog.h"
#include "core/game_params_load.h"
#include "deal_test_support.h"
#include "engine/deal.h"
#include "platform/screen.h"
#include "presentation/fake_window.h"
#include "presentation/hit_test.h"
#include "presentation/pile_layout.h"
#include "presentation/table_fixture.h"
#include "support/fakes.h"

namespace {

struct WindowCase {
  int screenWidth, screenHeight;
  int outerWidth, outerHeight;
  char letter;
  int cardWidth, cardHeight;
};

struct UsedPile {
  std::string name;
  int x, y;  // unscrolled position
};

std::vector<UsedPile> UsedPiles(const RunState& rs) {
  const GameParamsT& p = rs.gameParams;
  const TMainGame& g = rs.gameObject;
  std::vector<UsedPile> piles;
  if (p[gp::HasStock] == 1) piles.push_back({"Mazzo", g.GetStockPileX(kStockEntry), g.GetStockPileY(kStockEntry)});
  if (p[gp::HasWaste] == 1) piles.push_back({"Mazzo_Vis", g.GetStockPileX(kWasteEntry), g.GetStockPileY(kWasteEntry)});
  if (p[gp::DiscardPileCount] >= 1)
    piles.push_back({"Mazzo_Waste", g.GetStockPileX(kDiscardEntry), g.GetStockPileY(kDiscardEntry)});
  for (int j = 0; j < p[gp::FoundationCount]; ++j)
    piles.push_back({"Dest" + std::to_string(j + 1), g.GetFoundationX(j), g.GetFoundationY(j)});
  for (int i = 0; i < ActiveTableauCount(p); ++i)
    piles.push_back({"Fila" + std::to_string(i + 1), rs.tableau.TableauX[size_t(i)], rs.tableau.TableauY[size_t(i)]});
  for (int j = 0; j < ActiveReserveCount(p); ++j)
    piles.push_back({"Appogg" + std::to_string(j + 1), g.GetReserveX(j), g.GetReserveY(j)});
  return piles;
}

PileText* PileOfName(RunState& rs, const std::string& name) {
  if (name == "Mazzo") return &rs.piles.stockGroup[kStockEntry];
  if (name == "Mazzo_Vis") return &rs.piles.stockGroup[kWasteEntry];
  if (name == "Mazzo_Waste") return &rs.piles.stockGroup[kDiscardEntry];
  return NamedPile(rs.piles, name);
}

TEST(TableGeometryCatalog, EveryGameDealtAtSeveralWindowSizes) {
  testing_support::RecordingDialogs dialogs;
  GamesCatalog catalog;
  LoadGamesCatalog(catalog, std::string(MIRTELLO_PROGRAM_FOLDER) + "/");
  std::vector<int> games;
  for (int n = 0; n < 1000; ++n)  // catalogue numbers lie in 0..999
    if (FindGameIndex(catalog, n) >= 0) games.push_back(n);
  ASSERT_FALSE(games.empty());

  const std::vector<WindowCase> windows = {
      {1024, 768, 1024, 738, 'B', 71, 96},
      {1280, 1024, 1280, 994, 'B', 71, 96},
      {1920, 1080, 1920, 1050, 'S', 85, 115},
      {800, 600, 800, 570, 'M', 59, 80},
  };
  std::vector<GameParamsT> params(games.size());
  std::vector<RuleRowBackup> backups(games.size());
  for (size_t k = 0; k < games.size(); ++k)
    ASSERT_TRUE(LoadGameParams(catalog, games[k], params[k], backups[k])) << games[k];
  for (const WindowCase& wc : windows) {
    platform::ScreenInfo screen;
    screen.width = wc.screenWidth, screen.height = wc.screenHeight;
    platform::SetScreenOverride(&screen);
    FakeTableWindow window;
    window.outer = {wc.outerWidth, wc.outerHeight};
    window.client = {wc.outerWidth - kNotionalFrameWidth, wc.outerHeight - kNotionalFrameHeight};
    for (size_t k = 0; k < games.size(); ++k) {
      SCOPED_TRACE("game " + std::to_string(games[k]) + " at " + std::to_string(wc.outerWidth) + " x " +
                   std::to_string(wc.outerHeight));
      TableFixture t;
      RunState& rs = t.rs;
      rs.gameParams = params[k];
      rs.ruleRowBackup = backups[k];
      WriteSetting(rs.settings, sb::CardSizeLetter, std::string(1, wc.letter));
      rs.pictures.CardWidth = wc.cardWidth, rs.pictures.CardHeight = wc.cardHeight;
      SetFanOffsets(rs);
      rs.drag.ShadowOffset = 9;
      LayoutTable(rs, window);

      const std::vector<UsedPile> piles = UsedPiles(rs);
      for (const UsedPile& p : piles) {
        EXPECT_GE(p.x, -9999) << p.name << " has no position";
        EXPECT_GE(p.y, -9999) << p.name << " has no position";
      }

      // On the table, where the screen is wide enough for every game.
      for (const UsedPile& p : piles) {
        if (wc.screenWidth < 1024) break;
        EXPECT_GE(p.x, 0) << p.name;
        EXPECT_LE(p.x + wc.cardWidth, window.client.width) << p.name;
        EXPECT_GE(p.y, TableAreaTop(window)) << p.name;
        EXPECT_LE(p.y + wc.cardHeight, window.client.height) << p.name;
      }

      WriteSetting(rs.settings, sb::DealNumber, "4711081500042");
      deal_testing::RecordingScoring scoring;
      ASSERT_TRUE(DealNewGame(rs, scoring));
      const TableView v(rs);
      int dealtPiles = 0;
      for (const UsedPile& p : piles) {
        const PileText* text = PileOfName(rs, p.name);
        if (text->empty()) continue;
        ++dealtPiles;
        const int top = CellValue(*text, CellCount(*text) - 1);
        const int index = PileNumberInName(p.name, p.name.rfind("Appogg", 0) == 0 ? 6 : 4) - 1;
        const int left = PileCardLeft(v, p.name, index, 0, false), upper = PileCardTop(v, p.name, 0, false);
        int card = 0;
        platform::Rect rect;
        std::string name;
        HitTestTable(v, left + v.card.width / 2, upper + v.card.height / 2, card, rect, name);
        EXPECT_EQ(name, p.name) << "at the centre of " << p.name << "'s top card (" << left << ", " << upper << ")";
        EXPECT_EQ(card, top) << p.name;
        platform::Rect where;
        if (name == p.name && p.name.rfind("Mazzo", 0) != 0) {
          EXPECT_TRUE(GetCardRect(v, top, where)) << p.name;
          EXPECT_EQ(where.left, left) << p.name;
        }
      }
      EXPECT_GT(dealtPiles, 0);
    }
    platform::SetScreenOverride(nullptr);
  }
}


// The card size a fresh installation gets for a game on a screen of the given width: the user's
// Normal size, made smaller where the game's table size class asks for it.
char CardSizeForScreen(int screenWidth, int sizeClass) {
  if ((sizeClass == 1 && screenWidth < 650) || (sizeClass == 2 && screenWidth < 810)) return 'M';
  return 'B';
}

// Every game the chooser lets a player open on a small screen fits that screen with the card size
// it gets: each pile's first and top card lie inside the window (and its first card above the
// window's bottom where the screen is 600 pixels or more high), and no pile's cards lie over
// another pile's first card.
TEST(TableGeometryCatalog, EveryGameFitsTheSmallestScreensItIsOfferedOn) {
  testing_support::RecordingDialogs dialogs;
  GamesCatalog catalog;
  LoadGamesCatalog(catalog, std::string(MIRTELLO_PROGRAM_FOLDER) + "/");
  struct Screen {
    int width, height;
  };
  const std::vector<Screen> screens = {{640, 480}, {800, 600}, {1024, 768}};
  for (int n = 0; n < 1000; ++n) {
    if (FindGameIndex(catalog, n) < 0) continue;
    GameParamsT params;
    RuleRowBackup backup;
    ASSERT_TRUE(LoadGameParams(catalog, n, params, backup)) << n;
    for (const Screen& sc : screens) {
      platform::ScreenInfo screen;
      screen.width = sc.width, screen.height = sc.height;
      platform::SetScreenOverride(&screen);
      if (!CheckGameScreenSize(catalog, int16_t(n))) {
        platform::SetScreenOverride(nullptr);
        continue;  // refused on this screen
      }
      SCOPED_TRACE("game " + std::to_string(n) + " on a screen " + std::to_string(sc.width) + " wide");
      FakeTableWindow window;
      window.outer = {sc.width, sc.height - 30};
      window.client = {window.outer.width - kNotionalFrameWidth, window.outer.height - kNotionalFrameHeight};
      TableFixture t;
      RunState& rs = t.rs;
      rs.gameParams = params;
      rs.ruleRowBackup = backup;
      const char letter = CardSizeForScreen(sc.width, params[gp::TableSizeClass]);
      WriteSetting(rs.settings, sb::CardSizeLetter, std::string(1, letter));
      rs.pictures.CardWidth = letter == 'M' ? 59 : 71, rs.pictures.CardHeight = letter == 'M' ? 80 : 96;
      SetFanOffsets(rs);
      rs.drag.ShadowOffset = 9;
      LayoutTable(rs, window);
      WriteSetting(rs.settings, sb::DealNumber, "4711081500042");
      deal_testing::RecordingScoring scoring;
      ASSERT_TRUE(DealNewGame(rs, scoring));
      const TableView v(rs);
      const int cw = rs.pictures.CardWidth, ch = rs.pictures.CardHeight;
      struct Placed {
        std::string name;
        platform::Rect first, top;
      };
      std::vector<Placed> placed;
      for (const UsedPile& p : UsedPiles(rs)) {
        const PileText* text = PileOfName(rs, p.name);
        const int index = PileNumberInName(p.name, p.name.rfind("Appogg", 0) == 0 ? 6 : 4) - 1;
        platform::Rect first{p.x, p.y, p.x + cw, p.y + ch}, top = first;
        if (!text->empty() && p.name.rfind("Mazzo", 0) != 0) {
          const int left = PileCardLeft(v, p.name, index, 0, false), upper = PileCardTop(v, p.name, 0, false);
          top = {left, upper, left + cw, upper + ch};
        }
        EXPECT_GE(first.left, 0) << p.name;
        EXPECT_GE(first.top, TableAreaTop(window)) << p.name;
        EXPECT_LE(top.right, window.client.width) << p.name << " with " << letter << " cards";
        if (sc.height >= 600) {
          EXPECT_LE(first.bottom, window.client.height) << p.name;
        }
        placed.push_back({p.name, first, top});
      }
      for (const Placed& a : placed)
        for (const Placed& b : placed) {
          if (&a == &b) continue;
          // The pyramid's rows cover each other by design.
          if (params[gp::TableauLayoutCode] == 54 && a.name.rfind("Fila", 0) == 0 && b.name.rfind("Fila", 0) == 0) continue;
          const platform::Rect spread{a.first.left, a.first.top, std::max(a.first.right, a.top.right),
                                      std::max(a.first.bottom, a.top.bottom)};
          const platform::Rect& o = b.first;
          const bool overlap = spread.left < o.right && o.left < spread.right && spread.top < o.bottom && o.top < spread.bottom;
          EXPECT_FALSE(overlap) << a.name << " lies over " << b.name;
        }
      platform::SetScreenOverride(nullptr);
    }
  }
}

}  // namespace
