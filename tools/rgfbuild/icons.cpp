// Tool-bar glyphs, the chooser's tree and description icons, and the table cursors. Every
// picture is drawn in a 32 x 32 design square and scaled.
#include <QLinearGradient>
#include <QPainter>
#include <cmath>
#include <functional>

#include "art.h"

namespace {

using Draw = std::function<void(QPainter&)>;

// The scale is set before draw runs, so glyph code works in 32-unit coordinates at any output
// size. At size 16 everything halves, pen widths included.
QImage Render(const Draw& draw, int size) {
  QImage img = Canvas(size, size);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(size / 32.0, size / 32.0);
  draw(p);
  return img;
}

// The width is in design units: 1.6 comes out as 0.8 pixel in a 16-pixel icon.
QPen Outline(double w = 1.4) { return QPen(QColor(40, 40, 40), w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// A negative suit leaves the card without a symbol, and an invalid back colour means a white card.
// The painter's pen, brush and transform are put back at the end, so callers can go on with their
// own.
void MiniCard(QPainter& p, const QRectF& r, double angle, int suit, QColor back = QColor()) {
  p.save();
  p.translate(r.center());
  p.rotate(angle);
  // The rectangle is rebuilt around the origin because rotate turns about the origin; using r
  // itself would swing the card away from its place.
  const QRectF c(-r.width() / 2, -r.height() / 2, r.width(), r.height());
  p.setPen(Outline(1.2));
  p.setBrush(back.isValid() ? back : QColor(255, 255, 255));
  p.drawRoundedRect(c, 2, 2);
  if (suit >= 0)
    p.fillPath(SuitPathIn(suit, c.adjusted(c.width() * 0.22, c.height() * 0.25, -c.width() * 0.22, -c.height() * 0.25)),
               IsRedSuit(suit) ? QColor(210, 0, 0) : QColor(0, 0, 0));
  p.restore();
}

// Tool-bar glyphs ---------------------------------------------------------------------------

void GlyphNew(QPainter& p) {
  MiniCard(p, QRectF(5, 7, 14, 20), -12, 3);
  MiniCard(p, QRectF(13, 6, 14, 20), 10, 0);
  QPainterPath star;  // a spark: the new deal
  const QPointF c(25, 7);
  for (int i = 0; i < 8; ++i) {
    // Even steps lie at radius 6 and odd ones at 2.2, 45 degrees apart, which gives a spark with
    // four points.
    const double a = i * M_PI / 4, r = i % 2 ? 2.2 : 6;
    const QPointF q(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
    i ? star.lineTo(q) : star.moveTo(q);
  }
  star.closeSubpath();
  p.setPen(QPen(QColor(150, 100, 0), 0.8));
  p.setBrush(QColor(255, 210, 40));
  p.drawPath(star);
}

// Painted from back to front: the folder's rear, the card, then the front flap. The flap must come
// last, as it hides the card's lower part and makes it stand inside the folder.
void GlyphOpen(QPainter& p) {
  p.setPen(Outline());
  p.setBrush(QColor(220, 170, 60));
  p.drawPolygon(QPolygonF({QPointF(3, 8), QPointF(11, 8), QPointF(13, 11), QPointF(27, 11), QPointF(27, 27), QPointF(3, 27)}));
  MiniCard(p, QRectF(11, 4, 12, 17), 8, 1);
  QLinearGradient g(0, 14, 0, 28);
  g.setColorAt(0, QColor(255, 220, 110));
  g.setColorAt(1, QColor(230, 170, 50));
  p.setPen(Outline());
  p.setBrush(g);
  p.drawPolygon(QPolygonF({QPointF(3, 27), QPointF(7, 15), QPointF(30, 15), QPointF(27, 27)}));
}

// The card goes first because the flash overlaps its right side.
void GlyphAutoplay(QPainter& p) {
  MiniCard(p, QRectF(4, 5, 16, 23), -6, 2);
  QPainterPath bolt;  // a lightning flash: the cards play themselves
  bolt.moveTo(22, 3);
  bolt.lineTo(15, 17);
  bolt.lineTo(21, 17);
  bolt.lineTo(17, 30);
  bolt.lineTo(29, 13);
  bolt.lineTo(23, 13);
  bolt.lineTo(28, 3);
  bolt.closeSubpath();
  p.setPen(QPen(QColor(120, 70, 0), 1.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(QColor(255, 200, 0));
  p.drawPath(bolt);
}

void GlyphRules(QPainter& p) {
  QLinearGradient g(4, 0, 28, 0);
  g.setColorAt(0, QColor(30, 70, 160));
  g.setColorAt(1, QColor(70, 120, 210));
  p.setPen(Outline());
  // The pale page block is drawn first; the cover, shifted up and left, then leaves only its right
  // and bottom edges showing.
  p.setBrush(QColor(250, 250, 240));
  p.drawRect(QRectF(7, 6, 20, 22));
  p.setBrush(g);
  p.drawRoundedRect(QRectF(5, 3, 20, 23), 2, 2);
  p.setPen(QPen(QColor(40, 40, 40), 1));
  p.drawLine(QPointF(8, 3.5), QPointF(8, 25.5));
  QFont f("DejaVu Sans");
  f.setBold(true);
  f.setPixelSize(17);
  p.setFont(f);
  p.setPen(Qt::white);
  // Centred in the part of the cover right of the spine line at x = 8, not in the whole cover.
  p.drawText(QRectF(8, 3, 17, 23), Qt::AlignCenter, "?");
}

void GlyphExit(QPainter& p) {
  p.setPen(Outline());
  p.setBrush(QColor(150, 100, 60));
  p.drawRect(QRectF(4, 3, 15, 26));
  p.setBrush(QColor(100, 60, 30));
  // The open leaf is a slanted shape hinged on the frame's left side; its free edge hangs lower,
  // from 6 to 31, and so seems to swing towards the viewer.
  p.drawPolygon(QPolygonF({QPointF(4, 3), QPointF(13, 6), QPointF(13, 31), QPointF(4, 29)}));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(240, 200, 80));
  p.drawEllipse(QPointF(11, 18), 1.2, 1.2);
  p.setPen(QPen(QColor(120, 0, 0), 1.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(QColor(220, 30, 30));
  p.drawPolygon(QPolygonF({QPointF(16, 14), QPointF(23, 14), QPointF(23, 9), QPointF(31, 17), QPointF(23, 25),
                           QPointF(23, 20), QPointF(16, 20)}));
}

// The small tool bar's glyphs are drawn pixel by pixel: the 32-pixel drawings halved blur
// into fuzz. '.' is transparent; the palette names the other letters.
using PixelRows = std::vector<const char*>;

// Each table here holds 16 strings of 16 characters, read from the top row down. PixelGlyph relies
// on that size, so keep every row at full length when editing.
const PixelRows kSmallNew = {
    ".............y..", ".kkkkkkk.....y..", "kkuuuuukk..yyoyy", "kuuUuUuuk....y..",
    "kuUuukkkkkkk.y..", "kuuUkkwwwwwkk...", "kuUukwwwwwwwk...", "kuuUkwrrwrrwk...",
    "kuUukwrrrrrwk...", "kuuUkwrrrrrwk...", "kuUukwwrrrwwk...", "kkuukwwwrwwwk...",
    ".kkkkwwwwwwwk...", "....kwwwwwwwk...", "....kkwwwwwkk...", ".....kkkkkkk....",
};
const PixelRows kSmallOpen = {
    "......kkkkk.....", ".....kkwwwkk....", ".kkkkkwwrwwk....", ".kkkkkwrrrwkkkk.",
    ".kfffkrrrrrkffk.", ".kfffkwrrrwkffk.", ".kfffkwwrwwkffk.", ".kfffkwwwwwkffk.",
    ".kkkkkkkkkkkkkk.", ".kFFFFFFFFFFFFk.", ".kFFFFFFFFFFFFk.", ".kFFFFFFFFFFFFk.",
    ".kFFFFFFFFFFFFk.", ".kFFFFFFFFFFFFk.", ".kkkkkkkkkkkkkk.", "................",
};
const PixelRows kSmallAutoplay = {
    "................", "...........kkkk.", ".kkkkkkk...kyyk.", "kkwwwwwkk.kyyk..",
    "kwwwwwwwk.kyk...", "kwwwwwwwkkyyk...", "kwwbbbwwkkyykkk.", "kwwbbbwwkyyyyyk.",
    "kwbbbbbwkkkyyk..", "kwbwbwbwk.kyyk..", "kwwbbbwwk.kyk...", "kwwwwwwwkkyk....",
    "kwwwwwwwkkyk....", "kkwwwwwkkyk.....", ".kkkkkkkkk......", "................",
};
// The 'p' pixels along the right and bottom are the page edges, as in the large drawing.
const PixelRows kSmallRules = {
    "................", "..kkkkkkkkkkkk..", "..kukuuuuuuuuk..", "..kukuuwwwuuukp.",
    "..kukuwwuwwuukp.", "..kukuuuuwwuukp.", "..kukuuuwwuuukp.", "..kukuuuwwuuukp.",
    "..kukuuuuuuuukp.", "..kukuuuwwuuukp.", "..kukuuuwwuuukp.", "..kukuuuuuuuukp.",
    "..kukuuuuuuuukp.", "..kukuuuuuuuukp.", "..kkkkkkkkkkkkp.", "....ppppppppppp.",
};
const PixelRows kSmallExit = {
    "................", ".kkkkkkkkk......", ".kDDDkdddk......", ".kDDDkdddk......",
    ".kDDDkdddk.k....", ".kDDDkdddk.kk...", ".kDDDkdkkkkkrk..", ".kDDDkdkrrrrrrk.",
    ".kDDDkdkrrrrrrk.", ".kDDykdkkkkkrk..", ".kDDDkdddk.kk...", ".kDDDkdddk.k....",
    ".kDDDkdddk......", ".kDDDkdddk......", ".kDDDkdddk......", ".kkkkkkkkk......",
};

// A letter missing from the list comes out magenta, so a typing slip in a table shows up in the
// picture.
QColor PaletteColour(char c) {
  switch (c) {
    case 'k': return QColor(40, 40, 40);
    case 'w': return QColor(255, 255, 255);
    case 'r': return QColor(210, 20, 20);
    case 'b': return QColor(0, 0, 0);
    case 'y': return QColor(255, 200, 0);
    case 'o': return QColor(230, 120, 0);
    case 'u': return QColor(45, 95, 200);
    case 'U': return QColor(110, 150, 230);
    case 'f': return QColor(205, 150, 45);
    case 'F': return QColor(250, 205, 100);
    case 'p': return QColor(170, 170, 160);
    case 'd': return QColor(70, 40, 20);
    case 'D': return QColor(170, 110, 60);
    default: return QColor(255, 0, 255);
  }
}

// Loops over a fixed 16 x 16 and does not check the table's size. The pixels it sets are fully
// opaque, so Keyed passes their colours on without mixing in the matte.
QImage PixelGlyph(const PixelRows& rows) {
  QImage img = Canvas(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      if (rows[size_t(y)][x] != '.') img.setPixel(x, y, PaletteColour(rows[size_t(y)][x]).rgba());
  return img;
}

// Bottom-left pixel is the transparent colour of a tool-bar picture.
const QColor kGlyphKey(192, 192, 192);
// Edge pixels that are at least half covered are mixed towards this light grey in Keyed. It
// differs from the key, so a soft edge does not drift towards the transparent colour.
const QColor kGlyphMatte(225, 225, 225);

// The disabled look of a tool bar: the drawing in two greys, dark lines and light fills, over
// a white copy one pixel down and right, so it stays legible on the button face.
QImage Disabled(const QImage& glyph) {
  const QImage g = glyph.convertToFormat(QImage::Format_ARGB32);
  QImage out = Canvas(g.width(), g.height());
  // Counts a pixel as drawn from alpha 128 up, the same cut that Keyed makes. Positions outside
  // the picture count as empty, so the x - 1, y - 1 test below also works in the first row and
  // column.
  auto ink = [&](int x, int y) { return x >= 0 && y >= 0 && x < g.width() && y < g.height() && qAlpha(g.pixel(x, y)) >= 128; };
  for (int y = 0; y < g.height(); ++y)
    for (int x = 0; x < g.width(); ++x) {
      // The drawing is tested before its white copy, so the copy shows only where the glyph itself
      // is empty.
      if (ink(x, y)) {
        // Outline grey 40 becomes 120, while yellow (255, 200, 0) has a qGray of 187 and becomes
        // 188.
        const int grey = qGray(g.pixel(x, y)) < 150 ? 120 : 188;
        out.setPixel(x, y, qRgb(grey, grey, grey));
      } else if (ink(x - 1, y - 1)) {
        out.setPixel(x, y, qRgb(255, 255, 255));
      }
    }
  return out;
}

// Tree icons (16 x 16; dark red is masked out) -----------------------------------------------

const QColor kTreeKey(128, 0, 0);

// One colour yields the whole folder: the tabbed rear is darker than c, and the front fades from a
// lighter shade into c. Only the front's shape depends on open.
void Folder(QPainter& p, QColor c, bool open) {
  p.setPen(Outline(1.6));
  p.setBrush(c.darker(125));
  p.drawPolygon(QPolygonF({QPointF(2, 7), QPointF(12, 7), QPointF(15, 10), QPointF(29, 10), QPointF(29, 27), QPointF(2, 27)}));
  QLinearGradient g(0, 12, 0, 28);
  g.setColorAt(0, c.lighter(125));
  g.setColorAt(1, c);
  p.setBrush(g);
  // An open front leans to the right and starts one unit lower, so more of the dark rear shows; a
  // closed one is a plain rectangle.
  if (open)
    p.drawPolygon(QPolygonF({QPointF(2, 27), QPointF(7, 14), QPointF(31, 14), QPointF(29, 27)}));
  else
    p.drawRect(QRectF(2, 13, 27, 14));
}

void CardBackIcon(QPainter& p) {
  p.setPen(Outline(1.6));
  p.setBrush(QColor(40, 80, 190));
  p.drawRoundedRect(QRectF(7, 2, 18, 28), 2.5, 2.5);
  p.setPen(QPen(QColor(160, 190, 255), 1.4));
  p.drawRect(QRectF(10, 5, 12, 22));
  p.drawLine(QPointF(10, 5), QPointF(22, 27));
  p.drawLine(QPointF(22, 5), QPointF(10, 27));
}

void BackgroundIcon(QPainter& p) {
  p.setPen(Outline(1.6));
  p.setBrush(QColor(110, 170, 230));
  p.drawRect(QRectF(2, 5, 28, 22));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(40, 130, 40));
  // The hills stop at 3, 26 and 29, just inside the frame, whose pen reaches 0.8 into the picture.
  // That is why they can be painted after it without covering the line.
  p.drawPolygon(QPolygonF({QPointF(3, 26), QPointF(12, 14), QPointF(18, 21), QPointF(23, 16), QPointF(29, 26)}));
  p.setBrush(QColor(255, 220, 60));
  p.drawEllipse(QPointF(23, 10), 3, 3);
}

// An empty mark gives a bare tile, which the special tiles below use as their ground before
// drawing their own figure.
void TypeTile(QPainter& p, QColor hue, const QString& mark) {
  QLinearGradient g(0, 2, 0, 30);
  g.setColorAt(0, hue.lighter(135));
  g.setColorAt(1, hue.darker(115));
  p.setPen(Outline(1.6));
  p.setBrush(g);
  p.drawRoundedRect(QRectF(3, 1.5, 26, 29), 4, 4);
  QFont f("DejaVu Sans Condensed");
  f.setBold(true);
  // Two characters need the smaller size to fit the tile's width. These are design units, so in a
  // 16-pixel icon 20 becomes 10 pixels.
  f.setPixelSize(mark.size() > 1 ? 15 : 20);
  p.setFont(f);
  p.setPen(Qt::white);
  p.drawText(QRectF(2, 1, 28, 30), Qt::AlignCenter, mark);
}

void SpiderTile(QPainter& p, QColor hue) {
  TypeTile(p, hue, "");
  p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  for (int side : {-1, 1})
    for (int k = 0; k < 3; ++k) {
      // Knees sit at heights 9, 15 and 21, with each foot 5 lower and 3 further out. The side
      // factor of -1 or 1 mirrors the legs about x = 16.
      const double y = 9 + k * 6;
      p.drawPolyline(QPolygonF({QPointF(16, 16), QPointF(16 + side * 8, y), QPointF(16 + side * 11, y + 5)}));
    }
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  // Body and head are painted after the legs, so they cover the point at (16, 16) where all the
  // legs meet.
  p.drawEllipse(QPointF(16, 17), 4, 5);
  p.drawEllipse(QPointF(16, 10.5), 2.6, 2.6);
}

void FanTile(QPainter& p, QColor hue) {
  TypeTile(p, hue, "");
  for (int i = 0; i < 3; ++i) {
    p.save();
    // All three cards turn about one point, (16, 25), by -25, 0 and 25 degrees. Each card starts 4
    // units above that point, so they spread like a held hand, and later ones overlap earlier
    // ones.
    p.translate(16, 25);
    p.rotate(-25 + i * 25);
    p.setPen(Outline(1.1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(-4.5, -18, 9, 14));
    p.restore();
  }
}

void CastleTile(QPainter& p, QColor hue) {
  TypeTile(p, hue, "");
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawRect(QRectF(8, 13, 16, 13));
  // Battlements start at 8, 12.5, 17 and 21.5; the last ends at 24.1, level with the wall's right
  // side at 24.
  for (int i = 0; i < 4; ++i) p.drawRect(QRectF(8 + i * 4.5, 9, 2.6, 4));
  p.setBrush(hue.darker(130));
  p.drawRoundedRect(QRectF(14, 18, 4, 8), 2, 2);
}

// A won mark (green tick) or lost mark (red cross) in the bottom-right corner.
void ResultMark(QPainter& p, bool won) {
  // The white ring keeps the disc apart from the tile, whose own colour may be close to the mark's
  // green or red.
  p.setPen(QPen(Qt::white, 2));
  p.setBrush(won ? QColor(20, 160, 40) : QColor(210, 30, 30));
  p.drawEllipse(QPointF(24.5, 24.5), 7, 7);
  p.setPen(QPen(Qt::white, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  if (won) {
    p.drawPolyline(QPolygonF({QPointF(21, 24.5), QPointF(23.5, 27.5), QPointF(28, 21.5)}));
  } else {
    p.drawLine(QPointF(21.5, 21.5), QPointF(27.5, 27.5));
    p.drawLine(QPointF(27.5, 21.5), QPointF(21.5, 27.5));
  }
}

// Description icons (16 x 16 on white, which the chooser may treat as transparent) -----------

void Meter(QPainter& p, int bars, int filled, QColor fill) {
  const double w = 28.0 / bars;
  for (int i = 0; i < bars; ++i) {
    // Bars rise evenly up to a last one of 30 for any count: three bars stand 15.3, 22.7 and 30
    // high. The 22.0 keeps the division from being done in whole numbers.
    const double h = 8 + (22.0 * (i + 1)) / bars;
    // The 0.8 inset on both sides leaves a gap of 1.6 between neighbours, and 30 - h stands each
    // bar on the same base line.
    const QRectF r(2 + i * w + 0.8, 30 - h, w - 1.6, h);
    p.setPen(QPen(QColor(70, 70, 70), 1.2));
    // A filled count of 0 leaves all bars grey, and one at or above bars colours them all.
    p.setBrush(i < filled ? fill : QColor(230, 230, 230));
    p.drawRect(r);
  }
}

void Clock(QPainter& p, double fraction, QColor fill) {
  const QRectF face(2, 2, 28, 28);
  p.setPen(QPen(QColor(50, 50, 50), 1.8));
  p.setBrush(QColor(250, 250, 250));
  p.drawEllipse(face);
  p.setPen(Qt::NoPen);
  p.setBrush(fill);
  // Qt measures pie angles in sixteenths of a degree, anticlockwise from three o'clock. So 90 * 16
  // starts at twelve, and the negative span runs clockwise: 0.25 gives -1440, a quarter turn.
  p.drawPie(face.adjusted(3, 3, -3, -3), 90 * 16, -int(fraction * 360 * 16));
  p.setPen(QPen(QColor(30, 30, 30), 2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(16, 16), QPointF(16, 6));
  // With y pointing down, a growing angle runs clockwise, so this hand ends on the pie's edge: for
  // 0.25 the angle is 0 and the hand points to (24, 16).
  const double a = -M_PI / 2 + fraction * 2 * M_PI;
  p.drawLine(QPointF(16, 16), QPointF(16 + 8 * std::cos(a), 16 + 8 * std::sin(a)));
}

// A scale of three takes every second colour, indexes 0, 2 and 4, so it still runs from full green
// through yellow to full red. Any other n uses i directly, which must then stay within 0 to 4.
QColor Level(int i, int n) {  // green (good) .. red (bad)
  static const QColor c[5] = {QColor(40, 170, 60), QColor(140, 190, 40), QColor(240, 200, 30), QColor(240, 130, 30),
                              QColor(220, 40, 30)};
  return c[n == 3 ? i * 2 : i];
}

// Cursors (32 x 32) ----------------------------------------------------------------------------

QPainterPath ArrowPath() {
  QPainterPath a;
  // The tip; the arrow cursors' hot spot of 1, 1 in AddCursors depends on it.
  a.moveTo(1, 1);
  a.lineTo(1, 22);
  a.lineTo(6, 17);
  a.lineTo(10, 26);
  a.lineTo(13.5, 24.5);
  a.lineTo(9.5, 16);
  a.lineTo(16.5, 16);
  a.closeSubpath();
  return a;
}

QPainterPath HandPath() {  // a right hand pointing up with the index finger
  QPainterPath h;
  // The parts overlap, and winding fill counts the overlaps as inside. The final simplified call
  // then merges them into one outline, so the pen does not trace the seams within the hand.
  h.setFillRule(Qt::WindingFill);
  // The fingertip is at y = 1 and the finger spans x from 9 to 14.5, which is where the hand's hot
  // spot of 11, 1 comes from. Move both together.
  h.addRoundedRect(QRectF(9, 1, 5.5, 17), 2.7, 2.7);    // index finger
  h.addRoundedRect(QRectF(13.5, 9, 5, 10), 2.4, 2.4);   // folded fingers
  h.addRoundedRect(QRectF(17.5, 10.5, 5, 9), 2.4, 2.4);
  h.addRoundedRect(QRectF(21.5, 12, 4.5, 8), 2.2, 2.2);
  h.addRoundedRect(QRectF(9, 13, 17, 14), 5, 5);        // palm
  QPainterPath thumb;
  // Runs clockwise like the rounded rectangles, so the windings add up where the thumb crosses the
  // palm and do not cancel out.
  thumb.moveTo(10, 24);
  thumb.lineTo(4, 16.5);
  thumb.quadTo(3.5, 13, 7, 14);
  thumb.lineTo(11, 18);
  thumb.closeSubpath();
  h.addPath(thumb);
  return h.simplified();
}

QImage CursorImage(const QPainterPath& shape, QColor fill, QColor line, bool mirrored, bool dragging) {
  QImage img = Canvas(32, 32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // Maps x to 32 - x for everything drawn afterwards, the dragged card included: its span of 17 to
  // 28 lands on 4 to 15, so it hangs on the other side of the hand.
  if (mirrored) {
    p.translate(32, 0);
    p.scale(-1, 1);
  }
  p.setPen(QPen(line, 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(fill);
  p.drawPath(shape);
  // Drawn last so that the card lies over the pointer shape.
  if (dragging) MiniCard(p, QRectF(17, 15, 11, 15), 12, 3);
  return img;
}

}  // namespace

// Registers two pictures for each button: the 32-pixel drawing under its plain name and the
// 16-pixel table with "1" added, such as TB_NEW and TB_NEW1.
void AddToolbarGlyphs(ResourceScript& rs) {
  struct Glyph {
    const char* name;
    Draw draw;
    const PixelRows* small;
  };
  const Glyph glyphs[] = {{"NEW", GlyphNew, &kSmallNew},
                          {"OPEN", GlyphOpen, &kSmallOpen},
                          {"AUTOPLAY", GlyphAutoplay, &kSmallAutoplay},
                          {"RULES", GlyphRules, &kSmallRules},
                          {"EXIT", GlyphExit, &kSmallExit}};
  for (const auto& [name, draw, pixels] : glyphs) {
    const QImage large = Render(draw, 32), small = PixelGlyph(*pixels);
    rs.AddBitmap(QString("TB_") + name, Keyed(large, kGlyphKey, kGlyphMatte));
    rs.AddBitmap(QString("TB_") + name + "1", Keyed(small, kGlyphKey, kGlyphMatte));
    // Only this button gets disabled pictures. The name is wrapped in a QString because comparing
    // two char pointers would compare addresses, not text. In the small picture's name the "1"
    // stands before "_DIS".
    if (QString(name) == "AUTOPLAY") {
      rs.AddBitmap("TB_AUTOPLAY_DIS", Keyed(Disabled(large), kGlyphKey, kGlyphMatte));
      rs.AddBitmap("TB_AUTOPLAY1_DIS", Keyed(Disabled(small), kGlyphKey, kGlyphMatte));
    }
  }
}

void AddTreeIcons(ResourceScript& rs) {
  // Renders at half the design size, then keys with dark red. The matte is white, so soft edges
  // are mixed towards white and carry no dark red fringe.
  auto add = [&](const QString& name, const Draw& draw) { rs.AddBitmap(name, Keyed(Render(draw, 16), kTreeKey, Qt::white)); };
  add("TREE1", [](QPainter& p) { Folder(p, QColor(240, 190, 60), false); });
  add("TREE2", [](QPainter& p) { Folder(p, QColor(240, 190, 60), true); });
  add("N_TREE3", CardBackIcon);
  add("N_TREE4", BackgroundIcon);
  add("N_TREE5", [](QPainter& p) { MiniCard(p, QRectF(7, 2, 18, 28), 0, 0); });
  // Further category folders, one colour each.
  const std::pair<const char*, QColor> folders[] = {{"F", QColor(240, 140, 40)}, {"S", QColor(80, 170, 80)},
                                                    {"D", QColor(80, 130, 220)}, {"C", QColor(210, 70, 70)},
                                                    {"T", QColor(160, 90, 200)}, {"I", QColor(40, 170, 170)}};
  for (const auto& [letter, colour] : folders) {
    // A plain copy, because before C++20 a lambda cannot capture a structured binding.
    const QColor c = colour;
    add(QString(letter) + "_TREE1", [c](QPainter& p) { Folder(p, c, false); });
    add(QString(letter) + "_TREE2", [c](QPainter& p) { Folder(p, c, true); });
  }
  add("TREE5_ORIGINAL_TYPE", [](QPainter& p) {
    TypeTile(p, QColor(200, 150, 30), "");
    QPainterPath star;
    for (int i = 0; i < 10; ++i) {
      // Ten points 36 degrees apart, starting straight up, with radii 11 and 4.5 in turn, make a
      // five-pointed star.
      const double a = -M_PI / 2 + i * M_PI / 5, r = i % 2 ? 4.5 : 11;
      // The centre is at 17, not 16, because a five-pointed star reaches less far down than up: it
      // now spans about 6 to 25.9, which is the middle of the tile.
      const QPointF q(16 + r * std::cos(a), 17 + r * std::sin(a));
      i ? star.lineTo(q) : star.moveTo(q);
    }
    star.closeSubpath();
    p.fillPath(star, Qt::white);
  });
  // Game types: a tile of its own colour and mark, plain and with the won and lost marks.
  struct Type {
    const char* name;
    QColor hue;
    const char* mark;
    // When set, this draws the whole tile, ground included, and mark is not used; otherwise
    // TypeTile draws hue and mark.
    void (*special)(QPainter&, QColor);
  };
  const Type types[] = {
      {"CANFIELD", QColor(200, 60, 60), "C", nullptr},         {"FORTYTHIEVES", QColor(150, 90, 40), "40", nullptr},
      {"FREECELL", QColor(40, 110, 200), "FC", nullptr},       {"KLONDIKE", QColor(30, 140, 70), "K", nullptr},
      {"PAIRING", QColor(220, 110, 160), "=", nullptr},        {"SIMPLEGAMES", QColor(110, 170, 60), "S", nullptr},
      {"SPIDER", QColor(60, 60, 70), "", SpiderTile},          {"1DECK", QColor(70, 130, 180), "1", nullptr},
      {"2DECK", QColor(50, 90, 160), "2", nullptr},            {"FAN", QColor(190, 120, 30), "", FanTile},
      {"BAKERSDOZEN", QColor(180, 130, 70), "13", nullptr},    {"ROW", QColor(120, 100, 180), "R", nullptr},
      {"PUZZLE", QColor(150, 60, 170), "?", nullptr},          {"ADDITION", QColor(40, 150, 150), "+", nullptr},
      {"MEMORY", QColor(210, 90, 40), "M", nullptr},           {"BELEAGUEREDCASTLE", QColor(110, 110, 120), "", CastleTile},
      {"QUEENOFITALY", QColor(170, 40, 90), "Q", nullptr},     {"YUKON", QColor(60, 160, 200), "Y", nullptr},
      {"MATHEMATICAL", QColor(90, 120, 60), "\u00d7", nullptr}, {"SIRTOMMY", QColor(150, 110, 60), "T", nullptr},
      {"NONBUILDERS", QColor(100, 100, 100), "N", nullptr},    {"STRIPPEDDECK", QColor(190, 70, 120), "SD", nullptr}};
  auto tile = [](const Type& t) -> Draw {
    // Decoding as UTF-8 turns the two bytes of the multiplication sign into one character, so
    // TypeTile gives it the large single-character size.
    return [t](QPainter& p) { t.special ? t.special(p, t.hue) : TypeTile(p, t.hue, QString::fromUtf8(t.mark)); };
  };
  // Wraps any drawing: base paints first and the mark goes on top. The closure holds its own copy
  // of base, so it does not depend on the caller's variable.
  auto withMark = [](Draw base, bool won) -> Draw {
    return [base, won](QPainter& p) {
      base(p);
      ResultMark(p, won);
    };
  };
  // Each type yields three names, for example TREE5_YUKON_TYPE, TREE5_YUKON_TYPE_WIN and
  // TREE5_YUKON_TYPE_NOWIN.
  for (const auto& t : types) {
    const QString name = QString("TREE5_") + t.name + "_TYPE";
    add(name, tile(t));
    add(name + "_WIN", withMark(tile(t), true));
    add(name + "_NOWIN", withMark(tile(t), false));
  }
  const Draw custom = [](QPainter& p) {
    TypeTile(p, QColor(230, 170, 40), "");
    p.save();  // a pencil: games of the player's own
    p.translate(16, 16);
    // Turning by 45 degrees points the tip to the lower left, near (7, 25), and leaves the lower
    // right corner free for the won or lost mark.
    p.rotate(45);
    p.setPen(Outline(1.1));
    p.setBrush(QColor(255, 240, 200));
    p.drawPolygon(QPolygonF({QPointF(-3, 8), QPointF(3, 8), QPointF(0, 13)}));
    p.setBrush(QColor(60, 90, 200));
    p.drawRect(QRectF(-3, -11, 6, 19));
    p.restore();
  };
  // Added by hand because these names lack the "_TYPE" part that the loop above puts in.
  add("TREE5_CUSTOMIZED_GAMES", custom);
  add("TREE5_CUSTOMIZED_GAMES_WIN", withMark(custom, true));
  add("TREE5_CUSTOMIZED_GAMES_NOWIN", withMark(custom, false));
}

void AddDescriptionIcons(ResourceScript& rs) {
  // Flattened onto white with no key colour, so edges keep their smoothing.
  auto add = [&](const QString& name, const Draw& draw) { rs.AddBitmap(name, Flatten(Render(draw, 16), Qt::white)); };
  // In this and the arrays below, the position decides the picture as well as the name, so
  // reordering the words changes what they show. Here QUICK is a green quarter, MEDIUM a yellow
  // half and LONG a red three quarters.
  const char* const times[3] = {"QUICK", "MEDIUM", "LONG"};
  for (int i = 0; i < 3; ++i)
    add(QString("PROG_TIME_") + times[i], [i](QPainter& p) { Clock(p, 0.25 * (i + 1), Level(i, 3)); });
  const char* const diff[3] = {"EASY", "MEDIUM", "HARD"};
  for (int i = 0; i < 3; ++i)
    add(QString("PROG_DIFF_") + diff[i], [i](QPainter& p) { Meter(p, 3, i + 1, Level(i, 3)); });
  const char* const chance[5] = {"VERYHIGH", "HIGH", "MEDIUM", "LOW", "VERYLOW"};
  for (int i = 0; i < 5; ++i)
    add(QString("PROG_CHAN_") + chance[i], [i](QPainter& p) { Meter(p, 5, 5 - i, Level(i, 5)); });
  const char* const skill[5] = {"DIFFICULT", "MOSTLYSKILL", "MODERATE", "MOSTLYCHANCE", "CHANCEONLY"};
  // The colour is the same for all five, so the bar count alone tells them apart, from five for
  // DIFFICULT to one for CHANCEONLY.
  for (int i = 0; i < 5; ++i)
    add(QString("PROG_SKILL_") + skill[i], [i](QPainter& p) { Meter(p, 5, 5 - i, QColor(50, 100, 210)); });
}

void AddCursors(ResourceScript& rs) {
  struct Style {
    const char* name;
    QPainterPath shape;
    QColor fill, line;
    bool mirrored;
    // Given in pixels of the finished picture, as CursorImage mirrors only the drawing. A mirrored
    // shape needs 31 - x: the right hand's 11 becomes 20 for the left.
    int hotX, hotY;
  };
  const QPainterPath arrow = ArrowPath(), hand = HandPath();
  const Style styles[] = {
      {"CUR_ARROW1", arrow, Qt::white, Qt::black, false, 1, 1},
      {"CUR_ARROW2", arrow, QColor(20, 20, 20), Qt::white, false, 1, 1},
      {"CUR_RIGHT_HAND1", hand, Qt::white, Qt::black, false, 11, 1},
      {"CUR_RIGHT_HAND2", hand, QColor(255, 215, 90), QColor(90, 50, 0), false, 11, 1},
      {"CUR_LEFT_HAND1", hand, Qt::white, Qt::black, true, 20, 1},
      {"CUR_LEFT_HAND2", hand, QColor(255, 215, 90), QColor(90, 50, 0), true, 20, 1}};
  for (const auto& s : styles) {
    // "A" is the plain pointer and "B" the one carrying a card. Both use the same hot spot, so
    // switching between them does not shift the point being aimed at.
    rs.AddCursor(QString(s.name) + "A", CursorImage(s.shape, s.fill, s.line, s.mirrored, false), s.hotX, s.hotY);
    rs.AddCursor(QString(s.name) + "B", CursorImage(s.shape, s.fill, s.line, s.mirrored, true), s.hotX, s.hotY);
  }
}
