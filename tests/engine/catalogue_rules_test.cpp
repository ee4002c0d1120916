// Every game of the built game-data file plays by its rules: for each game, typical moves of its
// public rules are put to the placement test and the stack rules with the arguments a drop and
// a lift pass, and the deal-time facts the rules depend on (start cards, base rank) are dealt.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "core/catalog.h"
#include "core/game_params_load.h"
#include "core/games_dat.h"
#include "core/piles.h"
#include "deal_test_support.h"
#include "engine/deal.h"
#include "engine/stack_rules.h"
#include "rules_fixture.h"
#include "support/fakes.h"

namespace {

using namespace rules_test;

// The games this file has a table for; a game added to the catalogue without one fails below.
const std::set<std::string>& CoveredGames() {
  // clang-format off
  static const std::set<std::string> kGames{
      "Freecell", "Klondike", "Klondike Turn Three", "Gargantua", "Spider", "Spider One Suit",
      "Forty Thieves", "Canfield", "Yukon", "Golf", "Black Hole", "Pyramid", "Monte Carlo", "Elevens",
      "Calculation", "Sir Tommy", "Aces Up", "Beleaguered Castle",
      "Flower Garden", "Memory", "Tower of Hanoy", "Queen of Italy", "Scorpion", "Fan", "Baker's Game",
      "Eight Off", "Seahaven Towers", "Russian Solitaire", "Streets and Alleys", "Thumb and Pouch", "Whitehead",
      "Somerset", "Forty and Eight", "Josephine", "Maria", "Indian", "King Albert", "Alaska", "Spiderette",
      "Will o' the Wisp", "Easthaven",
      "Klondike by Threes, One Pass", "Klondike, One Pass", "Klondike by Threes, Three Passes", "Saratoga", "Trigon",
      "Double Klondike", "Westcliff", "Simple Simon", "Wasp", "Black Widow", "Relaxed Spider", "Double Freecell",
      "Forecell", "Freecell, Three Cells", "Freecell, Two Cells", "King Only Baker's Game", "Streets", "Number Ten",
      "Rank and File", "Emperor", "Famous Fifty", "Limited", "Busy Aces", "Diplomat", "Congress", "Napoleon's Square",
      "San Juan Hill", "Alternations", "Chameleon", "Storehouse", "American Toad", "Duchess", "Moosehide",
      "Double Yukon", "Australian Patience", "Canberra", "Citadel", "Fortress", "Bastion", "Stronghold", "Siegecraft",
      "Penelope's Web", "Box Fan", "Free Fan", "Gypsy", "Milligan Harp", "Grandfather's Clock", "Four Seasons", "Tens",
      "Thirteens", "Fourteen Out", "Fifteens", "Eighteens", "Golf Round the Corner", "Memory Pairs", "Memory Sequence",
      "Betsy Ross", "Morehead", "Canfield Turn One"};
  // clang-format on
  return kGames;
}

GamesCatalog LoadCatalogue() {
  GamesCatalog catalog;
  LoadGamesCatalog(catalog, std::string(MIRTELLO_PROGRAM_FOLDER) + "/");
  return catalog;
}

// The rule parameters of a game as the program loads them.
GameParamsT Rules(const std::string& game) {
  testing_support::RecordingDialogs dialogs;
  const GamesCatalog catalog = LoadCatalogue();
  const int number = FindGameByName(catalog, game);
  GameParamsT params;
  RuleRowBackup backup;
  EXPECT_GE(number, 0) << game << " is not in the catalogue";
  if (number >= 0) {
    EXPECT_TRUE(LoadGameParams(catalog, number, params, backup)) << game;
  }
  EXPECT_TRUE(dialogs.boxes.empty()) << game;
  return params;
}

int Top(const PileText& pile) { return pile.empty() ? -1 : CellValue(pile, CellCount(pile) - 1); }

// A table of one game with the given piles.
struct Table {
  Table(const std::string& game, const std::vector<PileSet>& piles) : Table(Rules(game), piles) {}
  Table(const GameParamsT& params, const std::vector<PileSet>& piles) {
    FillCardTable(s.cardTable);
    s.gameParams = params;
    for (const PileSet& p : piles) SetPile(s, p);
  }

  int Param(int index) const { return s.gameParams[index]; }

  // The card is let go over foundation n, as a drop asks the placement test.
  bool OnFoundation(int n, int card) {
    const int base = Param(gp::FoundationBaseCodes(n));
    return CanPlaceCard(s, int16_t(Top(s.piles.foundationPiles.at(size_t(n - 1)))), int16_t(card), int16_t(base),
                        int16_t(base), int16_t(Param(gp::FoundationDirections(n))),
                        int16_t(Param(gp::FoundationBuildCodes(n))), true, true, int16_t(n - 1), true);
  }

  // The card, with the cards above it in its column, is let go over column n: the placement
  // test with the column's codes, then for a stack its sequence and, onto an empty column, its
  // size.
  bool OnColumn(int n, int card) {
    const PileText& target = s.piles.tableauPiles.at(size_t(n - 1));
    const bool stack = StackHeight(card) > 1;
    s.drag.DragStackHeight = stack ? 2 * s.pictures.CardHeight : s.pictures.CardHeight;
    bool ok = CanPlaceCard(s, int16_t(Top(target)), int16_t(card), int16_t(Param(gp::TableauBaseCodes(n))),
                           int16_t(Param(gp::FoundationBaseCodes(1))), int16_t(Param(gp::TableauDirections(n))),
                           int16_t(Param(gp::TableauBuildCodes(n))), false, Param(gp::TableauCornerRules(n)) > 0,
                           int16_t(n - 1), true);
    if (ok && stack && Param(gp::StackSequenceRule) != 0) ok = IsValidMovingSequence(s, card, n - 1);
    if (ok && stack && Param(gp::StackMoveRule) == -5 && target.empty()) ok = CanMoveStackSize(s, card, true);
    return ok;
  }

  // The card may be lifted from its column with every card above it.
  bool Lift(int card) {
    const int src = FindCardPile(s.piles, s.gameParams, card);
    return IsValidMovingSequence(s, card, src - 1) && CanMoveStackSize(s, card, false);
  }

  // Cards from the card to the top of its column (1 when it is no column card).
  int StackHeight(int card) const {
    const int src = FindCardPile(s.piles, s.gameParams, card);
    if (src < 1 || src > 40) return 1;
    const PileText& pile = s.piles.tableauPiles[size_t(src - 1)];
    for (size_t k = 0; k < CellCount(pile); ++k)
      if (CellValue(pile, k) == card) return int(CellCount(pile) - k);
    return 1;
  }

