// Start-up and shut-down of the program: the fatal starts, the first run, the remembered game,
// the close query and the close.
#include <sys/stat.h>

#include <filesystem>

#include <QAction>
#include <QCoreApplication>
#include <QTimer>
#include <QToolButton>

#include "core/settings.h"
#include "core/state.h"
#include "shell/shell_fixture.h"
#include "shell/table_widget.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> FolderContent(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::recursive_directory_iterator(folder)) names.push_back(e.path().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

TEST_F(ShellTest, AStartThatCannotUseItsFilesShowsTheRealPathEndsWithAFailureAndWritesNothing) {
  struct Case {
    const char* what;
    std::function<void(ShellTest&)> prepare;
    const char* pathInBox;
  };
  const Case cases[] = {
      {"no resource library", [](ShellTest& t) { fs::remove(t.folder.File("TRV.RGF")); }, "TRV.RGF"},
      {"a resource library that is no module",
       [](ShellTest& t) {
         fs::remove(t.folder.File("TRV.RGF"));
         t.folder.Write("TRV.RGF", "not a module");
       },
       "TRV.RGF"},
      {"no game data", [](ShellTest& t) { fs::remove(t.folder.File("GAMES.DAT")); }, "GAMES.DAT"},
      {"game data without a catalogue",
       [](ShellTest& t) {
         fs::remove(t.folder.File("GAMES.DAT"));
         t.folder.Write("GAMES.DAT", "[Sect2]\r\n1=2\r\n");
       },
       "GAMES.DAT"},
      {"a settings file of binary data",
       [](ShellTest& t) { t.WriteSettings(std::string("[Preference]\r\nGame=1\r\n\0\0\x01", 25)); }, "DATA/Cfg.dat"},
      {"a folder in place of the settings file",
       [](ShellTest& t) { fs::create_directories(t.folder.File("DATA/Cfg.dat")); }, "DATA/Cfg.dat"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    fs::remove_all(folder.path());
    fs::create_directories(folder.path());
    SetUp();
    c.prepare(*this);
    const auto before = FolderContent(folder.path());
    dialogs.boxes.clear();
    int code = 0;
    try {
      Create();
    } catch (const testing_support::ProcessTerminated& e) {
      code = e.code;
    }
    EXPECT_NE(code, 0);
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_NE(dialogs.boxes[0].text.find(folder.path()), std::string::npos) << dialogs.boxes[0].text;
    EXPECT_NE(dialogs.boxes[0].text.find(c.pathInBox), std::string::npos) << dialogs.boxes[0].text;
    EXPECT_EQ(FolderContent(folder.path()), before);
  }
}

TEST_F(ShellTest, AFirstRunMakesThreePlayersCountsTheStartAndSwitchesAutoplayOn) {
  Create();
  const platform::IniFile ini = Settings();
  EXPECT_EQ(ini.ReadString("Users", "User001", ""), "Player 1");
  EXPECT_EQ(ini.ReadString("Users", "User002", ""), "Player 2");
  EXPECT_EQ(ini.ReadString("Users", "User003", ""), "Player 3");
  EXPECT_EQ(ini.ReadString("Preference", "UserDefault", ""), "Player 1");
  EXPECT_EQ(ReadSetting(rs->settings, sb::CurrentPlayer), "Player 1");
  EXPECT_EQ(ini.ReadInteger("Parameters", "Run_Exe", 0), 1);
  EXPECT_TRUE(w->mnuAutoPlay->isChecked());
  EXPECT_TRUE(w->tbAutoPlay->isChecked());
  EXPECT_TRUE(w->tbAutoPlay1->isChecked());
  // Game 1 is remembered by default and found in the catalogue.
  EXPECT_EQ(ReadSettingNumber(rs->settings, sb::GameNumber, -1), 1);
  EXPECT_EQ(ReadSetting(rs->settings, sb::GameName), "Freecell");
  EXPECT_EQ(GetStateFlag(rs->state, StartupPendingFlag), 1);
  EXPECT_TRUE(fs::exists(folder.File("TRVV0620.DAT")));
}

// A settings file that cannot be written is said once at the start, with its path; the start
// goes on with the values read.
TEST_F(ShellTest, ASettingsFileThatCannotBeWrittenIsSaidOnce) {
  WriteSettings("[Users]\r\nUser001=Anna\r\n");
  ASSERT_EQ(::chmod(folder.File("DATA/Cfg.dat").c_str(), 0444), 0);
  Create();
  ASSERT_EQ(dialogs.boxes.size(), 1u);
  EXPECT_NE(dialogs.boxes[0].text.find("cannot be saved"), std::string::npos);
  EXPECT_NE(dialogs.boxes[0].text.find(folder.path()), std::string::npos) << dialogs.boxes[0].text;
  EXPECT_EQ(ReadSetting(rs->settings, sb::CurrentPlayer), "Anna");
  ::chmod(folder.File("DATA/Cfg.dat").c_str(), 0644);
}

TEST_F(ShellTest, ExistingPlayersStayAndTheStartCountStopsAt51) {
  WriteSettings("[Users]\r\nUser001=Anna\r\nUser002=Bruno\r\n[Parameters]\r\nRun_Exe=51\r\n");
  Create();
  const platform::IniFile ini = Settings();
  EXPECT_EQ(ini.ReadString("Users", "User001", ""), "Anna");
  EXPECT_EQ(ini.ReadString("Users", "User002", ""), "Bruno");
  EXPECT_EQ(ini.ReadString("Users", "User003", "none"), "none");
  EXPECT_EQ(ReadSetting(rs->settings, sb::CurrentPlayer), "Anna");
  EXPECT_EQ(ini.ReadInteger("Parameters", "Run_Exe", 0), 51);
}

TEST_F(ShellTest, TheFifthStartOffersTheNewsletterAtTheFirstActivation) {
  int offers = 0;
  hooks.newsletterOffer = [&] { ++offers; };
  WriteSettings("[Parameters]\r\nRun_Exe=4\r\n");
  Start(false);
  EXPECT_EQ(Settings().ReadInteger("Parameters", "Run_Exe", 0), 5);
  EXPECT_EQ(offers, 0);
  w->m_AppActivate();
  EXPECT_EQ(offers, 1);
  EXPECT_EQ(GetStateFlag(rs->state, StartupPendingFlag), 0);
  w->m_AppActivate();  // later activations do not repeat the start-up work
  EXPECT_EQ(offers, 1);
}

TEST_F(ShellTest, TheFirstActivationOpensTheChooserUnlessASeriesFileExists) {
  for (bool series : {false, true}) {
    SCOPED_TRACE(series);
    int chooser = 0;
    hooks.openGame = [&] {
      ++chooser;
      return std::optional<ShellHooks::ChosenGame>();
    };
    hooks.seriesFileExists = [series] { return series; };
    Start();
    EXPECT_EQ(chooser, series ? 0 : 1);
    w.reset();
    FreeGlobals(rs);
  }
}

TEST_F(ShellTest, ARememberedGameTheCatalogueLacksOrACustomGameIsForgotten) {
  for (int game : {8000, 9999, 7000}) {
    SCOPED_TRACE(game);
    Settings().WriteInteger("Preference", "Game", game);
    Create();
    EXPECT_EQ(ReadSetting(rs->settings, sb::GameNumber), "-001");
    EXPECT_EQ(ReadSetting(rs->settings, sb::GameName), "");
    w.reset();
    FreeGlobals(rs);
  }
}

TEST_F(ShellTest, TheTableCursorSettingGivesTheTableItsCursor) {
  Settings().WriteInteger("Preference", "Cursor", 12);
  Create();
  EXPECT_EQ(ReadSettingNumber(rs->settings, sb::TableCursor, 0), 12);
  EXPECT_TRUE(w->imgSfondo->testAttribute(Qt::WA_SetCursor));
}

TEST_F(ShellTest, TheCloseQueryAsksWhenTheSettingsWantItAndStoresThePlacement) {
  struct Case {
    const char* confirmQuit;
    bool answer;
    bool closes;
    int asked;
  };
  const Case cases[] = {{"N", true, true, 0}, {"Y", true, true, 1}, {"Y", false, false, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.confirmQuit) + (c.answer ? " OK" : " Cancel"));
    Start();
    Settings().WriteString("Preference", "ConfirmQuit", c.confirmQuit);
    dialogs.confirmations.clear();
    dialogs.confirmAnswer = c.answer;
    rs->gameObject.SetWord(mg::CloseRequested, 1);
    EXPECT_EQ(w->FormCloseQuery(), c.closes);
    EXPECT_EQ(int(dialogs.confirmations.size()), c.asked);
    if (c.asked) {
      EXPECT_EQ(dialogs.confirmations[0], "Exit Mirtello?");
    }
    if (!c.closes) {
      EXPECT_EQ(rs->gameObject.Word(mg::CloseRequested), 0);
    }
    EXPECT_EQ(Settings().ReadString("Preference", "MainWindowState_Maximized", ""), "N");
    EXPECT_EQ(Settings().ReadInteger("Preference", "MainWindowState_Width", 0), w->width());
    w.reset();
    FreeGlobals(rs);
  }
}

