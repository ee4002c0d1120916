#pragma once
// The winning animation after a won game: the table covered with cards until its time is up or
// a key or mouse-button press stops it (the input filter clears WinAnimationRunningFlag).
#include "presentation/draw_context.h"

// Runs the animation with WinAnimationRunningFlag set; the flag is clear when it returns. The
// card patterns are not drawn yet: the table stays as it is.
void PlayWinningAnimation(DrawContext& dc);
