// Card backs: eight designs in the standard size, and the default design in every size. Each
// design is drawn in a 71 x 96 frame and scaled to the size asked for. A design reaches the
// card's one-pixel rim: a column shows only the top rows of its face-down cards, and those rows
// must show the back's colour, not a margin.
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <cmath>
#include <functional>

#include "art.h"

namespace {

constexpr double kW = 71, kH = 96;
const QRectF kInner(1, 1, kW - 2, kH - 2);  // the design area inside the rim

void Weave(QPainter& p, const QRectF& area, double strand, QColor a, QColor b, QColor gap) {
  p.fillRect(area, gap);
  const int cols = int(std::ceil(area.width() / strand)) + 1, rows = int(std::ceil(area.height() / strand)) + 1;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      const QRectF cell(area.left() + c * strand, area.top() + r * strand, strand, strand);
      const bool horizontal = (r + c) % 2 == 0;
      const QRectF band = horizontal ? cell.adjusted(0, strand * 0.12, 0, -strand * 0.12)
                                     : cell.adjusted(strand * 0.12, 0, -strand * 0.12, 0);
      QLinearGradient g(band.topLeft(), horizontal ? band.bottomLeft() : band.topRight());
      const QColor base = horizontal ? a : b;
      g.setColorAt(0, base.lighter(150));
      g.setColorAt(0.45, base);
      g.setColorAt(1, base.darker(170));
      p.fillRect(band, g);
    }
}

void Plaiting1(QPainter& p) { Weave(p, kInner, 7.9, QColor(40, 80, 190), QColor(30, 60, 150), QColor(10, 20, 60)); }

void Plaiting2(QPainter& p) {
  p.save();
  p.setClipRect(kInner);
  p.translate(kInner.center());
  p.rotate(45);
  Weave(p, QRectF(-70, -70, 140, 140), 7.0, QColor(190, 40, 40), QColor(220, 170, 60), QColor(60, 10, 10));
  p.restore();
}

void ClassicBlue(QPainter& p) {
  p.fillRect(kInner, QColor(20, 50, 150));
  p.save();
  p.setClipRect(kInner.adjusted(3, 3, -3, -3));
  QPen pen(QColor(150, 180, 240), 0.9);
  p.setPen(pen);
  for (double d = -kH; d < kW + kH; d += 4.5) {
    p.drawLine(QPointF(d, 0), QPointF(d + kH, kH));
    p.drawLine(QPointF(d, kH), QPointF(d + kH, 0));
  }
  p.restore();
  p.setPen(QPen(QColor(220, 230, 255), 1.2));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(kInner.adjusted(2, 2, -2, -2), 3, 3);
}

void Snowman(QPainter& p) {
  QLinearGradient sky(kInner.topLeft(), kInner.bottomLeft());
  sky.setColorAt(0, QColor(10, 20, 70));
  sky.setColorAt(1, QColor(60, 100, 170));
  p.fillRect(kInner, sky);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 210));
  const QPointF flakes[] = {{10, 12}, {22, 20}, {35, 9}, {50, 16}, {60, 10}, {14, 32}, {57, 30}, {28, 38},
                            {45, 27}, {9, 50}, {62, 47}, {38, 50}, {20, 60}, {52, 58}};
  for (const auto& f : flakes) p.drawEllipse(f, 1.3, 1.3);
  p.setBrush(QColor(240, 245, 255));
  QPainterPath ground;
  ground.moveTo(kInner.left(), 74);
  ground.cubicTo(25, 68, 45, 80, kInner.right(), 70);
  ground.lineTo(kInner.bottomRight());
  ground.lineTo(kInner.bottomLeft());
  p.drawPath(ground);
  QRadialGradient snow(QPointF(32, 60), 18);
  snow.setColorAt(0, Qt::white);
  snow.setColorAt(1, QColor(200, 215, 235));
  p.setBrush(snow);
  p.setPen(QPen(QColor(150, 170, 200), 0.6));
  p.drawEllipse(QPointF(35.5, 70), 13, 12);
  p.drawEllipse(QPointF(35.5, 50), 9.5, 9);
  p.drawEllipse(QPointF(35.5, 35), 7, 6.5);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(20, 20, 20));
  p.drawRect(QRectF(29, 26.5, 13, 2));
  p.drawRect(QRectF(31.5, 18, 8, 9));
  p.setBrush(QColor(200, 30, 30));
  p.drawRect(QRectF(31.5, 24, 8, 2));
  p.setBrush(QColor(20, 20, 20));
  p.drawEllipse(QPointF(33, 34), 0.9, 0.9);
  p.drawEllipse(QPointF(38, 34), 0.9, 0.9);
  for (double y : {46.0, 50.0, 54.0}) p.drawEllipse(QPointF(35.5, y), 1, 1);
  p.setBrush(QColor(240, 120, 20));
  p.drawPolygon(QPolygonF({QPointF(35.5, 36), QPointF(42, 37.5), QPointF(35.5, 38.3)}));
  p.setBrush(QColor(200, 30, 30));
  p.drawRect(QRectF(29, 40.5, 13, 2.5));
  p.drawRect(QRectF(38, 42, 3, 6));
}

