// Card faces: the suit sheets of every card set and size, and the jokers of every size. The faces
// of the larger sizes are rendered from SVG decks; the tiny size is drawn here, since no deck
// stays legible at 25 x 32 pixels.
//
// A fanned column shows only the top 18 rows of a covered card (14 at size M), a row fanned to
// the right only its left 12 columns (10 at M). The decks' own corner indexes are larger than
// that, so each face gets the deck's index painted out with the card's paper and a compact
// index of its own, drawn pixel by pixel, rank above suit, inside the corner both fans leave
// visible; the bottom-right corner carries it turned round.
#include <QFileInfo>
#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>

#include "art.h"

namespace {

const char* const kRankIds[13] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "jack", "queen", "king"};
const char* const kSuitIds[4] = {"heart", "diamond", "club", "spade"};
const QRgb kRedInk = qRgb(214, 0, 0);
const QRgb kBlackInk = qRgb(0, 0, 0);

// Pixel glyphs: '#' is ink. Index 0 is the joker's star, 1..13 the ranks.
using Glyph = std::vector<const char*>;

// Ranks 7 rows high and suits 7 x 7, for sizes S and B: the index fills rows 2-16 and
// columns 2-10 (a 10 is the widest).
const std::array<Glyph, 14> kLargeRanks = {{
    {"...#...", "..###..", "#######", ".#####.", "..###..", ".##.##.", "##...##"},
    {"..###..", ".##.##.", "##...##", "##...##", "#######", "##...##", "##...##"},
    {".####.", "##..##", "....##", "..###.", ".##...", "##....", "######"},
    {".####.", "##..##", "....##", "..###.", "....##", "##..##", ".####."},
    {"...##.", "..###.", ".####.", "##.##.", "######", "...##.", "...##."},
    {"######", "##....", "#####.", "....##", "....##", "##..##", ".####."},
    {".####.", "##....", "#####.", "##..##", "##..##", "##..##", ".####."},
    {"######", "....##", "...##.", "..##..", "..##..", ".##...", ".##..."},
    {".####.", "##..##", "##..##", ".####.", "##..##", "##..##", ".####."},
    {".####.", "##..##", "##..##", ".#####", "....##", "...##.", ".###.."},
    {".##..###.", "###.##.##", ".##.##.##", ".##.##.##", ".##.##.##", ".##.##.##", ".##..###."},
    {"..####", "....##", "....##", "....##", "##..##", "##..##", ".####."},
    {".####.", "##..##", "##..##", "##..##", "##.###", ".####.", "....##"},
    {"##..##", "##.##.", "####..", "###...", "####..", "##.##.", "##..##"},
}};
const std::array<Glyph, 4> kLargeSuits = {{
    {".##.##.", "#######", "#######", "#######", ".#####.", "..###..", "...#..."},
    {"...#...", "..###..", ".#####.", "#######", ".#####.", "..###..", "...#..."},
    {"..###..", "..###..", "##.#.##", "#######", "##.#.##", "...#...", "..###.."},
    {"...#...", "..###..", ".#####.", "#######", "#######", "...#...", "..###.."},
}};

// Ranks 6 rows high and suits 5 x 5, for size M: rows 1-12, columns 1-8.
const std::array<Glyph, 14> kSmallRanks = {{
    {"..#..", ".###.", "#####", ".###.", ".#.#.", "#...#"},
    {".###.", "##.##", "##.##", "#####", "##.##", "##.##"},
    {"####.", "...##", "..##.", ".##..", "##...", "#####"},
    {"####.", "...##", ".###.", "...##", "...##", "####."},
    {"##.##", "##.##", "##.##", "#####", "...##", "...##"},
    {"#####", "##...", "####.", "...##", "...##", "####."},
    {".###.", "##...", "####.", "##.##", "##.##", ".###."},
    {"#####", "...##", "..##.", "..##.", ".##..", ".##.."},
    {".###.", "##.##", ".###.", "##.##", "##.##", ".###."},
    {".###.", "##.##", "##.##", ".####", "...##", ".###."},
    {".##..##.", "###.#..#", ".##.#..#", ".##.#..#", ".##.#..#", ".##..##."},
    {"..###", "...##", "...##", "...##", "##.##", ".###."},
    {".###.", "##.##", "##.##", "##.##", ".###.", "..###"},
    {"##.##", "####.", "###..", "####.", "##.##", "##.##"},
}};
const std::array<Glyph, 4> kSmallSuits = {{
    {"##.##", "#####", "#####", ".###.", "..#.."},
    {"..#..", ".###.", "#####", ".###.", "..#.."},
    {".###.", ".###.", "#####", "#.#.#", ".###."},
    {"..#..", ".###.", "#####", "#####", ".###."},
}};