  RunState s;
};

// One move of a game: the piles, then the card let go over a pile ("F"n, "C"n) or, for
// "lift", lifted with the cards above it.
struct Move {
  const char* what;
  std::vector<PileSet> piles;
  std::string to;
  int card;
  bool expect;
};

void CheckMoves(const GameParamsT& params, const std::string& game, const std::vector<Move>& moves) {
  for (const Move& m : moves) {
    Table t(params, m.piles);
    bool got = false;
    if (m.to == "lift")
      got = t.Lift(m.card);
    else if (m.to[0] == 'F')
      got = t.OnFoundation(std::stoi(m.to.substr(1)), m.card);
    else
      got = t.OnColumn(std::stoi(m.to.substr(1)), m.card);
    EXPECT_EQ(got, m.expect) << game << ": " << m.what;
  }
}

void CheckMoves(const std::string& game, const std::vector<Move>& moves) { CheckMoves(Rules(game), game, moves); }

// A deal of the game from a fixed number: the dealt state.
RunState Dealt(const std::string& game, const std::string& number = "0000000004711") {
  testing_support::RecordingDialogs dialogs;
  RunState s;
  FillCardTable(s.cardTable);
  s.gameParams = Rules(game);
  WriteSetting(s.settings, sb::DealNumber, number);
  deal_testing::RecordingScoring scoring;
  EXPECT_TRUE(DealNewGame(s, scoring)) << game;
  return s;
}

using deal_testing::Cards;

// The dealt columns as count and face-up cards from the top: {7, 1} is seven cards, the top one
// face up.
struct DealtColumn {
  size_t cards;
  size_t faceUp;
  bool operator==(const DealtColumn&) const = default;
};

std::vector<DealtColumn> DealtColumns(const RunState& s) {
  std::vector<DealtColumn> columns;
  for (int n = 1; n <= s.gameParams[gp::TableauCount]; ++n) {
    const std::vector<int> cards = Cards(s.piles.tableauPiles[size_t(n - 1)]);
    size_t up = 0;
    while (up < cards.size() && !IsCardFaceDown(s.cardTable, cards[cards.size() - 1 - up])) ++up;
    for (size_t k = up; k < cards.size(); ++k)
      EXPECT_TRUE(IsCardFaceDown(s.cardTable, cards[cards.size() - 1 - k]))
          << "column " << n << ": face up under face down";
    columns.push_back({cards.size(), up});
  }
  return columns;
}

void PrintTo(const DealtColumn& d, std::ostream* os) { *os << "{" << d.cards << ", " << d.faceUp << "}"; }

// Columns 3 to 8 each hold one card, so that only the columns a case leaves empty count.
std::vector<PileSet> Crowded(std::vector<PileSet> piles) {
  for (int n = 3; n <= 8; ++n) piles.push_back({"C" + std::to_string(n), {C(n)}});
  return piles;
}

// The ordinary Ace-to-King foundations in suit, for a game of `count` foundations.
std::vector<Move> SuitFoundations(int count) {
  const std::string last = "F" + std::to_string(count);
  return {
      {"an Ace onto an empty foundation", {{"C2", {H(1)}}}, "F1", H(1), true},
      {"an Ace onto the last foundation", {{"C2", {S(1)}}}, last, S(1), true},
      {"a 2 onto an empty foundation", {{"C2", {H(2)}}}, "F1", H(2), false},
      {"the 2 of the suit onto its Ace", {{"F1", {H(1)}}, {"C2", {H(2)}}}, "F1", H(2), true},
      {"a 2 of another suit onto the Ace", {{"F1", {H(1)}}, {"C2", {D(2)}}}, "F1", D(2), false},
      {"a 3 onto the Ace", {{"F1", {H(1)}}, {"C2", {H(3)}}}, "F1", H(3), false},
      {"the Queen onto the Jack", {{"F1", {S(11)}}, {"C2", {S(12)}}}, "F1", S(12), true},
      {"no Ace onto a King", {{"F1", {S(13)}}, {"C2", {S(1)}}}, "F1", S(1), false},
  };
}

// Columns built down in alternating colours; `emptyTakes` is the card an empty column takes
// and `emptyRefuses` one it does not (0: none).
std::vector<Move> AlternatingColumns(int emptyTakes, int emptyRefuses) {
  std::vector<Move> moves = {
      {"a red 9 onto a black 10", {{"C1", {S(10)}}, {"C2", {H(9)}}}, "C1", H(9), true},
      {"a black 9 onto a red 10", {{"C1", {D(10)}}, {"C2", {C(9)}}}, "C1", C(9), true},
      {"a red 9 onto a red 10", {{"C1", {D(10)}}, {"C2", {H(9)}}}, "C1", H(9), false},
      {"a black 9 onto a black 10", {{"C1", {C(10)}}, {"C2", {S(9)}}}, "C1", S(9), false},
      {"a red 8 onto a black 10", {{"C1", {S(10)}}, {"C2", {H(8)}}}, "C1", H(8), false},
      {"a red Jack onto a black 10", {{"C1", {S(10)}}, {"C2", {H(11)}}}, "C1", H(11), false},
      {"a red Queen onto a black King", {{"C1", {S(13)}}, {"C2", {D(12)}}}, "C1", D(12), true},
      {"a red Ace onto a black 2", {{"C1", {S(2)}}, {"C2", {H(1)}}}, "C1", H(1), true},
      {"nothing onto an Ace", {{"C1", {H(1)}}, {"C2", {S(13)}}}, "C1", S(13), false},
  };
  moves.push_back({"the empty column takes its card", {{"C2", {emptyTakes}}}, "C1", emptyTakes, true});
  if (emptyRefuses)
    moves.push_back({"the empty column refuses another", {{"C2", {emptyRefuses}}}, "C1", emptyRefuses, false});
  return moves;
}

// Columns built down regardless of suit one card at a time; an empty column takes any card.
std::vector<Move> AnySuitSingleCardColumns() {
  return {
      {"a Queen of another suit onto a King", {{"C1", {S(13)}}, {"C2", {H(12)}}}, "C1", H(12), true},
      {"a Queen of the same colour onto a King", {{"C1", {S(13)}}, {"C2", {C(12)}}}, "C1", C(12), true},
      {"a Queen of the same suit onto a King", {{"C1", {S(13)}}, {"C2", {S(12)}}}, "C1", S(12), true},
      {"a Jack onto a King", {{"C1", {S(13)}}, {"C2", {H(11)}}}, "C1", H(11), false},
      {"a King onto a Queen", {{"C1", {S(12)}}, {"C2", {H(13)}}}, "C1", H(13), false},
      {"nothing onto an Ace", {{"C1", {S(1)}}, {"C2", {H(13)}}}, "C1", H(13), false},
      {"any card into an empty column", {{"C2", {H(7)}}}, "C1", H(7), true},
      {"a single card is lifted", {{"C2", {S(10), H(9)}}}, "lift", H(9), true},
      {"no two cards at once", {{"C2", {S(10), H(9)}}}, "lift", S(10), false},
  };
}

// Columns built down in suit.
std::vector<Move> InSuitColumns() {
  return {
      {"the 8 of the suit onto the 9", {{"C1", {H(9)}}, {"C2", {H(8)}}}, "C1", H(8), true},
      {"an 8 of the same colour onto the 9", {{"C1", {H(9)}}, {"C2", {D(8)}}}, "C1", D(8), false},
      {"an 8 of another colour onto the 9", {{"C1", {H(9)}}, {"C2", {S(8)}}}, "C1", S(8), false},
      {"the 10 of the suit onto the 9", {{"C1", {H(9)}}, {"C2", {H(10)}}}, "C1", H(10), false},
      {"the 7 of the suit onto the 9", {{"C1", {H(9)}}, {"C2", {H(7)}}}, "C1", H(7), false},
      {"nothing onto an Ace", {{"C1", {H(1)}}, {"C2", {H(13)}}}, "C1", H(13), false},
  };
}

// Columns built down in any suit but the card's own.
std::vector<Move> OtherSuitColumns() {
  return {
      {"an 8 of the other colour onto the 9", {{"C1", {H(9)}}, {"C2", {S(8)}}}, "C1", S(8), true},
      {"an 8 of the same colour onto the 9", {{"C1", {H(9)}}, {"C2", {D(8)}}}, "C1", D(8), true},
      {"the 8 of the suit onto the 9", {{"C1", {H(9)}}, {"C2", {H(8)}}}, "C1", H(8), false},
      {"a 10 onto the 9", {{"C1", {H(9)}}, {"C2", {S(10)}}}, "C1", S(10), false},
      {"a 7 onto the 9", {{"C1", {H(9)}}, {"C2", {S(7)}}}, "C1", S(7), false},
      {"nothing onto an Ace", {{"C1", {H(1)}}, {"C2", {S(13)}}}, "C1", S(13), false},
      {"any card into an empty column", {{"C2", {H(7)}}}, "C1", H(7), true},
  };
}

// Columns that no card is ever played onto, empty or not.
std::vector<Move> ClosedColumns() {
  return {
      {"nothing onto a column card", {{"C1", {S(10)}}, {"C2", {H(9)}}}, "C1", H(9), false},
      {"nothing onto a column card, up", {{"C1", {S(10)}}, {"C2", {H(11)}}}, "C1", H(11), false},
      {"nothing into an empty column", {{"C2", {H(9)}}}, "C1", H(9), false},
  };
}

// Columns that move any group by its bottom card: a group is lifted whatever its order, and a
// space takes a group only under a King.
std::vector<Move> YukonGroups() {
  return {
      {"a group out of sequence is lifted", {{"C2", {S(10), H(2), C(7)}}}, "lift", S(10), true},
      {"any group headed by a King into a space", {{"C2", {S(13), S(2), H(8)}}}, "C1", S(13), true},
      {"a group headed by a Queen", {{"C2", {S(12), D(4)}}}, "C1", S(12), false},
  };
}

// Seven columns: one card, then n - 1 face-down cards under five face-up ones in column n.
const std::vector<DealtColumn> kYukonDeal = {{1, 1}, {6, 5}, {7, 5}, {8, 5}, {9, 5}, {10, 5}, {11, 5}};

std::vector<Move> Joined(std::initializer_list<std::vector<Move>> parts) {
  std::vector<Move> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

TEST(CatalogueRules, EveryGameHasItsTable) {
  testing_support::RecordingDialogs dialogs;
  const GamesCatalog catalog = LoadCatalogue();
  std::set<std::string> names;
  for (const std::string& line : catalog.entries)
    if (auto entry = ParseCatalogLine(line)) names.insert(entry->name);
  EXPECT_EQ(names, CoveredGames());
}

TEST(CatalogueRules, Freecell) {
  const std::vector<int> five = {S(12), H(11), S(10), H(9), S(8)};
  const std::vector<int> six = {S(12), H(11), S(10), H(9), S(8), H(7)};
  CheckMoves(
      "Freecell",
      Joined({AlternatingColumns(H(5), 0),
              SuitFoundations(4),
              {
                  {"a free-cell card onto a column", {{"C1", {S(10)}}, {"R1", {H(9)}}}, "C1", H(9), true},
                  {"a free-cell card onto a foundation", {{"F1", {H(1)}}, {"R1", {H(2)}}}, "F1", H(2), true},
                  {"a sequence in alternating colours is lifted",
                   Crowded({{"C2", {S(10), H(9), S(8)}}, {"C1", {D(1)}}}), "lift", S(10), true},
                  {"a group out of sequence is not", Crowded({{"C2", {S(10), H(9), H(8)}}, {"C1", {D(1)}}}), "lift",
                   S(10), false},
                  {"four free cells: five cards are lifted", Crowded({{"C1", {D(13)}}, {"C2", five}}), "lift", S(12),
                   true},
                  {"and put onto a card", Crowded({{"C1", {D(13)}}, {"C2", five}}), "C1", S(12), true},
                  {"but not six", Crowded({{"C1", {D(13)}}, {"C2", six}}), "lift", S(12), false},
                  {"three free cells: four cards", Crowded({{"C1", {D(13)}}, {"C2", five}, {"R1", {C(13)}}}), "lift",
                   H(11), true},
                  {"but not five", Crowded({{"C1", {D(13)}}, {"C2", five}, {"R1", {C(13)}}}), "lift", S(12), false},
                  {"five cards into the only empty column", Crowded({{"C2", five}}), "C1", S(12), true},
                  {"not six", Crowded({{"C2", six}}), "C1", S(12), false},
                  {"a King into an empty column", {{"C2", {S(13)}}}, "C1", S(13), true},
                  {"an Ace into an empty column", {{"C2", {D(1)}}}, "C1", D(1), true},
                  // One empty column adds one card, not a doubling.
                  {"four free cells and an empty column: six cards", Crowded({{"C2", six}}), "lift", S(12), true},
                  {"but not seven", Crowded({{"C2", {H(13), S(12), H(11), S(10), H(9), S(8), H(7)}}}), "lift", H(13),
                   false},
              }}));
  EXPECT_EQ(DealtColumns(Dealt("Freecell")),
            (std::vector<DealtColumn>{{7, 7}, {7, 7}, {7, 7}, {7, 7}, {6, 6}, {6, 6}, {6, 6}, {6, 6}}));
  const GameParamsT p = Rules("Freecell");
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(p[gp::ReserveRuleCodes(n)], 0) << "free cell " << n << " takes any one card";
}

TEST(CatalogueRules, BakersGame) {
  const std::vector<int> five = {S(12), S(11), S(10), S(9), S(8)};
  CheckMoves("Baker's Game",
             Joined({InSuitColumns(),
                     SuitFoundations(4),
                     {
                         {"any card into an empty column", {{"C2", {H(7)}}}, "C1", H(7), true},
                         {"a free-cell card onto a column", {{"C1", {H(9)}}, {"R1", {H(8)}}}, "C1", H(8), true},
                         {"a run in suit is lifted", Crowded({{"C2", {S(10), S(9), S(8)}}, {"C1", {D(1)}}}), "lift",
                          S(10), true},
                         {"a run in alternating colours is not",
                          Crowded({{"C2", {S(10), H(9), S(8)}}, {"C1", {D(1)}}}), "lift", S(10), false},
                         {"four free cells: five cards are lifted", Crowded({{"C1", {D(13)}}, {"C2", five}}), "lift",
                          S(12), true},
                         {"three free cells: not five", Crowded({{"C1", {D(13)}}, {"C2", five}, {"R1", {C(13)}}}),
                          "lift", S(12), false},
                     }}));
  EXPECT_EQ(DealtColumns(Dealt("Baker's Game")),
            (std::vector<DealtColumn>{{7, 7}, {7, 7}, {7, 7}, {7, 7}, {6, 6}, {6, 6}, {6, 6}, {6, 6}}));
}

// Free-cell games built down in suit, one card at a time, with Kings alone filling spaces; some
// of the cells are filled at the deal.
void CheckKingSpaceCellGame(const std::string& game, const std::vector<DealtColumn>& columns,
                            const std::vector<size_t>& cells) {
  CheckMoves(game, Joined({InSuitColumns(),
                           SuitFoundations(4),
                           {
                               {"a King into an empty column", {{"C2", {S(13)}}}, "C1", S(13), true},
                               {"a Queen into an empty column", {{"C2", {S(12)}}}, "C1", S(12), false},
                               {"a free-cell card onto a column", {{"C1", {H(9)}}, {"R2", {H(8)}}}, "C1", H(8), true},
                               {"a free-cell King into an empty column", {{"R2", {H(13)}}}, "C1", H(13), true},
                               {"a free-cell card onto a foundation", {{"F1", {H(1)}}, {"R2", {H(2)}}}, "F1", H(2), true},
                               {"a single card is lifted", {{"C2", {H(9), H(8)}}}, "lift", H(8), true},
                               {"no two cards at once", {{"C2", {H(9), H(8)}}}, "lift", H(9), false},
                           }}));
  const RunState dealt = Dealt(game);
  EXPECT_EQ(DealtColumns(dealt), columns) << game;
  ASSERT_EQ(size_t(dealt.gameParams[gp::ReserveCount]), cells.size()) << game;
  for (size_t n = 0; n < cells.size(); ++n) {
    const std::vector<int> cell = Cards(dealt.piles.reservePiles[n]);
    EXPECT_EQ(cell.size(), cells[n]) << game << " free cell " << n + 1;
    for (int c : cell) EXPECT_FALSE(IsCardFaceDown(dealt.cardTable, c)) << game << " free cell " << n + 1;
    EXPECT_EQ(dealt.gameParams[gp::ReserveRuleCodes(int(n) + 1)], 0) << game << ": a cell takes any one card";
  }
}

TEST(CatalogueRules, EightOff) {
  CheckKingSpaceCellGame("Eight Off", std::vector<DealtColumn>(8, {6, 6}), {1, 1, 1, 1, 0, 0, 0, 0});
}
TEST(CatalogueRules, SeahavenTowers) {
  CheckKingSpaceCellGame("Seahaven Towers", std::vector<DealtColumn>(10, {5, 5}), {0, 1, 1, 0});
}

TEST(CatalogueRules, RussianSolitaire) {
  CheckMoves("Russian Solitaire",
             Joined({InSuitColumns(),
                     SuitFoundations(4),
                     YukonGroups(),
                     {
                         {"a group onto a card by its bottom card",
                          {{"C1", {H(9)}}, {"C2", {H(8), C(3), D(12)}}},
                          "C1",
                          H(8),
                          true},
                         {"a group whose bottom card is of another suit",
                          {{"C1", {H(9)}}, {"C2", {D(8), C(3), H(12)}}},
                          "C1",
                          D(8),
                          false},
                     }}));
  EXPECT_EQ(DealtColumns(Dealt("Russian Solitaire")), kYukonDeal);
}

TEST(CatalogueRules, Alaska) {
  CheckMoves("Alaska",
             Joined({SuitFoundations(4),
                     YukonGroups(),
                     {
                         {"the 8 of the suit onto the 9", {{"C1", {H(9)}}, {"C2", {H(8)}}}, "C1", H(8), true},
                         {"the 10 of the suit onto the 9", {{"C1", {H(9)}}, {"C2", {H(10)}}}, "C1", H(10), true},
                         {"an 8 of another suit onto the 9", {{"C1", {H(9)}}, {"C2", {D(8)}}}, "C1", D(8), false},
                         {"a 10 of another suit onto the 9", {{"C1", {H(9)}}, {"C2", {S(10)}}}, "C1", S(10), false},
                         {"the 7 of the suit onto the 9", {{"C1", {H(9)}}, {"C2", {H(7)}}}, "C1", H(7), false},
                         {"the 2 of the suit onto its Ace", {{"C1", {S(1)}}, {"C2", {S(2)}}}, "C1", S(2), true},
                         {"the Queen of the suit onto its King", {{"C1", {S(13)}}, {"C2", {S(12)}}}, "C1", S(12), true},
                         {"no King onto the Ace", {{"C1", {S(1)}}, {"C2", {S(13)}}}, "C1", S(13), false},
                         {"no Ace onto the King", {{"C1", {S(13)}}, {"C2", {S(1)}}}, "C1", S(1), false},
                         {"a group onto a card by its bottom card", {{"C1", {H(9)}}, {"C2", {H(10), C(3)}}}, "C1",
                          H(10), true},
                     }}));
  EXPECT_EQ(DealtColumns(Dealt("Alaska")), kYukonDeal);
}

TEST(CatalogueRules, StreetsAndAlleys) {
  CheckMoves("Streets and Alleys", Joined({AnySuitSingleCardColumns(), SuitFoundations(4)}));
  const RunState dealt = Dealt("Streets and Alleys");
  for (int n = 1; n <= 4; ++n) EXPECT_TRUE(dealt.piles.foundationPiles[size_t(n - 1)].empty()) << "foundation " << n;
  EXPECT_EQ(DealtColumns(dealt),
            (std::vector<DealtColumn>{{7, 7}, {7, 7}, {7, 7}, {7, 7}, {6, 6}, {6, 6}, {6, 6}, {6, 6}}));
}

void CheckKlondikeFamily(const std::string& game, int foundations) {
  CheckMoves(
      game,
      Joined({AlternatingColumns(S(13), D(12)),
              SuitFoundations(foundations),
              {
                  {"a waste card onto a column", {{"C1", {S(10)}}, {"WASTE", {H(9)}}}, "C1", H(9), true},
                  {"a waste card onto a foundation", {{"F1", {H(1)}}, {"WASTE", {H(2)}}}, "F1", H(2), true},
                  {"a face-up sequence is lifted", {{"C2", {S(10), H(9), S(8)}}}, "lift", S(10), true},
                  {"a group out of sequence is not", {{"C2", {S(10), H(9), H(8)}}}, "lift", S(10), false},
                  {"a group onto a column card", {{"C1", {D(11)}}, {"C2", {S(10), H(9)}}}, "C1", S(10), true},
                  {"a group headed by a King into an empty column", {{"C2", {S(13), H(12)}}}, "C1", S(13), true},
                  {"a group headed by a Queen", {{"C2", {S(12), H(11)}}}, "C1", S(12), false},
                  {"a foundation card back onto a column", {{"C1", {S(10)}}, {"F1", {H(8), H(9)}}}, "C1", H(9), true},
              }}));
  const RunState dealt = Dealt(game);
  std::vector<DealtColumn> expected;
  for (size_t n = 1; n <= size_t(dealt.gameParams[gp::TableauCount]); ++n) expected.push_back({n, 1});
  EXPECT_EQ(DealtColumns(dealt), expected) << game << ": one to n cards, the top one face up";
  EXPECT_EQ(dealt.gameParams[gp::FoundationTakeBack], 1) << game;
}

TEST(CatalogueRules, Klondike) { CheckKlondikeFamily("Klondike", 4); }
TEST(CatalogueRules, KlondikeTurnThree) {
  CheckKlondikeFamily("Klondike Turn Three", 4);
  EXPECT_EQ(Rules("Klondike Turn Three")[gp::CardsPerStockClick], 3);
}
TEST(CatalogueRules, Gargantua) {
  CheckKlondikeFamily("Gargantua", 8);
  CheckMoves(
      "Gargantua",
      {
          {"the second Ace of a suit starts a foundation", {{"F1", {H(1)}}, {"C2", {H(1, 2)}}}, "F5", H(1, 2), true},
          {"a 2 of the second deck onto the Ace", {{"F1", {H(1)}}, {"C2", {H(2, 2)}}}, "F1", H(2, 2), true},
          {"a red 9 of the second deck onto a black 10", {{"C1", {S(10)}}, {"C2", {D(9, 2)}}}, "C1", D(9, 2), true},
          {"a red 9 of the second deck onto a red 10", {{"C1", {D(10)}}, {"C2", {D(9, 2)}}}, "C1", D(9, 2), false},
      });
}

void CheckSpiderFamily(const std::string& game, bool mixedGroupsMove) {
  CheckMoves(
      game,
      {
          {"a 9 of another suit onto a 10", {{"C1", {H(10)}}, {"C2", {S(9)}}}, "C1", S(9), true},
          {"a 9 of the suit onto the 10", {{"C1", {S(10)}}, {"C2", {S(9)}}}, "C1", S(9), true},
          {"a Jack onto a 10", {{"C1", {H(10)}}, {"C2", {S(11)}}}, "C1", S(11), false},
          {"an 8 onto a 10", {{"C1", {H(10)}}, {"C2", {S(8)}}}, "C1", S(8), false},
          {"nothing onto an Ace", {{"C1", {H(1)}}, {"C2", {S(13)}}}, "C1", S(13), false},
          {"any card into an empty column", {{"C2", {H(7)}}}, "C1", H(7), true},
          {"a run of one suit is lifted", {{"C2", {S(10), S(9), S(8)}}}, "lift", S(10), true},
          {"a run of mixed suits", {{"C2", {S(10), H(9), S(8)}}}, "lift", S(10), mixedGroupsMove},
          {"a group out of sequence", {{"C2", {S(10), S(8)}}}, "lift", S(10), false},
          {"a run of one suit onto any suit", {{"C1", {H(11)}}, {"C2", {S(10), S(9)}}}, "C1", S(10), true},
          {"a run of mixed suits onto a card", {{"C1", {H(11)}}, {"C2", {S(10), H(9)}}}, "C1", S(10), mixedGroupsMove},
          {"a run of one suit into an empty column", {{"C2", {D(12), D(11)}}}, "C1", D(12), true},
          {"a run of mixed suits into an empty column", {{"C2", {D(12), C(11)}}}, "C1", D(12), mixedGroupsMove},
          {"no single King onto a foundation", {{"C2", {S(13)}}}, "F1", S(13), false},
          {"no single Ace onto a foundation", {{"C2", {S(1)}}}, "F1", S(1), false},
      });
}

TEST(CatalogueRules, Spider) {
  CheckSpiderFamily("Spider", false);
  EXPECT_EQ(Rules("Spider")[gp::FoundationBaseCodes(1)], 83) << "complete runs of one suit go out";
  CheckMoves("Spider",
             {
                 {"a run of one suit over both decks", {{"C2", {S(10), S(9, 2), S(8)}}}, "lift", S(10), true},
                 {"a run of one colour over both decks", {{"C2", {S(10), C(9, 2), S(8)}}}, "lift", S(10), false},
             });
  EXPECT_EQ(DealtColumns(Dealt("Spider")),
            (std::vector<DealtColumn>{{6, 1}, {6, 1}, {6, 1}, {6, 1}, {5, 1}, {5, 1}, {5, 1}, {5, 1}, {5, 1}, {5, 1}}));
}
TEST(CatalogueRules, SpiderOneSuit) {
  CheckSpiderFamily("Spider One Suit", true);
  EXPECT_EQ(Rules("Spider One Suit")[gp::FoundationBaseCodes(1)], 82) << "complete runs of any suits go out";
}

TEST(CatalogueRules, Spiderette) {
  CheckSpiderFamily("Spiderette", false);
  EXPECT_EQ(Rules("Spiderette")[gp::FoundationBaseCodes(1)], 83) << "complete runs of one suit go out";
  std::vector<DealtColumn> expected;
  for (size_t n = 1; n <= 7; ++n) expected.push_back({n, 1});
  EXPECT_EQ(DealtColumns(Dealt("Spiderette")), expected);
}
TEST(CatalogueRules, WillOTheWisp) {
  CheckSpiderFamily("Will o' the Wisp", false);
  EXPECT_EQ(Rules("Will o' the Wisp")[gp::FoundationBaseCodes(1)], 83) << "complete runs of one suit go out";
  EXPECT_EQ(DealtColumns(Dealt("Will o' the Wisp")), std::vector<DealtColumn>(7, {3, 1}));
}

TEST(CatalogueRules, Easthaven) {
  CheckMoves("Easthaven",
             Joined({AlternatingColumns(S(13), 0),
                     SuitFoundations(4),
                     {
                         {"a Queen into an empty column", {{"C2", {D(12)}}}, "C1", D(12), true},
                         {"a face-up sequence is lifted", {{"C2", {S(10), H(9), S(8)}}}, "lift", S(10), true},
                         {"a group out of sequence is not", {{"C2", {S(10), H(9), H(8)}}}, "lift", S(10), false},
                         {"a group onto a column card", {{"C1", {D(11)}}, {"C2", {S(10), H(9)}}}, "C1", S(10), true},
                         {"a group headed by a Queen into an empty column", {{"C2", {S(12), H(11)}}}, "C1", S(12),
                          true},
                     }}));
  EXPECT_EQ(DealtColumns(Dealt("Easthaven")), std::vector<DealtColumn>(7, {3, 1}));
}

TEST(CatalogueRules, FortyThieves) {
  CheckMoves(
      "Forty Thieves",
      Joined(
          {InSuitColumns(),
           SuitFoundations(8),
           {
               {"any card into an empty column", {{"C2", {H(7)}}}, "C1", H(7), true},
               {"a waste card onto a column", {{"C1", {H(9)}}, {"WASTE", {H(8)}}}, "C1", H(8), true},
               {"a single card is lifted", {{"C2", {H(9), H(8)}}}, "lift", H(8), true},
               {"no two cards at once", {{"C2", {H(9), H(8)}}}, "lift", H(9), false},
               {"the 8 of the suit from the second deck", {{"C1", {H(9)}}, {"C2", {H(8, 2)}}}, "C1", H(8, 2), true},
               {"an 8 of the second deck in another suit", {{"C1", {H(9)}}, {"C2", {D(8, 2)}}}, "C1", D(8, 2), false},
           }}));
  EXPECT_EQ(DealtColumns(Dealt("Forty Thieves")), std::vector<DealtColumn>(10, {4, 4}));
}

TEST(CatalogueRules, ThumbAndPouch) {
  CheckMoves("Thumb and Pouch",
             Joined({OtherSuitColumns(),
                     SuitFoundations(4),
                     {
                         {"a waste card onto a column", {{"C1", {S(10)}}, {"WASTE", {C(9)}}}, "C1", C(9), true},
                         {"a group in sequence is lifted", {{"C2", {S(10), D(9), C(8)}}}, "lift", S(10), true},
                         {"a group with two cards of a suit is not", {{"C2", {S(10), S(9)}}}, "lift", S(10), false},
                         {"a group headed by a Queen into an empty column", {{"C2", {S(12), H(11)}}}, "C1", S(12),
                          true},
                     }}));
  const RunState dealt = Dealt("Thumb and Pouch");
  std::vector<DealtColumn> expected;
  for (size_t n = 1; n <= 7; ++n) expected.push_back({n, 1});
  EXPECT_EQ(DealtColumns(dealt), expected) << "one to seven cards, the top one face up";
  EXPECT_EQ(Cards(dealt.piles.stockGroup[0]).size(), 24u);
  EXPECT_EQ(dealt.gameParams[gp::FoundationTakeBack], 0) << "foundation cards stay there";
}

TEST(CatalogueRules, Whitehead) {
  CheckMoves("Whitehead",
             Joined({SuitFoundations(4),
                     {
                         {"a red 9 onto a red 10", {{"C1", {D(10)}}, {"C2", {H(9)}}}, "C1", H(9), true},
                         {"a red 9 onto the 10 of its suit", {{"C1", {H(10)}}, {"C2", {H(9)}}}, "C1", H(9), true},
                         {"a black 9 onto a red 10", {{"C1", {D(10)}}, {"C2", {S(9)}}}, "C1", S(9), false},
                         {"a red 8 onto a red 10", {{"C1", {D(10)}}, {"C2", {H(8)}}}, "C1", H(8), false},
                         {"nothing onto an Ace", {{"C1", {H(1)}}, {"C2", {H(13)}}}, "C1", H(13), false},
                         {"any card into an empty column", {{"C2", {H(7)}}}, "C1", H(7), true},
                         {"a run in suit is lifted", {{"C2", {S(10), S(9), S(8)}}}, "lift", S(10), true},
                         {"a run in colour but not in suit is not", {{"C2", {S(10), C(9), S(8)}}}, "lift", S(10),
                          false},
                         {"a run in suit onto a card of its colour", {{"C1", {C(11)}}, {"C2", {S(10), S(9)}}}, "C1",
                          S(10), true},
                         {"a run in suit into an empty column", {{"C2", {D(12), D(11)}}}, "C1", D(12), true},
                         {"a waste card onto a column", {{"C1", {S(10)}}, {"WASTE", {C(9)}}}, "C1", C(9), true},
                     }}));
  std::vector<DealtColumn> expected;
  for (size_t n = 1; n <= 7; ++n) expected.push_back({n, n});
  EXPECT_EQ(DealtColumns(Dealt("Whitehead")), expected) << "one to seven cards, all face up";
}

// Open columns of single-card moves built down in alternating colours, spaces taking any card.
std::vector<Move> AlternatingSingleCardColumns() {
  return Joined({AlternatingColumns(H(5), 0),
                 {
                     {"a single card is lifted", {{"C2", {S(10), H(9)}}}, "lift", H(9), true},
                     {"no two cards at once", {{"C2", {S(10), H(9)}}}, "lift", S(10), false},
                 }});
}

TEST(CatalogueRules, Somerset) {
  CheckMoves("Somerset", Joined({AlternatingSingleCardColumns(), SuitFoundations(4)}));
  EXPECT_EQ(DealtColumns(Dealt("Somerset")),
            (std::vector<DealtColumn>{{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {8, 8}, {8, 8}}));
}

TEST(CatalogueRules, KingAlbert) {
  CheckMoves("King Albert",
             Joined({AlternatingSingleCardColumns(),
                     SuitFoundations(4),
                     {
                         {"a reserve card onto a column", {{"C1", {S(10)}}, {"R7", {H(9)}}}, "C1", H(9), true},
                         {"a reserve card into an empty column", {{"R3", {H(9)}}}, "C1", H(9), true},
                         {"a reserve card onto a foundation", {{"F1", {H(1)}}, {"R5", {H(2)}}}, "F1", H(2), true},
                     }}));
  const RunState dealt = Dealt("King Albert");
  EXPECT_EQ(DealtColumns(dealt),
            (std::vector<DealtColumn>{{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9}}));
  for (int n = 1; n <= 7; ++n) {
    const std::vector<int> reserve = Cards(dealt.piles.reservePiles[size_t(n - 1)]);
    ASSERT_EQ(reserve.size(), 1u) << "reserve " << n;
    EXPECT_FALSE(IsCardFaceDown(dealt.cardTable, reserve[0])) << "reserve " << n;
    EXPECT_EQ(dealt.gameParams[gp::ReserveRuleCodes(n)], 4) << "nothing is played onto reserve " << n;
  }
}

// Two-deck games of the Forty Thieves family: the foundations, a waste card played, and the
// second deck's cards taken like the first's.
std::vector<Move> TwoDeckWasteGame(int nine, int eight, int otherEight) {
  return Joined({SuitFoundations(8),
                 {
                     {"a waste card onto a column", {{"C1", {nine}}, {"WASTE", {eight}}}, "C1", eight, true},
                     {"a waste card into an empty column", {{"WASTE", {eight}}}, "C1", eight, true},
                     {"a second-deck card onto a column", {{"C1", {nine}}, {"C2", {eight + 52}}}, "C1", eight + 52,
                      true},
                     {"a second-deck card that does not fit", {{"C1", {nine}}, {"C2", {otherEight + 52}}}, "C1",
                      otherEight + 52, false},
                     {"the second Ace of a suit starts a foundation", {{"F1", {H(1)}}, {"C2", {H(1, 2)}}}, "F5",
                      H(1, 2), true},
                 }});
}

TEST(CatalogueRules, FortyAndEight) {
  CheckMoves("Forty and Eight",
             Joined({InSuitColumns(),
                     TwoDeckWasteGame(H(9), H(8), D(8)),
                     {
                         {"any card into an empty column", {{"C2", {H(7)}}}, "C1", H(7), true},
                         {"a single card is lifted", {{"C2", {H(9), H(8)}}}, "lift", H(8), true},
                         {"no two cards at once", {{"C2", {H(9), H(8)}}}, "lift", H(9), false},
                     }}));
  EXPECT_EQ(DealtColumns(Dealt("Forty and Eight")), std::vector<DealtColumn>(8, {5, 5}));
}

TEST(CatalogueRules, Josephine) {
  CheckMoves("Josephine",
             Joined({InSuitColumns(),
                     TwoDeckWasteGame(H(9), H(8), D(8)),
                     {
                         {"any card into an empty column", {{"C2", {H(7)}}}, "C1", H(7), true},
                         {"a run in suit is lifted", {{"C2", {H(9), H(8), H(7)}}}, "lift", H(9), true},
                         {"so is part of it", {{"C2", {H(9), H(8), H(7)}}}, "lift", H(8), true},
                         {"a group in another order is not", {{"C2", {H(9), D(8)}}}, "lift", H(9), false},
                         {"a run onto a card", {{"C1", {H(10)}}, {"C2", {H(9), H(8), H(7)}}}, "C1", H(9), true},
                         {"a run into an empty column", {{"C2", {S(4), H(9), H(8), H(7)}}}, "C1", H(9), true},
                     }}));
  EXPECT_EQ(DealtColumns(Dealt("Josephine")), std::vector<DealtColumn>(10, {4, 4}));
}

TEST(CatalogueRules, Maria) {
  CheckMoves("Maria", Joined({AlternatingSingleCardColumns(), TwoDeckWasteGame(S(9), H(8), C(8))}));
  EXPECT_EQ(DealtColumns(Dealt("Maria")), std::vector<DealtColumn>(9, {4, 4}));
}

TEST(CatalogueRules, Indian) {
  CheckMoves("Indian", Joined({OtherSuitColumns(),
                               TwoDeckWasteGame(H(9), S(8), H(8)),
                               {
                                   {"a single card is lifted", {{"C2", {H(9), S(8)}}}, "lift", S(8), true},
                                   {"no two cards at once", {{"C2", {H(9), S(8)}}}, "lift", H(9), false},
                               }}));
  EXPECT_EQ(DealtColumns(Dealt("Indian")), std::vector<DealtColumn>(10, {3, 2})) << "the bottom card face down";
}

TEST(CatalogueRules, Canfield) {
  const RunState dealt = Dealt("Canfield");
  const GameParamsT& p = dealt.gameParams;
  const std::vector<int> first = Cards(dealt.piles.foundationPiles[0]);
  ASSERT_EQ(first.size(), 1u) << "one card starts the first foundation";
  const int r = CardRank(first[0]);
  for (int n = 1; n <= 4; ++n)
    EXPECT_EQ(p[gp::FoundationBaseCodes(n)], r) << "foundation " << n << " starts at the dealt rank";
  EXPECT_EQ(Cards(dealt.piles.reservePiles[0]).size(), 13u);
  ASSERT_NE(r, 1) << "choose a deal number whose base rank is not the Ace";
  ASSERT_NE(r, 13) << "choose a deal number whose base rank is not the King";
  auto up = [](int rank) { return rank % 13 + 1; };
  CheckMoves(
      p, "Canfield",
      {
          {"a card of the base rank onto an empty foundation", {{"C2", {S(r)}}}, "F2", S(r), true},
          {"a card of another rank", {{"C2", {S(up(r))}}}, "F2", S(up(r)), false},
          {"an Ace", {{"C2", {S(1)}}}, "F2", S(1), false},
          {"the next card of the suit", {{"F2", {S(r)}}, {"C2", {S(up(r))}}}, "F2", S(up(r)), true},
          {"the next card of another suit", {{"F2", {S(r)}}, {"C2", {C(up(r))}}}, "F2", C(up(r)), false},
          {"the Ace of the suit onto its King", {{"F2", {S(13)}}, {"C2", {S(1)}}}, "F2", S(1), true},
          {"a red 9 onto a black 10", {{"C1", {S(10)}}, {"C2", {H(9)}}}, "C1", H(9), true},
          {"a red 9 onto a red 10", {{"C1", {D(10)}}, {"C2", {H(9)}}}, "C1", H(9), false},
          {"a black King onto a red Ace", {{"C1", {H(1)}}, {"C2", {S(13)}}}, "C1", S(13), true},
          {"a red King onto a red Ace", {{"C1", {H(1)}}, {"C2", {D(13)}}}, "C1", D(13), false},
          {"a waste card onto a column", {{"C1", {S(10)}}, {"WASTE", {H(9)}}}, "C1", H(9), true},
          {"a reserve card onto a column", {{"C1", {S(10)}}, {"R1", {H(9)}}}, "C1", H(9), true},
          {"a space takes the reserve card", {{"R1", {C(4), H(9)}}, {"WASTE", {H(5)}}}, "C1", H(9), true},
          {"not the waste card while the reserve holds cards", {{"R1", {C(4)}}, {"WASTE", {H(5)}}}, "C1", H(5), false},
          {"the waste card once the reserve is empty", {{"WASTE", {H(5)}}}, "C1", H(5), true},
          {"never a column card", {{"C2", {C(4), H(5)}}}, "C1", H(5), false},
          {"the whole column is lifted", {{"C2", {S(10), H(9), S(8)}}}, "lift", S(10), true},
          {"part of a column is not", {{"C2", {S(10), H(9), S(8)}}}, "lift", H(9), false},
          {"the top card is", {{"C2", {S(10), H(9), S(8)}}}, "lift", S(8), true},
          {"a whole column onto a column card", {{"C1", {D(11)}}, {"C2", {S(10), H(9)}}}, "C1", S(10), true},
      });
}

TEST(CatalogueRules, Yukon) {
  CheckMoves("Yukon",
             Joined({AlternatingColumns(S(13), D(12)),
                     SuitFoundations(4),
                     YukonGroups(),
                     {
                         {"a group onto a card by its bottom card",
                          {{"C1", {S(10)}}, {"C2", {H(9), C(3), D(12)}}},
                          "C1",
                          H(9),
                          true},
                         {"a group whose bottom card does not fit",
                          {{"C1", {S(10)}}, {"C2", {D(10), C(3), H(9)}}},
                          "C1",
                          D(10),
                          false},
                     }}));
  EXPECT_EQ(DealtColumns(Dealt("Yukon")), kYukonDeal);
}

// The press on a column card of a discard game: playable when the placement test, as the press
// asks it, accepts the card one rank up from the discard top or the discard top one rank up
// from the card.
bool DiscardPlayable(const RunState& s, int discardTop, int card) {
  auto ask = [&](int t, int m) {
    return CanPlaceCard(s, int16_t(t), int16_t(m), -1, -1, 1, 2, false, false, 0, false);
  };
  return ask(discardTop, card) || ask(card, discardTop);
}

TEST(CatalogueRules, Golf) {
  CheckMoves("Golf", ClosedColumns());
  const GameParamsT p = Rules("Golf");
  EXPECT_EQ(p[gp::SpecialRule], 2) << "one rank up or down, no King-Ace turn";
  const Table t(p, {{"C1", {C(3), D(6)}}, {"DISCARD", {H(5)}}});
  EXPECT_TRUE(DiscardPlayable(t.s, H(5), D(6))) << "one rank up, another suit";
  EXPECT_TRUE(DiscardPlayable(t.s, H(5), S(4))) << "one rank down";
  EXPECT_FALSE(DiscardPlayable(t.s, H(5), S(5))) << "the same rank";
  EXPECT_FALSE(DiscardPlayable(t.s, H(5), S(7))) << "two ranks up";
  EXPECT_FALSE(DiscardPlayable(t.s, H(5), S(3))) << "two ranks down";
  EXPECT_TRUE(DiscardPlayable(t.s, H(13), S(12))) << "a Queen on a King";
  EXPECT_TRUE(DiscardPlayable(t.s, H(1), S(2))) << "a 2 on an Ace";

  const RunState dealt = Dealt("Golf");
  EXPECT_EQ(Cards(dealt.piles.stockGroup[2]).size(), 1u) << "one card starts the discard pile";
  for (int n = 1; n <= 7; ++n) EXPECT_EQ(Cards(dealt.piles.tableauPiles[size_t(n - 1)]).size(), 5u);
}

TEST(CatalogueRules, BlackHole) {
  CheckMoves("Black Hole", ClosedColumns());
  EXPECT_EQ(Rules("Black Hole")[gp::SpecialRule], 12) << "one rank up or down, King and Ace neighbours";
  const RunState dealt = Dealt("Black Hole");
  EXPECT_EQ(Cards(dealt.piles.stockGroup[2]), std::vector<int>{S(1)}) << "the Ace of spades starts the hole";
  for (int n = 1; n <= 17; ++n) EXPECT_EQ(Cards(dealt.piles.tableauPiles[size_t(n - 1)]).size(), 3u);
}

TEST(CatalogueRules, Pyramid) {
  CheckMoves("Pyramid", Joined({ClosedColumns(), {{"no card is lifted", {{"C2", {H(9)}}}, "lift", H(9), false}}}));
  EXPECT_EQ(Rules("Pyramid")[gp::SpecialRule], 4);
}

TEST(CatalogueRules, MonteCarlo) {
  CheckMoves("Monte Carlo", ClosedColumns());
  const GameParamsT p = Rules("Monte Carlo");
  EXPECT_EQ(p[gp::SpecialRule], 8) << "touching pairs of equal rank";
  EXPECT_NE(p[gp::SelectionGame], 0);
}

TEST(CatalogueRules, Elevens) {
  CheckMoves("Elevens", ClosedColumns());
  const GameParamsT p = Rules("Elevens");
  EXPECT_EQ(p[gp::SpecialRule], 17) << "pairs of eleven, or Jack, Queen and King";
  EXPECT_NE(p[gp::SelectionGame], 0);
}

TEST(CatalogueRules, Calculation) {
  const RunState dealt = Dealt("Calculation");
  for (int n = 1; n <= 4; ++n) {
    const std::vector<int> f = Cards(dealt.piles.foundationPiles[size_t(n - 1)]);
    ASSERT_EQ(f.size(), 1u) << "foundation " << n;
    EXPECT_EQ(CardRank(f[0]), n) << "foundation " << n << " starts with rank " << n;
  }
  CheckMoves("Calculation",
             {
                 {"by ones: a 2 of any suit on the Ace", {{"F1", {H(1)}}, {"WASTE", {S(2)}}}, "F1", S(2), true},
                 {"by ones: not a 3", {{"F1", {H(1)}}, {"WASTE", {S(3)}}}, "F1", S(3), false},
                 {"by ones: the King on the Queen", {{"F1", {H(12)}}, {"WASTE", {S(13)}}}, "F1", S(13), true},
                 {"by twos: a 4 on the 2", {{"F2", {H(2)}}, {"WASTE", {C(4)}}}, "F2", C(4), true},
                 {"by twos: not a 3", {{"F2", {H(2)}}, {"WASTE", {C(3)}}}, "F2", C(3), false},
                 {"by twos: an Ace on the Queen", {{"F2", {H(12)}}, {"WASTE", {C(1)}}}, "F2", C(1), true},
                 {"by twos: the King on the Jack", {{"F2", {H(11)}}, {"WASTE", {C(13)}}}, "F2", C(13), true},
                 {"by threes: a 6 on the 3", {{"F3", {H(3)}}, {"WASTE", {D(6)}}}, "F3", D(6), true},
                 {"by threes: not a 4", {{"F3", {H(3)}}, {"WASTE", {D(4)}}}, "F3", D(4), false},
                 {"by threes: a 2 on the Queen", {{"F3", {H(12)}}, {"WASTE", {D(2)}}}, "F3", D(2), true},
                 {"by threes: an Ace on the Jack", {{"F3", {H(11)}}, {"WASTE", {D(1)}}}, "F3", D(1), true},
                 {"by threes: the King on the 10", {{"F3", {H(10)}}, {"WASTE", {D(13)}}}, "F3", D(13), true},
                 {"by fours: an 8 on the 4", {{"F4", {H(4)}}, {"WASTE", {S(8)}}}, "F4", S(8), true},
                 {"by fours: not a 5", {{"F4", {H(4)}}, {"WASTE", {S(5)}}}, "F4", S(5), false},
                 {"by fours: a 3 on the Queen", {{"F4", {H(12)}}, {"WASTE", {S(3)}}}, "F4", S(3), true},
                 {"by fours: an Ace on the 10", {{"F4", {H(10)}}, {"WASTE", {S(1)}}}, "F4", S(1), true},
                 {"by fours: the King on the 9", {{"F4", {H(9)}}, {"WASTE", {S(13)}}}, "F4", S(13), true},
                 {"a waste-heap card onto a foundation", {{"F2", {H(2)}}, {"R1", {C(5), C(4)}}}, "F2", C(4), true},
             });
  const GameParamsT p = Rules("Calculation");
  for (int n = 1; n <= 4; ++n)
    EXPECT_EQ(p[gp::ReserveRuleCodes(n)], 85) << "waste heap " << n << " takes waste cards only";
}

TEST(CatalogueRules, SirTommy) {
  CheckMoves("Sir Tommy",
             {
                 {"an Ace onto an empty foundation", {{"WASTE", {H(1)}}}, "F1", H(1), true},
                 {"an Ace onto the fourth", {{"WASTE", {S(1)}}}, "F4", S(1), true},
                 {"a 2 onto an empty foundation", {{"WASTE", {H(2)}}}, "F1", H(2), false},
                 {"a 6 of any suit onto a 5", {{"F1", {H(5)}}, {"WASTE", {S(6)}}}, "F1", S(6), true},
                 {"a 7 onto a 5", {{"F1", {H(5)}}, {"WASTE", {S(7)}}}, "F1", S(7), false},
                 {"a 4 onto a 5", {{"F1", {H(5)}}, {"WASTE", {S(4)}}}, "F1", S(4), false},
                 {"no Ace onto a King", {{"F1", {H(13)}}, {"WASTE", {S(1)}}}, "F1", S(1), false},
                 {"a waste-heap card onto a foundation", {{"F1", {H(5)}}, {"R2", {C(6)}}}, "F1", C(6), true},
             });
  const RunState dealt = Dealt("Sir Tommy");
  for (int n = 1; n <= 4; ++n) EXPECT_TRUE(dealt.piles.foundationPiles[size_t(n - 1)].empty()) << "foundation " << n;
  EXPECT_EQ(Cards(dealt.piles.stockGroup[0]).size(), 52u);
}

TEST(CatalogueRules, AcesUp) {
  CheckMoves("Aces Up", {
                            {"nothing onto a column card", {{"C1", {H(9)}}, {"C2", {H(8)}}}, "C1", H(8), false},
                            {"any card into an empty column", {{"C2", {S(13), H(4)}}}, "C1", H(4), true},
                            {"an Ace into an empty column", {{"C2", {S(13), H(1)}}}, "C1", H(1), true},
                            {"a single card is lifted", {{"C2", {S(13), H(4)}}}, "lift", H(4), true},
                            {"no two cards at once", {{"C2", {S(13), H(4)}}}, "lift", S(13), false},
                        });
  const GameParamsT p = Rules("Aces Up");
  EXPECT_EQ(p[gp::FoundationBuildCodes(1)], 22) << "the discard heap takes the lower card of a suit";
  EXPECT_EQ(p[gp::SpecialRule], 31) << "won with four lone Aces";
}

TEST(CatalogueRules, BeleagueredCastle) {
  const RunState dealt = Dealt("Beleaguered Castle");
  std::set<int> suits;
  for (int n = 1; n <= 4; ++n) {
    const std::vector<int> f = Cards(dealt.piles.foundationPiles[size_t(n - 1)]);
    ASSERT_EQ(f.size(), 1u) << "foundation " << n;
    EXPECT_EQ(CardRank(f[0]), 1) << "foundation " << n << " starts with an Ace";
    suits.insert(CardSuit(f[0]));
  }
  EXPECT_EQ(suits.size(), 4u) << "one Ace of each suit";
  for (int n = 1; n <= 8; ++n) EXPECT_EQ(Cards(dealt.piles.tableauPiles[size_t(n - 1)]).size(), 6u);
  CheckMoves("Beleaguered Castle", Joined({AnySuitSingleCardColumns(), SuitFoundations(4)}));
}

void CheckFanFamily(const std::string& game, bool kingsFillSpaces) {
  CheckMoves(game, Joined({InSuitColumns(),
                           SuitFoundations(4),
                           {
                               {"a King into an empty fan", {{"C2", {S(13)}}}, "C1", S(13), kingsFillSpaces},
                               {"a Queen into an empty fan", {{"C2", {S(12)}}}, "C1", S(12), false},
                               {"the top card is lifted", {{"C2", {H(9), H(8)}}}, "lift", H(8), true},
                               {"no two cards at once", {{"C2", {H(9), H(8)}}}, "lift", H(9), false},
                           }}));
  const RunState dealt = Dealt(game);
  for (int n = 1; n <= 18; ++n)
    EXPECT_EQ(Cards(dealt.piles.tableauPiles[size_t(n - 1)]).size(), n < 18 ? 3u : 1u) << game << " fan " << n;
}

TEST(CatalogueRules, Fan) { CheckFanFamily("Fan", true); }

TEST(CatalogueRules, FlowerGarden) {
  CheckMoves("Flower Garden",
             Joined({AnySuitSingleCardColumns(),
                     SuitFoundations(4),
                     {
                         {"a bouquet card onto a column", {{"C1", {S(13)}}, {"R1", {H(12), C(4)}}}, "C1", H(12), true},
                         {"a bouquet card onto a foundation", {{"F1", {H(1)}}, {"R1", {H(2), C(4)}}}, "F1", H(2), true},
                     }}));
  const GameParamsT p = Rules("Flower Garden");
  EXPECT_EQ(p[gp::ReserveRuleCodes(1)], 4) << "nothing is played onto the bouquet";
}

TEST(CatalogueRules, Memory) {
  CheckMoves("Memory", ClosedColumns());
  const GameParamsT p = Rules("Memory");
  EXPECT_EQ(p[gp::SpecialRule], 39);
  EXPECT_EQ(p[gp::WinningScore], 26);
  EXPECT_EQ(DealtColumns(Dealt("Memory")), std::vector<DealtColumn>(4, {6, 0})) << "24 cards face down";
}

TEST(CatalogueRules, TowerOfHanoy) {
  CheckMoves("Tower of Hanoy",
             {
                 {"a lower card onto a higher one", {{"C1", {H(7)}}, {"C2", {H(3)}}}, "C1", H(3), true},
                 {"the next lower card", {{"C1", {H(7)}}, {"C2", {H(6)}}}, "C1", H(6), true},
                 {"a higher card onto a lower one", {{"C1", {H(3)}}, {"C2", {H(7)}}}, "C1", H(7), false},
                 {"any card into an empty column", {{"C2", {H(9)}}}, "C1", H(9), true},
                 {"the top card is lifted", {{"C2", {H(9), H(2)}}}, "lift", H(2), true},
                 {"no two cards at once", {{"C2", {H(9), H(2)}}}, "lift", H(9), false},
             });
  EXPECT_EQ(Rules("Tower of Hanoy")[gp::SpecialRule], 43);
}

TEST(CatalogueRules, QueenOfItaly) {
  CheckMoves(
      "Queen of Italy",
      {
          {"a red 9 onto a black 10", {{"C1", {S(10)}}, {"C2", {H(9)}}}, "C1", H(9), true},
          {"a red 9 onto a red 10", {{"C1", {D(10)}}, {"C2", {H(9)}}}, "C1", H(9), false},
          {"a black King onto a red Ace", {{"C1", {H(1)}}, {"C2", {S(13)}}}, "C1", S(13), true},
          {"a waste card onto a column", {{"C1", {S(10)}}, {"WASTE", {H(9)}}}, "C1", H(9), true},
          {"no terrace card onto a column", {{"C1", {S(10)}}, {"R1", {C(4), H(9)}}}, "C1", H(9), false},
          {"no foundation card onto a column", {{"C1", {S(10)}}, {"F1", {H(9)}}}, "C1", H(9), false},
          {"a column card into an empty column", {{"C2", {C(4), H(9)}}}, "C1", H(9), true},
          {"a waste card into an empty column", {{"WASTE", {D(12)}}}, "C1", D(12), true},
          {"no terrace card into an empty column", {{"R1", {C(4), H(9)}}}, "C1", H(9), false},
          {"a single card is lifted", {{"C2", {S(10), H(9)}}}, "lift", H(9), true},
          {"no two cards at once", {{"C2", {S(10), H(9)}}}, "lift", S(10), false},
          {"the first foundation card may have any rank", {{"C2", {H(7)}}}, "F1", H(7), true},
          {"also from the terrace", {{"R1", {C(4), D(9)}}}, "F3", D(9), true},
          {"then the other foundations start at that rank", {{"F1", {H(7)}}, {"C2", {S(7)}}}, "F2", S(7), true},
          {"and at no other", {{"F1", {H(7)}}, {"C2", {S(8)}}}, "F2", S(8), false},
          {"a black 8 onto a red 7", {{"F1", {H(7)}}, {"C2", {S(8)}}}, "F1", S(8), true},
          {"a red 8 onto a red 7", {{"F1", {H(7)}}, {"C2", {D(8)}}}, "F1", D(8), false},
          {"a black 6 onto a red 7", {{"F1", {H(7)}}, {"C2", {S(6)}}}, "F1", S(6), false},
          {"a black Ace onto a red King", {{"F1", {H(7), S(8)}}, {"F2", {D(13)}}, {"C2", {C(1)}}}, "F2", C(1), true},
          {"the second deck's card of the base rank", {{"F1", {H(7)}}, {"C2", {H(7, 2)}}}, "F2", H(7, 2), true},
      });
}

TEST(CatalogueRules, Scorpion) {
  CheckMoves("Scorpion",
             Joined({InSuitColumns(),
                     {
                         {"a King into an empty column", {{"C2", {S(13)}}}, "C1", S(13), true},
                         {"a Queen into an empty column", {{"C2", {S(12)}}}, "C1", S(12), false},
                         {"a group out of sequence is lifted", {{"C2", {S(10), H(2), C(7)}}}, "lift", S(10), true},
                         {"a group onto a card by its bottom card",
                          {{"C1", {H(9)}}, {"C2", {H(8), C(3), D(12)}}},
                          "C1",
                          H(8),
                          true},
                         {"a group headed by a King into a space", {{"C2", {S(13), D(2)}}}, "C1", S(13), true},
                         {"no single King onto a foundation", {{"C2", {S(13)}}}, "F1", S(13), false},
                         {"no single Ace onto a foundation", {{"C2", {S(1)}}}, "F1", S(1), false},
                     }}));
  EXPECT_EQ(Rules("Scorpion")[gp::FoundationBaseCodes(1)], 83) << "complete runs of one suit go out";
  const RunState dealt = Dealt("Scorpion");
  EXPECT_EQ(DealtColumns(dealt), (std::vector<DealtColumn>{{7, 4}, {7, 4}, {7, 4}, {7, 4}, {7, 7}, {7, 7}, {7, 7}}));
  EXPECT_EQ(Cards(dealt.piles.stockGroup[0]).size(), 3u);
}

// What a press on the stock does and how often the stock may be gone through: for games with a
// waste, the cards turned per press, the passes (-1 without limit: redeals as often as wanted;
// 1: no redeal) and whether the next card waits for an empty waste; for games without one, the
// columns a press deals a row onto (0: none) and whether an empty column blocks the deal.
struct StockRule {
  const char* game;
  bool waste;
  int cardsPerPress;
  int passes;
  bool waitsForEmptyWaste;
  std::vector<int> rowModes;  // per column; 1: a card, 2: a card, but only while no column is empty
};

TEST(CatalogueRules, StockPressesAndRedeals) {
  const std::vector<StockRule> rules = {
      {"Klondike", true, 1, -1, false, {}},
      {"Klondike Turn Three", true, 3, -1, false, {}},
      {"Gargantua", true, 1, 2, false, {}},
      {"Forty Thieves", true, 1, 1, false, {}},
      {"Canfield", true, 3, -1, false, {}},
      {"Pyramid", true, 1, 3, false, {}},
      {"Calculation", true, 1, 1, true, {}},
      {"Sir Tommy", true, 1, 1, true, {}},
      {"Queen of Italy", true, 1, 1, false, {}},
      {"Thumb and Pouch", true, 1, 1, false, {}},
      {"Whitehead", true, 1, 1, false, {}},
      {"Forty and Eight", true, 1, 2, false, {}},
      {"Josephine", true, 1, 1, false, {}},
      {"Maria", true, 1, 1, false, {}},
      {"Indian", true, 1, 1, false, {}},
      {"Spider", false, 0, 0, false, std::vector<int>(10, 2)},
      {"Spider One Suit", false, 0, 0, false, std::vector<int>(10, 2)},
      {"Scorpion", false, 0, 0, false, {1, 1, 1, 0, 0, 0, 0}},
      {"Aces Up", false, 0, 0, false, {1, 1, 1, 1}},
      {"Spiderette", false, 0, 0, false, std::vector<int>(7, 2)},
      {"Will o' the Wisp", false, 0, 0, false, std::vector<int>(7, 2)},
      {"Easthaven", false, 0, 0, false, std::vector<int>(7, 1)},
  };
  for (const StockRule& r : rules) {
    const GameParamsT p = Rules(r.game);
    EXPECT_EQ(p[gp::HasStock], 1) << r.game;
    EXPECT_EQ(p[gp::StockFaceDown], 1) << r.game << ": the stock lies face down";
    EXPECT_EQ(p[gp::HasWaste], r.waste ? 1 : 0) << r.game;
    EXPECT_EQ(p[gp::RedealMode], 0) << r.game << ": no redeal of a stock without a waste";
    if (r.waste) {
      EXPECT_EQ(p[gp::CardsPerStockClick], r.cardsPerPress) << r.game << ": cards per press";
      EXPECT_EQ(p[gp::StockPasses], r.passes) << r.game << ": passes through the stock";
      EXPECT_EQ(p[gp::WasteDealRule], r.waitsForEmptyWaste ? 1 : 0) << r.game;
    } else {
      for (int n = 1; n <= p[gp::TableauCount]; ++n)
        EXPECT_EQ(p[gp::TableauStockDealModes(n)], r.rowModes.at(size_t(n - 1))) << r.game << " column " << n;
    }
  }
  // Golf turns its stock one card at a time onto the discard pile, once through.
  const GameParamsT golf = Rules("Golf");
  EXPECT_EQ(golf[gp::HasWaste], 0);
  EXPECT_NE(golf[gp::DiscardLayoutCode], 0) << "the stock deals onto the discard pile";
  EXPECT_EQ(golf[gp::TableauStockDealModes(1)], 0) << "and never onto the columns";
  EXPECT_EQ(golf[gp::CardsPerStockClick], 1);
  EXPECT_EQ(golf[gp::RedealMode], 0) << "no redeal";
}

// The cards left in the face-down stock after the deal.
TEST(CatalogueRules, DealtStocks) {
  const std::vector<std::pair<const char*, size_t>> stocks = {
      {"Thumb and Pouch", 24}, {"Whitehead", 24},  {"Forty and Eight", 64},  {"Josephine", 64},
      {"Maria", 68},           {"Indian", 74},     {"Spiderette", 24},       {"Will o' the Wisp", 31},
      {"Easthaven", 31},
  };
  for (const auto& [game, size] : stocks) {
    const RunState dealt = Dealt(game);
    const std::vector<int> stock = Cards(dealt.piles.stockGroup[0]);
    EXPECT_EQ(stock.size(), size) << game;
    for (int c : stock) EXPECT_TRUE(IsCardFaceDown(dealt.cardTable, c)) << game << ": stock card " << c;
  }
}

// The dealt tables of the games whose other tests do not look at the deal.
TEST(CatalogueRules, DealtTables) {
  struct Expected {
    const char* game;
    std::vector<DealtColumn> columns;
    size_t stock;
  };
  const std::vector<Expected> tables = {
      {"Pyramid", {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}}, 24},
      {"Monte Carlo", std::vector<DealtColumn>(25, {1, 1}), 27},
      {"Elevens", std::vector<DealtColumn>(9, {1, 1}), 43},
      {"Aces Up", std::vector<DealtColumn>(4, {1, 1}), 48},
      {"Flower Garden", std::vector<DealtColumn>(6, {6, 6}), 0},
      {"Tower of Hanoy", std::vector<DealtColumn>(3, {3, 3}), 0},
      {"Queen of Italy", std::vector<DealtColumn>(9, {1, 1}), 84},
      {"Black Hole", std::vector<DealtColumn>(17, {3, 3}), 0},
      {"Golf", std::vector<DealtColumn>(7, {5, 5}), 16},
  };
  for (const Expected& e : tables) {
    const RunState dealt = Dealt(e.game);
    EXPECT_EQ(DealtColumns(dealt), e.columns) << e.game;
    const std::vector<int> stock = Cards(dealt.piles.stockGroup[0]);
    EXPECT_EQ(stock.size(), e.stock) << e.game;
    for (int c : stock) EXPECT_TRUE(IsCardFaceDown(dealt.cardTable, c)) << e.game << ": stock card " << c;
  }

  const RunState garden = Dealt("Flower Garden");
  const std::vector<int> bouquet = Cards(garden.piles.reservePiles[0]);
  EXPECT_EQ(bouquet.size(), 16u) << "the bouquet";
  for (int c : bouquet) EXPECT_FALSE(IsCardFaceDown(garden.cardTable, c)) << "every bouquet card shows";

  const RunState italy = Dealt("Queen of Italy");
  const std::vector<int> terrace = Cards(italy.piles.reservePiles[0]);
  EXPECT_EQ(terrace.size(), 11u) << "the terrace";
  for (int c : terrace) EXPECT_FALSE(IsCardFaceDown(italy.cardTable, c)) << "the terrace lies face up";
  for (int n = 1; n <= 8; ++n) EXPECT_TRUE(italy.piles.foundationPiles[size_t(n - 1)].empty()) << "foundation " << n;

  const RunState hanoy = Dealt("Tower of Hanoy");
  std::set<int> ranks, suits;
  for (int n = 1; n <= 3; ++n)
    for (int c : Cards(hanoy.piles.tableauPiles[size_t(n - 1)])) {
      ranks.insert(CardRank(c));
      suits.insert(CardSuit(c));
    }
  EXPECT_EQ(ranks, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9})) << "Ace to 9";
  EXPECT_EQ(suits.size(), 1u) << "of one suit";

