// The main window: its menus, caption and command states, the tool bars and panels, the input
// filters, and a game played to its win through the window's own mouse events.
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "core/helpers.h"
#include "core/settings.h"
#include "core/state.h"
#include "platform/help.h"
#include "shell/main_texts.h"
#include "shell/shell_fixture.h"
#include "shell/table_widget.h"

TEST(MainCaption, ShowsTheGameAndTheDealNumberWhenThereIsOne) {
  EXPECT_EQ(MainCaption("Freecell", ""), "Mirtello 5.6  [Freecell]");
  EXPECT_EQ(MainCaption("Freecell", "1234567890123"), "Mirtello 5.6  [Freecell]  [1234567890123]");
  // A name of 60 characters is cut to its first 50, and the closing bracket still follows.
  EXPECT_EQ(MainCaption(std::string(60, 'x'), ""), "Mirtello 5.6  [" + std::string(50, 'x') + "]");
}

// The table lists the commands in the order MenuCommands returns them, since both are compared
// index by index. A new menu command needs its row at the same place here.
TEST_F(ShellTest, EveryMenuCommandHasItsCaptionShortcutAndHelpTopic) {
  Start();
  struct Item {
    const char* name;
    const char* caption;
    const char* shortcut;
    int help;
  };
  const Item items[] = {
      {"mnuNew", "&New game", "F2", 4014},
      {"mnuOpen", "&Open a game...", "Ctrl+F12", 4015},
      {"mnuPlayers", "&Players...", "Ctrl+L", 1002},
      {"mnuHoldAndExit", "&Hold and exit...", "", 4041},
      {"mnuEsci", "E&xit", "", 4004},
      {"mnuAutoPlay", "Aut&oplay", "F7", 4007},
      {"mnuGameStatistics", "&Game statistics...", "F4", 4008},
      {"mnuHiScores", "&Hi-Scores...", "F9", 4009},
      {"mnuPlayersStatistics", "&Players' statistics...", "", 1007},
      {"mnuAllGamesStatistics", "&All games statistics...", "", 1008},
      {"mnuLogStatistics", "&Log statistics...", "", 1009},
      {"mnuGameInformation", "Game &information...", "F5", 1012},
      {"mnuOverallScore", "\"&Overall Score\" Champions", "", 0},
      {"mnuSingleGame", "\"&Single Game\" Champions", "", 0},
      {"mnuCustomize", "C&ustomize...", "Ctrl+U", 1019},
      {"mnuRules", "&Rules", "F1", 4013},
      {"mnuContents", "&Contents", "", 4012},
      {"mnuNewsletter", "&Free Newsletter...", "", 4017},
      {"mnuProductNews", "&Product News", "", 4038},
      {"mnuUpdate", "Mirtello &Update", "", 4021},
      {"mnuSeeChampions", "Ch&eck out Top Trivanto 2001 \"Overall Score\" Champions", "", 4035},
      {"mnuPublishingSingleGame", "Publish your score to: \"&Single Game\" Champions", "", 0},
      {"mnuCheckOutSingleGame", "Chec&k out Top Mirtello \"Single Game\" Champions", "", 0},
      {"mnuTrivantoHomePage", "Mirtello &Home Page", "", 4040},
      {"mnuAbout", "A&bout Mirtello...", "", 2005},
  };
  const std::vector<QAction*> commands = w->MenuCommands();
  // Has to stop the test on a mismatch, because the loop reads items with the index of commands
  // and would run past the table.
  ASSERT_EQ(commands.size(), std::size(items));
  for (size_t i = 0; i < commands.size(); ++i) {
    SCOPED_TRACE(items[i].name);
    EXPECT_EQ(commands[i]->objectName().toStdString(), items[i].name);
    EXPECT_EQ(commands[i]->text().toStdString(), items[i].caption);
    EXPECT_EQ(commands[i]->shortcut().toString().toStdString(), items[i].shortcut);
    EXPECT_EQ(platform::HelpContextOf(commands[i]), items[i].help);
  }
  EXPECT_EQ(w->mnuTrivantoontheWeb->title().toStdString(), "Mirtello on the &Web...");
  // A submenu has no entry in the command list, so its help topic is read from the action that
  // opens it.
  EXPECT_EQ(platform::HelpContextOf(w->mnuTrivantoontheWeb->menuAction()), 4036);
  EXPECT_TRUE(w->mnuAutoPlay->isCheckable());
  std::vector<std::string> menus;
  for (QAction* a : w->menuBar()->actions()) menus.push_back(a->text().toStdString());
  EXPECT_EQ(menus, (std::vector<std::string>{"&File", "&Game", "&Statistics", "&Tools", "&Help"}));
}

