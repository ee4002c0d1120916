#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCloseEvent>
#include <QKeyEvent>

#include "chooser_fixture.h"
#include "engine/end_of_game.h"
#include "platform/clock.h"
#include "platform/input_filter.h"
#include "presentation/table_marks.h"
#include "shell/table_widget.h"
#include "presentation/table_redraw.h"
#include "presentation/winning_animation.h"

namespace {

// The number of pixels in which the window's table differs from the empty table.
int CoveredPixels(TfrmMain& w) {
  const QImage& screen = w.Surface()->Image();
  const QImage& table = w.rs.pictures.TableBackground;
  int n = 0;
  for (int y = 60; y < screen.height() && y < table.height(); y += 4)
    for (int x = 0; x < screen.width() && x < table.width(); x += 4)
      if ((screen.pixel(x, y) & 0xFFFFFF) != (table.pixel(x, y) & 0xFFFFFF)) ++n;
  return n;
}

}  // namespace

TEST_F(ChooserTest, EachWinningAnimationCoversTheTableUntilItIsCleared) {
  StartWithChooser();
  Switch(2);
  DrawContext& dc = w->Engine().dc;
  for (const char* name : kWinningAnimationNames) {
    SCOPED_TRACE(name);
    platform::Canvas back = dc.Back();
    PaintTableBackground(dc, back);
    CopyBackBufferToScreen(dc);
    const int before = CoveredPixels(*w);
    const WinningAnimationRun run = RunWinningAnimation(dc, name, 2500);
    EXPECT_FALSE(run.cards.empty());
    EXPECT_GT(CoveredPixels(*w), before + 50);
    testing_support::SaveShot(*w, std::string("win_") + name);
  }
  // The end of the game clears the table again.
  platform::Canvas back = dc.Back();
  PaintTableBackground(dc, back);
  CopyBackBufferToScreen(dc);
  EXPECT_LT(CoveredPixels(*w), 50);
}

TEST_F(ChooserTest, TheMainWindowsAnimationFilterStopsItAtTheFirstKeyAndSwallowsTheKey) {
  StartWithChooser();
  Switch(2);
  int keysAtTheTable = 0;
  struct Counter : QObject {
    int* n;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::KeyPress) ++*n;
      return false;
    }
  } counter;
  counter.n = &keysAtTheTable;
  w->imgSfondo->installEventFilter(&counter);
  w->InstallAnimationInputFilter();
  QCoreApplication::postEvent(w->imgSfondo, new QKeyEvent(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier));
  const int64_t start = clock.TickCount();
  const std::string deal = Deal();
  RunWinningAnimation(w->Engine().dc, "Lines", 600000);
  w->RestoreSavedMessageHook();
  EXPECT_LT(clock.TickCount() - start, 10000);
  EXPECT_EQ(keysAtTheTable, 0);
  EXPECT_EQ(Deal(), deal);  // F2 (New game) did not run
  EXPECT_EQ(GetStateFlag(rs->state, WinAnimationRunningFlag), 0);
  w->imgSfondo->removeEventFilter(&counter);
}

namespace {

// The virtual clock, which also asks the window to close at the first message pass of the
// winning animation (while the animation filter is installed).
class CloseDuringAnimationClock final : public platform::Clock {
 public:
  CloseDuringAnimationClock(testing_support::VirtualClock& base, QWidget& window, const RunState& rs)
      : base_(base), window_(window), rs_(rs) {
    platform::SetClock(this);
  }
  ~CloseDuringAnimationClock() override { platform::SetClock(&base_); }
  int64_t TickCount() override { return base_.TickCount(); }
  double Now() override { return base_.Now(); }
  void ProcessMessages() override {
    if (armed && GetStateFlag(rs_.state, WinAnimationRunningFlag) && platform::InputFilterSlot::Instance().Hook()) {
      armed = false;
      ++asked;
      QCoreApplication::postEvent(&window_, new QCloseEvent);
    }
    base_.ProcessMessages();
  }
  void Wait(int64_t ms, bool processMessages) override {
    if (processMessages) ProcessMessages();
    if (ms > 0) base_.Advance(ms);
  }
  bool armed = true;
  int asked = 0;

 private:
  testing_support::VirtualClock& base_;
  QWidget& window_;
  const RunState& rs_;
};

}  // namespace

TEST_F(ChooserTest, ACloseAskedForDuringTheAnimationStopsItAndClosesTheWindowAfterwards) {
  Settings().WriteString("Preference", "Winning_Animations", "Circles");
  Settings().WriteInteger("Preference", "Winning_Animations_Time", 600);
  StartWithChooser();
  Switch(2);
  ASSERT_TRUE(Running());
  CloseDuringAnimationClock closer(clock, *w, *rs);
  SetStateFlag(rs->state, GameWonFlag, 1);
  const int64_t start = clock.TickCount();
  EXPECT_TRUE(EndCurrentGame(w->Engine()));
  EXPECT_EQ(closer.asked, 1);
  EXPECT_LT(clock.TickCount() - start, 10000);  // the ten minutes did not run
  EXPECT_FALSE(w->Closed());                     // held back while the animation ran
  for (int i = 0; i < 3 && !w->Closed(); ++i) QCoreApplication::processEvents();
  EXPECT_TRUE(w->Closed());
  EXPECT_TRUE(runner.shown.empty());  // no chooser on the way out
}
