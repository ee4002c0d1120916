#include "presentation/winning_animation.h"

void PlayWinningAnimation(DrawContext& dc) {
  SetStateFlag(dc.rs.state, WinAnimationRunningFlag, 1);
  SetStateFlag(dc.rs.state, WinAnimationRunningFlag, 0);
}