// A command whose hook is not given has no dialog to open and is disabled from the start. The
// commands that act on a game are switched together by EnableGameCommands, along with their
// buttons on both tool bars.
TEST_F(ShellTest, CommandsWithoutTheirDialogStayDisabledAndTheGameCommandsFollowTheGame) {
  Start();
  for (QAction* a : {w->mnuOpen, w->mnuPlayers, w->mnuCustomize, w->mnuSingleGame, w->mnuAbout, w->mnuRules})
    EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
  EXPECT_TRUE(w->mnuNew->isEnabled());
  EXPECT_TRUE(w->mnuEsci->isEnabled());
  // An empty function is enough to count as a rules hook. Without it Rules would stay disabled
  // after the call with true below, as it was in the first loop.
  hooks.rules = [] {};
  w->EnableGameCommands(false);
  for (QAction* a : {w->mnuNew, w->mnuAutoPlay, w->mnuRules, w->mnuGameInformation}) EXPECT_FALSE(a->isEnabled());
  for (QToolButton* b : {w->tbNew, w->tbNew1, w->tbRules, w->tbRules1, w->tbAutoPlay, w->tbAutoPlay1})
    EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
  w->EnableGameCommands(true);
  for (QAction* a : {w->mnuNew, w->mnuAutoPlay, w->mnuRules, w->mnuGameInformation}) EXPECT_TRUE(a->isEnabled());
}

TEST_F(ShellTest, TheStatisticsCommandsShowTheirNoticeOnlyWhileStatisticsAreDisabled) {
  Start();
  for (int disabled : {0, 1}) {
    dialogs.boxes.clear();
    rs->gameObject.SetWord(mg::StatisticsDisabled, disabled);
    w->mnuHiScores->trigger();
    // The flag doubles as the expected number of boxes: none for 0, one for 1. The assertion also
    // guards the access to the first box.
    ASSERT_EQ(dialogs.boxes.size(), size_t(disabled));
    if (disabled) {
      EXPECT_NE(dialogs.boxes[0].text.find("The Statistics are disabled."), std::string::npos);
    }
  }
}

TEST_F(ShellTest, NewGameDealsTheCurrentGameAndTheCaptionShowsItsDealNumber) {
  Start();
  EXPECT_EQ(w->windowTitle().toStdString(), "Mirtello 5.6  [Freecell]");
  w->mnuNew->trigger();
  EXPECT_EQ(GetStateFlag(rs->state, GameRunningFlag), 1);
  const std::string deal = ReadSetting(rs->settings, sb::DealNumber);
  // Deal numbers are compared as text of 13 characters, the form that the caption shows unchanged.
  EXPECT_EQ(deal.size(), 13u);
  EXPECT_EQ(w->windowTitle().toStdString(), "Mirtello 5.6  [Freecell]  [" + deal + "]");
  // Autoplay switched off and on again keeps the menu check and both buttons in agreement.
  for (bool on : {false, true}) {
    // One button is clicked and all three controls are read, so the test shows that the button's
    // state reaches the menu item and the button on the other bar. Autoplay starts on, hence false
    // is expected first.
    w->tbAutoPlay->click();
    EXPECT_EQ(w->mnuAutoPlay->isChecked(), on);
    EXPECT_EQ(w->tbAutoPlay->isChecked(), on);
    EXPECT_EQ(w->tbAutoPlay1->isChecked(), on);
  }
}