TEST_F(ShellTest, ACloseDuringTheWinningAnimationStopsItAndIsHeldBack) {
  Start();
  Settings().WriteString("Preference", "ConfirmQuit", "Y");
  w->InstallAnimationInputFilter();
  SetStateFlag(rs->state, WinAnimationRunningFlag, 1);
  EXPECT_FALSE(w->FormCloseQuery());
  EXPECT_TRUE(dialogs.confirmations.empty());
  EXPECT_EQ(GetStateFlag(rs->state, WinAnimationRunningFlag), 0);
  EXPECT_EQ(rs->gameObject.Word(mg::CloseRequested), 1);
  EXPECT_FALSE(platform::InputFilterSlot::Instance().Hook());
}

TEST_F(ShellTest, TheCloseStoresAutoplayAndTheRandomGameTypeAndStopsDrawing) {
  Start();
  w->mnuAutoPlayClick();  // off
  w->close();
  EXPECT_TRUE(w->Closed());
  EXPECT_FALSE(w->Timer1->isActive());
  EXPECT_EQ(Settings().ReadString("Preference", "AutoPlay", ""), "N");
  EXPECT_EQ(Settings().ReadInteger("Settings", "Random_Game_Type", 0), 2);
  // Nothing of the window uses the shared state once it is closed.
  FreeGlobals(rs);
  w->Timer1Timer();
  w->FormResize();
  w->RepaintTable();
  w->resize(700, 500);
  QCoreApplication::processEvents();
}

TEST_F(ShellTest, TheStartDecodesNoCardOrCursorBeforeItIsNeeded) {
  Create();
  for (const QImage& face : rs->pictures.CardFaces) EXPECT_TRUE(face.isNull());
  EXPECT_TRUE(rs->pictures.DeckBack.isNull());
  // The first deal sets the game up and decodes its cards then.
  RestoreMainWindowPlacement(*w);
  ShowMainWindow(*w);
  w->m_AppActivate();
  w->mnuNew->trigger();
  EXPECT_FALSE(rs->pictures.CardFaces[0].isNull());
  EXPECT_FALSE(rs->pictures.DeckBack.isNull());
}
