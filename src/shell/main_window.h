#pragma once
// The main window TfrmMain: the menus, the two tool bars with the time and score panels, the
// clock, and the table, which is the window's client area (the screen image of a window
// surface). It is the engine's main window (MainWindowPort) and the table's (TableWindowPort).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QMainWindow>

#include "core/run_state.h"
#include "engine/engine_context.h"
#include "engine/main_window_port.h"
#include "platform/busy_cursor.h"
#include "platform/input_filter.h"
#include "platform/window_surface.h"
#include "presentation/window_port.h"
#include "shell/shell_hooks.h"

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QTimer;
class QToolButton;
class TableWidget;

class TfrmMain final : public QMainWindow, public MainWindowPort, public TableWindowPort {
 public:
  TfrmMain(RunState& run, ShellHooks& hooks);
  ~TfrmMain() override;

  RunState& rs;
  ShellHooks& hooks;
  EngineContext& Engine() { return *engine_; }

  // ---- Components ----
  QAction *mnuNew, *mnuOpen, *mnuPlayers, *mnuHoldAndExit, *mnuEsci;
  QAction *mnuAutoPlay;
  QAction *mnuGameStatistics, *mnuHiScores, *mnuPlayersStatistics, *mnuAllGamesStatistics, *mnuLogStatistics,
      *mnuGameInformation, *mnuOverallScore, *mnuSingleGame;
  QAction* mnuCustomize;
  QAction *mnuRules, *mnuContents, *mnuNewsletter, *mnuAbout;
  QAction *mnuProductNews, *mnuUpdate, *mnuSeeChampions, *mnuPublishingSingleGame, *mnuCheckOutSingleGame,
      *mnuTrivantoHomePage;
  QMenu *mnuPartita, *mnuGameMenu, *mnuStatistics, *Publishingyouscore1, *mnuOpzioni, *mnuAiuto,
      *mnuTrivantoontheWeb;
  QMenu *popTB, *popTime, *popScore;
  QAction *Largeicons1, *Smallicons1, *Buttonflat1, *Buttonnoflat1, *mnuShowTime, *mnuShowScore, *mnuHideTime,
      *mnuHideScore;

  TableWidget* imgSfondo;  // the table: the whole client area
  QFrame *Panel1, *pnlTB, *pnlTB1, *pnlTempo, *pnlScore, *pnlLineaGrigia, *pnlLineaNera, *pnlStatusBar;
  QToolButton *tbNew, *tbOpen, *tbAutoPlay, *tbRules, *tbExit;
  QToolButton *tbNew1, *tbOpen1, *tbAutoPlay1, *tbRules1, *tbExit1;
  std::vector<QFrame*> largeSeparators, smallSeparators;
  std::vector<std::unique_ptr<platform::BusyCursor>> busyCursors;  // the engine's, innermost last
  QLabel *lblTempo2, *lblTempo, *lblScore2, *lblScore;
  QTimer* Timer1;

  // Every menu command, in menu order (the tests walk it).
  std::vector<QAction*> MenuCommands() const;

  // ---- MainWindowPort ----
  void UpdateMainCaption() override;
  bool IsToolBarVisible(ToolBar bar) const override;
  void SetAutoplayButtonGlyph(ToolBar bar, const std::string& bitmapName) override;
  void SetAutoplayCommandEnabled(bool enabled) override;
  void SetAutoplayCommandChecked(bool checked) override;
  void ShowScoreText(const std::string& text) override;
  void ShowTimeText(const std::string& text) override;
  void SetHoldAndExitEnabled(bool enabled) override;
  void InstallBlockInputFilter() override;
  void InstallAnimationInputFilter() override;
  void RestoreSavedMessageHook() override;
  void BeginBusyCursor() override;
  void EndBusyCursor() override;
  void ShowAdvice(const std::string& text, const std::string& key, int page) override;
  void ShowMemoryEndDialog(bool won) override;
  void RefreshGameNodeIcons(int gameNumber) override;
  void OpenGameChooser() override { mnuOpenClick(); }
  void PlayWinningAnimation() override;
  void CloseMainWindow() override;
  void SetTableCursor(const QCursor& cursor) override;
  void RefreshMainWindow() override { repaint(); }

