#include "shell/startup.h"

#include <QApplication>
#include <QFrame>
#include <QMenu>
#include <QGuiApplication>
#include <QIcon>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "core/catalog.h"
#include "core/helpers.h"
#include "core/resources.h"
#include "core/settings.h"
#include "core/state.h"
#include "platform/cursors.h"
#include "core/stat_files.h"
#include "engine/end_of_game.h"
#include "engine/statistics_store.h"
#include "platform/dialogs.h"
#include "platform/help.h"
#include "platform/paths.h"
#include "platform/random.h"
#include "platform/resmodule.h"
#include "platform/screen.h"
#include "platform/screen_cursor.h"
#include "platform/text.h"
#include "presentation/card_images.h"
#include "shell/main_texts.h"
#include "shell/placeholders.h"
#include "shell/main_window.h"
#include "shell/shell_hooks.h"
#include "shell/about_box.h"
#include "shell/advice_box.h"
#include "shell/customize_form.h"
#include "shell/dialog_host.h"
#include "shell/game_chooser.h"
#include "shell/game_switching.h"
#include "shell/players_form.h"
#include "shell/memory_end.h"
#include "shell/newsletter.h"
#include "shell/single_game_form.h"
#include "shell/splash_form.h"
#include "shell/table_widget.h"

namespace {

constexpr const char* kResourceLibraryName = "TRV.RGF";
constexpr const char* kVersionMarkerFile = "TRVV0620.DAT";
constexpr const char* kVersionDigits = "0620";
constexpr int kDragImageWidth = 100, kDragImageHeight = 200;
// After the first show the start-up work runs even when no window manager ever activates the
// program.
constexpr int kActivationFallbackMs = 1500;

constexpr const char* kColourAdvice =
    "At this time your video driver supports 256 colors or less. This program takes advantage of the 16 bit "
    "(65,536 colors) or the 24 bit (16.8 million colors) palettes or higher resolutions. \r"
    "If your video driver allows High or True color mode settings (16 bit or 24 bit), modify your screen resolution "
    "using the Display Properties Settings in the Control Panel.";

// With MIRTELLO_STARTUP_TIMES set, every start-up step's time and the time since the start of
// main go to stderr, so that a slow start shows which step costs what.
class StartupSteps {
 public:
  StartupSteps() : on_(std::getenv("MIRTELLO_STARTUP_TIMES") != nullptr), start_(Clock::now()), last_(start_) {}
  void Done(const char* step) {
    if (!on_) return;
    const Clock::time_point now = Clock::now();
    std::fprintf(stderr, "start-up: %-28s %8.2f ms (at %8.2f ms)\n", step, Ms(now - last_), Ms(now - start_));
    last_ = now;
  }

 private:
  using Clock = std::chrono::steady_clock;
  static double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }
  bool on_;
  Clock::time_point start_, last_;
};

[[noreturn]] void FatalBox(platform::BoxIcon icon, const std::string& title, const std::string& text) {
  platform::GetDialogs().MessageBox(icon, title, text);
  platform::TerminateProcess(1);  // a failed start is not a success
}

// A settings file that is there but cannot be read as text (unreadable, or binary data) is
// left alone: rewriting it would lose what it holds.
bool SettingsFileDamaged(const std::string& path) {
  if (!platform::FileExists(path)) return false;
  if (platform::FolderExists(path)) return true;
  auto bytes = platform::ReadFileBytes(path);
  return !bytes || bytes->find('\0') != std::string::npos;
}

// Game numbers up to this are looked for; every catalogue starts far below it.
constexpr int kLowestGamesLooked = 1000;

bool CatalogListsAGame(const GamesCatalog& catalog) {
  for (int n = 0; n < kLowestGamesLooked; ++n)
    if (FindGameIndex(catalog, n) >= 0) return true;
  return false;
}

// Everything the start-up needs from the program folder, checked before anything is written.
void CheckProgramFiles(RunState& rs) {
  const std::string folder = ProgramFolder(rs.settings);
  const std::string library = platform::ResolvePath(folder + kResourceLibraryName);
  std::shared_ptr<platform::ResourceModule> module = platform::ResourceModule::Open(library);
  if (!module || !module->IsOpen())
    FatalBox(platform::BoxIcon::Error, platform::ProgramTitle(), "Can't find/load " + library);
  SetResLibHandle(rs.state, std::move(module));
  // A missing or unreadable game-data file ends the start with its own box; one that lists no
  // game is damaged just as much.
  LoadGamesCatalog(rs);
  if (!CatalogListsAGame(rs.gamesCatalog))
    FatalBox(platform::BoxIcon::Error, "Error",
             "The game data file\r" + platform::ResolvePath(GamesDatPath(rs.gamesCatalog)) +
                 "\ris damaged: it lists no game. Reinstall the program.");
  const std::string settings = platform::ResolvePath(folder + ReadSetting(rs.settings, sb::SettingsFileName));
  if (SettingsFileDamaged(settings))
    FatalBox(platform::BoxIcon::Error, "Error",
             "The settings file\r" + settings +
                 "\rcannot be read. Repair or remove it, then start the program again.");
}