// Where the index stands on a face of a size: its top-left corner and the rows between rank and
// suit. The rows and columns a fan leaves visible are one less than its step.
struct IndexLayout {
  const std::array<Glyph, 14>* ranks;
  const std::array<Glyph, 4>* suits;
  int left, top, gap;
};
IndexLayout LayoutFor(char letter) {
  if (letter == 'M') return {&kSmallRanks, &kSmallSuits, 1, 1, 1};
  return {&kLargeRanks, &kLargeSuits, 2, 2, 1};
}

int GlyphWidth(const Glyph& g) {
  int w = 0;
  for (const char* row : g) w = std::max(w, int(std::strlen(row)));
  return w;
}

// Ink of a glyph at (x, y); turned round, the glyph's top-left pixel lands on (x, y) seen from
// the opposite corner.
void Stamp(QImage& img, const Glyph& g, int x, int y, QRgb ink, bool turned) {
  for (int r = 0; r < int(g.size()); ++r)
    for (int c = 0; g[size_t(r)][c]; ++c) {
      if (g[size_t(r)][c] != '#') continue;
      const int px = turned ? img.width() - 1 - (x + c) : x + c;
      const int py = turned ? img.height() - 1 - (y + r) : y + r;
      img.setPixel(px, py, ink);
    }
}

// The compact index in the top-left corner and turned round in the bottom-right one. rank 0 is
// the joker (a star, no suit).
void DrawIndex(QImage& face, char letter, int suit, int rank, QRgb ink) {
  const IndexLayout l = LayoutFor(letter);
  const Glyph& r = (*l.ranks)[size_t(rank)];
  const int suitTop = l.top + int(r.size()) + l.gap;
  for (bool turned : {false, true}) {
    Stamp(face, r, l.left, l.top, ink, turned);
    if (suit >= 0) {
      const Glyph& s = (*l.suits)[size_t(suit)];
      // The suit stands centred under a rank of the usual width (a 10 is wider).
      const int rankWidth = GlyphWidth((*l.ranks)[1]);
      Stamp(face, s, l.left + std::max(0, (rankWidth - GlyphWidth(s)) / 2), suitTop, ink, turned);
    }
  }
}

// The paper of a rendered card as a plane per colour channel (some decks shade their paper),
// fitted to the opaque pixels near the most common colour.
class Paper {
 public:
  explicit Paper(const QImage& argb) {
    std::map<QRgb, int> count;
    for (int y = 0; y < argb.height(); y += 2)
      for (int x = 0; x < argb.width(); x += 2)
        if (qAlpha(argb.pixel(x, y)) == 255) ++count[argb.pixel(x, y) & 0xF0F0F0];
    QRgb mode = 0xF0F0F0;
    int best = 0;
    for (const auto& [c, n] : count)
      if (n > best) best = n, mode = c;
    // Least squares of c = a + b x + d y over the pixels close to the common colour.
    double s[3][3] = {}, t[3][3] = {};
    for (int y = 0; y < argb.height(); ++y)
      for (int x = 0; x < argb.width(); ++x) {
        const QRgb v = argb.pixel(x, y);
        if (qAlpha(v) < 255 || Distance(v, mode | 0x080808) > 40) continue;
        const double basis[3] = {1, double(x), double(y)};
        const int channel[3] = {qRed(v), qGreen(v), qBlue(v)};
        for (int i = 0; i < 3; ++i) {
          for (int j = 0; j < 3; ++j) s[i][j] += basis[i] * basis[j];
          for (int k = 0; k < 3; ++k) t[k][i] += basis[i] * channel[k];
        }
      }
    for (int k = 0; k < 3; ++k) Solve(s, t[k], coef_[k]);
  }
  QRgb At(int x, int y) const {
    int c[3];
    for (int k = 0; k < 3; ++k)
      c[k] = std::clamp(int(std::lround(coef_[k][0] + coef_[k][1] * x + coef_[k][2] * y)), 0, 255);
    return qRgb(c[0], c[1], c[2]);
  }

 private:
  static int Distance(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
  }
  // Cramer's rule for the 3 x 3 normal equations; a flat paper when they are singular.
  static void Solve(const double m[3][3], const double r[3], double out[3]) {
    auto det = [](const double a[3][3]) {
      return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
             a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    };
    const double d = det(m);
    if (std::abs(d) < 1e-9 || m[0][0] < 1) {
      out[0] = m[0][0] >= 1 ? r[0] / m[0][0] : 255, out[1] = out[2] = 0;
      return;
    }
    for (int i = 0; i < 3; ++i) {
      double a[3][3];
      for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) a[y][x] = x == i ? r[y] : m[y][x];
      out[i] = det(a) / d;
    }
  }
  double coef_[3][3];
};

// A rendered deck card made into a face of the library: the deck's own border, rounded corners
// and corner indexes give way to its paper, then the rim and the compact index are drawn.
// The card is rendered at kOver times its size and painted out there: a deck's index may come
// within a fraction of a pixel of its court frames.
constexpr int kOver = 4;