  // ---- TableWindowPort ----
  WindowSize OuterSize() const override;
  WindowSize ClientSize() const override;
  std::optional<int> MainToolBarBottom() const override;
  std::optional<int> SecondToolBarBottom() const override;
  int ScrollPosition() const override { return 0; }
  std::optional<platform::Point> CursorInClient() const override;
  void Invalidate(const platform::Rect& rect) override;
  void UpdateNow() override;
  platform::WindowSurface* Surface() override;
  int PixelsPerInch() const override;
  void FocusMainWindow() override { activateWindow(); }

  // ---- Commands ----
  void mnuNewClick();
  void mnuOpenClick();
  void mnuAutoPlayClick();
  void mnuEsciClick();
  void mnuHoldAndExitClick() { mnuEsciClick(); }
  void mnuStatisticheClick();  // and its twins
  void OpenWebLink(const std::string& address);
  void EnableGameCommands(bool enabled);
  // Clears WinAnimationRunningFlag, which stops the winning animation; true when it was set.
  bool CheckAnimationStopRequest();
  bool AnimationMessageFilter(int message);
  static bool BlockInputMessageFilter(int message);
  // The hook the application had when start-up ran (normally none).
  platform::MessageHook savedMessageHook;

  // ---- Frame: tool bars, panels, clock ----
  void SetToolbarLarge(bool large, bool save);
  void SetToolbarFlat(bool flat, bool save);
  void SetShowTime(bool show, bool save);
  void SetShowScore(bool show, bool save);
  void ArrangeToolbarButtons();
  void LayoutStatusPanels();
  void LayoutMainWindow();
  void RepaintTable();
  void Timer1Timer();
  void FormResize();

  // ---- Life cycle ----
  void FormCreate();  // the time label, then the start-up routine's window part
  void FormShow();
  void m_AppActivate();
  bool FormCloseQuery();
  void FormClose();
  // True once the window has closed: nothing is drawn, timed or played any more (the shared
  // state is freed after the message loop).
  bool Closed() const { return closed_; }
  // The window was maximized at placement (the tool bars are laid out for the screen until the
  // window manager has given the window its size).
  bool placedMaximized = false;

  // ---- Table events ----
  void imgSfondoMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y, bool doubleClick);
  void imgSfondoMouseMove(int x, int y);
  void imgSfondoMouseUp();
  void imgSfondoDblClick();

  // Deals the current game (or the default one when none is chosen) when no game chooser is
  // there to choose one.
  void DealCurrentGame();
  // The game whose parameters are loaded, when a switch of game has set it up (-1: none).
  void NoteGameSetUp(int game) { setUpGame_ = game; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMenus();
  // Commands whose hook is empty are disabled.
  void EnableFilledCommands();
  void BuildToolBars();
  void BuildPanels();
  QToolButton* MakeButton(QFrame* bar, int x, const char* name, const char* hint);
  void ToolButtonClicked(const std::function<void()>& command);
  void LoadBarGlyphs(bool large);
  void ReleaseBarGlyphs(bool large);
  void SetButtonGlyph(QToolButton* button, const std::string& name);
  void SetAutoplayButtonsDown(bool down);
  void RunLayout();
  // The time or score panel shown or hidden, its Show item enabled while it is hidden.
  void SetShowPanel(QFrame* panel, QAction* showItem, SettingField field, const char* key, bool show, bool save);
  int LayoutWidth() const;
  bool ShowTimeSetting() const;
  bool ShowScoreSetting() const;

  platform::WindowSurface surface_;
  std::unique_ptr<EngineContext> engine_;
  bool closed_ = false;
  bool layoutRunning_ = false;
  bool layoutAgain_ = false;
  bool closing_ = false;
  WindowSize laidOutSize_{};
  int setUpGame_ = -1;  // the game whose parameters are loaded
};
