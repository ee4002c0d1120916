#pragma once
// Loading the rule parameters of a game from the parameter matrix of GAMES.DAT, and the backup
// of the per-pile base codes that each deal overwrites.
#include <array>
#include <cstdint>

#include "core/catalog.h"
#include "core/game_params.h"

struct RunState;

// Entries 0-39: TableauBaseCodes (132-171); entries 40-55: FoundationBaseCodes (52-67).
struct RuleRowBackup {
  std::array<int16_t, gp::TableauBaseCodes.count + gp::FoundationBaseCodes.count> values{};
};

// false: copies the base codes into the backup; true: copies them back.
void SaveRestorePileParams(bool restore, GameParamsT& params, RuleRowBackup& backup);

// Loads the column of the game (the default column for custom games and numbers missing from
// the catalogue) from the catalogue's GAMES.DAT, then backs up the base codes. The column is
// read whole before anything changes: a missing or damaged file, or one without every
// parameter row 1..488, shows an "Error" box naming the line (or the row) and the fault and
// returns false with params and backup as they were.
bool LoadGameParams(const GamesCatalog& catalog, int gameNumber, GameParamsT& params, RuleRowBackup& backup);
// The same for the run: the game of the setting GameNumber into GameParams and the backup.
bool LoadGameParams(RunState& state);

// The chooser's read of single values of any game: rows[i] of 0 or more gives the value of
// that row (line rows[i] of the matrix), else -99. A value that cannot be read also gives -99;
// the result is then false. Shows nothing and changes no state.
bool ReadGameParamsForGame(const GamesCatalog& catalog, int gameNumber, const std::array<int, 9>& rows,
                           std::array<int, 9>& results);
