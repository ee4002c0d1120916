#include <gtest/gtest.h>

#include <QGuiApplication>

#include <string>
#include <vector>

#include "core/run_state.h"
#include "core/settings.h"
#include "core/stat_files.h"
#include "engine/statistics_store.h"
#include "platform/paths.h"
#include "platform/random.h"
#include "support/fakes.h"
#include "support/main_window_fake.h"

namespace {

using testing_support::RecordingDialogs;
using testing_support::RecordingMainWindow;
using testing_support::TempFolder;
using testing_support::VirtualClock;

const std::string kCorruptMessage =
    "It appears as if the Internet Single Game Values are incorrect or corrupted.\r"
    "The Internet Single Game Values will be deleted and reset to zero.";

std::string Fixture(const std::string& name) {
  return platform::ReadFileBytes(std::string(MIRTELLO_FIXTURES) + "/stats/" + name).value();
}

class StatisticsStore : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SeedRandom(7);
    InitSettings(state.settings, true, tmp.path());
    tmp.Write("Data/Cfg.dat", "");
    CountThisDeal();
  }
  void CountThisDeal() {
    state.gameObject.SetWord(mg::CountsForStatistics, 1);
    state.gameObject.SetWord(mg::StatisticsDisabled, 0);
    state.gameObject.SetWord(mg::FirstMoveState, 1);
  }
  // Counts wins and losses through the counting mode.
  void Play(int game, const std::string& player, int wins, int losses) {
    for (int i = 0; i < wins; ++i) ASSERT_TRUE(UpdateSingleGameCounters(state, window, game, player, "01", false, true));
    for (int i = 0; i < losses; ++i)
      ASSERT_TRUE(UpdateSingleGameCounters(state, window, game, player, "01", false, false));
  }
  std::pair<int, int> Read(int game, const std::string& player) {
    SingleGameCounters c;
    EXPECT_TRUE(ReadSingleGameCounters(state, window, game, player, c)) << game << " " << player;
    return {c.won, c.lost};
  }
  std::string CounterFile() const { return tmp.File("Data/Stat_uni.dat"); }

  TempFolder tmp;
  RecordingDialogs dialogs;
  VirtualClock clock;
  RecordingMainWindow window;
  RunState state;
};