TEST_F(ShellTest, TheToolBarsSwitchSizeAndStyleAndStoreTheChoiceOnlyWhenAsked) {
  Start();
  // A fresh installation starts with the small bar; the start-up stores nothing.
  EXPECT_EQ(Settings().ReadString("Preference", "ToolBar_Large", "unset"), "unset");
  EXPECT_TRUE(w->pnlTB1->isVisible());
  EXPECT_FALSE(w->pnlTB->isVisible());
  // The icons follow the bar in use: the buttons of the hidden bar hold none, and a change of size
  // must load one set and drop the other.
  EXPECT_TRUE(w->tbNew->icon().isNull());
  EXPECT_FALSE(w->tbNew1->icon().isNull());
  w->Largeicons1->trigger();
  EXPECT_TRUE(w->pnlTB->isVisible());
  EXPECT_FALSE(w->tbNew->icon().isNull());
  EXPECT_TRUE(w->tbNew1->icon().isNull());
  EXPECT_EQ(Settings().ReadString("Preference", "ToolBar_Large", ""), "Y");
  w->Smallicons1->trigger();
  EXPECT_TRUE(w->pnlTB1->isVisible());
  EXPECT_FALSE(w->pnlTB->isVisible());
  EXPECT_TRUE(w->tbNew->icon().isNull());
  EXPECT_FALSE(w->tbNew1->icon().isNull());
  EXPECT_TRUE(w->Smallicons1->isChecked());
  EXPECT_FALSE(w->Largeicons1->isChecked());
  EXPECT_EQ(Settings().ReadString("Preference", "ToolBar_Large", ""), "N");
  // The visible small bar starts at 2 and is 24 high when flat, so its bottom is 26. A hidden bar
  // has no bottom at all, which the empty optional expresses.
  EXPECT_EQ(w->SecondToolBarBottom(), std::optional<int>(2 + 24));
  EXPECT_EQ(w->MainToolBarBottom(), std::nullopt);
  EXPECT_EQ(w->tbNew1->y(), 1);

  struct Case {
    bool flat;
    int large, small, smallButton;
  };
  // The style changes the sizes as well as the look. On the small bar a flat button of 22 gives a
  // bar of 24 and a raised one of 23 a bar of 25, while the large bar goes from 46 to 45.
  for (const Case& c : {Case{true, 46, 24, 22}, Case{false, 45, 25, 23}}) {
    SCOPED_TRACE(c.flat);
    // The second argument asks for the choice to be stored; the check of ToolBar_Flat below
    // depends on it.
    w->SetToolbarFlat(c.flat, true);
    EXPECT_EQ(w->pnlTB->height(), c.large);
    EXPECT_EQ(w->pnlTB1->height(), c.small);
    EXPECT_EQ(w->tbNew1->height(), c.smallButton);
    // Separators are drawn between flat buttons only, since raised ones show their own borders.
    for (QFrame* s : w->smallSeparators) EXPECT_EQ(s->isVisible(), c.flat);
    EXPECT_EQ(w->tbNew1->autoRaise(), c.flat);
    EXPECT_EQ(Settings().ReadString("Preference", "ToolBar_Flat", ""), c.flat ? "Y" : "N");
    EXPECT_EQ(w->Buttonflat1->isChecked(), c.flat);
  }
  w->Largeicons1->trigger();
  EXPECT_EQ(Settings().ReadString("Preference", "ToolBar_Large", ""), "Y");
  // The loop ended with the raised style, so this is the button's position on the large raised
  // bar.
  EXPECT_EQ(w->tbNew->y(), 2);
  EXPECT_EQ(w->tbNew->toolTip().toStdString(), "New");
}

TEST_F(ShellTest, TheTimePanelGivesWayInANarrowWindowAndTheScorePanelTakesTheRightEdge) {
  Start();
  EXPECT_TRUE(w->pnlTempo->isVisible());
  EXPECT_TRUE(w->pnlScore->isVisible());
  const int clientWidth = w->ClientSize().width;
  // The 8 added and 15 taken off leave the panel's right edge 7 pixels inside the client area. The
  // score panel then ends 5 pixels to the left of the time panel.
  EXPECT_EQ(w->pnlTempo->x(), clientWidth + 8 - w->pnlTempo->width() - 15);
  EXPECT_EQ(w->pnlScore->x(), w->pnlTempo->x() - w->pnlScore->width() - 5);
  EXPECT_EQ(w->pnlTempo->y(), 2 + (24 - 20) / 2);  // the small bar's panels are 20 high
  w->Largeicons1->trigger();
  // The panels are 24 high on the large bar, so in a flat bar of 46 they start at 2 + 11 = 13.
  EXPECT_EQ(w->pnlTempo->y(), 2 + (46 - 24) / 2);

  w->resize(380, 500);  // the time panel would reach left of the Exit button
  // The layout follows from the resize event, so pending events have to be handled before the
  // panels are read.
  QCoreApplication::processEvents();
  EXPECT_FALSE(w->pnlTempo->isVisible());
  // The score panel lies further left than the time panel, so in a window this narrow it has no
  // room either.
  EXPECT_FALSE(w->pnlScore->isVisible());
  w->resize(900, 640);
  QCoreApplication::processEvents();
  EXPECT_TRUE(w->pnlTempo->isVisible());
  EXPECT_TRUE(w->pnlScore->isVisible());

  w->mnuHideTime->trigger();
  EXPECT_FALSE(w->pnlTempo->isVisible());
  EXPECT_TRUE(w->mnuShowTime->isEnabled());
  // With the time hidden by choice, the score panel moves to the place computed from the right
  // edge, by the same 8 and 15 as the time panel before.
  EXPECT_EQ(w->pnlScore->x(), w->ClientSize().width + 8 - w->pnlScore->width() - 15);
  EXPECT_EQ(Settings().ReadString("Preference", "Show_Time", ""), "N");
  w->mnuShowTime->trigger();
  EXPECT_TRUE(w->pnlTempo->isVisible());
  EXPECT_FALSE(w->mnuShowTime->isEnabled());
}

