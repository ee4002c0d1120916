#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "core/run_state.h"
#include "platform/paths.h"
#include "platform/screen.h"
#include "support/fakes.h"

using testing_support::TempFolder;

namespace {

// A run state whose program folder is a fresh temporary folder with its Data folder.
struct Fixture {
  TempFolder dir;
  RunState rs;
  Fixture() {
    InitSettings(rs.settings, true, dir.path());
    platform::CreateFolder(dir.File("Data"));
  }
  void WriteCfg(const std::string& text) const { dir.Write("Data/Cfg.dat", text); }
  std::string Setting(SettingField f) const { return ReadSetting(rs.settings, f); }
  platform::IniFile File() const { return SettingsFile(rs.settings); }
};

TEST(SettingsBuffer, WriteAndRead) {
  struct Case {
    int pos, len;
    const char* value;
    const char* read;
  };
  const Case cases[] = {
      {21, 3, "  X", "X"},        // leading blanks dropped
      {21, 3, "ABCDE", "ABC"},    // cut to the field
      {66, 1, "Y ", "Y"},         // a trailing blank is lost on the way back
      {189, 50, " Spider  ", "Spider"},
      {77, 30, "A name of forty characters, long enough.", "A name of forty characters, lo"},
      {251, 1, "N", "N"},         // block B
      {501, 5, "/tmp/", "/tmp/"},  // block C
  };
  for (const Case& c : cases) {
    SettingsBuffer b;
    WriteSetting(b, c.pos, c.len, c.value);
    EXPECT_EQ(ReadSetting(b, c.pos, c.len), c.read) << c.pos;
  }
  SettingsBuffer fresh;
  EXPECT_EQ(ReadSetting(fresh, sb::GameName), "");
  EXPECT_EQ(ReadSetting(fresh, sb::ProgramFolder), "");
}

TEST(SettingsBuffer, BlocksAndUnaddressedPositions) {
  SettingsBuffer b;
  WriteSetting(b, 251, 2, "AB");
  EXPECT_EQ(b.blocks[1].substr(0, 2), "AB");
  WriteSetting(b, 501, 2, "CD");
  EXPECT_EQ(b.blocks[2].substr(0, 2), "CD");
  WriteSetting(b, 249, 1, "Z");
  EXPECT_EQ(b.blocks[0][248], 'Z');

  const SettingsBuffer before = b;
  for (int pos : {0, -1, 250, 500, 1000, 1001, 760}) {
    WriteSetting(b, pos, 3, "XYZ");
    EXPECT_EQ(ReadSetting(b, pos, 3), "") << pos;
  }
  EXPECT_EQ(b.blocks, before.blocks);

  // A field running past its block's end is clamped: no block ever grows.
  WriteSetting(b, 248, 10, "0123456789");
  WriteSetting(b, 740, 20, "01234567890123456789");
  for (const std::string& block : b.blocks) EXPECT_EQ(block.size(), size_t(kSettingsBlockLength));
  EXPECT_EQ(ReadSetting(b, 248, 10), "012");
  EXPECT_EQ(ReadSetting(b, 251, 2), "AB");  // block B untouched
}

TEST(SettingsBuffer, FieldsLieInsideTheirBlocksWithoutOverlap) {
  const SettingField fields[] = {
      sb::SettingsFileName, sb::DeckBackNumber, sb::CardSetNumber, sb::BackgroundDefault, sb::BackgroundColor,
      sb::BackgroundPicture, sb::BackgroundFixedColor, sb::GameNumber, sb::ShowTime, sb::CardsAnimate,
      sb::LanguageBase, sb::CardMoveDelay, sb::ShowStatusBar, sb::CurrentPlayer, sb::ScoringSystem,
      sb::CurrentScore, sb::CardSizeLetter, sb::SavedCardSetNumber, sb::FadeBackground, sb::ShowScore,
      sb::SoundsEnabled, sb::SoundsAbout, sb::SoundsAutoplay, sb::SoundsGameWon, sb::SoundsShuffle,
      sb::RandomBackground, sb::DealNumber, sb::TableCursor, sb::SoundsPairing, sb::SoundsStock,
      sb::SoundsTableau, sb::CardsShadowed, sb::UntidyPiles, sb::SoundsFaceUp, sb::SoundsCardDown,
      sb::SoundsCardUp, sb::SoundsRedeal, sb::SoundsFoundation, sb::QuitGameConfirm, sb::RandomCard,
      sb::RandomDeck, sb::GameName, sb::AutomaticFaceUp, sb::SavedCardSizeLetter, sb::DealAnimation,
      sb::RedealAnimation, sb::ShowToolTips, sb::CustomBackgroundInUse, sb::RightClickToFoundations,
      sb::RightClickToTableaus, sb::DoubleClickToFoundations, sb::DoubleClickToTableaus,
      sb::SoundsRedealWithoutAnimation, sb::ShowPartialHiddenCard, sb::CustomDeckInUse, sb::CustomCardSetInUse,
      sb::ProgramFolder};
  std::vector<int> owner(1000, -1);
  for (size_t i = 0; i < std::size(fields); ++i) {
    const SettingField f = fields[i];
    const int blockStart = f.pos < 250 ? 1 : f.pos < 500 ? 251 : 501;
    EXPECT_LE(f.pos + f.len - 1, blockStart + 248) << f.pos;
    for (int p = f.pos; p < f.pos + f.len; ++p) {
      EXPECT_EQ(owner[size_t(p)], -1) << "fields overlap at " << p;
      owner[size_t(p)] = int(i);
    }
  }
}

TEST(SettingsBuffer, NumbersOfFields) {
  struct Case {
    const char* text;
    int32_t value;
  };
  const Case cases[] = {{"0001", 1}, {"1", 1}, {"-001", -1}, {"8000", 8000}, {"", -7}, {"****", -7}, {"12a", -7}};
  for (const Case& c : cases) {
    SettingsBuffer b;
    WriteSetting(b, sb::GameNumber, c.text);
    EXPECT_EQ(ReadSettingNumber(b, sb::GameNumber, -7), c.value) << c.text;
  }
}

TEST(Settings, InitSettings) {
  SettingsBuffer b;
  WriteSetting(b, sb::GameName, "Spider");
  InitSettings(b, true, "/opt/mirtello");
  EXPECT_EQ(ReadSetting(b, sb::ProgramFolder), "/opt/mirtello/");
  EXPECT_EQ(ReadSetting(b, sb::SettingsFileName), "DATA\\Cfg.dat");
  EXPECT_EQ(ReadSetting(b, sb::GameName), "");  // all blank again
  EXPECT_EQ(SettingsFile(b).Path(), "/opt/mirtello/DATA\\Cfg.dat");
  InitSettings(b, false, "/elsewhere/");
  EXPECT_EQ(ProgramFolder(b), "/opt/mirtello/");
  CloseSettings(b);
  EXPECT_EQ(ProgramFolder(b), "/opt/mirtello/");
}

TEST(Settings, ProgramFolderLongerThanItsFieldStaysWhole) {
  TempFolder dir;
  std::string folder = dir.path();
  while (folder.size() < 260) folder += "a_rather_long_folder_name/";
  ASSERT_TRUE(platform::CreateFolder(folder + "Data"));
  RunState rs;
  InitSettings(rs.settings, true, folder);
  EXPECT_EQ(ReadSetting(rs.settings, sb::ProgramFolder), folder.substr(0, 200));  // what the field holds
  EXPECT_EQ(ProgramFolder(rs.settings), folder);
  // The settings file is found under the whole path.
  CopySettingsToBuffer(rs.settings, rs.gameObject);
  EXPECT_EQ(platform::IniFile(folder + "Data/Cfg.dat").ReadInteger("Parameters", "Run_Exe", 0), 1);
  EXPECT_EQ(GetRunCount(rs.settings), 1);
}

TEST(Settings, GetRunCount) {
  Fixture f;
  EXPECT_EQ(GetRunCount(f.rs.settings), 0);
  f.WriteCfg("[Parameters]\r\nRun_Exe=7\r\n");
  EXPECT_EQ(GetRunCount(f.rs.settings), 7);
}

TEST(StartupCopy, FirstStartWithoutSettingsFile) {
  Fixture f;
  platform::ScreenInfo screen;  // 32 bits per pixel
  platform::SetScreenOverride(&screen);
  CopySettingsToBuffer(f.rs.settings, f.rs.gameObject);
  platform::SetScreenOverride(nullptr);

  struct Case {
    SettingField field;
    const char* value;
  };
  const Case defaults[] = {
      {sb::DeckBackNumber, "011"},     {sb::CardSetNumber, "001"},      {sb::BackgroundDefault, "N"},
      {sb::BackgroundColor, "-2147483633"}, {sb::BackgroundPicture, "0"}, {sb::BackgroundFixedColor, "32768"},
      {sb::GameNumber, "0001"},        {sb::ShowTime, "Y"},             {sb::CardsAnimate, "Y"},
      {sb::LanguageBase, "20000"},     {sb::CardMoveDelay, "10"},       {sb::ShowStatusBar, "N"},
      {sb::CurrentPlayer, "Player 1"}, {sb::ScoringSystem, "01"},       {sb::CurrentScore, ""},
      {sb::CardSizeLetter, "B"},       {sb::FadeBackground, "Y"},       {sb::ShowScore, "Y"},
      {sb::RandomBackground, "N"},     {sb::TableCursor, "10"},         {sb::CardsShadowed, "Y"},
      {sb::UntidyPiles, "N"},          {sb::QuitGameConfirm, "N"},      {sb::RandomCard, "N"},
      {sb::RandomDeck, "N"},           {sb::GameName, "Freecell"},      {sb::AutomaticFaceUp, "Y"},
      {sb::DealAnimation, "Y"},        {sb::RedealAnimation, "Y"},      {sb::ShowToolTips, "Y"},
      {sb::CustomBackgroundInUse, "N"}, {sb::RightClickToFoundations, "Y"}, {sb::RightClickToTableaus, "Y"},
      {sb::DoubleClickToFoundations, "Y"}, {sb::DoubleClickToTableaus, "N"}, {sb::ShowPartialHiddenCard, "Y"},
      {sb::CustomDeckInUse, "N"},      {sb::CustomCardSetInUse, "N"},   {sb::SoundsEnabled, "Y"},
      {sb::SoundsAbout, "Y"},          {sb::SoundsAutoplay, "Y"},       {sb::SoundsGameWon, "Y"},
      {sb::SoundsShuffle, "Y"},        {sb::SoundsPairing, "Y"},        {sb::SoundsStock, "Y"},
      {sb::SoundsTableau, "Y"},        {sb::SoundsFaceUp, "Y"},         {sb::SoundsCardDown, "Y"},
      {sb::SoundsCardUp, "Y"},         {sb::SoundsRedeal, "Y"},         {sb::SoundsFoundation, "Y"},
      {sb::SoundsRedealWithoutAnimation, "Y"},
  };
  for (const Case& c : defaults) EXPECT_EQ(f.Setting(c.field), c.value) << c.field.pos;

  const TMainGame& g = f.rs.gameObject;
  EXPECT_EQ(g.Word(mg::StatisticsDisabled), 0);
  EXPECT_EQ(g.Word(mg::FoundationMarkStyle), 0);
  EXPECT_EQ(g.Word(mg::RandomGameType), 2);
  EXPECT_EQ(g.Word(mg::AutoplayScope), 1);

  // The file now holds the three players, the current one and the first start.
  platform::IniFile file = f.File();
  EXPECT_EQ(file.ReadString("Preference", "UserDefault", ""), "Player 1");
  EXPECT_EQ(file.ReadString("Users", "User001", ""), "Player 1");
  EXPECT_EQ(file.ReadString("Users", "User002", ""), "Player 2");
  EXPECT_EQ(file.ReadString("Users", "User003", ""), "Player 3");
  EXPECT_EQ(file.ReadInteger("Parameters", "Run_Exe", 0), 1);
  EXPECT_EQ(GetRunCount(f.rs.settings), 1);
}

TEST(StartupCopy, ValuesAndRepairs) {
  struct Case {
    const char* lines;  // of [Preference]
    SettingField field;
    const char* value;
  };
  const Case cases[] = {
      {"Back_Card=0", sb::DeckBackNumber, "001"},
      {"Back_Card=7", sb::DeckBackNumber, "007"},
      {"Back_Card=1234", sb::DeckBackNumber, "011"},  // does not fit: the default, not "***"
      {"Background_Col=0", sb::BackgroundColor, "-2147483633"},
      {"Background_Col=255", sb::BackgroundColor, "255"},
      {"Background_Col=red", sb::BackgroundColor, "-2147483633"},
      {"Background_bmp=", sb::BackgroundPicture, "0"},
      {"Background_bmp=12", sb::BackgroundPicture, "12"},
      {"Cards_Animate=N", sb::CardsShadowed, "N"},  // Cards_Shadowed missing: follows Cards_Animate
      {"Cards_Animate=N\r\nCards_Shadowed=Y", sb::CardsShadowed, "Y"},
      {"Game=-1", sb::GameNumber, "-001"},
      {"Game=12", sb::GameNumber, "0012"},
      {"Game=8001", sb::GameNumber, "8001"},
      {"Game=123456", sb::GameNumber, "-001"},  // does not fit: no game
      {"Speed_Move_Card=150", sb::CardMoveDelay, "99"},
      {"Speed_Move_Card=-4", sb::CardMoveDelay, "0"},
      {"Cursor=12", sb::TableCursor, "12"},
      {"Cursor=30", sb::TableCursor, "10"},  // no such table cursor: the system arrow
      {"Card=4", sb::CardSetNumber, "004"},
      {"Card_Size=M", sb::CardSizeLetter, "M"},
      {"Customized_Background=/home/u/x.jpg", sb::CustomBackgroundInUse, "Y"},
      {"Customized_Deck=Mine", sb::CustomDeckInUse, "Y"},
      {"Customized_Cards_Set=Set1", sb::CustomCardSetInUse, "Y"},
      {"UserDefault=Bob", sb::CurrentPlayer, "Bob"},
      {"Game_name=  Klondike  ", sb::GameName, "Klondike"},
      {"sounds_enabled=N", sb::SoundsEnabled, "N"},
  };
  for (const Case& c : cases) {
    Fixture f;
    f.WriteCfg(std::string("[Preference]\r\n") + c.lines + "\r\n");
    CopySettingsToBuffer(f.rs.settings, f.rs.gameObject);
    EXPECT_EQ(f.Setting(c.field), c.value) << c.lines;
  }
}

TEST(StartupCopy, GameObjectWords) {
  struct Case {
    const char* file;
    int word;
    int16_t value;
  };
  const Case cases[] = {
      {"[Preference]\r\nDisable_Statistics=Y\r\n", mg::StatisticsDisabled, 1},
      {"[Preference]\r\nDisable_Statistics=y\r\n", mg::StatisticsDisabled, 0},
      {"[Preference]\r\nHighLights_Foundations_Mark=3\r\n", mg::FoundationMarkStyle, 3},
      {"[Settings]\r\nRandom_Game_Type=5\r\n", mg::RandomGameType, 5},
      {"[Preference]\r\nAutoPlay_All_Games=2\r\n", mg::AutoplayScope, 2},
  };
  for (const Case& c : cases) {
    Fixture f;
    f.WriteCfg(c.file);
    CopySettingsToBuffer(f.rs.settings, f.rs.gameObject);
    EXPECT_EQ(f.rs.gameObject.Word(c.word), c.value) << c.file;
  }
}

TEST(StartupCopy, CardSetDefaultFollowsTheColours) {
  struct Case {
    int bitsPerPixel;
    const char* value;
  };
  for (const Case& c : {Case{32, "001"}, Case{16, "001"}, Case{8, "003"}}) {
    Fixture f;
    platform::ScreenInfo screen;
    screen.bitsPerPixel = c.bitsPerPixel;
    platform::SetScreenOverride(&screen);
    CopySettingsToBuffer(f.rs.settings, f.rs.gameObject);
    platform::SetScreenOverride(nullptr);
    EXPECT_EQ(f.Setting(sb::CardSetNumber), c.value) << c.bitsPerPixel;
  }
}

TEST(StartupCopy, RunCountStopsAt51) {
  struct Case {
    const char* stored;
    int after;
  };
  for (const Case& c : {Case{"0", 1}, Case{"4", 5}, Case{"50", 51}, Case{"51", 51}, Case{"abc", 1}}) {
    Fixture f;
    f.WriteCfg(std::string("[Parameters]\r\nRun_Exe=") + c.stored + "\r\n");
    CopySettingsToBuffer(f.rs.settings, f.rs.gameObject);
    EXPECT_EQ(GetRunCount(f.rs.settings), c.after) << c.stored;
  }
}

// A settings file the program may not write: the start-up copy says so (once, by its result),
// and the run count it could not store stays as it was.
TEST(StartupCopy, ReportsASettingsFileItCannotWrite) {
  Fixture f;
  EXPECT_TRUE(CopySettingsToBuffer(f.rs.settings, f.rs.gameObject));
  ASSERT_EQ(::chmod(f.dir.File("Data/Cfg.dat").c_str(), 0444), 0);
  EXPECT_FALSE(CopySettingsToBuffer(f.rs.settings, f.rs.gameObject));
  EXPECT_EQ(GetRunCount(f.rs.settings), 1);
  // No data folder at all.
  Fixture bare;
  ASSERT_EQ(::rmdir(bare.dir.File("Data").c_str()), 0);
  EXPECT_FALSE(CopySettingsToBuffer(bare.rs.settings, bare.rs.gameObject));
}

// Random_Game_Type goes back at shut-down as it was read, whatever its size.
TEST(StartupCopy, RandomGameTypeIsWrittenBackAsRead) {
  for (const char* stored : {"5", "70000", "-40000"}) {
    Fixture f;
    f.WriteCfg(std::string("[Settings]\r\nRandom_Game_Type=") + stored + "\r\n");
    CopySettingsToBuffer(f.rs.settings, f.rs.gameObject);
    f.WriteCfg("[Settings]\r\nRandom_Game_Type=1\r\n");
    EXPECT_TRUE(WriteBackRandomGameType(f.rs.settings));
    EXPECT_EQ(f.File().ReadString("Settings", "Random_Game_Type", ""), stored);
  }
}

TEST(StartupCopy, KnownPlayersAreKeptWhenNoneIsCurrent) {
  Fixture f;
  f.WriteCfg("[Preference]\r\nUserDefault=\r\n\r\n[Users]\r\nUser001=\r\nUser002=Alice\r\nUser003=Bob\r\n");
  CopySettingsToBuffer(f.rs.settings, f.rs.gameObject);
  EXPECT_EQ(f.Setting(sb::CurrentPlayer), "Alice");
  platform::IniFile file = f.File();
  EXPECT_EQ(file.ReadString("Preference", "UserDefault", ""), "Alice");
  EXPECT_EQ(file.ReadString("Users", "User001", "?"), "");
  EXPECT_EQ(file.ReadString("Users", "User002", ""), "Alice");
  EXPECT_EQ(file.ReadString("Users", "User003", ""), "Bob");
}

TEST(StartupCopy, HandEditedFile) {
  Fixture f;
  f.WriteCfg(*platform::ReadFileBytes(std::string(MIRTELLO_FIXTURES) + "/settings/hand_edited.dat"));
  CopySettingsToBuffer(f.rs.settings, f.rs.gameObject);
  struct Case {
    SettingField field;
    const char* value;
  };
  const Case cases[] = {
      {sb::BackgroundDefault, "Y"}, {sb::GameName, "Spider"}, {sb::GameNumber, "0012"},
      {sb::TableCursor, "10"},      {sb::CurrentPlayer, "Bob[Users]"}, {sb::ShowTime, "N"},
      {sb::CardMoveDelay, "99"},
  };
  for (const Case& c : cases) EXPECT_EQ(f.Setting(c.field), c.value) << c.field.pos;
  platform::IniFile file = f.File();
  EXPECT_EQ(file.ReadInteger("Parameters", "Run_Exe", 0), 8);
  EXPECT_EQ(file.ReadString("Users", "User001", ""), "Alice");  // a current player: no first-run players
}

}  // namespace
