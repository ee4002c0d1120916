#pragma once
// The card size the geometry works with: CardWidth, CardHeight and CardSizeLetter of the card
// images, handed in by the caller.
struct CardMetrics {
  int width = 71;
  int height = 96;
  char letter = 'B';  // S, B, M or L
};
