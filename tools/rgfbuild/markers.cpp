// Pile markers (the pictures of empty piles), the shadow and thickness strips, and the four
// suit symbols of the joker indicator.
#include <QPainter>
#include <cmath>
#include <map>

#include "art.h"

namespace {

// A marker is copied opaque, square corners and all, onto whatever the table shows. Its ground
// is a dark recess that sits in the upper half of the default table (bright green fading to
// black), where the piles lie, and reads as a place on a picture background too; its outline
// runs along its edge, so no box of another colour shows outside it.
const QColor kFelt(0, 72, 0);
const QColor kLine(96, 168, 96);
const QColor kMark(140, 205, 140);

QImage MarkerBase(int w, int h, bool pressed) {
  QImage img = Canvas(w, h, pressed ? kFelt.darker(150) : kFelt);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(pressed ? kLine.darker(130) : kLine, 1.0));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 1.5, 1.5);
  return img;
}

void CentredText(QPainter& p, int w, int h, const QString& text, double scale) {
  QFont f("DejaVu Sans");
  f.setBold(true);
  f.setPixelSize(std::max(8, int(h * scale)));
  if (text.size() > 1) f.setStretch(80);
  p.setFont(f);
  p.setPen(kMark);
  p.drawText(QRectF(0, 0, w, h), Qt::AlignCenter, text);
}

// A circular arrow: a redeal is left.
void Recycle(QPainter& p, int w, int h, QColor c) {
  const double r = std::min(w, h) * 0.26;
  const QPointF m(w / 2.0, h / 2.0);
  p.setPen(QPen(c, std::max(1.5, r / 3.5), Qt::SolidLine, Qt::FlatCap));
  p.setBrush(Qt::NoBrush);
  p.drawArc(QRectF(m.x() - r, m.y() - r, 2 * r, 2 * r), 100 * 16, 300 * 16);
  const double a = 100 * M_PI / 180;
  const QPointF tip(m.x() + r * std::cos(a), m.y() - r * std::sin(a));
  const double s = std::max(2.5, r * 0.55);
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  p.drawPolygon(QPolygonF({tip + QPointF(-s, 0), tip + QPointF(s * 0.6, -s), tip + QPointF(s * 0.6, s)}));
}

QImage DrawMarker(const QString& code, int w, int h) {
  QImage img = MarkerBase(w, h, code == "005");
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  static const std::map<QString, QString> ranks = {
      {"010", "A"}, {"012", "2"}, {"013", "3"}, {"014", "4"}, {"015", "5"}, {"016", "6"}, {"017", "7"},
      {"018", "8"}, {"019", "9"}, {"020", "10"}, {"006", "J"}, {"003", "Q"}, {"011", "K"}};
  const double side = std::min(w, h);
  if (auto r = ranks.find(code); r != ranks.end()) {
    CentredText(p, w, h, r->second, 0.42);
  } else if (code == "022") {
    Recycle(p, w, h, kMark);
  } else if (code == "008") {  // no pass left: a red cross
    const double d = side * 0.22;
    p.setPen(QPen(QColor(230, 90, 80), std::max(1.5, side / 12), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(w / 2.0 - d, h / 2.0 - d), QPointF(w / 2.0 + d, h / 2.0 + d));
    p.drawLine(QPointF(w / 2.0 + d, h / 2.0 - d), QPointF(w / 2.0 - d, h / 2.0 + d));
  } else if (code == "005") {  // the pressed stock
    Recycle(p, w, h, kMark.darker(150));
  } else if (code == "_WASTE") {  // a dashed inner frame
    QPen pen(kLine, 1, Qt::DashLine);
    p.setPen(pen);
    p.drawRect(QRectF(w * 0.2, h * 0.2, w * 0.6, h * 0.6));
  } else if (code == "_TABLEAU") {  // a column: a short downward chevron
    const double d = side * 0.16;
    p.setPen(QPen(kMark, std::max(1.2, side / 14), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(w / 2.0 - d, h / 2.0 - d / 2), QPointF(w / 2.0, h / 2.0 + d / 2),
                              QPointF(w / 2.0 + d, h / 2.0 - d / 2)}));
  } else if (code == "001" || code == "009") {  // reserves: a place for one card, or all four suits
    if (code == "001") {  // no suit: a free cell takes any card
      const double cw = side * 0.36, ch = cw * 1.35;
      p.setPen(QPen(kMark, std::max(1.0, side / 30)));
      p.drawRoundedRect(QRectF(w / 2.0 - cw / 2, h / 2.0 - ch / 2, cw, ch), cw / 8, cw / 8);
    } else {
      const double s = side * 0.2;
      for (int suit = 0; suit < 4; ++suit) {
        const QPointF c(w / 2.0 + (suit % 2 ? 0.6 : -0.6) * s, h / 2.0 + (suit / 2 ? 0.6 : -0.6) * s);
        p.fillPath(SuitPathIn(suit, QRectF(c.x() - s / 2, c.y() - s / 2, s, s)), kMark);
      }
    }
  } else if (code == "021") {  // a stock of its own: three stacked card outlines
    p.setPen(QPen(kMark, 1));
    for (int i = 2; i >= 0; --i) {
      const double o = i * std::max(1.5, side / 20);
      p.setBrush(kFelt);
      p.drawRect(QRectF(w * 0.3 + o, h * 0.3 - o, w * 0.36, h * 0.4));
    }
  }
  // "004": the plain base, the outline only.
  p.end();
  return img.convertToFormat(QImage::Format_RGB32);
}

