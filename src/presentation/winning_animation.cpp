#include "presentation/winning_animation.h"

#include <algorithm>
#include <utility>

#include "core/helpers.h"
#include "core/settings.h"
#include "core/state.h"
#include "platform/clock.h"
#include "platform/ini_file.h"
#include "platform/random.h"
#include "presentation/card_drawing.h"

namespace {

constexpr int kNotFilled = -10000;
constexpr int kCircleRadius = 150, kCircleLastIndex = 299;
constexpr int kRowPauseMs = 700;
constexpr int kRestartStep = 35;

struct Segment {
  int steps, dy;
};

constexpr Segment kFall[] = {{1, 0}, {4, 3}, {6, 5}, {8, 7}, {10, 9}, {12, 11}, {14, 13}, {16, 15}, {18, 17}, {101, 19}};

// The bounce of a festoon; n is 2 or 3.
std::vector<Segment> BounceSegments(int n) {
  return {{1, -19},    {1, -17},    {n + 1, -15}, {n + 2, -13}, {n + 3, -11}, {n + 4, -9}, {n + 3, -7},
          {n + 2, -5}, {n + 1, -3}, {n, -1},      {n - 1, 0},   {n - 1, 0},   {n, 1},      {n + 1, 3},
          {n + 2, 5},  {n + 3, 7},  {n + 4, 9},   {n + 3, 11},  {n + 2, 13},  {n + 1, 15}, {1, 17},
          {1, 19},     {2, -15},    {4, -13},     {5, -11},     {6, -9},      {6, -7},     {5, -5},
          {4, -3},     {2, -1},     {1, 0},       {1, 0},       {2, 1},       {4, 3},      {5, 5},
          {6, 7},      {5, 9},      {5, 11},      {4, 13},      {2, 15},      {1, -11},    {2, -9},
          {4, -7},     {5, -5},     {4, -3},      {2, -1},      {1, 0},       {1, 0},      {2, 1},
          {4, 3},      {5, 5},      {4, 7},       {2, 9},       {1, 11},      {1, -7},     {2, -5},
          {4, -3},     {5, -1},     {4, 0},       {1, 0},       {2, 1},       {4, 3},      {5, 5},
          {4, 7},      {1001, 0}};
}

class Animation {
 public:
  Animation(DrawContext& dc, int64_t durationMs, WinningAnimationRun& run)
      : dc_(dc), run_(run), duration_(durationMs) {
    top_ = TableAreaTop(dc.window);
    const WindowSize outer = dc.window.OuterSize(), client = dc.window.ClientSize();
    W_ = outer.width;
    H_ = outer.height;
    clientW_ = client.width;
    clientH_ = client.height;
    cw_ = dc.CW();
    ch_ = dc.CH();
    delay_ = std::max(0, ReadSettingNumber(dc.rs.settings, sb::CardMoveDelay, 10));
    d_ = delay_ / 2;
    start_ = platform::GetClock().TickCount();
  }

  void OpenOrder();
  void Rows(bool acrossFirst);  // "Left to right" (true) and "Up to down"
  void Festoons();
  void Lines();
  void Circles();

 private:
  bool Running() const { return GetStateFlag(dc_.rs.state, WinAnimationRunningFlag) != 0; }
  bool TimeUp() const { return platform::GetClock().TickCount() >= start_ + duration_; }
  void Stop() { SetStateFlag(dc_.rs.state, WinAnimationRunningFlag, 0); }
  static int RandomCard() { return platform::Random(51) + 1; }  // never 52
  static void Messages() { platform::GetClock().ProcessMessages(); }
  static void Wait(int64_t ms) { DrawingBusyWait(ms); }

  // The card on the window, then at the same place on BackBuffer; false when a stop came in
  // between.
  bool Draw(int card, int x, int y) {
    platform::Canvas screen = dc_.Screen();
    DrawCardFace(dc_, card, x, y, kPileKindNone, 0, screen, false);
    run_.cards.push_back(card);
    if (!Running()) return false;
    platform::Canvas back = dc_.Back();
    DrawCardFace(dc_, card, x, y, kPileKindNone, 0, back, false);
    return true;
  }
  // Processes messages until the time is up or a stop comes.
  void Pause(int64_t ms) {
    const int64_t end = platform::GetClock().TickCount() + ms;
    do {
      platform::GetClock().Wait(10, true);
    } while (Running() && platform::GetClock().TickCount() < end);
  }
  // One path step of the festoons with its pacing; false when stopped.
  bool PathStep(int card, int x, int y, int step) {
    if (!Draw(card, x, y)) return false;
    if (step % 4 == 0) {
      Wait(d_);
      Messages();
    }
    return Running();
  }