void Fish(QPainter& p, QPointF at, double size, QColor body, QColor stripe, bool left) {
  p.save();
  p.translate(at);
  if (left) p.scale(-1, 1);
  p.scale(size / 20, size / 20);
  p.setPen(QPen(body.darker(180), 0.7));
  p.setBrush(body);
  p.drawPolygon(QPolygonF({QPointF(6, 0), QPointF(14, -6), QPointF(13, 0), QPointF(14, 6)}));
  p.drawEllipse(QPointF(0, 0), 9, 6);
  p.setPen(QPen(stripe, 2));
  p.drawLine(QPointF(-2, -5), QPointF(-2, 5));
  p.drawLine(QPointF(3, -5), QPointF(3, 5));
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(-5.5, -1.5), 1.8, 1.8);
  p.setBrush(Qt::black);
  p.drawEllipse(QPointF(-5.8, -1.5), 0.9, 0.9);
  p.restore();
}

void TropicalFish(QPainter& p) {
  QLinearGradient sea(kInner.topLeft(), kInner.bottomLeft());
  sea.setColorAt(0, QColor(40, 170, 220));
  sea.setColorAt(1, QColor(0, 50, 120));
  p.fillRect(kInner, sea);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(230, 200, 130));
  QPainterPath sand;
  sand.moveTo(kInner.left(), 84);
  sand.cubicTo(25, 80, 45, 88, kInner.right(), 82);
  sand.lineTo(kInner.bottomRight());
  sand.lineTo(kInner.bottomLeft());
  p.drawPath(sand);
  p.setPen(QPen(QColor(40, 150, 60), 2.2, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  for (double x : {12.0, 16.0, 58.0}) {
    QPainterPath weed;
    weed.moveTo(x, 86);
    weed.cubicTo(x - 4, 75, x + 4, 68, x - 1, 58);
    p.drawPath(weed);
  }
  Fish(p, QPointF(30, 26), 22, QColor(255, 150, 0), Qt::white, false);
  Fish(p, QPointF(44, 52), 18, QColor(250, 220, 30), QColor(20, 60, 160), true);
  Fish(p, QPointF(24, 70), 14, QColor(230, 60, 120), QColor(255, 230, 240), false);
  p.setPen(QPen(QColor(220, 240, 255), 0.7));
  for (auto [x, y, r] : {std::tuple{50.0, 30.0, 1.6}, {53.0, 24.0, 1.2}, {51.0, 18.0, 0.9}, {18.0, 45.0, 1.1}})
    p.drawEllipse(QPointF(x, y), r, r);
}

void Rose(QPainter& p, QPointF c, double r) {
  QRadialGradient g(c, r);
  g.setColorAt(0, QColor(255, 90, 110));
  g.setColorAt(1, QColor(150, 0, 30));
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawEllipse(c, r, r);
  p.setPen(QPen(QColor(110, 0, 20), r / 6));
  p.setBrush(Qt::NoBrush);
  QPainterPath spiral;
  for (int i = 0; i <= 40; ++i) {
    const double t = i / 40.0 * 4 * M_PI, rr = r * 0.85 * (i / 40.0);
    const QPointF q(c.x() + rr * std::cos(t), c.y() + rr * std::sin(t));
    i ? spiral.lineTo(q) : spiral.moveTo(q);
  }
  p.drawPath(spiral);
}

void Leaf(QPainter& p, QPointF c, double len, double angle) {
  p.save();
  p.translate(c);
  p.rotate(angle);
  QPainterPath leaf;
  leaf.moveTo(0, 0);
  leaf.quadTo(len / 2, -len / 3, len, 0);
  leaf.quadTo(len / 2, len / 3, 0, 0);
  p.setPen(QPen(QColor(20, 80, 20), 0.5));
  p.setBrush(QColor(50, 140, 50));
  p.drawPath(leaf);
  p.restore();
}

void Roses(QPainter& p) {
  p.fillRect(kInner, QColor(245, 235, 215));
  p.save();
  p.setClipRect(kInner);
  for (int row = 0; row < 5; ++row)
    for (int col = 0; col < 4; ++col) {
      const QPointF c(kInner.left() + 4 + col * 19 + (row % 2) * 9.5, kInner.top() + 6 + row * 20);
      Leaf(p, c, 9, 30 + row * 40);
      Leaf(p, c, 8, 200 + col * 30);
      Rose(p, c, 5);
    }
  p.restore();
  // A deep red border, so the top rows of a face-down card read as this back.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(150, 0, 30), 4, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  p.drawRect(kInner.adjusted(2, 2, -2, -2));
  p.setPen(QPen(QColor(230, 180, 90), 0.9));
  p.drawRect(kInner.adjusted(4.5, 4.5, -4.5, -4.5));
}

void Lake(QPainter& p) {
  QLinearGradient sky(kInner.topLeft(), QPointF(kInner.left(), 52));
  sky.setColorAt(0, QColor(90, 150, 230));
  sky.setColorAt(1, QColor(230, 200, 170));
  p.fillRect(QRectF(kInner.left(), kInner.top(), kInner.width(), 48), sky);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 240, 180));
  p.drawEllipse(QPointF(50, 26), 5, 5);
  QPainterPath far;
  far.moveTo(kInner.left(), 52);
  far.lineTo(14, 30);
  far.lineTo(24, 40);
  far.lineTo(36, 22);
  far.lineTo(52, 44);
  far.lineTo(60, 36);
  far.lineTo(kInner.right(), 46);
  far.lineTo(kInner.right(), 52);
  far.closeSubpath();
  p.setBrush(QColor(90, 100, 140));
  p.drawPath(far);
  p.setBrush(Qt::white);
  p.drawPolygon(QPolygonF({QPointF(36, 22), QPointF(32.5, 27), QPointF(36, 26), QPointF(39.5, 27)}));
  QPainterPath hills;
  hills.moveTo(kInner.left(), 52);
  hills.cubicTo(20, 40, 30, 48, 40, 50);
  hills.cubicTo(50, 44, 60, 46, kInner.right(), 50);
  hills.lineTo(kInner.right(), 53);
  hills.lineTo(kInner.left(), 53);
  p.setBrush(QColor(40, 100, 50));
  p.drawPath(hills);
  QLinearGradient water(QPointF(0, 52), QPointF(0, kInner.bottom()));
  water.setColorAt(0, QColor(80, 120, 170));
  water.setColorAt(1, QColor(20, 50, 100));
  p.fillRect(QRectF(kInner.left(), 52.5, kInner.width(), kInner.bottom() - 52.5), water);
  p.setPen(QPen(QColor(200, 220, 255, 150), 0.8));
  for (auto [x, y, l] : {std::tuple{12.0, 60.0, 12.0}, {40.0, 64.0, 16.0}, {20.0, 72.0, 14.0}, {46.0, 78.0, 10.0},
                         {15.0, 84.0, 18.0}})
    p.drawLine(QPointF(x, y), QPointF(x + l, y));
  p.setPen(QPen(QColor(255, 240, 180, 170), 1.2));
  p.drawLine(QPointF(47, 56), QPointF(53, 56));
  p.drawLine(QPointF(48, 59), QPointF(52, 59));
}