  const RunState canfield = Dealt("Canfield");
  const std::vector<int> reserve = Cards(canfield.piles.reservePiles[0]);
  ASSERT_FALSE(reserve.empty());
  EXPECT_FALSE(IsCardFaceDown(canfield.cardTable, reserve.back())) << "the reserve's top card shows";
  EXPECT_EQ(Cards(canfield.piles.stockGroup[0]).size(), 34u);
}

// Columns built up or down in suit, one card at a time, with no turn from King to Ace.
std::vector<Move> UpOrDownInSuitColumns() {
  return {
      {"the 8 of the suit onto the 9", {{"C1", {H(9)}}, {"C2", {H(8)}}}, "C1", H(8), true},
      {"the 10 of the suit onto the 9", {{"C1", {H(9)}}, {"C2", {H(10)}}}, "C1", H(10), true},
      {"an 8 of another suit onto the 9", {{"C1", {H(9)}}, {"C2", {D(8)}}}, "C1", D(8), false},
      {"no King onto the Ace of its suit", {{"C1", {H(1)}}, {"C2", {H(13)}}}, "C1", H(13), false},
      {"no Ace onto the King of its suit", {{"C1", {H(13)}}, {"C2", {H(1)}}}, "C1", H(1), false},
      {"the 2 onto the Ace of its suit", {{"C1", {H(1)}}, {"C2", {H(2)}}}, "C1", H(2), true},
      {"no two cards at once", {{"C2", {H(10), H(9)}}}, "lift", H(10), false},
  };
}