TEST_F(StatisticsStore, CountersRoundTrip) {
  EXPECT_EQ(Read(1, "Bob"), std::make_pair(0, 0));  // never played: zero, and a success
  EXPECT_TRUE(platform::FileExists(CounterFile()));
  Play(1, "Bob", 3, 2);
  Play(1, "Bobby", 1, 0);
  Play(7999, "Bob", 0, 1);
  EXPECT_EQ(Read(1, "Bob"), std::make_pair(3, 2));
  EXPECT_EQ(Read(1, "Bobby"), std::make_pair(1, 0));
  EXPECT_EQ(Read(7999, "Bob"), std::make_pair(0, 1));
  EXPECT_EQ(Read(2, "Bob"), std::make_pair(0, 0));

  SingleGameCounters c;
  ASSERT_TRUE(ReadSingleGameCounters(state, window, 1, "Bob", c));
  EXPECT_EQ(c.wonRecord.size(), 16u);
  EXPECT_EQ(c.wonRecord.find_first_not_of("0123456789"), std::string::npos);
  ASSERT_TRUE(ReadSingleGameCounters(state, window, 5, "Bob", c));
  EXPECT_EQ(c.lostRecord, std::string(30, '0'));

  // The stored values are enciphered, and the file is in ini layout.
  std::vector<std::string> values;
  EXPECT_TRUE(ReadSectionValues(CounterFile(), "Bob", {"GW-0001", "GL-0001", "GL-7999"}, values, {}));
  for (const std::string& v : values) {
    EXPECT_EQ(v.size(), 16u);
    EXPECT_EQ(v.find_first_of("0123456789"), std::string::npos) << v;
  }

  ASSERT_TRUE(UpdateSingleGameCounters(state, window, 1, "Bob", "01", true, false));
  EXPECT_EQ(Read(1, "Bob"), std::make_pair(0, 0));
  EXPECT_EQ(Read(1, "Bobby"), std::make_pair(1, 0));
  EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(StatisticsStore, OnlyCountingDealsCount) {
  struct Case {
    int counts, disabled, firstMove;
    bool counted;
  };
  const Case cases[] = {{1, 0, 1, true},  {1, 0, -1, true}, {0, 0, 1, false},
                        {1, 1, 1, false}, {1, 0, 0, false}, {2, 2, 1, true}};
  int expected = 0;
  for (const Case& c : cases) {
    state.gameObject.SetWord(mg::CountsForStatistics, c.counts);
    state.gameObject.SetWord(mg::StatisticsDisabled, c.disabled);
    state.gameObject.SetWord(mg::FirstMoveState, c.firstMove);
    EXPECT_TRUE(UpdateSingleGameCounters(state, window, 4, "Ann", "01", false, true));
    if (c.counted) ++expected;
    EXPECT_EQ(Read(4, "Ann").first, expected) << c.counts << c.disabled << c.firstMove;
  }
  // Force zero needs no counting deal.
  state.gameObject.SetWord(mg::CountsForStatistics, 0);
  EXPECT_TRUE(UpdateSingleGameCounters(state, window, 4, "Ann", "01", true, false));
  EXPECT_EQ(Read(4, "Ann").first, 0);
}

TEST_F(StatisticsStore, GamesFrom8000AreNeverReadOrWritten) {
  for (int game : {8000, 9999, -1}) {
    SingleGameCounters c;
    c.won = 5;
    EXPECT_TRUE(ReadSingleGameCounters(state, window, game, "Bob", c));
    EXPECT_EQ(c.won, 5);  // nothing read
    EXPECT_TRUE(UpdateSingleGameCounters(state, window, game, "Bob", "01", false, true));
    EXPECT_TRUE(UpdateSingleGameCounters(state, window, game, "Bob", "01", true, false));
  }
  EXPECT_FALSE(platform::FileExists(CounterFile()));
}

// Every single changed character of a stored value is found, and the file is reset once.
TEST_F(StatisticsStore, ATamperedCounterIsDetected) {
  for (const char* key : {"GW-0003", "GL-0003"}) {
    for (size_t pos = 0; pos < 16; ++pos) {
      platform::DeleteFile(CounterFile());
      Play(3, "Bob", 3, 2);
      Play(3, "Eve", 1, 1);
      std::string bytes = platform::ReadFileBytes(CounterFile()).value();
      const size_t section = bytes.find("[Bob]");
      const size_t at = bytes.find(std::string(key) + "=", section) + 8 + pos;
      // A neighbouring character.
      bytes[at] = char(bytes[at] == 'r' ? bytes[at] - 1 : bytes[at] + 1);
      tmp.Write("Data/Stat_uni.dat", bytes);

      dialogs.boxes.clear();
      window.calls.clear();
      const int64_t before = clock.waitedMs;
      SingleGameCounters c;
      EXPECT_FALSE(ReadSingleGameCounters(state, window, 3, "Bob", c)) << key << " " << pos;
      ASSERT_EQ(dialogs.boxes.size(), 1u) << key << " " << pos;
      EXPECT_EQ(dialogs.boxes[0].text, kCorruptMessage);
      EXPECT_EQ(window.calls, std::vector<std::string>{"RefreshMainWindow"});
      EXPECT_EQ(clock.waitedMs - before, 2000);
      EXPECT_FALSE(platform::FileExists(CounterFile()));
      // Starts again from zero, with no second message.
      EXPECT_EQ(Read(3, "Bob"), std::make_pair(0, 0));
      EXPECT_EQ(Read(3, "Eve"), std::make_pair(0, 0));
      EXPECT_EQ(dialogs.boxes.size(), 1u);
    }
  }
}

TEST_F(StatisticsStore, ValuesThatAreNoNumbersAreCorrupt) {
  const std::vector<std::string> bad = {"", "short", std::string(16, 'z'), std::string(40, '~')};
  for (const std::string& value : bad) {
    tmp.Write("Data/Stat_uni.dat", "[Bob]\r\nGW-0001=" + value + "\r\n");
    dialogs.boxes.clear();
    SingleGameCounters c;
    EXPECT_FALSE(ReadSingleGameCounters(state, window, 1, "Bob", c)) << value;
    EXPECT_EQ(dialogs.boxes.size(), 1u);
    dialogs.boxes.clear();
    tmp.Write("Data/Stat_uni.dat", "[Bob]\r\nGL-0001=" + value + "\r\n");
    EXPECT_FALSE(UpdateSingleGameCounters(state, window, 1, "Bob", "01", true, false)) << value;
    EXPECT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_FALSE(platform::FileExists(CounterFile()));  // the update stopped after the reset
  }
}

TEST_F(StatisticsStore, TheResetFindsTheFileWhateverItsSpelling) {
  tmp.Write("Data/STAT_UNI.DAT", "[Bob]\r\nGW-0001=broken\r\n");
  SingleGameCounters c;
  EXPECT_FALSE(ReadSingleGameCounters(state, window, 1, "Bob", c));
  EXPECT_FALSE(platform::FileExists(tmp.path() + "Data\\Stat_uni.dat"));
  for (int game = 0; game < 50; ++game) EXPECT_TRUE(ReadSingleGameCounters(state, window, game, "Bob", c));
  EXPECT_EQ(dialogs.boxes.size(), 1u);
}

TEST_F(StatisticsStore, HostileNamesNeverReachTheFile) {
  for (const std::string& name : {std::string("Bob]\r\n[Eve"), std::string("a=b"), std::string(31, 'x')}) {
    SingleGameCounters c;
    EXPECT_FALSE(ReadSingleGameCounters(state, window, 1, name, c));
    EXPECT_FALSE(UpdateSingleGameCounters(state, window, 1, name, "01", true, false));
    dialogs.boxes.clear();
    EXPECT_FALSE(ResetStatistics(state, window, tmp.path(), "0", name, true, false));
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, StatsNameRefusal(name));
  }
  EXPECT_FALSE(platform::FileExists(CounterFile()));
  dialogs.boxes.clear();
  EXPECT_FALSE(ResetStatistics(state, window, tmp.path(), "1]\r\n[2", "Bob", false, false));
  EXPECT_EQ(dialogs.boxes.size(), 1u);
}

