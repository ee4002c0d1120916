#pragma once
// The layout of the game-data file GAMES.DAT, shared by the program's readers and the build's
// compiler.
//   [Sect1]  one scrambled catalogue line per game: type (1-3), number (5-7), narrow-screen
//            flag (9), new flag (10), name padded to 50 (11-60).
//   [Sect2]  one line per parameter row 1..488: the plain 4-digit row number (1-4), then the
//            default cell (6-15) and one cell per catalogue position k (17 + 11k), each cell
//            10 characters scrambled by itself.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/game_params.h"

constexpr int kCatalogNameWidth = 50;
constexpr int kParamCellWidth = 10;
constexpr int kLastParamRow = kGameParamCount - 1;  // rows 1..488 are written, row 0 has no line

// Clears out and appends, for every line that begins with the header, the lines after it up to
// the next line beginning with '['.
void ExtractIniSection(std::vector<std::string>& out, const std::vector<std::string>& lines,
                       const std::string& header);
// The same run as indexes into lines (for messages that name a line of the file).
std::vector<size_t> IniSectionLineIndexes(const std::vector<std::string>& lines, const std::string& header);

// A signed decimal number; blanks around it are dropped, nothing else may surround it.
std::optional<int64_t> ParseDecimal(const std::string& text);

// The fields of one unscrambled catalogue line.
struct CatalogLine {
  int type = 0;
  int number = 0;
  bool narrow = false;  // not playable on screens narrower than 650 pixels
  bool isNew = false;
  std::string name;  // without padding
};
std::string FormatCatalogLine(const CatalogLine& entry);  // unscrambled, 60 characters
std::optional<CatalogLine> ParseCatalogLine(const std::string& line);

// The characters 1-based from..from+count-1 of a line, shorter when the line ends before.
std::string LineField(const std::string& line, int from, int count);

// One [Sect2] line: row number, default cell, cells of positions 0..n-1.
std::string FormatParamRow(int row, int16_t defaultValue, const std::vector<int16_t>& cells);
// The first character of the cell of catalogue position k (-1 = the default cell).
constexpr int ParamCellStart(int k) { return 17 + 11 * k; }

// The row number of a [Sect2] line (characters 1-4), checked to lie in 0..488.
std::optional<int> ParamRowNumber(const std::string& line, std::string* error = nullptr);
// The value of the cell of position k; nullopt with a message when the line is too short, the
// cell is not a number or the value does not fit 16 bits.
std::optional<int16_t> ParamCellValue(const std::string& line, int k, std::string* error = nullptr);

// The whole file as data: the catalogue in file order and the parameter columns.
struct GamesDatGame {
  CatalogLine entry;
  GameParamsT params;
};
struct GamesDatData {
  std::vector<GamesDatGame> games;
  GameParamsT defaults;  // the default column
};
std::string EncodeGamesDat(const GamesDatData& data);  // the file's bytes, CRLF lines
// Reads a whole file; on damage, nullopt and "line N: message" (N counts the file's lines from 1).
std::optional<GamesDatData> DecodeGamesDat(const std::vector<std::string>& lines, std::string* error);
