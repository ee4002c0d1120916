#include <gtest/gtest.h>

#include "core/catalog.h"
#include "core/games_dat.h"
#include "core/helpers.h"
#include "platform/screen.h"
#include "support/fakes.h"
#include "support/games_fixture.h"

using namespace testing_support;

namespace {

std::string Scrambled(const std::string& plain) { return ShiftCharsText(plain) + "\r\n"; }

// A custom games file: a heading line, then 30-line records.
std::string CustomGamesFile(const std::vector<std::tuple<std::string, std::string, std::string, std::string>>& recs) {
  std::string out = "custom games\r\n";
  for (const auto& [number, name, base, rule] : recs) {
    out += number + PadRightTo(name, 50) + base + "\r\n" + rule + "\r\n";
    for (int i = 2; i < 30; ++i) out += "x\r\n";
  }
  return out;
}

class CatalogTest : public ::testing::Test {
 protected:
  void Load() { LoadGamesCatalog(catalog, folder.path()); }
  void SetScreenWidth(int width) {
    screen.width = width;
    platform::SetScreenOverride(&screen);
  }
  void TearDown() override { platform::SetScreenOverride(nullptr); }

  TempFolder folder;
  RecordingDialogs dialogs;
  GamesCatalog catalog;
  platform::ScreenInfo screen;
};

TEST_F(CatalogTest, MissingGameDataFileShowsTheBoxAndEndsWithAFailureCode) {
  TerminateGuard guard;
  try {
    Load();
    FAIL() << "the load went on without GAMES.DAT";
  } catch (const ProcessTerminated& t) {
    EXPECT_NE(t.code, 0);
  }
  ASSERT_EQ(dialogs.boxes.size(), 1u);
  EXPECT_EQ(dialogs.boxes[0].icon, platform::BoxIcon::Error);
  EXPECT_EQ(dialogs.boxes[0].title, "Error");
  EXPECT_EQ(dialogs.boxes[0].text, "Cannot find file:\r" + folder.File("GAMES.DAT") +
                                       "\rCopy the file into the directory that above is specified\r"
                                       "or reinstall the program.");
  EXPECT_TRUE(CheckDataFile(folder.path()));  // an existing path passes
}

// A file without its sections (a few bytes, or one of the two gone) is no game data file.
TEST_F(CatalogTest, AFileWithoutItsSectionsEndsTheStart) {
  for (const char* bytes : {"", "xy", "[Sect1]\r\n", "[Sect2]\r\n0001 _\r\n"}) {
    folder.Write("GAMES.DAT", bytes);
    dialogs.boxes.clear();
    TerminateGuard guard;
    try {
      Load();
      ADD_FAILURE() << "loaded: " << bytes;
    } catch (const ProcessTerminated& t) {
      EXPECT_NE(t.code, 0);
    }
    ASSERT_EQ(dialogs.boxes.size(), 1u) << bytes;
    EXPECT_EQ(dialogs.boxes[0].icon, platform::BoxIcon::Error);
    EXPECT_EQ(dialogs.boxes[0].text.rfind("The game data file is damaged:\r" + folder.File("GAMES.DAT") + "\r", 0), 0u)
        << dialogs.boxes[0].text;
  }
}

TEST_F(CatalogTest, ListsAreCreatedEmptyAndFreedAtTheEnd) {
  WriteThreeGames(folder);
  catalog.entries = {"left over"};
  CreateLists(catalog);
  EXPECT_TRUE(catalog.entries.empty());
  Load();
  ASSERT_EQ(FindGameIndex(catalog, 5), 2);
  FreeLists(catalog);
  EXPECT_TRUE(catalog.entries.empty());
  EXPECT_EQ(catalog.entries.capacity(), 0u);
  EXPECT_EQ(FindGameIndex(catalog, 5), -1);
  std::string name = "x";
  GetGameName(catalog, 1, name);
  EXPECT_EQ(name, "");
}

TEST_F(CatalogTest, LoadsTheUnscrambledFirstSectionInFileOrder) {
  WriteThreeGames(folder);
  Load();
  ASSERT_EQ(catalog.entries.size(), 3u);
  EXPECT_EQ(catalog.entries[2], "008 005 11" + PadRightTo("Spider", 50));
  EXPECT_EQ(catalog.programFolder, folder.path());
  EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(CatalogTest, SectionEndsAtABracketAndKeepsBlankLines) {
  // Lines before the header are ignored; a blank line is an entry without a number.
  folder.Write("GAMES.DAT", "ignored\r\n[Sect1]\r\n" + Scrambled("004 001 00Freecell") + "\r\n" +
                                Scrambled("005 002 00Klondike") + "[Sect2]\r\n" + Scrambled("009 009 00Never") +
                                "[Sect1] again\r\n" + Scrambled("006 003 00Spider"));
  Load();
  ASSERT_EQ(catalog.entries.size(), 4u);  // both runs of the header
  EXPECT_EQ(catalog.entries[1], "");
  EXPECT_EQ(GetGameType(catalog, 2), 5);
  EXPECT_EQ(FindGameIndex(catalog, 2), 2);
  EXPECT_EQ(FindGameIndex(catalog, 9), -1);
  EXPECT_EQ(FindGameIndex(catalog, 3), 3);
  EXPECT_EQ(FindGameByName(catalog, ""), -1);  // the empty entry has no number
}

TEST_F(CatalogTest, QueriesByNumberNameAndType) {
  WriteThreeGames(folder);
  Load();
  struct Case {
    int number;
    int index;
    int type;
    std::string name;
  };
  const Case cases[] = {
      {0, 0, 5, "Klondike"}, {1, 1, 4, "Freecell"}, {5, 2, 8, "Spider"},  // 5 stands at position 2
      {2, -1, -1, ""},       {-3, -1, -1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    EXPECT_EQ(FindGameIndex(catalog, c.number), c.index);
    EXPECT_EQ(GetGameType(catalog, c.number), c.type);
    std::string name = "old";
    GetGameName(catalog, c.number, name);
    EXPECT_EQ(name, c.name);
  }
  EXPECT_EQ(FindGameByName(catalog, "FREECELL  "), 1);
  EXPECT_EQ(FindGameByName(catalog, "spider"), 5);
  EXPECT_EQ(FindGameByName(catalog, "Spiderette"), -1);

  // Custom numbers: the name stays, the type is 800 without any custom games file.
  std::string name = "Mine";
  GetGameName(catalog, 8000, name);
  EXPECT_EQ(name, "Mine");
  EXPECT_EQ(GetGameType(catalog, 8000), 800);
  EXPECT_EQ(FindGameIndex(catalog, 8000), -1);
}

TEST_F(CatalogTest, PositionIsTriedFirstThenTheFirstMatchWins) {
  folder.Write("GAMES.DAT", "[Sect1]\r\n" + Scrambled("004 001 00First one") + Scrambled("005 001 00Second one") +
                                Scrambled("006 003 00Third") + "[Sect2]\r\n");
  Load();
  EXPECT_EQ(FindGameIndex(catalog, 1), 1);  // the entry at position 1 carries 1
  EXPECT_EQ(FindGameIndex(catalog, 3), 2);
  EXPECT_EQ(GetGameType(catalog, 1), 5);
}

TEST_F(CatalogTest, CustomGamesAreSortedByNameAndGiveTheirBase) {
  WriteThreeGames(folder);
  Load();
  std::vector<std::string> names, rules, all;
  std::vector<int> numbers, bases;
  EXPECT_FALSE(LoadCustomGames(catalog, names, numbers, bases, rules));
  EXPECT_TRUE(names.empty());
  int base = 7;
  std::string rule = "kept";
  EXPECT_TRUE(GetCustomGameBase(catalog, 8001, base, rule));
  EXPECT_EQ(base, -1);

  folder.Write("DATA/GAM_CUST.DAT", CustomGamesFile({{"8002", "zebra", "0005", "0010021234567"},
                                                     {"8001", "Apple", "0001", "1"},
                                                     {"0003", "Shadow of game 3", "0001", ""},
                                                     {"8003", "mango", "abcd", "abcdefghij"}}));
  EXPECT_TRUE(LoadCustomGames(catalog, names, numbers, bases, rules));
  EXPECT_EQ(names, (std::vector<std::string>{"Apple", "mango", "zebra"}));
  EXPECT_EQ(numbers, (std::vector<int>{8001, 8003, 8002}));
  EXPECT_EQ(bases, (std::vector<int>{1, -1, 5}));
  EXPECT_EQ(rules, (std::vector<std::string>{"1", "abcdefg", "0010021"}));

  EXPECT_TRUE(GetCustomGameBase(catalog, 8002, base, rule));
  EXPECT_EQ(base, 5);
  EXPECT_EQ(rule, "0010021234567");
  EXPECT_TRUE(GetCustomGameBase(catalog, 3, base, rule));
  EXPECT_EQ(base, -1);  // records below 8000 are not custom games

  GetAllGameNames(catalog, all);
  EXPECT_EQ(all, (std::vector<std::string>{"Apple", PadRightTo("Freecell", 50), PadRightTo("Klondike", 50), "mango",
                                           PadRightTo("Spider", 50), "zebra"}));
}

TEST_F(CatalogTest, NarrowScreensRefuseOnlyTheMarkedGames) {
  WriteThreeGames(folder);
  folder.Write("DATA/GAM_CUST.DAT", CustomGamesFile({{"8001", "Wide custom", "0005", ""},
                                                     {"8002", "Plain custom", "0001", ""},
                                                     {"8003", "Lost base", "    ", ""}}));
  Load();
  SetScreenWidth(640);
  struct Case {
    int number;
    bool playable;
    std::string shownName;
  };
  const Case cases[] = {{1, true, ""},    {42, true, ""},          {8002, true, ""},
                        {8003, true, ""}, {8009, true, ""},        {5, false, "Spider"},
                        {8001, false, "Wide custom"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    dialogs.boxes.clear();
    EXPECT_EQ(CheckGameScreenSize(catalog, int16_t(c.number)), c.playable);
    if (c.playable) {
      EXPECT_TRUE(dialogs.boxes.empty());
    } else {
      ASSERT_EQ(dialogs.boxes.size(), 1u);
      EXPECT_EQ(dialogs.boxes[0].icon, platform::BoxIcon::Information);
      EXPECT_EQ(dialogs.boxes[0].text, "Your video card's display is 640x480 pixels.\rYou can't play: " + c.shownName +
                                           "\rPlease set your screen resolution to 800x600 pixels or higher.");
    }
  }
  SetScreenWidth(650);
  EXPECT_TRUE(CheckGameScreenSize(catalog, 5));
}

TEST(Catalog, GameTypePictureNames) {
  EXPECT_EQ(GameTypeBitmapName(2), "TREE5_CANFIELD_TYPE");
  EXPECT_EQ(GameTypeBitmapName(4), "TREE5_FREECELL_TYPE");
  EXPECT_EQ(GameTypeBitmapName(17), "TREE5_BELEAGUEREDCASTLE_TYPE");
  EXPECT_EQ(GameTypeBitmapName(23), "TREE5_STRIPPEDDECK_TYPE");
  EXPECT_EQ(GameTypeBitmapName(800), "TREE5_CUSTOMIZED_GAMES");
  for (int type : {-1, 0, 1, 24, 799, 801}) EXPECT_EQ(GameTypeBitmapName(type), "") << type;
}

}  // namespace
