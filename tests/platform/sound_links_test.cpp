#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/cursors.h"
#include "platform/fonts.h"
#include "platform/shell.h"
#include "platform/sound.h"
#include "support/media_fakes.h"

using namespace platform;

namespace {

// The real SDL service on the dummy driver: it takes valid data, refuses the rest, and a loop
// stays audible until it is stopped.
TEST(SdlSound, PlaysLoopsAndStops) {
  Sound& s = SdlSound();
  EXPECT_FALSE(s.Play("bad", "RIFF but not a wave", false));
  EXPECT_FALSE(s.IsPlaying());
  ASSERT_TRUE(s.Play("loop", testing_support::MakeWave(64), true)) << SDL_GetError();
  EXPECT_TRUE(s.IsPlaying());
  // A new sound replaces the loop. It lasts a minute, so that a loaded machine cannot finish it
  // before it is asked.
  ASSERT_TRUE(s.Play("once", testing_support::MakeWave(11025 * 60), false));
  EXPECT_TRUE(s.IsPlaying());
  s.Stop();
  EXPECT_FALSE(s.IsPlaying());
  ShutdownSound();
}

// Sizes a WAVE declares are checked against its bytes before SDL sees them (SDL would first
// allocate what the data chunk claims).
TEST(SdlSound, DeclaredSizesMustFitTheData) {
  const std::string good = testing_support::MakeWave(64);
  auto put32 = [](std::string w, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) w[at + size_t(i)] = char((v >> (8 * i)) & 0xFF);
    return w;
  };
  const size_t data = good.find("data");
  ASSERT_NE(data, std::string::npos);
  EXPECT_TRUE(WaveSizesFit(good));
  const std::pair<const char*, std::string> bad[] = {
      {"data chunk of 4 GiB", put32(good, data + 4, 0xFFFFFFF0u)},
      {"data chunk one byte longer", put32(good, data + 4, uint32_t(good.size() - data - 8 + 1))},
      {"RIFF size past the end", put32(good, 4, 0x7FFFFFFFu)},
      {"format chunk past the end", put32(good, 16, 0x7FFFFFFFu)},
      {"no data chunk", good.substr(0, data)},
      {"cut in a chunk header", good.substr(0, data + 6)},
      {"not RIFF", "RIFX" + good.substr(4)},
      {"two samples a second", put32(good, 24, 2)},
      {"no channels", put32(good, 20, 1)},
  };
  for (const auto& [what, wave] : bad) {
    EXPECT_FALSE(WaveSizesFit(wave)) << what;
    EXPECT_FALSE(SdlSound().Play(what, wave, false)) << what;
  }
  ShutdownSound();
}

TEST(Links, OnlyWebAndMailAddressesAreOpened) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"http://example.org/a?b=c", "http://example.org/a?b=c"},
      {"HTTPS://example.org/", "HTTPS://example.org/"},
      {"mailto:news@example.org?subject=Hi%20there", "mailto:news@example.org?subject=Hi%20there"},
      {"http://example.org/a b", "http://example.org/a%20b"},
      {"http://example.org/caf\xe9", "http://example.org/caf%E9"},
      {"file:///etc/passwd", ""},
      {"/usr/bin/xterm", ""},
      {"javascript:alert(1)", ""},
      {"http://", ""},
      {"mailto:", ""},
      {"", ""},
  };
  for (const auto& [address, sent] : cases) EXPECT_EQ(CheckedUrl(address), sent) << address;

  testing_support::RecordingShell shell;
  EXPECT_GT(OpenUrl("https://example.org/x"), 32);
  EXPECT_EQ(OpenUrl("file:///tmp/x"), 2);
  shell.answer = false;
  EXPECT_LE(OpenUrl("https://example.org/y"), 32);
  EXPECT_EQ(shell.opened, (std::vector<std::string>{"https://example.org/x", "https://example.org/y"}));
}

TEST(Links, PercentEncodingOfText) {
  EXPECT_EQ(PercentEncode("Hello World-_.~"), "Hello%20World-_.~");
  EXPECT_EQ(PercentEncode("a&cc=b@c.d?body=x#y%"), "a%26cc%3Db%40c.d%3Fbody%3Dx%23y%25");
  EXPECT_EQ(PercentEncode("\r\n\xff"), "%0D%0A%FF");
}

TEST(Fonts, InstalledFamiliesAreListed) {
  // The offscreen platform lists the fonts that fontconfig knows; none is required here, but
  // every listed name must be usable text.
  for (const std::string& f : InstalledFontFamilies()) EXPECT_FALSE(f.empty());
}

TEST(Cursors, TableFallsBackToTheArrow) {
  ClearCursorShapes();
  EXPECT_EQ(CursorFor(11).shape(), Qt::ArrowCursor);
  QImage img(16, 16, QImage::Format_ARGB32);
  img.fill(qRgba(0, 0, 0, 255));
  SetCursorShape(11, CursorImage{img, Point{2, 3}});
  ASSERT_NE(CursorShape(11), nullptr);
  EXPECT_EQ(CursorFor(11).shape(), Qt::BitmapCursor);
  EXPECT_EQ(CursorFor(11).hotSpot(), QPoint(2, 3));
  ClearCursorShapes();
}

}  // namespace
