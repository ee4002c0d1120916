#pragma once
// The game object: 186 signed 16-bit words (pile coordinates, fan steps, drag state, per-deal
// counters and modes), all 0 when created. Words without a name below are spare. The game
// catalogue is not part of it: RunState holds the catalogue as its own member.
#include <algorithm>
#include <array>
#include <cstdint>

#include "core/game_params.h"

constexpr int kGameWordCount = 186;

// Coordinates of a pile the current game does not use (anything below -9999 means unused).
constexpr int16_t kNoStockPile = -10000;
constexpr int16_t kNoFoundation = -10001;
constexpr int16_t kNoTableau = -10002;
constexpr int16_t kNoReserve = -10003;

// Word numbers. A row holds the word of pile n (counted from 1) at first + n - 1; the stock
// group counts 1 stock, 2 waste, 3 discard pile.
namespace mg {
using WordRow = gp::PileRow;

constexpr WordRow FoundationX{0, 16};
constexpr WordRow FoundationY{17, 16};  // unscrolled
constexpr WordRow ReserveX{34, 10};
constexpr WordRow ReserveY{45, 10};  // unscrolled
constexpr WordRow StockPileX{56, 3};
constexpr WordRow StockPileY{60, 3};  // unscrolled
constexpr int FaceUpStepY = 64;       // after a face-up card of a vertical fan; also a dragged stack's step
constexpr int FaceUpStepX = 65;       // after a face-up card of a fan to the right
constexpr int FaceDownStepY = 66;
constexpr int FaceDownStepX = 67;
constexpr int CloseRequested = 71;    // 1: a close came during the winning animation
constexpr int SideBySideGap = 72;
constexpr int StockPass = 73;         // 1 at a new deal, one more per redeal
constexpr int CardSizeCheck = 74;     // 2 at start-up, 1 once checked for the screen, 0 after a game switch
constexpr int SmallStepY = 75;
constexpr int Dragging = 78;          // 1 while a pressed card is dragged
constexpr int Advice640Shown = 82;
constexpr int RightFanStepUp = 83;
constexpr int RightFanStepDown = 84;
constexpr int PressX = 85;
constexpr int PressY = 86;
constexpr int EmptyStockPressed = 89;
constexpr int ScrollOffset = 90;      // vertical scroll position at the last layout; the y getters subtract it
constexpr int OpeningMoveCount = 91;  // moves of the deal, counted up to 2
constexpr int MaxDrawnBottom = 93;
constexpr int DraggedCard = 94;       // 0 none
constexpr int LiftedPileTop = 95;
constexpr int Advice800Shown = 98;
constexpr int MemoryMisses = 99;
constexpr int JokerIndicatorState = 100;  // -1 none
constexpr int GridGapX = 101;
constexpr int GridGapY = 102;
constexpr int FoundationMarkStyle = 103;  // 0 none
constexpr int RandomGameType = 104;       // written back at shut-down
constexpr int AutoplayScope = 105;        // 1 one Autoplay switch, 2 one per game
constexpr int DragSpriteX = 106;
constexpr int DragSpriteY = 107;
constexpr int MultiCardMove = 112;
constexpr int StatisticsDisabled = 115;
constexpr int FirstMoveState = 116;       // -1 at a new deal, 1 player's first move, 0 automatic
constexpr int CountsForStatistics = 117;
constexpr WordRow SumTargets{118, 4};     // rows 1-4 of the 4 x 4 sum puzzle
constexpr int LoadedSuitDisplay = 122;    // 4: no faces loaded
constexpr WordRow StockPileBaseX{123, 3};
constexpr WordRow StockPileBaseY{127, 3};  // laid-out y minus ScrollOffset
constexpr WordRow FoundationBaseX{135, 16};
constexpr WordRow FoundationBaseY{152, 16};  // laid-out y minus ScrollOffset
}  // namespace mg

class TMainGame {
 public:
  // Words outside 0..185 read as 0 and are not written; values are kept to 16 bits by
  // saturation, so a far-off coordinate stays far off.
  int16_t Word(int n) const { return (n >= 0 && n < kGameWordCount) ? words_[size_t(n)] : int16_t(0); }
  void SetWord(int n, int value) {
    if (n >= 0 && n < kGameWordCount) words_[size_t(n)] = int16_t(std::clamp(value, INT16_MIN, INT16_MAX));
  }
  void Clear() { words_.fill(0); }

  // Index 0-based: foundation n, reserve n and stock-group entry n at n - 1 (0 stock, 1 waste,
  // 2 discard pile). An index outside the group reads as the group's unused value and writes
  // nothing. The y getters return the stored y minus ScrollOffset.
  int GetStockPileX(int index) const { return Get(mg::StockPileX, index, kNoStockPile); }
  int GetStockPileY(int index) const { return GetY(mg::StockPileY, index, kNoStockPile); }
  void SetStockPileX(int index, int x) { Set(mg::StockPileX, index, x); }
  void SetStockPileY(int index, int y) { Set(mg::StockPileY, index, y); }
  int GetFoundationX(int index) const { return Get(mg::FoundationX, index, kNoFoundation); }
  int GetFoundationY(int index) const { return GetY(mg::FoundationY, index, kNoFoundation); }
  void SetFoundationX(int index, int x) { Set(mg::FoundationX, index, x); }
  void SetFoundationY(int index, int y) { Set(mg::FoundationY, index, y); }
  int GetReserveX(int index) const { return Get(mg::ReserveX, index, kNoReserve); }
  int GetReserveY(int index) const { return GetY(mg::ReserveY, index, kNoReserve); }
  void SetReserveX(int index, int x) { Set(mg::ReserveX, index, x); }
  void SetReserveY(int index, int y) { Set(mg::ReserveY, index, y); }

 private:
  static bool InRow(mg::WordRow row, int index) { return index >= 0 && index < row.count; }
  int Get(mg::WordRow row, int index, int16_t absent) const {
    return InRow(row, index) ? Word(row.first + index) : absent;
  }
  int GetY(mg::WordRow row, int index, int16_t absent) const {
    return InRow(row, index) ? Word(row.first + index) - Word(mg::ScrollOffset) : absent;
  }
  void Set(mg::WordRow row, int index, int value) {
    if (InRow(row, index)) SetWord(row.first + index, value);
  }

  std::array<int16_t, kGameWordCount> words_{};
};
