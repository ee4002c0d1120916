// Background pictures: tiles of 128 x 128 pixels that repeat without seams (the table tiles
// them). Textures come from a periodic value noise; drawn shapes are repeated across the edges.
#include <QPainter>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <tuple>

#include "art.h"

namespace {

constexpr int kTile = 128;

// A small fixed generator, so that every build draws the same pictures.
class Rng {
 public:
  explicit Rng(uint32_t seed) : s_(seed * 2654435761u + 1) {}
  uint32_t Next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return s_;
  }
  double Unit() { return (Next() & 0xFFFFFF) / double(0x1000000); }
  double Range(double a, double b) { return a + (b - a) * Unit(); }

 private:
  uint32_t s_;
};

// Value noise with `cellsX` x `cellsY` lattice cells over the tile, wrapping at its edges.
class Noise {
 public:
  Noise(int cellsX, int cellsY, uint32_t seed) : cx_(cellsX), cy_(cellsY), v_(size_t(cellsX * cellsY)) {
    Rng r(seed);
    for (auto& v : v_) v = r.Unit();
  }
  double At(double x, double y) const {  // x, y in pixels of the tile; result 0..1
    const double fx = x / kTile * cx_, fy = y / kTile * cy_;
    const int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
    auto s = [](double t) { return t * t * (3 - 2 * t); };
    const double tx = s(fx - x0), ty = s(fy - y0);
    auto v = [&](int i, int j) { return v_[size_t(((j % cy_ + cy_) % cy_) * cx_ + ((i % cx_) + cx_) % cx_)]; };
    const double a = v(x0, y0) + (v(x0 + 1, y0) - v(x0, y0)) * tx;
    const double b = v(x0, y0 + 1) + (v(x0 + 1, y0 + 1) - v(x0, y0 + 1)) * tx;
    return a + (b - a) * ty;
  }

 private:
  int cx_, cy_;
  std::vector<double> v_;
};

// Octaves of noise whose periods all divide the tile; the lattices are made once per set of
// arguments and kept.
double Fbm(double x, double y, uint32_t seed, int baseX = 4, int baseY = 4, int octaves = 4) {
  static std::map<std::tuple<uint32_t, int, int, int>, std::vector<Noise>> cache;
  auto& layers = cache[{seed, baseX, baseY, octaves}];
  if (layers.empty())
    for (int o = 0; o < octaves; ++o) layers.emplace_back(baseX << o, baseY << o, seed + uint32_t(o) * 101);
  double sum = 0, amp = 1, norm = 0;
  for (const auto& n : layers) {
    sum += amp * n.At(x, y);
    norm += amp;
    amp *= 0.5;
  }
  return sum / norm;
}

QColor Mix(QColor a, QColor b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  return QColor(int(a.red() + (b.red() - a.red()) * t), int(a.green() + (b.green() - a.green()) * t),
                int(a.blue() + (b.blue() - a.blue()) * t));
}

QImage PerPixel(const std::function<QColor(int, int)>& f) {
  QImage img(kTile, kTile, QImage::Format_RGB32);
  for (int y = 0; y < kTile; ++y)
    for (int x = 0; x < kTile; ++x) img.setPixel(x, y, f(x, y).rgb());
  return img;
}

// Draws `shape` at a place and at its copies one tile over, so shapes cross the edges cleanly.
void Wrapped(QPainter& p, const std::function<void(QPainter&)>& shape) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      p.save();
      p.translate(dx * kTile, dy * kTile);
      shape(p);
      p.restore();
    }
}

QImage Marble() {
  return PerPixel([](int x, int y) {
    const double n = Fbm(x, y, 11, 4, 4, 5);
    const double vein = std::abs(std::sin(2 * M_PI * (x + y) / kTile * 2 + n * 9));
    const double v = std::pow(vein, 0.35);
    return Mix(QColor(40, 50, 60), Mix(QColor(110, 125, 135), QColor(150, 160, 165), n), v);
  });
}

QImage MetalGold() {
  return PerPixel([](int x, int y) {
    const double streak = Fbm(x, y, 23, 2, 32, 3);  // long along x: brushed metal
    const double wave = 0.5 + 0.5 * std::sin(2 * M_PI * y / kTile * 2 + Fbm(x, y, 5, 2, 2, 2) * 3);
    const double t = 0.55 * streak + 0.45 * wave;
    return Mix(QColor(120, 85, 20), QColor(225, 185, 80), t);
  });
}

