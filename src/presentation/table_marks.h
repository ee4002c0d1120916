#pragma once
// The table's background (default green, a colour with an optional fade, a picture from the
// resource library or a picture file of the user's), the highlight marks laid over cards, and
// the small white boards some games draw on the table. Marks go onto the window and into
// BackBuffer, backgrounds into TableBackground as well, so later repairs keep them.
#include <string>

#include "platform/canvas.h"
#include "presentation/draw_context.h"

// Background kinds; any number from 3 on is a picture of the resource library ("B" + 3 digits).
constexpr int kBackgroundDefault = 0;
constexpr int kBackgroundColour = 1;
constexpr int kBackgroundFile = 2;

// The resource name of a background picture: "B" + the number as 3 digits.
std::string BackgroundBitmap(int number);
// The colour of a highlight colour index 0-14; black for any other index.
platform::TColor HighlightColorByIndex(int index);
// Style 0 none, 1 diagonal lines, 2 solid, 3 backward diagonal, 4 cross, 5 diagonal cross.
void DrawHighlightMark(DrawContext& dc, int x, int y, int w, int h, platform::Canvas& canvas, int style, int colorIndex,
                       bool full);
// One foundation, or all for -1.
void MarkCompletedFoundations(DrawContext& dc, int index);
void InvertCardHighlight(DrawContext& dc, platform::Canvas& canvas, bool screen, const platform::Rect& r);
void RedrawSelectedCards(DrawContext& dc, platform::Canvas& canvas, bool screen);
void CopyBackgroundToCanvas(DrawContext& dc, platform::Canvas& canvas);
void PaintBackgroundKind(DrawContext& dc, platform::Canvas& canvas, int kind, platform::TColor color,
                         platform::TColor fixedColor, bool preview, const std::string& file);
void PaintTableBackground(DrawContext& dc, platform::Canvas& canvas);
void DrawLabelBox(DrawContext& dc, int left, int top, int right, int bottom);
void DrawArrowMark(DrawContext& dc, int left, int top, int right);
void DrawSignBetweenColumns(DrawContext& dc, const std::string& text, int column);
void DrawSumsBoard(DrawContext& dc);
bool PatchBackgroundUnderCard(DrawContext& dc, int card);
int LabelHeight(const DrawContext& dc);
// The label font of the boards and the joker indicator.
platform::Font LabelFont();