// Kings, and only Kings, fill an empty column.
std::vector<Move> KingsIntoSpaces() {
  return {
      {"a King into an empty column", {{"C2", {S(13)}}}, "C1", S(13), true},
      {"a Queen into an empty column", {{"C2", {H(12)}}}, "C1", H(12), false},
  };
}

std::vector<Move> SequenceLift(bool allowed) {
  return {{"a face-up sequence is lifted", Crowded({{"C2", {S(10), H(9), S(8)}}, {"C1", {D(1)}}}), "lift", S(10), allowed}};
}

std::vector<Move> SuitSequenceLift(bool allowed) {
  return {{"a sequence in suit is lifted", Crowded({{"C2", {S(10), S(9), S(8)}}, {"C1", {D(1)}}}), "lift", S(10), allowed}};
}

// The games added with the catalogue's growth: the moves their rules allow and refuse, and their
// deal where it is particular.
TEST(CatalogueRules, KlondikeFamilyVariants) {
  struct Case {
    const char* game;
    int cardsPerPress, passes;
  };
  for (const Case& c : {Case{"Klondike by Threes, One Pass", 3, 1}, Case{"Klondike, One Pass", 1, 1},
                        Case{"Klondike by Threes, Three Passes", 3, 3}, Case{"Saratoga", 3, -1}}) {
    CheckMoves(c.game, Joined({AlternatingColumns(S(13), H(12)), SuitFoundations(4), SequenceLift(true)}));
    const GameParamsT p = Rules(c.game);
    EXPECT_EQ(p[gp::CardsPerStockClick], c.cardsPerPress) << c.game;
    EXPECT_EQ(p[gp::StockPasses], c.passes) << c.game;
  }
  EXPECT_EQ(DealtColumns(Dealt("Saratoga")),
            (std::vector<DealtColumn>{{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}}));
  CheckMoves("Trigon", Joined({InSuitColumns(), KingsIntoSpaces(), SuitFoundations(4)}));
  CheckMoves("Double Klondike", Joined({AlternatingColumns(S(13), H(12)), SuitFoundations(8)}));
  EXPECT_EQ(Rules("Double Klondike")[gp::StockPasses], -1);
  CheckMoves("Westcliff", Joined({AlternatingColumns(H(5), 0), SuitFoundations(4), SequenceLift(true)}));
  EXPECT_EQ(DealtColumns(Dealt("Westcliff")), std::vector<DealtColumn>(10, {3, 1}));
  EXPECT_EQ(Rules("Westcliff")[gp::StockPasses], 1);
}