QImage FinishDeckFace(const QImage& rendered, const DeckIndexArea& area, int w, int h, char letter, int suit,
                      int rank) {
  const int W = rendered.width(), H = rendered.height();
  const QImage src = rendered.convertToFormat(QImage::Format_ARGB32);
  const Paper paper(src);
  QImage big = Flatten(rendered, Qt::white);
  const int band = kOver * std::max(2, (w * 3 + 99) / 100);     // the deck's own border and shadow
  const int corner = kOver * std::max(4, (w * 11 + 99) / 100);  // its rounded corners
  // Court frames may come close to the index; other cards leave room to take its fringes too.
  const double width = rank >= 11 ? area.width : area.width + 0.025;
  const int indexW = int(std::lround(width * W)), indexH = int(std::ceil(area.height * H));
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const int dx = std::min(x, W - 1 - x), dy = std::min(y, H - 1 - y);
      const bool inBand = dx < band || dy < band;
      const bool inCorner = dx < corner && dy < corner;
      const bool inIndex = (x < indexW && y < indexH) || (x >= W - indexW && y >= H - indexH);
      if (inBand || inCorner || inIndex) big.setPixel(x, y, paper.At(x, y));
    }
  QImage out = big.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
  DrawCardRim(out);
  DrawIndex(out, letter, suit, rank, suit < 0 || IsRedSuit(suit) ? kRedInk : kBlackInk);
  return out;
}

QImage RenderElement(QSvgRenderer& svg, const QString& id, int w, int h) {
  QImage img = Canvas(w, h);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  svg.render(&p, id, QRectF(0, 0, w, h));
  p.end();
  return img;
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
  QImage out = img.convertToFormat(QImage::Format_RGB32);
  DrawCardRim(out);
  return out;
}

struct Deck {
  std::unique_ptr<QSvgRenderer> svg;
  DeckIndexArea area;
};

bool OpenDeck(const QString& file, const DeckIndexArea& area, Deck* deck, QString* error) {
  if (!QFileInfo::exists(file)) {
    *error = "card deck not found: " + file;
    return false;
  }
  deck->svg = std::make_unique<QSvgRenderer>(file);
  deck->area = area;
  if (!deck->svg->isValid()) {
    *error = "card deck cannot be read: " + file;
    return false;
  }
  return true;
}

// The joker of a deck that has one: "red_joker" or "joker".
QString JokerId(QSvgRenderer& svg) {
  for (const char* id : {"red_joker", "joker"})
    if (svg.elementExists(id)) return id;
  return {};
}

}  // namespace

bool AddCardFaces(ResourceScript& rs, const std::vector<CardSetRecipe>& sets, const CardSetRecipe& jokerDeck,
                  QString* error) {
  Deck spareJoker;
  if (!OpenDeck(jokerDeck.svgFile, jokerDeck.indexArea, &spareJoker, error)) return false;
  if (JokerId(*spareJoker.svg).isEmpty()) {
    *error = "no joker in " + jokerDeck.svgFile;
    return false;
  }
  bool first = true;
  for (const auto& set : sets) {
    Deck deck;
    if (!OpenDeck(set.svgFile, set.indexArea, &deck, error)) return false;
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
            if (!deck.svg->elementExists(id)) {
              *error = set.svgFile + " lacks the card " + id;
              return false;
            }
            face = FinishDeckFace(RenderElement(*deck.svg, id, kOver * size.width, kOver * size.height), deck.area,
                                  size.width, size.height, size.letter, suit, k + 1);
          }
          p.drawImage(size.cellWidth * (k % 5), size.cellHeight * (k / 5), face);
        }
        p.end();
        rs.AddBitmap(QString("C%1%2%3").arg(size.letter).arg(set.number).arg(kSuitLetters[suit]), sheet);
      }
    }
    // The joker in the style of the set: its own deck's when it has one. The first set's joker
    // also serves under the plain name, for custom card sets.
    Deck& jokerFrom = JokerId(*deck.svg).isEmpty() ? spareJoker : deck;
    for (const auto& size : CardSizes()) {
      const QImage face =
          size.letter == 'L'
              ? DrawSmallFace(-1, 0, size.width, size.height, SmallPaper(set.number))
              : FinishDeckFace(RenderElement(*jokerFrom.svg, JokerId(*jokerFrom.svg), kOver * size.width,
                                             kOver * size.height),
                               jokerFrom.area, size.width, size.height, size.letter, -1, 0);
      rs.AddBitmap(QString("JOKER_%1%2").arg(size.letter).arg(set.number), face);
      if (first) rs.AddBitmap(QString("JOKER_%1").arg(size.letter), face);
    }
    first = false;
  }
  return true;
}
