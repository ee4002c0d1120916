/*
 * Builds the main window with its menus, two tool bars, status panels and table, and stands
 * between Qt's events and the engine. Clicks, mouse events and timer ticks become engine calls,
 * and the engine answers through the port methods that set captions, cursors, labels and message
 * filters. Drawing goes to a back buffer, from there to surface_ and then to the table widget.
 * StartupPendingFlag holds back resize layouts until the first activation, which opens the chooser
 * unless a series file exists. On closing, closing_ first bars new deals, and closed_ then stops
 * the timer, layout and table handlers.
 */
#include "shell/main_window.h"

#include <array>

#include <QApplication>
#include <QBitmap>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

#include "core/helpers.h"
#include "core/resources.h"
#include "core/settings.h"
#include "core/state.h"
#include "engine/automatic_moves.h"
#include "engine/column_fill.h"
#include "engine/end_of_game.h"
#include "engine/game_setup.h"
#include "engine/play_controller.h"
#include "engine/table_press.h"
#include "engine/play_history.h"
#include "platform/dialogs.h"
#include "platform/help.h"
#include "platform/screen.h"
#include "platform/screen_cursor.h"
#include "platform/text.h"
#include "presentation/pile_layout.h"
#include "presentation/table_marks.h"
#include "presentation/table_redraw.h"
#include "presentation/winning_animation.h"
#include "shell/addresses.h"
#include "shell/advice_box.h"
#include "shell/main_texts.h"
#include "shell/placeholders.h"
#include "shell/table_widget.h"

namespace {

// Positions and sizes of the tool bars.
constexpr int kLargeButtonWidth = 44, kLargeButtonHeight = 42;
constexpr int kSmallButtonWidth = 23;
// The bar heights follow from the button tops in ArrangeToolbarButtons: a flat large bar is 2 + 42
// + 2 = 46 high, a flat small one 1 + 22 + 1 = 24 and a raised small one 1 + 23 + 1 = 25. Change
// them together.
constexpr int kLargeBarFlat = 46, kLargeBarRaised = 45;
constexpr int kSmallBarFlat = 24, kSmallBarRaised = 25;
constexpr int kSmallButtonFlat = 22, kSmallButtonRaised = 23;
constexpr int kLargeGlyph = 32, kSmallGlyph = 16;
constexpr int kTopStripHeight = 2;  // Panel1
constexpr int kPanelHeightLarge = 24, kPanelHeightSmall = 20;
constexpr int kTimePanelWidth = 104, kScorePanelWidth = 104;
constexpr int kPanelRightMargin = 15, kPanelGap = 5, kPanelClearance = 3;
constexpr int kClockIntervalMs = 1000;
// The design font size at which the panel labels take their fixed tops.
constexpr int kDesignFontPoints = 8;

constexpr int kLargeX[] = {4, 48, 197, 250, 303};  // New, Open, Autoplay, Rules, Exit
constexpr int kSmallX[] = {4, 27, 113, 144, 175};
// The lines stand in the gaps between the buttons: the large Autoplay button ends at 197 + 44 =
// 241, its line is at 245 and Rules begins at 250. A changed button width or position needs new
// values here.
constexpr int kLargeSeparatorX[] = {96, 192, 245, 298};
constexpr int kSmallSeparatorX[] = {53, 108, 139, 170, 175};  // the fifth has no width

constexpr const char* kStatisticsNotice =
    "The Statistics are disabled. To enable the Statistics, change the value in the \"Customize\" dialog box.";


QString Q(const std::string& s) { return platform::ToQt(s); }

// A glyph with its transparent colour (the bottom-left pixel, as speed buttons take it) masked out.
QPixmap GlyphPixmap(const QImage& picture) {
  if (picture.isNull()) return {};
  QPixmap pixmap = QPixmap::fromImage(picture);
  const QRgb key = picture.pixel(0, picture.height() - 1);
  pixmap.setMask(QBitmap::fromImage(picture.createMaskFromColor(key, Qt::MaskInColor)));
  return pixmap;
}

QFrame* MakeLine(QWidget* parent, const QColor& color, const char* name) {
  auto* f = new QFrame(parent);
  f->setObjectName(name);
  // Without the automatic fill Qt would not paint the Window colour set below, and the line would
  // be invisible.
  f->setAutoFillBackground(true);
  QPalette pal = f->palette();
  pal.setColor(QPalette::Window, color);
  f->setPalette(pal);
  return f;
}

}  // namespace

TfrmMain::TfrmMain(RunState& run, ShellHooks& shellHooks)
    : rs(run), hooks(shellHooks), engine_(std::make_unique<EngineContext>(run, *this, *this)) {
  setObjectName("frmMain");
  setWindowTitle("Mirtello");
  auto* client = new QWidget(this);
  client->setObjectName("client");
  setCentralWidget(client);
  // Created before the panels and bars, its siblings, so that they stack above the table.
  imgSfondo = new TableWidget(surface_, *this, client);
  imgSfondo->setObjectName("imgSfondo");
  // The client area's resize events arrive in eventFilter, which sizes the table widget and the
  // surface.
  client->installEventFilter(this);
  // The panels come before the tool bars, because the buttons are made as children of pnlTB and
  // pnlTB1. The menu actions must exist by the time a button is clicked.
  BuildMenus();
  BuildPanels();
  BuildToolBars();
  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->setInterval(kClockIntervalMs);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
  Timer1->start();
  engine_->autoPlayAfterDeal = PlayAutomaticMoves;
}

TfrmMain::~TfrmMain() {
  // The table shows surface_, which goes before the base class frees the children.
  delete imgSfondo;
  // Cleared just when it still points to this window's surface, so that a surface registered by
  // someone else is left alone.
  if (platform::ActiveWindowSurface() == &surface_) platform::SetActiveWindowSurface(nullptr);
  // A filter of this window must not outlive it.
  platform::InputFilterSlot::Instance().SetHook(savedMessageHook);
}

// ---- Menus ----

