#pragma once
// Positions of the tableau columns (the top-left corner of each column's first card), written by
// the pile layout and read wherever columns are drawn, hit or moved. y is unscrolled.
#include <array>
#include <cstdint>

#include "core/game_object.h"
#include "core/piles.h"

struct TableauCoordinates {
  std::array<int16_t, kTableauPileCount> TableauX{};
  std::array<int16_t, kTableauPileCount> TableauY{};
  // Every column absent (kNoTableau), as before a new game's layout.
  void Reset() {
    TableauX.fill(kNoTableau);
    TableauY.fill(kNoTableau);
  }
};
