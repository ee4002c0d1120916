#pragma once
// The pictures of the table, created at start-up and living for the whole run; the card-image
// code fills them, drawing reads them. All are RGB32; a null image is an empty picture (no
// size, nothing drawn).
#include <array>
#include <string>

#include <QImage>

#include "core/cards.h"
#include "platform/canvas.h"
#include "platform/color.h"
#include "platform/geometry.h"

constexpr int kPileMarkerCount = 22;

// The strips are drawn with a transparent colour.
constexpr platform::TColor kShadowStripTransparent = 16777215;  // white
constexpr platform::TColor kBorderStripTransparent = 16711680;  // pure blue

struct TablePictures {
  std::array<QImage, kCardImageCount> CardFaces;  // 0-12 hearts, 13-25 diamonds, 26-38 clubs, 39-51 spades, 52 joker
  QImage DeckBack;
  std::array<QImage, kPileMarkerCount> PileMarkers;  // in the load order of their codes
  QImage ShadowStrip1, ShadowStrip2;  // vertical, horizontal
  QImage BorderStrip1, BorderStrip2;  // vertical, horizontal
  QImage DragImage;
  QImage BackBuffer;
  QImage TableBackground;
  // What TableBackground shows: a description of the background kind, its inputs and the
  // sizes it was painted for; empty when it is not known. A redraw with the same description
  // copies the picture instead of painting it again.
  std::string TableBackgroundKey;
  // True while BackBuffer is TableBackground with only BackBufferDrawn drawn over it since, so
  // that laying the background again restores just those areas. Every canvas on BackBuffer
  // reports to BackBufferDrawn.
  bool BackBufferOverBackground = false;
  platform::DrawnAreas BackBufferDrawn;
  // The card size in pixels of the current size letter.
  int CardWidth = 71;
  int CardHeight = 96;
  platform::Rect CardSourceRect{0, 0, 71, 96};
  platform::Rect DragSpriteRect{0, 0, 71, 96};
};