TEST_F(ShellTest, TheClockShowsTheElapsedGameTimeEverySecond) {
  Start();
  w->mnuNew->trigger();
  // Taking off the time already elapsed makes the game clock read exactly 10,861,400 ms: three
  // hours, 61 seconds and 400 ms. The display drops the part of a second and gives 3:01:01.
  clock.Advance(3 * 3600 * 1000 + 61 * 1000 + 400 - GameClockElapsedMs(rs->state));
  // The timer's handler is called directly, so the test does not wait for a real second to pass.
  w->Timer1Timer();
  EXPECT_EQ(w->lblTempo->text().toStdString(), "3:01:01");
  SetStateFlag(rs->state, ClockRunningFlag, 0);
  clock.Advance(5000);
  w->Timer1Timer();
  EXPECT_EQ(w->lblTempo->text().toStdString(), "3:01:01");  // a stopped clock keeps its time
}

namespace {

// Records what reaches it of the input sent.
class Receiver : public QWidget {
 public:
  std::vector<int> got;
  bool event(QEvent* e) override {
    // ShortcutOverride is left out because the filter test judges that event by its accepted flag
    // instead.
    if (e->type() == QEvent::KeyPress || e->type() == QEvent::MouseButtonPress ||
        e->type() == QEvent::MouseButtonDblClick || e->type() == QEvent::MouseMove ||
        e->type() == QEvent::NonClientAreaMouseButtonPress || e->type() == QEvent::KeyRelease)
      got.push_back(int(e->type()));
    // The event still gets the normal widget handling after it is noted, so recording does not
    // change what happens to it.
    return QWidget::event(e);
  }
};

}  // namespace

TEST_F(ShellTest, TheInputFiltersSwallowTheirMessagesAndTheAnimationFilterStopsTheAnimation) {
  Start();
  Receiver target;
  // Qt drops a move with no button pressed before it reaches a widget without mouse tracking. The
  // "move" row would then look swallowed although no filter took it.
  target.setMouseTracking(true);
  auto press = [](QEvent::Type type, Qt::MouseButton b) {
    return std::make_unique<QMouseEvent>(type, QPointF(5, 5), QPointF(5, 5), b, b, Qt::NoModifier);
  };
  struct Input {
    const char* what;
    // A function rather than a ready event, because the same row runs under both filters and each
    // run needs a fresh event with its accepted flag untouched.
    std::function<std::unique_ptr<QEvent>()> make;
    bool blockSwallows, animationSwallows;
  };
  // The two last columns show how the filters differ. The block filter lets Alt keys, the middle
  // button and presses on the window frame through, while the animation filter takes these too.
  // Key releases, double clicks and moves pass both.
  const Input inputs[] = {
      {"key", [] { return std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier); }, true, true},
      {"shortcut check",
       [] { return std::make_unique<QKeyEvent>(QEvent::ShortcutOverride, Qt::Key_F7, Qt::NoModifier); }, true, true},
      {"alt key", [] { return std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_Z, Qt::AltModifier); }, false, true},
      {"key release", [] { return std::make_unique<QKeyEvent>(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier); }, false,
       false},
      {"left", [&] { return press(QEvent::MouseButtonPress, Qt::LeftButton); }, true, true},
      {"right", [&] { return press(QEvent::MouseButtonPress, Qt::RightButton); }, true, true},
      {"middle", [&] { return press(QEvent::MouseButtonPress, Qt::MiddleButton); }, false, true},
      {"frame", [&] { return press(QEvent::NonClientAreaMouseButtonPress, Qt::LeftButton); }, false, true},
      {"double click", [&] { return press(QEvent::MouseButtonDblClick, Qt::LeftButton); }, false, false},
      {"move", [&] { return press(QEvent::MouseMove, Qt::NoButton); }, false, false},
  };
  for (bool animation : {false, true}) {
    for (const Input& in : inputs) {
      SCOPED_TRACE(std::string(animation ? "animation filter, " : "block filter, ") + in.what);
      if (animation) w->InstallAnimationInputFilter();
      else w->InstallBlockInputFilter();
      // Set anew for every input, since the animation filter clears it when it swallows something
      // and the next row would otherwise start with 0.
      SetStateFlag(rs->state, WinAnimationRunningFlag, 1);
      target.got.clear();
      std::unique_ptr<QEvent> e = in.make();
      QApplication::sendEvent(&target, e.get());
      const bool swallowed = animation ? in.animationSwallows : in.blockSwallows;
      if (e->type() != QEvent::ShortcutOverride) {
        EXPECT_EQ(target.got.empty(), swallowed);
      } else {
        EXPECT_EQ(e->isAccepted(), swallowed);  // an accepted check keeps the shortcut from firing
      }
      // Reads as (animation and swallowed) ? 0 : 1. The block filter must leave the flag alone
      // even when it swallows the input, and the animation filter must leave it alone for input
      // that it lets through.
      EXPECT_EQ(GetStateFlag(rs->state, WinAnimationRunningFlag), animation && swallowed ? 0 : 1);
      // Taken out after each input, so that the next installation again saves the state without a
      // filter.
      w->RestoreSavedMessageHook();
    }
  }
  // Put back, the saved hook (none) lets everything through.
  target.got.clear();
  // An ordinary key that both filters swallow, so its arrival shows that neither is still in
  // place.
  QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
  QApplication::sendEvent(&target, &key);
  EXPECT_EQ(target.got.size(), 1u);
}

