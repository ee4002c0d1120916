#include "platform/clock.h"

#include <QCoreApplication>

#include <chrono>
#include <ctime>
#include <thread>

namespace platform {
namespace {

class RealClock final : public Clock {
 public:
  int64_t TickCount() override {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  }

  double Now() override {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    // Days from 1899-12-30 to 1970-01-01 are 25569; local time of day as the fraction.
    double days = double(t + local.tm_gmtoff) / 86400.0 + 25569.0;
    return days;
  }

  void ProcessMessages() override {
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
  }

  void Wait(int64_t ms, bool processMessages) override {
    const int64_t start = TickCount();
    if (processMessages) ProcessMessages();
    while (TickCount() - start < ms) {
      if (processMessages) ProcessMessages();
      // A short sleep keeps the wait from burning a whole core; its length is far below a tick
      // of the animations.
      std::this_thread::sleep_for(std::chrono::microseconds(250));
    }
  }
};

RealClock g_real;
Clock* g_clock = &g_real;

}  // namespace

Clock& GetClock() { return *g_clock; }
void SetClock(Clock* clock) { g_clock = clock ? clock : &g_real; }

}  // namespace platform
