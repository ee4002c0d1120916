#pragma once
// The rule parameters of the current game: 489 signed 16-bit values, indexed by the row
// number of the game-data file's parameter matrix.
#include <array>
#include <cstdint>

constexpr int kGameParamCount = 489;

namespace gp {

// The entry of pile n (counted from 1) of a per-pile row is at first + n - 1.
struct PileRow {
  int first;
  int count;
  constexpr int operator()(int n) const { return first + n - 1; }
  constexpr int last() const { return first + count - 1; }
};

constexpr int FoundationBaseMode = 1;  // how the deal derives the foundation base ranks
constexpr int StackSequenceRule = 2;  // whether a lifted stack must itself be a sequence, and of which kind
constexpr int TableauFanType = 3;  // how the cards of a tableau column are spread (FanType)
constexpr int FoundationFanType = 4;  // how the cards of a foundation are spread (FanType)
constexpr int ReserveFanType = 5;  // how the cards of a reserve are spread (FanType)
constexpr int SplitColumnFans = 6;  // split fan directions for the columns of the split fan type
constexpr int StockFaceDown = 7;  // 0: the stock lies face up and its top card is shown; non-zero: stock drawn as a back
constexpr int WasteFaceDown = 8;  // non-zero: the waste is shown as backs and is out of play
constexpr int HasStock = 9;  // 1: the stock pile exists
constexpr int HasWaste = 10;  // 1: the waste pile exists (a stock press deals to it)
constexpr int FirstCardToFoundation = 12;  // 1: the deal puts one card onto foundation 1 first
constexpr int StackMoveRule = 13;  // how many cards may be lifted from a column
constexpr int ReserveAccessRule = 14;  // which reserve cards can be picked up
constexpr int StockPasses = 15;  // passes through the stock; -1 unlimited (also read by the chooser)
constexpr int RedealMode = 16;  // whether and when the empty stock is redealt
constexpr int WasteDealRule = 17;  // 1: the stock deals only onto an empty waste
constexpr int FoundationTakeBack = 18;  // whether a foundation's top card can be taken back
constexpr int AutoplayAllowed = 19;  // enables the Autoplay command
constexpr int NoHistory = 21;  // 1: the command mnuHoldAndExit is disabled for the game
constexpr int CardsPerStockClick = 22;  // cards moved from the stock to the waste per press
constexpr int AutoFillRule = 23;  // how empty tableau columns are filled
constexpr int DealByColumn = 24;  // the deal and its animation go column by column
constexpr int FixedBlockRows = 25;  // rows of a block (first rows x cols columns) that filling and dragging leave alone
constexpr int FixedBlockCols = 26;  // columns of that fixed block (see 25)
constexpr int GridWidth = 28;  // width of the tableau grid for neighbour rules
constexpr int FoundationMaxCards = 32;  // most cards a foundation may hold
constexpr int TableauMaxCards = 33;  // most cards a tableau column may hold; -1 no limit
constexpr int DealVariant = 34;  // deal variant and deck filter (variant 10 empties a random column after the deal)
constexpr int StockFirstRule = 35;  // restrictions while the stock or waste holds cards
constexpr int ClickMovesAlways = 37;  // 1: clicks always move cards automatically
constexpr int TableSizeClass = 38;  // screen width the game needs (card size forcing)
constexpr int SelectionGame = 39;  // non-zero: a click-selection game
constexpr int FirstMoveToFoundation = 40;  // 1: the first move must take a tableau card to a foundation (enforced by ExecuteMove)
constexpr int FillAfterFirstMove = 41;  // 1: empty columns are filled right after the first move
constexpr int AutoTurnUpAllowed = 42;  // face-down tops are turned up automatically
constexpr int GridCardsPerRow = 43;  // cards per row of the grid fan; -1 by screen width
constexpr int HasJokers = 44;  // 1: the deck holds JokerCount (374) jokers
constexpr int ScoreBonusUnits = 46;  // units of 5 points of the standard score
constexpr int StrippedDeck = 47;  // ranks removed from the deck (2s-6s, or 2s-6s and Kings)
constexpr int SuitDisplay = 48;  // which suit faces the cards are drawn with
constexpr int WinningScore = 50;  // score needed to win; 0 not used
constexpr int SpecialRule = 51;  // special-rule code (SpecialRuleCodes): won tests, click rules, scoring
constexpr int DiscardStartCard = 352;  // card the deal puts on the discard pile first
constexpr int WasteDirection = 353;  // 2: cards of the waste top's suit one rank apart (King and Ace neighbours) may be dropped on it
constexpr int WasteBuildCode = 354;  // 4: the waste is never a drop target
constexpr int StockLayoutCode = 355;  // LayoutCode of the stock group (arrangement code part; pair with 356)
constexpr int StockLayoutRow = 356;  // LayoutCode of the stock group (row part; pair with 355)
constexpr int FoundationLayoutCode = 357;  // LayoutCode of the foundations (arrangement code; pair with 358)
constexpr int FoundationLayoutRow = 358;  // LayoutCode of the foundations (row; pair with 357)
constexpr int TableauLayoutCode = 359;  // LayoutCode of the tableau (arrangement code; pair with 360)
constexpr int TableauLayoutRow = 360;  // LayoutCode of the tableau (row; pair with 359)
constexpr int TableauRowCount = 361;  // rows of one tableau arrangement
constexpr int ReserveLayoutCode = 362;  // LayoutCode of the reserves (arrangement code; pair with 363)
constexpr int ReserveLayoutRow = 363;  // LayoutCode of the reserves (row; pair with 362)
constexpr int DiscardLayoutCode = 364;  // LayoutCode of the discard pile (arrangement code; pair with 365)
constexpr int DiscardLayoutRow = 365;  // LayoutCode of the discard pile (row; pair with 364)
constexpr int StockPileCount = 366;  // stock-group piles placed by the layout
constexpr int FoundationCount = 367;  // number of foundations, 0-16
constexpr int TableauCount = 368;  // number of tableau columns, 0-40
constexpr int ReserveCount = 369;  // number of reserves, 0-10
constexpr int DiscardPileCount = 370;  // 1: the game has a discard pile
constexpr int CardCount = 371;  // cards in the deck without jokers, 52 or 104 (also read by the chooser: decks)
constexpr int StockDealCount = 372;  // cards the deal puts into the stock
constexpr int WasteDealCount = 373;  // cards the deal puts onto the waste
constexpr int JokerCount = 374;  // number of jokers, 1-4 (used when HasJokers 44 is 1)
constexpr int DiscardDealCount = 455;  // cards the deal puts onto the discard pile
constexpr int GameLengthClass = 483;  // chooser description: game time
constexpr int RulesDifficultyClass = 484;  // chooser description: difficulty of the rules
constexpr int SkillClass = 485;  // chooser description: skill against chance
constexpr int WinChanceClass = 486;  // chooser description: chance of winning
constexpr int WinOddsWon = 487;  // chooser description: about N won (in M played, 488)
constexpr int WinOddsPlayed = 488;  // chooser description: M played (about N won, 487)

constexpr PileRow FoundationBaseCodes{52, 16};  // PileBaseCode of foundation n at 52 + n - 1 (n = 1..16); 52 is also the game's base rank
constexpr PileRow FoundationDirections{68, 16};  // DirectionCode of foundation n at 68 + n - 1
constexpr PileRow FoundationBuildCodes{84, 16};  // BuildCode of foundation n at 84 + n - 1
constexpr PileRow FoundationStartCards{100, 16};  // FoundationStartCode of foundation n at 100 + n - 1
constexpr PileRow FoundationFullCounts{116, 16};  // cards at which foundation n (at 116 + n - 1) counts as complete; -1 = FoundationMaxCards
constexpr PileRow TableauBaseCodes{132, 40};  // PileBaseCode of column n at 132 + n - 1 (n = 1..40); overwritten by the deal, restored from RuleRowBackup
constexpr PileRow TableauDirections{172, 40};  // DirectionCode of column n at 172 + n - 1
constexpr PileRow TableauBuildCodes{212, 40};  // BuildCode of column n at 212 + n - 1
constexpr PileRow TableauCornerRules{252, 40};  // CornerRule of column n at 252 + n - 1
constexpr PileRow TableauStockDealModes{292, 40};  // StockDealMode of column n at 292 + n - 1
constexpr PileRow ReserveRuleCodes{332, 10};  // ReserveRuleCode of reserve n at 332 + n - 1 (n = 1..10)
constexpr PileRow ReserveStockDealModes{342, 10};  // StockDealMode of reserve n at 342 + n - 1
constexpr PileRow TableauDealCounts{375, 40};  // cards dealt to column n at 375 + n - 1, or a DealCountCode
constexpr PileRow TableauFaceUpCounts{415, 40};  // face-up pattern of column n at 415 + n - 1 (SetPileFaceFlags pattern)
constexpr PileRow ReserveDealCounts{456, 10};  // cards dealt to reserve n at 456 + n - 1
constexpr PileRow ReserveFaceUpCounts{466, 10};  // face-up pattern of reserve n at 466 + n - 1 (SetPileFaceFlags pattern)

}  // namespace gp

// Reads outside 0..488 give 0 and writes there change nothing.
struct GameParamsT {
  std::array<int16_t, kGameParamCount> values{};
  int16_t operator[](int index) const { return (index >= 0 && index < kGameParamCount) ? values[size_t(index)] : int16_t(0); }
  void Set(int index, int16_t v) {
    if (index >= 0 && index < kGameParamCount) values[size_t(index)] = v;
  }
  void Clear() { values.fill(0); }
};
