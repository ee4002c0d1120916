#pragma once
// The winning animation after a won game: the table covered with cards in one of six patterns
// until its time is up or a key or mouse-button press stops it (the input filter clears
// WinAnimationRunningFlag). Cards stay where they were drawn, on the window and on BackBuffer,
// until the table is redrawn.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "presentation/draw_context.h"

inline constexpr const char* kRandomAnimation = "(Random)";
inline constexpr std::array<const char*, 6> kWinningAnimationNames = {"Open order", "Left to right", "Up to down",
                                                                     "Festoons",   "Lines",         "Circles"};

// What a run drew: the name played and the card numbers in drawing order.
struct WinningAnimationRun {
  std::string name;
  std::vector<int> cards;
};

// Runs the animation of the settings (Preference / Winning_Animations and
// Winning_Animations_Time) with WinAnimationRunningFlag set; the flag is clear when it returns.
void PlayWinningAnimation(DrawContext& dc);
// The same with the name and the duration given; "(Random)" picks one of the first three, any
// other unknown name draws nothing.
WinningAnimationRun RunWinningAnimation(DrawContext& dc, const std::string& name, int64_t durationMs);

// The outline points of a circle of the radius, clockwise from the top, every fourth one: x
// and y relative to its bounding box, at most last + 1 of them; entries not filled are -10000.
void ComputeCirclePoints(int radius, int last, std::vector<int>& xs, std::vector<int>& ys);