// The window icon: a card back of the library, as the tool bars' glyphs are too plain for it.
QIcon ProgramIcon(const RunState& rs) {
  QImage picture;
  if (!LoadResBitmap(rs.state, picture, "DB011")) LoadResBitmap(rs.state, picture, "TB_NEW");
  return picture.isNull() ? QIcon() : QIcon(QPixmap::fromImage(picture));
}

bool Yes(const platform::IniFile& file, const char* key, const char* def) {
  return file.ReadString(ini::Preference, key, def) == "Y";
}

}  // namespace

void ShowRulesHelp(const RunState& rs, int game) {
  if (game < 0) game = ReadSettingNumber(rs.settings, sb::GameNumber, -1);
  if (game < 0 || game >= kFirstCustomGame) return;  // no game, or a custom one: no rules topic
  const std::string saved = platform::ApplicationHelpFile();
  platform::SetApplicationHelpFile(ProgramFolder(rs.settings) + "trivanto.hlp>rules");
  platform::HelpContext(kRulesTopicBase + game);
  platform::SetApplicationHelpFile(saved);
}

std::unique_ptr<RunState> CreateGlobals(const std::string& programFolder) {
  auto rs = std::make_unique<RunState>();
  CreateLists(rs->gamesCatalog);
  rs->pictures.DragImage = QImage(kDragImageWidth, kDragImageHeight, QImage::Format_RGB32);
  InitSettings(rs->settings, true, programFolder);
  return rs;
}

void FreeGlobals(std::unique_ptr<RunState>& state) {
  if (!state) return;
  FreeLists(state->gamesCatalog);
  CloseSettings(state->settings);
  platform::ClearCursorShapes();
  state.reset();  // the resource library goes with it
}