  DrawContext& dc_;
  WinningAnimationRun& run_;
  int64_t duration_, start_ = 0;
  int top_ = 0, W_ = 0, H_ = 0, clientW_ = 0, clientH_ = 0, cw_ = 0, ch_ = 0, delay_ = 0, d_ = 0;
};

void Animation::OpenOrder() {
  for (int count = 0; Running();) {
    const int card = RandomCard();
    const int x = platform::Random(std::max(1, W_ + cw_ / 2)) - cw_ / 2;
    const int y = platform::Random(std::max(1, H_ + ch_ / 2)) - ch_ / 2;
    if (!Draw(card, x, y)) return;
    ++count;
    Wait(d_);
    if (count % 5 == 0) Messages();
    if (!Running() || TimeUp()) return;
  }
}

void Animation::Rows(bool acrossFirst) {
  // "Left to right" runs along rows, "Up to down" along columns: the leading coordinate grows
  // by a fraction of the card; at the far edge the next row (column) starts a little before the
  // near edge after a pause, and once the rows reach the far side they start again lower.
  int x = acrossFirst ? -20 : -10, y = top_;
  int k = 0, r = 0, count = 0;
  auto restart = [&](int size) { return k % 2 == 1 ? -(size / 3) : -(size / 4); };
  while (Running()) {
    if (!Draw(RandomCard(), x, y)) return;
    ++count;
    if (acrossFirst) {
      Wait(d_);
      if (count % 5 == 0) Messages();
    } else {
      if (count % 2 == 0) Wait(d_);  // the 2nd and 4th card of each group of five
      if (count == 5) {
        Messages();
        count = 0;
      }
    }
    if (!Running() || TimeUp()) return;
    if (acrossFirst) {
      x += std::max(1, int(cw_ / 5.8));
      if (x >= W_) {
        ++k;
        x = restart(cw_);
        Pause(kRowPauseMs);
        if (!Running()) return;
        y += kRestartStep;
      }
      if (y + ch_ >= H_) {
        x = restart(cw_);
        r += kRestartStep;
        if (r >= H_) r = top_ + kRestartStep;
        y = r;
      }
    } else {
      y += std::max(1, int(ch_ / 5.3));
      if (y >= H_) {
        ++k;
        y = restart(ch_);
        Pause(kRowPauseMs);
        if (!Running()) return;
        x += std::max(1, int(cw_ / 1.5));
      }
      if (x >= W_) {
        y = restart(ch_);
        r += kRestartStep;
        if (r >= W_) r = kRestartStep;
        x = r;
      }
    }
  }
}

void Animation::Festoons() {
  const int fallEnd = clientH_;
  while (Running()) {
    int vx = platform::Random(5) + 2;
    if ((platform::Random(10) + 1) % 2 == 1) vx = -vx;
    int x = std::min(platform::Random(std::max(1, W_)), clientW_ - cw_);
    int y = platform::Random(40) + top_ - 50;
    const int card = RandomCard();
    bool landed = false;
    for (const Segment& s : kFall) {
      for (int i = 0; i < s.steps && !landed; ++i) {
        if (!PathStep(card, x, y, i)) return;
        y += s.dy;
        x += vx;
        landed = y + ch_ >= fallEnd;
      }
      if (landed) break;
    }
    Messages();
    if (!Running()) return;
    if (TimeUp()) {
      Stop();
      return;
    }
    const int n = (platform::Random(10) + 1) % 2 == 1 ? 2 : 3;
    bool gone = false;
    for (const Segment& s : BounceSegments(n)) {
      for (int i = 0; i < s.steps && !gone; ++i) {
        if (!PathStep(card, x, y, i)) return;
        x += vx;
        y += s.dy;
        gone = x > W_ || x < -cw_;
      }
      Messages();
      if (!Running()) return;
      if (gone) break;
    }
    if (TimeUp()) {
      Stop();
      return;
    }
  }
}

void Animation::Lines() {
  int x = std::min(platform::Random(std::max(1, W_)), clientW_ - cw_);
  int y = top_;
  int dx = 0, dy = 0, count = 0;
  while (Running()) {
    const int size = platform::Random(8) + 4;
    dx = dx < 0 ? -size : size;
    dy = dy < 0 ? -size : size;
    const int card = RandomCard();
    if (x + dx <= 0 || x + dx + cw_ >= clientW_) dx = -dx;
    if (y + dy <= top_ || y + dy + ch_ >= clientH_) dy = -dy;
    for (;;) {
      if (!Draw(card, x, y)) return;
      x += dx;
      y += dy;
      ++count;
      if (count % 2 == 0) Wait(delay_);
      Wait(5);
      if (count == 4) {
        Messages();
        count = 0;
      }
      if (!Running()) return;
      if (x <= 0 || x + cw_ >= clientW_ || y <= top_ || y + ch_ >= clientH_) break;
    }
    Messages();
    if (!Running() || TimeUp()) return;
  }
}

void Animation::Circles() {
  std::vector<int> xs, ys;
  ComputeCirclePoints(kCircleRadius, kCircleLastIndex, xs, ys);
  auto within = [](int a, int b, int limit) { return (a >= 0 && a <= limit) || (b >= 0 && b <= limit); };
  while (Running()) {
    int cy = platform::Random(std::max(1, clientH_));
    if (cy > clientH_ - kCircleRadius) cy = clientH_ - kCircleRadius - cy;
    int cx = platform::Random(std::max(1, clientW_));
    if (cx > clientW_ - kCircleRadius) cx = clientW_ - kCircleRadius - cx;
    const int card = RandomCard();
    int step = 0;
    for (size_t i = 0; i < xs.size(); ++i) {
      if (xs[i] < -9999 || ys[i] < -9999) continue;
      const int px = cx + xs[i], py = cy + ys[i];
      bool drawn = false;
      if (within(px, px + cw_, clientW_) && within(py, py + ch_, clientH_)) {
        if (!Draw(card, px, py)) return;
        drawn = true;
      }
      if (step % 4 == 0) {
        if (drawn) Wait(d_);
        Messages();
      }
      ++step;
      if (!Running()) return;
    }
    if (!Running() || TimeUp()) return;
  }
}

}  // namespace