void TfrmMain::BuildMenus() {
  struct Item {
    QAction** action;
    const char* name;
    const char* caption;
    QKeySequence shortcut;
    int help;
    std::function<void()> run;
  };
  // Creates the action and stores it in the member that the item points to. A help number of 0, an
  // empty shortcut and an empty function each mean that this part is left out.
  auto add = [this](QMenu* menu, const Item& it) {
    QAction* a = menu->addAction(QString::fromLatin1(it.caption));
    a->setObjectName(it.name);
    if (!it.shortcut.isEmpty()) a->setShortcut(it.shortcut);
    if (it.help) platform::SetHelpContext(a, it.help);
    if (it.run) connect(a, &QAction::triggered, this, [run = it.run] { run(); });
    *it.action = a;
  };
  auto menu = [this](QMenu* parent, const char* name, const char* caption, int help = 0) {
    const QString text = QString::fromLatin1(caption);
    QMenu* m = parent ? parent->addMenu(text) : menuBar()->addMenu(text);
    m->setObjectName(name);
    if (help) platform::SetHelpContext(m->menuAction(), help);
    platform::InstallMenuHelp(m);
    return m;
  };
  // Keeps a reference to the hook, not a copy: a hook filled in after the menus are built still
  // works, and an empty one does nothing at the click. The hook objects must therefore outlive the
  // actions.
  auto hook = [](const std::function<void()>& f) {
    return [&f] {
      if (f) f();
    };
  };
  auto stats = [this] { mnuStatisticheClick(); };

  mnuPartita = menu(nullptr, "mnuPartita", "&File");
  add(mnuPartita, {&mnuNew, "mnuNew", "&New game", QKeySequence(Qt::Key_F2), 4014, [this] { mnuNewClick(); }});
  add(mnuPartita, {&mnuOpen, "mnuOpen", "&Open a game...", QKeySequence(Qt::CTRL | Qt::Key_F12), 4015,
                   [this] { mnuOpenClick(); }});
  mnuPartita->addSeparator();
  add(mnuPartita, {&mnuPlayers, "mnuPlayers", "&Players...", QKeySequence(Qt::CTRL | Qt::Key_L), 1002,
                   hook(hooks.players)});
  mnuPartita->addSeparator();
  add(mnuPartita,
      {&mnuHoldAndExit, "mnuHoldAndExit", "&Hold and exit...", {}, 4041, [this] { mnuHoldAndExitClick(); }});
  add(mnuPartita, {&mnuEsci, "mnuEsci", "E&xit", {}, 4004, [this] { mnuEsciClick(); }});

  mnuGameMenu = menu(nullptr, "mnuGameMenu", "&Game");
  add(mnuGameMenu,
      {&mnuAutoPlay, "mnuAutoPlay", "Aut&oplay", QKeySequence(Qt::Key_F7), 4007, [this] { mnuAutoPlayClick(); }});
  // Qt flips the check of a checkable action by itself at a click, so mnuAutoPlayClick works from
  // rs.autoplay.checked and not from the action.
  mnuAutoPlay->setCheckable(true);

  mnuStatistics = menu(nullptr, "mnuStatistics", "&Statistics");
  add(mnuStatistics,
      {&mnuGameStatistics, "mnuGameStatistics", "&Game statistics...", QKeySequence(Qt::Key_F4), 4008, stats});
  add(mnuStatistics, {&mnuHiScores, "mnuHiScores", "&Hi-Scores...", QKeySequence(Qt::Key_F9), 4009, stats});
  mnuStatistics->addSeparator();
  add(mnuStatistics, {&mnuPlayersStatistics, "mnuPlayersStatistics", "&Players' statistics...", {}, 1007, stats});
  add(mnuStatistics, {&mnuAllGamesStatistics, "mnuAllGamesStatistics", "&All games statistics...", {}, 1008, stats});
  add(mnuStatistics, {&mnuLogStatistics, "mnuLogStatistics", "&Log statistics...", {}, 1009, stats});
  add(mnuStatistics,
      {&mnuGameInformation, "mnuGameInformation", "Game &information...", QKeySequence(Qt::Key_F5), 1012, stats});
  mnuStatistics->addSeparator();
  Publishingyouscore1 = menu(mnuStatistics, "Publishingyouscore1", "Publish statistics on the &Web");
  add(Publishingyouscore1, {&mnuOverallScore, "mnuOverallScore", "\"&Overall Score\" Champions", {}, 0, stats});
  add(Publishingyouscore1,
      {&mnuSingleGame, "mnuSingleGame", "\"&Single Game\" Champions", {}, 0, hook(hooks.singleGame)});

  mnuOpzioni = menu(nullptr, "mnuOpzioni", "&Tools");
  add(mnuOpzioni, {&mnuCustomize, "mnuCustomize", "C&ustomize...", QKeySequence(Qt::CTRL | Qt::Key_U), 1019,
                   hook(hooks.customize)});

  mnuAiuto = menu(nullptr, "mnuAiuto", "&Help");
  add(mnuAiuto, {&mnuRules, "mnuRules", "&Rules", QKeySequence(Qt::Key_F1), 4013, hook(hooks.rules)});
  add(mnuAiuto, {&mnuContents, "mnuContents", "&Contents", {}, 4012, hook(hooks.helpContents)});
  mnuAiuto->addSeparator();
  add(mnuAiuto, {&mnuNewsletter, "mnuNewsletter", "&Free Newsletter...", {}, 4017, hook(hooks.newsletter)});
  mnuTrivantoontheWeb = menu(mnuAiuto, "mnuTrivantoontheWeb", "[Program] on the &Web...", 4036);
  // Holds a pointer to the member and reads the address at the click, not while the menu is built.
  auto link = [this](std::string MakerAddresses::*address) {
    return [this, address] { OpenWebLink(Addresses().*address); };
  };
  add(mnuTrivantoontheWeb, {&mnuProductNews, "mnuProductNews", "&Product News", {}, 4038,
                            link(&MakerAddresses::ProductNewsPageAddress)});
  add(mnuTrivantoontheWeb, {&mnuUpdate, "mnuUpdate", "[Program] &Update", {}, 4021,
                            link(&MakerAddresses::DownloadPageAddress)});
  mnuTrivantoontheWeb->addSeparator();
  add(mnuTrivantoontheWeb, {&mnuSeeChampions, "mnuSeeChampions",
                            "Ch&eck out Top [Program_sw] \"Overall Score\" Champions", {}, 4035,
                            link(&MakerAddresses::OverallChampionsPageAddress)});
  mnuTrivantoontheWeb->addSeparator();
  add(mnuTrivantoontheWeb, {&mnuPublishingSingleGame, "mnuPublishingSingleGame",
                            "Publish your score to: \"&Single Game\" Champions", {}, 0, hook(hooks.singleGame)});
  add(mnuTrivantoontheWeb, {&mnuCheckOutSingleGame, "mnuCheckOutSingleGame",
                            "Chec&k out Top [Program] \"Single Game\" Champions", {}, 0,
                            link(&MakerAddresses::SingleGameChampionsPageAddress)});
  mnuTrivantoontheWeb->addSeparator();
  add(mnuTrivantoontheWeb, {&mnuTrivantoHomePage, "mnuTrivantoHomePage", "[Program] &Home Page", {}, 4040,
                            link(&MakerAddresses::HomePageAddress)});
  mnuAiuto->addSeparator();
  add(mnuAiuto, {&mnuAbout, "mnuAbout", "A&bout [Program]...", {}, 2005, hook(hooks.about)});

  // Pop-up menus of the tool bars and the panels.
  popTB = new QMenu(this);
  popTB->setObjectName("popTB");
  add(popTB, {&Largeicons1, "Largeicons1", "Large icons", {}, 0, [this] { SetToolbarLarge(true, true); }});
  add(popTB, {&Smallicons1, "Smallicons1", "Small icons", {}, 0, [this] { SetToolbarLarge(false, true); }});
  add(popTB, {&Buttonflat1, "Buttonflat1", "Flat button", {}, 0, [this] { SetToolbarFlat(true, true); }});
  add(popTB, {&Buttonnoflat1, "Buttonnoflat1", "No flat button", {}, 0, [this] { SetToolbarFlat(false, true); }});
  add(popTB, {&mnuShowTime, "mnuShowTime", "Show time", {}, 0, [this] { SetShowTime(true, true); }});
  add(popTB, {&mnuShowScore, "mnuShowScore", "Show score", {}, 0, [this] { SetShowScore(true, true); }});
  // These are two pairs of alternatives without an action group; SetToolbarLarge and
  // SetToolbarFlat set both checks of their pair.
  for (QAction* a : {Largeicons1, Smallicons1, Buttonflat1, Buttonnoflat1}) a->setCheckable(true);
  popTime = new QMenu(this);
  popTime->setObjectName("popTime");
  add(popTime, {&mnuHideTime, "mnuHideTime", "&Hide", {}, 0, [this] { SetShowTime(false, true); }});
  popScore = new QMenu(this);
  popScore->setObjectName("popScore");
  add(popScore, {&mnuHideScore, "mnuHideScore", "Hide", {}, 0, [this] { SetShowScore(false, true); }});
}

