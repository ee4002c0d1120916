#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/catalog.h"
#include "core/game_definitions.h"
#include "core/game_params_load.h"
#include "core/games_dat.h"
#include "core/helpers.h"
#include "platform/paths.h"
#include "support/fakes.h"
#include "support/games_fixture.h"

using namespace testing_support;

namespace {

bool SameData(const GamesDatData& a, const GamesDatData& b) { return EncodeGamesDat(a) == EncodeGamesDat(b); }

TEST(GamesDatLayout, FixedColumnsScrambledCellsPlainRowNumbers) {
  GamesDatData data;
  data.games = {{{4, 1, true, false, "Freecell"}, {}}, {{5, 2, false, true, "Klondike"}, {}}};
  data.defaults.Set(1, -1);
  data.games[0].params.Set(1, 12);
  data.games[1].params.Set(1, -345);
  data.games[1].params.Set(488, 32767);
  std::string text = EncodeGamesDat(data);
  std::vector<std::string> lines;
  for (size_t pos = 0; pos < text.size();) {
    size_t end = text.find("\r\n", pos);
    ASSERT_NE(end, std::string::npos) << "every line ends with CR LF";
    lines.push_back(text.substr(pos, end - pos));
    pos = end + 2;
  }
  ASSERT_EQ(lines.size(), 1u + 2u + 1u + 488u);
  EXPECT_EQ(lines[0], "[Sect1]");
  EXPECT_EQ(lines[1], "__c __` `_uC6646==" + std::string(42, ' '));  // "004 001 10Freecell", padded
  EXPECT_EQ(ShiftCharsText(lines[2]), "005 002 01" + PadRightTo("Klondike", 50));
  EXPECT_EQ(lines[3], "[Sect2]");
  EXPECT_EQ(lines[4], "0001 \\`" + std::string(8, ' ') + " `a" + std::string(8, ' ') + " \\bcd" + std::string(6, ' '));
  EXPECT_EQ(lines[5], "0002 _" + std::string(9, ' ') + " _" + std::string(9, ' ') + " _" + std::string(9, ' '));
  EXPECT_EQ(lines[491].substr(0, 4), "0488");
  EXPECT_EQ(ShiftCharsText(lines[491].substr(size_t(ParamCellStart(1) - 1), 10)), "32767     ");
  for (int row = 1; row <= 488; ++row) ASSERT_EQ(lines[size_t(3 + row)].substr(0, 4), IntToZeroPadded(row, 4));

  std::string error;
  auto back = DecodeGamesDat(lines, &error);
  ASSERT_TRUE(back) << error;
  EXPECT_TRUE(SameData(*back, data));
}

TEST(GamesDatLayout, DecodeNamesTheDamagedLine) {
  std::string text = EncodeGamesDat(ThreeGames());
  std::vector<std::string> lines;
  for (size_t pos = 0; pos < text.size(); pos = text.find("\r\n", pos) + 2)
    lines.push_back(text.substr(pos, text.find("\r\n", pos) - pos));
  std::string error;
  auto data = DecodeGamesDat(lines, &error);
  ASSERT_TRUE(data) << error;
  EXPECT_TRUE(SameData(*data, ThreeGames()));
  lines[10].replace(0, 4, "0005");  // row 6's line says row 5 again
  EXPECT_FALSE(DecodeGamesDat(lines, &error));
  EXPECT_EQ(error, "line 11: row 5 appears twice");
  lines[2] = ShiftCharsText("0x4 001 00Bad");
  EXPECT_FALSE(DecodeGamesDat(lines, &error));
  EXPECT_EQ(error, "line 3: not a catalogue line");
}

// ---- The compiler ----

const char* const kGameOne = "Number: 1\nType: 4\nName: Freecell\nFoundationCount = 4\nTableauCount = 8\n";

std::vector<std::string> CompileErrors(const std::vector<DefinitionSource>& sources) {
  std::vector<std::string> errors;
  auto data = CompileGameDefinitions(sources, errors);
  EXPECT_EQ(data.has_value(), errors.empty());
  return errors;
}

TEST(GameDefinitions, EachFaultIsReportedWithItsFileAndLine) {
  struct Case {
    const char* fault;
    std::string text;  // of b.game, compiled together with a valid game 1 in a.game
    std::string error;
  };
  const Case cases[] = {
      {"unknown parameter", "Number: 2\nType: 5\nName: B\nTableaucount = 3\n", "b.game:4: unknown parameter \"Tableaucount\""},
      {"value above 16 bits", "Number: 2\nType: 5\nName: B\n\nSpecialRule = 32768\n",
       "b.game:5: the value 32768 of SpecialRule lies outside -32768..32767"},
      {"value below 16 bits", "Number: 2\nType: 5\nName: B\nTableauDealCounts = 1 -32769\nTableauCount = 2\n",
       "b.game:4: the value -32769 of TableauDealCounts lies outside -32768..32767"},
      {"not a number", "Number: 2\nType: 5\nName: B\nHasStock = yes\n", "b.game:4: \"yes\" is not a number (HasStock)"},
      {"tableau count out of range", "Number: 2\nType: 5\nName: B\nTableauCount = 41\n",
       "b.game:4: TableauCount is 41; it must lie in 0..40"},
      {"foundation count out of range", "Number: 2\nType: 5\nName: B\nFoundationCount = 17\n",
       "b.game:4: FoundationCount is 17; it must lie in 0..16"},
      {"reserve count out of range", "Number: 2\nType: 5\nName: B\nReserveCount = -1\n",
       "b.game:4: ReserveCount is -1; it must lie in 0..10"},
      {"list longer than the piles", "Number: 2\nType: 5\nName: B\nTableauDealCounts = 1 2 3\nTableauCount = 2\n",
       "b.game:4: TableauDealCounts lists 3 values but the game has 2 tableau columns (TableauCount)"},
      {"list with no piles at all", "Number: 2\nType: 5\nName: B\nReserveRuleCodes = 1\n",
       "b.game:4: ReserveRuleCodes lists 1 value but the game has 0 reserves (ReserveCount)"},
      {"list longer than the row", "Number: 2\nType: 5\nName: B\nReserveDealCounts = 1 1 1 1 1 1 1 1 1 1 1\n",
       "b.game:4: ReserveDealCounts lists 11 values; the row holds 10 piles"},
      {"list for a single value", "Number: 2\nType: 5\nName: B\nHasStock = 1 1\n", "b.game:4: HasStock takes one value, not a list"},
      {"star for a single value", "Number: 2\nType: 5\nName: B\nHasStock = 1*\n",
       "b.game:4: HasStock is not a per-pile parameter; \"*\" cannot be used"},
      {"no value", "Number: 2\nType: 5\nName: B\nHasStock =   # nothing\n", "b.game:4: HasStock has no value"},
      {"parameter twice", "Number: 2\nType: 5\nName: B\nHasStock = 1\nHasStock = 0\n", "b.game:5: parameter HasStock given twice"},
      {"unknown game to extend", "Number: 2\nType: 5\nName: B\nExtends: 12\n",
       "b.game:4: Extends names game 12, which is not defined"},
      {"extends itself", "Number: 2\nType: 5\nName: B\nExtends: 2\n", "b.game:4: Extends 2 makes a cycle of extended games"},
      {"two games with one number", "Number: 1\nType: 5\nName: B\n", "b.game:1: game 1 is also defined in a.game:1"},
      {"two games with one name", "Number: 2\nType: 5\nName: FREECELL\n",
       "b.game:3: the name \"FREECELL\" is also used by a.game:3"},
      {"missing Number", "Type: 5\nName: B\n", "b.game:1: missing required header \"Number:\""},
      {"missing Type", "Number: 2\nName: B\n", "b.game:1: missing required header \"Type:\""},
      {"missing Name", "# no name\nNumber: 2\nType: 5\n", "b.game:1: missing required header \"Name:\""},
      {"unknown header key", "Number: 2\nType: 5\nName: B\nColour: red\n", "b.game:4: unknown header key \"Colour\""},
      {"header twice", "Number: 2\nType: 5\nName: B\nType: 6\n", "b.game:4: header \"Type\" given twice (first on line 2)"},
      {"number out of range", "Number: 1000\nType: 5\nName: B\n",
       "b.game:1: Number must be a number from 0 to 999, not \"1000\""},
      {"bad flag", "Number: 2\nType: 5\nName: B\nWideScreen: 2\n",
       "b.game:4: WideScreen must be a number from 0 to 1, not \"2\""},
      {"name too long", "Number: 2\nType: 5\nName: " + std::string(51, 'x') + "\n",
       "b.game:3: Name must have 1 to 50 characters"},
      {"name not ASCII", "Number: 2\nType: 5\nName: Caf\xc3\xa9\n", "b.game:3: Name may hold printable ASCII characters only"},
      {"a line of neither kind", "Number: 2\nType: 5\nName: B\nHasStock 1\n",
       "b.game:4: expected \"Key: value\" or \"Name = value\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    EXPECT_EQ(CompileErrors({{"a.game", kGameOne}, {"b.game", c.text}}), std::vector<std::string>{c.error});
  }
}

TEST(GameDefinitions, FaultsAcrossGamesAndFiles) {
  EXPECT_EQ(CompileErrors({{"a.game", "Number: 2\nType: 5\nName: B\n"}}),
            std::vector<std::string>{"GAMES.DAT: no game 1 is defined; its column is the default column of custom games"});
  EXPECT_EQ(CompileErrors({{"data/games/0007-x.game", kGameOne}}),
            std::vector<std::string>{"data/games/0007-x.game:1: the file name says game 7 but Number is 1"});
  EXPECT_EQ(CompileErrors({{"a.game", kGameOne},
                           {"b.game", "Number: 2\nType: 5\nName: B\nExtends: 3\n"},
                           {"c.game", "Number: 3\nType: 5\nName: C\nExtends: 2\n"}}),
            (std::vector<std::string>{"c.game:4: Extends 2 makes a cycle of extended games",
                                      "b.game:4: game 3 that this game extends has errors"}));
  EXPECT_EQ(CompileErrors({{"a.game", kGameOne},
                           {"b.game", "Number: 2\nType: 5\nName: B\nTableauCount = 50\n"},
                           {"c.game", "Number: 3\nType: 5\nName: C\nExtends: 2\n"}}),
            (std::vector<std::string>{"b.game:4: TableauCount is 50; it must lie in 0..40",
                                      "c.game:4: game 2 that this game extends has errors"}));
  EXPECT_EQ(CompileErrors({}), std::vector<std::string>{"GAMES.DAT: no game definitions were given"});
}

TEST(GameDefinitions, ExtendsListsAndStarFill) {
  std::vector<std::string> errors;
  auto data = CompileGameDefinitions(
      {{"c.game",
        "# a comment\nNumber: 7   # trailing comment\nType: 9\nName: Seven  \nExtends: 1\nNew: 1\n"
        "Rules: first line\n  continued: with = signs\n\nTableauCount = 6\nTableauDealCounts = 5\n"
        "FoundationDirections = -1*\n"},
       {"a.game", std::string(kGameOne) + "WideScreen: 1\r\nTableauDealCounts = 1 2 3 4 5 6 7 8\r\n"
                                          "FoundationDirections = 3 3 3 3\nSpecialRule = -12\n"}},
      errors);
  ASSERT_TRUE(data) << ::testing::PrintToString(errors);
  ASSERT_EQ(data->games.size(), 2u);
  const GamesDatGame& one = data->games[0];
  const GamesDatGame& seven = data->games[1];
  EXPECT_EQ(one.entry.number, 1);
  EXPECT_TRUE(one.entry.narrow);
  EXPECT_FALSE(one.entry.isNew);
  EXPECT_EQ(seven.entry.number, 7);
  EXPECT_EQ(seven.entry.type, 9);
  EXPECT_EQ(seven.entry.name, "Seven");
  EXPECT_FALSE(seven.entry.narrow);  // headers are not inherited
  EXPECT_TRUE(seven.entry.isNew);
  EXPECT_EQ(seven.params[gp::SpecialRule], -12);
  EXPECT_EQ(seven.params[gp::FoundationCount], 4);
  // Pile 1 from the list, 2-6 inherited, 7-8 beyond the game's columns cleared.
  const int16_t deal[] = {5, 2, 3, 4, 5, 6, 0, 0};
  for (int n = 1; n <= 8; ++n) EXPECT_EQ(seven.params[gp::TableauDealCounts(n)], deal[n - 1]) << n;
  for (int n = 1; n <= 16; ++n) EXPECT_EQ(seven.params[gp::FoundationDirections(n)], n <= 4 ? -1 : 0) << n;
  // The default column is game 1's.
  EXPECT_EQ(data->defaults.values, one.params.values);
}

std::vector<DefinitionSource> RealDefinitions() {
  std::vector<std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(std::string(MIRTELLO_SOURCE_DIR) + "/data/games"))
    if (e.path().extension() == ".game") files.push_back(e.path().string());
  std::sort(files.begin(), files.end());
  std::vector<DefinitionSource> sources;
  for (const std::string& f : files) sources.push_back({f, platform::ReadFileBytes(f).value_or("")});
  return sources;
}

TEST(GameDefinitions, TheDeliveredCatalogueRoundTripsThroughThePrinter) {
  std::vector<std::string> errors;
  auto data = CompileGameDefinitions(RealDefinitions(), errors);
  ASSERT_TRUE(data) << ::testing::PrintToString(errors);
  std::vector<DefinitionSource> printed;
  for (const GamesDatGame& g : data->games) printed.push_back({DefinitionFileName(g.entry), PrintGameDefinition(g)});
  auto again = CompileGameDefinitions(printed, errors);
  ASSERT_TRUE(again) << ::testing::PrintToString(errors);
  EXPECT_EQ(EncodeGamesDat(*again), EncodeGamesDat(*data));
  EXPECT_EQ(PrintGamesDat(*again), PrintGamesDat(*data));
}

TEST(GameDefinitions, TheBuiltGameDataFileLoadsAsDefined) {
  std::vector<std::string> errors;
  auto defined = CompileGameDefinitions(RealDefinitions(), errors);
  ASSERT_TRUE(defined) << ::testing::PrintToString(errors);
  RecordingDialogs dialogs;
  GamesCatalog catalog;
  LoadGamesCatalog(catalog, std::string(MIRTELLO_PROGRAM_FOLDER) + "/");
  ASSERT_EQ(catalog.entries.size(), defined->games.size());
  std::vector<std::string> names;
  GetAllGameNames(catalog, names);
  EXPECT_EQ(names.size(), defined->games.size());
  for (size_t k = 0; k < defined->games.size(); ++k) {
    const GamesDatGame& g = defined->games[k];
    SCOPED_TRACE(g.entry.name);
    EXPECT_EQ(FindGameByName(catalog, g.entry.name), g.entry.number);
    EXPECT_EQ(FindGameIndex(catalog, g.entry.number), int(k));
    EXPECT_EQ(GetGameType(catalog, g.entry.number), g.entry.type);
    GameParamsT params;
    RuleRowBackup backup;
    ASSERT_TRUE(LoadGameParams(catalog, g.entry.number, params, backup));
    EXPECT_EQ(params.values, g.params.values);
  }
  std::string name;
  GetGameName(catalog, 1, name);
  EXPECT_EQ(name, "Freecell");
  GameParamsT custom;
  RuleRowBackup backup;
  ASSERT_TRUE(LoadGameParams(catalog, 8000, custom, backup));
  std::array<int, 9> results{};
  ReadGameParamsForGame(catalog, 1, {gp::TableauCount, gp::CardCount, -1, -1, -1, -1, -1, -1, -1}, results);
  EXPECT_EQ(results[0], custom[gp::TableauCount]);
  EXPECT_EQ(results[1], custom[gp::CardCount]);
  EXPECT_GT(custom[gp::TableauCount], 0);
  EXPECT_TRUE(dialogs.boxes.empty());
}

// The build's tool: a fault leaves no output, a good run writes what the library encodes.
TEST(GameDefinitions, CompilerToolWritesAllOrNothing) {
  TempFolder folder;
  folder.Write("0001-freecell.game", kGameOne);
  folder.Write("bad/0002-b.game", "Number: 2\nType: 5\nName: B\nTableauCount = 99\n");
  std::string tool = std::string(MIRTELLO_PROGRAM_FOLDER) + "/../tools/gamesdat-compile";
  std::string out = folder.File("GAMES.DAT");
  auto run = [&](const std::string& args) {
    std::string cmd = "'" + tool + "' " + args + " 2>'" + folder.File("stderr") + "'";
    return std::system(cmd.c_str());
  };
  EXPECT_NE(run("-o '" + out + "' '" + folder.File("0001-freecell.game") + "' '" + folder.File("bad") + "'"), 0);
  EXPECT_FALSE(platform::FileExists(out));
  EXPECT_EQ(platform::ReadFileBytes(folder.File("stderr")).value_or(""),
            folder.File("bad/0002-b.game") + ":4: TableauCount is 99; it must lie in 0..40\n");

  ASSERT_EQ(run("-o '" + out + "' '" + folder.File("0001-freecell.game") + "'"), 0);
  std::vector<std::string> errors;
  auto data = CompileGameDefinitions({{"0001-freecell.game", kGameOne}}, errors);
  ASSERT_TRUE(data);
  EXPECT_EQ(platform::ReadFileBytes(out).value_or(""), EncodeGamesDat(*data));
  EXPECT_EQ(run("--print '" + out + "' >'" + folder.File("printed") + "'"), 0);
  EXPECT_EQ(platform::ReadFileBytes(folder.File("printed")).value_or(""), PrintGamesDat(*data));
}

}  // namespace

namespace {

TEST(GameDefinitions, EveryRowWithAMeaningHasOneName) {
  std::vector<int> named(kGameParamCount, 0);
  for (const ParamName& p : ParamNames())
    for (int n = 0; n < p.count; ++n) ++named[size_t(p.first + n)];
  for (int row = 0; row < kGameParamCount; ++row) {
    bool unused = row == 0 || row == 11 || row == 20 || row == 27 || (row >= 29 && row <= 31) || row == 36 ||
                  row == 45 || row == 49 || (row >= 476 && row <= 482);
    EXPECT_EQ(named[size_t(row)], unused ? 0 : 1) << row;
  }
  EXPECT_EQ(FindParamName("TableauDealCounts")->first, 375);
  EXPECT_EQ(FindParamName("TableauDealCounts")->pile, PileKind::Tableau);
  EXPECT_EQ(FindParamName("tableaucount"), nullptr);
}

}  // namespace