TEST(CatalogueRules, SpiderFamilyVariants) {
  const std::vector<Move> anySuit = {
      {"a Queen of another suit onto a King", {{"C1", {S(13)}}, {"C2", {H(12)}}}, "C1", H(12), true},
      {"a Jack onto a King", {{"C1", {S(13)}}, {"C2", {H(11)}}}, "C1", H(11), false},
      {"any card into an empty column", {{"C2", {H(7)}}}, "C1", H(7), true},
      {"a sequence of one suit is lifted", {{"C2", {S(10), S(9), S(8)}}}, "lift", S(10), true},
  };
  const Move mixed{"a sequence of mixed suits", {{"C2", {S(10), H(9), S(8)}}}, "lift", S(10), false};
  CheckMoves("Simple Simon", Joined({anySuit, {mixed}}));
  EXPECT_EQ(DealtColumns(Dealt("Simple Simon")),
            (std::vector<DealtColumn>{{8, 8}, {8, 8}, {8, 8}, {7, 7}, {6, 6}, {5, 5}, {4, 4}, {3, 3}, {2, 2}, {1, 1}}));
  CheckMoves("Relaxed Spider", Joined({anySuit, {mixed}}));
  EXPECT_EQ(Rules("Relaxed Spider")[gp::TableauStockDealModes(1)], 1) << "a row is dealt over empty columns";
  Move mixedMoves = mixed;
  mixedMoves.expect = true;
  CheckMoves("Black Widow", Joined({anySuit, {mixedMoves}}));
  CheckMoves("Wasp", {
                         {"a Queen into an empty column", {{"C2", {H(12)}}}, "C1", H(12), true},
                         {"the 8 of the suit onto the 9", {{"C1", {H(9)}}, {"C2", {H(8)}}}, "C1", H(8), true},
                         {"an 8 of another suit", {{"C1", {H(9)}}, {"C2", {S(8)}}}, "C1", S(8), false},
                     });
}