TEST_F(ShellTest, InputQueuedWhileAFilterIsInPlaceGoesThroughItBeforeItIsRemoved) {
  Start();
  Receiver target;
  w->InstallBlockInputFilter();
  // Presses that came while the engine was busy and handled no events.
  QCoreApplication::postEvent(&target, new QMouseEvent(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5),
                                                       Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
  // Posted events wait in the queue and belong to Qt from here on, so they are not deleted by the
  // test.
  QCoreApplication::postEvent(&target, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier));
  // Removing the filter has to deliver the queued input first, while the filter can still swallow
  // it. If the input stayed in the queue, the processEvents call below would hand both presses to
  // the widget.
  w->RestoreSavedMessageHook();
  QCoreApplication::processEvents();
  EXPECT_TRUE(target.got.empty());
  // The counter-check: the same key posted after the removal arrives, so the empty list above was
  // the filter's doing and not a receiver that gets nothing.
  QCoreApplication::postEvent(&target, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier));
  QCoreApplication::processEvents();
  EXPECT_EQ(target.got.size(), 1u);
}

TEST_F(ShellTest, AShortcutIsBlockedWhileTheDealFilterIsInPlace) {
  Start();
  w->activateWindow();
  // Shortcuts of a window fire only while it is active, so without this F2 might do nothing and
  // the first check would pass for the wrong reason.
  QApplication::setActiveWindow(w.get());
  w->mnuNew->trigger();
  const std::string first = ReadSetting(rs->settings, sb::DealNumber);
  w->InstallBlockInputFilter();
  // F2 is the shortcut of New game, so an unchanged deal number shows that the command did not
  // run.
  QTest::keyClick(w.get(), Qt::Key_F2);
  EXPECT_EQ(ReadSetting(rs->settings, sb::DealNumber), first);
  w->RestoreSavedMessageHook();
  QTest::keyClick(w.get(), Qt::Key_F2);  // the same key deals again once the filter is gone
  EXPECT_NE(ReadSetting(rs->settings, sb::DealNumber), first);
}

namespace {

// Every card on the foundations except the King of spades, which lies alone on column 1.
void AlmostWonFreecell(RunState& rs) {
  // A pile is a text of three digits per card, and a card's number is suit * 13 + rank with suits
  // from 0 and ranks from 1. The Queen of spades is 3 * 13 + 12 = 51, or "051", and the King is
  // "052". A full foundation therefore has 39 characters, and the one of spades has 36 here.
  for (int suit = 0; suit < 4; ++suit) {
    PileText f;
    for (int rank = 1; rank <= 13; ++rank)
      if (!(suit == 3 && rank == 13)) f += IntToZeroPadded(suit * 13 + rank, 3);
    rs.piles.foundationPiles[size_t(suit)] = f;
  }
  // The cards of the real deal have to go from the columns and reserves, or they would exist twice
  // beside those on the foundations.
  for (auto& c : rs.piles.tableauPiles) c.clear();
  for (auto& r : rs.piles.reservePiles) r.clear();
  // Only the pile texts change here. The picture still shows the old deal, so a caller has to
  // repaint the table before it uses the mouse.
  rs.piles.tableauPiles[0] = "052";
}

}  // namespace

