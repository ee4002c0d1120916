#pragma once
// The readable game definitions (data/games/*.game) and their compilation into the data of
// GAMES.DAT; the build's compiler and the tests use this, the program reads only GAMES.DAT.
//
// A definition: header lines "Key: value" (Number, Type, Name, WideScreen, New, Extends,
// Rules with indented continuation lines), then parameter lines "Name = value" with the names
// of the parameter table; a per-pile parameter takes a list, pile 1 first, or one value with a
// trailing '*' for every pile of the game's count. '#' starts a comment.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/games_dat.h"

enum class PileKind { None, Foundation, Tableau, Reserve };

// One named entry of the parameter table: a single row (count 1) or a per-pile row.
struct ParamName {
  const char* name;
  int first;
  int count;
  PileKind pile;
};
const std::vector<ParamName>& ParamNames();  // in index order
const ParamName* FindParamName(const std::string& name);

struct DefinitionSource {
  std::string name;  // as shown in messages (the path)
  std::string text;
};

// Compiles a set of definitions: the games ordered by number, the default column = game 1's.
// On errors, nullopt and one "file:line: message" per fault.
std::optional<GamesDatData> CompileGameDefinitions(const std::vector<DefinitionSource>& sources,
                                                   std::vector<std::string>& errors);

// The rules statement of each definition that has one ("Rules:" with its continuation lines
// joined by blanks), by game number; for the help compiler. Faults are CompileGameDefinitions'
// to report.
std::map<int, std::string> GameRulesStatements(const std::vector<DefinitionSource>& sources);

// The definition text of one game as the file holds it (no Extends, no Rules: the file keeps
// neither), and the file name it would have.
std::string PrintGameDefinition(const GamesDatGame& game);
std::string DefinitionFileName(const CatalogLine& entry);
// All games of a file's data, each headed by a comment with its file name; differences of the
// default column from game 1's are listed in a comment first.
std::string PrintGamesDat(const GamesDatData& data);