TEST(CatalogueRules, FreecellFamilyVariants) {
  const std::vector<int> four = {S(12), H(11), S(10), H(9)};
  const std::vector<int> five = {S(12), H(11), S(10), H(9), S(8)};
  const std::vector<int> three = {S(12), H(11), S(10)};
  CheckMoves("Freecell, Three Cells",
             Joined({AlternatingColumns(H(5), 0),
                     {
                         {"three cells: four cards", Crowded({{"C1", {D(13)}}, {"C2", four}}), "lift", S(12), true},
                         {"but not five", Crowded({{"C1", {D(13)}}, {"C2", five}}), "lift", S(12), false},
                     }}));
  CheckMoves("Freecell, Two Cells",
             Joined({AlternatingColumns(H(5), 0),
                     {
                         {"two cells: three cards", Crowded({{"C1", {D(13)}}, {"C2", three}}), "lift", S(12), true},
                         {"but not four", Crowded({{"C1", {D(13)}}, {"C2", four}}), "lift", S(12), false},
                     }}));
  CheckMoves("Double Freecell", Joined({AlternatingColumns(H(5), 0), SuitFoundations(8)}));
  EXPECT_EQ(DealtColumns(Dealt("Double Freecell")),
            (std::vector<DealtColumn>{{11, 11}, {11, 11}, {11, 11}, {11, 11}, {10, 10}, {10, 10}, {10, 10}, {10, 10},
                                      {10, 10}, {10, 10}}));
  CheckMoves("Forecell", Joined({KingsIntoSpaces(), SuitFoundations(4)}));
  const RunState fore = Dealt("Forecell");
  EXPECT_EQ(DealtColumns(fore), std::vector<DealtColumn>(8, {6, 6}));
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(Cards(fore.piles.reservePiles[size_t(n - 1)]).size(), 1u) << "cell " << n;
  CheckMoves("King Only Baker's Game", Joined({InSuitColumns(), KingsIntoSpaces()}));
}