TEST_F(ShellTest, AGameIsPlayedToItsWinThroughTheWindowsMouseEvents) {
  int choosers = 0;
  // The chooser is replaced by a counter whose empty result means that no game was chosen, so the
  // test ends without a new deal.
  hooks.openGame = [&] {
    ++choosers;
    return std::optional<ShellHooks::ChosenGame>();
  };
  hooks.seriesFileExists = [] { return true; };  // no chooser at the first activation
  Settings().WriteString("Preference", "Cards_Animate", "N");
  Start();
  w->FormCreate();  // the chooser's hook was given after the window was built
  w->mnuNew->trigger();
  ASSERT_EQ(GetStateFlag(rs->state, GameRunningFlag), 1);
  // The deal is replaced by a position one move from the win, drawn as the window draws it.
  AlmostWonFreecell(*rs);
  w->mnuAutoPlayClick();  // Autoplay off, so that the last move is the player's
  ASSERT_FALSE(w->mnuAutoPlay->isChecked());
  w->RepaintTable();
  const TMainGame& g = rs->gameObject;
  // Twenty pixels inside the card's corner, so that the press hits the card itself. The target is
  // taken at the same offset, which moves the card by exactly the distance between the two piles.
  const QPoint from(rs->tableau.TableauX[0] + 20, rs->tableau.TableauY[0] + 20);
  const QPoint to(g.GetFoundationX(3) + 20, g.GetFoundationY(3) + 20);
  QWidget* table = w->imgSfondo;
  QTest::mousePress(table, Qt::LeftButton, Qt::NoModifier, from);
  // Ten moves, each a tenth of the way, give the window the steps of a real drag. The last one
  // ends on the foundation, where the button is released.
  for (int i = 1; i <= 10; ++i) QTest::mouseMove(table, from + (to - from) * i / 10);
  QTest::mouseRelease(table, Qt::LeftButton, Qt::NoModifier, to);
  QCoreApplication::processEvents();
  // All 13 spades at three characters each make 39, so the King was added to the foundation.
  EXPECT_EQ(rs->piles.foundationPiles[3].size(), 13u * 3);
  EXPECT_TRUE(rs->piles.tableauPiles[0].empty());
  EXPECT_EQ(GetStateFlag(rs->state, GameRunningFlag), 0);
  // The win must stop the clock along with the game, or the time shown would run on.
  EXPECT_EQ(GetStateFlag(rs->state, ClockRunningFlag), 0);
  EXPECT_EQ(choosers, 1);  // the win ends with the chooser for the next game
}

// Pictures of the window for the eye (run under a real display with MIRTELLO_SCREENSHOTS set to
// a folder): a deal at the screen's size.
TEST_F(ShellTest, Screenshot) {
  const char* out = std::getenv("MIRTELLO_SCREENSHOTS");
  // The grabs below take the whole screen, which the offscreen platform does not have. Without the
  // variable there is no folder to save to.
  if (!out || QGuiApplication::platformName() == "offscreen") GTEST_SKIP() << "needs a display";
  QScreen* s = QGuiApplication::primaryScreen();
  screen.width = s->geometry().width();
  screen.height = s->geometry().height();
  // The program's own view of the screen is set to the real size, so that its layout fits the
  // display being grabbed.
  platform::SetScreenOverride(&screen);
  Settings().WriteString("Preference", "Cards_Animate", "N");
  Settings().WriteString("Preference", "MainWindowState_Maximized", "Y");
  Create();
  // The placement comes before the window is shown, so it appears maximized at once, as the
  // setting above asks.
  RestoreMainWindowPlacement(*w);
  ShowMainWindow(*w);
  // The waits let the window system show and paint the window; a grab straight away could catch an
  // unfinished picture.
  QTest::qWait(300);
  w->m_AppActivate();
  w->mnuNew->trigger();
  QTest::qWait(300);
  const QString name = QString("%1/main-%2x%3").arg(out).arg(screen.width).arg(screen.height);
  ASSERT_TRUE(s->grabWindow(0).save(name + ".png"));
  // The large flat tool bar, and the popup menu of the bars.
  w->Largeicons1->trigger();
  QTest::qWait(100);
  ASSERT_TRUE(s->grabWindow(0).save(name + "-large.png"));
  // The second argument is false, so the raised style is used for the picture and not stored as a
  // choice.
  w->SetToolbarFlat(false, false);
  // The event carries the same point twice, within the bar and on the screen, because a popup is
  // placed in screen coordinates.
  QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(150, 10), w->pnlTB->mapToGlobal(QPoint(150, 10)));
  QApplication::sendEvent(w->pnlTB, &menu);
  QTest::qWait(200);
  ASSERT_TRUE(s->grabWindow(0).save(name + "-raised-popup.png"));
  // The popup is still open after the event returned, which made the grab possible, so it has to
  // be closed by hand.
  w->popTB->close();
}

