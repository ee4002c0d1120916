/*
 * Paints small pictures with QPainter on transparent canvases of fixed size, so the form behind
 * shows through wherever nothing is drawn. Coordinates are pixels chosen for the size passed to
 * Blank, so changing a size means moving the shapes too. The suit signs and the screen caption are
 * drawn as text, so their exact look depends on the installed fonts.
 */
#include "shell/form_pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace {

QImage Blank(int w, int h) {
  QImage img(w, h, QImage::Format_ARGB32);
  // A QImage made from a size alone has undefined pixels, so the fill is needed before painting.
  img.fill(Qt::transparent);
  return img;
}

// A monitor outline with its screen rectangle returned.
QRectF DrawMonitor(QPainter& p, const QRectF& body) {
  p.setPen(QPen(QColor(60, 60, 60), 1.5));
  p.setBrush(QColor(215, 215, 215));
  p.drawRoundedRect(body, 3, 3);
  const QRectF stand(body.center().x() - body.width() / 8, body.bottom(), body.width() / 4, body.height() / 6);
  p.drawRect(stand);
  p.drawRect(QRectF(stand.left() - stand.width() / 2, stand.bottom(), stand.width() * 2, 3));
  // Insets 5 pixels on each side as the bezel: a 56 by 42 body leaves a 46 by 32 screen.
  const QRectF screen = body.adjusted(5, 5, -5, -5);
  p.setBrush(Qt::black);
  p.drawRect(screen);
  return screen;
}

}  // namespace

QImage AdvicePicture(int page) {
  QImage img = Blank(64, 64);
  if (page != 0 && page != 1) return img;
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  if (page == 0) {
    const QRectF screen = DrawMonitor(p, QRectF(4, 6, 56, 42));
    const QColor bars[] = {Qt::white, Qt::yellow, Qt::cyan, Qt::green, Qt::magenta, Qt::red, Qt::blue};
    const qreal w = screen.width() / 7;
    p.setPen(Qt::NoPen);
    // Each bar is 46 / 7, about 6.57 pixels, wide; the extra half pixel overlaps the next bar so
    // that no dark seam shows between them.
    for (int i = 0; i < 7; ++i) p.fillRect(QRectF(screen.left() + i * w, screen.top(), w + 0.5, screen.height()), bars[i]);
  } else {
    const QRectF screen = DrawMonitor(p, QRectF(10, 10, 44, 34));
    p.fillRect(screen, QColor(0, 90, 160));
    QFont f("Sans");
    f.setPixelSize(8);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(screen, Qt::AlignCenter, "640x480");
  }
  return img;
}

QImage NewsletterPicture() {
  QImage img = Blank(52, 52);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF env(3, 12, 46, 30);
  p.setPen(QPen(QColor(70, 70, 110), 1.5));
  p.setBrush(QColor(250, 245, 220));
  p.drawRect(env);
  // The flap runs from the top corners down to (26, 29) and stays an open, unfilled path.
  QPainterPath flap;
  flap.moveTo(env.topLeft());
  flap.lineTo(env.center().x(), env.top() + 17);
  flap.lineTo(env.topRight());
  p.setBrush(Qt::NoBrush);
  p.drawPath(flap);
  // A stamp with a small red heart.
  p.setBrush(QColor(200, 230, 250));
  p.drawRect(QRectF(env.right() - 13, env.top() + 3, 10, 10));
  p.setPen(QColor(200, 20, 30));
  QFont f("Serif");
  f.setPixelSize(9);
  p.setFont(f);
  p.drawText(QRectF(env.right() - 13, env.top() + 3, 10, 10), Qt::AlignCenter, QString(QChar(0x2665)));
  return img;
}

QImage AboutPicture() {
  QImage img = Blank(96, 80);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const struct {
    qreal x, angle;
    QChar suit;
    bool red;
  } cards[] = {{30, -18, QChar(0x2660), false}, {48, 0, QChar(0x2665), true}, {66, 18, QChar(0x2666), true}};
  for (const auto& c : cards) {
    p.save();
    // The card is drawn around the origin, so it tilts about its own centre; save and restore keep
    // one card's shift and tilt from adding to the next.
    p.translate(c.x, 44);
    p.rotate(c.angle);
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(-18, -26, 36, 52), 4, 4);
    p.setPen(c.red ? QColor(200, 20, 30) : QColor(20, 20, 20));
    QFont f("Serif");
    f.setPixelSize(22);
    p.setFont(f);
    p.drawText(QRectF(-18, -26, 36, 52), Qt::AlignCenter, QString(c.suit));
    p.restore();
  }
  return img;
}

QImage MemoryResultPicture(bool won) {
  QImage img = Blank(40, 40);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor fill = won ? QColor(0, 160, 60) : QColor(200, 30, 30);
  p.setPen(QPen(fill.darker(140), 2));
  p.setBrush(fill);
  p.drawEllipse(QRectF(3, 3, 34, 34));
  p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  if (won) {
    p.drawPolyline(QPolygonF({QPointF(11, 21), QPointF(18, 28), QPointF(29, 13)}));
  } else {
    p.drawLine(QPointF(13, 13), QPointF(27, 27));
    p.drawLine(QPointF(27, 13), QPointF(13, 27));
  }
  return img;
}
