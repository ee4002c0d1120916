#pragma once
// The one clock of the program: millisecond ticks, the time of day and the waits. Tests put a
// virtual clock in its place, so animations and waits cost no real time there.
#include <cstdint>

namespace platform {

class Clock {
 public:
  virtual ~Clock() = default;
  // Monotonic milliseconds; 64 bits, so differences never wrap.
  virtual int64_t TickCount() = 0;
  // Local date and time as days since 1899-12-30 with the time of day as fraction.
  virtual double Now() = 0;
  // Lets the application handle its pending events once.
  virtual void ProcessMessages() = 0;
  // Waits at least ms milliseconds; with processMessages the event queue is handled at least
  // once and repeatedly while waiting, without it no event is handled.
  virtual void Wait(int64_t ms, bool processMessages) = 0;
};

// A clock whose time moves only when something waits: benchmarks, tools and fuzz targets that
// drive the engine without a window put it in place so that its waits cost nothing.
class InstantClock final : public Clock {
 public:
  int64_t TickCount() override { return ticks_; }
  double Now() override { return 46000.5 + double(ticks_) / 86400000.0; }  // a fixed day at noon
  void ProcessMessages() override {}
  void Wait(int64_t ms, bool) override { ticks_ += ms > 0 ? ms : 0; }

 private:
  int64_t ticks_ = 1000;
};

Clock& GetClock();
// Replaces the clock; nullptr puts the real one back. The caller keeps ownership.
void SetClock(Clock* clock);

}  // namespace platform