class ResetFixture : public StatisticsStore {
 protected:
  void SetUp() override {
    StatisticsStore::SetUp();
    tmp.Write("Data/Stat.dat", Fixture("stat_crlf.dat"));
    tmp.Write("Data/Stat_log.dat", Fixture("stat_log.dat"));
    Play(1, "Bob", 2, 1);
    Play(3, "Bob", 1, 4);
    Play(5, "Bob", 6, 6);  // a game that the statistics file does not hold
    Play(1, "Bobby", 1, 1);
    Play(3, "Eve", 2, 2);
  }
  std::string Entry(const std::string& section, const std::string& player) {
    std::vector<std::string> v;
    ReadSectionValues(tmp.File("Data/Stat.dat"), section, {player}, v, {"<none>"});
    return v[0];
  }
  std::vector<std::string> LogLines() { return platform::ReadTextLines(tmp.File("Data/Stat_log.dat")).value(); }
  std::vector<std::string> FixtureLog() {
    return platform::ReadTextLines(std::string(MIRTELLO_FIXTURES) + "/stats/stat_log.dat").value();
  }
};

TEST_F(ResetFixture, DeletingAPlayerResetsThatPlayerOnly) {
  ASSERT_TRUE(ResetStatistics(state, window, tmp.path(), "0", " Bob ", true, false));
  for (const char* section : {"1", "2", "3"}) EXPECT_EQ(Entry(section, "Bob"), kGameStatsResetLine) << section;
  EXPECT_NE(Entry("1", "Bobby"), kGameStatsResetLine);
  EXPECT_NE(Entry("1", "Ann"), kGameStatsResetLine);
  EXPECT_NE(Entry("3", "Eve"), kGameStatsResetLine);
  EXPECT_EQ(Entry("Version", "Version"), "0300");
  EXPECT_EQ(Entry("Version", "Bob"), "<none>");

  EXPECT_EQ(Read(1, "Bob"), std::make_pair(0, 0));
  EXPECT_EQ(Read(3, "Bob"), std::make_pair(0, 0));
  EXPECT_EQ(Read(5, "Bob"), std::make_pair(6, 6));  // only the statistics file's games
  EXPECT_EQ(Read(1, "Bobby"), std::make_pair(1, 1));
  EXPECT_EQ(Read(3, "Eve"), std::make_pair(2, 2));

  const auto fixture = FixtureLog();
  EXPECT_EQ(LogLines(), (std::vector<std::string>{fixture[1], fixture[3], fixture[5]}));
  EXPECT_TRUE(dialogs.boxes.empty());
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);  // the hourglass is gone again
}

TEST_F(ResetFixture, OneGameOfOnePlayer) {
  ASSERT_TRUE(ResetStatistics(state, window, tmp.path(), "3", "Bob", false, false));
  EXPECT_EQ(Entry("3", "Bob"), kGameStatsResetLine);
  EXPECT_NE(Entry("1", "Bob"), kGameStatsResetLine);
  EXPECT_EQ(Read(3, "Bob"), std::make_pair(0, 0));
  EXPECT_EQ(Read(1, "Bob"), std::make_pair(2, 1));
  EXPECT_EQ(LogLines(), FixtureLog());  // the log holds no line of game 3 for Bob

  ASSERT_TRUE(ResetStatistics(state, window, tmp.path(), "1", "Bob", false, false));
  const auto fixture = FixtureLog();
  EXPECT_EQ(LogLines(), (std::vector<std::string>{fixture[1], fixture[2], fixture[3], fixture[4], fixture[5]}));
}

