/*
 * Supplies the drawing code with its shared pieces: suit outlines, blank canvases, conversion from
 * alpha to opaque pixels, the card rim, and the reader for card-set recipes. A suit is a number, 0
 * heart, 1 diamond, 2 club, 3 spade, and SuitPath draws it in a unit square that SuitPathIn fits
 * to a rectangle. A finished drawing loses its alpha in one of two ways: Keyed marks the empty
 * pixels with a key colour, Flatten paints everything over a background. The functions keep no
 * state between calls apart from constant tables.
 */
#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <QTextStream>

#include "art.h"

const char kSuitLetters[4] = {'H', 'D', 'C', 'S'};

const std::vector<CardSize>& CardSizes() {
  // Built on the first call and kept until the program ends, so callers may hold on to the
  // reference.
  static const std::vector<CardSize> sizes = {
      {'S', 85, 115, 85, 115}, {'B', 71, 96, 71, 96}, {'M', 59, 80, 59, 80}, {'L', 25, 32, 71, 96}};
  return sizes;
}

bool IsRedSuit(int suit) { return suit == 0 || suit == 1; }

QPainterPath SuitPath(int suit) {
  QPainterPath p;
  switch (suit) {
    case 0:  // heart
      p.moveTo(0.5, 0.98);
      p.cubicTo(0.36, 0.80, 0.0, 0.60, 0.0, 0.31);
      p.cubicTo(0.0, 0.11, 0.14, 0.0, 0.28, 0.0);
      p.cubicTo(0.40, 0.0, 0.47, 0.08, 0.5, 0.19);
      p.cubicTo(0.53, 0.08, 0.60, 0.0, 0.72, 0.0);
      p.cubicTo(0.86, 0.0, 1.0, 0.11, 1.0, 0.31);
      p.cubicTo(1.0, 0.60, 0.64, 0.80, 0.5, 0.98);
      break;
    case 1:  // diamond, the sides slightly drawn in
      p.moveTo(0.5, 0.0);
      p.quadTo(0.70, 0.28, 0.90, 0.5);
      p.quadTo(0.70, 0.72, 0.5, 1.0);
      p.quadTo(0.30, 0.72, 0.10, 0.5);
      p.quadTo(0.30, 0.28, 0.5, 0.0);
      break;
    case 2: {  // club: three leaves and a stem
      QPainterPath leaves;
      leaves.addEllipse(QPointF(0.5, 0.24), 0.22, 0.22);
      leaves.addEllipse(QPointF(0.24, 0.57), 0.22, 0.22);
      leaves.addEllipse(QPointF(0.76, 0.57), 0.22, 0.22);
      // Plugs the gap between the leaves: the middle lies 0.26 from the top leaf's centre, outside
      // its radius of 0.22.
      leaves.addEllipse(QPointF(0.5, 0.5), 0.14, 0.14);
      QPainterPath stem;
      stem.moveTo(0.46, 0.55);
      stem.quadTo(0.44, 0.88, 0.28, 1.0);
      stem.lineTo(0.72, 1.0);
      stem.quadTo(0.56, 0.88, 0.54, 0.55);
      stem.closeSubpath();
      QPainterPath all;
      all.setFillRule(Qt::WindingFill);
      all.addPath(leaves);
      all.addPath(stem);
      p = all.simplified();
      break;
    }
    // Every number other than 0, 1 and 2 lands here, so a wrong suit draws a spade and raises no
    // error.
    default: {  // spade
      QPainterPath body;
      body.moveTo(0.5, 0.0);
      body.cubicTo(0.62, 0.20, 1.0, 0.36, 1.0, 0.60);
      body.cubicTo(1.0, 0.77, 0.86, 0.84, 0.73, 0.84);
      body.cubicTo(0.63, 0.84, 0.56, 0.79, 0.53, 0.72);
      body.quadTo(0.56, 0.90, 0.72, 1.0);
      body.lineTo(0.28, 1.0);
      body.quadTo(0.44, 0.90, 0.47, 0.72);
      body.cubicTo(0.44, 0.79, 0.37, 0.84, 0.27, 0.84);
      body.cubicTo(0.14, 0.84, 0.0, 0.77, 0.0, 0.60);
      body.cubicTo(0.0, 0.36, 0.38, 0.20, 0.5, 0.0);
      p = body;
      break;
    }
  }
  return p;
}

