#pragma once
// The catalogue of games (the [Sect1] lines of GAMES.DAT) with its queries, and the custom
// games of DATA\GAM_CUST.DAT (numbers 8000 and above).
#include <cstdint>
#include <string>
#include <vector>

struct RunState;

constexpr int kFirstCustomGame = 8000;
constexpr int kCustomGameType = 800;
constexpr int kNarrowScreenWidth = 650;  // narrower screens refuse the games marked narrow

struct GamesCatalog {
  // The unscrambled catalogue lines in file order; position k is the game's column in the
  // parameter matrix. A blank line of the file is an entry without a number.
  std::vector<std::string> entries;
  // The folder GAMES.DAT was loaded from, with its trailing separator; the custom games file
  // and the parameter loader read from it.
  std::string programFolder;
};

std::string GamesDatPath(const GamesCatalog& catalog);  // programFolder + "GAMES.DAT"

// The game object's list: CreateLists gives an empty catalogue (at start-up, before it is
// loaded), FreeLists empties it and gives its memory back (at shut-down).
void CreateLists(GamesCatalog& catalog);
void FreeLists(GamesCatalog& catalog);

// True when the file exists; otherwise the "Error" box, then the process ends (exit code 1).
bool CheckDataFile(const std::string& path);

// Start-up: checks and reads programFolder + "GAMES.DAT" and fills the catalogue. A file that
// exists but cannot be read, or lacks one of its two sections, ends the process like a missing
// one.
void LoadGamesCatalog(GamesCatalog& catalog, const std::string& programFolder);
// The same for the run: the catalogue of the program folder of the settings buffer.
void LoadGamesCatalog(RunState& state);

// Queries; each tries the entry at position = number first, then searches in order.
int FindGameByName(const GamesCatalog& catalog, const std::string& name);  // number, or -1
// Leaves name untouched for custom numbers; else the name, or empty when no entry has the number.
void GetGameName(const GamesCatalog& catalog, int gameNumber, std::string& name);
int GetGameType(const GamesCatalog& catalog, int gameNumber);   // 800 for custom, -1 unknown
int FindGameIndex(const GamesCatalog& catalog, int gameNumber);  // position k, or -1
// Every catalogue name as stored (padded to 50), then every custom game name, sorted without
// regard to case.
void GetAllGameNames(const GamesCatalog& catalog, std::vector<std::string>& out);

// The custom games sorted by name (without regard to case); false, with the lists empty, when
// the file is missing. Names come without trailing blanks, rule fields are the first 7
// characters of each record's rule line; a base game that is not a number is -1.
bool LoadCustomGames(const GamesCatalog& catalog, std::vector<std::string>& names, std::vector<int>& numbers,
                     std::vector<int>& baseGames, std::vector<std::string>& ruleFields);
// base := the catalogue game whose screen flag the custom game takes (-1 when unknown),
// ruleLine := the record's rule line. Always true.
bool GetCustomGameBase(const GamesCatalog& catalog, int gameNumber, int& base, std::string& ruleLine);

// False (after telling the user) when the game cannot be played on this screen.
bool CheckGameScreenSize(const GamesCatalog& catalog, int16_t gameNumber);

// The resource picture of a game type ("TREE5_..."); empty for an unknown type.
std::string GameTypeBitmapName(int type);
