// Card faces: the suit sheets of every card set and size, and the joker of every size. The
// faces of the larger sizes are rendered from SVG decks; the tiny size is drawn here, since no
// deck stays legible at 25 x 32 pixels.
#include <QFileInfo>
#include <QPainter>
#include <QSvgRenderer>
#include <memory>

#include "art.h"

namespace {

const char* const kRankIds[13] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "jack", "queen", "king"};
const char* const kSuitIds[4] = {"heart", "diamond", "club", "spade"};
const QColor kEdge(64, 64, 64);

// The program repairs three pixels at each corner from the table; outside them every card
// shows a plain one-pixel edge, so the decks' own rounded corners are squared to that shape.
bool InCornerGroup(int x, int y, int w, int h) {
  const int cx = x < 2 ? x : (x >= w - 2 ? w - 1 - x : -1);
  const int cy = y < 2 ? y : (y >= h - 2 ? h - 1 - y : -1);
  return cx >= 0 && cy >= 0 && cx + cy <= 1;
}

QImage FinishFace(const QImage& rendered) {
  const int w = rendered.width(), h = rendered.height();
  QImage src = rendered.convertToFormat(QImage::Format_ARGB32);
  QImage out = Flatten(rendered, Qt::white);
  const int reach = std::max(3, w / 12);  // how far a deck's rounding may cut into a corner
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (InCornerGroup(x, y, w, h)) {
        out.setPixel(x, y, qRgb(255, 255, 255));
        continue;
      }
      const bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1;
      const bool nearCorner = (x < reach || x >= w - reach) && (y < reach || y >= h - reach);
      if (edge || (nearCorner && qAlpha(src.pixel(x, y)) < 128)) out.setPixel(x, y, kEdge.rgb());
    }
  // The corner group's diagonal neighbours close the cut edge.
  for (auto [x, y] : {std::pair{1, 1}, {w - 2, 1}, {1, h - 2}, {w - 2, h - 2}}) out.setPixel(x, y, kEdge.rgb());
  return out;
}

QImage RenderElement(QSvgRenderer& svg, const QString& id, int w, int h) {
  QImage img = Canvas(w, h);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  svg.render(&p, id, QRectF(0, 0, w, h));
  p.end();
  return FinishFace(img);
}

// The tiny faces of each set keep the paper colour of its deck.
QColor SmallPaper(const QString& set) { return set == "004" ? QColor(250, 246, 226) : QColor(255, 255, 255); }

const char* RankText(int rank) {
  static const char* const t[13] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
  return t[rank - 1];
}

// A face of the tiny size: rank 1..13 (suit -1: the joker).
QImage DrawSmallFace(int suit, int rank, int w, int h, QColor paper) {
  QImage img = Canvas(w, h, paper);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor ink = suit < 0 ? QColor(120, 0, 160) : IsRedSuit(suit) ? QColor(210, 0, 0) : QColor(0, 0, 0);
  QFont f("DejaVu Sans Condensed");
  f.setPixelSize(rank == 10 ? 10 : 11);
  f.setBold(true);
  f.setStretch(rank == 10 ? 75 : 100);
  p.setFont(f);
  p.setPen(ink);
  if (suit < 0) {  // joker: a star and a J
    p.drawText(QRectF(2, 0, w - 4, 13), Qt::AlignLeft | Qt::AlignVCenter, "J");
    QPainterPath star;
    const QPointF c(w / 2.0, h * 0.64);
    for (int i = 0; i < 10; ++i) {
      const double a = -M_PI / 2 + i * M_PI / 5, r = (i % 2 ? 3.6 : 9.0);
      const QPointF q(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
      i ? star.lineTo(q) : star.moveTo(q);
    }
    star.closeSubpath();
    p.fillPath(star, QColor(230, 170, 0));
    p.strokePath(star, QPen(ink, 0.8));
  } else {
    p.drawText(QRectF(2.5, 0, 14, 13), Qt::AlignLeft | Qt::AlignVCenter, RankText(rank));
    p.fillPath(SuitPathIn(suit, QRectF(w - 9.5, 2.5, 7, 7)), ink);
    if (rank >= 11) {  // court cards: a coloured band behind the big pip
      p.fillRect(QRectF(3, 13.5, w - 6, h - 16.5), IsRedSuit(suit) ? QColor(255, 228, 150) : QColor(200, 220, 255));
      p.setPen(QPen(ink, 1));
      p.drawRect(QRectF(3.5, 14, w - 7, h - 17.5));
    }
    p.fillPath(SuitPathIn(suit, QRectF(w / 2.0 - 6.5, 15, 13, 13)), ink);
  }
  p.end();
  return FinishFace(img);
}

}  // namespace

bool AddCardFaces(ResourceScript& rs, const std::vector<CardSetRecipe>& sets,
                  const QString& jokerDeck, QString* error) {
  for (const auto& set : sets) {
    if (!QFileInfo::exists(set.svgFile)) {
      *error = "card deck not found: " + set.svgFile;
      return false;
    }
    auto svg = std::make_unique<QSvgRenderer>(set.svgFile);
    if (!svg->isValid()) {
      *error = "card deck cannot be read: " + set.svgFile;
      return false;
    }
    for (const auto& size : CardSizes()) {
      for (int suit = 0; suit < 4; ++suit) {
        QImage sheet(5 * size.cellWidth, 3 * size.cellHeight, QImage::Format_RGB32);
        sheet.fill(Qt::white);
        QPainter p(&sheet);
        for (int k = 0; k < 13; ++k) {
          QImage face;
          if (size.letter == 'L') {
            face = DrawSmallFace(suit, k + 1, size.width, size.height, SmallPaper(set.number));
          } else {
            const QString id = QString("%1_%2").arg(kRankIds[k], kSuitIds[suit]);
            if (!svg->elementExists(id)) {
              *error = set.svgFile + " lacks the card " + id;
              return false;
            }
            face = RenderElement(*svg, id, size.width, size.height);
          }
          p.drawImage(size.cellWidth * (k % 5), size.cellHeight * (k / 5), face);
        }
        p.end();
        rs.AddBitmap(QString("C%1%2%3").arg(size.letter).arg(set.number).arg(kSuitLetters[suit]), sheet);
      }
    }
  }
  QSvgRenderer joker(jokerDeck);
  const char* jokerId = joker.elementExists("red_joker") ? "red_joker" : "joker";
  if (!joker.isValid() || !joker.elementExists(jokerId)) {
    *error = "no joker in " + jokerDeck;
    return false;
  }
  for (const auto& size : CardSizes()) {
    const QImage face = size.letter == 'L' ? DrawSmallFace(-1, 0, size.width, size.height, Qt::white)
                                           : RenderElement(joker, jokerId, size.width, size.height);
    rs.AddBitmap(QString("JOKER_%1").arg(size.letter), face);
  }
  return true;
}