// Black on every other pixel, white (the transparent colour) elsewhere; the phase keeps the two
// strips of one card on the same checkerboard where they meet.
QImage Checker(int w, int h, const QRect& area, int phase) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(Qt::white);
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if ((x + y + phase) % 2 == 1) img.setPixel(x, y, qRgb(0, 0, 0));
  return img;
}

// One column (vertical) or row (horizontal) per card under the top card: column c of the
// vertical strip is the right edge of the card 15 - c pixels up and left of the laid-out place,
// so it covers rows c - 2 .. c + CH - 3; pure blue is transparent.
QImage Edge(int cw, int ch, bool vertical) {
  const int w = vertical ? 16 : cw + 11, h = vertical ? ch + 13 : 16;
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(qRgb(0, 0, 255));
  for (int i = 0; i < 16; ++i) {
    const QRgb c = i == 15 ? qRgb(64, 64, 64) : (i % 2 ? qRgb(192, 192, 192) : qRgb(160, 160, 160));
    const int from = std::max(0, i - 2), to = std::min(vertical ? h - 1 : w - 1, i + (vertical ? ch : cw) - 3);
    for (int k = from; k <= to; ++k) vertical ? img.setPixel(i, k, c) : img.setPixel(k, i, c);
  }
  return img;
}

}  // namespace

void AddPileMarkers(ResourceScript& rs) {
  const char* const codes[] = {"001", "003", "004", "005", "006", "008", "009", "010", "011", "012", "013",
                               "014", "015", "016", "017", "018", "019", "020", "021", "022", "_WASTE", "_TABLEAU"};
  for (const auto& size : CardSizes())
    for (const char* code : codes)
      rs.AddBitmap(QString("W") + QChar(size.letter) + code, DrawMarker(code, size.width, size.height));
}

void AddStrips(ResourceScript& rs) {
  for (const auto& s : CardSizes()) {
    const QString l(QChar(s.letter));
    // The shadow falls 7 pixels right of and below the card.
    rs.AddBitmap("SHADOW_" + l + "1", Checker(9, s.height + 2, QRect(0, 0, 7, s.height), s.width + 7));
    rs.AddBitmap("SHADOW_" + l + "2", Checker(s.width + 1, 9, QRect(0, 0, s.width - 1, 7), s.height + 8));
    rs.AddBitmap("3D_BORDER_" + l + "1", Edge(s.width, s.height, true));
    rs.AddBitmap("3D_BORDER_" + l + "2", Edge(s.width, s.height, false));
  }
}

void AddSuitSymbols(ResourceScript& rs) {
  const char* const names[4] = {"SUIT_HEARTS", "SUIT_DIAMONDS", "SUIT_CLUBS", "SUIT_SPADES"};
  for (int suit = 0; suit < 4; ++suit) {
    QImage img = Canvas(9, 11, Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(SuitPathIn(suit, QRectF(0, 1, 9, 9)), IsRedSuit(suit) ? QColor(220, 0, 0) : Qt::black);
    p.end();
    rs.AddBitmap(names[suit], img.convertToFormat(QImage::Format_RGB32));
  }
}
