#pragma once
// The screen's cursor, set by assignment and read back ("remember, show the hourglass, put the
// remembered one back"). It shows over every window of the program; the default lets each
// window show its own cursor again. Numbers 10-15 and 20-25 are the cursor table's (cursors.h).
namespace platform {

constexpr int crDefault = 0;
constexpr int crArrow = -2;
constexpr int crHourGlass = -11;
constexpr int crHandPoint = -21;

void SetScreenCursor(int cursor);
int GetScreenCursor();

}  // namespace platform
