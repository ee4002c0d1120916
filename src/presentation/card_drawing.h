#pragma once
// Drawing one card, back or card-sized picture, and the corner repairs that make rectangular
// card pictures look rounded: before a card is copied, its corner pixels are overwritten with
// what the table shows (or will show) there.
#include <string>

#include <QImage>

#include "platform/canvas.h"
#include "presentation/draw_context.h"

// The card-rectangle width at which a corner group is its single corner pixel.
constexpr int kSmallCardWidth = 25;

// The corner family: source canvas and rectangle, target canvas and rectangle. The target
// pixel takes the source pixel at the same offset inside its rectangle; a pixel outside the
// source is not copied.
void CopyAllCorners(DrawContext& dc, platform::Canvas& src, const platform::Rect& s, platform::Canvas& dst,
                    const platform::Rect& d, int smallWidth = kSmallCardWidth);
void CopyTopCorners(DrawContext& dc, platform::Canvas& src, const platform::Rect& s, platform::Canvas& dst,
                    const platform::Rect& d, int smallWidth = kSmallCardWidth);
void CopyBottomCorners(DrawContext& dc, platform::Canvas& src, const platform::Rect& s, platform::Canvas& dst,
                       const platform::Rect& d, int smallWidth = kSmallCardWidth);
void CopyBottomCornersGreyRight(DrawContext& dc, platform::Canvas& src, const platform::Rect& s,
                                platform::Canvas& dst, const platform::Rect& d, int smallWidth = kSmallCardWidth);
void CopyBottomRightCorner(DrawContext& dc, platform::Canvas& src, const platform::Rect& s, platform::Canvas& dst,
                           const platform::Rect& d, int smallWidth = kSmallCardWidth);
// Left groups from the source, right groups from BackBuffer at the source rectangle.
void CopyCornersRightFan(DrawContext& dc, platform::Canvas& src, const platform::Rect& s, platform::Canvas& dst,
                         const platform::Rect& d, int smallWidth = kSmallCardWidth);
// Right groups from the source, left groups from BackBuffer at the source rectangle.
void CopyCornersLeftFan(DrawContext& dc, platform::Canvas& src, const platform::Rect& s, platform::Canvas& dst,
                        const platform::Rect& d, int smallWidth = kSmallCardWidth);
void PaintCardCorners(DrawContext& dc, platform::Canvas& canvas, const platform::Rect& r, platform::TColor color,
                      int smallWidth = kSmallCardWidth);

// The face of card with its top-left corner at (x, y); kind and index are the pile's (only
// tableau columns change the corner treatment); edge: the card lies on a pile's thickness edge.
void DrawCardFace(DrawContext& dc, int card, int x, int y, int kind, int index, platform::Canvas& canvas,
                  bool edge);
// The top height rows of DeckBack at (x, y); nothing for an absent place.
void DrawCardBack(DrawContext& dc, int x, int y, int height, platform::Canvas& canvas, bool edge);
// The card-sized top-left area of a picture at (x, y), no corner treatment.
void BlitCardBitmap(DrawContext& dc, QImage& bitmap, int x, int y, platform::Canvas& canvas);

void RestoreCardCorners(DrawContext& dc, platform::Canvas& canvas, int left, int top, int right, int bottom);
void RestoreCardCornersOnScreen(DrawContext& dc, int left, int top, int right, int bottom);
void RestoreColumnTopCorners(DrawContext& dc, int column);
// The dotted shadow right of and below a rectangle taller than one card.
void DrawTallStackShadow(platform::Canvas& canvas, const platform::Rect& r);

// Raises MaxDrawnBottom to y + CardHeight + the scroll position.
void RaiseMaxDrawnBottom(DrawContext& dc, int y);
// The card rectangle at (x, y).
inline platform::Rect CardRectAt(const DrawContext& dc, int x, int y) { return {x, y, x + dc.CW(), y + dc.CH()}; }
// A pile's name: the prefix and the number as two digits ("Fila01").
std::string PileName(const char* prefix, int number);