QImage Meadow() {
  QImage img = PerPixel([](int x, int y) {
    const double n = Fbm(x, y, 31, 4, 4, 4);
    return Mix(QColor(30, 90, 25), QColor(70, 140, 45), n);
  });
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  Rng r(7);
  for (int i = 0; i < 260; ++i) {
    const QPointF base(r.Range(0, kTile), r.Range(0, kTile));
    const double len = r.Range(6, 13), bend = r.Range(-4, 4);
    const QColor c = Mix(QColor(40, 110, 30), QColor(120, 190, 70), r.Unit());
    Wrapped(p, [&](QPainter& q) {
      QPainterPath blade;
      blade.moveTo(base);
      blade.quadTo(base + QPointF(bend * 0.3, -len * 0.6), base + QPointF(bend, -len));
      q.setPen(QPen(c, 1.1, Qt::SolidLine, Qt::RoundCap));
      q.drawPath(blade);
    });
  }
  for (int i = 0; i < 9; ++i) {
    const QPointF c(r.Range(0, kTile), r.Range(0, kTile));
    const QColor petal = i % 3 ? QColor(250, 250, 240) : QColor(250, 220, 60);
    Wrapped(p, [&](QPainter& q) {
      q.setPen(Qt::NoPen);
      q.setBrush(petal);
      for (int k = 0; k < 5; ++k) {
        const double a = k * 2 * M_PI / 5;
        q.drawEllipse(c + QPointF(1.6 * std::cos(a), 1.6 * std::sin(a)), 1.3, 1.3);
      }
      q.setBrush(QColor(230, 150, 20));
      q.drawEllipse(c, 0.9, 0.9);
    });
  }
  return img;
}

QImage Pattern1() {  // interlocking rings on a deep teal ground
  QImage img(kTile, kTile, QImage::Format_RGB32);
  img.fill(QColor(10, 60, 70));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i) {
      const QPointF c(16 + 32 * i, 16 + 32 * j);
      Wrapped(p, [&](QPainter& q) {
        q.setPen(QPen(QColor(30, 100, 110), 3));
        q.setBrush(Qt::NoBrush);
        q.drawEllipse(c, 16, 16);
        q.setPen(QPen(QColor(200, 170, 90), 1.2));
        q.drawEllipse(c, 16, 16);
        q.setPen(Qt::NoPen);
        q.setBrush(QColor(200, 170, 90));
        q.drawPolygon(QPolygonF({c + QPointF(0, -4), c + QPointF(4, 0), c + QPointF(0, 4), c + QPointF(-4, 0)}));
      });
    }
  return img;
}

QImage Moquette1() {  // a soft pile carpet with a small lozenge motif
  QImage img = PerPixel([](int x, int y) {
    const double grain = Fbm(x, y, 41, 16, 16, 3);
    const int mx = x % 16, my = y % 16;
    const bool motif = std::abs(mx - 8) + std::abs(my - 8) <= 3;
    const QColor base = motif ? QColor(150, 110, 60) : QColor(110, 25, 35);
    return Mix(base.darker(130), base.lighter(120), grain);
  });
  return img;
}

QImage BrickWall() {
  QImage img = PerPixel([](int x, int y) {
    const int row = y / 16, off = row % 2 ? 16 : 0;
    const int bx = ((x + off) % kTile) / 32;
    const bool mortar = y % 16 >= 14 || (x + off) % 32 >= 30;
    const double n = Fbm(x, y, 53, 16, 16, 3);
    if (mortar) return Mix(QColor(150, 145, 135), QColor(190, 185, 175), n);
    Rng r(uint32_t(row * 8 + bx + 1));
    const QColor brick = Mix(QColor(140, 50, 35), QColor(175, 80, 50), r.Unit());
    return Mix(brick.darker(125), brick.lighter(110), n);
  });
  return img;
}

QImage Parquet() {  // blocks of four planks, turned by a quarter in every other block
  return PerPixel([](int x, int y) {
    const int bx = x / 32, by = y / 32;
    const bool across = (bx + by) % 2 == 0;
    const int along = across ? x : y, acrossPos = across ? y % 32 : x % 32;
    const int plank = acrossPos / 8;
    const bool seam = acrossPos % 8 == 7 || (across ? x % 32 == 31 : y % 32 == 31);
    const double grain = Fbm(across ? x : y * 1.0, across ? y * 1.0 : x, 61 + uint32_t(plank), 2, 32, 3);
    const double rings = 0.5 + 0.5 * std::sin(along * 0.35 + grain * 8 + plank * 1.7 + (bx * 7 + by * 3));
    Rng r(uint32_t(bx * 37 + by * 11 + plank + 5));
    const QColor wood = Mix(QColor(150, 95, 45), QColor(185, 125, 65), r.Unit());
    const QColor c = Mix(wood.darker(118), wood.lighter(108), 0.6 * rings + 0.4 * grain);
    return seam ? c.darker(160) : c;
  });
}

QImage Moquette() {  // for screens of few colours: six flat colours, no shading
  const QColor ground(0, 80, 80), a(0, 128, 128), b(128, 128, 0), c(0, 0, 0);
  return PerPixel([&](int x, int y) {
    const int mx = x % 32, my = y % 32;
    const int d = std::abs(mx - 16) + std::abs(my - 16);
    if (d <= 3) return b;
    if (d == 8 || d == 9) return a;
    if (d == 15 || d == 16) return c;
    if ((mx + my) % 4 == 0 && d > 10) return a;
    return ground;
  });
}

}  // namespace

void AddBackgrounds(ResourceScript& rs) {
  rs.AddBitmap("B102", Moquette());
  rs.AddBitmap("B263", Marble());
  rs.AddBitmap("B287", MetalGold());
  rs.AddBitmap("B296", Moquette1());
  rs.AddBitmap("B302", Pattern1());
  rs.AddBitmap("B304", BrickWall());
  rs.AddBitmap("B311", Parquet());
  rs.AddBitmap("B324", Meadow());
}
