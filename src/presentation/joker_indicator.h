#pragma once
// The small white label above the foundation that holds a joker, telling which card the joker
// stands for ("7 = Joker" and the suit picture).
#include <string>

#include "platform/canvas.h"
#include "presentation/draw_context.h"

constexpr int kJokerLabelWidth = 59;

// The resource name of a suit's picture (suits 0-3); "" for any other suit.
std::string SuitSymbol(int suit);
// The label's text for a rank: "7 = Joker", "10=Joker"; "J" in place of "Joker" when the main
// window does not have 96 pixels per inch.
std::string JokerLabelText(int rank, int pixelsPerInch);
// The label's font: the label font, or a narrower face or smaller size where the widest text
// would not fit left of the suit picture (measured once).
platform::Font JokerLabelFont();
// The card the joker at character position p (1, 4, 7 ...) of a foundation's text stands for;
// a rank outside 1-13 means none (14 when there is no card to stand for).
void JokerStandIn(const std::string& text, int p, int& rank, int& suit);
// Draws (rank 1-13) or erases (any other rank) the label of foundation f at label top y.
void DrawJokerIndicator(DrawContext& dc, int foundation, int y, int suit, int state, int rank);
// Redraws the labels when the first joker on the foundations moved since the last drawing.
void UpdateJokerIndicators(DrawContext& dc);