TEST(CatalogueRules, FortyThievesFamilyVariants) {
  struct Case {
    const char* game;
    std::vector<Move> moves;
    std::vector<DealtColumn> columns;
    size_t stock;
  };
  const std::vector<Case> cases = {
      {"Streets", Joined({AlternatingColumns(H(5), 0), SequenceLift(false)}), std::vector<DealtColumn>(10, {4, 4}), 64},
      {"Number Ten", Joined({AlternatingColumns(H(5), 0), SequenceLift(true)}), std::vector<DealtColumn>(10, {4, 2}), 64},
      {"Rank and File", Joined({AlternatingColumns(H(5), 0), SequenceLift(true)}), std::vector<DealtColumn>(10, {4, 1}),
       64},
      {"Emperor", Joined({AlternatingColumns(H(5), 0), SequenceLift(false)}), std::vector<DealtColumn>(10, {4, 1}), 64},
      {"Famous Fifty", Joined({InSuitColumns(), SuitSequenceLift(false)}), std::vector<DealtColumn>(10, {5, 5}), 54},
      {"Limited", InSuitColumns(), std::vector<DealtColumn>(12, {3, 3}), 68},
      {"Busy Aces", InSuitColumns(), std::vector<DealtColumn>(12, {1, 1}), 92},
      {"Diplomat", AnySuitSingleCardColumns(), std::vector<DealtColumn>(8, {4, 4}), 72},
      {"Congress", AnySuitSingleCardColumns(), std::vector<DealtColumn>(8, {1, 1}), 96},
      {"Napoleon's Square", Joined({InSuitColumns(), SuitSequenceLift(true)}), std::vector<DealtColumn>(12, {4, 4}), 56},
      {"San Juan Hill", InSuitColumns(), std::vector<DealtColumn>(10, {4, 4}), 56},
  };
  for (const Case& c : cases) {
    CheckMoves(c.game, Joined({c.moves, SuitFoundations(8)}));
    const RunState dealt = Dealt(c.game);
    EXPECT_EQ(DealtColumns(dealt), c.columns) << c.game;
    EXPECT_EQ(Cards(dealt.piles.stockGroup[0]).size(), c.stock) << c.game;
  }
  const RunState hill = Dealt("San Juan Hill");
  for (int n = 1; n <= 8; ++n) {
    const std::vector<int> f = Cards(hill.piles.foundationPiles[size_t(n - 1)]);
    ASSERT_EQ(f.size(), 1u) << "foundation " << n;
    EXPECT_EQ(CardRank(f[0]), 1) << "foundation " << n;
  }
  const RunState alt = Dealt("Alternations");
  for (int n = 1; n <= 7; ++n) {
    const std::vector<int> cards = Cards(alt.piles.tableauPiles[size_t(n - 1)]);
    ASSERT_EQ(cards.size(), 7u) << "column " << n;
    for (size_t k = 0; k < cards.size(); ++k)
      EXPECT_EQ(IsCardFaceDown(alt.cardTable, cards[k]), k % 2 == 1) << "column " << n << " card " << k;
  }
  CheckMoves("Alternations", AlternatingColumns(H(5), 0));
}

TEST(CatalogueRules, CanfieldFamilyVariants) {
  const RunState chameleon = Dealt("Chameleon");
  EXPECT_EQ(DealtColumns(chameleon), std::vector<DealtColumn>(3, {1, 1}));
  EXPECT_EQ(Cards(chameleon.piles.reservePiles[0]).size(), 12u);
  EXPECT_EQ(Cards(chameleon.piles.stockGroup[0]).size(), 36u);
  CheckMoves(chameleon.gameParams, "Chameleon",
             {
                 {"a Queen of the same suit onto a King", {{"C1", {S(13)}}, {"C2", {S(12)}}}, "C1", S(12), true},
                 {"a King onto an Ace", {{"C1", {H(1)}}, {"C2", {H(13)}}}, "C1", H(13), true},
                 {"a Jack onto a King", {{"C1", {S(13)}}, {"C2", {S(11)}}}, "C1", S(11), false},
             });

  const RunState store = Dealt("Storehouse");
  for (int n = 1; n <= 4; ++n) {
    const std::vector<int> f = Cards(store.piles.foundationPiles[size_t(n - 1)]);
    ASSERT_EQ(f.size(), 1u) << "foundation " << n;
    EXPECT_EQ(CardRank(f[0]), 2) << "foundation " << n;
  }
  EXPECT_EQ(Cards(store.piles.stockGroup[0]).size(), 31u);
  CheckMoves(store.gameParams, "Storehouse",
             {
                 {"the 3 of the suit onto its 2", {{"F1", {H(2)}}, {"C2", {H(3)}}}, "F1", H(3), true},
                 {"the Ace of the suit onto its King", {{"F1", {H(13)}}, {"C2", {H(1)}}}, "F1", H(1), true},
                 {"an 8 of another suit onto the 9", {{"C1", {H(9)}}, {"C2", {S(8)}}}, "C1", S(8), false},
                 {"the 8 of the suit onto the 9", {{"C1", {H(9)}}, {"C2", {H(8)}}}, "C1", H(8), true},
                 {"a King onto the Ace of its suit", {{"C1", {H(1)}}, {"C2", {H(13)}}}, "C1", H(13), true},
             });

  const RunState toad = Dealt("American Toad");
  EXPECT_EQ(DealtColumns(toad), std::vector<DealtColumn>(8, {1, 1}));
  EXPECT_EQ(Cards(toad.piles.reservePiles[0]).size(), 20u);
  EXPECT_EQ(Cards(toad.piles.stockGroup[0]).size(), 75u);
  for (int n = 2; n <= 8; ++n)
    EXPECT_EQ(toad.gameParams[gp::FoundationBaseCodes(n)], toad.gameParams[gp::FoundationBaseCodes(1)]) << n;

  const RunState duchess = Dealt("Duchess");
  for (int n = 1; n <= 4; ++n) {
    EXPECT_EQ(Cards(duchess.piles.reservePiles[size_t(n - 1)]).size(), 3u) << "reserve fan " << n;
    EXPECT_TRUE(duchess.piles.foundationPiles[size_t(n - 1)].empty()) << "foundation " << n;
  }
  EXPECT_EQ(Cards(duchess.piles.stockGroup[0]).size(), 36u);
  CheckMoves("Duchess", {
                            {"the first foundation card from a reserve fan", {{"R2", {D(7)}}}, "F1", D(7), true},
                            {"but not from a column", {{"C2", {D(7)}}}, "F1", D(7), false},
                            {"then the same rank on another foundation", {{"F1", {D(7)}}, {"C2", {S(7)}}}, "F3", S(7), true},
                            {"and no other", {{"F1", {D(7)}}, {"C2", {S(8)}}}, "F3", S(8), false},
                        });
  EXPECT_EQ(Rules("Canfield Turn One")[gp::CardsPerStockClick], 1);
}

