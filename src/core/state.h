#pragma once
// The state registers: ten byte flags, three time slots and three integer slots read and written
// by index, the resource library's module, and the table of horizontal offsets of untidy piles.
#include <array>
#include <cstdint>
#include <memory>

namespace platform {
class ResourceModule;  // the loaded resource library (platform/resmodule.h)
}

// Flag indexes; 0, 1 and 7 are spare.
constexpr int GameRunningFlag = 2;
constexpr int ClockRunningFlag = 3;
constexpr int StartupPendingFlag = 4;
constexpr int IgnoreNextPressFlag = 5;  // a double click was handled; the next press is ignored once
constexpr int WinAnimationRunningFlag = 6;  // clearing it stops the animation
constexpr int GameWonFlag = 8;
constexpr int StopAutoPlayFlag = 9;
constexpr int kStateFlagCount = 10;

// Time slots hold millisecond ticks of the platform clock (monotonic), so the game clock shows
// the right time across midnight and clock changes. Slot 2 is spare.
constexpr int ClockStartTime = 0;  // when the game clock started
constexpr int GameEndTime = 1;
constexpr int kStateTimeCount = 3;

// Integer slots. The resource library is not one of them: it is kept as a typed handle.
constexpr int SpecialRuleCounter = 0;  // per-deal counter of the special games
constexpr int LastMouseMoveTick = 1;
constexpr int kStateValueCount = 3;

constexpr int kPileJitterRows = 7;     // rows 1..7
constexpr int kPileJitterEntries = 14;  // entries 0..13

struct StateRegisters {
  std::array<uint8_t, kStateFlagCount> StateFlags{};
  std::array<int64_t, kStateTimeCount> StateTimes{};
  std::array<int64_t, kStateValueCount> StateValues{};
  std::shared_ptr<platform::ResourceModule> ResourceLibrary;  // null until loaded
  std::array<std::array<int16_t, kPileJitterEntries>, kPileJitterRows> PileJitter{};
};

// Indexes outside the arrays read as 0 and write nothing.
void SetStateFlag(StateRegisters& s, int index, int value);
int GetStateFlag(const StateRegisters& s, int index);
void SetStateTime(StateRegisters& s, int slot, int64_t ticks);
int64_t GetStateTime(const StateRegisters& s, int slot);
void SetStateValue(StateRegisters& s, int slot, int64_t value);
int64_t GetStateValue(const StateRegisters& s, int slot);
void SetResLibHandle(StateRegisters& s, std::shared_ptr<platform::ResourceModule> module);
platform::ResourceModule* GetResLibHandle(const StateRegisters& s);

// Starts the game clock now; the elapsed time is measured from that tick.
void StartGameClock(StateRegisters& s);
int64_t GameClockElapsedMs(const StateRegisters& s);

// Rows 1..7, entries 0..13. A row outside 1..7 reads as def and writes nothing; so does an
// entry outside 0..13.
void SetPileJitter(StateRegisters& s, int row, int index, int value);
int GetPileJitter(const StateRegisters& s, int row, int index, int def);
// Entries 1..12 of the row drawn anew from the program's random generator: each -1, 0, 1 or 2,
// the running sum kept within -2..2; entries 0 and 13 are 0.
void MakePileJitter(StateRegisters& s, int row);
void MakeAllPileJitter(StateRegisters& s);
