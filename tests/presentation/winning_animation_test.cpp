#include "presentation/winning_animation.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <algorithm>
#include <set>

#include "drawing_fixture.h"
#include "platform/input_filter.h"
#include "platform/random.h"
#include "presentation/table_marks.h"
#include "presentation/table_redraw.h"

namespace {

class WinningAnimation : public ::testing::Test, public DrawingFixture {
 public:
  WinningAnimation() : DrawingFixture(400, 300) {
    platform::SeedRandom(7);
    SetStateFlag(rs.state, GameRunningFlag, 0);
  }
  ~WinningAnimation() override { platform::InputFilterSlot::Instance().SetHook({}); }

  int64_t Now() { return clock.TickCount(); }
  // The card faces of the run, each drawn in a colour of its own, found on BackBuffer.
  std::set<int> FacesOnBackBuffer() {
    std::set<int> found;
    const QImage& b = rs.pictures.BackBuffer;
    for (int y = 0; y < std::min(b.height(), 300); y += 3)
      for (int x = 0; x < std::min(b.width(), 400); x += 3)
        for (int i = 0; i < kCardImageCount; ++i)
          if (platform::FromQColor(QColor(b.pixel(x, y))) == FaceColor(i)) found.insert(i);
    return found;
  }
  // The filter the main window installs around the animation: the first key or button press
  // stops it and is swallowed.
  void InstallStopFilter() {
    platform::InputFilterSlot::Instance().SetHook([this](int m) {
      if (m != platform::kMsgKeyDown && m != platform::kMsgLButtonDown && m != platform::kMsgRButtonDown) return false;
      SetStateFlag(rs.state, WinAnimationRunningFlag, 0);
      return true;
    });
  }
};

bool AllCardsValid(const WinningAnimationRun& run) {
  return std::all_of(run.cards.begin(), run.cards.end(), [](int c) { return c >= 1 && c <= 51; });
}

}  // namespace

TEST(CirclePoints, EveryFourthOutlinePointClockwiseFromTheTop) {
  std::vector<int> xs, ys;
  ComputeCirclePoints(150, 299, xs, ys);
  ASSERT_EQ(xs.size(), 300u);
  ASSERT_EQ(ys.size(), 300u);
  // The first point is the top of the circle, right of the middle column.
  EXPECT_EQ(ys[0], 0);
  EXPECT_GE(xs[0], 150);
  int filled = 0;
  for (size_t i = 0; i < xs.size(); ++i) {
    if (xs[i] == -10000) {
      EXPECT_EQ(ys[i], -10000);
      continue;
    }
    ++filled;
    EXPECT_GE(xs[i], 0);
    EXPECT_LT(xs[i], 299);
    EXPECT_GE(ys[i], 0);
    EXPECT_LT(ys[i], 299);
  }
  // One point per row on each half (about 2 x 299 outline points), every fourth kept.
  EXPECT_GE(filled, 140);
  EXPECT_LE(filled, 160);
  // Down the right half first (y grows), then up the left half.
  EXPECT_LT(ys[10], ys[20]);
  EXPECT_LT(xs[filled - 1], 150);
  EXPECT_LT(ys[filled - 1], ys[filled - 20]);
  // Entries beyond last are not written.
  std::vector<int> few, fewY;
  ComputeCirclePoints(150, 4, few, fewY);
  EXPECT_EQ(few.size(), 5u);
  EXPECT_EQ(few[4], xs[4]);
}

TEST_F(WinningAnimation, WithNoTimeEachAnimationDrawsOneCardFallLineOrRing) {
  struct Case {
    const char* name;
    size_t fewest, most;
  } cases[] = {
      {"Open order", 1, 1}, {"Left to right", 1, 1}, {"Up to down", 1, 1},
      {"Festoons", 2, 60},  // one fall down a 300-pixel window, no bounce
      {"Lines", 1, 60},     // one straight line to an edge
      {"Circles", 1, 150},  // at most one ring of points
  };
  for (const Case& c : cases) {
    const WinningAnimationRun run = RunWinningAnimation(dc, c.name, 0);
    EXPECT_EQ(run.name, c.name);
    EXPECT_GE(run.cards.size(), c.fewest) << c.name;
    EXPECT_LE(run.cards.size(), c.most) << c.name;
    // One face for the whole fall, line or ring.
    EXPECT_EQ(std::set<int>(run.cards.begin(), run.cards.end()).size(), 1u) << c.name;
    EXPECT_EQ(GetStateFlag(rs.state, WinAnimationRunningFlag), 0) << c.name;
  }
}