void InitializeApplication(TfrmMain& w) {
  RunState& rs = w.rs;
  TMainGame& g = rs.gameObject;
  SetStateFlag(rs.state, StartupPendingFlag, 1);
  CheckProgramFiles(rs);

  for (QAction* a : {w.mnuAbout, w.mnuUpdate, w.mnuProductNews, w.mnuTrivantoHomePage,
                     w.mnuTrivantoontheWeb->menuAction(), w.mnuSeeChampions, w.mnuCheckOutSingleGame})
    a->setText(platform::ToQt(ReplacePlaceholders(platform::FromQt(a->text()).value_or(""))));
  QCoreApplication::setApplicationName(platform::ToQt(platform::ProgramTitle()));

  LoadTableCursors(rs.state);
  w.savedMessageHook = platform::InputFilterSlot::Instance().Hook();

  g.SetWord(mg::DraggedCard, 0);
  g.SetWord(mg::LiftedPileTop, 0);
  for (int flag : {IgnoreNextPressFlag, GameRunningFlag, GameWonFlag, WinAnimationRunningFlag, ClockRunningFlag})
    SetStateFlag(rs.state, flag, 0);
  g.SetWord(mg::LoadedSuitDisplay, 4);

  platform::SetApplicationHelpFile(ProgramFolder(rs.settings) + "trivanto.hlp>proc");
  const std::string dataFolder = ProgramFolder(rs.settings) + "Data";
  if (!DirExists(dataFolder)) platform::CreateFolder(dataFolder);  // a failure shows later, where files fail

  if (!CopySettingsToBuffer(rs.settings, g))
    platform::GetDialogs().MessageBox(platform::BoxIcon::Warning, platform::ProgramTitle(),
                                      "The settings cannot be saved in " + platform::ResolvePath(SettingsFile(rs.settings).Path()) +
                                          ". Players, choices and the start count will not be kept.");
  const platform::IniFile file = SettingsFile(rs.settings);
  w.SetToolbarLarge(Yes(file, "ToolBar_Large", "N"), false);
  w.SetToolbarFlat(Yes(file, "ToolBar_Flat", "Y"), false);
  if (ScreenColorCount() <= 256 && w.hooks.showAdvice) w.hooks.showAdvice("Screen_Under_256_Colors", 0, kColourAdvice);
  if (ReadSetting(rs.settings, sb::CardSetNumber) == "004") CheckCardSet004(rs);
  const int cursor = ReadSettingNumber(rs.settings, sb::TableCursor, 10);
  if (cursor == 10) w.imgSfondo->unsetCursor();
  else w.imgSfondo->setCursor(platform::CursorFor(cursor));
  w.SetShowTime(ReadSetting(rs.settings, sb::ShowTime) == "Y", false);
  w.SetShowScore(ReadSetting(rs.settings, sb::ShowScore) == "Y", false);
  g.SetWord(mg::CardSizeCheck, 2);

  if (g.Word(mg::AutoplayScope) == 1) {
    if (Yes(file, "AutoPlay", "Y")) {
      w.SetAutoplayCommandChecked(false);
      rs.autoplay.checked = false;
      w.mnuAutoPlayClick();
    }
  } else if (w.hooks.applyGameAutoplay) {
    w.hooks.applyGameAutoplay(ReadSettingNumber(rs.settings, sb::GameNumber, -1));
  }
  if (ReadSetting(rs.settings, sb::ShowStatusBar) == "N") w.pnlStatusBar->hide();
  rs.drag.ShadowOffset = ReadSetting(rs.settings, sb::CardsShadowed) != "N" ? 9 : 0;

  FillCardTable(rs.cardTable);
  rs.piles.Clear();

  // The remembered game; a number the catalogue lacks, or a custom game, is forgotten.
  const int game = ReadSettingNumber(rs.settings, sb::GameNumber, -1);
  if (game >= 0) {
    std::string name;
    if (game < kFirstCustomGame) GetGameName(rs.gamesCatalog, game, name);
    if (TrimTrailingSpaces(name).empty()) {
      WriteSetting(rs.settings, sb::GameNumber, IntToZeroPadded(-1, 4));
      WriteSetting(rs.settings, sb::GameName, "");
    }
  }
  // The card pictures are decoded when the first game is set up (SetupGame), which loads them
  // for the game's suits anyway; the empty table of the start shows no card.

  QObject::connect(qApp, &QGuiApplication::applicationStateChanged, &w, [&w](Qt::ApplicationState state) {
    // Queued: the first activation opens modal dialogs, which must not run inside the signal.
    if (state == Qt::ApplicationActive) QTimer::singleShot(0, &w, [&w] { w.m_AppActivate(); });
  });
  platform::Randomize();

  const std::string marker = ProgramFolder(rs.settings) + kVersionMarkerFile;
  if (!platform::FileExists(marker)) {
    const std::string digits = kVersionDigits;
    platform::ReplaceFile(marker, "Trivanto version: " + digits.substr(0, 2) + "." + digits.substr(2, 2) + "\r\n");
  }

  g.SetWord(mg::Advice640Shown, 0);
  g.SetWord(mg::Advice800Shown, 0);
  g.SetWord(mg::EmptyStockPressed, 0);
  g.SetWord(mg::JokerIndicatorState, -1);
  // No game to play: the game commands wait for the chooser (without one, New game deals the
  // default game).
  if (ReadSettingNumber(rs.settings, sb::GameNumber, -1) < 0 && w.hooks.openGame) w.EnableGameCommands(false);
}

void RestoreMainWindowPlacement(TfrmMain& w) {
  const platform::IniFile file = SettingsFile(w.rs.settings);
  const platform::ScreenInfo screen = platform::GetScreen();
  int left = file.ReadInteger(ini::Preference, "MainWindowState_Left", 50);
  int top = file.ReadInteger(ini::Preference, "MainWindowState_Top", 50);
  int width = file.ReadInteger(ini::Preference, "MainWindowState_Width", screen.width - 150);
  int height = file.ReadInteger(ini::Preference, "MainWindowState_Height", screen.height - 150);
  // A place stored on another screen is kept on this one.
  width = std::clamp(width, 320, std::max(320, screen.width));
  height = std::clamp(height, 240, std::max(240, screen.height));
  left = std::clamp(left, 0, std::max(0, screen.width - width));
  top = std::clamp(top, 0, std::max(0, screen.height - height));
  w.placedMaximized = file.ReadString(ini::Preference, "MainWindowState_Maximized", "Y") == "Y";
  w.setGeometry(left, top, width, height);
  if (w.placedMaximized) w.setWindowState(w.windowState() | Qt::WindowMaximized);
  w.LayoutMainWindow();
}

void ShowMainWindow(TfrmMain& w) {
  if (w.placedMaximized) w.showMaximized();
  else w.showNormal();
  // Some window managers never activate a program started from a script.
  QTimer::singleShot(kActivationFallbackMs, &w, [&w] {
    if (GetStateFlag(w.rs.state, StartupPendingFlag)) w.m_AppActivate();
  });
}

