#pragma once
// A table to draw on: generated card pictures (each face, marker and the back a colour of its
// own), a background whose every pixel differs, a 400 x 300 screen and a window whose surface
// restores invalid areas from BackBuffer. Time is virtual and sound is recorded.
#include <cstdio>
#include <memory>
#include <string>

#include "platform/screen.h"
#include "platform/window_surface.h"
#include "presentation/card_images.h"
#include "presentation/draw_context.h"
#include "presentation/table_redraw.h"
#include "support/fakes.h"
#include "support/media_fakes.h"
#include "table_fixture.h"

struct SurfaceWindow final : TableWindowPort {
  platform::WindowSurface surface;
  WindowSize client{400, 300};
  int ppi = 96;
  WindowSize OuterSize() const override { return NotionalOuterSize(client); }
  WindowSize ClientSize() const override { return client; }
  std::optional<int> MainToolBarBottom() const override { return std::nullopt; }
  std::optional<int> SecondToolBarBottom() const override { return std::nullopt; }
  int ScrollPosition() const override { return 0; }
  std::optional<platform::Point> CursorInClient() const override { return std::nullopt; }
  void Invalidate(const platform::Rect& r) override { surface.Invalidate(r); }
  void UpdateNow() override { surface.UpdateNow(); }
  platform::WindowSurface* Surface() override { return &surface; }
  int PixelsPerInch() const override { return ppi; }
};

// The first few pixels in which two pictures differ, for failure messages.
inline std::string FirstDifferences(const QImage& a, const QImage& b, int most = 8) {
  if (a.size() != b.size()) return "sizes differ";
  std::string out;
  for (int y = 0, shown = 0; y < a.height() && shown < most; ++y)
    for (int x = 0; x < a.width() && shown < most; ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) {
        char line[64];
        std::snprintf(line, sizeof line, " (%d,%d) %06x vs %06x", x, y, a.pixel(x, y) & 0xFFFFFFu, b.pixel(x, y) & 0xFFFFFFu);
        out += line;
        ++shown;
      }
  return out;
}

inline platform::TColor BackgroundPixel(int x, int y) { return platform::RGBColor(x & 255, y & 255, 33); }
inline platform::TColor FaceColor(int index) { return platform::RGBColor(10 + index * 4, 100, 150); }
inline platform::TColor MarkerColor(int index) { return platform::RGBColor(index * 10, 240, 20); }
constexpr platform::TColor kBackColor = platform::RGBColor(200, 0, 200);

struct DrawingFixture : TableFixture {
  testing_support::VirtualClock clock;
  testing_support::RecordingSound sound;
  platform::ScreenInfo screen;
  SurfaceWindow window;
  DrawContext dc{rs, window};

  // A window of that client size on a screen of the same size.
  explicit DrawingFixture(int width = 400, int height = 300) : screen{width, height, 32, 1, 96} {
    window.client = {width, height};
    platform::SetScreenOverride(&screen);
    window.surface.Resize(width, height);
    WriteSetting(rs.settings, sb::CardSizeLetter, "B");
    WriteSetting(rs.settings, sb::CardsShadowed, "N");
    WriteSetting(rs.settings, sb::CardMoveDelay, "10");
    WriteSetting(rs.settings, sb::SoundsShuffle, "N");
    SetStateFlag(rs.state, GameRunningFlag, 1);
    MakePictures(71, 96);
    SizeTableBuffers(dc);
    QImage& bg = rs.pictures.TableBackground;
    for (int y = 0; y < bg.height(); ++y) {
      QRgb* line = reinterpret_cast<QRgb*>(bg.scanLine(y));
      for (int x = 0; x < bg.width(); ++x) line[x] = qRgb(x & 255, y & 255, 33);
    }
    rs.pictures.BackBuffer = rs.pictures.TableBackground.copy();
    platform::Canvas(window.surface.Image()).CopyFrom(rs.pictures.BackBuffer, {0, 0, width, height}, {0, 0});
  }
  ~DrawingFixture() { platform::SetScreenOverride(nullptr); }

  void MakePictures(int cw, int ch) {
    TablePictures& p = rs.pictures;
    p.CardWidth = cw;
    p.CardHeight = ch;
    p.CardSourceRect = {0, 0, cw, ch};
    p.DragSpriteRect = p.CardSourceRect;
    for (int i = 0; i < kCardImageCount; ++i) p.CardFaces[size_t(i)] = Solid(71, 96, FaceColor(i));
    p.DeckBack = Solid(cw, ch, kBackColor);
    for (int i = 0; i < kPileMarkerCount; ++i) p.PileMarkers[size_t(i)] = Solid(cw, ch, MarkerColor(i));
    p.ShadowStrip1 = Checker(9, ch + 2);
    p.ShadowStrip2 = Checker(cw + 1, 9);
    p.BorderStrip1 = Solid(16, ch + 13, platform::RGBColor(0, 0, 255));
    p.BorderStrip2 = Solid(cw + 11, 16, platform::RGBColor(0, 0, 255));
    platform::Canvas(p.BorderStrip1).FillRect({8, 13, 16, ch + 13}, platform::RGBColor(192, 192, 192));
    platform::Canvas(p.BorderStrip2).FillRect({13, 8, cw + 11, 16}, platform::RGBColor(192, 192, 192));
    p.DragImage = platform::NewBitmap(cw, ch);
  }
  static QImage Solid(int w, int h, platform::TColor c) {
    QImage img = platform::NewBitmap(w, h);
    platform::Canvas(img).FillRect({0, 0, w, h}, c);
    return img;
  }
  static QImage Checker(int w, int h) {
    QImage img = platform::NewBitmap(w, h);
    platform::Canvas c(img);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if ((x + y) % 2) c.SetPixel(x, y, platform::kBlack);
    return img;
  }
  // The index of a marker code's first picture.
  static int MarkerIndex(const char* code) {
    for (size_t i = 0; i < kPileMarkerCodes.size(); ++i)
      if (std::string(kPileMarkerCodes[i]) == code) return int(i);
    return -1;
  }
  platform::TColor BackPixel(int x, int y) { return platform::Canvas(rs.pictures.BackBuffer).Pixel(x, y); }
  platform::TColor ScreenPixel(int x, int y) { return platform::Canvas(window.surface.Image()).Pixel(x, y); }
  // Base and drawn place of a stock-group pile.
  void StockBase(int entry, int x, int y, const std::vector<int>& cards = {}) {
    StockPile(entry, x, y, cards);
    rs.gameObject.SetWord(mg::StockPileBaseX.first + entry, x);
    rs.gameObject.SetWord(mg::StockPileBaseY.first + entry, y);
  }
  void FoundationBase(int j, int x, int y, const std::vector<int>& cards = {}) {
    Foundation(j, x, y, cards);
    rs.gameObject.SetWord(mg::FoundationBaseX.first + j, x);
    rs.gameObject.SetWord(mg::FoundationBaseY.first + j, y);
  }
};