TEST_F(ShellTest, ADoubleClickSendsTheCardHomeAndItsSecondPressIsIgnored) {
  hooks.seriesFileExists = [] { return true; };
  Settings().WriteString("Preference", "Cards_Animate", "N");
  Start();
  w->mnuNew->trigger();
  // Two moves from the win: the Queen of spades on column 1, the King on column 2.
  AlmostWonFreecell(*rs);
  // Keeps the first 11 cards of three characters, the Ace to the Jack, so that the Queen is the
  // next card the foundation takes.
  rs->piles.foundationPiles[3].resize(11 * 3);
  rs->piles.tableauPiles[0] = "051";
  // The King stays on the table, so that sending the Queen home does not win the game and the
  // running flag can be checked afterwards.
  rs->piles.tableauPiles[1] = "052";
  w->mnuAutoPlayClick();  // Autoplay off
  w->RepaintTable();
  const QPoint card(rs->tableau.TableauX[0] + 20, rs->tableau.TableauY[0] + 20);
  // What the platform delivers for a double click: press, release, double click, release.
  QTest::mousePress(w->imgSfondo, Qt::LeftButton, Qt::NoModifier, card);
  QTest::mouseRelease(w->imgSfondo, Qt::LeftButton, Qt::NoModifier, card);
  // Built by hand to follow the first press and release with a single double click event. The card
  // is sent home by these, and the release after it must not start or end another move.
  QMouseEvent dbl(QEvent::MouseButtonDblClick, card, w->imgSfondo->mapToGlobal(card), Qt::LeftButton, Qt::LeftButton,
                  Qt::NoModifier);
  QApplication::sendEvent(w->imgSfondo, &dbl);
  QTest::mouseRelease(w->imgSfondo, Qt::LeftButton, Qt::NoModifier, card);
  QCoreApplication::processEvents();
  // Twelve cards of three characters: exactly one card went home, and the King did not follow.
  EXPECT_EQ(rs->piles.foundationPiles[3].size(), 12u * 3);
  EXPECT_TRUE(rs->piles.tableauPiles[0].empty());
  EXPECT_EQ(GetStateFlag(rs->state, GameRunningFlag), 1);
  // The double click's own second press was the one ignored, and the drag state is clear.
  EXPECT_EQ(GetStateFlag(rs->state, IgnoreNextPressFlag), 0);
  // Zero means that no card is being dragged. A value left here would make the next mouse move
  // carry on with a drag that is over.
  EXPECT_EQ(rs->gameObject.Word(mg::DraggedCard), 0);
}