// Called from FormCreate, so the hooks and addresses have to be filled in before that. A hook set
// later still runs from its action, but the action stays disabled until this is called again.
void TfrmMain::EnableFilledCommands() {
  // Commands whose dialog is not part of the program yet stay disabled.
  const std::pair<QAction*, bool> filled[] = {
      {mnuOpen, bool(hooks.openGame)},       {mnuPlayers, bool(hooks.players)},
      {mnuSingleGame, bool(hooks.singleGame)}, {mnuPublishingSingleGame, bool(hooks.singleGame)},
      {mnuCustomize, bool(hooks.customize)}, {mnuRules, bool(hooks.rules)},
      {mnuContents, bool(hooks.helpContents)}, {mnuNewsletter, bool(hooks.newsletter)},
      {mnuAbout, bool(hooks.about)},
      {mnuProductNews, !Addresses().ProductNewsPageAddress.empty()},
      {mnuUpdate, !Addresses().DownloadPageAddress.empty()},
      {mnuSeeChampions, !Addresses().OverallChampionsPageAddress.empty()},
      {mnuCheckOutSingleGame, !Addresses().SingleGameChampionsPageAddress.empty()},
      {mnuTrivantoHomePage, !Addresses().HomePageAddress.empty()}};
  for (const auto& [action, on] : filled) action->setEnabled(on);
  for (QToolButton* b : {tbOpen, tbOpen1}) b->setEnabled(bool(hooks.openGame));
  for (QToolButton* b : {tbRules, tbRules1}) b->setEnabled(bool(hooks.rules));
}