TEST_F(ResetFixture, OneGameOfAllPlayers) {
  ASSERT_TRUE(ResetStatistics(state, window, tmp.path(), "3", "", false, true));
  EXPECT_EQ(Entry("3", "Bob"), kGameStatsResetLine);
  EXPECT_EQ(Entry("3", "Eve"), kGameStatsResetLine);
  EXPECT_NE(Entry("1", "Bob"), kGameStatsResetLine);
  EXPECT_EQ(Read(3, "Eve"), std::make_pair(0, 0));
  EXPECT_EQ(Read(1, "Bob"), std::make_pair(2, 1));
  const auto fixture = FixtureLog();
  EXPECT_EQ(LogLines(), (std::vector<std::string>{fixture[0], fixture[1], fixture[2], fixture[4], fixture[5]}));
}

TEST_F(ResetFixture, AllGamesOfAllPlayers) {
  ASSERT_TRUE(ResetStatistics(state, window, tmp.path(), "0", "", true, true));
  EXPECT_EQ(platform::ReadFileBytes(tmp.File("Data/Stat.dat")).value(), "[Version]\r\nVersion=0300\r\n");
  EXPECT_FALSE(platform::FileExists(CounterFile()));
  EXPECT_FALSE(platform::FileExists(tmp.File("Data/Stat_log.dat")));
}

TEST_F(ResetFixture, ACorruptCounterFileGivesOneMessage) {
  std::string bytes = platform::ReadFileBytes(CounterFile()).value();
  bytes[bytes.find("GW-0001=") + 9] = 'x';
  tmp.Write("Data/Stat_uni.dat", bytes);
  ASSERT_TRUE(ResetStatistics(state, window, tmp.path(), "0", "Bob", true, false));
  ASSERT_EQ(dialogs.boxes.size(), 1u);
  EXPECT_EQ(dialogs.boxes[0].text, kCorruptMessage);
  for (const char* section : {"1", "2", "3"}) EXPECT_EQ(Entry(section, "Bob"), kGameStatsResetLine) << section;
  EXPECT_EQ(Read(5, "Bob"), std::make_pair(0, 0));
}

TEST_F(ResetFixture, AFailedWriteStopsTheReset) {
  const std::string before = platform::ReadFileBytes(tmp.File("Data/Stat.dat")).value();
  const std::string log = platform::ReadFileBytes(tmp.File("Data/Stat_log.dat")).value();
  platform::SetReplaceFaultForTesting(platform::ReplaceStep::Write);
  const bool ok = ResetStatistics(state, window, tmp.path(), "0", "Bob", true, false);
  platform::SetReplaceFaultForTesting(platform::ReplaceStep::None);
  EXPECT_FALSE(ok);
  EXPECT_EQ(platform::ReadFileBytes(tmp.File("Data/Stat.dat")).value(), before);
  EXPECT_EQ(platform::ReadFileBytes(tmp.File("Data/Stat_log.dat")).value(), log);
  EXPECT_EQ(dialogs.boxes.size(), 2u);  // one for the statistics file, one for the log
  EXPECT_EQ(Read(1, "Bob"), std::make_pair(2, 1));
}

TEST(SeriesFiles, NumberedSeriesFiles) {
  struct Case {
    std::vector<const char*> files;
    bool plain, numbered, seriesKept;
  };
  const Case cases[] = {
      {{"Stat_e07.dat"}, true, true, true},
      {{"STAT_E99.DAT"}, true, true, true},
      {{"Stat_ex.dat"}, true, false, true},
      {{"Stat_e123.dat"}, true, false, true},
      {{}, false, false, false},
      {{"Stat_e.dat", "Stat_e00.dat"}, true, true, true},
  };
  for (const Case& c : cases) {
    TempFolder tmp;
    tmp.Write("Data/Series_e01.dat", "s");
    for (const char* f : c.files) tmp.Write(std::string("Data/") + f, "x");
    EXPECT_EQ(SeriesFileExists(tmp.path(), false), c.plain) << c.files.size();
    EXPECT_TRUE(platform::FileExists(tmp.path() + "Data\\Series_e01.dat"));
    EXPECT_EQ(SeriesFileExists(tmp.path(), true), c.numbered) << c.files.size();
    EXPECT_EQ(platform::FileExists(tmp.path() + "Data\\Series_e01.dat"), c.seriesKept) << c.files.size();
  }
}

}  // namespace