TEST_F(ShellTest, AResizeDuringARedrawIsLaidOutWithTheLatestSize) {
  hooks.seriesFileExists = [] { return true; };
  Settings().WriteString("Preference", "Cards_Animate", "N");
  Start();
  w->mnuNew->trigger();
  // The time panel, shown again while the next layout runs, resizes the window once more.
  struct ResizeOnPaint : QObject {
    TfrmMain* w = nullptr;
    // Limits the extra resize to the first Show event; the layout it causes can show the panel
    // again and would otherwise start another one.
    bool done = false;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Show && !done) {
        done = true;
        w->resize(700, 520);
        // Delivers the pending events here, inside the outer layout, rather than after it. That
        // nesting is the case under test.
        QCoreApplication::sendPostedEvents();
      }
      // The filter only listens: the panel still gets its Show event and appears.
      return false;
    }
  } resizer;
  resizer.w = w.get();
  w->pnlTempo->installEventFilter(&resizer);
  // The outer resize, whose size of 1000 by 700 is already out of date when its layout ends,
  // because the panel's filter asks for 700 by 520 in between.
  w->resize(1000, 700);
  QCoreApplication::processEvents();
  w->pnlTempo->removeEventFilter(&resizer);
  // If the panel was never shown again, no resize was nested and the checks below would prove
  // nothing.
  ASSERT_TRUE(resizer.done);
  const WindowSize client = w->ClientSize();
  // The drawing surface has to match the client area as it is now, not the size with which the
  // outer layout began.
  EXPECT_EQ(w->Surface()->Image().width(), client.width);
  EXPECT_EQ(w->Surface()->Image().height(), client.height);
  // The piles lie where a layout at the final size puts them.
  const auto columns = rs->tableau.TableauX;
  const int foundation = rs->gameObject.GetFoundationX(3);
  // A layout with nothing else going on serves as the reference. If it moves a pile, the nested
  // run had left positions computed for the older size.
  w->LayoutMainWindow();
  EXPECT_EQ(rs->tableau.TableauX, columns);
  EXPECT_EQ(rs->gameObject.GetFoundationX(3), foundation);
  EXPECT_EQ(w->pnlTempo->x(), client.width + 8 - w->pnlTempo->width() - 15);
}

TEST_F(ShellTest, OpenAGameKeepsTheCurrentPlayerAndSwitchesToTheChosenGame) {
  struct Case {
    const char* chosenPlayer;
    const char* switchedPlayer;
  };
  // The second case covers a chooser that returns no player: the switch then gets the player who
  // was current before the chooser opened.
  for (const Case& c : {Case{"Player 2", "Player 2"}, Case{"", "Player 1"}}) {
    SCOPED_TRACE(c.chosenPlayer);
    std::string playerAtSwitch, switchedTo;
    int game = 0;
    hooks.openGame = [&] {
      // Browsing changes the stored current player. The window has to put "Player 1" back before
      // it calls the switch, or the switch would take "Player 3" for the current player and miss a
      // real change.
      WriteSetting(rs->settings, sb::CurrentPlayer, "Player 3");  // browsing in the chooser
      return std::optional<ShellHooks::ChosenGame>({2, "Klondike", c.chosenPlayer});
    };
    hooks.switchGame = [&](int g, const std::string&, const std::string& player, bool writeChoice, int newNumber) {
      game = g;
      switchedTo = player;
      // Read inside the hook, because the value that counts is the one the switch finds when it is
      // called.
      playerAtSwitch = ReadSetting(rs->settings, sb::CurrentPlayer);
      // The window does not ask the switch to write the choice when the game comes from the
      // chooser.
      EXPECT_FALSE(writeChoice);
      EXPECT_EQ(newNumber, 2);
      return true;
    };
    hooks.seriesFileExists = [] { return true; };
    Start();
    w->mnuOpen->trigger();
    EXPECT_EQ(game, 2);
    EXPECT_EQ(playerAtSwitch, "Player 1");
    EXPECT_EQ(switchedTo, c.switchedPlayer);
    // Both cases start from a new window and new globals; the window goes first, while the globals
    // are still there.
    w.reset();
    FreeGlobals(rs);
  }
}

TEST_F(ShellTest, AScreenOf256ColoursShowsTheColourAdviceAtStart) {
  // Eight bits give 2 to the power of 8, or 256 colours, the highest depth at which the advice
  // applies. With 32 bits it must not appear.
  for (int bits : {8, 32}) {
    SCOPED_TRACE(bits);
    screen.bitsPerPixel = bits;
    platform::SetScreenOverride(&screen);
    std::vector<std::string> keys;
    // The hook has to be in place before Create, because the advice is given while the window is
    // being made.
    hooks.showAdvice = [&](const std::string& key, int page, const std::string& text) {
      keys.push_back(key);
      EXPECT_EQ(page, 0);
      // Searching backwards from position 0 can match only at the start, so this checks how the
      // text begins and leaves the rest open.
      EXPECT_EQ(text.rfind("At this time your video driver supports 256 colors or less.", 0), 0u);
    };
    Create();
    // The whole list is compared, so the advice has to come once for 8 bits, and no other advice
    // may come in either case.
    EXPECT_EQ(keys, bits == 8 ? std::vector<std::string>{"Screen_Under_256_Colors"} : std::vector<std::string>{});
    w.reset();
    FreeGlobals(rs);
  }
}
