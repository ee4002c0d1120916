#pragma once
// The pile layout: the position of every pile of the current game (the top-left corner of its
// first card, in client pixels) from the game's layout codes, the window's size and the card
// size.
#include <array>
#include <cstddef>  // size_t, used by the rule parameters header
#include <cstdint>

#include "core/game_params.h"
#include "core/piles.h"
#include "presentation/card_metrics.h"

struct RunState;
class TableWindowPort;

// A pile group's layout code: the first character of the row parameter's decimal text and the
// three-digit arrangement code (-1 when the parameter is no three-digit code).
struct LayoutCode {
  char row = '0';
  int code = -1;
  static LayoutCode From(int rowParam, int codeParam);
};

// Inputs of one layout, in the order of ComputePileLayout's arguments.
struct PileLayoutInputs {
  LayoutCode stockCode;
  int stockCount = 0;
  LayoutCode foundationCode;
  int foundationCount = 0;
  LayoutCode tableauCode;
  int tableauCount = 0;
  LayoutCode reserveCode;
  int reserveCount = 0;
  LayoutCode discardCode;
  int discardCount = 0;
  int width = 0;          // outer width less the hidden scroll bar
  int windowHeight = 0;   // outer height
  int bottomLimit = 0;    // client height - 1
  int topLimit = 0;       // top of the table area
};

// What the layout reads besides its inputs.
struct LayoutEnvironment {
  int cardWidth = 71;
  int cardHeight = 96;
  int screenWidth = 1024;
  int screenHeight = 768;
  int shadowOffset = 0;
  int sideBySideGap = 6;
};

// Every pile coordinate the layout writes; a pile that no rule places keeps its value.
struct PileCoordinates {
  std::array<int16_t, kStockGroupSize> stockX{}, stockY{};
  std::array<int16_t, kFoundationPileCount> foundationX{}, foundationY{};
  std::array<int16_t, kReservePileCount> reserveX{}, reserveY{};
  std::array<int16_t, kTableauPileCount> tableauX{}, tableauY{};
};

// Stores a 32-bit intermediate as a 16-bit position (saturating, so that a huge window cannot
// fold a pile over to the other side).
int16_t ToPosition(int64_t value);

// The inputs LayoutTable passes, from the rule parameters and the window's sizes. Pile counts
// are kept within their pile arrays.
PileLayoutInputs LayoutInputsFromParams(const GameParamsT& params, int width, int windowHeight,
                                        int bottomLimit, int topLimit);

void ComputePileLayout(const PileLayoutInputs& in, const GameParamsT& params, const LayoutEnvironment& env,
                       PileCoordinates& coords);

// Lays the current game out for the main window: reads the layout codes from the rule
// parameters and the sizes from the window, writes the pile positions into the game object and
// the tableau coordinates, then the base copies and ScrollOffset. The side-by-side gap is the
// game object's (set with the fan offsets before).
// The card size and the shadow offset are the run state's.
void LayoutTable(RunState& rs, const TableWindowPort& window);
// Every pile coordinate absent (stock group, foundations, columns, reserves), as a new game has
// them before the layout places the piles it uses.
void MarkAllPilesAbsent(RunState& rs);