// Walks the menu bar depth first and returns the commands in menu order. Separators and the
// entries that open a submenu are left out, and so are the pop-up menus, which do not hang on the
// menu bar.
std::vector<QAction*> TfrmMain::MenuCommands() const {
  std::vector<QAction*> out;
  std::function<void(const QMenu*)> walk = [&](const QMenu* m) {
    for (QAction* a : m->actions()) {
      if (a->isSeparator()) continue;
      if (a->menu()) walk(a->menu());
      else out.push_back(a);
    }
  };
  for (QAction* a : menuBar()->actions())
    if (a->menu()) walk(a->menu());
  return out;
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* event) {
  // The widget and the surface take the new size before FormResize, whose layout draws into them.
  // During start-up FormResize returns at once, but both sizes are still kept up to date here.
  // Returning false lets the client area handle its resize as well.
  if (watched == centralWidget() && event->type() == QEvent::Resize) {
    const QSize s = centralWidget()->size();
    imgSfondo->setGeometry(0, 0, s.width(), s.height());
    surface_.Resize(s.width(), s.height());
    FormResize();
    return false;
  }
  if (event->type() == QEvent::MouseMove && watched == pnlTB1) platform::SetScreenCursor(platform::crDefault);
  if (event->type() == QEvent::ContextMenu) {
    auto* ctx = static_cast<QContextMenuEvent*>(event);
    QMenu* pop = watched == pnlTempo ? popTime : watched == pnlScore ? popScore
                 : (watched == pnlTB || watched == pnlTB1) ? popTB : nullptr;
    // popup returns at once and the menu runs from the event loop. The event counts as handled, so
    // that no other context menu opens for the same click.
    if (pop) {
      pop->popup(ctx->globalPos());
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

// ---- Tool bars and panels ----

void TfrmMain::BuildPanels() {
  QWidget* client = centralWidget();
  Panel1 = new QFrame(client);
  Panel1->setObjectName("Panel1");
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Panel1->setLineWidth(1);
  Panel1->setAutoFillBackground(true);
  QPalette white = Panel1->palette();
  white.setColor(QPalette::Window, Qt::white);
  Panel1->setPalette(white);
  auto bar = [&](const char* name) {
    auto* f = new QFrame(client);
    f->setObjectName(name);
    f->setAutoFillBackground(true);
    f->setBackgroundRole(QPalette::Button);
    f->setMouseTracking(true);
    f->installEventFilter(this);
    return f;
  };
  pnlTB1 = bar("pnlTB1");
  pnlTB = bar("pnlTB");
  // Builds one framed panel with a bold title and a right-aligned value, and hands both labels
  // back through the reference parameters. The labels get their places later, in SetToolbarLarge,
  // because these depend on the panel height and the font.
  auto panel = [&](const char* name, const char* caption, QLabel*& title, QLabel*& value, const char* titleName,
                   const char* valueName, int width) {
    auto* f = new QFrame(client);
    f->setObjectName(name);
    f->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    f->setAutoFillBackground(true);
    f->setBackgroundRole(QPalette::Button);
    f->installEventFilter(this);
    f->resize(width, kPanelHeightLarge);
    title = new QLabel(QString::fromLatin1(caption), f);
    title->setObjectName(titleName);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    value = new QLabel(f);
    value->setObjectName(valueName);
    value->setAlignment(Qt::AlignRight | Qt::AlignTop);
    return f;
  };
  pnlTempo = panel("pnlTempo", "Time:", lblTempo2, lblTempo, "lblTempo2", "lblTempo", kTimePanelWidth);
  pnlScore = panel("pnlScore", "Score:", lblScore2, lblScore, "lblScore2", "lblScore", kScorePanelWidth);
  pnlLineaGrigia = MakeLine(client, QColor(128, 128, 128), "pnlLineaGrigia");
  pnlLineaNera = MakeLine(client, Qt::black, "pnlLineaNera");
  pnlStatusBar = new QFrame(client);
  pnlStatusBar->setObjectName("pnlStatusBar");
  pnlStatusBar->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  // Starts with no area; RunLayout puts it at the bottom edge with whatever height it has by then.
  pnlStatusBar->resize(0, 0);
  // Nothing on the frame passes its presses on to the table below it.
  for (QWidget* w : {static_cast<QWidget*>(Panel1), static_cast<QWidget*>(pnlTB), static_cast<QWidget*>(pnlTB1),
                     static_cast<QWidget*>(pnlTempo), static_cast<QWidget*>(pnlScore),
                     static_cast<QWidget*>(pnlLineaGrigia), static_cast<QWidget*>(pnlLineaNera),
                     static_cast<QWidget*>(pnlStatusBar)})
    w->setAttribute(Qt::WA_NoMousePropagation);
}

// The bar decides the size: pnlTB gives a 44 by 42 button with a 32 pixel glyph, any other bar the
// small form. The hint is kept as a property, because SetToolbarFlat shows it as the tool tip just
// when the setting asks for it. Without a focus policy of NoFocus a click would take the keyboard
// focus.
QToolButton* TfrmMain::MakeButton(QFrame* bar, int x, const char* name, const char* hint) {
  auto* b = new QToolButton(bar);
  b->setObjectName(name);
  b->setProperty("hint", QString::fromLatin1(hint));
  b->setToolButtonStyle(Qt::ToolButtonIconOnly);
  b->setFocusPolicy(Qt::NoFocus);
  const bool large = bar == pnlTB;
  b->setGeometry(x, 2, large ? kLargeButtonWidth : kSmallButtonWidth, large ? kLargeButtonHeight : kSmallButtonFlat);
  b->setIconSize(QSize(large ? kLargeGlyph : kSmallGlyph, large ? kLargeGlyph : kSmallGlyph));
  return b;
}

void TfrmMain::BuildToolBars() {
  const char* names[] = {"tbNew", "tbOpen", "tbAutoPlay", "tbRules", "tbExit"};
  const char* smallNames[] = {"tbNew1", "tbOpen1", "tbAutoPlay1", "tbRules1", "tbExit1"};
  const char* hints[] = {"New", "Open", "Autoplay", "Rules", "Exit"};
  QToolButton** large[] = {&tbNew, &tbOpen, &tbAutoPlay, &tbRules, &tbExit};
  QToolButton** small[] = {&tbNew1, &tbOpen1, &tbAutoPlay1, &tbRules1, &tbExit1};
  const std::function<void()> commands[] = {
      [this] { mnuNewClick(); }, [this] { mnuOpenClick(); }, [this] { mnuAutoPlayClick(); },
      [this] { mnuRules->trigger(); }, [this] { mnuEsciClick(); }};
  for (int i = 0; i < 5; ++i) {
    *large[i] = MakeButton(pnlTB, kLargeX[i], names[i], hints[i]);
    *small[i] = MakeButton(pnlTB1, kSmallX[i], smallNames[i], hints[i]);
    // Both forms of a button share one command, and each connection keeps its own copy, as the
    // array ends with this method.
    for (QToolButton* b : {*large[i], *small[i]})
      connect(b, &QToolButton::clicked, this, [this, c = commands[i]] { ToolButtonClicked(c); });
  }
  // The Autoplay buttons show the switch by staying down; the program sets them, not the click.
  for (QToolButton* b : {tbAutoPlay, tbAutoPlay1}) b->setCheckable(true);
  for (int i = 0; i < 4; ++i) {
    auto* s = new QFrame(pnlTB);
    s->setObjectName(QString("sep_tb_large_%1").arg(i + 1));
    s->setFrameStyle(QFrame::VLine | QFrame::Sunken);
    s->setGeometry(kLargeSeparatorX[i], 2, 2, kLargeButtonHeight);
    largeSeparators.push_back(s);
  }
  for (int i = 0; i < 5; ++i) {
    auto* s = new QFrame(pnlTB1);
    s->setObjectName(QString("sep_tb_small_%1").arg(i + 1));
    s->setFrameStyle(QFrame::VLine | QFrame::Sunken);
    s->setGeometry(kSmallSeparatorX[i], 2, i == 4 ? 0 : 2, kSmallButtonFlat);
    smallSeparators.push_back(s);
  }
  // The width stays 0 until LayoutStatusPanels stretches the bars across the window.
  pnlTB->setGeometry(0, kTopStripHeight, 0, kLargeBarFlat);
  pnlTB1->setGeometry(0, kTopStripHeight, 0, kSmallBarFlat);
  pnlTB1->hide();
}

void TfrmMain::ToolButtonClicked(const std::function<void()>& command) {
  // A button shows its command's effect on a window repainted first.
  repaint();
  command();
  // The command may have closed the window, as Exit does; the shared state must not be read after
  // that.
  if (closed_) return;
  // The Autoplay buttons show the switch, whatever the click did to their check.
  SetAutoplayButtonsDown(rs.autoplay.checked);
}

void TfrmMain::SetButtonGlyph(QToolButton* button, const std::string& name) {
  QImage picture;
  LoadResBitmap(rs.state, picture, name);
  const QPixmap pixmap = GlyphPixmap(picture);
  QIcon icon;
  // A picture that did not load leaves the button with an empty icon.
  if (!pixmap.isNull()) {
    // The picture shows as it is, also while the button is disabled (there are pictures for that).
    icon.addPixmap(pixmap, QIcon::Normal);
    icon.addPixmap(pixmap, QIcon::Disabled);
  }
  button->setIcon(icon);
}

// The name is put together from the base, "1" for the small bar and "_DIS" for Autoplay when it is
// off: the small bar then loads "TB_AUTOPLAY1_DIS". An Autoplay state that is not known yet counts
// as enabled.
void TfrmMain::LoadBarGlyphs(bool large) {
  const bool autoplayOn = rs.autoplay.enabled.value_or(true);
  const std::string suffix = large ? "" : "1";
  QToolButton* const buttons[] = {large ? tbNew : tbNew1, large ? tbOpen : tbOpen1, large ? tbAutoPlay : tbAutoPlay1,
                                  large ? tbRules : tbRules1, large ? tbExit : tbExit1};
  const char* names[] = {"TB_NEW", "TB_OPEN", "TB_AUTOPLAY", "TB_RULES", "TB_EXIT"};
  for (int i = 0; i < 5; ++i) {
    std::string name = names[i] + suffix;
    if (i == 2 && !autoplayOn) name += "_DIS";
    SetButtonGlyph(buttons[i], name);
  }
}

void TfrmMain::ReleaseBarGlyphs(bool large) {
  const std::array<QToolButton*, 5> bar = large ? std::array{tbNew, tbOpen, tbAutoPlay, tbRules, tbExit}
                                                : std::array{tbNew1, tbOpen1, tbAutoPlay1, tbRules1, tbExit1};
  for (QToolButton* b : bar) b->setIcon(QIcon());
}

void TfrmMain::SetToolbarLarge(bool large, bool save) {
  // The visibility changes first, because ArrangeToolbarButtons and LayoutStatusPanels ask which
  // bar is showing and take their measures from it.
  pnlTB->setVisible(large);
  pnlTB1->setVisible(!large);
  Largeicons1->setChecked(large);
  Smallicons1->setChecked(!large);
  const int panelHeight = large ? kPanelHeightLarge : kPanelHeightSmall;
  for (QFrame* p : {pnlTempo, pnlScore}) p->resize(p->width(), panelHeight);
  // The labels sit at the design's tops with the design font, else centred.
  const QFontMetrics fm(lblTempo->font());
  const int top = lblTempo->font().pointSize() == kDesignFontPoints ? (large ? 4 : 3)
                                                                    : std::max(0, (panelHeight - fm.height()) / 2);
  for (QFrame* p : {pnlTempo, pnlScore}) {
    auto* title = p == pnlTempo ? lblTempo2 : lblScore2;
    auto* value = p == pnlTempo ? lblTempo : lblScore;
    title->setGeometry(5, top, 48, fm.height());
    // The value fills the panel from x 50 up to 6 pixels before its right edge: a panel 104 wide
    // leaves 104 - 50 - 6 = 48.
    value->setGeometry(50, top, p->width() - 50 - 6, fm.height());
  }
  ArrangeToolbarButtons();
  // Pictures are held for one bar at a time: the bar that goes out of sight gives its own up, and
  // the other loads them afresh, with the current Autoplay state.
  ReleaseBarGlyphs(!large);
  LoadBarGlyphs(large);
  LayoutStatusPanels();
  repaint();
  // The bar height has changed, so the table must be laid out and drawn again. During start-up
  // this is left to the first activation.
  if (!GetStateFlag(rs.state, StartupPendingFlag)) LayoutMainWindow();
  if (save) SettingsFile(rs.settings).WriteString(ini::Preference, "ToolBar_Large", large ? "Y" : "N");
}

void TfrmMain::SetToolbarFlat(bool flat, bool save) {
  const bool hints = ReadSetting(rs.settings, sb::ShowToolTips) == "Y";
  QToolButton* const all[] = {tbNew,  tbOpen,  tbAutoPlay,  tbRules,  tbExit,
                              tbNew1, tbOpen1, tbAutoPlay1, tbRules1, tbExit1};
  // All ten buttons are set, those of the hidden bar too, so a later change of size needs no
  // second call. ArrangeToolbarButtons reads this property back and must run after it.
  for (QToolButton* b : all) b->setAutoRaise(flat);
  Buttonflat1->setChecked(flat);
  Buttonnoflat1->setChecked(!flat);
  ArrangeToolbarButtons();
  for (QToolButton* b : all) b->setToolTip(hints ? b->property("hint").toString() : QString());
  LayoutStatusPanels();
  if (save) SettingsFile(rs.settings).WriteString(ini::Preference, "ToolBar_Flat", flat ? "Y" : "N");
}

void TfrmMain::ArrangeToolbarButtons() {
  // Both bars carry the same look, so the New button of the visible bar speaks for all of them.
  const bool flat = (pnlTB->isVisibleTo(this) ? tbNew : tbNew1)->autoRaise();
  const bool smallOnly = pnlTB1->isVisibleTo(this) && !pnlTB->isVisibleTo(this);
  const int top = smallOnly ? 1 : 2;
  pnlTB->resize(pnlTB->width(), flat ? kLargeBarFlat : kLargeBarRaised);
  pnlTB1->resize(pnlTB1->width(), flat ? kSmallBarFlat : kSmallBarRaised);
  const int smallHeight = flat ? kSmallButtonFlat : kSmallButtonRaised;
  for (QToolButton* b : {tbNew, tbOpen, tbAutoPlay, tbRules, tbExit}) b->move(b->x(), top);
  for (QToolButton* b : {tbNew1, tbOpen1, tbAutoPlay1, tbRules1, tbExit1})
    b->setGeometry(b->x(), top, b->width(), smallHeight);
  // The lines show between flat buttons; raised buttons have edges of their own, and the lines are
  // hidden.
  for (QFrame* s : largeSeparators) s->setGeometry(s->x(), top, s->width(), kLargeButtonHeight), s->setVisible(flat);
  for (QFrame* s : smallSeparators) s->setGeometry(s->x(), top, s->width(), smallHeight), s->setVisible(flat);
}

bool TfrmMain::ShowTimeSetting() const { return ReadSetting(rs.settings, sb::ShowTime) == "Y"; }
bool TfrmMain::ShowScoreSetting() const { return ReadSetting(rs.settings, sb::ShowScore) == "Y"; }

// The setting is written before LayoutStatusPanels, which reads it to place the panels and to
// decide whether to show them. With save false the stored setting has to agree with show already;
// otherwise the layout can bring a panel back that was just hidden.
void TfrmMain::SetShowPanel(QFrame* panel, QAction* showItem, SettingField field, const char* key, bool show,
                            bool save) {
  panel->setVisible(show);
  showItem->setEnabled(!show);
  if (save) {
    WriteSetting(rs.settings, field, show ? "Y" : "N");
    SettingsFile(rs.settings).WriteString(ini::Preference, key, show ? "Y" : "N");
  }
  LayoutStatusPanels();
}

void TfrmMain::SetShowTime(bool show, bool save) {
  SetShowPanel(pnlTempo, mnuShowTime, sb::ShowTime, "Show_Time", show, save);
}

void TfrmMain::SetShowScore(bool show, bool save) {
  SetShowPanel(pnlScore, mnuShowScore, sb::ShowScore, "Show_Score", show, save);
}

int TfrmMain::LayoutWidth() const {
  // Until the window manager has maximized the window, it is laid out as the maximized one.
  if (GetStateFlag(rs.state, StartupPendingFlag) && placedMaximized)
    return platform::GetScreen().width + kNotionalFrameWidth;
  return OuterSize().width;
}

void TfrmMain::LayoutStatusPanels() {
  const int w = LayoutWidth();
  // The panels are placed from the right edge. With a width of 1000 the time stands at 1000 - 104
  // - 15 = 881 and the score at 881 - 104 - 5 = 772. When the time is switched off, the score
  // takes 881 itself.
  const int timeLeft = w - pnlTempo->width() - kPanelRightMargin;
  const int scoreLeft = ShowTimeSetting() ? timeLeft - pnlScore->width() - kPanelGap
                                          : w - pnlScore->width() - kPanelRightMargin;
  // A panel that has to move is hidden first, so that it does not show in a half-changed place.
  // The checks at the end of the method show it again if there is room.
  if (pnlTempo->x() != timeLeft) pnlTempo->hide(), pnlTempo->move(timeLeft, pnlTempo->y());
  if (pnlScore->x() != scoreLeft) pnlScore->hide(), pnlScore->move(scoreLeft, pnlScore->y());
  QFrame* bar = pnlTB->isVisibleTo(this) ? pnlTB : pnlTB1;
  QToolButton* exit = bar == pnlTB ? tbExit : tbExit1;
  // Centres the panels on the visible bar: for the flat large bar (46 - 24) / 2 + 2 = 13, for the
  // flat small one (24 - 20) / 2 + 2 = 4.
  const int top = (bar->height() - pnlTempo->height()) / 2 + bar->y();
  if (pnlTempo->y() != top) pnlTempo->hide(), pnlTempo->move(pnlTempo->x(), top);
  if (pnlScore->y() != top) pnlScore->hide(), pnlScore->move(pnlScore->x(), top);
  const int exitRight = exit->x() + exit->width();
  // Takes the wider of the layout width and the real client width, so that the bars leave no
  // uncovered strip while the two differ during start-up.
  for (QFrame* b : {pnlTB, pnlTB1}) b->resize(std::max(w, centralWidget()->width()), b->height());
  Panel1->setGeometry(0, 0, std::max(w, centralWidget()->width()), kTopStripHeight);
  const int lineTop = bar->y() + bar->height();
  pnlLineaGrigia->setGeometry(0, lineTop, w, 1);
  pnlLineaNera->setGeometry(0, lineTop + 1, w, 1);
  // A panel comes back just when it clears the Exit button. On the large bar that button ends at
  // 303 + 44 = 347, so the panel must start beyond 350; on the small bar the limit is 175 + 23 + 3
  // = 201. A narrow window thus loses the score first, as it stands further left.
  if (pnlScore->x() > exitRight + kPanelClearance && ShowScoreSetting()) pnlScore->show();
  if (pnlTempo->x() > exitRight + kPanelClearance && ShowTimeSetting()) pnlTempo->show();
  // The order counts: each raise goes above the one before, so the time and score panels end on
  // top of the bars they stand on.
  for (QWidget* top : {static_cast<QWidget*>(Panel1), static_cast<QWidget*>(pnlTB), static_cast<QWidget*>(pnlTB1),
                       static_cast<QWidget*>(pnlLineaGrigia), static_cast<QWidget*>(pnlLineaNera),
                       static_cast<QWidget*>(pnlTempo), static_cast<QWidget*>(pnlScore)})
    top->raise();
}

void TfrmMain::LayoutMainWindow() {
  // A resize that arrives while the frame is being laid out (the redraw may handle events) is
  // laid out once the running pass is done, with the sizes of that moment.
  if (layoutRunning_) {
    layoutAgain_ = true;
    return;
  }
  layoutRunning_ = true;
  do {
    // Reset before the pass, not after it, so that a request made during the pass is kept and
    // brings another one.
    layoutAgain_ = false;
    RunLayout();
  } while (layoutAgain_ && !closed_);
  layoutRunning_ = false;
}

void TfrmMain::RunLayout() {
  if (closed_) return;
  const QSize client = centralWidget()->size();
  if (surface_.Image().width() != client.width() || surface_.Image().height() != client.height())
    surface_.Resize(client.width(), client.height());
  LayoutStatusPanels();
  SizeTableBuffers(engine_->dc);
  if (pnlStatusBar->isVisibleTo(this)) {
    pnlStatusBar->setGeometry(0, client.height() - pnlStatusBar->height(), client.width(), pnlStatusBar->height());
    pnlStatusBar->raise();
  }
  // Remembered so that the first activation can tell whether the window has changed its size since
  // the last layout.
  laidOutSize_ = ClientSize();
  RepaintTable();
}

// Draws the whole table afresh: the positions are worked out first, then background and piles go
// into the back buffer, which is copied to the screen surface in one step so that no half-drawn
// table shows. The surface is flushed before the widget repaints, because the widget shows what
// the surface holds.
void TfrmMain::RepaintTable() {
  if (closed_) return;
  DrawContext& dc = engine_->dc;
  // The first showing comes here from FormShow without a RunLayout before it, so the buffers may
  // not exist yet.
  if (dc.pics.BackBuffer.isNull()) SizeTableBuffers(dc);
  LayoutTable(rs, *this);
  platform::Canvas back = dc.Back();
  PaintTableBackground(dc, back);
  DrawTable(dc, back, false);
  CopyBackBufferToScreen(dc);
  if (ActiveTableauCount(rs.gameParams) > 0) {
    // The selected cards are drawn twice, into the buffer and onto the screen, after the copy has
    // put the plain table there.
    RedrawSelectedCards(dc, back, false);
    platform::Canvas screen = dc.Screen();
    RedrawSelectedCards(dc, screen, true);
  }
  surface_.Flush();
  imgSfondo->repaint();
}

void TfrmMain::FormResize() {
  // Resizes during start-up are dropped; the first activation compares the client size with
  // laidOutSize_ and makes up for them.
  if (closed_ || GetStateFlag(rs.state, StartupPendingFlag)) return;
  LayoutMainWindow();
}

void TfrmMain::Timer1Timer() {
  // The timer ticks from the constructor on, so the flag is what starts and stops the game clock.
  if (closed_ || !GetStateFlag(rs.state, ClockRunningFlag)) return;
  // The clock runs on the monotonic tick count, so midnight and clock changes do not upset it.
  ::RefreshTimeDisplay(*engine_);
}

// ---- MainWindowPort ----

void TfrmMain::UpdateMainCaption() {
  const QString caption =
      Q(MainCaption(ReadSetting(rs.settings, sb::GameName), ReadSetting(rs.settings, sb::DealNumber)));
  if (windowTitle() != caption) setWindowTitle(caption);
}

bool TfrmMain::IsToolBarVisible(ToolBar bar) const {
  // isVisibleTo ignores whether the window itself is shown, so the answer also holds before the
  // first showing, when isVisible would say false for both bars.
  return (bar == ToolBar::Large ? pnlTB : pnlTB1)->isVisibleTo(this);
}

void TfrmMain::SetAutoplayButtonGlyph(ToolBar bar, const std::string& bitmapName) {
  SetButtonGlyph(bar == ToolBar::Large ? tbAutoPlay : tbAutoPlay1, bitmapName);
}

void TfrmMain::SetAutoplayCommandEnabled(bool enabled) {
  mnuAutoPlay->setEnabled(enabled);
  tbAutoPlay->setEnabled(enabled);
  tbAutoPlay1->setEnabled(enabled);
  // Painted at once, without waiting for the event loop, which may not run while engine code is
  // busy.
  tbAutoPlay->repaint();
  tbAutoPlay1->repaint();
}

void TfrmMain::SetAutoplayCommandChecked(bool checked) { mnuAutoPlay->setChecked(checked); }

void TfrmMain::SetAutoplayButtonsDown(bool down) {
  tbAutoPlay->setChecked(down);
  tbAutoPlay1->setChecked(down);
}

// Clearing the flag is the request itself. The result tells whether an animation was running, so a
// second call in a row returns false.
bool TfrmMain::CheckAnimationStopRequest() {
  if (GetStateFlag(rs.state, WinAnimationRunningFlag) != 1) return false;
  SetStateFlag(rs.state, WinAnimationRunningFlag, 0);
  return true;
}

// A press of a key or mouse button asks the animation to stop and is reported as filtered, also
// when the animation has already been asked. Other messages return false.
bool TfrmMain::AnimationMessageFilter(int message) {
  using namespace platform;
  switch (message) {
    case kMsgNcLButtonDown:
    case kMsgKeyDown:
    case kMsgSysKeyDown:
    case kMsgLButtonDown:
    case kMsgRButtonDown:
    case kMsgMButtonDown:
      CheckAnimationStopRequest();
      return true;
    default: return false;
  }
}

bool TfrmMain::BlockInputMessageFilter(int message) {
  using namespace platform;
  // Needs no window, so its hook captures nothing. It covers plain keys and the left and right
  // buttons; the middle button and system keys are not filtered, unlike in AnimationMessageFilter.
  return message == kMsgKeyDown || message == kMsgLButtonDown || message == kMsgRButtonDown;
}

void TfrmMain::InstallBlockInputFilter() {
  platform::InputFilterSlot::Instance().SetHook([](int m) { return BlockInputMessageFilter(m); });
}

void TfrmMain::InstallAnimationInputFilter() {
  // This hook holds a pointer to the window, which is why FormClose and the destructor both put
  // savedMessageHook back.
  platform::InputFilterSlot::Instance().SetHook([this](int m) { return AnimationMessageFilter(m); });
}

void TfrmMain::RestoreSavedMessageHook() { platform::InputFilterSlot::Instance().RestoreHook(savedMessageHook); }

void TfrmMain::ShowScoreText(const std::string& text) {
  lblScore->setText(Q(text));
  lblScore->repaint();
}

void TfrmMain::ShowTimeText(const std::string& text) {
  lblTempo->setText(Q(text));
  lblTempo->repaint();
}

void TfrmMain::SetHoldAndExitEnabled(bool enabled) { mnuHoldAndExit->setEnabled(enabled); }

// Requests may nest: each one adds a cursor object, and EndBusyCursor removes the newest. An end
// without a beginning is ignored.
void TfrmMain::BeginBusyCursor() { busyCursors.push_back(std::make_unique<platform::BusyCursor>()); }

void TfrmMain::EndBusyCursor() {
  if (!busyCursors.empty()) busyCursors.pop_back();
}

void TfrmMain::ShowAdvice(const std::string& text, const std::string& key, int page) {
  ::ShowAdvice(rs.settings, text, key, page, this);
}

void TfrmMain::ShowMemoryEndDialog(bool won) {
  if (hooks.memoryResult) hooks.memoryResult(won);
}

void TfrmMain::RefreshGameNodeIcons(int gameNumber) {
  if (hooks.refreshGameNodeIcons) hooks.refreshGameNodeIcons(gameNumber);
}

void TfrmMain::PlayWinningAnimation() { ::PlayWinningAnimation(engine_->dc); }

void TfrmMain::CloseMainWindow() {
  // Later, from the message loop: the engine code that asks is still running.
  QTimer::singleShot(0, this, [this] { close(); });
}

void TfrmMain::SetTableCursor(const QCursor& cursor) {
  if (closed_) return;
  // Qt keeps override cursors on a stack. Changing the top entry, if there is one, keeps repeated
  // calls from piling up entries that nobody would take off again.
  if (QGuiApplication::overrideCursor()) QGuiApplication::changeOverrideCursor(cursor);
  else QGuiApplication::setOverrideCursor(cursor);
}

// ---- TableWindowPort ----

WindowSize TfrmMain::ClientSize() const {
  const QSize s = centralWidget()->size();
  return {s.width(), s.height()};
}

WindowSize TfrmMain::OuterSize() const { return NotionalOuterSize(ClientSize()); }

// Empty while the large bar is hidden. With the flat large bar it gives 2 + 46 = 48, the first row
// below the bar.
std::optional<int> TfrmMain::MainToolBarBottom() const {
  if (!pnlTB->isVisibleTo(this)) return std::nullopt;
  return pnlTB->y() + pnlTB->height();
}

std::optional<int> TfrmMain::SecondToolBarBottom() const {
  if (!pnlTB1->isVisibleTo(this)) return std::nullopt;
  return pnlTB1->y() + pnlTB1->height();
}

std::optional<platform::Point> TfrmMain::CursorInClient() const {
  // The position is not clipped: with the pointer outside the table the values can be negative or
  // beyond its size.
  const QPoint p = imgSfondo->mapFromGlobal(QCursor::pos());
  return platform::Point{p.x(), p.y()};
}

void TfrmMain::Invalidate(const platform::Rect& rect) { surface_.Invalidate(rect); }
void TfrmMain::UpdateNow() { surface_.UpdateNow(); }
platform::WindowSurface* TfrmMain::Surface() { return &surface_; }

int TfrmMain::PixelsPerInch() const { return platform::GetScreen().pixelsPerInch; }


// ---- Commands ----

void TfrmMain::mnuNewClick() {
  if (closing_ || closed_) return;
  // The question comes before the end of the game, so a refusal leaves the running deal as it was.
  if (!ConfirmQuitCurrentGame(*engine_)) return;
  if (EndCurrentGame(*engine_)) return;  // the won game has had its celebration and the chooser
  DealCurrentGame();
}

void TfrmMain::mnuOpenClick() {
  // Nothing opens while the window closes (the end of a game at shut-down must not bring the
  // chooser up).
  if (closing_ || closed_ || !hooks.openGame) return;
  const std::string player = ReadSetting(rs.settings, sb::CurrentPlayer);
  const std::optional<ShellHooks::ChosenGame> chosen = hooks.openGame();
  // The chooser runs an event loop of its own, in which the window may have been closed; its state
  // must not be touched then.
  if (closed_) return;
  // Looking at other players in the chooser does not change the current one.
  WriteSetting(rs.settings, sb::CurrentPlayer, player);
  if (!chosen || !hooks.switchGame) return;
  // A chooser without a selected player keeps the current one rather than leaving none.
  hooks.switchGame(chosen->number, chosen->name, chosen->player.empty() ? player : chosen->player, false, 2);
}

void TfrmMain::mnuAutoPlayClick() {
  // Inverts the stored switch and pays no regard to the check of the menu item. ApplyGameAutoplay
  // relies on this when it sets the switch to the opposite before the call.
  const bool on = !rs.autoplay.checked;
  SetAutoplayChecked(rs, *this, on);
  // The buttons are set before the hook at the end runs, because WriteGameAutoplay takes the
  // letter to store from the large button's check.
  SetAutoplayButtonsDown(on);
  if (on && GetStateFlag(rs.state, GameRunningFlag)) PlayAutomaticMoves(*engine_);
  if (hooks.writeGameAutoplay) hooks.writeGameAutoplay(ReadSettingNumber(rs.settings, sb::GameNumber, -1));
}

void TfrmMain::mnuEsciClick() { close(); }

void TfrmMain::mnuStatisticheClick() {
  if (rs.gameObject.Word(mg::StatisticsDisabled) == 1) ShowInfoMessage(kStatisticsNotice);
}

void TfrmMain::OpenWebLink(const std::string& address) {
  if (!address.empty()) OpenLink("HTTP", address);  // a failed open is not reported
}

void TfrmMain::EnableGameCommands(bool enabled) {
  for (QToolButton* b : {tbNew, tbNew1, tbRules, tbRules1}) b->setEnabled(enabled);
  mnuNew->setEnabled(enabled);
  mnuAutoPlay->setEnabled(enabled);
  // The rules commands also need their hook, so these lines override what the loop above has set
  // for the two buttons.
  mnuRules->setEnabled(enabled && hooks.rules);
  tbRules->setEnabled(enabled && hooks.rules);
  tbRules1->setEnabled(enabled && hooks.rules);
  mnuGameInformation->setEnabled(enabled);
  SetAutoplayCommandState(rs, *this, enabled);
}

void TfrmMain::DealCurrentGame() {
  int game = ReadSettingNumber(rs.settings, sb::GameNumber, -1);
  if (game < 0) {
    // No game chosen yet: the default game of a fresh installation.
    game = 1;
    std::string name;
    GetGameName(rs.gamesCatalog, game, name);
    WriteSetting(rs.settings, sb::GameNumber, std::to_string(game));
    WriteSetting(rs.settings, sb::GameName, TrimTrailingSpaces(name));
  }
  // The parameters are loaded again just when another game was set up last; a new deal of the same
  // game skips this. setUpGame_ changes after a successful set-up, so a failed one is tried again
  // at the next call.
  if (setUpGame_ != game) {
    SetStateFlag(rs.state, GameRunningFlag, 0);
    if (!SetupGame(*engine_)) return;
    setUpGame_ = game;
  }
  if (!tbNew->isEnabled()) EnableGameCommands(true);
  StartNewGame(*engine_, 1, true, 2, false);
}

// ---- Life cycle ----

void TfrmMain::FormCreate() {
  lblTempo->setText(Q(ClockText(0)));
  EnableFilledCommands();
}

void TfrmMain::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  FormShow();
}

void TfrmMain::FormShow() {
  // Show events can come again later, for instance after hiding; just those of the start-up draw
  // the table here.
  if (closed_ || !GetStateFlag(rs.state, StartupPendingFlag)) return;
  RepaintTable();
  repaint();
}

void TfrmMain::m_AppActivate() {
  if (closed_) return;
  if (GetStateFlag(rs.state, StartupPendingFlag)) {
    // Cleared before anything else, for two reasons: a further activation, such as the return from
    // a dialog opened below, must not run the start-up again, and FormResize ignores resizes as
    // long as the flag is set.
    SetStateFlag(rs.state, StartupPendingFlag, 0);
    UpdateMainCaption();
    // Without a window manager nothing maximizes the window: it then takes the screen itself.
    if (placedMaximized && screen()) {
      const QRect free = screen()->availableGeometry();
      // The window must fall short of the free area by more than 50 pixels both ways, so one that
      // is already nearly full is left alone. On a free width of 1920 that means below 1870.
      if (frameGeometry().width() < free.width() - 50 && frameGeometry().height() < free.height() - 50)
        setGeometry(free);
    }
    // The window manager may have given the window its size only now (a maximized start).
    if (ClientSize() != laidOutSize_) LayoutMainWindow();
    repaint();
    if (hooks.upgradeScoreFile) hooks.upgradeScoreFile();
    // The offer waits for a run count of 5 and is skipped once the stored answer is "N". The hook
    // is tested last, so a program without it makes no offer.
    if (GetRunCount(rs.settings) >= 5 &&
        SettingsFile(rs.settings).ReadString(ini::Preference, "News_Question", "Y") != "N" && hooks.newsletterOffer) {
      hooks.newsletterOffer();
      repaint();
    }
    // Without the hook no series file is assumed, and the chooser opens.
    const bool series = hooks.seriesFileExists ? hooks.seriesFileExists() : false;
    if (!series) mnuOpenClick();
  }
  // On a display of 256 colours or fewer a faded background is drawn again as on a resize.
  if (ScreenColorCount() <= 256 && ReadSetting(rs.settings, sb::FadeBackground) == "Y" &&
      (ReadSetting(rs.settings, sb::BackgroundDefault) == "Y" ||
       ReadSettingNumber(rs.settings, sb::BackgroundPicture, 0) == 0))
    FormResize();
}

bool TfrmMain::FormCloseQuery() {
  // The window state is stored before any question is asked, so it is kept even when the closing
  // is then refused. A maximized window leaves the four stored measures alone, and they remain
  // those of its last normal state.
  platform::IniFile file = SettingsFile(rs.settings);
  const std::string confirm = file.ReadString(ini::Preference, "ConfirmQuit", "N");
  if (isMaximized()) {
    file.WriteString(ini::Preference, "MainWindowState_Maximized", "Y");
  } else {
    file.WriteString(ini::Preference, "MainWindowState_Maximized", "N");
    // The window's own area, as the placement sets it again (the frame is the desktop's).
    const QRect r = geometry();
    file.WriteInteger(ini::Preference, "MainWindowState_Left", r.x());
    file.WriteInteger(ini::Preference, "MainWindowState_Top", r.y());
    file.WriteInteger(ini::Preference, "MainWindowState_Width", r.width());
    file.WriteInteger(ini::Preference, "MainWindowState_Height", r.height());
  }
  if (GetStateFlag(rs.state, WinAnimationRunningFlag) == 1) {
    // The animation stops; the end of the game closes the window again once it has.
    CheckAnimationStopRequest();
    platform::InputFilterSlot::Instance().SetHook(savedMessageHook);
    // Leaves a note that closing was asked for and refuses it for now, because the animation code
    // is still running further up the call stack.
    rs.gameObject.SetWord(mg::CloseRequested, 1);
    return false;
  }
  if (confirm != "N" && !platform::GetDialogs().ConfirmBox(platform::ProgramTitle(), "Exit Mirtello?")) {
    // A refusal also withdraws an earlier request to close, so that the end of a game does not
    // close the window after all.
    rs.gameObject.SetWord(mg::CloseRequested, 0);
    return false;
  }
  return true;
}

void TfrmMain::FormClose() {
  // Set before the game is ended, as this can reach mnuNewClick and mnuOpenClick, which do nothing
  // from here on. closed_ follows later, because the end of the game still needs a window that
  // draws.
  closing_ = true;
  EndCurrentGameAtShutDown(*engine_);
  repaint();
  hide();
  StopSound();
  {
    platform::IniFile file = SettingsFile(rs.settings);
    // Under scope 1 a single switch holds for all games and is stored here. The letters of scope 2
    // are written at each click on the command instead.
    if (rs.gameObject.Word(mg::AutoplayScope) == 1)
      file.WriteString(ini::Preference, "AutoPlay", rs.autoplay.checked ? "Y" : "N");
    file.WriteInteger(ini::Settings, "Random_Game_Type", rs.gameObject.Word(mg::RandomGameType));
  }
  // From here on nothing draws or ticks: the shared state is given back.
  Timer1->stop();
  closed_ = true;
  platform::InputFilterSlot::Instance().SetHook(savedMessageHook);
  if (platform::ActiveWindowSurface() == &surface_) platform::SetActiveWindowSurface(nullptr);
}

void TfrmMain::closeEvent(QCloseEvent* event) {
  // A window that has been closed gets no second question and no second end of the game; a further
  // close event is just accepted.
  if (closed_) {
    event->accept();
    return;
  }
  if (!FormCloseQuery()) {
    event->ignore();
    return;
  }
  FormClose();
  event->accept();
}

// ---- Table events ----

void TfrmMain::imgSfondoMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y, bool) {
  if (closed_) return;
  // Any button other than the right and the middle one counts as the left.
  const int b = button == Qt::RightButton ? kRightButton : button == Qt::MiddleButton ? kMiddleButton : kLeftButton;
  TableMouseDown(*engine_, b, shift.testFlag(Qt::ControlModifier), x, y);
}

void TfrmMain::imgSfondoMouseMove(int x, int y) {
  if (!closed_) TableMouseMove(*engine_, x, y);
}

void TfrmMain::imgSfondoMouseUp() {
  if (closed_) return;
  const int cursor = ReadSettingNumber(rs.settings, sb::TableCursor, 10);
  // The setting 10, which is also the fallback when none is stored, stands for the default cursor;
  // any other number is passed on as it is. The cursor is put back before the engine handles the
  // release, so a cursor that the engine sets there stays.
  platform::SetScreenCursor(cursor == 10 ? platform::crDefault : cursor);
  TableMouseUp(*engine_);
}

void TfrmMain::imgSfondoDblClick() {
  if (!closed_) TableDoubleClick(*engine_);
}