void FillShellHooks(ShellHooks& hooks, TfrmMain& w) {
  auto host = [&w] { return DialogHost{&w, &w.rs, &w.Engine().dc}; };
  hooks.newsletter = [host] { ShowNewsletterOffer(host(), false); };
  hooks.about = [host, &hooks] {
    ShowAboutBox(host(), [&hooks] {
      if (hooks.newsletter) hooks.newsletter();
    });
  };
  hooks.newsletterOffer = [host, &w] {
    platform::IniFile file = SettingsFile(w.rs.settings);
    const bool firstShowing = file.ReadString(ini::Preference, "News_First_Display", "Y") == "Y";
    if (ShowNewsletterOffer(host(), !firstShowing)) file.WriteString(ini::Preference, "News_Question", "N");
    file.WriteString(ini::Preference, "News_First_Display", "N");
  };
  hooks.memoryResult = [host, &w](bool won) {
    ShowMemoryEndDialog(host(), won, {MemorySequenceOnReserve(w.rs), CountMemoryMatches(w.rs)});
  };
  hooks.singleGame = [host, &w] {
    SingleGameServices services;
    services.players = SingleGamePlayers(w.rs.settings);
    // The game switch the main window uses (empty until the program has one: Play then only
    // closes the dialog on the running game).
    if (w.hooks.switchGame)
      services.switchGame = [&w](int game, const std::string& name, const std::string& player) {
        return w.hooks.switchGame && w.hooks.switchGame(game, name, player, true, 2);
      };
    ShowSingleGameDialog(host(), w, std::move(services));
  };
  hooks.customize = [&w] { ShowCustomize(w); };
  hooks.helpContents = [] { platform::HelpFinder(); };
  hooks.rules = [&w] { ShowRulesHelp(w.rs, -1); };
  hooks.upgradeScoreFile = [&w] { UpgradeScoreFile(w.rs.settings); };
  hooks.seriesFileExists = [&w] { return SeriesFileExists(ProgramFolder(w.rs.settings), true); };
  hooks.showAdvice = [&w](const std::string& key, int page, const std::string& text) {
    ShowAdvice(w.rs.settings, text, key, page, &w);
  };
  FillChooserHooks(hooks, w);
}

void FillChooserHooks(ShellHooks& hooks, TfrmMain& w) {
  hooks.openGame = [&w] { return ShowGameChooser(w); };
  hooks.switchGame = [&w](int game, const std::string& name, const std::string& player, bool writeChoice,
                          int newNumber) { return SwitchGame(w, game, name, player, writeChoice, newNumber); };
  hooks.players = [&w] { ShowPlayersDialog(w); };
  hooks.applyGameAutoplay = [&w](int game) { ApplyGameAutoplay(w, game); };
  hooks.writeGameAutoplay = [&w](int game) { WriteGameAutoplay(w, game); };
  hooks.refreshGameNodeIcons = [&w](int game) {
    if (TfrmOpenGame* chooser = ExistingGameChooser(w)) chooser->RefreshGameNodeIcons(game);
  };
}

int ProgramMain(int argc, char** argv) {
  StartupSteps steps;
  QApplication app(argc, argv);  // Qt's own options only; the program reads no arguments
  platform::SetScreenCursor(platform::crHourGlass);
  steps.Done("application and display");
  std::unique_ptr<RunState> rs = CreateGlobals(platform::ExecutableFolder());
  steps.Done("run state");
  auto splash = std::make_unique<TfrmSplashForm>();
  splash->ShowAndPaint();
  QCoreApplication::processEvents();
  steps.Done("splash window");
  ShellHooks hooks;
  auto window = std::make_unique<TfrmMain>(*rs, hooks);
  FillShellHooks(hooks, *window);
  steps.Done("main window built");
  window->FormCreate();
  steps.Done("main window created");
  InitializeApplication(*window);
  steps.Done("settings, library, cursors");
  // The splash sound comes from the library, which the start-up routine has just opened.
  PlaySplashSound(rs->settings, rs->state);
  steps.Done("splash sound");
  app.setWindowIcon(ProgramIcon(*rs));
  RestoreMainWindowPlacement(*window);
  splash->repaint();
  splash->hide();
  splash.reset();
  steps.Done("placement, splash closed");
  ShowMainWindow(*window);
  platform::SetScreenCursor(platform::crDefault);
  steps.Done("main window shown");
  QTimer::singleShot(0, &app, [&steps] { steps.Done("first events handled"); });
  const int code = app.exec();
  // The window has closed (FormClose); the shared state goes only now, when no handler of the
  // window can run any more.
  window.reset();
  FreeGlobals(rs);
  return code;
}