TEST_F(WinningAnimation, EachAnimationRunsToItsTimeOnTheVirtualClockAndNeverDrawsTheKingOfSpades) {
  for (const char* name : kWinningAnimationNames) {
    const int64_t start = Now();
    const WinningAnimationRun run = RunWinningAnimation(dc, name, 3000);
    EXPECT_GE(Now() - start, 3000) << name;
    EXPECT_LT(Now() - start, 3000 + 60000) << name;  // ends with its card, line or ring
    EXPECT_GT(run.cards.size(), 10u) << name;
    EXPECT_TRUE(AllCardsValid(run)) << name;
    EXPECT_EQ(GetStateFlag(rs.state, WinAnimationRunningFlag), 0) << name;
  }
  // The cards stay on BackBuffer (and so on the window) until the table is redrawn.
  // (Only the window's area is looked at.)
  EXPECT_GT(FacesOnBackBuffer().size(), 5u);
  EXPECT_FALSE(FacesOnBackBuffer().count(CardImageIndex(52)));
  // The end of the game then clears the table: the background painted, and shown.
  platform::Canvas back = dc.Back();
  PaintTableBackground(dc, back);
  CopyBackBufferToScreen(dc);
  EXPECT_TRUE(FacesOnBackBuffer().empty());
  EXPECT_EQ(window.surface.Image().copy(0, 0, 400, 300), rs.pictures.BackBuffer.copy(0, 0, 400, 300));
}

TEST_F(WinningAnimation, TheFirstKeyOrButtonPressStopsItAndIsSwallowed) {
  InstallStopFilter();
  QWidget target;
  for (const char* name : kWinningAnimationNames) {
    for (bool key : {true, false}) {
      int seen = 0;
      struct Counter : QObject {
        int* seen;
        bool eventFilter(QObject*, QEvent* e) override {
          if (e->type() == QEvent::KeyPress || e->type() == QEvent::MouseButtonPress) ++*seen;
          return false;
        }
      } counter;
      counter.seen = &seen;
      target.installEventFilter(&counter);
      if (key)
        QCoreApplication::postEvent(&target, new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier));
      else
        QCoreApplication::postEvent(&target, new QMouseEvent(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5),
                                                             Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
      const int64_t start = Now();
      const WinningAnimationRun run = RunWinningAnimation(dc, name, 600000);
      target.removeEventFilter(&counter);
      EXPECT_LT(Now() - start, 10000) << name;  // long before its ten minutes
      EXPECT_FALSE(run.cards.empty()) << name;
      EXPECT_EQ(seen, 0) << name << ": the press reached the window";
      EXPECT_EQ(GetStateFlag(rs.state, WinAnimationRunningFlag), 0) << name;
    }
  }
}

TEST_F(WinningAnimation, RandomPicksOneOfTheFirstThreeAndAnUnknownNameDrawsNothing) {
  std::set<std::string> picked;
  for (int i = 0; i < 60; ++i) picked.insert(RunWinningAnimation(dc, "(Random)", 0).name);
  EXPECT_EQ(picked, (std::set<std::string>{"Open order", "Left to right", "Up to down"}));
  const QImage before = rs.pictures.BackBuffer.copy();
  const int64_t start = Now();
  const WinningAnimationRun run = RunWinningAnimation(dc, "Fireworks", 30000);
  EXPECT_TRUE(run.cards.empty());
  EXPECT_EQ(Now(), start);
  EXPECT_EQ(rs.pictures.BackBuffer, before);
  EXPECT_EQ(GetStateFlag(rs.state, WinAnimationRunningFlag), 0);
}

TEST_F(WinningAnimation, AStopDuringTheRowPauseEndsThePause) {
  // A window so narrow that the first row ends after three cards, before any other message pass.
  window.client = {1, 300};
  InstallStopFilter();
  QWidget target;
  // The press arrives with the first message pass, which is the pause's.
  QCoreApplication::postEvent(&target, new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier));
  const int64_t start = Now();
  const WinningAnimationRun run = RunWinningAnimation(dc, "Left to right", 600000);
  EXPECT_EQ(run.cards.size(), 3u);
  EXPECT_LT(Now() - start, 700);  // the 700 ms pause did not run out
}