void Quirevo(QPainter& p) {  // a framed painting: evening over a harbour
  QLinearGradient frame(kInner.topLeft(), kInner.bottomRight());
  frame.setColorAt(0, QColor(240, 200, 90));
  frame.setColorAt(0.5, QColor(160, 110, 30));
  frame.setColorAt(1, QColor(230, 190, 80));
  p.fillRect(kInner, frame);
  const QRectF canvas = kInner.adjusted(6, 6, -6, -6);
  p.setPen(QPen(QColor(100, 60, 10), 1));
  p.drawRect(canvas.adjusted(-0.5, -0.5, 0.5, 0.5));
  QLinearGradient sky(canvas.topLeft(), canvas.bottomLeft());
  sky.setColorAt(0, QColor(40, 40, 110));
  sky.setColorAt(0.45, QColor(230, 120, 60));
  sky.setColorAt(0.6, QColor(250, 200, 100));
  sky.setColorAt(0.62, QColor(60, 80, 120));
  sky.setColorAt(1, QColor(20, 30, 60));
  p.fillRect(canvas, sky);
  p.save();
  p.setClipRect(canvas);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 220, 120));
  p.drawEllipse(QPointF(canvas.center().x(), canvas.top() + canvas.height() * 0.58), 6, 6);
  p.setPen(QPen(QColor(255, 210, 120, 180), 1));
  for (int i = 0; i < 6; ++i) {
    const double y = canvas.top() + canvas.height() * (0.66 + i * 0.05);
    p.drawLine(QPointF(canvas.center().x() - 7 + i, y), QPointF(canvas.center().x() + 7 - i, y));
  }
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(25, 20, 30));
  const double water = canvas.top() + canvas.height() * 0.61;
  p.drawPolygon(QPolygonF({QPointF(canvas.left() + 8, water - 1), QPointF(canvas.left() + 22, water - 1),
                           QPointF(canvas.left() + 19, water + 3), QPointF(canvas.left() + 10, water + 3)}));
  p.drawRect(QRectF(canvas.left() + 15, water - 17, 0.9, 16));
  p.drawPolygon(QPolygonF({QPointF(canvas.left() + 16, water - 16), QPointF(canvas.left() + 24, water - 3),
                           QPointF(canvas.left() + 16, water - 3)}));
  p.setPen(QPen(QColor(255, 255, 220, 200), 0.8));
  for (auto [x, y] : {std::pair{8.0, 6.0}, {30.0, 4.0}, {38.0, 12.0}, {18.0, 14.0}})
    p.drawPoint(QPointF(canvas.left() + x, canvas.top() + y));
  p.restore();
}