// Uses the largest square centred in r, so the suit is never stretched: in a 10 x 20 rectangle it
// is 10 wide and starts 5 down.
QPainterPath SuitPathIn(int suit, const QRectF& r) {
  const double side = std::min(r.width(), r.height());
  QTransform t;
  t.translate(r.center().x() - side / 2, r.center().y() - side / 2);
  t.scale(side, side);
  return t.map(SuitPath(suit));
}

QImage Canvas(int w, int h, QColor fill) {
  QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
  img.fill(fill);
  return img;
}

QImage Keyed(const QImage& argb, QColor key, QColor matte) {
  // The mixing below multiplies by alpha itself, so it needs plain colours; premultiplied ones
  // would be darkened twice.
  const QImage src = argb.convertToFormat(QImage::Format_ARGB32);
  QImage out(src.size(), QImage::Format_RGB32);
  for (int y = 0; y < src.height(); ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
    auto* o = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < src.width(); ++x) {
      const int a = qAlpha(in[x]);
      // Alpha is cut in the middle: below 128 a pixel turns into the key, from 128 up it becomes
      // solid.
      if (a < 128) {
        o[x] = key.rgb();
        continue;
      }
      // Blends over the matte by alpha: 40 at alpha 200 over 225 gives (8000 + 12375) / 255 = 79.
      // At alpha 255 the colour stays as it was.
      auto mix = [a](int c, int m) { return (c * a + m * (255 - a)) / 255; };
      QRgb v = qRgb(mix(qRed(in[x]), matte.red()), mix(qGreen(in[x]), matte.green()),
                    mix(qBlue(in[x]), matte.blue()));
      if (v == key.rgb()) v = qRgb(qRed(v), qGreen(v), qBlue(v) ^ 1);  // never the key by chance
      o[x] = v;
    }
  }
  return out;
}

// Soft edges survive here, since each pixel is blended over the background and none is cut to a
// key.
QImage Flatten(const QImage& argb, QColor under) {
  QImage out(argb.size(), QImage::Format_RGB32);
  out.fill(under);
  QPainter p(&out);
  p.drawImage(0, 0, argb);
  return out;
}

// The tiny size is the table's small width: its corner group is the corner pixel alone.
bool InCornerGroup(int x, int y, int w, int h) {
  // Distance to the nearer side, 0 or 1, or -1 when the pixel is further in. cy does the same for
  // top and bottom.
  const int cx = x < 2 ? x : (x >= w - 2 ? w - 1 - x : -1);
  const int cy = y < 2 ? y : (y >= h - 2 ? h - 1 - y : -1);
  if (cx < 0 || cy < 0) return false;
  return w == 25 ? cx + cy == 0 : cx + cy <= 1;
}

void DrawCardRim(QImage& card) {
  const int w = card.width(), h = card.height();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Corner pixels are left exactly as the caller drew them.
      if (InCornerGroup(x, y, w, h)) continue;
      const bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1;
      // The diagonal neighbours of a three-pixel corner group close the cut corner.
      const bool diagonal = w != 25 && (x == 1 || x == w - 2) && (y == 1 || y == h - 2);
      if (edge || diagonal) card.setPixel(x, y, kCardRim.rgb());
    }
}

// Appends to out without clearing it. On a bad line it stops and returns false, with the recipes
// read before that line still in out.
bool ReadCardSetRecipes(const QString& file, std::vector<CardSetRecipe>* out, QString* error) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
    *error = "cannot read " + file;
    return false;
  }
  QTextStream in(&f);
  while (!in.atEnd()) {
    const QString line = in.readLine().section('#', 0, 0).trimmed();
    if (line.isEmpty()) continue;
    const QStringList parts = line.split(QRegularExpression("\\s+"));
    bool okW = false, okH = false;
    // The size test comes first so that a short line never indexes past the end of parts.
    const double w = parts.size() == 4 ? parts[2].toDouble(&okW) : 0, h = parts.size() == 4 ? parts[3].toDouble(&okH) : 0;
    // A line needs a three-character first field, a second field, and two numbers above 0 and
    // below 0.5.
    if (parts.size() != 4 || parts[0].size() != 3 || !okW || !okH || w <= 0 || w >= 0.5 || h <= 0 || h >= 0.5) {
      *error = file + ": bad line: " + line;
      return false;
    }
    out->push_back({parts[0], parts[1], {w, h}});
  }
  if (out->empty()) *error = file + ": no card sets";
  return !out->empty();
}