TEST(CatalogueRules, YukonFamilyVariants) {
  CheckMoves("Moosehide",
             Joined({YukonGroups(),
                     {
                         {"an 8 of the other colour onto the 9", {{"C1", {H(9)}}, {"C2", {S(8)}}}, "C1", S(8), true},
                         {"an 8 of the same colour onto the 9", {{"C1", {H(9)}}, {"C2", {D(8)}}}, "C1", D(8), true},
                         {"the 8 of the suit onto the 9", {{"C1", {H(9)}}, {"C2", {H(8)}}}, "C1", H(8), false},
                     }}));
  EXPECT_EQ(DealtColumns(Dealt("Moosehide")), kYukonDeal);
  CheckMoves("Double Yukon", Joined({YukonGroups(), AlternatingColumns(S(13), H(12)), SuitFoundations(8)}));
  EXPECT_EQ(DealtColumns(Dealt("Double Yukon")),
            (std::vector<DealtColumn>{{5, 5}, {7, 6}, {8, 6}, {9, 6}, {10, 6}, {11, 6}, {12, 6}, {13, 6}, {14, 6}, {15, 6}}));
  for (const char* game : {"Australian Patience", "Canberra"}) {
    CheckMoves(game, Joined({YukonGroups(), InSuitColumns(), SuitFoundations(4)}));
    const RunState dealt = Dealt(game);
    EXPECT_EQ(DealtColumns(dealt), std::vector<DealtColumn>(7, {4, 4})) << game;
    EXPECT_EQ(Cards(dealt.piles.stockGroup[0]).size(), 24u) << game;
  }
  EXPECT_EQ(Rules("Australian Patience")[gp::StockPasses], 1);
  EXPECT_EQ(Rules("Canberra")[gp::StockPasses], 2);
}

TEST(CatalogueRules, BeleagueredCastleFamilyVariants) {
  // Citadel: every foundation holds a run of its suit from the Ace, and no card is lost.
  const RunState citadel = Dealt("Citadel");
  size_t cards = 0;
  for (int n = 1; n <= 4; ++n) {
    const std::vector<int> f = Cards(citadel.piles.foundationPiles[size_t(n - 1)]);
    ASSERT_FALSE(f.empty());
    for (size_t k = 0; k < f.size(); ++k) {
      EXPECT_EQ(CardRank(f[k]), int(k) + 1) << "foundation " << n;
      EXPECT_EQ(CardSuit(f[k]), CardSuit(f[0])) << "foundation " << n;
    }
    cards += f.size();
  }
  for (int n = 1; n <= 8; ++n) cards += Cards(citadel.piles.tableauPiles[size_t(n - 1)]).size();
  EXPECT_EQ(cards, 52u);
  CheckMoves("Citadel", AnySuitSingleCardColumns());

  CheckMoves("Fortress", Joined({UpOrDownInSuitColumns(), SuitFoundations(4)}));
  EXPECT_EQ(DealtColumns(Dealt("Fortress")),
            (std::vector<DealtColumn>{{6, 6}, {6, 6}, {5, 5}, {5, 5}, {5, 5}, {5, 5}, {5, 5}, {5, 5}, {5, 5}, {5, 5}}));
  CheckMoves("Bastion", UpOrDownInSuitColumns());
  const RunState bastion = Dealt("Bastion");
  EXPECT_EQ(DealtColumns(bastion), std::vector<DealtColumn>(10, {5, 5}));
  for (int n = 1; n <= 2; ++n) EXPECT_EQ(Cards(bastion.piles.reservePiles[size_t(n - 1)]).size(), 1u) << "cell " << n;
  const Move cell{"a free-cell card onto a column", {{"C1", {S(10)}}, {"R1", {H(9)}}}, "C1", H(9), true};
  CheckMoves("Stronghold", Joined({AnySuitSingleCardColumns(), {cell}}));
  CheckMoves("Siegecraft", Joined({AnySuitSingleCardColumns(), {cell}}));
  EXPECT_EQ(Rules("Stronghold")[gp::ReserveCount], 1);
  EXPECT_EQ(Rules("Siegecraft")[gp::ReserveCount], 1);
  CheckMoves("Penelope's Web", KingsIntoSpaces());
}

TEST(CatalogueRules, FanFamilyVariants) {
  CheckMoves("Box Fan", Joined({AlternatingColumns(S(13), H(12)), SuitFoundations(4)}));
  const RunState box = Dealt("Box Fan");
  EXPECT_EQ(DealtColumns(box), std::vector<DealtColumn>(16, {3, 3}));
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(Cards(box.piles.foundationPiles[size_t(n - 1)]).size(), 1u);
  CheckFanFamily("Free Fan", true);
  EXPECT_EQ(Rules("Free Fan")[gp::ReserveCount], 2);
}

TEST(CatalogueRules, GypsyAndMilliganHarp) {
  for (const char* game : {"Gypsy", "Milligan Harp"})
    CheckMoves(game, Joined({AlternatingColumns(H(5), 0), SuitFoundations(8), SequenceLift(true)}));
  const RunState gypsy = Dealt("Gypsy");
  EXPECT_EQ(DealtColumns(gypsy), std::vector<DealtColumn>(8, {3, 1}));
  EXPECT_EQ(Cards(gypsy.piles.stockGroup[0]).size(), 80u);
  EXPECT_EQ(DealtColumns(Dealt("Milligan Harp")),
            (std::vector<DealtColumn>{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}}));
}

TEST(CatalogueRules, GrandfathersClock) {
  const RunState clock = Dealt("Grandfather's Clock");
  const std::vector<int> starts = {C(9), H(10), S(11), D(12), C(13), H(2), S(3), D(4), C(5), H(6), S(7), D(8)};
  for (int n = 1; n <= 12; ++n)
    EXPECT_EQ(Cards(clock.piles.foundationPiles[size_t(n - 1)]), std::vector<int>{starts[size_t(n - 1)]}) << n;
  EXPECT_EQ(DealtColumns(clock), std::vector<DealtColumn>(8, {5, 5}));
  CheckMoves(clock.gameParams, "Grandfather's Clock",
             {
                 {"the 10 of clubs onto the 9 at twelve", {{"F1", {C(9)}}, {"C2", {C(10)}}}, "F1", C(10), true},
                 {"a 10 of hearts there", {{"F1", {C(9)}}, {"C2", {H(10)}}}, "F1", H(10), false},
                 {"the Ace of clubs onto the King at four", {{"F5", {C(13)}}, {"C2", {C(1)}}}, "F5", C(1), true},
                 {"a Queen of any suit onto a King", {{"C1", {S(13)}}, {"C2", {H(12)}}}, "C1", H(12), true},
                 {"no King onto an Ace", {{"C1", {S(1)}}, {"C2", {H(13)}}}, "C1", H(13), false},
                 {"any card into an empty column", {{"C2", {H(7)}}}, "C1", H(7), true},
             });
}

TEST(CatalogueRules, FourSeasons) {
  const RunState seasons = Dealt("Four Seasons");
  ASSERT_EQ(Cards(seasons.piles.foundationPiles[0]).size(), 1u);
  const int r = CardRank(Cards(seasons.piles.foundationPiles[0])[0]);
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(seasons.gameParams[gp::FoundationBaseCodes(n)], r) << n;
  EXPECT_EQ(DealtColumns(seasons), std::vector<DealtColumn>(5, {1, 1}));
  EXPECT_EQ(Cards(seasons.piles.stockGroup[0]).size(), 46u);
  CheckMoves(seasons.gameParams, "Four Seasons",
             {
                 {"a King onto an Ace", {{"C1", {H(1)}}, {"C2", {S(13)}}}, "C1", S(13), true},
                 {"a Queen of any suit onto a King", {{"C1", {S(13)}}, {"C2", {H(12)}}}, "C1", H(12), true},
                 {"any card into an empty column", {{"C2", {H(7)}}}, "C1", H(7), true},
             });
}

TEST(CatalogueRules, AddingGames) {
  struct Case {
    const char* game;
    int rule, total;
    size_t columns, stock;
  };
  for (const Case& c : {Case{"Tens", 1, 10, 12, 40}, Case{"Thirteens", 7, 13, 12, 40}, Case{"Fourteen Out", 7, 14, 12, 0},
                        Case{"Fifteens", 1, 15, 12, 40}, Case{"Eighteens", 18, 18, 12, 92}}) {
    const RunState dealt = Dealt(c.game);
    EXPECT_EQ(dealt.gameParams[gp::SpecialRule], c.rule) << c.game;
    EXPECT_EQ(dealt.gameParams[gp::SelectionGame], c.total) << c.game;
    EXPECT_EQ(size_t(dealt.gameParams[gp::TableauCount]), c.columns) << c.game;
    EXPECT_EQ(Cards(dealt.piles.stockGroup[0]).size(), c.stock) << c.game;
  }
  std::vector<DealtColumn> fourteen(4, {5, 5});
  fourteen.resize(12, {4, 4});
  EXPECT_EQ(DealtColumns(Dealt("Fourteen Out")), fourteen);
}

TEST(CatalogueRules, GolfMemoryAndArithmeticVariants) {
  EXPECT_EQ(Rules("Golf Round the Corner")[gp::SpecialRule], 15) << "an Ace goes on a King";
  EXPECT_EQ(Rules("Memory Pairs")[gp::SpecialRule], 37);
  const RunState sequence = Dealt("Memory Sequence");
  std::set<int> ranks, suits;
  for (int n = 1; n <= 9; ++n)
    for (int c : Cards(sequence.piles.tableauPiles[size_t(n - 1)])) {
      EXPECT_TRUE(IsCardFaceDown(sequence.cardTable, c));
      ranks.insert(CardRank(c));
      suits.insert(CardSuit(c));
    }
  EXPECT_EQ(ranks, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(suits.size(), 1u);

  const RunState betsy = Dealt("Betsy Ross");
  const std::vector<int> ranksDealt = {1, 2, 3, 4, 2, 4, 6, 8};
  for (int n = 1; n <= 8; ++n) {
    const std::vector<int> f = Cards(betsy.piles.foundationPiles[size_t(n - 1)]);
    ASSERT_EQ(f.size(), 1u) << n;
    EXPECT_EQ(CardRank(f[0]), ranksDealt[size_t(n - 1)]) << n;
  }
  EXPECT_EQ(Cards(betsy.piles.stockGroup[0]).size(), 44u);
  CheckMoves(betsy.gameParams, "Betsy Ross",
             {
                 {"a 3 onto the 2 built by ones", {{"F5", {H(2)}}, {"WASTE", {S(3)}}}, "F5", S(3), true},
                 {"a 6 onto the 4 built by twos", {{"F6", {H(4)}}, {"WASTE", {S(6)}}}, "F6", S(6), true},
                 {"a 5 there", {{"F6", {H(4)}}, {"WASTE", {S(5)}}}, "F6", S(5), false},
                 {"nothing onto the key row", {{"F1", {H(1)}}, {"WASTE", {S(2)}}}, "F1", S(2), false},
             });
  CheckMoves("Morehead", Joined({OtherSuitColumns(), SuitFoundations(4)}));
}

}  // namespace
