#include <gtest/gtest.h>

#include <functional>

#include "core/catalog.h"
#include "core/game_params_load.h"
#include "core/games_dat.h"
#include "core/helpers.h"
#include "core/run_state.h"
#include "platform/paths.h"
#include "support/fakes.h"
#include "support/games_fixture.h"

using namespace testing_support;

namespace {

std::vector<std::string> SplitCrlf(const std::string& text) {
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find("\r\n", pos);
    lines.push_back(text.substr(pos, end - pos));
    pos = end + 2;
  }
  return lines;
}

std::string JoinCrlf(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

// The file line (0-based) of parameter row r in the three-game file.
size_t LineOfRow(int row) { return size_t(4 + row); }

GameParamsT Marked() {
  GameParamsT p;
  for (int i = 0; i < kGameParamCount; ++i) p.Set(i, int16_t(1000 + i));
  return p;
}

class GameParamsLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteThreeGames(folder);
    LoadGamesCatalog(catalog, folder.path());
  }
  void Rewrite(const std::function<void(std::vector<std::string>&)>& edit) {
    auto lines = SplitCrlf(EncodeGamesDat(ThreeGames()));
    edit(lines);
    folder.Write("GAMES.DAT", JoinCrlf(lines));
  }

  TempFolder folder;
  RecordingDialogs dialogs;
  GamesCatalog catalog;
  GameParamsT params;
  RuleRowBackup backup;
};

TEST_F(GameParamsLoadTest, EachGameLoadsItsOwnColumnAndOthersTheDefault) {
  struct Case {
    int number;
    int column;
  };
  const Case cases[] = {{0, 0}, {1, 1}, {5, 2}, {8000, 3}, {8123, 3}, {3, 3}, {-1, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    params = Marked();
    ASSERT_TRUE(LoadGameParams(catalog, c.number, params, backup));
    EXPECT_EQ(params[0], 0);  // no line holds row 0
    for (int row = 1; row < kGameParamCount; ++row) ASSERT_EQ(params[row], FixtureValue(c.column, row)) << row;
    EXPECT_EQ(backup.values[0], params[132]);
    EXPECT_EQ(backup.values[39], params[171]);
    EXPECT_EQ(backup.values[40], params[52]);
    EXPECT_EQ(backup.values[55], params[67]);
  }
  EXPECT_TRUE(dialogs.boxes.empty());
}


TEST_F(GameParamsLoadTest, EveryDealStartsFromTheLoadedBaseCodes) {
  ASSERT_TRUE(LoadGameParams(catalog, 5, params, backup));
  GameParamsT loaded = params;
  // A deal puts the ranks it dealt into the base codes.
  for (int i = gp::TableauBaseCodes.first; i <= gp::TableauBaseCodes.last(); ++i) params.Set(i, 7);
  for (int i = gp::FoundationBaseCodes.first; i <= gp::FoundationBaseCodes.last(); ++i) params.Set(i, 9);
  params.Set(gp::SpecialRule, 77);  // not a base code: a restore leaves it
  SaveRestorePileParams(true, params, backup);
  for (int i = 0; i < kGameParamCount; ++i)
    ASSERT_EQ(params[i], i == gp::SpecialRule ? 77 : loaded[i]) << i;
}

TEST_F(GameParamsLoadTest, ADamagedFileRefusesTheGameAndChangesNothing) {
  struct Case {
    const char* what;
    std::function<void(std::vector<std::string>&)> edit;
    int game;
    std::string fault;  // the file line and the fault the message names
  };
  auto setCell = [](int row, int k, const std::string& plain) {
    return [=](std::vector<std::string>& lines) {
      lines[LineOfRow(row)].replace(size_t(ParamCellStart(k) - 1), 10, ShiftCharsText(PadRightTo(plain, 10)));
    };
  };
  const Case cases[] = {
      {"a cell that is not a number", setCell(100, 1, "12x"), 1, "line 105: the cell of column 2 is not a number"},
      {"an empty cell", setCell(100, 1, ""), 1, "line 105: the cell of column 2 is not a number"},
      {"a value outside 16 bits", setCell(250, 0, "40000"), 0,
       "line 255: the value 40000 of column 1 does not fit 16 bits"},
      {"a negative value outside 16 bits", setCell(250, -1, "-32769"), 8000,
       "line 255: the value -32769 of the default column does not fit 16 bits"},
      {"a row number above 488", [](auto& l) { l[LineOfRow(7)].replace(0, 4, "0489"); }, 1,
       "line 12: the row number 489 lies outside 0..488"},
      {"a row number that is no number", [](auto& l) { l[LineOfRow(7)].replace(0, 4, "00x7"); }, 1,
       "line 12: the row number \"00x7\" is not a number"},
      {"a short line", [](auto& l) { l[LineOfRow(488)].resize(size_t(ParamCellStart(2) - 1)); }, 5,
       "line 493: the line ends before column 3"},
      {"an empty line", [](auto& l) { l.insert(l.begin() + long(LineOfRow(20)), ""); }, 0,
       "line 25: the row number \"\" is not a number"},
      // Rows that are not there: a game without them would be dealt from zeros.
      {"a row deleted", [](auto& l) { l.erase(l.begin() + long(LineOfRow(300))); }, 1, "the parameter row 300 is missing"},
      {"a file cut short", [](auto& l) { l.resize(LineOfRow(368)); }, 1, "the parameter row 368 is missing"},
      {"no parameter rows", [](auto& l) { l.resize(LineOfRow(1)); }, 1, "the parameter row 1 is missing"},
      {"no parameter section", [](auto& l) { l.resize(LineOfRow(0)); }, 1, "the parameter row 1 is missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rewrite(c.edit);
    dialogs.boxes.clear();
    params = Marked();
    backup.values.fill(5);
    EXPECT_FALSE(LoadGameParams(catalog, c.game, params, backup));
    EXPECT_EQ(params.values, Marked().values);
    for (int16_t v : backup.values) ASSERT_EQ(v, 5);
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].icon, platform::BoxIcon::Error);
    EXPECT_EQ(dialogs.boxes[0].text, "The game data file is damaged:\r" + folder.File("GAMES.DAT") + "\r" + c.fault +
                                         "\rThe game cannot be loaded; reinstall the program.");
  }
}