using Design = std::function<void(QPainter&)>;

QImage DrawBack(const Design& design, int w, int h) {
  QImage img = Canvas(w, h, Qt::white);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(w / kW, h / kH);
  p.save();
  p.setClipRect(kInner);
  design(p);
  p.restore();
  p.end();
  QImage out = img.convertToFormat(QImage::Format_RGB32);
  DrawCardRim(out);
  // The corner pixels the table repairs take the rim's colour too: a back stretched to another
  // size blends them into its neighbours.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (InCornerGroup(x, y, w, h)) out.setPixel(x, y, kCardRim.rgb());
  return out;
}

}  // namespace

void AddCardBacks(ResourceScript& rs) {
  const std::pair<const char*, Design> backs[] = {
      {"001", Quirevo}, {"003", Snowman}, {"006", Plaiting2}, {"007", ClassicBlue},
      {"011", Plaiting1}, {"014", Roses}, {"019", TropicalFish}, {"020", Lake}};
  for (const auto& [number, design] : backs) rs.AddBitmap(QString("DB") + number, DrawBack(design, 71, 96));
  // The default back is never stretched: it exists in every size.
  for (const auto& size : CardSizes())
    if (size.letter != 'B') rs.AddBitmap(QString("D") + QChar(size.letter) + "011", DrawBack(Plaiting1, size.width, size.height));
}
