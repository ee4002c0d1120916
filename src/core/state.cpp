#include "core/state.h"

#include "platform/clock.h"
#include "platform/random.h"

namespace {

template <typename Array>
bool InArray(const Array& a, int index) {
  return index >= 0 && size_t(index) < a.size();
}

bool JitterPlace(int row, int index) {
  return row >= 1 && row <= kPileJitterRows && index >= 0 && index < kPileJitterEntries;
}

}  // namespace

void SetStateFlag(StateRegisters& s, int index, int value) {
  if (InArray(s.StateFlags, index)) s.StateFlags[size_t(index)] = value != 0 ? 1 : 0;
}
int GetStateFlag(const StateRegisters& s, int index) {
  return InArray(s.StateFlags, index) ? s.StateFlags[size_t(index)] : 0;
}
void SetStateTime(StateRegisters& s, int slot, int64_t ticks) {
  if (InArray(s.StateTimes, slot)) s.StateTimes[size_t(slot)] = ticks;
}
int64_t GetStateTime(const StateRegisters& s, int slot) {
  return InArray(s.StateTimes, slot) ? s.StateTimes[size_t(slot)] : 0;
}
void SetStateValue(StateRegisters& s, int slot, int64_t value) {
  if (InArray(s.StateValues, slot)) s.StateValues[size_t(slot)] = value;
}
int64_t GetStateValue(const StateRegisters& s, int slot) {
  return InArray(s.StateValues, slot) ? s.StateValues[size_t(slot)] : 0;
}
void SetResLibHandle(StateRegisters& s, std::shared_ptr<platform::ResourceModule> module) {
  s.ResourceLibrary = std::move(module);
}
platform::ResourceModule* GetResLibHandle(const StateRegisters& s) { return s.ResourceLibrary.get(); }

void StartGameClock(StateRegisters& s) { SetStateTime(s, ClockStartTime, platform::GetClock().TickCount()); }
int64_t GameClockElapsedMs(const StateRegisters& s) {
  return platform::GetClock().TickCount() - GetStateTime(s, ClockStartTime);
}

void SetPileJitter(StateRegisters& s, int row, int index, int value) {
  if (JitterPlace(row, index)) s.PileJitter[size_t(row - 1)][size_t(index)] = int16_t(value);
}
int GetPileJitter(const StateRegisters& s, int row, int index, int def) {
  return JitterPlace(row, index) ? s.PileJitter[size_t(row - 1)][size_t(index)] : def;
}

void MakePileJitter(StateRegisters& s, int row) {
  if (!JitterPlace(row, 0)) return;
  SetPileJitter(s, row, 0, 0);
  int prev = platform::Random(4);
  int sum = 0;
  for (int i = 1; i <= 12; ++i) {
    int c = platform::Random(4);
    // A shift to the left (3) is never followed by another; any other step is followed by a
    // shift to the left or none.
    if (prev == 3 && c == 3) c = 0;
    if (prev < 3 && (c == 1 || c == 2)) c = 0;
    prev = c;
    int delta = c == 3 ? -1 : c;
    sum += delta;
    if (sum > 2) {
      delta -= 2;
      sum -= 2;
    } else if (sum < -2) {
      delta += 2;
      sum += 2;
    }
    SetPileJitter(s, row, i, delta);
  }
  SetPileJitter(s, row, 13, 0);
}

void MakeAllPileJitter(StateRegisters& s) {
  for (int row = 1; row <= kPileJitterRows; ++row) MakePileJitter(s, row);
}