void ComputeCirclePoints(int radius, int last, std::vector<int>& xs, std::vector<int>& ys) {
  const size_t entries = size_t(std::max(last + 1, 0));
  xs.assign(entries, kNotFilled);
  ys.assign(entries, kNotFilled);
  if (radius <= 0) return;
  QImage bitmap = platform::NewBitmap(2 * radius, 2 * radius);
  platform::Canvas canvas(bitmap);
  canvas.Ellipse(0, 0, 2 * radius - 1, 2 * radius - 1);
  std::vector<std::pair<int, int>> outline;
  const int size = 2 * radius;
  for (int y = 0; y < size; ++y)
    for (int x = radius; x < size; ++x)
      if (canvas.Pixel(x, y) == platform::kBlack) {
        outline.emplace_back(x, y);
        break;
      }
  for (int y = size - 1; y >= 0; --y)
    for (int x = radius - 1; x >= 0; --x)
      if (canvas.Pixel(x, y) == platform::kBlack) {
        outline.emplace_back(x, y);
        break;
      }
  size_t index = 0;
  for (size_t k = 0; k < outline.size() && index < entries; k += 4, ++index) {
    xs[index] = outline[k].first;
    ys[index] = outline[k].second;
  }
}

WinningAnimationRun RunWinningAnimation(DrawContext& dc, const std::string& requested, int64_t durationMs) {
  WinningAnimationRun run;
  SetStateFlag(dc.rs.state, WinAnimationRunningFlag, 1);
  dc.window.FocusMainWindow();
  run.name = requested;
  if (run.name == kRandomAnimation) run.name = kWinningAnimationNames[size_t(platform::Random(3))];
  Animation a(dc, std::max<int64_t>(durationMs, 0), run);
  if (run.name == "Open order") a.OpenOrder();
  else if (run.name == "Left to right") a.Rows(true);
  else if (run.name == "Up to down") a.Rows(false);
  else if (run.name == "Festoons") a.Festoons();
  else if (run.name == "Lines") a.Lines();
  else if (run.name == "Circles") a.Circles();
  platform::FlushWindowSurface();
  SetStateFlag(dc.rs.state, WinAnimationRunningFlag, 0);
  return run;
}

void PlayWinningAnimation(DrawContext& dc) {
  const platform::IniFile file = SettingsFile(dc.rs.settings);
  const std::string name = file.ReadString(ini::Preference, "Winning_Animations", kRandomAnimation);
  const int seconds = file.ReadInteger(ini::Preference, "Winning_Animations_Time", 30);
  RunWinningAnimation(dc, name, int64_t(seconds) * 1000);
}
