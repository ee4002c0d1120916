#pragma once
// A small game-data file for the catalogue and parameter tests: three games, every parameter
// cell different, written by the program's own writer into a temporary program folder.
#include <string>

#include "core/games_dat.h"
#include "support/fakes.h"

namespace testing_support {

// Column c (0..2 the games, 3 the default column) holds at row r a value that no other cell
// shares, negative ones included.
inline int16_t FixtureValue(int column, int row) { return int16_t((row * 37 + column * 7919) % 60001 - 30000); }

// Position 0: game 0 "Klondike" (type 5); 1: game 1 "Freecell" (type 4); 2: game 5 "Spider"
// (type 8, narrow, new).
inline GamesDatData ThreeGames() {
  GamesDatData data;
  data.games = {{{5, 0, false, false, "Klondike"}, {}},
                {{4, 1, false, false, "Freecell"}, {}},
                {{8, 5, true, true, "Spider"}, {}}};
  for (int row = 1; row < kGameParamCount; ++row) {
    for (int c = 0; c < 3; ++c) data.games[size_t(c)].params.Set(row, FixtureValue(c, row));
    data.defaults.Set(row, FixtureValue(3, row));
  }
  return data;
}

inline void WriteThreeGames(const TempFolder& folder) { folder.Write("GAMES.DAT", EncodeGamesDat(ThreeGames())); }

}  // namespace testing_support
