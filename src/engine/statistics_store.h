#pragma once
// The statistics store: per player and game, a won and a lost counter in the counter file
// ProgramFolder + "Data\Stat_uni.dat" (one section per player, keys "GW-" and "GL-" with the
// game's 4 digits, for games 0 to 7999), the reset of a player's or a game's statistics in the
// statistics file, the counter file and the game log, and the test for series files.
#include <string>

#include "core/run_state.h"
#include "engine/main_window_port.h"

// The highest game number the counter file holds.
constexpr int kLastCountedGame = 7999;
// A statistics-file entry after a reset.
inline constexpr const char* kGameStatsResetLine =
    "000000 000000 000000 000000 000000 000000 000000000000 000000000000";

struct SingleGameCounters {
  int won = 0;
  int lost = 0;
  // The two values as deciphered: a 10-character body holding the counter, then its 6-digit
  // check value (thirty "0" for a counter never written).
  std::string wonRecord;
  std::string lostRecord;
};

// Reads the counters of the game and player into counters. A counter file whose values do not
// decipher to numbers, or whose check values differ, is reset (ResetCorruptSingleGameCounters)
// and the read fails. Games outside 0..7999 succeed with nothing read. A player's name that
// cannot be stored (StatsNameRefusal) fails without touching the file.
bool ReadSingleGameCounters(const RunState& state, MainWindowPort& window, int game, const std::string& player,
                            SingleGameCounters& counters);

// With forceZero: both counters of the game and player become 0. Otherwise one win or one
// loss is added, only for a deal that counts (CountsForStatistics not 0, StatisticsDisabled
// not 1, FirstMoveState not 0). The scoring system takes no part. False when the counter file
// was found corrupt (and so reset), could not be written, or the name was refused; a game
// outside 0..7999 or a deal that does not count is no failure.
bool UpdateSingleGameCounters(const RunState& state, MainWindowPort& window, int game, const std::string& player,
                              const std::string& scoringSystem, bool forceZero, bool won);

// Deletes the counter file, says so, repaints the main window and shows the hourglass for 2000
// ms.
void ResetCorruptSingleGameCounters(const RunState& state, MainWindowPort& window);

// Resets statistics under the hourglass: the player's (player trimmed; ignored with allPlayers)
// entries of one game (game as the statistics file's section name) or of all games, in the
// statistics file, the counter file and the game log. All games and all players deletes the
// three files and makes a fresh statistics file. A name that cannot be stored is refused with
// its message and nothing changes (false).
bool ResetStatistics(const RunState& state, MainWindowPort& window, const std::string& programFolder,
                     const std::string& game, const std::string& player, bool allGames, bool allPlayers);

// Whether a series statistics file "DATA\Stat_e*.dat" exists. With searchNumbered only a name
// with two digits after "Stat_e" counts, and when there is no match at all the old
// "DATA\Series_e01.dat" is deleted.
bool SeriesFileExists(const std::string& programFolder, bool searchNumbered);