TEST_F(GameParamsLoadTest, ADamagedColumnLeavesTheOtherGamesPlayable) {
  Rewrite([](auto& l) { l[LineOfRow(488)].resize(size_t(ParamCellStart(2) - 1)); });
  EXPECT_TRUE(LoadGameParams(catalog, 0, params, backup));
  EXPECT_EQ(params[488], FixtureValue(0, 488));
}

TEST_F(GameParamsLoadTest, AFileGoneSinceStartUpRefusesTheGame) {
  ASSERT_TRUE(platform::DeleteFile(folder.File("GAMES.DAT")));
  params = Marked();
  EXPECT_FALSE(LoadGameParams(catalog, 1, params, backup));
  EXPECT_EQ(params.values, Marked().values);
  ASSERT_EQ(dialogs.boxes.size(), 1u);
}

TEST_F(GameParamsLoadTest, ChooserReadsSingleValuesOfAnyGame) {
  std::array<int, 9> results{};
  const std::array<int, 9> rows = {483, 484, 485, 486, 487, 488, 371, 15, -1};
  for (auto [number, column] : {std::pair{5, 2}, {0, 0}, {8001, 3}}) {
    SCOPED_TRACE(number);
    EXPECT_TRUE(ReadGameParamsForGame(catalog, number, rows, results));
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(results[i], FixtureValue(column, rows[i]));
    EXPECT_EQ(results[8], -99);
  }
  // Row 0 has no line; a damaged cell gives -99 and false, silently.
  Rewrite(
      [](auto& l) { l[LineOfRow(15)].replace(size_t(ParamCellStart(2) - 1), 10, ShiftCharsText("abc       ")); });
  EXPECT_FALSE(ReadGameParamsForGame(catalog, 5, {0, 15, 371, -1, -1, -1, -1, -1, -1}, results));
  EXPECT_EQ(results[0], -99);
  EXPECT_EQ(results[1], -99);
  EXPECT_EQ(results[2], FixtureValue(2, 371));
  EXPECT_TRUE(dialogs.boxes.empty());
}

}  // namespace

namespace {

TEST(GameParamsLoadRun, TheRunLoadsTheGameOfTheGameNumberSetting) {
  TempFolder folder;
  RecordingDialogs dialogs;
  WriteThreeGames(folder);
  RunState state;
  InitSettings(state.settings, true, folder.path());
  LoadGamesCatalog(state);
  ASSERT_EQ(state.gamesCatalog.entries.size(), 3u);
  for (auto [text, column] : {std::pair{"0005", 2}, {"1", 1}, {"-001", 3}}) {
    SCOPED_TRACE(text);
    WriteSetting(state.settings, sb::GameNumber, text);
    ASSERT_TRUE(LoadGameParams(state));
    EXPECT_EQ(state.gameParams[gp::TableauCount], FixtureValue(column, gp::TableauCount));
    EXPECT_EQ(state.ruleRowBackup.values[40], FixtureValue(column, 52));
  }
}

}  // namespace
